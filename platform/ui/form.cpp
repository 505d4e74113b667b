#include "platform/ui/form.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/data_bound.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace zanto {

namespace {

QString ToQString(const std::string& s) { return QString::fromStdString(s); }

// The pop-up menu item a key reaches from `from`: the menus of the controls
// from there up to the form are asked in turn, nearest first.
TMenuItem* PopupItemFor(QWidget* from, const QKeyEvent* e) {
    const auto key = static_cast<Qt::Key>(e->key());
    if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control ||
        key == Qt::Key_Alt || key == Qt::Key_Meta)
        return nullptr;
    // A key of the numeric keypad answers to the same shortcut as the other.
    const QKeyCombination pressed(e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), key);
    for (QWidget* w = from; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* control = dynamic_cast<TWinControl*>(w);
        TPopupMenu* menu = control ? control->PopupMenu() : nullptr;
        if (!menu) continue;
        for (int i = 0; i < menu->Count(); ++i) {
            TMenuItem* item = menu->Items(i);
            QAction* a = item->Action();
            if (!a || a->isSeparator() || !a->isEnabled() || !a->isVisible()) continue;
            for (const QKeySequence& s : a->shortcuts())
                if (s.count() == 1 && s[0] == pressed) return item;
        }
    }
    return nullptr;
}

} // namespace

TForm::TForm(TComponent* owner) : QWidget(nullptr), TWinControl(this) {
    Application();
    if (owner) SetOwner(owner);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    ApplyWindowFlags();
}

TForm::~TForm() {
    freeing_ = true;
    BeginDestroy();
    if (loop_) loop_->quit();
    DestroyComponents();
}

void TForm::Free() {
    if (freeing_ || Destroying()) return;
    if (modal_) {
        // Freed from inside its own modal show: it goes once the show ends.
        if (modalResult_ == 0) modalResult_ = mrCancel;
        modalClosed_ = true;
        releaseAfterModal_ = true;
        if (loop_) loop_->quit();
        return;
    }
    freeing_ = true;
    if (loop_) loop_->quit();
    hide();
    if (OnDestroy) Application()->Dispatch(this, [this] { OnDestroy(this); });
    BeginDestroy();
    DestroyComponents();
    delete this;
}

void TForm::Release() {
    QMetaObject::invokeMethod(
        qApp,
        [ref = TComponentRef<TForm>(this)] {
            if (TForm* f = ref.get()) f->Free();
        },
        Qt::QueuedConnection);
}

void TForm::DoCreate() {
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

// ---- look -------------------------------------------------------------------------

std::string TForm::Name() const {
    if (!formName_.empty()) return formName_;
    std::string n(ClassName());
    return n.size() > 1 && n[0] == 'T' ? n.substr(1) : n;
}

std::string TForm::Caption() const { return windowTitle().toStdString(); }

void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

void TForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    if (!isVisible()) return;
    if (state == wsMaximized)
        showMaximized();
    else if (state == wsMinimized)
        showMinimized();
    else
        showNormal();
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderStyle_ == bsNone) f = Qt::Window | Qt::FramelessWindowHint;
    if (borderStyle_ == bsDialog) f |= Qt::Dialog;
    if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderStyle_ != bsDialog) {
            if (borderIcons_ & biMinimize) f |= Qt::WindowMinimizeButtonHint;
            if (borderIcons_ & biMaximize) f |= Qt::WindowMaximizeButtonHint;
        }
    }
    const bool visible = isVisible();
    setWindowFlags(f);
    if (visible) show();
}

// ---- showing and closing ------------------------------------------------------------

void TForm::DoShow() {
    if (!OnShow) return;
    ++inShow_;
    try {
        OnShow(this);
    } catch (...) {
        --inShow_;
        throw;
    }
    --inShow_;
}

void TForm::ShowWindow() {
    // A fixed border keeps the designed size (grown to what the layout needs).
    if (borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow)
        setFixedSize(size().expandedTo(minimumSizeHint()));
    else if (minimumSize() == maximumSize()) {
        // Fixed by an earlier show with a fixed border.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (Position == poScreenCenter || Position == poMainFormCenter || Position == poOwnerFormCenter) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            move(r.center() - QPoint(width() / 2, height() / 2));
        }
    }
    if (windowState_ == wsMaximized)
        showMaximized();
    else
        show();
    activateWindow();
    raise();
    // A window shown again is not always activated by the window system
    // (the offscreen one never does it twice); without activation its focus
    // and shortcuts are dead, so ask for it directly.
    if (QApplication::activeWindow() != this) QApplication::setActiveWindow(this);
}

