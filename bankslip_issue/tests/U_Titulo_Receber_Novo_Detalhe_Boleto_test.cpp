// The boleto issue dialog on the stand-in: the engine route (one issue for a
// Visualiza then an Imprime), the web-service route against a scripted
// service on 127.0.0.1, the input checks, the button order and batch mode.
#include "T_BoletoFixture.h"

#include "bankslip_issue/U_EdocImpressaoBoleto.h"
#include "bankslip_issue/U_MapeamentoDadosPlugBoleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/oracle_dialect.h"
#include "platform/io/arquivos.h"
#include "platform/io/tests/http_servidor_roteirizado.h"
#include "platform/io/tests/io_test_support.h"
#include "platform/ui/testing/screenshot.h"
#include "shell/U_FuncoesGerais.h"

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

// Fixture over BoletoTest that drives the global F_Titulo_Receber_Novo_Detalhe_Boleto form. Each
// helper that opens the form frees the previous instance first, so a reference returned by Abre is
// only good until the next Abre, FreeAndNil or TearDown.
class DialogoBoleto : public testing::BoletoTest {
protected:
    void TearDown() override {
        // The form is freed before the base tear down runs, so a test that leaves the dialog open
        // still hands the next test no form.
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        BoletoTest::TearDown();
    }
    // Opens the dialog for one title: creates the form, sets the title's sequence and only then
    // calls FormShow, so the show runs with the title already chosen. The double argument is the
    // title's sequence, e.g. Abre(1) for title 1.
    TF_Titulo_Receber_Novo_Detalhe_Boleto& Abre(double titulo) {
        // A dialog left from an earlier Abre in the same test is freed here, so the caller always
        // gets a freshly created form.
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        CreateForm(nullptr, F_Titulo_Receber_Novo_Detalhe_Boleto);
        auto& f = *F_Titulo_Receber_Novo_Detalhe_Boleto;
        f.setSequencialTitulo(titulo);
        f.FormShow(&f);
        return f;
    }
    // Number of slip rows stored for the title. Tests read it as the count of slips issued: 1
    // after a first Visualiza, still 1 when Imprime prints the stored slip.
    long long Boletos(long long titulo) {
        return Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(titulo));
    }
    // Seeds what Envia needs before it can mail: a notification process with a default sender, an
    // auto-text whose subject and body use placeholders, the company 1 parameters turning slip
    // e-mail on with that text, and an 'FI' e-mail row for entity 11.
    void Notificacoes() {
        Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
             "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
        Exec(
            "INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
            "(1, 1, 'Boleto <TITULO_NUMERO_NOTA>', 'Segue <LISTA_ANEXO> de <CLIENTE_RAZAO_SOCIAL>.')");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1 WHERE "
             "CODIGO_EMPRESA = "
             "1");
        Exec("INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
             "(9, "
             "11, 'FI', 'cobranca@alfa.com.br')");
    }
    // Walks the toolbar in its own order, skips hidden buttons and maps each of the five known
    // controls to its member name. Any other control adds nothing, so the result can be compared
    // straight with OrdemBotoes.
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
        // The responder answers the modal itself. It sizes the dialog, takes the screenshot and
        // returns mrCancel, so ShowModal comes back without running any action. Verify then checks
        // that the modal was actually met.
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
            // expandedTo keeps the larger value in each dimension. A size hint of 380x300, for
            // example, becomes 420x300.
            d.resize(d.sizeHint().expandedTo(QSize(420, 260)));
            zanto::testing::Foto(d, nome);
            return mrCancel;
        });
        f.ShowModal();
        dialogs.Verify();
    }
};

// Visualiza issues and shows; Imprime then prints the stored slip, no new one.
TEST_F(DialogoBoleto, VisualizaDepoisImprimeEmiteUmaVez) {
    // No message is scripted, so the Verify at the end checks that neither click shows a box.
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    // A justification of at least ten characters is typed before the click. A shorter one is
    // refused, as ConferenciasDeDataEJustificativa checks.
    f.mmJustificativa->SetText("segunda via pedida pelo cliente");
    f.B_Visualiza->Click();
    EXPECT_EQ(Boletos(1), 1);
    // getNovoBoletoGerado reports that this dialog issued a slip, which is what sends the later
    // Imprime to the stored slip.
    EXPECT_TRUE(f.getNovoBoletoGerado());
    EXPECT_FALSE(f.rdgValorDocumento->Enabled()) << "the value option stays locked";
    f.B_Imprime->Click();
    EXPECT_EQ(Boletos(1), 1) << "the stored slip printed";
    // Exactly two shell calls, in click order: "open" for Visualiza's viewer and "print" for
    // Imprime.
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    EXPECT_EQ(shell.calls[1].verb, "print");
    // The one stored row carries the typed justification and the origin "M", joined here with a
    // colon so both are checked at once.
    EXPECT_EQ(One("SELECT JUSTIFICATIVA || ':' || ORIGEM FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"),
              "segunda via pedida pelo cliente:M");
    dialogs.Verify();
}

