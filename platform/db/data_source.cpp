/*
 * Connects a dataset to the controls that observe it. TDataSource receives the dataset's events,
 * runs its own handlers, then relays each event to its list of TDataLink objects. Each link turns
 * events into virtual calls and tracks its own changes of active and editing state, and
 * TFieldDataLink narrows this to one named field. Source and links register with each other, so
 * either may be destroyed first. Any handler may destroy the source during an event; an Alive
 * guard on the stack records that so the unwinding calls stop touching it.
 */
#include "platform/db/data_source.h"

#include <algorithm>

namespace zanto {

// ---- TDataSource -----------------------------------------------------------------

// Around every call out of the source: tells the caller, and every call it is
// nested in, that a handler destroyed the source.
// GCC's optimizer warns that the source keeps the address of this frame's
// flag; the destructor gives the source its earlier pointer back on every path
// where the source still exists, so the address never outlives the frame.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
// Guards chain through gone_: each new one saves the current pointer in outer and installs its own
// flag. The source's destructor sets only the innermost flag. This destructor then passes the news
// outward through outer, or, if the source lives, restores gone_ to outer.
struct TDataSource::Alive {
    explicit Alive(TDataSource& s) : source(s), outer(s.gone_) { s.gone_ = &gone; }
    ~Alive() {
        if (!gone)
            source.gone_ = outer;
        else if (outer)
            *outer = true;
    }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    TDataSource& source;
    bool* outer;
    bool gone = false;
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// SetDataSet already broadcasts ActiveChanged here, though no links exist yet.
TDataSource::TDataSource(TDataSet* dataSet, std::string name) : Name(std::move(name)) { SetDataSet(dataSet); }

// Flags any running event first, then detaches from both sides. The links are walked on a copy,
// because SetDataSource(nullptr) calls RemoveLink, which erases from links_.
TDataSource::~TDataSource() {
    if (gone_) *gone_ = true;
    if (dataSet_) dataSet_->DetachSource(this);
    dataSet_ = nullptr;
    auto links = links_;
    for (TDataLink* l : links)
        l->SetDataSource(nullptr);
}

// The old dataset is detached before the new one attaches. Links hear of the change before
// OnStateChange, which is skipped if a link's reaction destroyed the source.
void TDataSource::SetDataSet(TDataSet* ds) {
    if (ds == dataSet_) return;
    if (dataSet_) dataSet_->DetachSource(this);
    dataSet_ = ds;
    if (ds) ds->AttachSource(this);
    Alive alive(*this);
    Broadcast(DataEvent::ActiveChanged, nullptr);
    if (!alive.gone && OnStateChange) OnStateChange(*this);
}

void TDataSource::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Broadcast(DataEvent::ActiveChanged, nullptr);
}

// Without a dataset, or while disabled, the source reports dsInactive, whatever the dataset's own
// state.
TDataSetState TDataSource::State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }

bool TDataSource::Edit() {
    if (!dataSet_ || !enabled_) return false;
    // Only a browsing dataset is put into edit, and an existing edit or insert is left alone. For
    // example, AutoEdit off with the dataset in dsBrowse returns false.
    if (AutoEdit && dataSet_->State() == dsBrowse) dataSet_->Edit();
    TDataSetState s = dataSet_->State();
    return s == dsEdit || s == dsInsert;
}

void TDataSource::DataSetEvent(DataEvent e, TField* field) {
    // A disabled source drops events entirely: neither its handlers nor its links hear them.
    if (!enabled_) return;
    Alive alive(*this);
    switch (e) {
    case DataEvent::ActiveChanged:
    case DataEvent::StateChanged:
        if (OnStateChange) OnStateChange(*this);
        // Returns before touching OnDataChange, a member of the source, if OnStateChange destroyed
        // it.
        if (alive.gone) return;
        // ActiveChanged also counts as a change of the whole row, so OnDataChange gets a null
        // field; StateChanged does not.
        if (e == DataEvent::ActiveChanged && OnDataChange) OnDataChange(*this, nullptr);
        break;
    case DataEvent::DataSetChanged:
    case DataEvent::Scrolled:
    case DataEvent::LayoutChanged:
        if (OnDataChange) OnDataChange(*this, nullptr);
        break;
    case DataEvent::RecordChanged:
        if (OnDataChange) OnDataChange(*this, field);
        break;
    case DataEvent::UpdateData:
        if (OnUpdateData) OnUpdateData(*this);
        break;
    }
    // Links hear the event after the source's own handlers, and only if the source survived them.
    if (!alive.gone) Broadcast(e, field);
}

