// The open-titles list at volume: the settlement screen's statement over
// 100,000 stored titles of company 0 (every company), against the same
// SELECT with the three value functions' results (fine, interest and updated
// value per title) read from plain columns (ratio_vs_plain_columns), and
// without them at all, the floor the view itself costs (ratio_vs_no_calls).
#include "hostdb/hostdb.h"
#include "hostdb/testing/plain_columns.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "settlement/Recebimento_Regras.h"
#include "shell/U_PesquisaGlobalBusca.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace zanto;

// Loads kTitulos receivable titles into an in-memory database once, then times two screen
// statements over them, each against rewritten forms of the same SQL. The shared Base holds the
// listing statement read from the screen's statement set, along with two rewrites: one selecting
// only the view's columns, and one with the value functions replaced by plain columns. Abre and
// AbrePesquisa bind the parameters and time Open alone. Only the screen's own statement feeds the
// manual iteration time; the rewritten forms run with timing paused and appear as counters and
// ratios.
constexpr int kTitulos = 100000;
constexpr double kHoje = 46097; // 16/03/2026

// Prints the failing SQL with SQLite's message and ends the process.
void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
        std::exit(1);
    }
}

// Looks the statement up by name among the unit's loaded statements; a missing name ends the run.
std::string Comando(const char* nome, const char* unidade = "U_Recebimento_Titulo") {
    for (const auto& st : LoadScreenStatements(unidade).items)
        if (st.name == nome) return st.text;
    std::fprintf(stderr, "no statement %s\n", nome);
    std::exit(1);
}

struct Base {
    Base() {
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        Exec(handle, "INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1, "
                     "1, 'ALFA'), "
                     "(2, 2, 'BETA')");
        Exec(handle,
             "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                 std::to_string(kTitulos) +
                 ") INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, MULTA, "
                 "MORA_DIARIA) SELECT I, 1 + I % 3, 1, 1 + I % 2, 'NF-' || I, " +
                 std::to_string(kHoje) + " - 60 + I % 120, 100 + I % 900, 2, 0.05 FROM N");
        lista = Comando("Q_Titulo_Aberto");
        // The same rows and view columns, without the three functions.
        plano = "SELECT V.*\n" + lista.substr(lista.find("FROM ZANTO_FIN.V_TITULO_RECEBER_ABERTO"));
        // PlainColumns rewrites the listing against the view, keyed by SEQUENCIAL_TITULO_RECEBER.
        // The callback answers each parameter with kHoje, the same day Abre binds to DATA_BASE for
        // the screen's statement.
        colunas = hostdb::testing::PlainColumns(
            handle, lista, {{"V", {"ZANTO_FIN.V_TITULO_RECEBER_ABERTO", "SEQUENCIAL_TITULO_RECEBER"}}},
            [](const std::string&) { return Variant(kHoje); }); // :DATA_BASE
    }
    ~Base() {
        db.reset();
        sqlite3_close(handle);
    }
    sqlite3* handle;
    std::unique_ptr<TDatabase> db;
    std::string lista, plano, colunas;
};

Base& Dados() {
    static Base base;
    return base;
}

