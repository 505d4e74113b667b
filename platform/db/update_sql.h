// The update object: the insert, modify and delete statements that write a
// dataset's rows.
//
// Each statement binds :NAME to the row's new value of the field NAME and
// :OLD_NAME to its original value (as read, before the cached changes), and
// must affect exactly one row: anything else fails with an error naming the
// statement kind, so a modify that finds its row gone (or a key that matches
// several) never passes silently. A PL/SQL block that completes counts as one
// row. The statements may be replaced at run time (a row refresh swaps the
// modify statement for "UPDATE DUAL SET DUMMY = DUMMY").
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/sql_lines.h"
#include "platform/db/statement.h"

#include <string>
#include <vector>

namespace zanto {

class TUpdateSQL {
public:
    explicit TUpdateSQL(std::string name = {});
    ~TUpdateSQL();
    TUpdateSQL(const TUpdateSQL&) = delete;
    TUpdateSQL& operator=(const TUpdateSQL&) = delete;

    std::string Name;
    TSqlLines InsertSQL;
    TSqlLines ModifySQL;
    TSqlLines DeleteSQL;
    TSqlLines& SQL(TUpdateKind kind);

    // The dataset whose UpdateObject this is (the last one bound, when
    // several share it).
    TDataSet* DataSet() const { return dataSets_.empty() ? nullptr : dataSets_.back(); }

    // Runs the statement of `kind` for the dataset's current row, at once.
    void Apply(TUpdateKind kind);

    // For the dataset: runs the statement for one row's values. `oldValues`
    // null: every :OLD_ parameter is Null.
    void ExecRow(TUpdateKind kind, TDataSet& ds, const Variant* newValues, const Variant* oldValues);

    static std::string_view KindName(TUpdateKind kind); // "insert", "modify", "delete"

private:
    friend class TDataSet;
    void Bind(TDataSet* ds);
    void Unbind(TDataSet* ds);
    // Every dataset using this one: all are told when it goes.
    std::vector<TDataSet*> dataSets_;
    db::Command commands_[3];
    bool dirty_[3] = {true, true, true};
};

} // namespace zanto
