/*
 * Builds a data-bound table view on a QTableView: Site handles cells and focus, a DataSetModel
 * supplies the rows, CellDelegate supplies the line-edit editor, and FooterBar and BandBar draw at
 * the header's section positions. Columns are components that keep their settings in a
 * TcxColumnDef. Most setters end in ColumnsChanged, which passes the grouping field to the model
 * and reapplies hiding and widths. When the table's current row moves, the dataset's record number
 * moves with it. The view's editor_ and editorColumn_ are shared by the delegate, ShowEdit,
 * ValidateEdit, HideEdit and the key handling. User handlers run through Dispatch.
 */
#include "platform/ui/cx_grid.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/cx_localizer.h"
#include "platform/ui/form.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zanto {

// ---- style sheets -----------------------------------------------------------------

namespace {

TcxStyle Style(QColor back, QColor text, const QFont& font) { return TcxStyle{back, text, font}; }

// Every style in both standard sheets uses this 8-point Verdana font, except def2's band header.
QFont Verdana8() {
    QFont f("Verdana");
    f.setPointSize(8);
    return f;
}

} // namespace

// Both sheets get identical colours and fonts. They differ only in Name and in def2's BandHeader,
// which uses Tahoma 10 on the button-face colour.
void FillStandardStyleSheets(TcxGridTableViewStyleSheet& def, TcxGridTableViewStyleSheet& def2) {
    const QColor white(255, 255, 255), black(0, 0, 0), navy(10, 36, 106), face(212, 208, 200);
    const QFont v = Verdana8();
    for (TcxGridTableViewStyleSheet* s : {&def, &def2}) {
        s->Caption = "Windows Standard";
        s->Content = Style(white, black, v);
        s->ContentEven = Style(QColor(241, 240, 237), black, v);
        s->ContentOdd = Style(white, black, v);
        s->Inactive = Style(navy, white, v);
        s->Selection = Style(navy, white, v);
        s->Footer = Style(face, black, v);
        s->Group = Style(QColor(128, 128, 128), face, v);
        s->GroupByBox = Style(QColor(58, 110, 165), white, v);
        // This QColor is invalid, so ApplyStyle writes no color rule and the header text keeps the
        // style's default.
        s->Header = Style(QColor(222, 222, 188), QColor(), v);
        s->Indicator = Style(face, black, v);
        s->Preview = Style(white, navy, v);
    }
    def.Name = "Default";
    def2.Name = "Default2";
    QFont tahoma("Tahoma");
    tahoma.setPointSize(10);
    def2.BandHeader = Style(face, black, tahoma);
}

// ---- the cells --------------------------------------------------------------------

class TcxGridTableView::Site : public QTableView {
public:
    explicit Site(TcxGridTableView& view) : QTableView(&view), view_(view) {}

protected:
    // Runs whenever the current cell changes. It first steers focus away from columns that refuse
    // it, then moves the dataset to the new row and only then tells the user's handler.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        // A column that takes no focus hands it to the nearest one that does.
        if (current.isValid() && !view_.Columns(current.column())->Focusing()) {
            const int n = view_.ColumnCount();
            // The search goes outward by distance, trying the right-hand side first at each step.
            // From column 3 of 6 it tries 4, 2, 5, 1 and then 0. setCurrentIndex re-enters this
            // method with the new cell, and the return stops the old cell from also being
            // processed. If no column qualifies, the refused cell stays current.
            for (int d = 1; d < n; ++d)
                for (int c : {current.column() + d, current.column() - d})
                    if (c >= 0 && c < n && view_.Columns(c)->Focusing() && view_.Columns(c)->Visible()) {
                        setCurrentIndex(model()->index(current.row(), c));
                        return;
                    }
        }
        QTableView::currentChanged(current, previous);
        DataSetModel& m = view_.Model();
        // The dataset is not moved while the model reports Syncing(), or when the row already is
        // the model's current row.
        if (!current.isValid() || m.Syncing()) return;
        TDataSet* ds = m.DataSet();
        if (!ds || current.row() == m.CurrentRow()) return;
        // A group's header row: the dataset stays where it is.
        const int flat = m.FlatRow(current.row());
        if (flat < 0) return;
        // If Dispatch reports failure, SyncCurrent puts the table's current row back on the
        // dataset's record, and the focused-record handler does not run.
        if (!Dispatch(&view_, [&] { ds->SetRecNo(flat + 1); })) {
            m.SyncCurrent();
            return;
        }
        if (view_.OnFocusedRecordChanged) Dispatch(&view_, [this] { view_.OnFocusedRecordChanged(&view_); });
    }
    // An empty view says so, in the grid library's own words.
    void paintEvent(QPaintEvent* e) override {
        QTableView::paintEvent(e);
        // The message is drawn after the base paint, so it sits over the empty viewport. Group
        // header rows count as rows, so a view that shows only collapsed groups draws no message.
        if (model() && model()->rowCount() > 0) return;
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromStdString(view_.NoDataText()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QModelIndex i = indexAt(e->pos());
        // The group is read before the base press runs. A left click anywhere on a group header
        // row then flips that group's expansion.
        const int group = i.isValid() ? view_.Model().GroupOfRow(i.row()) : -1;
        QTableView::mousePressEvent(e);
        if (group >= 0 && e->button() == Qt::LeftButton)
            view_.SetGroupExpanded(group, !view_.GroupExpanded(group));
    }
    void keyPressEvent(QKeyEvent* e) override {
        // On a group header row, Plus or Right expands and Minus or Left collapses. On any other
        // row, or with any other key, the keys navigate as usual.
        const int group = currentIndex().isValid() ? view_.Model().GroupOfRow(currentIndex().row()) : -1;
        if (group >= 0 && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Right)) {
            view_.SetGroupExpanded(group, true);
        } else if (group >= 0 && (e->key() == Qt::Key_Minus || e->key() == Qt::Key_Left)) {
            view_.SetGroupExpanded(group, false);
        } else {
            QTableView::keyPressEvent(e);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // A header's double click is two toggles, never the rows' handler.
        const QModelIndex i = indexAt(e->pos());
        if (i.isValid() && view_.Model().GroupOfRow(i.row()) >= 0) return;
        QTableView::mouseDoubleClickEvent(e);
        // UserDblClick runs for every double click on a data row. OnCellDblClick runs only when a
        // current cell exists.
        view_.UserDblClick();
        if (view_.OnCellDblClick && currentIndex().isValid())
            Dispatch(&view_, [this] { view_.OnCellDblClick(&view_); });
    }

private:
    TcxGridTableView& view_;
};

