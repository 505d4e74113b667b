// Time of a slip written to PDF as the slip engine asks for it (GerarPDF
// "X", a new nosso número each time): 1,000 slips, milliseconds per slip and
// bytes per file. For scale, the same prepared page painted straight on a
// QPdfWriter (its texts, boxes, lines and bars, no layout, no filling), and
// the ratio of the two.
#include "bankslip_component/cbBoleto.h"
#include "bankslip_component/cbBoletoSaida.h"
#include "bankslip_component/tests/cb_boleto_exemplo.h"
#include "hostdb/testing/run_folder.h"
#include "platform/report/prepared.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>

namespace {

using namespace zanto;
using namespace zanto::cb;
namespace fs = std::filesystem;

// Iteration count for both benchmarks, so their per-slip figures compare like for like.
constexpr int kBoletos = 1000;

// Each benchmark stores its per-slip time here for main's ratio line. Both stay 0 until their
// benchmark runs, so a filtered run prints no ratio.
double g_msBoleto = 0;
double g_msPintor = 0;

// Removed however the run ends.
const fs::path& Pasta() {
    // A function-local static, so both benchmarks share one folder, created on the first call.
    static const zanto::hostdb::testing::RunFolder pasta("cb_boleto_bench");
    return pasta.path();
}

void PrepararSaida() {
    // The trailing slash matters: the output side is given a folder prefix, and with it the PDFs
    // GerarPDF writes land inside the run folder.
    SaidaBoleto().PastaTemporaria = [] { return Pasta().string() + "/"; };
    // A fixed list: the measure is the PDF, not the printer system.
    SaidaBoleto().Impressoras = [] { return std::vector<std::string>{"HP LaserJet", "PDF24"}; };
}

using Relogio = std::chrono::steady_clock;

// Fractional milliseconds from a steady_clock duration.
double Ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_GerarPdf(benchmark::State& state) {
    PrepararSaida();
    TcbTitulo titulo;
    teste::PreencherTituloExemplo(titulo, "237");
    std::vector<std::string> linhas;
    long long nosso = 1000000;
    double bytes = 0;
    // ms_por_boleto comes from this steady clock around the whole loop, divided by the iteration
    // count, not from the library's own timer.
    const auto inicio = Relogio::now();
    for (auto _ : state) {
        // A fresh nosso número per slip (1000001, 1000002, ...), so no two PDFs have the same
        // content.
        titulo.NossoNumero = std::to_string(++nosso);
        const std::string pdf = titulo.GerarPDF("X", "BENCH", linhas);
        // Measuring the size and deleting the file sit outside the timed region. Deleting keeps
        // the folder from holding 1,000 PDFs.
        state.PauseTiming();
        bytes += static_cast<double>(fs::file_size(pdf));
        fs::remove(pdf);
        state.ResumeTiming();
    }
    g_msBoleto = Ms(Relogio::now() - inicio) / static_cast<double>(state.iterations());
    state.counters["ms_por_boleto"] = benchmark::Counter(g_msBoleto);
    state.counters["bytes_por_arquivo"] = benchmark::Counter(bytes / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GerarPdf)->Iterations(kBoletos)->Unit(benchmark::kMillisecond);

// The floor: the prepared page's drawing operations, painted by hand.
void BM_PintorSimplesPdf(benchmark::State& state) {
    TcbTitulo titulo;
    teste::PreencherTituloExemplo(titulo, "237");
    TBoleto boleto;
    // The page is prepared once, before timing. Only page 0's operations are painted, and at(0)
    // throws if nothing was prepared.
    PrepararBoleto(titulo, boleto);
    const auto paginas = boleto.Relatorio().Prepare();
    const auto& ops = paginas->pages_.at(0).ops;
    // The same file is overwritten on every iteration.
    const std::string pdf = (Pasta() / "pintor.pdf").string();
    double bytes = 0;
    const auto inicio = Relogio::now();
    for (auto _ : state) {
        {
            // Inside the block the painter is destroyed before the writer, which then finishes the
            // file. Only after that is file_size read, so the size counts a complete PDF.
            QPdfWriter w(QString::fromStdString(pdf));
            // At 1200 dpi the painter works in device units of 1/1200 inch on an A4 page with no
            // margins.
            w.setResolution(1200);
            w.setPageSize(QPageSize(QPageSize::A4));
            w.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&w);
            for (const auto& op : ops) {
                std::visit(
                    [&](const auto& o) {
                        using T = std::decay_t<decltype(o)>;
                        if constexpr (std::is_same_v<T, report::detail::TextOp>) {
                            // o.font is an index into the prepared document's font list.
                            p.setFont(paginas->fonts_.at(static_cast<std::size_t>(o.font)));
                            p.setPen(QColor::fromRgba(o.color));
                            p.drawText(o.rect, o.flags, o.text);
                        } else if constexpr (std::is_same_v<T, report::detail::BoxOp>) {
                            // A negative pen width means the box is drawn with no outline.
                            p.setPen(o.pen < 0 ? QPen(Qt::NoPen) : QPen(QColor::fromRgba(o.penColor), o.pen));
                            p.setBrush(o.filled ? QBrush(QColor::fromRgba(o.fill)) : QBrush(Qt::NoBrush));
                            p.drawRect(o.rect);
                        } else if constexpr (std::is_same_v<T, report::detail::LineOp>) {
                            p.setPen(QPen(QColor::fromRgba(o.color), o.pen));
                            p.drawLine(o.from, o.to);
                        } else if constexpr (std::is_same_v<T, report::detail::ImageOp>) {
                            p.drawImage(o.rect, o.image);
                        } else {
                            // Any other operation kind paints itself through its callback.
                            // save/restore stops its pen, brush or transform from leaking into the
                            // next operation.
                            p.save();
                            o.paint(p, o.rect);
                            p.restore();
                        }
                    },
                    op);
            }
        }
        state.PauseTiming();
        bytes += static_cast<double>(fs::file_size(pdf));
        state.ResumeTiming();
    }
    g_msPintor = Ms(Relogio::now() - inicio) / static_cast<double>(state.iterations());
    state.counters["ms_por_boleto"] = benchmark::Counter(g_msPintor);
    state.counters["bytes_por_arquivo"] = benchmark::Counter(bytes / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PintorSimplesPdf)->Iterations(kBoletos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Defaults to Qt's offscreen platform so the run needs no display; a value already set is
    // kept. The QGuiApplication must exist before any painting or font use.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio needs both times. For example, 12.00 ms against 3.00 ms prints 4.0x.
    if (g_msBoleto > 0 && g_msPintor > 0)
        std::printf("GerarPDF / pintor simples: %.2f ms / %.2f ms por boleto = %.1fx\n", g_msBoleto,
                    g_msPintor, g_msBoleto / g_msPintor);
    return 0;
}
