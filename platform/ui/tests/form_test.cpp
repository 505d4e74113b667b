// Forms: the steps, modal shows answered by the scripted responder, close
// refusal, key preview, focus steps and the Enter rules.
#include "platform/core/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ostream>

namespace zanto {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// A form with two edits around a memo and a grid, in that tab order.
class TF_Teste : public TForm {
public:
    // Adds the controls in the tab order E_Um, M_Obs, DBGrid1, E_Dois, B_OK. B_OK ends a modal
    // show with mrOk, and the grid gets columns A, B and C, so column indexes 0 to 2 exist.
    explicit TF_Teste(TComponent* owner) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        E_Um = Add<TEdit>(layout, "E_Um");
        M_Obs = Add<TMemo>(layout, "M_Obs");
        DBGrid1 = Add<TDBGrid>(layout, "DBGrid1");
        E_Dois = Add<TEdit>(layout, "E_Dois");
        B_OK = Add<TButton>(layout, "B_OK");
        B_OK->ModalResult = mrOk;
        for (const char* f : {"A", "B", "C"})
            DBGrid1->Columns().Add(f, f);
    }
    // Creates a child owned by the form, names it so the driver can find it, and appends it to the
    // layout.
    template <class T> T* Add(QVBoxLayout* layout, const char* name) {
        auto* c = new T(this);
        c->SetName(name);
        layout->addWidget(c);
        return c;
    }
    TEdit* E_Um;
    TMemo* M_Obs;
    TDBGrid* DBGrid1;
    TEdit* E_Dois;
    TButton* B_OK;
};

// Collects the messages sent to Application()->OnException; the previous handler is restored on
// teardown.
class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            errors.push_back(e.what());
        };
    }
    void TearDown() override { Application()->OnException = saved_; }
    std::vector<std::string> errors;

private:
    TApplication::TExceptionEvent saved_;
};

// DoCreate runs twice yet create is logged once. The responder answers the modal show, after which
// the form is hidden, and Free logs destroy last.
TEST_F(Forms, StepsRunInOrderAndCreateRunsOnce) {
    std::vector<std::string> log;
    auto* f = new TF_Teste(nullptr);
    f->OnCreate = [&](TObject*) { log.push_back("create"); };
    // Logs whether the form is already visible when OnShow runs; the expected show without
    // (visible) means it runs first.
    f->OnShow = [&](TObject*) { log.push_back(f->isVisible() ? "show (visible)" : "show"); };
    f->OnActivate = [&](TObject*) { log.push_back("activate"); };
    f->OnClose = [&](TObject*, TCloseAction&) { log.push_back("close"); };
    f->OnDestroy = [&](TObject*) { log.push_back("destroy"); };
    f->DoCreate();
    f->DoCreate();
    ScriptedResponder dialogs;
    dialogs.Modal("TF_Teste", [](TForm&) { return mrOk; });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_FALSE(f->isVisible());
    f->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "activate", "close", "destroy"}));
}

