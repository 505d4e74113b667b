// The contract list's search at volume: 1,000 contracts with 100,000 titles,
// set against the same search with the stand-in calls' results read from
// plain columns (ratio_vs_plain_columns), and without the settled, open and
// updated values at all (ratio_vs_sem_valores = search / search without them).
#include "contracts/U_Contrato.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/plain_columns.h"
#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <regex>

namespace {

using namespace zanto;
using namespace zanto::contracts;

constexpr int kContratos = 1000;
constexpr int kTitulos = 100000;
// Every inserted date, the server clock and all search parameters are offsets from this one day.
// That keeps the generated data inside the searched period on every run.
const TDateTime kHoje = EncodeDate(2025, 3, 14);

// The statement runs only after db::MapSharedSchemas has rewritten it, so the ZANTO_* schema names
// reach sqlite already mapped. Any failure prints the unmapped SQL and ends the process, so no
// benchmark ever runs on a half-built base.
void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, db::MapSharedSchemas(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
        std::exit(1);
    }
}

// Types FO, CL and DP in turn; every contract of company 1 in the period,
// each with a hundred titles, a payment on every fourth.
struct Base {
    Base() {
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        // Dates enter the SQL as the integer part of kHoje.value. This lets offsets be written as
        // plain arithmetic such as "hoje - I % 80".
        const std::string hoje = std::to_string(static_cast<long long>(kHoje.value));
        Exec(handle, "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'EMPRESA UM')");
        Exec(handle, "INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')");
        Exec(
            handle,
            "INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL) VALUES (1, 1, 'A')");
        Exec(handle, "INSERT INTO ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
                     "(1, 1, 'FORNECEDOR')");
        Exec(handle, "INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1, "
                     "1, 'CLIENTE')");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (1, 'DM', 'DUPLICATA')");
        Exec(handle, "INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO, "
                     "UTILIZA_PERMISSAO_USUARIO) VALUES (1, 'A PAGAR', 'FO', 0), (2, 'A RECEBER', 'CL', 0), "
                     "(3, 'DESPESAS', 'DP', 0)");
        const std::string n = std::to_string(kContratos), t = std::to_string(kTitulos);
        Exec(handle,
             "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + n +
                 ") INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, DATA, "
                 "DATA_VENCIMENTO, VALOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_INDICE) "
                 "SELECT I, 1 + I % 3, 'CONTRATO ' || I, " +
                 hoje + " - I % 80, " + hoje + " + 300, 1000 * I, 1, 1, 1, 1 FROM N");
        const int porContrato = kTitulos / kContratos;
        const std::string p = std::to_string(porContrato);
        // A title is payable when its contract number mod 3 is not 1, meaning types FO and DP. The
        // receivable insert below takes exactly the complement, so each sequence number lands in
        // one table only. For example, title 150 goes to contract 2, type 3, and so is payable.
        Exec(handle, "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + t +
                         ") INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                         "CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_VENCIMENTO, "
                         "VALOR, ID_CONTRATO) "
                         "SELECT I, 1, 1, 'T' || I, 1, " +
                         hoje + " + I % 30, 100, 1 + (I - 1) / " + p + " FROM N WHERE (1 + (I - 1) / " + p +
                         ") % 3 <> 1");
        Exec(handle, "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + t +
                         ") INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                         "CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_VENCIMENTO, VALOR, "
                         "ID_CONTRATO) "
                         "SELECT I, 1, 1, 'R' || I, 1, " +
                         hoje + " + I % 30, 100, 1 + (I - 1) / " + p + " FROM N WHERE (1 + (I - 1) / " + p +
                         ") % 3 = 1");
        // The movement sequence reuses the title's own sequence, which keeps it unique. Each paid
        // title gets 40 against its value of 100.
        Exec(handle,
             "INSERT INTO ZANTO_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO) SELECT SEQUENCIAL_TITULO_PAGAR, "
             "SEQUENCIAL_TITULO_PAGAR, " +
                 hoje + " - 1, 40, 40 FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR % 4 = 0");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) SELECT SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_TITULO_RECEBER, " +
                 hoje + " - 1, 40, 40 FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER % 4 = 0");
        // This fills sqlite's statistics tables, so the planner chooses plans for the loaded row
        // counts rather than for empty tables.
        Exec(handle, "ANALYZE");
        // Midday of kHoje, so anything reading the server clock sees the same day as the data.
        SetServerClock([] { return kHoje + 0.5; });
        lista = Create<TF_Contrato>(Application());
        sql = lista->Sql("Q_Contrato");
        // The value columns as constants: what the search costs without them.
        static const std::regex valores(R"(CASE\s+WHEN T\.TIPO IN \('FO', 'DP'\)[\s\S]*?END (VALOR_\w+))");
        semValores = std::regex_replace(sql, valores, "0 $1");
        // TP, TR and CP are each mapped to a table and its key column. The callback answers every
        // parameter it is asked for with kHoje.
        colunas = hostdb::testing::PlainColumns(
            handle, sql,
            {{"TP", {"ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"}},
             {"TR", {"ZANTO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"}},
             {"CP", {"ZANTO_FIN.CONTRATO_PARCELAS", "SEQUENCIAL_TITULO_PAGAR"}}},
            [](const std::string&) { return Variant(kHoje); }); // :DATA_BASE
    }
    // The list is freed before its database, and the database before the connection.
    // sqlite3_close_v2 defers the actual close while any statement is still unfinalized.
    ~Base() {
        lista->Free();
        db.reset();
        sqlite3_close_v2(handle);
    }

    // The list's search over the whole period; the rows fetched.
    int Busca(const std::string& texto) {
        // One query object serves all three texts. Each call closes it, swaps in the new text and
        // binds parameters afresh before reopening.
        TQuery& q = lista->Q_Contrato;
        q.Close();
        q.SQL.SetText(texto);
        // Only parameters that the current text declares are set. A text that lost a parameter to
        // the CASE replacement still opens.
        const auto param = [&q](const char* nome, const Variant& v) {
            if (TParam* p = q.Params().FindParam(nome)) p->SetValue(v);
        };
        param("CODIGO_EMPRESA", Variant(1));
        // A 90-day period that covers every contract date, which ranges from hoje - 79 to hoje.
        param("DATA_INICIAL", Variant(kHoje - 90));
        param("DATA_FINAL", Variant(kHoje));
        param("DATA_BASE", Variant(kHoje));
        param("ID_TIPO_CONTRATO", Variant(0));
        param("FILTRAR_PENDENTES", Variant(1));
        param("FILTRAR_LIQUIDADOS", Variant(1));
        q.Open();
        return q.RecordCount();
    }

    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
    TF_Contrato* lista = nullptr;
    std::string sql, semValores, colunas;
};

