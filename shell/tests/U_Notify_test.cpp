// The notification queue without its screen: the size text, the address
// check, the placeholders, and notificar as the slip engine calls it on a
// composer that is never shown.
#include "U_Notify_fixture.h"

#include "platform/core/format.h"
#include "platform/ui/testing/scripted_responder.h"

#include <cstdint>

namespace zanto::shell {
namespace {

using testing::ScriptedResponder;

// ---- the size text -------------------------------------------------------------------

struct Tamanho {
    const char* nome;
    std::int64_t bytes;
    const char* texto;
};
void PrintTo(const Tamanho& p, std::ostream* os) { *os << p.nome; }

class TamanhoTexto : public ::testing::TestWithParam<Tamanho> {};

TEST_P(TamanhoTexto, ShowsTheUnitOfItsRange) {
    EXPECT_EQ(TF_Notify::FormataTamanhoArquivo(GetParam().bytes), GetParam().texto);
}

constexpr std::int64_t KB = 1024, MB = 1024 * KB, GB = 1024 * MB;

// Up to 1024 bytes stays in bytes; one byte more switches to Kb. Values show at most two decimals
// with a comma: 1300 / 1024 = 1.2695 gives "1,27 Kb", and 1536 gives "1,5 Kb". Exactly 1 MB still
// reads "1024 Kb", exactly 1 GB reads "1024 Mb", and -1 reads "-1 bytes".
INSTANTIATE_TEST_SUITE_P(Faixas, TamanhoTexto,
                         ::testing::Values(Tamanho{"NoFile", -1, "-1 bytes"}, Tamanho{"Empty", 0, "0 bytes"},
                                           Tamanho{"OneKbIsBytes", KB, "1024 bytes"},
                                           Tamanho{"OneByteMoreIsKb", KB + 1, "1 Kb"},
                                           Tamanho{"DecimalComma", KB + KB / 2, "1,5 Kb"},
                                           Tamanho{"TwoDecimalsAtMost", 1300, "1,27 Kb"},
                                           Tamanho{"OneMbIsKb", MB, "1024 Kb"}, Tamanho{"Mb", MB + 1, "1 Mb"},
                                           Tamanho{"OneGbIsMb", GB, "1024 Mb"},
                                           Tamanho{"Gb", 5 * GB / 2, "2,5 Gb"}),
                         [](const auto& linha) { return std::string(linha.param.nome); });

TEST_F(NotifyDb, TheSizeTextOfAFileReadsItsBytes) {
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(Arquivo("a.txt", std::string(1024, 'x'))), "1024 bytes");
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(Arquivo("b.txt", std::string(1025, 'x'))), "1 Kb");
    // A missing file and a folder both give -1.
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes((pasta / "nada.txt").string()), -1);
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes(pasta.string()), -1) << "a folder is no file";
}

// ---- addresses -------------------------------------------------------------------------

struct Endereco {
    const char* nome;
    const char* email;
    bool valido;
};
void PrintTo(const Endereco& p, std::ostream* os) { *os << p.nome; }

class EmailValido : public ::testing::TestWithParam<Endereco> {};

TEST_P(EmailValido, AcceptsOrRefuses) {
    EXPECT_EQ(TF_Notify::EmailValido(GetParam().email), GetParam().valido);
}

