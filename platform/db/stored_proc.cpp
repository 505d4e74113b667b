/*
 * Calls a named routine as a SQLite function through one reused Command. ExecProc finds the
 * database: the attached component if any, else a lookup by name on every call. It binds the input
 * parameters in their declared order and rebuilds `SELECT <routine>(?1, ..., ?n)` only when the
 * routine or the input count changed. It then runs the statement and writes the first value of the
 * first row into the single output parameter. SetDatabase keeps this object on the database's
 * procs_ list, and the destructor takes it off again.
 */
#include "platform/db/stored_proc.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"

#include <cmath>
#include <vector>

namespace zanto {

TStoredProc::TStoredProc(std::string databaseName, std::string name)
    : Name(std::move(name)), databaseName_(std::move(databaseName)), params_(Name) {}

TStoredProc::~TStoredProc() { SetDatabase(nullptr); }

void TStoredProc::SetDatabase(TDatabase* db) {
    // Returning on the same database keeps the pointer from being pushed onto procs_ twice.
    if (db == database_) return;
    if (database_) std::erase(database_->procs_, this);
    database_ = db;
    if (db) db->procs_.push_back(this);
}

std::string TStoredProc::Describe(std::string_view message) const {
    return (Name.empty() ? StoredProcName : Name) + ": " + std::string(message);
}

TParam& TStoredProc::ParamByName(std::string_view name) {
    TParam* p = params_.FindParam(name);
    if (!p) throw EDatabaseError(Describe("Parameter '" + std::string(name) + "' not found"));
    return *p;
}

void TStoredProc::ExecProc() {
    std::string routine = Trim(StoredProcName);
    if (routine.empty()) throw EDatabaseError(Describe("no stored procedure name"));
    // The attached database wins; otherwise the name is looked up again at each call, so a
    // component created later is still found.
    TDatabase* db = database_ ? database_ : TDatabase::Find(databaseName_);
    if (!db) throw EDatabaseError(Describe("database '" + databaseName_ + "' not found"));
    db->RequireHandle();

    std::vector<db::BindArg> args;
    TParam* output = nullptr;
    for (const auto& p : params_) {
        const TParamType pt = p->ParamType;
        // ptUnknown binds as an input; ptInputOutput is both bound here and taken as the output
        // below.
        if (pt == ptInput || pt == ptInputOutput || pt == ptUnknown)
            args.push_back(db::BindArg{&p->Value(), p->DataType()});
        if (pt == ptOutput || pt == ptInputOutput || pt == ptResult) {
            // Raised before anything runs: the function call yields only one value.
            if (output) throw EDatabaseError(Describe("more than one output parameter is not supported"));
            output = p.get();
        }
    }
    // Checked after the parameter scan, so a second output parameter is reported before an
    // undeclared routine.
    if (!db::IsRoutine(routine))
        throw EDatabaseError(6550, "PLS-00201: identifier '" + UpperCase(routine) + "' must be declared");

    const int inputs = static_cast<int>(args.size());
    // The statement text is rebuilt only when the uppercased routine or the number of inputs
    // changes. For example, three inputs give `SELECT <name>(?1, ?2, ?3)`; an unchanged call
    // reuses the Command's prepared statement.
    if (preparedFor_ != UpperCase(routine) || preparedInputs_ != inputs) {
        std::string sql = "SELECT " + db::MangledRoutineName(routine) + "(";
        for (int i = 1; i <= inputs; ++i)
            sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        sql += ")";
        command_.SetNativeSql(std::move(sql), inputs);
        preparedFor_ = UpperCase(routine);
        preparedInputs_ = inputs;
    }

    struct Result : db::RowReceiver {
        Variant value;
        bool got = false;
        void Columns(sqlite3_stmt*, const db::Translation&) override {}
        // Only the first column of the first row is kept; with no row, value stays a default
        // Variant.
        void Row(sqlite3_stmt* stmt) override {
            if (!got) value = db::ColumnValue(stmt, 0);
            got = true;
        }
    } result;
    command_.Execute(*db, args, &result);

    if (output) {
        Variant v = result.value;
        const TFieldType t = output->DataType();
        if (!v.isNullOrEmpty()) {
            // A date-typed output receives the function's number as a TDateTime day value.
            if (IsDateType(t)) {
                v = Variant(TDateTime(v.toDouble()));
            } else if (IsIntegerType(t)) {
                // As the fields convert: the routine's 28.999999999999996 is 29.
                v = Variant(static_cast<std::int64_t>(std::llround(v.toDouble())));
            }
        }
        // The declared type is saved before SetValue and put back afterwards; only an ftUnknown
        // parameter keeps the type it has after SetValue.
        const TFieldType keep = output->DataType();
        output->SetValue(v);
        output->SetDataType(keep == ftUnknown ? output->DataType() : keep);
    }
}

} // namespace zanto
