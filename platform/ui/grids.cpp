/*
 * Shows a dataset in a Qt table view and keeps the two in step. DataSetModel reads cells through
 * the dataset, counting an inserted row among the records. It can group rows by a field and filter
 * them by one column's display text; in that case view rows map through viewRows_, where negative
 * entries are group headers. TDBGrid is both the view and the table the model asks for columns,
 * titles, formats and styles. TColumn and TDBGridColumns hold the column definitions and make the
 * model rebuild when they change. The model's own moves of the current cell set its syncing count,
 * so TDBGrid::currentChanged moves the dataset and runs column steps only for moves the user
 * makes.
 */
#include "platform/ui/grids.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPalette>
#include <QStyledItemDelegate>

#include <algorithm>
#include <map>
#include <set>

namespace zanto {

// A null or empty value shows as nothing, and binary fields show a placeholder. A format passed in
// overrides the field's DisplayFormat, and a string value is returned as it is, even in a numeric
// or date field.
std::string FieldDisplayText(const TField& f, const Variant& v, const std::string& format) {
    if (v.isNullOrEmpty()) return {};
    const TFieldType type = f.DataType();
    if (IsBinaryType(type)) return type == ftGraphic ? "(GRAPHIC)" : "(BLOB)";
    const std::string& pic = format.empty() ? f.DisplayFormat : format;
    if (!v.isString()) {
        if (!pic.empty()) {
            // A date value in a numeric field is formatted by its day-serial number.
            if (IsNumericType(type))
                return FormatFloat(pic, v.isDate() ? v.toDateTime().value : v.toDouble());
            if (IsDateType(type))
                return FormatDateTime(pic, v.isDate() ? v.toDateTime() : TDateTime(v.toDouble()));
        }
        // Without a format, fractional numbers use FloatToStr and integers their 64-bit decimal
        // form. Time fields always use "hh:nn:ss".
        if (IsNumericType(type) && !IsIntegerType(type)) return FloatToStr(v.toDouble());
        if (IsIntegerType(type)) return std::to_string(v.toInt64());
        if (IsDateType(type)) {
            const TDateTime d = v.isDate() ? v.toDateTime() : TDateTime(v.toDouble());
            if (type == ftDate) return DateToStr(d);
            if (type == ftTime) return FormatDateTime("hh:nn:ss", d);
            return DateTimeToStr(d);
        }
    }
    return v.toString();
}

// Translation contexts are tried from the form's most derived class up through its base classes,
// each first by its full name and then by the part after the last "::". For "zanto::TF_X" that is
// "zanto::TF_X", then "TF_X", and the form's ClassName comes last. The first result that differs
// from the source wins, so a translation equal to its source counts as none.
QString TranslateFormText(const QWidget* onForm, const std::string& source) {
    const QByteArray src = QByteArray::fromStdString(source);
    if (src.isEmpty()) return {};
    // Without a form, the source text comes back unchanged.
    const TForm* form = FormOf(const_cast<QWidget*>(onForm));
    if (form) {
        for (const QMetaObject* mo = form->metaObject(); mo; mo = mo->superClass()) {
            const QString t = QCoreApplication::translate(mo->className(), src.constData());
            if (t != QString::fromUtf8(src)) return t;
            QByteArray name(mo->className());
            const int cut = name.lastIndexOf("::");
            if (cut >= 0) {
                const QString u = QCoreApplication::translate(name.mid(cut + 2).constData(), src.constData());
                if (u != QString::fromUtf8(src)) return u;
            }
        }
        const std::string cls(form->ClassName());
        const QString t = QCoreApplication::translate(cls.c_str(), src.constData());
        if (t != QString::fromUtf8(src)) return t;
    }
    return QString::fromUtf8(src);
}

// ---- DataSetModel -----------------------------------------------------------------

DataSetModel::DataSetModel(DataSetTable& table, QTableView& view) : table_(table), view_(view) {}

// Detaching the link on destruction means the data source no longer calls into a destroyed model.
DataSetModel::~DataSetModel() { link_.SetDataSource(nullptr); }

// Null when there is no dataset, when the column is out of range, or when the dataset has no field
// of the column's name.
TField* DataSetModel::ColumnField(int column) const {
    TDataSet* ds = DataSet();
    if (!ds || column < 0 || column >= table_.TableColumnCount()) return nullptr;
    return ds->FindField(table_.TableFieldName(column));
}

// While inserting, the current flat row is the insert position, because the new row sits among the
// records.
int DataSetModel::CurrentFlatRow() const {
    TDataSet* ds = DataSet();
    if (!ds) return -1;
    if (ds->State() == dsInsert) return ds->InsertPosition();
    return ds->CurrentRowIndex();
}

// When the current row is hidden in a collapsed group or is filtered out, its group's header row
// is returned instead, or -1 without one. For example, with viewRows_ {-1, 0, 1, -2} and current
// flat row 5 in group 1, the answer is 3.
int DataSetModel::CurrentRow() const {
    const int flat = CurrentFlatRow();
    if (!mapped_ || flat < 0) return flat;
    int header = -1;
    const std::string key = GroupKey(flat);
    for (int r = 0; r < static_cast<int>(viewRows_.size()); ++r) {
        const int v = viewRows_[static_cast<std::size_t>(r)];
        if (v == flat) return r;
        if (v < 0 && groups_[static_cast<std::size_t>(-1 - v)].key == key) header = r;
    }
    return header;
}

// Header rows and out-of-range rows give -1; without mapping, view rows and flat rows are the
// same.
int DataSetModel::FlatRow(int viewRow) const {
    if (!mapped_) return viewRow;
    if (viewRow < 0 || viewRow >= static_cast<int>(viewRows_.size())) return -1;
    return std::max(-1, viewRows_[static_cast<std::size_t>(viewRow)]);
}

// Headers store -1 - group, so -3 decodes to group 2. Without mapping viewRows_ is empty, so every
// row gives -1.
int DataSetModel::GroupOfRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= static_cast<int>(viewRows_.size())) return -1;
    const int v = viewRows_[static_cast<std::size_t>(viewRow)];
    return v < 0 ? -1 - v : -1;
}

