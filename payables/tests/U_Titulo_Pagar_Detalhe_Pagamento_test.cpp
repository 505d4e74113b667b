// The payable record screen's payment rows through the modality screen,
// and its actions that hand the title to other screens; rows checked in
// SQLite.
#include "T_PagarFixture.h"

#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/core/error.h"
#include "platform/ui/menus.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesTexto.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal5.h"
#include "shell/U_Preview.h"
#include "shell/tests/ReportTestUtil.h"

#include "platform/report/devices.h"
#include "platform/ui/testing/screenshot.h"

#include <iostream>

namespace zanto::payables {
namespace {

using payment_modalities::TF_Titulo_Pagar_Detalhe_Modalidade;
using testing::FormDriver;
using testing::ScriptedResponder;

// Text of the confirmation box that each deletion from the payment grid's menu raises; the
// deletion loop answers it with mrYes once per row.
const char* const kExcluirPagamento = "Deseja excluir registro?";

// Lists a title's payment rows as space-separated "bank/modality/value/account type" entries,
// ordered by ID_TITULO_PAGAR_MODALIDADE so they come out in insertion order. A null TIPO_CONTA
// reads '-', and a title without rows gives "" instead of NULL. VALOR is written as SQLite turns
// it into text, so 200.20 reads "200.2".
std::string Pagamentos(PagarDb& db, int titulo) {
    return db.One(
        "SELECT IFNULL(GROUP_CONCAT(CODIGO_BANCO_MODALIDADE || '/' || MODALIDADE_PAGAMENTO || '/' || "
        "VALOR || '/' || IFNULL(TIPO_CONTA, '-'), ' '), '') FROM (SELECT * FROM "
        "ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = " +
        std::to_string(titulo) + " ORDER BY ID_TITULO_PAGAR_MODALIDADE)");
}

// Reads the title's VALOR_CARTEIRA and returns -1 when it is NULL, so a test can tell "never
// written" apart from a real 0.
double Carteira(PagarDb& db, int titulo) {
    return db.Number("SELECT IFNULL(VALOR_CARTEIRA, -1) FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                     "SEQUENCIAL_TITULO_PAGAR = " +
                     std::to_string(titulo));
}

// A new row proposes what the stored rows leave, and the title keeps in
// VALOR_CARTEIRA what they do not cover yet; a row over the net value is
// refused and nothing is stored; the last row deleted gives the whole
// value back.
TEST_F(PagarDb, PaymentRowsProposeTheRestAndTheTitleKeepsWhatTheyDoNotCover) {
    // Most tests here set DIAS_MINIMO_VENCIMENTO to 0 before the record screen is shown.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // Supplier 21 is given account type '2', which the first proposed row must copy into
    // TIPO_CONTA.
    Exec("UPDATE ZANTO_MAT.FORNECEDOR SET TIPO_CONTA = '2' WHERE CODIGO_FORNECEDOR = 21");
    auto& l = ListaDoTitulo(1);
    // Each handler is registered before the click that opens its form. This outer handler runs
    // inside the modal loop started by l.B_Altera->Click() at the end of the test.
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        // No rows are stored yet, so the show writes the whole net value of 1500 into
        // VALOR_CARTEIRA.
        EXPECT_EQ(Carteira(*this, 1), 1500) << "the show writes the net value of a title without rows";
        EXPECT_TRUE(f.SpeedButton1->Enabled());
        // The payment rows live on TabSheet4, and the modality screen is opened from there.
        f.PageControl1->SetActivePage(f.TabSheet4);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            TQuery& q = *m.MainTable;
            // A new row opens in insert with VALOR set to what the stored rows leave uncovered.
            // With no rows stored, that is the full 1500.
            EXPECT_EQ(q.State(), dsInsert);
            EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 1500) << "the whole value proposed";
            EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO").AsString(), "01");
            EXPECT_EQ(q.FieldByName("DESCRICAO_MODALIDADE").AsString(), "Crédito Conta Corrente");
            EXPECT_EQ(q.FieldByName("TIPO_CONTA").AsString(), "2") << "the supplier's savings account";
            EXPECT_EQ(q.FieldByName("CODIGO_INDICE").AsInteger(), 1);
            q.FieldByName("VALOR").SetValue(Variant(600.0));
            q.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(1));
            // B_Grava stores the row and ends the modality screen itself, so the handler returns
            // mrNone rather than a close result.
            FormDriver(m).Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        // This click opens the modality screen scripted just above. It returns true when the
        // button was enabled and clicked.
        EXPECT_TRUE(d.Click("SpeedButton1"));
        EXPECT_EQ(Pagamentos(*this, 1), "1/01/600/2");
        // 1500 - 600 = 900 left uncovered. This only shows once the rows have been read again
        // after the modality screen closes.
        EXPECT_EQ(Carteira(*this, 1), 900) << "the rest, once the rows are read again";
        EXPECT_FALSE(f.edtFavorecido->Enabled()) << "the favoured party is the rows' once there are any";
        // Adding a row puts the list's title query into edit.
        EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
        // The second row may not pay more than the title.
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            TQuery& q = *m.MainTable;
            // The second row proposes the 900 that is left, not the title's full 1500.
            EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 900);
            q.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(1));
            // 900.01 exceeds the 900 left by 0.01, enough to be refused. The scripted box is
            // consumed, the screen stays open in insert, and the database still holds only the
            // first row.
            q.FieldByName("VALOR").SetValue(Variant(900.01));
            dialogs.Message("O valor a pagar não pode ser maior que o valor do título!");
            FormDriver(m).Click("B_Grava");
            EXPECT_FALSE(m.ModalEnded());
            EXPECT_EQ(q.State(), dsInsert);
            EXPECT_EQ(Pagamentos(*this, 1), "1/01/600/2");
            // Exactly the remaining 900 passes, because the check refuses only values above the
            // rest.
            q.FieldByName("VALOR").SetValue(Variant(900.0));
            FormDriver(m).Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        EXPECT_TRUE(d.Click("SpeedButton1"));
        // 1500 - 600 - 900 = 0, so nothing is left in the carteira.
        EXPECT_EQ(Carteira(*this, 1), 0);
        EXPECT_FALSE(f.SpeedButton1->Enabled()) << "nothing left to add";
        // The form is given a fixed size before the screenshot, so the image does not depend on
        // the default window size.
        f.resize(900, 640);
        zanto::testing::Foto(f, "TF_Titulo_Pagar_Detalhe_ModalidadePagamento");
        // Changed through a double click: lowering a row passes.
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            // A row opened from the grid comes up in edit, not insert.
            TQuery& q = *m.MainTable;
            EXPECT_EQ(q.State(), dsEdit);
            q.FieldByName("VALOR").SetValue(Variant(500.0));
            FormDriver(m).Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        // The double click edits the current grid row. Moving to First makes that the 600 row,
        // which is then lowered to 500.
        f.Q_Titulo_Modalidade.First();
        EXPECT_TRUE(d.DoubleClick("DBGrid3"));
        // The row keeps its position, so it still comes first: 500, then 900.
        EXPECT_EQ(Pagamentos(*this, 1), "1/01/500/2 1/01/900/2");
        // 1500 - 500 - 900 = 100 uncovered again.
        EXPECT_EQ(Carteira(*this, 1), 100);
        // Deleted through the grid's menu.
        for (int i = 0; i < 2; ++i) {
            dialogs.Message(kExcluirPagamento, mrYes);
            f.Item(f.Exclui3)->Click();
        }
        EXPECT_EQ(Pagamentos(*this, 1), "");
        // With the last row deleted, the whole 1500 goes back to VALOR_CARTEIRA and SpeedButton1
        // is enabled again.
        EXPECT_EQ(Carteira(*this, 1), 1500);
        EXPECT_TRUE(f.SpeedButton1->Enabled());
        // mrCancel closes the record screen. The list form is then freed, so the next test starts
        // from a fresh list.
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// VALOR_CARTEIRA is exactly `valor` (the fixture's numbers are whole).
bool CarteiraExata(PagarDb& db, int titulo, const std::string& valor) {
    // Does the comparison inside SQLite, which yields 1 on equality. A double leftover such as
    // 399.8999… stored instead of 399.90 therefore fails, which a tolerant float check would miss.
    return db.Number(
               "SELECT VALOR_CARTEIRA = " + valor +
               " FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(titulo)) == 1;
}

// In cents: a title of 600.10 with a row of 200.20 keeps 399.90 and
// proposes 399.90; a second row of 399.90 covers it, "Ad&iciona" shuts and
// VALOR_CARTEIRA is 0, not the doubles' leftover.
TEST_F(PagarDb, PaymentRowsAreComparedAndProposedInCents) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // The title's value and carteira both become 600.10, before the existing row is counted.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET VALOR = 600.10, VALOR_CARTEIRA = 600.10 WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1");
    // A stored row of 200.20 with no TIPO_CONTA (shown as '-' by Pagamentos) is already on the
    // title when the screen opens.
    Exec(
        "INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
        "CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, CODIGO_INDICE) VALUES (1, 1, 1, '01', 200.20, "
        "1)");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        // On show, the carteira is recomputed as 600.10 - 200.20 = 399.90, exactly in cents.
        EXPECT_TRUE(CarteiraExata(*this, 1, "399.90"));
        EXPECT_TRUE(f.SpeedButton1->Enabled());
        f.PageControl1->SetActivePage(f.TabSheet4);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            TQuery& q = *m.MainTable;
            // The proposal is compared with == against the double 399.90. A value computed in raw
            // doubles and not rounded to cents would fail here.
            EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 399.90) << "the rest in whole cents";
            // Only the paying bank is filled in; the proposed 399.90 is kept as the row's value.
            q.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(1));
            FormDriver(m).Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        EXPECT_TRUE(d.Click("SpeedButton1"));
        // The second row stores VALOR 399.9 and TIPO_CONTA '1'. The pre-inserted row keeps its
        // NULL account type.
        EXPECT_EQ(Pagamentos(*this, 1), "1/01/200.2/- 1/01/399.9/1");
        // 600.10 - 200.20 - 399.90 must be stored as exactly 0, not as a residue of double
        // subtraction.
        EXPECT_TRUE(CarteiraExata(*this, 1, "0"));
        EXPECT_FALSE(f.SpeedButton1->Enabled()) << "600.10 = 200.20 + 399.90";
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// The checks before a payment row is stored, in their order, each refusal
// with its box, the row kept in insert and nothing stored; what passes
// gets the changes the checks make.
TEST_F(PagarDb, APaymentRowIsRefusedByTheFirstCheckItFails) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // VALIDAR_CNPJ_CPF = 1 turns on the favoured party's document check that the invalid-CPF case
    // relies on.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET VALIDAR_CNPJ_CPF = 1");
    // One row of the table: nome names the SCOPED_TRACE, and campos are set in order after
    // VALOR=100. leiaute goes to the modality screen's leiaute_pagfor, mensagem is the expected
    // refusal box, and guardado is the "bank/modality" the stored row must show.
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, Variant>> campos;
        const char* leiaute;
        const char* mensagem; // null: stored
        const char* guardado; // what the row holds then
    };
    // The boleto cases use the fixture's kHoje as both due date and payment date.
    const Variant hoje{TDateTime(kHoje)};
    // The cases are ordered so that each refusal comes from a different check. Cases with a null
    // mensagem must be stored and carry a guardado to verify.
    const std::vector<Caso> casos{
        {"237 PIX e-mail without the at sign",
         {{"CODIGO_BANCO_MODALIDADE", Variant(237)},
          {"MODALIDADE_PAGAMENTO", Variant("45")},
          {"TIPO_CHAVE", Variant("02")},
          {"CHAVE_PIX", Variant("fornecedor.exemplo.com")},
          {"FINALIDADE_DOC", Variant("01")}},
         "",
         "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.",
         nullptr},
        {"341 PIX without the service type",
         {{"CODIGO_BANCO_MODALIDADE", Variant(341)},
          {"MODALIDADE_PAGAMENTO", Variant("45")},
          {"TIPO_CHAVE", Variant("03")},
          {"CHAVE_PIX", Variant("12345678909")}},
         "",
         "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
         "45.\r\nFavor Verificar!",
         nullptr},
        {"bank 1 credit to an invalid CPF",
         {{"CODIGO_BANCO_MODALIDADE", Variant(1)},
          {"RAZAO_SOCIAL_FAVORECIDO", Variant("JOSE")},
          {"TIPO_PESSOA_FAVORECIDO", Variant("F")},
          {"CNPJ_CPF_FAVORECIDO", Variant("111.111.111-11")}},
         "",
         "CPF do Favorecido inválido !",
         nullptr},
        {"bank 1 slip: the favoured party is not checked",
         {{"CODIGO_BANCO_MODALIDADE", Variant(1)},
          {"MODALIDADE_PAGAMENTO", Variant("11")},
          {"RAZAO_SOCIAL_FAVORECIDO", Variant("JOSE")},
          {"CNPJ_CPF_FAVORECIDO", Variant("111.111.111-11")}},
         "",
         nullptr,
         "1/11"},
        {"237 transfer to an account with a hyphen",
         {{"CODIGO_BANCO_MODALIDADE", Variant(341)},
          {"MODALIDADE_PAGAMENTO", Variant("31")},
          {"CODIGO_BANCO_FORNECEDOR", Variant(237)},
          {"CODIGO_AGENCIA_FORNECEDOR", Variant("1234")},
          {"CONTA_CORRENTE_FORNECEDOR", Variant("5678-9")}},
         "",
         "Atenção! A Conta Corrente informada(5678-9) possui caracteres especiais. Verifique o cadastro de "
         "Entidades!",
         nullptr},
        {"237 transfer: both check digits written",
         {{"CODIGO_BANCO_MODALIDADE", Variant(341)},
          {"MODALIDADE_PAGAMENTO", Variant("31")},
          {"CODIGO_BANCO_FORNECEDOR", Variant(237)},
          {"CODIGO_AGENCIA_FORNECEDOR", Variant("1234")},
          {"CONTA_CORRENTE_FORNECEDOR", Variant("56789")}},
         "",
         nullptr,
         "341/31"},
        {"no paying bank", {}, "", "É necessário informar o Banco! ", nullptr},
        {"756 slip of blanks",
         {{"CODIGO_BANCO_MODALIDADE", Variant(756)},
          {"MODALIDADE_PAGAMENTO", Variant("11")},
          {"CODIGO_BARRA_BOLETO", Variant("     ")},
          {"DATA_VENCIMENTO_BOLETO", hoje},
          {"DATA_PAGAMENTO_BOLETO", hoje}},
         "",
         "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.",
         nullptr},
        {"237 CNAB 240 slip of blanks",
         {{"CODIGO_BANCO_MODALIDADE", Variant(237)},
          {"MODALIDADE_PAGAMENTO", Variant("11")},
          {"CODIGO_BARRA_BOLETO", Variant("   ")},
          {"DATA_VENCIMENTO_BOLETO", hoje},
          {"DATA_PAGAMENTO_BOLETO", hoje}},
         "CNAB 240",
         "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.",
         nullptr},
        {"756 slip without the payment date",
         {{"CODIGO_BANCO_MODALIDADE", Variant(756)},
          {"MODALIDADE_PAGAMENTO", Variant("11")},
          // A bills row holds a collection barcode (the modality screen refuses a bank slip).
          {"CODIGO_BARRA_BOLETO", Variant("82640000007800000012025121000000000000000000")},
          {"DATA_VENCIMENTO_BOLETO", hoje}},
         "",
         "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.",
         nullptr},
        {"756 tax slip keeps its reference, the paying bank taken",
         {{"CODIGO_BANCO_MODALIDADE", Variant(756)},
          {"MODALIDADE_PAGAMENTO", Variant("16")},
          {"NUMERO_REFERENCIA_TRIBUTO", Variant("REF-9")}},
         "",
         nullptr,
         "756/16"},
    };
    // One record screen serves every case. Rows are cleared between cases rather than reopening
    // the form.
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet4);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Each case starts with no payment rows in the database, and the form's modality query
            // is reopened. The checks then see an empty title, Pagamentos can expect "", and the
            // unfiltered SELECTs below find only this case's row.
            Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE");
            f.ReabreModalidades();
            dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                TQuery& q = *m.MainTable;
                // VALOR is set first so that it passes the value checks. Each case's own fields
                // are then written over the row the screen proposed.
                q.FieldByName("VALOR").SetValue(Variant(100.0));
                for (const auto& [campo, valor] : c.campos)
                    q.FieldByName(campo).SetValue(valor);
                m.leiaute_pagfor = c.leiaute;
                // A refusal box is scripted only for refused cases. A passing case that
                // unexpectedly raised a box would then be caught by the responder.
                if (c.mensagem) dialogs.Message(c.mensagem);
                FormDriver(m).Click("B_Grava");
                // A refused row must leave the screen open in insert with nothing stored. Cancel
                // then drops the insert before the screen is closed with mrCancel.
                if (c.mensagem) {
                    EXPECT_FALSE(m.ModalEnded());
                    EXPECT_EQ(q.State(), dsInsert);
                    EXPECT_EQ(Pagamentos(*this, 1), "");
                    q.Cancel();
                    return mrCancel;
                }
                EXPECT_TRUE(m.ModalEnded());
                return mrNone;
            });
            // Opens the modality screen for this case through the record screen's add button.
            EXPECT_TRUE(d.Click("SpeedButton1"));
            if (c.guardado) {
                // No WHERE is needed, because the DELETE at the start of the case leaves at most
                // this one row.
                EXPECT_EQ(One("SELECT CODIGO_BANCO_MODALIDADE || '/' || MODALIDADE_PAGAMENTO FROM "
                              "ZANTO_FIN.TITULO_PAGAR_MODALIDADE"),
                          c.guardado);
            }
            // Only the passing transfer case checks the supplier's branch and account check
            // digits. The expected text is built with shell::DigitoAgenciaConta instead of literal
            // digits.
            if (c.guardado && std::string(c.guardado) == "341/31") {
                EXPECT_EQ(One("SELECT DIGITO_AGENCIA_FORNECEDOR || '/' || DIGITO_CONTA_FORNECEDOR FROM "
                              "ZANTO_FIN.TITULO_PAGAR_MODALIDADE"),
                          shell::DigitoAgenciaConta("1234") + "/" + shell::DigitoAgenciaConta("56789"));
            }
        }
        // After the loop the table holds the last case's row only. That row must keep
        // NUMERO_REFERENCIA_TRIBUTO and take the paying bank 756 into CODIGO_BANCO.
        EXPECT_EQ(
            One("SELECT IFNULL(NUMERO_REFERENCIA_TRIBUTO, '-') || '/' || IFNULL(CODIGO_BANCO, '-') FROM "
                "ZANTO_FIN.TITULO_PAGAR_MODALIDADE"),
            "REF-9/756");
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// "G&erar Parcelas": without a value nothing happens; from a contract the
// record screen closes after the dialog; elsewhere the list is read again
// on the title and the close reloads it.
TEST_F(PagarDb, GeneratingInstalmentsClosesForAContractAndReloadsElsewhere) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // Runs the same steps in contract mode and in normal mode. Each pass builds a new list and
    // record screen and frees them at the end.
    for (bool contrato : {true, false}) {
        SCOPED_TRACE(contrato);
        auto& l = ListaDoTitulo(1);
        // The list's contract flag and value are set before the record screen opens, because the
        // instalment dialog reads them from the list.
        l.v_CadastroContrato = contrato;
        l.v_ValorContrato = 4500;
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            // b_parcela is enabled by code, so the click reaches its handler whatever state
            // enabled it on show.
            f.b_parcela->SetEnabled(true);
            // With VALOR cleared, the click stops at the scripted box and the record screen stays
            // open.
            l.Q_TituloPagar.FieldByName("VALOR").Clear();
            dialogs.Message("Valor deve ser digitado !");
            EXPECT_TRUE(d.Click("b_parcela"));
            EXPECT_FALSE(f.ModalEnded());
            l.Q_TituloPagar.FieldByName("VALOR").SetValue(Variant(1500.0));
            // The instalment dialog, filled from the list's row; cancelled
            // it makes no copy and the row's own key is read again.
            dialogs.Modal<TF_GerarParcelasContasPagar>([&](TF_GerarParcelasContasPagar& g) {
                // ModoContrato follows the list's v_CadastroContrato. v_new_sequencial stays 0
                // because the dialog was cancelled before making a copy.
                EXPECT_EQ(g.ModoContrato(), contrato);
                EXPECT_EQ(g.v_new_sequencial, 0);
                return mrCancel;
            });
            EXPECT_TRUE(d.Click("b_parcela"));
            // The record screen ends its modal loop only in contract mode. Otherwise it stays open
            // with the list back in edit on the same title.
            EXPECT_EQ(f.ModalEnded(), contrato);
            if (!contrato) {
                // gerou_parcela is set to 1 after the dialog even though it was cancelled, and the
                // screen goes back to its first tab.
                EXPECT_EQ(f.gerou_parcela, 1);
                EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
                EXPECT_EQ(l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 1);
                EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
            }
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The distribution table box: the description at the exit, the question,
// then the package's rows (the remainder on the last item); a code that is
// no number is refused. The occurrence click rule shows only the fifth
// column's non-empty text.
TEST_F(PagarDb, TheDistributionTableWritesItsCostRows) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // Lets user ZANTO delete distribution rows.
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    // The unified chart of accounts makes the distribution table box (Panel12) visible on the cost
    // tab.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET PLANO_CONTAS_UNIFICADO = 1");
    // Table 5 has two items on the same commitment code. With the title's 1500, 33.3333% gives
    // 499.99995, stored as 500, and the last item takes the remainder 1500 - 500 = 1000 rather
    // than 66.6667% of it (1000.005).
    Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'FABRICA E "
         "ESCRITORIO')");
    Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 5, 3101, 40, 33.3333), (2, 5, 3101, 41, 66.6667)");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet2);
        EXPECT_TRUE(f.Panel12->Visible()) << "the unified chart shows the box";
        // "x" is no table number, so leaving the box finds no description and Label44 stays empty.
        EXPECT_TRUE(d.Type("Edit2", "x"));
        d.Leave();
        EXPECT_EQ(f.Label44->Caption(), "");
        dialogs.Message("Tabela de rateio inválida: informe o seu número!");
        // SpeedButton5 with a non-numeric code raises the scripted refusal and writes nothing.
        EXPECT_TRUE(d.Click("SpeedButton5"));
        // F3 in the box opens the tables' lookup (the library's load makes
        // the dialogs); the choice and its description.
        shell::CriaPesquisasGlobais();
        dialogs.Modal<shell::TF_PesquisaGlobal5>([](shell::TF_PesquisaGlobal5& p) {
            // Only table 5 exists, so the lookup lists one row; B_OK takes it.
            EXPECT_EQ(p.Query.RecordCount(), 1);
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        // F3 in Edit2 opens the lookup. The chosen number and its description then fill Edit2 and
        // Label44.
        d.KeyTo("Edit2", VK_F3);
        EXPECT_EQ(f.Edit2->Text(), "5");
        EXPECT_EQ(f.Label44->Caption(), "FABRICA E ESCRITORIO");
        // Answering mrNo to the question must leave CUSTO_TITULO_PAGAR empty for the title.
        dialogs.Message("Deseja incluir a Distribuição Financeira com base na Tabela FABRICA E ESCRITORIO?",
                        mrNo);
        EXPECT_TRUE(d.Click("SpeedButton5"));
        EXPECT_EQ(
            Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), 0);
        dialogs.Message("Deseja incluir a Distribuição Financeira com base na Tabela FABRICA E ESCRITORIO?",
                        mrYes);
        EXPECT_TRUE(d.Click("SpeedButton5"));
        // The rows come in ID order: 40/500 from the 33.3333% item and 41/1000 holding the
        // remainder.
        EXPECT_EQ(One("SELECT GROUP_CONCAT(CODIGO_OBJETO_CUSTO || '/' || VALOR, ' ') FROM (SELECT * FROM "
                      "ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1 ORDER BY "
                      "ID_CUSTO_TITULO_PAGAR)"),
                  "40/500 41/1000");
        EXPECT_EQ(f.Q_Custo_Titulo_Pagar.RecordCount(), 2) << "the rows read again";
        // 1500 - 500 - 1000 = 0 left to distribute, shown with a decimal comma.
        EXPECT_EQ(d.Text("DBEdit_ADistribuir"), "0,00");

        // The occurrence screen must open with the clicked text in its observation memo.
        dialogs.Modal<TF_Titulo_Pagar_Ocorrencia>([&](TF_Titulo_Pagar_Ocorrencia& o) {
            EXPECT_EQ(o.mObservacao->Text(), "pago em dinheiro");
            return mrOk;
        });
        // Column index 4 (the fifth) with non-empty text opens the occurrence screen. Another
        // column, or text of blanks only, returns false and opens nothing.
        EXPECT_TRUE(f.CliqueOcorrencia(4, "pago em dinheiro"));
        EXPECT_FALSE(f.CliqueOcorrencia(3, "pago em dinheiro"));
        EXPECT_FALSE(f.CliqueOcorrencia(4, "  "));
        shell::LiberaPesquisasGlobais();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// A title paid at the bank twice, one of them reversed, paid directly once
// with a return invoice and once waiting for approval.
void HistoricoDoTitulo2(PagarDb& db) {
    // Puts SITUACAO 'C' on bank movement 1.
    db.Exec("UPDATE ZANTO_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1");
    // Two bank movements with the same document '2002': 602 (TED, by ZANTO) and 603 (EST, by
    // GERENTE). The reversal row below joins them.
    db.Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, "
            "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, SITUACAO, "
            "USUARIO_CRIACAO, DATA_CRIACAO) VALUES (602, 1, NULL, 45666, 'TED', '2002', 200, NULL, 'ZANTO', "
            "45666.4), (603, 1, NULL, 45667, 'EST', '2002', 200, NULL, 'GERENTE', 45667.4)");
    // Ties title 2's bank payment to modality row 77. TotalPagoSemModalidade must leave this
    // payment out.
    db.Exec("UPDATE ZANTO_FIN.PAGAMENTO_TITULO SET ID_TITULO_PAGAR_MODALIDADE = 77, MOEDA_PAGAMENTO = 1, "
            "USUARIO_CRIACAO = 'ZANTO', DATA_CRIACAO = 45665.4 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    // Records that movement 602 was reversed by movement 603. The history shows this as the
    // ESTORNO=1 line "(EST) 2002".
    db.Exec(
        "INSERT INTO ZANTO_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, "
        "SEQUENCIAL_TITULO_PAGAR, "
        "ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
        "MOEDA_PAGAMENTO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (1, 2, 602, 603, 45667, 1, 200, 200, 1, "
        "'GERENTE', 45667.4)");
    // Outgoing note 77 and its return note 6 lead to the invoice payment 8 through
    // NOTA_DEVOLUCAO_ABATIMENTO. The history labels it "(DEV-NF: 77)".
    db.Exec("INSERT INTO ZANTO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (5, "
            "1, 77)");
    db.Exec("INSERT INTO ZANTO_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES "
            "(6, 5)");
    db.Exec("INSERT INTO ZANTO_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, "
            "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES "
            "(8, 2, 4, 45668, 100, 100, 'ZANTO', 45668.4)");
    db.Exec("INSERT INTO ZANTO_MAT.NOTA_DEVOLUCAO_ABATIMENTO (SEQUENCIAL_NOTA_DEVOLUCAO, "
            "SEQUENCIAL_PAGAMENTO_FATURA) VALUES (6, 8)");
    // Two workflow rows for title 2 with SITUACAO 'P' (50) and 'A' (70). The expected history
    // shows a single "Aguardando Aprovação" line, for 50.
    db.Exec(
        "INSERT INTO ZANTO_GER.PAGAMENTO_FATURA_WF (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, "
        "SITUACAO, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO_CRIACAO, DATA_CRIACAO) "
        "VALUES "
        "(9, 2, 'P', 4, 45669, 50, 50, 'AVULSO', 45669.4), (10, 2, 'A', 4, 45669, 70, 70, 'AVULSO', "
        "45669.5)");
}

// The history lists each event once, a reversal in red; what was settled
// counts the approved rows, a reversal taking back; what was paid outside
// payment rows leaves out the bank payment tied to one, and the history
// keeps its whole text. The report prints it; without history it is
// refused.
TEST_F(PagarDb, ThePaymentHistoryShowsEachEventAndPrintsIt) {
    HistoricoDoTitulo2(*this);
    shell::report_test::TempDir tmp;
    auto& l = ListaDoTitulo(2);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        TQuery& q = f.Q_Baixa;
        // Keeps the history query's SQL so it can be checked after TotalPagoSemModalidade, which
        // must give the whole text back.
        const std::string texto = q.SQL.Text();
        std::string linhas;
        // One line per history row: reversal flag, status, document, net value and the CONCILIADO
        // mark, each closed by ';'.
        for (q.First(); !q.Eof(); q.Next())
            linhas += q.FieldByName("ESTORNO").AsString() + " " + q.FieldByName("SITUACAO").AsString() + " " +
                      q.FieldByName("DOCUMENTO").AsString() + " " +
                      q.FieldByName("VALOR_LIQUIDO").DisplayText() + " " +
                      q.FieldByName("CONCILIADO").AsString() + ";";
        EXPECT_EQ(linhas, "0 Aprovado (DEB) PG-1 300,00 *;0 Aprovado (TED) 2002 200,00 ;"
                          "1 Aprovado (EST) 2002 200,00 ;0 Aprovado (DEV-NF: 77) 100,00 ;"
                          "0 Aguardando Aprovação (DM) NF-1002 50,00 ;");
        q.First();
        // The approved lines give 300 + 200 + 100 = 600, the reversal takes back 200, and 600 -
        // 200 = 400. The 50 waiting for approval is not counted.
        EXPECT_EQ(q.FieldByName("VALOR_LIQUIDADO").DisplayText(), "400,00") << "the reversal takes back";
        // The reversal's row in red, the others black.
        std::vector<TColor> cores;
        // Calls the grid's cell style handler once per row, with a getter that reads the query's
        // current row. Only the font colour is collected.
        for (q.First(); !q.Eof(); q.Next()) {
            TCellStyle estilo;
            f.DBGrid1->OnCellStyle(
                0, [&q](const std::string& c) { return q.FieldByName(c).Value(); }, estilo);
            cores.push_back(estilo.font);
        }
        // Only the third line, the reversal with ESTORNO 1, is painted red.
        EXPECT_EQ(cores, (std::vector<TColor>{clBlack, clBlack, clRed, clBlack, clBlack}));
        EXPECT_TRUE(f.B_Imprime->Enabled());
        // The summary shows the same 400 settled in the national currency.
        EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDADO_N").DisplayText(), "400,00");
        // No foreign payment: the first foreign line names the configured currency.
        EXPECT_TRUE(f.lblLiquidado1->Visible());
        EXPECT_EQ(f.lblLiquidado1->Caption(), "Liquidado (US$) ");
        EXPECT_FALSE(f.lblLiquidado2->Visible());
        EXPECT_EQ(f.pMoedaNacional->Caption(), "Moeda Nacional (R$) ");

        // Excludes the PAGAMENTO_TITULO row tied to modality row 77, and leaves q's SQL text as it
        // was before the call.
        EXPECT_EQ(f.TotalPagoSemModalidade(), 150) << "the bank payment of a payment row left out";
        EXPECT_EQ(q.SQL.Text(), texto) << "the history's whole text is back";

        f.PageControl1->SetActivePage(f.TabSheet3);
        f.resize(900, 640);
        { zanto::testing::Foto(f, "TF_Titulo_Pagar_Detalhe_HistoricoPagamento"); }
        std::string pdf;
        // The preview handler prints the viewer's pages to a PDF in the temp dir. The phrases are
        // then looked for in that PDF's text.
        dialogs.Modal<shell::TF_Preview>([&](shell::TF_Preview& p) {
            EXPECT_TRUE(p.Executed);
            report::PrintToPdf(*p.ppViewer1->Pages(), tmp.File("historico.pdf"));
            return mrOk;
        });
        // The Imprime1 menu item runs the report that ends in the scripted preview.
        f.Item(f.Imprime1)->Click();
        pdf = shell::report_test::PdfText(tmp.File("historico.pdf"));
        for (const char* frase : {"Histórico Pagamento", "NF-1002", "(DEV-NF: 77)", "(EST) 2002", "PG-1",
                                  "Original", "Em Aberto", "Emissão"})
            EXPECT_TRUE(shell::report_test::Has(pdf, frase)) << frase << "\n" << pdf;
        shell::report_test::Screenshot(tmp.File("historico.pdf"), "TF_Titulo_Pagar_Detalhe_RB_Relatorio");
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);

    // Title 1 has no payment history, so printing is disabled.
    auto& sem = ListaDoTitulo(1);
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        EXPECT_FALSE(f.B_Imprime->Enabled());
        // The menu item is clicked before any box is scripted. The box is scripted only for the
        // direct handler call, which shows it and raises EAbort.
        f.Item(f.Imprime1)->Click();
        dialogs.Message("Não há Dados para Imprimir! ");
        EXPECT_THROW(f.B_ImprimeClick(nullptr), EAbort);
        return mrCancel;
    });
    sem.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// An advance's tab is its compensation: the invoices it paid, the titles it
