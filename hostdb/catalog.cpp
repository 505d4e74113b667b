// The data dictionary view ALL_TAB_COLUMNS, answered from the stand-in's own
// schemas. SQLite lets only a TEMP view span attached databases, so it is
// made per connection, beside the routines. Columns are read at query time
// (pragma_table_info), so tables created later are listed too. A table of
// the shared database (ZANTO_MISC.ZANTO_PEC__ACERTO) is listed under its
// schema and name (ZANTO_PEC, ACERTO).
#include "hostdb/standin.h"

#include "hostdb/hostdb.h"
#include "hostdb/sqlite_util.h"
#include "platform/db/oracle_dialect.h"

#include <string>

namespace zanto::hostdb {

void InstallCatalog(sqlite3* db) {
    std::string sql = "CREATE TEMP VIEW IF NOT EXISTS ALL_TAB_COLUMNS AS\n";
    bool first = true;
    for (const std::string& schema : Schemas()) {
        if (!IsAttached(db, schema)) continue;
        if (!first) sql += "UNION ALL\n";
        first = false;
        const bool shared = schema == db::kSharedSchemaDatabase;
        const std::string owner = shared ? "SUBSTR(M.NAME, 1, INSTR(M.NAME, '__') - 1)" : "'" + schema + "'";
        const std::string table = shared ? "SUBSTR(M.NAME, INSTR(M.NAME, '__') + 2)" : "M.NAME";
        sql += "SELECT " + owner + " AS OWNER, " + table + " AS TABLE_NAME, UPPER(P.NAME) AS COLUMN_NAME, " +
               "UPPER(P.TYPE) AS DATA_TYPE, P.CID + 1 AS COLUMN_ID\n" + "FROM \"" + schema +
               "\".SQLITE_MASTER M JOIN PRAGMA_TABLE_INFO(M.NAME, '" + schema + "') P\n" +
               "WHERE M.TYPE IN ('table', 'view') AND M.NAME NOT LIKE 'sqlite_%'" +
               (shared ? " AND INSTR(M.NAME, '__') > 0" : "") + "\n";
    }
    if (first) return;
    Exec(db, sql);
}

} // namespace zanto::hostdb
