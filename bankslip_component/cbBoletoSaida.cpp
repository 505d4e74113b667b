// Slip output: which layout a title gets, the PDF file GerarPDF writes, the
// preview and printer routes, and the slip as a picture.
//
// Every route owns its layout for the one call (unique_ptr), so a failing
// fill or output frees it as surely as a good one. The PDF is never written
// over a file of the same name: the name is reserved by creating the file
// exclusively, and the finished document is renamed onto the reservation.
#include "bankslip_component/cbBoletoSaida.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/io/arquivos.h"
#include "platform/report/devices.h"
#include "platform/report/prepared.h"
#include "platform/report/viewer.h"

#include <QDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zanto::cb {

namespace {

bool ProibidoEmNomeDeArquivo(unsigned char c) {
    return c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

std::string Aspas(const std::string& caminho) { return "\"" + caminho + "\""; }

// Longest file name, ".pdf" included: a name must stay under the system's
// 255 bytes with a "_10000" of a taken name and the ".XXXXXX" of the
// writer's temporary file beside it.
constexpr std::size_t kMaximoNomeArquivo = 255 - 6 - 7;

// Creates `caminho` exclusively: false when a file of that name exists.
bool Reservar(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST) return false;
    throw Exception("Não foi possível gravar o arquivo PDF " + Aspas(caminho) + ": " + std::strerror(errno));
}

// The first free name of the folder: "<nome>.pdf", then "<nome>_2.pdf" ...
std::string ReservarArquivo(const std::string& pasta, const std::string& nome) {
    const std::string base = nome.substr(0, nome.size() - 4); // without ".pdf"
    for (int n = 1; n <= 10000; ++n) {
        std::string caminho = pasta + (n == 1 ? nome : base + "_" + std::to_string(n) + ".pdf");
        if (Reservar(caminho)) return caminho;
    }
    throw Exception("Não foi possível gravar o arquivo PDF " + Aspas(pasta + nome) +
                    ": há arquivos demais com esse nome.");
}

// Screen pixels (96 per inch) of the prepared page.
QSize TamanhoEmPixels(const report::TPreparedReport& paginas) {
    const QSizeF mm = paginas.PageSizeMm();
    return QSize(static_cast<int>(std::lround(mm.width() / 25.4 * 96)),
                 static_cast<int>(std::lround(mm.height() / 25.4 * 96)));
}

void VisualizarPadrao(report::TReport& relatorio) {
    QDialog janela;
    janela.setModal(true);
    janela.setWindowTitle(QString::fromStdString(relatorio.Title));
    auto* disposicao = new QVBoxLayout(&janela);
    disposicao->setContentsMargins(0, 0, 0, 0);
    auto* visualizador = new report::TReportViewer(&janela);
    disposicao->addWidget(visualizador);
    visualizador->SetReport(&relatorio);
    visualizador->Generate();
    visualizador->SetZoomMode(report::TZoomMode::PageWidth);
    janela.resize(900, 1000);
    janela.exec();
}

void ImprimirPadrao(report::TReport& relatorio, const std::string& impressora) {
    QPrinter printer(QPrinter::HighResolution);
    if (!impressora.empty()) printer.setPrinterName(QString::fromStdString(impressora));
    report::Print(relatorio, printer);
}

TcbSaidaBoleto SaidaPadrao() {
    TcbSaidaBoleto s;
    s.Impressoras = [] {
        std::vector<std::string> nomes;
        for (const QString& nome : QPrinterInfo::availablePrinterNames())
            nomes.push_back(nome.toStdString());
        return nomes;
    };
    s.Visualizar = VisualizarPadrao;
    s.Imprimir = ImprimirPadrao;
    s.PastaTemporaria = [] { return io::PastaTemporariaPrivada(); };
    return s;
}

} // namespace

// ---- layout choice ----------------------------------------------------------

