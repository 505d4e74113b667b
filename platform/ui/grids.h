// TDBGrid: the rows of a data source in a table.
//
// The grid shows its Columns (FieldName, Title caption, width, visibility,
// read-only) or, when none are defined, one column per visible field. The
// dataset's current row is the grid's current row both ways: clicking a row
// moves the dataset, moving the dataset moves the grid. SelectedIndex is the
// selected column (an index into Columns). A row being edited or inserted
// shows its edit buffer.
//
// Column titles are source texts (Portuguese) translated when shown, under
// the classes of the form the grid is on, so a title written
// QT_TR_NOOP("Código") in a screen's code follows the language.
//
// In a .ui file the grid is a promoted QTableView with the dynamic property
// "dataSource".
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/control.h"
#include "platform/ui/data_bound.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zanto {

class TField;

// A field's value of any row as text, as the field's DisplayText shows its
// current one (display format, '' for Null).
std::string FieldDisplayText(const TField& field, const Variant& value, const std::string& format = {});

// A source text translated under the classes of the form a widget is on.
QString TranslateFormText(const QWidget* onForm, const std::string& source);

// What a table of a data source asks of its view; see TDBGrid and the grid
// library's views.
class DataSetTable {
public:
    virtual ~DataSetTable() = default;
    virtual int TableColumnCount() const = 0;
    virtual std::string TableFieldName(int column) const = 0;
    virtual QString TableTitle(int column) const = 0;
    virtual TAlignment TableAlignment(int column) const { return taLeftJustify; }
    virtual std::string TableFormat(int column) const { return {}; }
    virtual bool TableColumnEditable(int column) const { return false; }
    // A text typed into a cell, before it reaches the field: the view may
    // change it, or raise to refuse it (nothing is written then).
    virtual void TableValidate(int column, std::string& text) {}
    // Check-box columns: the values for checked and unchecked.
    virtual bool TableCheckBox(int column, std::string* checked, std::string* unchecked) const {
        return false;
    }
    virtual QVariant TableStyle(int row, int column, int role) const { return {}; }
    // Grouped rows: the caption of the group column and the look of the
    // group header rows (roles as in TableStyle).
    virtual QString TableGroupCaption() const { return {}; }
    virtual QVariant TableGroupStyle(int role) const { return {}; }
    // Before the model is rebuilt: the view may rebuild its columns.
    virtual void TableLayout() {}
    // The dataset's rows or layout changed (the footer follows).
    virtual void TableChanged() {}
};

// The rows of a data source as a Qt model, for a DataSetTable view.
//
// Rows may be grouped by one field: each distinct value gets a header row
// spanning the table, in the order of the values (empty first), with its
// rows below in the dataset's order. A group is collapsed until expanded; the states
// last while the dataset stays open. A filter keeps only the rows whose
// column shows one text (the row being inserted always shows). "Flat" rows
// are the rows without grouping or filter (the dataset's, the row being
// inserted at its place); a view row is a flat row or a header.
class DataSetModel : public QAbstractTableModel {
public:
    DataSetModel(DataSetTable& table, QTableView& view);
    ~DataSetModel() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSet* DataSet() const { return link_.Active() ? link_.DataSet() : nullptr; }
    // The field of a column; null when the dataset lacks it or is closed.
    TField* ColumnField(int column) const;
    // The value of a cell of a flat row, the edit buffer for the row being
    // edited.
    Variant CellValue(int row, int column) const;
    // Any field's value of a flat row, by name, the same way; empty for a
    // field the dataset lacks.
    Variant FieldValue(int row, const std::string& field) const;
    // The view's row of the dataset's current row (its group's header while
    // the group is collapsed); -1 when none.
    int CurrentRow() const;
    int FlatRowCount() const { return rows_; }
    // The flat row of a view row; -1 for a header.
    int FlatRow(int viewRow) const;

    // Grouping; an empty field turns it off.
    void SetGroupField(const std::string& field);
    const std::string& GroupField() const { return groupField_; }
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    // The group a header row stands for; -1 for other rows.
    int GroupOfRow(int viewRow) const;
    Variant GroupValue(int group) const;
    bool GroupExpanded(int group) const;
    void SetGroupExpanded(int group, bool on);
    void SetAllExpanded(bool on);

    // Only the rows whose `column` shows `text`; column -1 shows all again.
    void SetFilter(int column, const std::string& text);
    int FilterColumn() const { return filterColumn_; }
    bool Passes(int flatRow) const;
    // The texts a column shows, each once, in the order of the values.
    std::vector<std::string> ColumnTexts(int column) const;
    // Rebuilds after the columns changed.
    void ColumnsChanged();
    // Moves the view's current cell to the dataset's current row.
    void SyncCurrent();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    bool Syncing() const { return syncing_ > 0; }

private:
    class Link : public TDataLink {
    public:
        explicit Link(DataSetModel& m) : model_(m) {}

    protected:
        void ActiveChanged() override { model_.Reset(); }
        void DataSetChanged() override { model_.Reset(); }
        void DataSetScrolled() override { model_.Scrolled(); }
        void RecordChanged(TField*) override { model_.RowChanged(); }
        void EditingChanged() override { model_.EditingChanged(); }
        void LayoutChanged() override { model_.Reset(); }

    private:
        DataSetModel& model_;
    };
    struct Group {
        std::string key; // the value as text: Null and '' are one group
        Variant value;
        bool expanded = false;
    };
    void Reset();
    void EditingChanged();
    void RowChanged();
    void Scrolled();
    // The dataset row of a flat row; -1 for the row being inserted.
    int DataRow(int row) const;
    int CurrentFlatRow() const;
    std::string GroupKey(int flatRow) const;
    // Rebuilds the groups and the view rows from the flat rows.
    void Regroup();
    std::string CellText(int flatRow, int column) const;
    void Respan();

