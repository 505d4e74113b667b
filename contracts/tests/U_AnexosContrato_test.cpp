// A contract's attachments: stored whole, changed only in their remark,
// deleted on Yes, opened from a file under the temporary folder.
#include "ContratoFixture.h"

#include "platform/io/shell.h"
#include "shell/U_FuncoesGerais.h"

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

namespace zanto::contracts::test {
namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a scratch folder for each test and writes the 11-byte file the open dialog will
// pick. It installs a recording shell that captures open calls.
class Anexos : public ContratosDb {
protected:
    void SetUp() override {
        ContratosDb::SetUp();
        // The overwrite flag is 1; TearDown unsets the variable rather than restoring an earlier
        // value.
        setenv("TMPDIR", scratch.path().c_str(), 1);
        fs::create_directories(scratch / "docs");
        // Passing the length keeps all 11 bytes, including those after the embedded zero that a
        // plain char* constructor would drop.
        std::ofstream(scratch / "docs" / "proposta.pdf", std::ios::binary)
            << std::string("%PDF-1.4\0\x01\xff", 11);
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        ContratosDb::TearDown();
    }
    std::string Proposta() const { return (scratch / "docs" / "proposta.pdf").string(); }
    long long Anexados(long long contrato) {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.ANEXOS_CONTRATO WHERE ID_CONTRATO = " +
                      std::to_string(contrato));
    }
    void Anexa(long long id, long long contrato, const std::string& nome, const std::string& bytes) {
        // The name and the bytes are pasted into the SQL text, and every stored attachment starts
        // with the remark 'original'.
        Exec("INSERT INTO ZANTO_FIN.ANEXOS_CONTRATO (ID_ANEXO, ID_CONTRATO, NOME_ARQUIVO, OBSERVACAO, "
             "ARQUIVO) "
             "VALUES (" +
             std::to_string(id) + ", " + std::to_string(contrato) + ", '" + nome + "', 'original', CAST('" +
             bytes + "' AS BLOB))");
    }

    hostdb::testing::ScratchFolder scratch{"zanto-anexos"};
    // Members are built in declaration order, so the recording shell exists before escopo installs
    // it and outlives it on destruction.
    io::RecordingShell shell;
    io::ScopedShell escopo{shell};
};

TEST_F(Anexos, AddingToAnUnsavedContractSavesItFirstAndStoresTheFileByItsName) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        // Type 1 and supplier 21; each Leave lets the edit's exit step run before the next field.
        d.Type("DBEdit1", "1");
        d.Leave();
        d.Type("DBEdit2", "21");
        d.Leave();
        d.Type("DBDateEdit1", "10/03/2025");
        d.Type("DBDateEdit2", "10/03/2026");
        d.Type("DBEdit4", "1500");
        d.Type("DBMemo1", "Aluguel da sala");
        // The remark in the header keeps the focus while the tab turns.
        d.Focus("DBM_Observacao");
        f.pgCtrl->SetActivePage(f.TBS_Anexos);
        dialogs.Modal<TF_AnexosContrato>([&](TF_AnexosContrato& a) {
            FormDriver da(a);
            EXPECT_TRUE(a.B_BuscarArquivo->Enabled());
            // The file dialog's answer is scripted before the click that opens it.
            dialogs.OpenFile(Proposta());
            da.Click("B_BuscarArquivo");
            EXPECT_EQ(da.Text("DBEArquivo"), Proposta());
            da.Type("DBMObservacao", "Proposta assinada");
            da.Click("B_Grava");
            return mrNone;
        });
        d.Click("B_AddAnexo");
        // Adding an attachment saved the new contract first and returned it to edit.
        EXPECT_EQ(f.Contrato().State(), dsEdit) << "saved and back in edit";
        EXPECT_EQ(f.Q_Anexos.RecordCount(), 1);
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Novo->Click();
    dialogs.Verify();
    // The contract saved here is counted under id 1.
    EXPECT_EQ(Anexados(1), 1);
    EXPECT_EQ(Text("SELECT NOME_ARQUIVO FROM ZANTO_FIN.ANEXOS_CONTRATO"), "proposta.pdf");
    EXPECT_EQ(Text("SELECT OBSERVACAO FROM ZANTO_FIN.ANEXOS_CONTRATO"), "Proposta assinada");
    EXPECT_EQ(Number("SELECT LENGTH(ARQUIVO) FROM ZANTO_FIN.ANEXOS_CONTRATO"), 11);
    // The hex of exactly the 11 bytes written in SetUp, so nothing was cut or re-encoded.
    EXPECT_EQ(Text("SELECT HEX(ARQUIVO) FROM ZANTO_FIN.ANEXOS_CONTRATO"), "255044462D312E340001FF");
}