// Issued inside a transaction the dialog did not begin, that transaction
// stays open and its rollback takes the slip, the drawn number and the typed
// line back. A failure storing the slip is shown once, stores no row and no
// typed line, and the next click issues the slip.
TEST_F(DialogoBoleto, EmiteDentroDeOutraTransacaoEDepoisDeUmaFalha) {
    // doHost opens a transaction before the dialog exists; falha injects a trigger that aborts the
    // slip insert.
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
    // Joins account 2's slip counter, the title's bank number and its typed line, with '-'
    // standing for null. One string thus holds the three values that a host rollback has to
    // restore.
    const auto estado = [this] {
        return One("SELECT c.NUMERO_BOLETO || ':' || IFNULL(t.NUMERO_TITULO_BANCO, '-') || ':' || "
                   "IFNULL(t.LINHA_DIGITAVEL_BOLETO, '-') FROM ZANTO_FIN.CONTA_CORRENTE c, "
                   "ZANTO_FIN.TITULO_RECEBER t WHERE c.SEQUENCIAL_CONTA_CORRENTE = 2 AND "
                   "t.SEQUENCIAL_TITULO_RECEBER = 1");
    };
    // The title's typed line alone, used to prove that a failed insert leaves it as it was.
    const auto linha = [this] {
        return Text("SELECT LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 1");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears stored slips, so Boletos counts only the row of the current case.
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
        // Taken before any host transaction begins, so it is the state that a rollback must return
        // to.
        const std::string antes = estado();
        // The host's transaction begins before the form is created, as it would when another
        // screen already holds one.
        if (c.doHost) db->StartTransaction();
        // RAISE(ABORT) in a BEFORE INSERT trigger makes every slip insert fail with 'falha
        // injetada'. The dialog is expected to show that text in an error box.
        if (c.falha)
            Exec("CREATE TEMP TRIGGER FALHA_BOLETO BEFORE INSERT ON ZANTO_FIN.TITULO_RECEBER_BOLETO BEGIN "
                 "SELECT RAISE(ABORT, 'falha injetada'); END");
        ScriptedResponder dialogs;
        auto& f = Abre(1);
        f.mmJustificativa->SetText("segunda via pedida pelo cliente");
        if (c.falha) {
            const std::string linhaAntes = linha();
            dialogs.Message(MsgDlgType::Error, "falha injetada");
            // The error is shown and then surfaces as EAbort from the click.
            EXPECT_THROW(f.B_Visualiza->Click(), EAbort);
            dialogs.Verify();
            // After the failure there is no slip row, the typed line is unchanged and the dialog
            // does not count a slip as issued.
            EXPECT_EQ(Boletos(1), 0);
            EXPECT_EQ(linha(), linhaAntes) << "no typed line without its slip";
            EXPECT_FALSE(f.getNovoBoletoGerado());
            // The dialog leaves no transaction of its own open after the failure, while the
            // host's, if one was begun, is still open.
            EXPECT_EQ(db->InTransaction(), c.doHost);
            // The trigger is dropped, so the next click can store its slip.
            Exec("DROP TRIGGER temp.FALHA_BOLETO");
            // The number drawn for the failed slip is the interrupted run's.
            dialogs.Message(MsgDlgType::Information, "tinham nosso número sem boleto gravado");
        }
        // For the failure cases this is the retry; for the others it is the only click.
        f.B_Visualiza->Click();
        dialogs.Verify();
        EXPECT_EQ(Boletos(1), 1);
        EXPECT_TRUE(f.getNovoBoletoGerado());
        EXPECT_FALSE(linha().empty());
        // Only the host's transaction remains open; the dialog committed its own and did not touch
        // the one it did not begin.
        EXPECT_EQ(db->InTransaction(), c.doHost) << "no commit of a transaction the dialog did not begin";
        // The form is freed before the host rollback and before the next case's Abre.
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        if (c.doHost) {
            // The rollback must remove the slip and restore the counter, the bank number and the
            // typed line, all compared through estado.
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
    // Account 2's slip counter; it moves whenever a number is drawn for a slip.
    const auto contador = [this] {
        return One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    };
    const std::string antes = contador();
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    ASSERT_TRUE(F_eDocImpressaoBoleto);
    // The private temporary folder is saved so it can be restored once the failing step has run.
    const std::string privada = shell::PastaTemporaria();
    const fs::path aberta = pasta->path() / "aberta";
    // The folder is created with every permission bit, so any user may change it. The merged file
    // is expected to have nowhere it may go.
    fs::create_directory(aberta);
    fs::permissions(aberta, fs::perms::all, fs::perm_options::replace);
    // TMPDIR is kept so it can be set back after the click; an unset variable is kept as an empty
    // string.
    const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    // Once the slip is stored, the only temporary folder left is one others
    // may change: the merged file has nowhere it may go.
    F_eDocImpressaoBoleto->AoAvancar = [&](const std::string& passo, double) {
        if (passo != "gravado") return;
        ::setenv("TMPDIR", aberta.c_str(), 1);
        ::unsetenv(io::kVariavelPastaTemporaria);
    };
    f.mmJustificativa->SetText("segunda via pedida pelo cliente");
    // The box tells the clerk the slips were stored even though they could not be merged.
    dialogs.Message(MsgDlgType::Error, "Os boletos foram gravados, mas não foi possível reuni-los");
    f.B_Visualiza->Click();
    dialogs.Verify();
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    ::setenv(io::kVariavelPastaTemporaria, privada.c_str(), 1);
    // The hook is cleared and the folders are restored, so the Imprime below runs with a usable
    // temporary folder.
    F_eDocImpressaoBoleto->AoAvancar = {};
    EXPECT_EQ(Boletos(1), 1);
    EXPECT_TRUE(f.getNovoBoletoGerado()) << "the slip is stored";
    // The bank number the first click stored, compared after Imprime to show that no new number
    // replaced it.
    const std::string numero =
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    // The first click did draw a number, so the counter moved. Its new value is the baseline for
    // Imprime.
    EXPECT_NE(contador(), antes);
    const std::string depois = contador();
    f.B_Imprime->Click();
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 1) << "the stored slip printed, no second one";
    EXPECT_EQ(contador(), depois);
    EXPECT_EQ(
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        numero);
    // One shell call only: the failed merge opened no viewer, and Imprime printed the stored slip.
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "print");
}

