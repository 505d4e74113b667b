// zanto-host end to end: the built program run on a temporary database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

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
        std::filesystem::create_directories(pasta / "tmp");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }

    // The arguments are the test's own words, quoted for the shell as they
    // stand; `nome` tells apart the outputs of runs at the same time.
    // `ambiente`: variables set for the run ("A=1 B=2").
    Saida Roda(const std::string& argumentos, const std::string& nome = "",
               const std::string& programa = ZANTO_HOST_PATH, const std::string& ambiente = "") {
        const auto out = pasta / ("stdout" + nome + ".txt"), err = pasta / ("stderr" + nome + ".txt");
        // The run's temporary folders go in the case's own folder.
        const std::string comando = "cd '" + pasta.string() + "' && TMPDIR='" + (pasta / "tmp").string() +
                                    "' QT_QPA_PLATFORM=offscreen " + ambiente + " '" + programa + "' " +
                                    argumentos + " >'" + out.string() + "' 2>'" + err.string() +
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
        EXPECT_EQ(arquivos, (std::set<std::string>{"stdout.txt", "stderr.txt", "tmp"}));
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

// A key option takes decimal digits only, from 1 to the largest key a
// NUMBER(10) column holds; anything else is refused, naming the option and
// the value, before the database is opened (here: none is made).
TEST_F(Harness, KeyOptionsAreReadStrictlyBeforeTheDatabaseOpens) {
    const char* comandos[] = {"titulo-pagar --titulo",     "titulo-receber --titulo",
                              "modalidade --titulo",       "caixas --destino 2 --origem",
                              "pedido-devolucao --pedido", "remessa-custodia --lote",
                              "liquidacao --cliente"};
    const char* valores[] = {"0x1F", "31.7",        "1e300", "nan", "inf", "-1",
                             "0",    "10000000000", "+5",    "31a", "abc"};
    for (const char* c : comandos)
        for (const char* v : valores) {
            SCOPED_TRACE(std::string(c) + " " + v);
            const Saida s = Roda(std::string("--db novo.db --demo ") + c + " '" + v + "'");
            EXPECT_EQ(s.status, 2) << s.err;
            const std::string opcao = std::string(c).substr(std::string(c).rfind(' ') + 1);
            EXPECT_NE(s.err.find(opcao + " takes a key from 1 to 9999999999, not \"" + v + "\""),
                      std::string::npos)
                << s.err;
            EXPECT_FALSE(std::filesystem::exists(pasta / "novo.db"));
        }
    // --db naming a folder says so.
    std::filesystem::create_directory(pasta / "pasta.db");
    const Saida pastaDb = Roda("--db pasta.db titulo-pagar");
    EXPECT_EQ(pastaDb.status, 2);
    EXPECT_NE(pastaDb.err.find("pasta.db is a folder, not a database file"), std::string::npos)
        << pastaDb.err;
}

// The names of the files that differ between two takes of ArquivosDoBanco.
std::set<std::string> Mudaram(const std::map<std::string, std::string>& antes,
                              const std::map<std::string, std::string>& depois) {
    std::set<std::string> r;
    for (const auto& [n, c] : antes)
        if (!depois.count(n) || depois.at(n) != c) r.insert(n);
    for (const auto& [n, c] : depois)
        if (!antes.count(n)) r.insert(n);
    return r;
}

// Every file of a stand-in database and what each holds, byte for byte.
std::map<std::string, std::string> ArquivosDoBanco(const std::filesystem::path& pasta,
                                                   const std::string& banco) {
    std::map<std::string, std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        if (const std::string n = e.path().filename().string(); n.rfind(banco, 0) == 0) r[n] = Le(e.path());
    return r;
}

// The files in the case's folder whose names begin with `prefixo`.
std::set<std::string> NomesCom(const std::filesystem::path& pasta, const std::string& prefixo) {
    std::set<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        if (const std::string n = e.path().filename().string(); n.rfind(prefixo, 0) == 0) r.insert(n);
    return r;
}

// A damaged or missing file of the database is refused with its name before
// anything is attached or made; a missing master is not invented (the jobs
// that need it refuse, the others run), and a read-only one is attached as
// it is.
TEST_F(Harness, DamagedSchemaFilesAreRefusedAndTheMasterIsNeverInvented) {
    namespace fs = std::filesystem;
    ASSERT_EQ(Roda("d.db", "", ZANTO_DEMO_DB_PATH).status, 0);
    auto copia = [&](const std::string& nome) {
        for (const std::string& n : NomesCom(pasta, "d.db"))
            fs::copy_file(pasta / n, pasta / (nome + n.substr(4)), fs::copy_options::overwrite_existing);
    };
    auto grava = [&](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    };
    const std::string fin = Le(pasta / "d.db.ZANTO_FIN");
    const struct {
        const char* nome;
        const char* arquivo; // the file damaged
        std::function<void(const fs::path&)> dano;
        const char* mensagem;
        int status = 1; // damaged: the run fails; a file missing is the command line's
    } casos[] = {
        {"vazio", "ZANTO_FIN", [&](const fs::path& p) { grava(p, ""); }, " of ZANTO_FIN is empty"},
        {"texto", "ZANTO_FIN", [&](const fs::path& p) { grava(p, "relatório de vendas\n"); },
         " of ZANTO_FIN is not a database"},
        {"curto", "ZANTO_FIN", [&](const fs::path& p) { grava(p, fin.substr(0, fin.size() / 2 + 100)); },
         " of ZANTO_FIN is cut short"},
        {"alheio", "ZANTO_FIN",
         [&](const fs::path& p) {
             fs::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE OUTRA (X)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         " of ZANTO_FIN holds none of the tables of ZANTO_FIN"},
        {"sem", "ZANTO_FIN", [](const fs::path& p) { fs::remove(p); },
         "the schema files of ZANTO_FIN are missing", 2},
        {"mestre", "MASTER", [&](const fs::path& p) { grava(p, ""); }, "the master database file "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string banco = std::string(c.nome) + ".db";
        copia(banco);
        c.dano(pasta / (banco + "." + c.arquivo));
        const auto antes = ArquivosDoBanco(pasta, banco);
        const Saida s = Roda("--db " + banco + " titulo-pagar --titulo 501");
        EXPECT_EQ(s.status, c.status) << s.out << s.err;
        EXPECT_NE(s.err.find(c.mensagem), std::string::npos) << s.err;
        if (c.status == 1) {
            EXPECT_NE(s.err.find("damaged"), std::string::npos) << s.err;
            EXPECT_EQ(s.err.find("--help"), std::string::npos) << "no usage hint: " << s.err;
        }
        EXPECT_NE(s.err.find(banco), std::string::npos) << s.err;
        EXPECT_EQ(ArquivosDoBanco(pasta, banco), antes) << "nothing attached, made or changed";
    }

    // No master: a job that does not use it runs, and none is made; the box
    // moves refuse, naming the file.
    copia("semmestre.db");
    fs::remove(pasta / "semmestre.db.MASTER");
    const Saida pagar = Roda("--db semmestre.db titulo-pagar --titulo 501");
    EXPECT_EQ(pagar.status, 0) << pagar.err;
    const Saida caixas = Roda("--db semmestre.db caixas --desfazer --origem 32 --destino 9001");
    EXPECT_EQ(caixas.status, 2) << caixas.err;
    EXPECT_NE(caixas.err.find("the master database file " + (pasta / "semmestre.db.MASTER").string() +
                              " is not there"),
              std::string::npos)
        << caixas.err;
    EXPECT_FALSE(fs::exists(pasta / "semmestre.db.MASTER"));

    // A read-only master (a read-only filesystem as root, else the file's
    // mode): attached as it is, read through the link, never written.
    copia("somente.db");
    fs::path mestre = pasta / "somente.db.MASTER";
    std::unique_ptr<void, std::function<void(void*)>> desmonta(nullptr, [](void*) {});
    if (::geteuid() == 0) {
        const fs::path ro = pasta / "ro";
        fs::create_directory(ro);
        if (std::system(("mount -t tmpfs -o size=1m tmpfs '" + ro.string() + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here for a read-only master";
        desmonta = {reinterpret_cast<void*>(1),
                    [ro](void*) { std::system(("umount '" + ro.string() + "'").c_str()); }};
        fs::copy_file(mestre, ro / "somente.db.MASTER");
        fs::remove(mestre);
        ASSERT_EQ(std::system(("mount -o remount,ro '" + ro.string() + "'").c_str()), 0);
        fs::create_symlink(ro / "somente.db.MASTER", mestre);
        mestre = ro / "somente.db.MASTER";
    } else {
        fs::permissions(mestre, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const std::string mestreAntes = Le(mestre);
    const Saida pagarRo = Roda("--db somente.db titulo-pagar --titulo 501");
    EXPECT_EQ(pagarRo.status, 0) << pagarRo.err;
    const Saida tela = Roda("--db somente.db caixas --origem 32 --destino 9001");
    EXPECT_EQ(tela.status, 0) << tela.err;
    EXPECT_NE(tela.out.find("of order 9001: 2"), std::string::npos)
        << tela.out << "the master's boxes are read";
    EXPECT_EQ(Le(mestre), mestreAntes);
}

// A custody return of the demo's lot: its account's header, one detail per
// cheque of the lot (the item's key at 132), the trailer.
std::string RetornoDoLoteDemo() {
    const auto linha = [](std::initializer_list<std::pair<int, std::string>> campos) {
        std::string l(250, ' ');
        for (const auto& [ini, v] : campos)
            l.replace(static_cast<std::size_t>(ini - 1), v.size(), v);
        return l + "\r\n";
    };
    std::string r = linha({{1, "0"}, {48, "1234"}, {56, "0000056789"}, {78, "COMPE"}});
    const char* cmc7[] = {"341050140180001015200000123454", "001345670010002025700000987651",
                          "237123420370003035800000555017", "237123490370004045900000777206"};
    for (int i = 0; i < 4; ++i) {
        const std::string c = cmc7[i];
        r += linha({{1, c.substr(8, 3)},
                    {4, c.substr(0, 3)},
                    {7, c.substr(3, 4)},
                    {11, c.substr(7, 1)},
                    {12, "00" + c.substr(19, 10)},
                    {24, c.substr(18, 1)},
                    {25, c.substr(11, 6)},
                    {31, c.substr(29, 1)},
                    {32, "0000000000000000001"},
                    {51, c.substr(17, 1)},
                    {132, "000000000000" + std::to_string(i + 1)}});
    }
    return r + linha({{1, std::string(47, '9')}});
}

// The writing jobs, as a clerk runs them on the demo database.
const char* const kTarefasQueGravam[] = {
    "boletos --titulos 1,3 --saida s.pdf",
    "caixas --desfazer --origem 32 --destino 9001",
    "retorno-custodia r.ret",
};

// Random bytes over a page of a schema file that a job may never read (a
// table's, an index's) or over its schema page: every writing job refuses the
// database before it writes, naming the damaged file, exit 1; the file is as
// it was.
TEST_F(Harness, ADamagedPageOfASchemaFileIsRefusedBeforeAnyJobWrites) {
    namespace fs = std::filesystem;
    ASSERT_EQ(Roda("d.db", "", ZANTO_DEMO_DB_PATH).status, 0);
    std::ofstream(pasta / "r.ret", std::ios::binary) << RetornoDoLoteDemo();
    const fs::path fin = pasta / "d.db.ZANTO_FIN";
    const int tamanho = std::stoi(Valor("d.db", "ZANTO_FIN", "PRAGMA page_size"));
    const struct {
        const char* nome;
        const char* pagina; // the page's number
    } casos[] = {
        {"a table's page",
         "SELECT MAX(rootpage) FROM sqlite_master WHERE type = 'table' AND name LIKE 'BANCO%'"},
        {"an index's page", "SELECT MAX(rootpage) FROM sqlite_master WHERE type = 'index'"},
        {"the schema page", "SELECT 1"},
    };
    std::vector<int> paginas;
    for (const auto& c : casos)
        paginas.push_back(std::stoi(Valor("d.db", "ZANTO_FIN", c.pagina)));
    const auto antes = ArquivosDoBanco(pasta, "d.db");
    for (std::size_t k = 0; k < std::size(casos); ++k) {
        const auto& c = casos[k];
        SCOPED_TRACE(c.nome);
        const int pagina = paginas[k];
        ASSERT_GT(pagina, 0);
        std::string estragado = antes.at("d.db.ZANTO_FIN");
        std::mt19937 aleatorio(static_cast<unsigned>(pagina));
        // The schema page keeps the file's header: only its table is hit.
        const int de = (pagina - 1) * tamanho + (pagina == 1 ? 100 : 0);
        for (int i = de; i < pagina * tamanho; ++i)
            estragado[static_cast<std::size_t>(i)] = static_cast<char>(aleatorio());
        std::ofstream(fin, std::ios::binary | std::ios::trunc) << estragado;
        auto esperado = antes;
        esperado["d.db.ZANTO_FIN"] = estragado;
        for (const char* tarefa : kTarefasQueGravam) {
            SCOPED_TRACE(tarefa);
            const Saida s = Roda(std::string("--db d.db ") + tarefa);
            EXPECT_EQ(s.status, 1) << s.out << s.err;
            EXPECT_NE(s.err.find("the schema file " + fin.string() + " of ZANTO_FIN"), std::string::npos)
                << s.err;
            EXPECT_NE(s.err.find("damaged"), std::string::npos) << s.err;
            EXPECT_EQ(Mudaram(esperado, ArquivosDoBanco(pasta, "d.db")), std::set<std::string>{})
                << "nothing written";
        }
    }
}

// The return's import killed at a table of the syncs SQLite asks for (a power
// cut in its commit): the next import opens the database (the journal rolled
// back) and either imports the return or, when the cut came after the commit,
// refuses it as imported already; the database holds it once, whole.
TEST_F(Harness, AReturnKilledAtASyncIsHeldOnceAfterTheNextRun) {
    namespace fs = std::filesystem;
    ASSERT_EQ(Roda("d.db", "", ZANTO_DEMO_DB_PATH).status, 0);
    std::ofstream(pasta / "r.ret", std::ios::binary) << RetornoDoLoteDemo();
    const fs::path guarda = pasta / "guarda";
    fs::create_directories(guarda);
    for (const auto& [n, c] : ArquivosDoBanco(pasta, "d.db"))
        std::ofstream(guarda / n, std::ios::binary) << c;
    int mortas = 0;
    for (int ponto : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 19, 25, 40}) {
        SCOPED_TRACE("killed at sync " + std::to_string(ponto));
        for (const auto& [n, c] : ArquivosDoBanco(pasta, "d.db"))
            fs::remove(pasta / n);
        for (const auto& e : fs::directory_iterator(guarda))
            fs::copy_file(e.path(), pasta / e.path().filename());
        const Saida morta = Roda("--db d.db retorno-custodia r.ret", "", ZANTO_HOST_PATH,
                                 "ZANTO_HOST_PONTO=fsync:" + std::to_string(ponto) + ":mata");
        if (morta.status == 0) break; // past the run's last sync
        ASSERT_TRUE(morta.status == 128 + 9 || morta.status == -1) << morta.status << morta.err;
        ++mortas;
        const Saida seguinte = Roda("--db d.db retorno-custodia r.ret");
        if (seguinte.status == 0) {
            EXPECT_NE(seguinte.out.find("imported: 1 return row, 4 items"), std::string::npos)
                << seguinte.out;
        } else {
            EXPECT_EQ(seguinte.status, 1) << seguinte.err;
            EXPECT_NE(seguinte.err.find("já foram importados anteriormente"), std::string::npos)
                << seguinte.err;
        }
        EXPECT_EQ(Valor("d.db", "ZANTO_FIN", "SELECT COUNT(*) FROM CUSTODIA_CHEQUE_RETORNO"), "1");
        EXPECT_EQ(Valor("d.db", "ZANTO_FIN", "SELECT COUNT(*) FROM CUSTODIA_CHEQUE_RETORNO_ITEM"), "4");
    }
    EXPECT_GE(mortas, 6) << "the table reaches into the import's commit";
}

// A file of the database held by another program's write (an exclusive or
// an immediate transaction, on the main file, a schema file or the master):
// the job says it is in use, in bounded time, and exits 1 without the usage
// hint; nothing is written.
TEST_F(Harness, AFileHeldByAnotherProgramIsInUseAndTheRunFails) {
    ASSERT_EQ(Roda("d.db", "", ZANTO_DEMO_DB_PATH).status, 0);
    for (const char* arquivo : {"d.db", "d.db.ZANTO_VEN", "d.db.MASTER"})
        for (const char* modo : {"EXCLUSIVE", "IMMEDIATE"}) {
            SCOPED_TRACE(std::string(arquivo) + " " + modo);
            const auto antes = ArquivosDoBanco(pasta, "d.db");
            sqlite3* outra = nullptr;
            ASSERT_EQ(sqlite3_open((pasta / arquivo).c_str(), &outra), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(outra, (std::string("BEGIN ") + modo).c_str(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(outra, "CREATE TABLE OUTRO_PROGRAMA (X)", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            const Saida s = Roda("--db d.db caixas --desfazer --origem 32 --destino 9001", "",
                                 ZANTO_HOST_PATH, "ZANTO_HOST_ESPERA_BANCO_MS=300");
            sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(outra);
            EXPECT_EQ(s.status, 1) << s.out << s.err;
            EXPECT_NE(s.err.find("in use by another program"), std::string::npos) << s.err;
            EXPECT_EQ(s.err.find("--help"), std::string::npos) << "no usage hint: " << s.err;
            // (The host's own session rows, in ZANTO, come and go with the run.)
            auto mudaram = Mudaram(antes, ArquivosDoBanco(pasta, "d.db"));
            mudaram.erase("d.db.ZANTO");
            EXPECT_EQ(mudaram, std::set<std::string>{}) << "nothing of the job's written";
        }
}

// A --saida no job may write: each file of the database (by name, through a
// link, by a hard link), a device, a FIFO. Each job refuses it before the
// database is opened: exit non-zero, the reason named, every file of the
// database and the target as they were.
TEST_F(Harness, EveryJobRefusesAnOutputThatIsTheDatabaseOrNotAFile) {
    ASSERT_EQ(Roda("d.db", "", ZANTO_DEMO_DB_PATH).status, 0);
    namespace fs = std::filesystem;
    fs::create_symlink(pasta / "d.db.ZANTO_FIN", pasta / "elo.pdf");
    fs::create_hard_link(pasta / "d.db.ZANTO", pasta / "copia.pdf");
    ASSERT_EQ(::mkfifo((pasta / "fifo.pdf").c_str(), 0600), 0);
    struct Alvo {
        std::string nome;
        std::string motivo;
    };
    std::vector<Alvo> alvos{
        {"d.db", "is the database's file"},           {"d.db.ZANTO", "is the database's file"},
        {"d.db.ZANTO_FIN", "is the database's file"}, {"d.db.ZANTO_VEN", "is the database's file"},
        {"d.db.ZANTO_FIS", "is the database's file"}, {"d.db.ZANTO_MISC", "is the database's file"},
        {"d.db.MASTER", "is the database's file"},    {"elo.pdf", "is the database's file"},
        {"copia.pdf", "is the database's file"},      {"fifo.pdf", "is a FIFO, not a file"}};
    if (::geteuid() == 0 && ::mknod((pasta / "nulo.pdf").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        alvos.push_back({"nulo.pdf", "is a device, not a file"});
    const auto antes = ArquivosDoBanco(pasta, "d.db");
    for (const char* job :
         {"titulo-pagar --titulo 501", "boletos --titulos 1", "remessa-custodia", "soap-registro"})
        for (const Alvo& a : alvos) {
            SCOPED_TRACE(std::string(job) + " --saida " + a.nome);
            const Saida s = Roda(std::string("--db d.db ") + job + " --saida " + a.nome);
            EXPECT_NE(s.status, 0);
            EXPECT_NE(s.err.find("--saida: " + (pasta / a.nome).string() + " " + a.motivo), std::string::npos)
                << s.err;
            EXPECT_TRUE(s.out.empty()) << s.out;
        }
    EXPECT_EQ(ArquivosDoBanco(pasta, "d.db"), antes) << "no file of the database changed";
    EXPECT_TRUE(fs::is_symlink(pasta / "elo.pdf"));
    EXPECT_TRUE(fs::is_fifo(pasta / "fifo.pdf"));
    if (fs::exists(pasta / "nulo.pdf")) {
        EXPECT_TRUE(fs::is_character_file(pasta / "nulo.pdf"));
    }
    // A new file beside them is still written.
    const Saida ok = Roda("--db d.db titulo-pagar --titulo 501 --saida novo.pdf");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_TRUE(fs::is_regular_file(pasta / "novo.pdf"));
}

// A full filesystem (a small tmpfs mounted in the case's folder). Full to
// the last block, each job refuses its --saida before it draws a number or
// writes a row; with a block left, the check passes and the write fails:
// the job says why and exits non-zero, and no file is left there. The slips
// a run issued stay issued and stored (they are the record; the merged file
// is their copy), and the run says so.
TEST_F(Harness, AFullDiskIsAFailureAndLeavesNoFile) {
    namespace fs = std::filesystem;
    ASSERT_EQ(Roda("d.db", "", ZANTO_DEMO_DB_PATH).status, 0);
    const fs::path cheio = pasta / "cheio";
    fs::create_directory(cheio);
    if (::geteuid() != 0 ||
        std::system(("mount -t tmpfs -o size=64k tmpfs '" + cheio.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (platform/io's tests inject the failure instead)";
    struct Desmonta {
        fs::path p;
        ~Desmonta() { std::system(("umount '" + p.string() + "'").c_str()); }
    } desmonta{cheio};
    const auto enche = [&](int blocos) {
        fs::remove(cheio / "enche");
        std::ofstream f(cheio / "enche", std::ios::binary);
        const std::string bloco(4096, 'x');
        for (int i = 0; i < blocos && f; ++i)
            f << bloco;
    };
    const std::string envio = "SELECT COUNT(*) FROM CUSTODIA_CHEQUE WHERE DATA_ENVIO IS NOT NULL";
    const std::string boletos = "SELECT COUNT(*) FROM TITULO_RECEBER_BOLETO";
    const std::string numero =
        "SELECT NUMERO_TITULO_BANCO FROM TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1";
    const std::string enviados = Valor("d.db", "ZANTO_FIN", envio);
    const std::vector<std::string> jobs{"titulo-pagar --titulo 501 --saida cheio/x.pdf",
                                        "remessa-custodia --saida cheio/L.REM",
                                        "boletos --titulos 1 --saida cheio/b.pdf"};
    const auto confere = [&](const Saida& s) {
        EXPECT_NE(s.status, 0) << s.out;
        EXPECT_NE(s.err.find("cheio/"), std::string::npos) << s.err;
        EXPECT_EQ(s.out.find("relatório: "), std::string::npos) << s.out;
        std::set<std::string> nomes;
        for (const auto& e : fs::directory_iterator(cheio))
            nomes.insert(e.path().filename().string());
        EXPECT_EQ(nomes, std::set<std::string>{"enche"});
    };
    enche(64);
    const std::string emitidos = Valor("d.db", "ZANTO_FIN", boletos),
                      nosso = Valor("d.db", "ZANTO_FIN", numero);
    for (const std::string& job : jobs) {
        SCOPED_TRACE("full: " + job);
        const Saida s = Roda("--db d.db " + job);
        confere(s);
        EXPECT_NE(s.err.find("is full"), std::string::npos) << s.err;
    }
    EXPECT_EQ(Valor("d.db", "ZANTO_FIN", boletos), emitidos) << "no slip stored";
    EXPECT_EQ(Valor("d.db", "ZANTO_FIN", numero), nosso) << "no number drawn";
    EXPECT_EQ(Valor("d.db", "ZANTO_FIN", envio), enviados) << "the batch is not stamped sent";
    // A block is room for the remittance, not for a PDF.
    enche(15);
    for (const std::string& job : {jobs[0], jobs[2]}) {
        SCOPED_TRACE("one block left: " + job);
        const Saida s = Roda("--db d.db " + job);
        confere(s);
        EXPECT_EQ(s.err.find("is full"), std::string::npos) << s.err;
        if (job == jobs[2]) {
            EXPECT_NE(s.err.find("the slips were issued and stored, but writing them to --saida failed: "),
                      std::string::npos)
                << s.err;
        }
    }
    EXPECT_NE(Valor("d.db", "ZANTO_FIN", boletos), emitidos) << "the slip the run issued is stored";
}

} // namespace