// settled and the balance; the conversion tab shows only for a title of a
// conversion, the title itself in navy bold.
TEST_F(PagarDb, TheInvoiceCompensationAndConversionTabsReadTheTitlesRows) {
    CustoDoUsuario();
    // Title 7 is an advance of 100 (ORIGEM 'A'). Title 8, worth 2300, is the conversion's
    // destination.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, VALOR, CODIGO_INDICE, "
         "SITUACAO_APROVACAO, VALOR_FECHAMENTO_CAMBIO) VALUES (7, 1, 1, 1, 'AD-7', 21, 'A', 100, 1, 'N', 0), "
         "(8, 1, 1, 1, 'CV-8', 21, 'O', 2300, 1, 'N', 0)");
    // A cost row on title 7.
    Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
         "CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 7, 3101, 40, 100)");
    Exec("INSERT INTO ZANTO_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO) VALUES (3, 'MATERIAL')");
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, ESPECIE, SERIE, "
         "VALOR_TOTAL, "
         "ID_CATEGORIA) VALUES (50, '5050', 'NF', '1', 900, 3)");
    // The advance paid 60 of invoice 50.
    Exec("INSERT INTO ZANTO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR, "
         "VALOR_PAGO) VALUES (50, 7, 60, 60)");
    // It also settled 25 of title 1. Compensated: 60 + 25 = 85. Balance: 100 - 85 = 15.
    Exec("INSERT INTO ZANTO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO, DATA_BAIXA) VALUES "
         "(1, 1, 7, 25, 45671)");
    // Conversion 3 turns titles 1 (1500) and 2 (800) into title 8; 1500 + 800 = 2300.
    Exec("INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, VALOR) "
         "VALUES (3, 1, 45670, 2300)");
    Exec("INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (1, 3, 1, 8, 1500), (2, 3, 2, "
         "8, 800)");
    {
        auto& l = ListaDoTitulo(7);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            // For an advance the sixth tab is captioned "Compensação" and the totals panel shows.
            EXPECT_EQ(f.TabSheet6->Caption(), "Compensação");
            EXPECT_TRUE(f.p_Total->Visible());
            EXPECT_EQ(f.Q_Total.FieldByName("T_COMPENSADO").DisplayText(), "85,00");
            EXPECT_EQ(f.Q_Total.FieldByName("SALDO").DisplayText(), "15,00");
            TQuery& n = f.Q_NotaEntrada;
            EXPECT_EQ(n.RecordCount(), 1);
            // The category reads "id - description". VALOR_PAGO and ADIANTAMENTO are both 60 from
            // the one due-date row.
            EXPECT_EQ(n.FieldByName("NOTA_ENTRADA").AsString() + " " +
                          n.FieldByName("DESC_CATEGORIA").AsString() + " " +
                          n.FieldByName("VALOR_PAGO").DisplayText() + " " +
                          n.FieldByName("ADIANTAMENTO").DisplayText(),
                      "5050 3 - MATERIAL 60,00 60,00");
            EXPECT_TRUE(f.B_AnexosNotaEntrada->Enabled());
            EXPECT_EQ(f.Q_TipoBaixa.RecordCount(), 1);
            // Q_TipoBaixa lists the title the advance settled, title 1, by its number.
            EXPECT_EQ(f.Q_TipoBaixa.FieldByName("NUMERO_TITULO").AsString(), "NF-1001");
            // Title 7 is in no conversion, so that tab stays hidden.
            EXPECT_FALSE(f.tbs_Conversao->TabVisible());
            f.PageControl1->SetActivePage(f.TabSheet6);
            f.resize(900, 640);
            zanto::testing::Foto(f, "TF_Titulo_Pagar_Detalhe_Compensacao");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            // Title 1 is no advance: the tab keeps its invoice caption, there is no totals panel
            // and no invoice to attach.
            EXPECT_EQ(f.TabSheet6->Caption(), "Nota Entrada");
            EXPECT_FALSE(f.p_Total->Visible());
            EXPECT_FALSE(f.B_AnexosNotaEntrada->Enabled()) << "no invoice";
            EXPECT_TRUE(f.tbs_Conversao->TabVisible());
            // Title 1 is an origin of conversion 3. The origin grid lists both origin titles and
            // the destination grid lists title 8.
            EXPECT_EQ(f.Q_ConversaoOrigem.RecordCount(), 2);
            EXPECT_EQ(f.Q_ConversaoDestino.RecordCount(), 1);
            EXPECT_EQ(f.DBEdit_Conversao->Text(), "3");
            EXPECT_EQ(f.Q_ConversaoOrigem.FieldByName("VALOR").DisplayText(), "1.500,00");
            std::vector<bool> negritos;
            TQuery& o = f.Q_ConversaoOrigem;
            // Collects, row by row, whether the cell style is bold in navy.
            for (o.First(); !o.Eof(); o.Next()) {
                TCellStyle estilo;
                f.DBGrid_ConversaoOrigem->OnCellStyle(
                    0, [&o](const std::string& c) { return o.FieldByName(c).Value(); }, estilo);
                negritos.push_back(estilo.bold && estilo.font == clNavy);
            }
            // Only the first origin row, the shown title 1 with 1500, is highlighted.
            EXPECT_EQ(negritos, (std::vector<bool>{true, false}));
            f.PageControl1->SetActivePage(f.tbs_Conversao);
            f.resize(900, 640);
            zanto::testing::Foto(f, "TF_Titulo_Pagar_Detalhe_Conversao");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
}

