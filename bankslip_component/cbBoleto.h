// The four slip layouts and the routines that fill them.
//
// A layout is a report of the band engine (one A4 portrait page in screen
// pixels, 794 x 1123, left margin 38) whose boxes are named items: the
// filling finds them by name and sets texts, fonts, positions and
// visibility, and the output routines (cbBoletoSaida.h) lay the report out
// for the preview, the printer or a PDF. So a filled layout can be checked
// box by box without drawing anything.
//
// Bands, top to bottom, and the suffix their boxes' names carry:
//
//     QRBandComprovanteEntrega  delivery proof      "Entrega"  txtNossoNumeroEntrega
//     QRSubDetail1              payer's receipt     ""         txtNossoNumero
//     QRFichaRegistro           registration form   "2"        txtNossoNumero2
//     bandDetalhe               compensation slip   "3"        txtNossoNumero3
//
// A band switched off (Enabled = false) is not printed and the following
// ones move up. Value boxes are TRLabel items named "txt...", headings that
// the filling changes are TRLabel items named "lbl...", the instruction memo
// is the TRMemo "txtInstrucoes<suffix>", logos are TcbLogoBoleto items named
// "imgNomeBanco..." and the bars the TcbBarrasBoleto "imgCodigoBarras3".
#pragma once

#include "bankslip_component/cbCobCodBar.h"
#include "bankslip_component/cbModel.h"
#include "platform/report/report.h"

#include <QImage>

#include <string>
#include <string_view>

namespace zanto::cb {

// Band names.
inline constexpr std::string_view kBandaEntrega = "QRBandComprovanteEntrega";
inline constexpr std::string_view kBandaRecibo = "QRSubDetail1";
inline constexpr std::string_view kBandaFicha = "QRFichaRegistro";
inline constexpr std::string_view kBandaCompensacao = "bandDetalhe";

// Box-name suffixes of the bands.
inline constexpr std::string_view kSufixoEntrega = "Entrega";
inline constexpr std::string_view kSufixoRecibo = "";
inline constexpr std::string_view kSufixoFicha = "2";
inline constexpr std::string_view kSufixoCompensacao = "3";

// Folder of the bank logo pictures, one file per bank named by its
// three-digit code ("033.png"; .png, .jpg or .bmp). Default: the
// ZANTO_LOGOS_BOLETO environment variable, else "logos" beside the running
// program.
std::string PastaLogosBoleto();
// Empty: back to the default.
void DefinirPastaLogosBoleto(std::string pasta);

// The picture box of one bank logo. The logos are not shipped: when the
// folder has no picture for CodigoBanco, the box shows the bank's name and
// code in bold instead.
class TcbLogoBoleto : public report::TRPaintBox {
public:
    explicit TcbLogoBoleto(report::TRBand& band);
    // Set by the filling when this logo is the one shown.
    std::string CodigoBanco;
    std::string NomeBanco;
    // The picture found for CodigoBanco; null when there is none.
    QImage Picture() const;
};

// The interleaved 2 of 5 bars of a barcode, drawn as vector rectangles: a
// whole number of device dots per narrow element, wide three times narrow,
// from the box's left edge, as tall as the box. An empty code draws nothing.
class TcbBarrasBoleto : public report::TRPaintBox {
public:
    explicit TcbBarrasBoleto(report::TRBand& band);
    TcbCobCodBar CodigoBarra;
};

// What the four layouts share: the report and access to its parts by name.
class TcbLayoutBoleto {
public:
    virtual ~TcbLayoutBoleto();
    TcbLayoutBoleto(const TcbLayoutBoleto&) = delete;
    TcbLayoutBoleto& operator=(const TcbLayoutBoleto&) = delete;

    // "TBoleto", "TBoleto021", "TBoleto104", "TBoletoSemRegistro".
    const std::string& ClassName() const { return classe_; }

    report::TReport& Relatorio() { return relatorio_; }
    const report::TReport& Relatorio() const { return relatorio_; }

    // Parts by name; the strict forms raise zanto::Exception naming the part
    // when the layout has none of that name and kind, the Buscar forms give
    // nullptr.
    report::TRBand& Banda(std::string_view nome) const;
    report::TRLabel& Texto(std::string_view nome) const;
    report::TRLabel* BuscarTexto(std::string_view nome) const;
    report::TRMemo& Memo(std::string_view nome) const;
    TcbLogoBoleto& Logo(std::string_view nome) const;
    TcbLogoBoleto* BuscarLogo(std::string_view nome) const;
    TcbBarrasBoleto& Barras(std::string_view nome) const;

    // Every logo box of the band with the given suffix.
    std::vector<TcbLogoBoleto*> Logos(std::string_view sufixo) const;

    // The printer the layout prints on; empty: the system's default.
    std::string Impressora;

protected:
    explicit TcbLayoutBoleto(std::string classe);
    report::TReport relatorio_;

private:
    std::string classe_;
};

// The general layout: every bank but 021 and 104, and 399 unless its
// collection is unregistered.
class TBoleto final : public TcbLayoutBoleto {
public:
    TBoleto();
};

// Bank 021: the bank's own logo box (imgNomeBancoBanestes<suffix>), no
// bank-name box, and the ASBACE key line (txtChaveASBACE<suffix>) in the
// receipt, the registration form and the compensation slip.
class TBoleto021 final : public TcbLayoutBoleto {
public:
    TBoleto021();
};

// Bank 104: no CIP box, the receipt's typed line is txtLinhaDigitavel4, and
// the receipt ends with the bank's customer-service lines.
class TBoleto104 final : public TcbLayoutBoleto {
public:
    TBoleto104();
};

// Bank 399 with unregistered collection: the "Cedente"/"Sacado" wording,
// the instalment box txtParcela<suffix> and the payee's two address lines
// in the receipt (txtCedenteRuaNumeroComplementoBairro, txtCedenteCEPEstado).
class TBoletoSemRegistro final : public TcbLayoutBoleto {
public:
    TBoletoSemRegistro();
};

// The filling routines: the title's values into a new layout. They raise
// "Nosso Número em branco ou Inválido (<nosso número>)!" for an empty or
// zero nosso número before anything is filled; errors of the bank rules
// pass through. A failed fill leaves the layout partly filled.
void PrepararBoleto(TcbTitulo& ATitulo, TBoleto& ABoleto);
void PrepararBoleto021(TcbTitulo& ATitulo, TBoleto021& ABoleto);
void PrepararBoleto104(TcbTitulo& ATitulo, TBoleto104& ABoleto);
void PrepararBoletoSemRegistro(TcbTitulo& ATitulo, TBoletoSemRegistro& ABoleto);

} // namespace zanto::cb
