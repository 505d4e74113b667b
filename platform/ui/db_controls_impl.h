// Template members of the data-aware controls in db_controls.h. Not for
// direct inclusion.
#pragma once

#include "platform/core/format.h"
#include "platform/db/dataset.h"
#include "platform/ui/mascara.h"

#include <QApplication>

namespace zanto {

// ---- the shared part --------------------------------------------------------------

template <class Base> TDBControlOf<Base>::TDBControlOf(QWidget* parent) : Base(parent) {
    // Refreshes the control from the field unless BeginChange is putting the dataset into edit
    // (editing_), so text the user is typing survives the Edit call; showing_ marks the refresh as
    // the code's own so change handlers ignore it.
    link_.OnDataChange = [this] {
        if (editing_) return;
        ++showing_;
        ShowField();
        --showing_;
    };
    // An opened or closed dataset voids the entry value: EntryValue reads Null until the next
    // DoEnter.
    link_.OnActiveChange = [this] { entry_ = Variant(); };
}

template <class Base> TDBControlOf<Base>::~TDBControlOf() {
    // These callbacks capture this and call ShowField or WriteField, whose overrides belong to
    // derived parts already destroyed here; they are emptied before the link is detached.
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnEditingChange = nullptr;
    link_.SetDataSource(nullptr);
}

template <class Base> bool TDBControlOf<Base>::BeginChange() {
    // Refusals come in order: the view-only lock, no field, a read-only or calculated field; a
    // link already editing then accepts without calling Edit again.
    if (travado_) return false;
    TField* f = Field();
    if (!f || f->ReadOnly || f->Calculated()) return false;
    if (link_.Editing()) return true;
    // Going into edit changes no value: the text being typed stays as it is
    // (an empty dataset goes into insert and shows the new row).
    TDataSet* ds = link_.DataSet();
    // keep holds only for a non-empty dataset, and editing_ then blocks OnDataChange so the typed
    // text stays; an empty dataset goes into insert and the refresh shows the new row.
    const bool keep = ds && !ds->IsEmpty();
    ++showing_;
    if (keep) ++editing_;
    bool ok = false;
    // If Edit throws, both counters are restored before rethrowing; left raised, they would block
    // every later refresh and change handler.
    try {
        ok = link_.Edit();
    } catch (...) {
        if (keep) --editing_;
        --showing_;
        throw;
    }
    if (keep) --editing_;
    --showing_;
    return ok;
}

template <class Base> void TDBControlOf<Base>::DoEnter() {
    TField* f = Field();
    // The entry value is taken before anything is shown, so ChangedSinceEntry compares with the
    // field as it was when focus arrived.
    entry_ = f ? f->Value() : Variant();
    ++showing_;
    if (f) ShowField();
    --showing_;
    Base::DoEnter();
}

template <class Base> void TDBControlOf<Base>::DoExit() {
    try {
        // UpdateRecord writes pending text through OnUpdateData; on a throw the focus goes back
        // and Base::DoExit is not reached, so the control is not left.
        link_.UpdateRecord();
    } catch (...) {
        // The field refused the text: the user corrects it where it is.
        this->Widget()->setFocus(Qt::OtherFocusReason);
        throw;
    }
    ++showing_;
    // exiting_ makes an edit's ShowField pick the display form although the widget may still have
    // focus.
    exiting_ = true;
    if (Field()) ShowField();
    exiting_ = false;
    --showing_;
    Base::DoExit();
}

template <class Base> bool TDBControlOf<Base>::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        const QVariant v = this->Widget()->property(name.constData());
        // dataField takes effect on the link at once; dataSource only stores a name for BindNames
        // to resolve.
        if (name == "dataField") SetDataField(v.toString().toStdString());
        if (name == "dataSource") DataSourceName = v.toString().toStdString();
    }
    return Base::event(e);
}

// ---- edits ------------------------------------------------------------------------

