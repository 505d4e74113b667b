/*
 * Implements the control mixins that join a Qt widget to the component tree, together with helpers
 * that find the control, windowed control or form around any widget and translate keys between Qt
 * and the platform's virtual-key codes. Most properties read and write the wrapped widget
 * directly, so the widget holds the state; only the colour, the popup menu and the hook object are
 * kept apart. User clicks pass through Quiet and Dispatch, while Click and the focus steps run
 * handlers directly so their exceptions reach the caller. Focus tests defer to the owning form's
 * active control and its show step.
 */
#include "platform/ui/control.h"

#include "platform/core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

#include <QColor>
#include <QPalette>

namespace zanto {

// Named system colours map to fixed values; any other value is read as packed bytes with red
// lowest, so 0x0000FF gives red 255 and 0xFF0000 gives blue 255.
QColor ToQColor(TColor c) {
    switch (c) {
    case clMenu:
        return QColor(240, 240, 240);
    case clWindow:
        return QColor(255, 255, 255);
    case clWindowText:
        return QColor(0, 0, 0);
    case clBtnFace:
        return QColor(212, 208, 200);
    case clHighlight:
        return QColor(10, 36, 106);
    case clInfoBk:
        return QColor(255, 255, 225);
    default:
        break;
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// ---- TControl ---------------------------------------------------------------------

TControl::TControl(QWidget* self) : widget_(self) {
    // TControlOf builds the Qt base with its parent first, so this walk sees the real parent
    // chain; a control built outside any form gets no owner here.
    if (TForm* form = FormOf(self->parentWidget())) SetOwner(form);
}

// Deleting the context object disconnects every signal connection made with it.
TControl::~TControl() { delete hooks_; }

QObject* TControl::Hooks() const {
    // Made on first use with no Qt parent, so only this destructor deletes it.
    if (!hooks_) hooks_ = new QObject();
    return hooks_;
}

QObject* TControl::Object() const { return widget_; }

std::string TControl::Name() const { return widget_->objectName().toStdString(); }

void TControl::SetName(const std::string& name) { widget_->setObjectName(QString::fromStdString(name)); }

// Reads the widget's own disabled flag, so a control inside a disabled panel still reports Enabled
// as true.
bool TControl::Enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }

void TControl::SetEnabled(bool on) { widget_->setEnabled(on); }

// isHidden is the widget's own flag; isVisible below is false whenever any ancestor is hidden.
bool TControl::Visible() const { return !widget_->isHidden(); }

void TControl::SetVisible(bool on) { widget_->setVisible(on); }

bool TControl::Showing() const { return widget_->isVisible(); }

std::string TControl::Hint() const { return widget_->toolTip().toStdString(); }

void TControl::SetHint(const std::string& hint) { widget_->setToolTip(QString::fromStdString(hint)); }

void TControl::SetColor(TColor color) {
    color_ = color;
    ApplyColor();
}

void TControl::ApplyColor() {
    QPalette p = widget_->palette();
    // clDefault drops every palette change, not only the colours set here.
    if (color_ == clDefault) {
        widget_->setPalette(QPalette());
        return;
    }
    const QColor c = ToQColor(color_);
    // Base colours the editing area of inputs and Window the background of containers; auto fill
    // makes the widget paint Window itself.
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    widget_->setPalette(p);
    widget_->setAutoFillBackground(true);
}

std::string TControl::Caption() const { return widget_->windowTitle().toStdString(); }

void TControl::SetCaption(const std::string& caption) {
    widget_->setWindowTitle(QString::fromStdString(caption));
}

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }
void TControl::SetWidth(int w) { widget_->resize(w, widget_->height()); }
void TControl::SetHeight(int h) { widget_->resize(widget_->width(), h); }

TWinControl* TControl::Parent() const {
    // A top-level widget has no parent control even when Qt gives it a parent widget.
    if (widget_->isWindow()) return nullptr;
    return WinControlOf(widget_->parentWidget());
}

TForm* TControl::Form() const { return FormOf(widget_); }

void TControl::Click() {
    if (OnClick) OnClick(this);
}

namespace {
bool Quiet(const TControl* c) {
    const TForm* f = c->Form();
    // Clicks that arrive while the control or its form is being torn down are dropped instead of
    // reaching handlers.
    return c->Destroying() || (f && f->Freeing());
}
} // namespace

void TControl::UserClick() {
    if (Quiet(this)) return;
    // Goes through the virtual Click, so a subclass such as a button that sets a modal result
    // still acts when OnClick is empty.
    Dispatch(this, [this] { Click(); });
}

void TControl::UserDblClick() {
    if (Quiet(this) || !OnDblClick) return;
    Dispatch(this, [this] { OnDblClick(this); });
}

// ---- TWinControl ------------------------------------------------------------------

TWinControl::TWinControl(QWidget* self) : TControl(self) {}

// Tab stop means the TabFocus bit: StrongFocus and TabFocus count, ClickFocus and NoFocus do not.
bool TWinControl::TabStop() const { return (Widget()->focusPolicy() & Qt::TabFocus) != 0; }

void TWinControl::SetTabStop(bool on) {
    Qt::FocusPolicy p = Widget()->focusPolicy();
    // Turning it off keeps click focus, unless the widget took no focus at all; a NoFocus widget
    // never gains focus this way.
    if (on)
        Widget()->setFocusPolicy(Qt::StrongFocus);
    else if (p != Qt::NoFocus)
        Widget()->setFocusPolicy(Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
    const TForm* f = Form();
    // The show step runs before the window appears; the form counts as
    // visible from then on, as the platform's Visible does.
    if (!f || !(f->isVisible() || f->InShowStep())) return false;
    // isVisibleTo measures against the form, so a control on a hidden tab page is refused even
    // while the form is shown.
    return Widget()->isVisibleTo(f) && Widget()->isEnabled() && Widget()->focusPolicy() != Qt::NoFocus;
}

bool TWinControl::Focused() const {
    const TForm* f = Form();
    // As the focus leaves a control, its exit step finds it no longer
    // focused: a step that moves the focus only while the clerk stays in
    // the control does not move it when the clerk leaves.
    return f && f->ActiveControl() == this && TForm::Saindo() != this;
}

void TWinControl::SetFocus() {
    TForm* f = Form();
    // Both cases raise the same exception, and nothing is changed before it is thrown.
    if (!f || !CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    f->SetActiveControl(this);
}

std::vector<TControl*> TWinControl::ControlList() const {
    std::vector<TControl*> out;
    std::vector<QWidget*> stack;
    // Children are pushed in reverse so the stack pops them in Qt's child order, giving a
    // depth-first walk.
    const auto children = Widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        QWidget* w = stack.back();
        stack.pop_back();
        // Windows parented here, such as dialogs, belong to no control list.
        if (w->isWindow()) continue;
        // Descent stops at the first control on each branch while plain widgets are looked
        // through: a panel holding a bare QWidget with edits A and B, then button C, yields A, B,
        // C.
        if (auto* c = dynamic_cast<TControl*>(w)) {
            out.push_back(c);
            continue;
        }
        const auto inner = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = inner.rbegin(); it != inner.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

// Each call rebuilds the whole list by walking the widget tree.
int TWinControl::ControlCount() const { return static_cast<int>(ControlList().size()); }

TControl* TWinControl::Controls(int index) const { return ControlList().at(static_cast<std::size_t>(index)); }

void TWinControl::SetPopupMenu(TPopupMenu* menu) {
    if (popup_ == menu) return;
    // The old menu is detached before the new one is attached; setting the same menu again does
    // nothing.
    if (popup_) popup_->DetachFrom(this);
    popup_ = menu;
    if (menu) menu->AttachTo(this);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

TControl* ControlOf(QWidget* w) {
    // The loop stops after testing a window, so a dialog's widgets never resolve to a control of
    // the window behind it.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* c = dynamic_cast<TControl*>(w)) return c;
    return nullptr;
}

TWinControl* WinControlOf(QWidget* w) {
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* c = dynamic_cast<TWinControl*>(w)) return c;
    return nullptr;
}

TForm* FormOf(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        // The form test comes before the window test because a form is itself a window.
        if (auto* f = dynamic_cast<TForm*>(w)) return f;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

// ---- keys -------------------------------------------------------------------------

Word VirtualKey(int k) {
    // Digits and letters map to their ASCII codes and F1 to F24 to consecutive codes, so
    // Qt::Key_F5 gives VK_F1 + 4.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<Word>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Word>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and keypad Enter as Key_Enter; each folds into one code with
    // its plain key.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        break;
    }
    // Keys with no virtual code give 0.
    return 0;
}

int QtKey(Word vk) {
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    // Only VK_F1 to VK_F1 + 23 map back, matching F1 to F24.
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    // Shift, Control and Alt have no reverse mapping and give 0, like any unknown code.
    switch (vk) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        break;
    }
    return 0;
}

} // namespace zanto
