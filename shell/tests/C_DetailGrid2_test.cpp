// The first family's record screen, driven through the demonstration pair:
// the entries, the save and delete frames, the close question, the view-only
// lock, the Enter rule and the pending text of the focused control.
#include "T_DemoFixture.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/menus.h"

#include <QHeaderView>
#include <QLayout>
#include <gtest/gtest-spi.h>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using RecordScreen = DemoDb;

// ---- entries and the save frame ----------------------------------------------------------

TEST_F(RecordScreen, NewBankIsSavedAndShowsInTheList) {
    TF_DemoBancos& lista = Lista();
    ScriptedResponder dialogs;
    // This body runs while the record screen is shown modally; returning mrNone leaves it to the
    // save button to end the screen.
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        // The record screen edits the list's own query, so a saved row is already in the list
        // without a reload.
        EXPECT_EQ(f.MainTable, &lista.Q_Bancos);
        EXPECT_EQ(lista.Q_Bancos.State(), dsInsert);
        EXPECT_EQ(d.ActiveName(), "E_Codigo") << "FirstTabField gets the focus at show";
        d.Type("E_Codigo", "104");
        d.Type("E_Nome", "Caixa Econômica Federal");
        d.Click("B_Grava");
        return mrNone;
    });
    lista.B_Novo->Click();
    EXPECT_EQ(NomeBanco(104), "Caixa Econômica Federal");
    EXPECT_EQ(lista.Q_Bancos.State(), dsBrowse);
    EXPECT_FALSE(lista.Q_Bancos.UpdatesPending());
    // Three demonstration rows plus the new one make four.
    EXPECT_EQ(lista.Q_Bancos.RecordCount(), 4);
    // With no caller transaction, the save leaves none open afterwards.
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(RecordScreen, AlterRenamesTheCurrentRowInPlace) {
    VaiPara(341);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        // Alter puts the shared query into edit before the screen shows, and the name edit
        // displays the stored name.
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_EQ(d.Text("E_Nome"), "Itaú");
        d.Type("E_Nome", "Itaú Unibanco");
        d.Shortcut("Ctrl+S"); // Grava1 clicks B_Grava
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(NomeBanco(341), "Itaú Unibanco");
    // The list's field shows the new name too, because both screens share Q_Bancos.
    EXPECT_EQ(Lista().Q_Bancos.FieldByName("NOME").AsString(), "Itaú Unibanco");
}

TEST_F(RecordScreen, RowStillInEditWhenTheShowEndsIsCancelled) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([](TF_DemoBanco& f) {
        // Closed from outside without the close steps (the window manager).
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(Lista().Q_Bancos.State(), dsBrowse);
}

TEST_F(RecordScreen, NewButtonSavesTheRowAndStartsAnotherLikeAFreshShow) {
    TF_DemoBancos& lista = Lista();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Codigo", "33");
        d.Type("E_Nome", "Santander");
        // B_Novo saves the typed row, then starts another insert and reruns the show step, so the
        // focus returns to the first field and the fields are empty.
        d.Click("B_Novo");
        EXPECT_EQ(NomeBanco(33), "Santander");
        EXPECT_EQ(lista.Q_Bancos.State(), dsInsert) << "a new row follows";
        EXPECT_EQ(d.ActiveName(), "E_Codigo") << "the show handler ran again";
        EXPECT_EQ(d.Text("E_Nome"), "");
        d.Type("E_Codigo", "745");
        d.Type("E_Nome", "Citibank");
        d.Shortcut("Ins"); // Novo1 clicks B_Novo
        EXPECT_EQ(NomeBanco(745), "Citibank");
        return mrCancel; // the new, untouched row needs no question
    });
    lista.B_Novo->Click();
    EXPECT_EQ(lista.Q_Bancos.State(), dsBrowse);
    // Three rows plus the two saved ones make five; the third insert, left untouched, is discarded
    // when the screen is cancelled.
    EXPECT_EQ(lista.Q_Bancos.RecordCount(), 5);
}

