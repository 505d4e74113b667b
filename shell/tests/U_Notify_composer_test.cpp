// The composer as a screen opens it: recipients and senders of the process,
// the send with its checks and what it learns, the selection buttons, the
// attachments and the lookups of templates and addresses.
#include "U_Notify_fixture.h"

#include "platform/io/shell.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/translation.h"
#include "shell/U_PesquisaGlobal2.h"

#include <functional>
#include <iostream>
#include <map>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

class Composer : public NotifyDb {
public:
    void SetUp() override {
        NotifyDb::SetUp();
        notify = Create<TF_Notify>(nullptr);
        // Entities 7, 8 and 9 match the customer rows the base fixture inserts. Each gets a
        // company-name tag read from the database now, so a send can resolve the subject per
        // recipient. Each also gets an empty attachment-list tag, which the send fills with the
        // attachment names.
        for (double id : {7.0, 8.0, 9.0}) {
            auto e = Entidade(id);
            e->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", One("SELECT RAZAO_SOCIAL FROM ZANTO_VEN.ENTIDADE WHERE "
                                                          "ID_ENTIDADE = " +
                                                          std::to_string(int(id))));
            e->adicionarTag("<LISTA_ANEXO>", "");
            // The list is keyed by the id as text; for example, 7.0 becomes "7".
            entidades.Add(std::to_string(int(id)), e);
        }
    }
    // The form is freed before the base fixture's tear down, which is the reverse of the order
    // SetUp builds them in.
    void TearDown() override {
        notify->Free();
        NotifyDb::TearDown();
    }

    // Process 1 is the first process the fixture inserts; its default sender and its address type
    // drive most tests. The last argument decides whether the attachment panel shows. Calling this
    // again rebuilds the recipient list rather than adding to it.
    void Prepara(double processo = 1, bool anexos = true) {
        notify->gerenciarNotificacoes(processo, "ZANTO_VEN.ENTIDADE", entidades, 1, anexos);
    }

    // Entity id → the recipient row's column.
    std::map<int, std::string> Coluna(const char* campo) const {
        std::map<int, std::string> out;
        // Rows are read by index with CellValue, not by moving through the dataset. Every row of
        // qryDestinatario ends up in the map.
        TQuery& q = notify->qryDestinatario;
        const int id = q.FieldByName("ID_ENTIDADE").Index(), c = q.FieldByName(campo).Index();
        for (int row = 0; row < q.RecordCount(); ++row) {
            const Variant& v = q.CellValue(row, c);
            // Null and empty cells both map to "". For example, entity 9 under process 1 has no
            // address of the process type and reads "".
            out[q.CellValue(row, id).toInt()] = v.isNullOrEmpty() ? "" : v.toString();
        }
        return out;
    }

    // Sets a column of the entity's recipient row, as the user edits the grid.
    void Muda(int entidade, const char* campo, const Variant& valor) {
        TQuery& q = notify->qryDestinatario;
        // ASSERT_TRUE inside a void helper returns only from Muda, not from the calling test. A
        // missing entity therefore fails the test, but the caller keeps running.
        ASSERT_TRUE(q.Locate("ID_ENTIDADE", {double(entidade)}));
        // The edit is posted like a grid edit, so the send later reads the new value from the
        // dataset.
        q.Edit();
        q.FieldByName(campo).SetValue(valor);
        q.Post();
    }

    // This counts the stored addresses of one entity, so a test can see whether a send learned new
    // ones.
    long long Enderecos(int entidade) {
        return Count("SELECT COUNT(*) FROM ZANTO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = " +
                     std::to_string(entidade));
    }

    // The form is created in SetUp with no owner and freed in TearDown; each test gets its own.
    TF_Notify* notify = nullptr;
    TListaEntidades entidades;
};

// ---- preparing ------------------------------------------------------------------------

struct Processo {
    const char* nome;
    double id;
    std::map<int, std::string> enderecos;
    const char* remetente;
};
// PrintTo makes gtest show the case name rather than the struct's bytes.
void PrintTo(const Processo& p, std::ostream* os) { *os << p.nome; }

class ComposerProcess : public Composer, public ::testing::WithParamInterface<Processo> {};