TEST_F(Forms, AButtonsModalResultEndsTheShow) {
    auto* f = Create<TF_Teste>(nullptr);
    ScriptedResponder dialogs;
    // Clicking B_OK inside the drive ends the show; the button's mrOk stands over the mrNone the
    // drive returns.
    dialogs.Modal<TF_Teste>([](TF_Teste& form) {
        FormDriver(form).Click("B_OK");
        EXPECT_TRUE(form.ModalEnded());
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    f->Free();
}

TEST_F(Forms, CloseRefusedKeepsTheModalFormOpen) {
    auto* f = Create<TF_Teste>(nullptr);
    int asked = 0;
    // Only the first call sets caNone, so the first Close is refused and the second ends the show
    // with mrCancel.
    f->OnClose = [&](TObject*, TCloseAction& action) {
        if (++asked == 1) action = caNone;
    };
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Teste>([&](TF_Teste& form) {
        form.Close();
        // ProcessMessages lets the close be handled before ModalEnded is read.
        Application()->ProcessMessages();
        EXPECT_FALSE(form.ModalEnded()) << "the first close was refused";
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.Close();
        Application()->ProcessMessages();
        EXPECT_TRUE(form.ModalEnded());
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
    f->Free();
}

TEST_F(Forms, AnErrorInTheCloseStepReachesTheHandlerAndTheFormStays) {
    auto* f = Create<TF_Teste>(nullptr);
    bool fail = true;
    // The throwing OnCloseQuery blocks the close that SetModalResult starts; its error reaches the
    // application handler and the form stays until fail is cleared.
    f->OnCloseQuery = [&](TObject*, bool&) {
        if (fail) throw Exception("Grava falhou");
    };
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Teste>([&](TF_Teste& form) {
        form.SetModalResult(mrOk);
        Application()->ProcessMessages();
        EXPECT_FALSE(form.ModalEnded());
        fail = false;
        return mrOk;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(errors, (std::vector<std::string>{"Grava falhou"}));
    f->Free();
}

TEST_F(Forms, ModelessCloseWithCaFreeFreesTheForm) {
    // FormVar tracks the form and turns false once the form is freed.
    FormVar<TF_Teste> F_Teste(Create<TF_Teste>(nullptr));
    F_Teste->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    F_Teste->Show();
    EXPECT_TRUE(F_Teste->isVisible());
    // The caFree release waits: the var is still set until ProcessMessages runs.
    F_Teste->Close();
    EXPECT_TRUE(F_Teste) << "freed once pending messages have run";
    Application()->ProcessMessages();
    EXPECT_FALSE(F_Teste);
}

TEST_F(Forms, ModalCloseWithCaFreeFreesAfterTheShow) {
    FormVar<TF_Teste> F_Teste(Create<TF_Teste>(nullptr));
    F_Teste->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    ScriptedResponder dialogs;
    dialogs.Modal("TF_Teste", [](TForm&) { return mrOk; });
    // In a modal show, caFree frees the form only after ShowModal returns and pending messages
    // run.
    EXPECT_EQ(F_Teste->ShowModal(), mrOk);
    Application()->ProcessMessages();
    EXPECT_FALSE(F_Teste);
}

TEST_F(Forms, AFailingShowStepReachesTheCallerAndShowsNothing) {
    auto* f = Create<TF_Teste>(nullptr);
    // A throwing OnShow leaves ShowModal, leaves the form hidden and not modal, and a later show
    // still works.
    f->OnShow = [](TObject*) { throw Exception("sem direitos"); };
    EXPECT_THROW(f->ShowModal(), Exception);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Modal());
    f->OnShow = nullptr;
    ScriptedResponder dialogs;
    dialogs.Modal("TF_Teste", [](TForm&) { return mrOk; });
    EXPECT_EQ(f->ShowModal(), mrOk) << "and it can be shown again";
    f->Free();
}

TEST_F(Forms, FreedDuringItsOwnModalShowItGoesAfterTheShow) {
    FormVar<TF_Teste> F_Teste(Create<TF_Teste>(nullptr));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Teste>([](TF_Teste& form) {
        // Freeing the form inside its own show ends the show with mrCancel; the free completes
        // once pending messages run.
        form.Free();
        return mrNone;
    });
    EXPECT_EQ(F_Teste->ShowModal(), mrCancel);
    Application()->ProcessMessages();
    EXPECT_FALSE(F_Teste);
}

TEST_F(Forms, UnscriptedModalShowFailsTheTestInsteadOfWaiting) {
    auto* f = Create<TF_Teste>(nullptr);
    int result = -1;
    // With no script for the form, ShowModal records a non-fatal failure and returns mrCancel
    // instead of blocking.
    EXPECT_NONFATAL_FAILURE(result = f->ShowModal(), "nobody scripted");
    EXPECT_EQ(result, mrCancel);
    f->Free();
}

TEST_F(Forms, ScriptFailsOnUnexpectedAndUnansweredDialogs) {
    // Three ways a script fails when it ends: a box nobody scripted (answered Cancel), a scripted
    // box that never came, and a form still open after its drive returned mrNone.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedResponder dialogs;
            EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", MsgDlgType::Confirmation,
                                 mbYesNoCancel),
                      mrCancel)
                << "an unexpected box gets its most cautious answer";
        },
        "Unexpected message");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedResponder dialogs;
            dialogs.Message("Deseja excluir registro?", mrYes);
        },
        "never came");
    EXPECT_NONFATAL_FAILURE(
        {
            auto* f = Create<TF_Teste>(nullptr);
            {
                ScriptedResponder dialogs;
                dialogs.Modal("TF_Teste", [](TForm&) { return mrNone; });
                f->ShowModal();
            }
            f->Free();
        },
        "still open after its drive");
}