TEST_F(Anexos, WithoutAChosenFileNothingIsStoredAndTheDialogStays) {
    ASSERT_TRUE(VaiPara(501));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        dialogs.Modal<TF_AnexosContrato>([&](TF_AnexosContrato& a) {
            FormDriver da(a);
            // A save with no file is expected to raise this error.
            dialogs.Message(MsgDlgType::Error, kMsgInformeArquivo);
            da.Click("B_Grava");
            // After the refusal the dialog is still open.
            EXPECT_TRUE(a.isVisible());
            a.AbortModal(mrCancel);
            return mrNone;
        });
        f.pgCtrl->SetActivePage(f.TBS_Anexos);
        FormDriver(f).Click("B_AddAnexo");
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    EXPECT_EQ(Anexados(501), 0);
}

// Every way out of the dialog that saves goes through its checked insert:
// the file's name and bytes, or the refusal; never a row without bytes.
TEST_F(Anexos, EveryWayOutThatSavesStoresTheFileWholeOrRefuses) {
    enum class Saida { Sair, Janela, Novo, Novo1 };
    struct Caso {
        const char* nome;
        Saida saida;
        bool comArquivo;
    };
    const Caso casos[] = {
        {"Sair, file chosen", Saida::Sair, true},     {"Sair, no file", Saida::Sair, false},
        {"window, file chosen", Saida::Janela, true}, {"window, no file", Saida::Janela, false},
        {"Novo, file chosen", Saida::Novo, true},     {"Novo, no file", Saida::Novo, false},
        {"Novo1, file chosen", Saida::Novo1, true},   {"Novo1, no file", Saida::Novo1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.ANEXOS_CONTRATO");
        ASSERT_TRUE(VaiPara(501));
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
            dialogs.Modal<TF_AnexosContrato>([&](TF_AnexosContrato& a) {
                FormDriver da(a);
                if (c.comArquivo) {
                    dialogs.OpenFile(Proposta());
                    da.Click("B_BuscarArquivo");
                }
                da.Type("DBMObservacao", "Proposta assinada");
                // Sair and closing the window ask the IDS_1 question first, answered Yes; Novo and
                // Novo1 ask nothing.
                const bool pergunta = c.saida == Saida::Sair || c.saida == Saida::Janela;
                if (pergunta) dialogs.Message(TF_AnexosContrato::IDS_1(), mrYes);
                // With no file chosen, every exit that saves must be refused with this error.
                if (!c.comArquivo) dialogs.Message(MsgDlgType::Error, kMsgInformeArquivo);
                switch (c.saida) {
                case Saida::Sair:
                    da.Click("B_Sair");
                    break;
                case Saida::Janela:
                    a.close();
                    Application()->ProcessMessages();
                    break;
                case Saida::Novo:
                    da.Click("B_Novo");
                    break;
                case Saida::Novo1:
                    da.Click("Novo1");
                    break;
                }
                // The dialog ends only when the exit asked and a file was there; Novo and Novo1
                // save and stay for a new row, and a refusal keeps it open.
                const bool fechou = pergunta && c.comArquivo;
                EXPECT_EQ(a.ModalEnded(), fechou);
                // After Novo or Novo1 with a file, the dialog starts a blank row; saving it
                // without a file of its own is refused.
                if (!fechou && c.comArquivo) {
                    // A new row, asking for a file of its own.
                    EXPECT_EQ(f.Q_Anexos.State(), dsInsert);
                    EXPECT_EQ(da.Text("DBEArquivo"), "");
                    EXPECT_TRUE(a.B_BuscarArquivo->Enabled());
                    dialogs.Message(MsgDlgType::Error, kMsgInformeArquivo);
                    da.Click("B_Grava");
                }
                // Any dialog still open is cancelled so the contract screen can go on.
                if (!a.ModalEnded()) a.AbortModal(mrCancel);
                return mrNone;
            });
            f.pgCtrl->SetActivePage(f.TBS_Anexos);
            FormDriver(f).Click("B_AddAnexo");
            f.AbortModal(mrCancel);
            return mrNone;
        });
        Lista().B_Altera->Click();
        dialogs.Verify();
        EXPECT_EQ(Anexados(501), c.comArquivo ? 1 : 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.ANEXOS_CONTRATO WHERE ARQUIVO IS NULL OR "
                         "LENGTH(ARQUIVO) = 0 OR NOME_ARQUIVO IS NULL OR NOME_ARQUIVO <> 'proposta.pdf'"),
                  0);
        if (c.comArquivo) {
            EXPECT_EQ(Text("SELECT OBSERVACAO || ':' || HEX(ARQUIVO) FROM ZANTO_FIN.ANEXOS_CONTRATO"),
                      "Proposta assinada:255044462D312E340001FF");
        }
    }
}

