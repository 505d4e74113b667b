/*
 * The update object holds three statement texts, one per write kind, and a prepared command for
 * each; editing a text marks its command dirty so the SQL is set again just before the next run.
 * Apply takes the bound dataset's current buffer and, unless the dataset is inserting, the row's
 * original values, then hands both to ExecRow. ExecRow binds every parameter to a field's new or
 * original value and demands exactly one affected row. Datasets register through Bind and Unbind,
 * and the destructor clears the link in any dataset still pointing here.
 */
#include "platform/db/update_sql.h"

#include "platform/core/error.h"
#include "platform/db/database.h"

#include <vector>

namespace zanto {

namespace {

// A name counts as OLD_ only when it is longer than four characters and begins with OLD_ in any
// ASCII case: "old_id" does, while a bare "OLD_" does not and is looked up as a field of that
// exact name.
bool StartsWithOld(std::string_view name) {
    if (name.size() <= 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != "OLD_"[i]) return false;
    }
    return true;
}

} // namespace

// Each lambda marks only its own kind dirty when its lines change, so ExecRow resets just that
// command.
TUpdateSQL::TUpdateSQL(std::string name)
    : Name(std::move(name)), InsertSQL([this] { dirty_[ukInsert] = true; }),
      ModifySQL([this] { dirty_[ukModify] = true; }), DeleteSQL([this] { dirty_[ukDelete] = true; }) {}

TUpdateSQL::~TUpdateSQL() {
    for (TDataSet* ds : dataSets_)
        if (ds->updateObject_ == this) ds->updateObject_ = nullptr;
}

void TUpdateSQL::Bind(TDataSet* ds) {
    // Erasing first keeps one entry per dataset and moves a rebound dataset to the back, where
    // DataSet() reads it.
    std::erase(dataSets_, ds);
    dataSets_.push_back(ds);
}

void TUpdateSQL::Unbind(TDataSet* ds) { std::erase(dataSets_, ds); }

TSqlLines& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
    case ukInsert:
        return InsertSQL;
    case ukDelete:
        return DeleteSQL;
    default:
        return ModifySQL;
    }
}

std::string_view TUpdateSQL::KindName(TUpdateKind kind) {
    switch (kind) {
    case ukInsert:
        return "insert";
    case ukDelete:
        return "delete";
    default:
        return "modify";
    }
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    if (!DataSet())
        throw EDatabaseError((Name.empty() ? std::string("update object") : Name) + ": no dataset");
    TDataSet& ds = *DataSet();
    ds.CheckActive();
    const Variant* now = ds.CurrentBuffer();
    if (!now) throw EDatabaseError(ds.Describe("no current record"));
    // A row still being inserted has no original values, so every :OLD_ parameter binds Null.
    const TDataSet::Row* row = ds.state_ == dsInsert ? nullptr : ds.CurrentRow();
    ExecRow(kind, ds, now, row ? ds.OriginalValues(*row) : nullptr);
}

void TUpdateSQL::ExecRow(TUpdateKind kind, TDataSet& ds, const Variant* newValues, const Variant* oldValues) {
    const int k = static_cast<int>(kind);
    db::Command& cmd = commands_[k];
    const std::string who = Name.empty() ? std::string("the update object") : Name;
    // Only a changed text is set again; an unchanged command keeps its parsed form and parameter
    // names.
    if (dirty_[k]) {
        cmd.SetSql(SQL(kind).Text());
        dirty_[k] = false;
    }
    if (cmd.Empty())
        throw EDatabaseError(ds.Describe(who + " has no " + std::string(KindName(kind)) + " statement"));

    const auto& names = cmd.Parsed().names;
    std::vector<db::BindArg> args(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        bool old = StartsWithOld(name);
        // When :OLD_X finds no field X, the whole name OLD_X is tried as an ordinary field and
        // bound to the new value.
        TField* f = old ? ds.FindField(std::string_view(name).substr(4)) : nullptr;
        if (!f) {
            f = ds.FindField(name);
            old = false;
        }
        if (!f) {
            throw EDatabaseError(ds.Describe("the " + std::string(KindName(kind)) + " statement of " + who +
                                             " names :" + name + ", which is no field of the dataset"));
        }
        const Variant* values = old ? oldValues : newValues;
        // Values are picked by the field's position in the row buffer; with no buffer the argument
        // points to nothing.
        args[i] = db::BindArg{values ? &values[f->Index()] : nullptr, f->DataType()};
    }

    TDatabase& db = ds.RequireDatabase();
    std::int64_t n = cmd.Execute(db, args);
    // Zero rows (a row already gone) and several rows (a key that is not unique) both throw, after
    // the statement has run.
    if (n != 1) {
        throw EDatabaseError(ds.Describe("the " + std::string(KindName(kind)) + " statement of " + who +
                                         " affected " + std::to_string(n) + " rows instead of exactly one"));
    }
}

} // namespace zanto
