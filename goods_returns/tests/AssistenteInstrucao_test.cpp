// The goods-return wizard's instruction steps over the real instruction
// screen, inside the host's transaction: the order whose titles it lists,
// the preset instruction, the controls each step locks, the payable button
// the ordinary step turns off, and the release after the screen closes.
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/host_devolucao.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "shell/U_PesquisaGlobal.h"

#include <gtest/gtest.h>

#include <iostream>

namespace zanto::goods_returns {
namespace {

using settlement::F_Instrucao_Titulo;
using settlement::TF_Instrucao_Titulo;
using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

using zanto::testing::Foto;

// Fixture for the instruction steps. Every test runs against the returns seed with the host screen
// tela_ as the wizard's context. Errors that reach the application's exception hook are collected
// in erros_ rather than shown, and any still there at TearDown fail the test.
class AssistenteInstrucao : public hostdb::testing::StandInTest {
protected:
    // The connection the base fixture works on is opened from the returns seed, so orders 503 and
    // 504 and their titles are present.
    sqlite3* OpenConnection() override { return hostdb::testing::ReturnsSeed().Open(); }
    void SetUp() override {
        StandInTest::SetUp();
        // The previous handler is kept so TearDown can put it back. The new handler captures this,
        // so it must not stay installed once the fixture is gone.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        // The global lookups are created here and released in TearDown only after the wizard is
        // freed, the reverse of the order they were set up in.
        shell::CriaPesquisasGlobais();
        // Instructions 71 and 72 are inserted, then the parameters are pointed at them: 71 for a
        // partial return, 72 for a full one. The case table in the first test expects exactly
        // these codes and descriptions in the screen's edit and label.
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
             "TIPO_COMPLEMENTO, "
             "COMPLEMENTO) VALUES (71, 'ABATIMENTO DEVOLUÇÃO', 'V', 1), (72, 'BAIXA DEVOLUÇÃO', 'V', 1)");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_PARCIAL = 71, CODIGO_INSTRUCAO_INTEGRAL = 72");
        // The grouping order 504's invoice also carries the open title 1.
        Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_PEDIDO) "
             "VALUES (1, 504)");
        // The wizard is created without an owner, and its context is set before any page runs,
        // because the steps read the return from tela_.
        w_ = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        w_->contexto = &tela_;
    }
    void TearDown() override {
        w_->Free();
        shell::LiberaPesquisasGlobais();
        // An error a test did not consume through erros_.clear() becomes a failure here, after the
        // test body has ended.
        for (const std::string& e : erros_)
            ADD_FAILURE() << "unexpected error: " << e;
        Application()->OnException = antes_;
        // A test that stops early on a failed ASSERT skips its own Rollback. This one leaves no
        // open transaction for the base TearDown.
        if (db->InTransaction()) db->Rollback();
        StandInTest::TearDown();
    }
    // Registers the wizard's modal script before ShowModal runs it. The script selects the page,
    // lets drive act, then queues the answer Yes to the discard warning and cancels, so the wizard
    // closes without finishing.
    void NaPaginaInstrucao(int pagina, const std::function<void(FormDriver&)>& drive) {
        dialogs.Modal<TF_DevolucaoMercadoriaAssistente>([&](TF_DevolucaoMercadoriaAssistente& f) {
            f.Notebook1->SetPageIndex(pagina);
            FormDriver d(f);
            drive(d);
            dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrYes);
            return mrCancel;
        });
        w_->ShowModal();
    }
    // Walks Q_Titulo from the first row, collecting each row's "Chave" in order. The cursor is
    // left at Eof.
    static std::vector<int> Chaves(TF_Instrucao_Titulo& t) {
        std::vector<int> r;
        for (t.Q_Titulo.First(); !t.Q_Titulo.Eof(); t.Q_Titulo.Next())
            r.push_back(t.Q_Titulo.FieldByName("Chave").AsInteger());
        return r;
    }

    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    TF_DevolucaoMercadoria tela_;
    TF_DevolucaoMercadoriaAssistente* w_ = nullptr;
    ScriptedResponder dialogs;
};