// Process 1 joins entity 7's two addresses of its type with ';', in address id order (1 then 3),
// and gives 9 none. Process 2 finds only 7's address of its type. Process 3 has no process row, so
// no addresses match, and the sender falls back to the session user's own address.
TEST_P(ComposerProcess, ListsEveryEntityWithTheAddressesOfTheProcessType) {
    Prepara(GetParam().id);
    EXPECT_EQ(Coluna("EMAIL"), GetParam().enderecos);
    // Every listed recipient starts selected.
    EXPECT_EQ(Coluna("SELECIONADO"), (std::map<int, std::string>{{7, "1"}, {8, "1"}, {9, "1"}}));
    // The customer code comes from CODIGO_ENTIDADE; for example, entity 7 shows 107.
    EXPECT_EQ(Coluna("CODIGO_CLIENTE"), (std::map<int, std::string>{{7, "107"}, {8, "108"}, {9, "109"}}));
    EXPECT_EQ(Coluna("RAZAO_SOCIAL")[8], "Cliente Oito SA");
    EXPECT_EQ(notify->cmbRemetente->KeyValue().toString(), GetParam().remetente)
        << "the first sender choice is preselected";
    // Without a process sender, the combo holds only the user's own address, hence 1 entry instead
    // of 2.
    EXPECT_EQ(notify->cmbRemetente->count(), GetParam().id == 3 ? 1 : 2)
        << "the process's sender, then the user's own addresses";
}

// The name generator turns each case's nome into its test name, for example
// ComposerProcess/Processos/Compras.
INSTANTIATE_TEST_SUITE_P(
    Processos, ComposerProcess,
    ::testing::Values(
        Processo{"Financeiro",
                 1,
                 {{7, "fin@sete.com.br;cobranca@sete.com.br"}, {8, "fin@oito.com.br"}, {9, ""}},
                 "cobranca@zanto.com.br"},
        Processo{"Compras", 2, {{7, "compras@sete.com.br"}, {8, ""}, {9, ""}}, "compras@zanto.com.br"},
        Processo{"OutroSemRemetente", 3, {{7, ""}, {8, ""}, {9, ""}}, "eu@zanto.com.br"}),
    [](const auto& linha) { return std::string(linha.param.nome); });

TEST_F(Composer, AnEntityMissingFromTheDatabaseGetsNoRow) {
    // Entity 77 has no ENTIDADE row, so the list stays at the three fixture customers.
    entidades.Add("77", Entidade(77));
    Prepara();
    EXPECT_EQ(notify->qryDestinatario.RecordCount(), 3);
}

TEST_F(Composer, TheAttachmentPanelShowsOnlyWhenAsked) {
    Prepara(1, false);
    EXPECT_FALSE(notify->pnlAnexo->Visible());
    // Without the panel the message memo may grow to 378. With it the limit is 248, so the panel
    // takes 130 of that height.
    EXPECT_EQ(notify->meMensagens->maximumHeight(), 378);
    Prepara(1, true);
    EXPECT_TRUE(notify->pnlAnexo->Visible());
    EXPECT_EQ(notify->meMensagens->maximumHeight(), 248);
    // Preparing twice yields 3 rows, not 6.
    EXPECT_EQ(notify->qryDestinatario.RecordCount(), 3) << "preparing again starts the list afresh";
}

// ---- sending ---------------------------------------------------------------------------

