#include "hostdb/sessoes.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/io/folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zanto::hostdb {
namespace {

struct Ancora {
    long long sessao = 0;
    int fd = -1;         // the lock file, held while the connection is open
    std::string caminho; // removed at the close
    std::string erro;    // why no lock is held, when none is
};

// Never destroyed: connections held by other static objects close after this
// unit's statics are gone, and their close step still reaches the registry.
std::mutex& Mutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::multimap<long long, Ancora*>& Abertas() {
    static auto* s = new std::multimap<long long, Ancora*>;
    return *s;
}

void Fecha(void* p) {
    auto* ancora = static_cast<Ancora*>(p);
    {
        std::lock_guard lock(Mutex());
        auto [de, ate] = Abertas().equal_range(ancora->sessao);
        for (auto it = de; it != ate; ++it)
            if (it->second == ancora) {
                Abertas().erase(it);
                break;
            }
    }
    if (ancora->fd >= 0) {
        // Removed while still held, so that no one takes over a name that is going.
        ::unlink(ancora->caminho.c_str());
        ::close(ancora->fd);
    }
    delete ancora;
}

void Nada(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

std::string ArquivoDaSessao(const std::string& pasta, long long sessao) {
    return pasta + "/" + std::to_string(sessao) + ".lock";
}

// The folder is made as open as the database file is, so every user who may
// write the database may record a session; sticky when others may write in it.
std::string CriaPasta(const std::string& banco, const std::string& pasta) {
    struct stat st {};
    if (::lstat(pasta.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return pasta + " is not a folder";
        return {};
    }
    mode_t modo = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;
    struct stat db {};
    if (::stat(banco.c_str(), &db) == 0) {
        if (db.st_mode & S_IWGRP) modo |= S_IWGRP | S_ISVTX;
        if (db.st_mode & S_IWOTH) modo |= S_IWOTH | S_ISVTX;
    }
    if (::mkdir(pasta.c_str(), modo) != 0 && errno != EEXIST) return pasta + ": " + std::strerror(errno);
    ::chmod(pasta.c_str(), modo); // past the umask
    return {};
}

void TomaTrava(const std::string& banco, Ancora& a) {
    const std::string pasta = banco + ".SESSOES";
    a.erro = CriaPasta(banco, pasta);
    if (!a.erro.empty()) return;
    a.caminho = ArquivoDaSessao(pasta, a.sessao);
    // A checker holds a file's lock only for an instant; a dead process's
    // file is taken over; another live session under this id is an error.
    for (int tentativa = 0; tentativa < 200; ++tentativa) {
        const int fd = ::open(a.caminho.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            a.erro = a.caminho + ": " + std::strerror(errno);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat aberto {
            }, agora{};
            // Removed by its closing owner in between: start over on the new file.
            if (::fstat(fd, &aberto) == 0 && ::stat(a.caminho.c_str(), &agora) == 0 &&
                aberto.st_dev == agora.st_dev && aberto.st_ino == agora.st_ino) {
                ::fchmod(fd, 0644);
                a.fd = fd;
                a.erro.clear();
                return;
            }
            ::close(fd);
            continue;
        }
        const int e = errno;
        ::close(fd);
        if (e != EWOULDBLOCK) {
            a.erro = a.caminho + ": " + std::strerror(e);
            return;
        }
        a.erro = "session " + std::to_string(a.sessao) + " is held by another process (" + a.caminho + ")";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Ancora* AncoraDe(sqlite3* db) {
    const long long sessao = db::SessionOf(db).id;
    std::lock_guard lock(Mutex());
    auto [de, ate] = Abertas().equal_range(sessao);
    return de == ate ? nullptr : de->second;
}

} // namespace

long long InicioDoProcesso() {
    static const long long inicio = io::InicioDoProcesso(getpid());
    return inicio;
}

std::string PastaDeSessoes(sqlite3* db) {
    const char* arquivo = sqlite3_db_filename(db, "main");
    if (!arquivo || !*arquivo) return {};
    return std::string(arquivo) + ".SESSOES";
}

bool SessaoViva(sqlite3* db, long long sessao) {
    if (sessao <= 0) return false;
    const std::string pasta = PastaDeSessoes(db);
    if (pasta.empty()) {
        std::lock_guard lock(Mutex());
        return Abertas().count(sessao) > 0;
    }
    // This process's sessions too: a session id of another PID namespace may
    // carry this process's number.
    const int fd = ::open(ArquivoDaSessao(pasta, sessao).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;
    const bool livre = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return !livre;
}

void RegistraSessaoViva(sqlite3* db) {
    auto* a = new Ancora;
    a->sessao = db::SessionOf(db).id;
    if (Ancora* ja = AncoraDe(db)) {
        // Registering again replaces the earlier anchor: its lock is the session's.
        a->fd = ::dup(ja->fd);
        a->caminho = ja->caminho;
        a->erro = ja->erro;
        if (ja->fd >= 0 && a->fd < 0) a->erro = std::strerror(errno);
        ja->caminho.clear();
    } else {
        const char* arquivo = sqlite3_db_filename(db, "main");
        if (arquivo && *arquivo) TomaTrava(arquivo, *a);
    }
    {
        std::lock_guard lock(Mutex());
        Abertas().emplace(a->sessao, a);
    }
    // SQLite runs Fecha when the connection closes, or now if this fails.
    sqlite3_create_function_v2(db, "HOSTDB_SESSAO_VIVA", 0, SQLITE_UTF8, a, Nada, nullptr, nullptr, Fecha);
}

void ConfereSessaoPropria(sqlite3* db) {
    Ancora* a = AncoraDe(db);
    std::string erro = a ? a->erro : "the session was not registered";
    if (!erro.empty()) throw EDatabaseError(20001, "hostdb: no lock of its own for this session: " + erro);
}

} // namespace zanto::hostdb
