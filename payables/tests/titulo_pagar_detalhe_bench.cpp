// Showing a payable title is what the clerk waits for: a title with 300
// payment-history rows, 40 cost rows and 20 payment rows, put in edit, shown
// (the show step with every tab's statements and rules) and cancelled,
// against the same tabs' queries reopened alone. Prints ms per show and the
// ratio.
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

using namespace zanto;

namespace {

// All child rows created below belong to title 1.
constexpr int kHistorico = 300, kCustos = 40, kPagamentos = 20;

class DetalheBase {
public:
    DetalheBase() {
        SetServerClock([] { return TDateTime(45680.4); });
        // Both clocks are fixed so the detail's date-dependent values match on every show.
        SetLocalClock([] { return TDateTime(45680.4); });
        handle = hostdb::testing::OpenTitlesSeed();
        db = std::make_unique<TDatabase>("Data_Base");
        db->AdoptHandle(handle);
        // Sets ZANTO as the session's user on the handle.
        hostdb::testing::SetSessionUser(handle, "ZANTO");
        auto exec = [this](const std::string& sql) { hostdb::testing::ExecSql(handle, sql); };
        exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'ZANTO')");
        // Title 1 gets value 100000; the 40 cost rows of 2500 below add up to the same 100000.
        exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET VALOR = 100000, SITUACAO_APROVACAO = 'N', "
             "VALOR_FECHAMENTO_CAMBIO = 0 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (31, 'D', "
             "'D')");
        exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(3101, 'MATERIA PRIMA', 31)");
        exec("BEGIN");
        // Each history row is a bank movement with key k (5000 to 5299) plus a payment of title 1
        // that points to it, dated in a 60-day cycle.
        for (int i = 0; i < kHistorico; ++i) {
            const std::string k = std::to_string(5000 + i);
            exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, "
                 "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR) VALUES (" +
                 k + ", 1, 1, " + std::to_string(45600 + i % 60) + ", 'TED', 'D" + k + "', 10)");
            exec("INSERT INTO ZANTO_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                 "SEQUENCIAL_TITULO_PAGAR, "
                 "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, MOEDA_PAGAMENTO) VALUES (" +
                 k + ", 1, 1, 10, 10, " + std::to_string(45600 + i % 60) + ", 1)");
        }
        for (int i = 0; i < kCustos; ++i)
            exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                 "CODIGO_EMPENHO, VALOR) VALUES (" +
                 std::to_string(7000 + i) + ", 1, 3101, 2500)");
        // Twenty payment rows of 100 each, 2000 in all.
        for (int i = 0; i < kPagamentos; ++i)
            exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                 "SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, "
                 "CODIGO_INDICE) "
                 "VALUES (" +
                 std::to_string(8000 + i) + ", 1, 341, '01', 100, 1)");
        exec("COMMIT");
        CreateForm(nullptr, payables::F_Titulo_Pagar);
        auto& l = *payables::F_Titulo_Pagar;
        // Keeps the list's statement text in SQL_INICIAL_Filtro before reopening the query on one
        // key.
        l.SQL_INICIAL_Filtro = l.Q_TituloPagar.SQL.Text();
        l.Q_TituloPagar.Close();
        // CHAVE 1 opens only the seeded title, with the open, settled and overdue filters all set
        // to S.
        l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(1));
        l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(0));
        l.Q_TituloPagar.ParamByName("USUARIO").SetValue(Variant("ZANTO"));
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_TituloPagar.ParamByName(p).SetValue(Variant("S"));
        l.Q_TituloPagar.Open();
        // The detail reads its title from the list's current row through MainTable.
        payables::F_Titulo_Pagar_Detalhe->MainTable = &l.Q_TituloPagar;
    }
    ~DetalheBase() {
        // The form is freed while the application built in main still exists.
        FreeAndNil(payables::F_Titulo_Pagar);
        SetServerClock({});
        SetLocalClock({});
    }
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
};

// Created on the first run of the benchmark and reset in main after all benchmarks, before the
// application is destroyed.
std::unique_ptr<DetalheBase> detalheBase;

double DetalheSegundos(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_MostraTitulo(benchmark::State& state) {
    if (!detalheBase) detalheBase = std::make_unique<DetalheBase>();
    auto& l = *payables::F_Titulo_Pagar;
    auto& f = *payables::F_Titulo_Pagar_Detalhe;
    TQuery* abas[] = {&f.Q_Custo_Titulo_Pagar,
                      &f.Q_Total_Custo,
                      &f.Q_Titulo_Modalidade,
                      &f.Q_Total_Modalidade,
                      &f.Q_Baixa,
                      &f.Q_ConfigZanto,
                      &f.Q_Resumo,
                      &f.Q_NotaEntrada,
                      &f.Q_TipoBaixa,
                      &f.Q_Total,
                      &f.Q_TitulosAdiantamento,
                      &f.Q_HistoricoCancelamento,
                      &f.Q_HistoricoCancelamentoPagFor,
                      &f.Q_Parametros,
                      &f.Q_HistoricoAprovacao,
                      &f.Q_ConversaoOrigem,
                      &f.Q_ConversaoDestino};
    double tTela = 0, tSql = 0;
    long long n = 0;
    for (auto _ : state) {
        // Twenty shows per iteration; with Iterations(1), n ends at 20.
        for (int i = 0; i < 20; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            // Edit, show and Cancel keep the list on the same unchanged row, so each round repeats
            // the same show.
            l.Q_TituloPagar.Edit();
            f.FormShow(&f);
            l.Q_TituloPagar.Cancel();
            const auto t1 = std::chrono::steady_clock::now();
            // The tabs' statements alone, with the parameters the show left.
            for (TQuery* q : abas) {
                // Closing first forces each query to run again instead of keeping its open result.
                q->Close();
                q->Open();
            }
            const auto t2 = std::chrono::steady_clock::now();
            tTela += DetalheSegundos(t1 - t0);
            tSql += DetalheSegundos(t2 - t1);
            ++n;
        }
    }
    // Read after the last reopen, so it shows how many rows Q_Baixa returned in that run.
    state.counters["history_rows"] = f.Q_Baixa.RecordCount();
    state.counters["show_ms"] = 1000 * tTela / n;
    state.counters["statements_ms"] = 1000 * tSql / n;
    // Guarded so a zero statements time reports 0 instead of dividing by zero.
    state.counters["ratio_vs_statements"] = tSql > 0 ? tTela / tSql : 0;
}
BENCHMARK(BM_MostraTitulo)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Runs headless on the offscreen platform unless a platform is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    benchmark::Initialize(&argc, argv);
    // The application exists before any benchmark creates forms.
    zanto::Application();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    detalheBase.reset();
    zanto::DestroyApplication();
    return 0;
}
