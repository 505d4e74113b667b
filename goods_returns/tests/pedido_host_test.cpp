// zanto-host's "pedido-devolucao" on the demo database: the built program
// shows demo order 1 read-only in the order re-entry screen, reports what it
// showed and leaves every order row as it was; an unknown or cancelled order
// ends with its message.
#include "host/testing/ExecucaoHost.h"
#include "hostdb/hostdb.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Fixture that adds a snapshot of the order tables and a runner with named output files.
class PedidoHost : public zanto::teste_host::ExecucaoHost {
protected:
    // The orders, their items and what a save or an add would write.
    std::string Retrato() {
        sqlite3* db = zanto::hostdb::OpenDatabase((pasta / "demo.db").string());
        std::string r;
        for (const char* sql : {"SELECT GROUP_CONCAT(X, ' ') FROM (SELECT SEQUENCIAL_PEDIDO || ':' || "
                                "COALESCE(DESCONTO_PROMOCIONAL, '') "
                                "|| ':' || COALESCE(DESCONTO_DUPLICATA, '') || ':' || "
                                "COALESCE(DESCONTO_ESPECIAL, '') || ':' || "
                                "COALESCE(DATA_ENTREGA, '') || ':' || COALESCE(CODIGO_REPRESENTANTE, '') X "
                                "FROM ZANTO_VEN.PEDIDO ORDER "
                                "BY 1)",
                                "SELECT COUNT(*) || ':' || TOTAL(QUANTIDADE) || ':' || TOTAL(VALOR_UNITARIO) "
                                "FROM ZANTO_VEN.ITEM_PEDIDO",
                                "SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO",
                                "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            // A failed prepare leaves st null, so the step is skipped; sqlite3_finalize accepts a
            // null statement.
            if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                r += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            r += "|";
            sqlite3_finalize(st);
        }
        sqlite3_close_v2(db);
        return r;
    }
    // Roda with output files of its own, so that runs may overlap.
    int RodaComoPedidoHost(const std::string& argumentos, const std::string& nome, std::string& out,
                           std::string& err) {
        // The caller's name sets the file names, so runs that overlap never share output files.
        const auto o = pasta / (nome + ".out"), e = pasta / (nome + ".err");
        const std::string c = "cd '" + pasta.string() + "' && TMPDIR='" + (pasta / "tmp").string() +
                              "' QT_QPA_PLATFORM=offscreen '" ZANTO_HOST_PATH "' " + argumentos + " >'" +
                              o.string() + "' 2>'" + e.string() + "' </dev/null";
        const int r = std::system(c.c_str());
        // stdout and stderr are kept apart here, unlike in RodaDevolucaoN, which joins them.
        out = zanto::teste_host::ConteudoDoArquivo(o);
        err = zanto::teste_host::ConteudoDoArquivo(e);
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    }
};

TEST_F(PedidoHost, TheDemoOrderIsShownReadOnlyAndNothingIsWritten) {
    std::string out, err;
    // Seeding the demo comes first, and the snapshot after it is the baseline.
    ASSERT_EQ(Roda("--db demo.db --demo pedido-devolucao --pedido 2", out, err), 0) << out << err;
    const std::string antes = Retrato();
    // The snapshot must begin with order 1, which shows that the first query returned the seeded
    // orders.
    ASSERT_EQ(antes.substr(0, 2), "1:") << antes;
    ASSERT_EQ(Roda("--db demo.db pedido-devolucao --pedido 1", out, err), 0) << out << err;
    EXPECT_NE(out.find("order 1 shown read-only: customer ALFA, agent JOÃO DA SILVA, company 1\n"),
              std::string::npos)
        << out;
    // The weight of 480,00 is 20 boxes × 18 kg = 360 plus 120 kg.
    EXPECT_NE(out.find("items: 2, total 4.500,00, weight 480,00\n"), std::string::npos) << out;
    EXPECT_NE(out.find("nothing written"), std::string::npos) << out;
    EXPECT_EQ(Retrato(), antes);

    // A cancelled order (6) and a missing one (999) both exit with 1 and the same form of message.
    EXPECT_EQ(Roda("--db demo.db pedido-devolucao --pedido 6", out, err), 1) << out << err;
    EXPECT_NE(err.find("Pedido 6 não encontrado ou cancelado."), std::string::npos) << err;
    EXPECT_EQ(Roda("--db demo.db pedido-devolucao --pedido 999", out, err), 1) << out << err;
    EXPECT_NE(err.find("Pedido 999 não encontrado ou cancelado."), std::string::npos) << err;
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(PedidoHost, ANewOrderForTheDemoReturnIsTypedAndOffscreenClosedUnsaved) {
    std::string out, err;
    // A new order is typed for the return of order 1. Offscreen it closes unsaved, and the run
    // still reports a commit.
    ASSERT_EQ(Roda("--db demo.db --demo pedido-devolucao --novo --pedido 1", out, err), 0) << out << err;
    EXPECT_NE(out.find("new order 1001 for the return of order 1: not saved, 0 items\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("committed\n"), std::string::npos) << out;
}

// Three clerks at once on one database: two start a new order for the demo
// return, one views an order. Each run ends well, each new order has a key of
// its own, and the orders are as they were (nothing saved offscreen).
TEST_F(PedidoHost, ClerksAtOnceEachGetTheirOwnOrderKeyAndEndWell) {
    std::string out, err;
    ASSERT_EQ(RodaComoPedidoHost("--db demo.db --demo pedido-devolucao --pedido 2", "demo", out, err), 0)
        << out << err;
    const std::string antes = Retrato();
    std::set<std::string> chaves;
    // Captures the new order's key and requires "committed" on the very next line.
    const std::regex novo("new order ([0-9]+) for the return of order 1: not saved, 0 items\ncommitted\n");
    // chaves lasts across all four rounds, so a key drawn twice in the same round or in different
    // rounds fails.
    for (int vez = 0; vez < 4; ++vez) {
        SCOPED_TRACE("round " + std::to_string(vez));
        struct Corrida {
            std::string argumentos, out = {}, err = {};
            // -2 matches neither a normal exit code nor the -1 for an abnormal end, so an unset
            // status is easy to tell apart.
            int status = -2;
        } corridas[] = {{"--db demo.db pedido-devolucao --novo --pedido 1"},
                        {"--db demo.db pedido-devolucao --novo --pedido 1"},
                        {"--db demo.db pedido-devolucao --pedido 1"}};
        // Each thread writes only its own corridas[i], and every thread is joined before any
        // result is read.
        std::vector<std::thread> fios;
        for (int i = 0; i < 3; ++i)
            fios.emplace_back([&, i] {
                Corrida& c = corridas[i];
                c.status = RodaComoPedidoHost(c.argumentos, "run" + std::to_string(i), c.out, c.err);
            });
        for (std::thread& t : fios)
            t.join();
        // The first two runs are the new-order runs, each checked for a key of its own.
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(corridas[i].status, 0) << corridas[i].out << corridas[i].err;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(corridas[i].out, m, novo)) << corridas[i].out;
            EXPECT_TRUE(chaves.insert(m[1].str()).second) << "key " << m[1].str() << " drawn twice";
        }
        // The viewing run must end well and report that it wrote nothing.
        ASSERT_EQ(corridas[2].status, 0) << corridas[2].out << corridas[2].err;
        EXPECT_NE(corridas[2].out.find("nothing written"), std::string::npos) << corridas[2].out;
    }
    // After twelve runs, no row of any order has changed.
    EXPECT_EQ(Retrato(), antes);
}

} // namespace
