// The goods-return wizard's follow-up steps over the real screens they
// open, inside a transaction opened as the host opens it: what each screen
// is given before it shows, its release after a normal end and after an
// error inside it, the page buttons, and the rows each step leaves until the
// host's rollback takes them back.
#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoExportacaoProdutosManual.h"
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/host_devolucao.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "settlement/Recebimento_Regras.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "settlement/U_Instrucao_Titulo_Detalhe.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace zanto::goods_returns {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

using zanto::testing::Foto;

// Fixture for the wizard's follow-up steps, built like the instruction fixture but without the
// instruction seed. Abre, NaPagina, UmErro and Ativo keep the tests in the host's order: open the
// return, begin the transaction, show the wizard on a page, then check the buttons and errors.
class AssistentePassos : public hostdb::testing::StandInTest {
protected:
    // Opens the returns seed, which holds orders 501 to 506 and the customer and agent rows the
    // cases rely on.
    sqlite3* OpenConnection() override { return hostdb::testing::ReturnsSeed().Open(); }
    void SetUp() override {
        StandInTest::SetUp();
        // Keeps the host's exception handler so TearDown can restore it. Errors are collected into
        // erros_ for UmErro to check.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        shell::CriaPesquisasGlobais();
        // A new wizard with no owner; the steps read the return through contexto.
        w_ = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        w_->contexto = &tela_;
    }
    void TearDown() override {
        // The wizard is freed before the global lookups are released, the reverse of SetUp.
        w_->Free();
        shell::LiberaPesquisasGlobais();
        for (const std::string& e : erros_)
            ADD_FAILURE() << "unexpected error: " << e;
        Application()->OnException = antes_;
        // Rolls back anything a test left open after failing before its own rollback.
        if (db->InTransaction()) db->Rollback();
        StandInTest::TearDown();
    }

    // The return opened and the host's transaction begun, as the host does.
    void Abre(double pedido, int tipo, bool integral = false) {
        // Anything AbreDevolucaoPedido writes happens before the transaction begins, so the tests'
        // rollbacks take back only what the wizard did afterwards.
        AbreDevolucaoPedido(tela_, pedido, tipo, integral, false);
        db->StartTransaction();
    }
    // The wizard shown on `pagina`; `drive` runs there.
    void NaPagina(int pagina, const std::function<void(FormDriver&)>& drive) {
        // The modal script must be registered before ShowModal, which runs it as the window shows.
        dialogs.Modal<TF_DevolucaoMercadoriaAssistente>([&](TF_DevolucaoMercadoriaAssistente& f) {
            f.Notebook1->SetPageIndex(pagina);
            FormDriver d(f);
            drive(d);
            // The window's close asks on any page but the reason's.
            dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrYes);
            return mrCancel;
        });
        // Returns when the script's mrCancel and the scripted Yes have closed the wizard.
        w_->ShowModal();
    }
    // The one error the step let through to the error display.
    void UmErro(const std::string& parte) {
        // An ASSERT in this void helper returns only from UmErro. The calling test goes on with
        // its next lines.
        ASSERT_EQ(erros_.size(), 1u);
        EXPECT_NE(erros_[0].find(parte), std::string::npos) << erros_[0];
        // Cleared so TearDown does not report the same error again as unexpected.
        erros_.clear();
    }
    // The name must belong to a TSpeedButton on the wizard, since findChild gives null for any
    // other.
    bool Ativo(const char* botao) { return w_->findChild<TSpeedButton*>(botao)->isEnabled(); }

    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    TF_DevolucaoMercadoria tela_;
    TF_DevolucaoMercadoriaAssistente* w_ = nullptr;
    ScriptedResponder dialogs;
};

// ---- settlement ----------------------------------------------------------------------------

TEST_F(AssistentePassos, TheSettlementOpensOnTheReturnsCustomerLockedAndIsReleasedAlsoAfterAnError) {
    // With the demo clock fixed, the settlement's base date can be compared with the date part of
    // DemoTestDay.
    hostdb::testing::DemoClock relogio;
    // Kind 1 with a full return hands the settlement a full-return flag. Kind 7 with a full return
    // does not. Kind 0 is the failing case.
    struct {
        int tipo;
        bool integral;
        bool devolucaoIntegral;
        bool falha;
    } casos[] = {{1, true, true, false}, {0, false, false, true}, {7, true, false, false}};
    for (const auto& c : casos) {
        Abre(501, c.tipo, c.integral);
        NaPagina(3, [&](FormDriver& d) {
            // Off before the click, so seeing it on afterwards proves the step restored the page's
            // buttons.
            w_->SpeedButton10->setEnabled(false);
            // An error inside the step: a statement the database refuses.
            if (c.falha)
                Exec("DROP TABLE ZANTO_FIN.CLIENTE");
            else
                dialogs.Modal<settlement::TF_Recebimento_Titulo>([&](settlement::TF_Recebimento_Titulo& t) {
                    // Reached only in the two cases that do not fail, where the settlement screen
                    // shows.
                    EXPECT_EQ(t.Owner(), w_) << "owned by the wizard";
                    EXPECT_TRUE(t.devolucao);
                    EXPECT_EQ(t.devolucao_integral, c.devolucaoIntegral) << "kind " << c.tipo;
                    // std::floor keeps the whole-day part of the TDateTime value and drops the
                    // time.
                    EXPECT_EQ(t.DataBase->Date(), TDateTime(std::floor(hostdb::testing::DemoTestDay().value)))
                        << "the server's day";
                    // Edit4 carries the return's customer code, 11, the same customer Label_Nome
                    // names.
                    EXPECT_DOUBLE_EQ(t.Edit4->Value(), 11);
                    EXPECT_EQ(t.Label_Nome->Caption(), "CLIENTE ALFA LTDA");
                    for (QWidget* w :
                         std::initializer_list<QWidget*>{t.DBLookupComboBox1, t.DBLookupComboBox2, t.DataBase,
                                                         t.ComboBox1, t.Edit4, t.SpinEdit1, t.SpeedButton1})
                        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                    if (c.tipo == 1) Foto(t, "TF_Recebimento_Titulo_Devolucao");
                    return mrCancel;
                });
            // In the failing case the dropped table makes the step fail before any screen shows.
            // The button checks below are the same either way.
            d.Click("B_BaixaTitulo");
            EXPECT_FALSE(settlement::F_Recebimento_Titulo) << "released";
            EXPECT_TRUE(Ativo("SpeedButton10")) << "the page's buttons as after a normal end";
            EXPECT_FALSE(Ativo("SpeedButton12"));
            // Only the failing case leaves an error, and its text must name the dropped table.
            if (c.falha) UmErro("CLIENTE");
        });
        EXPECT_TRUE(db->InTransaction()) << "the host's transaction stays open";
        // Rolls back this case's work, and in the failing case the drop, so the next case finds
        // the table again.
        db->Rollback();
    }
}

// ---- new order -----------------------------------------------------------------------------

// The header of a new order for the seed's customer 11 (entity 111) and
// agent 41 (entity 141): every check of the order record passes.
void CabecalhoPassos(TQuery& q) {
    // Eleven header fields of a new order: customer 11 as entity 111, agent 41 as entity 141, and
    // the category, price table, payment condition, billing kind and region.
    const std::pair<const char*, Variant> campos[] = {
        {"CODIGO_CLIENTE", 11},
        {"CODIGO_ENTIDADE_CLIENTE", 111},
        {"CODIGO_REPRESENTANTE", 41},
        {"CODIGO_ENTIDADE_REPRESENTANTE", 141},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
        {"NUMERO_TABELA", 10},
        {"CODIGO_CONDICAO_PAGAMENTO", 28},
        {"ID_ESPECIE_COBRANCA", 1},
        {"SEQUENCIAL_REGIAO_VENDA", 1},
        {"NOME_FANTASIA_CLIENTE", "ALFA"},
        {"NOME_FANTASIA_REPRESENTANTE", "AGENTE NORTE"},
    };
    // SetValue needs the query already in insert or edit state. The tests call this inside the
    // entry screen, where the wizard's Q_Pedido is inserting.
    for (const auto& [campo, valor] : campos)
        q.FieldByName(campo).SetValue(valor);
}