Variant DataSetModel::GroupValue(int group) const {
    return group >= 0 && group < GroupCount() ? groups_[static_cast<std::size_t>(group)].value : Variant();
}

bool DataSetModel::GroupExpanded(int group) const {
    return group >= 0 && group < GroupCount() && groups_[static_cast<std::size_t>(group)].expanded;
}

// A name equal without case changes nothing; a new field drops the groups, so the expanded state
// is forgotten.
void DataSetModel::SetGroupField(const std::string& field) {
    if (SameText(field, groupField_)) return;
    groupField_ = field;
    groups_.clear();
    Reset();
}

// Regroup carries each group's expanded flag by key, so setting the flag before the rebuild is
// what opens or closes it.
void DataSetModel::SetGroupExpanded(int group, bool on) {
    if (group < 0 || group >= GroupCount() || GroupExpanded(group) == on) return;
    groups_[static_cast<std::size_t>(group)].expanded = on;
    beginResetModel();
    Regroup();
    endResetModel();
    Respan();
    table_.TableChanged();
    SyncCurrent();
}

void DataSetModel::SetAllExpanded(bool on) {
    if (groups_.empty()) return;
    for (Group& g : groups_)
        g.expanded = on;
    beginResetModel();
    Regroup();
    endResetModel();
    Respan();
    table_.TableChanged();
    SyncCurrent();
}

// The edited or inserted row is keyed by its unposted field value, so it groups by what the user
// typed. Null and empty values share the key "", and so one group.
std::string DataSetModel::GroupKey(int flatRow) const {
    TDataSet* ds = DataSet();
    TField* f = ds ? ds->FindField(groupField_) : nullptr;
    if (!f) return {};
    const TDataSetState s = ds->State();
    Variant v;
    if ((s == dsInsert && flatRow == ds->InsertPosition()) ||
        (s == dsEdit && flatRow == ds->CurrentRowIndex())) {
        v = f->Value();
    } else {
        const int r = DataRow(flatRow);
        if (r >= 0 && r < ds->RecordCount()) v = ds->CellValue(r, f->Index());
    }
    return v.isNullOrEmpty() ? std::string() : v.toString();
}

namespace {

// Groups go in the order of their values: empty first, numbers as numbers.
bool GroupBefore(const Variant& a, const Variant& b) {
    // Empty sorts first, and two empties are equal. Two non-strings compare as numbers, with dates
    // by serial value, so 9 comes before 10; anything else uses locale-aware text.
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return a.isNullOrEmpty() && !b.isNullOrEmpty();
    if (!a.isString() && !b.isString()) {
        const double x = a.isDate() ? a.toDateTime().value : a.toDouble();
        const double y = b.isDate() ? b.toDateTime().value : b.toDouble();
        return x < y;
    }
    return QString::fromStdString(a.toString()).localeAwareCompare(QString::fromStdString(b.toString())) < 0;
}

} // namespace

