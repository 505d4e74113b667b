// The database component: one SQLite connection under a database name.
//
// Every dataset names its database ("Data_Base"); the names live in one
// process-wide registry and are matched without regard to case, so a query
// naming "data_base" finds the component named "Data_Base". When two live
// components carry the same name, the newer one is found.
//
// The connection is either adopted (the host's handle: never closed, only
// forgotten) or opened by the component itself through its connect function,
// after which the after-connect hook runs. Transactions are flat: outside
// one every statement commits at once (SQLite's auto-commit); a second
// StartTransaction while one is open is an error, which callers avoid by
// asking InTransaction first. InTransaction reads the connection itself, so a
// COMMIT inside a block or the host's own transaction count too.
//
// Everything runs on the user-interface thread; nothing here locks.
#pragma once

#include "platform/db/statement.h"

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TDataSet;
class TStoredProc;

class TDatabase {
public:
    using ConnectFunction = std::function<sqlite3*(TDatabase&)>;
    using Hook = std::function<void(TDatabase&)>;

    explicit TDatabase(std::string databaseName = {}, std::string name = {});
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    std::string Name; // component name ("Database1")
    std::string DriverName;
    bool LoginPrompt = false;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    // The live component of that name, or null.
    static TDatabase* Find(std::string_view databaseName);
    // Changes whenever a component is made, renamed or destroyed, so a
    // dataset may keep what it found until then.
    static std::uint64_t RegistryGeneration();

    // ---- parameters: KEY=VALUE lines ----------------------------------------
    const std::vector<std::string>& Params() const { return params_; }
    // Only while no connection is held.
    void SetParams(std::vector<std::string> lines);
    void SetParamsText(std::string_view text); // one line per line break
    // Value of the first line whose key matches (without regard to case);
    // empty when none.
    std::string ParamValue(std::string_view key) const;

    // ---- connection ---------------------------------------------------------
    // Takes the host's connection without owning it (installs the dialect).
    void AdoptHandle(sqlite3* handle);
    sqlite3* Handle() const { return handle_; }
    bool Connected() const { return handle_ != nullptr; }
    bool OwnsHandle() const { return owns_; }
    // Connects on its own when no connection is held: the connect function
    // (default: open the file named by "SERVER NAME"), then AfterConnect.
    void Open();
    // Closes the datasets, then forgets an adopted handle or closes an own one.
    void Close();
    void CloseDataSets();

    ConnectFunction Connect;
    Hook AfterConnect;
    static sqlite3* DefaultConnect(TDatabase& db);

    // ---- transactions -------------------------------------------------------
    void StartTransaction();
    void Commit();
    void Rollback(); // rewrites the sequences' high-water marks afterwards
    bool InTransaction() const;

    // ---- datasets -----------------------------------------------------------
    // Every dataset bound to this component (open or not).
    const std::vector<TDataSet*>& DataSets() const { return dataSets_; }
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }

    // For the dataset classes.
    db::StatementCache& Statements() { return statements_; }
    void AttachDataSet(TDataSet* ds);
    void DetachDataSet(TDataSet* ds);
    // The connection, opening it when needed.
    sqlite3* RequireHandle();

private:
    void Disconnect();
    std::string Describe() const;

    std::string databaseName_;
    std::vector<std::string> params_;
    sqlite3* handle_ = nullptr;
    bool owns_ = false;
    bool connecting_ = false;
    bool ownTransaction_ = false; // begun by StartTransaction, not by the host
    std::vector<TDataSet*> dataSets_;
    // Stored procedures given this component directly: told when it goes.
    friend class TStoredProc;
    std::vector<TStoredProc*> procs_;
    db::StatementCache statements_;
};

} // namespace zanto
