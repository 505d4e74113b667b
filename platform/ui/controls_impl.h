// Template members of the controls in controls.h. Not for direct inclusion.
#pragma once

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QRadioButton>
#include <QTextBlock>
#include <QVariant>

#include <cmath>

namespace zanto {

// QStr and StdStr are the only bridge between the UTF-8 std::string texts of the platform side and
// Qt's QString; every getter and setter below goes through them.
inline QString QStr(const std::string& s) { return QString::fromStdString(s); }
inline std::string StdStr(const QString& s) { return s.toStdString(); }

// ---- single-line edits ------------------------------------------------------------

template <class Base> TLineEditOf<Base>::TLineEditOf(QWidget* parent) : TControlOf<QLineEdit, Base>(parent) {
    // textEdited comes only from typing, never from setText, so CharCase is applied to what the
    // user types, and the setText inside ApplyCharCase does not call it again.
    QObject::connect(this, &QLineEdit::textEdited, this->Hooks(), [this] { ApplyCharCase(); });
    // textChanged comes from typing and from setText alike, so OnChange runs for changes made by
    // the user and by code, including the rewrites done by ApplyCharCase and Reformat.
    QObject::connect(this, &QLineEdit::textChanged, this->Hooks(), [this] {
        if (this->OnChange) Dispatch(this, [this] { this->OnChange(this); });
    });
}

template <class Base> std::string TLineEditOf<Base>::Text() const { return StdStr(QLineEdit::text()); }

template <class Base> void TLineEditOf<Base>::SetText(const std::string& text) {
    QLineEdit::setText(QStr(text));
}

// Rewrites the whole text in the chosen case, keeping the caret. With ecUpperCase, typing "b" into
// "a|c" gives "abc" with the caret at 2, then "ABC" with the caret still at 2.
template <class Base> void TLineEditOf<Base>::ApplyCharCase() {
    if (this->CharCase == ecNormal) return;
    const QString t = QLineEdit::text();
    const QString c = QStr(this->CharCase == ecUpperCase ? UpperCase(StdStr(t)) : LowerCase(StdStr(t)));
    // Already in case: skipping setText here avoids an extra textChanged and OnChange, and a caret
    // jump.
    if (c == t) return;
    // setText puts the caret at the end, so its place is saved and restored.
    const int pos = QLineEdit::cursorPosition();
    QLineEdit::setText(c);
    QLineEdit::setCursorPosition(pos);
}

template <class Base> TDateEditOf<Base>::TDateEditOf(QWidget* parent) : TLineEditOf<Base>(parent) {
    // Ten characters fit exactly one "dd/mm/yyyy" date.
    QLineEdit::setMaxLength(10);
}

// Unlike Date, a wrong text is not turned into the empty date; what StrToDateTime does with it
// reaches the caller.
template <class Base> std::optional<TDateTime> TDateEditOf<Base>::TypedDate() const {
    const std::string t = Trim(this->Text());
    if (t.empty()) return std::nullopt;
    return StrToDateTime(t);
}

template <class Base> TDateTime TDateEditOf<Base>::Date() const {
    const std::string t = Trim(this->Text());
    auto d = TryStrToDateTime(t);
    // Empty and unparsable texts both give TDateTime(), the day 0 that SetDate writes back as an
    // empty text.
    return d ? *d : TDateTime();
}

template <class Base> void TDateEditOf<Base>::SetDate(TDateTime d) {
    // Value 0 is the empty date, so SetDate(Date()) on an empty edit leaves it empty.
    this->SetText(d.value == 0 ? std::string() : DateToStr(d));
}

template <class Base> TNumEditOf<Base>::TNumEditOf(QWidget* parent) : TLineEditOf<Base>(parent) {
    // SetValue(0) gives a new edit its first text; it has no focus yet, so the text follows
    // DisplayFormat.
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValue(0);
}

// As with TypedDate, an empty text is none and a bad one is left to StrToFloat.
template <class Base> std::optional<double> TNumEditOf<Base>::TypedValue() const {
    const std::string t = Trim(this->Text());
    if (t.empty()) return std::nullopt;
    return StrToFloat(t);
}

// Value parses the text on screen, not value_; a text that does not parse reads as 0.
template <class Base> double TNumEditOf<Base>::Value() const {
    auto v = TryStrToFloat(Trim(this->Text()));
    return v ? *v : 0.0;
}

// The plain pattern has DecimalPlaces zeros after the point: 2 gives "0.00", 0 gives "0". It is
// used while focused or when DisplayFormat is empty.
template <class Base> void TNumEditOf<Base>::SetValue(double v) {
    value_ = v;
    std::string plain = "0";
    if (DecimalPlaces > 0) plain += "." + std::string(static_cast<std::size_t>(DecimalPlaces), '0');
    this->SetText(FormatFloat(QWidget::hasFocus() || DisplayFormat.empty() ? plain : DisplayFormat, v));
}

// Reformat switches the text between the plain and display patterns when the focus changes. Its
// setText emits textChanged, so OnChange can run on a mere focus change.
template <class Base> void TNumEditOf<Base>::Reformat(bool focused) {
    // A Null field stays empty and does not become 0.
    if (Trim(this->Text()).empty()) return; // no number (a Null field) stays empty
    auto v = TryStrToFloat(Trim(this->Text()));
    // value_ is left as it was.
    if (!v) return; // a wrong text stays for the user to see
    value_ = *v;
    std::string plain = "0";
    if (DecimalPlaces > 0) plain += "." + std::string(static_cast<std::size_t>(DecimalPlaces), '0');
    this->SetText(FormatFloat(focused || DisplayFormat.empty() ? plain : DisplayFormat, value_));
}

template <class Base> void TNumEditOf<Base>::focusInEvent(QFocusEvent* e) {
    // Reformat runs before the base handler, so anything the base does on entry, such as selecting
    // the text, acts on the plain text and not on the display text.
    Reformat(true);
    TLineEditOf<Base>::focusInEvent(e);
}

template <class Base> void TNumEditOf<Base>::focusOutEvent(QFocusEvent* e) {
    // The focus state comes from the event as a parameter and is not read from hasFocus as
    // SetValue does.
    TLineEditOf<Base>::focusOutEvent(e);
    Reformat(false);
}

// ---- memos ------------------------------------------------------------------------

template <class Base> TMemoOf<Base>::TMemoOf(QWidget* parent) : TControlOf<QPlainTextEdit, Base>(parent) {
    // Tab moves to the next control instead of typing a tab character, as in the single-line
    // edits.
    QPlainTextEdit::setTabChangesFocus(true);
    // QPlainTextEdit::textChanged fires for typing and for setPlainText, so OnChange covers both.
    QObject::connect(this, &QPlainTextEdit::textChanged, this->Hooks(), [this] {
        if (this->OnChange) Dispatch(this, [this] { this->OnChange(this); });
    });
}

template <class Base> std::string TMemoOf<Base>::Text() const {
    return StdStr(QPlainTextEdit::toPlainText());
}

template <class Base> void TMemoOf<Base>::SetText(const std::string& text) {
    QPlainTextEdit::setPlainText(QStr(text));
}

template <class Base> bool TMemoOf<Base>::WordWrap() const {
    // Any wrap mode other than NoWrap counts as word wrap, and SetWordWrap only ever sets
    // WidgetWidth.
    return QPlainTextEdit::lineWrapMode() != QPlainTextEdit::NoWrap;
}

template <class Base> void TMemoOf<Base>::SetWordWrap(bool on) {
    QPlainTextEdit::setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// ---- check boxes ------------------------------------------------------------------

template <class Base> TCheckBoxOf<Base>::TCheckBoxOf(QWidget* parent) : TControlOf<QCheckBox, Base>(parent) {
    // toggled fires for clicks and for setChecked, but only when the state really changes, so
    // setting the same value again runs no OnClick.
    QObject::connect(this, &QAbstractButton::toggled, this->Hooks(), [this] { Toggled(); });
}

template <class Base> std::string TCheckBoxOf<Base>::Caption() const { return StdStr(QCheckBox::text()); }

template <class Base> void TCheckBoxOf<Base>::SetCaption(const std::string& caption) {
    QCheckBox::setText(QStr(caption));
}

// ---- radio groups -----------------------------------------------------------------

template <class Base>
TRadioGroupOf<Base>::TRadioGroupOf(QWidget* parent)
    : TControlOf<QGroupBox, Base>(parent),
      items_(TItemStrings::Access{[this] { return static_cast<int>(texts_.size()); },
                                  [this](int i) { return texts_[static_cast<std::size_t>(i)]; },
                                  [this](int i, const std::string& s) {
                                      // Each change to Items edits texts_ and then rebuilds all
                                      // the buttons from it.
                                      texts_[static_cast<std::size_t>(i)] = s;
                                      Rebuild();
                                  },
                                  [this](int i, const std::string& s) {
                                      texts_.insert(texts_.begin() + i, s);
                                      Rebuild();
                                  },
                                  [this](int i) {
                                      texts_.erase(texts_.begin() + i);
                                      Rebuild();
                                  },
                                  [this] {
                                      texts_.clear();
                                      Rebuild();
                                  }}),
      group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(8, 4, 8, 4);
    // idClicked comes from user clicks only. The id is the item index, because Rebuild registers
    // each button under its index. A click on the button already chosen does nothing.
    QObject::connect(group_, &QButtonGroup::idClicked, this->Hooks(), [this](int id) {
        if (id == index_) return;
        index_ = id;
        IndexChanged();
        this->UserClick();
    });
}

template <class Base> void TRadioGroupOf<Base>::Rebuild() {
    // Every old button is deleted, so a pointer from ItemButton is no longer valid after any
    // change to Items or Columns.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    const int n = static_cast<int>(texts_.size());
    // Rounded-up division: 5 items in 2 columns give 3 per column, so items 0 to 2 fill column 0
    // and items 3 and 4 fill column 1.
    const int perColumn = (n + columns_ - 1) / std::max(1, columns_);
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(QStr(texts_[static_cast<std::size_t>(i)]), this);
        // Names like "box_item0" let drivers and tests find each button.
        b->setObjectName(QStringLiteral("%1_item%2").arg(QGroupBox::objectName()).arg(i));
        group_->addButton(b, i);
        grid_->addWidget(b, perColumn ? i % perColumn : i, perColumn ? i / perColumn : 0);
        // New buttons take on the box's enabled state.
        b->setEnabled(QGroupBox::isEnabled());
    }
    // A chosen index past the new end becomes none, without IndexChanged or OnClick.
    if (index_ >= n) index_ = -1;
    if (index_ >= 0) group_->button(index_)->setChecked(true);
}

