// The collection-file driver: a list of titles written as a bank's remittance
// file, a bank's return file read into titles, and a readable report of both.
//
// The layouts belong to the bank rules (GerarRemessa, LerRetorno of
// TcbRegraBanco); the driver finds the rule of the bank, hands it itself and
// the lines, and does the file handling around them. Lines travel in the
// files' 8-bit code page, one byte per column, each ended by CR LF on disk.
//
// Watch out: a failed read leaves no titles behind, whatever the bank had
// appended before the failing line, so a half-read return is never taken for
// a whole one. A failed remittance writes no file.
#pragma once

#include "bankslip_component/cbModel.h"
#include "platform/core/datetime.h"

#include <string>
#include <vector>

namespace zanto::cb {

enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

class TcbCobranca {
public:
    // The owner is kept for callers that pass one; the driver does not
    // belong to it.
    explicit TcbCobranca(void* AOwner = nullptr);
    virtual ~TcbCobranca();
    TcbCobranca(const TcbCobranca&) = delete;
    TcbCobranca& operator=(const TcbCobranca&) = delete;

    void* Owner() const { return owner_; }

    std::string NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    TcbTituloList& Titulos() { return titulos_; }
    const TcbTituloList& Titulos() const { return titulos_; }

    // Writes NomeArquivo from the titles, in the layout of the first title's
    // bank. False: the bank writes no files, and no file was written.
    bool GerarRemessa();
    // Reads NomeArquivo into Titulos. False: nothing was read (a file of
    // fewer than three lines, or a bank that reads no files).
    bool LerRetorno();
    // The same for lines already in memory (8-bit, as a file holds them);
    // NomeArquivo only names the file in messages.
    bool LerRetorno(const std::vector<std::string>& Retorno);

    // The report, one item per line.
    std::vector<std::string> GerarRelatorio() const;
    std::vector<std::string> Relatorio() const { return GerarRelatorio(); }

private:
    void* owner_ = nullptr;
    TcbTituloList titulos_;
};

// The lines of a file's contents: CR LF, LF or a lone CR ends a line; the
// break after the last line does not open another.
std::vector<std::string> DividirLinhas(std::string_view conteudo);

} // namespace zanto::cb
