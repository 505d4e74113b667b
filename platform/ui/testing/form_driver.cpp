/*
 * Drives one TForm from a test the way a user would. Each public action finds the component by
 * name (Find), casts it (Get) and checks with Usable that a user could reach it. It then acts
 * through the application's Dispatch or through QTest key events, and ends with Settle so pending
 * messages run before the next step. A refusal reports through ADD_FAILURE and answers false; a
 * missing component or one of the wrong class also throws std::logic_error, which ends the test.
 * Keys go to KeyTarget. Cell actions first focus the cell through FocusCell, which uses
 * FocusGridCell for a TDBGrid and the grid library view otherwise, then open the editor, then type
 * or click.
 */
#include "platform/ui/testing/form_driver.h"

#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

namespace zanto::testing {

namespace {

// Only shift, alt and ctrl are mapped; any other flag is dropped. For example, ssShift|ssCtrl
// gives ShiftModifier|ControlModifier, and an empty state gives no modifiers.
Qt::KeyboardModifiers Modifiers(TShiftState s) {
    Qt::KeyboardModifiers m;
    if (s & ssShift) m |= Qt::ShiftModifier;
    if (s & ssAlt) m |= Qt::AltModifier;
    if (s & ssCtrl) m |= Qt::ControlModifier;
    return m;
}

// The control's own ReadOnly is asked first, then its Qt widget. Any other kind, such as a combo
// box, counts as writable.
bool EditReadOnly(TControl& c) {
    if (auto* e = dynamic_cast<TCustomEdit*>(&c)) return e->ReadOnly();
    if (auto* w = dynamic_cast<QLineEdit*>(c.Widget())) return w->isReadOnly();
    if (auto* w = dynamic_cast<QPlainTextEdit*>(c.Widget())) return w->isReadOnly();
    return false;
}

} // namespace

FormDriver::FormDriver(TForm& form) : form_(form) {}

// A non-fatal gtest failure: the test goes on, so each caller must return false or throw itself.
void FormDriver::Fail(const std::string& what) { ADD_FAILURE() << what; }

void FormDriver::Settle() const { Application()->ProcessMessages(); }

// Throws after failing, so Get never dereferences a null pointer.
TComponent* FormDriver::Find(const std::string& name) const {
    TComponent* c = form_.FindComponent(name);
    if (!c) {
        Fail(std::string(form_.ClassName()) + " has no component " + name);
        throw std::logic_error("no component " + name);
    }
    return c;
}

// Only the first reason is reported. Qt's isVisible is false when an ancestor is hidden, so a
// control on a hidden panel refuses too.
bool FormDriver::Usable(TControl& c, const std::string& name, bool forTyping) const {
    if (!c.Widget()->isVisible()) {
        Fail(name + " is not visible");
        return false;
    }
    if (!c.Widget()->isEnabled()) {
        Fail(name + " is disabled");
        return false;
    }
    if (forTyping && EditReadOnly(c)) {
        Fail(name + " is read-only");
        return false;
    }
    return true;
}

// The change of active control goes through Dispatch, so the exit step of the control being left
// runs as for a user. The answer is true only when the control really is active after settling. If
// a handler keeps the focus elsewhere, the answer is false with no failure message.
bool FormDriver::Focus(const std::string& name) {
    auto& c = Get<TWinControl>(name);
    if (!Usable(c, name, false)) return false;
    if (!c.CanFocus()) {
        Fail(name + " cannot take the focus");
        return false;
    }
    const bool ok = Application()->Dispatch(&form_, [&] { form_.SetActiveControl(&c); });
    Settle();
    return ok && form_.ActiveControl() == &c;
}

// No check is made that the form really ended with no active control.
bool FormDriver::Leave() {
    const bool ok = Application()->Dispatch(&form_, [&] { form_.SetActiveControl(nullptr); });
    Settle();
    return ok;
}

// With no active control, the form itself takes the keys.
QWidget* FormDriver::KeyTarget() const {
    if (TWinControl* a = form_.ActiveControl()) {
        QWidget* w = a->Widget();
        // A grid's open cell editor takes the keys.
        if (auto* v = dynamic_cast<TcxGridTableView*>(a); v && v->CellEditor()) return v->CellEditor();
        if (auto* g = dynamic_cast<TDBGrid*>(a); g && g->CellEditor()) return g->CellEditor();
        // A composite control whose focus goes to an inner widget gets the keys there.
        if (QWidget* proxy = w->focusProxy()) w = proxy;
        return w;
    }
    return &form_;
}

// Columns are matched by field name without regard to case, and only visible ones count. When
// several match, the last one wins, because the loop does not stop.
bool FormDriver::FocusGridCell(TDBGrid& g, const std::string& name, int row, const std::string& field) {
    int column = -1;
    for (int i = 0; i < g.Columns().Count(); ++i)
        if (SameText(g.Columns()[i]->FieldName(), field) && g.Columns()[i]->Visible()) column = i;
    if (column < 0) {
        Fail(name + " shows no column " + field);
        return false;
    }
    // Rows are 0-based against the model, so row 3 of a 3-row grid is refused.
    if (row < 0 || row >= g.Model().rowCount()) {
        Fail(name + " has no row " + std::to_string(row));
        return false;
    }
    // The grid is focused only when it is not already active, so its exit and enter steps do not
    // run again.
    if (form_.ActiveControl() != &g && !Focus(name)) return false;
    const bool ok = Application()->Dispatch(&form_, [&] { g.setCurrentIndex(g.Model().index(row, column)); });
    Settle();
    // Checks that the move really happened, since a handler may veto the move or send it
    // elsewhere.
    if (!ok || g.Model().CurrentRow() != row || g.SelectedIndex() != column) {
        Fail(name + ": the cell " + std::to_string(row) + "/" + field + " cannot take the focus");
        return false;
    }
    return true;
}

// A name that is neither a TDBGrid nor a TcxGridTableView fails in Get and throws.
bool FormDriver::FocusCell(const std::string& view, int row, const std::string& field) {
    if (auto* g = dynamic_cast<TDBGrid*>(Find(view))) return FocusGridCell(*g, view, row, field);
    auto& v = Get<TcxGridTableView>(view);
    TcxGridDBColumn* c = v.GetColumnByFieldName(field);
    if (!c || !c->Visible()) {
        Fail(view + " shows no column " + field);
        return false;
    }
    if (row < 0 || row >= v.Model().rowCount()) {
        Fail(view + " has no row " + std::to_string(row));
        return false;
    }
    if (form_.ActiveControl() != &v && !Focus(view)) return false;
    // The column's own Index is used as the model column of the view's table.
    const bool ok =
        Application()->Dispatch(&form_, [&] { v.Table().setCurrentIndex(v.Model().index(row, c->Index())); });
    Settle();
    if (!ok || v.Model().CurrentRow() != row || v.FocusedColumn() != c) {
        Fail(view + ": the cell " + std::to_string(row) + "/" + field + " cannot take the focus");
        return false;
    }
    return true;
}

bool FormDriver::EditCell(const std::string& view, int row, const std::string& field) {
    if (!FocusCell(view, row, field)) return false;
    // Find is called again because FocusCell does not say which kind of grid it found.
    if (auto* g = dynamic_cast<TDBGrid*>(Find(view))) {
        if (!g->ShowEdit()) {
            Fail(view + ": the column " + field + " cannot be edited");
            return false;
        }
        Settle();
        return true;
    }
    auto& v = Get<TcxGridTableView>(view);
    if (!v.ShowEdit()) {
        Fail(view + ": the column " + field + " cannot be edited");
        return false;
    }
    Settle();
    return true;
}

bool FormDriver::TypeCell(const std::string& view, int row, const std::string& field,
                          const std::string& text) {
    if (!EditCell(view, row, field)) return false;
    auto* g = dynamic_cast<TDBGrid*>(Find(view));
    // The editor that EditCell just opened. Selecting all in a line edit makes the typed text
    // replace the old value.
    QWidget* target = g ? g->CellEditor() : Get<TcxGridTableView>(view).CellEditor();
    if (auto* le = dynamic_cast<QLineEdit*>(target)) le->selectAll();
    TypeKeys(target, text);
    return true;
}

bool FormDriver::ClickCellButton(const std::string& view, int row, const std::string& field) {
    if (!FocusCell(view, row, field)) return false;
    // Not null here: FocusCell has already refused a missing or hidden column.
    TcxGridDBColumn* c = Get<TcxGridTableView>(view).GetColumnByFieldName(field);
    if (!c->ButtonEnabled()) {
        Fail(view + ": the column " + field + " has no enabled button");
        return false;
    }
    // The button is clicked through the dispatcher, so its handler runs as on a user's click.
    Application()->Dispatch(&form_, [c] { c->ClickButton(); });
    Settle();
    return true;
}

void FormDriver::TypeKeys(QWidget* target, const std::string& text) const {
    // An empty text sends one Backspace, which clears the selected text, so typing "" empties the
    // control.
    if (text.empty()) QTest::keyClick(target, Qt::Key_Backspace);
    // fromStdString reads the bytes as UTF-8. In "São", S and o go as key clicks and ã goes as a
    // text event.
    for (const QChar ch : QString::fromStdString(text)) {
        if (ch.unicode() < 128)
            QTest::keyClick(target, ch.toLatin1());
        else // QTest names only ASCII keys; a letter with an accent comes as text
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    Settle();
}

bool FormDriver::Type(const std::string& name, const std::string& text) {
    auto& c = Get<TWinControl>(name);
    if (!Usable(c, name, true)) return false;
    if (form_.ActiveControl() != &c && !Focus(name)) return false;
    QWidget* target = KeyTarget();
    // The old text is selected so the keys replace it. For a combo box the selection is made on
    // the combo's own line edit, whichever widget takes the keys.
    if (auto* le = dynamic_cast<QLineEdit*>(target))
        le->selectAll();
    else if (auto* pe = dynamic_cast<QPlainTextEdit*>(target))
        pe->selectAll();
    else if (auto* cb = dynamic_cast<QComboBox*>(c.Widget()); cb && cb->lineEdit())
        cb->lineEdit()->selectAll();
    TypeKeys(target, text);
    return true;
}

bool FormDriver::TypeAndStay(const std::string& name, const std::string& text) {
    if (!Type(name, text)) return false;
    auto& c = Get<TWinControl>(name);
    // Typing may run handlers that move the focus; the action under test needs it to stay.
    if (form_.ActiveControl() != &c) {
        Fail(name + " lost the focus while typing (active: " + ActiveName() + ")");
        return false;
    }
    // Modified means the text is still only in the control and has not been written to the field.
    if (auto* d = dynamic_cast<TDataAware*>(&c); d && d->Field() && !d->DataLink().Modified()) {
        Fail(name + ": the typed text is not pending (the field already took it, or the control refused it)");
        return false;
    }
    return true;
}

bool FormDriver::Key(Word key, TShiftState shift) {
    const int qt = QtKey(key);
    // QtKey answers 0 for a code it cannot map.
    if (!qt) {
        Fail("No key for the code " + std::to_string(key));
        return false;
    }
    QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(qt), Modifiers(shift));
    Settle();
    return true;
}

bool FormDriver::KeyTo(const std::string& name, Word key, TShiftState shift) {
    if (!Focus(name)) return false;
    return Key(key, shift);
}

bool FormDriver::Shortcut(const std::string& keys) {
    // Parsed as portable text. Only the first chord of a sequence is sent: "Ctrl+K, Ctrl+S" sends
    // only Ctrl+K.
    const QKeySequence seq(QString::fromStdString(keys), QKeySequence::PortableText);
    if (seq.isEmpty()) {
        Fail("Not a shortcut: " + keys);
        return false;
    }
    const QKeyCombination k = seq[0];
    QTest::keyClick(KeyTarget(), k.key(), k.keyboardModifiers());
    Settle();
    return true;
}

bool FormDriver::Click(const std::string& name) {
    TComponent* c = Find(name);
    if (auto* item = dynamic_cast<TMenuItem*>(c)) {
        if (!item->Enabled() || !item->Visible()) {
            // A disabled item reports "disabled" even when it is also hidden.
            Fail(name + " is " + (item->Enabled() ? "hidden" : "disabled"));
            return false;
        }
        // The item's QAction is triggered, so whatever is connected to it runs.
        item->Action()->trigger();
        Settle();
        return true;
    }
    auto* control = Cast<TControl>(c, name);
    if (!Usable(*control, name, false)) return false;
    // Buttons are clicked through Qt so their clicked signal fires; other controls use UserClick.
    if (auto* b = dynamic_cast<QAbstractButton*>(control->Widget())) {
        b->click();
    } else {
        control->UserClick();
    }
    Settle();
    return true;
}

bool FormDriver::DoubleClick(const std::string& name) {
    auto& c = Get<TControl>(name);
    if (!Usable(c, name, false)) return false;
    c.UserDblClick();
    Settle();
    return true;
}

bool FormDriver::Check(const std::string& name, bool on) {
    auto& c = Get<TControl>(name);
    auto* box = dynamic_cast<QCheckBox*>(c.Widget());
    if (!box) {
        Fail(name + " is no check box");
        return false;
    }
    if (!Usable(c, name, false)) return false;
    // Clicked only when the state differs, so the handler runs once, or not at all when the box is
    // already right. If a handler reverts the state, the answer is false with no failure message.
    if (box->isChecked() != on) box->click();
    Settle();
    return box->isChecked() == on;
}

bool FormDriver::Choose(const std::string& name, int index) {
    auto& c = Get<TControl>(name);
    if (!Usable(c, name, false)) return false;
    QWidget* w = c.Widget();
    if (auto* cb = dynamic_cast<QComboBox*>(w)) {
        if (index < 0 || index >= cb->count()) {
            Fail(name + " has no item " + std::to_string(index));
            return false;
        }
        // Focus first, so the combo's enter step runs as for a user.
        if (auto* wc = dynamic_cast<TWinControl*>(&c); wc && form_.ActiveControl() != wc) Focus(name);
        cb->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it
        // is emitted here to run the choice handlers.
        emit cb->activated(index);
    } else if (auto* lb = dynamic_cast<QListWidget*>(w)) {
        if (index < 0 || index >= lb->count()) {
            Fail(name + " has no item " + std::to_string(index));
            return false;
        }
        lb->setCurrentRow(index);
        emit lb->itemClicked(lb->item(index));
    } else if (auto* rg = dynamic_cast<TRadioItems*>(&c)) {
        // Null for an index the group does not have.
        QWidget* b = rg->ItemButton(index);
        if (!b) {
            Fail(name + " has no item " + std::to_string(index));
            return false;
        }
        static_cast<QAbstractButton*>(b)->click();
    } else {
        Fail(name + " offers no items");
        return false;
    }
    Settle();
    return true;
}

bool FormDriver::Choose(const std::string& name, const std::string& item) {
    auto& c = Get<TControl>(name);
    QWidget* w = c.Widget();
    int index = -1;
    // Any other kind of control leaves index at -1 and fails as having no such item. Usability is
    // checked by the Choose by index that follows.
    if (auto* cb = dynamic_cast<QComboBox*>(w))
        index = cb->findText(QString::fromStdString(item));
    else if (auto* lb = dynamic_cast<QListWidget*>(w)) {
        // Exact match only; with duplicates, the first one found is taken.
        auto found = lb->findItems(QString::fromStdString(item), Qt::MatchExactly);
        if (!found.isEmpty()) index = lb->row(found.front());
    } else if (auto* rg = dynamic_cast<TRadioItems*>(&c))
        index = rg->Items().IndexOf(item);
    if (index < 0) {
        Fail(name + " has no item \"" + item + "\"");
        return false;
    }
    return Choose(name, index);
}

std::string FormDriver::Text(const std::string& name) const {
    TComponent* c = Find(name);
    // The edit's own Text comes first, then the widget kinds, then the caption. A component that
    // is neither a control nor a menu item gives an empty string.
    if (auto* e = dynamic_cast<TCustomEdit*>(c)) return e->Text();
    if (auto* ctl = dynamic_cast<TControl*>(c)) {
        if (auto* le = dynamic_cast<QLineEdit*>(ctl->Widget())) return le->text().toStdString();
        if (auto* pe = dynamic_cast<QPlainTextEdit*>(ctl->Widget())) return pe->toPlainText().toStdString();
        if (auto* cb = dynamic_cast<QComboBox*>(ctl->Widget())) return cb->currentText().toStdString();
        return ctl->Caption();
    }
    if (auto* item = dynamic_cast<TMenuItem*>(c)) return item->Caption();
    return {};
}

bool FormDriver::IsChecked(const std::string& name) const {
    auto& c = Get<TControl>(name);
    auto* box = dynamic_cast<QCheckBox*>(c.Widget());
    // False for a control that is not a check box, with no failure.
    return box && box->isChecked();
}

std::string FormDriver::ActiveName() const {
    TWinControl* a = form_.ActiveControl();
    return a ? a->Name() : std::string();
}

} // namespace zanto::testing