// Eight characters pass while seven fail, and blanks inside the address are accepted. Exactly one
// @ and at least one dot are needed, with no dot beside the @ or at either end, and no leading @.
// Accented letters, ';', superscripts, '/' and brackets are refused.
INSTANTIATE_TEST_SUITE_P(
    Regras, EmailValido,
    ::testing::Values(
        Endereco{"Plain", "fin@sete.com.br", true}, Endereco{"EightCharacters", "ab@cd.ef", true},
        Endereco{"BlanksAreNotRefused", "jo ao@sete.com", true},
        Endereco{"SevenCharacters", "a@cd.ef", false},
        Endereco{"AccentedCountsCharactersNotBytes", "joã@c.br", false},
        Endereco{"NoAt", "financeiro.sete.com", false}, Endereco{"TwoAts", "fin@sete@com.br", false},
        Endereco{"NoDot", "financeiro@sete", false}, Endereco{"DotBeforeAt", "financeiro.@sete.com", false},
        Endereco{"DotAfterAt", "financeiro@.sete.com", false},
        Endereco{"StartsWithDot", ".financeiro@sete.com", false},
        Endereco{"EndsWithDot", "financeiro@sete.com.", false},
        Endereco{"StartsWithAt", "@financeiro.sete.com", false},
        Endereco{"CCedilla", "cobrança@sete.com", false}, Endereco{"UpperAccent", "JOÃO@sete.com", false},
        Endereco{"Semicolon", "fin@sete.com;", false}, Endereco{"Superscript", "fin²@sete.com", false},
        Endereco{"Slash", "fin/x@sete.com", false}, Endereco{"Brackets", "fin[1]@sete.com", false}),
    [](const auto& linha) { return std::string(linha.param.nome); });

// ---- placeholders ----------------------------------------------------------------------

TEST(SubstituiVariavelMensagem, ReplacesEveryOccurrenceWithoutRegardToCase) {
    TEntidade e;
    e.adicionarTag("<CLIENTE_RAZAO_SOCIAL>", "Cliente Sete");
    e.adicionarTag("<RAZÃO>", "ok");
    EXPECT_EQ(
        TF_Notify::SubstituiVariavelMensagem(e.ListaTags, "<cliente_razao_social>, <Cliente_Razao_Social>."),
        "Cliente Sete, Cliente Sete.");
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(e.ListaTags, "<razão>"), "ok")
        << "Latin-1 letters fold too";
}

TEST(SubstituiVariavelMensagem, AValueHoldingALaterPlaceholderIsReplacedInTurn) {
    TEntidade e;
    e.adicionarTag("<A>", "[<B>]");
    e.adicionarTag("<B>", "b");
    e.adicionarTag("<C>", "<A>");
    // Tags apply once each, in list order. "<A> <C>" becomes "[<B>] <C>", then "[b] <C>", then
    // "[b] <A>"; the <A> made by <C> stays, since <A> has already been applied.
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(e.ListaTags, "<A> <C>"), "[b] <A>")
        << "tags apply in list order: an earlier tag is not applied again";
}

TEST(SubstituiVariavelMensagem, ValuesAreTextsOfAnyKind) {
    TEntidade e;
    e.adicionarTag("<VALOR>", 1234.5);
    e.adicionarTag("<VAZIO>", Variant());
    e.adicionarTag(Variant(), "nada");
    // A number is written with a decimal comma (1234.5 becomes "1234,5"), and a null value becomes
    // "". A tag with a null name changes nothing.
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(e.ListaTags, "<VALOR>|<VAZIO>|"), "1234,5||");
}

TEST(SubstituiVariavelMensagem, TextsOfAnyKindPassThroughByteForByte) {
    TEntidade e;
    e.adicionarTag("<CLIENTE>", "O'Brien'); DELETE FROM ZANTO.NOTIFICACAO; --");
    e.adicionarTag("<EU>", "antes <EU> depois"); // its own placeholder: replaced once
    e.adicionarTag("<$1\\>", "x");
    // Bytes that are no UTF-8 (a Latin-1 "á", a cut sequence) stay as they are.
    const std::string latin1 = "Ol\xe1 \xc3 <cliente>";
    // Quotes and comment markers in a value are inserted unchanged, and the bytes around them are
    // not re-encoded.
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(e.ListaTags, latin1),
              "Ol\xe1 \xc3 O'Brien'); DELETE FROM ZANTO.NOTIFICACAO; --");
    // A value holding its own placeholder is replaced once, and "$1\" in a tag name matches
    // literally.
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(e.ListaTags, "<eu>|<$1\\>|\xff"),
              "antes <EU> depois|x|\xff");
    TEntidade latina;
    latina.adicionarTag("<A\xe7\xe3o>", "feito"); // a placeholder that is no UTF-8 either
    // The non-UTF-8 placeholder matches the text that differs only in its first letter's case, but
    // not the UTF-8 spelling.
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(latina.ListaTags, "<a\xe7\xe3o> <AÇÃO>"), "feito <AÇÃO>");
}

