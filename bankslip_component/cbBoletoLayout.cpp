// The four slip layouts as form definitions built in code, and the two
// boxes the report engine does not draw by itself: the bank logo and the
// bars.
//
// Every band is the same bank-slip grid (header, seven rows of boxes) drawn
// by one set of routines; the layouts differ only in their texts, in a few
// boxes and in the bands' feet.
#include "bankslip_component/cbBoleto.h"

#include "platform/core/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace zanto::cb {

using report::TRAlignment;
using report::TRBand;
using report::TRBandType;
using report::TRLabel;
using report::TRMemo;
using report::TRShape;
using report::TRShapeKind;

// ---- the logos folder -------------------------------------------------------

namespace {

// One mutex guards both the folder set by DefinirPastaLogosBoleto and the picture cache. It is a
// function-local static, so it exists on first use whatever the order in which statics are
// initialised.
std::mutex& TravaLogos() {
    static std::mutex m;
    return m;
}

// The folder set by DefinirPastaLogosBoleto. An empty string means none is set. It is read and
// written only while TravaLogos is held.
std::string& PastaLogosDefinida() {
    static std::string pasta;
    return pasta;
}

// With a Qt application running, its directory is used. Without one, the /proc/self/exe link is
// resolved, which exists on Linux. When that fails the result is ".", so the default becomes
// "./logos" relative to the working directory.
std::string PastaDoPrograma() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code erro;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", erro);
    return erro ? std::string(".") : exe.parent_path().string();
}

// Pictures already read, by path: a slip run draws the same logo on every
// page and every slip.
std::map<std::string, QImage>& CacheLogos() {
    // Keys are full paths including the extension, so a change of folder gives new keys rather
    // than stale hits. Nothing in this file removes entries, so each picture is read from disk at
    // most once per path.
    static std::map<std::string, QImage> cache;
    return cache;
}

} // namespace

// Precedence is the folder set in code, then a non-empty ZANTO_LOGOS_BOLETO, then "<program
// folder>/logos". The lock covers only the first test and the copy it returns, so getenv and the
// program-folder lookup run unlocked.
std::string PastaLogosBoleto() {
    {
        std::lock_guard trava(TravaLogos());
        if (!PastaLogosDefinida().empty()) return PastaLogosDefinida();
    }
    // An empty environment value counts as unset and falls through to the program folder.
    if (const char* env = std::getenv("ZANTO_LOGOS_BOLETO"); env && *env) return env;
    return PastaDoPrograma() + "/logos";
}

// An empty string restores the default, because PastaLogosBoleto tests for emptiness before
// anything else.
void DefinirPastaLogosBoleto(std::string pasta) {
    std::lock_guard trava(TravaLogos());
    PastaLogosDefinida() = std::move(pasta);
}

// ---- logo and bars ------------------------------------------------------------

namespace {

// The engine copies an item's OnPaint when it lays the band out and calls
// the copy when the page is painted, possibly after the layout is gone. A
// copy therefore draws a snapshot of the item taken then; the item's own
// function (moved, never copied, into OnPaint) draws the item as it stands.
template <class Estado> class Pintura {
public:
    // The live form: it holds the function that builds the item's current state, and that function
    // captures the item.
    explicit Pintura(std::function<Estado()> instantaneo) : instantaneo_(std::move(instantaneo)) {}
    // Copying a live Pintura calls its function now and keeps only the result, without the
    // function. The copy then draws that frozen state even after the item is destroyed. Copying a
    // copy copies its stored state.
    Pintura(const Pintura& o)
        : estado_(o.instantaneo_ ? std::optional<Estado>(o.instantaneo_()) : o.estado_) {}
    // A move keeps the function. Assigning a temporary Pintura to OnPaint therefore leaves the
    // item's own OnPaint live.
    Pintura(Pintura&& o) noexcept = default;
    Pintura& operator=(const Pintura&) = delete;

    // A live object rebuilds the state on every call, so changes made by the filling after
    // construction are drawn. A copy draws its frozen state. An object with neither draws nothing.
    void operator()(QPainter& painter, const QRectF& rect) const {
        if (instantaneo_)
            instantaneo_().Pintar(painter, rect);
        else if (estado_)
            estado_->Pintar(painter, rect);
    }

private:
    // Set only in the live object; empty in every copy.
    std::function<Estado()> instantaneo_;
    // Filled only in copies made from a live object.
    std::optional<Estado> estado_;
};

struct EstadoLogo {
    QImage Figura;
    std::string Nome, Codigo;
    bool SoFigura = false; // the bank-name box already shows the name

