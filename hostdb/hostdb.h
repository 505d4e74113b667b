// The host database stand-in: the host's Oracle database played by SQLite.
//
// The large Oracle schemas are attached databases under their own names
// (ZANTO, ZANTO_FIN, ...), the small ones share the attached database
// db::kSharedSchemaDatabase (oracle_dialect.h); DUAL exists in main and in ZANTO; sequences live in the
// dialect layer's ORA_SEQUENCE table; the stored packages the system calls
// are SQLite functions registered through the dialect layer. Only the host
// harness, the demo tool and the tests use this; the plug-in never installs it.
#pragma once

#include "platform/core/datetime.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace zanto::hostdb {

// The attached databases, in attach order: the schemas of their own, then
// the one the shared schemas (db::SharedSchemas) live in.
const std::vector<std::string>& Schemas();

// Where schema `schema` lives for a main database opened as `mainName`:
// "/x/demo.db" gives "/x/demo.db.ZANTO_FIN"; an in-memory main (empty name or
// ":memory:") gives ":memory:"; a URI "file:x?mode=memory&cache=shared" gives
// "file:x.ZANTO_FIN?mode=memory&cache=shared", so that a second connection to
// the same shared-cache database finds the same schemas.
std::string SchemaLocation(std::string_view mainName, std::string_view schema);

// Attaches the schemas that are not attached yet, beside the main database
// (see SchemaLocation). `mainName` empty: the main file's own name, or
// ":memory:" for an in-memory main. Not inside a transaction (SQLite refuses
// ATTACH there).
void AttachSchemas(sqlite3* db, std::string_view mainName = {});

// Why the file `path` cannot be the database `schema` ("main", one of
// Schemas()) of this layout: empty when it is an SQLite database holding at
// least one of that schema's tables and passing PRAGMA quick_check. Else the
// reason: "is empty", "is not a database", "is cut short", "holds none of the
// tables of <schema>", "is damaged (...)", or kFileInUse when another program
// holds the file locked past `waitMs`. Changes nothing but a hot journal a
// killed writer left, which is rolled back first (as any writer's first read
// would) where the file may be written. A missing file is the caller's to tell.
std::string SchemaFileProblem(const std::string& path, std::string_view schema, int waitMs = 30000);
// The same for a file that must hold at least one of `tables`.
std::string DatabaseFileProblem(const std::string& path, const std::vector<std::string>& tables,
                                std::string_view what, int waitMs = 30000);
// How a file problem held by another program's lock begins.
inline constexpr std::string_view kFileInUse = "is in use by another program";

// Prepares a connection: installs the dialect, attaches the schemas, creates
// the missing tables, columns, indexes, views and sequences of the DDL files
// (an older database gains what newer DDL adds; nothing is dropped), fills the
// DUAL rows and registers the stand-in routines on this connection. A file
// beside the main file that still holds a shared schema of its own (an older
// layout) has its tables moved into the shared database and is renamed
// "<file>.moved".
// Idempotent. Raises EDatabaseError.
void Install(sqlite3* db, std::string_view mainName = {});

// What lives per connection and not in the files: the stand-in routines and
// the TEMP triggers on ZANTO_FIN.TITULO_RECEBER (creator, creation date, a
// manual title's pending state) and ZANTO.ZANTO_SESSION (the writing
// session's SESSAO). Install runs it; a connection that gets its
// schemas some other way (a copy of a seeded database) runs it itself.
void InstallSessionObjects(sqlite3* db);

// Opens (creating when missing) and installs. `path` may be a file name, a
// "file:" URI or ":memory:". The caller closes the handle with sqlite3_close.
sqlite3* OpenDatabase(const std::string& path);

// True when the database holds no company yet (the demo data is not loaded).
bool IsEmpty(sqlite3* db);

// Loads the demo data set in one transaction, its dates placed for the
// server clock's day or `day` (hostdb/demo.h). On a database that already
// holds it the keys collide and nothing is loaded (EDatabaseError).
void LoadDemo(sqlite3* db);
void LoadDemo(sqlite3* db, TDateTime day);

// ---- session state the stand-ins keep per connection ----------------------

// The company set by ZANTO.PKG_ZANTO.SET_EMPRESA; 0 when none was set.
int CurrentCompany(sqlite3* db);

// An accounting inconsistency waiting in the session for
// ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA. Like the package
// state it stands for, it survives a rollback of the transaction that found it.
struct Inconsistencia {
    int codigoEmpresa = 0;
    TDateTime data;
    std::string chave;
    std::string especie;
    std::string documento;
    std::string descricaoErro;
};
void AddPendingInconsistency(sqlite3* db, const Inconsistencia& item);
std::vector<Inconsistencia> PendingInconsistencies(sqlite3* db);

} // namespace zanto::hostdb