// A screen that disables New or Save alone: Ins and Ctrl+S are the buttons
// and do nothing either.
TEST_F(RecordScreen, ShortcutsOfADisabledButtonDoNothing) {
    VaiPara(341);
    const int antes = Lista().Q_Bancos.RecordCount();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        f.B_Grava->SetEnabled(false);
        f.B_Novo->SetEnabled(false);
        d.Type("E_Nome", "Itaú Unibanco");
        d.Shortcut("Ctrl+S");
        EXPECT_FALSE(f.ModalEnded()) << "Save did not run";
        d.Shortcut("Ins");
        EXPECT_FALSE(f.ModalEnded());
        // Still in edit: the Ins shortcut did not start a new row.
        EXPECT_EQ(Lista().Q_Bancos.State(), dsEdit) << "no new row";
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(NomeBanco(341), "Itaú");
    // Neither the name nor the row count changed.
    EXPECT_EQ(Lista().Q_Bancos.RecordCount(), antes);
}

TEST_F(RecordScreen, BeforePostAbortKeepsTheRowInInsertAndTheScreenOpen) {
    TF_DemoBancos& lista = Lista();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Codigo", "104");
        dialogs.Message("Informe o nome do banco.");
        // The save's check shows its own message and aborts without a further error, so the screen
        // stays open for the user to finish the row.
        d.Click("B_Grava"); // the check's own message, then a silent abort
        EXPECT_FALSE(f.ModalEnded());
        EXPECT_EQ(lista.Q_Bancos.State(), dsInsert);
        EXPECT_FALSE(db->InTransaction()) << "the transaction the save began is rolled back";
        // The code typed so far is still absent from the table.
        EXPECT_EQ(NomeBanco(104), "<none>");
        d.Type("E_Nome", "Caixa");
        d.Click("B_Grava");
        return mrNone;
    });
    lista.B_Novo->Click();
    EXPECT_EQ(NomeBanco(104), "Caixa");
}

TEST_F(RecordScreen, ApplyFailureRollsBackKeepsTheCacheAndARetrySucceeds) {
    Exec("CREATE TEMP TABLE recusa (x)");
    Exec("INSERT INTO recusa VALUES (1)");
    // A temporary flag table arms a trigger that aborts every update of the bank table while it
    // holds a row; emptying it disarms the trigger for the retry.
    Exec("CREATE TEMP TRIGGER recusa_banco BEFORE UPDATE ON ZANTO_FIN.BANCO WHEN (SELECT COUNT(*) FROM "
         "recusa) > 0 "
         "BEGIN SELECT RAISE(ABORT, 'banco recusado pelo servidor'); END");
    VaiPara(1);
    TF_DemoBancos& lista = Lista();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "Banco do Brasil S.A.");
        dialogs.Message("banco recusado pelo servidor");
        // The refused apply rolls back, puts the row back into edit and keeps the cached change,
        // so the second click can apply the same change.
        d.Click("B_Grava");
        EXPECT_FALSE(f.ModalEnded());
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(lista.Q_Bancos.State(), dsEdit) << "the row is back in edit";
        EXPECT_TRUE(lista.Q_Bancos.UpdatesPending()) << "the cached change is kept";
        EXPECT_EQ(d.Text("E_Nome"), "Banco do Brasil S.A.");
        EXPECT_EQ(NomeBanco(1), "Banco do Brasil");
        Exec("DELETE FROM recusa");
        d.Click("B_Grava");
        return mrNone;
    });
    lista.B_Altera->Click();
    EXPECT_EQ(NomeBanco(1), "Banco do Brasil S.A.");
    EXPECT_FALSE(lista.Q_Bancos.UpdatesPending());
}