template <class Base> void TRadioGroupOf<Base>::SetItemIndex(int index) {
    // Any index outside -1 to Count()-1 means none: SetItemIndex(7) with 3 items clears the
    // choice.
    if (index < -1 || index >= static_cast<int>(texts_.size())) index = -1;
    if (index == index_) return;
    index_ = index;
    if (index >= 0) {
        group_->button(index)->setChecked(true);
    } else {
        // An exclusive group will not uncheck its checked button, so exclusivity is turned off
        // while every button is cleared.
        group_->setExclusive(false);
        for (QAbstractButton* b : group_->buttons())
            b->setChecked(false);
        group_->setExclusive(true);
    }
    // A change made by code runs the same IndexChanged and OnClick as a user click.
    IndexChanged();
    this->UserClick();
}

template <class Base> void TRadioGroupOf<Base>::SetColumns(int n) {
    // Counts below 1 become 1.
    columns_ = std::max(1, n);
    Rebuild();
}

template <class Base> std::string TRadioGroupOf<Base>::Caption() const { return StdStr(QGroupBox::title()); }

template <class Base> void TRadioGroupOf<Base>::SetCaption(const std::string& caption) {
    QGroupBox::setTitle(QStr(caption));
}

template <class Base> QWidget* TRadioGroupOf<Base>::ItemButton(int index) const {
    // Null for an index with no button.
    return group_->button(index);
}

