// The four slip layouts as drawn: their parts by name, the band flow over
// the page, the bars (read back by a barcode reader, measured dot by dot)
// and the logos; and a picture of each filled layout to look at.
#include "bankslip_component/cbBoleto.h"
#include "bankslip_component/tests/cb_boleto_exemplo.h"
#include "platform/core/error.h"
#include "platform/report/prepared.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zanto::cb {
namespace {

using report::TPreparedReport;

// Maps a layout class name to a fresh layout of that class. Any other name, including a misspelt
// one, gives a plain `TBoleto`. That is why the parts test also checks `ClassName()`: a wrong name
// in `kPartes` would otherwise quietly test the general layout.
std::unique_ptr<TcbLayoutBoleto> Criar(std::string_view classe) {
    if (classe == "TBoleto021") return std::make_unique<TBoleto021>();
    if (classe == "TBoleto104") return std::make_unique<TBoleto104>();
    if (classe == "TBoletoSemRegistro") return std::make_unique<TBoletoSemRegistro>();
    return std::make_unique<TBoleto>();
}

// Builds the example title for `banco` and returns its barcode. The title is a local, so only the
// returned barcode value is kept.
TcbCobCodBar CodigoExemplo(std::string_view banco) {
    TcbTitulo titulo;
    teste::PreencherTituloExemplo(titulo, banco);
    return titulo.CodigoBarra();
}

// ---- parts by name ------------------------------------------------------------

enum class Tipo { Texto, Memo, Logo, Barras, Banda, Nenhum };

// One expected part: the layout class name (as `Criar` takes it), the part's name, and the kind it
// must have. `Tipo::Nenhum` means the name must be neither an item nor a band in that layout.
struct Parte {
    const char* layout;
    const char* nome;
    Tipo tipo;
};

// Builds a gtest-friendly case name from layout and part, with every character that is not a
// letter or digit turned into '_'. For example, {"TBoleto", "txtCIP3"} gives "TBoleto_txtCIP3".
// gtest rejects duplicate names, so each layout/part pair in `kPartes` must be unique.
std::string NomeDoCaso(const testing::TestParamInfo<Parte>& info) {
    std::string n = std::string(info.param.layout) + "_" + info.param.nome;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

class PartesDoLayout : public testing::TestWithParam<Parte> {};

TEST_P(PartesDoLayout, ExisteComSeuTipoOuFalta) {
    const Parte& p = GetParam();
    auto layout = Criar(p.layout);
    // The class name and the report's name must both equal the requested name, which catches the
    // fallback in `Criar`.
    EXPECT_EQ(layout->ClassName(), p.layout);
    EXPECT_EQ(layout->Relatorio().Name, p.layout);
    switch (p.tipo) {
    case Tipo::Texto:
        // `BuscarTexto` is the lookup that returns null on a miss, while `Texto` throws. Both are
        // checked, so the two paths agree on which parts exist.
        EXPECT_NE(layout->BuscarTexto(p.nome), nullptr);
        EXPECT_NO_THROW(layout->Texto(p.nome));
        break;
    case Tipo::Memo:
        EXPECT_NO_THROW(layout->Memo(p.nome));
        break;
    case Tipo::Logo:
        ASSERT_NE(layout->BuscarLogo(p.nome), nullptr);
        // A logo part is present but off until a filling routine turns on the one for the title's
        // bank.
        EXPECT_FALSE(layout->Logo(p.nome).Enabled) << "logos wait for the filling";
        break;
    case Tipo::Barras:
        EXPECT_NO_THROW(layout->Barras(p.nome));
        break;
    case Tipo::Banda:
        EXPECT_TRUE(layout->Banda(p.nome).Enabled);
        break;
    case Tipo::Nenhum:
        // An absent part is checked as both an item and a band, so a name cannot survive as the
        // other kind.
        EXPECT_EQ(layout->Relatorio().FindItem(p.nome), nullptr);
        EXPECT_EQ(layout->Relatorio().BandByName(p.nome), nullptr);
        break;
    }
}

// What the filling and the output rely on, per layout, and what a layout
// must not have.
const Parte kPartes[] = {
    // the four bands, in every layout
    {"TBoleto", "QRBandComprovanteEntrega", Tipo::Banda},
    {"TBoleto", "QRSubDetail1", Tipo::Banda},
    {"TBoleto", "QRFichaRegistro", Tipo::Banda},
    {"TBoleto", "bandDetalhe", Tipo::Banda},
    {"TBoleto021", "bandDetalhe", Tipo::Banda},
    {"TBoleto104", "QRFichaRegistro", Tipo::Banda},
    {"TBoletoSemRegistro", "QRBandComprovanteEntrega", Tipo::Banda},
    // delivery proof
    {"TBoleto", "txtNomeBancoEntrega", Tipo::Texto},
    {"TBoleto", "imgNomeBancoEntrega", Tipo::Logo},
    {"TBoleto", "imgNomeBancoEntregaSantander", Tipo::Logo},
    {"TBoleto", "imgNomeBancoEntregaFinaxis", Tipo::Logo},
    {"TBoleto", "txtCodigoBancoEntrega", Tipo::Texto},
    {"TBoleto", "lblLocalPagamentoEntrega", Tipo::Texto},
    {"TBoleto", "txtLocalPagamentoEntrega", Tipo::Texto},
    {"TBoleto", "txtDataVencimentoEntrega", Tipo::Texto},
    {"TBoleto", "txtNomeCedenteEntrega", Tipo::Texto},
    {"TBoleto", "txtAgenciaCodigoCedenteEntrega", Tipo::Texto},
    {"TBoleto", "txtNumeroDocumentoEntrega", Tipo::Texto},
    {"TBoleto", "txtDataProcessamentoEntrega", Tipo::Texto},
    {"TBoleto", "txtNossoNumeroEntrega", Tipo::Texto},
    {"TBoleto", "txtEspecieMoedaEntrega", Tipo::Texto},
    {"TBoleto", "txtValorDocumentoEntrega", Tipo::Texto},
    {"TBoleto", "txtSacadoNomeEntrega", Tipo::Texto},
    {"TBoleto", "txtInstrucoesEntrega", Tipo::Nenhum},
    // receipt
    {"TBoleto", "imgNomeBanco", Tipo::Logo},
    {"TBoleto", "imgNomeBancoItau", Tipo::Logo},
    {"TBoleto", "txtNomeBanco", Tipo::Texto},
    {"TBoleto", "txtCodigoBanco", Tipo::Texto},
    {"TBoleto", "txtLinhaDigitavel", Tipo::Texto},
    {"TBoleto", "lblReciboSacado", Tipo::Texto},
    {"TBoleto", "lblReciboPagador", Tipo::Texto},
    {"TBoleto", "lblLocalPagamento", Tipo::Texto},
    {"TBoleto", "txtLocalPagamento", Tipo::Texto},
    {"TBoleto", "txtDataVencimento", Tipo::Texto},
    {"TBoleto", "lblNomeCedente", Tipo::Texto},
    {"TBoleto", "txtNomeCedente", Tipo::Texto},
    {"TBoleto", "txtEnderecoCedente", Tipo::Texto},
    {"TBoleto", "txtAgenciaCodigoCedente", Tipo::Texto},
    {"TBoleto", "txtDataDocumento", Tipo::Texto},
    {"TBoleto", "txtNumeroDocumento", Tipo::Texto},
    {"TBoleto", "txtEspecieDocumento", Tipo::Texto},
    {"TBoleto", "txtAceite", Tipo::Texto},
    {"TBoleto", "txtDataProcessamento", Tipo::Texto},
    {"TBoleto", "txtNossoNumero", Tipo::Texto},
    {"TBoleto", "txtUsoBanco", Tipo::Texto},
    {"TBoleto", "txtCIP", Tipo::Texto},
    {"TBoleto", "txtCarteira", Tipo::Texto},
    {"TBoleto", "txtEspecieMoeda", Tipo::Texto},
    {"TBoleto", "txtQuantidadeMoeda", Tipo::Texto},
    {"TBoleto", "txtValorMoeda", Tipo::Texto},
    {"TBoleto", "txtValorDocumento", Tipo::Texto},
    {"TBoleto", "lblInstrucoes", Tipo::Texto},
    {"TBoleto", "txtInstrucoes", Tipo::Memo},
    {"TBoleto", "txtValorDescontoAbatimento", Tipo::Texto},
    {"TBoleto", "lblOutrasDeducoes", Tipo::Texto},
    {"TBoleto", "txtValorDescontoAbatimentoB", Tipo::Texto},
    {"TBoleto", "txtValorMoraMulta", Tipo::Texto},
    {"TBoleto", "lblOutrosAcrescimos", Tipo::Texto},
    {"TBoleto", "txtValorMoraMultaB", Tipo::Texto},
    {"TBoleto", "txtValorCobrado", Tipo::Texto},
    {"TBoleto", "txtSacadoNome", Tipo::Texto},
    {"TBoleto", "txtSacadoCPFCGC", Tipo::Texto},
    {"TBoleto", "txtSacadoRuaNumeroComplemento", Tipo::Texto},
    {"TBoleto", "txtSacadoCEPBairroCidadeEstado", Tipo::Texto},
    {"TBoleto", "txtCodigoBaixa", Tipo::Texto},
    {"TBoleto", "lblSacadoAvalista", Tipo::Texto},
    {"TBoleto", "txtSacadoAvalistaNome", Tipo::Texto},
    {"TBoleto", "txtSacadoAvalistaCPFCGC", Tipo::Texto},
    {"TBoleto", "imgCodigoBarras", Tipo::Nenhum},
    // registration form: no typed line, no drawer
    {"TBoleto", "imgNomeBanco2", Tipo::Logo},
    {"TBoleto", "imgNomeBancoSicoob2", Tipo::Logo},
    {"TBoleto", "txtNossoNumero2", Tipo::Texto},
    {"TBoleto", "txtInstrucoes2", Tipo::Memo},
    {"TBoleto", "lblInstrucoes2", Tipo::Texto},
    {"TBoleto", "lblNomeCedente2", Tipo::Texto},
    {"TBoleto", "txtEnderecoCedente2", Tipo::Texto},
    {"TBoleto", "txtCodigoBaixa2", Tipo::Texto},
    {"TBoleto", "txtLinhaDigitavel2", Tipo::Nenhum},
    {"TBoleto", "txtSacadoAvalistaNome2", Tipo::Nenhum},
    {"TBoleto", "lblSacadoAvalista2", Tipo::Nenhum},
    // compensation slip
    {"TBoleto", "imgNomeBanco03", Tipo::Logo},
    {"TBoleto", "imgNomeBancoUY33", Tipo::Logo},
    {"TBoleto", "imgNomeBanco3", Tipo::Nenhum},
    {"TBoleto", "txtNomeBanco3", Tipo::Texto},
    {"TBoleto", "txtLinhaDigitavel3", Tipo::Texto},
    {"TBoleto", "txtEnderecoCedente3", Tipo::Texto},
    {"TBoleto", "lblNomeCedente3", Tipo::Texto},
    {"TBoleto", "txtSacadoAvalistaCPFCGC3", Tipo::Texto},
    {"TBoleto", "lblSacadoAvalista3", Tipo::Texto},
    {"TBoleto", "txtInstrucoes3", Tipo::Memo},
    {"TBoleto", "txtCIP3", Tipo::Texto},
    {"TBoleto", "imgCodigoBarras3", Tipo::Barras},
    {"TBoleto", "txtChaveASBACE", Tipo::Nenhum},
    {"TBoleto", "txtParcela", Tipo::Nenhum},
    // 021: its own logo, no bank-name box, the ASBACE key
    {"TBoleto021", "imgNomeBancoBanestesEntrega", Tipo::Logo},
    {"TBoleto021", "imgNomeBancoBanestes", Tipo::Logo},
    {"TBoleto021", "imgNomeBancoBanestes2", Tipo::Logo},
    {"TBoleto021", "imgNomeBancoBanestes3", Tipo::Logo},
    {"TBoleto021", "imgNomeBanco", Tipo::Nenhum},
    {"TBoleto021", "imgNomeBanco03", Tipo::Nenhum},
    {"TBoleto021", "imgNomeBancoSantander", Tipo::Nenhum},
    {"TBoleto021", "txtNomeBanco", Tipo::Nenhum},
    {"TBoleto021", "txtNomeBancoEntrega", Tipo::Nenhum},
    {"TBoleto021", "txtChaveASBACE", Tipo::Texto},
    {"TBoleto021", "txtChaveASBACE2", Tipo::Texto},
    {"TBoleto021", "txtChaveASBACE3", Tipo::Texto},
    {"TBoleto021", "txtEnderecoCedente", Tipo::Texto},
    {"TBoleto021", "txtEnderecoCedente3", Tipo::Nenhum},
    {"TBoleto021", "txtLinhaDigitavel", Tipo::Texto},
    {"TBoleto021", "lblReciboPagador", Tipo::Texto},
    {"TBoleto021", "txtCIP3", Tipo::Texto},
    {"TBoleto021", "imgCodigoBarras3", Tipo::Barras},
    // 104: plain logo only, no CIP, the receipt's typed line is the 4th
    {"TBoleto104", "imgNomeBanco", Tipo::Logo},
    {"TBoleto104", "imgNomeBanco03", Tipo::Logo},
    {"TBoleto104", "imgNomeBancoEntrega", Tipo::Logo},
    {"TBoleto104", "imgNomeBancoItau", Tipo::Nenhum},
    {"TBoleto104", "txtNomeBanco3", Tipo::Texto},
    {"TBoleto104", "txtCIP", Tipo::Nenhum},
    {"TBoleto104", "txtCIP2", Tipo::Nenhum},
    {"TBoleto104", "txtCIP3", Tipo::Nenhum},
    {"TBoleto104", "txtLinhaDigitavel4", Tipo::Texto},
    {"TBoleto104", "txtLinhaDigitavel", Tipo::Nenhum},
    {"TBoleto104", "txtLinhaDigitavel3", Tipo::Texto},
    {"TBoleto104", "lblReciboSacado", Tipo::Texto},
    {"TBoleto104", "lblInstrucoes2", Tipo::Texto},
    {"TBoleto104", "txtValorMoraMultaB3", Tipo::Texto},
    {"TBoleto104", "imgCodigoBarras3", Tipo::Barras},
    // unregistered 399: plain logo, instalment, the payee's address lines
    {"TBoletoSemRegistro", "imgNomeBanco", Tipo::Logo},
    {"TBoletoSemRegistro", "imgNomeBanco03", Tipo::Logo},
    {"TBoletoSemRegistro", "imgNomeBancoSantander", Tipo::Nenhum},
    {"TBoletoSemRegistro", "txtNomeBanco", Tipo::Texto},
    {"TBoletoSemRegistro", "txtParcela", Tipo::Texto},
    {"TBoletoSemRegistro", "txtParcela2", Tipo::Texto},
    {"TBoletoSemRegistro", "txtParcela3", Tipo::Texto},
    {"TBoletoSemRegistro", "txtCedenteRuaNumeroComplementoBairro", Tipo::Texto},
    {"TBoletoSemRegistro", "txtCedenteCEPEstado", Tipo::Texto},
    {"TBoletoSemRegistro", "txtLinhaDigitavel", Tipo::Nenhum},
    {"TBoletoSemRegistro", "txtLinhaDigitavel3", Tipo::Texto},
    {"TBoletoSemRegistro", "txtCIP", Tipo::Texto},
    {"TBoletoSemRegistro", "lblReciboSacado", Tipo::Texto},
    {"TBoletoSemRegistro", "imgCodigoBarras3", Tipo::Barras},
};

// One test case per `kPartes` entry, named by `NomeDoCaso`, so a failure names the layout and the
// part directly.
INSTANTIATE_TEST_SUITE_P(Layouts, PartesDoLayout, testing::ValuesIn(kPartes), NomeDoCaso);

// The throwing accessors must put the requested name in their error message, both for a missing
// name and for a name that exists but is another kind of part.
TEST(PartesDoLayout, BuscaEstritaFalhaNomeandoAParte) {
    TBoleto104 layout;
    // Returns the text of the `Exception` that `f` throws. If nothing is thrown it returns "(no
    // error)", which contains none of the names, so the `find` checks below fail. Other exception
    // types are not caught and end the test.
    auto mensagem = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    // `TBoleto104` has no CIP boxes (see `kPartes`), so this lookup must fail.
    EXPECT_NE(mensagem([&] { layout.Texto("txtCIP"); }).find("txtCIP"), std::string::npos);
    EXPECT_NE(mensagem([&] { layout.Banda("bandNenhuma"); }).find("bandNenhuma"), std::string::npos);
    // The name exists but as another kind of part.
    EXPECT_NE(mensagem([&] { layout.Memo("txtNossoNumero"); }).find("txtNossoNumero"), std::string::npos);
    // `txtInstrucoes` is a memo, so the label accessor must refuse it.
    EXPECT_NE(mensagem([&] { layout.Texto("txtInstrucoes"); }).find("txtInstrucoes"), std::string::npos);
    EXPECT_NE(mensagem([&] { layout.Logo("txtNomeBanco"); }).find("txtNomeBanco"), std::string::npos);
    EXPECT_NE(mensagem([&] { layout.Barras("imgNomeBanco03"); }).find("imgNomeBanco03"), std::string::npos);
    // The non-throwing lookups return null for a part of the wrong kind instead of converting it.
    EXPECT_EQ(layout.BuscarLogo("imgCodigoBarras3"), nullptr);
    EXPECT_EQ(layout.BuscarTexto("txtInstrucoes"), nullptr);
}

// Logo lists by band suffix. The general layout has 16 logos in each of the four bands, and each
// logo's band must be the band the report itself finds under that band's name. This ties every
// logo to a real band of its own report, not to a detached copy.
TEST(PartesDoLayout, LogosDeCadaBanda) {
    TBoleto geral;
    for (std::string_view suf : {kSufixoEntrega, kSufixoRecibo, kSufixoFicha, kSufixoCompensacao}) {
        const auto logos = geral.Logos(suf);
        EXPECT_EQ(logos.size(), 16u) << suf;
        for (TcbLogoBoleto* l : logos)
            EXPECT_EQ(&l->Band(), geral.Logos(suf).front()->Band().Report().BandByName(l->Band().Name));
    }
    // The last compensation logo belongs to the compensation band, so the list for a suffix stays
    // within one band.
    EXPECT_EQ(geral.Logos(kSufixoCompensacao).back()->Band().Name, kBandaCompensacao);
    TBoleto021 banestes;
    ASSERT_EQ(banestes.Logos(kSufixoFicha).size(), 1u);
    EXPECT_EQ(banestes.Logos(kSufixoFicha)[0]->Name, "imgNomeBancoBanestes2");
    EXPECT_EQ(TBoleto104().Logos(kSufixoCompensacao).size(), 1u);
    // An unknown suffix gives an empty list, not an error.
    EXPECT_TRUE(geral.Logos("9").empty());
}

// The designed headings of each layout, as the filling leaves them alone.
TEST(PartesDoLayout, TitulosDeCadaLayout) {
    // A layout class, a heading's name, and the exact caption it must carry. Trailing spaces and
    // the empty caption are part of the expected text.
    struct Caso {
        const char* layout;
        const char* nome;
        const char* texto;
    };
    const Caso casos[] = {
        {"TBoleto", "lblNomeCedente", "Beneficiário"},
        {"TBoleto", "lblAgenciaCodigoCedente3", "Agência/Código Beneficiário"},
        {"TBoleto", "lblSacadoNome2", "Pagador"},
        {"TBoleto", "lblSacadoCPFCGC", "CPF/CNPJ do Pagador"},
        {"TBoleto", "lblOutrasDeducoes3", "(-) Outras Deduções"},
        {"TBoleto", "lblOutrosAcrescimos", "(+) Outros Acréscimos"},
        {"TBoleto", "lblValorMoraMulta", "(+) Mora/Multa"},
        {"TBoleto", "lblSacadoAvalista3", "Sacador / Avalista "},
        {"TBoleto", "lblReciboSacado", "Recibo do Pagador"},
        {"TBoleto", "lblReciboPagador", ""},
        {"TBoleto104", "lblEspecieMoeda", "Espécie Moeda"},
        {"TBoleto104", "lblQuantidadeMoeda3", "Quantidade Moeda "},
        {"TBoleto104", "lblValorMoeda2", "xValor"},
        {"TBoleto104", "lblValorDescontoAbatimento", "(-) Desconto"},
        {"TBoleto104", "lblOutrasDeducoes", "(-) Outras Deduções/Abatimentos"},
        {"TBoleto104", "lblValorMoraMulta3", "(+) Mora/Multa/Juros"},
        {"TBoleto104", "lblLocalPagamento", "Local de Pagamento"},
        {"TBoletoSemRegistro", "lblNomeCedente3", "Cedente"},
        {"TBoletoSemRegistro", "lblReciboSacado", "Recibo do Sacado"},
        {"TBoletoSemRegistro", "lblSacadoCPFCGC", "CPF/CNPJ do Sacado"},
        {"TBoletoSemRegistro", "lblAgenciaCodigoCedente2", "Agência/Código Cedente"},
        {"TBoletoSemRegistro", "lblDataDocumento", "Data de Emissão"},
        {"TBoletoSemRegistro", "lblCNR", "CNR - COBRANÇA NÃO REGISTRADA"},
        {"TBoletoSemRegistro", "lblParcela3", "Parcela"},
    };
    for (const Caso& c : casos) {
        auto layout = Criar(c.layout);
        // Exact comparison: an added or missing space, or a changed accent, fails the case.
        EXPECT_EQ(layout->Texto(c.nome).Caption, c.texto) << c.layout << " " << c.nome;
    }
}

// Every label whose name starts with "txt" must start with an empty caption in every layout. The
// filling only writes the boxes it knows, so a leftover designed text would otherwise be printed.
TEST(PartesDoLayout, CaixasDeValorComecamVazias) {
    for (const char* classe : {"TBoleto", "TBoleto021", "TBoleto104", "TBoletoSemRegistro"}) {
        auto layout = Criar(classe);
        const report::TReport& r = layout->Relatorio();
        for (int b = 0; b < r.BandCount(); ++b)
            for (int i = 0; i < r.Bands(b).ItemCount(); ++i) {
                // `dynamic_cast` skips items that are not labels. Memos, logos and bars are not
                // checked here, apart from the instruction memo checked below.
                const auto* t = dynamic_cast<const report::TRLabel*>(&r.Bands(b).Items(i));
                // `rfind(prefix, 0) == 0` is a prefix test: it only matches "txt" at position 0.
                if (t && t->Name.rfind("txt", 0) == 0) {
                    EXPECT_EQ(t->Caption, "") << classe << " " << t->Name;
                }
            }
        EXPECT_TRUE(layout->Memo("txtInstrucoes3").Lines.empty());
    }
}

// The payee's name, address line and heading where the filling expects
// them with an address.
TEST(PartesDoLayout, PosicoesDoBeneficiario) {
    // For one copy of the payee block: the band suffix, the name box's top and left, the address
    // box's top, and the heading's top, all in report pixels.
    struct Caso {
        const char* sufixo;
        double nomeTopo, nomeEsquerda, enderecoTopo, tituloTopo;
    };
    // "" is the receipt, "2" the registration form and "3" the compensation slip. In each copy the
    // address sits 13 pixels below the name and the heading 2 pixels below it; the three copies
    // differ only in their vertical start.
    for (const Caso& c : {Caso{"", 61, 48, 74, 63}, Caso{"2", 59, 48, 72, 61}, Caso{"3", 63, 48, 76, 65}}) {
        TBoleto layout;
        const std::string s = c.sufixo;
        EXPECT_EQ(layout.Texto("txtNomeCedente" + s).Top, c.nomeTopo) << s;
        EXPECT_EQ(layout.Texto("txtNomeCedente" + s).Left, c.nomeEsquerda) << s;
        EXPECT_EQ(layout.Texto("txtEnderecoCedente" + s).Top, c.enderecoTopo) << s;
        EXPECT_EQ(layout.Texto("lblNomeCedente" + s).Top, c.tituloTopo) << s;
    }
    TBoleto layout;
    const TcbBarrasBoleto& barras = layout.Barras("imgCodigoBarras3");
    // The bars box is 415 by 49 report pixels. `ElementosInteirosEstreitoELargoTresVezes` derives
    // its narrow width from the same 415, so both tests change together.
    EXPECT_EQ(barras.Width, 415);
    EXPECT_EQ(barras.Height, 49);
    EXPECT_LE(barras.Bottom(), layout.Banda(kBandaCompensacao).Height);
}

// Every part inside its band, so that no band draws over the next.
TEST(PartesDoLayout, TudoDentroDaSuaBanda) {
    // Checks every item of every band in the four layouts.
    for (const char* classe : {"TBoleto", "TBoleto021", "TBoleto104", "TBoletoSemRegistro"}) {
        auto layout = Criar(classe);
        const report::TReport& r = layout->Relatorio();
        // The printable width is 718 report pixels, which is the right-hand limit used below.
        EXPECT_NEAR(r.PrintableWidth(), 718, 0.01);
        for (int b = 0; b < r.BandCount(); ++b) {
            const report::TRBand& banda = r.Bands(b);
            for (int i = 0; i < banda.ItemCount(); ++i) {
                const report::TRItem& item = banda.Items(i);
                const std::string quem = std::string(classe) + " " + banda.Name + " " + item.Name;
                // Half a pixel of slack on the left and right allows for designed positions that
                // round to the edge.
                EXPECT_GE(item.Left, -0.5) << quem;
                EXPECT_GE(item.Top, 0) << quem;
                EXPECT_LE(item.Right(), 718.5) << quem;
                // An item below its band's height would be drawn over the next band, because bands
                // are stacked by their heights.
                EXPECT_LE(item.Bottom(), banda.Height) << quem;
            }
        }
    }
}

// Real values as long as they get fit their boxes (the engine cuts what
// does not).
TEST(PartesDoLayout, ValoresLongosCabem) {
    // A layout, a box in it, and a long but realistic text that must fit that box's width.
    struct Caso {
        const char* layout;
        const char* caixa;
        std::string texto;
    };
    const std::string linha = CodigoExemplo("237").LinhaDigitavel();
    // The typed line for the example barcode is 54 characters long, counting its separators. It is
    // asserted here so the width checks are run on a full-length line.
    ASSERT_EQ(linha.size(), 54u);
    const std::string nome60 = "COMÉRCIO ATACADISTA DE MÁQUINAS E EQUIPAMENTOS WXYZ MMMM LTDA";
    const std::string nome40 = "COMÉRCIO ATACADISTA DE MÁQUINAS WXYZ LTDA";
    const std::string endereco90 =
        "Avenida Presidente Getúlio Vargas, 12500 - Bloco B - Jardim Botânico - São José/SC - 88888";
    const Caso casos[] = {
        {"TBoleto", "txtLinhaDigitavel3", linha},
        {"TBoleto", "txtLinhaDigitavel", linha},
        {"TBoleto104", "txtLinhaDigitavel4", linha},
        {"TBoleto", "txtNomeCedente", nome40 + " / BANCO DAYCOVAL S.A"},
        {"TBoleto", "txtNomeCedente", nome60},
        {"TBoleto", "txtNomeCedente3", nome60},
        {"TBoleto", "txtNomeCedente2", nome60},
        {"TBoleto", "txtNomeCedenteEntrega", nome40 + " / BANCO DAYCOVAL S.A"},
        {"TBoleto", "txtEnderecoCedente", endereco90},
        {"TBoleto", "txtEnderecoCedente3", endereco90},
        {"TBoleto", "txtSacadoNome", nome60},
        {"TBoleto", "txtSacadoNomeEntrega", nome60},
        {"TBoleto", "txtSacadoAvalistaNome3", nome60},
        {"TBoleto", "txtSacadoCPFCGC", "CNPJ: 12.345.678/0001-95"},
        {"TBoleto", "txtSacadoAvalistaCPFCGC3", "CNPJ: 12.345.678/0001-95"},
        {"TBoleto", "txtSacadoRuaNumeroComplemento",
         "AVENIDA PRESIDENTE GETÚLIO VARGAS, 12500   APTO 1203 BLOCO B"},
        {"TBoleto", "txtSacadoCEPBairroCidadeEstado",
         "88888-000    JARDIM BOTÂNICO    SÃO JOSÉ DOS PINHAIS    PR"},
        {"TBoleto", "txtNomeBanco", "Caixa Econ. Federal"},
        {"TBoleto", "txtNomeBanco3", "Banco Real ABN AMRO"},
        {"TBoleto", "txtCodigoBanco3", "748-X"},
        {"TBoleto", "txtNossoNumero", "09/12345678901-P"},
        {"TBoleto", "txtValorDocumento3", "99.999.999,99"},
        {"TBoleto", "txtValorCobrado", "99.999.999,99"},
        {"TBoleto", "txtAgenciaCodigoCedente3", "1234-5/0000000000001234567"},
        {"TBoleto", "txtNumeroDocumento2", "NF000123456-01/12"},
        {"TBoleto", "lblLocalPagamento3",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência Banco Cooperativo Sicredi S.A.)"},
        {"TBoleto", "lblInstrucoes",
         "Instruções (Todas as informações deste bloqueto são de exclusiva "
         "responsabilidade do Sacador/Avalista.)"},
        {"TBoleto", "txtLocalPagamento3",
         "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO, APÓS SOMENTE NO BANCO EMISSOR"},
        {"TBoleto021", "txtChaveASBACE3", "CHAVE ASBACE: 0123456789012345678901234"},
        {"TBoletoSemRegistro", "txtNomeCedente", nome40 + "      CNPJ: 12345678000195"},
    };
    for (const Caso& c : casos) {
        auto layout = Criar(c.layout);
        const report::TRLabel& caixa = layout->Texto(c.caixa);
        // Measured with the report's own `TextWidth` and the box's font, so a change of font or of
        // box width is caught here, not only on paper.
        EXPECT_LE(layout->Relatorio().TextWidth(caixa.Font, c.texto), caixa.Width)
            << c.layout << " " << c.caixa << " \"" << c.texto << "\"";
    }
}

// ---- the bands over the page ---------------------------------------------------

// Top of the text on the prepared pages, in report pixels from the paper's
// top, and its page; -1 when it is on none.
std::pair<int, double> Onde(const TPreparedReport& pages, const std::string& texto) {
    // Scans the text operations of each prepared page in order and returns the first exact match.
    // Its top is converted from device dots to 96-per-inch report pixels; for instance, at 300
    // dots per inch, 625 dots gives 200 pixels. Text cut or split across operations will not
    // match.
    for (int p = 0; p < pages.PageCount(); ++p)
        for (const auto& op : pages.pages_[p].ops)
            if (const auto* t = std::get_if<report::detail::TextOp>(&op); t && t->text.toStdString() == texto)
                return {p, t->rect.top() * 96.0 / report::DotsPerInch()};
    return {-1, 0};
}

// Runs each band-flow case on one layout.
class FluxoDasBandas : public testing::TestWithParam<const char*> {
protected:
    // Puts a distinct word in the "nosso número" box of each of the four bands, so `Onde` can find
    // where each band landed on the prepared pages.
    void SetUp() override {
        layout = Criar(GetParam());
        layout->Texto("txtNossoNumeroEntrega").Caption = "ENTREGA";
        layout->Texto("txtNossoNumero").Caption = "RECIBO";
        layout->Texto("txtNossoNumero2").Caption = "FICHA";
        layout->Texto("txtNossoNumero3").Caption = "COMPENSACAO";
    }
    // The top of that band's box inside its band. The suffix "", "Entrega", "2" or "3" selects the
    // band. Adding it to a band's page offset gives the text's top on the page.
    double Topo(std::string_view banda) const {
        return layout->Texto(std::string("txtNossoNumero") + std::string(banda)).Top;
    }
    std::unique_ptr<TcbLayoutBoleto> layout;
};

// Two bands off leave one page, with the compensation band directly under the receipt.
TEST_P(FluxoDasBandas, BandasDesligadasNaoDeixamEspaco) {
    layout->Banda(kBandaEntrega).Enabled = false;
    layout->Banda(kBandaFicha).Enabled = false;
    auto pages = layout->Relatorio().Prepare();
    ASSERT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(Onde(*pages, "ENTREGA").first, -1);
    EXPECT_EQ(Onde(*pages, "FICHA").first, -1);
    const auto [pr, yr] = Onde(*pages, "RECIBO");
    const auto [pc, yc] = Onde(*pages, "COMPENSACAO");
    EXPECT_EQ(pr, 0);
    EXPECT_EQ(pc, 0);
    // The first band printed starts 19 report pixels below the paper's top. All the expected
    // positions here add that same 19.
    EXPECT_NEAR(yr, 19 + Topo(""), 0.01);
    // Straight after the receipt.
    EXPECT_NEAR(yc, 19 + layout->Banda(kBandaRecibo).Height + Topo("3"), 0.01);
}

// All four bands on need two pages. Delivery, receipt and registration form stack on page 0, and
// the compensation band starts page 1.
TEST_P(FluxoDasBandas, QuatroBandasDaoDuasPaginas) {
    auto pages = layout->Relatorio().Prepare();
    ASSERT_EQ(pages->PageCount(), 2);
    const double entrega = layout->Banda(kBandaEntrega).Height, recibo = layout->Banda(kBandaRecibo).Height;
    // Compared exactly rather than with a tolerance, so the delivery band's top must come out as
    // the same double.
    EXPECT_EQ(Onde(*pages, "ENTREGA"), std::make_pair(0, 19 + Topo("Entrega")));
    EXPECT_NEAR(Onde(*pages, "RECIBO").second, 19 + entrega + Topo(""), 0.01);
    const auto [pf, yf] = Onde(*pages, "FICHA");
    EXPECT_EQ(pf, 0);
    EXPECT_NEAR(yf, 19 + entrega + recibo + Topo("2"), 0.01);
    const auto [pc, yc] = Onde(*pages, "COMPENSACAO");
    EXPECT_EQ(pc, 1);
    EXPECT_NEAR(yc, 19 + Topo("3"), 0.01);
}

// With only the registration form off, delivery, receipt and compensation fit on one page.
TEST_P(FluxoDasBandas, SoAEntregaLigadaCabeNumaPagina) {
    layout->Banda(kBandaFicha).Enabled = false;
    auto pages = layout->Relatorio().Prepare();
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(Onde(*pages, "COMPENSACAO").first, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FluxoDasBandas,
                         testing::Values("TBoleto", "TBoleto021", "TBoleto104", "TBoletoSemRegistro"));

// ---- the bars ------------------------------------------------------------------------

// The page painted at `dpi` on white.
QImage Pintar(const TPreparedReport& pages, int pagina, double dpi) {
    // Sizes the image from the page's millimetres: width / 25.4 * dpi, rounded. For example, 210
    // mm at 300 dpi gives 2480.3, so 2480 pixels. The dots-per-metre values record that dpi in the
    // image, e.g. 300 / 0.0254 is 11811.
    const QSizeF mm = pages.PageSizeMm();
    QImage img(static_cast<int>(mm.width() / 25.4 * dpi + 0.5),
               static_cast<int>(mm.height() / 25.4 * dpi + 0.5), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    QPainter painter(&img);
    // Paints the page into the whole image, so the report's page scales to exactly the computed
    // pixel size.
    pages.PaintPage(pagina, painter, QRectF(0, 0, img.width(), img.height()));
    painter.end();
    return img;
}

// One run of equal pixels along an image row: its colour and its length in pixels.
struct Faixa {
    bool preta;
    int largura;
};

// Run-length encodes row `y`, with grey below 128 counted as black. A row white, white, black,
// black, black, white gives {white 2}, {black 3}, {white 1}. The first run always starts at x = 0,
// so its colour is the colour of the leftmost pixel.
std::vector<Faixa> Faixas(const QImage& img, int y) {
    std::vector<Faixa> faixas;
    for (int x = 0; x < img.width(); ++x) {
        const bool preto = qGray(img.pixel(x, y)) < 128;
        if (faixas.empty() || faixas.back().preta != preto) faixas.push_back({preto, 0});
        ++faixas.back().largura;
    }
    return faixas;
}

// Saves the image as a PNG in a temporary directory and reads it with zbarimg. `-Sdisable` turns
// off every symbology and `-Si25.enable` turns interleaved 2 of 5 back on, so only that symbology
// can be decoded. `--raw` and `-q` leave just the digits on stdout. If the tool is missing, times
// out after 30 seconds, or finds nothing, the result is empty and the comparison fails.
std::string LerCodigoDeBarras(const QImage& img) {
    QTemporaryDir dir;
    const QString png = dir.filePath("pagina.png");
    img.save(png);
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", "-Sdisable", "-Si25.enable", png});
    zbar.waitForFinished(30000);
    return zbar.readAllStandardOutput().trimmed().toStdString();
}

// The 44-digit example code is drawn by the general layout and by `TBoleto104`, painted at 300 and
// at 150 dpi, and must read back unchanged each time.
TEST(BarrasDoBoleto, LeitorDevolveOs44Digitos) {
    const TcbCobCodBar codigo = CodigoExemplo("237");
    ASSERT_EQ(codigo.Codigo.size(), 44u);
    for (const char* classe : {"TBoleto", "TBoleto104"}) {
        auto layout = Criar(classe);
        // Two bands off leave the receipt and the compensation band on one page, so the bars are
        // on page 0.
        layout->Banda(kBandaEntrega).Enabled = false;
        layout->Banda(kBandaFicha).Enabled = false;
        layout->Barras("imgCodigoBarras3").CodigoBarra = codigo;
        // The typed line is written into the same band so that `Onde` can find that band's
        // position on the page.
        layout->Texto("txtLinhaDigitavel3").Caption = codigo.LinhaDigitavel();
        auto pages = layout->Relatorio().Prepare();
        // Changing the box after the layout does not change the page.
        layout->Barras("imgCodigoBarras3").CodigoBarra = TcbCobCodBar();
        for (double dpi : {300.0, 150.0})
            EXPECT_EQ(LerCodigoDeBarras(Pintar(*pages, 0, dpi)), codigo.Codigo) << classe << " " << dpi;
        // White round the bars: from the band's edge to the first bar, and
        // ten narrow widths past the last one.
        const QImage img = Pintar(*pages, 0, 300);
        const auto [pagina, topo] = Onde(*pages, layout->Texto("txtLinhaDigitavel3").Caption);
        ASSERT_EQ(pagina, 0);
        const TcbBarrasBoleto& barras = layout->Barras("imgCodigoBarras3");
        // `k` turns report pixels into 300-dpi pixels (3.125 per pixel). `y0` is the band's top on
        // the page: the typed line's page top minus its top inside the band.
        const double k = 300.0 / 96, y0 = topo - layout->Texto("txtLinhaDigitavel3").Top;
        // The row through the middle of the bars. For example, with y0 = 400, Top = 60 and Height
        // = 49, this gives (400 + 60 + 24.5) * 3.125 = 1514.
        const int meio = static_cast<int>((y0 + barras.Top + barras.Height / 2) * k);
        const auto faixas = Faixas(img, meio);
        int x = 0, primeira = -1, ultima = -1;
        for (const Faixa& f : faixas) {
            // `primeira` is where the first black run starts and `ultima` is where the last black
            // run ends, both in pixels.
            if (f.preta && primeira < 0) primeira = x;
            if (f.preta) ultima = x + f.largura;
            x += f.largura;
        }
        // The bars must start at the box's left edge, offset by the 38 report pixels at which the
        // band's items begin, within one pixel.
        EXPECT_NEAR(primeira, (38 + barras.Left) * k, 1) << classe;
        // The quiet zones are checked from 4 report pixels above the bars to 4 below. The right
        // zone is 10 × 3 pixels, which takes a narrow element as 3 pixels at 300 dpi. `ASSERT`
        // ends the test at the first dark pixel, so one flaw does not flood the log.
        for (int y = static_cast<int>((y0 + barras.Top - 4) * k); y < (y0 + barras.Bottom() + 4) * k; ++y) {
            for (int xi = static_cast<int>(30 * k); xi < primeira; ++xi)
                ASSERT_GT(qGray(img.pixel(xi, y)), 200) << classe << " left of the bars " << xi << "," << y;
            for (int xi = ultima; xi < ultima + 10 * 3; ++xi)
                ASSERT_GT(qGray(img.pixel(xi, y)), 200) << classe << " right of the bars " << xi << "," << y;
        }
    }
}

// The bars box painted alone at `dpi`, from its own top-left corner.
QImage PintarBarras(TcbBarrasBoleto& barras, double dpi) {
    // The box is measured in device dots (`Width * DotsPerUnit()`) and painted through a scale of
    // dpi / `DotsPerInch()`. The image has 20 extra white columns on the right, so the last run is
    // always white and can be dropped.
    const double escala = dpi / report::DotsPerInch();
    const QRectF caixa(0, 0, barras.Width * barras.DotsPerUnit(), barras.Height * barras.DotsPerUnit());
    QImage img(static_cast<int>(std::ceil(caixa.width() * escala)) + 20,
               static_cast<int>(caixa.height() * escala), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.scale(escala, escala);
    barras.OnPaint(painter, caixa);
    painter.end();
    return img;
}

// At every dpi the bars must be whole pixels: each narrow element is the same width, and each wide
// element is exactly three times it.
TEST(BarrasDoBoleto, ElementosInteirosEstreitoELargoTresVezes) {
    TBoleto layout;
    TcbBarrasBoleto& barras = layout.Barras("imgCodigoBarras3");
    barras.CodigoBarra = CodigoExemplo("341");
    const auto elementos = barras.CodigoBarra.Elementos();
    int unidades = 0;
    // `unidades` is the code's total width in narrow units, summed over its elements.
    for (const auto& e : elementos)
        unidades += e.Largura();
    for (double dpi : {1200.0, 600.0, 300.0, 96.0}) {
        const QImage img = PintarBarras(barras, dpi);
        // The whole-pixel narrow width that fits 415 report pixels at this dpi, never less than 1.
        // For instance, with 405 units at 300 dpi, 415 * 300 / 96 / 405 ≈ 3.2, so narrow is 3
        // pixels and wide is 9.
        const int estreito = std::max(1, static_cast<int>(415 * dpi / 96 / unidades));
        auto faixas = Faixas(img, img.height() / 2);
        ASSERT_GE(faixas.size(), 3u);
        // Starts at the box's left edge; the white after the stop is the rest.
        EXPECT_TRUE(faixas.front().preta) << dpi;
        // Drops the white that follows the stop pattern, including the 20 padding columns, so runs
        // and elements line up one to one.
        faixas.pop_back();
        ASSERT_EQ(faixas.size(), elementos.size()) << dpi;
        for (std::size_t i = 0; i < faixas.size(); ++i) {
            EXPECT_EQ(faixas[i].preta, elementos[i].Barra) << dpi << " element " << i;
            EXPECT_EQ(faixas[i].largura, elementos[i].Largo ? 3 * estreito : estreito)
                << dpi << " element " << i;
        }
        // As tall as the box: the first column is black top to bottom.
        for (int y = 0; y < img.height(); ++y)
            ASSERT_LT(qGray(img.pixel(0, y)), 128) << dpi << " y " << y;
    }
}

// An empty code, and a code with a non-digit (which gives no elements), must leave the box blank.
TEST(BarrasDoBoleto, CodigoVazioOuErroNaoDesenhaNada) {
    TBoleto layout;
    TcbBarrasBoleto& barras = layout.Barras("imgCodigoBarras3");
    for (const char* codigo : {"", "1234A"}) {
        barras.CodigoBarra = TcbCobCodBar(codigo);
        if (*codigo) {
            ASSERT_TRUE(barras.CodigoBarra.Elementos().empty()) << "a code that gives \"Erro\"";
        }
        const QImage img = PintarBarras(barras, 300);
        // The picture, reduced to two colours and back, must equal an all-white image of the same
        // size, so even a single dark pixel fails the case.
        EXPECT_EQ(img.convertToFormat(QImage::Format_Mono).convertToFormat(QImage::Format_RGB32), [&] {
            QImage w(img.size(), QImage::Format_RGB32);
            w.fill(Qt::white);
            return w;
        }()) << codigo;
    }
}

// ---- the logos -----------------------------------------------------------------------

class LogoDoBanco : public testing::Test {
protected:
    // Each logo test reads pictures from its own empty temporary folder. `TearDown` clears the
    // setting so later tests fall back to the environment or the program's folder.
    void SetUp() override { DefinirPastaLogosBoleto(pasta.path().toStdString()); }
    void TearDown() override { DefinirPastaLogosBoleto(""); }

    // The receipt's header painted at 300 dpi, with only the given logo on.
    QImage Cabecalho(TcbLayoutBoleto& layout, const std::string& logo) {
        // Only the named receipt logo is turned on. The delivery band is turned off so the receipt
        // is the first band on page 0, which `Contar` relies on when it adds 19 to the logo's top.
        // Both changes stay on the layout after the call.
        for (TcbLogoBoleto* l : layout.Logos(kSufixoRecibo))
            l->Enabled = l->Name == logo;
        layout.Banda(kBandaEntrega).Enabled = false;
        auto pages = layout.Relatorio().Prepare();
        return Pintar(*pages, 0, 300);
    }
    // Counts the pixels of the receipt's logo box that pass the test.
    static int Contar(const QImage& img, const TcbLogoBoleto& l, const std::function<bool(QRgb)>& teste) {
        // Walks the logo's box converted to 300-dpi pixels, with the same 19 and 38 offsets used
        // for the receipt's position on the page.
        const double k = 300.0 / 96;
        int n = 0;
        for (int y = static_cast<int>((19 + l.Top) * k); y < (19 + l.Bottom()) * k; ++y)
            for (int x = static_cast<int>((38 + l.Left) * k); x < (38 + l.Right()) * k; ++x)
                n += teste(img.pixel(x, y));
        return n;
    }
    // Strong red with little green or blue, so black text and grey edges do not count as red.
    static bool Vermelho(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
    static bool Preto(QRgb c) { return qGray(c) < 80; }

    QTemporaryDir pasta;
};

// The folder setting takes precedence over `ZANTO_LOGOS_BOLETO`. The variable is used when the
// setting is empty, and with neither, the folder is "logos" next to the program. The test clears
// both again at the end.
TEST(PastaDosLogos, DefinidaAmbienteOuAoLadoDoPrograma) {
    DefinirPastaLogosBoleto("");
    qputenv("ZANTO_LOGOS_BOLETO", "/srv/logos");
    EXPECT_EQ(PastaLogosBoleto(), "/srv/logos");
    DefinirPastaLogosBoleto("/tmp/outros");
    EXPECT_EQ(PastaLogosBoleto(), "/tmp/outros");
    DefinirPastaLogosBoleto("");
    qunsetenv("ZANTO_LOGOS_BOLETO");
    EXPECT_EQ(PastaLogosBoleto(), QCoreApplication::applicationDirPath().toStdString() + "/logos");
}

// A 120 by 40 red PNG named after the bank code is loaded as the logo's picture and drawn in place
// of the bank's name.
TEST_F(LogoDoBanco, FiguraDaPastaQuandoHa) {
    QImage figura(120, 40, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(pasta.filePath("341.png")));
    TBoleto layout;
    TcbLogoBoleto& itau = layout.Logo("imgNomeBancoItau");
    itau.CodigoBanco = "341";
    itau.NomeBanco = "Banco Itaú S.A.";
    EXPECT_EQ(itau.Picture().size(), figura.size());
    const QImage img = Cabecalho(layout, "imgNomeBancoItau");
    EXPECT_GT(Contar(img, itau, Vermelho), 1000);
    // No black pixels in the box means the name was not written over or beside the picture.
    EXPECT_EQ(Contar(img, itau, Preto), 0) << "the picture, not the name";
    // Read once: the file may go, the picture stays.
    QFile::remove(pasta.filePath("341.png"));
    // The picture stays after the file is deleted, so it is kept in memory once loaded.
    EXPECT_FALSE(itau.Picture().isNull());
}

// With no file for the code, the logo writes the bank's name in black instead.
TEST_F(LogoDoBanco, SemFiguraONomeEmNegrito) {
    TBoleto layout;
    TcbLogoBoleto& logo = layout.Logo("imgNomeBancoSicredi");
    logo.CodigoBanco = "748";
    logo.NomeBanco = "Banco Cooperativo Sicredi S.A.";
    EXPECT_TRUE(logo.Picture().isNull());
    const QImage img = Cabecalho(layout, "imgNomeBancoSicredi");
    EXPECT_GT(Contar(img, logo, Preto), 500);
    EXPECT_EQ(Contar(img, logo, Vermelho), 0);
    // With nothing to show, nothing is drawn.
    TBoleto vazio;
    TcbLogoBoleto& nada = vazio.Logo("imgNomeBancoSicredi");
    // A fresh layout's logo has no code and no name, so its box stays free of black.
    EXPECT_EQ(Contar(Cabecalho(vazio, "imgNomeBancoSicredi"), nada, Preto), 0);
}

// When the bank-name box already holds the logo's name, the logo draws nothing. The page then
// equals one with every receipt logo off.
TEST_F(LogoDoBanco, NomeDoBancoJaNaCaixaNaoSeRepete) {
    TBoletoSemRegistro layout;
    TcbLogoBoleto& logo = layout.Logo("imgNomeBanco");
    logo.CodigoBanco = "399";
    logo.NomeBanco = "HSBC Bank Brasil S.A.";
    layout.Texto("txtNomeBanco").Caption = "HSBC Bank Brasil S.A.";
    const QImage com = Cabecalho(layout, "imgNomeBanco");
    layout.Texto("txtNomeBanco").Caption = "";
    // With the box empty, the same logo writes the name itself, which `sem` shows through its
    // black pixels.
    const QImage sem = Cabecalho(layout, "imgNomeBanco");
    layout.Texto("txtNomeBanco").Caption = "HSBC Bank Brasil S.A.";
    logo.Enabled = false;
    for (TcbLogoBoleto* l : layout.Logos(kSufixoRecibo))
        l->Enabled = false;
    // The delivery band is still off from the earlier `Cabecalho` calls, so this page has the same
    // band layout as `com` and the two can be compared pixel by pixel.
    auto pages = layout.Relatorio().Prepare();
    const QImage soCaixa = Pintar(*pages, 0, 300);
    EXPECT_GT(Contar(sem, logo, Preto), 0);
    EXPECT_EQ(com, soCaixa) << "the box's name alone, not twice";
}

// ---- pictures to look at ---------------------------------------------------------------

void Salvar(TcbLayoutBoleto& layout, const std::string& nome, int paginas = 1) {
    // Pages go into the folder named by `ZANTO_CB_SCREENSHOTS`, created if needed. Page 1 is saved
    // as `<nome>.png` and later pages as `<nome>_2.png` and so on, at 150 dpi. An `ASSERT` here
    // only leaves this helper; the calling test goes on to its next layout.
    QDir().mkpath(ZANTO_CB_SCREENSHOTS);
    auto pages = layout.Relatorio().Prepare();
    ASSERT_EQ(pages->PageCount(), paginas) << nome;
    for (int p = 0; p < paginas; ++p) {
        const QString arquivo = QString(ZANTO_CB_SCREENSHOTS) + "/" + QString::fromStdString(nome) +
                                (p ? QString("_%1").arg(p + 1) : QString()) + ".png";
        ASSERT_TRUE(Pintar(*pages, p, 150).save(arquivo)) << arquivo.toStdString();
    }
}

// The example title of each layout's bank, filled as the output routes
// fill it; the pictures are for looking at, the checks are the fills' own.
TEST(FotosDosLayouts, PrimeiraPaginaDeCadaLayout) {
    struct Caso {
        const char* classe;
        const char* banco;
    };
    for (const Caso c : {Caso{"TBoleto", "237"}, Caso{"TBoleto021", "021"}, Caso{"TBoleto104", "104"},
                         Caso{"TBoletoSemRegistro", "399"}}) {
        TcbTitulo titulo;
        teste::PreencherTituloExemplo(titulo, c.banco);
        // The unregistered layout is filled from a title marked as not registered.
        if (std::string(c.banco) == "399") titulo.CobrancaRegistrada = 0;
        auto layout = Criar(c.classe);
        // Each `dynamic_cast` that succeeds runs the filling routine for that layout class.
        if (auto* b = dynamic_cast<TBoleto*>(layout.get())) PrepararBoleto(titulo, *b);
        if (auto* b = dynamic_cast<TBoleto021*>(layout.get())) PrepararBoleto021(titulo, *b);
        if (auto* b = dynamic_cast<TBoleto104*>(layout.get())) PrepararBoleto104(titulo, *b);
        if (auto* b = dynamic_cast<TBoletoSemRegistro*>(layout.get())) PrepararBoletoSemRegistro(titulo, *b);
        Salvar(*layout, c.classe);
    }
    // Every band on: the compensation slip goes on to a second page.
    TcbTitulo titulo;
    teste::PreencherTituloExemplo(titulo, "341");
    // Turning on the delivery proof and the registration form puts all four bands on, so two pages
    // are expected.
    titulo.ImprimeComprovanteEntrega = aSim;
    titulo.ImprimeFichaRegistro = tSim;
    // The title asks for the typed line on the payer's receipt as well.
    titulo.Cedente().LinhaDigitavelRecibPagador = "1";
    TBoleto layout;
    PrepararBoleto(titulo, layout);
    Salvar(layout, "TBoleto_completo", 2);
}

} // namespace
} // namespace zanto::cb