TEST_F(RecordScreen, OnCommitRaisingRollsBackItsWritesWithTheRow) {
    VaiPara(237);
    TF_DemoBancos& lista = Lista();
    int calls = 0;
    // The hook writes a log row on every call and raises on its first call only; the first save
    // must lose both the hook's row and the bank change.
    F_DemoBanco->OnCommit = [&](int kind) {
        ++calls;
        EXPECT_EQ(kind, 0);
        TQuery log("Data_Base");
        log.SQL.SetText("INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (77, 'gravado no commit')");
        log.ExecSQL();
        if (calls == 1) throw Exception("o gancho recusou");
    };
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "Bradesco S.A.");
        dialogs.Message("o gancho recusou");
        d.Click("B_Grava");
        EXPECT_EQ(NomeBanco(237), "Bradesco");
        // A count of 0 shows the hook's insert went out with the rolled-back save.
        EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 77"), "0");
        EXPECT_EQ(lista.Q_Bancos.State(), dsEdit);
        d.Click("B_Grava");
        return mrNone;
    });
    lista.B_Altera->Click();
    EXPECT_EQ(NomeBanco(237), "Bradesco S.A.");
    // The second save commits the hook's log row exactly once.
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 77"), "1");
}

// The save works inside a savepoint of the caller's transaction: the caller's
// row and the saved change stay pending, and the caller's rollback takes both.
TEST_F(RecordScreen, SaveInsideTheCallersTransactionLeavesItToTheCaller) {
    VaiPara(237);
    TF_DemoBancos& lista = Lista();
    // The test's own open transaction must survive the save untouched.
    db->StartTransaction();
    TQuery caller("Data_Base");
    caller.SQL.SetText("INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (78, 'do chamador')");
    caller.ExecSQL();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "Bradesco S.A.");
        d.Click("B_Grava");
        return mrNone;
    });
    lista.B_Altera->Click();
    EXPECT_TRUE(db->InTransaction()) << "the save never commits the caller's transaction";
    EXPECT_EQ(One("SELECT CARACTER FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 78"), "do chamador");
    EXPECT_EQ(NomeBanco(237), "Bradesco S.A.");
    // The caller's rollback removes both its own insert and the saved name.
    db->Rollback();
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 78"), "0");
    EXPECT_EQ(NomeBanco(237), "Bradesco");
}

// ---- the delete frame ---------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    // The modal result scripted for the confirmation question, and whether the row is expected to
    // be gone afterwards.
    int answer;
    bool deleted;
};