// A purchase-invoice title from the start of the invoice-driven cost takes
// its cost rows from the invoice's distribution: with none, at the title's
// save and the cost tab; after its value changed, at the value's exit (the value stored
// first); inside another's transaction the rows go with its rollback; a
// row typed by hand that the regeneration would drop is refused.
TEST_F(PagarDb, AnInvoiceTitlesCostRowsComeFromTheInvoice) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    // DATA_SISTEMA_CUSTO_NE sets the date from which invoice-driven costs apply.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET DATA_SISTEMA_CUSTO_NE = 45600");
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, VALOR_TOTAL) VALUES "
         "(50, '5050', 1500)");
    // Invoice 50 splits 60/40. On the title's 1500 that gives 900 and 600.
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
         "CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 50, 3101, 40, 60), (2, 50, 3101, 41, 40)");
    // ORIGEM 'M' with SEQUENCIAL_NOTA_ENTRADA 50 makes title 1 an invoice title whose costs come
    // from the invoice.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 50, ORIGEM = 'M' WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1");
    // The title's cost rows as "object/value", ordered by cost object so the expected strings do
    // not depend on insertion order.
    auto custos = [this] {
        return One(
            "SELECT IFNULL(GROUP_CONCAT(CODIGO_OBJETO_CUSTO || '/' || VALOR, ' '), '') FROM (SELECT * FROM "
            "ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1 ORDER BY CODIGO_OBJETO_CUSTO)");
    };
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        // The show stored the title's carteira value, and the title's save
        // regenerates.
        EXPECT_EQ(custos(), "40/900 41/600");
        // Rows removed behind the form's back, and the form's cost query reopened, so each later
        // step has to regenerate them.
        Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR");
        f.ReabreCustos(Variant(1));
        // Inside a transaction another opened: joined, undone with it.
        db->StartTransaction();
        f.GeraCustoTituloPagar();
        EXPECT_EQ(custos(), "40/900 41/600");
        EXPECT_TRUE(db->InTransaction()) << "the owner's transaction stays open";
        db->Rollback();
        EXPECT_EQ(custos(), "");
        f.ReabreCustos(Variant(1));
        // The user's change of tab (a change by code runs no step).
        f.PageControl1->SetActivePage(f.TabSheet2);
        f.PageControl1Change(f.PageControl1);
        EXPECT_EQ(custos(), "40/900 41/600");
        EXPECT_EQ(f.Q_Custo_Titulo_Pagar.RecordCount(), 2);
        f.PageControl1->SetActivePage(f.TabSheet1);
        // Typing 2000 and leaving the field stores the value first, then regenerates: 60% and 40%
        // of 2000 are 1200 and 800.
        EXPECT_TRUE(d.Type("DBEdit7", "2000"));
        d.Leave();
        EXPECT_EQ(custos(), "40/1200 41/800");
        EXPECT_EQ(Number("SELECT VALOR FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), 2000);
        // A row typed by hand while the value moved again is refused.
        l.Q_TituloPagar.FieldByName("VALOR").SetValue(Variant(2500.0));
        f.Q_Custo_Titulo_Pagar.Insert();
        f.Q_Custo_Titulo_Pagar.FieldByName("CODIGO_EMPENHO").SetValue(Variant(3101));
        f.Q_Custo_Titulo_Pagar.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Variant(40));
        f.Q_Custo_Titulo_Pagar.FieldByName("VALOR").SetValue(Variant(500.0));
        dialogs.Message(kMensagemRegimeNota);
        EXPECT_THROW(f.Q_Custo_Titulo_Pagar.Post(), EAbort);
        f.Q_Custo_Titulo_Pagar.Cancel();
        // The refused post leaves the stored rows at 1200 and 800.
        EXPECT_EQ(custos(), "40/1200 41/800");
        // Cancelling the list's edit keeps the unstored 2500 out of the database.
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// A dollar title paid in dollars and euros: the foreign panels show, the
// foreign caption is the title's currency with the first payment currency,
// each foreign line names its currency; the captions do not grow with a
// second show, and the close puts the design texts back.
TEST_F(PagarDb, AForeignTitlesHistoryShowsItsCurrencies) {
    // Title 2 gets index 2 and its existing payment currency 2. A second payment of 50 is made in
    // currency 3.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    Exec("UPDATE ZANTO_FIN.PAGAMENTO_TITULO SET MOEDA_PAGAMENTO = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    Exec("INSERT INTO ZANTO_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, "
         "VALOR_BRUTO, VALOR_LIQUIDO, DATA, MOEDA_PAGAMENTO) VALUES (610, 2, 50, 50, 45667, 3)");
    // Two shows of the same title. The second must give the same captions as the first, proving
    // they are rebuilt rather than appended to.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        auto& l = ListaDoTitulo(2);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_TRUE(f.pCotacao->Visible());
            EXPECT_TRUE(f.pMoedaEstrangeira->Visible());
            // The foreign caption joins the title's currency with the first payment currency.
            EXPECT_EQ(f.pMoedaEstrangeira->Caption(), "US$ (US$) ");
            EXPECT_EQ(f.lblLiquidado1->Caption(), "Liquidado (US$) ");
            EXPECT_TRUE(f.lblLiquidado2->Visible());
            EXPECT_EQ(f.lblLiquidado2->Caption(), "Liquidado (€) ");
            // Settled per foreign currency: 300 in the first and 50 in the second.
            EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDADO1_E").DisplayText(), "300,00");
            EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDADO2_E").DisplayText(), "50,00");
            if (vez == 1) {
                f.PageControl1->SetActivePage(f.TabSheet3);
                f.resize(900, 640);
                zanto::testing::Foto(f, "TF_Titulo_Pagar_Detalhe_HistoricoPagamento_Estrangeiro");
            }
            return mrCancel;
        });
        l.B_Altera->Click();
        // After the close, the detail form still exists and has its design caption back.
        EXPECT_EQ(F_Titulo_Pagar_Detalhe->pMoedaEstrangeira->Caption(), "Moeda Estrangeira");
        FreeAndNil(F_Titulo_Pagar);
    }
}