    // A picture is scaled to fit the box with its aspect ratio kept, centred vertically and pinned
    // to the left edge. For example, a 300x100 image in a 160x26 box scales by min(160/300,
    // 26/100) = 0.26 to 78x26, which fills the height at the box's left.
    void Pintar(QPainter& painter, const QRectF& rect) const {
        if (!Figura.isNull()) {
            QSizeF tamanho = QSizeF(Figura.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            QRectF alvo(QPointF(), tamanho);
            alvo.moveCenter(rect.center());
            alvo.moveLeft(rect.left());
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(alvo, Figura);
            return;
        }
        // With no picture, nothing is drawn when a bank-name box already covers the logo or when
        // there is neither a name nor a code.
        if (SoFigura || (Nome.empty() && Codigo.empty())) return;
        // The stand-in: name over code, in bold, as large as the box allows.
        const QString linhas[2] = {QString::fromStdString(Nome), QString::fromStdString(Codigo)};
        // If either string is empty only one line is laid out, so the single line gets the whole
        // height.
        const int n = linhas[0].isEmpty() || linhas[1].isEmpty() ? 1 : 2;
        QFont fonte(QStringLiteral("Liberation Sans"));
        fonte.setBold(true);
        fonte.setHintingPreference(QFont::PreferNoHinting);
        // The starting size treats a line as about 1.16 times the pixel size. A box 26 high with
        // two lines starts at 26 / 2.32 ≈ 11.2 px. The loop then shrinks the size by 5% per step
        // until both lines fit the width and the height, or the size reaches 1 px.
        double px = rect.height() / (n * 1.16);
        for (; px > 1; px *= 0.95) {
            fonte.setPixelSize(std::max(1, static_cast<int>(px)));
            const QFontMetricsF fm(fonte);
            // The half pixel of slack keeps rounding in the metrics from rejecting a size that
            // fits.
            bool cabe = fm.lineSpacing() * n <= rect.height() + 0.5;
            for (const QString& l : linhas)
                cabe = cabe && fm.horizontalAdvance(l) <= rect.width();
            if (cabe) break;
        }
        painter.setFont(fonte);
        painter.setPen(Qt::black);
        const QFontMetricsF fm(fonte);
        const double altura = fm.lineSpacing() * n;
        // The block of lines is centred vertically. The empty line is skipped below, so a lone
        // name or code sits in the middle.
        double y = rect.top() + (rect.height() - altura) / 2;
        for (const QString& l : linhas) {
            if (l.isEmpty()) continue;
            painter.drawText(QRectF(rect.left(), y, rect.width(), fm.lineSpacing()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, l);
            y += fm.lineSpacing();
        }
    }
};

struct EstadoBarras {
    std::vector<TcbElementoBarra> Elementos;

    void Pintar(QPainter& painter, const QRectF& rect) const {
        // The elements' Largura() values are summed, and that sum divides the box width into
        // narrow dots.
        int unidades = 0;
        for (const TcbElementoBarra& e : Elementos)
            unidades += e.Largura();
        // An empty element list draws nothing, and this also prevents a division by zero below.
        if (unidades == 0) return;
        // Whole device dots per element, so every narrow bar prints alike;
        // drawn in device coordinates without smoothing.
        const QTransform dispositivo = painter.deviceTransform();
        const QRectF caixa = dispositivo.mapRect(rect);
        // The narrow width is the box width in device dots divided by the units, rounded down and
        // at least 1. A 415 px box at 600 dpi is about 2594 dots; with 100 units that gives 25
        // dots narrow and 75 wide, and the bars end a few dots short of the right edge.
        const int estreito = std::max(1, static_cast<int>(std::floor(caixa.width() / unidades)));
        const int topo = static_cast<int>(std::lround(caixa.top()));
        const int altura = std::max(1, static_cast<int>(std::lround(caixa.bottom())) - topo);
        int x = static_cast<int>(std::lround(caixa.left()));
        // After the reset only the window/viewport mapping remains, and its inverse cancels it.
        // The rectangles below are therefore given directly in device dots.
        painter.resetTransform();
        painter.setWorldTransform(painter.deviceTransform().inverted()); // a window/viewport, if any
        // With smoothing off, each bar edge falls on a whole dot.
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const TcbElementoBarra& e : Elementos) {
            // Wide elements are three times the narrow width. Spaces only advance x.
            const int largura = e.Largura(estreito, 3);
            if (e.Barra) painter.fillRect(QRect(x, topo, largura, altura), Qt::black);
            x += largura;
        }
    }
};

// Builds the state drawn for one logo at this moment: the picture found now, the name, the code,
// and whether a bank-name box overlaps.
EstadoLogo InstantaneoLogo(const TcbLogoBoleto& logo) {
    EstadoLogo e;
    e.Figura = logo.Picture();
    e.Nome = logo.NomeBanco;
    e.Codigo = logo.CodigoBanco;
    // Where the filling keeps the bank's name in the box under the logo,
    // the stand-in would print the name twice over itself.
    const TRBand& banda = logo.Band();
    // The logo's rectangle in band coordinates, compared against the labels of the same band.
    const QRectF a(logo.Left, logo.Top, logo.Width, logo.Height);
    for (int i = 0; i < banda.ItemCount(); ++i) {
        const auto* t = dynamic_cast<const TRLabel*>(&banda.Items(i));
        // Only enabled labels with a caption whose name starts with "txtNomeBanco" count; rfind
        // with position 0 is a prefix test.
        if (!t || !t->Enabled || t->Caption.empty() || t->Name.rfind("txtNomeBanco", 0) != 0) continue;
        if (a.intersects(QRectF(t->Left, t->Top, t->Width, t->Height))) e.SoFigura = true;
    }
    return e;
}

} // namespace

// The live Pintura captures this. The item's own OnPaint therefore reads its fields at paint time,
// while the copies the engine makes keep what was true when they were taken.
TcbLogoBoleto::TcbLogoBoleto(report::TRBand& band) : TRPaintBox(band) {
    OnPaint = Pintura<EstadoLogo>([this] { return InstantaneoLogo(*this); });
}

// An empty code returns a null image without touching the disk or the cache.
QImage TcbLogoBoleto::Picture() const {
    if (CodigoBanco.empty()) return {};
    const std::string pasta = PastaLogosBoleto();
    // The extensions are tried in this order, and the first that is cached or loads is returned. A
    // .png therefore wins over a .jpg for the same code.
    for (const char* extensao : {".png", ".jpg", ".bmp"}) {
        const std::string caminho = pasta + "/" + CodigoBanco + extensao;
        // The lock is held for the cache lookup, the file test and the load, so two painters never
        // read the same file at once.
        std::lock_guard trava(TravaLogos());
        auto& cache = CacheLogos();
        // A cached picture is returned before any file test. A file deleted after the first load
        // keeps being drawn.
        if (auto it = cache.find(caminho); it != cache.end()) return it->second;
        // A missing or unreadable file is not cached, so it is tested again on every call.
        if (!QFileInfo(QString::fromStdString(caminho)).isFile()) continue;
        QImage figura;
        if (!figura.load(QString::fromStdString(caminho))) continue;
        cache.emplace(caminho, figura);
        return figura;
    }
    return {};
}

// Each snapshot recomputes the elements from CodigoBarra. An empty Codigo yields no elements, and
// the bars draw nothing.
TcbBarrasBoleto::TcbBarrasBoleto(report::TRBand& band) : TRPaintBox(band) {
    OnPaint = Pintura<EstadoBarras>([this] {
        EstadoBarras e;
        if (!CodigoBarra.Codigo.empty()) e.Elementos = CodigoBarra.Elementos();
        return e;
    });
}

// ---- parts by name -------------------------------------------------------------

namespace {

// FindItem's result goes through dynamic_cast, so an item with the right name but the wrong kind
// gives nullptr, just as a missing one does.
template <class T> T* Buscar(const report::TReport& r, std::string_view nome) {
    return dynamic_cast<T*>(r.FindItem(nome));
}

// The message names the layout's class, the kind of part (for example "o texto") and the name that
// was asked for.
template <class T>
T& Exigir(const report::TReport& r, const std::string& classe, std::string_view nome, const char* tipo) {
    if (T* p = Buscar<T>(r, nome)) return *p;
    throw Exception("O layout " + classe + " não tem " + tipo + " \"" + std::string(nome) + "\".");
}

} // namespace

// The report takes the class name as its own name.
TcbLayoutBoleto::TcbLayoutBoleto(std::string classe) : classe_(std::move(classe)) {
    relatorio_.Name = classe_;
}

TcbLayoutBoleto::~TcbLayoutBoleto() = default;

// Bands are looked up by their own name, not through FindItem, and a missing one raises the same
// kind of error as the parts do.
report::TRBand& TcbLayoutBoleto::Banda(std::string_view nome) const {
    if (TRBand* b = relatorio_.BandByName(nome)) return *b;
    throw Exception("O layout " + classe_ + " não tem a banda \"" + std::string(nome) + "\".");
}

report::TRLabel& TcbLayoutBoleto::Texto(std::string_view nome) const {
    return Exigir<TRLabel>(relatorio_, classe_, nome, "o texto");
}

report::TRLabel* TcbLayoutBoleto::BuscarTexto(std::string_view nome) const {
    return Buscar<TRLabel>(relatorio_, nome);
}

report::TRMemo& TcbLayoutBoleto::Memo(std::string_view nome) const {
    return Exigir<TRMemo>(relatorio_, classe_, nome, "o memorando");
}

TcbLogoBoleto& TcbLayoutBoleto::Logo(std::string_view nome) const {
    return Exigir<TcbLogoBoleto>(relatorio_, classe_, nome, "o logotipo");
}

TcbLogoBoleto* TcbLayoutBoleto::BuscarLogo(std::string_view nome) const {
    return Buscar<TcbLogoBoleto>(relatorio_, nome);
}

TcbBarrasBoleto& TcbLayoutBoleto::Barras(std::string_view nome) const {
    return Exigir<TcbBarrasBoleto>(relatorio_, classe_, nome, "o código de barras");
}

// The suffix selects the band. kSufixoRecibo is the empty string, so "" returns the receipt's
// logos. Any other suffix leaves banda empty and returns an empty list.
std::vector<TcbLogoBoleto*> TcbLayoutBoleto::Logos(std::string_view sufixo) const {
    std::string_view banda;
    if (sufixo == kSufixoEntrega)
        banda = kBandaEntrega;
    else if (sufixo == kSufixoRecibo)
        banda = kBandaRecibo;
    else if (sufixo == kSufixoFicha)
        banda = kBandaFicha;
    else if (sufixo == kSufixoCompensacao)
        banda = kBandaCompensacao;
    std::vector<TcbLogoBoleto*> logos;
    const TRBand* b = banda.empty() ? nullptr : relatorio_.BandByName(banda);
    if (!b) return logos;
    // Logos are returned in the band's item order, which is the order Cabecalho added them.
    for (int i = 0; i < b->ItemCount(); ++i)
        if (auto* l = dynamic_cast<TcbLogoBoleto*>(&b->Items(i))) logos.push_back(l);
    return logos;
}

// ---- the form definition ---------------------------------------------------------

namespace {

// Modelo selects the variant: Geral for TBoleto, Banestes for TBoleto021, Caixa for TBoleto104,
// SemRegistro for TBoletoSemRegistro. Parte names the band being drawn.
enum class Modelo { Geral, Banestes, Caixa, SemRegistro };
enum class Parte { Entrega, Recibo, Ficha, Compensacao };

// Band width in report pixels. Placed after the 38 px left margin, the band ends at x = 756 on the
// 794 px page.
constexpr double kLargura = 718;    // band width
constexpr double kColuna = 530;     // where the right-hand column starts
// Headings are 6 pt; AlturaLinha(6) = ceil(6 × 96/72 × 1.15) = 10 px high.
constexpr double kTitulo = 6;       // box headings, points
constexpr double kValor = 8;        // box values, points
// kLinha is the pen width of every frame line; kLinhaForte is used for the header's rule and the
// code box's sides.
constexpr double kLinha = 0.75;     // frame lines, pixels
constexpr double kLinhaForte = 1.5; // under the header
constexpr double kCodigo = 72;      // width of the bank code box

// Line height of a font size in report pixels (Liberation Sans spacing).
double AlturaLinha(double pontos) { return std::ceil(pontos * 96.0 / 72.0 * 1.15); }

// The texts in which the layouts differ.
struct Textos {
    // The defaults are the wording of the Geral and Banestes models. TextosDe overrides some of
    // them for the other two.
    const char* Beneficiario = "Beneficiário";
    const char* AgenciaCodigo = "Agência/Código Beneficiário";
    const char* DataDocumento = "Data do Documento";
    const char* Pagador = "Pagador";
    const char* CpfPagador = "CPF/CNPJ do Pagador";
    const char* Recibo = "Recibo do Pagador";
    const char* Especie = "Espécie";
    const char* Quantidade = "Quantidade";
    const char* Valor = "Valor";
    const char* Desconto = "(-) Desconto/Abatimento";
    const char* OutrasDeducoes = "(-) Outras Deduções";
    const char* Mora = "(+) Mora/Multa";
    const char* Instrucoes =
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)";
};

// Caixa changes the fourth row's headings, two amount headings and the instruction heading.
// SemRegistro changes the wording for the parties, the document date and the receipt. The other
// models keep the defaults.
Textos TextosDe(Modelo m) {
    Textos t;
    if (m == Modelo::Caixa) {
        t.Especie = "Espécie Moeda";
        t.Quantidade = "Quantidade Moeda ";
        t.Valor = "xValor";
        t.Desconto = "(-) Desconto";
        t.OutrasDeducoes = "(-) Outras Deduções/Abatimentos";
        t.Mora = "(+) Mora/Multa/Juros";
        t.Instrucoes = "Instruções (Texto de Responsabilidade do Beneficiário)";
    } else if (m == Modelo::SemRegistro) {
        t.Beneficiario = "Cedente";
        t.AgenciaCodigo = "Agência/Código Cedente";
        t.DataDocumento = "Data de Emissão";
        t.Pagador = "Sacado";
        t.CpfPagador = "CPF/CNPJ do Sacado";
        t.Recibo = "Recibo do Sacado";
    }
    return t;
}

// In the Geral model, each name gets its own disabled logo box, imgNomeBanco<name><suffix>,
// stacked in the same place; the filling decides which one is shown.
constexpr std::array<const char*, 15> kBancosComLogo = {
    "Santander", "ABC",    "Original", "Real", "Sicredi",    "Itau", "Voiter", "Daycoval",
    "Fibra",     "Sicoob", "Pine",     "QI",   "Industrial", "UY3",  "Finaxis"};

// One box of a row: its heading, the value box under it (may be none) and
// where it ends on the right (the next box's start).
struct Caixa {
    // X0 is both the box's left edge and the place of the vertical line that separates it from the
    // box before.
    double X0;
    const char* Titulo;
    const char* Valor = nullptr;      // box name without the band suffix
    const char* NomeTitulo = nullptr; // named heading (the filling changes it)
    // The alignment of the value box only; headings are always left-aligned.
    TRAlignment Alinhamento = TRAlignment::Left;
    // A bold value is drawn at 9 pt and half a pixel higher than a plain one.
    bool Negrito = false;
};

// Draws one band: lines, headings and boxes in band coordinates.
class Desenho {
public:
    // Each Desenho draws one band, and every named box it adds gets the band's suffix through
    // Nome.
    Desenho(TRBand& banda, std::string sufixo, Modelo modelo, Parte qual)
        : b(banda), suf(std::move(sufixo)), m(modelo), parte(qual), t(TextosDe(modelo)) {}

