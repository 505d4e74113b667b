// The settlement dialogs' refusals: a return's prepared row confirmed as it
// stands, a preset account the kind may no longer use, a movement without
// titles, an account number naming no accounting account.
#include "recebimento_fixture.h"

#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "platform/core/error.h"
#include "platform/core/format.h"

#include "platform/db/database.h"

namespace zanto::settlement::testing {
namespace {

// A partial return settles title 102 by cash: the prepared row (100.75 less
// its 5.04 discount) is confirmed without an edit, so nothing asks at close.
TEST_F(Recebimento, AReturnsPreparedRowIsConfirmedAsItStands) {
    auto& f = Tela();
    f.devolucao = true;
    f.devolucao_integral = false;
    Chave(f, 102);
    Tipo(f, 2);
    TDatabase& banco = *TDatabase::Find("Data_Base");
    banco.StartTransaction();
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        FormDriver(d).Click("B_Grava");
        EXPECT_EQ(d.Tag, 1);
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_TRUE(banco.InTransaction()) << "the wizard ends its transaction";
    EXPECT_EQ(Text("SELECT VALOR_BRUTO || '|' || DESCONTO1 || '|' || VALOR_LIQUIDO FROM "
                   "ZANTO_FIN.RECEBIMENTO_FATURA"),
              "100.75|5.04|95.71");
    banco.Rollback();
}

// The kind's account made inactive: the dialog still shows, whether the clerk
// may change the account or not, and OK refuses it with its message.
TEST_F(Recebimento, AnInactivePresetAccountShowsTheDialogAndOkRefusesIt) {
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET ATIVA = 'N' WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    for (int altera : {0, 1}) {
        SCOPED_TRACE(altera ? "account alterable" : "account locked");
        Exec("UPDATE ZANTO_FIN.TIPO_BAIXA SET PERMITE_ALTERAR_CONTA = " + std::to_string(altera) +
             " WHERE CODIGO_TIPO_BAIXA = 1");
        auto& f = Tela();
        Chave(f, 103);
        Tipo(f, 1);
        bool mostrou = false;
        dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
            mostrou = true;
            EXPECT_EQ(b.E_Conta->Text(), "12345");
            EXPECT_EQ(b.E_Conta->ReadOnly(), altera == 0);
            dialogs.Message(MsgDlgType::Error, "Número de Conta Corrente Inválido !");
            FormDriver(b).Click("B_OK");
            EXPECT_TRUE(b.isVisible());
            return mrCancel;
        });
        f.B_Baixar->Click();
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"), 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), 0);
        F_Recebimento_Titulo->Free();
    }
}

// Every title taken out of the movement: OK writes no movement of nothing.
TEST_F(Recebimento, OkWithEveryTitleTakenOutWritesNothing) {
    auto& f = Tela();
    Cliente(f, 1);
    Tipo(f, 1);
    for (int row = 0; row < 3; ++row)
        f.DBGrid3->SetRowSelected(row, true);
    dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
        for (int i = 0; i < 3; ++i) {
            dialogs.Message("Deseja excluir registro?", mrYes);
            FormDriver(b).Click("B_Exclui");
        }
        EXPECT_TRUE(f.Q_Recebimento_Titulo.IsEmpty());
        dialogs.Message(MsgDlgType::Error, "Falta Dados !");
        FormDriver(b).Click("B_OK");
        EXPECT_TRUE(b.isVisible());
        return mrCancel;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), 0);
}

// An amount with an account number no accounting account has: refused with
// that amount's message, as an empty account is, never stored as account 0.
TEST_F(Recebimento, AnAccountNumberOfNoAccountingAccountIsMissing) {
    auto& f = Tela();
    Chave(f, 101);
    Tipo(f, 2);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        FormDriver(d).Type("E_ContaCa1", "999");
        dialogs.Message(MsgDlgType::Error, "Falta Conta Acréscimo 1 !");
        FormDriver(d).Click("B_Grava");
        EXPECT_TRUE(d.isVisible());
        FormDriver(d).Type("E_ContaCa1", "311");
        FormDriver(d).Click("B_Grava");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Text("SELECT ACRESCIMO1 || '|' || CONTA_ACRESCIMO1 FROM ZANTO_FIN.RECEBIMENTO_FATURA"), "2|1");
}

