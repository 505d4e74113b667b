// zanto-host's "caixas" on the demo database: the undo an invoice
// cancellation runs brings the master order's boxes back to the local order
// and prints its result; offscreen the screen is shown and closed; the undo
// without both orders is a wrong command line.
#include "host/testing/ExecucaoHost.h"
#include "hostdb/hostdb.h"
#include "hostdb/master.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class CaixasHost : public zanto::teste_host::ExecucaoHost {
protected:
    // The boxes of the demo's transfer orders, local and at the master.
    std::string CaixasHostRetrato() {
        sqlite3* db = zanto::hostdb::OpenDatabase((pasta / "demo.db").string());
        zanto::hostdb::AttachMaster(db);
        std::string r;
        for (const char* sql :
             {"SELECT GROUP_CONCAT(X, ' ') FROM (SELECT I.SEQUENCIAL_PEDIDO || ':' || L.NUMERO_CAIXA X FROM "
              "ZANTO_VEN.ITEM_PEDIDO_LOTE L JOIN ZANTO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = "
              "L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO IN (31, 32) ORDER BY 1)",
              "SELECT GROUP_CONCAT(X, ' ') FROM (SELECT I.SEQUENCIAL_PEDIDO || ':' || L.NUMERO_CAIXA X FROM "
              "MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE L JOIN MASTER.ZANTO_VEN__ITEM_PEDIDO I ON "
              "I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO ORDER BY 1)"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                r += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            r += "|";
            sqlite3_finalize(st);
        }
        sqlite3_close_v2(db);
        return r;
    }
    // The scratch rows every session has left in the IN-list table.
    std::string CaixasHostClausulaIn() {
        sqlite3* db = zanto::hostdb::OpenDatabase((pasta / "demo.db").string());
        std::string r;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN_SESSAO", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        return r;
    }
    // The transfer rows, box:origin>destination.
    std::string CaixasHostControle() {
        sqlite3* db = zanto::hostdb::OpenDatabase((pasta / "demo.db").string());
        std::string r;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT GROUP_CONCAT(X, ' ') FROM (SELECT NUMERO_CAIXA || ':' || "
                           "SEQUENCIAL_PEDIDO_ORIGEM || '>' || SEQUENCIAL_PEDIDO_DESTINO X FROM "
                           "ZANTO_VEN.CONTROLE_ETIQUETA ORDER BY 1)",
                           -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        return r;
    }
    // Roda for runs at once: each its own output files.
    int CaixasHostRodaComo(const std::string& nome, const std::string& argumentos, std::string& out,
                           std::string& err) {
        const auto o = pasta / (nome + ".out"), e = pasta / (nome + ".err");
        const std::string c = "cd '" + pasta.string() + "' && TMPDIR='" + (pasta / "tmp").string() +
                              "' QT_QPA_PLATFORM=offscreen '" ZANTO_HOST_PATH "' " + argumentos + " >'" +
                              o.string() + "' 2>'" + e.string() + "' </dev/null";
        const int r = std::system(c.c_str());
        out = zanto::teste_host::ConteudoDoArquivo(o);
        err = zanto::teste_host::ConteudoDoArquivo(e);
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    }
};

TEST_F(CaixasHost, TheUndoBringsTheMasterOrdersBoxesBackAndPrintsItsResult) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo caixas --origem 31 --destino 9002", out, err), 0) << out << err;
    EXPECT_NE(err.find("[screen] TF_ExportacaoProdutosExpedidos"), std::string::npos) << err;
    EXPECT_NE(out.find("box transfer screen shown on order 31 to order 9002"), std::string::npos) << out;
    EXPECT_EQ(CaixasHostRetrato(),
              "31:260101 31:260102 31:260103 31:260104 31:260105 31:260106|9001:269001 9001:269002|");

    ASSERT_EQ(Roda("--db demo.db caixas --desfazer --origem 32 --destino 9001", out, err), 0) << out << err;
    EXPECT_NE(
        out.find("undo of the transfer from order 32 to order 9001: True; boxes of order 32: 2, of order "
                 "9001: 0\n"),
        std::string::npos)
        << out;
    EXPECT_EQ(CaixasHostRetrato(),
              "31:260101 31:260102 31:260103 31:260104 31:260105 31:260106 32:269001 32:269002||");
    EXPECT_EQ(CaixasHostClausulaIn(), "0") << "the run's scratch rows are gone";

    // A kit order is left to the clerk: the undo only reports the boxes
    // still in the destination.
    ASSERT_EQ(Roda("--db demo.db caixas --desfazer --origem 35 --destino 32", out, err), 0) << out << err;
    EXPECT_NE(out.find(": False; boxes of order 35: 2, of order 32: 2\n"), std::string::npos) << out;
    EXPECT_NE(err.find("restaram itens da expedição"), std::string::npos) << err;
    EXPECT_EQ(CaixasHostClausulaIn(), "0");
}

