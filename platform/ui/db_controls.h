// Data-aware controls: edits, memos, check boxes, choices and lookups bound to
// one field of a data source (platform/db/data_source.h).
//
// A control shows its field and follows the dataset. The user's first change
// puts a browsing dataset into edit when the source's AutoEdit allows, and is
// refused (the text stays as the field holds it) when it does not. Edits
// (and the typed text of an editable combo box) write their text into the
// field when the focus leaves them, when the dataset posts, or when the
// form's ActiveControl is set to none; check
// boxes, radio groups and combo boxes write a choice at once. A text that the
// field refuses (a wrong date) raises from the exit step and the edit keeps
// the focus.
//
// Each control remembers the field's value when it is entered (EntryValue),
// so the exit step can tell whether the user changed it. In a .ui file the
// binding is the dynamic properties "dataSource" and "dataField" (a lookup
// list adds "listSource", "keyField", "listField"); F3 in an edit clicks the
// enabled button named by "lookupButton".
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_bound.h"

#include <QKeyEvent>

#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TDataAware : public TDataBound {
public:
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    // The field, while the dataset is open and has it.
    TField* Field() const { return link_.Field(); }
    TFieldDataLink& DataLink() { return link_; }
    // The field's value when the control was last entered (Null before).
    const Variant& EntryValue() const { return entry_; }
    // The field's value now differs from the one at entry.
    bool ChangedSinceEntry() const;
    // The data source named by the form definition.
    std::string DataSourceName;
    // The view-only lock: no change of the user's (typing, a choice, a
    // toggle, a lookup's F3) reaches the field while it is on.
    bool Travado() const { return travado_; }
    void SetTravado(bool on) { travado_ = on; }

    void BindNames(const Finder& find) override;
    std::vector<std::string> NamesToBind() const override;

protected:
    TFieldDataLink link_;
    Variant entry_;
    bool travado_ = false;
};

// The part every data-aware control shares; `Base` is the plain control.
template <class Base> class TDBControlOf : public Base, public TDataAware {
public:
    explicit TDBControlOf(QWidget* parent = nullptr);
    ~TDBControlOf() override;

    void DoEnter() override;
    void DoExit() override;

protected:
    // Field to control, and control to field.
    virtual void ShowField() = 0;
    virtual void WriteField() = 0;
    // Before the user's change: the dataset in edit (or insert). False
    // refuses the change.
    bool BeginChange();
    bool event(QEvent* e) override;
    int showing_ = 0;
    int editing_ = 0;
    bool exiting_ = false;
};

// Edits that hold the field as text.
template <class Base> class TDBLineEditOf : public TDBControlOf<Base> {
public:
    explicit TDBLineEditOf(QWidget* parent = nullptr);

    // An edit mask as the screens write it ("99.999.999/9999-99;0;_"):
    // Qt's mask for typing and, when its second part is "0", the field
    // stores the text without the picture's literals. Empty clears it.
    void SetEditMask(std::string_view mascara);
    const std::string& EditMask() const { return mascara_; }

protected:
    void ShowField() override;
    void WriteField() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string mascara_;
    bool gravaSemLiterais_ = false;
};

class TDBEdit : public TDBLineEditOf<TLineEditOf<TCustomMaskEdit>> {
public:
    explicit TDBEdit(QWidget* parent = nullptr) : TDBLineEditOf(parent) {}
};

// A date field in the short date format.
template <class Base> class TDBDateEditOf : public TDBLineEditOf<Base> {
public:
    explicit TDBDateEditOf(QWidget* parent = nullptr) : TDBLineEditOf<Base>(parent) {}

protected:
    void ShowField() override;
    void WriteField() override;
};

class TDBDateEdit : public TDBDateEditOf<TDateEditOf<TCustomDateEdit>> {
public:
    explicit TDBDateEdit(QWidget* parent = nullptr) : TDBDateEditOf(parent) {}
};

// A number field: the display format when not focused, plain when typing.
template <class Base> class TDBNumEditOf : public TDBLineEditOf<Base> {
public:
    explicit TDBNumEditOf(QWidget* parent = nullptr) : TDBLineEditOf<Base>(parent) {}

protected:
    void ShowField() override;
    void WriteField() override;
};

