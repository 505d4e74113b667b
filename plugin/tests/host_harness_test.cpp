// zanto-host end to end: the built program run on a temporary database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace {

struct Saida {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Harness : public ::testing::Test {
protected:
    void SetUp() override {
        std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        pasta =
            std::filesystem::temp_directory_path() / ("zanto-host-" + std::to_string(getpid()) + "-" + nome);
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }

    // The arguments are the test's own words, quoted for the shell as they
    // stand; `nome` tells apart the outputs of runs at the same time.
    Saida Roda(const std::string& argumentos, const std::string& nome = "",
               const std::string& programa = ZANTO_HOST_PATH) {
        const auto out = pasta / ("stdout" + nome + ".txt"), err = pasta / ("stderr" + nome + ".txt");
        const std::string comando = "cd '" + pasta.string() + "' && QT_QPA_PLATFORM=offscreen '" + programa +
                                    "' " + argumentos + " >'" + out.string() + "' 2>'" + err.string() +
                                    "' </dev/null";
        const int r = std::system(comando.c_str());
        Saida s;
        s.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
        s.out = Le(out);
        s.err = Le(err);
        return s;
    }

    // One value of a schema's database file beside `banco` ("<banco>.<schema>").
    std::string Valor(const std::string& banco, const std::string& schema, const std::string& sql) {
        sqlite3* db = nullptr;
        const std::string arquivo = (pasta / (banco + "." + schema)).string();
        std::string v = "<erro>";
        if (sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                v = t ? reinterpret_cast<const char*>(t) : "<null>";
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return v;
    }

    std::filesystem::path pasta;
};

TEST_F(Harness, HelpListsTheCommands) {
    const Saida s = Roda("--help");
    EXPECT_EQ(s.status, 0);
    for (const char* c : {"remessa-custodia", "retorno-custodia", "contrato", "liquidacao", "--cliente",
                          "devolucao", "--pedido", "--tipo", "--demo", "--plugin"})
        EXPECT_NE(s.out.find(c), std::string::npos) << c;
}

// Both programs answer --help and refuse what they do not know before they
// touch a file: no option ever becomes a database file's name.
TEST_F(Harness, OptionsAreParsedBeforeAnyFileIsMade) {
    const struct {
        const char* programa;
        const char* argumentos;
        int status;
        const char* texto; // in stdout for status 0, else in stderr
    } casos[] = {
        {ZANTO_DEMO_DB_PATH, "--help", 0, "Usage: zanto-demo-db"},
        {ZANTO_DEMO_DB_PATH, "-h", 0, "Usage: zanto-demo-db"},
        {ZANTO_DEMO_DB_PATH, "--verbose", 2, "unknown option --verbose"},
        {ZANTO_DEMO_DB_PATH, "a.db b.db", 2, "one database file only"},
        {ZANTO_HOST_PATH, "--help contrato", 0, "Usage: zanto-host"},
        {ZANTO_HOST_PATH, "--verbose contrato", 2, "unknown option --verbose"},
        {ZANTO_HOST_PATH, "--db --help contrato", 2, "--db needs a value, not the option --help"},
        {ZANTO_HOST_PATH, "--db", 2, "--db needs a value"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " " + c.argumentos);
        const Saida s = Roda(c.argumentos, "", c.programa);
        EXPECT_EQ(s.status, c.status) << s.err;
        EXPECT_NE((c.status == 0 ? s.out : s.err).find(c.texto), std::string::npos) << s.out << s.err;
        std::set<std::string> arquivos;
        for (const auto& e : std::filesystem::directory_iterator(pasta))
            arquivos.insert(e.path().filename().string());
        EXPECT_EQ(arquivos, (std::set<std::string>{"stdout.txt", "stderr.txt"}));
    }
    // A file name that begins with "-" is still a file after "--".
    const Saida s = Roda("-- -demo.db", "", ZANTO_DEMO_DB_PATH);
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_TRUE(std::filesystem::exists(pasta / "-demo.db"));
}

TEST_F(Harness, AnUnknownCommandIsRefusedWithAMessage) {
    const Saida s = Roda("--db x.db remessa");
    EXPECT_NE(s.status, 0);
    EXPECT_NE(s.err.find("unknown command \"remessa\""), std::string::npos) << s.err;
    EXPECT_FALSE(std::filesystem::exists(pasta / "x.db")) << "nothing runs on a wrong command line";
}

TEST_F(Harness, TheDemoRemittanceWritesAFileAndSaysWhere) {
    const Saida s = Roda("--db demo.db --demo remessa-custodia");
    ASSERT_EQ(s.status, 0) << s.err;
    std::string caminho = s.out.substr(0, s.out.find('\n'));
    ASSERT_TRUE(std::filesystem::exists(caminho)) << s.out << s.err;
    EXPECT_EQ(std::filesystem::path(caminho).parent_path(), std::filesystem::canonical(pasta));
    const std::string texto = Le(caminho);
    ASSERT_FALSE(texto.empty());
    EXPECT_EQ(texto.size() % 252, 0u) << "250 characters and CR LF per line";
    EXPECT_EQ(texto.substr(0, 1), "0");

    // The same database again: the demo is not loaded twice; --saida chooses the file.
    const Saida s2 = Roda("--db demo.db --demo remessa-custodia --saida OUTRA.REM");
    ASSERT_EQ(s2.status, 0) << s2.err;
    EXPECT_TRUE(std::filesystem::exists(pasta / "OUTRA.REM"));
}

TEST_F(Harness, AFailureOfTheExportPrintsItsTextAndExitsNonZero) {
    // A database that has no custody batch (a missing one is refused before
    // anything runs: the boletos job's tests).
    ASSERT_EQ(Roda("--db vazio.db --demo soap-registro --saida registro.txt").status, 0);
    Valor("vazio.db", "ZANTO_FIN", "DELETE FROM CUSTODIA_CHEQUE");
    const Saida semDados = Roda("--db vazio.db remessa-custodia");
    EXPECT_EQ(semDados.status, 1);
    EXPECT_NE(semDados.err.find("no custody batch"), std::string::npos) << semDados.err;

    const Saida longo =
        Roda("--db demo.db --demo remessa-custodia --saida NOME_LONGO_DEMAIS_PARA_O_BANCO.REM");
    EXPECT_EQ(longo.status, 1);
    EXPECT_NE(longo.err.find("O nome do arquivo não pode exceder 21 caracteres"), std::string::npos)
        << longo.err;

    const Saida retorno = Roda("--db demo.db retorno-custodia nao-existe.ret");
    EXPECT_EQ(retorno.status, 1);
    EXPECT_FALSE(retorno.err.empty());
}

// The batch is stamped as sent in the send's transaction: a send the export
// refuses leaves DATA_ENVIO as it was; a send that succeeds keeps it.
TEST_F(Harness, ARefusedRemittanceLeavesTheBatchUnsent) {
    const std::string envio = "SELECT DATA_ENVIO FROM CUSTODIA_CHEQUE WHERE ID_CUSTODIA_CHEQUE = 1";
    ASSERT_EQ(Roda("--db demo.db --demo contrato").status, 0);
    ASSERT_EQ(Valor("demo.db", "ZANTO_FIN", envio), "<null>");
    const Saida recusa = Roda("--db demo.db remessa-custodia --saida NOME_LONGO_DEMAIS_PARA_O_BANCO.REM");
    EXPECT_EQ(recusa.status, 1) << recusa.err;
    EXPECT_EQ(Valor("demo.db", "ZANTO_FIN", envio), "<null>");
    const Saida falha = Roda("--db demo.db remessa-custodia --saida nao/existe/LOTE.REM");
    EXPECT_EQ(falha.status, 1) << falha.err;
    EXPECT_EQ(Valor("demo.db", "ZANTO_FIN", envio), "<null>");

    const Saida envia = Roda("--db demo.db remessa-custodia --saida LOTE.REM");
    ASSERT_EQ(envia.status, 0) << envia.err;
    EXPECT_NE(Valor("demo.db", "ZANTO_FIN", envio), "<null>");
}

// The caption the contract screen came up with: the run's language.
std::string Legenda(const Saida& s) {
    const auto i = s.err.find("TF_Contrato \"");
    if (i == std::string::npos) return "<none>";
    const auto ini = i + 13;
    return s.err.substr(ini, s.err.find('"', ini) - ini);
}

// Runs at the same time on one database: each start-up waits for the
// other's writes instead of failing, and each reads its own session rows.
TEST_F(Harness, PairsOfRunsAtOnceAllSucceedEachInItsOwnLanguage) {
    ASSERT_EQ(Roda("--db demo.db --demo contrato").status, 0);
    for (int par = 0; par < 20; ++par) {
        SCOPED_TRACE("pair " + std::to_string(par));
        Saida pt, en;
        std::thread a([&] { pt = Roda("--db demo.db --language 1 contrato --modal", "pt"); });
        std::thread b([&] { en = Roda("--db demo.db --language 3 contrato --modal", "en"); });
        a.join();
        b.join();
        ASSERT_EQ(pt.status, 0) << pt.err;
        ASSERT_EQ(en.status, 0) << en.err;
        EXPECT_EQ(Legenda(pt), "Contratos");
        EXPECT_EQ(Legenda(en), "Contracts");
    }
}

// A run that died before DBSync left its session rows: no later run takes
// them (nor removes them).
TEST_F(Harness, TheSessionRowsOfADeadRunAreNoOnes) {
    ASSERT_EQ(Roda("--db demo.db --demo contrato").status, 0);
    ASSERT_EQ(Valor("demo.db", "ZANTO",
                    "INSERT INTO ZANTO_SESSION (NAME, C_VALUE, N_VALUE, SESSAO) VALUES "
                    "('*BDE*LANGUAGE', '3', 9, -5) RETURNING NAME"),
              "*BDE*LANGUAGE");
    const Saida s = Roda("--db demo.db --language 1 contrato --modal");
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(Legenda(s), "Contratos");
    EXPECT_EQ(Valor("demo.db", "ZANTO", "SELECT COUNT(*) FROM ZANTO_SESSION WHERE SESSAO = -5"), "1");
    EXPECT_EQ(Valor("demo.db", "ZANTO", "SELECT COUNT(*) FROM ZANTO_SESSION WHERE SESSAO <> -5"), "0");
}

TEST_F(Harness, TheContractScreenOpensAndTheProgramEnds) {
    const Saida modeless = Roda("--db demo.db --demo --language 3 contrato");
    EXPECT_EQ(modeless.status, 0) << modeless.err;
    const Saida modal = Roda("--db demo.db contrato --modal");
    EXPECT_EQ(modal.status, 0) << modal.err;
    EXPECT_NE(modal.err.find("TF_Contrato"), std::string::npos) << modal.err;
}

// The settlement screen over the host's goods return of a customer, shown
// modally (closed at once without a display): nothing is written.
TEST_F(Harness, TheSettlementOpensOverTheGoodsReturnOfACustomer) {
    const Saida s = Roda("--db demo.db --demo liquidacao");
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("goods return of customer 1: "), std::string::npos) << s.out;
    EXPECT_EQ(s.out.find(": 0 open titles"), std::string::npos) << "the demo customer has open titles\n"
                                                                << s.out;
    EXPECT_NE(s.out.find("0 receipts written"), std::string::npos) << s.out;
    EXPECT_NE(s.err.find("TF_Recebimento_Titulo \"Liquidação de Títulos\" shown modally"), std::string::npos)
        << s.err;