template <class Base> TDBLineEditOf<Base>::TDBLineEditOf(QWidget* parent) : TDBControlOf<Base>(parent) {
    this->link_.OnUpdateData = [this] { WriteField(); };
    QObject::connect(this, &QLineEdit::textEdited, this->Hooks(), [this](const QString& typed) {
        // Keys have already begun the change in keyPressEvent; only a change without a key arrives
        // here with the link not editing.
        if (this->showing_) return;
        if (!this->link_.Editing()) {
            // A change that came without a key (a paste from the menu).
            if (!this->BeginChange()) {
                ++this->showing_;
                ShowField();
                --this->showing_;
                return;
            }
            // Going into edit may have shown other text (an empty dataset's new row), so the text
            // the user produced is put back.
            if (QLineEdit::text() != typed) QLineEdit::setText(typed);
        }
        // Marks the link modified so UpdateRecord writes the text on exit or post.
        this->link_.SetModified();
    });
}

namespace detail {
// Whether a key changes a line edit's or memo's text.
inline bool EditsText(const QKeyEvent* e) {
    // Editing shortcuts are tested before the modifier check, so Ctrl+V counts although other Ctrl
    // and Alt keys do not.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
        e->matches(QKeySequence::Delete) || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    // "a" or Enter counts; a bare Shift (empty text) does not.
    return !t.isEmpty() && (t.at(0).isPrint() || t.at(0) == '\r' || t.at(0) == '\n');
}
} // namespace detail

template <class Base> void TDBLineEditOf<Base>::keyPressEvent(QKeyEvent* e) {
    // Escape is consumed only while the link holds unwritten changes; otherwise it passes on to
    // the base.
    if (e->key() == Qt::Key_Escape && this->link_.Modified()) {
        this->link_.Reset();
        QLineEdit::selectAll();
        e->accept();
        return;
    }
    // A read-only widget is left to the base; a refused change beeps and swallows the key, so the
    // text stays the field's.
    if (detail::EditsText(e) && !QLineEdit::isReadOnly() && !this->BeginChange()) {
        QApplication::beep();
        e->accept();
        return;
    }
    Base::keyPressEvent(e);
}

template <class Base> void TDBLineEditOf<Base>::ShowField() {
    TField* f = this->Field();
    if (!f) {
        QLineEdit::setText(QString());
        return;
    }
    // While typing the raw AsString is shown; unfocused, or during the exit step, the formatted
    // DisplayText.
    const bool typing = !this->exiting_ && (QWidget::hasFocus() || this->Focused());
    QLineEdit::setText(QString::fromStdString(typing ? f->AsString() : f->DisplayText()));
}

template <class Base> void TDBLineEditOf<Base>::SetEditMask(std::string_view mascara) {
    const MascaraEdicao m = MascaraQt(mascara);
    mascara_ = std::string(mascara);
    // True only for a non-empty Qt mask whose picture does not keep its literals, as with the
    // second part "0".
    gravaSemLiterais_ = !m.qt.empty() && !m.mantemLiterais;
    // Setting the mask rewrites the text, so it runs as the code's own change and the field is
    // shown again afterwards.
    ++this->showing_;
    QLineEdit::setInputMask(QString::fromStdString(m.qt));
    ShowField();
    --this->showing_;
}

template <class Base> void TDBLineEditOf<Base>::WriteField() {
    TField* f = this->Field();
    if (!f) return;
    // Qt's text drops the blanks and so shifts the positions; what is shown
    // keeps them where the picture has them.
    f->SetAsString(gravaSemLiterais_ ? TextoParaGravar(mascara_, QLineEdit::displayText().toStdString())
                                     : this->Text());
}

template <class Base> void TDBDateEditOf<Base>::ShowField() {
    TField* f = this->Field();
    // A Null date shows as empty; without a DisplayFormat the short date form is used.
    if (!f || f->IsNull()) {
        QLineEdit::setText(QString());
        return;
    }
    QLineEdit::setText(
        QString::fromStdString(f->DisplayFormat.empty() ? DateToStr(f->AsDateTime()) : f->DisplayText()));
}

template <class Base> void TDBDateEditOf<Base>::WriteField() {
    TField* f = this->Field();
    if (!f) return;
    auto d = this->TypedDate();
    // When TypedDate gives no date the field is cleared to Null rather than set.
    if (!d)
        f->Clear();
    else
        f->SetAsDateTime(*d);
}

