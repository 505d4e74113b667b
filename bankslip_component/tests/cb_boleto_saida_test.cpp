// The slip's output routes: the PDF read back with tools that are not ours
// (poppler's pdftotext, pdftoppm and pdfinfo, zbar's zbarimg), the printer
// switch and the preview/print routes through fakes, the file name and its
// never-overwrite rule, and the slip as a picture.
#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbBoleto.h"
#include "bankslip_component/cbBoletoSaida.h"
#include "bankslip_component/tests/cb_boleto_exemplo.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/io/arquivos.h"
#include "platform/report/prepared.h"
#include "platform/report/tests/shell_command.h"
#include "platform/report/viewer.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zanto::cb {
namespace {

namespace fs = std::filesystem;

using report::testing::Shell;

// Single-quotes a path for the shell command lines built below, so a path with spaces stays one
// argument.
std::string Aspas(const std::string& s) { return "'" + s + "'"; }

// Runs of blanks as one: pdftotext spreads a box's text over the columns.
std::string Compacto(const std::string& texto) {
    // Turns each run of blanks into one space and drops leading blanks, so "a \n\t b" becomes "a
    // b". Expected strings go through the same function, so both sides of a search take the same
    // form.
    std::string out;
    for (char c : texto) {
        const bool branco = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (branco) {
            // The space goes in only when the output is non-empty and does not already end in one.
            // A trailing run therefore leaves a single trailing space.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string TextoPdf(const std::string& pdf) {
    // -layout keeps text at its place on the page, and "-" sends the text to stdout. 2>&1 folds
    // any tool error into the same string, so it shows up in the failure message that prints the
    // text.
    return Compacto(Shell("pdftotext -layout " + Aspas(pdf) + " - 2>&1"));
}

struct InfoPdf {
    // Set from the "Pages:" line. It stays 0 when pdfinfo prints no such line, for example on a
    // file it cannot read.
    int paginas = 0;
    int paginasA4 = 0; // pages of 595 x 842 points
};

InfoPdf LerInfoPdf(const std::string& pdf) {
    InfoPdf info;
    // -f 1 -l 100 makes pdfinfo print a "Page N size:" line for each of pages 1 to 100. Without
    // it, only the summary lines appear.
    std::istringstream linhas(Shell("pdfinfo -f 1 -l 100 " + Aspas(pdf) + " 2>&1"));
    for (std::string linha; std::getline(linhas, linha);) {
        // rfind(..., 0) == 0 is a prefix test. substr(6) skips "Pages:", and stoi skips the spaces
        // that follow.
        if (linha.rfind("Pages:", 0) == 0) info.paginas = std::stoi(linha.substr(6));
        double w = 0, h = 0;
        int n = 0;
        // Sizes are rounded because pdfinfo prints fractional points: "Page 1 size: 595.28 x
        // 841.89 pts" rounds to 595 x 842 and counts. A landscape 842 x 595 page does not count.
        if (std::sscanf(linha.c_str(), "Page %d size: %lf x %lf", &n, &w, &h) == 3 && std::lround(w) == 595 &&
            std::lround(h) == 842)
            ++info.paginasA4;
    }
    return info;
}

// The first page as a PNG at the given resolution.
void PrimeiraPaginaPng(const std::string& pdf, int dpi, const std::string& png) {
    // With -singlefile, pdftoppm adds ".png" itself, so the last four characters are dropped from
    // the output prefix. Every caller passes a name ending in ".png".
    const std::string semExtensao = png.substr(0, png.size() - 4);
    Shell("pdftoppm -r " + std::to_string(dpi) + " -png -f 1 -l 1 -singlefile " + Aspas(pdf) + " " +
          Aspas(semExtensao) + " 2>&1");
}

// Returns an empty string when nothing is read, because stderr is discarded. That makes the
// comparison with the 44-digit code fail visibly.
std::string LerCodigoDeBarras(const std::string& png) {
    // -Sdisable turns every symbology off and -Si25.enable turns interleaved 2 of 5 back on. No
    // other kind of code on the page can be read in place of the slip's bars. --raw prints only
    // the data.
    std::string lido = Shell("zbarimg --raw -q -Sdisable -Si25.enable " + Aspas(png) + " 2>/dev/null");
    // Strips the line end that zbarimg prints after the data, so the result compares equal to the
    // bare code.
    while (!lido.empty() && (lido.back() == '\n' || lido.back() == '\r'))
        lido.pop_back();
    return lido;
}

std::string Conteudo(const std::string& arquivo) {
    // Opened in binary mode so bytes compare exactly. A missing file yields an empty string.
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page painted as ImagemBoleto paints it, for comparing layouts.
QImage Pintar(TcbLayoutBoleto& layout) {
    // Only page 0 of the prepared report is painted below.
    auto paginas = layout.Relatorio().Prepare();
    QImage img(794, 1123, QImage::Format_RGB32);
    // Filled white first, so any area the report leaves unpainted stays white after the threshold.
    img.fill(Qt::white);
    {
        // The painter lives in its own scope and is destroyed at the closing brace. That ends
        // painting before the image is converted.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paginas->PaintPage(0, p, QRectF(0, 0, 794, 1123));
    }
    // MonoOnly with ThresholdDither gives pure black and white without dithering. Images made this
    // way can then be compared pixel for pixel with operator==.
    return img.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

int PixelsPretos(const QImage& img) {
    // On a Mono image every pixel is either black or white, so counting gray values below 128
    // counts the black pixels.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

// A title of the example, a temporary folder of its own, fake printers,
// preview and printer that record their calls, and the clock at
// 14/12/2026 16:41:51.
class SaidaBoleto_ : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterized test names contain '/', which is replaced so the name stays a single
        // folder component.
        std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : nome)
            if (c == '/') c = '_';
        // The process id keeps two runs of the suite (two build trees) apart.
        pasta = fs::path(::testing::TempDir()) / ("cb_saida_" + std::to_string(::getpid()) + "_" + nome);
        // Clears leftovers from an earlier aborted run, so the file counts in each test start at
        // zero.
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        // Saved because some tests change the global formats. TearDown puts them back.
        formatos = Formats();
        // The fixed clock makes the date-time digits in file names predictable: 14/12/2026
        // 16:41:51 gives "14122026164151".
        SetLocalClock([] { return EncodeDateTime(2026, 12, 14, 16, 41, 51); });

        TcbSaidaBoleto& s = SaidaBoleto();
        // Ends in '/'. PastaSemBarraNoFimGanhaABarra checks what happens without it.
        s.PastaTemporaria = [this] { return pasta.string() + "/"; };
        // Each query is counted, so tests can tell when the printer list is consulted and when it
        // is not.
        s.Impressoras = [this] {
            ++consultasImpressoras;
            return impressoras;
        };
        // Records how many PDFs exist when the preview is reached, which proves the file was
        // written first. The throw lets a test check what is left behind when the preview fails.
        s.Visualizar = [this](report::TReport& r) {
            ++visualizacoes;
            pdfsAoVisualizar = PdfsNaPasta();
            paginasVisualizadas = r.Prepare()->PageCount();
            if (falharAoVisualizar) throw Exception("A visualização falhou.");
        };
        // Stores the printer name it receives. impressoraUsada keeps "(nenhuma)" when this route
        // is never called, which tells "not printed" apart from "printed with an empty name".
        s.Imprimir = [this](report::TReport&, const std::string& impressora) {
            ++impressoes;
            pdfsAoImprimir = PdfsNaPasta();
            impressoraUsada = impressora;
        };
        teste::PreencherTituloExemplo(titulo, "237");
    }

    void TearDown() override {
        // The routes hold lambdas that capture this, so they are restored before the fixture goes
        // away.
        RestaurarSaidaBoleto();
        // An empty function removes the fixed clock.
        SetLocalClock({});
        Formats() = formatos;
        fs::remove_all(pasta);
    }

    // Counts only ".pdf" entries, so the PNG some tests write into the folder is ignored.
    int PdfsNaPasta() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(pasta))
            n += e.path().extension() == ".pdf";
        return n;
    }
    // Counts every entry whatever its extension, so any stray or temporary file makes the count
    // differ.
    int ArquivosNaPasta() const {
        return static_cast<int>(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()));
    }
    std::string NaPasta(const std::string& nome) const { return (pasta / nome).string(); }

