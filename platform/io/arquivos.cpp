#include "platform/io/arquivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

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
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    f_ = ::fdopen(fd, "rb");
    if (!f_) {
        const int erro = errno;
        ::close(fd);
        throw EArquivo("Não foi possível abrir o arquivo \"" + caminho + "\": " + std::strerror(erro));
    }
    tamanho_ = static_cast<std::size_t>(st.st_size);
}

LeitorLinhas::~LeitorLinhas() {
    if (f_) std::fclose(f_);
}

int LeitorLinhas::Byte() {
    const int c = getc_unlocked(f_);
    if (c == EOF && std::ferror(f_))
        throw EArquivo("Não foi possível ler o arquivo \"" + caminho_ + "\": " + std::strerror(errno));
    return c;
}

bool LeitorLinhas::Proxima(std::string& linha) {
    linha.clear();
    int c = Byte();
    if (c == EOF) return false;
    ++numero_;
    while (c != EOF && c != '\n' && c != '\r') {
        if (linha.size() == max_) throw ELinhaLonga(numero_, max_);
        linha.push_back(static_cast<char>(c));
        c = Byte();
    }
    if (c == '\r') {
        const int d = Byte();
        if (d != '\n' && d != EOF) std::ungetc(d, f_);
    }
    return true;
}

std::vector<std::string> DividirLinhas(std::string_view conteudo) {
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
        if (conteudo[j] == '\r' && i < conteudo.size() && conteudo[i] == '\n') ++i;
    }
    return linhas;
}

SaidaAtomica::SaidaAtomica(std::string destino) : destino_(std::move(destino)) {
    const fs::path alvo(destino_);
    const fs::path pasta = alvo.has_parent_path() ? alvo.parent_path() : fs::path(".");
    std::random_device rd;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        char sufixo[16];
        std::snprintf(sufixo, sizeof sufixo, "%08x", static_cast<unsigned>(rd()));
        const fs::path candidato = pasta / ("." + alvo.filename().string() + "." + sufixo + ".tmp");
        const int fd = ::open(candidato.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Falha(std::strerror(errno));
        }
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
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) Falha(std::strerror(errno));
}

void SaidaAtomica::Conclui() {
    if (!f_) Falha("o arquivo já foi fechado");
    bool ok = std::fflush(f_) == 0 && ::fsync(::fileno(f_)) == 0;
    int erro = errno;
    const bool fechou = std::fclose(f_) == 0;
    if (ok && !fechou) erro = errno;
    f_ = nullptr;
    if (!ok || !fechou) Falha(std::strerror(erro));
    if (std::rename(temporario_.c_str(), destino_.c_str()) != 0) Falha(std::strerror(errno));
    temporario_.clear();
}

void GravarAtomico(const std::string& destino, std::string_view conteudo) {
    SaidaAtomica saida(destino);
    saida.Escreve(conteudo);
    saida.Conclui();
}

} // namespace zanto::io