TEST_F(Forms, MessagesAndInputAnsweredInTurn) {
    ScriptedResponder dialogs;
    // Answers are used in order: the confirmation matches on excluir, the first input gives 10,
    // and the second is cancelled and leaves v at 10.
    dialogs.Message(MsgDlgType::Confirmation, "excluir", mrYes)
        .Input("Valor igual a", std::string("10"))
        .Input("Valor igual a", std::nullopt);
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", MsgDlgType::Confirmation, mbYesNo), mrYes);
    std::string v = "old";
    EXPECT_TRUE(InputQuery("=", "Valor igual a", v));
    EXPECT_EQ(v, "10");
    EXPECT_FALSE(InputQuery("=", "Valor igual a", v));
    EXPECT_EQ(v, "10");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Forms, MessageBoxFlagsBecomeKindAndButtons) {
    std::vector<MessageRequest> seen;
    // The flags split into kind and buttons: MB_YESNO|MB_ICONQUESTION becomes a confirmation with
    // Yes/No, and MB_OK|MB_ICONWARNING a warning with OK. The responder's Yes maps to IDYES both
    // times.
    ScopedMessageResponder answer([&](const MessageRequest& r) {
        seen.push_back(r);
        return ModalResult::Yes;
    });
    EXPECT_EQ(MessageBox("Confirma?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(MessageBox("Atenção", ".:: Atenção ::.", MB_OK | MB_ICONWARNING), IDYES);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, MsgDlgType::Confirmation);
    EXPECT_EQ(seen[0].buttons, mbYesNo);
    EXPECT_EQ(seen[0].caption, ".:: Confirmação ::.");
    EXPECT_EQ(seen[1].kind, MsgDlgType::Warning);
    EXPECT_EQ(seen[1].buttons, mbOK);
}

TEST_F(Forms, InputBoxGivesTheOfferedTextWhenCancelled) {
    ScriptedResponder dialogs;
    // A cancelled InputBox returns the offered text 1; an answered one returns the answer.
    dialogs.Input("Valor", std::nullopt).Input("Valor", std::string("7"));
    EXPECT_EQ(InputBox("Período", "Valor Inicial", "1"), "1");
    EXPECT_EQ(InputBox("Período", "Valor Final", "1"), "7");
}

TEST_F(Forms, KeyPreviewSeesKeysBeforeTheControl) {
    auto* f = Create<TF_Teste>(nullptr);
    std::vector<std::string> log;
    // With KeyPreview the form's handlers run before the control's, and zeroing the key in the
    // form stops it there.
    f->KeyPreview = true;
    f->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        log.push_back("form down " + std::to_string(key));
        if (key == VK_F5) key = 0;
    };
    f->OnKeyPress = [&](TObject*, TKeyChar& key) {
        log.push_back(std::string("form press ") + static_cast<char>(key));
        if (key == U'x') key = 0;
    };
    f->E_Um->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        log.push_back("edit down " + std::to_string(key));
    };
    f->E_Um->OnKeyPress = [&](TObject*, TKeyChar& key) {
        log.push_back(std::string("edit press ") + static_cast<char>(key));
        if (key == U'a') key = U'b';
    };
    f->Show();
    FormDriver d(*f);
    ASSERT_TRUE(d.Focus("E_Um"));
    d.Key(VK_F5); // used up by the form
    d.Type("E_Um", "ax");
    EXPECT_EQ(f->E_Um->Text(), "b") << "'a' replaced by the control's handler, 'x' swallowed by the form's";
    // F5 (116) is zeroed by the form and never reaches the edit. For 'a' (65), both key-downs and
    // presses run, and the edit turns it into b. For 'x' (88), both key-downs run, but the form
    // zeroes its press, so the edit holds b.
    EXPECT_EQ(log,
              (std::vector<std::string>{"form down 116", "form down 65", "edit down 65", "form press a",
                                        "edit press a", "form down 88", "edit down 88", "form press x"}));
    // Without KeyPreview only the edit sees F5.
    f->KeyPreview = false;
    log.clear();
    d.Key(VK_F5);
    EXPECT_EQ(log, (std::vector<std::string>{"edit down 116"}));
    f->Free();
}