TEST_F(DialogoBoleto, ConferenciasDeDataEJustificativa) {
    struct Caso {
        const char* nome;
        double data;
        const char* justificativa;
        // travada locks the date through HabilitaDesabilitaComponentes(false); aviso is the
        // expected warning, or empty when the slip must be issued.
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
        // The lock is applied before the date and text are set, as the locked screen would have
        // them.
        if (c.travada) f.HabilitaDesabilitaComponentes(false);
        f.edtDataBase->SetDate(TDateTime{c.data});
        f.mmJustificativa->SetText(c.justificativa);
        // A non-empty aviso means a warning is scripted and the click must abort; an empty one
        // means the slip is stored.
        if (*c.aviso) {
            dialogs.Message(MsgDlgType::Warning, c.aviso);
            EXPECT_THROW(f.B_Imprime->Click(), EAbort) << "a silent abort: the clerk stays";
        } else {
            f.B_Imprime->Click();
        }
        dialogs.Verify();
        // One row only in the case that expects no warning; a refused check stores nothing.
        EXPECT_EQ(Boletos(1), *c.aviso ? 0 : 1);
        // Batch-driven the same warning passes the title over quietly.
        if (*c.aviso) {
            // In batch mode the same warning is shown but the click returns normally and the title
            // is skipped with nothing stored.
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
    // Index 2 is the "Valor Atualizado" option. The handler is called directly after setting the
    // index, as a clerk's click would run it.
    f.rdgValorDocumento->SetItemIndex(2);
    f.rdgValorDocumentoClick(f.rdgValorDocumento);
    // The proposed base date is no earlier than the server's current day.
    EXPECT_GE(f.edtDataBase->Date(), DateOf(shell::DataHoraServidor()));
    // One day before the server's day, which the issue must refuse.
    f.edtDataBase->SetDate(DateOf(shell::DataHoraServidor()) - 1);
    f.mmJustificativa->SetText("justificativa longa");
    // This refusal is an Information box, not a Warning like the other checks.
    dialogs.Message(MsgDlgType::Information, "A Data Base não pode ser menor que a data corrente!");
    EXPECT_THROW(f.B_Visualiza->Click(), EAbort);
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 0);
}

TEST_F(DialogoBoleto, OrdemDosBotoesComESemEnvia) {
    // OrdemBotoes(true) is the full order including Envia; the first dialog below, with e-mail
    // off, shows the same order without B_Envia but keeps the separator.
    EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe_Boleto::OrdemBotoes(true),
              (std::vector<std::string>{"B_Visualiza", "B_Imprime", "B_Envia", "Separador", "B_Sair"}));
    {
        auto& f = Abre(1);
        EXPECT_EQ(Visiveis(f), (std::vector<std::string>{"B_Visualiza", "B_Imprime", "Separador", "B_Sair"}));
        // With slip e-mail off, Envia is both hidden and disabled.
        EXPECT_FALSE(f.B_Envia->Enabled());
        // Screenshot of the dialog without Envia; the second one below shows it with Envia.
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Boleto");
    }
    // Turning ENVIAR_EMAIL_BOLETO on for company 1 before reopening brings B_Envia back into the
    // visible order.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    auto& f = Abre(1);
    EXPECT_EQ(Visiveis(f), TF_Titulo_Receber_Novo_Detalhe_Boleto::OrdemBotoes(true));
    EXPECT_TRUE(f.B_Envia->Enabled());
    Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Boleto_Envia");
}

// Envia issues the slip and e-mails it, once for the click; the next Envia
// sends the stored slip again and issues none.
TEST_F(DialogoBoleto, EnviaEmiteENotificaUmaVezPorClique) {
    // The same seed rows as Notificacoes, inserted inline.
    Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
         "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
    Exec("INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
         "(1, 1, 'Boleto <TITULO_NUMERO_NOTA>', 'Segue <LISTA_ANEXO> de <CLIENTE_RAZAO_SOCIAL>.')");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1 WHERE CODIGO_EMPRESA = "
         "1");
    Exec("INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (9, "
         "11, 'FI', 'cobranca@alfa.com.br')");
    // Counts every notification row, one per e-mail generated.
    const auto notificacoes = [this] { return Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"); };
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    ASSERT_TRUE(f.B_Envia->Enabled());
    f.mmJustificativa->SetText("pedido do cliente por e-mail");
    dialogs.Message(MsgDlgType::Information, "Notificação de Envio de E-mail gerado com sucesso!");
    // The first Envia has no stored slip, so it issues one and then mails it.
    f.B_Envia->Click();
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 1);
    EXPECT_TRUE(f.getNovoBoletoGerado());
    EXPECT_EQ(notificacoes(), 1) << "one e-mail for one click";
    // The single e-mail carries one attachment row, the issued slip.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO"), 1);
    dialogs.Message(MsgDlgType::Information, "Notificação de Envio de E-mail gerado com sucesso!");
    // The second Envia finds the slip this dialog issued and mails it again, so the slip count
    // stays 1 while the notifications reach 2.
    f.B_Envia->Click();
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 1) << "the stored slip sent";
    EXPECT_EQ(notificacoes(), 2);
}