void TForm::Show() {
    DoCreate();
    if (isVisible()) {
        activateWindow();
        raise();
        return;
    }
    DoShow();
    ShowWindow();
}

void TForm::Hide() {
    if (!isVisible()) return;
    hide();
    if (OnHide) Application()->Dispatch(this, [this] { OnHide(this); });
}

namespace {
// The forms shown modally, innermost last.
std::vector<TForm*>& FormsModais() {
    static std::vector<TForm*> pilha;
    return pilha;
}
} // namespace

TForm* TForm::ActiveForm() {
    // A message box or another dialog request over the forms is the window
    // in use: no form reads the keys or a device then.
    if (DialogosEmCurso() > 0) return nullptr;
    if (!FormsModais().empty()) return FormsModais().back();
    return dynamic_cast<TForm*>(QApplication::activeWindow());
}

int TForm::ShowModal() {
    if (modal_ || isVisible()) throw Exception("Cannot make a visible window modal");
    DoCreate();
    modalResult_ = 0;
    modal_ = true;
    FormsModais().push_back(this);
    modalClosed_ = false;
    releaseAfterModal_ = false;
    // The window that was active before gets its activation back when the
    // show ends (the window system does not always do it), so its focus and
    // shortcuts keep working after a nested modal screen.
    struct Leave {
        TForm* f;
        QPointer<QWidget> previous;
        ~Leave() {
            auto& pilha = FormsModais();
            pilha.erase(std::remove(pilha.begin(), pilha.end(), f), pilha.end());
            f->modal_ = false;
            f->modalCheckPending_ = false;
            f->hide();
            f->setWindowModality(Qt::NonModal);
            f->active_ = false;
            if (previous && previous != f && previous->isVisible()) QApplication::setActiveWindow(previous);
        }
    } leave{this, QApplication::activeWindow()};
    DoShow();
    setWindowModality(Qt::ApplicationModal);
    ShowWindow();
    Application()->Dispatch(this, [this] { DoActivate(); });

    ModalRequest request;
    request.formClass = std::string(ClassName());
    request.formName = Name();
    request.caption = Caption();
    request.form = this;
    request.run = [this] { return RunModalLoop(); };
    const int answer = ShowModalThrough(request);
    if (modalResult_ == 0) modalResult_ = answer != 0 ? answer : mrCancel;
    const int result = modalResult_;
    if (releaseAfterModal_) Release();
    return result;
}

int TForm::RunModalLoop() {
    ModalCheck();
    if (!modal_ || modalResult_ != 0) return modalResult_;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
    return modalResult_;
}

void TForm::SetModalResult(TModalResult r) {
    modalResult_ = r;
    if (modal_ && r != 0) ScheduleModalCheck();
}

void TForm::ScheduleModalCheck() {
    if (modalCheckPending_) return;
    modalCheckPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ModalCheck(); }, Qt::QueuedConnection);
}

void TForm::ModalCheck() {
    modalCheckPending_ = false;
    if (!modal_ || modalResult_ == 0 || modalClosed_) return;
    CloseModal();
    if (modalResult_ != 0) {
        modalClosed_ = true;
        if (loop_) loop_->quit();
    }
}

bool TForm::EndModal(TModalResult r) {
    if (!modal_) return true;
    if (modalClosed_) return true;
    modalResult_ = r;
    ModalCheck();
    return modalClosed_;
}

bool TForm::ModalEnded() const { return !modal_ || modalClosed_; }

void TForm::AbortModal(TModalResult r) {
    if (!modal_) return;
    modalResult_ = r;
    modalClosed_ = true;
    if (loop_) loop_->quit();
}

void TForm::CloseModal() {
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            if (OnClose) OnClose(this, action);
        }
        if (action == caNone)
            modalResult_ = 0;
        else if (action == caFree)
            releaseAfterModal_ = true;
    } catch (...) {
        modalResult_ = 0;
        Application()->HandleException(this);
    }
}

