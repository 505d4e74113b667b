/*
 * Reads text files line by line, writes outputs atomically through a temporary file renamed into
 * place, and manages a private temporary folder for each process. LeitorLinhas reads a regular
 * file byte by byte up to the size it had at open, ending lines at LF, CR, CRLF or CR CR LF and
 * dropping a final 0x1A. SaidaAtomica writes to a hidden temporary beside its target and renames
 * it only in Conclui; any failure or early destruction removes it. The private folder is tracked
 * in process-wide state under one mutex and exported through an environment variable, and an
 * object destroyed at exit removes it, sparing preserved files.
 */
#include "platform/io/arquivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <vector>

namespace zanto::io {

namespace fs = std::filesystem;

ELinhaLonga::ELinhaLonga(int numero, std::size_t limite)
    : EArquivo("a linha " + std::to_string(numero) + " passa de " + std::to_string(limite) + " caracteres"),
      linha(numero) {}

LeitorLinhas::LeitorLinhas(const std::string& caminho, std::size_t maxLinha)
    : caminho_(caminho), max_(maxLinha) {
    // Opened without blocking, so a FIFO with no writer does not hold us
    // here; only then is it known to be a regular file.
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EArquivo("Não foi possível abrir o arquivo \"" + caminho + "\": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EArquivo("\"" + caminho + "\" não é um arquivo comum");
    }
    // Reads block normally again now that the file is known to be regular; if F_GETFL fails, the
    // descriptor stays nonblocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    f_ = ::fdopen(fd, "rb");
    if (!f_) {
        const int erro = errno;
        ::close(fd);
        throw EArquivo("Não foi possível abrir o arquivo \"" + caminho + "\": " + std::strerror(erro));
    }
    // The size at open bounds every read: bytes appended later are never read, and a file that
    // shrinks ends at the short read.
    tamanho_ = restante_ = static_cast<std::size_t>(st.st_size);
}

LeitorLinhas::~LeitorLinhas() {
    if (f_) std::fclose(f_);
}

// Pushed-back bytes come out first, the last pushed first, and they do not count against
// restante_.
int LeitorLinhas::Byte() {
    if (!volta_.empty()) {
        const int c = volta_.back();
        volta_.pop_back();
        return c;
    }
    if (restante_ == 0) return EOF;
    const int c = getc_unlocked(f_);
    if (c == EOF) {
        if (std::ferror(f_))
            throw EArquivo("Não foi possível ler o arquivo \"" + caminho_ + "\": " + std::strerror(errno));
        restante_ = 0; // cut short while read
        return EOF;
    }
    --restante_;
    // 0x1A means end of file only as the very last byte of the size at open: for "A\x1A" of size
    // 2, 'A' is returned and then EOF; elsewhere 0x1A is returned as data.
    return restante_ == 0 && c == 0x1A ? EOF : c;
}

void LeitorLinhas::Devolve(int c) {
    if (c != EOF) volta_.push_back(c);
}

// Returns false only when no byte of a new line remains, so a file ending in a line break gives no
// empty last line; numero_ counts the lines returned and is what ELinhaLonga reports.
bool LeitorLinhas::Proxima(std::string& linha) {
    linha.clear();
    int c = Byte();
    if (c == EOF) return false;
    ++numero_;
    while (c != EOF && c != '\n' && c != '\r') {
        // Checked before the push, so a line of exactly max_ characters passes and the next
        // character throws.
        if (linha.size() == max_) throw ELinhaLonga(numero_, max_);
        linha.push_back(static_cast<char>(c));
        c = Byte();
    }
    // After a CR, a following LF or a CR LF belongs to the same break; any other bytes read ahead
    // are pushed back, e before d so d comes out first. For "a\r\rb": d is CR and e is 'b', so the
    // next line starts at that CR, giving an empty line and then "b".
    if (c != '\r') return true;
    const int d = Byte();
    if (d == '\n' || d == EOF) return true;
    if (d == '\r') {
        const int e = Byte();
        if (e == '\n') return true;
        Devolve(e);
    }
    Devolve(d);
    return true;
}

