// 1,000 shipped boxes moved with ">>" from a local order to another local
// order and to a master order, against a bare loop of the same statements
// through the SQLite API (an UPDATE per box; an INSERT ... SELECT and a
// DELETE per box across the link). Prints boxes per second and the ratios.
#include "goods_returns/U_ExportacaoProdutosExpedidos.h"

#include "hostdb/hostdb.h"
#include "hostdb/master.h"
#include "platform/core/dialogs.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/ui/application.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace zanto::goods_returns {
namespace {

// The number of boxes seeded per database. It is used both to check the screen's result and to
// turn seconds into boxes per second.
constexpr int kCaixas = 1000;

// Any failing statement prints the SQL with SQLite's message and aborts, so no rate is reported
// from a database that was only partly built.
void Sql(sqlite3* h, const std::string& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), erro ? erro : "?");
        sqlite3_free(erro);
        std::abort();
    }
}

// A database with order 1 holding the boxes, 2 local and 3 at the master
// ready to take them.
struct Banco {
    sqlite3* h = nullptr;
    std::unique_ptr<TDatabase> db;
    // Builds everything in one transaction. Both sides get the product. Locally there are orders 1
    // and 2 with items 11 and 21, and kCaixas boxes on item 11 numbered from 100001 at 18.2 each.
    // The master gets order 3 with item 31.
    Banco() {
        h = hostdb::OpenDatabase(":memory:");
        hostdb::AttachMaster(h, ":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(h);
        Sql(h, "BEGIN");
        Sql(h, "INSERT INTO ZANTO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, "
               "'1001', "
               "'COXA CX 18 KG')");
        Sql(h, "INSERT INTO ZANTO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO) VALUES (1, 'A'), (2, 'A')");
        Sql(h, "INSERT INTO ZANTO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
               "SEQUENCIAL_PRODUTO) "
               "VALUES (11, 1, 1), (21, 2, 1)");
        for (int i = 1; i <= kCaixas; ++i)
            Sql(h, "INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                   "NUMERO_CAIXA, "
                   "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (" +
                       std::to_string(i) + ", 11, " + std::to_string(100000 + i) + ", 1, 1, 18.2)");
        Sql(h, "INSERT INTO MASTER.ZANTO_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
               "(1, "
               "'1001', 'COXA CX 18 KG')");
        Sql(h, "INSERT INTO MASTER.ZANTO_VEN__PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO) VALUES (3, 'A')");
        // The session value is set only around the insert of the master item and cleared before
        // the commit.
        db::SessionOf(h).set("ZANTO.PKG_RPL.REPLICATION_MODE@MASTER", "1");
        Sql(h, "INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
               "SEQUENCIAL_PRODUTO) VALUES (31, 3, 1)");
        db::SessionOf(h).set("ZANTO.PKG_RPL.REPLICATION_MODE@MASTER", "");
        Sql(h, "COMMIT");
    }
    // The wrapper that adopted the handle is destroyed first, so the handle is still open while
    // the wrapper goes away.
    ~Banco() {
        db.reset();
        sqlite3_close(h);
    }
};

// Indexed by the benchmark argument, 0 for local and 1 for master, and read by main to print the
// ratios.
double telaPorSegundo[2] = {0, 0};
double lacoPorSegundo[2] = {0, 0};

// ">>" on the screen, every question answered Yes.
void BM_Tela(benchmark::State& state) {
    // Argument 1 sends the boxes to order 3 at the master, and argument 0 sends them to order 2
    // locally.
    const bool master = state.range(0) == 1;
    // Every dialog shown while the benchmark runs is answered Yes, so no confirmation waits for
    // input.
    ScopedMessageResponder sim([](const MessageRequest&) { return ModalResult::Yes; });
    double segundos = 0;
    for (auto _ : state) {
        // The database and the screen are built outside the timed region. The exit handlers run in
        // the order a user would leave the fields: the two orders first, then the two items.
        state.PauseTiming();
        Banco b;
        auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        f->nedtPedOrigem->SetValue(1);
        f->nedtPedOrigemExit(f->nedtPedOrigem);
        f->nedtPedDestino->SetValue(master ? 3 : 2);
        f->nedtPedDestinoExit(f->nedtPedDestino);
        f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
        f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
        state.ResumeTiming();
        // Seconds are summed by hand around the click alone, and only that span goes into the
        // boxes-per-second figure.
        const auto t0 = std::chrono::steady_clock::now();
        f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // Every box must have reached the destination list. A short count aborts instead of
        // reporting a rate for partial work.
        if (f->Q_Destino.RecordCount() != kCaixas) std::abort();
        f->Free();
        state.ResumeTiming();
    }
    // For example, 3 iterations of 1000 boxes taking 1.5 s in all give 3000 / 1.5 = 2000 boxes per
    // second.
    telaPorSegundo[master] = kCaixas * static_cast<double>(state.iterations()) / segundos;
    state.counters["boxes_per_s"] = telaPorSegundo[master];
}
BENCHMARK(BM_Tela)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same writes, one prepared statement per kind, in one transaction.
void BM_Laco(benchmark::State& state) {
    const bool master = state.range(0) == 1;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Banco b;
        // Unlike Banco's setup, this benchmark leaves the session value set for the whole timed
        // loop.
        db::SessionOf(b.h).set("ZANTO.PKG_RPL.REPLICATION_MODE@MASTER", "1");
        state.ResumeTiming();
        // The timed span covers BEGIN, preparing the statements and COMMIT, not only the steps for
        // each box.
        const auto t0 = std::chrono::steady_clock::now();
        Sql(b.h, "BEGIN");
        sqlite3_stmt* um = nullptr;
        sqlite3_stmt* dois = nullptr;
        // Across the link, each box is copied into item 31 with its key offset by 900000 and
        // LIBERADO set to 1, then deleted locally. Locally, a single UPDATE repoints the box to
        // item 21, and dois stays null.
        if (master) {
            sqlite3_prepare_v2(
                b.h,
                "INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                "SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, LIBERADO) "
                "SELECT 900000 + ID_ITEM_PEDIDO_LOTE, 31, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                "PESO, 1 FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = ?1",
                -1, &um, nullptr);
            sqlite3_prepare_v2(b.h, "DELETE FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = ?1",
                               -1, &dois, nullptr);
        } else {
            sqlite3_prepare_v2(b.h,
                               "UPDATE ZANTO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 21 WHERE "
                               "ID_ITEM_PEDIDO_LOTE = ?1",
                               -1, &um, nullptr);
        }
        for (int i = 1; i <= kCaixas; ++i)
            for (sqlite3_stmt* st : {um, dois}) {
                if (!st) continue;
                sqlite3_bind_int(st, 1, i);
                if (sqlite3_step(st) != SQLITE_DONE) std::abort();
                sqlite3_reset(st);
            }
        // SQLite treats finalizing a null statement as a no-op, so both statements are finalized
        // in either mode.
        sqlite3_finalize(um);
        sqlite3_finalize(dois);
        Sql(b.h, "COMMIT");
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    lacoPorSegundo[master] = kCaixas * static_cast<double>(state.iterations()) / segundos;
    state.counters["boxes_per_s"] = lacoPorSegundo[master];
}
BENCHMARK(BM_Laco)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace zanto::goods_returns

int main(int argc, char** argv) {
    // The offscreen platform is chosen before the application object exists, so the screen can be
    // built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    zanto::Application();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    using namespace zanto::goods_returns;
    const char* nomes[] = {"local to local", "local to master"};
    // A pair is printed only when both of its benchmarks ran, since one that was filtered out
    // leaves its rate at 0. The ratio is the loop's rate over the screen's rate, so 4.0 means the
    // screen moves boxes at a quarter of the loop's speed.
    for (int i = 0; i < 2; ++i)
        if (telaPorSegundo[i] > 0 && lacoPorSegundo[i] > 0)
            std::printf("%s: %.0f boxes/s through the screen, %.0f boxes/s bare SQLite loop, ratio %.1f\n",
                        nomes[i], telaPorSegundo[i], lacoPorSegundo[i],
                        lacoPorSegundo[i] / telaPorSegundo[i]);
    // The benchmark library is shut down before the application object is destroyed.
    benchmark::Shutdown();
    zanto::DestroyApplication();
    return 0;
}