bool TForm::CloseQuery() {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    return can;
}

void TForm::Close() {
    if (modal_) {
        if (!modalClosed_) SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    switch (action) {
    case caNone:
        return;
    case caHide:
        Hide();
        break;
    case caMinimize:
        showMinimized();
        break;
    case caFree:
        Hide();
        Release();
        break;
    }
}

void TForm::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (freeing_) return;
    Application()->Dispatch(this, [this] { Close(); });
}

void TForm::DoActivate() {
    if (active_) return;
    active_ = true;
    if (OnActivate) OnActivate(this);
}

void TForm::DoDeactivate() {
    if (!active_) return;
    active_ = false;
    if (OnDeactivate) OnDeactivate(this);
}

bool TForm::event(QEvent* e) {
    // A key a pop-up menu item will take (see PreviewKey) is kept from Qt's
    // own shortcuts, so an action of the form with the same key stays quiet.
    if (e->type() == QEvent::ShortcutOverride && !freeing_) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (PopupItemFor(focusWidget() ? focusWidget() : this, k)) {
            k->accept();
            return true;
        }
    }
    if (!freeing_) {
        if (e->type() == QEvent::WindowActivate && isVisible())
            Application()->Dispatch(this, [this] { DoActivate(); });
        else if (e->type() == QEvent::WindowDeactivate && !modal_)
            Application()->Dispatch(this, [this] { DoDeactivate(); });
    }
    return QWidget::event(e);
}

void TForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange && !freeing_) {
        for (auto& fn : retranslators_)
            fn();
        for (QWidget* level : levels_)
            if (level && !level->windowTitle().isEmpty()) setWindowTitle(level->windowTitle());
    }
    QWidget::changeEvent(e);
}

// ---- focus ------------------------------------------------------------------------

namespace {

// The control whose exit step runs now (exits nest only through code).
TWinControl* saindo_ = nullptr;

// Marks a control as the one being left while its exit step runs.
class MarcaSaida {
public:
    explicit MarcaSaida(TWinControl* c) : antes_(saindo_) { saindo_ = c; }
    ~MarcaSaida() { saindo_ = antes_; }
    MarcaSaida(const MarcaSaida&) = delete;
    MarcaSaida& operator=(const MarcaSaida&) = delete;

private:
    TWinControl* antes_;
};

// The exit step of the control being left; false when it moved the focus itself.
bool Sai(TForm& f, TWinControl& old) {
    TComponentRef<TWinControl> saindo(&old);
    {
        MarcaSaida marca(&old);
        old.DoExit();
    }
    return !saindo.get() || f.ActiveControl() == &old;
}

} // namespace

const TWinControl* TForm::Saindo() { return saindo_; }

void TForm::SetActiveControl(TWinControl* control) {
    if (control == this) control = nullptr;
    TWinControl* old = ActiveControl();
    if (control == old) {
        if (control && isVisible()) {
            ++focusing_;
            control->Widget()->setFocus(Qt::OtherFocusReason);
            --focusing_;
        }
        return;
    }
    // An exit step that moves the focus itself (to the field it asks for
    // next) leaves the control once: its own move runs no second exit, and
    // where it put the focus stands.
    if (old && old != saindo_) {
        if (!Sai(*this, *old)) return;
    }
    TComponentRef<TWinControl> next(control);
    activeControl_ = control;
    ++focusing_;
    if (control) {
        control->Widget()->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* fw = focusWidget()) {
        fw->clearFocus();
    }
    --focusing_;
    if (TWinControl* c = next.get()) c->DoEnter();
}

void TForm::UserFocus(TWinControl* control) {
    TComponentRef<TWinControl> old(ActiveControl());
    TComponentRef<TWinControl> next(control);
    if (TWinControl* o = old.get(); o && o != saindo_) {
        bool saiu;
        {
            MarcaSaida marca(o);
            saiu = Application()->Dispatch(o, [o] { o->DoExit(); });
        }
        if (saiu && old.get() && ActiveControl() != o) return; // the exit step moved the focus itself
        if (!saiu) {
            // The exit step refused: whatever holds the focus now is active
            // (a data-aware edit takes it back), and nothing is entered.
            activeControl_ = WinControlOf(focusWidget());
            if (activeControl_.get() == this) activeControl_ = nullptr;
            return;
        }
    }
    activeControl_ = next.get();
    if (TWinControl* c = next.get()) Application()->Dispatch(c, [c] { c->DoEnter(); });
}