// Applies the same break rules as Proxima to text already in memory, with no length limit: "a\n"
// gives just "a", "\r\r\n" gives one empty line, and a last line with no break is kept.
std::vector<std::string> DividirLinhas(std::string_view conteudo) {
    if (!conteudo.empty() && conteudo.back() == '\x1A') conteudo.remove_suffix(1);
    std::vector<std::string> linhas;
    std::size_t i = 0;
    while (i < conteudo.size()) {
        const std::size_t j = conteudo.find_first_of("\r\n", i);
        if (j == std::string_view::npos) {
            linhas.emplace_back(conteudo.substr(i));
            break;
        }
        linhas.emplace_back(conteudo.substr(i, j - i));
        i = j + 1;
        if (conteudo[j] != '\r') continue;
        if (conteudo.substr(i, 1) == "\n")
            ++i;
        else if (conteudo.substr(i, 2) == "\r\n")
            i += 2;
    }
    return linhas;
}

namespace {

// Set only by DefineFalhaDeGravacao; null means that no stage of SaidaAtomica fails on purpose.
FalhaDeGravacao g_falha = nullptr;

// The errno a test injects at `etapa`, else 0.
int FalhaInjetada(std::string_view etapa) { return g_falha ? g_falha(etapa) : 0; }

// Stops at one character, so "/" stays the root rather than becoming empty.
std::string SemBarraFinal(std::string p) {
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

} // namespace

void DefineFalhaDeGravacao(FalhaDeGravacao falha) { g_falha = falha; }

// Returns empty both when the path does not exist and when it is a regular file; stat follows
// links, so a link to a regular file counts as regular.
std::string TipoNaoComum(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "a special file";
}

// Refuses an output that would land on a protected database file or on its -journal, -wal or -shm
// companions, and one that is not a regular file or sits in a folder that is missing, not writable
// or full. Each name is compared by resolved path and, when the output exists, by device and
// inode, so another spelling or a hard link of the same file is still caught.
void ConfereSaida(const std::string& saida, const std::vector<std::string>& protegidos) {
    auto recusa = [&](const std::string& porque) { throw EArquivo("--saida: " + saida + " " + porque); };
    if (saida.empty()) throw EArquivo("--saida: an empty name is no file");
    std::error_code ec;
    // weakly_canonical resolves the parts that exist and keeps the rest, so an output not yet
    // created still compares by path.
    const fs::path alvo = fs::weakly_canonical(fs::absolute(saida, ec), ec);
    if (ec) recusa(std::string("cannot be resolved: ") + ec.message());
    struct stat stAlvo {};
    const bool existe = ::stat(saida.c_str(), &stAlvo) == 0;
    for (const std::string& p : protegidos) {
        if (p.empty()) continue;
        for (const char* junto : {"", "-journal", "-wal", "-shm"}) {
            const std::string arquivo = p + junto;
            std::error_code ec2;
            const fs::path nome = fs::weakly_canonical(fs::absolute(arquivo, ec2), ec2);
            struct stat st {};
            const bool mesmo =
                (!ec2 && nome == alvo) || (existe && ::stat(arquivo.c_str(), &st) == 0 &&
                                           st.st_dev == stAlvo.st_dev && st.st_ino == stAlvo.st_ino);
            if (mesmo) recusa("is the database's file " + arquivo + ", not an output");
        }
    }
    // The resolved path is added only when it differs from the name as given, trailing slashes
    // taken off.
    if (const std::string tipo = TipoNaoComum(saida); !tipo.empty())
        recusa("is " + tipo + ", not a file" +
               (alvo.string() != SemBarraFinal(saida) ? " (" + alvo.string() + ")" : ""));
    const fs::path pasta = alvo.has_parent_path() ? alvo.parent_path() : fs::path(".");
    if (!fs::is_directory(pasta, ec))
        throw EArquivo("--saida: the folder " + pasta.string() + " does not exist");
    if (::access(pasta.c_str(), W_OK | X_OK) != 0)
        throw EArquivo("--saida: the folder " + pasta.string() + " cannot be written");
    // Not one block free there (for this user): no output can be written, so
    // the job stops before its work. A filesystem that reports no blocks at
    // all says nothing; a write that fails later is the writer's to report.
    struct statvfs sv {};
    // Root may use the blocks reserved for it, hence f_bfree; other users count only f_bavail.
    if (::statvfs(pasta.c_str(), &sv) == 0 && sv.f_blocks > 0 &&
        (::geteuid() == 0 ? sv.f_bfree : sv.f_bavail) == 0)
        recusa("cannot be written: the folder " + pasta.string() + " is full");
}

// Creating the temporary in the target's own folder keeps the final rename on one filesystem.
SaidaAtomica::SaidaAtomica(std::string destino) : destino_(std::move(destino)) {
    if (const std::string tipo = TipoNaoComum(destino_); !tipo.empty())
        throw EArquivo("Não foi possível gravar o arquivo \"" + destino_ + "\": não é um arquivo comum");
    const fs::path alvo(destino_);
    const fs::path pasta = alvo.has_parent_path() ? alvo.parent_path() : fs::path(".");
    // The temporary name holds as much of the target's as a name may: a
    // target of the longest name must still be writable.
    std::string base = alvo.filename().string();
    // The 14 characters are a leading dot (1), a dot before the suffix (1), eight hex digits (8)
    // and ".tmp" (4), so the whole name fits within 255.
    constexpr std::size_t kMaximo = 255 - 14; // ".", "." + eight digits, ".tmp"
    if (base.size() > kMaximo) {
        base.resize(kMaximo);
        // Cutting may split a UTF-8 character: trailing continuation bytes (10xxxxxx) are dropped,
        // then the lead byte (11xxxxxx) they followed.
        while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80)
            base.pop_back();
        if (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0xC0) base.pop_back();
    }
    std::random_device rd;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        char sufixo[16];
        std::snprintf(sufixo, sizeof sufixo, "%08x", static_cast<unsigned>(rd()));
        const fs::path candidato = pasta / ("." + base + "." + sufixo + ".tmp");
        // O_EXCL never opens a name that already exists; EEXIST tries a new random suffix, up to
        // 100 times.
        const int fd = ::open(candidato.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Falha(std::strerror(errno));
        }
        // Recorded before fdopen, so the Falha that follows a failed fdopen also unlinks the file
        // just created.
        temporario_ = candidato.string();
        f_ = ::fdopen(fd, "wb");
        if (!f_) {
            const int erro = errno;
            ::close(fd);
            Falha(std::strerror(erro));
        }
        return;
    }
    Falha("nenhum nome temporário livre na pasta");
}