// Freed by main before the application object goes, which owns the list
// screen the data hold.
std::unique_ptr<Base>& DadosGuardados() {
    // A function-local static, built on first use and emptied only by main.
    static std::unique_ptr<Base> base;
    return base;
}

// The Base is built on the first call, inside the benchmark, after main has created the
// Application that Create<TF_Contrato> needs.
Base& Dados() {
    auto& base = DadosGuardados();
    if (!base) base = std::make_unique<Base>();
    return *base;
}

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_BuscaContratos(benchmark::State& state) {
    Base& b = Dados();
    double busca = 0, piso = 0, planas = 0;
    int linhas = 0;
    // Only the first search is reported as iteration time. The two comparison searches run in the
    // paused section and add up separately. A different row count from either one stops the
    // benchmark with an error, because the timings would then not compare like with like.
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        linhas = b.Busca(b.sql);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(Segundos(t1 - t0));
        state.PauseTiming();
        const auto p0 = std::chrono::steady_clock::now();
        if (b.Busca(b.semValores) != linhas) state.SkipWithError("the two searches list different rows");
        piso += Segundos(std::chrono::steady_clock::now() - p0);
        const auto c0 = std::chrono::steady_clock::now();
        if (b.Busca(b.colunas) != linhas) state.SkipWithError("the plain columns list different rows");
        planas += Segundos(std::chrono::steady_clock::now() - c0);
        state.ResumeTiming();
        busca += Segundos(t1 - t0);
    }
    state.counters["contratos"] = linhas;
    // Totals are averaged per iteration in milliseconds. For example, 0.9 s of search over 3
    // iterations gives busca_ms 300. The ratios divide the totals, so 0.9 s against 0.3 s without
    // the values gives 3.0.
    state.counters["busca_ms"] = 1000 * busca / static_cast<double>(state.iterations());
    state.counters["sem_valores_ms"] = 1000 * piso / static_cast<double>(state.iterations());
    state.counters["ratio_vs_sem_valores"] = busca / piso;
    state.counters["plain_columns_ms"] = 1000 * planas / static_cast<double>(state.iterations());
    state.counters["ratio_vs_plain_columns"] = busca / planas;
}
// Exactly three iterations are run, and with manual time the reported figure is the sum of the
// SetIterationTime values.
BENCHMARK(BM_BuscaContratos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Any unrecognized argument ends the run before the Application or the data are built.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zanto::Application();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DadosGuardados().reset();
    zanto::DestroyApplication();
    return 0;
}
