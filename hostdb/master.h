// The master database stand-in: the database behind the Oracle database link
// MASTER, played by one more attached file.
//
// AttachMaster attaches it as MASTER (SQLite's sixth attachment), creates
// what its DDL (hostdb/sql/MASTER.sql) lacks, and registers on the connection
// the link (SCHEMA.TABLE@MASTER is MASTER.SCHEMA__TABLE, sequences are rows
// of the master's own ORA_SEQUENCE), the master-side stand-ins
// ("...@MASTER") and the TEMP triggers that refuse a write to the master's
// box and item tables outside its replication mode. Nothing uses WAL: with
// the rollback journal one transaction over the main file, the schemas and
// the master is atomic.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace zanto::hostdb {

inline constexpr std::string_view kMasterDatabase = "MASTER";

// Where the master lives for a main database opened as `mainName`:
// "/x/demo.db" gives "/x/demo.db.MASTER", an in-memory main ":memory:".
std::string MasterLocation(std::string_view mainName);

// Attaches the master at `path` (empty: MasterLocation of the main file) when
// it is not attached yet, and installs it on the connection as above.
// Idempotent; a connection copied with the master attached runs it too. Not
// inside a transaction (SQLite refuses ATTACH there). Raises EDatabaseError.
// `readOnly`: attached read-only as it is (nothing of the DDL is added), so
// only a write through the link is refused.
void AttachMaster(sqlite3* db, const std::string& path = {}, bool readOnly = false);

// The master's own tables, as the file holds them (what tells a master file
// from another database).
const std::vector<std::string>& MasterTables();

// The session's replication mode, switched by ZANTO.PKG_RPL.ENABLE_ and
// DISABLE_REPLICATION_MODE locally and through the link.
enum class Lado { Local, Master };
bool ReplicationMode(sqlite3* db, Lado lado);

} // namespace zanto::hostdb
