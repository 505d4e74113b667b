// The translator proper: Oracle statement text in, SQLite steps out.
//
// A small recursive-descent parser over the tokens of dialect_lexer.h. It
// understands the statements the system writes (queries, INSERT, UPDATE,
// DELETE, anonymous blocks of those and of routine calls, COMMIT, SET ROLE,
// sequence and view DDL) and passes other DDL through with its names
// folded. Expressions are parsed with Oracle's precedence and re-emitted
// with the functions of dialect_functions.h in place of Oracle's.
#pragma once

#include "platform/db/oracle_dialect.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto::db::dialect {

struct TranslateResult {
    Translation translation;
    // False when a table's columns could not be read (no connection, or a
    // table that does not exist yet): the hints may be incomplete, so the
    // result is not worth caching for good.
    bool schemaComplete = true;
    // The database links the text names, each with the database that played
    // it: the translation holds for a connection whose links say the same.
    std::vector<std::pair<std::string, std::string>> links;
};

// What a table routine gives: its argument count and its columns (name,
// declared type), in order.
struct TableRoutineShape {
    int nArgs = 0;
    std::vector<std::pair<std::string, std::string>> columns;
};

// What the translator asks of the registry and of the connection; each
// answers for upper-case names.
struct Lookups {
    std::function<bool(const std::string&)> isRoutine;
    std::function<std::optional<TableRoutineShape>(const std::string&)> tableRoutine;
    std::function<std::optional<DatabaseLink>(const std::string&)> link;
};

TranslateResult TranslateStatement(std::string_view oracleSql, sqlite3* db, const Lookups& lookups);

// Name the function (or table) of a registered routine is created under:
// dots become "__", a link's "@" becomes "__AT__".
std::string MangleRoutine(std::string_view qualifiedUpper);
// "CREATE TABLE x(...)" a table routine declares to SQLite: its columns,
// then its arguments as hidden columns.
std::string TableRoutineDeclaration(const TableRoutineShape& shape);

} // namespace zanto::db::dialect
