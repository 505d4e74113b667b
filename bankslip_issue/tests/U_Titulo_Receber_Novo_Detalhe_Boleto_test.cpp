// The boleto issue dialog on the stand-in: the engine route (one issue for a
// Visualiza then an Imprime), the web-service route against a scripted
// service on 127.0.0.1, the input checks, the button order and batch mode.
#include "T_BoletoFixture.h"

#include "bankslip_issue/U_EdocImpressaoBoleto.h"
#include "bankslip_issue/U_MapeamentoDadosPlugBoleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "platform/core/error.h"
#include "platform/io/arquivos.h"
#include "platform/io/tests/http_servidor_roteirizado.h"
#include "platform/io/tests/io_test_support.h"
#include "shell/U_FuncoesGerais.h"

#include <QDir>
#include <QPixmap>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;
using testing_http::Responde;
using testing_http::TServidorRoteirizado;
using zanto::testing::ScriptedResponder;

class DialogoBoleto : public testing::BoletoTest {
protected:
    void TearDown() override {
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        BoletoTest::TearDown();
    }
    TF_Titulo_Receber_Novo_Detalhe_Boleto& Abre(double titulo) {
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        CreateForm(nullptr, F_Titulo_Receber_Novo_Detalhe_Boleto);
        auto& f = *F_Titulo_Receber_Novo_Detalhe_Boleto;
        f.setSequencialTitulo(titulo);
        f.FormShow(&f);
        return f;
    }
    long long Boletos(long long titulo) {
        return Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(titulo));
    }
    static std::vector<std::string> Visiveis(TF_Titulo_Receber_Novo_Detalhe_Boleto& f) {
        std::vector<std::string> r;
        for (int i = 0; i < f.ToolBar()->ButtonCount(); ++i) {
            TControl* c = f.ToolBar()->Buttons(i);
            if (!c->Visible()) continue;
            if (c == f.B_Visualiza) r.push_back("B_Visualiza");
            if (c == f.B_Imprime) r.push_back("B_Imprime");
            if (c == f.B_Envia) r.push_back("B_Envia");
            if (c == f.Separador) r.push_back("Separador");
            if (c == f.B_Sair) r.push_back("B_Sair");
        }
        return r;
    }
    // Shown as the clerk sees it, then closed.
    static void Foto(TF_Titulo_Receber_Novo_Detalhe_Boleto& f, const std::string& nome) {
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
            d.resize(d.sizeHint().expandedTo(QSize(420, 260)));
            QDir().mkpath("screenshots");
            const QString path =
                QDir::current().absoluteFilePath(QString::fromStdString("screenshots/" + nome + ".png"));
            EXPECT_TRUE(d.grab().save(path));
            std::cout << "[ picture  ] " << path.toStdString() << "\n";
            return mrCancel;
        });
        f.ShowModal();
        dialogs.Verify();
    }
};

// Visualiza issues and shows; Imprime then prints the stored slip, no new one.
TEST_F(DialogoBoleto, VisualizaDepoisImprimeEmiteUmaVez) {
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    f.mmJustificativa->SetText("segunda via pedida pelo cliente");
    f.B_Visualiza->Click();
    EXPECT_EQ(Boletos(1), 1);
    EXPECT_TRUE(f.getNovoBoletoGerado());
    EXPECT_FALSE(f.rdgValorDocumento->Enabled()) << "the value option stays locked";
    f.B_Imprime->Click();
    EXPECT_EQ(Boletos(1), 1) << "the stored slip printed";
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    EXPECT_EQ(shell.calls[1].verb, "print");
    EXPECT_EQ(One("SELECT JUSTIFICATIVA || ':' || ORIGEM FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"),
              "segunda via pedida pelo cliente:M");
    dialogs.Verify();
}

