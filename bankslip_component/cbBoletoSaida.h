// Slip output: the layout a title prints on, and the PDF, preview and
// printer routes behind TcbTitulo::Visualizar, Imprimir and GerarPDF.
//
// The preview window, the printer and the list of installed printers are
// reached through replaceable functions (SaidaBoleto()), so the routes run
// headless in tests.
#pragma once

#include "bankslip_component/cbBoleto.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::cb {

// A new, unfilled layout of the title's kind: TBoletoSemRegistro for bank
// 399 with CobrancaRegistrada 0, TBoleto104 for 104, TBoleto021 for 021,
// TBoleto for every other bank.
std::unique_ptr<TcbLayoutBoleto> CriarLayoutBoleto(const TcbTitulo& ATitulo);
// Runs the filling routine of the layout's class.
void PrepararLayoutBoleto(TcbTitulo& ATitulo, TcbLayoutBoleto& ALayout);

// "Tit" + NossoNumero + NumeroDocumento + the digits of the current date and
// time in the short-date and long-time formats + ".pdf" (no folder).
// Characters that cannot stand in a file name are replaced by "_".
std::string MontarNomeArquivoPDF(const TcbTitulo& ATitulo);
// Lays the layout out and writes it to the path as a PDF of A4 pages. For
// every origin but "A" the layout's printer is first switched to a PDF
// printer (SelecionarImpressoraPDF).
void ExportarRelatorioPDF(TcbLayoutBoleto& ALayout, const std::string& ACaminho,
                          std::string_view AOrigemGeracao);
// A slip as GerarPDF would write it, laid out but not yet written: its pages,
// the file name reserved for it (an empty file, created exclusively in the
// temporary folder) and the instruction lines. For a caller that draws many
// slips into one document; the file is the caller's to fill or remove.
struct TcbBoletoPreparado {
    std::string Caminho;
    std::shared_ptr<const report::TPreparedReport> Paginas;
    std::vector<std::string> MensagemInstrucao;
};
TcbBoletoPreparado PrepararPDFBoleto(TcbTitulo& ATitulo, std::string_view AOrigemGeracao);
// The first installed printer whose upper-cased name contains "PDF" becomes
// the layout's printer; none: the printer stays as it was.
void SelecionarImpressoraPDF(TcbLayoutBoleto& ALayout);

// The environment of the output routes.
struct TcbSaidaBoleto {
    // Names of the installed printers, in the system's order.
    std::function<std::vector<std::string>()> Impressoras;
    // Shows the report in a modal preview window.
    std::function<void(report::TReport& ARelatorio)> Visualizar;
    // Prints the report on the named printer (empty: the default one).
    std::function<void(report::TReport& ARelatorio, const std::string& AImpressora)> Imprimir;
    // The folder GerarPDF writes into, ending with "/".
    std::function<std::string()> PastaTemporaria;
};
// The routes in use; the defaults are Qt's printers, a preview dialog and
// the private temporary folder (io::PastaTemporariaPrivada).
TcbSaidaBoleto& SaidaBoleto();
// Puts the defaults back.
void RestaurarSaidaBoleto();

} // namespace zanto::cb
