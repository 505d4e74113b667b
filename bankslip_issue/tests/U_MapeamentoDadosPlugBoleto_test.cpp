// The boleto web-service client: its text rules, the column mapping, the
// settings' checks, and registration and rendering against a scripted
// service on 127.0.0.1, rows checked in the stand-in.
#include "bankslip_issue/U_FMXUtils.h"
#include "bankslip_issue/U_MapeamentoDadosPlugBoleto.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/query.h"
#include "platform/io/shell.h"
#include "platform/io/tests/http_servidor_roteirizado.h"
#include "platform/io/tests/io_test_support.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_FuncoesGerais.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_http::Responde;
using testing_http::TServidorRoteirizado;
using zanto::testing::ScriptedResponder;

// A token of 32 lowercase hex characters, the form ConfigPlugBoleto accepts; the config cases
// refuse an uppercase copy and a 16-character one, and several tests check that it never appears
// in an error, a box or a log line.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// ReplaceHexToString turns each backslash-u escape of four hex digits into its character and
// leaves plain text alone; an escape with non-hex digits, fewer than four digits, or nothing after
// it throws EConvertError instead of passing through.
TEST(FMXUtils, EscapesAcentosEHex) {
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("Jos\\u00e9 \\u00e1 \\u00e1"), "José á á");
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("\\u20ac"), "\u00ac") << "the high byte is lost: code 172";
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("sem escape"), "sem escape");
    // Each malformed escape runs under its own trace, so a failure names the input that did not
    // throw.
    for (const char* ruim : {"\\u00zz", "\\u12", "fim \\u"}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(TFMXUtils::ReplaceHexToString(ruim), EConvertError);
    }
    EXPECT_EQ(TFMXUtils::HexToString("4142"), "B") << "the first character dropped";
    // RemoveAcento maps each accented letter to its plain letter, lower and upper case alike; a
    // character with no plain counterpart becomes a question mark rather than being dropped.
    EXPECT_EQ(TFMXUtils::RemoveAcento("Ação São Paulo, Ñandú ÿ ª €"), "Acao Sao Paulo, Nandu y ? ?");
    // StringToHex writes two uppercase hex digits per character, so the accented letter takes one
    // pair here, just as the plain one does.
    EXPECT_EQ(TFMXUtils::StringToHex("Aé"), "41E9");
    // ReplaceCommaText removes double quotes outright and does not replace them with anything.
    EXPECT_EQ(TFMXUtils::ReplaceCommaText("a\"b\"c"), "abc");
}

// LinhasMensagemPlugBoleto always returns eight lines, padding with empty strings, which is why
// each expected list is resized to eight before comparing.
TEST(PlugBoletoRegras, LinhasDaMensagem) {
    struct Caso {
        const char* nome;
        std::string mensagem;
        std::vector<std::string> linhas;
    };
    // Ten short sentences, one more than the eight that fit, so the result shows that only the
    // first eight are kept and the rest are dropped.
    std::string dez;
    for (int i = 1; i <= 10; ++i)
        dez += "Frase " + std::to_string(i) + ". ";
    // 89 characters plus a period make one 90-character sentence; it is cut to 70, so the period
    // and the last 19 characters are lost.
    const std::string longa = std::string(89, 'x') + ".";
    // The first case trims the leading spaces, strips the accents, and drops the trailing text
    // that has no closing period; a text of only spaces yields no lines at all.
    const Caso casos[] = {
        {"one sentence and an unfinished one",
         "  Não receber após o vencimento. Multa de",
         {"Nao receber apos o vencimento."}},
        {"ten sentences: eight",
         dez,
         {"Frase 1.", "Frase 2.", "Frase 3.", "Frase 4.", "Frase 5.", "Frase 6.", "Frase 7.", "Frase 8."}},
        {"90 characters cut to 70", longa, {std::string(70, 'x')}},
        {"line ends removed, not replaced", "Pagar\r\nem dia.", {"Pagarem dia."}},
        {"blank", "   ", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> esperadas = c.linhas;
        // Padding to eight with empty strings matches the fixed size of the returned list.
        esperadas.resize(8);
        EXPECT_EQ(LinhasMensagemPlugBoleto(c.mensagem), esperadas);
    }
}

TEST(PlugBoletoRegras, MarcadoresSituacaoERespostas) {
    // A nonzero rebate replaces the marker with a sentence in reais, two decimals and a decimal
    // comma; a zero rebate removes the marker and adds nothing in its place.
    EXPECT_EQ(SubstituirValorAbatimento("A<valor abatimento>", 12.5),
              "A Conceder Abatimento de R$12,50 sobre o Valor do Título");
    EXPECT_EQ(SubstituirValorAbatimento("A<valor abatimento>", 0), "A");
    // Every occurrence of the fine marker is replaced, and the value is written with a decimal
    // comma and no thousands separator: 1234.5 becomes 1234,50.
    EXPECT_EQ(SubstituirValorMulta("<valor_multa> e <valor_multa>", 1234.5), "1234,50 e 1234,50");
    EXPECT_EQ(SubstituirDiasProtesto("<dias protesto>", 5), "Sujeito a Protesto após 5 dias do Vencimento");
    // Zero days removes the protest sentence completely, the same way a zero rebate removes its
    // marker.
    EXPECT_EQ(SubstituirDiasProtesto("<dias protesto>", 0), "");
    // RemoverTrecho counts from 1: start 2, length 3 removes b, c and d from abcdef, which leaves
    // aef.
    EXPECT_EQ(RemoverTrecho("abcdef", 2, 3), "aef");
    // Positions count characters, not bytes: start 2, length 2 removes the two accented letters
    // from açúcar, which leaves acar.
    EXPECT_EQ(RemoverTrecho("açúcar", 2, 2), "acar");

    // porTitulo is the answer for a single-title print (second argument false); lote is the answer
    // for a batch (second argument true).
    struct Sit {
        const char* situacao;
        bool porTitulo, lote;
    };
    // EMITIDO and Registrado allow both kinds of print, FALHA allows only the single-title print,
    // and REJEITADO and SALVO allow neither; the lowercase and space-padded inputs show that case
    // and surrounding spaces are ignored.
    for (const Sit& s :
         {Sit{"EMITIDO", true, true}, Sit{"falha", true, false}, Sit{"REJEITADO", false, false},
          Sit{"salvo", false, false}, Sit{" Registrado ", true, true}}) {
        SCOPED_TRACE(s.situacao);
        EXPECT_EQ(SituacaoPermiteImpressao(s.situacao, false), s.porTitulo);
        EXPECT_EQ(SituacaoPermiteImpressao(s.situacao, true), s.lote);
    }

    // A reply whose _sucesso holds an entry and whose _falha is empty reads as SUCESSO; the id is
    // taken from that first success entry.
    const TJson ok = TJson::parse(R"({"_dados":{"_sucesso":[{"idintegracao":"AbC12"}],"_falha":[]}})");
    EXPECT_EQ(ObterResultadoInclusao(ok), "SUCESSO");
    EXPECT_EQ(ObterIdIntegracao(&ok), "AbC12");
    // With no reply at all, the id is an empty string rather than an error.
    EXPECT_EQ(ObterIdIntegracao(nullptr), "");
    const std::string falha =
        R"({"_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"CedenteContaNumero":"Não informado"}}}]}})";
    EXPECT_EQ(ObterResultadoInclusao(TJson::parse(falha)), "ERRO");
    // The error text is the content of the erros object without its braces, read as UTF-8 so the
    // accented letter survives; text that is not JSON gives an empty string.
    EXPECT_EQ(ObterMensagemErro(falha), "\"CedenteContaNumero\":\"Não informado\"") << "read as UTF-8";
    EXPECT_EQ(ObterMensagemErro("não é JSON"), "");
    EXPECT_EQ(ObterProtocolo(R"({"_dados":{"protocolo":"P-77"}})"), "P-77");
    // A numeric protocol comes back as its digits, so callers can treat every protocol as text.
    EXPECT_EQ(ObterProtocolo(R"({"_dados":{"protocolo":123}})"), "123");
}

