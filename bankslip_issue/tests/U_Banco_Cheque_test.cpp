// The cheque layout dialogs over the bank row and the statement-text
// dialog with its credit and debit histories.
#include "U_Banco_fixture.h"

#include "bankslip_issue/U_Banco_Detalhe_Extrato_Bancario.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Ano.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Data.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Extenso.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Extenso2.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Nominal.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Valores.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Vencimento.h"

#include <functional>

namespace zanto::bankslip_issue {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using ChequeEExtrato = BancoDb;

// Types a line and a column without leaving the column's edit and exits
// with "&Sair": the value still being typed must reach the bank row.
template <class T>
void DigitaPosicao(ScriptedResponder& dialogs, const std::string& linha, const std::string& coluna,
                   bool focaLinha) {
    // Registers a handler that the responder runs when a dialog of type T is shown. The handler
    // closes that dialog only through the B_Sair click and returns mrNone, not a modal result of
    // its own.
    dialogs.Modal<T>([=](T& c) {
        FormDriver d(c);
        // Only the VENCIMENTO case passes false, so that dialog's first focus is the one dialog
        // left unchecked.
        if (focaLinha) {
            EXPECT_EQ(d.ActiveName(), "E_Linha");
        }
        d.Type("E_Linha", linha);
        d.Type("E_Coluna", coluna);
        d.Click("B_Sair");
        return mrNone;
    });
}

// For each of the seven cheque items, this queues its dialog, clicks its button and checks that
// the typed line and column are already in the open bank row. Leaving the record then asks whether
// to save, the scripted yes answers it, and the stored row is read back.
TEST_F(ChequeEExtrato, EachChequeItemsPositionReachesTheBankRowAndIsSavedWithIt) {
    struct Caso {
        const char* botao;
        const char* item;
        // Binds the dialog type and the focus check, so that the loop can queue any of the seven
        // dialogs the same way.
        std::function<void(ScriptedResponder&, const std::string&, const std::string&)> dialogo;
    };
    const Caso casos[] = {
        {"B_ChequeValor", "VALOR",
         [](ScriptedResponder& s, const std::string& l, const std::string& c) {
             DigitaPosicao<TF_Detalhe_Banco_Cheque_Valores>(s, l, c, true);
         }},
        {"B_ChequeExtenso", "EXTENSO1",
         [](ScriptedResponder& s, const std::string& l, const std::string& c) {
             DigitaPosicao<TF_Detalhe_Banco_Cheque_Extenso>(s, l, c, true);
         }},
        {"B_ChequeExtenso2", "EXTENSO2",
         [](ScriptedResponder& s, const std::string& l, const std::string& c) {
             DigitaPosicao<TF_Detalhe_Banco_Cheque_Extenso2>(s, l, c, true);
         }},
        {"B_ChequeNominal", "NOMINAL",
         [](ScriptedResponder& s, const std::string& l, const std::string& c) {
             DigitaPosicao<TF_Detalhe_Banco_Cheque_Nominal>(s, l, c, true);
         }},
        {"B_ChequeData", "DATA",
         [](ScriptedResponder& s, const std::string& l, const std::string& c) {
             DigitaPosicao<TF_Detalhe_Banco_Cheque_Data>(s, l, c, true);
         }},
        {"B_ChequeAno", "ANO",
         [](ScriptedResponder& s, const std::string& l, const std::string& c) {
             DigitaPosicao<TF_Detalhe_Banco_Cheque_Ano>(s, l, c, true);
         }},
        {"B_ChequeVencimento", "VENCIMENTO",
         [](ScriptedResponder& s, const std::string& l, const std::string& c) {
             DigitaPosicao<TF_Detalhe_Banco_Cheque_Vencimento>(s, l, c, false);
         }},
    };
    // Bank 104 is located in the list, so that the B_Altera click below opens its record.
    VaiPara(104);
    ScriptedResponder dialogs;
    // This handler runs when B_Altera opens the record. Each inner dialog is queued before its
    // button is clicked, so the responder already has a handler when that dialog shows.
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TS_Cheque);
        int n = 0;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.botao);
            ++n;
            // The spin edits set no bounds.
            c.dialogo(dialogs, std::to_string(n), std::to_string(1000 + n));
            d.Click(c.botao);
            // The fields are read as floats and compared with the int n; small whole numbers
            // compare exactly.
            EXPECT_EQ(f.MainTable->FieldByName(std::string("LINHA_") + c.item).AsFloat(), n);
            EXPECT_EQ(f.MainTable->FieldByName(std::string("COLUNA_") + c.item).AsFloat(), 1000 + n);
        }
        // The record is still in dsEdit, which shows that the dialogs wrote into the open row
        // without posting it.
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        // Returning mrCancel makes the record ask whether to save. The scripted yes posts the row,
        // so the seven pairs reach the table.
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrYes);
        return mrCancel;
    });
    Lista().B_Altera->Click();
    // The pairs are joined in the same order as casos, so the k-th pair must read k,1000+k.
    EXPECT_EQ(
        One("SELECT LINHA_VALOR || ',' || COLUNA_VALOR || ' ' || LINHA_EXTENSO1 || ',' || COLUNA_EXTENSO1 || "
            "' ' "
            "|| LINHA_EXTENSO2 || ',' || COLUNA_EXTENSO2 || ' ' || LINHA_NOMINAL || ',' || COLUNA_NOMINAL || "
            "' ' "
            "|| LINHA_DATA || ',' || COLUNA_DATA || ' ' || LINHA_ANO || ',' || COLUNA_ANO || ' ' || "
            "LINHA_VENCIMENTO || ',' || COLUNA_VENCIMENTO FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 104"),
        "1,1001 2,1002 3,1003 4,1004 5,1005 6,1006 7,1007");
}