    fs::path pasta;
    FormatSettings formatos;
    TcbTitulo titulo;
    std::vector<std::string> linhas;
    std::vector<std::string> impressoras{"HP LaserJet", "Microsoft Print to PDF", "PDF24"};
    int consultasImpressoras = 0;
    int visualizacoes = 0;
    int impressoes = 0;
    // -1 means the preview route was never reached.
    int pdfsAoVisualizar = -1;
    // -1 means the printer route was never reached.
    int pdfsAoImprimir = -1;
    int paginasVisualizadas = 0;
    bool falharAoVisualizar = false;
    std::string impressoraUsada = "(nenhuma)";
};

// ---- the PDF of each layout, read back --------------------------------------

struct CasoPdf {
    const char* nome;
    const char* banco;
    // 1 for registered collection, 0 for unregistered; together with the bank it decides the
    // layout.
    int cobrancaRegistrada;
    const char* layout;
    // Box headings and values of that layout (the unregistered one prints no
    // processing date).
    std::vector<std::string> textos;
};

// Texts expected on the TBoleto layout. The last one is the processing date from the fixed clock.
const std::vector<std::string> kCabecalhosGerais = {"Vencimento",
                                                    "Nosso Número",
                                                    "(=) Valor do Documento",
                                                    "Agência/Código Beneficiário",
                                                    "Data do Documento",
                                                    "Recibo do Pagador",
                                                    "Pagador",
                                                    "14/12/2026"};