    DataSetTable& table_;
    QTableView& view_;
    Link link_{*this};
    int rows_ = 0;
    int syncing_ = 0;
    std::string groupField_;
    std::vector<Group> groups_;
    // View rows while grouped or filtered (mapped_): a flat row, or -1 - g for
    // the header of group g.
    std::vector<int> viewRows_;
    bool mapped_ = false;
    int filterColumn_ = -1;
    std::string filterText_;
    bool spanned_ = false;
    int keepColumn_ = 0;
    int lastState_ = -1; // the dataset's state the rows were last built or painted in
};

class TDBGrid;

class TColumn {
public:
    TColumn(TDBGrid& grid, std::string fieldName, std::string title, int width);

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    // The title's source text.
    const std::string& TitleCaption() const { return title_; }
    void SetTitleCaption(const std::string& caption);
    int Width() const;
    void SetWidth(int w);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool ReadOnly = false;
    TAlignment Alignment = taLeftJustify;
    TAlignment TitleAlignment = taLeftJustify;
    // The column's field; null when the dataset lacks it or is closed.
    TField* Field() const;
    int Index() const;
    TDBGrid& Grid() const { return grid_; }

private:
    TDBGrid& grid_;
    std::string fieldName_;
    std::string title_;
    int width_;
    bool visible_ = true;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid& grid) : grid_(grid) {}
    int Count() const { return static_cast<int>(items_.size()); }
    TColumn* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    TColumn* operator[](int index) const { return Items(index); }
    // A column of a field; `title` is the source text of its title (the
    // field's label when empty); width 0: the view's own.
    TColumn* Add(const std::string& fieldName, const std::string& title = {}, int width = 0);
    void Clear();
    // Columns defined by code or the form (not the default ones).
    bool Defined() const { return defined_; }

private:
    friend class TDBGrid;
    TDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    bool defined_ = false;
};

class TCustomGrid : public TWinControl {
public:
    using TWinControl::TWinControl;
};
class TCustomDBGrid : public TCustomGrid {
public:
    using TCustomGrid::TCustomGrid;
};

// The look a screen gives one cell of a TDBGrid (clDefault: the grid's).
struct TCellStyle {
    TColor font = clDefault;
    TColor background = clDefault;
    bool bold = false;
};

class TDBGrid : public TControlOf<QTableView, TCustomDBGrid>, public TDataBound, public DataSetTable {
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const { return model_.DataSource(); }
    void SetDataSource(TDataSource* source);
    std::string DataSourceName;
    TDataSet* DataSet() const { return model_.DataSet(); }

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    // The selected column, as an index into Columns; -1 when none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    // One column to the right, from the last to the first.
    void SelectNextColumn();
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);

    // Row marking (multi-select): Ctrl+click marks or unmarks a row, a plain
    // click clears the marks. Rows are dataset positions (0-based); the marks
    // go when the dataset closes or its row count changes. Marked rows are
    // painted as selected, with white text. Off, nothing can be marked.
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    bool RowSelected(int row) const { return marks_.count(row) > 0; }
    void SetRowSelected(int row, bool on);
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool on);
    // The marked rows in dataset order.
    std::vector<int> SelectedRows() const { return {marks_.begin(), marks_.end()}; }
    void ClearSelection();

    // The look of each painted cell, from its row's values: `value` reads a
    // field of that row (the dataset does not move). The selected cell of the
    // focused grid keeps white text; marked rows keep the marks' look.
    std::function<void(int column, const std::function<Variant(const std::string&)>& value,
                       TCellStyle& style)>
        OnCellStyle;
    std::function<void(TColumn* Column)> OnTitleClick;
    TNotifyEvent OnCellClick;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;

    // Opens the current cell's editor; false when the cell cannot be edited.
    bool ShowEdit();
    // The open cell editor; null when none.
    QWidget* CellEditor() const { return editor_; }

    bool EnterSelectsNextColumn() override;
    bool KeyDownDefault(Word key, TShiftState shift) override;
    void BindNames(const Finder& find) override;
    std::vector<std::string> NamesToBind() const override;

    // For TColumn.
    void ColumnsChanged();
    DataSetModel& Model() { return model_; }

    int TableColumnCount() const override;
    std::string TableFieldName(int column) const override;
    QString TableTitle(int column) const override;
    TAlignment TableAlignment(int column) const override;
    bool TableColumnEditable(int column) const override;
    QVariant TableStyle(int row, int column, int role) const override;
    void TableLayout() override;
    void TableChanged() override;

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class CellDelegate;
    void DefaultColumns();
    void ApplyColumnLayout();
    // The open editor's text into its field, the editor closed.
    void CommitEdit();
    // A new row at the end (Down on the last row) or before the current one (Insert).
    bool InsertRow(bool append);

    TDBGridColumns columns_{*this};
    CellDelegate* delegate_ = nullptr;
    QPointer<QWidget> editor_;
    int exitingColumn_ = -1; // the column OnColExit runs for
    bool restoring_ = false; // moving back to a column OnColExit refused to leave
    DataSetModel model_;
    bool readOnly_ = false;
    int selected_ = 0;
    bool multiSelect_ = false;
    std::set<int> marks_;
    int markedRowCount_ = -1; // the dataset's row count when the marks were made
};

} // namespace zanto
