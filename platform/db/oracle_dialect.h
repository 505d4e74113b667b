// The Oracle-dialect layer over SQLite.
//
// Every statement of the system is written in Oracle's dialect. Before SQLite
// prepares it, the statement is translated once (cached by its text) into
// SQLite's dialect; the Oracle semantics SQLite lacks are supplied by functions
// installed on the connection. Statements reach the translator with their
// parameters already replaced by numbered placeholders ?1, ?2 ... (the query
// component owns parameter parsing); the translator keeps them as they are.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zanto::db {

// What a placeholder is compared with or assigned to, when the translator can
// tell from the schema: text bound against a number or a date is converted
// with the session's formats (decimal comma, dd/mm/yyyy) before binding.
enum class ParamHint { Unknown, Number, Date, Text };

struct Step {
    enum class Kind {
        Sql,      // run `sql`
        Commit,   // COMMIT inside a block: commits all that is pending on the connection
        Rollback, // ROLLBACK inside a block
        Nothing,  // accepted and ignored (SET ROLE, NULL;)
    };
    Kind kind = Kind::Sql;
    std::string sql;              // SQLite text for Kind::Sql
    std::vector<ParamHint> hints; // index 0 is ?1
};

struct Translation {
    std::vector<Step> steps; // one for a plain statement; several for a BEGIN ... END; block
    bool isQuery = false;    // a single SELECT that returns rows
    // Result columns (0-based) the statement itself declares to be dates,
    // e.g. SYSDATE, TO_DATE(...), ADD_MONTHS(...), TRUNC(date column).
    std::vector<int> dateColumns;
};

// Translate one statement (or block). Also "CREATE OR REPLACE VIEW ... AS
// <Oracle query>" (the query translated) and other DDL, passed through with
// unquoted names in upper case. The result is cached by text and shared;
// the schema of `db` (may be null) is read for parameter hints. Refused
// constructs ((+) joins, CONNECT BY, MERGE) and malformed text raise
// EDatabaseError naming the construct.
std::shared_ptr<const Translation> Translate(std::string_view oracleSql, sqlite3* db);

// Install the Oracle functions (NVL, DECODE, TO_CHAR, SYSDATE, USER, NEXTVAL
// support, ...) and connection settings (case-sensitive LIKE, no double-quoted
// string literals). Idempotent per connection.
void InstallDialect(sqlite3* db);

// Turn the connection's last error into an EDatabaseError with an Oracle code
// ("ORA-00942: table or view does not exist", ...). `rc` is the SQLite code.
[[noreturn]] void RaiseSqliteError(sqlite3* db, int rc, std::string_view context = {});

// ---- stand-in routines -----------------------------------------------------
// Stand-in PL/SQL routines are SQLite functions registered under a mangled
// name. `qualifiedName` is "SCHEMA.PACKAGE.FUNCTION" or "SCHEMA.FUNCTION" (any
// case); the translator rewrites calls of registered names, with or without
// parentheses, in expressions and as block statements (a procedure call in a
// block runs as SELECT of the function). nArgs -1 takes any count.
using RoutineFn = void (*)(sqlite3_context*, int, sqlite3_value**);
void RegisterRoutine(sqlite3* db, std::string_view qualifiedName, int nArgs, RoutineFn fn,
                     void* userData = nullptr);
bool IsRoutine(std::string_view qualifiedName);
std::string MangledRoutineName(std::string_view qualifiedName);

// ---- table routines ----------------------------------------------------------
// A stand-in pipelined function: TABLE(SCHEMA.PACKAGE.FUNCTION(args)) in a
// FROM clause reads the rows it gives. It is an eponymous virtual table of
// SQLite under the mangled name, its arguments hidden columns. `columns` are
// "NAME TYPE" (the type as the DDL writes it: NUMBER, VARCHAR2, DATE), in
// the order the rows give them; a date is its day number. The function is
// called once per use with its arguments (as SQLite values) and fills
// `rows`; it raises zanto::Exception (an "ORA-nnnnn: ..." text passes as it
// is) to fail the statement. A call with another argument count than nArgs
// is refused when the statement is translated.
using TableCell = std::variant<std::monostate, long long, double, std::string>;
using TableRows = std::vector<std::vector<TableCell>>;
using TableRoutineFn = std::function<void(sqlite3* db, int argc, sqlite3_value** argv, TableRows& rows)>;
void RegisterTableRoutine(sqlite3* db, std::string_view qualifiedName, std::vector<std::string> columns,
                          int nArgs, TableRoutineFn fn);