// ---- the engine path -------------------------------------------------------------------

class Engine : public NotifyDb {
public:
    void SetUp() override {
        NotifyDb::SetUp();
        // The composer is created but never shown; notificar runs on it directly.
        notify = Create<TF_Notify>(nullptr);
    }
    void TearDown() override {
        notify->Free();
        NotifyDb::TearDown();
    }

    // A notification about a receivable title, as the slip engine fills it.
    std::shared_ptr<TNotificacoes> Titulo(double chave, double entidade, const std::string& destinatario) {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = chave;
        n->tabela = "ZANTO_FIN.TITULO_RECEBER";
        n->remetente = "cobranca@zanto.com.br";
        n->destinatario = destinatario;
        n->assunto = "Boleto de <CLIENTE_RAZAO_SOCIAL>";
        n->mensagem = "Segue: <lista_anexo>.";
        n->nome = "Cliente";
        n->codigoEmpresa = 1;
        n->idProcesso = 1;
        n->Entidade->idEntidade = entidade;
        n->Entidade->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", "Cliente " + std::to_string(int(entidade)));
        n->Entidade->adicionarTag("<LISTA_ANEXO>", "");
        lista.Add(std::to_string(int(chave)), n);
        return n;
    }

    void Anexa(TNotificacoes& n, const std::string& path, const Variant& idEntidade) {
        auto a = Anexo(path, idEntidade);
        // Attachments are keyed by file name, the same key the composer test's duplicate check
        // uses.
        n.ListaAnexos.Add(a->nomeArquivo.toString(), a);
    }

    std::string Coluna(const std::string& coluna, const std::string& chave) {
        // With "COUNT(*)" as the column, this yields the number of notifications stored under that
        // key.
        return One("SELECT " + coluna + " FROM ZANTO.NOTIFICACAO WHERE CHAVE = '" + chave + "'");
    }
    std::string NomesAnexos(const std::string& chave) {
        return One(
            "SELECT GROUP_CONCAT(A.NOME_ARQUIVO, ',') FROM (SELECT A.NOME_ARQUIVO FROM "
            "ZANTO.NOTIFICACAO_ANEXO A JOIN ZANTO.NOTIFICACAO N ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO "
            "WHERE N.CHAVE = '" +
            chave + "' ORDER BY A.ID_NOTIFICACAO_ANEXO) A");
    }

    TF_Notify* notify = nullptr;
    TListaNotificacoes lista;
};

// The blob mixes NUL, high bytes, CR LF and other control bytes to show the attachment is stored
// byte for byte.
TEST_F(Engine, StoresOneRowWithItsAttachmentsByteForByte) {
    const std::string pdf("%PDF\0\xff\xfe\r\n\x1a fim", 14);
    auto n = Titulo(5001, 7, "fin@sete.com.br;cobranca@sete.com.br");
    // Both a null entity id and an id of 0 send the attachment with this notification.
    Anexa(*n, Arquivo("boleto_5001.pdf", pdf), Variant());
    Anexa(*n, Arquivo("nota.xml", "<nfe/>"), 0);

    EXPECT_TRUE(notify->notificar(lista));

    EXPECT_EQ(Notificacoes(), 1);
    // A stored row has type E, ENVIADO 0, the session user as creator, and the table, company and
    // process taken from the notification.
    EXPECT_EQ(
        Coluna("ID_PROCESSO_NOTIFICACAO || '|' || TIPO || '|' || ENVIADO || '|' || USUARIO_CRIACAO || '|' || "
               "TABELA || '|' || CODIGO_EMPRESA",
               "5001"),
        "1|E|0|ZANTO|ZANTO_FIN.TITULO_RECEBER|1");
    EXPECT_EQ(Coluna("REMETENTE", "5001"), "cobranca@zanto.com.br");
    EXPECT_EQ(Coluna("DESTINATARIO", "5001"), "fin@sete.com.br;cobranca@sete.com.br");
    EXPECT_EQ(Coluna("ASSUNTO", "5001"), "Boleto de Cliente 7");
    // The names are joined with "; " in the order the attachments were added.
    EXPECT_EQ(Coluna("MENSAGEM", "5001"), "Segue: boleto_5001.pdf; nota.xml.")
        << "the attachment list fills the placeholder written in lower case";
    EXPECT_NE(Coluna("DATA_CRIACAO", "5001"), "<null>");
    EXPECT_EQ(NomesAnexos("5001"), "boleto_5001.pdf,nota.xml");
    EXPECT_EQ(One("SELECT ANEXO FROM ZANTO.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'boleto_5001.pdf'"), pdf);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO A JOIN ZANTO.NOTIFICACAO N "
                    "ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO"),
              2);
}