TEST_F(Composer, SendsOneNotificationPerSelectedRecipientWithTheirTags) {
    Prepara();
    // The file's 5 bytes include a NUL, which the stored blob must give back unchanged. An entity
    // id of 0 sends the file with every recipient, so it is stored once per notification.
    ASSERT_TRUE(notify->adicionarAnexo(*Anexo(Arquivo("relatorio.pdf", std::string("PDF\0x", 5)), 0), 0));
    // With entity 8 unselected, only 7 and 9 get notifications.
    Muda(8, "SELECIONADO", 0);
    Muda(7, "EMAIL", "FIN@Sete.com.br;cobranca@sete.com.br"); // known, in another case
    // This value is typed with mixed case and a CR LF between the two addresses; both are stored
    // split, lower-cased and without the line break.
    Muda(9, "EMAIL", "Contato@Nove.com.br;\r\noutro@nove.com.br");

    ScriptedResponder dialogs;
    // Answers are given in the order they are scripted: the composer's own modal run, the
    // confirmation answered yes, then the success warning.
    dialogs
        .Modal<TF_Notify>([](TF_Notify& f) {
            FormDriver d(f);
            d.Type("edtAssunto", "Boletos de <CLIENTE_RAZAO_SOCIAL>");
            // The placeholder is typed in lower case and still matches the upper-case tag.
            d.Type("meMensagens", "Anexos: <lista_anexo>");
            d.Click("btnEnviar");
            // Returning mrNone leaves the closing to the form itself, which ends with mrCancel
            // after a successful send.
            return mrNone;
        })
        .Message(MsgDlgType::Confirmation, "Deseja Enviar as Notificações?", mrYes)
        .Message(MsgDlgType::Warning, "Notificações Geradas com Sucesso!");
    EXPECT_EQ(notify->ShowModal(), mrCancel) << "the composer closes itself";

    EXPECT_EQ(One("SELECT GROUP_CONCAT(CHAVE, ',') FROM (SELECT CHAVE FROM ZANTO.NOTIFICACAO ORDER BY 1)"),
              "7,9");
    // For key 9, the subject tag becomes that entity's company name and the message tag becomes
    // the attachment name. The sender is process 1's default, and the table and process id come
    // from Prepara.
    EXPECT_EQ(One("SELECT ASSUNTO || '|' || MENSAGEM || '|' || REMETENTE || '|' || TABELA || '|' || "
                  "ID_PROCESSO_NOTIFICACAO FROM ZANTO.NOTIFICACAO WHERE CHAVE = '9'"),
              "Boletos de Cliente Nove ME|Anexos: relatorio.pdf|cobranca@zanto.com.br|ZANTO_VEN.ENTIDADE|1");
    EXPECT_EQ(One("SELECT ASSUNTO FROM ZANTO.NOTIFICACAO WHERE CHAVE = '7'"), "Boletos de Cliente Sete Ltda");
    // The single attachment is stored once for each of the two notifications, so there are 2 rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO A JOIN ZANTO.NOTIFICACAO N "
                    "ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO WHERE A.NOME_ARQUIVO = 'relatorio.pdf'"),
              2);
    // ROWID 1 is the first attachment row stored, and it reads back all 5 bytes, NUL included.
    EXPECT_EQ(One("SELECT ANEXO FROM ZANTO.NOTIFICACAO_ANEXO WHERE ROWID = 1"), std::string("PDF\0x", 5));

    // Entity 7 still has its three fixture addresses, because the typed list differs only in case
    // from known ones.
    EXPECT_EQ(Enderecos(7), 3) << "an address known in another case is not learned again";
    // Both typed addresses of entity 9 are learned with type FI, process 1's type.
    EXPECT_EQ(One("SELECT GROUP_CONCAT(TIPO_MAIL || ':' || EMAIL, ',') FROM (SELECT TIPO_MAIL, EMAIL FROM "
                  "ZANTO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9 ORDER BY ID_ENTIDADE_EMAIL)"),
              "FI:contato@nove.com.br,FI:outro@nove.com.br")
        << "typed addresses are learned in lower case, line breaks dropped";
}

struct Aprendizado {
    const char* nome;
    double processo;
    const char* tipo;
};
void PrintTo(const Aprendizado& p, std::ostream* os) { *os << p.nome; }

class ComposerLearns : public Composer, public ::testing::WithParamInterface<Aprendizado> {};

// Only entity 9 stays selected, and it gets one new address. Its learned type follows the process:
// 1 gives FI, 2 gives CP, and 3, which has no process row, gives PE.
TEST_P(ComposerLearns, TypedAddressesWithTheProcessType) {
    Prepara(GetParam().processo);
    Muda(7, "SELECIONADO", 0);
    Muda(8, "SELECIONADO", 0);
    Muda(9, "EMAIL", "novo@nove.com.br");
    notify->edtAssunto->SetText("Assunto");
    notify->meMensagens->SetText("Mensagem");
    ScriptedResponder dialogs;
    dialogs.Message("Deseja Enviar as Notificações?", mrYes).Message("Notificações Geradas com Sucesso!");
    notify->btnEnviarClick(nullptr);
    EXPECT_EQ(One("SELECT TIPO_MAIL FROM ZANTO_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'novo@nove.com.br'"),
              GetParam().tipo);
    // Count parses the single value One returns, here the smallest id. Learned rows get ids of at
    // least 1001, above the fixture's ids 1 to 6.
    EXPECT_GE(Count("SELECT MIN(ID_ENTIDADE_EMAIL) FROM ZANTO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9"),
              1001);
}