bool IsTableRoutine(std::string_view qualifiedName);

// ---- database links ----------------------------------------------------------
// Per connection, which attached database plays a database link. Through
// link L: SCHEMA.TABLE@L is the table SCHEMA__TABLE of `database` (the
// schema before the name, as the shared schemas' database keeps them; an
// unqualified name is `defaultSchema`'s); SCHEMA.PACKAGE.ROUTINE@L(...) is
// the routine registered as "SCHEMA.PACKAGE.ROUTINE@L" (RegisterRoutine);
// SCHEMA.SEQ.NEXTVAL@L and CURRVAL@L draw from `database`'s own
// ORA_SEQUENCE (CreateSequence(db, "SCHEMA.SEQ@L") makes one), its
// high-water mark kept across a rollback as a local one's. `database` empty
// is a loopback: the objects are the local ones. A link the connection has
// not registered raises ORA-02019 when a statement naming it is translated.
struct DatabaseLink {
    std::string database;
    std::string defaultSchema = "ZANTO";
};
void RegisterDatabaseLink(sqlite3* db, std::string_view link, DatabaseLink target);
// Null when the connection has no such link.
const DatabaseLink* FindDatabaseLink(sqlite3* db, std::string_view link);

// ---- sessions --------------------------------------------------------------
// Per-connection session state that stand-ins and functions share: the user,
// the current company and free-form values. Created by InstallDialect.
struct Session {
    std::string user = "ZANTO";
    int uid = 1;
    // SYS_CONTEXT('USERENV', 'SESSIONID'): never the same for two connections
    // of one process, and unlikely to meet one of another process (the
    // process id is part of it), since rows of shared tables are told apart by it.
    long long id = 0;
    std::vector<std::pair<std::string, std::string>> values; // package state by name
    std::string get(std::string_view key) const;
    void set(std::string_view key, std::string value);
    // Nonzero while a read-only statement run through the query layer steps,
    // and then never the same for two runs: a stand-in may keep what it read
    // for the run (`runMemos`, by package), as long as the connection's change
    // count (sqlite3_total_changes64) stays as it was, since only a routine's
    // own write can change the data under such a run.
    std::uint64_t readRun = 0;
    std::vector<std::pair<std::string, std::shared_ptr<void>>> runMemos;
};
Session& SessionOf(sqlite3* db);

// Sequences are rows of the table ORA_SEQUENCE(NAME, LAST_VALUE, INCREMENT_BY)
// in the main database, NAME "SCHEMA.SEQUENCE" upper case ("SCHEMA.SEQUENCE@LINK":
// the link's database's table). NEXTVAL is not
// given back by a rollback: the high-water mark is kept per connection and
// rewritten after a rollback by FlushSequences.
// An existing sequence keeps its counter (installing twice draws on).
// "CREATE SEQUENCE X START WITH n INCREMENT BY m" and "DROP SEQUENCE X"
// through Translate do the same.
void CreateSequence(sqlite3* db, std::string_view qualifiedName, long long start = 1,
                    long long increment = 1);
void FlushSequences(sqlite3* db);

// ---- schemas sharing one database -----------------------------------------
// SQLite attaches at most ten databases to a connection. The small schemas
// are therefore not attached each under its own name: they live together in
// one attached database, kSharedSchemaDatabase, where the table (view,
// index) SCHEMA.NAME is named SCHEMA__NAME. The translator writes every
// ZANTO_PEC.TABELA as "ZANTO_MISC"."ZANTO_PEC__TABELA" AS "TABELA", so
// TABELA.COL and ZANTO_PEC.TABELA.COL keep naming its columns; sequences
// (rows of ORA_SEQUENCE) and stand-in routines (functions) keep their
// qualified names. A table of a shared schema has no unqualified name.
inline constexpr std::string_view kSharedSchemaDatabase = "ZANTO_MISC";
const std::vector<std::string>& SharedSchemas();
bool IsSharedSchema(std::string_view schema); // any letter case
// "ZANTO_PEC", "TABELA" -> "ZANTO_PEC__TABELA".
std::string SharedObjectName(std::string_view schema, std::string_view name);
// SQLite text that names the shared schemas' objects as Oracle does, rewritten
// for the shared database: SCHEMA.NAME becomes ZANTO_MISC.SCHEMA__NAME, and
// the table after ON of a CREATE INDEX or CREATE TRIGGER of such a schema
// becomes SCHEMA__TABLE. For the stand-in's own statements and DDL, which do
// not go through Translate.
std::string MapSharedSchemas(std::string_view sqliteSql);

} // namespace zanto::db
