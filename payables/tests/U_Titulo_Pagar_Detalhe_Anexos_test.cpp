// A payable title's attachments driven through their screen over the list
// the record screen holds (PreparaAnexosTituloPagar) on title 1: added with
// the file's bytes, refused without file or description, a description-only
// change keeping the content, a new file replacing both, a file gone at the
// save rolling the row back, deleted, opened through the recording shell;
// and the purchase invoice's attachments of the four sources.
#include "T_PagarFixture.h"

#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "hostdb/testing/fixture.h"
#include "platform/io/shell.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/screenshot.h"
#include "shell/U_FuncoesGerais.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace zanto::payables {
namespace {

namespace fs = std::filesystem;
using testing::FormDriver;
using testing::ScriptedResponder;

using zanto::testing::Foto;

// Reads the whole file as raw bytes, with no newline translation. A path that cannot be opened
// yields an empty string.
std::string LeAnexoDoDisco(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The fixture routes uncaught exceptions into erros_, so each test can assert that none escaped.
// It also prepares q_ and upd_ for the attachment screen and opens q_ on title 1.
class AnexosPagar : public PagarDb {
protected:
    AnexosPagar() : pasta_("zanto-anexos-pagar") {}
    void SetUp() override {
        PagarDb::SetUp();
        // The previous handler is saved so TearDown can put it back, keeping the hook from leaking
        // into other tests.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        // Reabre runs only after the query and the update object are prepared.
        PreparaAnexosTituloPagar(q_, upd_, [] { return Variant(1); });
        Reabre();
        tela_ = Create<TF_Titulo_Pagar_Detalhe_Anexos>(nullptr);
    }
    // Teardown runs in the reverse order of SetUp: free the screen, restore the handler, then tear
    // down the database.
    void TearDown() override {
        tela_->Free();
        Application()->OnException = antes_;
        PagarDb::TearDown();
    }
    // The query is reopened so rows inserted by direct SQL become visible to the screen.
    void Reabre() {
        q_.Close();
        q_.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(1);
        q_.Open();
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before its path is returned.
    std::string Arquivo(const std::string& nome, const std::string& bytes) {
        const std::string caminho = (pasta_ / nome).string();
        std::ofstream(caminho, std::ios::binary) << bytes;
        return caminho;
    }
    std::string Guardado(long long id) {
        return Text("SELECT NOME_ARQUIVO || '|' || DESCRICAO || '|' || HEX(ARQUIVO) FROM "
                    "ZANTO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = " +
                    std::to_string(id));
    }
    // Produces uppercase hex to match SQLite's HEX(). For example, bytes 0x01 0xFE give "01FE".
    // Going through unsigned char keeps bytes above 0x7F from shifting as negative values.
    static std::string Hex(const std::string& s) {
        static const char* d = "0123456789ABCDEF";
        std::string h;
        for (unsigned char c : s)
            h += {d[c >> 4], d[c & 15]};
        return h;
    }
    // Counts rows across all titles, not only title 1.
    long long Anexos() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_ANEXOS"); }

    zanto::testing::ScratchFolder pasta_;
    TQuery q_{"Data_Base", "Q_TituloPagarAnexos"};
    TUpdateSQL upd_{"UPD_TituloPagarAnexos"};
    TF_Titulo_Pagar_Detalhe_Anexos* tela_ = nullptr;
    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    ScriptedResponder dialogs;
};

// The modal callback runs when NovoRegistro at the end shows the screen. Each expected message is
// queued just before the click that raises it, so a refusal out of order fails the test.
TEST_F(AnexosPagar, AddedWithItsBytesAfterTheFileAndDescriptionChecks) {
    // The explicit length of 16 keeps the embedded NUL and the 0xFE byte. A C-string literal would
    // stop at the NUL after 9 characters, so the stored bytes prove the content goes in as binary.
    const std::string bytes("%PDF-1.4\0\x01\xfe nota", 16);
    const std::string caminho = Arquivo("nota 4501.pdf", bytes);
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
        FormDriver d(f);
        // Neither: the file's message first.
        dialogs.Message(MsgDlgType::Error, kAnexeUmArquivo);
        // With neither a file nor a description, the file's check answers first.
        d.Click("B_Grava");
        dialogs.OpenFile(caminho);
        d.Click("B_Anexo");
        // The screen keeps the full path for reading at the save, and the edit shows only the file
        // name.
        EXPECT_EQ(f.arquivoAnexado, caminho);
        EXPECT_EQ(f.edtArquivo->Text(), "nota 4501.pdf");
        // After a file is chosen, focus moves to the description, the next check in line.
        EXPECT_EQ(d.ActiveName(), "edtDescricao");
        dialogs.Message(MsgDlgType::Error, kInformeDescricaoArquivo);
        d.Click("B_Grava");
        // Both refusals happen before any INSERT, so the table is still empty.
        EXPECT_EQ(Anexos(), 0) << "each refusal writes nothing";
        d.Type("edtDescricao", "Nota fiscal digitalizada");
        // A fixed size keeps the screenshot comparable between runs.
        f.resize(540, 240);
        Foto(f, "TF_Titulo_Pagar_Detalhe_Anexos");
        d.Click("B_Grava");
        return mrNone;
    });
    tela_->NovoRegistro(q_);
    EXPECT_TRUE(erros_.empty());
    // The new row is expected under id 1001, holding the name, the typed description and every
    // byte of the file in SQLite's hex form.
    EXPECT_EQ(Guardado(1001), "nota 4501.pdf|Nota fiscal digitalizada|" + Hex(bytes));
    EXPECT_EQ(Number("SELECT SEQUENCIAL_TITULO_PAGAR FROM ZANTO_FIN.TITULO_PAGAR_ANEXOS"), 1);
    // The chosen path is cleared after a successful save, so the next record starts with no file.
    EXPECT_TRUE(tela_->arquivoAnexado.empty());
}

TEST_F(AnexosPagar, ADescriptionChangeKeepsTheContentAndANewFileReplacesBoth) {
    // Row 7 is written straight to the table, so Reabre must run before the screen sees it.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
         "DESCRICAO, "
         "NOME_ARQUIVO, ARQUIVO) VALUES (7, 1, 'Boleto', 'boleto.pdf', X'0102')");
    Reabre();
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
        FormDriver d(f);
        d.Type("edtDescricao", "Boleto do fornecedor");
        d.Click("B_Grava");
        return mrNone;
    });
    tela_->AlteraRegistro(q_);
    // The content is still the two stored bytes: a description-only save leaves ARQUIVO alone.
    EXPECT_EQ(Guardado(7), "boleto.pdf|Boleto do fornecedor|0102");

    const std::string novo = Arquivo("boleto-2.pdf", "segunda via");
    Reabre();
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
        FormDriver d(f);
        dialogs.OpenFile(novo);
        d.Click("B_Anexo");
        d.Click("B_Grava");
        return mrNone;
    });
    tela_->AlteraRegistro(q_);
    // The new file replaces both the name and the bytes, while the description stays as typed in
    // the first edit.
    EXPECT_EQ(Guardado(7), "boleto-2.pdf|Boleto do fornecedor|" + Hex("segunda via"));
    EXPECT_TRUE(erros_.empty());
}