// The service's settings are checked before any request; errors name the
// setting and never show its value.
class PlugBoletoConfig : public ::testing::Test {
protected:
    // The settings file is pointed at a path that does not exist, so no file adds values to the
    // ones each test sets through the environment.
    testing_io::ScopedEnv arquivo{"ZANTO_SETTINGS", "/nao/existe/zanto.conf"};
    // Optional, so Boa sets them only when a test calls it, and each one restores its variable
    // when the fixture ends.
    std::optional<testing_io::ScopedEnv> registro, download, cnpjSh, cnpjCedente, token, espera;
    // Sets every setting the client requires to a value it accepts.
    void Boa() {
        registro.emplace("ZANTO_BOLETO_WS_URL_REGISTRO", "https://boletos.invalid/");
        // The download address may be plain http on the loopback, while a registration address
        // over http is one of the refused cases below.
        download.emplace("ZANTO_BOLETO_WS_URL_DOWNLOAD", "http://127.0.0.1:9");
        cnpjSh.emplace("ZANTO_BOLETO_WS_CNPJ_SH", "11222333000181");
        cnpjCedente.emplace("ZANTO_BOLETO_WS_CNPJ_CEDENTE", "22333444000105");
        token.emplace("ZANTO_BOLETO_WS_TOKEN_SH", kToken);
        espera.emplace("ZANTO_BOLETO_WS_ESPERA_MS", "0");
    }
};

TEST_F(PlugBoletoConfig, RecusadaAntesDeQualquerPedido) {
    Boa();
    const TConfigPlugBoleto c = ConfigPlugBoleto();
    // The API paths are joined to the base address with exactly one slash, whether or not the base
    // ends in one: the registration base has a trailing slash and the download base does not.
    EXPECT_EQ(UrlBoletos(c), "https://boletos.invalid/api/v1/boletos");
    EXPECT_EQ(UrlBoletosLote(c), "https://boletos.invalid/api/v1/boletos/lote");
    EXPECT_EQ(UrlImpressaoLote(c), "https://boletos.invalid/api/v1/boletos/impressao/lote");
    EXPECT_EQ(UrlDownloadImpressaoLote(c), "http://127.0.0.1:9/api/v1/boletos/impressao/lote/");
    EXPECT_EQ(c.esperaMs, 0);
    // With no batch wait set, the batch wait falls back to 6000 ms, while the single wait is the 0
    // set by Boa.
    EXPECT_EQ(c.esperaLoteMs, 6000);
    const auto h = CriarClienteHTTPPlugBoleto(c);
    EXPECT_EQ(h.size(), 4u);
    struct Caso {
        const char* chave;
        std::optional<std::string> valor;
    };
    // Each case spoils one setting on top of the valid ones: a missing or non-https registration
    // address, an ftp download address, a token in the wrong case or of the wrong length, a
    // 13-digit CNPJ, a CNPJ with punctuation, and a negative wait.
    const Caso casos[] = {
        {"BOLETO_WS_URL_REGISTRO", std::nullopt},
        {"BOLETO_WS_URL_REGISTRO", "http://boletos.invalid"},
        {"BOLETO_WS_URL_DOWNLOAD", "ftp://127.0.0.1"},
        {"BOLETO_WS_TOKEN_SH", "0123456789ABCDEF0123456789ABCDEF"},
        {"BOLETO_WS_TOKEN_SH", "0123456789abcdef"},
        {"BOLETO_WS_CNPJ_SH", "1122233300018"},
        {"BOLETO_WS_CNPJ_CEDENTE", "22.333.444/0001-05"},
        {"BOLETO_WS_ESPERA_MS", "-5"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.chave) + "=" + k.valor.value_or("(none)"));
        // A case with no value leaves the variable unset for the length of this iteration.
        testing_io::ScopedEnv ruim(std::string("ZANTO_") + k.chave, k.valor);
        try {
            ConfigPlugBoleto();
            // Reached only if ConfigPlugBoleto accepted the spoiled setting.
            ADD_FAILURE();
        } catch (const Exception& e) {
            // The message must name the setting, must not echo the bad value, and must never
            // contain the token.
            EXPECT_THAT(e.what(), HasSubstr(k.chave));
            if (k.valor) {
                EXPECT_THAT(e.what(), Not(HasSubstr(*k.valor)));
            }
            EXPECT_THAT(e.what(), Not(HasSubstr(kToken)));
        }
    }
}