class RecordDelete : public DemoDb, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RecordDelete, AsksAndDeletesOnYesOnly) {
    VaiPara(341);
    ScriptedResponder dialogs;
    // Only mrYes deletes, so the three rows drop to two; mrNo keeps all three.
    dialogs.Message(MsgDlgType::Confirmation, "Deseja excluir registro?", GetParam().answer);
    Lista().B_Exclui->Click();
    EXPECT_EQ(NomeBanco(341), GetParam().deleted ? "<none>" : "Itaú");
    EXPECT_EQ(Lista().Q_Bancos.RecordCount(), GetParam().deleted ? 2 : 3);
    // Neither answer leaves a change cached.
    EXPECT_FALSE(Lista().Q_Bancos.UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, RecordDelete,
                         ::testing::Values(DeleteCase{"Yes", mrYes, true}, DeleteCase{"No", mrNo, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(RecordScreen, FailedDeleteRollsBackAndBringsTheRowBack) {
    // The trigger refuses every delete on the bank table, so the confirmed delete throws; the
    // commit hook never runs, the transaction is rolled back and the row reappears in the list.
    Exec("CREATE TEMP TRIGGER recusa_exclusao BEFORE DELETE ON ZANTO_FIN.BANCO "
         "BEGIN SELECT RAISE(ABORT, 'banco em uso'); END");
    VaiPara(341);
    int hook = 0;
    F_DemoBanco->OnCommit = [&](int) { ++hook; };
    ScriptedResponder dialogs;
    dialogs.Message("Deseja excluir registro?", mrYes);
    EXPECT_THROW(Lista().B_Exclui->Click(), std::exception);
    EXPECT_EQ(hook, 0);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(NomeBanco(341), "Itaú");
    EXPECT_EQ(Lista().Q_Bancos.RecordCount(), 3) << "the deleted row is back";
    EXPECT_FALSE(Lista().Q_Bancos.UpdatesPending());
}

// ---- closing with changes -----------------------------------------------------------------

struct CloseCase {
    const char* name;
    // The answer to the close question, whether the screen then ends, and the name expected to be
    // stored afterwards.
    int answer;
    bool closes;
    const char* saved;
};

class RecordClose : public DemoDb, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RecordClose, AsksAboutTheChangedRow) {
    const CloseCase& c = GetParam();
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "Bradesco S.A.");
        // Moving the focus off the name edit posts the typed name before the close is asked.
        d.Focus("E_Codigo");
        dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", c.answer);
        d.Click("B_Sair");
        // Yes saves and closes, No discards and closes, and Cancel keeps the screen open in edit.
        EXPECT_EQ(f.ModalEnded(), c.closes);
        if (!c.closes) {
            EXPECT_EQ(Lista().Q_Bancos.State(), dsEdit);
            dialogs.Message("Dados alterados", mrNo);
            // After a Cancel, Esc asks again and a No answer closes without saving.
            d.Shortcut("Esc");
        }
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(NomeBanco(237), c.saved);
    EXPECT_EQ(Lista().Q_Bancos.FieldByName("NOME").AsString(), c.saved);
    EXPECT_FALSE(Lista().Q_Bancos.UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, RecordClose,
                         ::testing::Values(CloseCase{"Yes_saves", mrYes, true, "Bradesco S.A."},
                                           CloseCase{"No_discards", mrNo, true, "Bradesco"},
                                           CloseCase{"Cancel_stays_open", mrCancel, false, "Bradesco"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(RecordScreen, UnchangedRowClosesWithoutAQuestion) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([](TF_DemoBanco& f) {
        FormDriver d(f);
        // No message is scripted for this show, and Esc alone ends the modal loop.
        d.Shortcut("Esc");
        EXPECT_TRUE(f.ModalEnded());
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(Lista().Q_Bancos.State(), dsBrowse);
}

TEST_F(RecordScreen, TextStillInTheFocusedEditCountsAtTheClose) {
    // Sair does not take the focus: the typed name is still in the edit.
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "Bradesco S.A.");
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrYes);
        d.Click("B_Sair");
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(NomeBanco(237), "Bradesco S.A.");
}

TEST_F(RecordScreen, CloseAnsweredYesWithARefusedSaveStaysOpenInEdit) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "");
        // The empty name fails the check in the save that the Yes answer starts, so both messages
        // are scripted in order.
        dialogs.Message("Dados alterados", mrYes).Message("Informe o nome do banco.");
        d.Click("B_Sair");
        EXPECT_FALSE(f.ModalEnded());
        EXPECT_EQ(Lista().Q_Bancos.State(), dsEdit);
        // The failed save leaves no transaction open and the row still in edit; the second close,
        // answered No, discards the change.
        EXPECT_FALSE(db->InTransaction());
        dialogs.Message("Dados alterados", mrNo);
        d.Click("B_Sair");
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(NomeBanco(237), "Bradesco");
}

// ---- the view-only lock ---------------------------------------------------------------------

// Classes derived from the locked ones: the lock compares exact class names.
class TBotaoDerivado : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;
};
class TGradeDerivada : public TDBGrid {
public:
    using TDBGrid::TDBGrid;
};

class ViewOnly : public DemoDb {
protected:
    // Adds a derived button and a derived grid to the record screen and disables one menu item in
    // advance. It then switches to the view-only user and reruns the list's show step under that
    // user.
    void SetUp() override {
        DemoDb::SetUp();
        Lista();
        botao = new TBotaoDerivado(F_DemoBanco->ClientAreaWidget());
        botao->SetName("B_Derivado");
        grade = new TGradeDerivada(F_DemoBanco->ClientAreaWidget());
        grade->SetName("DBGrid_Derivada");
        // A state that is not the default, to see it parked and given back.
        F_DemoBanco->Item(F_DemoBanco->Modifica1)->SetEnabled(false);
        User("CONSULTA");
        F_DemoBancos->OnShow(F_DemoBancos.get());
    }

    // Checks the screen for one lock state: the editing buttons and menu items follow !locked, and
    // the exit button and item stay enabled. Grids of any class follow locked, the derived speed
    // button is left alone, and the data-aware edit is locked.
    void ExpectLocked(TF_DemoBanco& f, bool locked) {
        EXPECT_EQ(f.B_Novo->Enabled(), !locked);
        EXPECT_EQ(f.B_Grava->Enabled(), !locked);
        EXPECT_EQ(f.B_Correspondente->Enabled(), !locked);
        EXPECT_TRUE(f.B_Sair->Enabled());
        for (QAction* a : {f.Novo1, f.Grava1, f.N1, f.Adiciona1, f.Exclui1}) {
            SCOPED_TRACE(a->objectName().toStdString());
            EXPECT_EQ(f.Item(a)->Enabled(), !locked);
        }
        EXPECT_FALSE(f.Item(f.Modifica1)->Enabled()) << "disabled before the lock, disabled after it";
        EXPECT_TRUE(f.Item(f.Sair1)->Enabled());
        EXPECT_EQ(f.DBGrid_Agencias->ReadOnly(), locked);
        EXPECT_TRUE(botao->Enabled()) << "a class derived from TSpeedButton is not locked";
        EXPECT_EQ(grade->ReadOnly(), locked) << "a grid of any class is locked";
        EXPECT_EQ(f.E_Nome->Travado(), locked) << "and every data-aware control";
        // A locked show runs without its show handler, which comes back once the lock is lifted.
        EXPECT_EQ(static_cast<bool>(f.OnShow), !locked);
    }

    TBotaoDerivado* botao = nullptr;
    TGradeDerivada* grade = nullptr;
};

TEST_F(ViewOnly, ListOffersViewInsteadOfAlter) {
    TF_DemoBancos& lista = *F_DemoBancos;
    // For the view-only user the Alter button is relabelled to view and stays enabled, as does its
    // menu item.
    EXPECT_EQ(lista.B_Altera->Caption(), "&Visualiza");
    EXPECT_TRUE(lista.B_Altera->Enabled());
    EXPECT_TRUE(lista.Item(lista.Altera1)->Enabled());
}

TEST_F(ViewOnly, AlterShowsTheRecordLockedAndNeverAsks) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        ExpectLocked(f, true);
        // 1 + 3 + 6 + 1 + 1 gives twelve parked states.
        EXPECT_EQ(f.ParkedCount(), 1 + 3 + 6 + 1 + 1)
            << "show handler, three buttons (one the correspondent's lookup), six menu items, one grid, the "
               "derived grid (the data-aware edits are locked beside the table)";
        // The click on the disabled save button reports a non-fatal failure containing "disabled",
        // which this macro expects.
        EXPECT_NONFATAL_FAILURE(d.Click("B_Grava"), "disabled");
        d.Type("E_Nome", "digitado sem direito"); // the keys change nothing
        d.Focus("E_Codigo");
        d.Shortcut("Esc"); // no question
        EXPECT_TRUE(f.ModalEnded());
        return mrNone;
    });
    F_DemoBancos->B_Altera->Click();
    // Esc closed the screen without a question, and the keys typed in the locked edit are
    // cancelled.
    EXPECT_EQ(F_DemoBancos->Q_Bancos.State(), dsBrowse) << "what was typed is cancelled";
    EXPECT_EQ(F_DemoBancos->Q_Bancos.FieldByName("NOME").AsString(), "Bradesco");
    EXPECT_EQ(NomeBanco(237), "Bradesco");
}