TEST_F(Forms, FocusStepsRunOnUserAndCodeMoves) {
    auto* f = Create<TF_Teste>(nullptr);
    std::vector<std::string> log;
    for (TEdit* e : {f->E_Um, f->E_Dois}) {
        e->OnEnter = [&log, e](TObject*) { log.push_back("enter " + e->Name()); };
        e->OnExit = [&log, e](TObject*) { log.push_back("exit " + e->Name()); };
    }
    f->Show();
    FormDriver d(*f);
    d.Focus("E_Um");
    // SetActiveControl runs the same exit and enter steps as a user's move, and nullptr runs only
    // the exit.
    f->SetActiveControl(f->E_Dois);
    f->SetActiveControl(nullptr);
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"enter E_Um", "exit E_Um", "enter E_Dois", "exit E_Dois"}));
    f->Free();
}

// An exit step that sends the focus to the field it needs next (the
// payable's discount type to its date) leaves its control once, and the
// focus stays where it sent it, by code or by the user's move.
TEST_F(Forms, AnExitStepThatMovesTheFocusRunsOnceAndItsMoveStands) {
    for (const bool doUsuario : {false, true}) {
        SCOPED_TRACE(doUsuario ? "the user's move" : "a move by code");
        auto* f = Create<TF_Teste>(nullptr);
        int saidas = 0;
        // The exit moves the focus to M_Obs. The move to E_Dois that set it off must neither
        // override that nor run E_Um's exit again.
        f->E_Um->OnExit = [&saidas, f](TObject*) {
            ++saidas;
            f->SetActiveControl(f->M_Obs);
        };
        f->Show();
        FormDriver d(*f);
        d.Focus("E_Um");
        if (doUsuario)
            d.Focus("E_Dois");
        else
            f->SetActiveControl(f->E_Dois);
        EXPECT_EQ(saidas, 1);
        EXPECT_EQ(f->ActiveControl(), f->M_Obs);
        f->Free();
    }
}

TEST_F(Forms, TheShowStepMayFocusAControl) {
    auto* f = Create<TF_Teste>(nullptr);
    bool could = false;
    // E_Dois is hidden before the show so that its CanFocus can be checked as false.
    f->E_Dois->SetVisible(false);
    bool hiddenCould = true;
    // Inside OnShow the form already counts as shown for CanFocus, and SetFocus works.
    f->OnShow = [&](TObject*) {
        could = f->E_Um->CanFocus();
        hiddenCould = f->E_Dois->CanFocus();
        f->M_Obs->SetFocus();
    };
    EXPECT_FALSE(f->E_Um->CanFocus()) << "not while the form is not shown";
    f->Show();
    // ProcessMessages lets the focus set in OnShow take effect before it is checked.
    Application()->ProcessMessages();
    EXPECT_TRUE(could);
    EXPECT_FALSE(hiddenCould);
    EXPECT_EQ(f->ActiveControl(), f->M_Obs);
    EXPECT_TRUE(f->M_Obs->hasFocus());
    f->Free();
}

