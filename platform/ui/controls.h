// The standard controls, named as the platform names them.
//
// Each is the Qt widget a .ui file promotes and the platform class at once;
// see control.h for the mixins. Captions keep the platform's "&" for the
// access key. Texts are UTF-8 std::string.
//
// Limits: positions and sizes come from the .ui layouts; fonts and the rest
// of the look from the widgets (the speed buttons carry the house look).
#pragma once

#include "platform/core/datetime.h"
#include "platform/core/variant.h"
#include "platform/ui/control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QGridLayout;

namespace zanto {

// A list of texts, as the platform's TStrings is used: Items, Lines.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string& s) = 0;
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    std::string operator[](int index) const { return Get(index); }
    int Add(const std::string& s) {
        Insert(Count(), s);
        return Count() - 1;
    }
    int IndexOf(const std::string& s) const;
    // Lines joined by line breaks (each line followed by one).
    std::string Text() const;
    void SetText(const std::string& text);
    std::vector<std::string> ToVector() const;
    void Assign(const std::vector<std::string>& lines);
    // "a,b,c"
    std::string CommaText() const;
};

// ---- containers and decoration ---------------------------------------------------

class TCustomPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TPanel : public TControlOf<QFrame, TCustomPanel> {
public:
    explicit TPanel(QWidget* parent = nullptr);
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::string caption_;
};

class TCustomGroupBox : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TGroupBox : public TControlOf<QGroupBox, TCustomGroupBox> {
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TControlOf<QFrame, TGraphicControl> {
public:
    explicit TBevel(QWidget* parent = nullptr);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);

private:
    TBevelShape shape_ = bsBottomLine;
};

class TTabSheet;

class TPageControl : public TControlOf<QTabWidget, TWinControl> {
public:
    explicit TPageControl(QWidget* parent = nullptr);
    int PageCount() const;
    TTabSheet* Pages(int index) const;
    // -1 when none.
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    // The user turned the page (not a change made by code).
    TNotifyEvent OnChange;

private:
    int settingByCode_ = 0;
};

class TTabSheet : public TControlOf<QWidget, TWinControl> {
public:
    explicit TTabSheet(QWidget* parent = nullptr);
    TPageControl* PageControl() const;
    int PageIndex() const;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    bool TabVisible() const;
    void SetTabVisible(bool on);
    // Shown by the page control when it becomes the active page.
    TNotifyEvent OnShow;
};

class TLabel : public TControlOf<QLabel, TGraphicControl> {
public:
    explicit TLabel(QWidget* parent = nullptr);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void SetFontColor(TColor color);
};

class TImage : public TControlOf<QLabel, TGraphicControl> {
public:
    explicit TImage(QWidget* parent = nullptr);
    // False when the bytes are no picture (the image is then cleared).
    bool LoadFromBytes(const std::vector<unsigned char>& bytes);
    bool LoadFromFile(const std::string& path);
    void Clear();
    bool Empty() const;
    bool Stretch = false;
};

class TToolBar : public TControlOf<QFrame, TWinControl> {
public:
    explicit TToolBar(QWidget* parent = nullptr);
    // Buttons and dividers in order, left to right.
    int ButtonCount() const;
    TControl* Buttons(int index) const;
    // Puts a control into the bar, before `before` (null: at the end).
    void InsertControl(TControl* control, TControl* before = nullptr);
};

// ---- buttons ----------------------------------------------------------------------

