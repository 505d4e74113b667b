/*
 * Implements TNumEdit's key filter, its reading of the text as a number and its own painting while
 * unfocused. keyPressEvent hands each printable character to TypeChar, which either rewrites the
 * text itself and returns false, or returns true so the line edit inserts the key. Value re-reads
 * the text on every call, so SetDecimals, InRange, PaintedText and DoEnter always work from what
 * is shown. DoExit holds the focus when the value is out of range. Beep goes through a replaceable
 * function.
 */
#include "shell/NumEdit.h"

#include "platform/core/error.h"
#include "platform/core/format.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <charconv>
#include <utility>

namespace zanto::shell {

namespace {

// A function-local static, so a test can install its counter before any control beeps; while it is
// empty Beep uses the system's beep.
BeepFunction& BeepRef() {
    static BeepFunction fn;
    return fn;
}

QChar DecimalSeparator() { return QChar::fromLatin1(Formats().decimalSeparator); }

// The FormatFloat picture: Picture(2, true) is ",0.00" (thousands groups, two places), Picture(0,
// false) is "0".
std::string Picture(int decimals, bool separators) {
    std::string p = separators ? ",0" : "0";
    if (decimals > 0) p += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return p;
}

} // namespace

// Returns the function it replaces, so a test can put the previous one back.
BeepFunction SetBeepFunction(BeepFunction fn) { return std::exchange(BeepRef(), std::move(fn)); }

void Beep() {
    if (BeepRef())
        BeepRef()();
    else
        QApplication::beep();
}

TNumEdit::TNumEdit(QWidget* parent) : TLineEditOf<TCustomEdit>(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With the default of two decimals the text starts as 0, the decimal separator and two zeros,
    // never empty.
    SetValue(0);
}

double TNumEdit::Value() const {
    const QString t = QLineEdit::text();
    if (!t.isEmpty() && t.toStdString() == Name()) return 0;
    const QChar sep = DecimalSeparator();
    std::string digits;
    bool point = false;
    for (const QChar c : t) {
        if (c.isDigit() && c.unicode() < 128)
            digits += static_cast<char>(c.unicode());
        else if (c == sep && !point) {
            digits += '.';
            point = true;
        }
    }
    if (digits.empty() || digits == ".") return 0;
    // The first separator becomes '.', and a text like ",5" reads as 0.5 once the leading '0' is
    // added.
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    double v = 0;
    // If nothing parses, v stays 0. Example with ',' as separator: "-1.234,56" gives digits
    // "1234.56", and the leading '-' makes it -1234.56.
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return t.startsWith(QLatin1Char('-')) ? -v : v;
}

std::string TNumEdit::FixedText(double v) const { return FormatFloat(Picture(decimals_, false), v); }

void TNumEdit::SetValue(double v) {
    SetText(FixedText(v));
    if (QWidget::hasFocus()) QLineEdit::selectAll();
    QWidget::update();
}

void TNumEdit::SetDecimals(int d) {
    if (d < 0) d = 0;
    if (d == decimals_) return;
    // Read before decimals_ changes so the same number is written again with the new places:
    // 12,345 with Decimals 1 becomes FormatFloat("0.0", 12.345).
    const double v = Value();
    decimals_ = d;
    SetValue(v);
}

void TNumEdit::SetShowSeparator(bool on) {
    showSeparator_ = on;
    QWidget::update();
}

void TNumEdit::SetAlignment(TAlignment a) {
    alignment_ = a;
    const Qt::Alignment h = a == taLeftJustify ? Qt::AlignLeft
                            : a == taCenter    ? Qt::AlignHCenter
                                               : Qt::AlignRight;
    QLineEdit::setAlignment(h | Qt::AlignVCenter);
    if (QWidget::hasFocus()) QLineEdit::selectAll();
}

bool TNumEdit::InRange() const {
    if (MinValue == 0 && MaxValue == 0) return true;
    const double v = Value();
    return MinValue <= v && v <= MaxValue;
}

std::string TNumEdit::PaintedText() const { return FormatFloat(Picture(decimals_, showSeparator_), Value()); }

// Focus shows the plain fixed text, normalising whatever was there, a name placeholder included,
// and selects it all for overtyping.
void TNumEdit::DoEnter() {
    SetText(FixedText(Value()));
    QLineEdit::selectAll();
    TCustomEdit::DoEnter();
}

void TNumEdit::DoExit() {
    if (!InRange()) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            Beep();
        QLineEdit::selectAll();
        // The user corrects the value where it is.
        QWidget::setFocus(Qt::OtherFocusReason);
        // TCustomEdit::DoExit is skipped, so the exit handler does not run and the caller sees the
        // abort.
        throw EAbort();
    }
    QWidget::update();
    TCustomEdit::DoExit();
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    // Remembers a focus given by the mouse, so the press that follows selects all instead of
    // placing the caret.
    mouseEntered_ = e->reason() == Qt::MouseFocusReason;
    TLineEditOf<TCustomEdit>::focusInEvent(e);
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    TLineEditOf<TCustomEdit>::mousePressEvent(e);
    // The click that gave the focus would place the caret; it selects all.
    if (std::exchange(mouseEntered_, false)) QLineEdit::selectAll();
}