TEST_F(CaixasHost, TheUndoWithoutBothOrdersIsAWrongCommandLine) {
    std::string out, err;
    EXPECT_EQ(Roda("--db demo.db --demo caixas --desfazer --origem 31", out, err), 2) << out << err;
    EXPECT_NE(err.find("needs both --origem and --destino"), std::string::npos) << err;
}

// Three clerks undo the same transfer at once: each run waits for the
// others, every one reports True, each box comes back once and its transfer
// is recorded once (a run that read the boxes before another moved them
// neither copies nor records them again).
TEST_F(CaixasHost, ThreeUndosAtOnceBringEachBoxBackOnceAndRecordItOnce) {
    namespace fs = std::filesystem;
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo caixas", out, err), 0) << out << err;
    const fs::path guarda = pasta / "guarda";
    fs::create_directories(guarda);
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file() && e.path().filename().string().rfind("demo.db", 0) == 0)
            fs::copy_file(e.path(), guarda / e.path().filename());
    for (int rodada = 0; rodada < 4; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        for (const auto& e : fs::directory_iterator(guarda))
            fs::copy_file(e.path(), pasta / e.path().filename(), fs::copy_options::overwrite_existing);
        std::vector<std::string> saidas(3), erros(3);
        std::vector<int> status(3, -1);
        std::vector<std::thread> clerks;
        for (int i = 0; i < 3; ++i)
            clerks.emplace_back([&, i] {
                status[i] = CaixasHostRodaComo("clerk" + std::to_string(i),
                                               "--db demo.db caixas --desfazer --origem 32 --destino 9001",
                                               saidas[i], erros[i]);
            });
        for (std::thread& t : clerks)
            t.join();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(status[i], 0) << saidas[i] << erros[i];
            EXPECT_NE(saidas[i].find("undo of the transfer from order 32 to order 9001: True; boxes of order "
                                     "32: 2, of order 9001: 0\n"),
                      std::string::npos)
                << saidas[i] << erros[i];
        }
        EXPECT_EQ(CaixasHostRetrato(),
                  "31:260101 31:260102 31:260103 31:260104 31:260105 31:260106 32:269001 32:269002||");
        EXPECT_EQ(CaixasHostControle(), "269001:9001>32 269002:9001>32");
    }
}

// The undo killed at a table of the syncs SQLite asks for (a power cut in the
// middle of its commit, over the local files and the master): the next undo
// opens the database (the journals rolled back, all files together), and
// ends with every box back once and its transfer recorded once.
TEST_F(CaixasHost, AnUndoKilledAtASyncLeavesADatabaseTheNextUndoEnds) {
    namespace fs = std::filesystem;
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo caixas", out, err), 0) << out << err;
    const fs::path guarda = pasta / "guarda";
    fs::create_directories(guarda);
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file() && e.path().filename().string().rfind("demo.db", 0) == 0)
            fs::copy_file(e.path(), guarda / e.path().filename());
    int mortas = 0;
    for (int ponto : {1, 2, 3, 4, 6, 9, 13, 19, 25, 30, 35, 39, 45, 60, 90}) {
        SCOPED_TRACE("killed at sync " + std::to_string(ponto));
        for (const auto& e : fs::directory_iterator(pasta))
            if (e.is_regular_file() && e.path().filename().string().rfind("demo.db", 0) == 0)
                fs::remove(e.path());
        for (const auto& e : fs::directory_iterator(guarda))
            fs::copy_file(e.path(), pasta / e.path().filename());
        ::setenv("ZANTO_HOST_PONTO", ("fsync:" + std::to_string(ponto) + ":mata").c_str(), 1);
        const int morta = Roda("--db demo.db caixas --desfazer --origem 32 --destino 9001", out, err);
        ::unsetenv("ZANTO_HOST_PONTO");
        if (morta == 0) break; // past the run's last sync
        ASSERT_TRUE(morta == 128 + SIGKILL || morta == -1) << morta << err;
        ++mortas;
        ASSERT_EQ(Roda("--db demo.db caixas --desfazer --origem 32 --destino 9001", out, err), 0)
            << out << err;
        EXPECT_NE(out.find("undo of the transfer from order 32 to order 9001: True; boxes of order 32: 2, of "
                           "order 9001: 0\n"),
                  std::string::npos)
            << out << err;
        EXPECT_EQ(CaixasHostRetrato(),
                  "31:260101 31:260102 31:260103 31:260104 31:260105 31:260106 32:269001 32:269002||");
        EXPECT_EQ(CaixasHostControle(), "269001:9001>32 269002:9001>32");
    }
    EXPECT_GE(mortas, 6) << "the table reaches into the undo's commit";
}

} // namespace
