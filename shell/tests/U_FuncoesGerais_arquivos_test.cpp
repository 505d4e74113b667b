// The shell's text, scrambler, workstation, folder, shell and PDF routines.
// The scrambler's fixed key comes from the test settings file beside this
// one; the shell is a recording fake.
#include "shell/U_FuncoesGerais.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/io/arquivos.h"
#include "platform/io/folders.h"
#include "platform/io/shell.h"
#include "platform/io/tests/io_test_support.h"
#include "platform/io/tests/pdf_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace zanto::shell {
namespace {

using testing::HasSubstr;
using testing_io::ScopedEnv;
using testing_io::TempDir;
namespace fs = std::filesystem;

// ---- JuntaLinhas, SeparaTexto, RemoveCaracteres, LimpaNomeArquivo ----------------

struct JuntaRow {
    // One case: a label for the failure message, the input text and the expected joined text.
    const char* name;
    std::string texto;
    std::string esperado;
};

// Lines end at CR LF, a lone CR or a lone LF; each line is trimmed of blanks, tabs and control
// characters and the lines are joined with one blank. An empty line still counts, so "a\n\nb"
// gives "a", "" and "b", joined as "a  b"; a final break adds no empty line.
TEST(JuntaLinhas, TrimsEachLineAndJoinsWithOneBlank) {
    const JuntaRow rows[] = {
        {"one line", "  abc\t ", "abc"},
        {"CR LF lines", "a  \r\n\tb\r\nc", "a b c"},
        {"lone CR and lone LF", "a\rb\nc", "a b c"},
        {"an empty line leaves two blanks", "a\n\nb", "a  b"},
        {"a blank line counts as empty", "a\r\n   \r\nb", "a  b"},
        {"final break ends the last line", "a\r\n", "a"},
        {"control characters trimmed",
         "\x01"
         "a\x02\r\n\x1f"
         "b",
         "a b"},
        {"inner blanks kept", "ROUND(A1 *  B1;\r\n      2)", "ROUND(A1 *  B1; 2)"},
        {"accents kept", " ação \n título ", "ação título"},
        {"empty", "", ""},
        {"only breaks", "\r\n\r\n", ""},
    };
    for (const JuntaRow& r : rows)
        EXPECT_EQ(JuntaLinhas(r.texto), r.esperado) << r.name;
}

struct SeparaRow {
    const char* name;
    std::string texto;
    std::string separadores;
    std::vector<std::string> esperado;
};

// Line breaks are deleted, not replaced, before splitting, so "b\r\nc" becomes "bc". Each
// character of separadores cuts on its own, empty pieces are kept (",a,," gives four), and empty
// text gives no pieces at all. Separators are whole characters, not bytes: ã, ç and õ share a
// leading UTF-8 byte, yet "ç" cuts only at ç.
TEST(SeparaTexto, CutsAtEverySeparatorCharacterAfterRemovingLineBreaks) {
    using V = std::vector<std::string>;
    const SeparaRow rows[] = {
        {"comma and blank both cut", "a,b c", ", ", V{"a", "b", "c"}},
        {"empty pieces kept", ",a,,", ",", V{"", "a", "", ""}},
        {"line breaks removed first", "a,b\r\nc,d\re\nf", ",", V{"a", "bc", "def"}},
        {"a line break is no separator", "a\nb", "\n", V{"ab"}},
        {"no separator in the text", "abc", ";", V{"abc"}},
        {"no separators given", "a,b", "", V{"a,b"}},
        {"accented separator", "açbçc", "ç", V{"a", "b", "c"}},
        {"accented separator leaves other accents", "ãçõ", "ç", V{"ã", "õ"}},
        {"empty text", "", ",", V{}},
        {"only line breaks", "\r\n", ",", V{}},
    };
    for (const SeparaRow& r : rows)
        EXPECT_EQ(SeparaTexto(r.texto, r.separadores), r.esperado) << r.name;
}

// From "Ação! Título: <1>? Çç" the ç, Ç, !, :, <, > and ? go; blanks, other accented letters,
// hyphens and slashes stay.
TEST(RemoveCaracteres, DropsTheListedCharactersOnly) {
    EXPECT_EQ(RemoveCaracteres("Ação! Título: <1>? Çç"), "Aão Título 1 ");
    EXPECT_EQ(RemoveCaracteres("ÇÃO-ção/ã"), "ÃO-ão/ã");
    EXPECT_EQ(RemoveCaracteres(""), "");
}

TEST(LimpaNomeArquivo, ReplacesWhatAFileNameCannotHold) {
    EXPECT_EQ(LimpaNomeArquivo("000123/2024/01"), "000123-2024-01");
    EXPECT_EQ(LimpaNomeArquivo("a\"b*c/d:e<f>g?h\\i|j"), "a-b-c-d-e-f-g-h-i-j");
    EXPECT_EQ(LimpaNomeArquivo("Ação Título ÇÃ-1.pdf"), "Ação Título ÇÃ-1.pdf");
}

// ---- CodificaTexto -----------------------------------------------------------------

class CodificaTextoTest : public testing::Test {
protected:
    // The settings file supplies the fixed key, and the override variable is unset so that file is
    // the only source.
    ScopedEnv settings_{"ZANTO_SETTINGS", ZANTO_TEST_SETTINGS};
    ScopedEnv noOverride_{"ZANTO_CODIFICA_TEXTO_CHAVE", std::nullopt};
};

// Every character from code 1 to 255.
std::string Latin1() {
    std::u32string all;
    for (char32_t c = 1; c <= 255; ++c)
        all += c;
    return U32ToUtf8(all);
}

TEST_F(CodificaTextoTest, UnscramblesWhatItScrambled) {
    // Each case runs 20 times because every scramble picks a new start value, so a single run
    // would test one start value only.
    const std::string longo(120, 'x'); // longer than the key: its positions wrap
    for (const std::string& texto :
         {std::string("a"), std::string("Homologação 237/2024 #1"), Latin1(), longo})
        for (const std::string& chave : {std::string(""), std::string("chave"), std::string("çhave")})
            for (int vez = 0; vez < 20; ++vez) { // a new start value each time
                std::string codificado = CodificaTexto("E", texto, chave);
                ASSERT_EQ(CodificaTexto("D", codificado, chave), texto)
                    << "key '" << chave << "' " << codificado;
            }
}

// The length is one hex pair for the start value plus one per character: "Ação" has four
// characters though six UTF-8 bytes, giving 2 + 8 = 10, so scrambling works on character codes.
TEST_F(CodificaTextoTest, ScrambledFormIsUpperCaseHexPairs) {
    std::set<std::string> formas;
    for (int vez = 0; vez < 30; ++vez) {
        std::string codificado = CodificaTexto("E", "Ação", "");
        EXPECT_EQ(codificado.size(), 2u + 2 * 4);
        EXPECT_EQ(codificado.find_first_not_of("0123456789ABCDEF"), std::string::npos) << codificado;
        formas.insert(codificado);
    }
    // Across 30 runs at least two different forms must appear.
    EXPECT_GT(formas.size(), 1u) << "the start value is random";
}

struct Vector {
    const char* name;
    std::string codificado;
    std::string chave;
    std::string texto;
};

// Worked by hand from the algorithm: start value, then per character
// s = ((s + code) mod 255) xor key code.
TEST_F(CodificaTextoTest, UnscramblesKnownForms) {
    // The first pair of each form is the start value and each further pair is one character. The
    // rows reach the edges of the per-character rule: the sum wrapping, a start value of 255,
    // character code 255, and lower-case hex on input.
    const Vector rows[] = {
        {"caller key first", "1030D0", "AB", "ab"},
        {"sum wraps past 255", "FA1D", "A", "a"},
        {"start value 255", "FF20", "A", "a"},
        {"code 255 meets the start value", "1051", "A", "ÿ"},
        {"code 255 after a value of 255", "FF41", "A", "ÿ"},
        {"fixed key after an empty caller key", "0015", "", "a"},
        {"lower-case digits read too", "fa1d", "A", "a"},
        {"empty text", "7F", "", ""},
    };
    for (const Vector& r : rows)
        EXPECT_EQ(CodificaTexto("D", r.codificado, r.chave), r.texto) << r.name;
}

// A wrong key yields other characters rather than raising.
TEST_F(CodificaTextoTest, AnotherKeyGivesOtherCharactersNotAnError) {
    const std::string codificado = CodificaTexto("E", "chave do boleto", "");
    std::string outro;
    ASSERT_NO_THROW(outro = CodificaTexto("D", codificado, "outra"));
    EXPECT_NE(outro, "chave do boleto");
}

// Empty text scrambles to the start value alone, one pair that unscrambles to "".
TEST_F(CodificaTextoTest, EmptyTextScramblesToTheStartValueAlone) {
    const std::string codificado = CodificaTexto("E", "", "");
    EXPECT_EQ(codificado.size(), 2u);
    EXPECT_EQ(CodificaTexto("D", codificado, ""), "");
}

// Empty input, an odd length, a non-hex digit, a blank and a "0x" prefix all raise EConvertError;
// even "" raises, since it has no start value pair.
TEST_F(CodificaTextoTest, TextThatIsNotHexPairsIsAConversionError) {
    for (const char* texto : {"", "0", "ZZ", "00G1", "001", "00 1", "0x12"})
        EXPECT_THROW(CodificaTexto("D", texto, ""), EConvertError) << '"' << texto << '"';
}

// The mode must be exactly "E" or "D"; lower case and anything else return empty text rather than
// raising.
TEST_F(CodificaTextoTest, OtherModesGiveEmptyText) {
    for (const char* modo : {"e", "d", "X", "", "ED"})
        EXPECT_EQ(CodificaTexto(modo, "00AB", ""), "") << modo;
}

// With the settings path pointing at a missing file, the key comes only from the variable and must
// be exactly 47 ASCII characters with no blank.
TEST(CodificaTextoChave, MissingOrMalformedFixedKeyIsAClearError) {
    TempDir dir;
    ScopedEnv settings("ZANTO_SETTINGS", dir.File("nenhum.conf"));
    const std::string ok(47, 'k');
    struct Row {
        const char* name;
        std::optional<std::string> valor;
    } rows[] = {
        {"missing", std::nullopt},
        {"46 characters", std::string(46, 'k')},
        {"48 characters", std::string(48, 'k')},
        {"a blank inside", ok.substr(0, 20) + " " + ok.substr(21)},
        {"a non-ASCII letter", ok.substr(0, 45) + "ç"},
    };
    for (const Row& r : rows) {
        ScopedEnv env("ZANTO_CODIFICA_TEXTO_CHAVE", r.valor);
        try {
            CodificaTexto("E", "a", "");
            ADD_FAILURE() << r.name << ": no error";
        } catch (const EConvertError&) {
            ADD_FAILURE() << r.name << ": not a conversion error";
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), HasSubstr("CODIFICA_TEXTO_CHAVE")) << r.name;
        }
    }
    ScopedEnv env("ZANTO_CODIFICA_TEXTO_CHAVE", ok);
    EXPECT_EQ(CodificaTexto("D", CodificaTexto("E", "a", ""), ""), "a");
}