// The new-order step, run once normally and once after the sales parameters are dropped, each time
// checking the screen is released and the page's buttons reset.
TEST_F(AssistentePassos, TheNewOrderIsTypedOnTheReturnedOrderInTheReEntryTheWizardOwns) {
    Abre(501, 1);
    // A return id is set by hand, as this test starts on page 4 without the update that would
    // record one.
    tela_.v_IdDevolucaoPedido = 79;
    // An earlier return's order still listed under key 0, and the order
    // record left on another order.
    shell::InsereClausulaIn(0, Variant(777));
    // The order record is left open on 502, so the check inside the screen proves the step
    // reopened it on 501.
    w_->Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(502);
    w_->Q_Pedido.Open();
    NaPagina(4, [&](FormDriver& d) {
        // The buttons are set opposite to a normal end, so the checks after the click show what
        // the step did.
        w_->SpeedButton15->setEnabled(false);
        w_->SpeedButton16->setEnabled(true);
        dialogs.Modal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
            EXPECT_EQ(f.Owner(), w_) << "owned by the wizard";
            EXPECT_EQ(f.assistente(), w_);
            // The entry screen edits the wizard's own Q_Pedido, not a query of its own.
            EXPECT_EQ(f.MainTable, &w_->Q_Pedido) << "NovoRegistro on the wizard's order record";
            EXPECT_EQ(w_->Q_Pedido.State(), dsInsert);
            // The parameter now names 501. The new row's SEQUENCIAL_PEDIDO must equal w_->pedido.
            EXPECT_DOUBLE_EQ(w_->Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(), 501)
                << "reopened on the returned order";
            EXPECT_DOUBLE_EQ(w_->Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), w_->pedido);
            // The 777 inserted under key 0 before the step must already be gone when the screen
            // shows.
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"), 0)
                << "key 0 emptied before the entry";
            Foto(f, "TF_DevolucaoDigitacaoPedido_Novo");
            // Closed unsaved: the base's close question is not this step's.
            w_->Q_Pedido.Cancel();
            // Cancel drops the unposted insert, and CancelUpdates drops any cached updates, so the
            // screen closes with nothing to save.
            w_->Q_Pedido.CancelUpdates();
            return mrCancel;
        });
        d.Click("b_Pedido");
        // The screen's global pointer is null after the normal close.
        EXPECT_FALSE(F_DevolucaoDigitacaoPedido) << "released";
        EXPECT_TRUE(Ativo("SpeedButton15"));
        EXPECT_FALSE(Ativo("SpeedButton16"));

        // An error inside the entry (the company's sales parameters gone):
        // released, the page as after a normal end, the error shown once.
        w_->SpeedButton15->setEnabled(false);
        w_->SpeedButton16->setEnabled(true);
        // The drop is inside the open transaction, so TearDown's rollback brings the table back
        // for the next test.
        Exec("DROP TABLE ZANTO_VEN.PARAMETROS");
        d.Click("b_Pedido");
        EXPECT_FALSE(F_DevolucaoDigitacaoPedido) << "released after the error";
        EXPECT_TRUE(Ativo("SpeedButton15"));
        EXPECT_FALSE(Ativo("SpeedButton16"));
        // The single error names PARAMETROS and is consumed here so TearDown does not repeat it.
        UmErro("PARAMETROS");
    });
    // Every scripted dialog was consumed, so no screen the test expected stayed unopened.
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(db->InTransaction()) << "the host's transaction stays open";
}

// ---- manual shipped quantities ---------------------------------------------------------------

TEST_F(AssistentePassos, TheManualQuantitiesOfferTheReturnsOrdersAndAreReleasedAlsoAfterAnError) {
    Abre(501, 1);
    // Key 0 is emptied and then given 502 alone, so 502 is the one order the manual-quantities
    // screen can take from it.
    shell::LimpaClausulaIn(0);
    shell::InsereClausulaIn(0, Variant(502));
    NaPagina(8, [&](FormDriver& d) {
        // The button is shown and Next enabled by hand, since this test starts on page 8 without
        // the earlier steps.
        w_->b_ExpManual->setVisible(true);
        w_->SpeedButton23->setEnabled(true);
        dialogs.Modal<TF_DevolucaoExportacaoProdutosManual>([&](TF_DevolucaoExportacaoProdutosManual& f) {
            EXPECT_EQ(f.Owner(), w_) << "owned by the wizard";
            EXPECT_DOUBLE_EQ(f.EditPedido->Value(), 502) << "the order the return posted";
            return mrCancel;
        });
        d.Click("b_ExpManual");
        EXPECT_FALSE(F_DevolucaoExportacaoProdutosManual) << "released";
        // The step keeps the wizard on page 8 after its screen closes.
        EXPECT_EQ(w_->PaginaAtual(), "Pagina8");
        EXPECT_TRUE(Ativo("SpeedButton23"));

        // The items table is dropped, so the second open fails inside the screen.
        Exec("DROP TABLE ZANTO_VEN.ITEM_PEDIDO");
        d.Click("b_ExpManual");
        EXPECT_FALSE(F_DevolucaoExportacaoProdutosManual) << "released after the error";
        EXPECT_TRUE(Ativo("SpeedButton23"));
        UmErro("ITEM_PEDIDO");
    });
    EXPECT_TRUE(dialogs.Done());
}

// ---- receivable title ----------------------------------------------------------------------

TEST_F(AssistentePassos, TheReceivableTitleIsSavedUnderThisWizardsFlagInTheHostsTransaction) {
    // An expense group and account 100 for the title's CODIGO_EMPENHO, which the screen's save
    // checks.
    Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', "
         "'R')");
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (100, "
         "'VENDAS', 1)");
    Abre(501, 0);
    // The count before the step, compared after the rollback.
    const long long antes = Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER");
    using receivables::TF_Titulo_Receber_Novo_Detalhe;
    NaPagina(7, [&](FormDriver& d) {
        w_->SpeedButton18->setEnabled(false);
        // If the title screen is missing, the handler returns mrCancel at once rather than filling
        // a form that isn't there.
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& r) -> int {
            if (!receivables::F_Titulo_Receber_Novo) return mrCancel;
            EXPECT_EQ(receivables::F_Titulo_Receber_Novo->Owner(), w_);
            EXPECT_EQ(receivables::F_Titulo_Receber_Novo->assistente, w_);
            // The flag is on in the wizard the test created, the one running the return.
            EXPECT_TRUE(w_->titulo_devolucao);
            // The record screen's own wizard instance is another one, its
            // flag off: the screen must read the return's.
            EXPECT_TRUE(F_DevolucaoMercadoriaAssistente);
            if (!F_DevolucaoMercadoriaAssistente) return mrCancel;
            EXPECT_NE(F_DevolucaoMercadoriaAssistente.get(), w_);
            EXPECT_FALSE(F_DevolucaoMercadoriaAssistente->titulo_devolucao);
            EXPECT_EQ(r.MainTable->State(), dsInsert);
            Foto(r, "TF_Titulo_Receber_Novo_Detalhe_Devolucao");
            // The required fields of the new receivable, filled directly on the main table:
            // customer, account, number DEV-501, value 845 and both due dates.
            r.MainTable->FieldByName("CODIGO_CLIENTE").SetValue(11);
            r.MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue("CLIENTE ALFA LTDA");
            r.MainTable->FieldByName("CODIGO_EMPENHO").SetValue(100);
            r.MainTable->FieldByName("NUMERO_TITULO").SetValue("DEV-501");
            r.MainTable->FieldByName("VALOR").SetValue(845.0);
            r.MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(EncodeDate(2027, 3, 22));
            r.MainTable->FieldByName("DATA_VENCIMENTO").SetValue(EncodeDate(2027, 3, 22));
            // B_Grava saves and ends the modal itself. The handler's mrNone keeps that result.
            FormDriver(r).Click("B_Grava");
            EXPECT_TRUE(r.ModalEnded()) << "saves and closes, no question";
            return mrNone;
        });
        d.Click("SpeedButton20");
        EXPECT_FALSE(receivables::F_Titulo_Receber_Novo) << "released";
        // Finish (SpeedButton18) is back on only because the screen ended normally.
        EXPECT_TRUE(Ativo("SpeedButton18"));
    });
    EXPECT_TRUE(dialogs.Done());
    // The row exists, yet the transaction is still open: the save did not commit.
    EXPECT_TRUE(db->InTransaction()) << "saved without a commit";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-501'"), 1);
    db->Rollback();
    // After the rollback the table holds the same number of rows as before the step.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"), antes) << "the rollback removes it";
}

// The receivables table is dropped, so the step fails before its screen shows, Finish stays off,
// and one error names the table.
TEST_F(AssistentePassos, AnErrorInTheReceivableScreenReleasesItAndKeepsFinishOff) {
    Abre(501, 0);
    NaPagina(7, [&](FormDriver& d) {
        w_->SpeedButton18->setEnabled(false);
        Exec("DROP TABLE ZANTO_FIN.TITULO_RECEBER");
        d.Click("SpeedButton20");
        EXPECT_FALSE(receivables::F_Titulo_Receber_Novo);
        EXPECT_FALSE(Ativo("SpeedButton18")) << "Finish only after a normal end";
        UmErro("TITULO_RECEBER");
    });
}

