// The settlement screen driven headless on an in-memory host database:
// gathering titles, the settlement kinds and the settled tab; rows checked
// in SQLite. The goods-return mode is driven through its opener in
// goods_returns/tests.
#include "recebimento_fixture.h"

#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "platform/core/error.h"
#include "platform/db/database.h"

#include "platform/ui/testing/form_driver.h"
#include <set>

namespace zanto::settlement::testing {
namespace {

// ---- gathering and searching ----------------------------------------------------------

TEST_F(Recebimento, KeysGatheredOneByOneAndTheClientsTitlesByMonth) {
    auto& f = Tela();
    // Keys go in as 103, 101 and 104, yet the list reads 101, 103, 104. It comes back ordered by
    // title number, not in the order the keys were typed, and 102, never keyed, stays out.
    for (double k : {103.0, 101.0, 104.0})
        Chave(f, k);
    EXPECT_EQ(Listados(f), (std::vector<std::string>{"NF-101/1", "NF-103/1", "NF-104/1"}));
    EXPECT_EQ(f.Edit1->Value(), 0) << "the key edit is cleared for the next key";

    // Each case filters client 1's titles by month. Month 0 brings all three of its NF titles, 3
    // brings 101 and 102, and 4 brings only 103. NF-104/1 appears in none of them.
    struct {
        int mes;
        std::vector<std::string> titulos;
    } meses[] = {{0, {"NF-101/1", "NF-102/1", "NF-103/1"}}, {3, {"NF-101/1", "NF-102/1"}}, {4, {"NF-103/1"}}};
    for (const auto& m : meses) {
        Cliente(f, 1, m.mes);
        auto l = Listados(f);
        // The list is sorted before comparing, because the check is on which titles the client
        // search returns, not on their order.
        std::sort(l.begin(), l.end());
        EXPECT_EQ(l, m.titulos) << "month " << m.mes;
    }
}

TEST_F(Recebimento, RefusesWhatCannotBeFoundOrSettled) {
    auto& f = Tela();
    // The expected dialog is queued before the action. Chave then aborts with EAbort once the
    // error is shown, and a key that matches nothing gets the same text as a settled title.
    dialogs.Message(MsgDlgType::Error, "Título receber inexistente nesta empresa ou já liquidado !");
    EXPECT_THROW(Chave(f, 999), EAbort);

    // With title 103 written off yesterday, the key search refuses it just as it refuses 999.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = " + Dia(-1) +
         " WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    dialogs.Message(MsgDlgType::Error, "Título receber inexistente nesta empresa ou já liquidado !");
    EXPECT_THROW(Chave(f, 103), EAbort);
    // Found by its bank number but settled: refused as settled, not listed.
    f.ComboBox1->SetItemIndex(static_cast<int>(Criterio::CodigoBarras));
    f.ComboBox1Change(&f);
    // Under the barcode criterion, "0003" finds 103 by its bank number.
    f.Edit2->SetText("0003");
    // This search's error text has no space before the '!', unlike the key search's, and the
    // expectation must match it to the character.
    dialogs.Message(MsgDlgType::Error, "Título receber inexistente nesta empresa ou já liquidado!");
    EXPECT_THROW(f.GatherExit(f.Edit2), EAbort);
    // The refusal comes before the open-titles query is opened, so nothing of 103 reaches the
    // grid.
    EXPECT_FALSE(f.Q_Titulo_Aberto.Active());

    f.ComboBox1->SetItemIndex(static_cast<int>(Criterio::Periodo));
    f.ComboBox1Change(&f);
    // The start date is one day after the end. The period search refuses it and clears the start
    // date for the clerk to type again.
    f.DataInicial->SetDate(kHoje + 1);
    f.DataFinal->SetDate(kHoje);
    dialogs.Message(MsgDlgType::Error, "Data Inicial não pode ser maior que Data Final !");
    f.B_Executar->Click();
    EXPECT_EQ(f.DataInicial->Text(), "");

    // The comma expression switches the criterion back to index 0 and fires its change handler
    // before handing f to Chave, so 101 is keyed as a plain key.
    Chave((f.ComboBox1->SetItemIndex(0), f.ComboBox1Change(&f), f), 101);
    // Kind 7 is refused with the message listing the allowed kinds, and the settle button stays
    // off after each refusal.
    dialogs.Message(MsgDlgType::Information, kMensagemTiposPermitidos);
    EXPECT_THROW(Tipo(f, 7), EAbort);
    EXPECT_FALSE(f.B_Baixar->isEnabled());
    EXPECT_THROW(Tipo(f, 8), EAbort) << "a paying kind is not offered";
    EXPECT_FALSE(f.B_Baixar->isEnabled());
    // Neither refusal leaves a row in the work table.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 0);
}

// ---- the kinds --------------------------------------------------------------------------

TEST_F(Recebimento, CashSettlesTheTitleWithFineInterestAndTheirAccounts) {
    auto& f = Tela();
    // Title 101 (200.00) is settled by kind 2, cash, through the detail dialog, which the
    // fixture's GravaDetalhe confirms.
    Chave(f, 101);
    Tipo(f, 2);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>(GravaDetalhe);
    f.B_Baixar->Click();
    // One receipt row is written: gross 200 with fine 2 and interest 0.5 added and no discount, so
    // the net is 200 + 2 + 0.5 - 0 = 202.5. The additions go to accounts 1 and 2, the discount
    // account is 0 and the kind is 2.
    EXPECT_EQ(
        Text("SELECT VALOR_BRUTO || '|' || VALOR_LIQUIDO || '|' || ACRESCIMO1 || '|' || ACRESCIMO2 || '|' || "
             "DESCONTO1 || '|' || CONTA_ACRESCIMO1 || '|' || CONTA_ACRESCIMO2 || '|' || CONTA_DESCONTO1 || "
             "'|' || CODIGO_TIPO_BAIXA FROM ZANTO_FIN.RECEBIMENTO_FATURA"),
        "200|202.5|2|0.5|0|1|2|0|2");
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA >= 1001"),
        1)
        << "the database gives the receipt its key";
    // The settlement date is today. std::to_string writes the day number as a double with
    // decimals, so its first five characters are the whole day as long as that number has five
    // digits.
    EXPECT_EQ(Titulo(101, "DATA_BAIXA"), std::to_string(kHoje.value).substr(0, 5));
    // Kind and user are concatenated: kind 2, settled by the user ZANTO.
    EXPECT_EQ(Titulo(101, "CODIGO_TIPO_BAIXA || USUARIO_BAIXA"), "2ZANTO");
    EXPECT_EQ(Listados(f), std::vector<std::string>{}) << "the settled title leaves the list";
}

TEST_F(Recebimento, TheDirectKindsRecordOnlyWhenTheDetailIsConfirmed) {
    // Each direct kind (2 cash, 3 payroll, 4 cancellation) runs once confirmed with B_Grava and
    // once left with B_Sair. The expected receipt count is also the Tag the detail dialog should
    // carry when it closes.
    struct {
        const char* nome;
        double tipo;
        const char* botao;
        int recibos;
    } casos[] = {
        {"cash, Grava", 2, "B_Grava", 1},         {"cash, Sair", 2, "B_Sair", 0},
        {"payroll, Grava", 3, "B_Grava", 1},      {"payroll, Sair", 3, "B_Sair", 0},
        {"cancellation, Grava", 4, "B_Grava", 1}, {"cancellation, Sair", 4, "B_Sair", 0},
    };
    auto& f = Tela();
    for (const auto& c : casos) {
        // Receipts from the previous case are cleared so the count below belongs to this case
        // alone.
        Exec("DELETE FROM ZANTO_FIN.RECEBIMENTO_FATURA");
        Chave(f, 101);
        Tipo(f, c.tipo);
        int tag = -1;
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            FormDriver(d).Click(c.botao);
            // The Tag is read inside the callback, after the click and while the dialog still
            // exists. It is what tells the screen whether the detail was confirmed.
            tag = d.Tag;
            return mrNone;
        });
        f.B_Baixar->Click();
        EXPECT_EQ(tag, c.recibos) << c.nome;
        // Only receipts of this case's kind are counted.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA = " +
                         std::to_string(static_cast<int>(c.tipo))),
                  c.recibos)
            << c.nome;
        // A confirmed detail writes the title off, while a detail that is left keeps its
        // settlement date empty.
        EXPECT_EQ(Titulo(101, "DATA_BAIXA").empty(), c.recibos == 0) << c.nome;
    }
}