// A conversion's new title needs a commitment of a revenue group: one of an
// expense group is refused at its post, and the title is saved once it has one.
TEST_F(Recebimento, ANewConversionTitleTakesARevenueCommitmentOnly) {
    Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (2, 'NPR', 'NOTA PROMISSÓRIA')");
    auto& f = Tela();
    Chave(f, 103);
    Tipo(f, 5);
    dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
        TQuery& q = d.Q_Titulo_Destino;
        q.Append();
        EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA_ORIGEM").AsFloat(), 1);
        q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
        q.FieldByName("CODIGO_EMPENHO").SetValue(41);
        dialogs.Message(
            MsgDlgType::Error,
            "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
        EXPECT_THROW(q.Post(), EAbort);
        q.FieldByName("CODIGO_EMPENHO").SetValue(31);
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
        FormDriver(d).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(
        Text("SELECT CODIGO_EMPENHO || '|' || SEQUENCIAL_ESPECIE_TITULO || '|' || CODIGO_EMPRESA_ORIGEM FROM "
             "ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"),
        "31|2|1");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"), 1);
}

// New titles typed on their record screen: each starts with what the origins
// leave, and OK records the conversion of both origins into them.
TEST_F(Recebimento, NewTitlesTypedOnTheirRecordScreenReplaceTheOrigins) {
    Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (2, 'NPR', 'NOTA PROMISSÓRIA')");
    auto& f = Tela();
    Cliente(f, 1);
    Tipo(f, 5);
    const auto l = Listados(f);
    for (const char* t : {"NF-101/1", "NF-103/1"})
        f.DBGrid3->SetRowSelected(static_cast<int>(std::find(l.begin(), l.end(), t) - l.begin()), true);
    std::vector<std::string> iniciais;
    dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
        for (const char* valor : {"125,00", ""}) {
            dialogs.Modal<TF_Recebimento_Titulo_Conversao_Detalhe>(
                [&](TF_Recebimento_Titulo_Conversao_Detalhe& e) {
                    iniciais.push_back(e.E_Valor->Text());
                    EXPECT_EQ(e.E_DescricaoEspecie->Text(), "NOTA PROMISSÓRIA");
                    FormDriver x(e);
                    if (*valor) x.Type("E_Valor", valor);
                    x.Type("E_VencimentoOriginal", FormatDateTime("dd/mm/yyyy", kHoje + 30));
                    x.Leave();
                    if (!*valor) Foto(e, "TF_Recebimento_Titulo_Conversao_Detalhe");
                    x.Click("B_Grava");
                    return mrNone;
                });
            FormDriver(d).Click("B_Adiciona");
        }
        EXPECT_EQ(d.Label_TotalDestino->Caption(), "250,25");
        FormDriver(d).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(iniciais, (std::vector<std::string>{"250,25", "125,25"}));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(VALOR || '/' || CAST(DATA_VENCIMENTO AS INTEGER), ' ') FROM "
                   "(SELECT * FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D' ORDER BY VALOR)"),
              "125/" + std::to_string(static_cast<long long>(kHoje.value + 30)) + " 125.25/" +
                  std::to_string(static_cast<long long>(kHoje.value + 30)));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER"), 4);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (101, 103) "
               "AND DATA_BAIXA IS NOT NULL"),
        2);
}

// Grava pressed with the focus still in the due date just typed: the date is
// saved, and its exit gives the due date too.
TEST_F(Recebimento, ANewTitlesDueDateTypedLastIsSaved) {
    Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (2, 'NPR', 'NOTA PROMISSÓRIA')");
    auto& f = Tela();
    Chave(f, 103);
    Tipo(f, 5);
    dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
        dialogs.Modal<TF_Recebimento_Titulo_Conversao_Detalhe>(
            [&](TF_Recebimento_Titulo_Conversao_Detalhe& e) {
                FormDriver x(e);
                x.TypeAndStay("E_VencimentoOriginal", FormatDateTime("dd/mm/yyyy", kHoje + 45));
                x.Click("B_Grava");
                return mrNone;
            });
        FormDriver(d).Click("B_Adiciona");
        FormDriver(d).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    const std::string dia = std::to_string(static_cast<long long>(kHoje.value + 45));
    EXPECT_EQ(Text("SELECT CAST(DATA_VENCIMENTO_ORIGINAL AS INTEGER) || '/' || CAST(DATA_VENCIMENTO AS "
                   "INTEGER) || '/' || VALOR FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"),
              dia + "/" + dia + "/50.25");
    EXPECT_NE(Titulo(103, "DATA_BAIXA"), "");
}

// Closing either dialog by its window, not by Cancela, abandons it the same:
// the three titles saved in the conversion, the cheque saved in the cheque
// dialog, are deleted again.
TEST_F(Recebimento, ClosingADialogByItsWindowAbandonsItLikeCancela) {
    Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (2, 'NPR', 'NOTA PROMISSÓRIA')");
    auto& f = Tela();
    Chave(f, 103);
    Tipo(f, 5);
    dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
        TQuery& q = d.Q_Titulo_Destino;
        for (int i = 0; i < 3; ++i) {
            q.Append();
            q.FieldByName("VALOR").SetValue(10 + i);
            q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
            q.Post();
            q.ApplyUpdates();
            q.CommitUpdates();
        }
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"), 3);
        return mrCancel; // the window's close
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"), 0);

    Chave(f, 103);
    Tipo(f, 6);
    dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque&) {
        TQuery& c = f.Q_Cheque_Pre;
        c.Append();
        c.FieldByName("NUMERO_CHEQUE").SetValue("000777");
        c.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
        c.FieldByName("VALOR").SetValue(50.25);
        c.Post();
        c.ApplyUpdates();
        c.CommitUpdates();
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 1);
        return mrCancel;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 0);
}

TEST(RecusaEmpenhoConversao, RevenueAndNonOperatingGroupsOnly) {
    EXPECT_EQ(RecusaEmpenhoConversao("R", false), "");
    EXPECT_EQ(RecusaEmpenhoConversao("I", true), "");
    EXPECT_NE(RecusaEmpenhoConversao("", false).find("O empenho deve"), std::string::npos);
    EXPECT_NE(RecusaEmpenhoConversao("D", true).find("A conta Contábil deve"), std::string::npos);
}

} // namespace
} // namespace zanto::settlement::testing
