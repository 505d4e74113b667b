/*
 * Lists the file path of each database attached to a SQLite connection, leaving out any for which
 * SQLite reports no path or an empty one.
 */
#include "platform/db/arquivos_do_banco.h"

namespace zanto::db {

std::vector<std::string> ArquivosDoBanco(sqlite3* handle) {
    std::vector<std::string> out;
    if (!handle) return out;
    for (int i = 0; const char* nome = sqlite3_db_name(handle, i); ++i) {
        const char* arquivo = sqlite3_db_filename(handle, nome);
        if (arquivo && *arquivo) out.emplace_back(arquivo);
    }
    return out;
}

} // namespace zanto::db