TEST_F(Engine, AnAttachmentForOneEntityGoesOnlyWithItsNotification) {
    auto sete = Titulo(1, 7, "fin@sete.com.br");
    auto oito = Titulo(2, 8, "fin@oito.com.br");
    const std::string todos = Arquivo("todos.pdf", "T"), paraSete = Arquivo("sete.pdf", "7"),
                      paraOito = Arquivo("oito.pdf", "8");
    // Both notifications carry all three files; each is stored only where its entity id is 0 or
    // equals the notification's entity.
    for (auto* n : {sete.get(), oito.get()}) {
        Anexa(*n, todos, 0);
        Anexa(*n, paraSete, 7);
        // The text "8" matches entity 8 just like a number would.
        Anexa(*n, paraOito, "8"); // an id given as its text
    }

    EXPECT_TRUE(notify->notificar(lista));

    EXPECT_EQ(NomesAnexos("1"), "todos.pdf,sete.pdf");
    EXPECT_EQ(NomesAnexos("2"), "todos.pdf,oito.pdf");
    EXPECT_EQ(Coluna("MENSAGEM", "1"), "Segue: todos.pdf; sete.pdf.");
    EXPECT_EQ(Coluna("MENSAGEM", "2"), "Segue: todos.pdf; oito.pdf.");
}

TEST_F(Engine, WithoutAttachmentsTheRowStandsAlone) {
    auto n = Titulo(3, 9, "fin@nove.com.br");
    n->mensagem = "Sem anexo.";
    EXPECT_TRUE(notify->notificar(lista));
    EXPECT_EQ(Notificacoes(), 1);
    EXPECT_EQ(Anexos(), 0);
}

// A step that fails while one notification is stored.
struct Falha {
    const char* nome;
    std::function<void(Engine&, TNotificacoes&)> injeta;
};
void PrintTo(const Falha& p, std::ostream* os) { *os << p.nome; }

class EngineFailure : public Engine, public ::testing::WithParamInterface<Falha> {};

TEST_P(EngineFailure, LeavesNeitherTheNotificationNorAnyAttachmentAndGoesOn) {
    // Notification 1 is made to fail and notification 2 is good. notificar returns false and shows
    // the error prefix once, yet still stores 2.
    auto ruim = Titulo(1, 7, "fin@sete.com.br");
    auto boa = Titulo(2, 8, "fin@oito.com.br");
    Anexa(*ruim, Arquivo("primeiro.pdf", "1"), 0);
    GetParam().injeta(*this, *ruim);
    Anexa(*boa, Arquivo("bom.pdf", "ok"), 0);
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, "Erro ao gerar Notificação. Erro: ");

    EXPECT_FALSE(notify->notificar(lista));

    EXPECT_EQ(Coluna("COUNT(*)", "1"), "0");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO <> 'bom.pdf'"), 0);
    EXPECT_EQ(Coluna("COUNT(*)", "2"), "1") << "the next notification is stored";
    EXPECT_EQ(NomesAnexos("2"), "bom.pdf");
}