// The title's observation line refused at the save: nothing of the save
// stays in the host's transaction, the error is shown once, the screen stays
// open; the same save pressed again once the line may go writes the title and
// its line once.
TEST_F(AssistentePassos, AReceivableSaveFailingAtItsLinesLeavesNothingAndTheSecondSaveWritesOnce) {
    // The expense group and account the title uses; see the first receivable test.
    Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', "
         "'R')");
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (100, "
         "'VENDAS', 1)");
    // Every insert of an observation line aborts with a message naming the table. UmErro looks for
    // that name.
    Exec("CREATE TRIGGER ZANTO_FIN.TR_RECUSA_OBSERVACAO BEFORE INSERT ON TITULO_RECEBER_OBSERVACAO BEGIN "
         "SELECT RAISE(ABORT, 'TITULO_RECEBER_OBSERVACAO recusada'); END");
    Abre(501, 0);
    // A marker table written after the host's transaction began stands for the host's own work: a
    // failed save must not take it back.
    Exec("CREATE TABLE ZANTO_FIN.MARCA_HOST_DEVOLUCAO (N NUMBER)");
    Exec("INSERT INTO ZANTO_FIN.MARCA_HOST_DEVOLUCAO (N) VALUES (1)");
    using receivables::TF_Titulo_Receber_Novo_Detalhe;
    NaPagina(7, [&](FormDriver& d) {
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& r) {
            r.MainTable->FieldByName("CODIGO_CLIENTE").SetValue(11);
            r.MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue("CLIENTE ALFA LTDA");
            r.MainTable->FieldByName("CODIGO_EMPENHO").SetValue(100);
            r.MainTable->FieldByName("NUMERO_TITULO").SetValue("DEV-OBS");
            r.MainTable->FieldByName("VALOR").SetValue(845.0);
            r.MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(EncodeDate(2027, 3, 22));
            r.MainTable->FieldByName("DATA_VENCIMENTO").SetValue(EncodeDate(2027, 3, 22));
            // The screen's add button opens an observation row. It is filled, posted, and then
            // refused at the save by the trigger.
            r.b_add_pagarClick(&r);
            r.Q_Observacao.FieldByName("DIA").SetValue(EncodeDate(2027, 3, 10));
            r.Q_Observacao.FieldByName("VALOR").SetValue(845.0);
            r.Q_Observacao.Post();
            FormDriver e(r);
            // The first save fails on the observation line.
            e.Click("B_Grava");
            UmErro("TITULO_RECEBER_OBSERVACAO");
            EXPECT_FALSE(r.ModalEnded()) << "the screen stays for another try";
            // The title row written before the line is gone too, so the failed save left nothing
            // of its own.
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-OBS'"),
                      0)
                << "nothing half-written";
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MARCA_HOST_DEVOLUCAO"), 1)
                << "the host's work stays";
            EXPECT_TRUE(db->InTransaction());
            // Once the trigger is gone, the same unchanged form is saved again.
            Exec("DROP TRIGGER ZANTO_FIN.TR_RECUSA_OBSERVACAO");
            e.Click("B_Grava");
            EXPECT_TRUE(r.ModalEnded());
            return mrNone;
        });
        // The click opens the title screen, which runs the scripted handler above.
        d.Click("SpeedButton20");
        EXPECT_TRUE(Ativo("SpeedButton18"));
    });
    EXPECT_TRUE(dialogs.Done());
    // The second save wrote exactly one title and exactly one observation line.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-OBS'"), 1);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_OBSERVACAO O JOIN ZANTO_FIN.TITULO_RECEBER T "
               "ON T.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_RECEBER WHERE T.NUMERO_TITULO = "
               "'DEV-OBS'"),
        1);
    EXPECT_TRUE(db->InTransaction()) << "saved without a commit";
    // The rollback also removes the title the second save wrote.
    db->Rollback();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-OBS'"), 0);
}

// ---- payable refund ------------------------------------------------------------------------

class AssistenteRefund : public AssistentePassos {
protected:
    // Every refund test gets these two rows: the minimum due days set to 0, and title species 1
    // tied to user ZANTO.
    void SetUp() override {
        AssistentePassos::SetUp();
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'ZANTO')");
    }
    // The payable record screen as the step prepared it: saved as `numero`,
    // or closed unsaved.
    void Refund(const std::string& numero, bool foto = false) {
        // The handler runs later, when the payable screen shows and Refund has already returned,
        // so numero and foto are captured by value.
        dialogs.Modal<payables::TF_Titulo_Pagar_Detalhe>(
            [this, numero, foto](payables::TF_Titulo_Pagar_Detalhe& p) -> int {
                // With no payable screen the handler cancels at once.
                if (!payables::F_Titulo_Pagar) return mrCancel;
                EXPECT_EQ(payables::F_Titulo_Pagar->Owner(), w_);
                EXPECT_EQ(payables::F_Titulo_Pagar->utiliza_devolucao, 1);
                // 23 is the supplier row of the return's customer, which the saved title also
                // carries as CODIGO_FORNECEDOR.
                EXPECT_DOUBLE_EQ(payables::F_Titulo_Pagar->v_ClienteDevolucao, 23)
                    << "the customer's supplier row";
                EXPECT_DOUBLE_EQ(payables::F_Titulo_Pagar->v_EmpresaDevolucao, 1);
                // The refund's value is the host's total for the return.
                EXPECT_DOUBLE_EQ(payables::F_Titulo_Pagar->v_ValorDevolucao, tela_.v_ValorTotalDevolucao);
                EXPECT_TRUE(p.AtivaOuDesativa);
                EXPECT_EQ(p.MainTable->State(), dsInsert);
                if (foto) Foto(p, "TF_Titulo_Pagar_Detalhe_Devolucao");
                FormDriver d(p);
                if (numero.empty()) {
                    // The save question is queued before EndModal, answered No, so closing writes
                    // nothing.
                    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
                    EXPECT_TRUE(p.EndModal(mrCancel));
                    return mrNone;
                }
                EXPECT_TRUE(d.Type("DBEdit1", numero));
                EXPECT_TRUE(d.Type("DBDateEdit2", "20/12/2027"));
                EXPECT_TRUE(d.Type("DBDateEdit3", "20/12/2027"));
                // Leave takes the focus out of the last edit so its text is posted before the
                // save.
                d.Leave();
                d.Click("B_Grava");
                EXPECT_TRUE(p.ModalEnded());
                return mrNone;
            });
    }
    // Counts the link rows between returns and payable titles in every return, not just the
    // current one.
    long long Links() { return Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR"); }
};

