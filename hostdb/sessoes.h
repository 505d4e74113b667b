// Which sessions of the stand-in are still there. A session id is the
// process number times a million plus a serial (oracle_dialect.cpp), so a
// row that names a session tells whose process it was; the process's start
// (from /proc) tells a live one from a later process given the same number.
#pragma once

#include <sqlite3.h>

namespace zanto::hostdb {

// This process's start, in clock ticks since boot; 0 when unknown.
long long InicioDoProcesso();
// Whether session `sessao`, whose process started at `inicio` (0: not
// recorded), still has its connection: in this process, one of the open
// connections; in another, that process is running and started then.
// Session 0 is no one's.
bool SessaoViva(long long sessao, long long inicio);
// Counts the connection's session as open until the connection closes.
void RegistraSessaoViva(sqlite3* db);

} // namespace zanto::hostdb