std::string DataSetModel::CellText(int flatRow, int column) const {
    TField* f = ColumnField(column);
    return f ? FieldDisplayText(*f, CellValue(flatRow, column), table_.TableFormat(column)) : std::string();
}

// With no filter column, and for the row being inserted, every row passes; otherwise the cell's
// display text must equal the filter text exactly.
bool DataSetModel::Passes(int flatRow) const {
    TDataSet* ds = DataSet();
    if (filterColumn_ < 0 || (ds && ds->State() == dsInsert && flatRow == ds->InsertPosition())) return true;
    return CellText(flatRow, filterColumn_) == filterText_;
}

void DataSetModel::SetFilter(int column, const std::string& text) {
    filterColumn_ = column;
    // A negative column clears the filter text as well.
    filterText_ = column < 0 ? std::string() : text;
    Reset();
}

// Distinct display texts over all flat rows, filtered or not, ordered by the value of their first
// row; the stable sort keeps row order among equal values.
std::vector<std::string> DataSetModel::ColumnTexts(int column) const {
    std::vector<std::pair<Variant, std::string>> found;
    std::set<std::string> seen;
    for (int r = 0; r < rows_; ++r) {
        const std::string text = CellText(r, column);
        if (seen.insert(text).second) found.emplace_back(CellValue(r, column), text);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return GroupBefore(a.first, b.first); });
    std::vector<std::string> out;
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

void DataSetModel::Regroup() {
    viewRows_.clear();
    TDataSet* ds = DataSet();
    TField* f = ds && !groupField_.empty() ? ds->FindField(groupField_) : nullptr;
    // Rows are mapped only when the dataset has the group field or a filter is set; a filter alone
    // lists just the passing rows, with no headers.
    mapped_ = ds && (f || filterColumn_ >= 0);
    if (!mapped_) return;
    if (!f) {
        for (int r = 0; r < rows_; ++r)
            if (Passes(r)) viewRows_.push_back(r);
        return;
    }
    // The old groups are swapped out so their expanded flags can be looked up by key; a key seen
    // for the first time starts collapsed.
    std::vector<Group> before;
    before.swap(groups_);
    std::map<std::string, std::size_t> index;
    std::vector<Group> found;
    std::vector<std::vector<int>> members;
    const int inserting = ds->State() == dsInsert ? ds->InsertPosition() : -1;
    for (int r = 0; r < rows_; ++r) {
        const std::string key = GroupKey(r);
        auto it = index.find(key);
        if (it == index.end()) {
            bool expanded = false;
            for (const Group& g : before)
                if (g.key == key) expanded = g.expanded;
            it = index.emplace(key, found.size()).first;
            // Column -1 reads the group field, so a group's value comes from its first row.
            found.push_back(Group{key, key.empty() ? Variant() : CellValue(r, -1), expanded});
            members.emplace_back();
        }
        // The row being inserted is always in sight.
        if (r == inserting) found[it->second].expanded = true;
        // A row that fails the filter still makes its group, but adds no member to it.
        if (Passes(r)) members[it->second].push_back(r);
    }
    std::vector<std::size_t> order(found.size());
    for (std::size_t g = 0; g < order.size(); ++g)
        order[g] = g;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return GroupBefore(found[a].value, found[b].value);
    });
    for (std::size_t g : order) {
        if (members[g].empty()) continue; // filtered out
        // Only non-empty groups are kept, so -1 - groups_.size() gives the index the group gets in
        // the next line: the first kept group is -1, the second -2.
        viewRows_.push_back(-1 - static_cast<int>(groups_.size()));
        if (found[g].expanded) viewRows_.insert(viewRows_.end(), members[g].begin(), members[g].end());
        groups_.push_back(found[g]);
    }
}

// Header rows span every column; with fewer than two columns there is nothing to span, and
// spanned_ records whether old spans must be cleared.
void DataSetModel::Respan() {
    if (spanned_) view_.clearSpans();
    spanned_ = false;
    if (!mapped_ || columnCount() < 2) return;
    for (int r = 0; r < static_cast<int>(viewRows_.size()); ++r)
        if (viewRows_[static_cast<std::size_t>(r)] < 0) view_.setSpan(r, 0, 1, columnCount());
    spanned_ = true;
}

// Maps a flat row to a record index, skipping the insert row. With the insert at 2, flat rows 0
// and 1 stay 0 and 1, row 2 gives -1 and row 3 gives 2.
int DataSetModel::DataRow(int row) const {
    TDataSet* ds = DataSet();
    if (!ds) return -1;
    if (ds->State() == dsInsert) {
        const int pos = ds->InsertPosition();
        if (row == pos) return -1;
        return row < pos ? row : row - 1;
    }
    return row;
}