SaidaAtomica::~SaidaAtomica() { Descarta(); }

// Can be called any number of times; closing errors are ignored, since the contents are being
// thrown away.
void SaidaAtomica::Descarta() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
    if (!temporario_.empty()) ::unlink(temporario_.c_str());
    temporario_.clear();
}

void SaidaAtomica::Falha(const std::string& causa) {
    Descarta();
    throw EArquivo("Não foi possível gravar o arquivo \"" + destino_ + "\": " + causa);
}

void SaidaAtomica::Escreve(std::string_view bytes) {
    if (!f_) Falha("o arquivo já foi fechado");
    // The injected stage "escrita" fails the write as the real errno would, removing the
    // temporary.
    if (const int erro = FalhaInjetada("escrita")) Falha(std::strerror(erro));
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) Falha(std::strerror(errno));
}

void SaidaAtomica::Conclui() {
    if (!f_) Falha("o arquivo já foi fechado");
    // What sits in the buffer reaches the disk here: a full disk shows in the
    // flush or the fsync, and then nothing is renamed.
    int erro = FalhaInjetada("descarga");
    // A failed flush may leave errno at zero; EIO then stands in, so the failure is never lost.
    if (erro == 0 && std::fflush(f_) != 0) erro = errno ? errno : EIO;
    // A file replaced keeps its mode: who could read it still can, and no one
    // more (the temporary file has the umask's).
    if (struct stat antigo{}; erro == 0 && ::stat(destino_.c_str(), &antigo) == 0 &&
                              S_ISREG(antigo.st_mode) && ::fchmod(::fileno(f_), antigo.st_mode & 0777) != 0)
        erro = errno;
    if (erro == 0) erro = FalhaInjetada("fsync");
    if (erro == 0 && ::fsync(::fileno(f_)) != 0) erro = errno ? errno : EIO;
    // The stream is closed even after an earlier error, and a close error counts only when nothing
    // failed before it.
    if (std::fclose(f_) != 0 && erro == 0) erro = errno ? errno : EIO;
    f_ = nullptr;
    if (erro != 0) Falha(std::strerror(erro));
    // Checked again just before the rename, in case a folder or other non-regular file took the
    // target's name while writing.
    if (!TipoNaoComum(destino_).empty()) Falha("não é um arquivo comum");
    // temporario_ is cleared only after a successful rename, so the destructor never unlinks the
    // file now at the target.
    if (std::rename(temporario_.c_str(), destino_.c_str()) != 0) Falha(std::strerror(errno));
    temporario_.clear();
    // The rename itself reaches the disk with the folder.
    const fs::path alvo(destino_);
    const fs::path pasta = alvo.has_parent_path() ? alvo.parent_path() : fs::path(".");
    // A failure to open or sync the folder is not reported: the new file is already in place.
    if (const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// When Escreve or Conclui throws, the destructor of saida removes the temporary and the target is
// left as it was.
void GravarAtomico(const std::string& destino, std::string_view conteudo) {
    SaidaAtomica saida(destino);
    saida.Escreve(conteudo);
    saida.Conclui();
}

// ---- temporary files ----------------------------------------------------------------

namespace {

// Collapses trailing slashes into one; an empty name becomes "/", and "a//" becomes "a/".
std::string ComBarra(std::string pasta) {
    while (pasta.size() > 1 && pasta.back() == '/')
        pasta.pop_back();
    if (pasta.empty() || pasta.back() != '/') pasta += '/';
    return pasta;
}

// Twelve hex digits: eight from one 32-bit draw and four from the low 16 bits of a second.
std::string Aleatorio() {
    static std::random_device rd;
    char texto[24];
    std::snprintf(texto, sizeof texto, "%08x%04x", static_cast<unsigned>(rd()),
                  static_cast<unsigned>(rd() & 0xffff));
    return texto;
}

// The folders this process made and the files handed to other programs.
// Never destroyed: a static object's destructor may still ask for the folder.
struct EstadoPrivado {
    std::mutex trava;
    // The pid that made the folders in feitas, 0 before any; a mismatch marks a forked child.
    pid_t processo = 0;
    std::vector<std::string> feitas;
    // Absolute, lexically normalized paths, so they compare with the paths the cleanup walks.
    std::set<std::string> preservados;
};

EstadoPrivado& Estado() {
    static EstadoPrivado* estado = new EstadoPrivado;
    return *estado;
}

// Cleans at the process's exit (or when the platform library is unloaded).
struct LimpezaNaSaida {
    ~LimpezaNaSaida() { LimpaPastaTemporariaPrivada(); }
} g_limpezaNaSaida;

// A folder we may keep using: lstat, so a link in its place is never
// followed; ours, mode 0700, directly in the system folder.
bool EhPastaPrivada(const std::string& pasta, const std::string& sistema) {
    // The path must lie exactly one level below sistema, its only slash after that prefix being
    // the trailing one: with "/tmp/", "/tmp/zanto-1000-ab/" passes, while "/tmp/a/b/" and "/tmp/"
    // do not.
    const std::string p = ComBarra(pasta);
    if (p.size() <= sistema.size() || p.compare(0, sistema.size(), sistema) != 0 ||
        p.find('/', sistema.size()) != p.size() - 1)
        return false;
    struct stat st {};
    // The trailing slash is removed first, since with it lstat would follow a link to a folder.
    if (::lstat(p.substr(0, p.size() - 1).c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// The system folder must not let others rename our folder away and put
// theirs in its place: the sticky bit when others may write in it.
void VerificaPastaDoSistema(const std::string& sistema) {
    struct stat st {};
    if (::stat(sistema.c_str(), &st) != 0)
        throw EArquivo("A pasta temporária \"" + sistema + "\" não pode ser lida: " + std::strerror(errno));
    // The system folder must belong to root or to this user; a group- or world-writable one also
    // needs the sticky bit.
    const bool dono = st.st_uid == 0 || st.st_uid == ::geteuid();
    const bool outrosEscrevem = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (!S_ISDIR(st.st_mode) || !dono || (outrosEscrevem && (st.st_mode & S_ISVTX) == 0))
        throw EArquivo("A pasta temporária \"" + sistema +
                       "\" pode ser alterada por outros usuários; nenhuma pasta temporária particular pode "
                       "ser criada nela.");
}

std::string FalhaPastaPrivada(const std::string& sistema, const std::string& causa) {
    return "Não foi possível criar uma pasta temporária particular em \"" + sistema + "\": " + causa;
}

// Removes what lies under `caminho` but the preserved files; true when
// nothing is left of it.
bool RemoveMenosPreservados(const fs::path& caminho, const std::set<std::string>& preservados) {
    std::error_code ec;
    const std::string texto = caminho.string();
    // A preserved path is kept and reported as not removed, so every folder above it stays too.
    if (preservados.count(texto)) return false;
    // In sorted order, entries inside texto start at lower_bound(texto + "/"); if that entry lacks
    // the prefix, none has it and the whole tree goes. For "/t/a", "/t/ab" is not inside.
    const auto dentro = preservados.lower_bound(texto + "/");
    if (dentro == preservados.end() || dentro->compare(0, texto.size() + 1, texto + "/") != 0) {
        fs::remove_all(caminho, ec);
        return !ec;
    }
    // symlink_status keeps a link from being entered; such a path is left in place and reported as
    // not removed.
    if (!fs::is_directory(fs::symlink_status(caminho, ec))) return false;
    bool vazia = true;
    std::vector<fs::path> filhos;
    for (fs::directory_iterator it(caminho, ec), fim; !ec && it != fim; it.increment(ec))
        filhos.push_back(it->path());
    // The call comes before && vazia, so every child is still tried after one fails.
    for (const fs::path& filho : filhos)
        vazia = RemoveMenosPreservados(filho, preservados) && vazia;
    if (vazia) fs::remove(caminho, ec);
    return vazia && !ec;
}

} // namespace

std::string PastaTemporariaDoSistema() {
    // As the C library chooses: $TMPDIR only when it names a folder.
    const char* variavel = std::getenv("TMPDIR");
    std::string pasta = variavel ? variavel : "";
    std::error_code ec;
    if (pasta.empty() || !fs::is_directory(pasta, ec)) pasta = "/tmp";
    return ComBarra(pasta);
}

std::string PastaTemporariaPrivada() {
    EstadoPrivado& estado = Estado();
    std::lock_guard<std::mutex> trava(estado.trava);
    const std::string sistema = PastaTemporariaDoSistema();
    // A folder inherited through the variable is reused only if it is still private, and is not
    // added to feitas, so this process never removes it.
    if (const char* herdada = std::getenv(kVariavelPastaTemporaria); herdada && *herdada)
        if (EhPastaPrivada(herdada, sistema)) return ComBarra(herdada);

    VerificaPastaDoSistema(sistema);
    const std::string prefixo = sistema + "zanto-" + std::to_string(::geteuid()) + "-";
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const std::string pasta = prefixo + Aleatorio();
        if (::mkdir(pasta.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            throw EArquivo(FalhaPastaPrivada(sistema, std::strerror(errno)));
        }
        // The umask may have taken bits off; set them on the folder just
        // made, opened without following a link.
        const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // fchmod through a descriptor opened with O_NOFOLLOW acts on the folder just made, never
        // on a link put in its place.
        const bool ajustada = fd >= 0 && ::fchmod(fd, 0700) == 0;
        if (fd >= 0) ::close(fd);
        if (!ajustada || !EhPastaPrivada(pasta, sistema)) {
            ::rmdir(pasta.c_str());
            throw EArquivo(FalhaPastaPrivada(sistema, "a pasta criada não ficou particular"));
        }
        // The lists are reset only when a new folder is made, in a process other than the one that
        // made the earlier ones.
        if (estado.processo != ::getpid()) {
            // A forked child starts its own list: the parent's are not its to clean.
            estado.processo = ::getpid();
            estado.feitas.clear();
            estado.preservados.clear();
        }
        estado.feitas.push_back(pasta);
        ::setenv(kVariavelPastaTemporaria, pasta.c_str(), 1);
        return pasta + "/";
    }
    throw EArquivo(FalhaPastaPrivada(sistema, "nenhum nome livre"));
}

std::string CriaArquivoUnico(const std::string& pasta, std::string_view prefixo, std::string_view sufixo) {
    const std::string base = ComBarra(pasta) + std::string(prefixo);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const std::string caminho = base + Aleatorio() + std::string(sufixo);
        // Created empty with mode 0600 and closed at once; only the name is returned, for the
        // caller to fill.
        const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return caminho;
        }
        if (errno != EEXIST)
            throw EArquivo("Não foi possível criar um arquivo temporário em \"" + pasta +
                           "\": " + std::strerror(errno));
    }
    throw EArquivo("Não foi possível criar um arquivo temporário em \"" + pasta + "\": nenhum nome livre");
}

std::string CriaPastaUnica(const std::string& pasta, std::string_view prefixo) {
    const std::string base = ComBarra(pasta) + std::string(prefixo);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const std::string caminho = base + Aleatorio();
        if (::mkdir(caminho.c_str(), 0700) == 0) return caminho + "/";
        if (errno != EEXIST)
            throw EArquivo("Não foi possível criar uma pasta temporária em \"" + pasta +
                           "\": " + std::strerror(errno));
    }
    throw EArquivo("Não foi possível criar uma pasta temporária em \"" + pasta + "\": nenhum nome livre");
}

// Fails if the name already exists or is a link; short writes continue, EINTR is retried, and a
// write of zero bytes counts as EIO.
void GravaArquivoNovo(const std::string& caminho, std::string_view conteudo) {
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw EArquivo("Não foi possível gravar o arquivo \"" + caminho + "\": " + std::strerror(errno));
    std::size_t escrito = 0;
    int erro = 0;
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.data() + escrito, conteudo.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            erro = n < 0 ? errno : EIO;
            break;
        }
        escrito += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && erro == 0) erro = errno;
    // On any error, including one from close, the partial file is removed before the throw.
    if (erro != 0) {
        ::unlink(caminho.c_str());
        throw EArquivo("Não foi possível gravar o arquivo \"" + caminho + "\": " + std::strerror(erro));
    }
}

