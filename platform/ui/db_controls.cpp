/*
 * Implements the shared data-aware bookkeeping and the lookup combo box. TDataAware compares the
 * field's value with the one saved at entry and binds DataSourceName through the form's finder.
 * The lookup combo keeps a second link, list_, whose activity and data changes rebuild the items
 * together with a parallel keys_ vector, so item i carries key keys_[i]. A user's choice is
 * checked against ReadOnly and BeginChange, stored in key_ and written to the field, and ShowField
 * maps the field's key back to an index. showing_ is raised around each update made by code so the
 * activated handler skips it.
 */
#include "platform/ui/db_controls.h"

namespace zanto {

bool TDataAware::ChangedSinceEntry() const {
    TField* f = Field();
    if (!f) return false;
    const Variant now = f->Value();
    // Null and empty count as one state, so this is a change only when exactly one side is null or
    // empty; entry Null and now "" gives false.
    if (now.isNullOrEmpty() || entry_.isNullOrEmpty()) return now.isNullOrEmpty() != entry_.isNullOrEmpty();
    return now != entry_;
}

void TDataAware::BindNames(const Finder& find) {
    // An already set source or an empty name skips the call, so a second pass only fills what is
    // missing; a name the finder does not know stays listed by NamesToBind.
    if (DataSource() || DataSourceName.empty()) return;
    if (TDataSource* s = find(DataSourceName)) SetDataSource(s);
}

std::vector<std::string> TDataAware::NamesToBind() const {
    if (DataSource() || DataSourceName.empty()) return {};
    return {DataSourceName};
}

// ---- TDBLookupComboBox ------------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : TDBControlOf(parent) {
    // The link asks for this write on update (exit or post), and key_ is the value written.
    link_.OnUpdateData = [this] { WriteField(); };
    QObject::connect(this, &QComboBox::activated, Hooks(), [this](int index) {
        if (showing_) return;
        Dispatch(this, [this, index] {
            // A refused choice (read-only, or no edit possible) puts the field's key back on
            // display instead of the row just picked.
            if (readOnly_ || (Field() && !BeginChange())) {
                ++showing_;
                ShowField();
                --showing_;
                return;
            }
            // An index outside keys_, such as -1, picks no key and writes Null.
            key_ = index >= 0 && static_cast<std::size_t>(index) < keys_.size()
                       ? keys_[static_cast<std::size_t>(index)]
                       : Variant();
            if (Field()) WriteField();
            if (OnCloseUp) OnCloseUp(this);
        });
    });
}

TDBLookupComboBox::~TDBLookupComboBox() { list_.SetDataSource(nullptr); }

Variant TDBLookupComboBox::KeyValue() const {
    // When bound, the field's value wins and key_ is not read.
    if (TField* f = Field()) return f->Value();
    return key_;
}

void TDBLookupComboBox::SetKeyValue(const Variant& key) {
    key_ = key;
    // The key reaches the field only when the dataset can go into edit; otherwise ShowField shows
    // the field's own key, not `key`.
    if (TField* f = Field(); f && BeginChange()) f->SetValue(key);
    ++showing_;
    ShowField();
    --showing_;
}

std::string TDBLookupComboBox::Text() const { return currentText().toStdString(); }

void TDBLookupComboBox::RefreshList() {
    ++showing_;
    clear();
    keys_.clear();
    TDataSet* ds = list_.DataSet();
    if (list_.Active() && ds) {
        TField* k = ds->FindField(KeyField);
        // Without a ListField the key column is also the text shown.
        TField* l = ds->FindField(ListField.empty() ? KeyField : ListField);
        if (k && l) {
            for (int row = 0; row < ds->RecordCount(); ++row) {
                // keys_ and the items grow in step, one per row, which keeps index i of both on
                // the same row.
                keys_.push_back(ds->CellValue(row, k->Index()));
                const Variant& text = ds->CellValue(row, l->Index());
                addItem(QString::fromStdString(text.isNullOrEmpty() ? std::string() : text.toString()));
            }
        }
    }
    --showing_;
    ++showing_;
    // clear() dropped the selection, so the field's key is shown again.
    ShowField();
    --showing_;
}

void TDBLookupComboBox::ShowField() {
    const Variant key = KeyValue();
    int index = -1;
    // A Null key never matches, nor does a Null key in the list; both leave index -1, no item.
    if (!key.isNullOrEmpty())
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (!keys_[i].isNullOrEmpty() && keys_[i] == key) {
                index = static_cast<int>(i);
                break;
            }
    setCurrentIndex(index);
}

void TDBLookupComboBox::WriteField() {
    if (TField* f = Field()) f->SetValue(key_);
}

void TDBLookupComboBox::showPopup() {
    if (!readOnly_) TDBControlOf::showPopup();
}

bool TDBLookupComboBox::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        const std::string v = property(name.constData()).toString().toStdString();
        // Each property sets only its own member; the list source name is bound later by
        // BindNames.
        if (name == "listSource") ListSourceName = v;
        if (name == "keyField") KeyField = v;
        if (name == "listField") ListField = v;
    }
    return TDBControlOf::event(e);
}

void TDBLookupComboBox::BindNames(const Finder& find) {
    TDataAware::BindNames(find);
    // The list source binds by the same rules as the data source, independently of whether that
    // one was found.
    if (!ListSource() && !ListSourceName.empty())
        if (TDataSource* s = find(ListSourceName)) SetListSource(s);
}

std::vector<std::string> TDBLookupComboBox::NamesToBind() const {
    auto out = TDataAware::NamesToBind();
    if (!ListSource() && !ListSourceName.empty()) out.push_back(ListSourceName);
    return out;
}

} // namespace zanto