TEST_F(Recebimento, EveryTitleSettledPassesTheSpeciesCheck) {
    auto& f = Tela();
    // Title 104's species is not accepted for kind 2. The message names every refused title, here
    // only NF-104/1, and the whole settlement stops before any work row or receipt is written.
    Chave(f, 104);
    Tipo(f, 2);
    dialogs.Message(MsgDlgType::Information, MensagemEspecieRecusada({"NF-104/1"}));
    EXPECT_THROW(f.B_Baixar->Click(), EAbort);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 0);
}

TEST_F(Recebimento, NoFinancialParametersNoWorkRows) {
    // Without the financial parameters row, Baixar warns and aborts before filling the work table.
    Exec("DELETE FROM ZANTO_FIN.PARAMETROS");
    auto& f = Tela();
    Chave(f, 101);
    Tipo(f, 2);
    dialogs.Message(MsgDlgType::Warning, "Atenção! É preciso configurar a tabela de parâmetros financeiros!");
    EXPECT_THROW(f.B_Baixar->Click(), EAbort);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 0);
}

TEST_F(Recebimento, ABankMovementReceivesTheMarkedTitlesTogether) {
    auto& f = Tela();
    std::string documento;
    // TresNoBanco settles three titles in one bank movement and hands back the document the bank
    // dialog proposed. For several titles that document is DIVERSOS.
    TresNoBanco(f, dialogs, &documento);
    EXPECT_EQ(documento, "DIVERSOS");
    // Exactly one movement is written: 348.46 deposited, origin R, history 10, species DEP,
    // account 1 of company 1.
    EXPECT_EQ(
        Text(
            "SELECT COUNT(*) || '|' || MAX(VALOR) || '|' || MAX(ORIGEM) || '|' || MAX(DOCUMENTO) || '|' || "
            "MAX(CODIGO_HISTORICO) || '|' || MAX(CODIGO_ESPECIE_MOVIMENTO) || '|' || "
            "MAX(SEQUENCIAL_CONTA_CORRENTE) || '|' || MAX(CODIGO_EMPRESA) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"),
        "1|348.46|R|DIVERSOS|10|DEP|1|1");
    // 202.50 (200 + the 2.00 fine + 0.50 interest) + 95.71 (100.75 less its 5.04
    // discount) + 50.25: each net is its gross plus additions minus discounts.
    EXPECT_EQ(Text("SELECT SUM(VALOR_LIQUIDO) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), "348.46");
    // No receipt breaks net = gross + additions - discounts once both sides are rounded to cents.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO WHERE ROUND(VALOR_LIQUIDO, 2) <> "
                     "ROUND(VALOR_BRUTO + ACRESCIMO1 + ACRESCIMO2 - DESCONTO1 - DESCONTO2, 2)"),
              0);
    // The three receipts share one movement key and are all dated today as a whole day number.
    EXPECT_EQ(Text("SELECT COUNT(*) || '|' || COUNT(DISTINCT SEQUENCIAL_MOVIMENTO_BANCARIO) || '|' || "
                   "MIN(DATA) FROM "
                   "ZANTO_FIN.RECEBIMENTO_TITULO"),
              "3|1|" + std::to_string(static_cast<long long>(kHoje.value)));
    // All three titles are written off.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 3);
    EXPECT_EQ(
        Text("SELECT DESCONTO1 FROM ZANTO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 102"),
        "5.04")
        << "5 % of 100.75 on the discount date";
}

