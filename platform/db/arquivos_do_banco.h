// The files a connection holds open: what an output must never be.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace zanto::db {

// The file of the main database and of every attached one (an in-memory or
// temporary database has none), as SQLite names them.
std::vector<std::string> ArquivosDoBanco(sqlite3* handle);

} // namespace zanto::db
