// Controls: components that are widgets.
//
// TControl and TWinControl are the platform's control classes as mixins: a
// concrete control is a Qt widget and a TControl at once (TEdit is a
// QLineEdit and a TCustomEdit), so a screen can use either face. The class
// tree follows the platform's (TDBEdit is a TCustomMaskEdit is a TCustomEdit
// is a TWinControl), because rules pick controls by class or by exact class.
//
// A control finds its owner by walking up its parent widgets to the form at
// construction (uic builds every control with its parent); the form adopts
// the rest after loading its .ui.
//
// Focus: the form keeps its ActiveControl and runs DoExit of the control left
// and DoEnter of the control entered (OnExit, OnEnter, the data-aware post).
// Keys: the form's key preview handlers see a key before the control's.
// Both are wired by the application object; see form.h.
#pragma once

#include "platform/ui/component.h"
#include "platform/ui/types.h"

#include <QWidget>

#include <string>
#include <vector>

class QMouseEvent;

namespace zanto {

class TForm;
class TWinControl;
class TPopupMenu;

class TControl : public TComponent {
public:
    // `self`: the widget this control is.
    explicit TControl(QWidget* self);
    ~TControl() override;

    QWidget* Widget() const { return widget_; }
    QObject* Object() const override;
    std::string Name() const override;
    void SetName(const std::string& name) override;

    bool Enabled() const;
    virtual void SetEnabled(bool on);
    // The control's own flag (a hidden parent does not clear it).
    bool Visible() const;
    void SetVisible(bool on);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible on a window that is shown.
    bool Showing() const;

    std::string Hint() const;
    void SetHint(const std::string& hint);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    // The text the control shows as its own (label, button, group box ...).
    virtual std::string Caption() const;
    virtual void SetCaption(const std::string& caption);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetWidth(int w);
    void SetHeight(int h);

    // The nearest windowed control around it; null for a form.
    TWinControl* Parent() const;
    // The screen it is on.
    TForm* Form() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // Runs OnClick directly: its exceptions reach the caller.
    virtual void Click();

    // For the Qt side: a user's click or double click, through the dispatcher.
    void UserClick();
    void UserDblClick();

    // The context of the control's own signal connections: it goes first
    // when the control is destroyed, so no signal the dying widget still
    // sends reaches a handler.
    QObject* Hooks() const;

protected:
    virtual void ApplyColor();

private:
    QWidget* widget_;
    TColor color_ = clDefault;
    mutable QObject* hooks_ = nullptr;
};

// A control that never takes the focus (labels, speed buttons, bevels).
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(QWidget* self);

    // Reached by Tab and by Enter's "next control".
    bool TabStop() const;
    void SetTabStop(bool on);
    // Visible and enabled on a shown window.
    bool CanFocus() const;
    // The form's active control.
    bool Focused() const;
    // Makes it the form's active control; raises when it cannot take the
    // focus. The exit step of the control left may raise too.
    void SetFocus();

    // The controls directly inside, in creation order (widgets that are not
    // controls are looked through).
    int ControlCount() const;
    TControl* Controls(int index) const;
    std::vector<TControl*> ControlList() const;

    TPopupMenu* PopupMenu() const { return popup_; }
    void SetPopupMenu(TPopupMenu* menu);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Focus steps, run by the form; exceptions reach the caller.
    virtual void DoEnter();
    virtual void DoExit();
    // What the control does with a key after the handlers (F3 in a code
    // field); true when it used the key.
    virtual bool KeyDownDefault(Word key, TShiftState shift) { return false; }
    // Whether it wants Enter itself (a memo); the Enter rules ask.
    virtual bool WantsReturns() const { return false; }
    // A grid moves its selected column one to the right (wrapping) and
    // answers true; the Enter rules ask.
    virtual bool EnterSelectsNextColumn() { return false; }

private:
    TPopupMenu* popup_ = nullptr;
};

// The nearest control at or around a widget (the inner line edit of a combo
// box belongs to the combo box); null when none.
TControl* ControlOf(QWidget* w);
TWinControl* WinControlOf(QWidget* w);
// The form a widget is on; null when none.
TForm* FormOf(QWidget* w);

// The Qt side shared by every control: `W` is the widget class, `Base` the
// platform class. Double clicks reach OnDblClick.
template <class W, class Base> class TControlOf : public W, public Base {
public:
    explicit TControlOf(QWidget* parent = nullptr) : W(parent), Base(static_cast<QWidget*>(this)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        W::mouseDoubleClickEvent(e);
        this->UserDblClick();
    }
};

// Key translation between Qt and the platform's virtual keys.
Word VirtualKey(int qtKey);
int QtKey(Word vk);

} // namespace zanto
