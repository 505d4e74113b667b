// The component model: owners, exact class names against is-a, creation
// order, and release through the owner meeting Qt's parent ownership
// (run under ASan: a double deletion or a use after free fails there).
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace zanto {
namespace {

// A grid of a class of its own: not "TDBGrid" by name, still one by kind.
class TMyGrid : public TDBGrid {
public:
    using TDBGrid::TDBGrid;
};

// Adds its own name to the shared log when destroyed, so a test can read the order in which an
// owner frees its components; the log is held by reference and must outlive the probe.
struct Probe : TComponent {
    Probe(TComponent* owner, std::vector<std::string>& log, std::string name) : TComponent(owner), log_(log) {
        SetName(name);
    }
    ~Probe() override { log_.push_back(Name()); }
    std::vector<std::string>& log_;
};

// The data-aware edits sit under TCustomEdit and TCustomMaskEdit but beside TEdit, so a check for
// TEdit does not match them.
TEST(ClassNames, ExactClassAgainstKind) {
    auto* f = Create<TForm>(nullptr);
    auto* grid = new TDBGrid(f);
    auto* mine = new TMyGrid(f);
    auto* edit = new TDBEdit(f);
    auto* memo = new TDBMemo(f);
    EXPECT_EQ(grid->ClassName(), "TDBGrid");
    EXPECT_EQ(mine->ClassName(), "TMyGrid");
    EXPECT_TRUE(mine->Is<TDBGrid>());
    EXPECT_FALSE(mine->ClassNameIs("TDBGrid"));
    EXPECT_EQ(edit->ClassName(), "TDBEdit");
    EXPECT_TRUE(edit->Is<TCustomEdit>());
    EXPECT_TRUE(edit->Is<TCustomMaskEdit>());
    EXPECT_FALSE(edit->Is<TEdit>()) << "a data-aware edit is no TEdit, as on the platform";
    EXPECT_TRUE(memo->Is<TCustomMemo>());
    EXPECT_TRUE(memo->Is<TCustomEdit>());
    EXPECT_EQ(f->ClassName(), "TForm");
    f->Free();
}

TEST(Owners, OwnedComponentsInCreationOrderAndFoundByName) {
    auto* f = Create<TForm>(nullptr);
    auto* panel = new TPanel(f);
    panel->SetName("Panel1");
    auto* edit = new TEdit(panel); // owner found through the parent widgets
    edit->SetName("E_Nome");
    auto* item = new TMenuItem(f);
    item->SetName("Sair1");
    // The form lists the panel, the edit and the menu item in the order they were made, and counts
    // the edit although its direct parent is the panel.
    ASSERT_EQ(f->ComponentCount(), 3);
    EXPECT_EQ(f->Components(0), panel);
    EXPECT_EQ(f->Components(1), edit);
    EXPECT_EQ(f->Components(2), item);
    EXPECT_EQ(f->FindComponent("e_nome"), edit) << "names are matched without regard to case";
    EXPECT_EQ(f->Find<TMenuItem>("SAIR1"), item);
    // Find<> checks both name and kind: Sair1 exists but is a menu item, so looking it up as a
    // TEdit gives null.
    EXPECT_EQ(f->Find<TEdit>("Sair1"), nullptr);
    EXPECT_EQ(f->FindComponent(""), nullptr);
    f->Free();
}

TEST(Owners, AdoptedLaterKeepsCreationOrder) {
    std::vector<std::string> log;
    // The probes are freed explicitly through DestroyComponents, so the log can be checked while
    // the stack owner still exists.
    TComponent owner;
    auto* a = new Probe(nullptr, log, "a");
    auto* b = new Probe(&owner, log, "b");
    a->SetOwner(&owner); // made first, adopted second: still first
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), b);
    owner.DestroyComponents();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"})) << "newest first";
}