// Bank 399 appears twice, showing that one bank takes two different layouts depending on
// registration.
const CasoPdf kCasosPdf[] = {
    {"Bradesco237", "237", 1, "TBoleto", kCabecalhosGerais},
    {"BancoDoBrasil001", "001", 1, "TBoleto", kCabecalhosGerais},
    {"Itau341", "341", 1, "TBoleto", kCabecalhosGerais},
    {"Caixa104",
     "104",
     1,
     "TBoleto104",
     {"Espécie Moeda", "(-) Desconto", "(+) Mora/Multa/Juros", "Local de Pagamento", "Recibo do Pagador",
      "SAC CAIXA: 0800 726 0101", "Ouvidoria: 0800 725 7474", "14/12/2026"}},
    {"Santander033", "033", 1, "TBoleto", kCabecalhosGerais},
    {"Banestes021",
     "021",
     1,
     "TBoleto021",
     {"Vencimento", "Nosso Número", "(=) Valor do Documento", "CHAVE ASBACE: ", "14/12/2026"}},
    {"HsbcSemRegistro399",
     "399",
     0,
     "TBoletoSemRegistro",
     {"Recibo do Sacado", "CPF/CNPJ do Sacado", "Agência/Código Cedente", "Data de Emissão", "Parcela",
      "CNR - COBRANÇA NÃO REGISTRADA"}},
    {"HsbcRegistrado399", "399", 1, "TBoleto", kCabecalhosGerais},
    {"Sicredi748", "748", 1, "TBoleto", kCabecalhosGerais},
    {"Sicoob756", "756", 1, "TBoleto", kCabecalhosGerais},
};

// Makes gtest print a case by its name instead of a byte dump of the struct.
void PrintTo(const CasoPdf& c, std::ostream* os) { *os << c.nome; }

class PdfDoLayout : public SaidaBoleto_, public ::testing::WithParamInterface<CasoPdf> {};

TEST_P(PdfDoLayout, TrazOsTextosAsBarrasEPaginasA4) {
    const CasoPdf& caso = GetParam();
    // Refills the title for this case's bank, replacing the 237 title from SetUp.
    teste::PreencherTituloExemplo(titulo, caso.banco);
    titulo.CobrancaRegistrada = caso.cobrancaRegistrada;
    // The expected texts belong to one layout, so the case stops here if the factory picks a
    // different one.
    ASSERT_EQ(CriarLayoutBoleto(titulo)->ClassName(), caso.layout);
    const TcbCobCodBar codigo = titulo.CodigoBarra();
    ASSERT_EQ(codigo.Codigo.size(), 44u);

    // Operation "X" only writes the file, with no preview and no printing, as the SoPdf case
    // confirms.
    const std::string pdf = titulo.GerarPDF("X", "M", linhas);
    ASSERT_TRUE(fs::exists(pdf)) << pdf;

    const std::string texto = TextoPdf(pdf);
    std::vector<std::string> esperados = {codigo.LinhaDigitavel(),
                                          "1.234,56",
                                          "15/01/2027",
                                          "01/12/2026",
                                          "JOSÉ DA SILVA ARAÚJO",
                                          "Não receber após 30 dias do vencimento."};
    // The values every layout prints come first, followed by the texts of this case's layout.
    esperados.insert(esperados.end(), caso.textos.begin(), caso.textos.end());
    for (const std::string& e : esperados)
        EXPECT_NE(texto.find(Compacto(e)), std::string::npos) << "falta \"" << e << "\" em:\n" << texto;

    const std::string png = (pasta / "pagina1.png").string();
    PrimeiraPaginaPng(pdf, 300, png);
    // The bars decoded from the rendered page must equal the 44-digit code exactly.
    EXPECT_EQ(LerCodigoDeBarras(png), codigo.Codigo);

    const InfoPdf info = LerInfoPdf(pdf);
    EXPECT_EQ(info.paginas, 1);
    // Every page must be A4, not just at least one.
    EXPECT_EQ(info.paginasA4, info.paginas);

    // The 150 dpi image is saved for people to look at. Nothing is asserted on it.
    fs::create_directories(ZANTO_CB_SCREENSHOTS);
    PrimeiraPaginaPng(pdf, 150,
                      std::string(ZANTO_CB_SCREENSHOTS) + "/pdf_" + caso.banco +
                          (caso.cobrancaRegistrada ? "" : "_semregistro") + ".png");
}

// Cases are named by nome, so each case also gets its own temporary folder through SetUp.
INSTANTIATE_TEST_SUITE_P(Bancos, PdfDoLayout, ::testing::ValuesIn(kCasosPdf),
                         [](const auto& linha) { return std::string(linha.param.nome); });