TEST_F(Recebimento, SequentialDocumentsPutTheMovementKeyInTheDocument) {
    // With sequential bank documents turned on, the document is no longer DIVERSOS but the
    // movement's own key, so both columns hold the same value.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET GERA_DOC_SEQUENCIAL_BANCARIO = 1");
    auto& f = Tela();
    std::string documento;
    TresNoBanco(f, dialogs, &documento);
    EXPECT_EQ(
        Text("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO || '|' || DOCUMENTO FROM ZANTO_FIN.MOVIMENTO_BANCARIO"),
        documento + "|" + documento);
}

// ---- the settled tab -------------------------------------------------------------------------

TEST_F(Recebimento, TakingTitlesOutOfAMovementUntilItGoes) {
    auto& f = Tela();
    TresNoBanco(f, dialogs, nullptr);
    // Pesquisa lists the settled tab, where the bank movement is a single row. Selecting it
    // enables taking single titles out and hides the print button.
    Pesquisa(f);
    ASSERT_EQ(f.Q_Baixa.RecordCount(), 1);
    EXPECT_EQ(f.LinhaAtual(), LinhaBaixa::MovimentoBancario);
    EXPECT_TRUE(f.B_CancelarTitulo->isEnabled());
    EXPECT_TRUE(f.B_Imprime->isHidden());
    // Filtered by kind 2, the bank movement does not show, and with no row selected Modifica is
    // off.
    Pesquisa(f, 2);
    EXPECT_EQ(f.Q_Baixa.RecordCount(), 0) << "a kind lists only its rows";
    EXPECT_FALSE(f.B_Modifica->isEnabled());
    Pesquisa(f);

    // The first receipt of the movement is taken out. Its title number is kept so the test can
    // check that the title reopens.
    f.Q_Recebimento.First();
    const std::string primeiro = f.Q_Recebimento.FieldByName("NUMERO_TITULO").AsString();
    f.B_CancelarTituloClick(&f);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), 2);
    // The column keeps cents; the sum of doubles may miss them by far less.
    EXPECT_EQ(
        Number(
            "SELECT (SELECT VALOR FROM ZANTO_FIN.MOVIMENTO_BANCARIO) = (SELECT ROUND(SUM(VALOR_LIQUIDO), 2) "
            "FROM ZANTO_FIN.RECEBIMENTO_TITULO)"),
        1);
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL AND NUMERO_TITULO = '" +
            primeiro + "'"),
        1);
    // Two more clicks take the rest out, and the third removes the movement itself.
    f.B_CancelarTituloClick(&f);
    f.B_CancelarTituloClick(&f);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"), 0)
        << "the last one takes the movement";
    // All four titles are open again: the three from the movement and 104, which this test never
    // settled.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 4);
}