// ---- NomeEstacao -------------------------------------------------------------------

TEST(NomeEstacao, TerminalClientNameWhenUsableElseComputerName) {
    // The computer name is compared upper-cased.
    const std::string computador = UpperCase(io::ComputerName());
    ASSERT_FALSE(computador.empty());
    struct Row {
        const char* name;
        std::optional<std::string> cliente;
        std::string esperado;
    } rows[] = {
        {"unset", std::nullopt, computador},
        {"empty", "", computador},
        {"blanks only", "    ", computador},
        {"Console", "Console", computador},
        {"MS Sans Serif", "MS Sans Serif", computador},
        {"two letters", "ab", computador},
        {"three letters once trimmed", "  abc  ", computador},
        {"three characters in four bytes", "abç", computador},
        {"question mark", "caixa?1", computador},
        {"y with diaeresis", "caixaÿ1", computador},
        {"four letters", "cx01", "CX01"},
        {"accented, upper-cased", "estação-03", "ESTAÇÃO-03"},
        {"blanks kept as read", " caixa ", " CAIXA "},
    };
    // ClientName is refused when unset, blank, "Console", "MS Sans Serif", shorter than four
    // characters once trimmed (counted in characters: "abç" is three) or holding ? or ÿ. An
    // accepted name is upper-cased, accents included, with its surrounding blanks kept.
    for (const Row& r : rows) {
        ScopedEnv env("ClientName", r.cliente);
        EXPECT_EQ(NomeEstacao(), r.esperado) << r.name;
    }
}