// Issued inside a transaction the dialog did not begin, that transaction
// stays open and its rollback takes the slip, the drawn number and the typed
// line back. A failure storing the slip is shown once, stores no row and no
// typed line, and the next click issues the slip.
TEST_F(DialogoBoleto, EmiteDentroDeOutraTransacaoEDepoisDeUmaFalha) {
    struct Caso {
        const char* nome;
        bool doHost;
        bool falha;
    };
    const Caso casos[] = {
        {"its own transaction", false, false},
        {"inside the host's transaction", true, false},
        {"a failure, its own transaction", false, true},
        {"a failure inside the host's transaction", true, true},
    };
    const auto estado = [this] {
        return One("SELECT c.NUMERO_BOLETO || ':' || IFNULL(t.NUMERO_TITULO_BANCO, '-') || ':' || "
                   "IFNULL(t.LINHA_DIGITAVEL_BOLETO, '-') FROM ZANTO_FIN.CONTA_CORRENTE c, "
                   "ZANTO_FIN.TITULO_RECEBER t WHERE c.SEQUENCIAL_CONTA_CORRENTE = 2 AND "
                   "t.SEQUENCIAL_TITULO_RECEBER = 1");
    };
    const auto linha = [this] {
        return Text("SELECT LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 1");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
        const std::string antes = estado();
        if (c.doHost) db->StartTransaction();
        if (c.falha)
            Exec("CREATE TEMP TRIGGER FALHA_BOLETO BEFORE INSERT ON ZANTO_FIN.TITULO_RECEBER_BOLETO BEGIN "
                 "SELECT RAISE(ABORT, 'falha injetada'); END");
        ScriptedResponder dialogs;
        auto& f = Abre(1);
        f.mmJustificativa->SetText("segunda via pedida pelo cliente");
        if (c.falha) {
            const std::string linhaAntes = linha();
            dialogs.Message(MsgDlgType::Error, "falha injetada");
            EXPECT_THROW(f.B_Visualiza->Click(), EAbort);
            dialogs.Verify();
            EXPECT_EQ(Boletos(1), 0);
            EXPECT_EQ(linha(), linhaAntes) << "no typed line without its slip";
            EXPECT_FALSE(f.getNovoBoletoGerado());
            EXPECT_EQ(db->InTransaction(), c.doHost);
            Exec("DROP TRIGGER temp.FALHA_BOLETO");
            // The number drawn for the failed slip is the interrupted run's.
            dialogs.Message(MsgDlgType::Information, "tinham nosso número sem boleto gravado");
        }
        f.B_Visualiza->Click();
        dialogs.Verify();
        EXPECT_EQ(Boletos(1), 1);
        EXPECT_TRUE(f.getNovoBoletoGerado());
        EXPECT_FALSE(linha().empty());
        EXPECT_EQ(db->InTransaction(), c.doHost) << "no commit of a transaction the dialog did not begin";
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        if (c.doHost) {
            db->Rollback();
            EXPECT_EQ(Boletos(1), 0);
            EXPECT_EQ(estado(), antes) << "the host's rollback takes the number back too";
        }
    }
}

// A run that stored the slip but could not merge it for the viewer issued
// it: the clerk is told it was stored, and the next click shows that slip
// instead of drawing a new number.
TEST_F(DialogoBoleto, UniaoQueFalhaNaoEmiteDeNovo) {
    namespace fs = std::filesystem;
    const auto contador = [this] {
        return One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    };
    const std::string antes = contador();
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    ASSERT_TRUE(F_eDocImpressaoBoleto);
    const std::string privada = shell::PastaTemporaria();
    const fs::path aberta = pasta->path() / "aberta";
    fs::create_directory(aberta);
    fs::permissions(aberta, fs::perms::all, fs::perm_options::replace);
    const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    // Once the slip is stored, the only temporary folder left is one others
    // may change: the merged file has nowhere it may go.
    F_eDocImpressaoBoleto->AoAvancar = [&](const std::string& passo, double) {
        if (passo != "gravado") return;
        ::setenv("TMPDIR", aberta.c_str(), 1);
        ::unsetenv(io::kVariavelPastaTemporaria);
    };
    f.mmJustificativa->SetText("segunda via pedida pelo cliente");
    dialogs.Message(MsgDlgType::Error, "Os boletos foram gravados, mas não foi possível reuni-los");
    f.B_Visualiza->Click();
    dialogs.Verify();
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    ::setenv(io::kVariavelPastaTemporaria, privada.c_str(), 1);
    F_eDocImpressaoBoleto->AoAvancar = {};
    EXPECT_EQ(Boletos(1), 1);
    EXPECT_TRUE(f.getNovoBoletoGerado()) << "the slip is stored";
    const std::string numero =
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    EXPECT_NE(contador(), antes);
    const std::string depois = contador();
    f.B_Imprime->Click();
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 1) << "the stored slip printed, no second one";
    EXPECT_EQ(contador(), depois);
    EXPECT_EQ(
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        numero);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "print");
}