// A cheque settlement of 103 and a conversion of 102, as their dialogs leave them.
void ChequeEConversao(Recebimento& t) {
    // These rows are written straight into the tables: a cheque of 50.25 for title 103, settled by
    // kind 6 and linked to its receipt through LINK_RECEBIMENTO_CHEQUE.
    t.Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VALOR, "
           "DATA) "
           "VALUES (50, 1, '000123', 50.25, " +
           Dia(0) + ")");
    t.Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
           "SEQUENCIAL_TITULO_RECEBER, "
           "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, CONTA_ACRESCIMO1) VALUES (1, 103, 6, 50.25, "
           "50.25, " +
           Dia(0) + ", 0)");
    t.Exec("INSERT INTO ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
           "ID_RECEBIMENTO_TITULO_CHEQUE, "
           "SEQUENCIAL_CHEQUE_PRE) VALUES (1, 1, 50)");
    // Title 105, with origin D, is the conversion's new title: 100.75 due thirty days ahead.
    t.Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
           "CODIGO_EMPRESA_LOCAL, "
           "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES (105, 1, 1, 1, 'CV-1/1', " +
           Dia(30) + ", 100.75, 'D')");
    t.Exec("INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
           "VALUES (7, " +
           Dia(0) + ", 1)");
    // Conversion 7 has two items, one with 102 as origin and one with 105 as destination. The
    // other side of each item is NULL.
    t.Exec(
        "INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
        "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (1, 7, 102, NULL), (2, 7, NULL, 105)");
}