// Page 9's payable refund: closed unsaved first, then saved, then pressed again by code.
TEST_F(AssistenteRefund, ARefundSavedWritesOneLinkCancelledNoneAndTheStepIsOfferedAgain) {
    Abre(501, 6);
    // A known return id, so the link row can be compared as "77|<title sequence>".
    tela_.v_IdDevolucaoPedido = 77;
    NaPagina(9, [&](FormDriver& d) {
        Refund("");
        d.Click("SpeedButton37");
        // Nothing saved, so no title number is recorded.
        EXPECT_DOUBLE_EQ(w_->gerou_titulo, 0);
        EXPECT_EQ(Links(), 0) << "closed unsaved: no link";
        EXPECT_FALSE(payables::F_Titulo_Pagar);
        // After the unsaved close, the step is offered again.
        EXPECT_TRUE(Ativo("SpeedButton35")) << "offered again";

        Refund("DEV-77/1", true);
        d.Click("SpeedButton37");
        // The saved title's sequence is kept in gerou_titulo.
        EXPECT_GT(w_->gerou_titulo, 0);
        // The link pairs return 77 with that sequence, for example "77|9" for a title with
        // sequence 9.
        EXPECT_EQ(Text("SELECT ID_DEVOLUCAO_PEDIDO || '|' || SEQUENCIAL_TITULO_PAGAR FROM "
                       "ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR"),
                  "77|" + std::to_string(static_cast<long long>(w_->gerou_titulo)));
        EXPECT_EQ(
            Text("SELECT CODIGO_FORNECEDOR FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-77/1'"),
            "23");
        EXPECT_FALSE(Ativo("SpeedButton35"));
        // Once saved, both the page's Next and the refund button are off.
        EXPECT_FALSE(Ativo("SpeedButton37")) << "one refund per run";

        // A click by code runs even on a disabled button: it opens nothing.
        w_->SpeedButton37->Click();
        // The click by code added no second link and left the buttons as they were.
        EXPECT_EQ(Links(), 1);
        EXPECT_FALSE(Ativo("SpeedButton37"));
        EXPECT_TRUE(Ativo("SpeedButton34"));
    });
    // One title under this return's numbers, both the unsaved attempt and the click by code
    // counted.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'DEV-77%'"), 1);
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    // The rollback takes back both the link and the title.
    EXPECT_EQ(Links(), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'DEV-77%'"), 0);
}

// Kind 1 reaches the refund from the choice page, once failing at the link and once succeeding.
TEST_F(AssistenteRefund, AKindOneRefundFromItsChoicePageAndAnErrorInsideIt) {
    Abre(501, 1);
    tela_.v_IdDevolucaoPedido = 78;
    NaPagina(11, [&](FormDriver& d) {
        // Item 1 of the choice group is the one that leads SpeedButton42 to the payable screen in
        // these tests.
        w_->cxRadioGroup1->SetItemIndex(1);
        // The link refused: the error shown, the page as after no title,
        // and the title taken back with its link, so the step offered
        // again leaves one refund.
        Exec("DROP TABLE ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR");
        // Saved as DEV-78/0. Its link insert then fails on the dropped table.
        Refund("DEV-78/0");
        d.Click("SpeedButton42");
        EXPECT_FALSE(payables::F_Titulo_Pagar) << "released after the error";
        // Page 11 stays, as when no title was saved.
        EXPECT_EQ(w_->PaginaAtual(), "Pagina11") << "as after no title";
        UmErro("DEVOLUCAO_PEDIDO_PAGAR");
        // The failed link clears the recorded title as well.
        EXPECT_DOUBLE_EQ(w_->gerou_titulo, 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-78/0'"), 0)
            << "no refund without its link";
        EXPECT_TRUE(db->InTransaction()) << "the host's transaction stays";
        // The link table is recreated with the three columns the step writes, inside the host's
        // transaction.
        Exec("CREATE TABLE ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR (ID_DEVOLUCAO_PEDIDO_PAGAR NUMBER(10) PRIMARY "
             "KEY, "
             "ID_DEVOLUCAO_PEDIDO NUMBER(10) NOT NULL, SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL)");

        // The second try saves DEV-78. Exactly one title and one link remain.
        Refund("DEV-78");
        d.Click("SpeedButton42");
        EXPECT_EQ(Links(), 1);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'DEV-78%'"),
                  1);
    });
}

// Without a host transaction the title and its link are one frame of the
// step's own: the link refused takes the title back, and the refund offered
// again leaves one title with its link.
TEST_F(AssistenteRefund, OutsideAHostTransactionARefusedLinkTakesTheTitleBackAndOneRefundStays) {
    // Commit ends the transaction Abre began, so the step runs with no host transaction.
    Abre(501, 1);
    db->Commit();
    tela_.v_IdDevolucaoPedido = 79;
    NaPagina(11, [&](FormDriver& d) {
        w_->cxRadioGroup1->SetItemIndex(1);
        Exec("DROP TABLE ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR");
        Refund("DEV-79/0");
        d.Click("SpeedButton42");
        UmErro("DEVOLUCAO_PEDIDO_PAGAR");
        EXPECT_DOUBLE_EQ(w_->gerou_titulo, 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-79/0'"), 0)
            << "no refund without its link";
        // The step's own transaction, begun for the title and link, is closed after the failure.
        EXPECT_FALSE(db->InTransaction()) << "the step's own frame is closed";
        Exec("CREATE TABLE ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR (ID_DEVOLUCAO_PEDIDO_PAGAR NUMBER(10) PRIMARY "
             "KEY, ID_DEVOLUCAO_PEDIDO NUMBER(10) NOT NULL, SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL)");

        Refund("DEV-79");
        d.Click("SpeedButton42");
        EXPECT_EQ(Links(), 1);
        // The successful try left no transaction open: title and link were committed together.
        EXPECT_FALSE(db->InTransaction()) << "committed";
    });
    // Only DEV-79 remains. DEV-79/0 went back with its refused link.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'DEV-79%'"), 1);
}

// The last edit typed and the save pressed with the focus still in it: the
// text reaches the stored title, in each step that saves a title.
TEST_F(AssistenteRefund, TheTitleStepsSaveWhatWasTypedInTheEditStillFocused) {
    Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', "
         "'R')");
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (100, "
         "'VENDAS', 1)");
    Abre(501, 6);
    tela_.v_IdDevolucaoPedido = 81;
    // DBEdit1 is typed last and B_Grava clicked with no Leave, unlike Refund.
    NaPagina(9, [&](FormDriver& d) {
        dialogs.Modal<payables::TF_Titulo_Pagar_Detalhe>([](payables::TF_Titulo_Pagar_Detalhe& p) {
            FormDriver e(p);
            EXPECT_TRUE(e.Type("DBDateEdit2", "20/12/2027"));
            EXPECT_TRUE(e.Type("DBDateEdit3", "20/12/2027"));
            EXPECT_TRUE(e.Type("DBEdit1", "DEV-FOCO"));
            e.Click("B_Grava");
            EXPECT_TRUE(p.ModalEnded());
            return mrNone;
        });
        d.Click("SpeedButton37");
        // Saving without Leave still stores the number typed last.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-FOCO'"), 1);
        EXPECT_EQ(Links(), 1);
    });
    // The same wizard shown again on page 7. NaPagina queues a new modal script for it.
    NaPagina(7, [&](FormDriver& d) {
        using receivables::TF_Titulo_Receber_Novo_Detalhe;
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& r) {
            r.MainTable->FieldByName("CODIGO_CLIENTE").SetValue(11);
            r.MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue("CLIENTE ALFA LTDA");
            r.MainTable->FieldByName("CODIGO_EMPENHO").SetValue(100);
            r.MainTable->FieldByName("VALOR").SetValue(845.0);
            r.MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(EncodeDate(2027, 3, 22));
            r.MainTable->FieldByName("DATA_VENCIMENTO").SetValue(EncodeDate(2027, 3, 22));
            FormDriver e(r);
            // The title number is typed last into the focused edit, then saved at once.
            EXPECT_TRUE(e.Type("DBEdit1", "DEV-FOCO-R"));
            e.Click("B_Grava");
            EXPECT_TRUE(r.ModalEnded());
            return mrNone;
        });
        d.Click("SpeedButton20");
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-FOCO-R'"),
                  1);
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(db->InTransaction());
}