// Batch-driven, an engine refusal is recorded against the title and closes
// the dialog; the homologation flag goes back to the record screen.
TEST_F(DialogoBoleto, LoteRegistraInconsistencia) {
    // Approval situation 'P' makes the issue refuse the title; the expected text speaks of
    // unauthorized output notes.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    std::vector<std::string> inconsistencias;
    int fechou = 0;
    // The Telas hooks stand in for the calling screens: InsereInconsistencia collects texts,
    // ErroHomologacao counts the closes and GuardaEscolha captures the choice the dialog hands
    // back.
    f.Telas.InsereInconsistencia = [&](const std::string& t) { inconsistencias.push_back(t); };
    f.Telas.ErroHomologacao = [&](bool) { ++fechou; };
    TEscolhaImpressaoBoleto escolha;
    f.Telas.GuardaEscolha = [&](const TEscolhaImpressaoBoleto& e) { escolha = e; };
    // In batch mode with no box scripted, the refusal must go only to the hooks; Verify fails if a
    // box appears.
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    f.mmJustificativa->SetText("emissão em lote do mês");
    f.B_Imprime->Click();
    ASSERT_EQ(inconsistencias.size(), 1u);
    EXPECT_THAT(inconsistencias[0], HasSubstr("Notas de Saída não autorizada"));
    EXPECT_EQ(fechou, 1);
    // Imprime records its choice as "I", together with the typed justification.
    EXPECT_EQ(escolha.imprimeVisualiza, "I");
    EXPECT_EQ(escolha.justificativa, "emissão em lote do mês");
    EXPECT_EQ(Boletos(1), 0);
    dialogs.Verify();
}

// The account sends by "PM": the web service registers, renders and the PDF
// is stored; a later click takes the same route again.
TEST_F(DialogoBoleto, RotaDoServicoWeb) {
    // A local scripted service. The environment points both service URLs at it, sets the
    // credentials and zero waits, and keeps the batch folder under the fixture's folder; each
    // setting lives in env until the test ends.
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
    // Loads the field mappings the web route uses; they are unloaded at the end of the test.
    CarregaMapeamentosJSON();
    // TIPO_REMESSA 'PM' on title 1's account sends the issue down the web-service route instead of
    // the engine.
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    // The four routes follow the flow: register the batch and get id 4242, query its situation,
    // ask for a print batch that answers protocol 77, then download the PDF by that protocol.
    s.Roteiro("POST", "/api/v1/boletos/lote",
              Responde(200, R"({"_dados":{"_sucesso":[{"idintegracao":"4242"}],"_falha":[]}})"));
    s.Roteiro("GET", "/api/v1/boletos",
              Responde(200, R"({"_dados":[{"idintegracao":"4242","situacao":"EMITIDO"}]})"));
    s.Roteiro("POST", "/api/v1/boletos/impressao/lote", Responde(200, R"({"_dados":{"protocolo":"77"}})"));
    s.Roteiro("GET", "/api/v1/boletos/impressao/lote/77", Responde(200, "%PDF-1.4 servico"));
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    int reaberto = 0;
    // ReabreBoletos is expected to be called once after the service's slip is stored.
    f.Telas.ReabreBoletos = [&] { ++reaberto; };
    f.mmJustificativa->SetText("boleto pelo serviço web");
    f.B_Visualiza->Click();
    dialogs.Verify();
    EXPECT_EQ(
        One("SELECT ID_INTEGRACAO_PLUGBOLETO || ':' || TIPO_REMESSA FROM ZANTO_FIN.TITULO_RECEBER WHERE "
            "SEQUENCIAL_TITULO_RECEBER = 1"),
        "4242:PM");
    // The service's slip is stored with origin M and value 1000.
    EXPECT_EQ(One("SELECT ORIGEM || ':' || VALOR_BOLETO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 1"),
              "M:1000");
    EXPECT_EQ(reaberto, 1);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    // Nothing counts as issued by the engine, so the next click cannot reuse a stored engine slip.
    EXPECT_FALSE(f.getNovoBoletoGerado()) << "the engine issued nothing";
    // The request count before Imprime shows the second click goes to the service again.
    const auto antes = s.Pedidos().size();
    f.B_Imprime->Click();
    EXPECT_GT(s.Pedidos().size(), antes) << "the web route again, not the engine's stored slip";
    // Each web-route click stores another row, so two clicks leave two rows.
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        2);
    DescarregaMapeamentosJSON();
}

// Under the value lock the date is the server's day, read-only: Envia works,
// and the justification is still asked for while its memo is open.
TEST_F(DialogoBoleto, TravaDoValorMantemDataEJustificativa) {
    Notificacoes();
    FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
    CreateForm(nullptr, F_Titulo_Receber_Novo_Detalhe_Boleto);
    auto& f = *F_Titulo_Receber_Novo_Detalhe_Boleto;
    f.setSequencialTitulo(1);
    f.habilitaOpcaoValorDocumento(true);
    f.FormShow(&f);
    EXPECT_EQ(DateOf(f.edtDataBase->Date()), DateOf(shell::DataHoraServidor()));
    EXPECT_TRUE(f.edtDataBase->ReadOnly()) << "the lock kept";
    EXPECT_FALSE(f.rdgValorDocumento->Enabled());
    ScriptedResponder dialogs;
    f.mmJustificativa->SetText("abc");
    dialogs.Message(MsgDlgType::Warning, "A justificativa deverá conter ao menos dez");
    EXPECT_THROW(f.B_Visualiza->Click(), EAbort);
    dialogs.Message(MsgDlgType::Warning, "A justificativa deverá conter ao menos dez");
    EXPECT_THROW(f.B_Imprime->Click(), EAbort);
    dialogs.Verify();
    dialogs.Message(MsgDlgType::Warning, "Ajustificativa deverá conter ao menos dez");
    EXPECT_THROW(f.B_Envia->Click(), EAbort);
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 0);
    f.mmJustificativa->SetText("pedido do cliente por e-mail");
    dialogs.Message(MsgDlgType::Information, "Notificação de Envio de E-mail gerado com sucesso!");
    f.B_Envia->Click();
    dialogs.Verify();
    EXPECT_EQ(Boletos(1), 1) << "issued with the locked date";
}

