// HTTP over libcurl against a scripted server on 127.0.0.1: replies and
// statuses as they come, no redirect followed, the reply's size bounded,
// timeouts, refused connections and TLS verification, and no header or body
// in any error.
#include "platform/io/http.h"

#include "platform/io/tests/http_servidor_roteirizado.h"
#include "platform/io/tests/io_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace zanto::io {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_http::Responde;
using testing_http::TRespostaRoteirizada;
using testing_http::TServidorRoteirizado;

constexpr const char* kSegredo = "0123456789abcdef0123456789abcdef";

THttpLimites Curtos() {
    THttpLimites l;
    l.conexaoMs = 2000;
    l.totalMs = 3000;
    l.respostaMaxima = 1024;
    return l;
}

TEST(Http, PedidoEResposta) {
    TServidorRoteirizado s;
    s.Roteiro("POST", "/boletos", Responde(201, R"({"_status":"sucesso"})"));
    s.Roteiro("GET", "/vazio", Responde(204, ""));
    s.Roteiro("DELETE", "/boletos/1", Responde(200, "apagado"));
    THttpPedido p;
    p.metodo = "POST";
    p.url = s.Url("/boletos?x=1");
    p.cabecalhos = {{"Content-Type", "application/json"}, {"token-sh", kSegredo}};
    p.corpo = R"({"a":1})";
    const THttpResposta r = EnviaHttp(p, Curtos());
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.corpo, R"({"_status":"sucesso"})");
    EXPECT_EQ(EnviaHttp({"GET", s.Url("/vazio"), {}, {}}, Curtos()).status, 204);
    EXPECT_EQ(EnviaHttp({"DELETE", s.Url("/boletos/1"), {}, {}}, Curtos()).corpo, "apagado");
    const auto pedidos = s.Pedidos();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].metodo, "POST");
    EXPECT_EQ(pedidos[0].caminho, "/boletos?x=1");
    EXPECT_EQ(pedidos[0].corpo, R"({"a":1})");
    EXPECT_EQ(pedidos[0].Cabecalho("token-sh"), kSegredo);
    EXPECT_EQ(pedidos[0].Cabecalho("Content-Type"), "application/json");
    EXPECT_EQ(pedidos[0].Cabecalho("Expect"), "") << "no 100-continue wait";
}

// Statuses of 400 and more are replies, and errors only for who asks; the
// error names host and status and never the body or a header.
TEST(Http, StatusDeErroNaoLevaOCorpoNaMensagem) {
    TServidorRoteirizado s;
    for (int status : {400, 401, 403, 404, 500}) {
        SCOPED_TRACE(status);
        s.Roteiro("GET", "/x", Responde(status, std::string("corpo com ") + kSegredo));
        THttpPedido p{"GET", s.Url("/x"), {{"token-sh", kSegredo}}, {}};
        const THttpResposta r = EnviaHttp(p, Curtos());
        EXPECT_EQ(r.status, status);
        try {
            ConfereStatusHttp(r, p.url);
            ADD_FAILURE();
        } catch (const EHttpStatus& e) {
            EXPECT_EQ(e.Status(), status);
            EXPECT_THAT(e.Corpo(), HasSubstr(kSegredo));
            EXPECT_THAT(e.what(), HasSubstr("127.0.0.1"));
            EXPECT_THAT(e.what(), HasSubstr(std::to_string(status)));
            EXPECT_THAT(e.what(), Not(HasSubstr(kSegredo)));
        }
    }
    EXPECT_NO_THROW(ConfereStatusHttp({399, ""}, s.Url()));
}

TEST(Http, RedirecionamentoNaoESeguido) {
    TServidorRoteirizado s;
    TRespostaRoteirizada redireciona = Responde(302, "");
    redireciona.cabecalhos = {{"Location", "/para"}};
    s.Roteiro("GET", "/de", redireciona);
    s.Roteiro("GET", "/para", Responde(200, "seguiu"));
    const THttpResposta r = EnviaHttp({"GET", s.Url("/de"), {}, {}}, Curtos());
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(s.Pedidos().size(), 1u);
}

TEST(Http, RespostaAcimaDoLimiteERecusada) {
    TServidorRoteirizado s;
    s.Roteiro("GET", "/cabe", Responde(200, std::string(1024, 'a')));
    s.Roteiro("GET", "/grande", Responde(200, std::string(1025, 'a')));
    EXPECT_EQ(EnviaHttp({"GET", s.Url("/cabe"), {}, {}}, Curtos()).corpo.size(), 1024u);
    try {
        EnviaHttp({"GET", s.Url("/grande"), {}, {}}, Curtos());
        ADD_FAILURE();
    } catch (const EHttp& e) {
        EXPECT_THAT(e.what(), HasSubstr("tamanho máximo"));
        EXPECT_THAT(e.what(), HasSubstr("127.0.0.1"));
    }
}