// A computer name longer than 15 characters is cut there, as a 16-character
// buffer reads it (the name is set in a UTS namespace of a child process).
TEST(NomeEstacao, AComputerNameIsCutAtFifteenCharacters) {
    if (::getuid() != 0) GTEST_SKIP() << "setting the computer name needs root";
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    // The child unshares its UTS namespace so the host name changes for it alone, then sends
    // NomeEstacao's result down the pipe; "!" is sent when the namespace or sethostname fails.
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        ::close(canal[0]);
        const char nome[] = "estacao-de-trabalho-07";
        std::string lido = "!";
        if (::unshare(CLONE_NEWUTS) == 0 && ::sethostname(nome, sizeof nome - 1) == 0) {
            ::unsetenv("ClientName");
            lido = NomeEstacao();
        }
        // _exit leaves the child without running the exit handlers and destructors it shares with
        // the parent test process.
        if (::write(canal[1], lido.data(), lido.size()) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(canal[1]);
    std::string lido;
    char buf[64];
    // Reads until end of file, which comes once the child exits; the parent closed its own write
    // end first, otherwise the read would never end.
    for (ssize_t n; (n = ::read(canal[0], buf, sizeof buf)) > 0;)
        lido.append(buf, static_cast<std::size_t>(n));
    ::close(canal[0]);
    ::waitpid(filho, nullptr, 0);
    if (lido == "!") GTEST_SKIP() << "no UTS namespace here";
    // "estacao-de-trabalho-07" cut to 15 characters is "estacao-de-trab", then upper-cased.
    EXPECT_EQ(lido, "ESTACAO-DE-TRAB");
}

// ---- folders --------------------------------------------------------------------------

TEST(Pastas, CommonDataAndUnknownFolders) {
    // The first entry of XDG_DATA_DIRS is the common data folder, through either routine.
    ScopedEnv dirs("XDG_DATA_DIRS", "/opt/zanto/share:/usr/share");
    EXPECT_EQ(PastaDadosComuns(), "/opt/zanto/share");
    EXPECT_EQ(PastaEspecial(io::CommonAppData), "/opt/zanto/share");
    // A folder id PastaEspecial does not handle gives empty text.
    EXPECT_EQ(PastaEspecial(0x0024), "");
    // A folder of the user's own inside the system's, never the system's.
    testing_io::SharedTempFolder sistema;
    const std::string pasta = PastaTemporaria();
    // PastaTemporaria is two levels below the shared folder, open to its owner alone, and the same
    // path on every call.
    EXPECT_EQ(fs::path(pasta).parent_path().parent_path(), sistema.path());
    EXPECT_EQ(fs::status(pasta).permissions(), fs::perms::owner_all);
    EXPECT_EQ(PastaTemporaria(), pasta);
}

// What the shell was given outlives the cleaning of the temporary folder.
TEST(Pastas, FileHandedToTheShellIsKeptWhenTheFolderIsCleaned) {
    testing_io::SharedTempFolder sistema;
    io::RecordingShell shell;
    // Only because this shell starts programs is the opened file kept; the next test shows the
    // other case.
    shell.startsPrograms = true; // as the desktop's viewer is started
    io::ScopedShell scope(shell);
    const std::string pasta = io::CriaPastaUnica(PastaTemporaria(), "ver-");
    io::GravaArquivoNovo(pasta + "Merge.pdf", "%PDF");
    io::GravaArquivoNovo(pasta + "outro.pdf", "%PDF");
    ASSERT_TRUE(AbreArquivo(pasta + "Merge.pdf"));
    io::LimpaPastaTemporariaPrivada();
    // The file handed to the shell survives the cleaning while its neighbour in the same folder is
    // removed.
    EXPECT_TRUE(fs::exists(pasta + "Merge.pdf"));
    EXPECT_FALSE(fs::exists(pasta + "outro.pdf"));
}

// A shell that starts no program (a test's) keeps nothing: the folder is
// cleaned whole, nothing is left in the system's temporary folder.
TEST(Pastas, FileGivenToAShellThatStartsNoProgramIsCleanedWithTheFolder) {
    testing_io::SharedTempFolder sistema;
    io::RecordingShell shell;
    io::ScopedShell scope(shell);
    const std::string pasta = io::CriaPastaUnica(PastaTemporaria(), "ver-");
    io::GravaArquivoNovo(pasta + "Merge.pdf", "%PDF");
    ASSERT_TRUE(AbreArquivo(pasta + "Merge.pdf"));
    // The file did reach the shell once, yet the cleaning removes the whole folder.
    EXPECT_EQ(shell.calls.size(), 1u);
    io::LimpaPastaTemporariaPrivada();
    EXPECT_FALSE(fs::exists(pasta));
    EXPECT_TRUE(fs::is_empty(sistema.path()));
}

// ---- AbreArquivo, ImprimeArquivo ------------------------------------------------------

class ShellRoutinesTest : public testing::Test {
protected:
    TempDir dir_;
    io::RecordingShell shell_;
    io::ScopedShell scope_{shell_};
};

// A missing file, a directory and an empty path all give false before the shell is asked.
TEST_F(ShellRoutinesTest, MissingFileOrFolderIsFalseWithoutAskingTheShell) {
    EXPECT_FALSE(AbreArquivo(dir_.File("nenhum.pdf")));
    EXPECT_FALSE(ImprimeArquivo(dir_.File("nenhum.pdf")));
    EXPECT_FALSE(AbreArquivo(dir_.path().string()));
    EXPECT_FALSE(AbreArquivo(""));
    EXPECT_TRUE(shell_.calls.empty());
}

TEST_F(ShellRoutinesTest, ExistingFileGoesToTheShellUnchanged) {
    // A name full of shell metacharacters reaches the shell exactly as given, with no quoting
    // added; opening uses a normal window and printing a hidden one.
    const std::string arquivo = dir_.Write("Boleto 12; rm -rf \"x\" 'y' $(id) & Ação.pdf", "%PDF");
    EXPECT_TRUE(AbreArquivo(arquivo));
    EXPECT_TRUE(ImprimeArquivo(arquivo, 42));
    ASSERT_EQ(shell_.calls.size(), 2u);
    EXPECT_EQ(shell_.calls[0].verb, "open");
    EXPECT_EQ(shell_.calls[0].path, arquivo);
    EXPECT_EQ(shell_.calls[0].show, io::ShowWindow::Normal);
    EXPECT_EQ(shell_.calls[1].verb, "print");
    EXPECT_EQ(shell_.calls[1].path, arquivo);
    EXPECT_EQ(shell_.calls[1].show, io::ShowWindow::Hidden);
}

// Even when the shell reports failure, AbreArquivo returns true once the file exists.
TEST_F(ShellRoutinesTest, TheShellsFailureIsNotReported) {
    shell_.result = false;
    EXPECT_TRUE(AbreArquivo(dir_.Write("a.pdf", "%PDF")));
    EXPECT_EQ(shell_.calls.size(), 1u);
}

// ---- UneArquivosPDF --------------------------------------------------------------------

class UneArquivosPDFTest : public testing::Test {
protected:
    TempDir origem_;
    testing_io::SharedTempFolder sistema_;
};

// Page widths mark each source page, so the output order (201, 101, 102) shows the list order b
// then a. The output lands in a new folder beside PastaTemporaria's.
TEST_F(UneArquivosPDFTest, MergesInListOrderIntoAFolderOfItsOwn) {
    const std::string a = origem_.File("boleto 1.pdf"), b = origem_.File("boleto 2.pdf");
    testing_pdf::MakePdf(a, {101, 102});
    testing_pdf::MakePdf(b, {201});
    const std::string saida = UneArquivosPDF({b, a}, "Merge.pdf");
    EXPECT_EQ(fs::path(saida).filename(), "Merge.pdf");
    EXPECT_EQ(fs::path(saida).parent_path().parent_path(), fs::path(PastaTemporaria()).parent_path());
    EXPECT_EQ(testing_pdf::PageWidths(saida), (std::vector<int>{201, 101, 102}));

    // The next merge of the name is another file; a folder part is dropped.
    const std::string outra = UneArquivosPDF({a}, "../../Merge.pdf");
    EXPECT_NE(outra, saida);
    EXPECT_EQ(fs::path(outra).filename(), "Merge.pdf");
    EXPECT_EQ(testing_pdf::PageWidths(saida), (std::vector<int>{201, 101, 102}));
    EXPECT_EQ(testing_pdf::PageWidths(outra), (std::vector<int>{101, 102}));
}

// A "Merge.pdf" another user left in the shared folder is neither written
// through nor in the way.
TEST_F(UneArquivosPDFTest, AForeignMergeInTheSharedFolderIsNotTouched) {
    const std::string a = origem_.File("a.pdf");
    testing_pdf::MakePdf(a, {101});
    const std::string alheio = sistema_.File("Merge.pdf");
    std::ofstream(alheio) << "de outro usuário";
    // When running as root the file is given to another user, so it really belongs to someone
    // else.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(alheio.c_str(), 65534, 65534), 0);
    }
    const std::string saida = UneArquivosPDF({a}, "Merge.pdf");
    EXPECT_NE(saida, alheio);
    EXPECT_EQ(testing_pdf::PageWidths(saida), (std::vector<int>{101}));
    EXPECT_EQ(testing_io::ReadFile(alheio), "de outro usuário");
}

