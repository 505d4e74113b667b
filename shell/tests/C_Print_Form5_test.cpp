// TF_Print_Form5: its parts and texts, and the guard of View and Print: a
// second click while the first is still running does nothing, a failing
// handler leaves the buttons working, a value being typed is posted first.
#include "shell/C_Print_Form5.h"

#include "platform/core/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/translation.h"
#include "shell/C_Form5.h"

#include <gtest/gtest.h>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// A report-parameter dialog as the descendants write one: its View opens a
// window modally, its Print counts, and it has an edit to type into.
class TF_PrintTeste : public TF_Print_Form5 {
public:
    // Adds a typing target to the inherited client area. Its exit handler writes "exit;", which is
    // how TheValueBeingTypedIsPostedFirst sees the edit being left before the print runs.
    explicit TF_PrintTeste(TComponent* owner) : TF_Print_Form5(owner) {
        E_Parametro = new TEdit(ClientAreaWidget());
        E_Parametro->SetName("E_Parametro");
        ClientAreaWidget()->layout()->addWidget(E_Parametro);
        E_Parametro->OnExit = [this](TObject*) { log += "exit;"; };
    }
    // The base handler runs first and is expected to have set BotaoClicado by the time this body
    // runs. The modal window keeps this handler on the stack, so clicks made while it is open
    // reach the form during the first View.
    void B_VisualizaClick(TObject* Sender) override {
        TF_Print_Form5::B_VisualizaClick(Sender);
        log += "view;";
        EXPECT_TRUE(BotaoClicado);
        EXPECT_EQ(Sender, B_Visualiza);
        TF_Single_Form5* janela = Create<TF_Single_Form5>(this);
        janela->ShowModal();
        janela->Free();
    }
    // The line is logged before the throw, so a failing click still leaves "print;" in the log. It
    // also shows whether the guard was released on the exception path.
    void B_ImprimeClick(TObject* Sender) override {
        TF_Print_Form5::B_ImprimeClick(Sender);
        log += "print;";
        if (falha) throw Exception("sem impressora");
    }
    TEdit* E_Parametro;
    std::string log;
    bool falha = false;
};

class PrintForm : public ::testing::Test {
protected:
    // Show can move the focus into E_Parametro, so the focus is cleared and only then the log
    // emptied. Any "exit;" that clearing fires is dropped, and each test starts with an empty log
    // and no active control.
    void SetUp() override {
        form = Create<TF_PrintTeste>(nullptr);
        form->Show();
        form->SetActiveControl(nullptr);
        form->log.clear();
    }
    void TearDown() override { form->Free(); }
    TF_PrintTeste* form = nullptr;
};

// The default texts are Portuguese; English and Spanish are then checked on the same open form.
TEST_F(PrintForm, PartsAndTexts) {
    EXPECT_EQ(form->Caption(), "Relatorio");
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    EXPECT_EQ(form->BorderIcons(), biSystemMenu);
    EXPECT_EQ(form->Position, poScreenCenter);
    EXPECT_TRUE(form->KeyPreview);
    EXPECT_TRUE(form->PrintDialog1->Options & poPageNums);
    FormDriver d(*form);
    EXPECT_EQ(d.Text("B_Visualiza"), "&Visualiza");
    EXPECT_EQ(form->B_Visualiza->Hint(), "Exibir o relatório em vídeo");
    EXPECT_EQ(form->B_Imprime->Hint(), "Imprimir o relatório");
    EXPECT_FALSE(form->B_Exportar->Visible());
    EXPECT_FALSE(form->B_Envia->Visible());
    EXPECT_EQ(form->B_Sair->Hint(), "Fechar a janela");
    // In the inherited tool bar, in order.
    TToolBar* bar = form->ToolBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        names.push_back(bar->Buttons(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel_Separator_1", "B_Visualiza", "B_Imprime", "B_Exportar",
                                               "B_Envia", "B_Sair"}));

    SetLanguage(LanguageEnglish);
    EXPECT_EQ(form->Caption(), "Report");
    EXPECT_EQ(d.Text("B_Visualiza"), "&View");
    EXPECT_EQ(form->B_Sair->Hint(), "Close the window");
    SetLanguage(LanguageSpanish);
    EXPECT_EQ(form->Caption(), "Reporte");
    EXPECT_EQ(d.Text("B_Sair"), "&Salir");
    // SetLanguage is a free function, so the language is put back to Portuguese for the tests that
    // follow.
    SetLanguage(LanguagePortuguese);
}

// The script runs while ShowModal inside the first View has not returned. Both clicks hit the
// guard, so the log stays "view;". Once the window closes, BotaoClicado is false and Print runs
// again.
TEST_F(PrintForm, PrintIsIgnoredWhileTheViewsWindowIsOpen) {
    FormDriver d(*form);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Single_Form5>([&](TF_Single_Form5&) {
        d.Click("B_Imprime");
        d.Click("B_Visualiza");
        EXPECT_EQ(form->log, "view;") << "neither a print nor a second view";
        return mrOk;
    });
    d.Click("B_Visualiza");
    dialogs.Verify();
    EXPECT_FALSE(form->BotaoClicado);
    EXPECT_EQ(form->log, "view;");
    form->log.clear();
    d.Click("B_Imprime");
    // This only requires "print;" to appear; the whole log is shown on failure.
    EXPECT_NE(form->log.find("print;"), std::string::npos) << form->log;
}

// The first click throws after logging, and BotaoClicado must still end false. Because of that,
// the second click runs, giving "print;print;".
TEST_F(PrintForm, AFailingHandlerLeavesTheButtonsWorking) {
    form->falha = true;
    EXPECT_THROW(form->B_Imprime->Click(), Exception);
    EXPECT_FALSE(form->BotaoClicado);
    form->falha = false;
    form->B_Imprime->Click();
    EXPECT_EQ(form->log, "print;print;");
}

// Typing leaves the focus in the edit. The click is expected to clear the active control first, so
// the edit's exit ("exit;") comes before "print;".
TEST_F(PrintForm, TheValueBeingTypedIsPostedFirst) {
    FormDriver d(*form);
    d.Type("E_Parametro", "2026");
    d.Click("B_Imprime");
    EXPECT_EQ(form->log, "exit;print;");
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(PrintForm, ExitCloses) {
    FormDriver d(*form);
    d.Click("B_Sair");
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace zanto::shell