// Every registered bank (399 also unregistered): its PDF at 100 dots per
// inch, as a mail reader shows it, still gives the reader the 44 digits.
TEST_F(SaidaBoleto_, TodoBancoRegistradoTemBarrasLegiveis) {
    std::vector<std::pair<std::string, int>> casos;
    for (const std::string& banco : BancosRegistrados())
        casos.emplace_back(banco, 1);
    // The unregistered 399 slip is added by hand. It uses a layout of its own that the loop over
    // registered banks does not reach.
    casos.emplace_back("399", 0);
    fs::create_directories(ZANTO_CB_SCREENSHOTS);
    for (const auto& [banco, registrada] : casos) {
        const std::string caso = banco + (registrada ? "" : "_semregistro");
        TcbTitulo t;
        teste::PreencherTituloExemplo(t, banco);
        t.CobrancaRegistrada = registrada;
        std::string pdf;
        // Stops at the first bank whose PDF cannot be generated, and names that bank.
        ASSERT_NO_THROW(pdf = t.GerarPDF("X", "M", linhas)) << caso;
        const std::string png = std::string(ZANTO_CB_SCREENSHOTS) + "/todos_" + caso + ".png";
        // 100 dpi is a third of the 300 used in PdfDoLayout. The bars must still decode at this
        // coarser resolution.
        PrimeiraPaginaPng(pdf, 100, png);
        EXPECT_EQ(LerCodigoDeBarras(png), t.CodigoBarra().Codigo) << caso;
        EXPECT_EQ(LerInfoPdf(pdf).paginasA4, 1) << caso;
    }
}

TEST_F(SaidaBoleto_, QuatroBandasDaoDuasPaginasA4) {
    // Turning on the delivery receipt and the registration form adds bands, which the test expects
    // to push the slip onto a second A4 page.
    titulo.ImprimeComprovanteEntrega = aSim;
    titulo.ImprimeFichaRegistro = tSim;
    const std::string pdf = titulo.GerarPDF("X", "M", linhas);
    const InfoPdf info = LerInfoPdf(pdf);
    EXPECT_EQ(info.paginas, 2);
    EXPECT_EQ(info.paginasA4, 2);
    // The compensation slip, last, still carries its bars.
    const std::string texto = TextoPdf(pdf);
    // The digitable line must still appear in the two-page document.
    EXPECT_NE(texto.find(Compacto(titulo.CodigoBarra().LinhaDigitavel())), std::string::npos) << texto;
}

// ---- what follows the PDF: nothing, the preview or the printer --------------

struct CasoOperacao {
    const char* nome;
    const char* operacao;
    const char* origem;
    std::vector<std::string> impressoras;
    int visualizacoes;
    int impressoes;
    // "(nenhuma)" means the printer route must not be called. "" means it is called with an empty
    // printer name.
    const char* impressora; // given to the printer route
};

// Only the first letter of the operation counts, so "Imprimir" acts as "I", and an empty operation
// only writes the file. For "I", the printer passed is the first listed whose name contains "pdf"
// in any case, or "" when there is none. Origin "A" passes "" and never asks for the list.
const CasoOperacao kCasosOperacao[] = {
    {"SoPdf", "X", "M", {"HP LaserJet", "Microsoft Print to PDF", "PDF24"}, 0, 0, "(nenhuma)"},
    {"VazioSoPdf", "", "M", {"HP LaserJet", "Microsoft Print to PDF"}, 0, 0, "(nenhuma)"},
    {"Visualiza", "V", "M", {"HP LaserJet", "Microsoft Print to PDF", "PDF24"}, 1, 0, "(nenhuma)"},
    {"ImprimeNaPrimeiraPdf",
     "I",
     "M",
     {"HP LaserJet", "Microsoft Print to PDF", "PDF24"},
     0,
     1,
     "Microsoft Print to PDF"},
    {"SoAPrimeiraLetraConta", "Imprimir", "M", {"HP LaserJet", "PDF24"}, 0, 1, "PDF24"},
    {"PdfEmMinusculas", "I", "M", {"HP LaserJet", "cute pdf writer"}, 0, 1, "cute pdf writer"},
    {"OrigemANaoTroca", "I", "A", {"HP LaserJet", "Microsoft Print to PDF"}, 0, 1, ""},
    {"SemImpressoraPdf", "I", "M", {"HP LaserJet", "Epson L3150"}, 0, 1, ""},
    {"SemImpressoras", "I", "M", {}, 0, 1, ""},
};

void PrintTo(const CasoOperacao& c, std::ostream* os) { *os << c.nome; }

class OperacaoDoPdf : public SaidaBoleto_, public ::testing::WithParamInterface<CasoOperacao> {};

