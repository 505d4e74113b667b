#include "hostdb/sessoes.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/session_id.h"
#include "platform/io/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace zanto::hostdb {
namespace {

struct Ancora {
    long long sessao = 0;
    int fd = -1;      // the lock file; the session's byte locked while the connection is open
    std::string erro; // why no lock is held, when none is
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
    if (ancora->fd >= 0) ::close(ancora->fd); // the kernel drops the lock
    delete ancora;
}

void Nada(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

// Each session's lock is one byte of the file, at the session's id: the lock
// belongs to the open file (not the process), so the connections of one
// process hold theirs apart, and it goes when the file is closed or the
// process ends.
struct flock Byte(long long sessao, short tipo) {
    struct flock l {};
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_start = static_cast<off_t>(sessao);
    l.l_len = 1;
    return l;
}

// The lock files this process had to make while the database had claims or
// scratch rows of other sessions: their sessions' locks (held on the file
// that went) cannot be seen, so none of them is taken for dead in this run.
std::set<std::string>& FeitosSobreSessoes() {
    static auto* s = new std::set<std::string>;
    return *s;
}

// Whether rows of any session are in the database (a question that cannot be
// asked is taken as no: there is then nothing to take over either).
bool HaLinhasDeSessoes(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    const bool ha =
        sqlite3_prepare_v2(db,
                           "SELECT EXISTS (SELECT 1 FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA) "
                           "OR EXISTS (SELECT 1 FROM ZANTO.CLAUSULA_IN_SESSAO)",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return ha;
}

// The file is made as open as the database file is, so that every user who
// may write the database may record a session in it; it is made once and
// kept. The session's id is claimed by its byte's lock: an id another live
// process holds (a process of another PID namespace with this one's number)
// is given up for a new one.
void TomaTrava(sqlite3* sqlite, const std::string& banco, Ancora& a) {
    const std::string arquivo = banco + ".SESSOES";
    int fd = ::open(arquivo.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 && HaLinhasDeSessoes(sqlite)) {
            std::lock_guard lock(Mutex());
            FeitosSobreSessoes().insert(arquivo);
        }
        if (fd < 0 && errno == EEXIST) fd = ::open(arquivo.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        a.erro = arquivo + ": " + std::strerror(errno);
        return;
    }
    struct stat st {
    }, db{};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        a.erro = arquivo + " is not a file";
        ::close(fd);
        return;
    }
    if (st.st_uid == ::geteuid() && ::stat(banco.c_str(), &db) == 0) ::fchmod(fd, (db.st_mode & 0666) | 0600);
    // A checker never locks; an id another process holds is drawn again.
    for (int tentativa = 0;; ++tentativa) {
        struct flock l = Byte(a.sessao, F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &l) == 0) break;
        const int e = errno;
        if ((e != EAGAIN && e != EACCES) || tentativa >= 1000) {
            a.erro = (e == EAGAIN || e == EACCES) ? "no session id free of another process (" + arquivo + ")"
                                                  : arquivo + ": " + std::strerror(e);
            ::close(fd);
            return;
        }
        a.sessao = db::NewSessionId();
        db::SessionOf(sqlite).id = a.sessao;
    }
    a.fd = fd;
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

std::string ArquivoDeSessoes(sqlite3* db) {
    const char* arquivo = sqlite3_db_filename(db, "main");
    if (!arquivo || !*arquivo) return {};
    return std::string(arquivo) + ".SESSOES";
}

bool SessaoViva(sqlite3* db, long long sessao) {
    if (sessao <= 0) return false;
    const std::string arquivo = ArquivoDeSessoes(db);
    if (arquivo.empty()) {
        std::lock_guard lock(Mutex());
        return Abertas().count(sessao) > 0;
    }
    {
        std::lock_guard lock(Mutex());
        if (FeitosSobreSessoes().count(arquivo)) return true;
    }
    // This process's sessions too: their locks are on the file as well. A
    // missing file tells nothing of the runs that hold the one that went.
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return true;
    struct flock l = Byte(sessao, F_WRLCK);
    const int rc = ::fcntl(fd, F_OFD_GETLK, &l);
    ::close(fd);
    return rc != 0 || l.l_type != F_UNLCK;
}

void RegistraSessaoViva(sqlite3* db) {
    auto* a = new Ancora;
    a->sessao = db::SessionOf(db).id;
    if (Ancora* ja = AncoraDe(db)) {
        // Registering again replaces the earlier anchor: the same open file,
        // so the session's lock stays.
        a->fd = ja->fd >= 0 ? ::fcntl(ja->fd, F_DUPFD_CLOEXEC, 0) : -1;
        a->erro = ja->erro;
        if (ja->fd >= 0 && a->fd < 0) a->erro = std::strerror(errno);
    } else {
        const char* arquivo = sqlite3_db_filename(db, "main");
        if (arquivo && *arquivo) TomaTrava(db, arquivo, *a);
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

bool SessaoPropria(sqlite3* db) {
    Ancora* a = AncoraDe(db);
    // In memory, no other process can reach the database: no lock to hold.
    return a && a->erro.empty();
}

} // namespace zanto::hostdb