TEST_F(ViewOnly, StatesComeBackAtTheNextNewAfterTwoLockedShows) {
    ScriptedResponder dialogs;
    for (int i = 0; i < 2; ++i)
        dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
            ExpectLocked(f, true);
            return mrCancel;
        });
    F_DemoBancos->B_Altera->Click();
    F_DemoBancos->B_Altera->Click();
    // After two locked shows the count is still 12, not 24: the states are parked once and kept
    // until an unlocked show.
    EXPECT_EQ(F_DemoBanco->ParkedCount(), 12) << "parked until the next entry";
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        ExpectLocked(f, false);
        EXPECT_EQ(f.ParkedCount(), 0);
        EXPECT_EQ(d.ActiveName(), "E_Codigo") << "the show handler is back";
        d.Type("E_Codigo", "104");
        d.Type("E_Nome", "Caixa");
        d.Click("B_Grava");
        return mrNone;
    });
    // New is allowed for this user, so the screen shows unlocked, gives every state back and
    // restores the show handler.
    F_DemoBancos->B_Novo->Click(); // CONSULTA may insert
    EXPECT_EQ(NomeBanco(104), "Caixa");
}

// A screen with more lockable components than the table holds.
class TF_Muitos : public TF_DetailGrid2 {
public:
    explicit TF_Muitos(TComponent* owner) : TF_DetailGrid2(owner) {
        // 600 speed buttons are more than the lock's table of SavedObjectsSize entries can hold.
        for (int i = 0; i < 600; ++i)
            botoes.push_back(new TSpeedButton(ClientAreaWidget()));
    }
    std::vector<TSpeedButton*> botoes;
};