template <class Base> class TDBMemoOf : public TDBControlOf<Base> {
public:
    explicit TDBMemoOf(QWidget* parent = nullptr);

protected:
    void ShowField() override;
    void WriteField() override;
    void keyPressEvent(QKeyEvent* e) override;
};

class TDBMemo : public TDBMemoOf<TMemoOf<TCustomMemo>> {
public:
    explicit TDBMemo(QWidget* parent = nullptr) : TDBMemoOf(parent) {}
};

// Checked when the field holds ValueChecked (without regard to case), or
// true for a boolean field.
template <class Base> class TDBCheckBoxOf : public TDBControlOf<Base> {
public:
    explicit TDBCheckBoxOf(QWidget* parent = nullptr);
    std::string ValueChecked = "1";
    std::string ValueUnchecked = "0";

protected:
    void ShowField() override;
    void WriteField() override;
    void nextCheckState() override;
    void Toggled() override;
};

class TDBCheckBox : public TDBCheckBoxOf<TCheckBoxOf<TCustomCheckBox>> {
public:
    explicit TDBCheckBox(QWidget* parent = nullptr) : TDBCheckBoxOf(parent) {}
};

// The item whose value (Values, else the item text) the field holds.
template <class Base> class TDBRadioGroupOf : public TDBControlOf<Base> {
public:
    explicit TDBRadioGroupOf(QWidget* parent = nullptr);
    // One value per item; empty: the item texts.
    std::vector<std::string> Values;
    // The value of the chosen item; empty when none.
    std::string Value() const;

protected:
    void ShowField() override;
    void WriteField() override;
    void IndexChanged() override;
    bool event(QEvent* e) override;
};

class TDBRadioGroup : public TDBRadioGroupOf<TRadioGroupOf<TCustomRadioGroup>> {
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr) : TDBRadioGroupOf(parent) {}
};

// The field holds the chosen item's text (a list) or the typed text. A
// choice writes at once; typed text (an editable box) is written like an
// edit's, on exit or post.
template <class Base> class TDBComboBoxOf : public TDBControlOf<Base> {
public:
    explicit TDBComboBoxOf(QWidget* parent = nullptr);
    // Read-only: the list does not open and a choice or typed text is
    // refused (the field's value shows again).
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);

protected:
    void ShowField() override;
    void WriteField() override;
    void showPopup() override;

private:
    bool readOnly_ = false;
};

class TDBComboBox : public TDBComboBoxOf<TComboBoxOf<TCustomComboBox>> {
public:
    explicit TDBComboBox(QWidget* parent = nullptr) : TDBComboBoxOf(parent) {}
};

class TDBLookupControl : public TWinControl {
public:
    using TWinControl::TWinControl;
};

// The field holds a key; the list shows ListField of the rows of ListSource
// and writes the KeyField of the row chosen.
class TDBLookupComboBox : public TDBControlOf<TControlOf<QComboBox, TDBLookupControl>> {
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    ~TDBLookupComboBox() override;

    TDataSource* ListSource() const { return list_.DataSource(); }
    void SetListSource(TDataSource* source) { list_.SetDataSource(source); }
    std::string KeyField;
    std::string ListField;
    std::string ListSourceName;
    // The key shown (the field's when bound); Null when none.
    Variant KeyValue() const;
    void SetKeyValue(const Variant& key);
    std::string Text() const;
    // The user chose a row.
    TNotifyEvent OnCloseUp;
    // Read-only: the list does not open and a choice is refused.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

    void BindNames(const Finder& find) override;
    std::vector<std::string> NamesToBind() const override;
    // Rebuilds the list from ListSource.
    void RefreshList();

protected:
    void ShowField() override;
    void WriteField() override;
    bool event(QEvent* e) override;
    void showPopup() override;

private:
    bool readOnly_ = false;
    class ListLink : public TDataLink {
    public:
        explicit ListLink(TDBLookupComboBox& owner) : owner_(owner) {}

    protected:
        void ActiveChanged() override { owner_.RefreshList(); }
        void DataSetChanged() override { owner_.RefreshList(); }
        void DataSetScrolled() override {}

    private:
        TDBLookupComboBox& owner_;
    };
    ListLink list_{*this};
    std::vector<Variant> keys_;
    Variant key_;
};

} // namespace zanto

#include "platform/ui/db_controls_impl.h"