// A flat, bold, navy tool-bar button that never takes the focus (a click
// leaves the focus, and any text being typed, where it was).
class TSpeedButton : public TControlOf<QToolButton, TGraphicControl> {
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    bool Down() const;
    void SetDown(bool on);
    // Shown glyph above the text (the second family's look).
    void SetGlyphAbove(bool on);

private:
    bool flat_ = true;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A tool-bar item: a button, or a divider/separator (the .ui's dynamic
// property toolStyle "tbsDivider" or "tbsSeparator").
class TToolButton : public TControlOf<QToolButton, TGraphicControl> {
public:
    explicit TToolButton(QWidget* parent = nullptr);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    TToolButtonStyle style_ = tbsButton;
};

class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TButton : public TControlOf<QPushButton, TButtonControl> {
public:
    explicit TButton(QWidget* parent = nullptr);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    // A click sets the form's modal result to this (0: none).
    TModalResult ModalResult = 0;
    void Click() override;
};

// ---- edits ------------------------------------------------------------------------

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Every edit: text, read-only, the change event and the lookup button that F3
// clicks (the .ui's dynamic property lookupButton names it).
class TCustomEdit : public TWinControl {
public:
    using TWinControl::TWinControl;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool on) = 0;
    virtual void SelectAll() = 0;
    virtual int MaxLength() const { return 0; }
    virtual void SetMaxLength(int) {}

    // The user or the code changed the text.
    TNotifyEvent OnChange;
    TControl* LookupButton = nullptr;
    TEditCharCase CharCase = ecNormal;

    bool KeyDownDefault(Word key, TShiftState shift) override;
    void DoEnter() override;
    bool AutoSelect = true;
};

class TCustomMaskEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};
class TCustomComboEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
};
class TCustomDateEdit : public TCustomComboEdit {
public:
    using TCustomComboEdit::TCustomComboEdit;
    // Day 0 when empty.
    virtual TDateTime Date() const = 0;
    virtual void SetDate(TDateTime d) = 0;
};
class TCustomNumEdit : public TCustomComboEdit {
public:
    using TCustomComboEdit::TCustomComboEdit;
    virtual double Value() const = 0;
    virtual void SetValue(double v) = 0;
};
class TCustomMemo : public TCustomEdit {
public:
    // A memo keeps the caret where the user puts it: entering one never
    // selects its whole text, as single-line edits do.
    template <class... A> explicit TCustomMemo(A&&... a) : TCustomEdit(std::forward<A>(a)...) {
        AutoSelect = false;
    }
    virtual TStrings& Lines() = 0;
    bool WantsReturns() const override { return true; }
};

// The Qt side of the single-line edits. Its members override the pure
// functions of whichever platform base declares them (no `override`: the
// grid library's editors declare a different set).
template <class Base> class TLineEditOf : public TControlOf<QLineEdit, Base> {
public:
    explicit TLineEditOf(QWidget* parent = nullptr);
    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const { return QLineEdit::isReadOnly(); }
    void SetReadOnly(bool on) { QLineEdit::setReadOnly(on); }
    void SelectAll() { QLineEdit::selectAll(); }
    int MaxLength() const { return QLineEdit::maxLength() == 32767 ? 0 : QLineEdit::maxLength(); }
    void SetMaxLength(int n) { QLineEdit::setMaxLength(n <= 0 ? 32767 : n); }

protected:
    // The typed text after CharCase.
    void ApplyCharCase();
};

class TEdit : public TLineEditOf<TCustomEdit> {
public:
    explicit TEdit(QWidget* parent = nullptr) : TLineEditOf<TCustomEdit>(parent) {}
};

// Date in the short date format ("dd/mm/yyyy"); an empty text is no date.
template <class Base> class TDateEditOf : public TLineEditOf<Base> {
public:
    explicit TDateEditOf(QWidget* parent = nullptr);
    TDateTime Date() const;
    void SetDate(TDateTime d);
    // The typed date, none when the text is empty; raises EConvertError for
    // a text that is no date.
    std::optional<TDateTime> TypedDate() const;
};

class TDateEdit : public TDateEditOf<TCustomDateEdit> {
public:
    explicit TDateEdit(QWidget* parent = nullptr) : TDateEditOf<TCustomDateEdit>(parent) {}
};

// A number shown with DisplayFormat (",0.00") when not focused, typed in
// plain notation, right-aligned.
template <class Base> class TNumEditOf : public TLineEditOf<Base> {
public:
    explicit TNumEditOf(QWidget* parent = nullptr);
    double Value() const;
    void SetValue(double v);
    std::string DisplayFormat = ",0.00";
    int DecimalPlaces = 2;
    // The typed number, none when empty; raises EConvertError for a text
    // that is no number.
    std::optional<double> TypedValue() const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void Reformat(bool focused);

private:
    double value_ = 0;
};

class TCurrencyEdit : public TNumEditOf<TCustomNumEdit> {
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr) : TNumEditOf<TCustomNumEdit>(parent) {}
};

// Lines of a plain-text edit.
class TMemoLines : public TStrings {
public:
    explicit TMemoLines(QPlainTextEdit& edit) : edit_(edit) {}
    int Count() const override;
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;

private:
    std::vector<std::string> Read() const;
    void Write(const std::vector<std::string>& lines);
    QPlainTextEdit& edit_;
};

template <class Base> class TMemoOf : public TControlOf<QPlainTextEdit, Base> {
public:
    explicit TMemoOf(QWidget* parent = nullptr);
    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const { return QPlainTextEdit::isReadOnly(); }
    void SetReadOnly(bool on) { QPlainTextEdit::setReadOnly(on); }
    void SelectAll() { QPlainTextEdit::selectAll(); }
    TStrings& Lines() { return lines_; }
    bool WordWrap() const;
    void SetWordWrap(bool on);

private:
    TMemoLines lines_{*this};
};