// The year dialog offers exactly two choices, four digits first. Picking "2 - AA" stores 2, and
// the due-date text and the cheque count typed on the record are saved along with it.
TEST_F(ChequeEExtrato, TheYearDialogOffersFourAndTwoDigitsAndTheDueDateItsText) {
    VaiPara(104);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TS_Cheque);
        dialogs.Modal<TF_Detalhe_Banco_Cheque_Ano>([](TF_Detalhe_Banco_Cheque_Ano& a) {
            FormDriver da(a);
            EXPECT_EQ(a.CB_Casas->count(), 2);
            // Four digits is the first item, matching the ANO_QUANTIDADE_CASAS value of 4 that a
            // new bank starts with.
            EXPECT_EQ(a.CB_Casas->itemText(0).toStdString(), "4 - AAAA");
            EXPECT_EQ(a.CB_Casas->itemText(1).toStdString(), "2 - AA");
            da.Choose("CB_Casas", "2 - AA");
            da.Click("B_Sair");
            return mrNone;
        });
        d.Click("B_ChequeAno");
        dialogs.Modal<TF_Detalhe_Banco_Cheque_Vencimento>([](TF_Detalhe_Banco_Cheque_Vencimento& v) {
            FormDriver dv(v);
            // The trailing space is kept. The expected "PARA O DIA |3" shows that the text is not
            // trimmed when it is stored.
            dv.Type("E_Descricao", "PARA O DIA ");
            dv.Click("B_Sair");
            return mrNone;
        });
        d.Click("B_ChequeVencimento");
        // The cheque count is typed on the record itself and never left, and the yes answer to the
        // save prompt still stores it.
        d.Type("E_QuantidadeCheques", "3");
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrYes);
        return mrCancel;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(One("SELECT ANO_QUANTIDADE_CASAS || '|' || DESCRICAO_VENCIMENTO || '|' || QUANTIDADE_CHEQUES "
                  "FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 104"),
              "2|PARA O DIA |3");
}