TEST_F(AssistenteInstrucao, EachStepListsItsOrdersTitlesWithThePresetAndItsLocks) {
    const struct {
        const char* botao;
        int pagina;
        bool integral;   // the extent of the return
        bool passoTotal; // the full-return page's step
        std::vector<int> titulos;
        const char *codigo, *descricao;
    } kPassosInstrucao[] = {
        // 503 was invoiced through 504, whose invoice carries title 1.
        {"B_Instrucao", 1, false, false, {1}, "71", "ABATIMENTO DEVOLUÇÃO"},
        {"SpeedButton4", 5, true, false, {1}, "72", "BAIXA DEVOLUÇÃO"},
        {"SpeedButton33", 9, false, false, {1}, "71", "ABATIMENTO DEVOLUÇÃO"},
        // The full-return step lists the returned order's own titles.
        {"SpeedButton6", 2, true, true, {}, "72", "BAIXA DEVOLUÇÃO"},
    };
    // Each case opens the return on order 503 and ends with a rollback, so every case starts from
    // what SetUp left.
    for (const auto& c : kPassosInstrucao) {
        SCOPED_TRACE(c.botao);
        AbreDevolucaoPedido(tela_, 503, 0, c.integral, false);
        // The transaction begins after the return is opened, the same order the host uses.
        db->StartTransaction();
        NaPaginaInstrucao(c.pagina, [&](FormDriver& d) {
            // SpeedButton37 is switched on first so the later check shows that the step itself
            // turned it off.
            w_->SpeedButton37->setEnabled(true);
            dialogs.Modal<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo& t) {
                EXPECT_EQ(t.Owner(), w_) << "owned by the wizard";
                EXPECT_TRUE(t.devolucao);
                EXPECT_EQ(Chaves(t), c.titulos);
                EXPECT_EQ(t.Edit_Instrucao->Text(), c.codigo);
                EXPECT_EQ(t.Lb_Instrucao->Caption(), c.descricao);
                EXPECT_EQ(t.retorno.idDevolucao, tela_.v_IdDevolucaoPedido);
                // ComboBox1, ComboBox2 and B_Pesquisa must be off in every step. The next three
                // controls are on only in the full-return step (passoTotal).
                for (QWidget* w : std::initializer_list<QWidget*>{t.ComboBox1, t.ComboBox2, t.B_Pesquisa})
                    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                for (QWidget* w :
                     std::initializer_list<QWidget*>{t.CheckBox1, t.DBLookupComboBox1, t.b_seleciona})
                    EXPECT_EQ(w->isEnabled(), c.passoTotal) << w->objectName().toStdString();
                if (std::string(c.botao) == "B_Instrucao") Foto(t, "TF_Instrucao_Titulo_Devolucao");
                return mrCancel;
            });
            d.Click(c.botao);
            // The screen's global pointer is cleared once it closes, whether it was cancelled or
            // not.
            EXPECT_FALSE(F_Instrucao_Titulo) << "released";
            if (!c.passoTotal) {
                EXPECT_FALSE(w_->SpeedButton37->isEnabled()) << "the payable refund waits";
            }
        });
        // The wizard was closed by Cancel with Yes. An open transaction here shows that neither
        // the step nor the cancel committed or rolled it back.
        EXPECT_TRUE(db->InTransaction()) << "the host's transaction stays open";
        db->Rollback();
    }
}

// The titles' view gone: each instruction step fails inside its screen, the
// screen is released, the page buttons are set as after a normal end and the
// error reaches the error display once; the host's transaction stays.
TEST_F(AssistenteInstrucao, AFailingInstructionScreenIsReleasedWithThePageButtonsOfANormalEnd) {
    const struct {
        const char* botao;
        int pagina;
        std::vector<const char*> ativos, inativos;
    } kFalhasInstrucao[] = {
        {"B_Instrucao",
         1,
         {"SpeedButton34", "SpeedButton3", "SpeedButton8"},
         {"SpeedButton35", "SpeedButton5"}},
        {"SpeedButton4",
         5,
         {"SpeedButton34", "SpeedButton3", "SpeedButton8"},
         {"SpeedButton35", "SpeedButton5"}},
        {"SpeedButton33",
         9,
         {"SpeedButton34", "SpeedButton3", "SpeedButton8"},
         {"SpeedButton35", "SpeedButton5"}},
        {"SpeedButton6", 2, {"SpeedButton7"}, {"SpeedButton9"}},
    };
    // The view is dropped before any transaction starts, so each case's rollback keeps it dropped
    // and all four steps hit the same failure.
    Exec("DROP VIEW ZANTO_FIN.V_TITULO_RECEBER");
    for (const auto& c : kFalhasInstrucao) {
        SCOPED_TRACE(c.botao);
        AbreDevolucaoPedido(tela_, 503, 0, true, false);
        db->StartTransaction();
        NaPaginaInstrucao(c.pagina, [&](FormDriver& d) {
            // The buttons are set to the opposite of what a normal end leaves. The checks after
            // the click then pass only if the failing step reset them.
            for (const char* b : c.ativos)
                w_->findChild<TSpeedButton*>(b)->setEnabled(false);
            for (const char* b : c.inativos)
                w_->findChild<TSpeedButton*>(b)->setEnabled(true);
            d.Click(c.botao);
            EXPECT_FALSE(F_Instrucao_Titulo) << "released after the error";
            for (const char* b : c.ativos)
                EXPECT_TRUE(w_->findChild<TSpeedButton*>(b)->isEnabled()) << b;
            for (const char* b : c.inativos)
                EXPECT_FALSE(w_->findChild<TSpeedButton*>(b)->isEnabled()) << b;
            // Exactly one error must reach the handler. The list is cleared so TearDown does not
            // report it a second time.
            ASSERT_EQ(erros_.size(), 1u);
            EXPECT_NE(erros_[0].find("V_TITULO_RECEBER"), std::string::npos) << erros_[0];
            erros_.clear();
        });
        EXPECT_TRUE(db->InTransaction()) << "the host's transaction stays open";
        db->Rollback();
    }
}

// Kind 5 has no preset instruction, so the screen's code edit stays empty. There is no rollback
// here; TearDown takes care of it.
TEST_F(AssistenteInstrucao, AKindWithoutPresetLeavesTheCodeAsTheScreenShowsIt) {
    AbreDevolucaoPedido(tela_, 503, 5, false, false);
    db->StartTransaction();
    NaPaginaInstrucao(5, [&](FormDriver& d) {
        dialogs.Modal<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo& t) {
            EXPECT_EQ(t.Edit_Instrucao->Text(), "");
            return mrCancel;
        });
        d.Click("SpeedButton4");
    });
}

} // namespace
} // namespace zanto::goods_returns