TEST_F(Anexos, ChangingTouchesOnlyTheRemarkAndDeletingAsksFirst) {
    // Attachment 71 holds three bytes, so the check after the change can see that name and bytes
    // were kept.
    Anexa(71, 501, "contrato.pdf", "abc");
    ASSERT_TRUE(VaiPara(501));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        // A click on the tab leaves the type's edit first; its exit step lays
        // the type out and turns back to the contract's page.
        d.Leave();
        f.pgCtrl->SetActivePage(f.TBS_Anexos);
        EXPECT_EQ(f.Q_Anexos.RecordCount(), 1);
        dialogs.Modal<TF_AnexosContrato>([&](TF_AnexosContrato& a) {
            FormDriver da(a);
            // The browse button is off when an existing attachment is changed.
            EXPECT_FALSE(a.B_BuscarArquivo->Enabled());
            da.Type("DBMObservacao", "Versão final");
            da.Click("B_Grava");
            return mrNone;
        });
        d.Click("B_ModAnexo");
        // Back from the dialog the focus returns to the type's edit; the user
        // leaves it and turns to the attachments' page again.
        d.Leave();
        f.pgCtrl->SetActivePage(f.TBS_Anexos);
        // No first: nothing is deleted. Yes on the second click removes the row.
        dialogs.Message("Deseja excluir registro?", mrNo);
        d.Click("B_ExcluiAnexo");
        EXPECT_EQ(Anexados(501), 1);
        dialogs.Message("Deseja excluir registro?", mrYes);
        // Between the two deletes only the remark changed; the name and the bytes are still the
        // original ones.
        EXPECT_EQ(Text("SELECT OBSERVACAO FROM ZANTO_FIN.ANEXOS_CONTRATO WHERE ID_ANEXO = 71"),
                  "Versão final");
        EXPECT_EQ(
            Text("SELECT NOME_ARQUIVO || HEX(ARQUIVO) FROM ZANTO_FIN.ANEXOS_CONTRATO WHERE ID_ANEXO = 71"),
            "contrato.pdf616263");
        d.Click("B_ExcluiAnexo");
        EXPECT_EQ(f.Q_Anexos.RecordCount(), 0);
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    EXPECT_EQ(Anexados(501), 0);
}

TEST_F(Anexos, OpeningWritesTheBytesUnderTheTemporaryFolderAndStoredNamesStayInside) {
    struct Caso {
        const char* nome;
        const char* arquivo; // the file's name; empty: refused
    };
    // The duplicate name comes twice. Path names reduce to their last part, while an empty name
    // and ".." are refused.
    const Caso casos[] = {
        {"proposta.pdf", "proposta.pdf"},
        {"proposta.pdf", "proposta.pdf"},
        {"../../zanto-fora.txt", "zanto-fora.txt"},
        {"a/b.pdf", "b.pdf"},
        {"", ""},
        {"..", ""},
    };
    // The rows are 81 to 86, each holding "conteudo-" plus its expected file name, or just
    // "conteudo-" for the refused ones.
    long long id = 80;
    for (const Caso& c : casos)
        Anexa(++id, 501, c.nome, std::string("conteudo-") + c.arquivo);
    ASSERT_TRUE(VaiPara(501));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) -> int {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // An empty name may read back as Null, so a second Locate tries a null value.
            const bool achou =
                f.Q_Anexos.Locate("NOME_ARQUIVO", {Variant(c.nome)}) ||
                (std::string(c.nome).empty() && f.Q_Anexos.Locate("NOME_ARQUIVO", {Variant()}));
            if (!achou) {
                ADD_FAILURE() << "no such attachment";
                continue;
            }
            shell.calls.clear();
            // A refused name expects the invalid-name error and no shell call.
            if (std::string(c.arquivo).empty()) dialogs.Message(MsgDlgType::Error, kMsgNomeAnexoInvalido);
            f.CXG_AnexosDBTVNomeArquivoPropertiesStartClick(f.CXG_AnexosDBTV);
            if (std::string(c.arquivo).empty()) {
                EXPECT_TRUE(shell.calls.empty());
                continue;
            }
            EXPECT_EQ(shell.calls.size(), 1u);
            if (shell.calls.size() != 1u) continue;
            EXPECT_EQ(shell.calls[0].verb, "open");
            // The stored name in a new folder of the private temporary folder.
            const fs::path escrito = shell.calls[0].path;
            EXPECT_EQ(escrito.filename(), c.arquivo);
            // The file's grandparent is the temporary folder's parent, so it sits in a sibling
            // folder whose name starts with ZANTO-.
            EXPECT_EQ(escrito.parent_path().parent_path(), fs::path(shell::PastaTemporaria()).parent_path());
            EXPECT_EQ(escrito.parent_path().filename().string().rfind("ZANTO-", 0), 0u) << escrito;
            std::ifstream in(escrito, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                      std::string("conteudo-") + c.arquivo);
            const auto perms = fs::status(escrito).permissions();
            // The owner may not execute it, and group and others get no permission at all.
            EXPECT_EQ(perms & (fs::perms::owner_exec | fs::perms::group_all | fs::perms::others_all),
                      fs::perms::none);
        }
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    for (const auto& e : fs::recursive_directory_iterator(scratch.path()))
        EXPECT_TRUE(e.path().string().rfind(scratch.path().string(), 0) == 0);
    // The ../../ name wrote nothing above the scratch folder.
    EXPECT_FALSE(fs::exists(scratch.path().parent_path() / "zanto-fora.txt"));
}