TEST_P(OperacaoDoPdf, GravaEDepoisFazOQuePede) {
    const CasoOperacao& caso = GetParam();
    // The printer list the fake returns for this case.
    impressoras = caso.impressoras;
    const std::string pdf = titulo.GerarPDF(caso.operacao, caso.origem, linhas);
    EXPECT_TRUE(fs::exists(pdf));
    // Exactly one PDF whatever follows; the preview and printer routes write no second file.
    EXPECT_EQ(PdfsNaPasta(), 1);
    EXPECT_EQ(visualizacoes, caso.visualizacoes);
    EXPECT_EQ(impressoes, caso.impressoes);
    EXPECT_EQ(impressoraUsada, caso.impressora);
    // Written before the preview or the printer is reached.
    if (caso.visualizacoes) {
        EXPECT_EQ(pdfsAoVisualizar, 1);
        EXPECT_EQ(paginasVisualizadas, 1);
    }
    if (caso.impressoes) {
        EXPECT_EQ(pdfsAoImprimir, 1);
    }
    // The list is consulted once for any origin other than "A", even when the operation neither
    // previews nor prints.
    EXPECT_EQ(consultasImpressoras, std::string_view(caso.origem) == "A" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Operacoes, OperacaoDoPdf, ::testing::ValuesIn(kCasosOperacao),
                         [](const auto& linha) { return std::string(linha.param.nome); });

TEST_F(SaidaBoleto_, VisualizarEImprimirNaoGravamNemTrocamImpressora) {
    // Calling the preview and print routes directly writes no file, never consults the printer
    // list, and prints with an empty printer name.
    titulo.Visualizar();
    EXPECT_EQ(visualizacoes, 1);
    EXPECT_EQ(paginasVisualizadas, 1);
    titulo.Imprimir();
    EXPECT_EQ(impressoes, 1);
    EXPECT_EQ(impressoraUsada, "");
    EXPECT_EQ(consultasImpressoras, 0);
    EXPECT_EQ(ArquivosNaPasta(), 0);
}

TEST_F(SaidaBoleto_, ExportarTrocaAImpressoraSoForaDaOrigemA) {
    auto layout = CriarLayoutBoleto(titulo);
    PrepararLayoutBoleto(titulo, *layout);
    // A name set beforehand, to see when an export replaces it.
    layout->Impressora = "Laser do Financeiro";

    impressoras = {"HP LaserJet"};
    // With no PDF printer in the list, origin "M" keeps the name.
    ExportarRelatorioPDF(*layout, NaPasta("a.pdf"), "M");
    EXPECT_EQ(layout->Impressora, "Laser do Financeiro");

    impressoras = {"HP LaserJet", "PDF24"};
    // Origin "A" keeps the name even though PDF24 is offered.
    ExportarRelatorioPDF(*layout, NaPasta("b.pdf"), "A");
    EXPECT_EQ(layout->Impressora, "Laser do Financeiro");
    // Origin "M" with a PDF printer available switches the layout's printer to it, and the change
    // stays on the layout.
    ExportarRelatorioPDF(*layout, NaPasta("c.pdf"), "M");
    EXPECT_EQ(layout->Impressora, "PDF24");

    for (const char* nome : {"a.pdf", "b.pdf", "c.pdf"})
        EXPECT_EQ(LerInfoPdf(NaPasta(nome)).paginasA4, 1) << nome;
}

TEST_F(SaidaBoleto_, CadaTituloGanhaOSeuLayout) {
    struct Caso {
        const char* banco;
        int registrada;
        const char* layout;
    };
    // Banks 104 and 021 get their own layouts whether or not the title is registered. 341
    // unregistered still gets TBoleto, so of these only unregistered 399 gets TBoletoSemRegistro.
    for (const Caso& c :
         {Caso{"399", 0, "TBoletoSemRegistro"}, Caso{"399", 1, "TBoleto"}, Caso{"104", 0, "TBoleto104"},
          Caso{"021", 0, "TBoleto021"}, Caso{"341", 0, "TBoleto"}, Caso{"237", 1, "TBoleto"}}) {
        teste::PreencherTituloExemplo(titulo, c.banco);
        titulo.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(CriarLayoutBoleto(titulo)->ClassName(), c.layout) << c.banco << "/" << c.registrada;
    }
}

TEST_F(SaidaBoleto_, OsPadroesSaoAPastaTemporariaEUmaJanelaModalDeVisualizacao) {
    // Drops the fixture's fakes so the real defaults are checked.
    RestaurarSaidaBoleto();
    EXPECT_EQ(SaidaBoleto().PastaTemporaria(), io::PastaTemporariaPrivada()) << "never the shared folder";
    // Only checks that the real printer query does not throw.
    EXPECT_NO_THROW(SaidaBoleto().Impressoras());

    int paginas = -1;
    bool modal = false;
    report::TZoomMode zoom = report::TZoomMode::Percentage;
    // A zero-delay timer fires once an event loop runs. Here that is the preview's own loop, so
    // the lambda sees the open window and closes it, letting Visualizar return.
    QTimer::singleShot(0, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        modal = qobject_cast<QDialog*>(janela) != nullptr;
        // When there is no modal widget, the last visible top-level window is used instead. It is
        // still closed, so the run cannot block; modal stays false and the test fails.
        if (!janela) // never hang the run: close whatever window opened
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) janela = w;
        if (!janela) return;
        // If no viewer is found, paginas and zoom keep their starting values and the expectations
        // below fail.
        for (auto* v : janela->findChildren<QAbstractScrollArea*>())
            if (auto* viewer = dynamic_cast<report::TReportViewer*>(v)) {
                paginas = viewer->PageCount();
                zoom = viewer->ZoomMode();
            }
        janela->close();
    });
    titulo.Visualizar();
    EXPECT_TRUE(modal);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(zoom, report::TZoomMode::PageWidth);
}