// The service on 127.0.0.1, the seed's titles 1 and 2 on account 2 ("PM").
class PlugBoletoServico : public hostdb::testing::TitlesSeedTest {
protected:
    // Starts the scripted service first, because its address feeds the URL settings; then swaps in
    // the recording shell and loads the mappings; finally gives account 2 remessa PM and print
    // type 2 and gives every title the nosso número 9000 followed by its key, so titles 1 and 2
    // become 90001 and 90002.
    void SetUp() override {
        TitlesSeedTest::SetUp();
        User("ZANTO");
        servidor = std::make_unique<TServidorRoteirizado>();
        for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
                 {"ZANTO_BOLETO_WS_URL_REGISTRO", servidor->Url("")},
                 {"ZANTO_BOLETO_WS_URL_DOWNLOAD", servidor->Url("")},
                 {"ZANTO_BOLETO_WS_CNPJ_SH", "11222333000181"},
                 {"ZANTO_BOLETO_WS_CNPJ_CEDENTE", "22333444000105"},
                 {"ZANTO_BOLETO_WS_TOKEN_SH", kToken},
                 {"ZANTO_BOLETO_WS_ESPERA_MS", "0"},
                 {"ZANTO_BOLETO_WS_ESPERA_LOTE_MS", "0"},
                 {"ZANTO_BOLETO_WS_PASTA_LOTE", pasta.path().string()},
                 {"ZANTO_HTTP_TIMEOUT_TOTAL_MS", "3000"}})
            env.push_back(std::make_unique<testing_io::ScopedEnv>(k, v));
        // SetShell returns the shell it replaces, which TearDown puts back.
        anterior = io::SetShell(&shell);
        CarregaMapeamentosJSON();
        // Print type 2 on the account is the TipoImpressao that the print JSON later carries.
        Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM', TIPO_IMPRESSAO_PLUGBOLETO = '2' "
             "WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '9000' || SEQUENCIAL_TITULO_RECEBER");
    }
    // Undoes SetUp in reverse: releases the open query, restores the shell, unloads the mappings
    // and clears the settings before the service and then the seed go.
    void TearDown() override {
        titulos.reset();
        io::SetShell(anterior);
        DescarregaMapeamentosJSON();
        env.clear();
        servidor.reset();
        TitlesSeedTest::TearDown();
    }
    // A fresh service, the settings pointing at it (the old values go first).
    void NovoServidor() {
        // Indices 0 and 1 of env are the two URL settings, the first two entries of SetUp's list.
        servidor.reset();
        servidor = std::make_unique<TServidorRoteirizado>();
        env[0].reset();
        env[1].reset();
        env[0] = std::make_unique<testing_io::ScopedEnv>("ZANTO_BOLETO_WS_URL_REGISTRO", servidor->Url(""));
        env[1] = std::make_unique<testing_io::ScopedEnv>("ZANTO_BOLETO_WS_URL_DOWNLOAD", servidor->Url(""));
    }
    // The title rows as the issue dialog lists them.
    TQuery& Titulos(const std::string& chaves = "1, 2") {
        // A new query replaces the previous one on each call, so a test can call Titulos several
        // times; the keys are spliced into the IN list as given.
        titulos = std::make_unique<TQuery>("Data_Base");
        titulos->SQL.SetText(
            "SELECT tr.sequencial_titulo_receber, tr.numero_titulo_banco, tr.numero_titulo, tr.valor, "
            "tr.data_vencimento, tr.sequencial_conta_corrente seq_conta_corrente_default, "
            "tr.id_integracao_plugboleto, tr.codigo_banco, tr.id_especie_cobranca, "
            "cc.tipo_impressao_plugboleto FROM zanto_fin.titulo_receber tr "
            "JOIN zanto_fin.conta_corrente cc ON cc.sequencial_conta_corrente = tr.sequencial_conta_corrente "
            "WHERE tr.sequencial_titulo_receber IN (" +
            chaves + ") ORDER BY 1");
        titulos->Open();
        return *titulos;
    }
    // Renders titles 1 and 2 as key:id:remessa, with a dash for null, space-separated in key
    // order; for example, 1:777:PM 2:-:- means only title 1 was stored.
    std::string Ids() {
        return One(
            "SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || IFNULL(ID_INTEGRACAO_PLUGBOLETO, '-') "
            "|| ':' || IFNULL(TIPO_REMESSA, '-'), ' ') FROM (SELECT * FROM ZANTO_FIN.TITULO_RECEBER WHERE "
            "SEQUENCIAL_TITULO_RECEBER IN (1, 2) ORDER BY 1)");
    }
    // Every request carried the headers, and no message showed the token.
    void ConfereCabecalhos(const ScriptedResponder& dialogs) {
        // Checks every request the current service received, whatever its method or path.
        for (const auto& p : servidor->Pedidos()) {
            EXPECT_EQ(p.Cabecalho("token-sh"), kToken) << p.caminho;
            EXPECT_EQ(p.Cabecalho("cnpj-sh"), "11222333000181");
            EXPECT_EQ(p.Cabecalho("cnpj-cedente"), "22333444000105");
            EXPECT_EQ(p.Cabecalho("Content-Type"), "application/json");
        }
        for (const std::string& l : dialogs.Log())
            EXPECT_THAT(l, Not(HasSubstr(kToken)));
    }

    // The temporary folder named by ZANTO_BOLETO_WS_PASTA_LOTE, the eighth setting in SetUp's
    // list.
    testing_io::TempDir pasta;
    std::unique_ptr<TServidorRoteirizado> servidor;
    std::vector<std::unique_ptr<testing_io::ScopedEnv>> env;
    std::unique_ptr<TQuery> titulos;
    // Records the calls that would open or print files, so no real program starts.
    io::RecordingShell shell;
    io::Shell* anterior = nullptr;
};

TEST_F(PlugBoletoServico, DocumentoDoBoletoPelasColunas) {
    TQuery& t = Titulos("1");
    // No observation query is passed, so no message lines come from it.
    const TJson a = MontarArrayBoletos(t, ListaMapeamentoBoleto(), nullptr);
    ASSERT_EQ(a.size(), 1u);
    const TJson& o = a[0];
    // The object keeps the mapping list's order, with one key per entry, including entries whose
    // column is absent.
    EXPECT_EQ(o.size(), 58u) << "every entry, in order";
    EXPECT_EQ(o.begin().key(), "TituloLocalPagamento");
    EXPECT_EQ(o["TituloNossoNumero"], "90001");
    EXPECT_EQ(o["TituloNumeroDocumento"], "5001");
    // Money is written with a dot for thousands and a comma for decimals.
    EXPECT_EQ(o["TituloValor"], "1.000,00");
    EXPECT_EQ(o["TituloDataVencimento"], FormatDateTime("dd/mm/yyyy", TDateTime{45690}));
    EXPECT_EQ(o["CedenteContaCodigoBanco"], "237");
    // An entry with no column and a column the query lacks both give an empty string for a text
    // field.
    EXPECT_EQ(o["TituloCodDesconto"], "") << "an entry without a column";
    EXPECT_EQ(o["SacadoEnderecoPais"], "") << "a column the query lacks";
    // TipoImpressao comes from the account's print-type column; an id made only of digits is
    // written as a number, and any other id as a string.
    EXPECT_EQ(MontarJSONImpressao(t, ListaMapeamentoImpressao(), {"123", "ab&c"}),
              R"({"TipoImpressao":2,"Boletos":[123,"ab&c"]})");
    // A leading zero keeps the id a text: as a number "007" would be boleto 7.
    EXPECT_EQ(MontarJSONImpressao(t, ListaMapeamentoImpressao(), {"007", "0", "70"}),
              R"({"TipoImpressao":2,"Boletos":["007",0,70]})");

    // A query without the print-type column gives TipoImpressao 0; an empty id list gives an empty
    // Boletos array.
    TQuery sem("Data_Base");
    sem.SQL.SetText("SELECT 1 sequencial_titulo_receber FROM DUAL");
    sem.Open();
    EXPECT_EQ(MontarJSONImpressao(sem, ListaMapeamentoImpressao(), {}),
              R"({"TipoImpressao":0,"Boletos":[]})");
    // With no query at all, the boleto JSON is an empty string.
    EXPECT_EQ(MontarJSONBoletos(nullptr, ListaMapeamentoBoleto(), nullptr), "");

    // Each type, column present or not.
    TQuery q("Data_Base");
    // One row that offers each kind of value: accented text, a fraction, an integer, a flag, a
    // NULL, the due date and the amount.
    q.SQL.SetText("SELECT 'ÁGUA' texto, 2.5 fracao, 7 inteiro, 1 sim, CAST(NULL AS VARCHAR2(1)) vazio, "
                  "tr.data_vencimento data, tr.valor valor FROM zanto_fin.titulo_receber tr "
                  "WHERE tr.sequencial_titulo_receber = 1");
    q.Open();
    struct Caso {
        const char* coluna;
        TJSONTipoCampo tipo;
        TJson esperado;
    };
    const std::string venc = FormatDateTime("dd-mm-yyyy", TDateTime{45690});
    // A missing column gives each type's empty value: an empty string, 0, false, or null for
    // dates. A NULL date also gives null. Text is stripped of accents, and a date-time adds
    // T00:00:00.000 to the day-month-year date.
    const Caso casos[] = {
        {"TEXTO", tpString, "AGUA"},    {"FALTA", tpString, ""},
        {"INTEIRO", tpInteger, 7},      {"FALTA", tpInteger, 0},
        {"SIM", tpBoolean, true},       {"FALTA", tpBoolean, false},
        {"VAZIO", tpDate, nullptr},     {"DATA", tpDate, venc},
        {"FALTA", tpDate, nullptr},     {"DATA", tpDateTime, venc + "T00:00:00.000"},
        {"FALTA", tpDateTime, nullptr}, {"VALOR", tpMoney, "1.000,00"},
        {"FALTA", tpMoney, 0},          {"FALTA", tpNumeric, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(c.tipo));
        EXPECT_EQ(ValorMapeado(q, TDeDadosParaJSON(c.coluna, "k", c.tipo)), c.esperado);
    }
}

