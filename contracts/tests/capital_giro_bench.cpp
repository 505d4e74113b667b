// "Gerar Parcelas" of a 360-month loan whose product has an interest formula:
// the instalments, their titles made by the database, the interest pass with
// one trace workbook per instalment; set against the same 360 inserts through
// the instalment list without the interest pass (ratio_vs_sem_juros).
#include "contracts/U_Contrato_Detalhe.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/run_folder.h"
#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace zanto;
using namespace zanto::contracts;

// Benchmarks the generate-instalments button of the contract detail form against a floor of plain
// inserts, over an in-memory database. Base seeds one company, parameters, an index movement, a
// contract type, a calculation routine, a product and a 360-month contract, then opens the form on
// that contract. Each iteration clears the instalment and title tables, times only
// btnGeraParcelaClick as the iteration time, and fails the run unless every instalment got
// interest. With timing paused it clears again and times SoInsercoes. Sim answers every dialog for
// the whole run, and main creates the application before any Base exists.
constexpr int kMeses = 360;
// One fixed day anchors the index movement, the product's start, the contract dates and the server
// clock, so they all agree on each run.
const TDateTime kHoje = EncodeDate(2025, 3, 14);

// The statement is run after db::MapSharedSchemas rewrites it, and any failure prints it and ends
// the process, so no timings are taken on half-seeded data.
void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, db::MapSharedSchemas(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
        std::exit(1);
    }
}

// Every question answered Yes, every message taken.
class Sim : public DialogResponder {
public:
    // Every message request returns Yes, so confirmations on the generate path go ahead without a
    // user.
    ModalResult Message(const MessageRequest&) override { return ModalResult::Yes; }
};

