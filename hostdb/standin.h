// The frame of a stand-in routine: argument reading, results, registration.
//
// A stand-in is a plain function taking a Call. It reads its arguments as the
// PL/SQL routine would receive them (numbers and dates may arrive as text in
// the session's formats, '' is Null), writes one result, and raises
// zanto::Exception for an error: the text reaches SQLite as the statement's
// error, so an "ORA-nnnnn: ..." text passes through the dialect layer as it is.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/oracle_dialect.h"

#include <sqlite3.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::hostdb {

class Call {
public:
    Call(sqlite3_context* ctx, int argc, sqlite3_value** argv) : ctx_(ctx), argc_(argc), argv_(argv) {}

    sqlite3* db() const { return sqlite3_context_db_handle(ctx_); }
    db::Session& session() const { return db::SessionOf(db()); }
    int argc() const { return argc_; }

    // Null for SQL NULL and for an empty or blank text.
    bool isNull(int i) const;
    // A number, or a text in the session's number format ("1.234,5" or "1234.5").
    // Raises "ORA-01722: invalid number" for text that is no number.
    std::optional<double> number(int i) const;
    std::optional<long long> integer(int i) const;
    // A day number, or a text "dd/mm/yyyy" with an optional time. Raises ORA-01861.
    std::optional<TDateTime> date(int i) const;
    // Numbers as the session writes them; Null as "".
    std::string text(int i) const;

    void resultNull();
    void result(double v);
    void result(long long v);
    void result(int v) { result(static_cast<long long>(v)); }
    // An empty text is Null, as on Oracle.
    void result(std::string_view v);
    void result(const std::optional<double>& v);

private:
    sqlite3_context* ctx_;
    int argc_;
    sqlite3_value** argv_;
};

using StandInFn = void (*)(Call&);

// Turns a StandInFn into the C callback SQLite calls; any exception becomes
// the statement's error.
template <StandInFn F> void Adapter(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        Call call(ctx, argc, argv);
        F(call);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-06510: PL/SQL: unhandled user-defined exception", -1);
    }
}

struct StandIn {
    std::string_view qualifiedName; // "SCHEMA.PACKAGE.ROUTINE" or "SCHEMA.ROUTINE"
    int nArgs;                      // -1: any count
    db::RoutineFn fn;
};

// A package file declares its routines with one static StandInList; Install
// registers every listed routine on each connection.
class StandInList {
public:
    StandInList(std::initializer_list<StandIn> routines);
};

const std::vector<StandIn>& AllStandIns();
// Registers every routine on the connection and makes its session tables.
void RegisterStandIns(sqlite3* db);
// The data dictionary's ALL_TAB_COLUMNS (OWNER, TABLE_NAME, COLUMN_NAME,
// DATA_TYPE, COLUMN_ID) over the attached schemas; run by RegisterStandIns.
void InstallCatalog(sqlite3* db);

// A pipelined function of a package, read by TABLE(SCHEMA.PACKAGE.F(args)):
// db::RegisterTableRoutine on each connection. A package file lists its
// table routines with one static TableStandInList.
struct TableStandIn {
    std::string_view qualifiedName;
    std::vector<std::string> columns; // "NAME TYPE", in the order of the rows' cells
    int nArgs;
    void (*fn)(sqlite3* db, int argc, sqlite3_value** argv, db::TableRows& rows);
};

class TableStandInList {
public:
    TableStandInList(std::initializer_list<TableStandIn> routines);
};

// The tables each session has for itself (Oracle's global temporary tables
// whose rows live through commits): a package file lists their CREATE TEMP
// TABLE IF NOT EXISTS statements, made on each connection with the routines.
class SessionTableList {
public:
    SessionTableList(std::initializer_list<std::string_view> creates);
};

// Package state kept in the connection's db::Session values.
inline constexpr std::string_view kSessionEmpresa = "ZANTO.PKG_ZANTO.EMPRESA";
inline constexpr std::string_view kSessionInconsistencias = "ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES";

// Raises an application error "ORA-20000: text" as RAISE_APPLICATION_ERROR does.
[[noreturn]] void RaiseApplicationError(const std::string& text, int code = 20000);

} // namespace zanto::hostdb