// The observation's placeholders and lines, per title, nothing carried over.
TEST_F(PlugBoletoServico, MensagemPorTituloSemHeranca) {
    TQuery& t = Titulos();
    TQuery obs("Data_Base");
    int aberturas = 0;
    // The observation query's SQL is replaced before each open: the first open, for title 1,
    // returns text with markers, and the second, for title 2, returns blanks. That only works if
    // the query is reopened for each title.
    obs.BeforeOpen = [&](TDataSet&) {
        obs.SQL.SetText(++aberturas == 1 ? "SELECT 'Cliente <codigo cliente>. Multa <valor_multa>. Resto' "
                                           "observacao_boleto FROM DUAL"
                                         : "SELECT '  ' observacao_boleto FROM DUAL");
    };
    const TJson a = MontarArrayBoletos(t, ListaMapeamentoBoleto(), &obs);
    ASSERT_EQ(a.size(), 2u);
    // The client-code marker is filled from the title and the fine is 0,00; the trailing Resto has
    // no period, so it makes no line.
    EXPECT_EQ(a[0]["TituloMensagem01"], "Cliente 11.");
    EXPECT_EQ(a[0]["TituloMensagem02"], "Multa 0,00.");
    // Unlike LinhasMensagemPlugBoleto's padded list, lines past the text are left out of the
    // object entirely.
    EXPECT_FALSE(a[0].contains("TituloMensagem03"));
    // Title 2's blank text adds no message keys, so nothing is carried over from title 1.
    EXPECT_FALSE(a[1].contains("TituloMensagem01")) << "a blank observation gives no lines";
}

TEST_F(PlugBoletoServico, RegistroPorResposta) {
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        bool comLog;
        std::string ids;                 // the titles afterwards
        std::vector<std::string> caixas; // boxes, in order
        const char* log;                 // the red entry's start, "" none
    };
    // The service answers both posts with id 777, so title 1 stores it and title 2 is refused,
    // because the id already belongs to title 1.
    const std::string sucesso = R"({"_dados":{"_sucesso":[{"idintegracao":"777"}],"_falha":[]}})";
    const std::string falha =
        R"({"_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"SacadoCPFCNPJ":"inválido"}}}]}})";
    // The id is spliced in as raw JSON, so a case can supply an object, a number or a string.
    const auto comId = [](const std::string& id) {
        return R"({"_dados":{"_sucesso":[{"idintegracao":)" + id + R"(}],"_falha":[]}})";
    };
    // 100,000 open brackets closed by 100,000 closing ones, all inside the success entry.
    const std::string fundo = "{\"_dados\":{\"_sucesso\":[{\"idintegracao\":" + std::string(100000, '[') +
                              std::string(100000, ']') + "}]}}";
    // The quoted id wrapped in 61 arrays; with comId's object, _dados, _sucesso array and entry
    // object that makes 65 levels of nesting.
    std::string aninhado = "\"9\"";
    for (int i = 0; i < 65 - 4; ++i)
        aninhado = "[" + aninhado + "]";
    // The start of the message for an id that is refused as unusable.
    const char* invalida = "Boleto com título nosso número 90001 não foi incluído: resposta inválida";
    // An id is accepted only as a string of 1 to 60 characters without control characters, or as
    // an integer; 201 and 204 count as not included, and 302 is not followed. How failures show
    // depends on the status and on whether a log is passed: log lines, one box per title, two
    // boxes per title, or one box after the loop.
    const Caso casos[] = {
        // The second title is given the id the first holds: refused, nothing written.
        {"200 success, the same id twice",
         200,
         sucesso,
         true,
         "1:777:PM 2:-:-",
         {},
         "Boleto com título nosso número 90002 não foi incluído: a integração 777 devolvida pelo serviço já "
         "pertence ao título 1."},
        {"an object for an id", 200, comId(R"({"a":1})"), true, "1:-:- 2:-:-", {}, invalida},
        {"an empty id",
         200,
         comId(R"("")"),
         true,
         "1:-:- 2:-:-",
         {},
         "Boleto com título nosso número 90001 "
         "não foi incluído: o serviço não devolveu"},
        // The column holds 60 characters.
        {"a 61-character id",
         200,
         comId("\"" + std::string(61, '7') + "\""),
         true,
         "1:-:- 2:-:-",
         {},
         invalida},
        {"a 60-character id",
         200,
         comId("\"" + std::string(60, '7') + "\""),
         true,
         "1:" + std::string(60, '7') + ":PM 2:-:-",
         {},
         "Boleto com título nosso número 90002 não foi incluído: a integração 777"},
        {"a 100,000-character id",
         200,
         comId("\"" + std::string(100000, '7') + "\""),
         true,
         "1:-:- 2:-:-",
         {},
         invalida},
        {"a control character", 200, comId(R"("7\u00017")"), true, "1:-:- 2:-:-", {}, invalida},
        {"a fraction", 200, comId("7.5"), true, "1:-:- 2:-:-", {}, invalida},
        {"65 nested levels", 200, comId(aninhado), true, "1:-:- 2:-:-", {}, invalida},
        {"100,000 nested levels", 200, fundo, true, "1:-:- 2:-:-", {}, invalida},
        {"an integer id",
         200,
         comId("4242"),
         true,
         "1:4242:PM 2:-:-",
         {},
         "Boleto com título nosso número 90002 não foi incluído: a integração 4242"},
        {"201",
         201,
         sucesso,
         true,
         "1:-:- 2:-:-",
         {},
         "Boleto com título nosso número 90001 não foi incluído "
         "(status 201)"},
        {"204",
         204,
         "",
         true,
         "1:-:- 2:-:-",
         {},
         "Boleto com título nosso número 90001 não foi incluído "
         "(status 204)"},
        {"302, not followed", 302, sucesso, false, "1:-:- 2:-:-", {"(status 302)"}, ""},
        {"200 _falha, log",
         200,
         falha,
         true,
         "1:-:- 2:-:-",
         {},
         "Ocorreu um erro:\"SacadoCPFCNPJ\":\"inválido\""},
        {"200 _falha, no log: one box after the loop",
         200,
         falha,
         false,
         "1:-:- 2:-:-",
         {"Ocorreu um erro:\"SacadoCPFCNPJ\":\"inválido\"\nOcorreu um erro:"},
         ""},
        {"400 no log: two boxes per title",
         400,
         falha,
         false,
         "1:-:- 2:-:-",
         {"\"SacadoCPFCNPJ\":\"inválido\"", " Boleto 90001 não Gerado, Verifique", "\"SacadoCPFCNPJ\"",
          " Boleto 90002 não Gerado"},
         ""},
        {"400 log: the warning box still",
         400,
         falha,
         true,
         "1:-:- 2:-:-",
         {" Boleto 90001 não Gerado", " Boleto 90002 não Gerado"},
         "Boleto com o título nosso número 90001 não foi incluído. "},
        {"403 no log: one box per title",
         403,
         "{}",
         false,
         "1:-:- 2:-:-",
         {" Boleto 90001 não Gerado, Número do Banco", " Boleto 90002 não Gerado, Número do Banco"},
         ""},
        {"500 no log: the list in one box", 500, "{}", false, "1:-:- 2:-:-", {"(status 500)"}, ""},
        {"not JSON at 200", 200, "<html>", true, "1:-:- 2:-:-", {}, "Boleto com título nosso número 90001"},
        {"no _sucesso", 200, R"({"_dados":{}})", true, "1:-:- 2:-:-", {}, "Ocorreu um erro:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears every title's id and remessa so each case starts unregistered.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL, TIPO_REMESSA = NULL");
        // A new service, so this case's request list holds only its own posts.
        NovoServidor();
        // Both titles get this same scripted reply.
        servidor->Roteiro("POST", "/api/v1/boletos/lote", Responde(c.status, c.corpo));
        ScriptedResponder dialogs;
        // The boxes are queued in the order the code must show them; Verify checks them
        // afterwards.
        for (const std::string& cx : c.caixas)
            dialogs.Message(cx);
        // Prefixes each line with its colour, so the checks can tell red failures from green
        // successes.
        struct Log : TEditorLog {
            std::vector<std::string> linhas;
            void AdicionaLinhaLog(const std::string& t, int cor, bool) override {
                linhas.push_back((cor == clRed ? "red:" : cor == clGreen ? "green:" : "?:") + t);
            }
            void FocaLog() override {}
        } log;
        IncluirBoletosPlugBoleto(Titulos(), nullptr, c.comLog ? &log : nullptr);
        dialogs.Verify();
        EXPECT_EQ(Ids(), c.ids);
        const auto pedidos = servidor->Pedidos();
        // Both titles are posted, one per request, even when the first is refused.
        ASSERT_EQ(pedidos.size(), 2u) << "each title posted alone";
        const TJson corpo = TJson::parse(pedidos[0].corpo);
        ASSERT_TRUE(corpo.is_array());
        EXPECT_EQ(corpo.size(), 1u);
        EXPECT_EQ(corpo[0]["TituloNossoNumero"], "90001");
        // A non-empty expected start means the first log line must be red and begin with that
        // text.
        if (*c.log) {
            ASSERT_FALSE(log.linhas.empty());
            EXPECT_THAT(log.linhas[0], ::testing::StartsWith(std::string("red:") + c.log));
        } else if (c.comLog) {
            ASSERT_EQ(log.linhas.size(), 1u);
            EXPECT_EQ(log.linhas[0],
                      "green:Boleto com título nosso número 90001 foi incluído.\nBoleto com título "
                      "nosso número 90002 foi incluído.");
        }
        ConfereCabecalhos(dialogs);
    }
}

