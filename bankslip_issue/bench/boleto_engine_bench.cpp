// 1,000 titles of one account through GerarBoleto (draw, fill, PDF, store,
// merge) against GerarPDF alone on the same slips, and the merge per page.
// Prints ms per title (wall and CPU), the ratio, ms per page of the merged
// file, and the steps of the slips' documents: a slip laid out, a page drawn
// into a document of 100 slips, a title's file cut out of it, a page merged
// from the documents or from the titles' files; the end-to-end figure's ratio
// to drawing plus cut. The figures before the slips were drawn into shared
// documents are printed beside them.
#include "bankslip_component/cbBoletoSaida.h"
#include "bankslip_component/cbModel.h"
#include "bankslip_issue/U_EdocImpressaoBoleto.h"
#include "hostdb/hostdb.h"
#include "hostdb/testing/run_folder.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/io/pdf_merge.h"
#include "platform/io/shell.h"
#include "platform/report/devices.h"
#include "platform/ui/form.h"
#include "shell/U_FuncoesGerais.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace zanto;
namespace fs = std::filesystem;
constexpr int kTitulos = 1000;

constexpr std::size_t kPorDocumento = 100;

// Measured with this benchmark on the build before the change (release,
// one core, same machine): every slip a PDF document of its own, the merge
// reading each title's file.
constexpr double kAntesMsTitulo = 15.37, kAntesMsPdf = 8.92, kAntesMsPagina = 2.68;

double g_msTitulo = 0, g_cpuTitulo = 0, g_msPdf = 0, g_msPagina = 0, g_msPaginaArquivos = 0;
double g_msDesenho = 0, g_msCorte = 0, g_msPreparo = 0;
// The same steps in CPU time: on a shared machine the wall clock counts the
// time other processes held the core.
double g_cpuDesenho = 0, g_cpuCorte = 0;

// Removed however the run ends: it holds a per-title PDF of every slip issued.
const fs::path& Pasta() {
    static const zanto::hostdb::testing::RunFolder pasta("boleto_engine_bench");
    return pasta.path();
}
fs::path PastaSozinho() { return Pasta() / "sozinho"; }

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double Ms(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde).count();
}

// The slip GerarPDF and the documents' steps draw.
cb::TcbTitulo& Titulo() {
    static cb::TcbTitulo t;
    static bool pronto = false;
    if (!pronto) {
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
        pronto = true;
    }
    return t;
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
        const double c0 = CpuMs();
        motor->GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false);
        g_cpuTitulo = (CpuMs() - c0) / kTitulos;
        g_msTitulo = Ms(t0) / kTitulos;
    }
    state.counters["ms_por_titulo"] = g_msTitulo;
    state.counters["cpu_ms_por_titulo"] = g_cpuTitulo;
    motor->Free();
}
BENCHMARK(BM_GerarBoleto)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GerarPdfSozinho(benchmark::State& state) {
    // A folder of its own: the merge below takes the engine's files only.
    fs::create_directories(PastaSozinho());
    cb::SaidaBoleto().PastaTemporaria = [] { return PastaSozinho().string() + "/"; };
    cb::TcbTitulo& t = Titulo();
    std::vector<std::string> mensagem;
    int n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        t.NumeroDocumento = "T" + std::to_string(++n);
        benchmark::DoNotOptimize(t.GerarPDF("X", "M", mensagem));
    }
    g_msPdf = Ms(t0) / n;
    cb::SaidaBoleto().PastaTemporaria = [] { return Pasta().string() + "/"; };
}
BENCHMARK(BM_GerarPdfSozinho)->Iterations(kTitulos)->Unit(benchmark::kMillisecond);