INSTANTIATE_TEST_SUITE_P(Tipos, ComposerLearns,
                         ::testing::Values(Aprendizado{"Financeiro", 1, "FI"},
                                           Aprendizado{"Compras", 2, "CP"}, Aprendizado{"Outro", 3, "PE"}),
                         [](const auto& linha) { return std::string(linha.param.nome); });

// A refusal: the composer stays open with what the user wrote, nothing is
// written, nothing learned.
struct Recusa {
    const char* nome;
    // The case's change is applied after the base text and selection are set, so each case breaks
    // exactly one thing.
    std::function<void(Composer&)> prepara;
    const char* aviso;
};
void PrintTo(const Recusa& p, std::ostream* os) { *os << p.nome; }

class ComposerRefuses : public Composer, public ::testing::WithParamInterface<Recusa> {};

TEST_P(ComposerRefuses, KeepsTheComposerOpenWithTheUsersText) {
    Prepara();
    // Entity 9 is unselected, so the checks run over entities 7 and 8 only.
    Muda(9, "SELECIONADO", 0);
    notify->edtAssunto->SetText("Boletos <CLIENTE_RAZAO_SOCIAL>");
    notify->meMensagens->SetText("Segue o boleto.");
    GetParam().prepara(*this);
    // The snapshot is taken after the change, so the test compares against exactly what the user
    // had when pressing send.
    const std::string assunto = notify->edtAssunto->Text(), mensagem = notify->meMensagens->Text();
    const auto enderecos = Coluna("EMAIL");
    // The total number of known addresses is kept to prove that a refused send learns nothing.
    const auto enderecosConhecidos = Count("SELECT COUNT(*) FROM ZANTO_VEN.ENTIDADE_EMAIL");

    ScriptedResponder dialogs;
    dialogs.Modal<TF_Notify>([&](TF_Notify& f) {
        FormDriver(f).Click("btnEnviar");
        EXPECT_FALSE(f.ModalEnded()) << "the composer stays open";
        EXPECT_EQ(f.edtAssunto->Text(), assunto);
        EXPECT_EQ(f.meMensagens->Text(), mensagem);
        EXPECT_EQ(Coluna("EMAIL"), enderecos);
        // The refused send leaves the composer open, so the scripted run closes it with mrCancel.
        return mrCancel;
    });
    dialogs.Message(MsgDlgType::Confirmation, "Deseja Enviar as Notificações?", mrYes);
    dialogs.Message(MsgDlgType::Warning, GetParam().aviso);
    notify->ShowModal();
    // Verify checks that every scripted answer was used, so the expected warning really appeared.
    dialogs.Verify();

    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZANTO_VEN.ENTIDADE_EMAIL"), enderecosConhecidos);
}

// Missing message, sender or subject is reported for entity 7, the first selected row. An address
// fault names the entity whose row holds it. A lone blank counts as no address, one bad piece of a
// ';' list fails the whole row, and a list ending in ';' is refused as invalid. Unselecting every
// row gives its own warning.
INSTANTIATE_TEST_SUITE_P(
    Checks, ComposerRefuses,
    ::testing::Values(
        Recusa{"NoMessage", [](Composer& c) { c.notify->meMensagens->SetText("  "); },
               "É Necessário Informar uma Mensagem para a Entidade: 7 - Cliente Sete Ltda!"},
        Recusa{"NoSender", [](Composer& c) { c.notify->cmbRemetente->SetKeyValue(Variant()); },
               "É Necessário Informar o Remetente para a Entidade: 7 - Cliente Sete Ltda!"},
        Recusa{"NoSubject", [](Composer& c) { c.notify->edtAssunto->SetText(""); },
               "É Necessário Informar o Assunto para a Entidade: 7 - Cliente Sete Ltda!"},
        Recusa{"SecondWithoutAddress", [](Composer& c) { c.Muda(8, "EMAIL", " "); },
               "É Necessário informar o Email para a Entidade: 8 - Cliente Oito SA!"},
        Recusa{"InvalidAddress", [](Composer& c) { c.Muda(8, "EMAIL", "fin.@oito.com.br"); },
               "Email Inválido para a Entidade: 8 - Cliente Oito SA!"},
        Recusa{"InvalidPieceOfAList", [](Composer& c) { c.Muda(7, "EMAIL", "fin@sete.com.br;fin@sete"); },
               "Email Inválido para a Entidade: 7 - Cliente Sete Ltda!"},
        Recusa{"ListEndingInSemicolon", [](Composer& c) { c.Muda(8, "EMAIL", "fin@oito.com.br;"); },
               "Email Inválido para a Entidade: 8 - Cliente Oito SA!"},
        Recusa{"NoRecipientSelected", [](Composer& c) { c.notify->b_DesmarcarTodosClick(nullptr); },
               "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."}),
    [](const auto& linha) { return std::string(linha.param.nome); });