// Registered once; a refused connection is a message for each title and
// keeps the ids already stored.
TEST_F(PlugBoletoServico, JaRegistradoESemServico) {
    // Title 1 already has id 55, so only title 2 needs registering.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = '55' WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 1");
    servidor->Roteiro("POST", "/api/v1/boletos/lote",
                      Responde(200, R"({"_dados":{"_sucesso":[{"idintegracao":"56"}],"_falha":[]}})"));
    {
        ScriptedResponder dialogs;
        IncluirBoletosPlugBoleto(Titulos(), nullptr, nullptr);
        dialogs.Verify();
    }
    // Title 1 keeps 55 and gets no remessa, and title 2 stores the service's 56 with PM.
    EXPECT_EQ(Ids(), "1:55:- 2:56:PM");
    EXPECT_EQ(servidor->Pedidos().size(), 1u) << "title 1 not posted again";

    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 1");
    // With no service listening, the connection is refused; the message names the host, and title
    // 2's stored id stays as it is.
    servidor.reset();
    ScriptedResponder dialogs;
    dialogs.Message("Boleto com título nosso número 90001 não foi incluído. A requisição a 127.0.0.1 falhou");
    IncluirBoletosPlugBoleto(Titulos(), nullptr, nullptr);
    dialogs.Verify();
    EXPECT_EQ(Ids(), "1:-:- 2:56:PM");
}

// A store that fails after the service registered the boleto, whatever the
// cause: listed for its title with the service's id, the title listed as not
// stored, and the next titles still posted and stored. Another session's
// write landing during the POST (the service's hook) is never overwritten.
TEST_F(PlugBoletoServico, GravacaoQueFalhaEListadaEOLacoSegue) {
    struct Caso {
        const char* nome;
        std::string durantePost; // run while title 1 is posted
        std::string antes;       // before the run
        const char* ids;
        const char* numero1;
        const char* erro;
    };
    // The first case makes the update of title 1 fail through a temporary trigger set up before
    // the run. The other two change title 1 from the service's hook while its POST is being
    // answered: one writes another id and number, the other only a new number.
    const Caso casos[] = {
        {"a lock timeout", "",
         "CREATE TEMP TRIGGER TRAVA BEFORE UPDATE OF ID_INTEGRACAO_PLUGBOLETO ON ZANTO_FIN.TITULO_RECEBER "
         "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 1 BEGIN SELECT RAISE(ABORT, 'database is locked'); END",
         "1:-:- 2:id-90002:PM", "90001", "ORA-02290: internal error (database is locked)"},
        {"another id stored meanwhile",
         "UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = '999', NUMERO_TITULO_BANCO = '1002' "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 1",
         "", "1:999:- 2:id-90002:PM", "1002", "o título 1 já tem a integração 999"},
        {"the number redrawn meanwhile",
         "UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '1002' WHERE SEQUENCIAL_TITULO_RECEBER = "
         "1",
         "", "1:-:- 2:id-90002:PM", "1002", "o nosso número do título 1 mudou para 1002"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL, TIPO_REMESSA = NULL, "
             "NUMERO_TITULO_BANCO = '9000' || SEQUENCIAL_TITULO_RECEBER");
        if (!c.antes.empty()) Exec(c.antes);
        NovoServidor();
        // gera builds each reply from the request, giving every title the id id- followed by its
        // nosso número.
        testing_http::TRespostaRoteirizada r = Responde(200, "");
        r.gera = [&](const testing_http::TPedidoRecebido& p) {
            const std::string nosso = TJson::parse(p.corpo)[0]["TituloNossoNumero"];
            // The other session's write runs only during title 1's post, before its reply is
            // returned.
            if (nosso == "90001" && !c.durantePost.empty()) Exec(c.durantePost);
            return R"({"_dados":{"_sucesso":[{"idintegracao":"id-)" + nosso + R"("}],"_falha":[]}})";
        };
        servidor->Roteiro("POST", "/api/v1/boletos/lote", r);
        ScriptedResponder dialogs;
        // Title 1's failure shows as a warning box that carries the case's reason.
        dialogs.Message(MsgDlgType::Warning,
                        "Boleto com título nosso número 90001 não foi incluído: " + std::string(c.erro));
        std::vector<double> naoGravados;
        // The fourth argument collects the keys of titles that the service registered but that
        // could not be stored.
        IncluirBoletosPlugBoleto(Titulos(), nullptr, nullptr, &naoGravados);
        dialogs.Verify();
        ASSERT_EQ(dialogs.Log().size(), 1u);
        EXPECT_THAT(dialogs.Log()[0],
                    HasSubstr("O serviço de boletos tem o boleto id-90001 registrado para o "
                              "título 1: cancele-o no serviço."));
        EXPECT_EQ(Ids(), c.ids);
        // Title 1's number is either the other session's 1002 or, in the lock case, the original
        // 90001.
        EXPECT_EQ(One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                      "SEQUENCIAL_TITULO_RECEBER = 1"),
                  c.numero1)
            << "the other session's write kept";
        EXPECT_EQ(naoGravados, std::vector<double>{1});
        EXPECT_EQ(servidor->Pedidos().size(), 2u) << "the next title still posted";
        // Dropped so that later cases can store title 1.
        Exec("DROP TRIGGER IF EXISTS temp.TRAVA");
    }
}