void PreservaAoLimpar(const std::string& caminho) {
    EstadoPrivado& estado = Estado();
    std::lock_guard<std::mutex> trava(estado.trava);
    std::error_code ec;
    const fs::path absoluto = fs::absolute(caminho, ec);
    // When absolute fails, the name as given is stored, normalized.
    estado.preservados.insert((ec ? fs::path(caminho) : absoluto).lexically_normal().string());
}

void LimpaPastaTemporariaPrivada() {
    EstadoPrivado& estado = Estado();
    std::lock_guard<std::mutex> trava(estado.trava);
    // A forked child that made no folder of its own cleans nothing, since processo still holds the
    // parent's pid.
    if (estado.processo != ::getpid()) return;
    const char* variavel = std::getenv(kVariavelPastaTemporaria);
    const std::string emUso = variavel ? variavel : "";
    std::vector<std::string> restam;
    for (const std::string& pasta : estado.feitas) {
        struct stat st {};
        // Only a folder that is still ours is emptied.
        if (::lstat(pasta.c_str(), &st) != 0) continue;
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        // A folder not fully removed, because preserved files remain or a removal failed, stays
        // listed for a later call; only a folder that is gone clears the variable, and only when
        // the variable names it.
        if (RemoveMenosPreservados(pasta, estado.preservados)) {
            if (pasta == emUso) ::unsetenv(kVariavelPastaTemporaria);
        } else {
            restam.push_back(pasta);
        }
    }
    estado.feitas = std::move(restam);
}

} // namespace zanto::io
