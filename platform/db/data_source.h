// The data source: what data-aware controls and detail queries bind to.
//
// A TDataSource points at one dataset and tells its links what happens to it
// (opened or closed, scrolled, a field changed, the state changed, "write your
// pending text now"). Controls hold a TDataLink (or a TFieldDataLink for one
// field); the links are a plain observer list, and either side may be
// destroyed first. With AutoEdit, a control that starts changing a field puts
// a browsing dataset into edit through Edit().
//
// A handler (of the source or of a link) may destroy the source: nothing of
// it is touched afterwards. The handler itself goes with it, so it must not
// use its own captures after the delete.
#pragma once

#include "platform/db/dataset.h"

#include <functional>
#include <string>
#include <vector>

namespace zanto {

class TDataLink;

class TDataSource {
public:
    explicit TDataSource(TDataSet* dataSet = nullptr, std::string name = {});
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    std::string Name;
    bool AutoEdit = true;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    // A disabled source tells its links nothing (they see it as inactive).
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    TDataSetState State() const;
    // Puts a browsing dataset into edit when AutoEdit allows; false when the
    // dataset is not (now) in edit or insert.
    bool Edit();

    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&, TField*)> OnDataChange; // field null: the whole row
    std::function<void(TDataSource&)> OnUpdateData;

    // For the dataset and the links.
    void DataSetEvent(DataEvent e, TField* field);
    void DataSetGone();
    void AddLink(TDataLink* l);
    void RemoveLink(TDataLink* l);
    const std::vector<TDataLink*>& Links() const { return links_; }

private:
    void Broadcast(DataEvent e, TField* field);
    struct Alive;

    TDataSet* dataSet_ = nullptr;
    bool* gone_ = nullptr; // of the innermost event running, set by the destructor
    bool enabled_ = true;
    std::vector<TDataLink*> links_;
};

// One observer of a data source. Override what matters; the defaults chain as
// the platform's do: a scroll is a data-set change, a data-set change is a
// change of the whole record.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* s);
    TDataSet* DataSet() const;
    // The source is enabled and its dataset open.
    bool Active() const;
    // The dataset is in edit or insert.
    bool Editing() const;
    // Asks the source to put the dataset into edit (AutoEdit).
    bool Edit();

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void RecordChanged(TField*) {}
    virtual void UpdateData() {}
    virtual void LayoutChanged() { DataSetChanged(); }

private:
    void Deliver(DataEvent e, TField* field);
    TDataSource* source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
};

// A link to one field, for a data-aware edit: the control shows the field
// through OnDataChange and writes its text back in OnUpdateData.
class TFieldDataLink : public TDataLink {
public:
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    // The field, while the dataset is open and has it; else null.
    TField* Field() const;
    // The control changed its text since the last show of the field.
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    void Reset(); // shows the field again, dropping what the control typed
    // Writes the control's text now (calls OnUpdateData when modified).
    void UpdateRecord();

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnEditingChange;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;
    void LayoutChanged() override;

private:
    std::string fieldName_;
    bool modified_ = false;
};

} // namespace zanto
