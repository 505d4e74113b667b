/*
 * Turns a screen's .ui and .sql into a working form. After setupUi, Loaded gives ownerless
 * components to the form and makes each top-level action a menu item. It then applies the .ui's
 * dynamic properties (popupMenu, lookupButton, tabStop, color) and records every name that
 * resolves to nothing in unresolved_, which UnresolvedNames reports. For a descendant's level,
 * MergeLevel moves its tool-bar items into the inherited ToolBar1 and lays the level into the
 * client area. The Register calls must come before LoadSql, because LoadStatements raises for a
 * statement whose query or update object is not registered, and every lookup compares names with
 * SameText.
 */
#include "platform/ui/form_definition.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/data_bound.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

#include <QAction>
#include <QBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

namespace zanto {

// ---- form definition --------------------------------------------------------------

QWidget* TForm::ClientAreaWidget() const {
    // findChild searches the whole widget tree, so the first widget named "ClientArea" at any
    // depth is used; without one, descendants' levels go straight onto the form.
    if (auto* c = findChild<QWidget*>(QStringLiteral("ClientArea"))) return c;
    return const_cast<TForm*>(this);
}

TToolBar* TForm::ToolBar() const { return Find<TToolBar>("ToolBar1"); }

// A linear search over the form's components; it raises rather than returning null, so a caller
// never gets an item for an action that did not become one.
TMenuItem* TForm::Item(QAction* action) const {
    for (TComponent* c : ComponentList())
        if (auto* item = dynamic_cast<TMenuItem*>(c); item && item->Action() == action) return item;
    throw Exception(std::string(ClassName()) + ": no menu item for the action " +
                    (action ? action->objectName().toStdString() : std::string("(none)")));
}

// The level is only parented to the client area here; MergeLevel puts it into the area's layout
// after Loaded has run on it.
QWidget* TForm::BeginLevel() {
    QWidget* area = ClientAreaWidget();
    auto* level = new QWidget(area);
    return level;
}

// The match is exact and case-sensitive, so "clwindow" yields clDefault, which Loaded records as
// an unresolved colour.
TColor ColorByName(const QString& name) {
    static const std::pair<const char*, TColor> names[] = {
        {"clWindow", clWindow}, {"clBtnFace", clBtnFace}, {"clMenu", clMenu},     {"clWhite", clWhite},
        {"clBlack", clBlack},   {"clNavy", clNavy},       {"clSilver", clSilver}, {"clGray", clGray},
        {"clRed", clRed},       {"clInfoBk", clInfoBk},   {"clYellow", clYellow}};
    for (const auto& [n, c] : names)
        if (name == QLatin1String(n)) return c;
    return clDefault;
}

// The prefix is compared without case, so "sql_Total" is free; the name must be longer than four
// characters, so "SQL_" alone is not.
bool IsFreeStatement(std::string_view name) { return name.size() > 4 && SameText(name.substr(0, 4), "SQL_"); }

namespace {

// The root comes first, then every descendant at any depth, so Loaded handles the root's own
// properties as well.
std::vector<QWidget*> WidgetsUnder(QWidget* root) {
    std::vector<QWidget*> out{root};
    for (QWidget* w : root->findChildren<QWidget*>())
        out.push_back(w);
    return out;
}

} // namespace

// SetupUi passes the form as root with no level; InheritUi passes the level widget as both, and
// the level arguments are what trigger reparenting and merging.
void TForm::Loaded(QWidget* root, QWidget* level) {
    for (QObject* o : root->findChildren<QObject*>())
        if (auto* c = dynamic_cast<TComponent*>(o))
            if (!c->Owner() && c != this) c->SetOwner(this);

    // Actions become menu items; the ones in a pop-up menu join it.
    for (QAction* a : root->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only the root's direct child actions count; a level's actions move to the form, so they
        // stay with it rather than with the level widget.
        if (level) a->setParent(this);
        auto* item = new TMenuItem(this, a);
        if (a->property("separator").toBool()) a->setSeparator(true);
        // An action without a "menu" property goes on the form with a window-wide shortcut, so its
        // key works whichever control has the focus.
        const QString menu = a->property("menu").toString();
        if (menu.isEmpty()) {
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
            continue;
        }
        // The first action naming a pop-up menu creates it, and later actions naming it join the
        // same menu in .ui order. These menus exist before the widget loop below looks up the
        // popupMenu properties.
        auto* pm = Find<TPopupMenu>(menu.toStdString());
        if (!pm) {
            pm = new TPopupMenu(this);
            pm->SetName(menu.toStdString());
        }
        pm->Add(item);
    }

    for (QWidget* w : WidgetsUnder(root)) {
        // A level's root widget stands for the form itself, so a colour set on it colours the
        // form; on a root form the root is the form anyway.
        TControl* control = w == root && level ? static_cast<TControl*>(this) : dynamic_cast<TControl*>(w);
        if (!control) continue;
        const std::string name = control == this ? std::string(ClassName()) : control->Name();
        const QVariant popup = w->property("popupMenu");
        // The menu must exist and the control must be a TWinControl; otherwise the name is
        // recorded, and messages use the form's class name for the form.
        if (popup.isValid()) {
            auto* pm = Find<TPopupMenu>(popup.toString().toStdString());
            auto* wc = dynamic_cast<TWinControl*>(control);
            if (pm && wc)
                wc->SetPopupMenu(pm);
            else
                unresolved_.push_back(name + ": popup menu " + popup.toString().toStdString());
        }
        const QVariant lookup = w->property("lookupButton");
        // Both edit families take a lookup button; any other control, or an unknown button name,
        // is recorded as unresolved.
        if (lookup.isValid()) {
            TControl* button = Find<TControl>(lookup.toString().toStdString());
            auto* edit = dynamic_cast<TCustomEdit*>(control);
            auto* cx = dynamic_cast<TcxCustomEdit*>(control);
            if (button && edit)
                edit->LookupButton = button;
            else if (button && cx)
                cx->LookupButton = button;
            else
                unresolved_.push_back(name + ": lookup button " + lookup.toString().toStdString());
        }
        // A tabStop on a control that is not a TWinControl is ignored without a record.
        const QVariant tab = w->property("tabStop");
        if (tab.isValid())
            if (auto* wc = dynamic_cast<TWinControl*>(control)) wc->SetTabStop(tab.toBool());
        const QVariant color = w->property("color");
        if (color.isValid()) {
            const TColor c = ColorByName(color.toString());
            if (c != clDefault)
                control->SetColor(c);
            else
                unresolved_.push_back(name + ": colour " + color.toString().toStdString());
        }
    }

    // A non-empty window title in the descendant's .ui replaces the form's caption.
    if (level) {
        MergeLevel(level);
        if (!level->windowTitle().isEmpty()) setWindowTitle(level->windowTitle());
    }
}

void TForm::MergeLevel(QWidget* level) {
    levels_.push_back(level);
    // Only tool bars other than ToolBar1 give up their items; without a ToolBar1, a level's tool
    // bars stay where they are and are not hidden.
    TToolBar* bar = ToolBar();
    for (QWidget* w : level->findChildren<QWidget*>()) {
        auto* tb = dynamic_cast<TToolBar*>(w);
        if (!tb || tb == bar || !bar) continue;
        // Only layout items that are TControls are gathered, in layout order, before any of them
        // is inserted into the inherited bar.
        std::vector<TControl*> items;
        if (QLayout* l = tb->layout())
            for (int i = 0; i < l->count(); ++i)
                if (QWidget* iw = l->itemAt(i)->widget())
                    if (auto* c = dynamic_cast<TControl*>(iw)) items.push_back(c);
        for (TControl* c : items) {
            const QString before = c->Widget()->property("insertBefore").toString();
            // An unknown insertBefore name is recorded, and the item is still inserted with no
            // anchor.
            TControl* anchor = before.isEmpty() ? nullptr : Find<TControl>(before.toStdString());
            if (!before.isEmpty() && !anchor)
                unresolved_.push_back(c->Name() + ": insertBefore " + before.toStdString());
            bar->InsertControl(c, anchor);
        }
        // Tool bars are hidden before the content check below, so a level holding only a tool bar
        // counts as empty.
        tb->hide();
    }
    QWidget* area = ClientAreaWidget();
    QLayout* layout = area->layout();
    // A client area without a layout gets a vertical one with no margins or spacing, so levels
    // stack flush.
    if (!layout) {
        auto* v = new QVBoxLayout(area);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        layout = v;
    }
    // Stretch 1 lets the level take the space the box layout leaves over.
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->addWidget(level, 1);
    else
        layout->addWidget(level);
    // A level with no visible direct child, such as one that only adds tool-bar items or actions,
    // is hidden so it takes no room.
    bool content = false;
    for (QWidget* w : level->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) content = true;
    if (!content) level->hide();
    // The form only grows. For example, a level 400 high on a form 420 high makes the form 437
    // high, and a level narrower than the form leaves its width alone.
    const QSize s = level->size();
    if (s.width() > width()) resize(s.width(), height());
    if (content && s.height() + 37 > height()) resize(width(), s.height() + 37);
}

// ---- data -------------------------------------------------------------------------

void TForm::Register(TQuery& q) { queries_.push_back(&q); }
// Registration stores raw pointers and does not check for duplicates; the Find methods return the
// first object with a matching name.
void TForm::Register(TUpdateSQL& u) { updates_.push_back(&u); }
void TForm::Register(TDataSource& s) { sources_.push_back(&s); }
void TForm::Register(TStoredProc& p) { procs_.push_back(&p); }

// An empty unit loads nothing and leaves sqlUnits_ unchanged.
void TForm::LoadSql(std::string_view unit) {
    if (unit.empty()) return;
    LoadStatements(LoadScreenStatements(unit));
}

void TForm::LoadStatements(const ScreenStatements& statements) {
    const std::string& unit = statements.unit;
    // The unit is recorded before any statement is applied.
    sqlUnits_.push_back(unit);
    for (const auto& st : statements.items) {
        // Every statement, free ones included, is kept by its exact name for Sql(); a later
        // statement of the same name replaces the earlier one.
        statements_[st.name] = st.text;
        if (IsFreeStatement(st.name)) continue;
        // The name splits at its first dot: "Upd_X.modify" gives component "Upd_X" and part
        // "modify", while "Q_X" gives an empty part, so it must be a query.
        const std::size_t dot = st.name.find('.');
        const std::string component = st.name.substr(0, dot);
        const std::string part = dot == std::string::npos ? std::string() : st.name.substr(dot + 1);
        bool used = false;
        if (part.empty()) {
            if (TQuery* q = FindQuery(component)) {
                q->SQL.SetText(st.text);
                used = true;
            }
        } else if (TUpdateSQL* u = FindUpdateSQL(component)) {
            if (SameText(part, "insert")) {
                u->InsertSQL.SetText(st.text);
                used = true;
            } else if (SameText(part, "modify")) {
                u->ModifySQL.SetText(st.text);
                used = true;
            } else if (SameText(part, "delete")) {
                u->DeleteSQL.SetText(st.text);
                used = true;
            }
        }
        // Statements before the failing one keep the text they were already given.
        if (!used)
            throw Exception(unit + ".sql: the statement \"" + st.name +
                            "\" names no query or update object of " + std::string(ClassName()));
    }
    // The update objects a query's header names, once every object has its text.
    for (const auto& st : statements.items) {
        // This second pass runs after every query and update object has its text. A free statement
        // never names a query here, so an update object on it raises.
        if (st.update.empty()) continue;
        TUpdateSQL* u = FindUpdateSQL(st.update);
        TQuery* q = IsFreeStatement(st.name) ? nullptr : FindQuery(st.name);
        if (!u || !q)
            throw Exception(unit + ".sql: the statement \"" + st.name + "\" names the update object \"" +
                            st.update + "\", but " + std::string(ClassName()) +
                            " has no such query or update object");
        q->SetUpdateObject(u);
        q->SetCachedUpdates(true);
    }
}

// An exact lookup comes first, then a case-insensitive scan, so "sql_total" finds "SQL_Total"; an
// unknown name raises.
std::string TForm::Sql(std::string_view name) const {
    auto it = statements_.find(name);
    if (it == statements_.end()) {
        for (const auto& [n, text] : statements_)
            if (SameText(n, name)) return text;
        throw Exception(std::string(ClassName()) + ": no statement \"" + std::string(name) + "\"");
    }
    return it->second;
}

// The three Find methods return the first registered object whose Name matches without case, or
// null.
TDataSource* TForm::FindDataSource(std::string_view name) const {
    for (TDataSource* s : sources_)
        if (SameText(s->Name, name)) return s;
    return nullptr;
}

TQuery* TForm::FindQuery(std::string_view name) const {
    for (TQuery* q : queries_)
        if (SameText(q->Name, name)) return q;
    return nullptr;
}

TUpdateSQL* TForm::FindUpdateSQL(std::string_view name) const {
    for (TUpdateSQL* u : updates_)
        if (SameText(u->Name, name)) return u;
    return nullptr;
}

// Each data-aware component gets a finder over the registered data sources and decides for itself
// whether to bind.
void TForm::BindControls() {
    for (TComponent* c : ComponentList())
        if (auto* b = dynamic_cast<TDataBound*>(c))
            b->BindNames([this](std::string_view name) { return FindDataSource(name); });
}

// Data-source names are checked at call time, so a source registered after BindData drops out of
// the list, while the names recorded by Loaded stay.
std::vector<std::string> TForm::UnresolvedNames() const {
    std::vector<std::string> out = unresolved_;
    for (TComponent* c : ComponentList())
        if (auto* b = dynamic_cast<TDataBound*>(c))
            for (const std::string& n : b->NamesToBind())
                if (!FindDataSource(n)) out.push_back(c->Name() + ": data source " + n);
    return out;
}

} // namespace zanto