// Shared screens (the error display) are shown again and again: every show
// must make the form the active window, or its shortcuts and focus are dead.
TEST_F(Forms, EveryModalShowActivatesTheForm) {
    auto* f = Create<TF_Teste>(nullptr);
    f->OnShow = [f](TObject*) { f->M_Obs->SetFocus(); };
    ScriptedResponder dialogs;
    // Each of the three shows checks that the form is the active window and that the memo has the
    // focus set in OnShow.
    for (int show = 1; show <= 3; ++show) {
        dialogs.Modal<TF_Teste>([show](TF_Teste& form) {
            EXPECT_EQ(QApplication::activeWindow(), &form) << "show " << show;
            EXPECT_TRUE(form.M_Obs->hasFocus()) << "show " << show;
            return mrOk;
        });
        EXPECT_EQ(f->ShowModal(), mrOk);
    }
    f->Free();
}

TEST_F(Forms, ANestedModalShowGivesTheActivationBack) {
    auto* outer = Create<TF_Teste>(nullptr);
    auto* inner = Create<TF_Teste>(nullptr);
    inner->SetName("TF_Interno");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Teste>([&](TF_Teste& form) {
        EXPECT_EQ(&form, outer);
        // The inner show is scripted inside the outer drive, so its answer is queued only when
        // needed; afterwards the outer form is active again.
        dialogs.Modal<TF_Teste>([](TF_Teste&) { return mrOk; });
        EXPECT_EQ(inner->ShowModal(), mrOk);
        EXPECT_EQ(QApplication::activeWindow(), outer);
        return mrOk;
    });
    EXPECT_EQ(outer->ShowModal(), mrOk);
    inner->Free();
    outer->Free();
}

TEST_F(Forms, AnExitStepThatRaisesKeepsTheFocus) {
    auto* f = Create<TF_Teste>(nullptr);
    // A throwing exit raises to a move made by code and keeps the focus. A move through the driver
    // sends the error to the handler and Focus returns false.
    f->E_Um->OnExit = [](TObject*) { throw Exception("Código inválido"); };
    f->Show();
    FormDriver d(*f);
    d.Focus("E_Um");
    EXPECT_THROW(f->SetActiveControl(f->E_Dois), Exception);
    EXPECT_EQ(f->ActiveControl(), f->E_Um);
    EXPECT_FALSE(d.Focus("E_Dois"));
    EXPECT_EQ(errors, (std::vector<std::string>{"Código inválido"}));
    EXPECT_EQ(f->ActiveControl(), f->E_Um);
    f->Free();
}

// ---- Enter rules ------------------------------------------------------------------

struct EnterRow {
    const char* name;
    EnterRule rule;
    const char* focused;
    const char* focusAfter; // the active control after Enter
    bool lineBreak;         // the memo got a line break
    int column;             // the grid's selected column after Enter from its last one
};

// Prints the row's name in test output instead of its bytes.
void PrintTo(const EnterRow& r, std::ostream* os) { *os << r.name; }

class EnterRules : public Forms, public ::testing::WithParamInterface<EnterRow> {};

// KeyPreview routes Enter to the form's OnKeyPress, which hands it to ApplyEnterRule. The grid
// starts on its last column, 2, so each row can check whether Enter there keeps, wraps or leaves
// it.
TEST_P(EnterRules, MoveAsTheRuleSays) {
    const EnterRow& r = GetParam();
    auto* f = Create<TF_Teste>(nullptr);
    f->KeyPreview = true;
    const EnterRule rule = r.rule;
    f->OnKeyPress = [f, rule](TObject*, TKeyChar& key) { f->ApplyEnterRule(rule, key); };
    f->Show();
    FormDriver d(*f);
    ASSERT_TRUE(d.Focus(r.focused));
    f->DBGrid1->SetSelectedIndex(2);
    d.Key(VK_RETURN);
    EXPECT_EQ(d.ActiveName(), r.focusAfter);
    EXPECT_EQ(f->M_Obs->Text().find('\n') != std::string::npos, r.lineBreak);
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), r.column);
    f->Free();
}

