#include "hostdb/sessoes.h"

#include "platform/db/oracle_dialect.h"
#include "platform/io/folders.h"

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

namespace zanto::hostdb {
namespace {

// Never destroyed: connections held by other static objects close after this
// unit's statics are gone, and their close step still reaches the registry.
std::mutex& Mutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::multiset<long long>& Abertas() {
    static auto* s = new std::multiset<long long>;
    return *s;
}

void Fecha(void* p) {
    auto* sessao = static_cast<long long*>(p);
    {
        std::lock_guard lock(Mutex());
        auto it = Abertas().find(*sessao);
        if (it != Abertas().end()) Abertas().erase(it);
    }
    delete sessao;
}

void Nada(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

} // namespace

long long InicioDoProcesso() {
    static const long long inicio = io::InicioDoProcesso(getpid());
    return inicio;
}

bool SessaoViva(long long sessao, long long inicio) {
    if (sessao <= 0) return false;
    const long long pid = sessao / 1000000;
    if (pid == getpid()) {
        std::lock_guard lock(Mutex());
        return Abertas().count(sessao) > 0;
    }
    const long long agora = io::InicioDoProcesso(pid);
    return agora != 0 && (inicio == 0 || agora == inicio);
}

void RegistraSessaoViva(sqlite3* db) {
    const long long sessao = db::SessionOf(db).id;
    // Registering again replaces (and so closes) the earlier anchor first.
    auto* p = new long long(sessao);
    if (sqlite3_create_function_v2(db, "HOSTDB_SESSAO_VIVA", 0, SQLITE_UTF8, p, Nada, nullptr, nullptr,
                                   Fecha) != SQLITE_OK)
        return; // SQLite has run the destructor

    std::lock_guard lock(Mutex());
    Abertas().insert(sessao);
}

} // namespace zanto::hostdb
