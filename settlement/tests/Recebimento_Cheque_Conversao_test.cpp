// The kinds "C" and "V" end to end on an in-memory host database: the
// cheque dialog over the work rows and the cheques entered for them, the
// conversion dialog over the work rows and the new titles made for them;
// rows checked in SQLite. The cheques and the new titles go into the
// datasets as their record screens save them: posted, applied, committed.
#include "recebimento_fixture.h"

#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"

#include "platform/core/format.h"
#include "platform/db/database.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::settlement::testing {
namespace {

// A cheque saved as the cheque entry saves it: applied and committed, unless
// the transaction open is a goods-return wizard's.
void Cheque(TF_Recebimento_Titulo& f, double valor, bool confirma = true) {
    // Appends a cheque row to the screen's cheque dataset, with the next sq_cheque_pre value as
    // its key. It is due 30 days after kHoje and dated with the screen's DataBase date.
    TQuery& c = f.Q_Cheque_Pre;
    c.Append();
    c.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetValue(shell::ProximoSequencial("zanto_fin.sq_cheque_pre"));
    c.FieldByName("CODIGO_CLIENTE").SetValue(1);
    c.FieldByName("CODIGO_BANCO").SetValue(237);
    c.FieldByName("NUMERO_CHEQUE").SetValue("000123");
    c.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
    c.FieldByName("VALOR").SetValue(valor);
    c.FieldByName("DATA").SetValue(f.DataBase->Date().value);
    c.FieldByName("CODIGO_EMPRESA").SetValue(1);
    c.Post();
    TDatabase& banco = *TDatabase::Find("Data_Base");
    // If a transaction is already open, it is reused and still committed. When confirma is false,
    // no transaction is started or committed here, so the row stays in whatever transaction the
    // caller holds.
    if (confirma && !banco.InTransaction()) banco.StartTransaction();
    c.ApplyUpdates();
    if (confirma) banco.Commit();
    // CommitUpdates runs after ApplyUpdates so the dataset's cached changes are not applied a
    // second time.
    c.CommitUpdates();
}

// Sums VALOR_LIQUIDO over the work rows. The cursor is left on the first record so that later code
// walking the dataset starts at the top.
double Liquido(TF_Recebimento_Titulo& f) {
    double total = 0;
    TQuery& w = f.Q_Recebimento_Titulo;
    for (w.First(); !w.Eof(); w.Next())
        total += w.FieldByName("VALOR_LIQUIDO").AsFloat();
    w.First();
    return total;
}

// Kind 6 ("C") or 5 ("V") over the client's titles, those given marked.
void Marca(TF_Recebimento_Titulo& f, double tipo, const std::vector<const char*>& titulos) {
    // Picks client 1 and the kind, then selects each given title's grid row by its position in
    // Listados. A title missing from the list gives an index equal to the list's size.
    Cliente(f, 1);
    Tipo(f, tipo);
    auto l = Listados(f);
    for (const char* t : titulos)
        f.DBGrid3->SetRowSelected(static_cast<int>(std::find(l.begin(), l.end(), t) - l.begin()), true);
}

// Each case marks titles under kind 6 and enters cheques that add up to the net total plus
// diferenca. When the totals match, OK writes one receipt per title and one link per cheque and
// receipt pair. A cent short gives the warning, and Cancela writes nothing.
TEST_F(Recebimento, ChequesPayTheTitlesWhenBothTotalsReadTheSame) {
    struct {
        const char* nome;
        std::vector<const char*> titulos;
        std::vector<double> partes; // shares of the net total, one cheque each
        double diferenca;           // added to the last cheque
        int recibos, links;
    } casos[] = {
        {"one title, three cheques", {"NF-103/1"}, {0.5, 0.25, 0.25}, 0, 1, 3},
        {"three titles, one cheque", {"NF-101/1", "NF-102/1", "NF-103/1"}, {1}, 0, 3, 3},
        {"a cent short", {"NF-101/1", "NF-103/1"}, {1}, -0.01, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& f = Tela();
        Marca(f, 6, c.titulos);
        bool adicionaAntes = false, adicionaDepois = true;
        std::string totalCheques, esperado;
        dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
            adicionaAntes = d.B_Adiciona->isEnabled();
            const double total = Liquido(f);
            double resto = total;
            for (std::size_t i = 0; i < c.partes.size(); ++i) {
                const bool ultimo = i + 1 == c.partes.size();
                // Every cheque but the last is its share rounded to cents, and the last takes the
                // remainder, so the cheques sum exactly. For a total of 50.25 with shares 0.5,
                // 0.25 and 0.25: 25.13, then 12.56, then 50.25 − 37.69 = 12.56.
                const double v = ultimo ? resto + c.diferenca : std::round(total * c.partes[i] * 100) / 100;
                resto -= v;
                Cheque(f, v);
            }
            // The cheques were added outside the dialog's own entry, so its button rule and total
            // label are refreshed by hand.
            d.RegraAdiciona();
            d.TotalCheques();
            adicionaDepois = d.B_Adiciona->isEnabled();
            if (c.titulos.size() == 1) Foto(d, "TF_Recebimento_Titulo_Cheque");
            totalCheques = d.Label_TotalCheques->Caption();
            // The expected caption uses the same ",0.00" format as the label, with diferenca
            // included, so the short case reads one cent below the net.
            esperado = FormatFloat(",0.00", total + c.diferenca);
            // The warning is queued before OK is clicked. The dialog must stay open, and then
            // Cancela closes it.
            if (c.recibos == 0) {
                dialogs.Message(MsgDlgType::Warning,
                                "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem "
                                "ser diferentes !\nProcessamento Cancelado.");
                FormDriver(d).Click("B_OK");
                EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
                FormDriver(d).Click("B_Cancela");
            } else {
                FormDriver(d).Click("B_OK");
            }
            return mrNone;
        });
        f.B_Baixar->Click();
        EXPECT_TRUE(adicionaAntes);
        // With one title, B_Adiciona stays enabled after cheques are entered. With two or more
        // titles, one cheque disables it.
        EXPECT_EQ(adicionaDepois, c.titulos.size() < 2) << "several titles take one cheque only";
        EXPECT_EQ(totalCheques, esperado);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), c.recibos);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE"), c.links);
        // A cancelled case leaves no cheques. A paid one keeps one cheque per share.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), c.recibos ? c.partes.size() : 0u)
            << "Cancela removes the cheques entered";
        for (const char* t : c.titulos)
            EXPECT_EQ(
                Text("SELECT DATA_BAIXA IS NOT NULL FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '" +
                     std::string(t) + "'"),
                c.recibos ? "1" : "0")
                << t;
        if (c.recibos) {
            // CAST(DATA AS INTEGER) drops any time of day, so each receipt's date is compared with
            // kHoje's day number.
            EXPECT_EQ(
                Text("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE CODIGO_TIPO_BAIXA = 6 "
                     "AND CAST(DATA AS INTEGER) = " +
                     std::to_string(static_cast<int>(kHoje.value))),
                std::to_string(c.recibos))
                << "the work rows' kind and date";
        }
        // Each settled title leaves the list of three.
        EXPECT_TRUE(Listados(f).size() == 3 - static_cast<std::size_t>(c.recibos));
        // The rows are removed and the screen freed, so the next case starts from empty tables on
        // a new screen made by Tela.
        Exec("DELETE FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE");
        Exec("DELETE FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE");
        Exec("DELETE FROM ZANTO_FIN.CHEQUE_PRE");
        F_Recebimento_Titulo->Free();
    }
}