TEST(Owners, FreeingTheFormFreesWidgetsOnceAlthoughQtOwnsThemToo) {
    auto* f = Create<TForm>(nullptr);
    auto* panel = new TPanel(f);
    auto* group = new TGroupBox(panel);
    auto* edit = new TEdit(group);
    auto* button = new TSpeedButton(group);
    // QPointer turns null when Qt deletes its widget, so the checks below see each deletion
    // without touching freed memory.
    QPointer<QWidget> watchEdit(edit), watchButton(button), watchPanel(panel);
    EXPECT_EQ(f->ComponentCount(), 4);
    f->Free();
    EXPECT_TRUE(watchEdit.isNull());
    EXPECT_TRUE(watchButton.isNull());
    EXPECT_TRUE(watchPanel.isNull());
}

TEST(Owners, AControlDeletedByItsQtParentLeavesItsOwner) {
    auto* f = Create<TForm>(nullptr);
    auto* panel = new TPanel(f);
    auto* edit = new TEdit(panel);
    (void)edit;
    ASSERT_EQ(f->ComponentCount(), 2);
    // The count of 0 shows that both the panel and its child edit left the form's list, so the
    // later Free does not meet them again.
    delete panel; // Qt takes the edit with it
    EXPECT_EQ(f->ComponentCount(), 0);
    f->Free();
}

TEST(Owners, AFormOwnedByAFormGoesWithItAndRunsItsDestroyStep) {
    std::vector<std::string> log;
    auto* list = Create<TForm>(nullptr);
    auto* record = Create<TForm>(list);
    record->OnDestroy = [&](TObject*) { log.push_back("record"); };
    list->OnDestroy = [&](TObject*) { log.push_back("list"); };
    FormVar<TForm> F_Record(record);
    // The owner's destroy step runs before the owned form's, and the form variable reads empty
    // once the owned form has gone with its owner.
    list->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"list", "record"}));
    EXPECT_FALSE(F_Record);
}

TEST(FormVars, ReadEmptyOnceTheFormGoesAndRefuseToBeUsed) {
    FormVar<TForm> F_X;
    EXPECT_FALSE(F_X);
    // An empty form variable throws an Exception when used instead of dereferencing null.
    EXPECT_THROW(F_X->Caption(), Exception);
    F_X = Create<TForm>(nullptr);
    ASSERT_TRUE(F_X);
    bool emptyDuringDestroy = false;
    // Free empties the variable only after the destroy step has run; FreeAndNil in the next test
    // empties it first.
    F_X->OnDestroy = [&](TObject*) { emptyDuringDestroy = !F_X; };
    F_X->Free();
    EXPECT_FALSE(F_X);
    EXPECT_FALSE(emptyDuringDestroy) << "the destroy step still sees its global";
}

TEST(FormVars, FreeAndNilEmptiesFirst) {
    FormVar<TForm> F_X(Create<TForm>(nullptr));
    bool sawEmpty = false;
    F_X->OnDestroy = [&](TObject*) { sawEmpty = !F_X; };
    FreeAndNil(F_X);
    EXPECT_TRUE(sawEmpty);
    EXPECT_FALSE(F_X);
}

TEST(FormVars, ReleaseFreesAfterPendingMessages) {
    FormVar<TForm> F_X(Create<TForm>(nullptr));
    // Release only queues the freeing: the variable still holds the form until ProcessMessages
    // handles the pending messages.
    F_X->Release();
    EXPECT_TRUE(F_X);
    Application()->ProcessMessages();
    EXPECT_FALSE(F_X);
}

TEST(Owners, MenuItemsAndMenusGoInAnyOrder) {
    // Both creation orders are run, because an owner frees its components newest first, so the
    // menu goes before its items in one pass and after them in the other.
    for (bool menuFirst : {true, false}) {
        auto* f = Create<TForm>(nullptr);
        TPopupMenu* menu = nullptr;
        if (menuFirst) menu = new TPopupMenu(f);
        auto* a = new TMenuItem(f);
        auto* b = new TMenuItem(f);
        if (!menuFirst) menu = new TPopupMenu(f);
        menu->Add(a);
        menu->Add(b);
        f->SetPopupMenu(menu);
        // Deleting one item on its own takes it out of the menu, leaving one.
        delete a;
        EXPECT_EQ(menu->Count(), 1);
        f->Free();
    }
}

} // namespace
} // namespace zanto