// Compares lengths only; an empty text also counts as wholly selected.
bool TNumEdit::WhollySelected() const { return QLineEdit::selectedText().size() == QLineEdit::text().size(); }

void TNumEdit::Refuse(bool beep) {
    if (beep) Beep();
}

bool TNumEdit::TypeChar(QChar ch) {
    const QChar sep = DecimalSeparator();
    if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) ch = sep;
    const bool backspace = ch.unicode() == 8;
    const bool digit = ch.isDigit() && ch.unicode() < 128;
    if (!digit && ch != sep && ch != QLatin1Char('-') && !backspace) {
        Refuse(true);
        return false;
    }

    QString text = QLineEdit::text();
    const int caret = QLineEdit::cursorPosition();
    const bool selected = QLineEdit::hasSelectedText();
    // With a negative value and the caret before the '-', only another '-' is accepted, so nothing
    // is typed in front of the sign.
    if (ch != QLatin1Char('-') && Value() < 0 && caret == 0 && !selected) {
        Refuse(false);
        return false;
    }
    if (ch == sep && decimals_ == 0) {
        Refuse(false);
        return false;
    }

    if (ch == QLatin1Char('-')) {
        // Wholly selected, the '-' is typed over the text. Otherwise it toggles the sign, and on a
        // zero value it does nothing.
        if (WhollySelected()) return true; // replaces the text as typed
        const double v = Value();
        if (v == 0) return false;
        if (text.startsWith(QLatin1Char('-'))) {
            text.remove(0, 1);
            QLineEdit::setText(text);
            QLineEdit::setCursorPosition(caret > 0 ? caret - 1 : 0);
        } else {
            QLineEdit::setText(QLatin1Char('-') + text);
            QLineEdit::setCursorPosition(caret + 1);
        }
        return false;
    }

    // A second separator only moves the caret past the existing one. Otherwise it is inserted at
    // the caret and at most Decimals characters are kept after it: "12345" with the caret at 2 and
    // two decimals gives "12,34".
    if (ch == sep) {
        const int at = text.indexOf(sep);
        if (at >= 0 && !WhollySelected()) {
            QLineEdit::setCursorPosition(at + 1);
            return false;
        }
        if (selected) {
            QLineEdit::del();
            text = QLineEdit::text();
        }
        const int pos = QLineEdit::cursorPosition();
        const QString after = text.mid(pos).left(decimals_);
        QLineEdit::setText(text.left(pos) + sep + after);
        QLineEdit::setCursorPosition(pos + 1);
        return false;
    }

    // A digit in a full decimal part makes room by dropping the last one;
    // Backspace only removes, so it needs no room.
    const int at = text.indexOf(sep);
    // Example with two decimals: in "1,23" with the caret at 2, the trailing 3 is dropped and
    // typing 5 gives "1,52". At the end of a full decimal part the key is refused with a beep.
    if (digit && at >= 0 && caret > at && text.size() - at - 1 >= decimals_ && !selected) {
        if (caret < text.size()) {
            text.chop(1);
            QLineEdit::setText(text);
            QLineEdit::setCursorPosition(caret);
        } else {
            Refuse(true);
            return false;
        }
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    // Clipboard keys bypass TypeChar, so pasted text is not filtered; Value still ignores any
    // character that is not a digit or the first separator.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
        TLineEditOf<TCustomEdit>::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    QChar ch;
    if (e->key() == Qt::Key_Backspace)
        ch = QChar(8);
    else if (!t.isEmpty())
        ch = t.front();
    // Keys without a character (arrows, Home, Delete) and the ones the form
    // moves with are the edit's own.
    const ushort u = ch.unicode();
    // Enter, Tab, Escape, DEL and Delete go to the edit unfiltered, so the form's navigation and
    // deletion keep working.
    if (u == 0 || u == '\r' || u == '\n' || u == '\t' || u == 27 || u == 127 || e->key() == Qt::Key_Delete) {
        TLineEditOf<TCustomEdit>::keyPressEvent(e);
        return;
    }
    if (TypeChar(ch)) TLineEditOf<TCustomEdit>::keyPressEvent(e);
}

// Unfocused, the frame is drawn by the style and PaintedText, with thousands separators, replaces
// the edit's own text. A disabled control paints it gray; clDefault leaves the background
// unfilled.
void TNumEdit::paintEvent(QPaintEvent* e) {
    if (QWidget::hasFocus()) {
        TLineEditOf<TCustomEdit>::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins());
    if (Color() != clDefault) p.fillRect(r, ToQColor(Color()));
    p.setPen(QWidget::isEnabled() ? palette().color(QPalette::Active, QPalette::Text) : QColor(Qt::gray));
    p.setFont(font());
    const QString s = QString::fromStdString(PaintedText());
    switch (alignment_) {
    case taLeftJustify:
        p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, s);
        break;
    case taRightJustify:
        p.drawText(r.adjusted(0, 0, -1, 0), Qt::AlignRight | Qt::AlignVCenter, s);
        break;
    case taCenter:
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, s);
        break;
    }
}

} // namespace zanto::shell