// When kind 6 names account 1, the dialog opens with that account and its bank filled in, the
// field read-only and the account button disabled. Cancelling writes no receipt.
TEST_F(Recebimento, TheChequeKindsDepositAccountComesPresetAndLocked) {
    Exec("UPDATE ZANTO_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 1 WHERE CODIGO_TIPO_BAIXA = 6");
    auto& f = Tela();
    Chave(f, 103);
    Tipo(f, 6);
    dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
        EXPECT_EQ(d.E_Conta->Text(), "12345");
        EXPECT_EQ(d.Label_NomeConta->Caption(), "CONTA MOVIMENTO");
        EXPECT_EQ(d.Label_NomeBanco->Caption(), "BANCO BRADESCO S.A.");
        EXPECT_TRUE(d.E_Conta->ReadOnly());
        EXPECT_FALSE(d.B_Conta->isEnabled());
        FormDriver(d).Click("B_Cancela");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
}

// In a goods return the wizard's transaction is open: the cheque receipts
// are written inside it and it stays open, so its rollback takes them away.
TEST_F(Recebimento, ChequesInAReturnStayInTheWizardsTransaction) {
    auto& f = Tela();
    // devolucao marks the screen as working inside a goods return. The transaction is started
    // before the dialog, standing in for the wizard's.
    f.devolucao = true;
    Chave(f, 103);
    Tipo(f, 6);
    TDatabase& banco = *TDatabase::Find("Data_Base");
    banco.StartTransaction();
    dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
        // confirma is false, so the cheque is applied inside the open transaction without a
        // commit.
        Cheque(f, Liquido(f), false);
        FormDriver(d).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    // The settlement left the wizard's transaction open. Rolling it back removes the receipt and
    // reopens 103.
    EXPECT_TRUE(banco.InTransaction());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 1);
    banco.Rollback();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
    EXPECT_EQ(Titulo(103, "DATA_BAIXA"), "");
}