template <class Base> bool TRadioGroupOf<Base>::event(QEvent* e) {
    // Dynamic properties from the .ui arrive as these events. An itemIndex that arrives before
    // items becomes none, because SetItemIndex checks it against the texts present then.
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        if (name == "items") {
            texts_.clear();
            for (const QString& s : QGroupBox::property("items").toStringList())
                texts_.push_back(StdStr(s));
            Rebuild();
        } else if (name == "columns") {
            SetColumns(QGroupBox::property("columns").toInt());
        } else if (name == "itemIndex") {
            SetItemIndex(QGroupBox::property("itemIndex").toInt());
        }
    }
    // Every event, handled or not, still goes on to QGroupBox.
    return QGroupBox::event(e);
}

// ---- combo boxes ------------------------------------------------------------------

template <class Base>
TComboBoxOf<Base>::TComboBoxOf(QWidget* parent)
    : TControlOf<QComboBox, Base>(parent),
      items_(TItemStrings::Access{[this] { return QComboBox::count(); },
                                  [this](int i) { return StdStr(QComboBox::itemText(i)); },
                                  [this](int i, const std::string& s) { QComboBox::setItemText(i, QStr(s)); },
                                  [this](int i, const std::string& s) {
                                      // settingByCode_ is raised around item changes made by code;
                                      // as a counter, nested code changes stay marked until the
                                      // outermost one ends.
                                      ++settingByCode_;
                                      QComboBox::insertItem(i, QStr(s));
                                      --settingByCode_;
                                  },
                                  [this](int i) {
                                      ++settingByCode_;
                                      QComboBox::removeItem(i);
                                      --settingByCode_;
                                  },
                                  [this] {
                                      ++settingByCode_;
                                      QComboBox::clear();
                                      --settingByCode_;
                                  }}) {
    // With NoInsert, Enter in an editable combo does not add the typed text as a new item.
    QComboBox::setInsertPolicy(QComboBox::NoInsert);
    // activated comes only from a choice made by the user, so setCurrentIndex and SetText do not
    // run OnChange.
    QObject::connect(this, &QComboBox::activated, this->Hooks(), [this] {
        if (this->OnChange) Dispatch(this, [this] { this->OnChange(this); });
    });
}

