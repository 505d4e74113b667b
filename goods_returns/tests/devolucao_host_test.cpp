// zanto-host's "devolucao" on the demo database: the host begins the
// return's transaction before its screen fills the returned items, the
// wizard offscreen closes at once on the reason page (a cancel), and the
// host rolls everything back: every table of the demo as it was.
#include "host/testing/ExecucaoHost.h"
#include "hostdb/hostdb.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

namespace {

// Fixture that adds two helpers to ExecucaoHost: a dump of the whole database, so a test can
// compare it before and after a run, and a runner with output files of its own for each run.
class DevolucaoHost : public zanto::teste_host::ExecucaoHost {
protected:
    // Every row of every table of every schema, in a fixed order.
    std::string DumpDevolucaoHost() {
        // Opens its own connection to the folder's demo.db, separate from any host process, and
        // closes it at the end of the dump.
        sqlite3* db = zanto::hostdb::OpenDatabase((pasta / "demo.db").string());
        // Runs one query and returns each row as one string: every column's text followed by "|".
        // For example, a row (1, NULL) reads "1|~|". If the query cannot be prepared, it records a
        // non-fatal failure and returns no rows, so that table's rows drop out of the dump and the
        // comparison shows it.
        auto linhas = [db](const std::string& sql) {
            std::vector<std::string> r;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
                return r;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string l;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const unsigned char* t = sqlite3_column_text(st, i);
                    // A NULL column prints as "~", so it still leaves a field.
                    l += (t ? reinterpret_cast<const char*>(t) : "~") + std::string("|");
                }
                r.push_back(l);
            }
            sqlite3_finalize(st);
            return r;
        };
        std::string dump;
        // Ordering the schemas by name, then the tables by name, keeps the dump in the same order
        // on every call.
        for (const std::string& banco : linhas("SELECT name FROM pragma_database_list ORDER BY name")) {
            // Each name comes back from linhas with its trailing "|", so the last character is cut
            // off.
            const std::string esquema = banco.substr(0, banco.size() - 1);
            // The temp schema belongs only to this fresh connection, so it is left out of the
            // dump.
            if (esquema == "temp") continue;
            for (const std::string& t : linhas("SELECT name FROM \"" + esquema +
                                               "\".sqlite_master WHERE type = 'table' ORDER BY name")) {
                const std::string tabela = t.substr(0, t.size() - 1);
                dump += "== " + esquema + "." + tabela + "\n";
                // SELECT * promises no row order, so the rows are sorted as strings at 52. Two
                // dumps are then equal whenever the contents match, whatever the storage order.
                std::vector<std::string> r = linhas("SELECT * FROM \"" + esquema + "\".\"" + tabela + "\"");
                std::sort(r.begin(), r.end());
                for (const std::string& l : r)
                    dump += l + "\n";
            }
        }
        sqlite3_close_v2(db);
        return dump;
    }
    // Runs zanto-host as Roda does, with outputs of its own (`n`), so that
    // several runs may share the folder at once.
    int RodaDevolucaoN(int n, const std::string& argumentos, std::string& out) {
        // The number n goes into both file names, so runs that overlap do not overwrite each
        // other's output.
        const auto o = pasta / ("stdout-" + std::to_string(n) + ".txt");
        const auto e = pasta / ("stderr-" + std::to_string(n) + ".txt");
        // The command enters the folder, points TMPDIR at the folder's tmp, uses the offscreen Qt
        // platform so that no display is needed, and reads stdin from /dev/null so that any read
        // sees end of file.
        const std::string c = "cd '" + pasta.string() + "' && TMPDIR='" + (pasta / "tmp").string() +
                              "' QT_QPA_PLATFORM=offscreen '" ZANTO_HOST_PATH "' " + argumentos + " >'" +
                              o.string() + "' 2>'" + e.string() + "' </dev/null";
        const int r = std::system(c.c_str());
        // stdout and stderr are joined into one string, so the later find calls search both.
        out = zanto::teste_host::ConteudoDoArquivo(o) + zanto::teste_host::ConteudoDoArquivo(e);
        // A run that did not exit normally gives -1, which matches no expected exit code.
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    }
};