// The cells' editor: a line edit, with a button at its right end for a
// button column. It tells the view while it is open.
class TcxGridTableView::CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TcxGridTableView& view) : QStyledItemDelegate(&view), view_(view) {}

    // The editor is a frameless QLineEdit. For a button column it also gets a trailing action
    // named "CellButton", and SetButtonEnabled finds the action by that name. The editor and its
    // column are recorded on the view, because ShowEdit, ValidateEdit, HideEdit and EditingColumn
    // all read them.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        TcxGridDBColumn* c = view_.Columns(index.column());
        if (c->def_.button) {
            QAction* b = e->addAction(ButtonIcon(), QLineEdit::TrailingPosition);
            b->setObjectName("CellButton");
            b->setEnabled(c->def_.buttonEnabled);
            TcxGridTableView* v = &view_;
            // The button's click goes through Dispatch, and ClickButton checks ButtonEnabled
            // again, so a button disabled after the editor opened does nothing.
            QObject::connect(b, &QAction::triggered, e, [v, c] { Dispatch(v, [c] { c->ClickButton(); }); });
        }
        view_.editor_ = e;
        view_.editorColumn_ = index.column();
        return e;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // The view's record is cleared only if it still points at this editor, so an editor opened
        // since then keeps its record.
        if (view_.editor_ == editor) {
            view_.editor_ = nullptr;
            view_.editorColumn_ = -1;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    // The ellipsis of the grid library's button edit.
    static QIcon ButtonIcon() {
        // Draws a transparent 14×14 pixmap with "..." centred on it. A fresh icon is made each
        // time a button editor is created.
        QPixmap pm(14, 14);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(Qt::black);
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("..."));
        return QIcon(pm);
    }
    TcxGridTableView& view_;
};

// The footer: one cell under each column, aligned with the column titles.
class TcxGridTableView::FooterBar : public QWidget {
public:
    explicit FooterBar(TcxGridTableView& view) : QWidget(&view), view_(view) {
        // The bar's height is one line of its font plus 8 pixels.
        setFixedHeight(QFontMetrics(font()).height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // With no sheet, or an invalid colour in it, the fill and text fall back to the palette's
        // Button and ButtonText colours.
        const TcxGridTableViewStyleSheet* s = view_.sheet_;
        const QColor back =
            s && s->Footer.Color.isValid() ? s->Footer.Color : palette().color(QPalette::Button);
        p.fillRect(rect(), back);
        if (s) p.setFont(s->Footer.Font);
        p.setPen(s && s->Footer.TextColor.isValid() ? s->Footer.TextColor
                                                    : palette().color(QPalette::ButtonText));
        QHeaderView* h = view_.table_->horizontalHeader();
        // dx is where the table's viewport starts inside the view, past the frame and the 12-pixel
        // vertical header. sectionViewportPosition already includes horizontal scrolling, so
        // adding dx lines each footer cell up under its column.
        const int dx = view_.table_->viewport()->mapTo(&view_, QPoint(0, 0)).x();
        for (int i = 0; i < view_.ColumnCount(); ++i) {
            // Hidden sections, which are invisible or grouping columns, get no footer cell, so the
            // cells stay aligned with the visible headers.
            if (h->isSectionHidden(i)) continue;
            const QRect cell(dx + h->sectionViewportPosition(i), 1, h->sectionSize(i), height() - 2);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            // The text is right-aligned with 3 pixels of padding. A column with no summary text
            // still gets its empty framed cell.
            const std::string text = view_.FooterText(i);
            if (!text.empty())
                p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                           QString::fromStdString(text));
        }
    }

private:
    TcxGridTableView& view_;
};