// The row in insert or edit shows the field's live value; other rows read the stored record.
Variant DataSetModel::CellValue(int row, int column) const {
    TDataSet* ds = DataSet();
    // Column -1: the group field (for the groups' values).
    TField* f = column == -1 && ds ? ds->FindField(groupField_) : ColumnField(column);
    if (!ds || !f) return {};
    const TDataSetState s = ds->State();
    if ((s == dsInsert && row == ds->InsertPosition()) || (s == dsEdit && row == ds->CurrentRowIndex()))
        return f->Value();
    const int r = DataRow(row);
    if (r < 0 || r >= ds->RecordCount()) return {};
    return ds->CellValue(r, f->Index());
}

// Follows the same rule as CellValue, but by field name, for style steps that look at fields
// outside the grid's columns.
Variant DataSetModel::FieldValue(int row, const std::string& field) const {
    TDataSet* ds = DataSet();
    TField* f = ds ? ds->FindField(field) : nullptr;
    if (!f) return {};
    const TDataSetState s = ds->State();
    if ((s == dsInsert && row == ds->InsertPosition()) || (s == dsEdit && row == ds->CurrentRowIndex()))
        return f->Value();
    const int r = DataRow(row);
    if (r < 0 || r >= ds->RecordCount()) return {};
    return ds->CellValue(r, f->Index());
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // Without mapping, the count is the records plus an insert row; with mapping, it is the mapped
    // rows, headers included.
    return !mapped_ ? rows_ : static_cast<int>(viewRows_.size());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.TableColumnCount();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int group = GroupOfRow(index.row());
    // A header shows a down triangle when expanded and a right one when collapsed, then the
    // caption (the table's own, else the field's label), " : " and the formatted value.
    if (group >= 0) {
        if (role == Qt::DisplayRole) {
            TDataSet* ds = DataSet();
            TField* f = ds ? ds->FindField(groupField_) : nullptr;
            QString caption = table_.TableGroupCaption();
            if (caption.isEmpty() && f) caption = QString::fromStdString(f->DisplayLabel());
            const std::string value = f ? FieldDisplayText(*f, GroupValue(group)) : std::string();
            return QString::fromUtf8(GroupExpanded(group) ? "\u25BE " : "\u25B8 ") + caption + " : " +
                   QString::fromStdString(value);
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return table_.TableGroupStyle(role);
    }
    const int row = FlatRow(index.row());
    std::string checked, unchecked;
    const bool check = table_.TableCheckBox(col, &checked, &unchecked);
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // Check-box columns show no text; they are checked when the value matches the checked text
        // without case.
        if (check) return {};
        TField* f = ColumnField(col);
        if (!f) return {};
        const Variant v = CellValue(row, col);
        // The editor gets the raw value without the display format, so what is typed back is
        // parsed from plain text.
        if (role == Qt::EditRole)
            return QString::fromStdString(v.isNullOrEmpty() ? std::string() : v.toString());
        return QString::fromStdString(FieldDisplayText(*f, v, table_.TableFormat(col)));
    }
    if (role == Qt::CheckStateRole && check) {
        const Variant v = CellValue(row, col);
        const bool on = !v.isNullOrEmpty() && SameText(v.toString(), checked);
        return on ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole) {
        switch (table_.TableAlignment(col)) {
        case taRightJustify:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case taCenter:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return table_.TableStyle(row, col, role);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return table_.TableTitle(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid()) return f;
    std::string c, u;
    // An editable column is either user-checkable or editable as text, never both.
    if (table_.TableColumnEditable(index.column())) {
        if (table_.TableCheckBox(index.column(), &c, &u))
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

// Read-only fields and header rows refuse edits; the change runs through the dispatcher, and its
// result is returned.
bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TDataSet* ds = DataSet();
    TField* f = ColumnField(index.column());
    if (!ds || !f || f->ReadOnly) return false;
    const int row = FlatRow(index.row());
    if (row < 0) return false;
    return Application()->Dispatch(nullptr, [&] {
        // The dataset first moves to the edited row (SetRecNo is 1-based, hence the +1), except
        // while inserting.
        if (CurrentFlatRow() != row && ds->State() != dsInsert) ds->SetRecNo(DataRow(row) + 1);
        if (!link_.Edit()) return;
        std::string checked, unchecked;
        if (role == Qt::CheckStateRole && table_.TableCheckBox(index.column(), &checked, &unchecked)) {
            f->SetAsString(value.toInt() == Qt::Checked ? checked : unchecked);
            // A check box posts at once.
            ds->Post();
        } else if (role == Qt::EditRole) {
            std::string text = value.toString().toStdString();
            // The table may check or change the text before it is written to the field.
            table_.TableValidate(index.column(), text);
            f->SetAsString(text);
        }
    });
}

void DataSetModel::Reset() {
    // The current cell keeps its column across the rebuild.
    if (view_.currentIndex().isValid()) keepColumn_ = view_.currentIndex().column();
    // The table lays out its columns before the reset, so the column count is settled when the
    // view asks.
    table_.TableLayout();
    beginResetModel();
    TDataSet* ds = DataSet();
    rows_ = ds ? ds->RecordCount() + (ds->State() == dsInsert ? 1 : 0) : 0;
    // The state is remembered so EditingChanged can tell a browse-to-edit switch from an insert.
    lastState_ = ds ? static_cast<int>(ds->State()) : -1;
    // A closed dataset forgets which groups were open.
    if (!ds) groups_.clear();
    Regroup();
    endResetModel();
    Respan();
    table_.TableChanged();
    SyncCurrent();
}

// A row entering or leaving edit keeps the rows as they are: only that row
// is painted again, so an open cell editor (whose text is being written)
// stays the view's. An insert or its end changes the rows: a rebuild.
void DataSetModel::EditingChanged() {
    TDataSet* ds = DataSet();
    const int before = lastState_;
    const int now = ds ? static_cast<int>(ds->State()) : -1;
    // Only a switch between browse and edit, on an unmapped view with an unchanged record count,
    // avoids a full reset.
    const bool editOnly = (before == dsBrowse && now == dsEdit) || (before == dsEdit && now == dsBrowse);
    if (!ds || mapped_ || !editOnly || ds->RecordCount() != rows_) {
        Reset();
        return;
    }
    lastState_ = now;
    RowChanged();
}

void DataSetModel::Scrolled() {
    // The dataset moved to a row of a collapsed group: the group opens, so
    // the current row is always in sight.
    const int flat = CurrentFlatRow();
    // Opening the group makes CurrentRow find the row itself, not its header, when SyncCurrent
    // runs.
    if (mapped_ && flat >= 0) {
        const int row = CurrentRow();
        if (row >= 0 && GroupOfRow(row) >= 0) SetGroupExpanded(GroupOfRow(row), true);
    }
    SyncCurrent();
}

void DataSetModel::RowChanged() {
    const int row = CurrentRow();
    if (row < 0 || row >= rowCount()) return;
    // A row whose group value changed moves to its group.
    const int flat = CurrentFlatRow();
    if (!groups_.empty() && flat >= 0) {
        int r = row;
        // Walks up to the row's header; when the header's key differs from the row's current key,
        // a reset moves the row to its group.
        while (r >= 0 && GroupOfRow(r) < 0)
            --r;
        if (r < 0 || groups_[static_cast<std::size_t>(GroupOfRow(r))].key != GroupKey(flat)) {
            Reset();
            return;
        }
    }
    // Repaints the whole current row.
    emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
    table_.TableChanged();
}

// Unlike Reset, this keeps the row count and state and only rebuilds the mapping and columns.
void DataSetModel::ColumnsChanged() {
    table_.TableLayout();
    beginResetModel();
    Regroup();
    endResetModel();
    Respan();
    table_.TableChanged();
    SyncCurrent();
}

void DataSetModel::SyncCurrent() {
    const int row = CurrentRow();
    // syncing_ tells currentChanged that this move comes from the model, so it neither moves the
    // dataset nor runs column steps.
    ++syncing_;
    if (row >= 0 && row < rowCount()) {
        // The column stays the current one, or the one kept by Reset; a column past the end falls
        // back to 0.
        int col = view_.currentIndex().isValid() ? view_.currentIndex().column() : keepColumn_;
        if (col >= columnCount()) col = 0;
        view_.setCurrentIndex(index(row, std::max(0, col)));
    }
    --syncing_;
}

// ---- TColumn ----------------------------------------------------------------------

TColumn::TColumn(TDBGrid& grid, std::string fieldName, std::string title, int width)
    : grid_(grid), fieldName_(std::move(fieldName)), title_(std::move(title)), width_(width) {}

// A new field name rebuilds the model; a new title only refreshes that header.
void TColumn::SetFieldName(const std::string& name) {
    fieldName_ = name;
    grid_.ColumnsChanged();
}

void TColumn::SetTitleCaption(const std::string& caption) {
    title_ = caption;
    grid_.Model().headerDataChanged(Qt::Horizontal, Index(), Index());
}

int TColumn::Width() const { return width_; }

// A width of 0 or less is stored but not applied to the view.
void TColumn::SetWidth(int w) {
    width_ = w;
    if (w > 0) grid_.setColumnWidth(Index(), w);
}

void TColumn::SetVisible(bool on) {
    visible_ = on;
    grid_.setColumnHidden(Index(), !on);
}

TField* TColumn::Field() const { return grid_.Model().ColumnField(Index()); }

// A linear search; -1 when this column is not in the grid's list.
int TColumn::Index() const {
    const auto& cols = grid_.Columns();
    for (int i = 0; i < cols.Count(); ++i)
        if (cols.Items(i) == this) return i;
    return -1;
}

// Adding a column marks the columns as defined, so TableLayout stops making default ones; Clear
// returns to defaults.
TColumn* TDBGridColumns::Add(const std::string& fieldName, const std::string& title, int width) {
    defined_ = true;
    items_.push_back(std::make_unique<TColumn>(grid_, fieldName, title, width));
    grid_.ColumnsChanged();
    return items_.back().get();
}

void TDBGridColumns::Clear() {
    items_.clear();
    defined_ = false;
    grid_.ColumnsChanged();
}

// ---- TDBGrid ----------------------------------------------------------------------

// Qt's line editor for a cell, remembered by the grid while it is open.
class TDBGrid::CellDelegate : public QStyledItemDelegate {
public:
    // The delegate records the open editor in the grid, so ShowEdit and CommitEdit can tell
    // whether a cell is being edited.
    explicit CellDelegate(TDBGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
        grid_.editor_ = e;
        return e;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (grid_.editor_ == editor) grid_.editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    TDBGrid& grid_;
};

// The grid is both the model's table and its view.
TDBGrid::TDBGrid(QWidget* parent) : TControlOf<QTableView, TCustomDBGrid>(parent), model_(*this, *this) {
    setModel(&model_);
    delegate_ = new CellDelegate(*this);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    SetReadOnly(false);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Title clicks past the defined columns are ignored; the step runs through the dispatcher with
    // the clicked column.
    QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, Hooks(), [this](int section) {
        if (!OnTitleClick || section < 0 || section >= columns_.Count()) return;
        TColumn* c = columns_.Items(section);
        Dispatch(this, [this, c] { OnTitleClick(c); });
    });
    QObject::connect(this, &QAbstractItemView::clicked, Hooks(), [this] {
        if (OnCellClick) Dispatch(this, [this] { OnCellClick(this); });
    });
}

TDBGrid::~TDBGrid() {
    OnTitleClick = nullptr;
    model_.SetDataSource(nullptr);
}

void TDBGrid::SetDataSource(TDataSource* source) { model_.SetDataSource(source); }

// Only an unbound grid with a source name binds; an unknown name leaves it unbound, and
// NamesToBind then reports it.
void TDBGrid::BindNames(const Finder& find) {
    if (DataSource() || DataSourceName.empty()) return;
    if (TDataSource* s = find(DataSourceName)) SetDataSource(s);
}

std::vector<std::string> TDBGrid::NamesToBind() const {
    if (DataSource() || DataSourceName.empty()) return {};
    return {DataSourceName};
}

// The .ui's dynamic "dataSource" property is copied into DataSourceName as it is set.
bool TDBGrid::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "dataSource")
        DataSourceName = property("dataSource").toString().toStdString();
    return QTableView::event(e);
}

// On a language change the headers are asked for again, so TableTitle translates them anew.
void TDBGrid::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange && columns_.Count() > 0)
        model_.headerDataChanged(Qt::Horizontal, 0, columns_.Count() - 1);
    QTableView::changeEvent(e);
}