template <class Base> void TComboBoxOf<Base>::SetItemIndex(int index) {
    ++settingByCode_;
    QComboBox::setCurrentIndex(index);
    --settingByCode_;
}

template <class Base> std::string TComboBoxOf<Base>::Text() const { return StdStr(QComboBox::currentText()); }

// In an editable combo the text is set even when it matches no item. A drop-down list shows only
// items, so a text with no match makes findText return -1, which clears the choice.
template <class Base> void TComboBoxOf<Base>::SetText(const std::string& text) {
    ++settingByCode_;
    const int i = QComboBox::findText(QStr(text));
    if (QComboBox::isEditable()) {
        QComboBox::setEditText(QStr(text));
        if (i >= 0) QComboBox::setCurrentIndex(i);
    } else {
        QComboBox::setCurrentIndex(i);
    }
    --settingByCode_;
}

template <class Base> void TComboBoxOf<Base>::SetStyle(TComboBoxStyle style) {
    // Typing fires only in the line edit, which exists only while the combo is editable, so
    // OnChange is connected to it there.
    QComboBox::setEditable(style == csDropDown);
    if (style == csDropDown && QComboBox::lineEdit()) {
        QObject::connect(QComboBox::lineEdit(), &QLineEdit::textEdited, this->Hooks(), [this] {
            if (this->OnChange) Dispatch(this, [this] { this->OnChange(this); });
        });
    }
}

} // namespace zanto
