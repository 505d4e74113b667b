// The return-reason register over the goods returns' seed: a new reason's
// defaults saved right after typing, the weight-loss flag one way only, an
// inactive reason leaving the active list, the "Sim"/"Não" columns after
// each post, a used reason kept, and the register opened from the wizard.
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/U_MotivoDevolucao.h"
#include "goods_returns/U_MotivoDevolucaoDetalhe.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include "hostdb/testing/fixture.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <iostream>

namespace zanto::goods_returns {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

using zanto::testing::Foto;

// Each test drives the reason list through scripted modal dialogs. SetUp sends exceptions raised
// by the forms into erros_, and TearDown puts the previous handler back and frees the list form
// that a test left behind.
class MotivoDevolucaoRegistro : public hostdb::testing::ReturnsSeedTest {
protected:
    void SetUp() override {
        ReturnsSeedTest::SetUp();
        // The handler in place before the test is kept here so that TearDown can restore it;
        // otherwise the lambda would outlive the fixture it captures.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
    }
    void TearDown() override {
        // The null check covers tests that never created the list and tests whose flow already
        // released it, such as the wizard test.
        if (F_MotivoDevolucao) F_MotivoDevolucao->Free();
        Application()->OnException = antes_;
        ReturnsSeedTest::TearDown();
    }
    // The list as the wizard shows it; `drive` runs while it is shown.
    void Lista(std::function<void(TF_MotivoDevolucao&, FormDriver&)> drive) {
        // CreateForm fills the global F_MotivoDevolucao. The handler is registered before
        // ShowModal so the responder takes over the modal show, runs `drive` and then closes the
        // list with mrCancel.
        CreateForm(nullptr, F_MotivoDevolucao);
        dialogs.Modal<TF_MotivoDevolucao>([&](TF_MotivoDevolucao& l) {
            FormDriver d(l);
            drive(l, d);
            return mrCancel;
        });
        F_MotivoDevolucao->ShowModal();
    }
    // Builds one "code:weight loss:confirm " entry per row, with a trailing space, for example
    // "1:Não:Sim 2:Sim:Sim ". It leaves the cursor at Eof, so a caller must Locate again before
    // opening a row.
    static std::string Linhas(TQuery& q) {
        std::string s;
        for (q.First(); !q.Eof(); q.Next())
            s += q.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").AsString() + ":" +
                 q.FieldByName("DESCRICAO_QUEBRA_PESO").AsString() + ":" +
                 q.FieldByName("DESCRICAO_CONFIRMAR").AsString() + " ";
        return s;
    }
    // Reads one stored reason as description|weight loss|confirm|active|sector, with a null sector
    // shown as an empty field. For example, "EMBALAGEM VIOLADA|0|1|1|3".
    std::string Motivo(int codigo) {
        return Text(
            "SELECT DESCRICAO || '|' || QUEBRA_PESO || '|' || CONFIRMAR_MOTIVO || '|' || ATIVO || '|' || "
            "COALESCE(ID_SETOR_OCORRENCIA_DEVOLUCAO, '') FROM ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE "
            "CODIGO_MOTIVO_DEVOLUCAO_VENDA = " +
            std::to_string(codigo));
    }