// The engine's steps on 1,000 slips laid out beforehand: documents of 100
// drawn, each title's file cut out, the pages merged from the documents.
void BM_DocumentosDoLote(benchmark::State& state) {
    fs::create_directories(PastaSozinho());
    cb::SaidaBoleto().PastaTemporaria = [] { return PastaSozinho().string() + "/"; };
    std::vector<cb::TcbBoletoPreparado> boletos;
    const auto preparo = std::chrono::steady_clock::now();
    for (int i = 0; i < kTitulos; ++i) {
        Titulo().NumeroDocumento = "L" + std::to_string(i);
        boletos.push_back(cb::PrepararPDFBoleto(Titulo(), "M"));
    }
    g_msPreparo = Ms(preparo) / kTitulos;
    cb::SaidaBoleto().PastaTemporaria = [] { return Pasta().string() + "/"; };
    for (auto _ : state) {
        std::vector<std::shared_ptr<const io::PdfDocument>> documentos;
        auto t0 = std::chrono::steady_clock::now();
        double c0 = CpuMs();
        for (std::size_t i = 0; i < boletos.size(); i += kPorDocumento) {
            std::vector<const report::TPreparedReport*> paginas;
            for (std::size_t j = i; j < std::min(boletos.size(), i + kPorDocumento); ++j)
                paginas.push_back(boletos[j].Paginas.get());
            documentos.push_back(std::make_shared<const io::PdfDocument>(report::PrintToPdfBytes(paginas)));
        }
        g_msDesenho = Ms(t0) / kTitulos;
        g_cpuDesenho = (CpuMs() - c0) / kTitulos;
        t0 = std::chrono::steady_clock::now();
        c0 = CpuMs();
        std::vector<io::PdfPart> partes;
        for (const auto& d : documentos)
            for (int p = 0; p < d->PageCount(); ++p) {
                benchmark::DoNotOptimize(d->Extract(p, 1, "Boleto"));
                partes.push_back(io::PdfPart{{}, d, p, 1});
            }
        g_msCorte = Ms(t0) / kTitulos;
        g_cpuCorte = (CpuMs() - c0) / kTitulos;
        t0 = std::chrono::steady_clock::now();
        io::MergePdfParts(partes, (Pasta() / "Merge_documentos.pdf").string());
        g_msPagina = Ms(t0) / static_cast<double>(partes.size());
    }
    state.counters["ms_preparo_por_titulo"] = g_msPreparo;
    state.counters["ms_desenho_por_pagina"] = g_msDesenho;
    state.counters["ms_corte_por_titulo"] = g_msCorte;
    state.counters["ms_uniao_por_pagina"] = g_msPagina;
}
BENCHMARK(BM_DocumentosDoLote)->Iterations(1)->Unit(benchmark::kMillisecond);

// The merge of the run's stored files, as a run that reuses them merges.
void BM_UnePaginasDosArquivos(benchmark::State& state) {
    std::vector<std::string> arquivos;
    for (const auto& e : fs::directory_iterator(Pasta()))
        if (e.is_regular_file() && e.path().extension() == ".pdf" &&
            e.path().filename().string().rfind("Tit", 0) == 0)
            arquivos.push_back(e.path().string());
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        shell::UneArquivosPDF(arquivos, "Merge.pdf");
        g_msPaginaArquivos = Ms(t0) / static_cast<double>(arquivos.size());
    }
    state.counters["paginas"] = static_cast<double>(arquivos.size());
}
BENCHMARK(BM_UnePaginasDosArquivos)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    setenv("TMPDIR", Pasta().c_str(), 1);
    QApplication app(argc, argv);
    cb::SaidaBoleto().PastaTemporaria = [] { return Pasta().string() + "/"; };
    cb::SaidaBoleto().Impressoras = [] { return std::vector<std::string>{}; };
    io::SetShell(&g_shell);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_msTitulo > 0 && g_msPdf > 0) {
        std::printf("GerarBoleto / GerarPDF: %.2f ms (CPU %.2f ms) / %.2f ms por boleto = %.2fx; "
                    "união: %.3f ms por página (%.3f dos arquivos)\n",
                    g_msTitulo, g_cpuTitulo, g_msPdf, g_msTitulo / g_msPdf, g_msPagina, g_msPaginaArquivos);
        std::printf("documentos de %zu boletos: %.3f ms por página desenhada, %.3f ms por arquivo cortado\n",
                    kPorDocumento, g_msDesenho, g_msCorte);
        // The end-to-end figure against the documents' own steps. The steps
        // are timed on 1,000 slips laid out at once, which may draw slower
        // than the engine's 100 at a time: their sum is no bound of the run.
        if (g_msDesenho + g_msCorte > 0)
            std::printf("ponta a ponta: %.2f ms por título = %.2fx desenho + corte (%.3f + %.3f ms); "
                        "preparo %.3f ms por boleto\n",
                        g_msTitulo, g_msTitulo / (g_msDesenho + g_msCorte), g_msDesenho, g_msCorte,
                        g_msPreparo);
        if (g_cpuDesenho + g_cpuCorte > 0)
            std::printf("ponta a ponta em CPU: %.2f ms por título = %.2fx desenho + corte (%.3f + %.3f ms)\n",
                        g_cpuTitulo, g_cpuTitulo / (g_cpuDesenho + g_cpuCorte), g_cpuDesenho, g_cpuCorte);
        std::printf("antes (um documento por boleto): %.2f ms / %.2f ms por boleto = %.2fx; união: %.3f ms "
                    "por página\n",
                    kAntesMsTitulo, kAntesMsPdf, kAntesMsTitulo / kAntesMsPdf, kAntesMsPagina);
    }
    io::SetShell(nullptr);
    return 0;
}
