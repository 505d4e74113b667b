// The payable list's statement over 100,000 titles: opened by key (the row
// the record screen refreshes) and by the default search ("Abertos"), against
// the bare SELECT of one title by key; and the default search against the
// same statement with the stand-in calls' results read from plain columns
// (ratio_vs_plain). Prints milliseconds and the ratios.
#include "hostdb/testing/fixture.h"
#include "hostdb/testing/plain_columns.h"
#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "shell/U_FuncoesGerais.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace zanto;

namespace {

constexpr int kTitulos = 100000;
// Every block name the list's statement can switch; Lista turns all of them off first and then
// turns on only the ones it is given, so a block left out of `blocos` is always off.
const std::vector<std::string> kBlocos{"CRITERIO-01", "CRITERIO-A", "CRITERIO-B", "CRITERIO-C",
                                       "CRITERIO-D",  "CRITERIO-E", "CRITERIO-U", "CRITERIO-U2",
                                       "CRITERIO-R",  "CRITERIO-F"};

// The list's statement as its .sql defines it.
std::string SqlDaLista() {
    std::ifstream in(PAYABLES_SQL);
    std::stringstream s;
    s << in.rdbuf();
    const std::string texto = s.str();
    // inicio is the first character after the line holding the Q_TituloPagar marker; the statement
    // runs up to the next "-- name:" marker, or to the end of the file when no marker follows,
    // since find then returns npos and substr takes the rest.
    const auto inicio = texto.find('\n', texto.find("-- name: Q_TituloPagar")) + 1;
    return texto.substr(inicio, texto.find("-- name:", inicio) - inicio);
}

class Env {
public:
    Env() {
        // A fixed server clock makes anything the statement derives from the server time the same
        // on every run.
        SetServerClock([] { return TDateTime(45680.4); });
        handle_ = hostdb::testing::OpenTitlesSeed();
        db_ = std::make_unique<TDatabase>("Data_Base");
        db_->AdoptHandle(handle_);
        // Links species 1, which every inserted title uses, to user ZANTO, the same user Lista
        // binds to USUARIO.
        hostdb::testing::ExecSql(handle_, "INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO VALUES (1, 'ZANTO')");
        // One transaction around all the inserts, committed once after the loop, keeps the seeding
        // of 100,000 rows from committing row by row.
        hostdb::testing::ExecSql(handle_, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            handle_,
            "INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, "
            "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, "
            "USUARIO_CRIACAO, DATA_BAIXA) VALUES (?1, 1, 1, 1, ?2, 21, 'D', ?3, ?4, ?4, ?5, 1, 'ZANTO', ?6)",
            -1, &st, nullptr);
        // Keys run from 10 to 100009, so the key 50000 used below exists; e.g. i = 7 gives key 17,
        // number NF-7, issue 45607, due 45627, value 107 and a null DATA_BAIXA, while i = 0 gets
        // DATA_BAIXA 45650, as does every third title.
        for (int i = 0; i < kTitulos; ++i) {
            const std::string numero = "NF-" + std::to_string(i);
            sqlite3_bind_int64(st, 1, 10 + i);
            sqlite3_bind_text(st, 2, numero.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, 45600 + i % 60);
            sqlite3_bind_double(st, 4, 45620 + i % 120);
            sqlite3_bind_double(st, 5, 100 + i % 1000);
            if (i % 3 == 0)
                sqlite3_bind_double(st, 6, 45650);
            else
                sqlite3_bind_null(st, 6);
            sqlite3_step(st);
            // Reset lets the one prepared statement be bound again for the next row; the bindings
            // are replaced on each pass.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        hostdb::testing::ExecSql(handle_, "COMMIT");
        sql_ = SqlDaLista();
        // plano_ is the list's statement as PlainColumns rewrites it for alias T over TITULO_PAGAR
        // by its key; the callback answers every name with the date Lista binds to HOJE.
        plano_ = hostdb::testing::PlainColumns(
            handle_, sql_, {{"T", {"ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"}}},
            [](const std::string&) { return Variant(TDateTime(45680)); }); // :HOJE
    }
    ~Env() {
        // The database adopted the raw handle, so it is released before the handle is closed; the
        // clock is then put back to its default.
        db_.reset();
        sqlite3_close(handle_);
        SetServerClock({});
    }

    // Opens the list's statement with `blocos` on and returns its rows.
    int Lista(const std::vector<std::string>& blocos, double chave, bool plano = false) {
        TQuery q("Data_Base");
        q.SQL.SetText(shell::AlternaTrechoTexto(
            shell::AlternaTrechoTexto(plano ? plano_ : sql_, kBlocos, false), blocos, true));
        q.ParamByName("CHAVE").SetValue(Variant(chave));
        q.ParamByName("EMPRESA").SetValue(Variant(0));
        q.ParamByName("USUARIO").SetValue(Variant("ZANTO"));
        q.ParamByName("HOJE").SetValue(TDateTime(45680));
        q.ParamByName("ABERTO").SetValue(Variant("S"));
        q.ParamByName("LIQUIDADO").SetValue(Variant("N"));
        q.ParamByName("VENCIDO").SetValue(Variant("N"));
        q.ParamByName("RETORNO_PAGFOR").SetValue(Variant(0));
        q.Open();
        return q.RecordCount();
    }
    // Baseline: one title fetched by key with no blocks, joins or parameters besides CHAVE.
    int Bare(double chave) {
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT * FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
        q.ParamByName("CHAVE").SetValue(Variant(chave));
        q.Open();
        return q.RecordCount();
    }

private:
    sqlite3* handle_ = nullptr;
    std::unique_ptr<TDatabase> db_;
    std::string sql_, plano_;
};

// Built on first use, so the seeding runs once inside whichever benchmark starts first and is
// shared by every later benchmark and by the timings in main.
Env& E() {
    static Env env;
    return env;
}

void BM_PorChave(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(E().Lista({"CRITERIO-01", "CRITERIO-U2"}, 50000));
}
void BM_SelectPorChave(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(E().Bare(50000));
}
// Default search: key 0 with blocks A, B and U2 on, scanning the whole list rather than one title.
void BM_BuscaPadrao(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(E().Lista({"CRITERIO-A", "CRITERIO-B", "CRITERIO-U2"}, 0));
}
BENCHMARK(BM_SelectPorChave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PorChave)->Unit(benchmark::kMillisecond);
// A single iteration, because each default search reads through the 100,000 titles.
BENCHMARK(BM_BuscaPadrao)->Unit(benchmark::kMillisecond)->Iterations(1);

// Returns the fastest of `vezes` runs in milliseconds, which drops one-off stalls; with vezes 0 it
// returns 1e300.
template <class F> double Melhor(F&& f, int vezes) {
    double melhor = 1e300;
    for (int i = 0; i < vezes; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        melhor = std::min(
            melhor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return melhor;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Twenty runs for the cheap key lookups, two for each full search.
    const double bare = Melhor([] { E().Bare(50000); }, 20);
    const double chave = Melhor([] { E().Lista({"CRITERIO-01", "CRITERIO-U2"}, 50000); }, 20);
    int linhas = 0;
    const double busca = Melhor(
        [&] {
            linhas = E().Lista({"CRITERIO-A", "CRITERIO-B", "CRITERIO-U2"}, 0);
        },
        2);
    int linhasPlano = 0;
    const double plano = Melhor(
        [&] {
            linhasPlano = E().Lista({"CRITERIO-A", "CRITERIO-B", "CRITERIO-U2"}, 0, true);
        },
        2);
    std::printf("bare SELECT by key: %.3f ms\n", bare);
    std::printf("Q_TituloPagar by key: %.3f ms (%.1fx the bare SELECT)\n", chave, chave / bare);
    std::printf("Q_TituloPagar default search, %d rows of %d: %.1f ms (%.0fx the bare SELECT)\n", linhas,
                kTitulos, busca, busca / bare);
    // ratio_vs_plain is busca / plano; e.g. 30 ms for the real search against 20 ms with plain
    // columns prints 1.50.
    std::printf("the same with plain columns, %d rows: %.1f ms (ratio_vs_plain %.2f)\n", linhasPlano, plano,
                busca / plano);
    benchmark::Shutdown();
}