// Whichever button saved the refund, none reaches a second one in the same
// run: the refund's own button pressed by code opens no payable screen.
TEST_F(AssistenteRefund, OneRefundPerRunWhicheverButtonSavedIt) {
    // One case per button that can save a refund: kind 6 on page 9, kind 7 on page 0, kind 1 on
    // page 11.
    const struct {
        int tipo, pagina;
        const char* botao;
    } casos[] = {{6, 9, "SpeedButton37"}, {7, 0, "SpeedButton2"}, {1, 11, "SpeedButton42"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        Abre(501, c.tipo);
        tela_.v_IdDevolucaoPedido = 83;
        NaPagina(c.pagina, [&](FormDriver& d) {
            // Enabled by hand, since each case starts on its page without the earlier steps.
            w_->findChild<TSpeedButton*>(c.botao)->setEnabled(true);
            if (c.tipo == 1) w_->cxRadioGroup1->SetItemIndex(1);
            Refund("DEV-83");
            d.Click(c.botao);
            ASSERT_EQ(Links(), 1);
            // The saved title's sequence, which no later click may change.
            const double titulo = w_->gerou_titulo;
            // In the first case both names are SpeedButton37, so it is pressed twice.
            for (const char* outro : {"SpeedButton37", c.botao}) {
                SCOPED_TRACE(outro);
                // The two Next buttons now finish the wizard, so they are checked by caption
                // rather than clicked.
                if (std::string(outro) == "SpeedButton2" || std::string(outro) == "SpeedButton42") {
                    EXPECT_EQ(w_->findChild<TSpeedButton*>(outro)->Caption(), kConcluir)
                        << "the kind's Next now finishes";
                    continue;
                }
                // A click by code runs even if the button is off. Neither the link count nor the
                // recorded title may change.
                w_->findChild<TSpeedButton*>(outro)->Click();
                EXPECT_EQ(Links(), 1);
                EXPECT_DOUBLE_EQ(w_->gerou_titulo, titulo);
            }
        });
        // One title for the run, whichever button saved it.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-83'"), 1);
        EXPECT_TRUE(dialogs.Done());
        // Each case's writes are rolled back before the next opens the return again.
        db->Rollback();
    }
}

// A clerk without the right to insert reaches the refund through the page's
// Next (kind 7) or the choice page (kind 1) as well as its own button: the
// step is refused before the payable screen opens (that screen's close
// would save the title), no title and no link.
TEST_F(AssistenteRefund, WithoutTheInsertRightTheRefundWritesNothing) {
    const struct {
        int tipo, pagina;
        const char* botao;
    } casos[] = {{7, 0, "SpeedButton2"}, {1, 11, "SpeedButton42"}, {6, 9, "SpeedButton37"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        Rights("ZANTO", {.insert = true, .update = true, .remove = true});
        Abre(501, c.tipo);
        tela_.v_IdDevolucaoPedido = 82;
        // The same wizard is used by every case, so the recorded title is cleared to show only
        // this case's result.
        w_->gerou_titulo = 0;
        // The count before the step, compared after it.
        const long long titulos = Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR");
        NaPagina(c.pagina, [&](FormDriver& d) {
            w_->findChild<TSpeedButton*>(c.botao)->setEnabled(true);
            if (c.tipo == 1) w_->cxRadioGroup1->SetItemIndex(1);
            // The refusal message is expected, and Verify checks it was shown before the screen
            // could open.
            dialogs.Message(MsgDlgType::Information,
                            "Usuário não possui permissão para incluir o registro !");
            d.Click(c.botao);
            dialogs.Verify();
            EXPECT_FALSE(payables::F_Titulo_Pagar) << "no payable screen opened";
            // The page stays where it was, as when no title was saved.
            EXPECT_EQ(w_->PaginaAtual(), "Pagina" + std::to_string(c.pagina)) << "the page as after no title";
        });
        // Errors collected while the step was refused are discarded, not counted as failures.
        erros_.clear();
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR"), titulos);
        EXPECT_EQ(Links(), 0);
        EXPECT_DOUBLE_EQ(w_->gerou_titulo, 0);
        db->Rollback();
    }
}

// ---- abatement order -----------------------------------------------------------------------

TEST_F(AssistentePassos, TheAbatementOrderIsLookedUpAndValidatedByCustomerRepresentativeAndOpenTitle) {
    // 504 has an open title, 506 too but is another customer's, 503's title
    // is settled.
    Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
         "VALUES (1, 504), (2, 506), (3, 503)");
    // Kind 8 starts on page 10, where the abatement order is chosen.
    Abre(501, 8);
    NaPagina(10, [&](FormDriver& d) {
        // The order field is read-only: it is filled from the lookup or set by code.
        EXPECT_TRUE(w_->CurrencyEdit2->ReadOnly()) << "chosen, not typed";
        dialogs.Modal<shell::TF_PesquisaGlobal2>([&](shell::TF_PesquisaGlobal2& p) {
            // Of the three orders with titles, only 504 is this customer and agent's with an open
            // title. That is the one row offered.
            EXPECT_EQ(p.Query.RecordCount(), 1) << "the customer's and representative's orders with a title";
            EXPECT_DOUBLE_EQ(p.Query.Fields(0).AsFloat(), 504);
            // B_OK takes the current row, the only one, 504.
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.Click("SpeedButton38");
        EXPECT_DOUBLE_EQ(w_->CurrencyEdit2->Value(), 504);
        EXPECT_DOUBLE_EQ(w_->sequencial_pedido_abatimento, 504);
        // Once an order is chosen, the page's Next (SpeedButton39) is on.
        EXPECT_TRUE(Ativo("SpeedButton39"));
        // F3 in the field opens the same lookup; nothing chosen changes nothing.
        dialogs.Modal<shell::TF_PesquisaGlobal2>([](shell::TF_PesquisaGlobal2&) { return mrCancel; });
        // F3 opens the lookup again. Cancelling it keeps 504 and Next on.
        d.KeyTo("CurrencyEdit2", VK_F3);
        EXPECT_DOUBLE_EQ(w_->CurrencyEdit2->Value(), 504);
        EXPECT_TRUE(Ativo("SpeedButton39"));

        // 506 belongs to another customer and 503's title is settled, so only 504 passes.
        struct {
            double pedido;
            bool valido;
        } casos[] = {{506, false}, {503, false}, {504, true}};
        for (const auto& c : casos) {
            // Cleared before each check so the expectation shows what the exit itself set.
            w_->sequencial_pedido_abatimento = 0;
            w_->CurrencyEdit2->SetValue(c.pedido);
            // The exit handler is called directly, as when the field loses focus after the value
            // was set.
            w_->CurrencyEdit2Exit(w_);
            EXPECT_EQ(Ativo("SpeedButton39"), c.valido) << c.pedido;
            EXPECT_DOUBLE_EQ(w_->sequencial_pedido_abatimento, c.valido ? c.pedido : 0) << c.pedido;
        }
    });
    EXPECT_TRUE(dialogs.Done());
}

// ---- whole returns -------------------------------------------------------------------------

class AssistenteDoInicio : public AssistenteRefund {
protected:
    // What a return writes, to compare before and after the host's rollback.
    std::string Retrato() {
        // Eight values joined by '|': return, item and link counts, payable titles, each item's
        // discount and returned quantity, orders, re-invoicings, and key-0 rows. An item whose
        // discount or returned quantity is NULL gives a NULL pair, which GROUP_CONCAT leaves out.
        return Text(
            "SELECT (SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO) || '|' || (SELECT COUNT(*) FROM "
            "ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM) || '|' || (SELECT COUNT(*) FROM "
            "ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR) || '|' || (SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR) || "
            "'|' || (SELECT GROUP_CONCAT(DESCONTO || ':' || QUANTIDADE_DEVOLVIDA, ' ') FROM "
            "ZANTO_VEN.ITEM_PEDIDO) || '|' || (SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO) || '|' || (SELECT "
            "COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO) || '|' || (SELECT COUNT(*) FROM "
            "ZANTO.CLAUSULA_IN WHERE CHAVE = 0)");
    }
    // The return id as an integer string, for splicing into SQL and expected texts.
    std::string Id() { return std::to_string(static_cast<long long>(tela_.v_IdDevolucaoPedido)); }
    // The return's item rows as the update recorded them, product:quantity
    // returned:abatement order, against the returned items the host listed.
    std::string ItensDaDevolucao() {
        // Rows sorted by product, each as product:quantity:abatement order, with '-' when there is
        // no abatement order; for example "101:3:-".
        return Text("SELECT GROUP_CONCAT(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE_DEVOLVIDA || ':' || "
                    "IFNULL(SEQUENCIAL_PEDIDO_ABATIMENTO, '-'), ' ') FROM (SELECT * FROM "
                    "ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM WHERE ID_DEVOLUCAO_PEDIDO = " +
                    Id() + " ORDER BY SEQUENCIAL_PRODUTO)");
    }
    std::string ItensListados(const std::string& abatimento) {
        // The same format built from the host's list for order 501. The abatement text is spliced
        // into the SQL literal as given, for example "504" or "-".
        return Text("SELECT GROUP_CONCAT(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':" + abatimento +
                    "', ' ') FROM (SELECT * FROM TEMP_ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501 "
                    "ORDER BY SEQUENCIAL_PRODUTO)");
    }
    // The returned order's items, item:quantity returned, plus what the host
    // listed of each item's product (`listados`) or not.
    std::string Devolvidas(bool listados) {
        // With listados, each item's returned quantity is raised by everything the host listed for
        // that item's product. printf('%g') writes 5.0 as "5".
        const std::string mais = listados ? " + IFNULL((SELECT SUM(T.QUANTIDADE) FROM TEMP_ITEM_PEDIDO T "
                                            "WHERE T.SEQUENCIAL_PEDIDO = 501 AND T.SEQUENCIAL_PRODUTO = "
                                            "I.SEQUENCIAL_PRODUTO), 0)"
                                          : "";
        return Text(
            "SELECT GROUP_CONCAT(SEQUENCIAL_ITEM_PEDIDO || ':' || printf('%g', "
            "IFNULL(QUANTIDADE_DEVOLVIDA, 0)" +
            mais +
            "), ' ') FROM (SELECT * FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501 ORDER BY "
            "SEQUENCIAL_ITEM_PEDIDO) I");
    }
    // What every whole return leaves before the host's rollback: one return
    // of the order, the listed items recorded once, each returned quantity
    // up by exactly what was listed; at most one refund, within the return's
    // value; and, when `instruida`, the return's instructions with the
    // returned items' value as complement.
    void ConfereDevolucao(bool instruida = false) {
        SCOPED_TRACE("the whole run");
        // Exactly one return recorded against 501.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501"), 1);
        const std::string abatimento = Text("SELECT IFNULL(SEQUENCIAL_PEDIDO_ABATIMENTO, '-') FROM "
                                            "ZANTO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = " +
                                            Id());
        // The return's items must match the host's list item for item, with the abatement order
        // the return recorded.
        EXPECT_EQ(ItensDaDevolucao(), ItensListados(abatimento));
        // Compared with the text Comeca took before the run, the returned quantity plus what was
        // listed, so each item rose by exactly that.
        EXPECT_EQ(Devolvidas(false), devolvidasEsperadas_);
        EXPECT_LE(Links(), 1);
        if (Links() == 1) {
            // The refund's value may exceed the return's total by at most half a cent.
            EXPECT_LE(std::stod(Text("SELECT T.VALOR FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR L JOIN "
                                     "ZANTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = "
                                     "L.SEQUENCIAL_TITULO_PAGAR")),
                      tela_.v_ValorTotalDevolucao + 0.005);
        }
        // The complements of the instructions tied to this return, trimmed and joined by spaces.
        // There are none when no instruction was given.
        const std::string instrucoes =
            Text("SELECT GROUP_CONCAT(TRIM(I.COMPLEMENTO), ' ') FROM "
                 "ZANTO_FIN.INSTRUCAO_TITULO I JOIN ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO "
                 "D ON D.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER "
                 "WHERE D.ID_DEVOLUCAO_PEDIDO = " +
                 Id());
        if (instruida) {
            ASSERT_TRUE(tela_.Q_TotalItens.Active());
            // A single instruction whose complement is the text of the host's items total; two
            // instructions would make the joined text differ.
            EXPECT_EQ(instrucoes, settlement::TextoComplemento(Currency::FromDouble(
                                      tela_.Q_TotalItens.FieldByName("TOTAL_GERAL").AsFloat())));
        } else {
            EXPECT_EQ(instrucoes, "");
        }
    }
    // The expected returned quantities are taken before the wizard shows. Then the script types 1,
    // leaves the field, presses SpeedButton14 and hands over to drive.
    void Comeca(const std::function<void(FormDriver&)>& drive) {
        devolvidasEsperadas_ = Devolvidas(true);
        dialogs.Modal<TF_DevolucaoMercadoriaAssistente>([&](TF_DevolucaoMercadoriaAssistente& f) {
            FormDriver d(f);
            d.Type("CurrencyEdit1", "1");
            d.Leave();
            d.Click("SpeedButton14");
            drive(d);
            // mrNone leaves the result to the wizard's own finish.
            return mrNone;
        });
        w_->ShowModal();
    }
    // The confirmation is answered Yes and the completion notice expected, both queued before
    // B_GerarPedido is pressed.
    void Atualiza(FormDriver& d) {
        dialogs.Message(MsgDlgType::Confirmation, "Confirma atualização do pedido?", mrYes)
            .Message(MsgDlgType::Information, "Processamento Concluído!");
        d.Click("B_GerarPedido");
    }
    std::string devolvidasEsperadas_;
};

// Kind 7: reason, update, refund, finish. The rollback returns the snapshot to what it was before
// the update.
TEST_F(AssistenteDoInicio, ARefundReturnFromReasonToFinishAndTheHostsRollbackLeavesNothing) {
    Abre(501, 7);
    const std::string antes = Retrato();
    Comeca([&](FormDriver& d) {
        // After the reason page, kind 7 stands on page 0.
        EXPECT_EQ(w_->PaginaAtual(), "Pagina0");
        Atualiza(d);
        Refund("DEV-FIM");
        // For kind 7 the page's Next opens the payable screen.
        d.Click("SpeedButton2");
        EXPECT_EQ(Links(), 1);
        EXPECT_EQ(Text("SELECT ID_DEVOLUCAO_PEDIDO FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR"),
                  std::to_string(static_cast<long long>(tela_.v_IdDevolucaoPedido)))
            << "linked to the return the update recorded";
        d.Click("SpeedButton2"); // now "&Concluir"
    });
    EXPECT_TRUE(dialogs.Done());
    // The wizard marked the host's return as finished.
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    EXPECT_NE(Retrato(), antes);
    // Finishing did not end the host's transaction.
    EXPECT_TRUE(db->InTransaction()) << "the host ends it";
    ConfereDevolucao();
    db->Rollback();
    // After the rollback the snapshot equals the one taken before the run.
    EXPECT_EQ(Retrato(), antes);
}

// The refund screen closed unsaved after the update: Next and Cancel are
// offered, never the update again, not even by a click by code.
TEST_F(AssistenteDoInicio, AKindSevenRefundClosedUnsavedLeavesTheReturnRecordedOnce) {
    Abre(501, 7);
    Comeca([&](FormDriver& d) {
        Atualiza(d);
        // The id the update recorded, checked again after the click by code.
        const double id = tela_.v_IdDevolucaoPedido;
        Refund("");
        d.Click("SpeedButton2");
        EXPECT_EQ(Links(), 0);
        // The update and the back button are off once the return is recorded.
        EXPECT_FALSE(Ativo("B_GerarPedido"));
        EXPECT_FALSE(Ativo("SpeedButton1"));
        EXPECT_TRUE(Ativo("SpeedButton2"));
        EXPECT_TRUE(Ativo("B_Cancelar0"));
        EXPECT_EQ(w_->SpeedButton2->Caption(), "&Avançar");

        // A click by code on the update records no second return.
        w_->B_GerarPedido->Click();
        EXPECT_DOUBLE_EQ(tela_.v_IdDevolucaoPedido, id) << "the recorded return kept";
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 1);
        // Item 511's returned quantity is still 5 after that click.
        EXPECT_EQ(Text("SELECT printf('%g', QUANTIDADE_DEVOLVIDA) FROM ZANTO_VEN.ITEM_PEDIDO WHERE "
                       "SEQUENCIAL_ITEM_PEDIDO = 511"),
                  "5");
        EXPECT_FALSE(Ativo("B_GerarPedido"));

        // Next again: the refund offered once more, saved once.
        Refund("DEV-7B");
        d.Click("SpeedButton2");
        EXPECT_EQ(Links(), 1);
        d.Click("SpeedButton2"); // now "&Concluir"
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    ConfereDevolucao();
    db->Rollback();
}

// Kind 1: update, new order typed and re-invoiced, manual quantities skipped, then the refund from
// the choice page.
TEST_F(AssistenteDoInicio, AReInvoicingTypesItsNewOrderThenRefundsAndTheHostsRollbackLeavesNothing) {
    Abre(501, 1);
    const std::string antes = Retrato();
    Comeca([&](FormDriver& d) {
        Atualiza(d);
        d.Click("SpeedButton2");
        // For kind 1, Next leads to the new-order page.
        ASSERT_EQ(w_->PaginaAtual(), "Pagina4");
        dialogs.Modal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
            // The header goes on the wizard's Q_Pedido, which the entry screen edits.
            CabecalhoPassos(w_->Q_Pedido);
            FormDriver e(f);
            // b_adiciona brings in the returned items. Rows with no unit price get 6.4 so the save
            // accepts them.
            e.Click("b_adiciona");
            // The returned boxes come without a price: priced here.
            TQuery& i = f.Q_Item_Pedido;
            for (i.First(); !i.Eof(); i.Next()) {
                if (i.FieldByName("VALOR_UNITARIO").AsFloat() > 0) continue;
                i.Edit();
                i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.4);
                i.Post();
            }
            e.Click("B_Grava");
            // B_Grava has saved the order. mrOk is the handler's result for the entry screen.
            return mrOk;
        });
        d.Click("b_Pedido");
        // The new order's number, as the wizard recorded it after the entry.
        const std::string novo = std::to_string(static_cast<long long>(w_->pedido));
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + novo), 1);
        // Both returned products are on the new order, each with a price above zero.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE VALOR_UNITARIO > 0 AND "
                         "SEQUENCIAL_PEDIDO = " +
                         novo),
                  2)
            << "both returned products, priced";
        // The re-invoicing row links the recorded return to the new order, for example
        // "<id>:<order>".
        EXPECT_EQ(Text("SELECT ID_DEVOLUCAO_PEDIDO || ':' || SEQUENCIAL_PEDIDO FROM "
                       "ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"),
                  std::to_string(static_cast<long long>(tela_.v_IdDevolucaoPedido)) + ":" + novo);
        // Key 0 now lists only the new order, the one the packing list will use.
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(DISTINCT NUMERO) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"), novo)
            << "the return's orders for the packing list";
        d.Click("SpeedButton15");
        // SpeedButton15 leads to page 8, and SpeedButton23 from there to the choice page.
        ASSERT_EQ(w_->PaginaAtual(), "Pagina8");
        d.Click("SpeedButton23");
        ASSERT_EQ(w_->PaginaAtual(), "Pagina11");
        d.Choose("cxRadioGroup1", 1);
        Refund("DEV-RF");
        d.Click("SpeedButton42");
        EXPECT_EQ(Links(), 1);
        d.Click("SpeedButton42"); // now "&Concluir"
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    EXPECT_NE(Retrato(), antes);
    EXPECT_TRUE(db->InTransaction()) << "the host ends it";
    ConfereDevolucao();
    db->Rollback();
    EXPECT_EQ(Retrato(), antes);
}