// A title another session is issuing is not this dialog's slip: Imprime
// leaves nothing counted as issued; batch-driven it is recorded by name.
TEST_F(DialogoBoleto, TituloDeOutraSessaoNaoContaComoEmitido) {
    sqlite3* outra = hostdb::OpenDatabase(":memory:");
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (1, " +
         std::to_string(db::SessionOf(outra).id) + ", 1)");
    {
        ScriptedResponder dialogs;
        auto& f = Abre(1);
        f.mmJustificativa->SetText("segunda via pedida pelo cliente");
        dialogs.Message(MsgDlgType::Warning, "Os títulos 1 estão sendo emitidos em outra sessão");
        f.B_Imprime->Click();
        dialogs.Verify();
        EXPECT_FALSE(f.getNovoBoletoGerado());
        EXPECT_EQ(Boletos(1), 0);
    }
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    std::vector<std::string> inconsistencias;
    f.Telas.InsereInconsistencia = [&](const std::string& t) { inconsistencias.push_back(t); };
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    f.mmJustificativa->SetText("emissão em lote do mês");
    f.B_Imprime->Click();
    dialogs.Verify();
    ASSERT_EQ(inconsistencias.size(), 1u);
    EXPECT_THAT(inconsistencias[0], HasSubstr("título 1 está sendo emitido em outra sessão"));
    EXPECT_FALSE(f.getNovoBoletoGerado());
    sqlite3_close(outra);
}

// A title whose claim row is pending (drawn, not stored) has a stored slip
// with a number that is no longer its own: the dialog neither shows nor
// mails it after an issue.
TEST_F(DialogoBoleto, BoletoPendenteNaoEEntregue) {
    Notificacoes();
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    f.mmJustificativa->SetText("segunda via pedida pelo cliente");
    f.B_Visualiza->Click();
    dialogs.Verify();
    ASSERT_TRUE(f.getNovoBoletoGerado());
    const long long notificacoes = Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO");
    // Another run draws the title again and has not stored its slip.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (1, 0, 1)");
    dialogs.Message(MsgDlgType::Error, "O título 1 tem nosso número sorteado sem boleto gravado");
    EXPECT_THROW(f.B_Envia->Click(), EAbort);
    dialogs.Message(MsgDlgType::Error, "O título 1 tem nosso número sorteado sem boleto gravado");
    EXPECT_THROW(f.B_Imprime->Click(), EAbort);
    dialogs.Verify();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"), notificacoes) << "nothing mailed";
    EXPECT_EQ(shell.calls.size(), 1u) << "only the first Visualiza";
    // A stored slip that cannot be opened is an error, not a quiet nothing.
    Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA");
    Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
    dialogs.Message(MsgDlgType::Error, "O boleto armazenado do título 1 não pôde ser aberto.");
    EXPECT_THROW(f.B_Imprime->Click(), EAbort);
    dialogs.Verify();
}