// Bank 237 gets one statement text. The credit field accepts only histories of the 'ENT' kind (10
// and 11), and the debit field accepts only the 'SAI' kind (20 and 21).
TEST_F(ChequeEExtrato, AStatementTextMapsHistoriesOfItsOwnKindOnly) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TS_Extrato);
        dialogs.Modal<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
            FormDriver de(e);
            // A new text starts focused on its description, with search mode "0" and the update
            // box checked. These are the 0 and 1 that reach the saved row.
            EXPECT_EQ(de.ActiveName(), "E_Descricao");
            EXPECT_EQ(e.RG_FormaBusca->Value(), "0");
            EXPECT_TRUE(de.IsChecked("Chk_AtualizaExtrato"));
            de.Type("E_Descricao", "ted recebida");
            // Lowercase input is turned to uppercase, which is why the stored text is "TED
            // RECEBIDA".
            EXPECT_EQ(de.Text("E_Descricao"), "TED RECEBIDA");
            struct Recusa {
                const char* codigo;
                const char* mensagem;
            };
            // Code 20 exists but is a debit history, and code 99 exists nowhere. Each message is
            // queued before Leave because leaving the field raises it. Focus stays in the field
            // and the description stays empty.
            for (const Recusa& r : {Recusa{"20", "Histórico Bancário não é do tipo 'Crédito'."},
                                    Recusa{"99", "Histórico Bancário Inexistente."}}) {
                SCOPED_TRACE(r.codigo);
                de.Type("E_HistCredito", r.codigo);
                dialogs.Message(r.mensagem, mrOk);
                de.Leave();
                EXPECT_EQ(de.ActiveName(), "E_HistCredito");
                EXPECT_EQ(de.Text("E_DescCredito"), "");
            }
            // The credit lookup lists the credit histories only; a cancel changes nothing.
            dialogs.Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
                EXPECT_EQ(p.Query.RecordCount(), 2);
                EXPECT_TRUE(p.Query.Locate("Código", {Variant(11)}));
                EXPECT_FALSE(p.Query.Locate("Código", {Variant(20)}));
                return mrCancel;
            });
            de.Click("B_HistCredito");
            // Cancelling the lookup keeps the 99 that was left in the field by the last refusal.
            EXPECT_EQ(de.Text("E_HistCredito"), "99");
            // 10 is DEPOSITO, an 'ENT' history, so it is accepted and its description fills in.
            de.Type("E_HistCredito", "10");
            de.Leave();
            EXPECT_EQ(de.Text("E_DescCredito"), "DEPOSITO");
            // The debit lookup lists the debit histories only.
            dialogs.Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
                EXPECT_EQ(p.Query.RecordCount(), 2);
                EXPECT_FALSE(p.Query.Locate("Código", {Variant(10)}));
                EXPECT_TRUE(p.Query.Locate("Código", {Variant(21)}));
                FormDriver(p).Click("B_OK");
                return mrNone;
            });
            // F3 opens the debit lookup. Locate(10) fails and Locate(21) moves the cursor to 21,
            // so B_OK returns 21 and its description.
            de.KeyTo("E_HistDebito", VK_F3);
            EXPECT_EQ(de.Text("E_HistDebito"), "21");
            EXPECT_EQ(de.Text("E_DescDebito"), "PAGAMENTO FORNECEDOR");
            // 11 is a credit history and is refused in the debit field. 21 is typed back so that
            // the saved debit stays 21.
            dialogs.Message("Histórico Bancário não é do tipo 'Débito'.", mrOk);
            de.Type("E_HistDebito", "11");
            de.Leave();
            de.Type("E_HistDebito", "21");
            de.Leave();
            // Emptying a code clears its description.
            de.Type("E_HistCredito", "");
            de.Leave();
            EXPECT_EQ(de.Text("E_DescCredito"), "");
            // Ctrl+S saves the text and closes the dialog; the handler supplies no modal result.
            de.Shortcut("Ctrl+S");
            return mrNone;
        });
        d.Click("B_AdicionaExtrato");
        EXPECT_EQ(f.Q_Extrato.RecordCount(), 1);
        // An empty text is refused.
        dialogs.Modal<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
            FormDriver de(e);
            // The message is queued before Ctrl+S, which raises it for the empty description.
            // Cancelling then asks to save, and the scripted no discards the row.
            dialogs.Message("Campo descrição precisa ser preenchido.", mrOk);
            de.Shortcut("Ctrl+S");
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        d.Click("B_AdicionaExtrato");
        return mrCancel;
    });
    Lista().B_Altera->Click();
    // The one row holds bank 237, the uppercased text, a null credit, debit 21, search mode 0 and
    // update flag 1.
    EXPECT_EQ(
        One("SELECT CODIGO_BANCO || '|' || HISTORICO_CORRESPONDENTE || '|' || "
            "IFNULL(CODIGO_HISTORICO_BANCARIO, "
            "'-') || '|' || CODIGO_HISTORICO_BANCARIO_DEB || '|' || FORMA_BUSCA_HIST_BANCARIO || '|' || "
            "ATUALIZA_EXTRATO FROM ZANTO_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
        "237|TED RECEBIDA|-|21|0|1");
    // A count of one shows that the refused empty text wrote nothing.
    EXPECT_EQ(Conta("ZANTO_FIN.HISTORICO_CONCILIACAO_EXTRATO"), 1);
}

} // namespace
} // namespace zanto::bankslip_issue
