// The stored-procedure call: one stand-in routine called by name.
//
// The stand-in packages are SQLite functions registered under their Oracle
// names (zanto::db::RegisterRoutine). The parameters are declared by the
// caller in the routine's order; the input ones (ptInput, ptInputOutput,
// ptUnknown) are passed in that order, and the routine's result goes to the
// one output parameter (ptOutput, ptInputOutput or ptResult), if any. A
// routine with more than one output is refused: a SQLite function gives back
// one value.
#pragma once

#include "platform/db/query.h"
#include "platform/db/statement.h"

#include <string>

namespace zanto {

class TDatabase;

class TStoredProc {
public:
    explicit TStoredProc(std::string databaseName = {}, std::string name = {});
    ~TStoredProc();
    TStoredProc(const TStoredProc&) = delete;
    TStoredProc& operator=(const TStoredProc&) = delete;

    std::string Name;
    // "SCHEMA.PACKAGE.ROUTINE" or "SCHEMA.ROUTINE", any case.
    std::string StoredProcName;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name) {
        databaseName_ = std::move(name);
        SetDatabase(nullptr);
    }
    // Until the component goes; then the database name is looked up again.
    void SetDatabase(TDatabase* db);

    TParams& Params() { return params_; }
    TParam& ParamByName(std::string_view name);

    // Runs the routine; the output parameter receives its result.
    void ExecProc();

private:
    friend class TDatabase;
    std::string Describe(std::string_view message) const;
    std::string databaseName_;
    TDatabase* database_ = nullptr;
    TParams params_;
    db::Command command_;
    std::string preparedFor_;
    int preparedInputs_ = -1;
};

} // namespace zanto