    // Answers each modal form and message with the handler registered for it, so dialogs opened
    // inside a `drive` run while the list is shown.
    ScriptedResponder dialogs;
    std::function<void(TObject*, const std::exception&)> antes_;
    // Holds the messages of exceptions that reach the application handler; tests check how many
    // there are and what they say.
    std::vector<std::string> erros_;
};

TEST_F(MotivoDevolucaoRegistro, ANewReasonStartsActiveConfirmedAndNoWeightLoss) {
    Lista([&](TF_MotivoDevolucao& l, FormDriver& d) {
        // Index 0 is the active-only view. Reason 3 is missing from the list because it is
        // inactive; it shows up only under index 1 in AnInactiveReasonLeavesTheActiveList.
        EXPECT_EQ(l.rdgAtivos->ItemIndex(), 0) << "Ativo preselected";
        EXPECT_EQ(Linhas(l.Q_MotivoDevolucao), "1:Não:Sim 2:Sim:Sim 4:Não:Sim ");
        // The detail handler has to be registered before B_Novo is clicked, because the click
        // opens the detail modally.
        dialogs.Modal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& f) {
            FormDriver r(f);
            EXPECT_EQ(r.ActiveName(), "DBEdit1");
            // The proposed code 1001 is the code that appears as the new row in the list below and
            // in the stored-row check at the end.
            EXPECT_EQ(r.Text("E_Codigo"), "1001");
            EXPECT_FALSE(r.IsChecked("ckbQuebraPeso"));
            EXPECT_TRUE(r.IsChecked("ckbConfirmar"));
            EXPECT_TRUE(r.IsChecked("ckbAtivo"));
            EXPECT_TRUE(f.ckbQuebraPeso->isEnabled());
            r.Choose("cmbSetorOcorrenciaDevolucao", "QUALIDADE");
            r.TypeAndStay("DBEdit1", "EMBALAGEM VIOLADA");
            r.Click("B_Grava");
            return mrNone;
        });
        // When the click returns, the detail has been saved and closed, and the list has already
        // been re-read with the new row.
        d.Click("B_Novo");
        EXPECT_EQ(Linhas(l.Q_MotivoDevolucao), "1:Não:Sim 2:Sim:Sim 4:Não:Sim 1001:Não:Sim ");
    });
    // Choosing the sector "QUALIDADE" is stored as sector id 3, and the defaults are stored as
    // weight loss 0, confirm 1 and active 1.
    EXPECT_EQ(Motivo(1001), "EMBALAGEM VIOLADA|0|1|1|3");
}

// The list's grid takes no typing, with the right to change reasons or
// without it: nothing reaches the rows, and the save of a new reason writes
// that reason alone.
TEST_F(MotivoDevolucaoRegistro, TheListsGridTakesNoTypingAndASaveWritesOnlyItsOwnRow) {
    // First pass uses every right, second pass has the update right barred. Each pass saves one
    // new reason under its own description.
    for (const bool barrado : {false, true}) {
        SCOPED_TRACE(barrado ? "barred from changing" : "every right");
        Rights(hostdb::testing::kSeedUser, {.update = barrado});
        // The snapshot of reason 1 taken here is what the end of the pass compares against.
        const std::string antes = Motivo(1);
        Lista([&](TF_MotivoDevolucao& l, FormDriver& d) {
            EXPECT_TRUE(l.DBGrid1->ReadOnly());
            ASSERT_TRUE(l.Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", {Variant(1)}));
            // The typed cell must raise a nonfatal failure whose message mentions "cannot be
            // edited". Enter and Down then must leave the query in dsBrowse with the description
            // unchanged.
            EXPECT_NONFATAL_FAILURE(d.TypeCell("DBGrid1", 0, "DESCRICAO", "SEM DIREITO"), "cannot be edited");
            d.Key(VK_RETURN);
            d.Key(VK_DOWN);
            EXPECT_EQ(l.Q_MotivoDevolucao.State(), dsBrowse);
            EXPECT_EQ(l.Q_MotivoDevolucao.FieldByName("DESCRICAO").AsString(), "AVARIA NO TRANSPORTE");
            dialogs.Modal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& f) {
                FormDriver r(f);
                r.TypeAndStay("DBEdit1", barrado ? "LACRE ROMPIDO" : "PALETE QUEBRADO");
                r.Click("B_Grava");
                return mrNone;
            });
            d.Click("B_Novo");
        });
        // The list is freed here because the next pass's Lista creates it again.
        if (F_MotivoDevolucao) F_MotivoDevolucao->Free();
        EXPECT_EQ(Motivo(1), antes) << "reason 1 as it was";
    }
    // Exactly the two descriptions saved in the passes sit above code 1000, in sorted order, so
    // the barred pass still inserted its own row.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(DESCRICAO, ',') FROM (SELECT DESCRICAO FROM "
                   "ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA > 1000 ORDER BY 1)"),
              "LACRE ROMPIDO,PALETE QUEBRADO");
    EXPECT_TRUE(erros_.empty());
}