// ---- the file name ----------------------------------------------------------

TEST_F(SaidaBoleto_, NomeDoArquivoTemNossoNumeroDocumentoEOsDigitosDaHora) {
    // The expected name is "Tit", then NossoNumero, NumeroDocumento, the date digits and the time
    // digits, ending in ".pdf".
    titulo.NossoNumero = "123";
    titulo.NumeroDocumento = "NF10";
    EXPECT_EQ(MontarNomeArquivoPDF(titulo), "Tit123NF1014122026164151.pdf");
    // GerarPDF returns the full path inside the temporary folder.
    EXPECT_EQ(titulo.GerarPDF("X", "M", linhas), NaPasta("Tit123NF1014122026164151.pdf"));

    // The digits follow the library's formats, whatever they are.
    Formats().shortDateFormat = "yyyy-mm-dd";
    Formats().longTimeFormat = "hh:nn";
    EXPECT_EQ(MontarNomeArquivoPDF(titulo), "Tit123NF10202612141641.pdf");
}

TEST_F(SaidaBoleto_, CaracteresQueNaoCabemEmNomeDeArquivoViramSublinhado) {
    titulo.NossoNumero = "123";
    struct Caso {
        const char* documento;
        const char* nome;
    };
    // Path separators, the other listed punctuation and control characters such as tab and newline
    // each become '_'. Valid UTF-8 letters, º, '-' and spaces are kept.
    for (const Caso& c : {Caso{"NF/10", "Tit123NF_1014122026164151.pdf"},
                          Caso{"a\\b:c*d?e\"f<g>h|i", "Tit123a_b_c_d_e_f_g_h_i14122026164151.pdf"},
                          Caso{"NF\t10\n", "Tit123NF_10_14122026164151.pdf"},
                          Caso{"Nº 5-ç", "Tit123Nº 5-ç14122026164151.pdf"}}) {
        titulo.NumeroDocumento = c.documento;
        EXPECT_EQ(MontarNomeArquivoPDF(titulo), c.nome) << c.documento;
    }
    titulo.NumeroDocumento = "NF/10";
    // A sanitized name still yields a readable one-page PDF at exactly that path.
    const std::string pdf = titulo.GerarPDF("X", "M", linhas);
    EXPECT_EQ(pdf, NaPasta("Tit123NF_1014122026164151.pdf"));
    EXPECT_EQ(LerInfoPdf(pdf).paginasA4, 1);
}

// The PDF writer reads the path as UTF-8: a stray Latin-1 byte kept in the
// name would send the document elsewhere and return an empty reservation.
TEST_F(SaidaBoleto_, BytesForaDoUtf8ViramSublinhado) {
    titulo.NossoNumero = "123";
    struct Caso {
        const char* documento;
        const char* nome;
    };
    // Each byte that is not part of a valid UTF-8 sequence becomes its own '_', while a valid
    // four-byte sequence is kept whole.
    for (const Caso& c : {Caso{"N\xBA 5\xE7", "Tit123N_ 5_14122026164151.pdf"},
                          Caso{"\xC3\x28", "Tit123_(14122026164151.pdf"},      // cut sequence
                          Caso{"\xC0\xAF", "Tit123__14122026164151.pdf"},      // overlong "/"
                          Caso{"\xED\xA0\x80", "Tit123___14122026164151.pdf"}, // surrogate
                          Caso{"\xF0\x9F\x98\x80", "Tit123\xF0\x9F\x98\x80"
                                                   "14122026164151.pdf"}}) {
        titulo.NumeroDocumento = c.documento;
        EXPECT_EQ(MontarNomeArquivoPDF(titulo), c.nome) << c.nome;
    }
    titulo.NumeroDocumento = "N\xBA 5";
    const std::string pdf = titulo.GerarPDF("X", "M", linhas);
    EXPECT_EQ(pdf, NaPasta("Tit123N_ 514122026164151.pdf"));
    EXPECT_EQ(LerInfoPdf(pdf).paginasA4, 1);
    // Exactly one file, so nothing was written under any other name.
    EXPECT_EQ(ArquivosNaPasta(), 1);
}

