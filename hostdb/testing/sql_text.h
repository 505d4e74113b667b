// Test helpers over a raw connection: run a statement, read one value as
// text. A failing statement fails the running test with SQLite's message;
// nothing here goes through the dialect layer, except that the tables of the
// shared schemas are named as Oracle names them (db::MapSharedSchemas).
#pragma once

#include "platform/db/oracle_dialect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace zanto::hostdb::testing {

inline void ExecSql(sqlite3* handle, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(handle, db::MapSharedSchemas(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (err ? err : "?");
        sqlite3_free(err);
    }
}

// The first column of the first row as text; "<none>" without a row,
// "<null>" for Null, "<error>" when the statement does not prepare.
inline std::string FirstAsText(sqlite3* handle, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, db::MapSharedSchemas(sql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
        return "<error>";
    }
    std::string out = "<none>";
    if (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            out = "<null>";
        } else {
            // Byte for byte: a stored file may hold NUL bytes.
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
            out.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        }
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace zanto::hostdb::testing