TEST_F(AnexosPagar, AFileGoneAtTheSaveRollsTheRowBackAndKeepsTheChoice) {
    const std::string caminho = Arquivo("sumiu.pdf", "x");
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
        FormDriver d(f);
        dialogs.OpenFile(caminho);
        d.Click("B_Anexo");
        d.Type("edtDescricao", "Contrato");
        // The file vanishes between the choice and the save, so reading it fails inside the save.
        fs::remove(caminho);
        d.Click("B_Grava");
        EXPECT_EQ(Anexos(), 0) << "row and content go together";
        EXPECT_EQ(f.arquivoAnexado, caminho) << "the clerk may choose again";
        EXPECT_NE(q_.State(), dsBrowse) << "the row still being edited";
        // Cancelling with the row still in edit brings the save question, and "No" discards the
        // pending row.
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        return mrCancel;
    });
    tela_->NovoRegistro(q_);
    // Exactly one exception reached the application hook, and its message carries the read
    // failure.
    ASSERT_EQ(erros_.size(), 1u);
    EXPECT_NE(erros_[0].find("Não foi possível ler o arquivo"), std::string::npos) << erros_[0];
    erros_.clear();
    EXPECT_EQ(Anexos(), 0);
}

TEST_F(AnexosPagar, DeletedAfterTheQuestionAndOpenedOwnerOnly) {
    // Row 7's name carries a parent-directory prefix, and row 8's name is only "..", to test how
    // names are turned into paths.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
         "DESCRICAO, "
         "NOME_ARQUIVO, ARQUIVO) VALUES (7, 1, 'Boleto', '../boleto.pdf', X'25504446'), "
         "(8, 1, 'Hostil', '..', X'00')");
    // While escopo lives, opening a file records the path in shell.calls instead of launching
    // anything.
    io::RecordingShell shell;
    io::ScopedShell escopo{shell};
    AbreAnexoTituloPagar(Variant(7));
    ASSERT_EQ(shell.calls.size(), 1u);
    const std::string aberto = shell.calls[0].path;
    // Only the last path component of the stored name is used, so the prefix on row 7 cannot move
    // the file out of its folder.
    EXPECT_EQ(fs::path(aberto).filename(), "boleto.pdf") << "the name's last component only";
    EXPECT_EQ(LeAnexoDoDisco(aberto), "%PDF");
    struct stat st {};
    ASSERT_EQ(::stat(aberto.c_str(), &st), 0);
    // The written copy is readable and writable by its owner only: 0600 masked from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    dialogs.Message(MsgDlgType::Error, "O nome do arquivo anexo não é válido.");
    // A name with no usable file component is refused with an error, and the shell is never
    // called.
    AbreAnexoTituloPagar(Variant(8));
    EXPECT_EQ(shell.calls.size(), 1u) << "a hostile name opens nothing";

    Reabre();
    dialogs.Message("Deseja excluir registro?", mrYes);
    // After reopening, the current row is 7. Confirming the question deletes only that row,
    // leaving row 8.
    tela_->ExcluiRegistro(q_, true, 0);
    EXPECT_EQ(Anexos(), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = 7"),
              0);
}