// Only the screen's statement takes DATA_BASE, so comData is true for it alone; EMPRESA 0 asks for
// every company. The clock spans Open only, and the row count is read afterwards.
double Abre(const std::string& sql, bool comData, int* linhas) {
    TQuery q("Data_Base");
    q.SQL.SetText(sql);
    if (comData) q.ParamByName("DATA_BASE").SetValue(kHoje);
    q.ParamByName("EMPRESA").SetValue(0);
    q.ParamByName("LOCAL").SetValue(1);
    auto t0 = std::chrono::steady_clock::now();
    q.Open();
    auto t1 = std::chrono::steady_clock::now();
    *linhas = q.RecordCount();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_TitulosAbertos(benchmark::State& state) {
    Base& b = Dados();
    double lista = 0, plano = 0, colunas = 0;
    int linhas = 0, linhasPlano = 0, linhasColunas = 0;
    for (auto _ : state) {
        double t = Abre(b.lista, true, &linhas);
        lista += t;
        state.SetIterationTime(t);
        // The two rewritten statements run with timing paused, each adding to its own total.
        state.PauseTiming();
        plano += Abre(b.plano, false, &linhasPlano);
        colunas += Abre(b.colunas, false, &linhasColunas);
        state.ResumeTiming();
    }
    // The row counts come from the last iteration, and all three must equal the number of titles.
    if (linhas != kTitulos || linhasPlano != kTitulos || linhasColunas != kTitulos)
        state.SkipWithError("not every title was listed");
    const double n = static_cast<double>(state.iterations());
    state.counters["titles"] = linhas;
    // These are milliseconds per iteration: with 3 iterations, 0.6 s in total gives 1000 * 0.6 / 3
    // = 200 ms.
    state.counters["plain_columns_ms"] = 1000 * colunas / n;
    state.counters["no_calls_ms"] = 1000 * plano / n;
    state.counters["ratio_vs_plain_columns"] = lista / colunas;
    state.counters["ratio_vs_no_calls"] = lista / plano;
}
BENCHMARK(BM_TitulosAbertos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The instruction screen's stand-alone search "Contendo" on "Favorecido"
// over the same titles (half of them match), against that SELECT with the
// per-row description and open value read from the view's own columns.
std::string SemChamadas(std::string sql) {
    // Each replacement changes only the first occurrence. Text that is not found ends the run, so
    // a changed statement can never pass as its own plain version.
    const auto troca = [&sql](const std::string& de, const std::string& para) {
        const auto pos = sql.find(de);
        if (pos == std::string::npos) {
            std::fprintf(stderr, "no %s in the title list\n", de.c_str());
            std::exit(1);
        }
        sql.replace(pos, de.size(), para);
    };
    troca("SUBSTR(ZANTO_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40)", "T.FAVORECIDO");
    troca("ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)", "T.VALOR_ABERTO");
    return sql;
}

double AbrePesquisa(const std::string& base, int* linhas) {
    // The search is "contains ALFA" on the Favorecido field; the predicate supplies both the SQL
    // text and the bound value.
    const shell::TPredicado p = shell::Predicado("Contendo", "ALFA");
    const auto texto = settlement::TextoPesquisaTitulo(base, "Favorecido", p.Texto, {"Favorecido"});
    TQuery q("Data_Base");
    q.SQL.SetText(settlement::TextoSemListados(*texto, {}));
    // Company 0, as in the listing, takes every company.
    q.ParamByName("empresa").SetValue(0);
    q.ParamByName("codigo_empresa_local").SetValue(0);
    q.ParamByName(std::string(shell::kParametroPesquisa)).SetValue(p.Valor);
    auto t0 = std::chrono::steady_clock::now();
    q.Open();
    auto t1 = std::chrono::steady_clock::now();
    *linhas = q.RecordCount();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_InstrucaoContendoFavorecido(benchmark::State& state) {
    // Called only so the shared titles exist before the statements are loaded.
    Dados();
    const std::string lista = Comando("Q_Titulo", "U_Instrucao_Titulo"), plano = SemChamadas(lista);
    double tempo = 0, tempoPlano = 0;
    int linhas = 0, linhasPlano = 0;
    for (auto _ : state) {
        const double t = AbrePesquisa(lista, &linhas);
        tempo += t;
        state.SetIterationTime(t);
        state.PauseTiming();
        tempoPlano += AbrePesquisa(plano, &linhasPlano);
        state.ResumeTiming();
    }
    if (linhas != kTitulos / 2 || linhasPlano != linhas)
        state.SkipWithError("not half the titles were found");
    const double n = static_cast<double>(state.iterations());
    state.counters["titles_found"] = linhas;
    state.counters["no_calls_ms"] = 1000 * tempoPlano / n;
    state.counters["ratio_vs_no_calls"] = tempo / tempoPlano;
}
BENCHMARK(BM_InstrucaoContendoFavorecido)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    ::benchmark::Initialize(&argc, argv);
    // The application is created after the benchmark flags are parsed, and destroyed after the
    // last benchmark.
    zanto::Application();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    zanto::DestroyApplication();
    return 0;
}