// Each row gives the rule, the control focused before Enter, and the expected focus, memo line
// break and grid column; its name is also the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, EnterRules,
    ::testing::Values(EnterRow{"A_Edit", EnterRule::A, "E_Um", "M_Obs", false, 2},
                      EnterRow{"A_Memo", EnterRule::A, "M_Obs", "M_Obs", true, 2},
                      EnterRow{"A_GridWraps", EnterRule::A, "DBGrid1", "DBGrid1", false, 0},
                      EnterRow{"B_Edit", EnterRule::B, "E_Um", "M_Obs", false, 2},
                      EnterRow{"B_Memo", EnterRule::B, "M_Obs", "DBGrid1", false, 2},
                      EnterRow{"B_GridWraps", EnterRule::B, "DBGrid1", "DBGrid1", false, 0},
                      EnterRow{"C_Edit", EnterRule::C, "E_Um", "M_Obs", false, 2},
                      EnterRow{"C_Memo", EnterRule::C, "M_Obs", "DBGrid1", false, 2},
                      EnterRow{"C_GridLeaves", EnterRule::C, "DBGrid1", "E_Dois", false, 2}),
    [](const ::testing::TestParamInfo<EnterRow>& i) { return std::string(i.param.name); });

// SelectNextColumn steps from 0 to 1; with column 2 hidden, from 1 it wraps straight to 0.
TEST_F(Forms, GridColumnMovesOneRightBeforeWrapping) {
    auto* f = Create<TF_Teste>(nullptr);
    f->DBGrid1->SetSelectedIndex(0);
    f->DBGrid1->SelectNextColumn();
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 1);
    f->DBGrid1->Columns()[2]->SetVisible(false);
    f->DBGrid1->SelectNextColumn();
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0) << "a hidden column is skipped";
    f->Free();
}

// Esc on the form's item works anywhere, while Ctrl+M on the grid's item works only with the grid
// focused. A disabled item ignores its shortcut, and clicking it through the driver fails the
// test.
TEST_F(Forms, MenuShortcutsWorkOnlyWhereTheirMenuIsAssigned) {
    auto* f = Create<TF_Teste>(nullptr);
    int formItem = 0, gridItem = 0;
    auto* formMenu = new TPopupMenu(f);
    auto* gridMenu = new TPopupMenu(f);
    auto* sair = new TMenuItem(f);
    sair->SetName("Sair1");
    sair->SetShortCut("Esc");
    sair->OnClick = [&](TObject*) { ++formItem; };
    auto* modifica = new TMenuItem(f);
    modifica->SetName("Modifica1");
    modifica->SetShortCut("Ctrl+M");
    modifica->OnClick = [&](TObject*) { ++gridItem; };
    formMenu->Add(sair);
    gridMenu->Add(modifica);
    f->SetPopupMenu(formMenu);
    f->DBGrid1->SetPopupMenu(gridMenu);
    f->Show();
    FormDriver d(*f);
    d.Focus("E_Um");
    d.Shortcut("Esc");
    d.Shortcut("Ctrl+M");
    EXPECT_EQ(formItem, 1);
    EXPECT_EQ(gridItem, 0) << "the grid's menu only works inside the grid";
    d.Focus("DBGrid1");
    d.Shortcut("Ctrl+M");
    EXPECT_EQ(gridItem, 1);
    sair->SetEnabled(false);
    d.Shortcut("Esc");
    EXPECT_EQ(formItem, 1) << "a disabled item's shortcut does nothing";
    EXPECT_NONFATAL_FAILURE(d.Click("Sair1"), "disabled");
    f->Free();
}

// The same key in the form's menu and in the grid's: the menu nearest the
// focus takes it, a disabled or hidden item lets it go on up.
struct NearestMenuRow {
    const char* name;
    const char* focus; // nullptr: no control has the focus
    bool gridEnabled;
    bool gridVisible;
    // Expected clicks on the form's Novo1 and on the grid's Adiciona1.
    int novo;
    int adiciona;
};

std::ostream& operator<<(std::ostream& os, const NearestMenuRow& r) { return os << r.name; }

class NearestMenu : public Forms, public ::testing::WithParamInterface<NearestMenuRow> {};