TEST_F(Composer, NoAnswerSendsNothing) {
    Prepara();
    notify->edtAssunto->SetText("Assunto");
    notify->meMensagens->SetText("Mensagem");
    ScriptedResponder dialogs;
    // Answering no at the confirmation stores nothing, and no later dialog is scripted.
    dialogs.Message("Deseja Enviar as Notificações?", mrNo);
    notify->btnEnviarClick(nullptr);
    EXPECT_EQ(Notificacoes(), 0);
}

TEST_F(Composer, AFailedNotificationWithholdsTheSuccessMessage) {
    Prepara();
    Muda(9, "SELECIONADO", 0);
    notify->edtAssunto->SetText("Assunto");
    notify->meMensagens->SetText("Mensagem");
    // The trigger aborts only the insert for key 8, so key 7's notification is written first and
    // stays.
    Exec("CREATE TRIGGER ZANTO.TR_RECUSA_OITO BEFORE INSERT ON NOTIFICACAO WHEN NEW.CHAVE = '8' "
         "BEGIN SELECT RAISE(ABORT, 'caixa cheia'); END");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Notify>([](TF_Notify& f) {
        FormDriver(f).Click("btnEnviar");
        return mrNone;
    });
    dialogs.Message("Deseja Enviar as Notificações?", mrYes)
        .Message(MsgDlgType::Error, "Erro ao gerar Notificação. Erro: ");
    EXPECT_EQ(notify->ShowModal(), mrCancel)
        << "what was stored stays stored: the composer closes so it is not queued twice";
    EXPECT_EQ(One("SELECT GROUP_CONCAT(CHAVE, ',') FROM ZANTO.NOTIFICACAO"), "7");
    EXPECT_NE(dialogs.Log().back().find("caixa cheia"), std::string::npos);
}

TEST_F(Composer, AnErrorBeforeStoringKeepsTheComposerOpen) {
    Prepara();
    notify->edtAssunto->SetText("Assunto");
    notify->meMensagens->SetText("Mensagem");
    Muda(9, "EMAIL", "nove@nove.com.br");
    // Removing this row makes fetching a new notification id fail. The failure comes before any
    // insert, so the warning names the sequence and the composer stays open.
    Exec("DELETE FROM main.ORA_SEQUENCE WHERE NAME = 'ZANTO.SQ_NOTIFICACAO'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Notify>([](TF_Notify& f) {
        FormDriver(f).Click("btnEnviar");
        EXPECT_FALSE(f.ModalEnded());
        return mrCancel;
    });
    dialogs.Message("Deseja Enviar as Notificações?", mrYes)
        .Message(MsgDlgType::Warning, "Erro: Sequence ZANTO.SQ_NOTIFICACAO não existe!");
    EXPECT_EQ(notify->ShowModal(), mrCancel);
    EXPECT_EQ(Notificacoes(), 0);
}

// ---- selection -------------------------------------------------------------------------