// The web route against a scripted service: title 1's account sends by "PM".
class DialogoServico : public DialogoBoleto {
protected:
    // Same service settings as RotaDoServico, plus a 1500 ms total HTTP timeout. The title's bank
    // number and integration id are cleared, so every test starts from an unregistered title.
    void SetUp() override {
        DialogoBoleto::SetUp();
        servidor = std::make_unique<TServidorRoteirizado>();
        for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
                 {"ZANTO_BOLETO_WS_URL_REGISTRO", servidor->Url("")},
                 {"ZANTO_BOLETO_WS_URL_DOWNLOAD", servidor->Url("")},
                 {"ZANTO_BOLETO_WS_CNPJ_SH", "11222333000181"},
                 {"ZANTO_BOLETO_WS_CNPJ_CEDENTE", "22333444000105"},
                 {"ZANTO_BOLETO_WS_TOKEN_SH", "0123456789abcdef0123456789abcdef"},
                 {"ZANTO_BOLETO_WS_ESPERA_MS", "0"},
                 {"ZANTO_BOLETO_WS_ESPERA_LOTE_MS", "0"},
                 {"ZANTO_BOLETO_WS_PASTA_LOTE", pasta->path().string()},
                 {"ZANTO_HTTP_TIMEOUT_TOTAL_MS", "1500"}})
            env.push_back(std::make_unique<testing_io::ScopedEnv>(k, v));
        CarregaMapeamentosJSON();
        Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
        Exec(
            "UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, ID_INTEGRACAO_PLUGBOLETO = NULL "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    }
    // Tear down in reverse: the form goes first, then the mappings, the environment, the server
    // and finally the base fixture.
    void TearDown() override {
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        DescarregaMapeamentosJSON();
        env.clear();
        servidor.reset();
        DialogoBoleto::TearDown();
    }
    // Scripts a full successful run answering with the given integration id. Tests script POST
    // again after calling this to change only the registration answer.
    void Registra(const std::string& id) {
        servidor->Roteiro(
            "POST", "/api/v1/boletos/lote",
            Responde(200, R"({"_dados":{"_sucesso":[{"idintegracao":")" + id + R"("}],"_falha":[]}})"));
        servidor->Roteiro(
            "GET", "/api/v1/boletos",
            Responde(200, R"({"_dados":[{"idintegracao":")" + id + R"(","situacao":"EMITIDO"}]})"));
        servidor->Roteiro("POST", "/api/v1/boletos/impressao/lote",
                          Responde(200, R"({"_dados":{"protocolo":"77"}})"));
        servidor->Roteiro("GET", "/api/v1/boletos/impressao/lote/77", Responde(200, "%PDF-1.4 servico"));
    }
    // The title's bank number; tests compare it with "" when no number was drawn.
    std::string Numero() {
        return Text(
            "SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    }
    std::string Contador() {
        return One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    }
    // Counts recorded requests by method and path prefix; rfind(inicio, 0) == 0 is a prefix test.
    // "/api/v1/boletos" therefore also matches "/api/v1/boletos?TituloNossoNumero=..." and
    // "/api/v1/boletos/impressao/lote/77".
    int Pedidos(const std::string& metodo, const std::string& inicio) {
        int n = 0;
        for (const auto& p : servidor->Pedidos())
            if (p.metodo == metodo && p.caminho.rfind(inicio, 0) == 0) ++n;
        return n;
    }

    // Held by pointer so a test can replace the server. env[0] and env[1] are the two URL
    // settings, an order FalhasDoRegistroNadaImprimem relies on.
    std::unique_ptr<TServidorRoteirizado> servidor;
    std::vector<std::unique_ptr<testing_io::ScopedEnv>> env;
};

// Envia of a title the service registered mails the service's slip: the
// number the bank holds stays, the engine draws and stores nothing.
TEST_F(DialogoServico, EnviaMandaOBoletoDoServico) {
    Notificacoes();
    Registra("4242");
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    ASSERT_TRUE(f.B_Envia->Enabled());
    f.mmJustificativa->SetText("boleto pelo serviço web");
    // Visualiza registers the title with the service, so the Envia below finds it registered.
    f.B_Visualiza->Click();
    dialogs.Verify();
    const std::string numero = Numero();
    ASSERT_FALSE(numero.empty());
    ASSERT_EQ(One("SELECT ID_INTEGRACAO_PLUGBOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 1"),
              "4242");
    const std::string contador = Contador();
    dialogs.Message(MsgDlgType::Information, "Notificação de Envio de E-mail gerado com sucesso!");
    f.B_Envia->Click();
    dialogs.Verify();
    EXPECT_EQ(Numero(), numero) << "the registered number";
    EXPECT_EQ(Contador(), contador) << "nothing drawn";
    // Service slips are stored under names starting "pb_"; a row with any other name would be an
    // engine slip.
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SUBSTR(NOME_ARQUIVO, 1, 3) <> "
               "'pb_'"),
        0)
        << "no engine slip";
    // The registration POST happened once, for the Visualiza; Envia did not register again.
    EXPECT_EQ(Pedidos("POST", "/api/v1/boletos/lote"), 1) << "registered once";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"), 1);
    // The mailed attachment is the service's "pb_" file.
    EXPECT_THAT(One("SELECT NOME_ARQUIVO FROM ZANTO.NOTIFICACAO_ANEXO"), HasSubstr("pb_"));
    EXPECT_EQ(One("SELECT ID_INTEGRACAO_PLUGBOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 1"),
              "4242");
}

