// TNumEdit: a single-line edit that holds a number as its text.
//
// The text is always the number in fixed notation ("1234,56", the library's
// decimal comma); only the painting of an unfocused control shows it with
// thousands separators ("1.234,56"). Typing is filtered key by key: digits,
// the decimal separator ("," and "." both become it), "-" (which flips the
// sign instead of being typed), Backspace and the clipboard keys; the
// decimal part never grows beyond Decimals digits. Leaving the control with a
// value outside MinValue..MaxValue (both 0: no range) runs OnOutOfRange, or
// beeps, and keeps the focus.
//
// In a .ui file: a QLineEdit promoted to zanto::shell::TNumEdit, header
// shell/NumEdit.h.
#pragma once

#include "platform/ui/controls.h"

#include <functional>
#include <string>

namespace zanto::shell {

class TNumEdit : public TLineEditOf<TCustomEdit> {
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Read from the text: its digits and its first decimal separator, every
    // other character ignored; negative when the text starts with "-" and
    // holds a digit or separator. A text equal to the control's name (a
    // placeholder left by the form) reads 0.
    double Value() const;
    // The text becomes the value with Decimals places (selected when
    // focused).
    void SetValue(double v);

    int Decimals() const { return decimals_; }
    void SetDecimals(int d);
    double MinValue = 0;
    double MaxValue = 0;
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

    // The focus is leaving with a value out of range; without a handler the
    // control beeps. Either way the focus stays.
    TNotifyEvent OnOutOfRange;

    // The value in or out of range (no range: always in).
    bool InRange() const;
    // What the control paints while it has no focus.
    std::string PaintedText() const;
    // The text for a value: fixed notation with Decimals places.
    std::string FixedText(double v) const;

    void DoEnter() override;
    void DoExit() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The typed-key rules; false when the key is refused.
    bool TypeChar(QChar ch);
    bool WhollySelected() const;
    void Refuse(bool beep);

    int decimals_ = 2;
    bool showSeparator_ = true;
    TAlignment alignment_ = taRightJustify;
    bool mouseEntered_ = false;
};

// The beep of a refused key or a value out of range. Tests install a
// counter; returns the previous function (empty: the system's beep).
using BeepFunction = std::function<void()>;
BeepFunction SetBeepFunction(BeepFunction fn);
void Beep();

} // namespace zanto::shell