// What stands at the old place in the shared folder, a "ZANTO" link to a
// folder elsewhere with a file of the attachment's name another user owns,
// is neither followed nor in the way.
TEST_F(Anexos, ALinkedZantoFolderInTheSharedFolderIsNeverWrittenThrough) {
    fs::create_directories(scratch / "alvo");
    std::ofstream(scratch / "alvo" / "proposta.pdf") << "de outro usuário";
    // The file gets another owner only when running as root, since only root may change it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((scratch / "alvo" / "proposta.pdf").c_str(), 65534, 65534), 0);
    }
    // ZANTO in the shared folder is a link to alvo, which already holds a file of the attachment's
    // name.
    fs::create_directory_symlink(scratch / "alvo", scratch / "ZANTO");
    Anexa(91, 501, "proposta.pdf", "conteudo-novo");
    ASSERT_TRUE(VaiPara(501));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) -> int {
        EXPECT_TRUE(f.Q_Anexos.Locate("NOME_ARQUIVO", {Variant("proposta.pdf")}));
        f.CXG_AnexosDBTVNomeArquivoPropertiesStartClick(f.CXG_AnexosDBTV);
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    ASSERT_EQ(shell.calls.size(), 1u);
    std::ifstream in(shell.calls[0].path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "conteudo-novo");
    EXPECT_EQ(fs::path(shell.calls[0].path).parent_path().parent_path(),
              fs::path(shell::PastaTemporaria()).parent_path());
    // The link still points at alvo, the other user's file is unchanged, and alvo holds no new
    // entry.
    EXPECT_EQ(fs::read_symlink(scratch / "ZANTO"), scratch / "alvo");
    std::ifstream alheio(scratch / "alvo" / "proposta.pdf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(alheio), {}), "de outro usuário");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "alvo"), fs::directory_iterator()), 1);
}

// A real "ZANTO" folder at the old place, another user's, with a link of the
// attachment's name planted in it pointing at a file of the clerk's: the
// open writes in the private folder and the file behind the link is untouched.
TEST_F(Anexos, AForeignZantoFolderWithAPlantedLinkLeavesTheLinkedFileUntouched) {
    fs::create_directories(scratch / "ZANTO");
    std::ofstream(scratch / "vitima.txt") << "dados do usuário";
    // The attachment's name inside ZANTO is a link to a file of the clerk's own.
    fs::create_symlink(scratch / "vitima.txt", scratch / "ZANTO" / "proposta.pdf");
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown((scratch / "ZANTO" / "proposta.pdf").c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown((scratch / "ZANTO").c_str(), 65534, 65534), 0);
    }
    // The folder is opened to everyone, so any user could have placed entries there.
    fs::permissions(scratch / "ZANTO", fs::perms::all);
    Anexa(92, 501, "proposta.pdf", "conteudo-anexo");
    ASSERT_TRUE(VaiPara(501));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) -> int {
        EXPECT_TRUE(f.Q_Anexos.Locate("NOME_ARQUIVO", {Variant("proposta.pdf")}));
        f.CXG_AnexosDBTVNomeArquivoPropertiesStartClick(f.CXG_AnexosDBTV);
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    ASSERT_EQ(shell.calls.size(), 1u);
    const fs::path aberto = shell.calls[0].path;
    // The open went neither into the shared ZANTO folder nor through a link.
    EXPECT_NE(aberto.parent_path(), scratch / "ZANTO");
    EXPECT_FALSE(fs::is_symlink(aberto));
    std::ifstream in(aberto, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "conteudo-anexo");
    std::ifstream vitima(scratch / "vitima.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(vitima), {}), "dados do usuário");
    // The planted link is left in place and the file behind it kept its text.
    EXPECT_TRUE(fs::is_symlink(scratch / "ZANTO" / "proposta.pdf"));
}

} // namespace
} // namespace zanto::contracts::test