TEST_F(DemoDb, LockStopsAtTheLastEntryOfItsTable) {
    User("CONSULTA");
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO");
    q.SetCachedUpdates(true);
    q.Open();
    TF_Muitos* f = Create<TF_Muitos>(nullptr);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Muitos>([&](TF_Muitos& m) {
        EXPECT_EQ(m.ParkedCount(), SavedObjectsSize);
        // The base's two buttons and six menu items take entries 1 to 8.
        EXPECT_FALSE(m.botoes[503]->Enabled()) << "entry 512";
        EXPECT_TRUE(m.botoes[504]->Enabled()) << "no entry left for it";
        EXPECT_TRUE(m.botoes[599]->Enabled());
        return mrCancel;
    });
    f->AlteraRegistro(q);
    // Under a user with full rights no lock is applied, and every button is enabled.
    User("ZANTO");
    dialogs.Modal<TF_Muitos>([&](TF_Muitos& m) {
        EXPECT_EQ(m.ParkedCount(), 0);
        for (TSpeedButton* b : m.botoes)
            EXPECT_TRUE(b->Enabled());
        return mrCancel;
    });
    f->AlteraRegistro(q);
    f->Free();
}

// ---- keys and the focused edit ----------------------------------------------------------------

TEST_F(RecordScreen, EnterInTheLastGridColumnSelectsTheFirst) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Focus("DBGrid_Agencias");
        f.DBGrid_Agencias->SetSelectedIndex(1);
        // Enter moves the selected grid column from 1 to 2 and keeps the focus in the grid.
        d.Key(VK_RETURN);
        EXPECT_EQ(f.DBGrid_Agencias->SelectedIndex(), 2);
        EXPECT_EQ(d.ActiveName(), "DBGrid_Agencias");
        d.Key(VK_RETURN);
        // From the last column, Enter wraps to column 0.
        EXPECT_EQ(f.DBGrid_Agencias->SelectedIndex(), 0) << "wraps to the first column";
        d.Focus("E_Codigo");
        d.Key(VK_RETURN);
        EXPECT_EQ(d.ActiveName(), "E_Nome") << "elsewhere Enter moves to the next control";
        return mrCancel;
    });
    Lista().B_Altera->Click();
}

