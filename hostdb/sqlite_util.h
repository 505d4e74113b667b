// Small helpers over the SQLite C API for the stand-in's own statements.
//
// These statements are SQLite's dialect, written by the stand-in itself; they
// do not go through the Oracle-dialect translator. Failures raise
// EDatabaseError through RaiseSqliteError.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zanto::hostdb {

// Runs one or more statements without results.
void Exec(sqlite3* db, std::string_view sql);

// Asks Statement for a statement kept on the connection (see below).
struct Reuse {};
inline constexpr Reuse kReuse{};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    // The stand-ins run the same few statements once per row of the query
    // that calls them, and preparing is most of their cost: this form takes
    // a statement of the same text kept on the connection (reset, bindings
    // cleared) or prepares one, and keeps it again when destroyed. A kept
    // statement still running, as when a routine's statement calls the
    // routine again, is never handed out twice: the inner call gets its own.
    // The kept statements are finalized when the connection closes, so the
    // close is never refused for them; a schema change re-prepares them as
    // any statement of sqlite3_prepare_v2.
    Statement(sqlite3* db, std::string_view sql, Reuse);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // 1-based, as SQLite counts.
    Statement& bind(int i, std::nullptr_t);
    Statement& bind(int i, double v);
    Statement& bind(int i, long long v);
    Statement& bind(int i, int v) { return bind(i, static_cast<long long>(v)); }
    Statement& bind(int i, std::string_view v);
    Statement& bind(int i, const char* v) { return bind(i, std::string_view(v)); }
    Statement& bind(int i, const std::string& v) { return bind(i, std::string_view(v)); }
    Statement& bind(int i, std::optional<double> v) { return v ? bind(i, *v) : bind(i, nullptr); }

    // True while a row is available; false when done.
    bool step();
    void reset();

    bool isNull(int col) const;
    double getDouble(int col) const;
    long long getInt(int col) const;
    std::string getText(int col) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool kept_ = false;
    void* idle_ = nullptr;         // the kept list of the text, to give the statement back to
    std::uint64_t generation_ = 0; // of the connection's lists when it was taken
};

// How many statements the connection keeps idle (for the tests).
std::size_t KeptStatements(sqlite3* db);

// The first column of the first row; nullopt when no row or Null.
std::optional<double> QueryNumber(sqlite3* db, std::string_view sql);

// Whether `schema` is attached on the connection (case-insensitive).
bool IsAttached(sqlite3* db, std::string_view schema);

} // namespace zanto::hostdb