    const Saida outro = Roda("--db demo.db liquidacao --cliente 2");
    EXPECT_EQ(outro.status, 0) << outro.err;
    EXPECT_NE(outro.out.find("goods return of customer 2: "), std::string::npos) << outro.out;
    const Saida nenhum = Roda("--db demo.db liquidacao --cliente 999");
    EXPECT_EQ(nenhum.status, 1);
    EXPECT_NE(nenhum.err.find("Cliente inexistente: 999"), std::string::npos) << nenhum.err;
    EXPECT_EQ(Roda("--db demo.db liquidacao --cliente x").status, 2);
}

// The goods-return wizard over a return of a demo order: offscreen it is
// closed at once, so the run is cancelled and rolled back.
TEST_F(Harness, TheWizardShowsOverAReturnOfAnOrderAndACancelledRunWritesNothing) {
    const Saida s = Roda("--db demo.db --demo devolucao --pedido 1 --tipo 1");
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("goods return of order 1, kind 1: 2 returned items"), std::string::npos) << s.out;
    EXPECT_NE(
        s.err.find("TF_DevolucaoMercadoriaAssistente \"Assistente - Devolução Mercadoria\" shown modally"),
        std::string::npos)
        << s.err;
    EXPECT_NE(s.out.find("cancelled, return id 0"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("rolled back"), std::string::npos) << s.out;
    EXPECT_EQ(Roda("--db demo.db devolucao --tipo 9").status, 2);
    EXPECT_EQ(Roda("--db demo.db devolucao --extensao 2").status, 2);
    const Saida nenhum = Roda("--db demo.db devolucao --pedido 999");
    EXPECT_EQ(nenhum.status, 1);
    EXPECT_NE(nenhum.err.find("Pedido inexistente ou cancelado: 999"), std::string::npos) << nenhum.err;
}

// A registry dump that cannot be written whole leaves the old file byte for
// byte: under a file size limit below the dump's (SIGXFSZ ignored, so the
// write past it fails), the run exits non-zero and names the file.
TEST_F(Harness, ARegistryDumpThatCannotBeWrittenWholeLeavesTheOldFile) {
    ASSERT_EQ(Roda("--db demo.db --demo soap-registro --saida registro.txt").status, 0);
    // Half the dump, in blocks of 512 bytes; the run's own database writes
    // fit (the message names the dump's file, not a database).
    const std::size_t blocos = Le(pasta / "registro.txt").size() / 1024;
    ASSERT_GT(blocos, 8u);
    const std::string antigo = "o registro de antes\n";
    std::ofstream(pasta / "registro.txt", std::ios::binary | std::ios::trunc) << antigo;
    const Saida s =
        Roda("-c 'ulimit -f " + std::to_string(blocos) + " && trap \"\" XFSZ && exec \"$0\" \"$@\"' '" +
                 std::string(ZANTO_HOST_PATH) + "' --db demo.db soap-registro --saida registro.txt",
             "", "/bin/sh");
    EXPECT_NE(s.status, 0) << s.err;
    EXPECT_NE(s.err.find("registro.txt"), std::string::npos) << s.err;
    const std::string depois = Le(pasta / "registro.txt");
    EXPECT_TRUE(depois == antigo) << depois.size() << " bytes: " << depois.substr(0, 200);
}

} // namespace
