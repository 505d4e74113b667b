// 1,000 titles registered and rendered through the boleto web-service client
// against a scripted service on 127.0.0.1 (waits 0), against the same
// requests sent bare. Prints ms per title of each and the ratio.
#include "bankslip_issue/U_MapeamentoDadosPlugBoleto.h"
#include "hostdb/hostdb.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"
#include "platform/io/http.h"
#include "platform/io/tests/http_servidor_roteirizado.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace zanto;
// The count of titles the seed below inserts (its recursive CTE stops at 1000) and the divisor of
// both per-title figures, so the two must change together.
constexpr int kTitulosWs = 1000;

// Set by the two benchmarks and read by main only after every benchmark has run; a benchmark left
// out by a filter keeps its figure at 0.
double g_msCliente = 0, g_msPuro = 0;

// The SQL first goes through MapSharedSchemas; any error prints the engine's message (or "?" when
// none is given) and aborts the whole run.
void ExecWs(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, db::MapSharedSchemas(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        std::abort();
    }
}

// Each benchmark builds its own ServicoWs, so each gets a fresh scripted server, and the
// environment variables point the client at that server's address.
struct ServicoWs {
    testing_http::TServidorRoteirizado s;
    ServicoWs() {
        // Each title its own id (its nosso número): the client refuses an id
        // another title holds, and reads only the boleto it asked about.
        testing_http::TRespostaRoteirizada registro;
        // Echoes the title's own nosso número back as idintegracao, e.g. a body holding
        // "TituloNossoNumero":"9001" gives idintegracao 9001; a body without the key, or without
        // its closing quote, gives "101".
        registro.gera = [](const testing_http::TPedidoRecebido& p) {
            const std::string chave = "\"TituloNossoNumero\":\"";
            const std::size_t i = p.corpo.find(chave);
            const std::size_t fim = i == std::string::npos ? i : p.corpo.find('"', i + chave.size());
            const std::string id =
                fim == std::string::npos ? "101" : p.corpo.substr(i + chave.size(), fim - i - chave.size());
            return R"({"_dados":{"_sucesso":[{"idintegracao":")" + id + R"("}],"_falha":[]}})";
        };
        s.Roteiro("POST", "/api/v1/boletos/lote", registro);
        testing_http::TRespostaRoteirizada situacao;
        // The id is everything after the first '=' in the path, e.g.
        // /api/v1/boletos?IdIntegracao=9001 gives 9001; a path without '=' gives "101".
        situacao.gera = [](const testing_http::TPedidoRecebido& p) {
            const std::size_t i = p.caminho.find('=');
            const std::string id = i == std::string::npos ? std::string("101") : p.caminho.substr(i + 1);
            return R"({"_dados":[{"idintegracao":")" + id + R"(","situacao":"EMITIDO"}]})";
        };
        s.Roteiro("GET", "/api/v1/boletos", situacao);
        // The print batch always answers protocol 7, the id that the download route below is
        // registered under.
        s.Roteiro("POST", "/api/v1/boletos/impressao/lote",
                  testing_http::Responde(200, R"({"_dados":{"protocolo":"7"}})"));
        // Every download returns the same body: a PDF header followed by 20,000 filler bytes.
        s.Roteiro("GET", "/api/v1/boletos/impressao/lote/7",
                  testing_http::Responde(200, "%PDF-1.4 " + std::string(20000, 'x')));
        // Both URLs point at the server's base address, and both waits are set to 0 so the timing
        // holds no sleeps. The variables are overwritten on each construction and never unset.
        for (const auto& [k, v] :
             {std::pair<const char*, std::string>{"ZANTO_BOLETO_WS_URL_REGISTRO", s.Url("")},
              {"ZANTO_BOLETO_WS_URL_DOWNLOAD", s.Url("")},
              {"ZANTO_BOLETO_WS_CNPJ_SH", "11222333000181"},
              {"ZANTO_BOLETO_WS_CNPJ_CEDENTE", "22333444000105"},
              {"ZANTO_BOLETO_WS_TOKEN_SH", "0123456789abcdef0123456789abcdef"},
              {"ZANTO_BOLETO_WS_ESPERA_MS", "0"},
              {"ZANTO_BOLETO_WS_ESPERA_LOTE_MS", "0"}})
            setenv(k, v.c_str(), 1);
    }
};

