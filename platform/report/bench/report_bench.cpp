// Time of a 10,000-row listing: laid out, written to PDF, and, for scale, the
// same texts drawn on a QPdfWriter by hand without the engine.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/devices.h"
#include "platform/report/report.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

using namespace zanto;
using namespace zanto::report;

// Row count of the listing. It also bounds the recursive query that fills the table.
constexpr int kRows = 10000;

// Builds an in-memory SQLite database shared by every benchmark. BANCO holds one row per i from 1
// to kRows: code i, name "Banco número i" and i × 7. The query is opened ordered by code. Members
// are built before the body runs, so query exists before db, and only its Open needs the database
// that carries the same "Data_Base" name.
struct Data {
    Data() {
        sqlite3_open(":memory:", &handle);
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        sqlite3_exec(handle,
                     "CREATE TABLE BANCO (CODIGO_BANCO NUMBER(4), NOME VARCHAR2(60), "
                     "SEQUENCIAL_CONTA_CORRENTE NUMBER(10))",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(handle,
                     ("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " +
                      std::to_string(kRows) +
                      ") INSERT INTO BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) "
                      "SELECT i, 'Banco número ' || i, i * 7 FROM k")
                         .c_str(),
                     nullptr, nullptr, nullptr);
        query.SQL.SetText("SELECT CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE FROM BANCO ORDER BY 1");
        query.Open();
    }
    sqlite3* handle;
    std::unique_ptr<TDatabase> db;
    TQuery query{"Data_Base", "Q_Bancos"};
};

Data& TheData() {
    // A function-local static is built on first use and shared afterwards, so table setup is not
    // timed in any benchmark loop.
    static Data d;
    return d;
}

// The run's files, in a folder of its own removed when the program ends.
struct Pasta {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("report_bench_" + std::to_string(::getpid()));
    Pasta() { std::filesystem::create_directories(path); }
    ~Pasta() {
        // The error_code overload of remove_all reports failure instead of throwing from a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string OutPath(const char* name) {
    // The folder is created on the first call and removed when static objects are destroyed at
    // exit.
    static const Pasta pasta;
    return (pasta.path / name).string();
}

// Lays out a header, column titles, one detail row per record and a "page N of M" footer, all in
// report pixels.
void Build(TReport& r, TDataSet& ds) {
    r.Page.Unit = TRUnit::Pixel;
    r.DataSet = &ds;
    auto& head = r.AddBand(TRBandType::PageHeader);
    head.Height = 40;
    head.AddLabel("Listagem Bancos", 0, 8, r.PrintableWidth(), 20).Alignment = TRAlignment::Right;
    auto& cols = r.AddBand(TRBandType::ColumnHeader);
    cols.Height = 20;
    auto& det = r.AddBand(TRBandType::Detail);
    det.Height = 17;
    const char* fields[] = {"CODIGO_BANCO", "NOME", "SEQUENCIAL_CONTA_CORRENTE"};
    const double widths[] = {60, 300, 120};
    for (int i = 0; i < 3; ++i) {
        // Each column starts 10 px right of the previous one, giving lefts 0, 70 and 380: 60 + 10,
        // then 70 + 300 + 10. The hand-drawn version uses the same lefts.
        const double left = cols.ItemCount() ? cols.RightmostEdge() + 10 : 0;
        cols.AddLabel(fields[i], left, 2, widths[i], 16).Font.Bold = true;
        auto& t = det.AddDBText(fields[i], left, 0, widths[i], 16);
        // Only NOME, the second column, stays left-aligned; the two numbers are right-aligned.
        if (i != 1) t.Alignment = TRAlignment::Right;
    }
    auto& foot = r.AddBand(TRBandType::PageFooter);
    foot.Height = 24;
    auto& pg = foot.Add<TRSysData>();
    pg.Data = TRSysDataKind::PageNofM;
    pg.Left = 500, pg.Top = 4, pg.Width = 200, pg.Height = 16;
}

void BM_Layout(benchmark::State& state) {
    TReport r;
    Build(r, TheData().query);
    int pages = 0;
    for (auto _ : state)
        pages = r.Prepare()->PageCount();
    state.counters["pages"] = pages;
    // The invariant rate multiplies pages by the iteration count and divides by elapsed time;
    // inverting it turns pages per second into time per page.
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

void BM_EnginePdf(benchmark::State& state) {
    TReport r;
    Build(r, TheData().query);
    int pages = 0;
    for (auto _ : state)
        pages = PrintToPdf(r, OutPath("report_bench_engine.pdf"));
    state.counters["pages"] = pages;
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnginePdf)->Unit(benchmark::kMillisecond);

// The floor: the same texts at the same places, drawn straight on the writer.
void BM_PlainPainterPdf(benchmark::State& state) {
    // Same rows drawn in a single pass, so the footer cannot know the page total.
    TDataSet& ds = TheData().query;
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter w(QString::fromStdString(OutPath("report_bench_plain.pdf")));
        // The writer works in 1200 dots per inch.
        w.setResolution(1200);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        QFont f("Liberation Sans");
        f.setPixelSize(167);
        p.setFont(f);
        // u = 12.5 dots per report pixel (1200 / 96), and top and left are a 10 mm margin in dots,
        // about 472.4.
        const double u = 12.5, top = 10 / 25.4 * 1200, left = top;
        // The first row starts below the 40 px page header plus the 20 px column header.
        double y = top + 60 * u;
        pages = 1;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            // A row goes to a new page when its bottom would pass the 24 px footer above the
            // bottom margin. The page number is drawn just before the break.
            if (y + 17 * u > 14031 - top - 24 * u) {
                p.drawText(QRectF(left + 500 * u, y, 200 * u, 16 * u), Qt::AlignLeft,
                           QString("Página %1 de ?").arg(pages));
                w.newPage();
                ++pages;
                y = top + 60 * u;
            }
            p.drawText(QRectF(left, y, 60 * u, 16 * u), Qt::AlignRight,
                       QString::fromStdString(ds.Fields(0).AsString()));
            p.drawText(QRectF(left + 70 * u, y, 300 * u, 16 * u), Qt::AlignLeft,
                       QString::fromStdString(ds.Fields(1).AsString()));
            p.drawText(QRectF(left + 380 * u, y, 120 * u, 16 * u), Qt::AlignRight,
                       QString::fromStdString(ds.Fields(2).AsString()));
            y += 17 * u;
        }
    }
    state.counters["pages"] = pages;
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainPainterPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the benchmark run without a display, but an explicit
    // QT_QPA_PLATFORM is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Painting text with QPainter needs a QGuiApplication to exist first.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
