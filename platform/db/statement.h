// The statement runner under the dataset classes.
//
// A Command is one Oracle statement (or block) with named parameters: it parses
// the parameters once, has the dialect translate the text once, and keeps the
// prepared SQLite statements leased from its database's cache, so running the
// same command again costs a reset and the binds. Not for direct use by
// screens: TQuery, TUpdateSQL and TStoredProc are built on it.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/field_type.h"
#include "platform/db/oracle_dialect.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {
class TDatabase;
}

namespace zanto::db {

// ---- parameter parsing -----------------------------------------------------

// The statement with every `:NAME` replaced by ?N, and the distinct names in
// order of first appearance (?1 is names[0]). Names are matched without regard
// to case; all-digit names (:1) are names like any other; `::` stands for one
// literal colon; nothing inside '...' literals, "..." identifiers, -- and /* */
// comments is a parameter (comments and literals are kept verbatim).
struct ParsedSql {
    std::string text;
    std::vector<std::string> names;
};
ParsedSql ParseSqlParams(std::string_view sql);

// True when the statement is a PL/SQL block (BEGIN or DECLARE first).
bool IsPlSqlBlock(std::string_view sql);

// ---- prepared statements ---------------------------------------------------

struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;     // being stepped: a nested user must prepare its own
    bool readOnly = false; // no INSERT, UPDATE or DELETE of its own
    int columnCount = 0;
    std::vector<std::pair<int, int>> binds; // (0-based ?N - 1, SQLite index)
};

// Prepared statements of one connection, by SQLite text. Entries live until
// the connection is dropped or the cache is trimmed; both bump the epoch, so
// commands holding entries look them up again.
class StatementCache {
public:
    ~StatementCache();
    CachedStatement* Get(sqlite3* db, const std::string& sql);
    void Clear();
    std::uint64_t Epoch() const { return epoch_; }
    std::size_t Size() const { return entries_.size(); }

    static constexpr std::size_t Limit = 512;

private:
    // Unique across caches: a command leased from a cache since destroyed
    // must never mistake a newer cache (at the same address) for it.
    static std::uint64_t NewEpoch();
    std::map<std::string, std::unique_ptr<CachedStatement>, std::less<>> entries_;
    std::uint64_t epoch_ = NewEpoch();
};

// Prepares `sql` and fills the bind map; raises the connection's error.
void PrepareStatement(sqlite3* db, const std::string& sql, CachedStatement& out);

// ---- running ---------------------------------------------------------------

// One value per ?N: the value and the type it is bound as (ftUnknown: by the
// kind of the value). A null pointer binds NULL.
// A parameter's number kept beside its variant by the setters, so binding
// reads it without going through the variant.
struct ScalarValue {
    VarType kind = VarType::Null;
    double number = 0;      // Double, Currency, Date
    std::int64_t whole = 0; // Integer, Int64, Boolean
};

struct BindArg {
    const Variant* value = nullptr;
    TFieldType type = ftUnknown;
    const ScalarValue* scalar = nullptr; // when set, its kind and number win
};

// Receives the rows of a statement that returns them.
class RowReceiver {
public:
    virtual ~RowReceiver() = default;
    // Once, before the first row (also when there is none).
    virtual void Columns(sqlite3_stmt* stmt, const Translation& translation) = 0;
    virtual void Row(sqlite3_stmt* stmt) = 0;
};

class Command {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Oracle text with :NAME parameters.
    void SetSql(std::string_view oracleSql);
    // SQLite text with ?1..?n, run as it stands (no translation).
    void SetNativeSql(std::string sqliteSql, int paramCount);
    const ParsedSql& Parsed() const { return parsed_; }
    bool Empty() const;
    bool IsBlock() const { return block_; }

    // Translates and prepares against `db` (connected); raises the errors of
    // a malformed or refused statement.
    void Prepare(TDatabase& db);
    void Release();
    bool Prepared() const { return translation_ != nullptr; }

    // A single statement that yields columns.
    bool ReturnsRows(TDatabase& db);

    // Runs every step. The rows of a single query go to `rows`. Returns the
    // rows the statement changed (a block that completes counts as one).
    std::int64_t Execute(TDatabase& db, std::span<const BindArg> args, RowReceiver* rows = nullptr);

private:
    struct Lease {
        CachedStatement* entry = nullptr;
        std::uint64_t epoch = 0;
    };
    CachedStatement& StatementFor(TDatabase& db, std::size_t step);
    std::int64_t RunStep(TDatabase& db, std::size_t step, std::span<const BindArg> args, RowReceiver* rows);

    ParsedSql parsed_;
    bool native_ = false;
    bool block_ = false;
    std::shared_ptr<const Translation> translation_;
    TDatabase* preparedFor_ = nullptr;
    std::vector<Lease> leases_;
    std::vector<std::string> keep_; // texts bound without a copy, per bind
};

// Binds one value under the dialect's rules: Null and '' bind NULL; text
// against a Number or Date hint (or typed as a number or date) is converted
// with the library's formats, else ORA-01722 / ORA-018xx; dates bind as REAL
// day numbers; large objects as blobs. With `keep`, a text or blob is moved
// there and bound without a copy; the caller keeps it until the reset.
void BindValue(sqlite3_stmt* stmt, int index, const BindArg& arg, ParamHint hint,
               std::string* keep = nullptr);

// Reads column `col` of the current row as a variant of the natural kind:
// numbers as doubles (Oracle numbers), text ('' is Null), blobs as bytes.
Variant ColumnValue(sqlite3_stmt* stmt, int col);

// Runs a statement without parameters; raises the connection's error.
void ExecSimple(sqlite3* db, const char* sql);

// A savepoint that rolls back unless released. Rolling back also rewrites
// the sequences' high-water marks (NEXTVAL is never given back).
class Savepoint {
public:
    Savepoint(sqlite3* db, const char* name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void Release();
    void Rollback();
    // After a COMMIT or ROLLBACK that ended it, or after its release: open it again.
    void Restart();
    // Whether it was opened outside any transaction, so that it is the transaction.
    bool BeganTransaction() const { return open_ && implicit_; }

private:
    void Closed();
    sqlite3* db_;
    std::string name_;
    bool open_ = false;
    bool implicit_ = false; // opened outside a transaction: it is the transaction
};

} // namespace zanto::db