// What the service says goes into a box cut to a readable length.
TEST_F(PlugBoletoServico, TextosDoServicoCortados) {
    EXPECT_EQ(TextoDoServico("curto"), "curto");
    const std::string longo(3000, 'x');
    // 3000 characters are cut to 2000 plus an ellipsis.
    EXPECT_EQ(TextoDoServico(longo), std::string(2000, 'x') + "…");
    // 2503 characters in, cut to 2000 plus the ellipsis, 2001 characters in all; counting by bytes
    // would give a different length because of the accented letters.
    EXPECT_EQ(Utf8Length(TextoDoServico(std::string(1500, 'x') + std::string(1000, 'x') + "ção")), 2001u)
        << "cut by characters";
    // A 1 MiB error text from the service still gives a box under 2100 bytes that ends in the cut
    // text.
    const std::string megabyte(1 << 20, 'e');
    servidor->Roteiro(
        "POST", "/api/v1/boletos/lote",
        Responde(200, R"({"_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":")" + megabyte + R"("}}]}})"));
    ScriptedResponder dialogs;
    dialogs.Message("Ocorreu um erro:eeee");
    IncluirBoletosPlugBoleto(Titulos("1"), nullptr, nullptr);
    dialogs.Verify();
    ASSERT_EQ(dialogs.Log().size(), 1u);
    EXPECT_LT(dialogs.Log()[0].size(), 2100u);
    EXPECT_THAT(dialogs.Log()[0], HasSubstr("eee…"));

    // A reply whose header is too large for the client says so.
    testing_http::TRespostaRoteirizada grande = Responde(200, "{}");
    // A single 1 MiB header on an otherwise ordinary reply.
    grande.cabecalhos = {{"X-Grande", std::string(1 << 20, 'h')}};
    servidor->Roteiro("POST", "/api/v1/boletos/lote", grande);
    dialogs.Message("tem um cabeçalho maior que o aceito");
    IncluirBoletosPlugBoleto(Titulos("1"), nullptr, nullptr);
    dialogs.Verify();
}

// A title whose registration was answered and not stored: the service is
// asked for the boleto by its nosso número, and its id stored; none there:
// false; two, or an id the column cannot hold: refused, naming the title.
TEST_F(PlugBoletoServico, RecuperaIntegracaoPeloNossoNumero) {
    struct Caso {
        const char* nome;
        std::string dados;
        bool achou;
        const char* ids;
        const char* erro;
    };
    // An entry that names another nosso número is left out, while one with no number counts. No
    // entry gives false, two give an error with the count, and a 61-character id is refused.
    const Caso casos[] = {
        {"one boleto", R"([{"idintegracao":"4242","TituloNossoNumero":"90001"}])", true, "1:4242:PM 2:-:-",
         ""},
        {"another number's left out",
         R"([{"idintegracao":"1","TituloNossoNumero":"5"},{"idintegracao":"4242"}])", true, "1:4242:PM 2:-:-",
         ""},
        {"none", "[]", false, "1:-:- 2:-:-", ""},
        {"two", R"([{"idintegracao":"4242"},{"idintegracao":"4243"}])", false, "1:-:- 2:-:-",
         "o serviço tem 2 boletos com o nosso número 90001"},
        {"a 61-character id", R"([{"idintegracao":")" + std::string(61, '7') + R"("}])", false, "1:-:- 2:-:-",
         "integração inválida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL, TIPO_REMESSA = NULL");
        NovoServidor();
        // The lookup is a GET filtered by the title's nosso número, 90001.
        servidor->Roteiro("GET", "/api/v1/boletos?TituloNossoNumero=90001",
                          Responde(200, R"({"_dados":)" + c.dados + "}"));
        TQuery& t = Titulos("1");
        try {
            EXPECT_EQ(RecuperarIntegracaoTitulo(t), c.achou);
            // No exception is expected only in the cases with no error text.
            EXPECT_FALSE(*c.erro);
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), HasSubstr("O título 1 foi registrado no serviço de boletos sem que a "
                                            "integração fosse gravada"));
            EXPECT_THAT(e.what(), HasSubstr(c.erro));
            EXPECT_TRUE(*c.erro);
        }
        EXPECT_EQ(Ids(), c.ids);
        // The recovery only reads; no POST may be sent.
        for (const auto& p : servidor->Pedidos())
            EXPECT_EQ(p.metodo, "GET") << "never registered again";
    }
}

class PlugBoletoImpressao : public PlugBoletoServico {
protected:
    void SetUp() override {
        PlugBoletoServico::SetUp();
        // Gives the titles ids 101 and 102, built from 10 followed by the key.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = '10' || "
             "SEQUENCIAL_TITULO_RECEBER "
             "WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2)");
    }
    // Renders the stored boleto files as key:file:origin:value, in key order.
    std::string Boletos() {
        return Text("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || NOME_ARQUIVO || ':' || "
                    "IFNULL(ORIGEM, '-') || ':' || VALOR_BOLETO, ' ') FROM (SELECT * FROM "
                    "ZANTO_FIN.TITULO_RECEBER_BOLETO ORDER BY 1)");
    }
    // A one-entry answer for the id, with the given situation and a fixed reason.
    static std::string Situacao(const std::string& id, const std::string& s) {
        return R"({"_dados":[{"idintegracao":")" + id + R"(","situacao":")" + s +
               R"(","motivo":"CEP inválido"}]})";
    }
};