TEST_F(DialogoBoleto, ConferenciasDeDataEJustificativa) {
    struct Caso {
        const char* nome;
        double data;
        const char* justificativa;
        bool travada;
        const char* aviso; // "" none: issued
    };
    const Caso casos[] = {
        {"no base date", 0, "justificativa longa", false, "É necessário informar a Data Base"},
        {"short justification", 46000, "curta", false, "A justificativa deverá conter ao menos dez"},
        {"locked date: nothing checked", 0, "", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
        ScriptedResponder dialogs;
        auto& f = Abre(1);
        if (c.travada) f.HabilitaDesabilitaComponentes(false);
        f.edtDataBase->SetDate(TDateTime{c.data});
        f.mmJustificativa->SetText(c.justificativa);
        if (*c.aviso) {
            dialogs.Message(MsgDlgType::Warning, c.aviso);
            EXPECT_THROW(f.B_Imprime->Click(), EAbort) << "a silent abort: the clerk stays";
        } else {
            f.B_Imprime->Click();
        }
        dialogs.Verify();
        EXPECT_EQ(Boletos(1), *c.aviso ? 0 : 1);
        // Batch-driven the same warning passes the title over quietly.
        if (*c.aviso) {
            f.ImpressaoBoletoPelaTelaTituloReceber = true;
            dialogs.Message(MsgDlgType::Warning, c.aviso);
            f.B_Imprime->Click();
            dialogs.Verify();
            EXPECT_EQ(Boletos(1), 0);
        }
    }
}

// "Valor Atualizado" on a title due in the past proposes now and refuses an
// earlier base date.
TEST_F(DialogoBoleto, ValorAtualizadoNaoAceitaDataPassada) {
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    f.rdgValorDocumento->SetItemIndex(2);
    f.rdgValorDocumentoClick(f.rdgValorDocumento);
    EXPECT_GE(f.edtDataBase->Date(), DateOf(shell::DataHoraServidor()));
    f.edtDataBase->SetDate(DateOf(shell::DataHoraServidor()) - 1);
    f.mmJustificativa->SetText("justificativa longa");
    dialogs.Message(MsgDlgType::Information, "A Data Base não pode ser menor que a data corrente!");
    EXPECT_THROW(f.B_Visualiza->Click(), EAbort);
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 0);
}

TEST_F(DialogoBoleto, OrdemDosBotoesComESemEnvia) {
    EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe_Boleto::OrdemBotoes(true),
              (std::vector<std::string>{"B_Visualiza", "B_Imprime", "B_Envia", "Separador", "B_Sair"}));
    {
        auto& f = Abre(1);
        EXPECT_EQ(Visiveis(f), (std::vector<std::string>{"B_Visualiza", "B_Imprime", "Separador", "B_Sair"}));
        EXPECT_FALSE(f.B_Envia->Enabled());
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Boleto");
    }
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    auto& f = Abre(1);
    EXPECT_EQ(Visiveis(f), TF_Titulo_Receber_Novo_Detalhe_Boleto::OrdemBotoes(true));
    EXPECT_TRUE(f.B_Envia->Enabled());
    Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Boleto_Envia");
}

// Envia issues the slip and e-mails it, once for the click; the next Envia
// sends the stored slip again and issues none.
TEST_F(DialogoBoleto, EnviaEmiteENotificaUmaVezPorClique) {
    Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
         "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
    Exec("INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
         "(1, 1, 'Boleto <TITULO_NUMERO_NOTA>', 'Segue <LISTA_ANEXO> de <CLIENTE_RAZAO_SOCIAL>.')");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1 WHERE CODIGO_EMPRESA = "
         "1");
    Exec("INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (9, "
         "11, 'FI', 'cobranca@alfa.com.br')");
    const auto notificacoes = [this] { return Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"); };
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    ASSERT_TRUE(f.B_Envia->Enabled());
    f.mmJustificativa->SetText("pedido do cliente por e-mail");
    dialogs.Message(MsgDlgType::Information, "Notificação de Envio de E-mail gerado com sucesso!");
    f.B_Envia->Click();
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 1);
    EXPECT_TRUE(f.getNovoBoletoGerado());
    EXPECT_EQ(notificacoes(), 1) << "one e-mail for one click";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO"), 1);
    dialogs.Message(MsgDlgType::Information, "Notificação de Envio de E-mail gerado com sucesso!");
    f.B_Envia->Click();
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 1) << "the stored slip sent";
    EXPECT_EQ(notificacoes(), 2);
}

