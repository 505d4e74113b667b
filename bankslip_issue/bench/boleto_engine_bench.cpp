// 1,000 titles of one account through GerarBoleto (draw, fill, PDF, store,
// merge) against GerarPDF alone on the same slips, and the merge of the
// run's files per page. Prints ms per title, the ratio and ms per page.
#include "bankslip_component/cbBoletoSaida.h"
#include "bankslip_component/cbModel.h"
#include "bankslip_issue/U_EdocImpressaoBoleto.h"
#include "hostdb/hostdb.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/io/shell.h"
#include "platform/ui/form.h"
#include "shell/U_FuncoesGerais.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace zanto;
namespace fs = std::filesystem;
constexpr int kTitulos = 1000;

double g_msTitulo = 0, g_msPdf = 0, g_msPagina = 0;

fs::path Pasta() {
    static const fs::path p = fs::temp_directory_path() / ("boleto_engine_bench_" + std::to_string(getpid()));
    return p;
}

void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, db::MapSharedSchemas(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        std::abort();
    }
}

struct Base {
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
    Base() {
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        Exec(handle, R"SQL(
INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, ENDERECO, BAIRRO, CEP, CIDADE, UF)
VALUES (1, 'EMPRESA UM LTDA', '11.222.333/0001-81', 'RUA UM, 100', 'CENTRO', '87013-000', 'MARINGÁ', 'PR');
INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL, CALCULO_MORA, CALCULO_MULTA, CODIGO_PAIS_EMPRESA) VALUES (1, 'METODO_C', 'METODO_C', 1058);
INSERT INTO ZANTO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (1, 1, 0);
INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, BAIRRO, CEP, CIDADE, UF)
VALUES (11, 111, 'CLIENTE ALFA LTDA', '34.567.890/0001-30', 'J', 'RUA DAS FLORES, 12', 'CENTRO', '87013-000', 'MARINGÁ', 'PR');
INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_EMPRESA)
VALUES (11, 11, 'CLIENTE ALFA LTDA', '34.567.890/0001-30', 'J', 1);
INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, TIPO_NUMERACAO_BOLETO) VALUES (237, 'BRADESCO', 2, 'C');
INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA) VALUES (2, 237, '3380', '1');
INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, BANCO, AGENCIA,
    NUMERO_CONTA, DIGITO_CONTA, NOME, CODIGO_CEDENTE, DIGITO_CEDENTE, NUMERO_BOLETO, NOME_CEDENTE)
VALUES (2, 1, 2, 237, '3380', '123456', '7', 'COBRANÇA', '123456', '7', 1000, 'EMPRESA UM LTDA');
INSERT INTO ZANTO_FIN.CARTEIRA (ID_CARTEIRA, CODIGO_BANCO, CODIGO_CARTEIRA, ESPECIE_BOLETO) VALUES (1, 237, '09', 'DM');
INSERT INTO ZANTO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_BANCO, TIPO, ID_CARTEIRA, MULTA)
VALUES (1, 'COBRANÇA', 237, 'CO', 1, 2);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,
    ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO, SITUACAO_APROVACAO, DATA_EMISSAO,
    DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, MULTA, MORA_DIARIA, DESCONTO)
SELECT i, 1, 1, 11, 1, 237, 2, 'T' || i, 'A', 45660, 45700, 45700, 100 + i, 1, 2, 0.5, 0 FROM n;
INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) SELECT 10, SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.TITULO_RECEBER;
)SQL");
    }
    ~Base() {
        db.reset();
        sqlite3_close_v2(handle);
    }
};

io::RecordingShell g_shell;

void BM_GerarBoleto(benchmark::State& state) {
    Base base;
    auto* motor = Create<bankslip_issue::TF_eDocImpressaoBoleto>(nullptr);
    motor->Imprimir = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        motor->GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false);
        const auto t1 = std::chrono::steady_clock::now();
        g_msTitulo = std::chrono::duration<double, std::milli>(t1 - t0).count() / kTitulos;
    }
    state.counters["ms_por_titulo"] = g_msTitulo;
    motor->Free();
}
BENCHMARK(BM_GerarBoleto)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GerarPdfSozinho(benchmark::State& state) {
    cb::TcbTitulo t;
    t.Cedente().ContaBancaria().Banco().SetCodigo("237");
    t.Cedente().ContaBancaria().CodigoAgencia = "3380";
    t.Cedente().ContaBancaria().NumeroConta = "123456";
    t.Cedente().CodigoCedente = "123456";
    t.Cedente().Nome = "EMPRESA UM LTDA";
    t.Sacado().Nome = "CLIENTE ALFA LTDA";
    t.Carteira = "09";
    t.NossoNumero = "00000001001";
    t.DataVencimento = TDateTime{45700};
    t.ValorDocumento = Currency::FromCents(10100);
    std::vector<std::string> mensagem;
    int n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        t.NumeroDocumento = "T" + std::to_string(++n);
        benchmark::DoNotOptimize(t.GerarPDF("X", "M", mensagem));
    }
    g_msPdf = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}
BENCHMARK(BM_GerarPdfSozinho)->Iterations(kTitulos)->Unit(benchmark::kMillisecond);

void BM_UnePaginas(benchmark::State& state) {
    std::vector<std::string> arquivos;
    for (const auto& e : fs::directory_iterator(Pasta()))
        if (e.path().extension() == ".pdf" && e.path().filename() != "Merge.pdf")
            arquivos.push_back(e.path().string());
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        shell::UneArquivosPDF(arquivos, "Merge.pdf");
        g_msPagina =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
            static_cast<double>(arquivos.size());
    }
    state.counters["paginas"] = static_cast<double>(arquivos.size());
}
BENCHMARK(BM_UnePaginas)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    fs::create_directories(Pasta());
    setenv("TMPDIR", Pasta().c_str(), 1);
    QApplication app(argc, argv);
    cb::SaidaBoleto().PastaTemporaria = [] { return Pasta().string() + "/"; };
    cb::SaidaBoleto().Impressoras = [] { return std::vector<std::string>{}; };
    io::SetShell(&g_shell);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_msTitulo > 0 && g_msPdf > 0)
        std::printf(
            "GerarBoleto / GerarPDF: %.2f ms / %.2f ms por boleto = %.2fx; união: %.3f ms por página\n",
            g_msTitulo, g_msPdf, g_msTitulo / g_msPdf, g_msPagina);
    io::SetShell(nullptr);
    fs::remove_all(Pasta());
    return 0;
}