// Both items take Ins. The form's previewed OnKeyDown counts Ins, and the count must stay 0
// because whichever item takes the key uses it up.
TEST_P(NearestMenu, TakesTheSharedShortcut) {
    const NearestMenuRow& row = GetParam();
    auto* f = Create<TF_Teste>(nullptr);
    int novo = 0, adiciona = 0, keysSeen = 0;
    auto* formMenu = new TPopupMenu(f);
    auto* gridMenu = new TPopupMenu(f);
    auto* novo1 = new TMenuItem(f);
    novo1->SetName("Novo1");
    novo1->SetShortCut("Ins");
    novo1->OnClick = [&](TObject*) { ++novo; };
    auto* adiciona1 = new TMenuItem(f);
    adiciona1->SetName("Adiciona1");
    adiciona1->SetShortCut("Ins");
    adiciona1->SetEnabled(row.gridEnabled);
    adiciona1->SetVisible(row.gridVisible);
    adiciona1->OnClick = [&](TObject*) { ++adiciona; };
    formMenu->Add(novo1);
    gridMenu->Add(adiciona1);
    f->SetPopupMenu(formMenu);
    f->DBGrid1->SetPopupMenu(gridMenu);
    f->KeyPreview = true;
    f->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        if (key == VK_INSERT) ++keysSeen;
    };
    f->Show();
    FormDriver d(*f);
    if (row.focus)
        d.Focus(row.focus);
    else
        d.Leave();
    d.Shortcut("Ins");
    EXPECT_EQ(novo, row.novo);
    EXPECT_EQ(adiciona, row.adiciona);
    EXPECT_EQ(keysSeen, 0) << "the item used the key up";
    EXPECT_TRUE(errors.empty());
    f->Free();
}

// The grid's item wins only with the grid focused and the item enabled and visible; otherwise the
// form's item takes the key.
INSTANTIATE_TEST_SUITE_P(Forms, NearestMenu,
                         ::testing::Values(NearestMenuRow{"FocusInTheGrid", "DBGrid1", true, true, 0, 1},
                                           NearestMenuRow{"FocusInAnEdit", "E_Um", true, true, 1, 0},
                                           NearestMenuRow{"NoFocus", nullptr, true, true, 1, 0},
                                           NearestMenuRow{"GridItemDisabled", "DBGrid1", false, true, 1, 0},
                                           NearestMenuRow{"GridItemHidden", "DBGrid1", true, false, 1, 0}),
                         [](const ::testing::TestParamInfo<NearestMenuRow>& i) {
                             return std::string(i.param.name);
                         });

// A window-wide QAction on Insert sits beside a grid menu item with the same key: in the grid the
// item wins, elsewhere the action does.
TEST_F(Forms, PopupMenuShortcutComesBeforeAFormActionWithTheSameKey) {
    auto* f = Create<TF_Teste>(nullptr);
    int action = 0, adiciona = 0;
    // As a .ui action outside any menu becomes: a shortcut of the whole window.
    auto* a = new QAction(f);
    a->setShortcut(QKeySequence(Qt::Key_Insert));
    a->setShortcutContext(Qt::WindowShortcut);
    f->addAction(a);
    QObject::connect(a, &QAction::triggered, [&] { ++action; });
    auto* gridMenu = new TPopupMenu(f);
    auto* adiciona1 = new TMenuItem(f);
    adiciona1->SetShortCut("Ins");
    adiciona1->OnClick = [&](TObject*) { ++adiciona; };
    gridMenu->Add(adiciona1);
    f->DBGrid1->SetPopupMenu(gridMenu);
    f->Show();
    FormDriver d(*f);
    d.Focus("DBGrid1");
    d.Shortcut("Ins");
    EXPECT_EQ(adiciona, 1);
    EXPECT_EQ(action, 0);
    d.Focus("E_Um");
    d.Shortcut("Ins");
    EXPECT_EQ(adiciona, 1);
    EXPECT_EQ(action, 1) << "outside the grid the form's action has the key";
    f->Free();
}

} // namespace
} // namespace zanto
