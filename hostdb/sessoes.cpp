#include "hostdb/sessoes.h"

#include "platform/db/oracle_dialect.h"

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

// Field 22 of /proc/<pid>/stat, read past the command's name (which may hold
// blanks and parentheses); 0 when the process is not there.
long long Inicio(long long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    if (!in || !std::getline(in, linha)) return 0;
    const auto fim = linha.rfind(')');
    if (fim == std::string::npos) return 0;
    std::istringstream resto(linha.substr(fim + 1));
    std::string campo;
    for (int i = 3; i <= 22; ++i)
        if (!(resto >> campo)) return 0;
    try {
        return std::stoll(campo);
    } catch (...) {
        return 0;
    }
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
    static const long long inicio = Inicio(getpid());
    return inicio;
}

bool SessaoViva(long long sessao, long long inicio) {
    if (sessao <= 0) return false;
    const long long pid = sessao / 1000000;
    if (pid == getpid()) {
        std::lock_guard lock(Mutex());
        return Abertas().count(sessao) > 0;
    }
    const long long agora = Inicio(pid);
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