void TForm::FocusChanged(QWidget*, QWidget* now) {
    if (!now) return;
    TForm* f = FormOf(now);
    if (!f || f->freeing_ || f->focusing_ > 0) return;
    TWinControl* c = WinControlOf(now);
    if (c == f) c = nullptr;
    if (c == f->ActiveControl()) return;
    f->UserFocus(c);
}

void TForm::SelectNext(bool forward) {
    QWidget* start = focusWidget();
    if (!start || FormOf(start) != this) {
        if (TWinControl* a = ActiveControl()) start = a->Widget();
    }
    if (!start) start = this;
    TWinControl* current = start == this ? nullptr : WinControlOf(start);
    QWidget* w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) break;
        if (w == this || w->window() != this) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()) continue;
        if (isVisible() ? !w->isVisible() : w->isHidden()) continue;
        TWinControl* c = WinControlOf(w);
        if (!c || c == this || c == current) continue;
        SetActiveControl(c);
        return;
    }
}

void TForm::ApplyEnterRule(EnterRule rule, TKeyChar& key) {
    if (key != U'\r') return;
    TWinControl* c = ActiveControl();
    if (rule != EnterRule::C && c && c->EnterSelectsNextColumn()) return;
    if (rule == EnterRule::A && c && c->WantsReturns()) return;
    key = 0;
    SelectNext(true);
}

namespace {

TKeyChar CharOf(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const auto u = t.toUcs4();
    return u.isEmpty() ? 0 : static_cast<TKeyChar>(u.front());
}

TShiftState ShiftOf(const QKeyEvent* e) {
    TShiftState s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= ssShift;
    if (e->modifiers() & Qt::AltModifier) s |= ssAlt;
    if (e->modifiers() & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

int replaying = 0;

} // namespace

bool TForm::PreviewKey(QObject* receiver, QKeyEvent* e) {
    if (replaying) return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w) return false;
    // Once per key: at the widget with the focus (parents see it again when
    // it goes unused).
    QWidget* focus = w->window()->focusWidget();
    if (!(w == focus || (w->isWindow() && !focus))) return false;
    TForm* f = FormOf(w);
    if (!f || f->freeing_) return false;
    // Pop-up menu shortcuts come before the key steps, as on the platform.
    if (TMenuItem* item = PopupItemFor(w, e)) {
        item->Action()->trigger();
        return true;
    }
    TComponentRef<TWinControl> control(WinControlOf(w));
    if (control.get() == f) control = nullptr;

    Word key = VirtualKey(e->key());
    const TShiftState shift = ShiftOf(e);
    TKeyChar ch = CharOf(e);
    if (key) {
        bool ok = true;
        if (f->KeyPreview && f->OnKeyDown)
            ok = Application()->Dispatch(f, [&] { f->OnKeyDown(f, key, shift); });
        TWinControl* c = control.get();
        if (ok && key && c && c->OnKeyDown)
            ok = Application()->Dispatch(c, [&] { c->OnKeyDown(c, key, shift); });
        c = control.get();
        if (ok && key && c) {
            bool used = false;
            ok = Application()->Dispatch(c, [&] { used = c->KeyDownDefault(key, shift); });
            if (used) return true;
        }
        if (!ok) return true;
        // A key taken in the key-down step still types its character, as on
        // the platform; only a key without one is used up here.
        if (key == 0 && ch == 0) return true;
    }
    if (ch == 0) return false;
    const TKeyChar typed = ch;
    bool ok = true;
    if (f->KeyPreview && f->OnKeyPress) ok = Application()->Dispatch(f, [&] { f->OnKeyPress(f, ch); });
    TWinControl* c = control.get();
    if (ok && ch && c && c->OnKeyPress) ok = Application()->Dispatch(c, [&] { c->OnKeyPress(c, ch); });
    if (!ok || ch == 0) return true;
    if (ch != typed) {
        const char32_t u = ch;
        QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, e->modifiers(), QString::fromUcs4(&u, 1));
        ++replaying;
        QCoreApplication::sendEvent(receiver, &replaced);
        --replaying;
        return true;
    }
    return false;
}

} // namespace zanto