template <class Base> void TDBNumEditOf<Base>::ShowField() {
    TField* f = this->Field();
    // A Null number shows as empty text, not as zero.
    if (!f || f->IsNull()) {
        QLineEdit::setText(QString());
        return;
    }
    this->SetValue(f->AsFloat());
}

template <class Base> void TDBNumEditOf<Base>::WriteField() {
    TField* f = this->Field();
    if (!f) return;
    auto v = this->TypedValue();
    // No typed value clears the field to Null.
    if (!v)
        f->Clear();
    else
        f->SetAsFloat(*v);
}

// ---- memos ------------------------------------------------------------------------

template <class Base> TDBMemoOf<Base>::TDBMemoOf(QWidget* parent) : TDBControlOf<Base>(parent) {
    this->link_.OnUpdateData = [this] { WriteField(); };
    QObject::connect(this, &QPlainTextEdit::textChanged, this->Hooks(), [this] {
        if (this->showing_) return;
        // Typed keys began the change in keyPressEvent; a text change that arrives with the link
        // not editing is left unmarked and so is not written.
        if (this->link_.Editing()) this->link_.SetModified();
    });
}

template <class Base> void TDBMemoOf<Base>::keyPressEvent(QKeyEvent* e) {
    if (detail::EditsText(e) && !QPlainTextEdit::isReadOnly() && !this->BeginChange()) {
        QApplication::beep();
        e->accept();
        return;
    }
    Base::keyPressEvent(e);
}

template <class Base> void TDBMemoOf<Base>::ShowField() {
    TField* f = this->Field();
    QPlainTextEdit::setPlainText(f ? QString::fromStdString(f->AsString()) : QString());
}

template <class Base> void TDBMemoOf<Base>::WriteField() {
    if (TField* f = this->Field()) f->SetAsString(this->Text());
}

// ---- check boxes ------------------------------------------------------------------

template <class Base> TDBCheckBoxOf<Base>::TDBCheckBoxOf(QWidget* parent) : TDBControlOf<Base>(parent) {
    this->link_.OnUpdateData = [this] { WriteField(); };
}

template <class Base> void TDBCheckBoxOf<Base>::ShowField() {
    TField* f = this->Field();
    bool on = false;
    if (f && !f->IsNull()) {
        // Boolean fields read as booleans; any other type compares its text with ValueChecked
        // ignoring case, so every other value, ValueUnchecked included, shows unchecked.
        if (f->DataType() == ftBoolean)
            on = f->AsBoolean();
        else
            on = SameText(f->AsString(), ValueChecked);
    }
    QCheckBox::setChecked(on);
}

template <class Base> void TDBCheckBoxOf<Base>::WriteField() {
    TField* f = this->Field();
    if (!f) return;
    if (f->DataType() == ftBoolean)
        f->SetAsBoolean(QCheckBox::isChecked());
    else
        f->SetAsString(QCheckBox::isChecked() ? ValueChecked : ValueUnchecked);
}

template <class Base> void TDBCheckBoxOf<Base>::nextCheckState() {
    // A refused change keeps the check state, so the click does nothing.
    if (!this->BeginChange()) return;
    Base::nextCheckState();
}

template <class Base> void TDBCheckBoxOf<Base>::Toggled() {
    // Toggles made by code (showing_) and unbound boxes write nothing; when Dispatch reports false
    // the base Toggled is skipped too.
    if (!this->showing_ && this->Field()) {
        if (!Dispatch(this, [this] {
                if (this->BeginChange()) WriteField();
            }))
            return;
    }
    Base::Toggled();
}

// ---- radio groups -----------------------------------------------------------------

template <class Base> TDBRadioGroupOf<Base>::TDBRadioGroupOf(QWidget* parent) : TDBControlOf<Base>(parent) {
    this->link_.OnUpdateData = [this] { WriteField(); };
}

template <class Base> std::string TDBRadioGroupOf<Base>::Value() const {
    const int i = this->ItemIndex();
    if (i < 0) return {};
    // When Values is shorter than the items, the remaining items use their text.
    if (static_cast<std::size_t>(i) < Values.size()) return Values[static_cast<std::size_t>(i)];
    return const_cast<TDBRadioGroupOf*>(this)->Items().Get(i);
}