// Kind 8: the abatement order is chosen in the lookup, the update records it, and the instruction
// step is cancelled as it shows.
TEST_F(AssistenteDoInicio, AnAbatementReturnTakesTheOrderChosenInTheLookup) {
    Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
         "VALUES (1, 504)");
    Abre(501, 8);
    const std::string antes = Retrato();
    Comeca([&](FormDriver& d) {
        EXPECT_EQ(w_->PaginaAtual(), "Pagina10");
        dialogs.Modal<shell::TF_PesquisaGlobal2>([](shell::TF_PesquisaGlobal2& p) {
            // Locate moves the lookup to 504's row before B_OK takes it.
            EXPECT_TRUE(p.Query.Locate("Pedido", {Variant(504)}));
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.Click("SpeedButton38");
        // Next from the abatement page leads to the reason entry and then the update.
        d.Click("SpeedButton39");
        Atualiza(d);
        // The recorded return carries 504 as its abatement order.
        EXPECT_EQ(Text("SELECT SEQUENCIAL_PEDIDO_ABATIMENTO FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), "504");
        d.Click("SpeedButton2");
        EXPECT_EQ(w_->PaginaAtual(), "Pagina5");
        dialogs.Modal<settlement::TF_Instrucao_Titulo>(
            [](settlement::TF_Instrucao_Titulo&) { return mrCancel; });
        d.Click("SpeedButton4"); // the instruction screen, closed as it shows
        // With the instruction cancelled, SpeedButton8 finishes the wizard.
        d.Click("SpeedButton8");
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    ConfereDevolucao();
    db->Rollback();
    EXPECT_EQ(Retrato(), antes);
}

// ---- whole returns, every row compared -----------------------------------------------------

// The returned order's shipped boxes: three of product 101 on item 511, two
// of 102 on 512.
const char* const kDoInicioCaixas = R"(
INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA,
    DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM, DISTRIBUIDO, ID_LOTE_VALIDADE,
    ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO, LIBERADO, USUARIO_CRIACAO) VALUES
    (1, 511, 31, 18.2, 7001, 46025, 101, 1, 46028, 0.4, 0, 41, 51, 3, 0, 'EXPEDICAO'),
    (2, 511, 31, 18.4, 7002, 46025, 101, 1, 46028, 0.4, 0, 41, 51, 3, 0, 'EXPEDICAO'),
    (3, 511, 32, 17.9, 7003, 46026, 101, 1, 46028, 0.4, 0, 41, 51, 3, 0, 'EXPEDICAO'),
    (4, 512, 33, 10.5, 7004, 46026, 102, 1, 46028, 0.2, 0, 42, 52, 3, 0, 'EXPEDICAO'),
    (5, 512, 33, 10.1, 7005, 46026, 102, 1, 46028, 0.2, 0, 42, 52, 3, 0, 'EXPEDICAO');
)";

// Adds a full-database row dump so the host's rollback can be checked row by row, and a scripted
// instruction screen for the steps that instruct a title.
class AssistenteDeponta : public AssistenteDoInicio {
protected:
    // Every row of every table of every schema, sorted: what the host's
    // rollback must give back whole. Sequences are left out: as on the
    // host's database, a value drawn is not given back by a rollback.
    std::vector<std::string> DumpDeponta() {
        // Runs one query and gives each row as its columns' text, each followed by '|', with NULL
        // written "~". A row (1, NULL) becomes "1|~|".
        auto linhas = [this](const std::string& sql) {
            std::vector<std::string> r;
            sqlite3_stmt* st = nullptr;
            // A query that does not prepare fails the test and gives no rows, so the dump has a
            // gap instead of stopping.
            if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
                return r;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string l;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const unsigned char* t = sqlite3_column_text(st, i);
                    l += (t ? reinterpret_cast<const char*>(t) : "~") + std::string("|");
                }
                r.push_back(l);
            }
            sqlite3_finalize(st);
            return r;
        };
        std::vector<std::string> dump;
        // Each schema name comes back as "name|". The trailing '|' is cut off, so "main|" becomes
        // "main".
        for (const std::string& banco : linhas("SELECT name FROM pragma_database_list ORDER BY name")) {
            const std::string esquema = banco.substr(0, banco.size() - 1);
            // The temp schema's tables are left out of the dump.
            if (esquema == "temp") continue;
            for (const std::string& t : linhas("SELECT name FROM \"" + esquema +
                                               "\".sqlite_master WHERE type = 'table' ORDER BY name")) {
                const std::string tabela = t.substr(0, t.size() - 1);
                if (tabela == "ORA_SEQUENCE") continue;
                std::vector<std::string> r = linhas("SELECT * FROM \"" + esquema + "\".\"" + tabela + "\"");
                // Sorting each table's rows makes the dump independent of the order rows are
                // stored in.
                std::sort(r.begin(), r.end());
                for (const std::string& l : r)
                    dump.push_back(esquema + "." + tabela + ": " + l);
            }
        }
        // std::set_difference needs both ranges sorted, so the whole dump is sorted.
        std::sort(dump.begin(), dump.end());
        return dump;
    }
    // The rows only one of the two dumps holds, each marked with its side.
    static std::string DiferencaDeponta(const std::vector<std::string>& antes,
                                        const std::vector<std::string>& depois) {
        std::vector<std::string> so_antes, so_depois;
        // Rows that appear a different number of times on each side also show up, counted by how
        // many each side holds.
        std::set_difference(antes.begin(), antes.end(), depois.begin(), depois.end(),
                            std::back_inserter(so_antes));
        std::set_difference(depois.begin(), depois.end(), antes.begin(), antes.end(),
                            std::back_inserter(so_depois));
        std::string r;
        for (const std::string& l : so_antes)
            r += "- " + l + "\n";
        for (const std::string& l : so_depois)
            r += "+ " + l + "\n";
        return r;
    }
    // The instruction screen as the step opened it: the first listed title
    // given the preset instruction, confirmed, the screen closed.
    void UmaInstrucao(const std::vector<int>& titulos) {
        // titulos is copied into the handler, which runs after UmaInstrucao has returned.
        dialogs.Modal<settlement::TF_Instrucao_Titulo>([&, titulos](settlement::TF_Instrucao_Titulo& t) {
            std::vector<int> listados;
            for (t.Q_Titulo.First(); !t.Q_Titulo.Eof(); t.Q_Titulo.Next())
                listados.push_back(t.Q_Titulo.FieldByName("Chave").AsInteger());
            EXPECT_EQ(listados, titulos);
            // Back to the first title after the count, with the grid's selection cleared.
            t.Q_Titulo.First();
            t.DBGrid1->ClearSelection();
            // The detail's handler is queued before B_Adiciona opens that screen. The confirmation
            // notice is queued before B_Confirmar shows it.
            dialogs.Modal<settlement::TF_Instrucao_Titulo_Detalhe>(
                [](settlement::TF_Instrucao_Titulo_Detalhe& d) {
                    FormDriver(d).Click("B_OK");
                    return mrNone;
                });
            FormDriver(t).Click("B_Adiciona");
            dialogs.Message(MsgDlgType::Information, "Operação confirmada !");
            FormDriver(t).Click("B_Confirmar");
            return mrOk;
        });
    }
};

// A full kind-1 return with five shipped boxes. The boxes move to the new order and a refund is
// saved, then the rollback must give every row back.
TEST_F(AssistenteDeponta, AFullReInvoicingMovesItsBoxesToTheNewOrderRefundsAndTheRollbackGivesEveryRowBack) {
    // Five boxes of 501: three of product 101 on item 511, two of 102 on 512. They are written
    // before the return opens.
    Exec(kDoInicioCaixas);
    Abre(501, 1, true);
    // The dump is taken after the host's transaction began, so the rollback must return to exactly
    // it.
    const std::vector<std::string> antes = DumpDeponta();
    std::string novo;
    Comeca([&](FormDriver& d) {
        Atualiza(d);
        // A full re-invoicing return is recorded with kind R.
        EXPECT_EQ(
            Text("SELECT TIPO_DEVOLUCAO FROM ZANTO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = " + Id()),
            "R");
        EXPECT_EQ(ItensDaDevolucao(), ItensListados("-")) << "every returned item, in full";
        d.Click("SpeedButton2");
        ASSERT_EQ(w_->PaginaAtual(), "Pagina4");
        dialogs.Modal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
            CabecalhoPassos(w_->Q_Pedido);
            FormDriver e(f);
            e.Click("b_adiciona");
            TQuery& i = f.Q_Item_Pedido;
            for (i.First(); !i.Eof(); i.Next()) {
                if (i.FieldByName("VALOR_UNITARIO").AsFloat() > 0) continue;
                i.Edit();
                i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.4);
                i.Post();
            }
            e.Click("B_Grava");
            return mrOk;
        });
        d.Click("b_Pedido");
        novo = std::to_string(static_cast<long long>(w_->pedido));
        // If no new order was recorded, the case stops here.
        ASSERT_GT(w_->pedido, 0);
        // One packing list holding the new order, as the close attached it.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ROMANEIO R JOIN ZANTO_VEN.PEDIDO P ON "
                         "P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO WHERE P.ORDEM_CARREGAMENTO = 0 AND "
                         "P.SEQUENCIAL_PEDIDO = " +
                         novo),
                  1);
        d.Click("SpeedButton15");
        ASSERT_EQ(w_->PaginaAtual(), "Pagina8");
        // The two box-transfer questions are queued, answered Yes, and the first names both order
        // numbers.
        dialogs
            .Message(MsgDlgType::Confirmation,
                     "Deseja exportar todas as caixas do pedido origem (501) para o pedido destino (" + novo +
                         ") gerado?",
                     mrYes)
            .Message("Deseja transferir todas caixas e atualizar as quantidades", mrYes);
        d.Click("SpeedButton22");
        // All five boxes now belong to the new order's item of the same product.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE L JOIN ZANTO_VEN.ITEM_PEDIDO I ON "
                         "I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PRODUTO = "
                         "L.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = " +
                         novo),
                  5)
            << "every box on the new order's item of its product";
        // No box is left on the returned order's items.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN "
                         "(511, 512)"),
                  0);
        d.Click("SpeedButton23");
        ASSERT_EQ(w_->PaginaAtual(), "Pagina11");
        d.Choose("cxRadioGroup1", 1);
        Refund("DEV-RFI");
        d.Click("SpeedButton42");
        // The link, the title number and the supplier as "<id>|DEV-RFI|23".
        EXPECT_EQ(Text("SELECT L.ID_DEVOLUCAO_PEDIDO || '|' || T.NUMERO_TITULO || '|' || T.CODIGO_FORNECEDOR "
                       "FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_PAGAR L JOIN ZANTO_FIN.TITULO_PAGAR T ON "
                       "T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR"),
                  Id() + "|DEV-RFI|23");
        d.Click("SpeedButton42"); // now "&Concluir"
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    // The host's active-wizard counter is back to 0 once the wizard finishes.
    EXPECT_EQ(tela_.v_AssistenteAtivo, 0);
    EXPECT_TRUE(db->InTransaction()) << "nothing on the path ended the host's transaction";
    ConfereDevolucao();
    db->Rollback();
    EXPECT_EQ(DiferencaDeponta(antes, DumpDeponta()), "");
}

