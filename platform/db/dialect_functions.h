// The Oracle functions the translator calls (ORA_NVL, ORA_TO_CHAR_DATE ...),
// listed once for the parser and the connection, and the per-connection state
// they share. The format models are in dialect_formats.h.
//
// Watch out: dates are REAL day numbers (day 0 = 1899-12-30, the time is the
// fraction); a text that reaches a date or number function is read with the
// session's formats (DD/MM/YYYY, decimal comma), as Oracle's implicit
// conversion reads it.
#pragma once

#include "platform/db/dialect_formats.h"
#include "platform/db/oracle_dialect.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zanto::db::dialect {

struct ConnState {
    sqlite3* db = nullptr;
    Session session;
    // Last value this connection drew per sequence: the high-water mark a
    // rollback must not take back.
    std::map<std::string, long long> highWater;
    std::map<std::string, long long> increments;
    std::map<std::string, long long> currval; // CURRVAL: the last NEXTVAL of this session
    bool rolledBack = false;
    std::map<std::string, DatabaseLink, std::less<>> links; // by upper-case link name
};

void RegisterFunctions(sqlite3* db, ConnState* state);

// Sequences (table ORA_SEQUENCE of the main database, or of `database`: a
// linked sequence's, kept under "NAME@database" in the maps above).
void EnsureSequenceTable(sqlite3* db, const std::string& database = "main");
void CreateSequenceRow(sqlite3* db, const std::string& upperName, long long start, long long increment,
                       const std::string& database = "main");
void FlushHighWater(ConnState& st);

// ---- the function table ----------------------------------------------------
// One row per function the translator writes out: the Oracle names that call
// it, its arity, how the translator types and writes it, and the function
// registered on the connection. The parser and the registration both read it.

enum class ValueKind : unsigned char { Unknown, Number, Date, Text };

// How the translator reads and writes a call.
enum class FnRule : unsigned char {
    Plain,      // NAME(args) becomes SQLITE(args); kind and hints from the row
    Keyword,    // a bare word (SYSDATE, USER): SQLITE()
    Nvl,        // the first argument's kind, else the second's; the two hint each other
    Nvl2,       // the second argument's kind, else the third's
    Decode,     // the kind of the first result whose kind is known
    RoundTrunc, // a date or a number variant by the first argument or a format literal
    ToChar,     // a date or a number variant by the first argument or the model's look
    Extreme,    // GREATEST, LEAST: every argument takes the first known kind
    Concat,     // CONCAT: a date joins in the session's format
    Trim,       // TRIM([LEADING|TRAILING|BOTH] [c] FROM s)
    Extract,    // EXTRACT(field FROM d)
    Cast,       // CAST(x AS type)
    Aggregate,  // SQLite's own, with DISTINCT and *; kind Unknown: the argument's
    Window,     // SQLite's own, with OVER; kind Unknown: the first argument's
    Helper,     // no Oracle name: the translator writes it for an operator or a variant
};

enum class Purity : unsigned char { Volatile, Innocuous, Pure }; // Innocuous: no side effects, fit for views

struct FnCall; // one call's arguments and result (dialect_functions.cpp)
using FnImpl = void (*)(FnCall&);

struct OracleFunction {
    std::string_view names;  // Oracle names, blank-separated; empty for a helper
    std::string_view sqlite; // the function written out; empty: the Oracle name itself
    int minArgs, maxArgs;    // maxArgs -1: any
    FnRule rule;
    FnImpl impl = nullptr; // null: SQLite's own function, nothing to register
    Purity purity = Purity::Pure;
    ValueKind result = ValueKind::Unknown;
    unsigned numberArgs = 0; // bit i: a placeholder as argument i is bound as a number
    unsigned dateArgs = 0;   // ... as a date
    std::string_view dateVariant = {}, numberVariant = {}; // RoundTrunc, ToChar

    std::string_view written(std::string_view oracleName) const {
        return sqlite.empty() ? oracleName : sqlite;
    }
};

const OracleFunction* OracleFunctionsBegin();
const OracleFunction* OracleFunctionsEnd();
// By Oracle name, upper case; null when the name is no Oracle function here.
const OracleFunction* FindOracleFunction(std::string_view upperName);
// A row by the function it writes out; throws when there is none, so a
// translator that writes a name the table lacks fails on its first use.
const OracleFunction& FunctionWritten(std::string_view sqliteName);

} // namespace zanto::db::dialect