    TRBand& b;
    std::string suf;
    Modelo m;
    Parte parte;
    Textos t;

    // In the registration form, Nome("txtNossoNumero") gives "txtNossoNumero2"; in the receipt the
    // name is unchanged.
    std::string Nome(std::string_view base) const { return std::string(base) + suf; }

    // A horizontal line is a TopLine shape 1 px high, so the line lies on the shape's top edge at
    // y.
    void Horizontal(double x0, double y, double x1, double pena = kLinha) {
        TRShape& s = b.Add<TRShape>();
        s.Shape = TRShapeKind::TopLine;
        s.Left = x0;
        s.Top = y;
        s.Width = x1 - x0;
        s.Height = 1;
        s.PenWidth = pena;
    }
    // The shape is 1 px wide and starts half a pixel left of x, so the line is centred on x.
    void Vertical(double x, double y0, double y1) {
        TRShape& s = b.Add<TRShape>();
        s.Shape = TRShapeKind::VertLine;
        s.Left = x - 0.5;
        s.Top = y0;
        s.Width = 1;
        s.Height = y1 - y0;
        s.PenWidth = kLinha;
    }

    // AutoSize is off, so the label keeps the given width and the height AlturaLinha computes. At
    // 8 pt that is ceil(8 × 96/72 × 1.15) = 13 px.
    TRLabel& Texto(std::string nome, std::string legenda, double x, double y, double w, double pontos,
                   bool negrito = false, TRAlignment a = TRAlignment::Left) {
        TRLabel& l = b.AddLabel(std::move(legenda), x, y, w, AlturaLinha(pontos));
        l.AutoSize = false;
        l.Name = std::move(nome);
        l.Font.Size = pontos;
        l.Font.Bold = negrito;
        l.Alignment = a;
        return l;
    }
    // A heading of a box.
    TRLabel& Titulo(std::string nome, std::string legenda, double x, double y, double w) {
        return Texto(std::move(nome), std::move(legenda), x, y, w, kTitulo);
    }
    // A value box, empty until the filling.
    TRLabel& Valor(std::string_view nome, double x, double y, double w, TRAlignment a = TRAlignment::Left,
                   bool negrito = false, double pontos = kValor) {
        // The value box gets the band's suffix and starts with an empty caption.
        return Texto(Nome(nome), "", x, y, w, pontos, negrito, a);
    }

