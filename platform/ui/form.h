// The form: a screen of the system.
//
// Life of a form:
//   Create<TF_X>(owner) (or CreateForm(owner, F_X), which sets the global
//   first) builds it and runs OnCreate; Show() runs OnShow and shows it
//   modeless; ShowModal() runs OnShow, shows it modally through the dialogs
//   service and answers its modal result (mrOk 1 ... mrNo 7); OnActivate runs
//   when it becomes the active window; Close() asks OnCloseQuery and OnClose
//   (which may refuse with caNone, or ask caFree); Free() runs OnDestroy and
//   frees it with everything it owns.
//
// The steps are std::function members, so a handler can be parked, wrapped
// and restored. Handlers of the .ui controls run through the dispatcher.
//
// A modal form ends when its ModalResult becomes non-zero (a button's
// ModalResult, Close(), or code): the close steps then run, and a refusal
// sets it back to 0 and keeps the form open. Errors of the close steps go to
// the application's exception handler.
//
// Key preview: with KeyPreview, the form's OnKeyDown and OnKeyPress see each
// key before the focused control. ActiveControl is the control with the focus
// on this form; setting it to none makes the focused control leave (a
// data-aware edit posts its text, OnExit runs).
//
// Form definition (docs/ARCHITECTURE.md, "Screens"): SetupUi(ui) builds a
// root form from its .ui; InheritUi(ui) adds a descendant's .ui: its
// controls go into the inherited client area below the tool bar, the items
// of its tool bars into the inherited ToolBar1, its actions become menu
// items. BindData(unit, ...) registers the screen's queries, update objects
// and data sources, loads their SQL from the unit's .sql file by name and
// binds the data-aware controls that name a data source.
#pragma once

#include "platform/ui/application.h"
#include "platform/ui/control.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QEventLoop;
class QKeyEvent;

namespace zanto {

class TDataSource;
class TQuery;
class TUpdateSQL;
class TStoredProc;
class TToolBar;
class TDataSet;
class TMenuItem;
struct ScreenStatements;

// How Enter moves through a form (the forms' key-press steps choose one):
//   A: a grid moves its selected column right (wrapping) and keeps the key;
//      a memo keeps the key (line break); anything else: next control.
//   B: a grid as in A; anything else, memos too: next control.
//   C: always the next control.
enum class EnterRule { A, B, C };

class TForm : public QWidget, public TWinControl {
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    // ---- steps ----------------------------------------------------------------------
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnHide;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Runs OnCreate once (Create and CreateForm do it).
    void DoCreate();
    bool Created() const { return created_; }

    // The form's name: "F_Contrato" for TF_Contrato unless set.
    std::string Name() const override;
    void SetName(const std::string& name) override { formName_ = name; }

    // ---- look -----------------------------------------------------------------------
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    TPosition Position = poDesigned;
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int w) { resize(w, height()); }
    void SetClientHeight(int h) { resize(width(), h); }
    bool KeyPreview = false;