INSTANTIATE_TEST_SUITE_P(
    Passos, EngineFailure,
    ::testing::Values(
        Falha{"MissingFile",
              [](Engine& e, TNotificacoes& n) { e.Anexa(n, (e.pasta / "sumiu.pdf").string(), 0); }},
        Falha{"FolderInsteadOfFile", [](Engine& e, TNotificacoes& n) { e.Anexa(n, e.pasta.string(), 0); }},
        Falha{"AttachmentInsertFails",
              [](Engine& e, TNotificacoes& n) {
                  // The file exists, so only the trigger makes this insert fail.
                  e.Anexa(n, e.Arquivo("recusado.pdf", "x"), 0);
                  e.Exec("CREATE TRIGGER ZANTO.TR_RECUSA_ANEXO BEFORE INSERT ON NOTIFICACAO_ANEXO "
                         "WHEN NEW.NOME_ARQUIVO = 'recusado.pdf' "
                         "BEGIN SELECT RAISE(ABORT, 'anexo recusado'); END");
              }},
        Falha{"NotificationInsertFails",
              [](Engine& e, TNotificacoes&) {
                  e.Exec("CREATE TRIGGER ZANTO.TR_RECUSA_NOTIFICACAO BEFORE INSERT ON NOTIFICACAO "
                         "WHEN NEW.CHAVE = '1' BEGIN SELECT RAISE(ABORT, 'recusada'); END");
              }}),
    [](const auto& linha) { return std::string(linha.param.nome); });

TEST_F(Engine, TextsThatLookLikeSqlAreStoredAsTheyAre) {
    // Quotes, a statement separator, comment openers and a named-parameter marker all reach the
    // columns exactly as written.
    const std::string hostil = "x'); DELETE FROM ZANTO.NOTIFICACAO; -- \\' || :CHAVE /*";
    auto n = Titulo(6, 7, "fin@sete.com.br");
    n->remetente = "cobranca@zanto.com.br";
    n->assunto = hostil + " <CLIENTE_RAZAO_SOCIAL>";
    n->mensagem = "<LISTA_ANEXO>";
    n->tabela = "ZANTO_FIN.TITULO_RECEBER'--";
    n->Entidade->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", hostil);
    Anexa(*n, Arquivo("a'b;--.pdf", "q"), 0);

    EXPECT_TRUE(notify->notificar(lista));
    EXPECT_EQ(Notificacoes(), 1);
    EXPECT_EQ(Coluna("ASSUNTO", "6"), hostil + " Cliente 7");
    EXPECT_EQ(Coluna("TABELA", "6"), "ZANTO_FIN.TITULO_RECEBER'--");
    EXPECT_EQ(Coluna("MENSAGEM", "6"), "a'b;--.pdf");
    EXPECT_EQ(NomesAnexos("6"), "a'b;--.pdf");
}

// Whoever sends the queue writes each attachment under its stored name: a
// folder in it must not reach the table.
TEST_F(Engine, AttachmentNamesAreStoredWithoutTheirFolders) {
    auto n = Titulo(7, 7, "fin@sete.com.br");
    n->mensagem = "<LISTA_ANEXO>";
    const std::string bytes = Arquivo("boleto.pdf", "pdf");
    for (const char* nome : {"../../etc/cron.d/boleto.pdf", "C:\\Temp\\..\\nota.xml", "/tmp/x/recibo.txt"}) {
        auto a = Anexo(bytes, 0);
        a->nomeArquivo = nome;
        n->ListaAnexos.Add(nome, a);
    }

    EXPECT_TRUE(notify->notificar(lista));
    EXPECT_EQ(NomesAnexos("7"), "boleto.pdf,nota.xml,recibo.txt");
    EXPECT_EQ(Coluna("MENSAGEM", "7"), "boleto.pdf; nota.xml; recibo.txt");
}

struct NomeRuim {
    const char* nome;
    std::string arquivo;
};
void PrintTo(const NomeRuim& p, std::ostream* os) { *os << p.nome; }