    // A row of boxes from `top`, `altura` high, ending at x1; each box is
    // divided from the next by a vertical line.
    void Linha(double top, double altura, const std::vector<Caixa>& caixas, double x1 = kLargura) {
        for (std::size_t i = 0; i < caixas.size(); ++i) {
            const Caixa& c = caixas[i];
            // Each box ends where the next begins; the last ends at x1, the band width unless
            // given.
            const double fim = i + 1 < caixas.size() ? caixas[i + 1].X0 : x1;
            // No line is drawn at x = 0, because the band's outer left line is drawn once by Grade
            // or Entrega.
            if (c.X0 > 0) Vertical(c.X0, top, top + altura);
            std::string nomeTitulo;
            // An explicit heading name gets the suffix. Otherwise the heading name comes from the
            // value name, with "lbl" in place of its first three letters: "txtDataVencimento" in
            // the form becomes "lblDataVencimento2". A box with neither name gets an unnamed
            // heading.
            if (c.NomeTitulo)
                nomeTitulo = Nome(c.NomeTitulo);
            else if (c.Valor)
                nomeTitulo = "lbl" + Nome(std::string_view(c.Valor).substr(3));
            // Heading and value are inset 3 px from each side of the box.
            Titulo(nomeTitulo, c.Titulo, c.X0 + 3, top + 1, fim - c.X0 - 6);
            if (c.Valor)
                Valor(c.Valor, c.X0 + 3, top + (c.Negrito ? 9.5 : 10), fim - c.X0 - 6, c.Alinhamento,
                      c.Negrito, c.Negrito ? 9 : kValor);
        }
    }

