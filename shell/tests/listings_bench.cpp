// A 10,000-row conference listing written to PDF, against plain QPainter
// drawing the same texts on a QPdfWriter without the engine. Prints the time
// per page of each and their ratio.
#include "hostdb/hostdb.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/devices.h"
#include "platform/ui/application.h"
#include "platform/ui/grids.h"
#include "shell/U_Listagem.h"

#include <QDir>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace zanto::shell {
namespace {

constexpr int kRows = 10000;

// Holds the data both benchmarks share: an in-memory database filled with kRows banks, the query
// over them sorted by code, and a two-column grid bound to that query through the data source.
struct Dados {
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TQuery> q;
    std::unique_ptr<TDataSource> ds;
    std::unique_ptr<TDBGrid> grid;
    std::string pdf = (QDir::tempPath() + "/zanto-listings-bench.pdf").toStdString();

    Dados() {
        // This is called before the grid is built. main resets dados before DestroyApplication for
        // the same reason.
        Application();
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        // Wrapping all the inserts in one transaction makes SQLite commit once instead of once per
        // row.
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kRows; ++i) {
            const std::string sql = "INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (" +
                                    std::to_string(i) + ", 'Banco número " + std::to_string(i) +
                                    " de teste')";
            sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        q = std::make_unique<TQuery>("Data_Base", "Q_Bancos");
        q->SQL.SetText("SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO ORDER BY CODIGO_BANCO");
        q->Open();
        ds = std::make_unique<TDataSource>(q.get(), "DS_Bancos");
        grid = std::make_unique<TDBGrid>();
        grid->SetDataSource(ds.get());
        grid->Columns().Add("CODIGO_BANCO", "Código", 70);
        grid->Columns().Add("NOME", "Nome", 300);
    }
    // Members are released from the grid inward to the database, so each goes before what it
    // points to. The raw handle is closed last, after the database object that adopted it.
    ~Dados() {
        grid.reset();
        ds.reset();
        q.reset();
        db.reset();
        sqlite3_close(handle);
    }
};

// Built lazily on the first call to D() and reset explicitly in main, not left to static
// destruction.
std::unique_ptr<Dados> dados;

Dados& D() {
    if (!dados) dados = std::make_unique<Dados>();
    return *dados;
}

// These results outlive each benchmark so main can print the summary. pagesPerRun comes from the
// engine run and sets the plain run's rows per page, so the engine benchmark must run first.
double engineMsPerPage = 0;
double plainMsPerPage = 0;
int pagesPerRun = 0;

void BM_ListagemEmPdf(benchmark::State& state) {
    Dados& d = D();
    double ms = 0;
    int runs = 0;
    // Each timed iteration covers building the report from the grid, setting its title and writing
    // the whole PDF.
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        TF_Listagem r;
        r.FonteLogotipo = nullptr;
        r.CriaRelatorio(*d.grid);
        r.QRLabel1->Caption = "Listagem Bancos";
        pagesPerRun = report::PrintToPdf(r.QuickRep1, d.pdf);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    // Averages over the three runs, then over the pages the last run produced.
    engineMsPerPage = ms / runs / pagesPerRun;
    state.counters["pages"] = pagesPerRun;
    state.counters["ms_per_page"] = engineMsPerPage;
}
BENCHMARK(BM_ListagemEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows, page breaks and header/footer texts, drawn straight on the
// writer: the cost of the PDF itself.
void BM_QPainterDireto(benchmark::State& state) {
    Dados& d = D();
    double ms = 0;
    int runs = 0;
    // This is a ceiling division, so each plain page takes the same share of rows as the engine's
    // pages. For example, with 200 pages: (10000 + 199) / 200 = 50 rows per page. If the engine
    // benchmark did not run, pagesPerRun is 0, the divisor becomes 1 and this gives 9999.
    const int rowsPerPage = (kRows + pagesPerRun - 1) / std::max(1, pagesPerRun);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QPdfWriter writer(QString::fromStdString(d.pdf));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(1200);
        QPainter p(&writer);
        QFont normal("Liberation Sans");
        normal.setPixelSize(133); // 8 pt at 1200 dpi
        QFont bold = normal;
        bold.setBold(true);
        QFont title = bold;
        // 14 pt at 1200 dpi, since 14 × 1200 / 72 ≈ 233.
        title.setPixelSize(233);
        // Converts the 96-per-inch layout units into writer units: 12.5 device units per layout
        // unit.
        const double px = 1200.0 / 96;
        int page = 1;
        int onPage = 0;
        // Draws the title, the column heads and the footer with the current page number. It is
        // called for the first page and again after every newPage.
        auto header = [&] {
            p.setFont(title);
            p.drawText(QRectF(150 * px, 12 * px, 568 * px, 24 * px), Qt::AlignRight, "Listagem Bancos");
            p.setFont(bold);
            p.drawText(QRectF(10 * px, 52 * px, 70 * px, 16 * px), "Código");
            p.drawText(QRectF(90 * px, 52 * px, 300 * px, 16 * px), "Nome");
            p.setFont(normal);
            p.drawText(QRectF(0, 1000 * px, 220 * px, 14 * px), "ZANTO - Sistemas Corporativos");
            p.drawText(QRectF(430 * px, 1000 * px, 170 * px, 14 * px), "Emissão: 05/03/2026 09:30:00");
            p.drawText(QRectF(620 * px, 1000 * px, 96 * px, 14 * px), QString("Página: %1").arg(page));
        };
        header();
        TQuery& q = *d.q;
        // First rewinds the query that Dados opened, so every iteration walks all rows again.
        for (q.First(); !q.Eof(); q.Next()) {
            // The page break happens before drawing the row that would not fit, then the header is
            // redrawn.
            if (onPage == rowsPerPage) {
                writer.newPage();
                ++page;
                onPage = 0;
                header();
            }
            // Rows start 70 units down, 16 units apart. For example, the fourth row (onPage 3)
            // lands at (70 + 48) × 12.5 = 1475 device units.
            const double y = (70 + 16 * onPage) * px;
            p.drawText(QRectF(10 * px, y, 70 * px, 15 * px), QString::fromStdString(q.Fields(0).AsString()));
            p.drawText(QRectF(90 * px, y, 300 * px, 15 * px), QString::fromStdString(q.Fields(1).AsString()));
            ++onPage;
        }
        // Ending the painter finishes writing the PDF, so that cost falls inside the timing.
        p.end();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    // The max keeps the division defined when the engine benchmark reported no pages.
    plainMsPerPage = ms / runs / std::max(1, pagesPerRun);
    state.counters["ms_per_page"] = plainMsPerPage;
}
BENCHMARK(BM_QPainterDireto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace zanto::shell

int main(int argc, char** argv) {
    // Set before benchmark startup creates the application, so Qt runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    using namespace zanto::shell;
    // The summary appears only when both benchmarks ran and produced times.
    if (engineMsPerPage > 0 && plainMsPerPage > 0)
        std::printf(
            "listing: %d pages, %.2f ms/page with the engine, %.2f ms/page plain QPainter, ratio %.2f\n",
            pagesPerRun, engineMsPerPage, plainMsPerPage, engineMsPerPage / plainMsPerPage);
    benchmark::Shutdown();
    dados.reset(); // its grid goes before the application object
    zanto::DestroyApplication();
    return 0;
}