// The dataset is already going, so there is no DetachSource call. Links are told so that they see
// themselves as inactive.
void TDataSource::DataSetGone() {
    dataSet_ = nullptr;
    Broadcast(DataEvent::ActiveChanged, nullptr);
}

void TDataSource::AddLink(TDataLink* l) {
    if (std::find(links_.begin(), links_.end(), l) == links_.end()) links_.push_back(l);
}

void TDataSource::RemoveLink(TDataLink* l) { std::erase(links_, l); }

void TDataSource::Broadcast(DataEvent e, TField* field) {
    Alive alive(*this);
    // Walks a copy because a link's reaction may add or remove links. A link removed during the
    // walk is skipped by the membership check, and one added is not called this time.
    auto links = links_;
    for (TDataLink* l : links) {
        if (alive.gone) return;
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->Deliver(e, field);
    }
}

// ---- TDataLink -------------------------------------------------------------------

TDataLink::~TDataLink() {
    if (source_) source_->RemoveLink(this);
}

// After switching lists, the link delivers ActiveChanged to itself, so active_ and editing_ are
// recomputed against the new source.
void TDataLink::SetDataSource(TDataSource* s) {
    if (s == source_) return;
    if (source_) source_->RemoveLink(this);
    source_ = s;
    if (s) s->AddLink(this);
    Deliver(DataEvent::ActiveChanged, nullptr);
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TDataLink::Active() const {
    return source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
}

bool TDataLink::Editing() const {
    if (!Active()) return false;
    TDataSetState s = source_->DataSet()->State();
    return s == dsEdit || s == dsInsert;
}

bool TDataLink::Edit() { return source_ && source_->Edit(); }

void TDataLink::Deliver(DataEvent e, TField* field) {
    // A change in the active state produces only ActiveChanged, not the event's own handler. Only
    // a link that was and stays active gets the call for the event itself.
    const bool active = Active();
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    } else if (active_) {
        switch (e) {
        case DataEvent::ActiveChanged:
            // ActiveChanged reaching a link that stayed active means the data may differ, so it is
            // handled as a data-set change.
            DataSetChanged();
            break;
        case DataEvent::StateChanged:
            break;
        case DataEvent::DataSetChanged:
            DataSetChanged();
            break;
        case DataEvent::Scrolled:
            DataSetScrolled();
            break;
        case DataEvent::RecordChanged:
            RecordChanged(field);
            break;
        case DataEvent::UpdateData:
            UpdateData();
            break;
        case DataEvent::LayoutChanged:
            LayoutChanged();
            break;
        }
    }
    // Editing is checked after every event of any kind, so any event can raise EditingChanged.
    const bool editing = Editing();
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

// ---- TFieldDataLink --------------------------------------------------------------

void TFieldDataLink::SetFieldName(std::string name) {
    fieldName_ = std::move(name);
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

TField* TFieldDataLink::Field() const {
    // Null while the link is inactive or no field is named; FindField decides the rest.
    if (!Active() || fieldName_.empty()) return nullptr;
    return DataSet()->FindField(fieldName_);
}

void TFieldDataLink::Reset() {
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::UpdateRecord() {
    // Nothing is written unless the control marked a change and the link is active. The flag is
    // cleared after the handler runs.
    if (!modified_ || !Active()) return;
    if (OnUpdateData) OnUpdateData();
    modified_ = false;
}

void TFieldDataLink::ActiveChanged() {
    modified_ = false;
    if (OnActiveChange) OnActiveChange();
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::EditingChanged() {
    // Leaving edit drops the pending text flag; entering edit keeps it.
    if (!Editing()) modified_ = false;
    if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::RecordChanged(TField* field) {
    // A change to another field is ignored, while a null field means the whole record and always
    // refreshes.
    if (field && field != Field()) return;
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::UpdateData() { UpdateRecord(); }

void TFieldDataLink::LayoutChanged() { RecordChanged(nullptr); }

} // namespace zanto