TEST_F(AnexosPagar, TheInvoicesAttachmentsFromItsDueDatesOrItsTitlesAndSettlements) {
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, CODIGO_EMPRESA, "
         "CODIGO_FORNECEDOR, VALOR_TOTAL) VALUES (301, '301', 1, 21, 2300), (302, '302', 1, 21, 0), "
         "(303, '303', 1, 21, 0)");
    // All titles, both 1 and 2, now carry invoice 301's key.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 301");
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, "
         "DESCRICAO, "
         "NOME_ARQUIVO, ARQUIVO) VALUES (41, 301, 'DANFE', 'danfe.pdf', X'4E46')");
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
         "DESCRICAO, "
         "NOME_ARQUIVO, ARQUIVO) VALUES (7, 1, 'Boleto 1', 'b1.pdf', X'31'), (8, 2, 'Boleto 2', 'b2.pdf', "
         "X'32')");
    ScriptedResponder& r = dialogs;
    std::vector<std::string> linhas;
    // Walks the form's result rows and flattens each into "TIPO ORIGEM NOME_ARQUIVO" for an
    // ordered comparison.
    auto lista = [&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& f) {
        linhas.clear();
        TQuery& q = f.Q_NotaEntradaAnexos;
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("TIPO").AsString() + " " + q.FieldByName("ORIGEM").AsString() +
                             " " + q.FieldByName("NOME_ARQUIVO").AsString());
    };
    // Without due-date rows: the invoice's file and both titles'.
    io::RecordingShell shell;
    io::ScopedShell escopo{shell};
    r.Modal<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>([&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& f) {
        lista(f);
        f.resize(720, 300);
        Foto(f, "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
        f.Q_NotaEntradaAnexos.First();
        // The first row is the invoice's own attachment, so its bytes come from the invoice
        // attachments table.
        f.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(&f); // TIPO "N": the invoice's table
        f.Q_NotaEntradaAnexos.Next();
        // The second row belongs to a title, so its bytes come from the title attachments table.
        f.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(&f); // a title's
        return mrCancel;
    });
    MostraAnexosNotaEntrada(Variant(301));
    EXPECT_EQ(linhas, (std::vector<std::string>{"N Nota Entrada danfe.pdf", "T Título - NF-1001 b1.pdf",
                                                "T Título - NF-1002 b2.pdf"}));
    ASSERT_EQ(shell.calls.size(), 2u);
    // Each open writes the row's stored bytes to disk, so reading back the recorded paths shows
    // which table was used.
    EXPECT_EQ(LeAnexoDoDisco(shell.calls[0].path), "NF");
    EXPECT_EQ(LeAnexoDoDisco(shell.calls[1].path), "1");
    // The form's global pointer is cleared once the modal closes.
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada);

    // Due-date rows decide: title 2 named there, title 1 merely carrying the key is not listed.
    Exec("INSERT INTO ZANTO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES "
         "(301, 2)");
    // Title 1 also pays a livestock settlement of invoice 302.
    Exec("INSERT INTO ZANTO_PEC.ACERTO (ID_ACERTO) VALUES (5)");
    Exec("INSERT INTO ZANTO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
         "SEQUENCIAL_TITULO_PAGAR) VALUES (1, 5, 1)");
    // The settlement is the only link from title 1 to invoice 302, through its payment form.
    Exec("INSERT INTO ZANTO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (5, 302)");
    r.Modal<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>([&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& f) {
        lista(f);
        return mrCancel;
    });
    MostraAnexosNotaEntrada(Variant(301));
    // Once 301 has due-date rows, only titles named there are listed, so title 1 is dropped even
    // though it carries the key.
    EXPECT_EQ(linhas, (std::vector<std::string>{"N Nota Entrada danfe.pdf", "T Título - NF-1002 b2.pdf"}));
    r.Modal<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>([&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& f) {
        lista(f);
        return mrCancel;
    });
    MostraAnexosNotaEntrada(Variant(302));
    // Invoice 302 has no attachments of its own and no due-date rows, so only the title paying its
    // settlement is listed.
    EXPECT_EQ(linhas, (std::vector<std::string>{"T Título - NF-1001 b1.pdf"}));

    // Nothing of any kind: the warning, no screen.
    r.Message(MsgDlgType::Warning, kNotaSemAnexos);
    MostraAnexosNotaEntrada(Variant(303));
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada);
    EXPECT_TRUE(erros_.empty());
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

TEST_F(AnexosPagar, InsideTheWizardsTransactionAnAttachmentFollowsIt) {
    const std::string caminho = Arquivo("devolucao.pdf", "nota de devolução");
    // The test opens the transaction itself, standing in for a wizard that owns it.
    db->StartTransaction();
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
        FormDriver d(f);
        dialogs.OpenFile(caminho);
        d.Click("B_Anexo");
        d.Type("edtDescricao", "Nota de devolução");
        d.Click("B_Grava");
        return mrNone;
    });
    tela_->NovoRegistro(q_);
    // NovoRegistro must neither commit nor end a transaction it did not start.
    EXPECT_TRUE(db->InTransaction()) << "the wizard's transaction is the wizard's to end";
    EXPECT_EQ(Guardado(1001), "devolucao.pdf|Nota de devolução|" + Hex("nota de devolução"));
    // Rolling back the outer transaction also removes the attachment, which shows it was written
    // inside that transaction.
    db->Rollback();
    EXPECT_EQ(Anexos(), 0);
    EXPECT_TRUE(erros_.empty());
}

} // namespace
} // namespace zanto::payables