TEST_F(PlugBoletoImpressao, PorTituloPorSituacao) {
    // Stored file names carry today's date as day-month-year.
    const std::string dia = FormatDateTime("dd-mm-yyyy", LocalNow());
    struct Caso {
        const char* nome;
        const char* situacao;
        const char* impressao;
        const char* pdf;
        std::vector<std::string> caixas;
        const char* boletos;
        bool aborta;
        const char* erro;
    };
    // EMITIDO renders and stores both titles. REJEITADO shows the reason once per title and stores
    // nothing. FALHA warns, shows the reason and aborts silently. SALVO, an empty protocol and a
    // reply that is not a PDF each raise an error and store nothing.
    const Caso casos[] = {
        {"emitted", "EMITIDO", R"({"_dados":{"protocolo":"P 1/2"}})", "%PDF-1.4 boleto", {}, "", false, ""},
        {"rejected: the reason, skipped",
         "REJEITADO",
         "",
         "",
         {"rejeitado pelo banco: CEP inválido", "rejeitado pelo banco: CEP inválido"},
         "-",
         false,
         ""},
        {"failure: the reason, then a silent abort",
         "FALHA",
         R"({"_dados":{"situacao":"FALHA"}})",
         "",
         {"Atenção! Boleto em situação de Falha", "CEP inválido"},
         "-",
         true,
         ""},
        // Saved is not issued: nothing rendered, stored or mailed, and said.
        {"saved: not issued yet",
         "SALVO",
         R"({"_dados":{"protocolo":"P 1/2"}})",
         "%PDF-1.4 boleto",
         {},
         "-",
         false,
         "O boleto 101 do título 1 ainda não foi emitido: o serviço de boletos o tem na situação SALVO."},
        {"an empty protocol: no download",
         "EMITIDO",
         R"({"_dados":{"protocolo":""}})",
         "%PDF-1.4 boleto",
         {},
         "-",
         false,
         "não devolveu o protocolo"},
        {"not a PDF: nothing stored",
         "EMITIDO",
         R"({"_dados":{"protocolo":"P 1/2"}})",
         "<html>",
         {},
         "-",
         false,
         "não devolveu um PDF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
        NovoServidor();
        // Each title's status is asked for by its own id.
        for (const char* id : {"101", "102"})
            servidor->Roteiro("GET", std::string("/api/v1/boletos?IdIntegracao=") + id,
                              Responde(200, Situacao(id, c.situacao)));
        servidor->Roteiro("GET", "/api/v1/boletos", Responde(200, Situacao("101", c.situacao)));
        servidor->Roteiro("POST", "/api/v1/boletos/impressao/lote", Responde(200, c.impressao));
        // The route for the protocol P 1/2; the next route is the path a download with an empty
        // protocol would use.
        servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/P 1/2", Responde(200, c.pdf));
        servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/", Responde(200, c.pdf));
        ScriptedResponder dialogs;
        for (const std::string& cx : c.caixas)
            dialogs.Message(cx);
        try {
            // The arguments are the module, the screen and the justification, the last stored with
            // each file.
            ImprimirBoletoPlugBoleto(Titulos(), "FINANCEIRO", "TITULOS_RECEBER", "por quê");
            EXPECT_FALSE(c.aborta || *c.erro);
        } catch (const EAbort&) {
            EXPECT_TRUE(c.aborta);
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.erro));
            EXPECT_TRUE(*c.erro);
        }
        dialogs.Verify();
        // An empty boletos field means both files are expected, with origin M and the title values
        // 1000 and 2000.
        if (std::string(c.boletos).empty())
            EXPECT_EQ(Boletos(), "1:pb_" + dia + "_101.pdf:M:1000 2:pb_" + dia + "_102.pdf:M:2000");
        else
            EXPECT_EQ(Boletos(), "");
        // The bare download path would mean a download was tried with no protocol.
        for (const auto& p : servidor->Pedidos())
            EXPECT_NE(p.caminho, "/api/v1/boletos/impressao/lote/") << "no download without a protocol";
        ConfereCabecalhos(dialogs);
    }
    // The protocol went URL-encoded; each id asked by its own request.
    bool baixou = false;
    // Only the last case's service is still running, and in that case the protocol P 1/2 was sent
    // with its space and slash percent-encoded.
    for (const auto& p : servidor->Pedidos())
        baixou = baixou || p.caminho == "/api/v1/boletos/impressao/lote/P%201%2F2";
    EXPECT_TRUE(baixou);
}

// A reply about another boleto is not the title's: nothing rendered or
// stored for it; the title asked about in an answer of several is found.
TEST_F(PlugBoletoImpressao, PorTituloSoOIdPedido) {
    // The answer lists boleto 999 first and gives 101 as a number; title 1 is still matched to
    // 101.
    servidor->Roteiro("GET", "/api/v1/boletos?IdIntegracao=101",
                      Responde(200, R"({"_dados":[{"idintegracao":"999","situacao":"EMITIDO"},)"
                                    R"({"idintegracao":101,"situacao":"EMITIDO"}]})"));
    // Title 2's answer names only boleto 999, so title 2 is not rendered.
    servidor->Roteiro("GET", "/api/v1/boletos?IdIntegracao=102", Responde(200, Situacao("999", "EMITIDO")));
    servidor->Roteiro("POST", "/api/v1/boletos/impressao/lote",
                      Responde(200, R"({"_dados":{"protocolo":"9"}})"));
    servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/9", Responde(200, "%PDF-1.4"));
    ScriptedResponder dialogs;
    // A reply that names none of the ids asked for: not issued, and said so
    // once the other titles are rendered.
    try {
        ImprimirBoletoPlugBoleto(Titulos(), "FINANCEIRO", "TITULOS_RECEBER", "j");
        ADD_FAILURE() << "title 2 not told";
    } catch (const Exception& e) {
        // The error about title 2 comes after title 1 was rendered and stored.
        EXPECT_STREQ(e.what(),
                     "O boleto 102 do título 2 não foi emitido: o serviço de boletos não o devolveu.");
    }
    dialogs.Verify();
    const std::string dia = FormatDateTime("dd-mm-yyyy", LocalNow());
    EXPECT_EQ(Boletos(), "1:pb_" + dia + "_101.pdf:M:1000");
    int impressoes = 0;
    for (const auto& p : servidor->Pedidos())
        if (p.metodo == "POST") {
            ++impressoes;
            // Only boleto 101 goes to the print request.
            EXPECT_EQ(TJson::parse(p.corpo)["Boletos"], TJson::parse("[101]"));
        }
    EXPECT_EQ(impressoes, 1);
}

TEST_F(PlugBoletoImpressao, EDocGuardaSoQuemNaoTemEOutraTelaNada) {
    // Title 1 already has a stored file.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
         "NOME_ARQUIVO) VALUES (900, 1, 'antigo.pdf')");
    for (const char* id : {"101", "102"})
        servidor->Roteiro("GET", std::string("/api/v1/boletos?IdIntegracao=") + id,
                          Responde(200, Situacao(id, "EMITIDO")));
    servidor->Roteiro("POST", "/api/v1/boletos/impressao/lote",
                      Responde(200, R"({"_dados":{"protocolo":"9"}})"));
    servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/9", Responde(200, "%PDF-1.4"));
    ScriptedResponder dialogs;
    // From E-DOC, only titles without a file get one: title 1 keeps its single row, and title 2
    // gets origin A and the justification j.
    ImprimirBoletoPlugBoleto(Titulos(), "GESTAO_VENDAS", "E-DOC", "j");
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        1);
    EXPECT_EQ(One("SELECT ORIGEM || JUSTIFICATIVA FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 2"),
              "Aj");
    // From any other screen, nothing is stored, so the count stays at 2.
    ImprimirBoletoPlugBoleto(Titulos(), "FINANCEIRO", "OUTRA", "j");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 2);
    // A 500 of the service reaches the caller.
    servidor->Roteiro("GET", "/api/v1/boletos?IdIntegracao=101", Responde(500, "{}"));
    EXPECT_THROW(ImprimirBoletoPlugBoleto(Titulos(), "FINANCEIRO", "TITULOS_RECEBER", ""), io::EHttpStatus);
    dialogs.Verify();
}