std::unique_ptr<TcbLayoutBoleto> CriarLayoutBoleto(const TcbTitulo& ATitulo) {
    const std::string& banco = ATitulo.Cedente().ContaBancaria().Banco().Codigo();
    if (banco == "399" && ATitulo.CobrancaRegistrada == 0) return std::make_unique<TBoletoSemRegistro>();
    if (banco == "104") return std::make_unique<TBoleto104>();
    if (banco == "021") return std::make_unique<TBoleto021>();
    return std::make_unique<TBoleto>();
}

void PrepararLayoutBoleto(TcbTitulo& ATitulo, TcbLayoutBoleto& ALayout) {
    if (auto* l = dynamic_cast<TBoletoSemRegistro*>(&ALayout)) return PrepararBoletoSemRegistro(ATitulo, *l);
    if (auto* l = dynamic_cast<TBoleto104*>(&ALayout)) return PrepararBoleto104(ATitulo, *l);
    if (auto* l = dynamic_cast<TBoleto021*>(&ALayout)) return PrepararBoleto021(ATitulo, *l);
    if (auto* l = dynamic_cast<TBoleto*>(&ALayout)) return PrepararBoleto(ATitulo, *l);
    throw Exception("Layout de boleto desconhecido: " + ALayout.ClassName() + ".");
}

// ---- PDF --------------------------------------------------------------------

std::string MontarNomeArquivoPDF(const TcbTitulo& ATitulo) {
    const std::string quando =
        FormatDateTime(Formats().shortDateFormat + " " + Formats().longTimeFormat, LocalNow());
    const std::string bruto = ATitulo.NossoNumero + ATitulo.NumeroDocumento;
    std::string meio;
    for (std::size_t i = 0; i < bruto.size();) {
        // The PDF writer takes the path as UTF-8: a stray byte (a Latin-1
        // "º") would send the document to another name than the one reserved.
        const std::size_t n = Utf8SequenceLength(bruto, i);
        if (n == 0 || (n == 1 && ProibidoEmNomeDeArquivo(static_cast<unsigned char>(bruto[i])))) {
            meio += '_';
            i += n == 0 ? 1 : n;
        } else {
            meio.append(bruto, i, n);
            i += n;
        }
    }
    std::string digitos;
    for (char c : quando)
        if (c >= '0' && c <= '9') digitos += c;
    // A very long number is cut, never the date and time, and never inside
    // a character.
    const std::size_t fixo = 3 + digitos.size() + 4;
    const std::size_t cabe = kMaximoNomeArquivo > fixo ? kMaximoNomeArquivo - fixo : 0;
    if (meio.size() > cabe) {
        std::size_t corte = cabe;
        while (corte > 0 && (static_cast<unsigned char>(meio[corte]) & 0xC0) == 0x80)
            --corte;
        meio.resize(corte);
    }
    return "Tit" + meio + digitos + ".pdf";
}

void SelecionarImpressoraPDF(TcbLayoutBoleto& ALayout) {
    for (const std::string& nome : SaidaBoleto().Impressoras()) {
        if (UpperCase(nome).find("PDF") != std::string::npos) {
            ALayout.Impressora = nome;
            return;
        }
    }
}

namespace {

// The layout's pages on A4, as the PDF gets them.
std::shared_ptr<const report::TPreparedReport> PaginasPDF(TcbLayoutBoleto& ALayout,
                                                          std::string_view AOrigemGeracao) {
    if (AOrigemGeracao != "A") SelecionarImpressoraPDF(ALayout);
    report::TReport& relatorio = ALayout.Relatorio();
    relatorio.Page.PaperWidthMm = 210;
    relatorio.Page.PaperHeightMm = 297;
    return relatorio.Prepare();
}

} // namespace

void ExportarRelatorioPDF(TcbLayoutBoleto& ALayout, const std::string& ACaminho,
                          std::string_view AOrigemGeracao) {
    // No pages would leave a path to no document: a failure, not a success.
    if (report::PrintToPdf(*PaginasPDF(ALayout, AOrigemGeracao), ACaminho) == 0)
        throw Exception("O boleto não gerou nenhuma página para o arquivo PDF " + Aspas(ACaminho) + ".");
}