TEST_F(MotivoDevolucaoRegistro, AWeightLossReasonStaysOneAndTheColumnsFollowTheFlags) {
    Lista([&](TF_MotivoDevolucao& l, FormDriver& d) {
        // Reason 2 already counts as weight loss; it shows as "Sim" in the list's second column.
        l.Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", {Variant(2)});
        dialogs.Modal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& f) {
            EXPECT_FALSE(f.ckbQuebraPeso->isEnabled()) << "a weight-loss reason stays one";
            FormDriver(f).Click("B_Sair");
            return mrNone;
        });
        // B_Altera opens the detail on the row that Locate positioned.
        d.Click("B_Altera");
        l.Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", {Variant(1)});
        dialogs.Modal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& f) {
            FormDriver r(f);
            EXPECT_TRUE(f.ckbQuebraPeso->isEnabled());
            r.Check("ckbQuebraPeso", true);
            r.Check("ckbConfirmar", false);
            r.Click("B_Grava");
            return mrNone;
        });
        d.Click("B_Altera");
        // Row 1 now reads Sim:Não, which shows the columns are re-read after the post.
        EXPECT_EQ(Linhas(l.Q_MotivoDevolucao), "1:Sim:Não 2:Sim:Sim 4:Não:Sim ");
    });
    EXPECT_EQ(Motivo(1), "AVARIA NO TRANSPORTE|1|0|1|2");
}

TEST_F(MotivoDevolucaoRegistro, AnInactiveReasonLeavesTheActiveList) {
    Lista([&](TF_MotivoDevolucao& l, FormDriver& d) {
        l.Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", {Variant(4)});
        dialogs.Modal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& f) {
            FormDriver r(f);
            // Clearing Ativo and saving is what takes reason 4 out of the active view.
            r.Check("ckbAtivo", false);
            r.Click("B_Grava");
            return mrNone;
        });
        d.Click("B_Altera");
        EXPECT_EQ(Linhas(l.Q_MotivoDevolucao), "1:Não:Sim 2:Sim:Sim ");
        // Index 1 shows only the inactive reasons, here 3 and the reason 4 just deactivated.
        d.Choose("rdgAtivos", 1);
        EXPECT_EQ(Linhas(l.Q_MotivoDevolucao), "3:Não:Não 4:Não:Sim ");
        Foto(l, "TF_MotivoDevolucao");
    });
    EXPECT_EQ(Motivo(4), "PRODUTO FORA DA VALIDADE|0|1|0|3");
}

TEST_F(MotivoDevolucaoRegistro, AReasonAReturnUsedIsKept) {
    // A return order that refers to reason 1 makes deleting that reason violate a child-record
    // constraint.
    Exec("INSERT INTO ZANTO_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, "
         "CODIGO_MOTIVO_DEVOLUCAO) "
         "VALUES (1, 501, 1)");
    Lista([&](TF_MotivoDevolucao& l, FormDriver& d) {
        l.Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", {Variant(1)});
        // The confirmation question is answered Yes, so the delete is actually attempted.
        dialogs.Message("Deseja excluir registro?", mrYes);
        d.Click("B_Exclui");
    });
    EXPECT_EQ(erros_.size(), 1u);
    // ORA-02292 is Oracle's "child record found" error. It arrives as the only exception caught by
    // the handler.
    EXPECT_TRUE(!erros_.empty() && erros_[0].find("ORA-02292") != std::string::npos);
    EXPECT_EQ(Motivo(1), "AVARIA NO TRANSPORTE|0|1|1|2");
}

TEST_F(MotivoDevolucaoRegistro, TheWizardOpensTheRegisterFromItsReasonPage) {
    // The host screen serves as the wizard's context while the wizard runs.
    TF_DevolucaoMercadoria tela;
    auto* w = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
    w->contexto = &tela;
    // The handlers are nested: the wizard's handler registers the list's handler, and the list's
    // handler registers the detail's.
    dialogs.Modal<TF_DevolucaoMercadoriaAssistente>([&](TF_DevolucaoMercadoriaAssistente& f) {
        dialogs.Modal<TF_MotivoDevolucao>([&](TF_MotivoDevolucao& l) {
            EXPECT_TRUE(l.Q_MotivoDevolucao.Active());
            dialogs.Modal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& r) {
                r.resize(460, 200);
                Foto(r, "TF_MotivoDevolucaoDetalhe");
                FormDriver(r).Click("B_Sair");
                return mrNone;
            });
            FormDriver(l).Click("B_Altera");
            return mrCancel;
        });
        // SpeedButton21 opens the register modally. When it returns, the list has been released,
        // which the next check confirms.
        FormDriver(f).Click("SpeedButton21");
        EXPECT_FALSE(F_MotivoDevolucao) << "released afterwards";
        FormDriver(f).Click("SpeedButton13");
        return mrNone;
    });
    w->ShowModal();
    // The wizard was created with no owner, so the test frees it itself.
    w->Free();
}

} // namespace
} // namespace zanto::goods_returns