// A silent server ends at the total timeout, long before its own delay.
TEST(Http, ServidorMudoTerminaNoTempoLimite) {
    TServidorRoteirizado s;
    s.Roteiro("GET", "/lento", Responde(200, "tarde", 5000));
    THttpLimites l = Curtos();
    l.totalMs = 300;
    const auto inicio = std::chrono::steady_clock::now();
    try {
        EnviaHttp({"GET", s.Url("/lento"), {}, {}}, l);
        ADD_FAILURE();
    } catch (const EHttp& e) {
        EXPECT_THAT(e.what(), HasSubstr("tempo esgotado"));
        EXPECT_THAT(e.what(), HasSubstr("127.0.0.1"));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(4));
}

TEST(Http, ConexaoRecusadaNomeiaHostECausa) {
    int porta = 0;
    {
        TServidorRoteirizado s;
        porta = s.Porta();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(porta) + "/x?token=" + kSegredo;
    try {
        EnviaHttp({"GET", url, {{"token-sh", kSegredo}}, "corpo"}, Curtos());
        ADD_FAILURE();
    } catch (const EHttp& e) {
        EXPECT_THAT(e.what(), HasSubstr("A requisição a 127.0.0.1 falhou"));
        EXPECT_THAT(e.what(), Not(HasSubstr(kSegredo)));
        EXPECT_THAT(e.what(), Not(HasSubstr("/x")));
    }
    try {
        EnviaHttp({"GET", "ftp://127.0.0.1/x", {}, {}}, Curtos());
        ADD_FAILURE() << "only http and https";
    } catch (const EHttp& e) {
        EXPECT_THAT(e.what(), HasSubstr("falhou"));
    }
}

// A certificate nobody vouches for is refused: verification is always on.
TEST(Http, CertificadoNaoConfiavelERecusado) {
    testing_io::TempDir pasta;
    const std::string chave = (pasta.path() / "chave.pem").string();
    const std::string cert = (pasta.path() / "cert.pem").string();
    const std::string gera =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + chave +
        "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(gera.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";
    httplib::SSLServer servidor(cert.c_str(), chave.c_str());
    servidor.Get(
        "/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    const int porta = servidor.bind_to_any_port("127.0.0.1");
    ASSERT_GT(porta, 0);
    std::thread fio([&] { servidor.listen_after_bind(); });
    for (int i = 0; i < 500 && !servidor.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    try {
        EnviaHttp({"GET", "https://127.0.0.1:" + std::to_string(porta) + "/x", {}, {}}, Curtos());
        ADD_FAILURE() << "a self-signed certificate was accepted";
    } catch (const EHttp& e) {
        EXPECT_THAT(e.what(), HasSubstr("127.0.0.1"));
        EXPECT_THAT(e.what(), HasSubstr("certificate"));
    }
    servidor.stop();
    fio.join();
}

TEST(Http, LimitesDasConfiguracoes) {
    {
        testing_io::ScopedEnv a("ZANTO_HTTP_TIMEOUT_CONEXAO_MS", std::nullopt);
        testing_io::ScopedEnv b("ZANTO_HTTP_TIMEOUT_TOTAL_MS", "1500");
        testing_io::ScopedEnv c("ZANTO_HTTP_RESPOSTA_MAXIMA_MB", std::nullopt);
        testing_io::ScopedEnv arquivo("ZANTO_SETTINGS", "/nao/existe/zanto.conf");
        const THttpLimites l = LimitesHttp();
        EXPECT_EQ(l.conexaoMs, 10000);
        EXPECT_EQ(l.totalMs, 1500);
        EXPECT_EQ(l.respostaMaxima, 64u * 1024 * 1024);
    }
    for (const char* ruim : {"abc", "-1", "0", "12x", "99999999999"}) {
        SCOPED_TRACE(ruim);
        testing_io::ScopedEnv b("ZANTO_HTTP_RESPOSTA_MAXIMA_MB", ruim);
        try {
            LimitesHttp();
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), HasSubstr("HTTP_RESPOSTA_MAXIMA_MB"));
            EXPECT_THAT(e.what(), Not(HasSubstr(std::string("\"") + ruim)));
        }
    }
}

TEST(Http, Urls) {
    struct Caso {
        const char* url;
        const char* host;
        bool loopback;
    };
    const Caso casos[] = {
        {"https://api.Exemplo.com.br/v1/boletos?x=1", "api.exemplo.com.br", false},
        {"http://127.0.0.1:8080/x", "127.0.0.1", true},
        {"http://127.1.2.3/", "127.1.2.3", true},
        {"http://localhost:99", "localhost", true},
        {"http://[::1]:80/x", "::1", true},
        {"http://usuario:senha@127.0.0.1/x", "127.0.0.1", true},
        {"http://127.0.0.1.exemplo.com/x", "127.0.0.1.exemplo.com", false},
        {"http://127.0.0.256/", "127.0.0.256", false},
        {"sem-esquema", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HostDaUrl(c.url), c.host);
        EXPECT_EQ(UrlLoopback(c.url), c.loopback);
    }
    EXPECT_EQ(CodificaComponenteUrl("a b/ç?&=%~._-Z9"), "a%20b%2F%C3%A7%3F%26%3D%25~._-Z9");
}

} // namespace
} // namespace zanto::io