// While OnColExit runs, the column being left counts as selected; with no current cell, the
// remembered column is used, clamped to the last one, or -1 without columns.
int TDBGrid::SelectedIndex() const {
    if (exitingColumn_ >= 0) return exitingColumn_;
    const QModelIndex i = currentIndex();
    if (i.isValid()) return i.column();
    return columns_.Count() > 0 ? std::min(selected_, columns_.Count() - 1) : -1;
}

// Out-of-range indexes are ignored; the row is the current one or 0, and nothing moves without
// rows.
void TDBGrid::SetSelectedIndex(int index) {
    if (index < 0 || index >= columns_.Count()) return;
    selected_ = index;
    int row = model_.CurrentRow();
    if (row < 0) row = 0;
    if (model_.rowCount() > 0) setCurrentIndex(model_.index(row, index));
}

TField* TDBGrid::SelectedField() const {
    const int i = SelectedIndex();
    return i >= 0 ? columns_.Items(i)->Field() : nullptr;
}

// Wraps past the end and skips hidden columns. With three columns, column 2 selected and column 0
// hidden, column 1 is selected.
void TDBGrid::SelectNextColumn() {
    const int n = columns_.Count();
    if (n == 0) return;
    int i = SelectedIndex();
    for (int step = 0; step < n; ++step) {
        i = i + 1 >= n ? 0 : i + 1;
        if (columns_.Items(i)->Visible()) break;
    }
    SetSelectedIndex(i);
}