class EngineNomeRuim : public Engine, public ::testing::WithParamInterface<NomeRuim> {};

// A name with no file part, "..", only blanks, a line break or an embedded NUL fails its
// notification with the named message. Notification 2 still stores its one attachment.
TEST_P(EngineNomeRuim, FailsItsNotificationAndTheNextGoesOn) {
    auto ruim = Titulo(1, 7, "fin@sete.com.br");
    auto a = Anexo(Arquivo("certo.pdf", "1"), 0);
    a->nomeArquivo = GetParam().arquivo;
    ruim->ListaAnexos.Add(GetParam().arquivo, a);
    auto boa = Titulo(2, 8, "fin@oito.com.br");
    Anexa(*boa, Arquivo("bom.pdf", "ok"), 0);
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error,
                    "Erro ao gerar Notificação. Erro: Nome de arquivo inválido para o anexo");

    EXPECT_FALSE(notify->notificar(lista));
    EXPECT_EQ(Coluna("COUNT(*)", "1"), "0");
    EXPECT_EQ(NomesAnexos("2"), "bom.pdf");
    EXPECT_EQ(Anexos(), 1);
}

INSTANTIATE_TEST_SUITE_P(Nomes, EngineNomeRuim,
                         ::testing::Values(NomeRuim{"OnlyAFolder", "pasta/"}, NomeRuim{"DotDot", "a/.."},
                                           NomeRuim{"Blank", "  "},
                                           NomeRuim{"LineBreak", "boleto.pdf\r\nBcc: todos@zanto.com.br"},
                                           NomeRuim{"Nul", std::string("boleto.pdf\0.exe", 14)}),
                         [](const auto& linha) { return std::string(linha.param.nome); });

// Inside the caller's transaction the block's COMMIT is the caller's to make:
// the notification goes with the caller's commit or rollback.
TEST_F(Engine, InsideTheCallersTransactionTheCallerDecides) {
    // Both rounds start from empty notification tables and leave the bank row deleted, so each
    // round's counts stand alone.
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "the caller commits" : "the caller rolls back");
        Exec("DELETE FROM ZANTO.NOTIFICACAO_ANEXO");
        Exec("DELETE FROM ZANTO.NOTIFICACAO");
        db->StartTransaction();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'antes')");
        lista.Clear();
        auto n = Titulo(4, 7, "fin@sete.com.br");
        Anexa(*n, Arquivo("boleto.pdf", "pdf"), 0);

        // notificar inside an open transaction leaves it open. The notification, its attachment
        // and the caller's own insert all follow the caller's commit or rollback.
        EXPECT_TRUE(notify->notificar(lista));
        EXPECT_TRUE(db->InTransaction()) << "the caller's transaction goes on";
        if (confirma)
            db->Commit();
        else
            db->Rollback();

        EXPECT_EQ(Notificacoes(), confirma ? 1 : 0);
        EXPECT_EQ(Anexos(), confirma ? 1 : 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 999"), confirma ? 1 : 0);
        Exec("DELETE FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 999");
    }
}

TEST_F(Engine, AFailedBlockLeavesTheCallersPendingWorkAlone) {
    // The caller's insert is still pending when the block fails; the transaction stays open for
    // the caller to end.
    db->StartTransaction();
    Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (997, 'pendente')");
    auto n = Titulo(5, 7, "fin@sete.com.br");
    Anexa(*n, Arquivo("recusado.pdf", "x"), 0);
    Exec("CREATE TRIGGER ZANTO.TR_RECUSA BEFORE INSERT ON NOTIFICACAO_ANEXO BEGIN SELECT RAISE(ABORT, "
         "'nao'); END");
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, "Erro ao gerar Notificação. Erro: ");

    EXPECT_FALSE(notify->notificar(lista));
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    // After the caller's rollback, neither the pending bank row nor any notification remains.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 997"), 0);
    EXPECT_EQ(Notificacoes(), 0);
}

} // namespace
} // namespace zanto::shell