TcbBoletoPreparado PrepararPDFBoleto(TcbTitulo& ATitulo, std::string_view AOrigemGeracao) {
    std::string pasta = SaidaBoleto().PastaTemporaria();
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    const std::string nome = MontarNomeArquivoPDF(ATitulo);

    std::unique_ptr<TcbLayoutBoleto> layout = CriarLayoutBoleto(ATitulo);
    PrepararLayoutBoleto(ATitulo, *layout);
    TcbBoletoPreparado r;
    r.MensagemInstrucao = layout->Memo("txtInstrucoes").Lines;
    r.Paginas = PaginasPDF(*layout, AOrigemGeracao);
    if (r.Paginas->PageCount() == 0)
        throw Exception("O boleto não gerou nenhuma página para o arquivo PDF " + Aspas(pasta + nome) + ".");
    r.Caminho = ReservarArquivo(pasta, nome);
    return r;
}

// ---- the environment --------------------------------------------------------

TcbSaidaBoleto& SaidaBoleto() {
    static TcbSaidaBoleto saida = SaidaPadrao();
    return saida;
}

void RestaurarSaidaBoleto() { SaidaBoleto() = SaidaPadrao(); }

// ---- TcbTitulo --------------------------------------------------------------

void TcbTitulo::Visualizar() {
    std::unique_ptr<TcbLayoutBoleto> layout = CriarLayoutBoleto(*this);
    PrepararLayoutBoleto(*this, *layout);
    SaidaBoleto().Visualizar(layout->Relatorio());
}

void TcbTitulo::Imprimir() {
    std::unique_ptr<TcbLayoutBoleto> layout = CriarLayoutBoleto(*this);
    PrepararLayoutBoleto(*this, *layout);
    SaidaBoleto().Imprimir(layout->Relatorio(), layout->Impressora);
}

std::string TcbTitulo::GerarPDF(std::string_view Operacao, std::string_view OrigemGeracao,
                                std::vector<std::string>& MensagemInstrucao) {
    std::string pasta = SaidaBoleto().PastaTemporaria();
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    const std::string nome = MontarNomeArquivoPDF(*this);

    std::unique_ptr<TcbLayoutBoleto> layout = CriarLayoutBoleto(*this);
    PrepararLayoutBoleto(*this, *layout);
    std::vector<std::string> linhas = layout->Memo("txtInstrucoes").Lines;

    const std::string caminho = ReservarArquivo(pasta, nome);
    try {
        ExportarRelatorioPDF(*layout, caminho, OrigemGeracao);
        // The caller gets no path when printing or the preview fails, so the
        // file would be nobody's.
        if (!Operacao.empty() && Operacao.front() == 'I')
            SaidaBoleto().Imprimir(layout->Relatorio(), layout->Impressora);
        else if (!Operacao.empty() && Operacao.front() == 'V')
            SaidaBoleto().Visualizar(layout->Relatorio());
    } catch (...) {
        ::unlink(caminho.c_str());
        throw;
    }
    MensagemInstrucao = std::move(linhas);
    return caminho;
}

std::unique_ptr<QImage> TcbTitulo::ImagemBoleto() {
    TBoleto boleto;
    PrepararBoleto(*this, boleto);
    std::shared_ptr<const report::TPreparedReport> paginas = boleto.Relatorio().Prepare();
    if (paginas->PageCount() == 0) throw Exception("O boleto não gerou nenhuma página.");
    QImage imagem(TamanhoEmPixels(*paginas), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setRenderHint(QPainter::TextAntialiasing);
        paginas->PaintPage(0, pintor, QRectF(QPointF(0, 0), QSizeF(imagem.size())));
    }
    // A threshold, not dithering: grey edges of letters and bars would turn
    // into scattered dots.
    return std::make_unique<QImage>(
        imagem.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));
}

std::unique_ptr<QImage> TcbTitulo::ImagemFichaCompensacao() {
    std::unique_ptr<QImage> boleto = ImagemBoleto();
    const int largura = boleto->width();
    const int altura = boleto->height();
    const QImage regiao = boleto->copy(QRect(35, 720, 762 - 35, altura - 720));
    return std::make_unique<QImage>(
        regiao.scaled(largura, altura - 719, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));
}

} // namespace zanto::cb
