// Stored attachments written for opening: the name's last component in a
// new owner-only folder, the bytes as stored, the shell asked to open it;
// hostile names refused with nothing written.
#include "shell/U_ArquivoAnexo.h"

#include "platform/io/shell.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_FuncoesGerais.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zanto::shell {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the NUL and high bytes compare exactly.
std::string LeArquivoAberto(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// lstat reports a link's own mode, not its target's; the mask keeps the permission and special
// bits only.
int ModoDoArquivoAnexo(const std::string& caminho) {
    struct stat st {};
    EXPECT_EQ(::lstat(caminho.c_str(), &st), 0) << caminho;
    return static_cast<int>(st.st_mode & 07777);
}

TEST(CaminhoDoAnexo, OnlyTheLastComponentOfASafeName) {
    struct Caso {
        const char* nome;
        std::optional<std::string> caminho;
    } casos[] = {
        {"proposta.pdf", "/tmp/ZANTO/proposta.pdf"},
        {"../../x", "/tmp/ZANTO/x"},
        {"a/b.pdf", "/tmp/ZANTO/b.pdf"},
        {"..\\..\\y.txt", "/tmp/ZANTO/y.txt"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"a/..", std::nullopt},
        {"pasta/", std::nullopt},
        {"nome\nquebrado", std::nullopt},
        {"tab\t.pdf", std::nullopt},
        {"del\x7f.pdf", std::nullopt},
        {"relatório.pdf", "/tmp/ZANTO/relatório.pdf"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CaminhoDoAnexo("/tmp/ZANTO/", c.nome), c.caminho) << c.nome;
        // The same result whether or not the folder ends in a slash.
        EXPECT_EQ(CaminhoDoAnexo("/tmp/ZANTO", c.nome), c.caminho) << c.nome;
    }
}

TEST(AbreAnexo, TheBytesGoOwnerOnlyToTheShellAndHostileNamesWriteNothing) {
    io::RecordingShell shell;
    io::ScopedShell escopo{shell};
    // The explicit length keeps the NUL byte and the bytes after it in the string.
    const std::string conteudo("%PDF-1.4\0\xff binário", 18);
    const auto primeiro = AbreAnexo("../../etc/boleto.pdf", conteudo);
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(fs::path(*primeiro).filename(), "boleto.pdf");
    // The file's new folder shares its parent with PastaTemporaria().
    EXPECT_EQ(fs::path(*primeiro).parent_path().parent_path(), fs::path(PastaTemporaria()).parent_path());
    EXPECT_EQ(LeArquivoAberto(*primeiro), conteudo);
    // 0600 for the file and 0700 for its folder: read and write for the owner alone, with execute
    // only on the folder.
    EXPECT_EQ(ModoDoArquivoAnexo(*primeiro), 0600) << "owner-only, never executable";
    EXPECT_EQ(ModoDoArquivoAnexo(fs::path(*primeiro).parent_path().string()), 0700);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    EXPECT_EQ(shell.calls[0].path, *primeiro);

    // The same name again: a copy of its own, the first one stays.
    const auto segundo = AbreAnexo("boleto.pdf", "outro");
    ASSERT_TRUE(segundo);
    EXPECT_NE(*segundo, *primeiro);
    EXPECT_EQ(LeArquivoAberto(*primeiro), conteudo);

    // Each refused name must show the invalid-name error and leave the number of entries in
    // PastaTemporaria() unchanged.
    for (const char* nome : {"", "..", "pasta/", "a\rb.pdf"}) {
        zanto::testing::ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Error, kMsgNomeAnexoInvalido);
        const std::size_t pastas = std::distance(fs::directory_iterator(PastaTemporaria()), {});
        EXPECT_FALSE(AbreAnexo(nome, conteudo)) << nome;
        EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(PastaTemporaria()), {})),
                  pastas)
            << nome;
    }
    // Only the two accepted names reached the shell.
    EXPECT_EQ(shell.calls.size(), 2u);
}

} // namespace
} // namespace zanto::shell