// In the goods-return wizard the title is stored by Gravar before its first
// payment row, the row is entered on the modality screen directly and
// stored by its save, and a deletion reaches the database at once: all of
// it inside the wizard's transaction, undone with it.
TEST_F(PagarDb, InTheGoodsReturnWizardPaymentRowsAreStoredInItsTransaction) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // The list is created directly rather than through ListaDoTitulo. It is opened on key 0 so
    // that a new title can be inserted.
    CreateForm(nullptr, F_Titulo_Pagar);
    auto& l = *F_Titulo_Pagar;
    l.Q_Empresa.Open();
    l.Q_TituloPagar.Close();
    l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(1));
    l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(0));
    l.Q_TituloPagar.Open();
    // Return-wizard mode: company, supplier 21 and the value 250 come from the fields set here.
    l.utiliza_devolucao = 1;
    l.v_EmpresaDevolucao = 1;
    l.v_ClienteDevolucao = 21;
    l.v_ValorDevolucao = 250;
    // AtivaOuDesativa is set by hand, because no list button opens the screen in this test.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    l.MainTable->Insert();
    // The title count is taken before the transaction, so the rollback can be checked against it.
    const int antes = Titulos();
    // The wizard's transaction is open before the record screen is shown. Every store below must
    // stay inside it.
    db->StartTransaction();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "DEV-40"));
        EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
        EXPECT_TRUE(d.Type("DBDateEdit3", "20/02/2025"));
        d.Leave();
        f.PageControl1->SetActivePage(f.TabSheet4);
        // SpeedButton1 is enabled by hand before adding the first row.
        f.SpeedButton1->SetEnabled(true);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            // In this mode the modality screen edits the record screen's own Q_Titulo_Modalidade,
            // in insert.
            EXPECT_EQ(m.MainTable, &f.Q_Titulo_Modalidade);
            EXPECT_EQ(m.MainTable->State(), dsInsert);
            m.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(1));
            m.MainTable->FieldByName("VALOR").SetValue(Variant(250.0));
            FormDriver(m).Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        EXPECT_TRUE(d.Click("SpeedButton1"));
        // Adding the row first stores the new title, so the row has a key to point at.
        EXPECT_EQ(Titulos(), antes + 1) << "the title stored before its row";
        // The new title's key is read from the list, because it was generated by the store.
        const std::string chave = l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString();
        EXPECT_EQ(Pagamentos(*this, std::stoi(chave)), "1/01/250/1");
        // SpeedButton3 deletes the row, and the row leaves the database at once, not at a later
        // save.
        f.SpeedButton3->SetEnabled(true);
        EXPECT_TRUE(d.Click("SpeedButton3"));
        EXPECT_EQ(Pagamentos(*this, std::stoi(chave)), "") << "deleted at once";
        EXPECT_TRUE(db->InTransaction()) << "the wizard's transaction stays open";
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    // The record screen is shown directly; the handler above drives it.
    F_Titulo_Pagar_Detalhe->ShowModal();
    // Rolling back the wizard's transaction removes the title and its rows together, so the count
    // returns to antes.
    db->Rollback();
    EXPECT_EQ(Titulos(), antes);
}

