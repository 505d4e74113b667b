// The floor a list's stand-in calls are measured against (benchmarks): the
// same statement with each stand-in call replaced by a column precomputed
// into a table, so the two differ only in what the calls cost.
#pragma once

#include "platform/core/variant.h"

#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>

namespace zanto::hostdb::testing {

// The rows a call's first argument names: "T.CODIGO_INDICE" is a call on the
// rows of alias T, which are the rows of `table` told apart by `key`.
struct CallRows {
    std::string table; // "ZANTO_FIN.TITULO_PAGAR"
    std::string key;   // "SEQUENCIAL_TITULO_PAGAR"
};

// Finds every stand-in call in `sql` (its first argument "ALIAS.COLUMN"),
// computes each distinct call once for every row of its alias's table into
// the table PLANO_<ALIAS> of the main database (key K, one column per call),
// and gives back `sql` with each call read from there by the row's key.
// `param` gives the value of each :NAME the calls use. Runs on the component
// "Data_Base".
std::string PlainColumns(sqlite3* db, const std::string& sql, const std::map<std::string, CallRows>& aliases,
                         const std::function<Variant(const std::string&)>& param);

} // namespace zanto::hostdb::testing