// The key is always used up.
bool TDBGrid::EnterSelectsNextColumn() {
    SelectNextColumn();
    return true;
}

void TDBGrid::SetReadOnly(bool on) {
    readOnly_ = on;
    // Typing edits a cell; a double click stays the grid's own event.
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// The base call runs first so an open editor's text reaches its field. A refused OnColExit puts
// the cell back, and restoring_ keeps that move from running the steps again. A move to another
// row makes the dataset follow; if that fails, the view goes back to the dataset's row.
void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Qt writes an open editor's text into its field here, before the steps below.
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || restoring_) return;
    if (current.column() != previous.column()) {
        if (OnColExit && previous.isValid() && !model_.Syncing()) {
            exitingColumn_ = previous.column();
            const bool ok = Dispatch(this, [this] { OnColExit(this); });
            exitingColumn_ = -1;
            if (!ok) {
                restoring_ = true;
                setCurrentIndex(previous);
                restoring_ = false;
                return;
            }
        }
        selected_ = current.column();
        if (OnColEnter && !model_.Syncing()) Dispatch(this, [this] { OnColEnter(this); });
    }
    if (model_.Syncing()) return;
    TDataSet* ds = model_.DataSet();
    if (!ds || current.row() == model_.CurrentRow()) return;
    // The user moved to another row: the dataset follows (posting an edit).
    if (!Dispatch(this, [&] { ds->SetRecNo(current.row() + 1); })) model_.SyncCurrent();
}