// The carteira value is written only on a title the user may change: an
// approved title shown for viewing keeps what it had, for a user with
// rights and for one without.
TEST_F(PagarDb, AViewedTitleKeepsItsCarteiraValue) {
    // An approval row plus SITUACAO_APROVACAO 'A', with ALTERA_TITULO_PAGAR 0, make title 1
    // view-only.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    // The same steps for a user without rights and for ZANTO. Each run makes the title that user's
    // own first.
    for (const char* usuario : {"CONSULTA", "ZANTO"}) {
        SCOPED_TRACE(usuario);
        User(usuario);
        Exec(std::string("UPDATE ZANTO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = '") + usuario +
             "' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            // The screen opens for viewing, and the list stays in browse.
            EXPECT_FALSE(f.AtivaOuDesativa);
            EXPECT_EQ(l.Q_TituloPagar.State(), dsBrowse);
            // "Ad&iciona" adds nothing to a row in browse.
            const int antes = f.Q_Titulo_Modalidade.RecordCount();
            // Called directly, because the button may be disabled. In browse it must add no row.
            f.SpeedButton1Click(f.SpeedButton1);
            EXPECT_EQ(f.Q_Titulo_Modalidade.RecordCount(), antes);
            return mrCancel;
        });
        l.B_Altera->Click();
        // Carteira gives -1 only for a NULL VALOR_CARTEIRA, so the show wrote nothing to this
        // title.
        EXPECT_EQ(Carteira(*this, 1), -1) << "nothing written";
        FreeAndNil(F_Titulo_Pagar);
    }
}

} // namespace
} // namespace zanto::payables