template <class Base> void TDBRadioGroupOf<Base>::ShowField() {
    TField* f = this->Field();
    int index = -1;
    if (f && !f->IsNull()) {
        const std::string v = f->AsString();
        const int n = this->Items().Count();
        for (int i = 0; i < n; ++i) {
            const std::string candidate = static_cast<std::size_t>(i) < Values.size()
                                              ? Values[static_cast<std::size_t>(i)]
                                              : this->Items().Get(i);
            // Matching ignores case and the first match wins; no match leaves -1, no item chosen.
            if (SameText(candidate, v)) {
                index = i;
                break;
            }
        }
    }
    this->SetItemIndex(index);
}

template <class Base> void TDBRadioGroupOf<Base>::WriteField() {
    TField* f = this->Field();
    if (!f) return;
    // No item chosen clears the field to Null.
    if (this->ItemIndex() < 0)
        f->Clear();
    else
        f->SetAsString(Value());
}

template <class Base> void TDBRadioGroupOf<Base>::IndexChanged() {
    // A refused choice shows the field's item again instead of the one clicked.
    if (this->showing_ || !this->Field()) return;
    Dispatch(this, [this] {
        if (this->BeginChange())
            WriteField();
        else {
            ++this->showing_;
            ShowField();
            --this->showing_;
        }
    });
}

template <class Base> bool TDBRadioGroupOf<Base>::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "values") {
        Values.clear();
        for (const QString& s : this->Widget()->property("values").toStringList())
            Values.push_back(s.toStdString());
    }
    const bool r = TDBControlOf<Base>::event(e);
    // Any dynamic property change is followed, once the base has applied it, by showing the field
    // again, so the chosen item follows new Values or a new dataField.
    if (e->type() == QEvent::DynamicPropertyChange && this->Field()) {
        ++this->showing_;
        ShowField();
        --this->showing_;
    }
    return r;
}

// ---- combo boxes ------------------------------------------------------------------

template <class Base> TDBComboBoxOf<Base>::TDBComboBoxOf(QWidget* parent) : TDBControlOf<Base>(parent) {
    this->link_.OnUpdateData = [this] { WriteField(); };
    QObject::connect(this, &QComboBox::activated, this->Hooks(), [this] {
        // Choices made by code and unbound boxes write nothing.
        if (this->showing_ || !this->Field()) return;
        Dispatch(this, [this] {
            if (!readOnly_ && this->BeginChange())
                WriteField();
            else {
                ++this->showing_;
                ShowField();
                --this->showing_;
            }
        });
    });
    // Text typed into an editable box waits there, as an edit's does, until
    // the exit step or the post writes it.
    QObject::connect(this, &QComboBox::editTextChanged, this->Hooks(), [this](const QString& typed) {
        // Only typing by the user in an editable bound box counts; settingByCode_ marks text set
        // by code.
        if (this->showing_ || this->settingByCode_ || !QComboBox::isEditable() || !this->Field()) return;
        if (!this->link_.Editing()) {
            bool ok = false;
            // ok stays false unless the dispatched call runs and BeginChange accepts.
            Dispatch(this, [this, &ok] { ok = !readOnly_ && this->BeginChange(); });
            ++this->showing_;
            // Refused: the field's text comes back. Accepted: the typed text is restored, since
            // going into edit may have shown other text.
            if (!ok)
                ShowField();
            else if (QComboBox::currentText() != typed)
                QComboBox::setEditText(typed);
            --this->showing_;
            if (!ok) return;
        }
        this->link_.SetModified();
    });
}

template <class Base> void TDBComboBoxOf<Base>::SetReadOnly(bool on) {
    readOnly_ = on;
    // In an editable box, the line edit refuses typing as well.
    if (QLineEdit* line = QComboBox::lineEdit()) line->setReadOnly(on);
}

template <class Base> void TDBComboBoxOf<Base>::showPopup() {
    if (!readOnly_) Base::showPopup();
}

template <class Base> void TDBComboBoxOf<Base>::ShowField() {
    TField* f = this->Field();
    this->SetText(f ? f->AsString() : std::string());
}

template <class Base> void TDBComboBoxOf<Base>::WriteField() {
    if (TField* f = this->Field()) f->SetAsString(this->Text());
}

} // namespace zanto
