// Pop-up menus and their items.
//
// A TMenuItem is a component around a QAction: the .ui file's actions become
// menu items of the form when it loads (an action's dynamic property "menu"
// names its pop-up menu, "separator" makes it a separator). A pop-up menu
// assigned to the form makes its items' shortcuts work anywhere on the form;
// assigned to a control (a child grid), only while the focus is inside it.
// A key goes first to the menu of the focused control, then to those of its
// parents up to the form's: the first enabled, visible item with that
// shortcut takes it. A disabled or hidden item lets the key go on up.
#pragma once

#include "platform/ui/component.h"
#include "platform/ui/types.h"

#include <QPointer>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace zanto {

class TWinControl;
class TControl;
class TPopupMenu;

class TMenuItem : public TComponent {
public:
    // Wraps `action` (kept; the form owns it) or makes one of its own.
    explicit TMenuItem(TComponent* owner, QAction* action = nullptr);
    ~TMenuItem() override;

    QAction* Action() const { return action_; }
    QObject* Object() const override;
    std::string Name() const override;
    void SetName(const std::string& name) override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on);
    bool Checked() const;
    void SetChecked(bool on);
    // "Ctrl+S", "Esc", "Ins" ...; empty: none.
    std::string ShortCut() const;
    void SetShortCut(const std::string& keys);
    bool IsSeparator() const;

    TNotifyEvent OnClick;
    // Runs OnClick directly: its exceptions reach the caller.
    void Click();

private:
    friend class TPopupMenu;
    QPointer<QAction> action_;
    bool ownsAction_ = false;
    QObject* hooks_;
    std::vector<TPopupMenu*> menus_; // the menus listing this item
};

// A handler that clicks a button, for menu items that stand for one.
TNotifyEvent ClickOf(TControl* button);

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner = nullptr);
    ~TPopupMenu() override;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // Shows the menu at a screen position.
    void Popup(int x, int y);
    TNotifyEvent OnPopup;

    QMenu* Menu() const { return menu_; }

    // For TWinControl::SetPopupMenu and the form.
    void AttachTo(TWinControl* control);
    void DetachFrom(TWinControl* control);

private:
    void Rebuild();
    std::vector<TMenuItem*> items_;
    std::vector<QPointer<QWidget>> attached_;
    QMenu* menu_;
    QObject* hooks_;
};

} // namespace zanto