class TMemo : public TMemoOf<TCustomMemo> {
public:
    explicit TMemo(QWidget* parent = nullptr) : TMemoOf<TCustomMemo>(parent) {}
};

// ---- choices ----------------------------------------------------------------------

class TCustomCheckBox : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
};

template <class Base> class TCheckBoxOf : public TControlOf<QCheckBox, Base> {
public:
    explicit TCheckBoxOf(QWidget* parent = nullptr);
    bool Checked() const { return QCheckBox::isChecked(); }
    void SetChecked(bool on) { QCheckBox::setChecked(on); }
    std::string Caption() const;
    void SetCaption(const std::string& caption);

protected:
    // Checked changed, by the user or by code.
    virtual void Toggled() { this->UserClick(); }
};

// OnClick runs whenever Checked changes, by the user or by code.
class TCheckBox : public TCheckBoxOf<TCustomCheckBox> {
public:
    explicit TCheckBox(QWidget* parent = nullptr) : TCheckBoxOf<TCustomCheckBox>(parent) {}
};

// A single radio button; OnClick runs when it becomes checked.
class TRadioButton : public TControlOf<QRadioButton, TButtonControl> {
public:
    explicit TRadioButton(QWidget* parent = nullptr);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
};

// Item texts of a list-like control.
class TItemStrings : public TStrings {
public:
    struct Access {
        std::function<int()> count;
        std::function<std::string(int)> get;
        std::function<void(int, const std::string&)> put;
        std::function<void(int, const std::string&)> insert;
        std::function<void(int)> remove;
        std::function<void()> clear;
    };
    explicit TItemStrings(Access a) : a_(std::move(a)) {}
    int Count() const override { return a_.count(); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override { a_.clear(); }

private:
    void Check(int index, bool end) const;
    Access a_;
};

// What drivers and rules ask of any group of radio buttons.
class TRadioItems {
public:
    virtual ~TRadioItems() = default;
    virtual TStrings& Items() = 0;
    virtual int ItemIndex() const = 0;
    virtual QWidget* ItemButton(int index) const = 0;
};

class TCustomRadioGroup : public TCustomGroupBox {
public:
    using TCustomGroupBox::TCustomGroupBox;
};

// A group of radio buttons made from Items (or the .ui's dynamic
// stringlist property "items"), in Columns columns.
template <class Base> class TRadioGroupOf : public TControlOf<QGroupBox, Base>, public TRadioItems {
public:
    explicit TRadioGroupOf(QWidget* parent = nullptr);
    TStrings& Items() override { return items_; }
    int ItemIndex() const override { return index_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int n);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The radio button of an item (for drivers and tests).
    QWidget* ItemButton(int index) const override;

protected:
    bool event(QEvent* e) override;
    // A button chosen by the user or by code.
    virtual void IndexChanged() {}
    void Rebuild();

private:
    std::vector<std::string> texts_;
    TItemStrings items_;
    QButtonGroup* group_;
    QGridLayout* grid_;
    int index_ = -1;
    int columns_ = 1;
    int settingByCode_ = 0;
};

// OnClick runs when the chosen item changes.
class TRadioGroup : public TRadioGroupOf<TCustomRadioGroup> {
public:
    explicit TRadioGroup(QWidget* parent = nullptr) : TRadioGroupOf<TCustomRadioGroup>(parent) {}
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TCustomComboBox : public TWinControl {
public:
    using TWinControl::TWinControl;
};

template <class Base> class TComboBoxOf : public TControlOf<QComboBox, Base> {
public:
    explicit TComboBoxOf(QWidget* parent = nullptr);
    TStrings& Items() { return items_; }
    int ItemIndex() const { return QComboBox::currentIndex(); }
    void SetItemIndex(int index);
    std::string Text() const;
    void SetText(const std::string& text);
    TComboBoxStyle Style() const { return QComboBox::isEditable() ? csDropDown : csDropDownList; }
    void SetStyle(TComboBoxStyle style);
    // The user chose an item or typed.
    TNotifyEvent OnChange;

protected:
    int settingByCode_ = 0;

private:
    TItemStrings items_;
};

class TComboBox : public TComboBoxOf<TCustomComboBox> {
public:
    explicit TComboBox(QWidget* parent = nullptr) : TComboBoxOf<TCustomComboBox>(parent) {}
};

class TCustomListBox : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TListBox : public TControlOf<QListWidget, TCustomListBox> {
public:
    explicit TListBox(QWidget* parent = nullptr);
    TStrings& Items() { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);
    bool MultiSelect() const;
    void SetMultiSelect(bool on);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);

private:
    TItemStrings items_;
    bool sorted_ = false;
};

} // namespace zanto

#include "platform/ui/controls_impl.h"