TEST_F(Recebimento, CancellingEachKindOfSettlement) {
    auto& f = Tela();
    // Four settlements are made, one per kind of row on the settled tab: 104 by direct kind 4, 101
    // in a bank movement, then the cheque of 103 and the conversion of 102.
    Chave(f, 104);
    Tipo(f, 4);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>(GravaDetalhe);
    f.B_Baixar->Click();
    Chave(f, 101);
    Tipo(f, 1);
    dialogs.Modal<TF_Recebimento_Titulo_Banco>([](TF_Recebimento_Titulo_Banco& b) {
        FormDriver(b).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    ChequeEConversao(*this);
    Pesquisa(f);
    ASSERT_EQ(f.Q_Baixa.RecordCount(), 4);
    std::set<LinhaBaixa> canceladas;
    // Each pass confirms the question and cancels whatever row is first, until the list is empty.
    // The set records which kinds were met.
    while (!f.Q_Baixa.IsEmpty()) {
        f.Q_Baixa.First();
        canceladas.insert(f.LinhaAtual());
        EXPECT_TRUE(f.B_Cancelar->isEnabled());
        dialogs.Message(MsgDlgType::Confirmation, "Deseja Realmente Cancelar a Baixa ?", mrYes);
        f.B_CancelarClick(&f);
        ASSERT_LE(canceladas.size(), 4u);
    }
    EXPECT_EQ(canceladas.size(), 4u) << "one row of each kind";
    // Every table the four settlements wrote is empty again.
    for (const char* t : {"RECEBIMENTO_FATURA", "MOVIMENTO_BANCARIO", "RECEBIMENTO_TITULO", "CHEQUE_PRE",
                          "RECEBIMENTO_TITULO_CHEQUE", "CONVERSAO_TITULO_RECEBER", "ITEM_CONVERSAO_RECEBER"})
        EXPECT_EQ(Number(std::string("SELECT COUNT(*) FROM ZANTO_FIN.") + t), 0) << t;
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 4);
    // Titulo reads empty for a title that no longer exists, because 105 is deleted together with
    // its conversion.
    EXPECT_EQ(Titulo(105, "NUMERO_TITULO"), "") << "the conversion's new title goes with it";
}

TEST_F(Recebimento, CancellingWithoutTheRightIsNotOffered) {
    // With the employee's cancellation flag off, both cancel buttons are disabled. Modifica, which
    // only changes accounts, stays enabled.
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 0");
    auto& f = Tela();
    TresNoBanco(f, dialogs, nullptr);
    Pesquisa(f);
    EXPECT_FALSE(f.B_Cancelar->isEnabled());
    EXPECT_FALSE(f.B_CancelarTitulo->isEnabled());
    EXPECT_TRUE(f.B_Modifica->isEnabled());
}

// The flag lets the clerk cancel; a user barred from deleting is refused at
// the click all the same, whatever clicks it; with the right it cancels.
TEST_F(Recebimento, CancellingNeedsTheDeleteRightBesideTheFlag) {
    auto& f = Tela();
    TresNoBanco(f, dialogs, nullptr);
    Pesquisa(f);
    ASSERT_EQ(f.LinhaAtual(), LinhaBaixa::MovimentoBancario);
    const auto linhas = [this] {
        return Text(
            "SELECT (SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO) || '|' || (SELECT COUNT(*) FROM "
            "ZANTO_FIN.RECEBIMENTO_TITULO) || '|' || (SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER "
            "WHERE DATA_BAIXA IS NULL)");
    };
    // Starting state: one movement, three receipts, one open title (104).
    ASSERT_EQ(linhas(), "1|3|1");
    // Setting remove in Rights bars the user ZANTO from deleting. The buttons are still offered
    // because the flag allows them.
    Rights("ZANTO", {.remove = true});
    for (TButton* b : {f.B_Cancelar, f.B_CancelarTitulo}) {
        SCOPED_TRACE(b->Name());
        ASSERT_TRUE(b->isEnabled()) << "the flag offers it";
        dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para excluir o registro !");
        try {
            // The click shows the refusal and may abort. EAbort is swallowed so the loop goes on
            // to the other button.
            b->Click();
        } catch (const EAbort&) {
        }
        dialogs.Verify();
        EXPECT_EQ(linhas(), "1|3|1") << "nothing deleted";
    }
    Rights("ZANTO", {});
    // With the rights restored, taking one title out needs no confirmation: one receipt goes and
    // its title opens.
    f.B_CancelarTitulo->Click();
    EXPECT_EQ(linhas(), "1|2|2");
    dialogs.Message(MsgDlgType::Confirmation, "Deseja Realmente Cancelar a Baixa ?", mrYes);
    // Cancelling the movement asks first, then removes the movement and the remaining receipts,
    // leaving all four titles open.
    f.B_Cancelar->Click();
    EXPECT_EQ(linhas(), "0|0|4");
}

TEST_F(Recebimento, ModificaChangesOnlyTheReceiptsAccountsOfEachKind) {
    // This inserts account code 5 with number 313, the number the clerk types in the detail.
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
         "VALUES "
         "(5, 1, 313, 'OUTRAS RECEITAS')");
    auto& f = Tela();
    Chave(f, 104);
    Tipo(f, 2);
    // Emptying this table lets 104 be settled by cash, whereas
    // EveryTitleSettledPassesTheSpeciesCheck shows it refused while the table holds its rows.
    Exec("DELETE FROM ZANTO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA");
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>(GravaDetalhe);
    f.B_Baixar->Click();
    Chave(f, 101);
    Tipo(f, 1);
    dialogs.Modal<TF_Recebimento_Titulo_Banco>([](TF_Recebimento_Titulo_Banco& b) {
        FormDriver(b).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    ChequeEConversao(*this);
    Pesquisa(f);
    struct {
        LinhaBaixa linha;
        const char* consulta;
    } casos[] = {
        {LinhaBaixa::RecebimentoDireto,
         "SELECT CONTA_ACRESCIMO1 || '|' || VALOR_BRUTO FROM ZANTO_FIN.RECEBIMENTO_FATURA "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 104"},
        {LinhaBaixa::MovimentoBancario,
         "SELECT CONTA_ACRESCIMO1 || '|' || VALOR_BRUTO FROM ZANTO_FIN.RECEBIMENTO_TITULO"},
        {LinhaBaixa::Cheque,
         "SELECT CONTA_ACRESCIMO1 || '|' || VALOR_BRUTO FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"},
    };
    for (const auto& c : casos) {
        // This empty-body loop walks the settled list to the first row of this case's kind.
        for (f.Q_Baixa.First(); !f.Q_Baixa.Eof() && f.LinhaAtual() != c.linha; f.Q_Baixa.Next()) {
        }
        ASSERT_EQ(f.LinhaAtual(), c.linha);
        const std::string antes = Text(c.consulta);
        // In Modifica the values are read-only and only the addition account can change. The value
        // 313 is typed and stays in the edit.
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            EXPECT_TRUE(d.E_Bruto->ReadOnly());
            EXPECT_TRUE(d.E_Acrescimo1->ReadOnly());
            FormDriver dr(d);
            EXPECT_TRUE(dr.TypeAndStay("E_ContaCa1", "313"));
            dr.Click("B_Grava");
            return mrNone;
        });
        f.B_ModificaClick(&f);
        // The account becomes code 5, and the gross after the '|' stays as it was.
        EXPECT_EQ(Text(c.consulta), "5|" + antes.substr(antes.find('|') + 1)) << static_cast<int>(c.linha);
    }
    // The same walk reaches the conversion row, whose accounts this screen does not change.
    for (f.Q_Baixa.First(); !f.Q_Baixa.Eof() && f.LinhaAtual() != LinhaBaixa::Conversao; f.Q_Baixa.Next()) {
    }
    EXPECT_FALSE(f.B_Modifica->isEnabled()) << "a conversion's accounts are not changed here";
}

} // namespace
} // namespace zanto::settlement::testing