struct Base {
    Base() {
        // pasta is the first data member, so it already exists here, and whatever the run writes
        // under the temporary directory lands inside it.
        setenv("TMPDIR", pasta.path().c_str(), 1);
        // The in-memory database exists only on this handle, so the TDatabase is handed the same
        // handle, and the seeding, the form's queries and Parcelas all work on one connection.
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        // Dates go into SQL as the TDateTime's value cast to an integer, so expressions such as
        // hoje - 400 or hoje + 30 count whole days.
        const std::string hoje = std::to_string(static_cast<long long>(kHoje.value));
        Exec(handle, "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'EMPRESA UM')");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, PRODUTO_FINANCEIRO_COD_INDICE) "
             "VALUES (1, 1, 4)");
        // Index 4 is the code PARAMETROS names for products, and its movement sits on kHoje, the
        // day the server clock reports.
        Exec(handle,
             "INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (4, " + hoje +
                 ", 0.05)");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO, CODIGO_FORNECEDOR_TIT, "
             "CODIGO_CONTA_CONTABIL_TIT, CODIGO_OBJETO_CUSTO_TIT, PREFIXO_DOCUMENTO_TIT) VALUES "
             "(4, 'CAPITAL DE GIRO', 'CG', 1, 311, 55, 'CG')");
        // Product 81 below points at this routine through ID_ROTINA_CALCULO 1 and supplies
        // PERCENTUAL_CDI 120 and SPREAD 1.5, so the formula's IF takes its spread branch.
        Exec(handle,
             "INSERT INTO ZANTO_FIN.ROTINA_CALCULO (ID_ROTINA_CALCULO, NOME_ROTINA, FORMULA, FORMULA_VALIDA) "
             "VALUES (1, 'CDI', '=ROUND(SALDO_PRINCIPAL*(POWER(1+VALOR_CDI/100*PERCENTUAL_CDI/100;"
             "PERIODO_UTILIZACAO)-1)+IF(SPREAD>0;SALDO_PRINCIPAL*SPREAD/1200;0);2)', 'S')");
        // INICIO_VIGENCIA is 400 days before kHoje, so the product is already in force on the
        // contract's date.
        Exec(handle,
             "INSERT INTO ZANTO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO, CODIGO_BANCO, "
             "SEQUENCIAL_CONTA_CORRENTE, OPERACAO, INICIO_VIGENCIA, ATIVO, PERCENTUAL_CDI, SPREAD, "
             "ID_ROTINA_CALCULO) VALUES (81, 'GIRO CDI', 237, 2, 'CG', " +
                 hoje + " - 400, 1, 120, 1.5, 1)");
        // The contract is worth 3600000 over kMeses months, is dated and credited three days
        // before kHoje, and falls due first 30 days after it. SoInsercoes builds its schedule from
        // these same figures.
        Exec(handle, "INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, DATA, VALOR, "
                     "CODIGO_EMPRESA, CAPITAL_CONTA_CORRENTE, CAPITAL_CODIGO_BANCO, CAPITAL_DATA_CREDITO, "
                     "CAPITAL_PRAZO, ID_PRODUTO_FINANCEIRO, VENCIMENTO_1A_PARCELA) VALUES (1, 4, 'GIRO', " +
                         hoje + " - 3, 3600000, 1, 2, 237, " + hoje + " - 3, " + std::to_string(kMeses) +
                         ", 81, " + hoje + " + 30)");
        // The server clock reports midday of kHoje for every call.
        SetServerClock([] { return kHoje + 0.5; });
        contrato = std::make_unique<TQuery>("Data_Base");
        // The six totals are constant zeros added next to C.*, so the contract row carries those
        // columns without any payment rows.
        contrato->SQL.SetText(
            "SELECT C.*, 0 TOTAL_VALOR_PAGO, 0 TOTAL_VALOR_PAGO_JUROS, 0 TOTAL_VALOR_PAGO_GERAL, "
            "0 TOTAL_VALOR_PENDENTE, 0 TOTAL_JUROS_APROPRIAR, 0 TOTAL_VALOR_PENDENTE_GERAL "
            "FROM ZANTO_FIN.CONTRATO C WHERE C.ID_CONTRATO = 1");
        contrato->Open();
        // The form is bound to the open contract query, and its term edit is set to kMeses before
        // any generate.
        tela = Create<TF_Contrato_Detalhe>(Application());
        tela->DS_Contrato.SetDataSet(contrato.get());
        tela->edtPrazo->SetText(std::to_string(kMeses));
    }
    // Teardown runs in reverse: the form first, then the query, then the TDatabase, and the raw
    // handle last, because the others work through it.
    ~Base() {
        tela->Free();
        contrato.reset();
        db.reset();
        sqlite3_close_v2(handle);
    }

    // Title costs are deleted before the titles. Closing Q_PagarCapital makes the next open read
    // the emptied table.
    void Limpa() {
        Exec(handle, "DELETE FROM ZANTO_FIN.CONTRATO_PARCELAS");
        Exec(handle, "DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR");
        Exec(handle, "DELETE FROM ZANTO_FIN.TITULO_PAGAR");
        tela->Q_PagarCapital.Close();
    }

    // The same rows through the instalment list, each applied at once, in one
    // transaction, and nothing more.
    void SoInsercoes() {
        // Contract 1's instalment list is reopened, and one row per schedule entry is appended
        // with VALOR_PARCELA equal to the amortization and both liquidations zero.
        TQuery& q = tela->Q_PagarCapital;
        q.Close();
        q.ParamByName("ID_CONTRATO").SetValue(Variant(1));
        q.Open();
        // 360000000 cents is the contract's 3600000, and kHoje + 30 is its first due date, so the
        // rows match what the button writes except for the interest.
        const Cronograma c = CronogramaCapitalGiro(Currency::FromCents(360000000), kMeses, kHoje + 30);
        db->StartTransaction();
        for (const ParcelaCapital& p : c.parcelas) {
            q.Append();
            q.FieldByName("ID_CONTRATO").SetValue(Variant(1));
            q.FieldByName("NUMERO_PARCELA").SetValue(Variant(std::to_string(p.numero)));
            q.FieldByName("DATA_VENCIMENTO").SetValue(Variant(p.vencimento));
            q.FieldByName("VALOR_AMORTIZACAO").SetValue(Variant(p.amortizacao.toDouble()));
            q.FieldByName("VALOR_PARCELA").SetValue(Variant(p.amortizacao.toDouble()));
            q.FieldByName("LIQUIDACAO_AMORTIZACAO").SetValue(Variant(0.0));
            q.FieldByName("LIQUIDACAO_JUROS").SetValue(Variant(0.0));
            q.Post();
            // Each row's cached update is applied and committed at once, inside the one
            // transaction opened above.
            q.ApplyUpdates();
            q.CommitUpdates();
        }
        db->Commit();
    }

    // Counts the instalment rows whose VALOR_JUROS is above zero, reading straight through the
    // sqlite handle. After a generate it must equal kMeses.
    long long Parcelas() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM ZANTO_FIN.CONTRATO_PARCELAS WHERE VALOR_JUROS > 0",
                           -1, &st, nullptr);
        sqlite3_step(st);
        const long long n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    }

    // Removed however the run ends.
    hostdb::testing::RunFolder pasta{"capital_giro_bench"};
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TQuery> contrato;
    TF_Contrato_Detalhe* tela = nullptr;
};

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Base and the dialog responder live for the whole benchmark, so setup stays outside every timed
// region.
void BM_GerarParcelas360(benchmark::State& state) {
    Base b;
    Sim sim;
    ScopedDialogResponder respostas(&sim);
    double gera = 0, piso = 0;
    for (auto _ : state) {
        b.Limpa();
        const auto t0 = std::chrono::steady_clock::now();
        // The steady clock brackets only this call, and the interval becomes the iteration time
        // under UseManualTime.
        b.tela->btnGeraParcelaClick(nullptr);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(Segundos(t1 - t0));
        // A count other than kMeses marks the run as failed, but the loop still goes on to time
        // the floor.
        if (b.Parcelas() != kMeses) state.SkipWithError("not every instalment got its interest");
        // Timing is paused so the second clear and the floor inserts add nothing to the reported
        // time. piso is measured by hand instead.
        state.PauseTiming();
        b.Limpa();
        const auto p0 = std::chrono::steady_clock::now();
        b.SoInsercoes();
        piso += Segundos(std::chrono::steady_clock::now() - p0);
        state.ResumeTiming();
        gera += Segundos(t1 - t0);
    }
    // Both sums are divided by the same iteration count, so the ratio is just gera / piso. For
    // example, 3 s of generating over 3 iterations gives 1000·3/3/360 ≈ 2.78 ms per instalment.
    const double n = static_cast<double>(state.iterations());
    state.counters["parcelas"] = kMeses;
    state.counters["ms_por_parcela"] = 1000 * gera / n / kMeses;
    state.counters["so_insercoes_ms_por_parcela"] = 1000 * piso / n / kMeses;
    state.counters["ratio_vs_sem_juros"] = gera / piso;
}
// Three fixed iterations, reported in milliseconds from the manual times.
BENCHMARK(BM_GerarParcelas360)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The application must exist before RunSpecifiedBenchmarks, because Base creates the form on it.
// It is destroyed only after the benchmark library shuts down.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zanto::Application();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zanto::DestroyApplication();
    return 0;
}
