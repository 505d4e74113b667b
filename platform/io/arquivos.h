// Text files received from and written for banks: a line reader that takes
// nothing but a regular file and never grows a line without bound, and the
// one way every output file is written (a uniquely named temporary file
// beside the target, renamed over it only when complete). Also the library's
// private temporary folder and the files and folders made in it by
// exclusive creation, so no other user's file is ever written through.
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

// Reads a received file line by line, as it was when opened: its size then
// ends the reading, so a file still growing is never followed. CR LF, LF, a
// lone CR and CR CR LF (a CR LF put through a text-mode copy once more) each
// end one line; the break after the last line does not open another; a
// Ctrl+Z as the last byte is the DOS end-of-file mark, wherever it stands.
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
    void Devolve(int c);

    std::string caminho_;
    std::size_t max_;
    std::FILE* f_ = nullptr;
    std::size_t tamanho_ = 0;
    std::size_t restante_ = 0;
    std::vector<int> volta_;
    int numero_ = 0;
};

// The same splitting for bytes already in memory.
std::vector<std::string> DividirLinhas(std::string_view conteudo);

// An output file under construction: bytes go to a temporary file made by
// exclusive creation beside `destino`; Conclui flushes it, checks every
// write, fsyncs it and only then renames it over `destino`. Dropped without
// Conclui (or after a failure), the temporary file is removed; `destino` is
// never touched until the rename. A `destino` that is there and is not a
// regular file (a device, a FIFO, a folder) is refused before anything is
// written: a rename would put a regular file in the node's place.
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

// What an existing path is when it is not a regular file, links followed:
// "a folder", "a device", "a FIFO", "a socket"; empty for a regular file or
// a path that is not there.
std::string TipoNaoComum(const std::string& caminho);

// The check every job makes of its --saida before it draws a number or
// writes a row: refuses (EArquivo, "--saida: <path> ...") a target that,
// links resolved, is one of `protegidos` (the database's files; compared by
// name and by device and inode, their journals too), an existing path that
// is not a regular file, or one whose folder is missing, not writable or on
// a filesystem without a free block.
void ConfereSaida(const std::string& saida, const std::vector<std::string>& protegidos);

// For tests: a failure the writer meets at a step ("escrita", "descarga",
// "fsync"), as the errno the step would set; 0 lets the step run. Empty:
// none.
using FalhaDeGravacao = int (*)(std::string_view etapa);
void DefineFalhaDeGravacao(FalhaDeGravacao falha);

// ---- temporary files ----------------------------------------------------------------

// The system's temporary-files folder with a trailing "/": $TMPDIR when it
// names a folder, else /tmp.
std::string PastaTemporariaDoSistema();

// The variable that hands the private temporary folder to child processes.
inline constexpr const char* kVariavelPastaTemporaria = "ZANTO_PASTA_TEMPORARIA";

// The private temporary folder of the user and process tree, with a
// trailing "/": a folder directly in the system's temporary folder, made by
// mkdir (never one that was there before) with mode 0700. The process that
// makes it names it in kVariavelPastaTemporaria, so the host, the plug-in
// and the programs they start share it; a folder named there is taken only
// while lstat shows it a real folder (not a link) of this user with mode
// 0700 inside the current system folder, else a new one is made. Raises
// EArquivo with the reason when none can be made, or when the system folder
// is one others may change without the sticky bit.
std::string PastaTemporariaPrivada();

// A new empty file in `pasta` (ending in "/" or not) named `prefixo` + a
// random part + `sufixo`, made by exclusive creation (mode 0600); its path.
std::string CriaArquivoUnico(const std::string& pasta, std::string_view prefixo, std::string_view sufixo);
// A new folder in `pasta` named `prefixo` + a random part, made by mkdir
// (mode 0700); its path with a trailing "/". Where a file must keep its own
// name (the viewer shows it, an e-mail attaches it), it goes in one of these.
std::string CriaPastaUnica(const std::string& pasta, std::string_view prefixo);
// Writes `conteudo` to a file that must not exist yet (exclusive creation,
// mode 0600, no link followed). A failure removes what was written and
// raises EArquivo.
void GravaArquivoNovo(const std::string& caminho, std::string_view conteudo);

// Keeps a file of the private folder when it is cleaned: another program
// (a viewer, the print spooler) was given it and may still be reading.
void PreservaAoLimpar(const std::string& caminho);
// Removes the private folders this process made, all but the preserved
// files and the folders holding them. A process that inherited its folder
// leaves it to the one that made it. Runs by itself at exit; a later call of
// PastaTemporariaPrivada makes a new folder.
void LimpaPastaTemporariaPrivada();

} // namespace zanto::io
