// A headless driver of one screen, used the way a user uses it: controls are
// named as on the form, a control that is missing, hidden, disabled or
// read-only refuses (and fails the test), typing goes key by key through the
// form's key handling, focus moves run the exit and enter steps, clicks run
// the handlers through the dispatcher.
//
//   FormDriver d(*form);
//   d.Type("E_Codigo", "123");        // enters E_Codigo, types, stays there
//   d.TypeAndStay("E_Nome", "Ana");   // the same, and checks "Ana" is still only typed
//   d.Key(VK_F3);                     // F3 in it: its lookup button
//   d.Click("B_Grava");
//   EXPECT_EQ(d.Text("E_Codigo"), "123");
//
// Every action lets pending messages run afterwards (a modal close, a
// deferred release). Actions answer false when they refused.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/types.h"

#include <string>

namespace zanto {
class TDBGrid;
class TForm;
class TMenuItem;
} // namespace zanto

namespace zanto::testing {

class FormDriver {
public:
    explicit FormDriver(TForm& form);

    TForm& Form() const { return form_; }

    // The component of that name; fails the test (and throws) when the form
    // has none or it is of another class.
    template <class T = TControl> T& Get(const std::string& name) const { return *Cast<T>(Find(name), name); }

    // Makes the control the active one (the left control's exit step runs).
    bool Focus(const std::string& name);
    // The focus leaves every control (ActiveControl := none).
    bool Leave();
    // Focuses an edit or memo, replaces its text key by key. The focus
    // stays in it: a data-aware control writes its field only when it is
    // left (Leave, Focus elsewhere) or its dataset posts.
    bool Type(const std::string& name, const std::string& text);
    // Type, then fails unless the control still has the focus and, when it
    // is data-aware, its text is still pending (not yet in the field): the
    // way to test an action taken right after typing, as a tool button that
    // takes no focus takes it.
    bool TypeAndStay(const std::string& name, const std::string& text);
    // A key to the focused control, through the form's key preview.
    bool Key(Word key, TShiftState shift = 0);
    // Focuses the control, then the key.
    bool KeyTo(const std::string& name, Word key, TShiftState shift = 0);
    // A keyboard shortcut to the form ("Esc", "Ctrl+S", "Ins").
    bool Shortcut(const std::string& keys);
    // A button, speed button, check box or menu item, as clicked by the user.
    bool Click(const std::string& name);
    bool DoubleClick(const std::string& name);
    bool Check(const std::string& name, bool on);
    // A radio group, combo box, list box or lookup item by index or text.
    bool Choose(const std::string& name, int index);
    bool Choose(const std::string& name, const std::string& item);

    // A cell of a grid library view or a TDBGrid (row 0-based, column by
    // field): focused and its editor opened; refused when the column cannot
    // be edited.
    bool EditCell(const std::string& view, int row, const std::string& field);
    // The same, then the text typed key by key into the editor (the editor
    // stays open: Key(VK_RETURN) or a move writes it).
    bool TypeCell(const std::string& view, int row, const std::string& field, const std::string& text);
    // The cell's button; refused when the column has none or it is disabled.
    bool ClickCellButton(const std::string& view, int row, const std::string& field);

    std::string Text(const std::string& name) const;
    bool IsChecked(const std::string& name) const;
    std::string ActiveName() const;

private:
    TComponent* Find(const std::string& name) const;
    template <class T> static T* Cast(TComponent* c, const std::string& name);
    static void Fail(const std::string& what);
    // Fails unless the control can be used by a user.
    bool Usable(TControl& c, const std::string& name, bool forTyping) const;
    QWidget* KeyTarget() const;
    bool FocusCell(const std::string& view, int row, const std::string& field);
    bool FocusGridCell(TDBGrid& grid, const std::string& name, int row, const std::string& field);
    void TypeKeys(QWidget* target, const std::string& text) const;
    void Settle() const;

    TForm& form_;
};

template <class T> T* FormDriver::Cast(TComponent* c, const std::string& name) {
    T* t = dynamic_cast<T*>(c);
    if (!t) {
        Fail("The component " + name + " is a " + std::string(c->ClassName()) + ", not a " +
             std::string(ClassNameOf(typeid(T))));
        throw std::logic_error("wrong component class: " + name);
    }
    return t;
}

} // namespace zanto::testing
