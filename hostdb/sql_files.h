// The DDL and demo files of hostdb/sql, compiled in (see embed_sql.cmake).
#pragma once

#include <cstddef>

namespace zanto::hostdb {

struct EmbeddedSql {
    const char* name; // file name without extension: "main", "ZANTO_FIN", "demo"
    const char* text;
};

extern const EmbeddedSql kEmbeddedSql[];
extern const std::size_t kEmbeddedSqlCount;

} // namespace zanto::hostdb
