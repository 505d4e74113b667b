// The receivable list query at volume: 100,000 titles, opened by key (as
// every opener does) and by the default search (open titles not yet due).
// The by-key open is set against the bare SELECT of the title row by key
// through the same query class (ratio_vs_select = list query / bare select),
// the default search against the same statement with the stand-in calls'
// results read from plain columns (ratio_vs_plain).
#include "receivables/U_Titulo_Receber_Novo.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "hostdb/testing/plain_columns.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace zanto;
using namespace zanto::receivables;

constexpr int kTitulos = 100000;

void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, db::MapSharedSchemas(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
        std::exit(1);
    }
}

struct Base {
    Base() {
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        Exec(handle, "INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL) VALUES (1)");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')");
        Exec(handle, "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES "
                     "(1, 'EMPRESA UM', 1)");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (1, 'DM', 'DUPLICATA')");
        Exec(handle, "INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (1, 'R')");
        Exec(handle, "INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
                     "(100, 'VENDAS', 1)");
        Exec(handle, "INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) "
                     "VALUES (11, 111, 'ALFA', 1)");
        Exec(handle, "INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
                     "(11, 11, 'CLIENTE ALFA')");
        Exec(handle,
             "INSERT INTO ZANTO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) "
             "VALUES (1, 'ZANTO', 1)");
        hostdb::testing::SetSessionUser(handle, "ZANTO");
        hostdb::testing::SetSessionCompany(handle, 1);
        // Due dates spread over two years around 10/03/2026; a tenth settled.
        const double hoje = EncodeDate(2026, 3, 10).value;
        SetServerClock([] { return EncodeDateTime(2026, 3, 10, 10, 0, 0); });
        Exec(handle,
             "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                 std::to_string(kTitulos) +
                 ") INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, "
                 "NUMERO_TITULO, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
                 "VALOR, CODIGO_INDICE, DATA_BAIXA, USUARIO_CRIACAO) SELECT I, 1, 1, 11, 1, 100, 'T' || I, "
                 "'D', 1, " +
                 std::to_string(hoje - 400) + ", " + std::to_string(hoje - 365) + " + (I % 730), " +
                 std::to_string(hoje - 365) +
                 " + (I % 730), 100 + (I % 1000), 1, CASE WHEN I % 10 = 0 "
                 "THEN " +
                 std::to_string(hoje - 30) + " END, 'ZANTO' FROM N");
        Application();
        CreateForm(nullptr, F_Titulo_Receber_Novo);
    }
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
};

Base& Banco() {
    static Base b;
    return b;
}

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void AbrePorChave(TQuery& q, double chave) {
    q.Close();
    q.ParamByName("EMPRESA").SetValue(0);
    q.ParamByName("CHAVE").SetValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetValue("S");
    q.Open();
}

void BM_ListaPorChave(benchmark::State& state) {
    Banco();
    TQuery& lista = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    TQuery bare("Data_Base");
    bare.SQL.SetText("SELECT * FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    double tLista = 0, tBare = 0;
    long long n = 0;
    for (auto _ : state) {
        const double chave = 1 + (n * 7919) % kTitulos;
        const auto t0 = std::chrono::steady_clock::now();
        AbrePorChave(lista, chave);
        const auto t1 = std::chrono::steady_clock::now();
        bare.Close();
        bare.ParamByName("CHAVE").SetValue(chave);
        bare.Open();
        const auto t2 = std::chrono::steady_clock::now();
        if (lista.IsEmpty() || bare.IsEmpty()) state.SkipWithError("the title was not found");
        tLista += Segundos(t1 - t0);
        tBare += Segundos(t2 - t1);
        state.SetIterationTime(Segundos(t1 - t0));
        ++n;
    }
    state.counters["list_ms"] = 1000 * tLista / n;
    state.counters["bare_select_ms"] = 1000 * tBare / n;
    state.counters["ratio_vs_select"] = tLista / tBare;
}
BENCHMARK(BM_ListaPorChave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PesquisaPadrao(benchmark::State& state) {
    Banco();
    TQuery& lista = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    TQuery plano("Data_Base");
    double tLista = 0, tPlano = 0;
    long long n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        F_Titulo_Receber_Novo->B_Pesquisa->Click();
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (plano.SQL.Text().empty()) {
            plano.SQL.SetText(hostdb::testing::PlainColumns(
                Banco().handle, lista.SQL.Text(),
                {{"TITULO_RECEBER", {"ZANTO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"}}},
                [&lista](const std::string& nome) { return lista.ParamByName(nome).Value(); }));
        }
        plano.Close();
        plano.Params().AssignValues(lista.Params());
        const auto p0 = std::chrono::steady_clock::now();
        plano.Open();
        tPlano += Segundos(std::chrono::steady_clock::now() - p0);
        if (plano.RecordCount() != lista.RecordCount())
            state.SkipWithError("the two searches list different rows");
        state.ResumeTiming();
        tLista += Segundos(t1 - t0);
        ++n;
    }
    state.counters["rows"] = lista.RecordCount();
    state.counters["list_ms"] = 1000 * tLista / n;
    state.counters["plain_columns_ms"] = 1000 * tPlano / n;
    state.counters["ratio_vs_plain"] = tLista / tPlano;
}
BENCHMARK(BM_PesquisaPadrao)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    benchmark::Initialize(&argc, argv);
    zanto::Application();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeAndNil(zanto::receivables::F_Titulo_Receber_Novo);
    zanto::DestroyApplication();
    return 0;
}