// A name the system cannot hold (255 bytes, with the "_2" of a taken name and
// the writer's temporary suffix) loses the end of its numbers, never the
// date and time, and never half a character.
TEST_F(SaidaBoleto_, NumeroLongoDemaisEncurtaONome) {
    titulo.NossoNumero = "123";
    // Three documents: 225 and 300 ASCII bytes, and "D" followed by 150 two-byte characters. The
    // last one forces a cut that could fall in the middle of a character.
    for (const std::string& documento : {std::string(225, 'D'), std::string(300, 'D'), "D" + [] {
                                             std::string s;
                                             for (int i = 0; i < 150; ++i)
                                                 s += "ç";
                                             return s;
                                         }()}) {
        titulo.NumeroDocumento = documento;
        const std::string nome = MontarNomeArquivoPDF(titulo);
        // The cap leaves room for the suffixes described above.
        EXPECT_LE(nome.size(), 255u - 6 - 7);
        EXPECT_EQ(nome.rfind("Tit123D", 0), 0u);
        // The last 18 bytes, the 14 date-time digits plus ".pdf", survive every cut.
        EXPECT_EQ(nome.substr(nome.size() - 18), "14122026164151.pdf");
        // Decoding the name must produce no U+FFFD replacement character, meaning no multi-byte
        // character was split.
        EXPECT_EQ(Utf8ToU32(nome).find(U'\uFFFD'), std::u32string::npos);

        const std::string primeiro = titulo.GerarPDF("X", "M", linhas);
        const std::string segundo = titulo.GerarPDF("X", "M", linhas);
        EXPECT_EQ(primeiro, NaPasta(nome));
        // A second write in the same second inserts "_2" before ".pdf", and the shortened name
        // leaves room for it.
        EXPECT_EQ(segundo, NaPasta(nome.substr(0, nome.size() - 4) + "_2.pdf"));
        EXPECT_EQ(LerInfoPdf(primeiro).paginasA4, 1);
        EXPECT_EQ(LerInfoPdf(segundo).paginasA4, 1);
        EXPECT_EQ(ArquivosNaPasta(), 2);
        // Both files are removed so the next document starts with an empty folder and its first
        // name free.
        fs::remove(primeiro);
        fs::remove(segundo);
    }
}

TEST_F(SaidaBoleto_, NoMesmoSegundoNaoSobrescreve) {
    titulo.NossoNumero = "123";
    titulo.NumeroDocumento = "NF10";
    const std::string primeiro = titulo.GerarPDF("X", "M", linhas);
    // The first file's bytes are kept to prove later writes leave it untouched.
    const std::string conteudo = Conteudo(primeiro);
    ASSERT_FALSE(conteudo.empty());

    // Changing the payer makes the second file's contents differ from the first.
    titulo.Sacado().Nome = "Maria Souza";
    const std::string segundo = titulo.GerarPDF("X", "M", linhas);
    const std::string terceiro = titulo.GerarPDF("X", "M", linhas);
    // The numbered suffixes go up in order, "_2" and then "_3".
    EXPECT_EQ(segundo, NaPasta("Tit123NF1014122026164151_2.pdf"));
    EXPECT_EQ(terceiro, NaPasta("Tit123NF1014122026164151_3.pdf"));
    EXPECT_EQ(Conteudo(primeiro), conteudo);
    // The payer name is searched in upper case, as it appears in the text extracted from the PDF.
    EXPECT_NE(TextoPdf(segundo).find("MARIA SOUZA"), std::string::npos);
    EXPECT_EQ(TextoPdf(primeiro).find("MARIA SOUZA"), std::string::npos);
    EXPECT_EQ(PdfsNaPasta(), 3);
}

TEST_F(SaidaBoleto_, UmNomeJaTomadoPorOutroArquivoFicaIntacto) {
    titulo.NossoNumero = "123";
    titulo.NumeroDocumento = "NF10";
    // A file that is not a slip already holds the name the PDF would take.
    std::ofstream(NaPasta("Tit123NF1014122026164151.pdf")) << "de outro";
    const std::string pdf = titulo.GerarPDF("X", "M", linhas);
    EXPECT_EQ(pdf, NaPasta("Tit123NF1014122026164151_2.pdf"));
    EXPECT_EQ(Conteudo(NaPasta("Tit123NF1014122026164151.pdf")), "de outro");
}

// ---- the instruction lines --------------------------------------------------

TEST_F(SaidaBoleto_, MensagemInstrucaoRecebeSoAsLinhasImpressas) {
    // Stale contents, to show that the vector is replaced, not appended to.
    linhas = {"antiga 1", "antiga 2", "antiga 3", "antiga 4"};
    titulo.Instrucoes = {"Linha um", "Linha dois", "Linha três"};
    titulo.GerarPDF("X", "M", linhas);
    EXPECT_EQ(linhas, (std::vector<std::string>{"Linha um", "Linha dois", "Linha três"}));

    // The standard lines come from the filling, ahead of the title's own.
    titulo.GeraObsevacaoPadraoVariaveis = 1;
    titulo.DataProtesto = EncodeDate(2027, 2, 1);
    titulo.GerarPDF("X", "M", linhas);
    EXPECT_EQ(linhas,
              (std::vector<std::string>{"Protestar em 01/02/2027", "Linha um", "Linha dois", "Linha três"}));
}

// ---- failures ---------------------------------------------------------------