void BM_ClienteWs(benchmark::State& state) {
    ServicoWs servico;
    sqlite3* handle = hostdb::OpenDatabase(":memory:");
    auto db = std::make_unique<TDatabase>("Data_Base", "Database1");
    db->AdoptHandle(handle);
    // One account (2) and 1,000 titles on it, with numero_titulo_banco set to 9000 + i; for
    // example, title 1 gets 9001, which the registration route echoes back as its id.
    ExecWs(handle, R"SQL(
INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, BANCO, NUMERO_CONTA, TIPO_REMESSA)
VALUES (2, 1, 237, '123456', 'PM');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE,
    NUMERO_TITULO, NUMERO_TITULO_BANCO, DATA_VENCIMENTO, VALOR) SELECT i, 1, 237, 2, 'T' || i, 9000 + i, 45700, 100 + i FROM n;
)SQL");
    // Loaded once before the loop and released at the end, after the query is closed.
    bankslip_issue::CarregaMapeamentosJSON();
    TQuery titulos("Data_Base");
    titulos.SQL.SetText(
        "SELECT sequencial_titulo_receber, numero_titulo_banco, numero_titulo, valor, data_vencimento, "
        "sequencial_conta_corrente seq_conta_corrente_default, codigo_banco, id_integracao_plugboleto "
        "FROM zanto_fin.titulo_receber ORDER BY 1");
    for (auto _ : state) {
        // Clears every integration id and stored slip, so each iteration registers and renders all
        // 1,000 titles from scratch.
        ExecWs(handle, "UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL; "
                       "DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
        // The query is reopened so it reads the reset rows; it is reopened again after
        // registration so the print step reads the ids that registration wrote.
        titulos.Close();
        titulos.Open();
        // The reset and the first open run before the clock starts; the second reopen falls inside
        // the timing.
        const auto t0 = std::chrono::steady_clock::now();
        bankslip_issue::IncluirBoletosPlugBoleto(titulos, nullptr, nullptr);
        titulos.Close();
        titulos.Open();
        bankslip_issue::ImprimirBoletoPlugBoleto(titulos, "FINANCEIRO", "TITULOS_RECEBER", "");
        // The whole register-and-print time divided by 1,000 titles, e.g. 2,500 ms gives 2.5 ms
        // per title.
        g_msCliente =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
            kTitulosWs;
    }
    titulos.Close();
    bankslip_issue::DescarregaMapeamentosJSON();
    // The TDatabase adopted the handle, so it is released before the handle is closed.
    db.reset();
    sqlite3_close_v2(handle);
}
BENCHMARK(BM_ClienteWs)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PedidosPuros(benchmark::State& state) {
    ServicoWs servico;
    const std::vector<std::pair<std::string, std::string>> h = {{"Content-Type", "application/json"}};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Four requests per title, one for each route, sent without the client. The bodies carry
        // no nosso número, so registration answers with the "101" fallback.
        for (int i = 0; i < kTitulosWs; ++i) {
            io::EnviaHttp({"POST", servico.s.Url("/api/v1/boletos/lote"), h, "[{}]"});
            io::EnviaHttp({"GET", servico.s.Url("/api/v1/boletos?IdIntegracao=101"), h, {}});
            io::EnviaHttp({"POST", servico.s.Url("/api/v1/boletos/impressao/lote"), h, "{}"});
            io::EnviaHttp({"GET", servico.s.Url("/api/v1/boletos/impressao/lote/7"), h, {}});
        }
        g_msPuro = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                   kTitulosWs;
    }
}
BENCHMARK(BM_PedidosPuros)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio prints as 0.00 when the bare figure is 0, for instance when BM_PedidosPuros was
    // filtered out.
    std::printf(
        "web-service client: %.3f ms per title registered and rendered; the same requests bare: %.3f ms; "
        "ratio %.2f\n",
        g_msCliente, g_msPuro, g_msPuro > 0 ? g_msCliente / g_msPuro : 0.0);
    return 0;
}