    // The bank header: logos over the bank-name box, the code, and what
    // stands on the right (typed line or the band's heading). `top` is the
    // first row's top line.
    void Cabecalho(double top) {
        // The header fills y = 6 up to top. With top = 35, h = 29, so the logos are 26 px high
        // starting at y = 7.
        const double h = top - 6;
        const double y0 = top - h;
        const double wLogo = 160;
        auto logo = [&](std::string nome) {
            auto& l = b.Add<TcbLogoBoleto>();
            l.Name = std::move(nome);
            l.Left = 0;
            l.Top = y0 + 1;
            l.Width = wLogo;
            l.Height = h - 3;
            l.Enabled = false;
        };
        // Bank 021 has a single logo of its own and no bank-name box.
        if (m == Modelo::Banestes) {
            logo(parte == Parte::Entrega ? "imgNomeBancoBanestesEntrega" : Nome("imgNomeBancoBanestes"));
        } else {
            if (m == Modelo::Geral)
                for (const char* banco : kBancosComLogo)
                    logo(parte == Parte::Entrega ? std::string("imgNomeBancoEntrega") + banco
                                                 : Nome(std::string("imgNomeBanco") + banco));
            // The generic logo in the compensation slip is named "imgNomeBanco03", not
            // "imgNomeBanco3".
            logo(parte == Parte::Compensacao ? std::string("imgNomeBanco03") : Nome("imgNomeBanco"));
            // AlturaLinha(10) = 16, so the bank-name box sits 18 px above the rule, over the lower
            // part of the logo area. InstantaneoLogo looks for exactly this overlap.
            Valor("txtNomeBanco", 2, top - AlturaLinha(10) - 2, wLogo - 2, TRAlignment::Left, true, 10);
        }
        // The code box starts after the 160 px logo area and a 2 px gap. It is as tall as the
        // header, with heavy lines on both sides.
        TRLabel& codigo = Valor("txtCodigoBanco", wLogo + 2, y0, kCodigo, TRAlignment::Center, true, 18);
        codigo.Height = h;
        codigo.Frame = report::frLeft | report::frRight;
        codigo.FrameWidth = kLinhaForte;
        Horizontal(0, top, kLargura, kLinhaForte);
    }
    // 160 + 2 + 72 + 4 = 238: where the texts on the right of the header start.
    double DireitaCabecalho() const { return 160 + 2 + kCodigo + 4; }