// ---- the pending text of the focused control ---------------------------------------------

// A screen whose save handler reads a column before the base save, as the
// title screens' checks do, over one control of the kind under test.
class TF_Leitor : public TF_DetailGrid2 {
public:
    explicit TF_Leitor(TComponent* owner) : TF_DetailGrid2(owner) {}
    // Places one control of type T bound through DS to the given column. It makes that control the
    // first field to receive focus and records the column the save handler reads.
    template <class T> T* Poe(const char* campo) {
        auto* c = new T(ClientAreaWidget());
        c->SetName("Controle");
        c->SetDataSource(&DS);
        c->SetDataField(campo);
        if (QLayout* l = ClientAreaWidget()->layout()) l->addWidget(c);
        FirstTabField = c;
        coluna = campo;
        return c;
    }
    // Reads the column before the base save, so the test sees whether the focused control's
    // pending text was posted before the handler ran.
    void B_GravaClick(TObject* Sender) override {
        lido = MainTable->FieldByName(coluna).AsString();
        TF_DetailGrid2::B_GravaClick(Sender);
    }
    // Created without a dataset; each test points it at the list's query before placing the
    // control.
    TDataSource DS{nullptr, "DS_Leitor"};
    std::string coluna;
    // This default is kept when the save handler never runs.
    std::string lido = "<not read>";
};

struct PendingCase {
    const char* name;
    std::function<void(TF_Leitor&)> poe;
    const char* typed;
    const char* stored; // what the handler reads and the database holds
};

class PendingText : public DemoDb, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingText, ASaveRightAfterTypingReadsAndStoresTheTypedValue) {
    const PendingCase& c = GetParam();
    VaiPara(237);
    TF_Leitor* f = Create<TF_Leitor>(nullptr);
    f->DS.SetDataSet(&Lista().Q_Bancos);
    c.poe(*f);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Leitor>([&](TF_Leitor& l) {
        FormDriver d(l);
        // TypeAndStay leaves the text pending in the focused control, so the save itself has to
        // post it.
        EXPECT_TRUE(d.TypeAndStay("Controle", c.typed));
        d.Click("B_Grava"); // a tool button: the focus stays in the control
        return mrNone;
    });
    f->AlteraRegistro(Lista().Q_Bancos);
    EXPECT_EQ(f->lido, c.stored) << "the save handler saw the typed value";
    EXPECT_EQ(One("SELECT " + f->coluna + " FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237"), c.stored);
    f->Free();
}

template <class T> std::function<void(TF_Leitor&)> Controle(const char* campo) {
    return [campo](TF_Leitor& f) { f.Poe<T>(campo); };
}