TEST_F(DevolucaoHost, AFullReInvoicingOffscreenIsRolledBackByTheHostAndTheDemoStaysAsItWas) {
    std::string out, err;
    // Seeds the demo first; the snapshot taken after this seeding is the baseline for every later
    // comparison.
    ASSERT_EQ(Roda("--db demo.db --demo pedido-devolucao --pedido 2", out, err), 0) << out << err;
    const std::string antes = DumpDevolucaoHost();
    // Checks that the returned-items table is not among the dumped tables of the file.
    ASSERT_EQ(antes.find("TEMP_ITEM_PEDIDO"), std::string::npos)
        << "the returned items are each session's own, never in the file";

    // The return of order 1, kind 1, full extent: the screen fills 2 items, the wizard cancels
    // with return id 0, and the host rolls back. The dump must then match the baseline.
    ASSERT_EQ(Roda("--db demo.db devolucao --pedido 1 --tipo 1 --extensao 1", out, err), 0) << out << err;
    EXPECT_NE(out.find("goods return of order 1, kind 1: 2 returned items\n"), std::string::npos) << out;
    EXPECT_NE(out.find("cancelled, return id 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("the transaction left to the host\n"), std::string::npos) << out;
    EXPECT_NE(out.find("the host rolled back the return\n"), std::string::npos) << out;
    EXPECT_EQ(DumpDevolucaoHost(), antes) << "the returned items the screen filled went with the rollback";

    // A return the host cannot open ends with its message, nothing left.
    EXPECT_EQ(Roda("--db demo.db devolucao --pedido 6 --tipo 1", out, err), 1) << out << err;
    EXPECT_NE(err.find("Pedido inexistente ou cancelado: 6"), std::string::npos) << err;
    EXPECT_EQ(DumpDevolucaoHost(), antes);
}

TEST_F(DevolucaoHost, ThreeClerksReturningAtOnceEachHoldTheirOwnTransactionAndTheDemoStaysAsItWas) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo pedido-devolucao --pedido 2", out, err), 0) << out << err;
    const std::string antes = DumpDevolucaoHost();
    const struct {
        const char* argumentos;
        const char* esperado;
    } casos[] = {
        {"--db demo.db devolucao --pedido 1 --tipo 1 --extensao 1", "goods return of order 1, kind 1"},
        {"--db demo.db devolucao --pedido 1 --tipo 0", "goods return of order 1, kind 0"},
        {"--db demo.db devolucao --pedido 1 --tipo 8", "goods return of order 1, kind 8"},
    };
    // Three rounds, each starting the three kinds at once, give the overlapping transactions more
    // chances to collide.
    for (int rodada = 0; rodada < 3; ++rodada) {
        std::vector<std::future<std::pair<int, std::string>>> runs;
        for (int i = 0; i < 3; ++i)
            runs.push_back(std::async(std::launch::async, [this, i, &casos] {
                std::string saida;
                const int rc = RodaDevolucaoN(i, casos[i].argumentos, saida);
                return std::make_pair(rc, saida);
            }));
        for (int i = 0; i < 3; ++i) {
            // get blocks until that run has ended, so all three finish before the next round
            // reuses the same file names.
            const auto [rc, saida] = runs[i].get();
            EXPECT_EQ(rc, 0) << casos[i].argumentos << "\n" << saida;
            EXPECT_NE(saida.find(casos[i].esperado), std::string::npos) << saida;
            EXPECT_NE(saida.find("the host rolled back the return\n"), std::string::npos) << saida;
        }
    }
    // After nine rolled-back returns, every table must still match the baseline.
    EXPECT_EQ(DumpDevolucaoHost(), antes);
}

} // namespace