// An editor opens only on an editable cell; the result tells whether one is open.
bool TDBGrid::ShowEdit() {
    const QModelIndex i = currentIndex();
    if (!i.isValid() || !(model_.flags(i) & Qt::ItemIsEditable)) return false;
    if (!editor_) QAbstractItemView::edit(i);
    return editor_ != nullptr;
}

// Writing the editor's text before closing it sends the typed value to the field.
void TDBGrid::CommitEdit() {
    if (QWidget* e = editor_) {
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

// The open editor is committed first, so the typed text is in the record before it is posted. A
// new row nobody has touched yields no second new row.
bool TDBGrid::InsertRow(bool append) {
    TDataSet* ds = model_.DataSet();
    if (readOnly_ || !ds || !ds->CanModify()) return false;
    CommitEdit();
    const TDataSetState state = ds->State();
    // An untouched new row is not followed by another.
    if (state == dsInsert && !ds->Modified()) return true;
    if (state == dsInsert || state == dsEdit) ds->Post();
    if (append)
        ds->Append();
    else
        ds->Insert();
    return true;
}

// Only unshifted keys count. Insert adds a row before the current one; Down on the last row
// appends, so with 5 records and row index 4 current, a new row follows. While inserting, the
// insert row counts as last only at the end.
bool TDBGrid::KeyDownDefault(Word key, TShiftState shift) {
    if (shift != 0) return false;
    if (key == VK_INSERT) return InsertRow(false);
    if (key == VK_DOWN) {
        TDataSet* ds = model_.DataSet();
        if (!ds) return false;
        const int last = ds->RecordCount() - 1;
        const bool onLast = ds->State() == dsInsert ? ds->InsertPosition() >= ds->RecordCount()
                                                    : ds->IsEmpty() || ds->CurrentRowIndex() >= last;
        if (onLast) return InsertRow(true);
    }
    return false;
}

// Each visible field gets a column titled by its label, with width 0 so the view's width stays.
// The list is filled directly, so the columns stay undefined and no rebuild is triggered.
void TDBGrid::DefaultColumns() {
    columns_.items_.clear();
    TDataSet* ds = model_.DataSet();
    if (!ds) return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField& f = ds->Fields(i);
        if (!f.Visible) continue;
        columns_.items_.push_back(std::make_unique<TColumn>(*this, f.FieldName(), f.DisplayLabel(), 0));
    }
}

void TDBGrid::ColumnsChanged() { model_.ColumnsChanged(); }

void TDBGrid::TableLayout() {
    if (!columns_.Defined()) DefaultColumns();
    TDataSet* ds = model_.DataSet();
    // Marks are record indexes, so they are dropped when the record count differs from the count
    // they were made with.
    if (!marks_.empty() && (!ds || ds->RecordCount() != markedRowCount_)) marks_.clear();
}

void TDBGrid::SetMultiSelect(bool on) {
    multiSelect_ = on;
    if (!on) ClearSelection();
}

// Marking works only in multi-select mode and only for existing record indexes.
void TDBGrid::SetRowSelected(int row, bool on) {
    TDataSet* ds = model_.DataSet();
    if (!multiSelect_ || !ds || row < 0 || row >= ds->RecordCount()) return;
    if (on)
        marks_.insert(row);
    else
        marks_.erase(row);
    markedRowCount_ = ds->RecordCount();
    viewport()->update();
}

bool TDBGrid::CurrentRowSelected() const {
    TDataSet* ds = model_.DataSet();
    // RecNo is 1-based; the marks are 0-based.
    return ds && !ds->IsEmpty() && RowSelected(ds->RecNo() - 1);
}

void TDBGrid::SetCurrentRowSelected(bool on) {
    if (TDataSet* ds = model_.DataSet()) SetRowSelected(ds->RecNo() - 1, on);
}

void TDBGrid::ClearSelection() {
    marks_.clear();
    viewport()->update();
}

QVariant TDBGrid::TableStyle(int row, int column, int role) const {
    // A marked row's highlight overrides OnCellStyle.
    if (RowSelected(row)) {
        if (role == Qt::ForegroundRole) return QBrush(Qt::white);
        if (role == Qt::BackgroundRole) return palette().brush(QPalette::Highlight);
        return {};
    }
    if (!OnCellStyle || (role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::FontRole))
        return {};
    // The focused current cell keeps white text against the view's selection colour.
    if (role == Qt::ForegroundRole && hasFocus() && model_.CurrentRow() == row && SelectedIndex() == column)
        return QBrush(Qt::white);
    TCellStyle style;
    OnCellStyle(
        column, [this, row](const std::string& field) { return model_.FieldValue(row, field); }, style);
    switch (role) {
    case Qt::ForegroundRole:
        // clDefault leaves the role to the view.
        return style.font == clDefault ? QVariant() : QVariant(QBrush(ToQColor(style.font)));
    case Qt::BackgroundRole:
        return style.background == clDefault ? QVariant() : QVariant(QBrush(ToQColor(style.background)));
    default: {
        if (!style.bold) return {};
        QFont font = this->font();
        font.setBold(true);
        return font;
    }
    }
}

void TDBGrid::mousePressEvent(QMouseEvent* e) {
    QTableView::mousePressEvent(e);
    // With multi-select, Ctrl+click toggles the row's mark, and a plain left click clears all
    // marks.
    if (!multiSelect_ || e->button() != Qt::LeftButton) return;
    const QModelIndex i = indexAt(e->pos());
    if (!i.isValid()) return;
    if (e->modifiers() & Qt::ControlModifier)
        SetRowSelected(i.row(), !RowSelected(i.row()));
    else
        ClearSelection();
}

void TDBGrid::TableChanged() { ApplyColumnLayout(); }

void TDBGrid::ApplyColumnLayout() {
    for (int i = 0; i < columns_.Count(); ++i) {
        TColumn* c = columns_.Items(i);
        setColumnHidden(i, !c->Visible());
        // Widths are applied only when positive and different, so a width the user dragged
        // survives unless the column defines one.
        if (c->Visible() && c->Width() > 0 && c->Width() != columnWidth(i)) setColumnWidth(i, c->Width());
    }
}

int TDBGrid::TableColumnCount() const { return columns_.Count(); }

std::string TDBGrid::TableFieldName(int column) const { return columns_.Items(column)->FieldName(); }

// A column's own caption is translated in the form's context; without one the field's label is
// used, then the field name.
QString TDBGrid::TableTitle(int column) const {
    const TColumn* c = columns_.Items(column);
    if (!c->TitleCaption().empty()) return TranslateFormText(this, c->TitleCaption());
    if (TField* f = c->Field()) return QString::fromStdString(f->DisplayLabel());
    return QString::fromStdString(c->FieldName());
}

TAlignment TDBGrid::TableAlignment(int column) const { return columns_.Items(column)->Alignment; }

// A column is editable only when neither the grid nor the column is read-only.
bool TDBGrid::TableColumnEditable(int column) const {
    return !readOnly_ && !columns_.Items(column)->ReadOnly;
}

} // namespace zanto