// A new title made in the conversion dialog, saved as its record screen
// saves it; gives the value it started with.
double Destino(TF_Recebimento_Titulo_Conversao& c, double valor) {
    // Appends a destination title and reads the VALOR it starts with. It then sets the value and a
    // due date 30 days out, posts, applies and commits the cached updates.
    TQuery& d = c.Q_Titulo_Destino;
    d.Append();
    const double inicial = d.FieldByName("VALOR").AsFloat();
    d.FieldByName("VALOR").SetValue(valor);
    d.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
    d.Post();
    d.ApplyUpdates();
    d.CommitUpdates();
    return inicial;
}

class Conversoes : public Recebimento {
protected:
    void SetUp() override {
        Recebimento::SetUp();
        // Especie 2 with code NPR exists, so new titles are expected to take it as CODIGO_ESPECIE
        // NPR and SEQUENCIAL_ESPECIE_TITULO 2.
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (2, 'NPR', 'NOTA PROMISSÓRIA')");
    }
};

TEST_F(Conversoes, NewTitlesOfTheSameGrossTotalReplaceTheOrigins) {
    auto& f = Tela();
    Marca(f, 5, {"NF-101/1", "NF-103/1"});
    std::vector<double> iniciais;
    std::string cliente;
    dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& c) {
        cliente = c.Label_Cliente->Caption();
        EXPECT_EQ(c.Label_Total->Caption(), "250,25") << "the gross values: 200.00 + 50.25";
        // The starting values follow the rest still open: 250.25 first, then 250.25 − 150 =
        // 100.25, and finally 0.
        iniciais.push_back(Destino(c, 150));
        iniciais.push_back(Destino(c, 100.25));
        c.Q_Titulo_Destino.Append();
        iniciais.push_back(c.Q_Titulo_Destino.FieldByName("VALOR").AsFloat());
        // A new record comes preset with ORIGEM 'D', species NPR and a bank number of ".".
        EXPECT_EQ(c.Q_Titulo_Destino.FieldByName("ORIGEM").AsString(), "D");
        EXPECT_EQ(c.Q_Titulo_Destino.FieldByName("CODIGO_ESPECIE").AsString(), "NPR");
        EXPECT_EQ(c.Q_Titulo_Destino.FieldByName("NUMERO_TITULO_BANCO").AsString(), ".");
        // Cancelling the third append keeps it from being saved. Only two new titles exist when
        // TotalDestino and OK run.
        c.Q_Titulo_Destino.Cancel();
        c.TotalDestino();
        Foto(c, "TF_Recebimento_Titulo_Conversao");
        FormDriver(c).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(cliente, "1 - COMERCIAL ALFA LTDA");
    EXPECT_EQ(iniciais, (std::vector<double>{250.25, 100.25, 0})) << "each starts with what is left";
    EXPECT_EQ(
        Text("SELECT CODIGO_CLIENTE || '|' || CAST(DATA AS INTEGER) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"),
        "1|" + std::to_string(static_cast<int>(kHoje.value)));
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM IN "
               "(101, 103)"),
        2);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER I JOIN ZANTO_FIN.TITULO_RECEBER T "
               "ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO WHERE T.ORIGEM = 'D' AND "
               "T.CODIGO_CLIENTE = 1 AND T.SEQUENCIAL_ESPECIE_TITULO = 2 AND T.DATA_BAIXA IS NULL"),
        2)
        << "the new titles, open";
    EXPECT_NE(Titulo(101, "DATA_BAIXA"), "") << "the origins are settled";
    EXPECT_NE(Titulo(103, "DATA_BAIXA"), "");
    // The origins 101 and 103 leave the list. The new titles are listed by their keys, 1001 and
    // 1002, not by a title number.
    EXPECT_EQ(Listados(f), (std::vector<std::string>{"NF-102/1", "1001", "1002"}))
        << "the origins leave the list; the new titles, numbered by their keys, join it";
}

