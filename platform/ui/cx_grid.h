// The grid library's grid: TcxGrid holding table views (TcxGridDBTableView)
// and banded table views (TcxGridDBBandedTableView) over a data source.
//
// A view shows its columns (TcxGridDBColumn components, owned by the form,
// each bound to a field), optionally under bands, with a footer of summaries
// (a sum or a count of a column, formatted with a picture such as
// "Total:,0" or ",0.00"). A column with a group index groups the rows by its
// field (one level): it leaves the cells, each of its values heads its rows
// with a header row "Caption : value", collapsed until expanded (a click on
// the header or +/- toggles it; moving the dataset into a collapsed group
// opens it). A right click on a column's title opens its filter list, "(All)"
// (the grid library's text) and the texts the column shows: choosing one
// keeps only its rows. Check-box columns show and post a field's checked
// and unchecked values at once. The dataset's current row is the view's
// focused row both ways. Captions are source texts, translated when shown.
//
// Style sheets give the views their colours and fonts; the two shared ones,
// "Default" (table views) and "Default2" (banded views), are filled in by
// FillStandardStyleSheets, the one place that holds their values.
//
// In a .ui file the grid is a promoted QWidget (TcxGrid) holding a promoted
// QWidget per view (TcxGridDBTableView ...) with the dynamic property
// "dataSource"; the columns are added in code.
#pragma once

#include "platform/ui/cx_editors.h"
#include "platform/ui/grids.h"

#include <QColor>
#include <QFont>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QTableView;

namespace zanto {

// ---- style sheets -----------------------------------------------------------------

struct TcxStyle {
    QColor Color;     // background; invalid: the view's own
    QColor TextColor; // invalid: the platform's default
    QFont Font;
};

class TcxGridTableViewStyleSheet {
public:
    std::string Name;
    std::string Caption;
    TcxStyle Content, ContentEven, ContentOdd, Inactive, Selection, Footer, Group, GroupByBox, Header,
        Indicator, Preview, BandHeader;
};

// Fills the shared sheets "Default" (table views) and "Default2" (banded
// views), both captioned "Windows Standard".
void FillStandardStyleSheets(TcxGridTableViewStyleSheet& defaultSheet,
                             TcxGridTableViewStyleSheet& default2Sheet);

// ---- views ------------------------------------------------------------------------

enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

class TcxGridTableView;

// What a column is; AddColumn and the chained setters fill it.
struct TcxColumnDef {
    std::string name;    // component name, e.g. "DTVReceberVALOR"; empty: view name + field
    std::string field;   // DataBinding.FieldName
    std::string caption; // source text, QT_TR_NOOP("Valor")
    int width = 0;
    std::string format; // display picture of numbers and dates
    TcxSummaryKind footer = skNone;
    std::string footerFormat;
    bool checkBox = false;
    std::string checked = "1";
    std::string unchecked = "0";
    bool editing = false;
    int band = 0;
    TAlignment alignment = taLeftJustify;
    TAlignment headerAlignment = taLeftJustify;
    bool visible = true;
    int groupIndex = -1;       // 0: the rows are grouped by this column
    bool readOnly = false;     // Properties.ReadOnly: shown, never edited
    bool button = false;       // a button edit: its editor carries a button
    bool buttonEnabled = true; // the button (and F3) work
    bool focusing = true;      // Options.Focusing: the cell can be the focused one
};

class TcxGridDBColumn : public TComponent {
public:
    TcxGridDBColumn(TcxGridTableView& view, TComponent* owner);
    ~TcxGridDBColumn() override;

    TcxGridTableView& GridView() const { return view_; }
    int Index() const;
    const std::string& FieldName() const { return def_.field; }
    TcxGridDBColumn& SetFieldName(const std::string& field);
    const std::string& Caption() const { return def_.caption; }
    TcxGridDBColumn& SetCaption(const std::string& caption);
    bool Visible() const { return def_.visible; }
    TcxGridDBColumn& SetVisible(bool on);
    int Width() const { return def_.width; }
    TcxGridDBColumn& SetWidth(int w);
    bool Editing() const { return def_.editing; }
    TcxGridDBColumn& SetEditing(bool on);
    int BandIndex() const { return def_.band; }
    TcxGridDBColumn& SetBandIndex(int band);
    int GroupIndex() const { return def_.groupIndex; }
    // 0 groups the view's rows by this column; -1 ungroups.
    TcxGridDBColumn& SetGroupIndex(int index);
    // The picture numbers and dates are shown with (",0.00").
    TcxGridDBColumn& SetDisplayFormat(const std::string& picture);
    // A footer summary under the column (turns the footer on).
    TcxGridDBColumn& SetFooterSummary(TcxSummaryKind kind, const std::string& format = {});
    // A check box of the field's two values.
    TcxGridDBColumn& SetCheckBox(const std::string& checked = "1", const std::string& unchecked = "0");
    TcxGridDBColumn& SetAlignment(TAlignment a);
    TcxGridDBColumn& SetHeaderAlignment(TAlignment a);
    const TcxColumnDef& Definition() const { return def_; }
    // The column's filter list is about to open; `values` holds its texts
    // and may be changed.
    std::function<void(TcxGridDBColumn* Sender, std::vector<std::string>& values)> OnGetFilterValues;
    // The field; null when the dataset lacks it or is closed.
    TField* Field() const;