TEST_F(Composer, SelectionButtonsWorkOnEveryRow) {
    Prepara();
    // The start state is 7 and 9 selected and 8 not. Inversion flips every row, giving only 8
    // selected.
    Muda(8, "SELECIONADO", 0);
    using M = std::map<int, std::string>;
    notify->b_InverterSelecaoClick(nullptr);
    EXPECT_EQ(Coluna("SELECIONADO"), (M{{7, "0"}, {8, "1"}, {9, "0"}}));
    EXPECT_TRUE(notify->ExisteDestinatarioSelecionado());
    notify->b_SelecionarTodosClick(nullptr);
    EXPECT_EQ(Coluna("SELECIONADO"), (M{{7, "1"}, {8, "1"}, {9, "1"}}));
    notify->b_DesmarcarTodosClick(nullptr);
    EXPECT_EQ(Coluna("SELECIONADO"), (M{{7, "0"}, {8, "0"}, {9, "0"}}));
    EXPECT_FALSE(notify->ExisteDestinatarioSelecionado());
    // The four fixture ENTIDADE rows are unchanged after all three buttons.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZANTO_VEN.ENTIDADE"), 4) << "the recipient rows are never written";
}

// ---- attachments -----------------------------------------------------------------------

TEST_F(Composer, ADuplicateAttachmentNameIsRefusedWithoutRegardToCase) {
    Prepara();
    EXPECT_TRUE(notify->adicionarAnexo(*Anexo(Arquivo("Boleto.pdf", "a"), 0), 0));
    // The second file sits in a subfolder and has an upper-case name. It is still refused as a
    // duplicate, since the comparison is by name and ignores case.
    std::filesystem::create_directories(pasta / "outra");
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Warning,
                    "ATENÇÃO: O Arquivo \" BOLETO.PDF\" já foi anexado. Por favor verifique.");
    EXPECT_FALSE(notify->adicionarAnexo(*Anexo(Arquivo("outra/BOLETO.PDF", "b"), 0), 0));
    EXPECT_EQ(notify->listaAnexos.Count(), 1);
    // Removal by a lower-case name also finds the upper-case entry.
    notify->removerAnexo("boleto.pdf");
    EXPECT_EQ(notify->listaAnexos.Count(), 0);
}

TEST_F(Composer, TheUserAttachesOpensAndRemovesFiles) {
    Prepara();
    const std::string dado = Arquivo("dado.pdf", "abc"),
                      escolhido = Arquivo("escolhido.txt", std::string(2048, 'x'));
    notify->adicionarAnexo(*Anexo(dado, 0), 0);
    // The recording shell captures open requests instead of launching anything; ScopedShell
    // installs it for this test only.
    io::RecordingShell shell;
    io::ScopedShell useShell(shell);

    ScriptedResponder dialogs;
    dialogs.Modal<TF_Notify>([&](TF_Notify& f) {
        FormDriver d(f);
        EXPECT_EQ(f.lvAnexos->Count(), 1) << "the attachments given before the show are listed";
        EXPECT_EQ(f.lvAnexos->SubItem(0, 0), "3 bytes");
        d.Click("btnAnexarArquivo");
        EXPECT_EQ(f.lvAnexos->Count(), 2);
        EXPECT_EQ(f.lvAnexos->Caption(1), "escolhido.txt");
        EXPECT_EQ(f.lvAnexos->SubItem(1, 0), "2 Kb");
        d.Click("btnRemoverAnexo"); // nothing selected: nothing happens
        EXPECT_EQ(f.listaAnexos.Count(), 2);
        f.lvAnexos->SetSelectedIndex(1);
        // A double click opens the selected file through the shell; this is the single "open" call
        // checked after the run.
        d.DoubleClick("lvAnexos");
        f.lvAnexos->SetSelectedIndex(0);
        // Removing the selected index 0 drops dado, leaving escolhido as the only attachment.
        d.Click("btnRemoverAnexo");
        EXPECT_EQ(f.lvAnexos->Count(), 1);
        EXPECT_EQ(f.listaAnexos.Count(), 1);
        EXPECT_EQ(f.listaAnexos[0].chave, "escolhido.txt");
        return mrCancel;
    });
    // This scripted answer serves the file dialog that btnAnexarArquivo raises inside the modal
    // run.
    dialogs.OpenFile(escolhido);
    notify->ShowModal();

    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    EXPECT_EQ(shell.calls[0].path, escolhido);
    EXPECT_EQ(notify->listaAnexos[0].objeto->idEntidade.toInt(), 0)
        << "a file the user adds goes to everyone";
}