TEST_F(SaidaBoleto_, NossoNumeroEmBrancoFalhaSemCaminhoNemArquivo) {
    // This content must survive the failure unchanged.
    linhas = {"antiga"};
    titulo.NossoNumero = "";
    std::string caminho = "(nada)";
    try {
        // "V" would preview, but the failure comes before any file or route is reached.
        caminho = titulo.GerarPDF("V", "M", linhas);
        ADD_FAILURE() << "gerou " << caminho;
    } catch (const Exception& e) {
        // The parentheses are empty because they hold the blank number.
        EXPECT_STREQ(e.what(), "Nosso Número em branco ou Inválido ()!");
    }
    // Still "(nada)", since the throw happens before the assignment.
    EXPECT_EQ(caminho, "(nada)");
    EXPECT_EQ(linhas, std::vector<std::string>{"antiga"});
    EXPECT_EQ(ArquivosNaPasta(), 0);
    EXPECT_EQ(visualizacoes, 0);

    // The direct preview and print routes also reject the title before either fake is called.
    EXPECT_THROW(titulo.Visualizar(), Exception);
    EXPECT_THROW(titulo.Imprimir(), Exception);
    EXPECT_EQ(visualizacoes + impressoes, 0);
}

TEST_F(SaidaBoleto_, PastaInexistenteFalhaSemArquivo) {
    const fs::path inexistente = pasta / "nao-existe";
    // The test expects GerarPDF to throw rather than create the folder.
    SaidaBoleto().PastaTemporaria = [inexistente] { return inexistente.string() + "/"; };
    EXPECT_THROW(titulo.GerarPDF("X", "M", linhas), Exception);
    EXPECT_FALSE(fs::exists(inexistente));
    EXPECT_EQ(ArquivosNaPasta(), 0);
}

TEST_F(SaidaBoleto_, PreviewQueFalhaNaoDeixaArquivoSemDono) {
    falharAoVisualizar = true;
    // The preview fails after the PDF is written. The test expects the exception to pass through
    // and the file to be gone.
    EXPECT_THROW(titulo.GerarPDF("V", "M", linhas), Exception);
    EXPECT_EQ(visualizacoes, 1);
    EXPECT_EQ(ArquivosNaPasta(), 0);
}

TEST_F(SaidaBoleto_, PastaSemBarraNoFimGanhaABarra) {
    // Without a trailing slash a separator is added, so the file lands inside the folder instead
    // of beside it with the folder name as a prefix.
    SaidaBoleto().PastaTemporaria = [this] { return pasta.string(); };
    titulo.NossoNumero = "123";
    titulo.NumeroDocumento = "NF10";
    EXPECT_EQ(titulo.GerarPDF("X", "M", linhas), NaPasta("Tit123NF1014122026164151.pdf"));
}

// ---- the slip as a picture ----------------------------------------------------

TEST_F(SaidaBoleto_, ImagemBoletoEPretoEBrancoDoTamanhoDaPagina) {
    std::unique_ptr<QImage> img = titulo.ImagemBoleto();
    // A null pointer means no image was produced, which stops the test here.
    ASSERT_TRUE(img);
    EXPECT_EQ(img->format(), QImage::Format_Mono);
    EXPECT_EQ(img->size(), QSize(794, 1123));
    // More than 10000 black pixels shows the page is not blank.
    EXPECT_GT(PixelsPretos(*img), 10000);
    fs::create_directories(ZANTO_CB_SCREENSHOTS);
    img->save(QString(ZANTO_CB_SCREENSHOTS) + "/imagem_boleto_237.png");
}

TEST_F(SaidaBoleto_, ImagemBoletoDaCaixaUsaOLayoutGeral) {
    teste::PreencherTituloExemplo(titulo, "104");
    std::unique_ptr<QImage> img = titulo.ImagemBoleto();

    TBoleto geral;
    PrepararBoleto(titulo, geral);
    // For bank 104 the image matches the general TBoleto layout painted by Pintar, not the one
    // CriarLayoutBoleto chooses for that bank.
    EXPECT_TRUE(*img == Pintar(geral));

    TBoleto104 caixa;
    PrepararBoleto104(titulo, caixa);
    EXPECT_FALSE(*img == Pintar(caixa));
}

TEST_F(SaidaBoleto_, ImagemFichaCompensacaoEAParteDeBaixoEsticada) {
    std::unique_ptr<QImage> boleto = titulo.ImagemBoleto();
    std::unique_ptr<QImage> ficha = titulo.ImagemFichaCompensacao();
    ASSERT_TRUE(ficha);
    EXPECT_EQ(ficha->format(), QImage::Format_Mono);
    // Height 1123 - 719 = 404 rows.
    EXPECT_EQ(ficha->size(), QSize(794, 1123 - 719));
    // The expected image crops the full slip from (35, 720), 727 wide and 403 rows to the bottom.
    // It is then stretched to 794 x 404 by nearest neighbour and thresholded back to mono, and the
    // ficha must match it pixel for pixel.
    const QImage esperada = boleto->copy(QRect(35, 720, 727, 1123 - 720))
                                .scaled(794, 404, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    EXPECT_TRUE(*ficha == esperada);
    // More than 3000 black pixels shows the stretched part has content.
    EXPECT_GT(PixelsPretos(*ficha), 3000);
    fs::create_directories(ZANTO_CB_SCREENSHOTS);
    ficha->save(QString(ZANTO_CB_SCREENSHOTS) + "/imagem_ficha_237.png");
}

} // namespace
} // namespace zanto::cb