// ---- columns ----------------------------------------------------------------------

TcxGridDBColumn::TcxGridDBColumn(TcxGridTableView& view, TComponent* owner)
    : TComponent(owner), view_(view) {}

// When the view's destructor deletes the column, viewGone_ is already set, so the column does not
// call back into a view that is being torn down.
TcxGridDBColumn::~TcxGridDBColumn() {
    if (!viewGone_) view_.RemoveColumn(this);
}

// The index is the column's position in the view's list, which is also its model column. It is -1
// once RemoveColumn has dropped the column.
int TcxGridDBColumn::Index() const {
    for (int i = 0; i < view_.ColumnCount(); ++i)
        if (view_.Columns(i) == this) return i;
    return -1;
}

// Like the other setters, this returns the column so calls can be chained. Setters that change how
// rows are built or laid out end in ColumnsChanged. SetEditing, SetReadOnly, SetButton and
// SetFocusing only store their value, which is read later: when cell flags are asked, when an
// editor is created, or when focus moves.
TcxGridDBColumn& TcxGridDBColumn::SetFieldName(const std::string& field) {
    def_.field = field;
    view_.ColumnsChanged();
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetCaption(const std::string& caption) {
    def_.caption = caption;
    // Only this column's header is signalled, and the model re-reads the title through TableTitle.
    view_.Model().headerDataChanged(Qt::Horizontal, Index(), Index());
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetVisible(bool on) {
    def_.visible = on;
    view_.ColumnsChanged();
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetWidth(int w) {
    def_.width = w;
    view_.ColumnsChanged();
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetEditing(bool on) {
    def_.editing = on;
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetBandIndex(int band) {
    def_.band = band;
    view_.ColumnsChanged();
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetGroupIndex(int index) {
    def_.groupIndex = index;
    view_.ColumnsChanged();
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetDisplayFormat(const std::string& picture) {
    def_.format = picture;
    view_.ColumnsChanged();
    return *this;
}

// Each call appends one more summary item and switches the footer on. If a column has several
// items, FooterText joins them with spaces.
TcxGridDBColumn& TcxGridDBColumn::SetFooterSummary(TcxSummaryKind kind, const std::string& format) {
    def_.footer = kind;
    def_.footerFormat = format;
    view_.AddFooterSummary(this, kind, format);
    view_.SetFooter(true);
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetCheckBox(const std::string& checked, const std::string& unchecked) {
    def_.checkBox = true;
    def_.checked = checked;
    def_.unchecked = unchecked;
    view_.ColumnsChanged();
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetAlignment(TAlignment a) {
    def_.alignment = a;
    view_.ColumnsChanged();
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetHeaderAlignment(TAlignment a) {
    def_.headerAlignment = a;
    return *this;
}

TField* TcxGridDBColumn::Field() const { return view_.Model().ColumnField(Index()); }

TcxGridDBColumn& TcxGridDBColumn::SetReadOnly(bool on) {
    def_.readOnly = on;
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetButton(bool on) {
    def_.button = on;
    return *this;
}

// If this column's editor is open, its "CellButton" action is enabled or disabled at once.
// Otherwise the flag takes effect when the next editor is created.
TcxGridDBColumn& TcxGridDBColumn::SetButtonEnabled(bool on) {
    def_.buttonEnabled = on;
    if (view_.EditingColumn() == this)
        if (auto* b = view_.CellEditor()->findChild<QAction*>("CellButton")) b->setEnabled(on);
    return *this;
}

TcxGridDBColumn& TcxGridDBColumn::SetFocusing(bool on) {
    def_.focusing = on;
    return *this;
}

// A disabled button does nothing at all, and the editor stays open with its text.
void TcxGridDBColumn::ClickButton() {
    if (!ButtonEnabled()) return;
    // What was typed is dropped: the handler writes the field itself.
    view_.HideEdit();
    if (OnButtonClick) OnButtonClick(this);
}

// ---- the view ---------------------------------------------------------------------

TcxGridTableView::TcxGridTableView(QWidget* parent) : TControlOf<QWidget, TcxCustomGridView>(parent) {
    // The layout has zero margins and zero spacing, with the table stretched above the footer bar.
    // A banded view later inserts its band bar above both.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    table_ = new Site(*this);
    model_ = std::make_unique<DataSetModel>(*this, *table_);
    table_->setModel(model_.get());
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells open for editing on a double click or the platform's edit key, and only in cells the
    // model flags as editable.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    delegate_ = new CellDelegate(*this);
    table_->setItemDelegate(delegate_);
    // Rows are 19 pixels high, and the row indicator is a fixed 12-pixel strip.
    table_->verticalHeader()->setDefaultSectionSize(19);
    table_->verticalHeader()->setFixedWidth(12);
    table_->horizontalHeader()->setHighlightSections(false);
    footerBar_ = new FooterBar(*this);
    footerBar_->hide();
    layout->addWidget(table_, 1);
    layout->addWidget(footerBar_);
    // Focus given to the view goes to the table, so the table's key and current-cell handling
    // apply.
    setFocusProxy(table_);
    QHeaderView* h = table_->horizontalHeader();
    QObject::connect(h, &QHeaderView::sectionClicked, Hooks(), [this](int section) {
        // The section is checked against the column count before Columns() is called. The handler
        // receives the clicked column.
        if (!OnColumnHeaderClick || section < 0 || section >= ColumnCount()) return;
        TcxGridDBColumn* c = Columns(section);
        Dispatch(this, [this, c] { OnColumnHeaderClick(c); });
    });
    auto repaintBars = [this] {
        footerBar_->update();
        if (bandBar_) bandBar_->update();
    };
    // A right click on a header opens that column's filter list.
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(h, &QHeaderView::customContextMenuRequested, Hooks(), [this, h](const QPoint& at) {
        const int section = h->logicalIndexAt(at);
        if (section >= 0 && section < ColumnCount())
            Dispatch(this, [this, section] { ShowFilterList(Columns(section)); });
    });
    // The footer and band bars draw at section positions. Resizing or moving a section, or
    // scrolling sideways, changes those positions, so both bars repaint.
    QObject::connect(h, &QHeaderView::sectionResized, Hooks(), repaintBars);
    QObject::connect(h, &QHeaderView::sectionMoved, Hooks(), repaintBars);
    QObject::connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, Hooks(), repaintBars);
}

// The header-click handler is cleared and the model detached from its data source before any
// column goes. The column list is emptied by the swap before deletion, so ColumnCount is 0 while
// the columns' destructors run.
TcxGridTableView::~TcxGridTableView() {
    OnColumnHeaderClick = nullptr;
    model_->SetDataSource(nullptr);
    // Columns belong to the form but live on the view: they go with it.
    std::vector<TcxGridDBColumn*> cols;
    cols.swap(columns_);
    summaries_.clear();
    for (TcxGridDBColumn* c : cols) {
        c->viewGone_ = true;
        delete c;
    }
}

void TcxGridTableView::SetDataSource(TDataSource* source) { model_->SetDataSource(source); }

QTableView& TcxGridTableView::Table() const { return *table_; }

// Uses the localized resource string and falls back to the English text.
std::string TcxGridTableView::NoDataText() const {
    return CxResourceString(scxGridNoDataInfoText, "<No data to display>");
}

// Binds only when no data source is set yet and a name is known. If the finder returns null, the
// view stays unbound.
void TcxGridTableView::BindNames(const Finder& find) {
    if (DataSource() || DataSourceName.empty()) return;
    if (TDataSource* s = find(DataSourceName)) SetDataSource(s);
}

std::vector<std::string> TcxGridTableView::NamesToBind() const {
    if (DataSource() || DataSourceName.empty()) return {};
    return {DataSourceName};
}

bool TcxGridTableView::event(QEvent* e) {
    // A dynamic property named "dataSource" is copied into DataSourceName, ready for BindNames.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "dataSource")
        DataSourceName = property("dataSource").toString().toStdString();
    return QWidget::event(e);
}

void TcxGridTableView::changeEvent(QEvent* e) {
    // On a language change, the headers are re-read through TableTitle, which translates captions,
    // and the band titles are repainted.
    if (e->type() == QEvent::LanguageChange) {
        if (ColumnCount() > 0) model_->headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
        if (bandBar_) bandBar_->update();
    }
    QWidget::changeEvent(e);
}

// The banded view overrides this factory so that CreateColumn builds banded columns.
TcxGridDBColumn* TcxGridTableView::MakeColumn(TComponent* owner) { return new TcxGridDBColumn(*this, owner); }

// The column is owned by the form when there is one, otherwise by the view. Without a name in the
// definition, the name is the view's name plus the field, so view "View1" and field "Total" give
// "View1Total". A footer kind in the definition adds a summary and turns the footer on.
TcxGridDBColumn* TcxGridTableView::CreateColumn(const TcxColumnDef& def) {
    TComponent* owner = Form() ? static_cast<TComponent*>(Form()) : static_cast<TComponent*>(this);
    TcxGridDBColumn* c = MakeColumn(owner);
    c->def_ = def;
    c->SetName(def.name.empty() ? Name() + def.field : def.name);
    columns_.push_back(c);
    if (def.footer != skNone) {
        summaries_.push_back(TcxGridSummaryItem{c, def.footer, def.footerFormat});
        SetFooter(true);
    }
    ColumnsChanged();
    return c;
}

TcxGridDBColumn& TcxGridTableView::AddColumn(const std::string& field, const std::string& caption,
                                             int width) {
    TcxColumnDef d;
    d.field = field;
    d.caption = caption;
    d.width = width;
    return *CreateColumn(d);
}

// Does nothing for a column not in the list. Otherwise it also drops that column's summaries
// before rebuilding.
void TcxGridTableView::RemoveColumn(TcxGridDBColumn* c) {
    auto it = std::find(columns_.begin(), columns_.end(), c);
    if (it == columns_.end()) return;
    columns_.erase(it);
    summaries_.erase(std::remove_if(summaries_.begin(), summaries_.end(),
                                    [c](const TcxGridSummaryItem& s) { return s.Column == c; }),
                     summaries_.end());
    ColumnsChanged();
}

// Compares field names without regard to case, through SameText, and returns the first match.
TcxGridDBColumn* TcxGridTableView::GetColumnByFieldName(const std::string& field) const {
    for (TcxGridDBColumn* c : columns_)
        if (SameText(c->FieldName(), field)) return c;
    return nullptr;
}

// Only the first column with a non-negative group index groups the view. Other columns with a
// group index are then only hidden.
TcxGridDBColumn* TcxGridTableView::GroupColumn() const {
    for (TcxGridDBColumn* c : columns_)
        if (c->def_.groupIndex >= 0) return c;
    return nullptr;
}

void TcxGridTableView::ColumnsChanged() {
    const TcxGridDBColumn* g = GroupColumn();
    // An empty field name tells the model there is no grouping.
    model_->SetGroupField(g ? g->def_.field : std::string());
    model_->ColumnsChanged();
    ApplyLayout();
}

void TcxGridTableView::ShowFilterList(TcxGridDBColumn* column) {
    if (!column || column->Index() < 0) return;
    // The list holds the model's texts for the column. OnGetFilterValues may add to, remove from
    // or reorder them before the menu is built.
    std::vector<std::string> values = model_->ColumnTexts(column->Index());
    if (column->OnGetFilterValues) column->OnGetFilterValues(column, values);
    // A menu still left over from an earlier call is destroyed before the new one replaces it.
    delete filterList_;
    filterList_ = new QMenu(this);
    QObject::connect(filterList_, &QMenu::aboutToHide, Hooks(), [this] {
        // Freed once the chosen item has run.
        if (QMenu* m = filterList_) {
            filterList_ = nullptr;
            m->deleteLater();
        }
    });
    QAction* all =
        filterList_->addAction(QString::fromStdString(CxResourceString(cxSFilterBoxAllCaption, "(All)")));
    QObject::connect(all, &QAction::triggered, Hooks(),
                     [this] { Dispatch(this, [this] { ClearFilter(); }); });
    for (const std::string& v : values) {
        QAction* a = filterList_->addAction(QString::fromStdString(v));
        a->setCheckable(true);
        // Only the value the column is currently filtered on is ticked. "(All)" clears the filter
        // through ClearFilter.
        a->setChecked(FilteredColumn() == column && filterText_ == v);
        QObject::connect(a, &QAction::triggered, Hooks(),
                         [this, column, v] { Dispatch(this, [this, column, v] { Filter(column, v); }); });
    }
    QHeaderView* h = table_->horizontalHeader();
    // The menu pops up at the left edge of the column's header section, just below the header.
    const QPoint at(h->sectionViewportPosition(column->Index()), h->height());
    filterList_->popup(h->mapToGlobal(at));
}

void TcxGridTableView::Filter(TcxGridDBColumn* column, const std::string& text) {
    filterText_ = text;
    // A null column passes -1, the same column ClearFilter passes.
    model_->SetFilter(column ? column->Index() : -1, text);
}

void TcxGridTableView::ClearFilter() {
    filterText_.clear();
    model_->SetFilter(-1, {});
}

TcxGridDBColumn* TcxGridTableView::FilteredColumn() const {
    const int c = model_->FilterColumn();
    // The model's filter column is range-checked, so a stale index gives null.
    return c >= 0 && c < ColumnCount() ? Columns(c) : nullptr;
}

int TcxGridTableView::GroupCount() const { return model_->GroupCount(); }

bool TcxGridTableView::GroupExpanded(int group) const { return model_->GroupExpanded(group); }

void TcxGridTableView::SetGroupExpanded(int group, bool on) { model_->SetGroupExpanded(group, on); }

void TcxGridTableView::FullExpand() { model_->SetAllExpanded(true); }

void TcxGridTableView::FullCollapse() { model_->SetAllExpanded(false); }

QString TcxGridTableView::TableGroupCaption() const {
    const TcxGridDBColumn* g = GroupColumn();
    return g ? TableTitle(g->Index()) : QString();
}

// The group font is the sheet's Group font, or the table font when there is no sheet, always made
// bold. Colours come only from a sheet, and only when valid.
QVariant TcxGridTableView::TableGroupStyle(int role) const {
    if (role == Qt::FontRole) {
        QFont f = sheet_ ? sheet_->Group.Font : table_->font();
        f.setBold(true);
        return f;
    }
    if (!sheet_) return {};
    if (role == Qt::BackgroundRole && sheet_->Group.Color.isValid()) return sheet_->Group.Color;
    if (role == Qt::ForegroundRole && sheet_->Group.TextColor.isValid()) return sheet_->Group.TextColor;
    return {};
}

void TcxGridTableView::ApplyLayout() {
    for (int i = 0; i < ColumnCount(); ++i) {
        const TcxColumnDef& d = columns_[static_cast<std::size_t>(i)]->def_;
        // A grouping column shows in its groups' headers, not in the cells.
        table_->setColumnHidden(i, !d.visible || d.groupIndex >= 0);
        // A width of 0 or less keeps the table's current width. The width is written only when it
        // differs, which keeps a user's resize unless the definition asks for another size.
        if (d.visible && d.width > 0 && table_->columnWidth(i) != d.width) table_->setColumnWidth(i, d.width);
    }
    footerBar_->update();
    if (bandBar_) bandBar_->update();
}

void TcxGridTableView::SetFooter(bool on) {
    footer_ = on;
    footerBar_->setVisible(on);
}

void TcxGridTableView::AddFooterSummary(TcxGridDBColumn* column, TcxSummaryKind kind,
                                        const std::string& format) {
    summaries_.push_back(TcxGridSummaryItem{column, kind, format});
    footerBar_->update();
}

// Walks every flat data row, skipping rows that fail the filter and empty cells. For skCount no
// conversion happens, so every non-empty cell counts. For other kinds, strings are parsed and
// skipped when they fail to parse, and dates use their numeric value. With cells 4, null, 2 and 9,
// count is 3, sum 15, min 2, max 9 and average 5.
Variant TcxGridTableView::SummaryValue(const TcxGridSummaryItem& item) const {
    const int col = item.Column ? item.Column->Index() : -1;
    if (col < 0 || item.Kind == skNone) return {};
    const int rows = model_->FlatRowCount();
    double sum = 0, lo = 0, hi = 0;
    int count = 0;
    for (int r = 0; r < rows; ++r) {
        if (!model_->Passes(r)) continue;
        const Variant v = model_->CellValue(r, col);
        if (v.isNullOrEmpty()) continue;
        double x = 0;
        if (item.Kind != skCount) {
            if (v.isString()) {
                auto parsed = TryStrToFloat(v.toString());
                if (!parsed) continue;
                x = *parsed;
            } else {
                x = v.isDate() ? v.toDateTime().value : v.toDouble();
            }
        }
        // The first value seeds both bounds, so a column of only negative numbers does not report
        // 0 as its maximum.
        if (count == 0) lo = hi = x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        sum += x;
        ++count;
    }
    switch (item.Kind) {
    case skCount:
        // Count and sum give 0 when no values are found. Min, max and average give an empty
        // Variant instead, and FooterText then shows nothing for them.
        return Variant(count);
    case skSum:
        return Variant(sum);
    case skMin:
        return count ? Variant(lo) : Variant();
    case skMax:
        return count ? Variant(hi) : Variant();
    case skAverage:
        return count ? Variant(sum / count) : Variant();
    case skNone:
        break;
    }
    return {};
}

// Returns empty when the footer is off or no dataset is attached. Without a format, a count prints
// as an integer and other kinds through FloatToStr. With a format, FormatFloat is used. Two items
// on one column, a count of 3 and a sum of 15, give "3 15".
std::string TcxGridTableView::FooterText(int column) const {
    if (!footer_ || !model_->DataSet()) return {};
    std::string out;
    for (const auto& s : summaries_) {
        if (!s.Column || s.Column->Index() != column) continue;
        const Variant v = SummaryValue(s);
        if (v.isNullOrEmpty()) continue;
        const double x = v.toDouble();
        std::string text = s.Format.empty() ? (s.Kind == skCount ? std::to_string(v.toInt()) : FloatToStr(x))
                                            : FormatFloat(s.Format, x);
        if (!out.empty()) out += " ";
        out += text;
    }
    return out;
}

int TcxGridTableView::FocusedColumnIndex() const {
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void TcxGridTableView::SetFocusedColumnIndex(int index) {
    if (index < 0 || index >= ColumnCount()) return;
    // Uses the model's current row, or row 0 when there is none. Nothing happens when the table
    // has no rows.
    int row = model_->CurrentRow();
    if (row < 0) row = 0;
    if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(row, index));
}

TcxGridDBColumn* TcxGridTableView::FocusedColumn() const {
    const int i = FocusedColumnIndex();
    return i >= 0 ? Columns(i) : nullptr;
}

int TcxGridTableView::RecordCount() const {
    TDataSet* ds = model_->DataSet();
    // Counts the dataset's records, not the table's rows, so group header rows are not included.
    return ds ? ds->RecordCount() : 0;
}

void TcxGridTableView::SetStyleSheet(const TcxGridTableViewStyleSheet* sheet) {
    sheet_ = sheet;
    ApplyStyle();
}

void TcxGridTableView::ApplyStyle() {
    // With no sheet, nothing is changed, and the look applied by any earlier sheet stays.
    if (!sheet_) return;
    const TcxGridTableViewStyleSheet& s = *sheet_;
    table_->setFont(s.Content.Font);
    QPalette p = table_->palette();
    if (s.Content.Color.isValid()) p.setColor(QPalette::Base, s.Content.Color);
    if (s.Content.TextColor.isValid()) p.setColor(QPalette::Text, s.Content.TextColor);
    // The Active colour group takes Selection and the Inactive group takes Inactive, so the
    // selected row changes colour when the table loses focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        const TcxStyle& sel = g == QPalette::Active ? s.Selection : s.Inactive;
        if (sel.Color.isValid()) p.setColor(g, QPalette::Highlight, sel.Color);
        if (sel.TextColor.isValid()) p.setColor(g, QPalette::HighlightedText, sel.TextColor);
    }
    table_->setPalette(p);
    QString header = "QHeaderView::section { ";
    if (s.Header.Color.isValid()) header += "background-color: " + s.Header.Color.name() + "; ";
    if (s.Header.TextColor.isValid()) header += "color: " + s.Header.TextColor.name() + "; ";
    // The border and padding are always written. Only the colours depend on the sheet.
    header += "border: 1px solid #a0a0a0; padding: 2px; }";
    table_->horizontalHeader()->setStyleSheet(header);
    table_->horizontalHeader()->setFont(s.Header.Font);
    if (s.Indicator.Color.isValid())
        table_->verticalHeader()->setStyleSheet("QHeaderView::section { background-color: " +
                                                s.Indicator.Color.name() + "; border: 1px solid #a0a0a0; }");
    footerBar_->setFont(s.Footer.Font);
    footerBar_->update();
    if (bandBar_) bandBar_->update();
    table_->viewport()->update();
}

int TcxGridTableView::TableColumnCount() const { return ColumnCount(); }

std::string TcxGridTableView::TableFieldName(int column) const { return Columns(column)->def_.field; }

// The caption is translated for the form. Without a caption, the field's DisplayLabel is used, and
// without a field, the raw field name.
QString TcxGridTableView::TableTitle(int column) const {
    const TcxColumnDef& d = Columns(column)->def_;
    if (!d.caption.empty()) return TranslateFormText(this, d.caption);
    if (TField* f = Columns(column)->Field()) return QString::fromStdString(f->DisplayLabel());
    return QString::fromStdString(d.field);
}

TAlignment TcxGridTableView::TableAlignment(int column) const { return Columns(column)->def_.alignment; }

std::string TcxGridTableView::TableFormat(int column) const { return Columns(column)->def_.format; }

bool TcxGridTableView::TableColumnEditable(int column) const {
    // A cell is editable only when all three hold: the view allows editing, the column allows
    // editing, and the column is not read-only.
    return editing_ && Columns(column)->def_.editing && !Columns(column)->def_.readOnly;
}

// The handler may replace the value or set error. An error throws an Exception with its text, or
// "Invalid value" when the text is empty. Otherwise the text becomes the value as a string, or
// empty when the value is null.
void TcxGridTableView::TableValidate(int column, std::string& text) {
    TcxGridDBColumn* c = Columns(column);
    if (!c->OnValidate) return;
    Variant value{text};
    std::string errorText;
    bool error = false;
    c->OnValidate(c, value, errorText, error);
    if (error) throw Exception(errorText.empty() ? "Invalid value" : errorText);
    text = value.isNullOrEmpty() ? std::string() : value.toString();
}

bool TcxGridTableView::ShowEdit() {
    const QModelIndex i = table_->currentIndex();
    if (!i.isValid() || !(model_->flags(i) & Qt::ItemIsEditable)) return false;
    // An editor already open on this column counts as success, and no second editor is opened.
    if (editor_ && editorColumn_ == i.column()) return true;
    // edit() calls the delegate's createEditor, which sets editor_, so the return value tells
    // whether the table actually opened one.
    table_->edit(i);
    return editor_ != nullptr;
}

QWidget* TcxGridTableView::CellEditor() const { return editor_; }

TcxGridDBColumn* TcxGridTableView::EditingColumn() const {
    return editor_ && editorColumn_ >= 0 && editorColumn_ < ColumnCount() ? Columns(editorColumn_) : nullptr;
}

// Returns false when the open editor is not a line edit. The text is read before HideEdit closes
// the editor, and it is written to the model's current row in the editor's column.
bool TcxGridTableView::ValidateEdit() {
    auto* e = qobject_cast<QLineEdit*>(editor_.data());
    if (!e) return false;
    const int row = model_->CurrentRow();
    const QModelIndex i = model_->index(row, editorColumn_);
    const QString text = e->text();
    HideEdit();
    return i.isValid() && model_->setData(i, text, Qt::EditRole);
}

void TcxGridTableView::HideEdit() {
    // A NoHint close does not commit, so the editor's text is dropped. The fields are cleared here
    // directly, because destroyEditor may run only later.
    if (QWidget* e = editor_) emit delegate_->closeEditor(e, QAbstractItemDelegate::NoHint);
    editor_ = nullptr;
    editorColumn_ = -1;
}

bool TcxGridTableView::KeyDownDefault(Word key, TShiftState shift) {
    const bool editing = editor_ != nullptr;
    // The handler can consume the key by setting it to 0, and then no default below runs.
    if (editing && OnEditKeyDown) {
        OnEditKeyDown(EditingColumn(), key, shift);
        if (key == 0) return true;
    }
    if (key == VK_F3 && shift == 0) {
        // While editing, F3 clicks the edited column's button. Otherwise it clicks the focused
        // column's button. With no such column, or a disabled button, the key goes unhandled.
        TcxGridDBColumn* c = editing ? EditingColumn() : FocusedColumn();
        if (!c || !c->ButtonEnabled()) return false;
        c->ClickButton();
        return true;
    }
    // Enter writes the editor's text and keeps the focus in the grid.
    if (key == VK_RETURN && editing) {
        // editor_ is checked again because OnEditKeyDown may have closed the editor.
        if (editor_) ValidateEdit();
        return true;
    }
    return false;
}

// Either out pointer may be null. Returns false, leaving both untouched, for a column that is not
// a check box.
bool TcxGridTableView::TableCheckBox(int column, std::string* checked, std::string* unchecked) const {
    const TcxColumnDef& d = Columns(column)->def_;
    if (!d.checkBox) return false;
    if (checked) *checked = d.checked;
    if (unchecked) *unchecked = d.unchecked;
    return true;
}

QVariant TcxGridTableView::TableStyle(int row, int, int role) const {
    if (!sheet_) return {};
    // The first row is odd, the second even, as the grid library counts.
    const TcxStyle& st = row % 2 == 1 ? sheet_->ContentEven : sheet_->ContentOdd;
    if (role == Qt::BackgroundRole && st.Color.isValid()) return st.Color;
    if (role == Qt::ForegroundRole && st.TextColor.isValid()) return st.TextColor;
    return {};
}

void TcxGridTableView::TableChanged() { ApplyLayout(); }

// ---- banded views -----------------------------------------------------------------

class TcxGridBandedTableView::BandBar : public QWidget {
public:
    // The band bar has a fixed height of 22 pixels.
    explicit BandBar(TcxGridBandedTableView& view) : QWidget(&view), view_(view) { setFixedHeight(22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const TcxGridTableViewStyleSheet* s = view_.StyleSheet();
        const QColor back =
            s && s->BandHeader.Color.isValid() ? s->BandHeader.Color : palette().color(QPalette::Button);
        p.fillRect(rect(), back);
        if (s) p.setFont(s->BandHeader.Font);
        p.setPen(s && s->BandHeader.TextColor.isValid() ? s->BandHeader.TextColor
                                                        : palette().color(QPalette::ButtonText));
        QHeaderView* h = view_.Table().horizontalHeader();
        const int dx = view_.Table().viewport()->mapTo(&view_, QPoint(0, 0)).x();
        for (int b = 0; b < view_.BandCount(); ++b) {
            if (!view_.Bands(b).Visible) continue;
            int left = -1, right = -1;
            // A band spans from the leftmost to the rightmost visible section of its columns. With
            // columns at 0–80 and 80–200, the band covers 0–200 before the dx shift. A band that
            // is hidden, or has no visible column, is not drawn.
            for (int i = 0; i < view_.ColumnCount(); ++i) {
                if (view_.Columns(i)->BandIndex() != b || h->isSectionHidden(i)) continue;
                const int x = h->sectionViewportPosition(i);
                if (left < 0 || x < left) left = x;
                right = std::max(right, x + h->sectionSize(i));
            }
            if (left < 0) continue;
            const QRect cell(dx + left, 0, right - left, height() - 1);
            p.drawRect(cell.adjusted(0, 0, -1, 0));
            p.drawText(cell, Qt::AlignCenter, view_.BandTitle(b));
        }
    }

private:
    TcxGridBandedTableView& view_;
};

TcxGridBandedTableView::TcxGridBandedTableView(QWidget* parent) : TcxGridTableView(parent) {
    // The band bar goes at layout index 0, above the table. Setting the base class's bandBar_
    // makes ApplyLayout, ApplyStyle and the header hooks repaint it too.
    bandBar_ = new BandBar(*this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bandBar_);
}

// New bands start visible, and the bar repaints at once.
TcxGridBand& TcxGridBandedTableView::AddBand(const std::string& caption, int width) {
    bands_.push_back(TcxGridBand{caption, width, true});
    bandBar_->update();
    return bands_.back();
}

QString TcxGridBandedTableView::BandTitle(int index) const {
    return TranslateFormText(this, Bands(index).Caption);
}

TcxGridDBColumn* TcxGridBandedTableView::MakeColumn(TComponent* owner) {
    return new TcxGridDBBandedColumn(*this, owner);
}

// ---- the grid ---------------------------------------------------------------------

TcxGrid::TcxGrid(QWidget* parent) : TControlOf<QWidget, TcxControl>(parent) {}

// Counts only direct children that are table views, banded ones included.
int TcxGrid::ViewCount() const {
    int n = 0;
    for (QObject* o : children())
        if (dynamic_cast<TcxGridTableView*>(o)) ++n;
    return n;
}

// Uses the same child order as ViewCount. Returns null for an index outside that range.
TcxGridTableView* TcxGrid::Views(int index) const {
    int n = 0;
    for (QObject* o : children())
        if (auto* v = dynamic_cast<TcxGridTableView*>(o))
            if (n++ == index) return v;
    return nullptr;
}

} // namespace zanto