// Batch-driven, an engine refusal is recorded against the title and closes
// the dialog; the homologation flag goes back to the record screen.
TEST_F(DialogoBoleto, LoteRegistraInconsistencia) {
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    std::vector<std::string> inconsistencias;
    int fechou = 0;
    f.Telas.InsereInconsistencia = [&](const std::string& t) { inconsistencias.push_back(t); };
    f.Telas.ErroHomologacao = [&](bool) { ++fechou; };
    TEscolhaImpressaoBoleto escolha;
    f.Telas.GuardaEscolha = [&](const TEscolhaImpressaoBoleto& e) { escolha = e; };
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    f.mmJustificativa->SetText("emissão em lote do mês");
    f.B_Imprime->Click();
    ASSERT_EQ(inconsistencias.size(), 1u);
    EXPECT_THAT(inconsistencias[0], HasSubstr("Notas de Saída não autorizada"));
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(escolha.imprimeVisualiza, "I");
    EXPECT_EQ(escolha.justificativa, "emissão em lote do mês");
    EXPECT_EQ(Boletos(1), 0);
    dialogs.Verify();
}

// The account sends by "PM": the web service registers, renders and the PDF
// is stored; a later click takes the same route again.
TEST_F(DialogoBoleto, RotaDoServicoWeb) {
    TServidorRoteirizado s;
    std::vector<std::unique_ptr<testing_io::ScopedEnv>> env;
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"ZANTO_BOLETO_WS_URL_REGISTRO", s.Url("")},
             {"ZANTO_BOLETO_WS_URL_DOWNLOAD", s.Url("")},
             {"ZANTO_BOLETO_WS_CNPJ_SH", "11222333000181"},
             {"ZANTO_BOLETO_WS_CNPJ_CEDENTE", "22333444000105"},
             {"ZANTO_BOLETO_WS_TOKEN_SH", "0123456789abcdef0123456789abcdef"},
             {"ZANTO_BOLETO_WS_ESPERA_MS", "0"},
             {"ZANTO_BOLETO_WS_ESPERA_LOTE_MS", "0"},
             {"ZANTO_BOLETO_WS_PASTA_LOTE", pasta->path().string()}})
        env.push_back(std::make_unique<testing_io::ScopedEnv>(k, v));
    CarregaMapeamentosJSON();
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    s.Roteiro("POST", "/api/v1/boletos/lote",
              Responde(200, R"({"_dados":{"_sucesso":[{"idintegracao":"4242"}],"_falha":[]}})"));
    s.Roteiro("GET", "/api/v1/boletos",
              Responde(200, R"({"_dados":[{"idintegracao":"4242","situacao":"EMITIDO"}]})"));
    s.Roteiro("POST", "/api/v1/boletos/impressao/lote", Responde(200, R"({"_dados":{"protocolo":"77"}})"));
    s.Roteiro("GET", "/api/v1/boletos/impressao/lote/77", Responde(200, "%PDF-1.4 servico"));
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    int reaberto = 0;
    f.Telas.ReabreBoletos = [&] { ++reaberto; };
    f.mmJustificativa->SetText("boleto pelo serviço web");
    f.B_Visualiza->Click();
    dialogs.Verify();
    EXPECT_EQ(
        One("SELECT ID_INTEGRACAO_PLUGBOLETO || ':' || TIPO_REMESSA FROM ZANTO_FIN.TITULO_RECEBER WHERE "
            "SEQUENCIAL_TITULO_RECEBER = 1"),
        "4242:PM");
    EXPECT_EQ(One("SELECT ORIGEM || ':' || VALOR_BOLETO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 1"),
              "M:1000");
    EXPECT_EQ(reaberto, 1);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    EXPECT_FALSE(f.getNovoBoletoGerado()) << "the engine issued nothing";
    const auto antes = s.Pedidos().size();
    f.B_Imprime->Click();
    EXPECT_GT(s.Pedidos().size(), antes) << "the web route again, not the engine's stored slip";
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        2);
    DescarregaMapeamentosJSON();
}

} // namespace
} // namespace zanto::bankslip_issue