// 150 + 100.24 = 250.24, one cent under the origins' 250.25, so OK warns and keeps the dialog
// open. Cancela deletes the two new titles already stored, and nothing is settled.
TEST_F(Conversoes, ACentOffIsRefusedAndCancelaTakesTheNewTitlesAway) {
    auto& f = Tela();
    Marca(f, 5, {"NF-101/1", "NF-103/1"});
    dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& c) {
        Destino(c, 150);
        Destino(c, 100.24);
        dialogs.Message(MsgDlgType::Warning, "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser "
                                             "diferentes !\nProcessamento Cancelado.");
        FormDriver(c).Click("B_OK");
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"), 2)
            << "the new titles are stored as they are saved";
        FormDriver(c).Click("B_Cancela");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"), 0);
    EXPECT_EQ(Titulo(101, "DATA_BAIXA"), "");
    EXPECT_EQ(Listados(f).size(), 3u);
}

// A new title of nothing or less is refused, a cent is a title; Ctrl+Del on
// an origin takes it out of the work rows, and a failing one leaves it.
TEST_F(Conversoes, ADestinationIsWorthMoreThanNothingAndCtrlDelTakesAnOriginOut) {
    // Values of 0 and −200 fail on Post with an error message and EAbort, and the record stays in
    // insert state. A value of 0.01 is accepted.
    auto& f = Tela();
    Marca(f, 5, {"NF-101/1", "NF-103/1"});
    const auto trabalho = [] {
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT COUNT(*) N FROM WORK_RECEBIMENTO");
        q.Open();
        return q.FieldByName("N").AsInteger();
    };
    dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& c) {
        TQuery& d = c.Q_Titulo_Destino;
        for (double v : {0.0, -200.0}) {
            SCOPED_TRACE(v);
            d.Append();
            d.FieldByName("VALOR").SetValue(v);
            d.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
            dialogs.Message(MsgDlgType::Error, "Valor deve ser maior que zero !");
            EXPECT_THROW(d.Post(), EAbort);
            dialogs.Verify();
            EXPECT_EQ(d.State(), dsInsert) << "the post is aborted";
            d.Cancel();
        }
        Destino(c, 0.01);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"), 1);

        // The dialog's DBGrid1 shows the main screen's work-rows dataset, so a Ctrl+Del there
        // removes the row from f.Q_Recebimento_Titulo and from WORK_RECEBIMENTO.
        TQuery& w = f.Q_Recebimento_Titulo;
        EXPECT_EQ(w.RecordCount(), 2);
        FormDriver x(c);
        x.Focus("DBGrid1");
        dialogs.Message(MsgDlgType::Confirmation, "Deseja excluir registro?", mrYes);
        x.Shortcut("Ctrl+Del");
        dialogs.Verify();
        EXPECT_EQ(w.RecordCount(), 1);
        EXPECT_EQ(trabalho(), 1) << "taken out of the work table";
        // The temporary trigger makes any delete from WORK_RECEBIMENTO fail. The second Ctrl+Del
        // therefore shows its error and leaves both the dataset row and the work row.
        Exec("CREATE TEMP TRIGGER FALHA_INJETADA BEFORE DELETE ON WORK_RECEBIMENTO "
             "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
        dialogs.Message(MsgDlgType::Confirmation, "Deseja excluir registro?", mrYes);
        dialogs.Message(MsgDlgType::Error, "falha injetada");
        x.Shortcut("Ctrl+Del");
        dialogs.Verify();
        // The trigger is dropped before Cancela so that later deletes from the work table are not
        // blocked.
        Exec("DROP TRIGGER temp.FALHA_INJETADA");
        EXPECT_EQ(w.RecordCount(), 1) << "a failing one leaves it";
        EXPECT_EQ(trabalho(), 1);
        FormDriver(c).Click("B_Cancela");
        return mrNone;
    });
    f.B_Baixar->Click();
}

// Titles 101 and 104 belong to different clients. Baixar stops with the error and EAbort before
// the conversion dialog opens, and no conversion is written.
TEST_F(Conversoes, TitlesOfTwoClientsNeverReachTheDialog) {
    auto& f = Tela();
    for (double k : {101.0, 104.0})
        Chave(f, k);
    Tipo(f, 5);
    f.DBGrid3->SetRowSelected(0, true);
    f.DBGrid3->SetRowSelected(1, true);
    dialogs.Message(MsgDlgType::Error, "ATENÇÃO: Os titulos devem ser do mesmo cliente !");
    EXPECT_THROW(f.B_Baixar->Click(), EAbort);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"), 0);
}

} // namespace
} // namespace zanto::settlement::testing
