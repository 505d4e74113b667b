// Which sessions of the stand-in are still there. A session id is the
// process number times a million plus a serial (oracle_dialect.cpp). Each
// session of a database file holds an advisory lock on its own byte (at its
// id) of the file `<database>.SESSOES` for as long as its connection is open,
// and that lock is its claim on the id: a connection whose id another live
// process holds (a process of another PID namespace) draws another id;
// the kernel drops the lock when the process ends however it ends, so another
// process tells a live session from a dead one without reading /proc (which
// another user's process, a /proc mounted with hidepid or another PID
// namespace would hide).
#pragma once

#include <sqlite3.h>

#include <string>

namespace zanto::hostdb {

// This process's start, in clock ticks since boot; 0 when unknown (kept in
// the claim rows for whoever reads them).
long long InicioDoProcesso();
// Whether session `sessao` of the database of `db` still has its
// connection: in this process, one of the open connections; in another, its
// lock is held. A database without a file (in memory) is this process's
// alone. Session 0 is no one's. A lock file that cannot be read is taken as
// held: a title is never taken from a session that cannot be checked; so is
// a missing one, and every session once this process had to make the file
// again over other sessions' rows (their locks went with the old file).
bool SessaoViva(sqlite3* db, long long sessao);
// Takes the connection's session lock and counts the session as open until
// the connection closes. A lock that cannot be made is recorded, not raised:
// the connection still opens, and `ConfereSessaoPropria` refuses the work
// that needs it.
void RegistraSessaoViva(sqlite3* db);
// Raises, naming the reason, when the connection's session holds no lock of
// its own (its lock file could not be made, or another process holds it).
void ConfereSessaoPropria(sqlite3* db);
// Whether the connection's session id is its alone: it holds the id's lock,
// or the database is in memory (no other process reaches it).
bool SessaoPropria(sqlite3* db);
// The file of the database's session locks; empty for a database in memory.
std::string ArquivoDeSessoes(sqlite3* db);

} // namespace zanto::hostdb
