// The grid library's editors (TcxTextEdit, TcxDateEdit, TcxCalcEdit,
// TcxSpinEdit, TcxMemo, TcxCheckBox, TcxRadioGroup and their data-aware
// TcxDB... classes).
//
// They work as the platform's own edits do (the same Qt side), but form a
// class tree of their own, as in the grid library: a TcxDBDateEdit is no
// TCustomEdit and no TDBDateEdit, so rules that pick controls by class treat
// them apart. Read-only and colour live where that library keeps them:
// Properties().SetReadOnly(), Style().SetColor().
#pragma once

#include "platform/ui/db_controls.h"

namespace zanto {

class TcxControl : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TcxCustomEdit;

// The editing properties of an editor.
class TcxEditProperties {
public:
    explicit TcxEditProperties(TcxCustomEdit& edit) : edit_(edit) {}
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);

private:
    TcxCustomEdit& edit_;
    bool readOnly_ = false;
};

// The style of an editor: its colour.
class TcxEditStyle {
public:
    explicit TcxEditStyle(TcxCustomEdit& edit) : edit_(edit) {}
    TColor Color() const;
    void SetColor(TColor color);

private:
    TcxCustomEdit& edit_;
};

class TcxCustomEdit : public TcxControl {
public:
    explicit TcxCustomEdit(QWidget* self) : TcxControl(self) {}
    TcxEditProperties& Properties() { return properties_; }
    const TcxEditProperties& Properties() const { return properties_; }
    TcxEditStyle& Style() { return style_; }
    const TcxEditStyle& Style() const { return style_; }

    TNotifyEvent OnChange;
    // The button F3 clicks in a code field (the .ui's "lookupButton").
    TControl* LookupButton = nullptr;
    bool KeyDownDefault(Word key, TShiftState shift) override;

    // For TcxEditProperties.
    virtual void ApplyReadOnly(bool on) = 0;

private:
    TcxEditProperties properties_{*this};
    TcxEditStyle style_{*this};
};

class TcxCustomTextEdit : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    TEditCharCase CharCase = ecNormal;
};
class TcxCustomMaskEdit : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
};
class TcxCustomDropDownEdit : public TcxCustomMaskEdit {
public:
    using TcxCustomMaskEdit::TcxCustomMaskEdit;
};
class TcxCustomDateEdit : public TcxCustomDropDownEdit {
public:
    using TcxCustomDropDownEdit::TcxCustomDropDownEdit;
};
class TcxCustomCalcEdit : public TcxCustomDropDownEdit {
public:
    using TcxCustomDropDownEdit::TcxCustomDropDownEdit;
};
class TcxCustomSpinEdit : public TcxCustomMaskEdit {
public:
    using TcxCustomMaskEdit::TcxCustomMaskEdit;
};
class TcxCustomMemo : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    bool WantsReturns() const override { return true; }
};
class TcxCustomCheckBox : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
};
class TcxCustomRadioGroup : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
};

// The concrete editors: the Qt side of the platform's edits under the grid
// library's classes.
template <class Impl> class TcxEditOf : public Impl {
public:
    using Impl::Impl;
    void ApplyReadOnly(bool on) override { this->SetReadOnly(on); }
};

// Check boxes and radio groups: read-only takes the mouse and the keys away
// without greying them out.
template <class Impl> class TcxChoiceOf : public Impl {
public:
    using Impl::Impl;
    void ApplyReadOnly(bool on) override {
        readOnly_ = on;
        this->setAttribute(Qt::WA_TransparentForMouseEvents, on);
        for (QWidget* w : this->template findChildren<QWidget*>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents, on);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (readOnly_ && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) return;
        Impl::keyPressEvent(e);
    }

private:
    bool readOnly_ = false;
};

class TcxTextEdit : public TcxEditOf<TLineEditOf<TcxCustomTextEdit>> {
public:
    explicit TcxTextEdit(QWidget* parent = nullptr) : TcxEditOf(parent) {}
};
class TcxDateEdit : public TcxEditOf<TDateEditOf<TcxCustomDateEdit>> {
public:
    explicit TcxDateEdit(QWidget* parent = nullptr) : TcxEditOf(parent) {}
};
class TcxCalcEdit : public TcxEditOf<TNumEditOf<TcxCustomCalcEdit>> {
public:
    explicit TcxCalcEdit(QWidget* parent = nullptr) : TcxEditOf(parent) {}
};
class TcxSpinEdit : public TcxEditOf<TNumEditOf<TcxCustomSpinEdit>> {
public:
    explicit TcxSpinEdit(QWidget* parent = nullptr) : TcxEditOf(parent) {
        DecimalPlaces = 0;
        DisplayFormat = "0";
    }
};
class TcxMemo : public TcxEditOf<TMemoOf<TcxCustomMemo>> {
public:
    explicit TcxMemo(QWidget* parent = nullptr) : TcxEditOf(parent) {}
};
class TcxCheckBox : public TcxChoiceOf<TCheckBoxOf<TcxCustomCheckBox>> {
public:
    explicit TcxCheckBox(QWidget* parent = nullptr) : TcxChoiceOf(parent) {}
};
class TcxRadioGroup : public TcxChoiceOf<TRadioGroupOf<TcxCustomRadioGroup>> {
public:
    explicit TcxRadioGroup(QWidget* parent = nullptr) : TcxChoiceOf(parent) {}
};

// Data-aware: a read-only property also refuses the user's change.
class TcxDBTextEdit : public TDBLineEditOf<TcxTextEdit> {
public:
    explicit TcxDBTextEdit(QWidget* parent = nullptr) : TDBLineEditOf(parent) {}
};
class TcxDBDateEdit : public TDBDateEditOf<TcxDateEdit> {
public:
    explicit TcxDBDateEdit(QWidget* parent = nullptr) : TDBDateEditOf(parent) {}
};
class TcxDBCalcEdit : public TDBNumEditOf<TcxCalcEdit> {
public:
    explicit TcxDBCalcEdit(QWidget* parent = nullptr) : TDBNumEditOf(parent) {}
};
class TcxDBSpinEdit : public TDBNumEditOf<TcxSpinEdit> {
public:
    explicit TcxDBSpinEdit(QWidget* parent = nullptr) : TDBNumEditOf(parent) {}
};
class TcxDBMemo : public TDBMemoOf<TcxMemo> {
public:
    explicit TcxDBMemo(QWidget* parent = nullptr) : TDBMemoOf(parent) {}
};
class TcxDBCheckBox : public TDBCheckBoxOf<TcxCheckBox> {
public:
    explicit TcxDBCheckBox(QWidget* parent = nullptr) : TDBCheckBoxOf(parent) {}
};
class TcxDBRadioGroup : public TDBRadioGroupOf<TcxRadioGroup> {
public:
    explicit TcxDBRadioGroup(QWidget* parent = nullptr) : TDBRadioGroupOf(parent) {}
};

} // namespace zanto
