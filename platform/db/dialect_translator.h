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
#include <string>
#include <string_view>

namespace zanto::db::dialect {

struct TranslateResult {
    Translation translation;
    // False when a table's columns could not be read (no connection, or a
    // table that does not exist yet): the hints may be incomplete, so the
    // result is not worth caching for good.
    bool schemaComplete = true;
};

// `isRoutine` answers for upper-case qualified names.
TranslateResult TranslateStatement(std::string_view oracleSql, sqlite3* db,
                                   const std::function<bool(const std::string&)>& isRoutine);

// Name the function of a registered routine is created under.
std::string MangleRoutine(std::string_view qualifiedUpper);

} // namespace zanto::db::dialect