// A registration that fails, or a failed draw: the clerk is told, the number
// is drawn once and kept for the next click, nothing posted after a failed
// draw, no batch request and nothing printed or stored.
TEST_F(DialogoServico, FalhasDoRegistroNadaImprimem) {
    // status, corpo and esperaMs shape the registration answer, with esperaMs delaying it.
    // sorteioFalha makes the counter update fail. caixas are the boxes expected on each click.
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        int esperaMs;
        bool sorteioFalha;
        std::vector<std::pair<MsgDlgType, std::string>> caixas;
    };
    const std::string falha =
        R"({"_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"SacadoCPFCNPJ":"inválido"}}}]}})";
    const Caso casos[] = {
        {"400",
         400,
         falha,
         0,
         false,
         {{MsgDlgType::Error, "\"SacadoCPFCNPJ\":\"inválido\""},
          {MsgDlgType::Warning, " não Gerado, Verifique"}}},
        {"500", 500, "{}", 0, false, {{MsgDlgType::Warning, "não foi incluído (status 500)"}}},
        {"302", 302, "{}", 0, false, {{MsgDlgType::Warning, "não foi incluído (status 302)"}}},
        {"timeout", 200, "{}", 4000, false, {{MsgDlgType::Warning, "não foi incluído. "}}},
        {"failed draw", 200, "{}", 0, true, {{MsgDlgType::Error, "falha injetada no sorteio"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without a bank number, so the first click has to draw one.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER "
             "= 1");
        // A new server per case starts with an empty request log. The old URL settings are
        // released before the new ones set the variables to the new server's URL.
        servidor.reset();
        servidor = std::make_unique<TServidorRoteirizado>();
        env[0].reset();
        env[1].reset();
        env[0] = std::make_unique<testing_io::ScopedEnv>("ZANTO_BOLETO_WS_URL_REGISTRO", servidor->Url(""));
        env[1] = std::make_unique<testing_io::ScopedEnv>("ZANTO_BOLETO_WS_URL_DOWNLOAD", servidor->Url(""));
        Registra("4242");
        // Replaces only the registration answer that Registra scripted.
        servidor->Roteiro("POST", "/api/v1/boletos/lote", Responde(c.status, c.corpo, c.esperaMs));
        // The trigger aborts any update of account 2's counter, so drawing a number fails before
        // anything is posted.
        if (c.sorteioFalha)
            Exec("CREATE TEMP TRIGGER FALHA_SORTEIO BEFORE UPDATE OF NUMERO_BOLETO ON "
                 "ZANTO_FIN.CONTA_CORRENTE "
                 "BEGIN SELECT RAISE(ABORT, 'falha injetada no sorteio'); END");
        const std::string contador = Contador();
        ScriptedResponder dialogs;
        auto& f = Abre(1);
        f.mmJustificativa->SetText("boleto pelo serviço web");
        // Two clicks expecting the same boxes each time; the second one shows what was kept from
        // the first.
        for (int clique = 0; clique < 2; ++clique) {
            for (const auto& [tipo, texto] : c.caixas)
                dialogs.Message(tipo, texto);
            if (c.sorteioFalha)
                EXPECT_THROW(f.B_Imprime->Click(), EAbort);
            else
                f.B_Imprime->Click();
            dialogs.Verify();
        }
        if (c.sorteioFalha) {
            EXPECT_EQ(Numero(), "") << "no number";
            EXPECT_EQ(Pedidos("POST", "/api/v1/boletos/lote"), 0) << "nothing posted";
            Exec("DROP TRIGGER temp.FALHA_SORTEIO");
        } else {
            // Two clicks moved the counter by one: a counter of 5 ends at 6, because the second
            // click reuses the first number.
            EXPECT_EQ(std::stoll(Contador()), std::stoll(contador) + 1) << "drawn once";
            EXPECT_EQ(Pedidos("POST", "/api/v1/boletos/lote"), 2);
            for (const auto& p : servidor->Pedidos()) {
                if (p.metodo != "POST") continue;
                // Each POST body is a JSON array, and its first TituloNossoNumero is the single
                // stored number.
                EXPECT_EQ(TJson::parse(p.corpo)[0]["TituloNossoNumero"], Numero())
                    << "the one number, reused";
            }
        }
        // By prefix this counts every GET under /api/v1/boletos, so zero means no query, no print
        // batch download and nothing rendered.
        EXPECT_EQ(Pedidos("GET", "/api/v1/boletos"), 0) << "no rendering, no batch";
        EXPECT_EQ(Boletos(1), 0);
        EXPECT_TRUE(shell.calls.empty());
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
    }
}

// Two sessions on one title: the web route takes the engine's claim before
// it draws, so a title another live session holds is named and not posted;
// a write that lands during the POST anyway (another session's) is kept,
// and the clerk is told which boleto the service holds. The title never
// holds a number other than the one its boleto was registered with.
TEST_F(DialogoServico, DuasSessoesUmRegistro) {
    Registra("4242");
    sqlite3* outra = hostdb::OpenDatabase(":memory:");
    const std::string outraSessao = std::to_string(db::SessionOf(outra).id);
    // The other live session holds the claim, not pending, before this dialog opens.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (1, " +
         outraSessao + ", 0)");
    const std::string contador = Contador();
    {
        ScriptedResponder dialogs;
        auto& f = Abre(1);
        f.mmJustificativa->SetText("boleto pelo serviço web");
        dialogs.Message(MsgDlgType::Error,
                        "O título 1 está sendo emitido em outra sessão: o boleto não foi registrado.");
        // The claim is checked before drawing, so the click aborts with nothing posted and the
        // counter unchanged.
        EXPECT_THROW(f.B_Visualiza->Click(), EAbort);
        dialogs.Verify();
    }
    EXPECT_EQ(Pedidos("POST", "/api/v1/boletos/lote"), 0) << "not posted";
    EXPECT_EQ(Contador(), contador) << "nothing drawn";
    EXPECT_EQ(One("SELECT SESSAO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA"), outraSessao)
        << "the other session's claim kept";
    // Clears the claim and closes the other connection before the second half.
    Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA");
    sqlite3_close(outra);

    // During the POST the claim is this session's; a writer that ignores it
    // stores id 999 and number 1002 meanwhile.
    std::string donoDurante;
    // The generator runs while the POST is answered. It records who holds the claim at that
    // moment, then writes integration 999 and number 1002 as a writer ignoring the claim, and
    // answers 4242.
    testing_http::TRespostaRoteirizada r = Responde(200, "");
    r.gera = [&](const testing_http::TPedidoRecebido&) {
        donoDurante = Text("SELECT SESSAO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA WHERE "
                           "SEQUENCIAL_TITULO_RECEBER = 1");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = '999', NUMERO_TITULO_BANCO = "
             "'1002' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        return std::string(R"({"_dados":{"_sucesso":[{"idintegracao":"4242"}],"_falha":[]}})");
    };
    servidor->Roteiro("POST", "/api/v1/boletos/lote", r);
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    f.mmJustificativa->SetText("boleto pelo serviço web");
    // The clerk is warned that another session stored integration 999.
    dialogs.Message(MsgDlgType::Warning, "o título 1 já tem a integração 999 gravada por outra sessão.");
    f.B_Visualiza->Click();
    dialogs.Verify();
    // The one logged box names 4242 as the boleto the service holds for title 1.
    ASSERT_EQ(dialogs.Log().size(), 1u);
    EXPECT_THAT(dialogs.Log()[0],
                HasSubstr("O serviço de boletos tem o boleto 4242 registrado para o título 1"));
    // handle is the fixture's connection, so the claim is this session's during the POST.
    EXPECT_EQ(donoDurante, std::to_string(db::SessionOf(handle).id)) << "claimed before the POST";
    // The other writer's number and id stay; this run overwrites neither.
    EXPECT_EQ(
        Text("SELECT NUMERO_TITULO_BANCO || '|' || ID_INTEGRACAO_PLUGBOLETO FROM ZANTO_FIN.TITULO_RECEBER "
             "WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        "1002|999");
    EXPECT_EQ(Boletos(1), 0) << "nothing stored";
    EXPECT_TRUE(shell.calls.empty()) << "nothing opened";
    EXPECT_EQ(Pedidos("POST", "/api/v1/boletos/lote"), 1);
}

// A registration answered with an id the title cannot take is not stored,
// and the title is marked: the next click asks the service for the boleto
// by its nosso número and stores it, never registering the title again.
TEST_F(DialogoServico, RegistroNaoGravadoEPedidoNaProxima) {
    Registra("4242");
    // A 61-character id is one the title cannot take, so the registration answer is refused.
    servidor->Roteiro("POST", "/api/v1/boletos/lote",
                      Responde(200, R"({"_dados":{"_sucesso":[{"idintegracao":")" + std::string(61, '7') +
                                        R"("}],"_falha":[]}})"));
    ScriptedResponder dialogs;
    auto& f = Abre(1);
    f.mmJustificativa->SetText("boleto pelo serviço web");
    dialogs.Message(MsgDlgType::Warning,
                    "não foi incluído: resposta inválida do serviço (integração inválida)");
    f.B_Visualiza->Click();
    dialogs.Verify();
    // The claim row stays with PENDENTE 1, marking the title for the next click.
    EXPECT_EQ(Text("SELECT PENDENTE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = 1"),
              "1")
        << "marked";
    const std::string numero = Numero();
    // A query by the drawn nosso número answers with the registered id 4242.
    servidor->Roteiro("GET", "/api/v1/boletos?TituloNossoNumero=" + numero,
                      Responde(200, R"({"_dados":[{"idintegracao":"4242","TituloNossoNumero":")" + numero +
                                        R"(","situacao":"EMITIDO"}]})"));
    // A new dialog for the next click, so nothing from the first form carries over.
    FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
    auto& g = Abre(1);
    g.mmJustificativa->SetText("boleto pelo serviço web");
    g.B_Visualiza->Click();
    dialogs.Verify();
    // Still one registration POST: the second click only queried by nosso número.
    EXPECT_EQ(Pedidos("POST", "/api/v1/boletos/lote"), 1) << "registered once";
    EXPECT_EQ(Pedidos("GET", "/api/v1/boletos?TituloNossoNumero="), 1);
    EXPECT_EQ(Numero(), numero);
    EXPECT_EQ(One("SELECT ID_INTEGRACAO_PLUGBOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 1"),
              "4242");
    EXPECT_EQ(Boletos(1), 1) << "rendered and stored";
    // Storing the slip clears the claim row.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA"), 0) << "mark cleared";
}