// Kind 0 with an open title 1 on order 501. The instruction step gives it preset 71, and the
// rollback must return every row.
TEST_F(AssistenteDeponta, AReturnGivesTheOrdersOpenTitleItsInstructionAndTheRollbackGivesEveryRowBack) {
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, "
         "COMPLEMENTO) VALUES (71, 'ABATIMENTO DEVOLUÇÃO', 'V', 1)");
    // The partial preset is set to 71 for company 1 only.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_PARCIAL = 71 WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
         "VALUES (1, 501)");
    Abre(501, 0);
    const std::vector<std::string> antes = DumpDeponta();
    Comeca([&](FormDriver& d) {
        Atualiza(d);
        d.Click("SpeedButton2");
        // For kind 0, Next leads to the instruction page.
        ASSERT_EQ(w_->PaginaAtual(), "Pagina1");
        UmaInstrucao({1});
        d.Click("B_Instrucao");
        EXPECT_FALSE(settlement::F_Instrucao_Titulo) << "released";
        EXPECT_EQ(Text("SELECT I.CODIGO_INSTRUCAO_COBRANCA || '|' || D.ID_DEVOLUCAO_PEDIDO FROM "
                       "ZANTO_FIN.INSTRUCAO_TITULO I JOIN ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO D ON "
                       "D.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER WHERE "
                       "I.SEQUENCIAL_TITULO_RECEBER = 1"),
                  "71|" + Id())
            << "the preset instruction, related to the return";
        // Key 5 now holds title 1, the one that was instructed.
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(NUMERO) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 5"), "1");
        // A partial return is recorded with kind D.
        EXPECT_EQ(
            Text("SELECT TIPO_DEVOLUCAO FROM ZANTO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = " + Id()),
            "D");
        EXPECT_EQ(ItensDaDevolucao(), ItensListados("-"));
        ASSERT_TRUE(Ativo("SpeedButton3"));
        d.Click("SpeedButton3"); // "&Concluir"
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    EXPECT_TRUE(db->InTransaction());
    ConfereDevolucao(true);
    db->Rollback();
    EXPECT_EQ(DiferencaDeponta(antes, DumpDeponta()), "");
}

// Kind 8 with abatement order 504. The instruction goes to 504's title 1, not to 501's title 2.
TEST_F(AssistenteDeponta, AnAbatementReturnInstructsTheAbatementOrdersTitleAndTheRollbackGivesEveryRowBack) {
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, "
         "COMPLEMENTO) VALUES (73, 'ABATIMENTO OUTRA VENDA', 'V', 1)");
    // 73 is the preset for returns abated against another sale.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DEVOLUCAO_OUTRA_VENDA_S_ENVIO = 73 WHERE CODIGO_EMPRESA = 1");
    // 504 has the open title 1; the returned order's own title 2 is not
    // the one the abatement goes to.
    Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
         "VALUES (1, 504), (2, 501)");
    Abre(501, 8);
    const std::vector<std::string> antes = DumpDeponta();
    Comeca([&](FormDriver& d) {
        ASSERT_EQ(w_->PaginaAtual(), "Pagina10");
        dialogs.Modal<shell::TF_PesquisaGlobal2>([](shell::TF_PesquisaGlobal2& p) {
            EXPECT_TRUE(p.Query.Locate("Pedido", {Variant(504)}));
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.Click("SpeedButton38");
        d.Click("SpeedButton39");
        Atualiza(d);
        EXPECT_EQ(Text("SELECT TIPO_DEVOLUCAO || '|' || SEQUENCIAL_PEDIDO_ABATIMENTO FROM "
                       "ZANTO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = " +
                       Id()),
                  "O|504");
        // Each item names 504, for example "101:3:504".
        EXPECT_EQ(ItensDaDevolucao(), ItensListados("504")) << "each item's call names the abatement order";
        d.Click("SpeedButton2");
        ASSERT_EQ(w_->PaginaAtual(), "Pagina5");
        UmaInstrucao({1});
        d.Click("SpeedButton4");
        // A single instruction, title 1 with code 73, as "1:73".
        EXPECT_EQ(
            Text("SELECT GROUP_CONCAT(I.SEQUENCIAL_TITULO_RECEBER || ':' || I.CODIGO_INSTRUCAO_COBRANCA) "
                 "FROM ZANTO_FIN.INSTRUCAO_TITULO I JOIN ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO D ON "
                 "D.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER WHERE "
                 "D.ID_DEVOLUCAO_PEDIDO = " +
                 Id()),
            "1:73")
            << "the abatement order's title, not the returned order's";
        ASSERT_TRUE(Ativo("SpeedButton8"));
        d.Click("SpeedButton8"); // "&Concluir"
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    EXPECT_TRUE(db->InTransaction());
    ConfereDevolucao(true);
    db->Rollback();
    EXPECT_EQ(DiferencaDeponta(antes, DumpDeponta()), "");
}

// ---- what the instruction steps will hand their screen -------------------------------------

TEST_F(AssistentePassos, TheInstructionsOrderAndPresetFollowTheReturn) {
    // Four instructions with no complement type. The parameters then map partial, full,
    // classification and bonus to them, and leave the other-sale preset empty.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES "
         "(61, 'CONCEDER ABATIMENTO'), (62, 'BAIXAR TÍTULO'), (63, 'CLASSIFICAR'), (64, 'PRORROGAR')");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_PARCIAL = 61, CODIGO_INSTRUCAO_INTEGRAL = 62, "
         "CLASSIFICACAO_SEM_ENVIO = 63, CODIGO_BONIFICACAO = 64, DEVOLUCAO_OUTRA_VENDA_S_ENVIO = NULL "
         "WHERE CODIGO_EMPRESA = 1");
    // Each case gives the opening's arguments, the preset expected on the partial and the
    // full-return pages, and the order whose titles the partial page lists.
    struct {
        double pedido;
        int tipo;
        bool integral, quebra;
        const char* preset;         // "" none; "-" a rule whose column is empty
        const char* presetIntegral; // the full-return page's
        double pedidoInstrucao;
    } casos[] = {
        {501, 0, false, false, "61 CONCEDER ABATIMENTO", "61 CONCEDER ABATIMENTO", 501},
        {501, 0, true, true, "63 CLASSIFICAR", "62 BAIXAR TÍTULO", 501},
        {501, 1, true, true, "62 BAIXAR TÍTULO", "62 BAIXAR TÍTULO", 501},
        {501, 3, false, false, "64 PRORROGAR", "", 501},
        {501, 7, false, false, "", "", 501},
        {501, 8, false, false, "-", "", 501},
        {503, 0, false, false, "61 CONCEDER ABATIMENTO", "61 CONCEDER ABATIMENTO", 504}, // grouped
    };
    // No preset gives "". A preset with an empty code gives "-". Otherwise it gives code and
    // description, for example "61 CONCEDER ABATIMENTO".
    auto texto = [](const std::optional<TF_DevolucaoMercadoriaAssistente::InstrucaoPreset>& p) {
        if (!p) return std::string();
        return p->codigo.empty() ? std::string("-") : p->codigo + " " + p->descricao;
    };
    for (const auto& c : casos) {
        AbreDevolucaoPedido(tela_, c.pedido, c.tipo, c.integral, c.quebra);
        // The same wizard serves every case, so the kind and abatement order are cleared to keep
        // each case from seeing the last one's.
        w_->tipo_devolucao.clear();
        w_->sequencial_pedido_abatimento = 0;
        EXPECT_EQ(texto(w_->Preset(false)), c.preset) << "kind " << c.tipo;
        EXPECT_EQ(texto(w_->Preset(true)), c.presetIntegral) << "kind " << c.tipo;
        // 503 was grouped under 504, so its partial page uses 504's titles. The full page always
        // uses the returned order's.
        EXPECT_DOUBLE_EQ(w_->PedidoDaInstrucao(false), c.pedidoInstrucao) << c.pedido;
        EXPECT_DOUBLE_EQ(w_->PedidoDaInstrucao(true), c.pedido) << "the full return: the returned order";
    }
    // After the update of an abatement return: the abatement order's titles.
    w_->tipo_devolucao = "O";
    w_->sequencial_pedido_abatimento = 504;
    EXPECT_DOUBLE_EQ(w_->PedidoDaInstrucao(false), 504);
}

} // namespace
} // namespace zanto::goods_returns