TEST_F(PlugBoletoImpressao, Lote) {
    // An id containing a space, to show how ids are encoded in the batch query.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'a b' WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 2");
    // The answer adds boleto 555, which was not asked for, and marks a b as FALHA.
    servidor->Roteiro("GET", "/api/v1/boletos",
                      Responde(200, R"({"_dados":[{"idintegracao":"101","situacao":"EMITIDO"},)"
                                    R"({"idintegracao":"555","situacao":"EMITIDO"},)"
                                    R"({"idintegracao":"a b","situacao":"FALHA"}]})"));
    servidor->Roteiro("POST", "/api/v1/boletos/impressao/lote",
                      Responde(200, R"({"_dados":{"protocolo":"L1"}})"));
    servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/L1", Responde(200, "%PDF-1.4 lote"));
    ScriptedResponder dialogs;
    // The returned path is the written PDF; the verb Open reaches the shell as open.
    const std::string arquivo = ImprimirLotePlugBoleto(Titulos(), "Open", nullptr);
    // In the set folder, maybe shared: a name of its own for each run.
    EXPECT_EQ(std::filesystem::path(arquivo).parent_path(), pasta.path());
    EXPECT_THAT(std::filesystem::path(arquivo).filename().string(),
                ::testing::StartsWith("QUORVANEPlugBoleto-"));
    EXPECT_THAT(arquivo, ::testing::EndsWith(".pdf"));
    std::ifstream in(arquivo, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "%PDF-1.4 lote");
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    const auto pedidos = servidor->Pedidos();
    ASSERT_GE(pedidos.size(), 2u);
    // Both ids go in one GET, comma-joined, with the space encoded as %20.
    EXPECT_EQ(pedidos[0].caminho, "/api/v1/boletos?IdIntegracao=101,a%20b");
    EXPECT_EQ(TJson::parse(pedidos[1].corpo), TJson::parse(R"({"TipoImpressao":2,"Boletos":[101]})"))
        << "the failed boleto and the one not asked for left out";

    // A second run writes a new file in the same folder and opens it again.
    const std::string segundo = ImprimirLotePlugBoleto(Titulos(), "Open", nullptr);
    EXPECT_NE(segundo, arquivo);
    EXPECT_EQ(std::filesystem::path(segundo).parent_path(), pasta.path());
    ASSERT_EQ(shell.calls.size(), 2u);
    // A failing download keeps the earlier file; 404 warns and aborts silently.
    servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/L1", Responde(404, "{}"));
    dialogs.Message("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos.");
    EXPECT_THROW(ImprimirLotePlugBoleto(Titulos(), "Print", nullptr), EAbort);
    std::ifstream in2(arquivo, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in2)), {}), "%PDF-1.4 lote");
    // A 500 ends quietly.
    servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/L1", Responde(500, "{}"));
    // A 500 on the download returns an empty path without a box or a shell call.
    EXPECT_EQ(ImprimirLotePlugBoleto(Titulos(), "Print", nullptr), "");
    EXPECT_EQ(shell.calls.size(), 2u);
    // An empty answer is logged.
    servidor->Roteiro("GET", "/api/v1/boletos", Responde(200, R"({"_dados":[]})"));
    struct Log : TEditorLog {
        std::vector<std::string> linhas;
        void AdicionaLinhaLog(const std::string& t, int, bool) override { linhas.push_back(t); }
        void FocaLog() override {}
    } log;
    EXPECT_EQ(ImprimirLotePlugBoleto(Titulos(), "Print", &log), "");
    EXPECT_EQ(log.linhas, std::vector<std::string>{"Não foi possível solicitar os Boletos"});
    dialogs.Verify();
    ConfereCabecalhos(dialogs);
}

// Every registration failed: no id to ask for, so no request and nothing
// opened; with a log, the red line.
TEST_F(PlugBoletoImpressao, LoteSemIdsNadaPede) {
    // No title has an id, so there is nothing to ask the service for.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
    servidor->Roteiro("GET", "/api/v1/boletos",
                      Responde(200, R"({"_dados":[{"idintegracao":"101","situacao":"EMITIDO"}]})"));
    struct Log : TEditorLog {
        std::vector<std::string> linhas;
        void AdicionaLinhaLog(const std::string& t, int cor, bool) override {
            linhas.push_back((cor == clRed ? "red:" : "?:") + t);
        }
        void FocaLog() override {}
    } log;
    ScriptedResponder dialogs;
    // Without a log, an empty result is returned silently: no box is queued, so Verify fails if
    // one appears.
    EXPECT_EQ(ImprimirLotePlugBoleto(Titulos(), "Open", nullptr), "");
    EXPECT_EQ(ImprimirLotePlugBoleto(Titulos(), "Open", &log), "");
    dialogs.Verify();
    EXPECT_EQ(log.linhas, std::vector<std::string>{"red:Não foi possível solicitar os Boletos"});
    // No request is sent and nothing is opened, with or without a log.
    EXPECT_TRUE(servidor->Pedidos().empty());
    EXPECT_TRUE(shell.calls.empty());
}

// Without a folder set, each batch's file is a new one of the private
// temporary folder, under its name in a folder of its own: a viewer still
// showing the first keeps it.
TEST_F(PlugBoletoImpressao, LoteArquivoNovoPorExecucao) {
    namespace fs = std::filesystem;
    // env[7] is ZANTO_BOLETO_WS_PASTA_LOTE; it is released first, then set to empty, which counts
    // as no folder set.
    env[7].reset();
    testing_io::ScopedEnv semPasta("ZANTO_BOLETO_WS_PASTA_LOTE", "");
    servidor->Roteiro("GET", "/api/v1/boletos",
                      Responde(200, R"({"_dados":[{"idintegracao":"101","situacao":"EMITIDO"}]})"));
    servidor->Roteiro("POST", "/api/v1/boletos/impressao/lote",
                      Responde(200, R"({"_dados":{"protocolo":"L"}})"));
    servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/L", Responde(200, "%PDF-1.4 primeiro"));
    ScriptedResponder dialogs;
    const std::string primeiro = ImprimirLotePlugBoleto(Titulos(), "Open", nullptr);
    servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/L", Responde(200, "%PDF-1.4 segundo"));
    const std::string segundo = ImprimirLotePlugBoleto(Titulos(), "Open", nullptr);
    dialogs.Verify();
    ASSERT_FALSE(primeiro.empty());
    EXPECT_NE(primeiro, segundo);
    // PastaTemporaria ends in a slash, which is why the checks append one to the parent path.
    const std::string privada = shell::PastaTemporaria();
    for (const std::string& a : {primeiro, segundo}) {
        // Both files share a name but live in different subfolders directly under the private
        // temporary folder.
        EXPECT_EQ(fs::path(a).filename(), "QUORVANEPlugBoleto.pdf");
        EXPECT_EQ(fs::path(a).parent_path().parent_path().string() + "/", privada) << a;
    }
    std::ifstream in(primeiro, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "%PDF-1.4 primeiro");
    // No file of that name is written directly in the temporary folder itself.
    EXPECT_FALSE(fs::exists(privada + "QUORVANEPlugBoleto.pdf"));
}

} // namespace
} // namespace zanto::bankslip_issue