// ---- lookups ---------------------------------------------------------------------------

TEST_F(Composer, ATemplateGivesTheSubjectAndAppendsItsMessage) {
    Prepara();
    notify->meMensagens->SetText("Olá.");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& p) {
        // Process 1 has templates 10 and 11; template 20 belongs to process 2 and is not listed.
        EXPECT_EQ(p.Query.RecordCount(), 2) << "the templates of the process only";
        EXPECT_TRUE(p.Query.Locate("Código", {10.0}));
        FormDriver(p).Click("B_OK");
        return mrNone;
    });
    notify->btnLocalizarAssuntoClick(nullptr);
    EXPECT_EQ(notify->edtAssunto->Text(), "Boleto de <CLIENTE_RAZAO_SOCIAL>");
    // The template's message holds a line break, so it adds two lines after the existing "Olá.".
    EXPECT_EQ(notify->meMensagens->Lines().ToVector(),
              (std::vector<std::string>{"Olá.", "Prezado cliente,", "segue o boleto."}));

    // A cancelled lookup leaves both the subject and the message as they were.
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2&) { return mrCancel; });
    notify->btnLocalizarAssuntoClick(nullptr);
    EXPECT_EQ(notify->edtAssunto->Text(), "Boleto de <CLIENTE_RAZAO_SOCIAL>") << "a cancel changes nothing";
}

TEST_F(Composer, AnotherAddressOfTheEntityIsAppended) {
    Prepara();
    ASSERT_TRUE(notify->qryDestinatario.Locate("ID_ENTIDADE", {8.0}));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& p) {
        // Entity 8 has one address of process 1's type and one with no type. Only the one with no
        // type is offered, shown as "Pessoal".
        EXPECT_EQ(p.Query.RecordCount(), 1) << "the addresses of another type than the process's";
        EXPECT_EQ(p.Query.FieldByName("Tipo de Email").AsString(), "Pessoal");
        FormDriver(p).Click("B_OK");
        return mrNone;
    });
    notify->btnEmailDestinatarioClick(nullptr);
    // The picked address is appended to the existing one with ';'.
    EXPECT_EQ(Coluna("EMAIL")[8], "fin@oito.com.br;geral@oito.com.br");

    ASSERT_TRUE(notify->qryDestinatario.Locate("ID_ENTIDADE", {9.0}));
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& p) {
        // Entity 9 has no addresses, so the lookup is empty; cancelling it leaves the column at
        // "".
        EXPECT_TRUE(p.Query.IsEmpty());
        return mrCancel;
    });
    notify->btnEmailDestinatarioClick(nullptr);
    EXPECT_EQ(Coluna("EMAIL")[9], "");
}

// ---- what the user sees ---------------------------------------------------------------

TEST_F(Composer, PictureAndTextsInTheThreeLanguages) {
    Prepara();
    notify->adicionarAnexo(*Anexo(Arquivo("boleto.pdf", "pdf"), 0), 0);
    struct Idioma {
        int idioma;
        const char *enviar, *destinatarios, *coluna;
    };
    const Idioma idiomas[] = {{LanguagePortuguese, "&Enviar", "Destinatários", "Razão Social"},
                              {LanguageSpanish, "&Enviar", "Destinatarios", "Razón social"},
                              {LanguageEnglish, "&Send", "Recipients", "Company name"}};
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Notify>([&](TF_Notify& f) {
        for (const Idioma& i : idiomas) {
            SetLanguage(i.idioma);
            EXPECT_EQ(f.btnEnviar->Caption(), i.enviar);
            EXPECT_EQ(f.gbDestinatarios->Caption(), i.destinatarios);
            // TableTitle(2) is the company-name column; its caption follows the language like the
            // button and group box.
            EXPECT_EQ(f.cxGridDestinatarioDBTableView1->TableTitle(2).toStdString(), i.coluna);
        }
        // The language is set back to Portuguese before the picture, so the screenshot always
        // shows the Portuguese texts.
        SetLanguage(LanguagePortuguese);
        zanto::testing::Foto(f, "TF_Notify");
        return mrCancel;
    });
    notify->ShowModal();
}

} // namespace
} // namespace zanto::shell