// Covers plain, memo, editable-combo and numeric editors; each must post its pending text before
// the handler reads the column.
INSTANTIATE_TEST_SUITE_P(
    Controls, PendingText,
    ::testing::Values(
        PendingCase{"TDBEdit", Controle<TDBEdit>("NOME"), "Bradesco S.A.", "Bradesco S.A."},
        PendingCase{"TDBMemo", Controle<TDBMemo>("NOME"), "Bradesco memo", "Bradesco memo"},
        PendingCase{"TcxDBTextEdit", Controle<TcxDBTextEdit>("NOME"), "Banco B", "Banco B"},
        PendingCase{"TcxDBMemo", Controle<TcxDBMemo>("NOME"), "Banco M", "Banco M"},
        PendingCase{"TDBComboBox_typed",
                    [](TF_Leitor& f) {
                        auto* c = f.Poe<TDBComboBox>("NOME");
                        c->setEditable(true);
                        c->Items().Add("Bradesco");
                        c->Items().Add("Itaú");
                    },
                    "Bradesco Cartões", "Bradesco Cartões"},
        PendingCase{"TcxDBSpinEdit", Controle<TcxDBSpinEdit>("BANCO_CORRESPONDENTE"), "341", "341"},
        PendingCase{"TcxDBCalcEdit", Controle<TcxDBCalcEdit>("BANCO_CORRESPONDENTE"), "1", "1"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RecordScreen, ARefusingExitStepStopsTheSaveAndTheCloseWithTheRowInEdit) {
    VaiPara(237);
    int exits = 0;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        // The exit step aborts when the posted name is "recusado". The save runs it before
        // posting, so the refusal stops the save with nothing posted and the focus back in the
        // edit.
        f.E_Nome->OnExit = [&](TObject*) {
            ++exits;
            if (f.MainTable->FieldByName("NOME").AsString() == "recusado") {
                MessageDlg("Nome recusado", MsgDlgType::Error, mbOK);
                Abort();
            }
        };
        EXPECT_TRUE(d.TypeAndStay("E_Nome", "recusado"));
        dialogs.Message("Nome recusado");
        d.Click("B_Grava");
        EXPECT_FALSE(f.ModalEnded());
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_FALSE(db->InTransaction());
        EXPECT_FALSE(f.MainTable->UpdatesPending()) << "nothing posted";
        EXPECT_EQ(NomeBanco(237), "Bradesco");
        EXPECT_EQ(d.ActiveName(), "E_Nome") << "the focus is back in the control";

        dialogs.Message("Nome recusado"); // the close question is not reached
        // The close also runs the exit step first, so the refusal comes before any close question.
        d.Click("B_Sair");
        EXPECT_FALSE(f.ModalEnded());
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_EQ(d.ActiveName(), "E_Nome");

        exits = 0;
        EXPECT_TRUE(d.TypeAndStay("E_Nome", "Bradesco S.A."));
        d.Click("B_Grava");
        // After the refused attempts, one successful save runs the exit step exactly once.
        EXPECT_EQ(exits, 1) << "one exit step for one save";
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(NomeBanco(237), "Bradesco S.A.");
}

TEST_F(RecordScreen, ExecutaOnExitRunsTheEditsExitHandlerOnceAfterItsTextIsPosted) {
    VaiPara(237);
    std::vector<std::string> seen;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        f.E_Nome->OnExit = [&](TObject* sender) {
            EXPECT_EQ(sender, static_cast<TObject*>(f.E_Nome));
            seen.push_back(f.MainTable->FieldByName("NOME").AsString());
        };
        d.Type("E_Nome", "Bradesco S.A.");
        // ExecutaOnExit posts the edit's text and then calls its exit handler once, with the edit
        // as sender; the focus and the handler stay in place.
        f.ExecutaOnExit();
        EXPECT_EQ(seen, std::vector<std::string>{"Bradesco S.A."});
        EXPECT_EQ(d.ActiveName(), "E_Nome") << "the edit has the focus again";
        EXPECT_TRUE(static_cast<bool>(f.E_Nome->OnExit));

        f.E_Nome->OnExit = [](TObject*) { throw Exception("saída recusada"); };
        // A throwing handler's exception passes out of ExecutaOnExit, yet the handler is restored
        // on the edit.
        EXPECT_THROW(f.ExecutaOnExit(), Exception);
        EXPECT_TRUE(static_cast<bool>(f.E_Nome->OnExit)) << "the handler is back after it raised";
        EXPECT_EQ(d.ActiveName(), "E_Nome");
        // Cleared so the raising handler does not stop the close that follows.
        f.E_Nome->OnExit = nullptr;
        dialogs.Message("Dados alterados", mrNo);
        return mrCancel;
    });
    Lista().B_Altera->Click();
}

} // namespace
} // namespace zanto::shell