    // The rows every band but the delivery proof holds, from the first
    // row's top; returns the grid's bottom line.
    double Grade(double top) {
        // The rows are 24, 30, 24, 24, 125 and 46 px high. With top = 35 they give r2 = 59, r3 =
        // 89, r4 = 113, r5 = 137, r6 = 262, r7 = 308, and the grid ends at 322 once the guarantor
        // row is added.
        const double r2 = top + 24, r3 = r2 + 30, r4 = r3 + 24, r5 = r4 + 24, r6 = r5 + 125, r7 = r6 + 46;
        const bool ficha = parte == Parte::Ficha;
        const TRAlignment dir = TRAlignment::Right;

        Linha(top, 24,
              {{0, "Local de Pagamento", "txtLocalPagamento", "lblLocalPagamento"},
               {kColuna, "Vencimento", "txtDataVencimento", nullptr, dir, true}});
        Horizontal(0, r2, kLargura);
        // The payee: the heading with the name beside it and the address
        // under it (positions moved by the filling when there is none).
        Vertical(kColuna, r2, r3);
        // In the compensation slip the name sits 2 px lower than in the other bands; its heading
        // is always 2 px below the name.
        const double nome = r2 + (parte == Parte::Compensacao ? 4 : 2);
        // Bank 021's compensation slip puts the name under its heading, at x = 8, and has no
        // address box.
        if (m == Modelo::Banestes && parte == Parte::Compensacao) {
            // Never an address here: the name under its heading.
            Titulo(Nome("lblNomeCedente"), t.Beneficiario, 3, r2 + 2, 44);
            Valor("txtNomeCedente", 8, r2 + 13, kColuna - 11);
        } else {
            Titulo(Nome("lblNomeCedente"), t.Beneficiario, 3, nome + 2, 44);
            Valor("txtNomeCedente", 48, nome, kColuna - 51);
            Valor("txtEnderecoCedente", 48, nome + 13, kColuna - 51, TRAlignment::Left, false, 7);
        }
        // Only the right-hand box goes through Linha; the left part of this row is laid out by
        // hand above.
        Linha(r2, 30, {{kColuna, t.AgenciaCodigo, "txtAgenciaCodigoCedente", nullptr, dir}});
        Horizontal(0, r3, kLargura);

        Linha(r3, 24,
              {{0, t.DataDocumento, "txtDataDocumento"},
               {100, "Número do Documento", "txtNumeroDocumento"},
               {250, "Espécie Doc.", "txtEspecieDocumento"},
               {330, "Aceite", "txtAceite"},
               {380, "Data do Processamento", "txtDataProcessamento"},
               {kColuna, "Nosso Número", "txtNossoNumero", nullptr, dir}});
        Horizontal(0, r4, kLargura);

        std::vector<Caixa> quarta;
        // The fourth row differs by model: no CIP box for Caixa, an added Parcela box for
        // SemRegistro, and narrower columns to make room for it.
        if (m == Modelo::Caixa) {
            quarta = {{0, "Uso do Banco", "txtUsoBanco"},
                      {100, "Carteira", "txtCarteira"},
                      {180, t.Especie, "txtEspecieMoeda"},
                      {260, t.Quantidade, "txtQuantidadeMoeda"},
                      {390, t.Valor, "txtValorMoeda"}};
        } else if (m == Modelo::SemRegistro) {
            quarta = {{0, "Uso do Banco", "txtUsoBanco"},  {80, "CIP", "txtCIP"},
                      {125, "Parcela", "txtParcela"},      {185, "Carteira", "txtCarteira"},
                      {245, t.Especie, "txtEspecieMoeda"}, {305, t.Quantidade, "txtQuantidadeMoeda"},
                      {420, t.Valor, "txtValorMoeda"}};
        } else {
            quarta = {{0, "Uso do Banco", "txtUsoBanco"},        {90, "CIP", "txtCIP"},
                      {140, "Carteira", "txtCarteira"},          {210, t.Especie, "txtEspecieMoeda"},
                      {270, t.Quantidade, "txtQuantidadeMoeda"}, {390, t.Valor, "txtValorMoeda"}};
        }
        // Every variant ends the row with the document value in the right column, in bold.
        quarta.push_back({kColuna, "(=) Valor do Documento", "txtValorDocumento", nullptr, dir, true});
        Linha(r4, 24, quarta);
        Horizontal(0, r5, kLargura);

        // Instructions on the left, the five amounts on the right.
        Titulo(Nome("lblInstrucoes"), t.Instrucoes, 3, r5 + 1, kColuna - 6);
        // The memo fills the 125 px row under its 11 px heading, less a margin: 113 px.
        TRMemo& memo = b.Add<TRMemo>();
        memo.Name = Nome("txtInstrucoes");
        memo.Left = 3;
        memo.Top = r5 + 11;
        memo.Width = kColuna - 6;
        memo.Height = 125 - 12;
        memo.Font.Size = kValor;
        // Five amount rows of 25 px each fill the 125 px between r5 and r6 exactly.
        const Caixa valores[5] = {
            {kColuna, t.Desconto, "txtValorDescontoAbatimento", nullptr, dir},
            {kColuna, t.OutrasDeducoes, "txtValorDescontoAbatimentoB", "lblOutrasDeducoes", dir},
            {kColuna, t.Mora, "txtValorMoraMulta", nullptr, dir},
            {kColuna, "(+) Outros Acréscimos", "txtValorMoraMultaB", "lblOutrosAcrescimos", dir},
            {kColuna, "(=) Valor Cobrado", "txtValorCobrado", nullptr, dir}};
        for (int i = 0; i < 5; ++i) {
            // Each amount after the first gets a line above it, only across the right column.
            // Linha's vertical at kColuna divides them from the memo.
            if (i) Horizontal(kColuna, r5 + 25 * i, kLargura);
            Linha(r5 + 25 * i, 25, {valores[i]});
        }
        Horizontal(0, r6, kLargura);

        // The payer's name and address on the left; the number and the
        // write-off code on the right, one above the other.
        Titulo(Nome("lblSacadoNome"), t.Pagador, 3, r6 + 1, kColuna - 6);
        Valor("txtSacadoNome", 3, r6 + 10, kColuna - 6);
        Valor("txtSacadoRuaNumeroComplemento", 3, r6 + 21.5, kColuna - 6);
        Valor("txtSacadoCEPBairroCidadeEstado", 3, r6 + 33, kColuna - 6);
        // Two 23 px boxes fill the 46 px row on the right, one above the other.
        Linha(r6, 23, {{kColuna, t.CpfPagador, "txtSacadoCPFCGC", nullptr, dir}});
        Horizontal(kColuna, r6 + 23, kLargura);
        Linha(r6 + 23, 23, {{kColuna, "Código de Baixa", "txtCodigoBaixa", nullptr, dir}});
        Horizontal(0, r7, kLargura);

        double fim = r7;
        // The registration form stops at r7. The other bands add a 14 px guarantor row, closed by
        // a line.
        if (!ficha) {
            Titulo(Nome("lblSacadoAvalista"), "Sacador / Avalista ", 3, r7 + 3, 72);
            Valor("txtSacadoAvalistaNome", 76, r7 + 1, kColuna - 79);
            Valor("txtSacadoAvalistaCPFCGC", kColuna + 3, r7 + 1, kLargura - kColuna - 6, TRAlignment::Right);
            fim = r7 + 14;
            Horizontal(0, fim, kLargura);
        }
        // The outer side lines are drawn last, from the first row's top to wherever the grid
        // ended.
        Vertical(0, top, fim);
        Vertical(kLargura, top, fim);
        return fim;
    }
};

// The y of the first row's top line in each band, which is also the bottom of its header.
constexpr double kCabecalhoEntrega = 33;
constexpr double kCabecalhoFicha = 33;
constexpr double kCabecalho = 35; // receipt and compensation slip

// The delivery proof has its own grid: four 24 px rows without a memo, then the signature area and
// the boxes for reasons of non-delivery.
void Entrega(Desenho& d) {
    const double top = kCabecalhoEntrega, dir = d.DireitaCabecalho();
    d.Cabecalho(top);
    d.Texto("lblComprovanteEntrega", "Comprovante de Entrega", dir, top - AlturaLinha(10) - 3, kLargura - dir,
            10, true, TRAlignment::Right);
    const TRAlignment direita = TRAlignment::Right;
    const Textos& t = d.t;
    d.Linha(top, 24,
            {{0, "Local de Pagamento", "txtLocalPagamento", "lblLocalPagamento"},
             {kColuna, "Vencimento", "txtDataVencimento", nullptr, direita, true}});
    d.Horizontal(0, top + 24, kLargura);
    d.Linha(top + 24, 24,
            {{0, t.Beneficiario, "txtNomeCedente"},
             {kColuna, t.AgenciaCodigo, "txtAgenciaCodigoCedente", nullptr, direita}});
    d.Horizontal(0, top + 48, kLargura);
    d.Linha(top + 48, 24,
            {{0, t.Pagador, "txtSacadoNome"}, {kColuna, "Nosso Número", "txtNossoNumero", nullptr, direita}});
    d.Horizontal(0, top + 72, kLargura);
    d.Linha(top + 72, 24,
            {{0, "Número do Documento", "txtNumeroDocumento"},
             {200, "Data do Processamento", "txtDataProcessamento"},
             {350, "Espécie", "txtEspecieMoeda"},
             {kColuna, "(=) Valor do Documento", "txtValorDocumento", nullptr, direita, true}});
    // With top = 33: r5 = 129, meio = 156, fim = 183, all within the 187 px band height.
    const double r5 = top + 96, meio = r5 + 27, fim = r5 + 54;
    d.Horizontal(0, r5, kLargura);
    // The recipient's signature on the left, the reasons for non-delivery
    // on the right.
    d.Linha(r5, 27, {{0, "Recebi(emos) o bloqueto"}, {120, "Data"}, {200, "Assinatura"}}, 330);
    d.Horizontal(0, meio, 330);
    d.Linha(meio, 27, {{0, "Entregador"}}, 330);
    d.Vertical(330, r5, fim);
    d.Titulo("", "Motivos de não entrega(para uso da empresa entregadora)", 333, r5 + 1, kLargura - 336);
    static const char* const motivos[9] = {"(  ) Mudou-se",
                                           "(  ) Recusado",
                                           "(  ) Desconhecido",
                                           "(  ) Ausente",
                                           "(  ) Não Procurado",
                                           "(  ) Endereço insuficiente",
                                           "(  ) Não existe n. indicado",
                                           "(  ) Falecido",
                                           "(  ) Outros(anotar no verso)"};
    // The reasons form a three-by-three grid, with columns 128 px apart and rows 13.5 px apart.
    // For i = 5 the column is 2 (x = 592) and the row is 1 (y = r5 + 25.5).
    for (int i = 0; i < 9; ++i)
        d.Texto("", motivos[i], 336 + (i % 3) * 128, r5 + 12 + (i / 3) * 13.5, 126, 6.5);
    d.Horizontal(0, fim, kLargura);
    d.Vertical(0, top, fim);
    d.Vertical(kLargura, top, fim);
}

// The header's right side depends on the model. Caixa puts the heading at the top and the typed
// line, 12 pt and centred, in txtLinhaDigitavel4. SemRegistro shows the CNR line and no typed
// line. The others show an empty lblReciboPagador and txtLinhaDigitavel.
void Recibo(Desenho& d) {
    const double top = kCabecalho, dir = d.DireitaCabecalho();
    d.Cabecalho(top);
    const double linha = top - AlturaLinha(10) - 3;
    if (d.m == Modelo::Caixa) {
        d.Texto("lblReciboSacado", d.t.Recibo, dir, 0, kLargura - dir, 7, true, TRAlignment::Right);
        d.Valor("txtLinhaDigitavel4", dir, top - AlturaLinha(12) - 2, kLargura - dir, TRAlignment::Center,
                false, 12);
    } else {
        d.Texto("lblReciboSacado", d.t.Recibo, dir, linha, kLargura - dir, 10, true, TRAlignment::Right);
        if (d.m == Modelo::SemRegistro) {
            d.Texto("lblCNR", "CNR - COBRANÇA NÃO REGISTRADA", dir, 0, kLargura - dir, 7, true,
                    TRAlignment::Right);
        } else {
            d.Texto("lblReciboPagador", "", dir, 0, kLargura - dir, 7, true, TRAlignment::Right);
            d.Valor("txtLinhaDigitavel", dir, linha, kLargura - dir, TRAlignment::Right, false, 10);
        }
    }
    // With top = 35 the grid ends at 322, so the text under it starts at y = 324.
    double y = d.Grade(top) + 2;
    const double l7 = 10.5; // lines of 7 points, set close to fit the band
    // The payee's two address lines push the text below them down by 2 × 10.5 + 2 = 23 px.
    if (d.m == Modelo::SemRegistro) {
        d.Texto("txtCedenteRuaNumeroComplementoBairro", "", 3, y, kColuna - 6, 7);
        d.Texto("txtCedenteCEPEstado", "", 3, y + l7, kColuna - 6, 7);
        y += 2 * l7 + 2;
    }
    d.Texto("", "Recebimento através do cheque núm.                             do banco", 3, y, 400, 7);
    d.Texto("", "Esta quitação só terá validade após o pagamento do cheque pelo", 3, y + l7, 400, 7);
    d.Texto("", "banco pagador.", 3, y + 2 * l7, 400, 7);
    d.Texto("", "Autenticação mecânica", 430, y, kLargura - 433, 7, false, TRAlignment::Right);
    // Bank 021's key is set under "Autenticação mecânica", with 2 px between them.
    if (d.m == Modelo::Banestes)
        d.Valor("txtChaveASBACE", 430, y + l7 + 2, kLargura - 433, TRAlignment::Right, true);
    // Three service lines follow the receipt text. With y = 324 the last one starts at 376.5 and
    // ends at 386.5, inside the 390 px receipt band of TBoleto104.
    if (d.m == Modelo::Caixa) {
        const double sac = y + 3 * l7;
        d.Texto("", "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)", 3, sac, 600,
                7);
        d.Texto("", "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492", 3, sac + l7, 600, 7);
        d.Texto("", "Ouvidoria: 0800 725 7474    www.caixa.gov.br", 3, sac + 2 * l7, 600, 7);
    }
}

// The form's grid has no guarantor row, so bank 021's key goes directly under it.
void Ficha(Desenho& d) {
    const double top = kCabecalhoFicha, dir = d.DireitaCabecalho();
    d.Cabecalho(top);
    d.Texto("lblFichaRegistro", "Ficha de Registro", dir, top - AlturaLinha(10) - 3, kLargura - dir, 10, true,
            TRAlignment::Right);
    if (d.m == Modelo::SemRegistro)
        d.Texto("lblCNR2", "CNR - COBRANÇA NÃO REGISTRADA", dir, 0, kLargura - dir, 7, true,
                TRAlignment::Right);
    const double y = d.Grade(top) + 2;
    if (d.m == Modelo::Banestes) d.Valor("txtChaveASBACE", 430, y, kLargura - 433, TRAlignment::Right, true);
}

void Compensacao(Desenho& d) {
    const double top = kCabecalho, dir = d.DireitaCabecalho();
    d.Cabecalho(top);
    // AlturaLinha(12) = 19, so with top = 35 the typed line's box starts at y = 13 and ends 3 px
    // above the header rule.
    d.Valor("txtLinhaDigitavel", dir, top - AlturaLinha(12) - 3, kLargura - dir, TRAlignment::Right, false,
            12);
    if (d.m == Modelo::SemRegistro)
        d.Texto("lblCNR3", "CNR - COBRANÇA NÃO REGISTRADA", dir, 0, kLargura - dir, 7, true,
                TRAlignment::Right);
    const double y = d.Grade(top) + 2;
    d.Texto("lblAutenticacao3", "Autenticação mecânica - Ficha de Compensação", 430, y, kLargura - 433, 7,
            false, TRAlignment::Right);
    if (d.m == Modelo::Banestes)
        d.Valor("txtChaveASBACE", 430, y + AlturaLinha(7) + 2, kLargura - 433, TRAlignment::Right, true);
    // The bars at the foot, white all round them (the reader's quiet zone).
    auto& barras = d.b.Add<TcbBarrasBoleto>();
    // The filling finds the bars by this name, and this is the only barcode box in any layout.
    barras.Name = "imgCodigoBarras3";
    barras.Left = 12;
    barras.Width = 415;
    barras.Height = 49;
    // With y = 324 the bars run from 327 to 376, inside the 378 px band of three of the layouts.
    barras.Top = y + 3;
}

// Band heights in report pixels, in the order the bands are built.
struct Alturas {
    double Entrega, Recibo, Ficha, Compensacao;
};

// Margins are given in millimetres from pixel sizes at 96 px per inch. The left margin is 38 px ≈
// 10.05 mm. The right margin is 210 − 756 × 25.4/96 ≈ 9.98 mm, so the 718 px bands span the
// printable width exactly.
void Montar(report::TReport& r, Modelo m, Alturas h) {
    r.Page.Unit = report::TRUnit::Pixel;
    r.Page.PaperWidthMm = 210;
    r.Page.PaperHeightMm = 297;
    const double mmPorPixel = 25.4 / 96.0;
    r.Page.LeftMarginMm = 38 * mmPorPixel;
    r.Page.TopMarginMm = 19 * mmPorPixel;
    r.Page.RightMarginMm = 210 - (38 + kLargura) * mmPorPixel;
    r.Page.BottomMarginMm = 10 * mmPorPixel;

    struct Faixa {
        std::string_view nome, sufixo;
        TRBandType tipo;
        Parte parte;
        double altura;
        void (*desenhar)(Desenho&);
    };
    // Title, sub-details and summary: each printed once, in this order; a
    // band switched off leaves no gap, and one that no longer fits the
    // page goes on to the next.
    const Faixa faixas[4] = {
        {kBandaEntrega, kSufixoEntrega, TRBandType::Title, Parte::Entrega, h.Entrega, Entrega},
        {kBandaRecibo, kSufixoRecibo, TRBandType::SubDetail, Parte::Recibo, h.Recibo, Recibo},
        {kBandaFicha, kSufixoFicha, TRBandType::SubDetail, Parte::Ficha, h.Ficha, Ficha},
        {kBandaCompensacao, kSufixoCompensacao, TRBandType::Summary, Parte::Compensacao, h.Compensacao,
         Compensacao},
    };
    // Bands are added in the order of faixas. Each is drawn by its own routine through a Desenho
    // that carries the band's suffix and Parte.
    for (const Faixa& f : faixas) {
        TRBand& b = r.AddBand(f.tipo);
        b.Name = f.nome;
        b.Height = f.altura;
        Desenho d(b, std::string(f.sufixo), m, f.parte);
        f.desenhar(d);
    }
}

} // namespace

// The four heights total 1271 px, more than the 1094 px between the top and bottom margins. With
// every band enabled, not all of them fit on the first page.
TBoleto::TBoleto() : TcbLayoutBoleto("TBoleto") { Montar(relatorio_, Modelo::Geral, {187, 367, 339, 378}); }

TBoleto021::TBoleto021() : TcbLayoutBoleto("TBoleto021") {
    Montar(relatorio_, Modelo::Banestes, {187, 367, 339, 378});
}

// The receipt is taller (390) to hold the three service lines, and the compensation slip is 380.
TBoleto104::TBoleto104() : TcbLayoutBoleto("TBoleto104") {
    Montar(relatorio_, Modelo::Caixa, {187, 390, 339, 380});
}

// The receipt is 388 px tall to make room for the payee's two address lines under the grid.
TBoletoSemRegistro::TBoletoSemRegistro() : TcbLayoutBoleto("TBoletoSemRegistro") {
    Montar(relatorio_, Modelo::SemRegistro, {187, 388, 339, 378});
}

} // namespace zanto::cb