// The stored value is the one the service holds: the posted "Valor Em
// Aberto" (the rebate not in it: the slip deducts it on a line of its own)
// or "Valor Atualizado" (what the client pays, the rebate off); a title
// registered earlier keeps its first service slip's value whatever option a
// later click takes.
TEST_F(DialogoServico, ValorGravadoEOValorRegistrado) {
    // With rebate 100, fine 10 and no daily interest, "Valor Atualizado" is 1000 - 100 + 10 = 910,
    // while "Valor Em Aberto" stays 1000.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ABATIMENTO = 100, MULTA = 10, MORA_DIARIA = 0 WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 1");
    struct Caso {
        const char* nome;
        int opcao;
        double esperado;
    };
    for (const Caso& c : {Caso{"Valor Em Aberto", 1, 1000}, Caso{"Valor Atualizado", 2, 910}}) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE "
             "SEQUENCIAL_TITULO_RECEBER "
             "= 1");
        // A distinct id per option, 501 and 502, for each case's registration.
        Registra(std::string("50") + std::to_string(c.opcao));
        ScriptedResponder dialogs;
        auto& f = Abre(1);
        f.rdgValorDocumento->SetItemIndex(c.opcao);
        f.rdgValorDocumentoClick(f.rdgValorDocumento);
        f.mmJustificativa->SetText("boleto pelo serviço web");
        f.B_Visualiza->Click();
        dialogs.Verify();
        std::string postado;
        // Keeps the TituloValor of the last registration POST.
        for (const auto& p : servidor->Pedidos())
            if (p.caminho == "/api/v1/boletos/lote") postado = TJson::parse(p.corpo)[0]["TituloValor"];
        EXPECT_EQ(postado, FormatFloat("#,##0.00", c.esperado));
        // The stored value equals the posted one: 1000 or 910.
        EXPECT_EQ(Number("SELECT VALOR_BOLETO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), c.esperado);
        // A later dialog on the registered title, the original value chosen.
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        // The reopened dialog keeps its default value option, yet the second stored row still
        // takes the first slip's value, giving "910 910" in the Valor Atualizado case.
        auto& g = Abre(1);
        g.mmJustificativa->SetText("boleto pelo serviço web");
        g.B_Visualiza->Click();
        dialogs.Verify();
        EXPECT_EQ(One("SELECT GROUP_CONCAT(VALOR_BOLETO, ' ') FROM (SELECT VALOR_BOLETO FROM "
                      "ZANTO_FIN.TITULO_RECEBER_BOLETO ORDER BY ID_TITULO_RECEBER_BOLETO)"),
                  FloatToStr(c.esperado) + " " + FloatToStr(c.esperado));
        FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
    }
}

} // namespace
} // namespace zanto::bankslip_issue