    // Properties.ReadOnly of the column's editor.
    bool ReadOnly() const { return def_.readOnly; }
    TcxGridDBColumn& SetReadOnly(bool on);
    // A button edit: the cell's editor shows a button, F3 in the cell
    // clicks it; a disabled button does nothing.
    TcxGridDBColumn& SetButton(bool on = true);
    bool ButtonEnabled() const { return def_.button && def_.buttonEnabled; }
    TcxGridDBColumn& SetButtonEnabled(bool on);
    // Options.Focusing: a column that cannot be focused passes the focus on.
    bool Focusing() const { return def_.focusing; }
    TcxGridDBColumn& SetFocusing(bool on);
    // The button, as the user clicks it: the open editor closes without
    // writing, then the handler runs. Nothing without an enabled button.
    void ClickButton();

    // Properties.OnButtonClick.
    std::function<void(TcxGridDBColumn* Sender)> OnButtonClick;
    // Properties.OnValidate: the typed text before it reaches the field. The
    // handler may change DisplayValue, or set Error (with ErrorText) or raise
    // to refuse it.
    std::function<void(TcxGridDBColumn* Sender, Variant& DisplayValue, std::string& ErrorText, bool& Error)>
        OnValidate;

private:
    friend class TcxGridTableView;
    TcxGridTableView& view_;
    TcxColumnDef def_;
    bool viewGone_ = false;
};

// The banded view's columns (the same component, placed in a band).
class TcxGridDBBandedColumn : public TcxGridDBColumn {
public:
    using TcxGridDBColumn::TcxGridDBColumn;
};

struct TcxGridBand {
    std::string Caption; // source text
    int Width = 0;
    bool Visible = true;
};

struct TcxGridSummaryItem {
    TcxGridDBColumn* Column = nullptr;
    TcxSummaryKind Kind = skNone;
    std::string Format;
};

class TcxCustomGridView : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TcxGridTableView : public TControlOf<QWidget, TcxCustomGridView>,
                         public TDataBound,
                         public DataSetTable {
public:
    explicit TcxGridTableView(QWidget* parent = nullptr);
    ~TcxGridTableView() override;

    TDataSource* DataSource() const { return model_->DataSource(); }
    void SetDataSource(TDataSource* source);
    std::string DataSourceName;
    TDataSet* DataSet() const { return model_->DataSet(); }

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridDBColumn* Columns(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
    TcxGridDBColumn* GetColumnByFieldName(const std::string& field) const;
    // A column of a field; `caption` is the source text, QT_TR_NOOP("Valor").
    // Named after the view and the field ("DTVReceberVALOR") unless renamed.
    //   DTVReceber->AddColumn("VALOR", QT_TR_NOOP("Valor"), 80)
    //       .SetDisplayFormat(",0.00").SetFooterSummary(skSum, ",0.00");
    TcxGridDBColumn& AddColumn(const std::string& field, const std::string& caption = {}, int width = 0);
    TcxGridDBColumn* CreateColumn(const TcxColumnDef& def);

    // OptionsView.Footer and the footer's summaries.
    bool Footer() const { return footer_; }
    void SetFooter(bool on);
    const std::vector<TcxGridSummaryItem>& FooterSummaryItems() const { return summaries_; }
    void AddFooterSummary(TcxGridDBColumn* column, TcxSummaryKind kind, const std::string& format);
    // The footer's text under a column (empty when it has no summary).
    std::string FooterText(int column) const;
    // The summary's value (Null for none or no rows to sum).
    Variant SummaryValue(const TcxGridSummaryItem& item) const;

    // OptionsData.Editing: cells of editing columns may be changed.
    bool Editing() const { return editing_; }
    void SetEditing(bool on) { editing_ = on; }

    // The groups of a grouped view, in the order of their values.
    int GroupCount() const;
    bool GroupExpanded(int group) const;
    void SetGroupExpanded(int group, bool on);
    void FullExpand();
    void FullCollapse();

    // The filter lists: ShowFilterList opens one under the column's title
    // (FilterList() while open); Filter keeps the rows of one text.
    void ShowFilterList(TcxGridDBColumn* column);
    QMenu* FilterList() const { return filterList_; }
    void Filter(TcxGridDBColumn* column, const std::string& text);
    void ClearFilter();
    TcxGridDBColumn* FilteredColumn() const;
    // The cell editor: opened on the focused cell (false when its column
    // cannot be edited); ValidateEdit writes its text through the column's
    // validation and closes it (false when refused or none is open).
    bool ShowEdit();
    bool ValidateEdit();
    void HideEdit();
    // The open editor (null when none) and its column.
    QWidget* CellEditor() const;
    TcxGridDBColumn* EditingColumn() const;
    // A key in the open editor, before the editor takes it; a key set to 0
    // is used up.
    std::function<void(TcxGridDBColumn* Item, Word& Key, TShiftState Shift)> OnEditKeyDown;
    // F3 clicks the focused cell's button; Enter in an editor writes it.
    bool KeyDownDefault(Word key, TShiftState shift) override;

    int FocusedColumnIndex() const;
    void SetFocusedColumnIndex(int index);
    TcxGridDBColumn* FocusedColumn() const;
    int RecordCount() const;

    void SetStyleSheet(const TcxGridTableViewStyleSheet* sheet);
    const TcxGridTableViewStyleSheet* StyleSheet() const { return sheet_; }

    std::function<void(TcxGridDBColumn* Column)> OnColumnHeaderClick;
    TNotifyEvent OnCellDblClick;
    TNotifyEvent OnFocusedRecordChanged;

    // The table of cells (for drivers and tests).
    QTableView& Table() const;
    // The line an empty view shows (the grid library's localized text).
    std::string NoDataText() const;
    DataSetModel& Model() const { return *model_; }

    void BindNames(const Finder& find) override;
    std::vector<std::string> NamesToBind() const override;

    int TableColumnCount() const override;
    std::string TableFieldName(int column) const override;
    QString TableTitle(int column) const override;
    TAlignment TableAlignment(int column) const override;
    std::string TableFormat(int column) const override;
    bool TableColumnEditable(int column) const override;
    void TableValidate(int column, std::string& text) override;
    bool TableCheckBox(int column, std::string* checked, std::string* unchecked) const override;
    QVariant TableStyle(int row, int column, int role) const override;
    QString TableGroupCaption() const override;
    QVariant TableGroupStyle(int role) const override;
    void TableChanged() override;

    // For the columns.
    void ColumnsChanged();
    void RemoveColumn(TcxGridDBColumn* c);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    virtual TcxGridDBColumn* MakeColumn(TComponent* owner);
    // The band bar above the column titles (banded views).
    QWidget* bandBar_ = nullptr;

private:
    class Site;
    class FooterBar;
    class CellDelegate;
    friend class CellDelegate;
    void ApplyStyle();
    void ApplyLayout();
    TcxGridDBColumn* GroupColumn() const;
    friend class FooterBar;

    Site* table_;
    FooterBar* footerBar_;
    std::unique_ptr<DataSetModel> model_;
    std::vector<TcxGridDBColumn*> columns_;
    std::vector<TcxGridSummaryItem> summaries_;
    const TcxGridTableViewStyleSheet* sheet_ = nullptr;
    bool footer_ = false;
    bool editing_ = false;
    QMenu* filterList_ = nullptr;
    std::string filterText_;
    QPointer<QWidget> editor_; // the open cell editor
    CellDelegate* delegate_;
    int editorColumn_ = -1;
};

class TcxGridDBTableView : public TcxGridTableView {
public:
    explicit TcxGridDBTableView(QWidget* parent = nullptr) : TcxGridTableView(parent) {}
};

class TcxGridBandedTableView : public TcxGridTableView {
public:
    explicit TcxGridBandedTableView(QWidget* parent = nullptr);
    int BandCount() const { return static_cast<int>(bands_.size()); }
    TcxGridBand& Bands(int index) { return bands_.at(static_cast<std::size_t>(index)); }
    const TcxGridBand& Bands(int index) const { return bands_.at(static_cast<std::size_t>(index)); }
    TcxGridBand& AddBand(const std::string& caption, int width = 0);
    // The band's title as shown.
    QString BandTitle(int index) const;

protected:
    TcxGridDBColumn* MakeColumn(TComponent* owner) override;

private:
    class BandBar;
    std::vector<TcxGridBand> bands_;
};

class TcxGridDBBandedTableView : public TcxGridBandedTableView {
public:
    explicit TcxGridDBBandedTableView(QWidget* parent = nullptr) : TcxGridBandedTableView(parent) {}
};

// The grid: a control that shows its views (one level each, top to bottom).
class TcxGrid : public TControlOf<QWidget, TcxControl> {
public:
    explicit TcxGrid(QWidget* parent = nullptr);
    int ViewCount() const;
    TcxGridTableView* Views(int index) const;
};

} // namespace zanto
