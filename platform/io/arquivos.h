// Text files received from and written for banks: a line reader that takes
// nothing but a regular file and never grows a line without bound, and the
// one way every output file is written (a uniquely named temporary file
// beside the target, renamed over it only when complete).
//
// Plain C++ over POSIX, no Qt: the bank collection component uses it too.
#pragma once

#include "platform/core/error.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::io {

// A file that could not be opened, read, written or renamed, or one that is
// not what a reader takes. The message names the file and the cause.
class EArquivo : public Exception {
public:
    using Exception::Exception;
};

// A line longer than the reader's bound; `linha` is its 1-based number.
class ELinhaLonga : public EArquivo {
public:
    ELinhaLonga(int linha, std::size_t limite);
    int linha;
};

// Reads a received file line by line. CR LF, LF and a lone CR all end a
// line; the break after the last line does not open another.
class LeitorLinhas {
public:
    // Refuses (EArquivo) a path that is not a regular file: a FIFO, a device
    // or a folder is never read, so it can neither block nor stream forever.
    LeitorLinhas(const std::string& caminho, std::size_t maxLinha);
    ~LeitorLinhas();
    LeitorLinhas(const LeitorLinhas&) = delete;
    LeitorLinhas& operator=(const LeitorLinhas&) = delete;

    // The next line without its end; false at the end of the file. A line
    // over the bound raises ELinhaLonga before it is taken whole.
    bool Proxima(std::string& linha);
    // The number of the line Proxima gave last (0 before the first).
    int Numero() const { return numero_; }
    // The file's size when it was opened.
    std::size_t Tamanho() const { return tamanho_; }

private:
    int Byte();

    std::string caminho_;
    std::size_t max_;
    std::FILE* f_ = nullptr;
    std::size_t tamanho_ = 0;
    int numero_ = 0;
};

// The same splitting for bytes already in memory.
std::vector<std::string> DividirLinhas(std::string_view conteudo);

// An output file under construction: bytes go to a temporary file made by
// exclusive creation beside `destino`; Conclui flushes it to disk and renames
// it over `destino`. Dropped without Conclui (or after a failure), the
// temporary file is removed; `destino` is never touched until the rename.
class SaidaAtomica {
public:
    explicit SaidaAtomica(std::string destino);
    ~SaidaAtomica();
    SaidaAtomica(const SaidaAtomica&) = delete;
    SaidaAtomica& operator=(const SaidaAtomica&) = delete;

    void Escreve(std::string_view bytes);
    void Conclui();
    const std::string& Temporario() const { return temporario_; }

private:
    [[noreturn]] void Falha(const std::string& causa);
    void Descarta();

    std::string destino_;
    std::string temporario_;
    std::FILE* f_ = nullptr;
};

// The whole of `conteudo` written through a SaidaAtomica.
void GravarAtomico(const std::string& destino, std::string_view conteudo);

} // namespace zanto::io