    // ---- showing and closing ----------------------------------------------------------
    // Modeless. OnShow's exceptions reach the caller.
    void Show();
    void Hide();
    // Modal, through the dialogs service; the modal result.
    int ShowModal();
    bool Modal() const { return modal_; }
    // The form the clerk works in: the innermost one shown modally, else
    // the active window's form; null without either and while a dialog
    // request (a message box, an input box, a file or print request) is in
    // progress. A device's readings (a serial reader) go only to the form
    // they were meant for.
    static TForm* ActiveForm();
    // Inside the show step (the window is about to appear).
    bool InShowStep() const { return inShow_ > 0; }
    // Asks the close steps (modal: ends the modal show with mrCancel).
    void Close();
    // OnCloseQuery; true when the form may close.
    bool CloseQuery();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);
    // Frees the form once pending messages have run.
    void Release();
    void Free() override;
    // From the start of Free: the form's controls run no more handlers.
    bool Freeing() const { return freeing_; }

    // For responders that answer a modal show: asks the form to end with `r`
    // (the close steps run); false when it refused and stays open.
    bool EndModal(TModalResult r);
    // The modal show has ended (or the form is not shown modally).
    bool ModalEnded() const;
    // Ends the modal show with `r` without the close steps (a test's
    // responder, when its script left the form open).
    void AbortModal(TModalResult r);

    // ---- focus ----------------------------------------------------------------------
    TWinControl* ActiveControl() const { return activeControl_.get(); }
    // Leaves the current control (its exit step may raise, and then the
    // focus stays) and enters `control`; none: the focus leaves every control.
    // The control whose exit step runs now, as the focus leaves it; null
    // outside one. While it runs, the control counts as no longer focused.
    static const TWinControl* Saindo();
    void SetActiveControl(TWinControl* control);
    // Focus to the next (or previous) control in tab order.
    void SelectNext(bool forward = true);
    // Enter in the key-press step: applies the rule, setting `key` to 0 when
    // the key is used up.
    void ApplyEnterRule(EnterRule rule, TKeyChar& key);

    // ---- form definition --------------------------------------------------------------
    // A root form: the .ui's top widget is the form. The screen class
    // inherits its uic class, so the components are its members:
    //   class TF_X : public TForm, public Ui::TF_X { ... };
    //   TF_X::TF_X(TComponent* owner) : TForm(owner) { SetupUi<Ui::TF_X>(this); }
    template <class Ui, class Self> void SetupUi(Self* self) {
        Ui& ui = *self;
        ui.setupUi(this);
        AddRetranslator([&ui, this] { ui.retranslateUi(this); });
        Loaded(this, nullptr);
    }
    // A descendant's .ui on top of the inherited form:
    //   class TF_Y : public TF_X, public Ui::TF_Y { ... };
    //   TF_Y::TF_Y(TComponent* owner) : TF_X(owner) { InheritUi<Ui::TF_Y>(this); }
    template <class Ui, class Self> void InheritUi(Self* self) {
        Ui& ui = *self;
        QWidget* level = BeginLevel();
        ui.setupUi(level);
        AddRetranslator([&ui, level] { ui.retranslateUi(level); });
        Loaded(level, level);
    }
    // Where descendants' controls go: the root .ui's widget "ClientArea", or
    // the form itself.
    QWidget* ClientAreaWidget() const;
    // The root's tool bar "ToolBar1"; null when none.
    TToolBar* ToolBar() const;

    // ---- data -----------------------------------------------------------------------
    // Registers the screen's data objects by their Name, gives each the
    // statement of the same name from ":/sql/<unit>.sql" (queries: "Q_X";
    // update objects: "Upd_X.insert", ".modify", ".delete"), gives a query
    // whose header names its update object ("-- name: Q_X update: Upd_X")
    // that object and cached updates, and binds the data-aware controls that
    // name a registered data source (form_definition.cpp).
    template <class... Items> void BindData(std::string_view unit, Items&... items) {
        (Register(items), ...);
        LoadSql(unit);
        BindControls();
    }
    void Register(TQuery& q);
    void Register(TUpdateSQL& u);
    void Register(TDataSource& s);
    void Register(TStoredProc& p);
    // Loads a unit's statements into the registered objects; raises when a
    // statement names no registered object (free statements are named
    // "SQL_..." and read with Sql()).
    void LoadSql(std::string_view unit);
    // LoadSql's work on statements already parsed (named by their unit).
    void LoadStatements(const ScreenStatements& statements);
    // A statement of the loaded units by name; raises when there is none.
    std::string Sql(std::string_view name) const;
    // Binds every data-aware control whose data source is named and registered.
    void BindControls();
    TDataSource* FindDataSource(std::string_view name) const;
    TQuery* FindQuery(std::string_view name) const;
    TUpdateSQL* FindUpdateSQL(std::string_view name) const;
    const std::vector<TQuery*>& Queries() const { return queries_; }
    const std::vector<TUpdateSQL*>& UpdateObjects() const { return updates_; }
    // The units whose statements this form loaded, for the load test.
    const std::vector<std::string>& SqlUnits() const { return sqlUnits_; }
    // Data-aware controls whose named data source was not registered, and
    // other names of the form definition that name nothing ("E_X: ...").
    std::vector<std::string> UnresolvedNames() const;

    // ---- helpers for handlers ---------------------------------------------------------
    // A handler bound to a member function: OnShow = Handler(&TF_X::FormShow).
    template <class F, class R, class... A> std::function<R(A...)> Handler(R (F::*method)(A...)) {
        F* self = dynamic_cast<F*>(this);
        return [self, method](A... args) -> R { return (self->*method)(std::forward<A>(args)...); };
    }

    // For the application object: focus and key events.
    static void FocusChanged(QWidget* old, QWidget* now);
    // True when the key was used up.
    static bool PreviewKey(QObject* receiver, QKeyEvent* e);

    // Runs `fn` at every language change, after the .ui texts are
    // translated again (a level that changes an inherited text keeps it).
    void AddRetranslator(std::function<void()> fn) { retranslators_.push_back(std::move(fn)); }
    // Runs `fn` now and at every language change.
    void KeepTranslated(std::function<void()> fn) {
        fn();
        AddRetranslator(std::move(fn));
    }
    // The menu item the .ui action became.
    TMenuItem* Item(QAction* action) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    QWidget* BeginLevel();
    void Loaded(QWidget* root, QWidget* level);
    void MergeLevel(QWidget* level);
    void ApplyWindowFlags();
    void ShowWindow();
    void DoShow();
    void DoActivate();
    void DoDeactivate();
    int RunModalLoop();
    void ScheduleModalCheck();
    void ModalCheck();
    void CloseModal();
    // Focus moved by the user (click, Tab).
    void UserFocus(TWinControl* control);

    std::string formName_;
    bool created_ = false;
    bool freeing_ = false;
    int inShow_ = 0;
    bool modal_ = false;
    bool modalClosed_ = false;
    bool releaseAfterModal_ = false;
    bool active_ = false;
    bool modalCheckPending_ = false;
    TModalResult modalResult_ = 0;
    QEventLoop* loop_ = nullptr;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TWindowState windowState_ = wsNormal;
    TComponentRef<TWinControl> activeControl_;
    int focusing_ = 0;
    std::vector<std::function<void()>> retranslators_;
    std::vector<QWidget*> levels_;

    std::vector<TQuery*> queries_;
    std::vector<TUpdateSQL*> updates_;
    std::vector<TDataSource*> sources_;
    std::vector<TStoredProc*> procs_;
    std::vector<std::string> sqlUnits_;
    std::map<std::string, std::string, std::less<>> statements_;
    std::vector<std::string> unresolved_;
};

// Builds a form and runs its create step; a failing create step frees it.
template <class T> T* Create(TComponent* owner) {
    T* f = new T(owner);
    try {
        f->DoCreate();
    } catch (...) {
        f->Free();
        throw;
    }
    return f;
}

// As Create, setting the global instance variable before the create step
// runs (the step and what it opens may use it).
template <class T> T* CreateForm(TComponent* owner, FormVar<T>& var) {
    T* f = new T(owner);
    var = f;
    try {
        f->DoCreate();
    } catch (...) {
        var = nullptr;
        f->Free();
        throw;
    }
    return f;
}

} // namespace zanto