// The error quotes the missing path, the private temporary folder is left empty, and a name of
// ".." raises.
TEST_F(UneArquivosPDFTest, FailureRaisesNamingTheFileAndLeavesNothing) {
    const std::string a = origem_.File("a.pdf");
    testing_pdf::MakePdf(a, {101});
    const std::string falta = origem_.File("falta.pdf");
    const std::string pasta = PastaTemporaria();
    try {
        UneArquivosPDF({a, falta}, "Merge.pdf");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"" + falta + "\""));
    }
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_THROW(UneArquivosPDF({a}, ".."), Exception);
}

// ---- routines of the Windows installation ------------------------------------------------

TEST(RotinasDeInstalacao, SucceedWithoutDoingAnything) {
    // Every message box is recorded and answered Ok, so none waits for a user.
    std::vector<MessageRequest> caixas;
    ScopedMessageResponder responder([&](const MessageRequest& m) {
        caixas.push_back(m);
        return ModalResult::Ok;
    });
    io::RecordingShell shell;
    io::ScopedShell scope(shell);
    TempDir dir;
    const std::string dll = dir.Write("PDFSplitMerge.DLL", "MZ");

    // Each routine reports success without running anything, even for a DLL file that does not
    // exist.
    EXPECT_TRUE(ExecutaComoAdministrador("regsvr32", "/s " + dll));
    EXPECT_TRUE(DLLCarregavel("PDFSplitMerge.DLL"));
    EXPECT_TRUE(DLLCarregavel(dir.File("nenhuma.dll")));
    InstalaComponentePDF(true);
    RegistraDLL(dir.File("nenhuma.dll"), true, true); // cannot be loaded: silent
    RegistraDLL(dll, true, false);
    EXPECT_TRUE(caixas.empty());
    EXPECT_TRUE(shell.calls.empty());
    // The directory still holds only the one file written above.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // This is the only call in the test that shows a box: one information message naming the DLL,
    // with an OK button.
    RegistraDLL(dll, false, true);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].kind, MsgDlgType::Information);
    EXPECT_EQ(caixas[0].text, "DLL " + dll + " registrada com sucesso!");
    EXPECT_EQ(caixas[0].buttons, mbOK);
}

} // namespace
} // namespace zanto::shell
