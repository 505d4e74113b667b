/*
 * Wraps QAction and QMenu in components. A TMenuItem drives its action's text, state and shortcut,
 * and runs OnClick when the action triggers. A TPopupMenu lists items in a QMenu, which attached
 * widgets open on a context-menu request. Items and menus list each other in items_ and menus_,
 * and each destructor takes itself out of the other side's list. Every Qt connection uses a
 * private hooks_ object as its context, and that object is deleted first in each destructor.
 */
#include "platform/ui/menus.h"

#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

namespace zanto {

// ---- TMenuItem --------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner, QAction* action) : TComponent(owner), hooks_(new QObject()) {
    // Without a given action the item makes its own and deletes it in the destructor; a given
    // action is only wrapped. action_ is a QPointer, so an action deleted elsewhere reads as null
    // in every accessor.
    if (!action) {
        action = new QAction();
        ownsAction_ = true;
    }
    action_ = action;
    QObject::connect(action, &QAction::triggered, hooks_, [this] {
        TForm* f = dynamic_cast<TForm*>(Owner());
        // A trigger that arrives while the item, or the form that owns it, is being destroyed is
        // ignored.
        if (Destroying() || (f && f->Destroying())) return;
        Dispatch(this, [this] { Click(); });
    });
}

TMenuItem::~TMenuItem() {
    delete hooks_;
    // This loop runs over a copy because Remove erases this item's entry from menus_ as it goes.
    for (TPopupMenu* m : std::vector<TPopupMenu*>(menus_))
        m->Remove(this);
    if (ownsAction_) delete action_.data();
}

QObject* TMenuItem::Object() const { return action_.data(); }

std::string TMenuItem::Name() const { return action_ ? action_->objectName().toStdString() : std::string(); }

void TMenuItem::SetName(const std::string& name) {
    if (action_) action_->setObjectName(QString::fromStdString(name));
}

std::string TMenuItem::Caption() const { return action_ ? action_->text().toStdString() : std::string(); }

void TMenuItem::SetCaption(const std::string& caption) {
    if (!action_) return;
    // "-" turns the action into a separator and leaves its text unchanged.
    if (caption == "-")
        action_->setSeparator(true);
    else
        action_->setText(QString::fromStdString(caption));
}

bool TMenuItem::Enabled() const { return action_ && action_->isEnabled(); }

void TMenuItem::SetEnabled(bool on) {
    if (action_) action_->setEnabled(on);
}

bool TMenuItem::Visible() const { return action_ && action_->isVisible(); }

void TMenuItem::SetVisible(bool on) {
    if (action_) action_->setVisible(on);
}

bool TMenuItem::Checked() const { return action_ && action_->isChecked(); }

void TMenuItem::SetChecked(bool on) {
    if (!action_) return;
    // Qt ignores setChecked on an action that is not checkable, so the action is made checkable
    // first.
    action_->setCheckable(true);
    action_->setChecked(on);
}

std::string TMenuItem::ShortCut() const {
    // PortableText is used both here and in SetShortCut, so a string such as "Ctrl+S" reads back
    // as it was written.
    return action_ ? action_->shortcut().toString(QKeySequence::PortableText).toStdString() : std::string();
}

void TMenuItem::SetShortCut(const std::string& keys) {
    if (action_) action_->setShortcut(QKeySequence(QString::fromStdString(keys), QKeySequence::PortableText));
}

bool TMenuItem::IsSeparator() const { return action_ && action_->isSeparator(); }

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

TNotifyEvent ClickOf(TControl* button) {
    TComponentRef<TControl> ref(button);
    // The handler holds a component reference instead of the raw pointer, and does nothing once
    // ref.get() yields null.
    return [ref](TObject*) {
        if (TControl* b = ref.get()) b->Click();
    };
}

// ---- TPopupMenu -------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), menu_(new QMenu()), hooks_(new QObject()) {
    QObject::connect(menu_, &QMenu::aboutToShow, hooks_, [this] {
        if (OnPopup) Dispatch(this, [this] { OnPopup(this); });
    });
}

TPopupMenu::~TPopupMenu() {
    delete hooks_;
    // Removes this menu from each item's list so a later item destructor does not call Remove on
    // it. The items themselves are not deleted.
    for (TMenuItem* item : items_) {
        auto& m = item->menus_;
        m.erase(std::remove(m.begin(), m.end(), this), m.end());
    }
    delete menu_;
}

void TPopupMenu::Add(TMenuItem* item) {
    // Every change rebuilds the QMenu from items_, so the menu shows the items in the order they
    // were added.
    items_.push_back(item);
    item->menus_.push_back(this);
    Rebuild();
}

void TPopupMenu::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    auto& m = item->menus_;
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
    Rebuild();
}

// The items' shortcuts are not registered with the attached widgets: Qt would
// find the same key in a grid's menu and in the form's and fire neither. The
// form resolves them itself, from the focused control up.
void TPopupMenu::Rebuild() {
    menu_->clear();
    // Items whose action is already gone are skipped.
    for (TMenuItem* item : items_)
        if (item->Action()) menu_->addAction(item->Action());
}

void TPopupMenu::Popup(int x, int y) { menu_->popup(QPoint(x, y)); }

void TPopupMenu::AttachTo(TWinControl* control) {
    QWidget* w = control->Widget();
    attached_.push_back(w);
    // With CustomContextMenu the widget emits customContextMenuRequested with a widget-local
    // point. mapToGlobal turns that point into the screen position Popup expects.
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, hooks_, [this, w](const QPoint& pos) {
        Popup(w->mapToGlobal(pos).x(), w->mapToGlobal(pos).y());
    });
    Rebuild();
}

void TPopupMenu::DetachFrom(TWinControl* control) {
    QWidget* w = control->Widget();
    // Drops every connection from this widget's signal to hooks_. It then prunes attached_ of this
    // widget and of entries whose widget no longer exists.
    QObject::disconnect(w, &QWidget::customContextMenuRequested, hooks_, nullptr);
    attached_.erase(std::remove_if(attached_.begin(), attached_.end(),
                                   [w](const QPointer<QWidget>& p) { return !p || p == w; }),
                    attached_.end());
}

} // namespace zanto
