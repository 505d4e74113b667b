// zanto-host's "devolucao" on the demo database: the host begins the
// return's transaction before its screen fills the returned items, the
// wizard offscreen closes at once on the reason page (a cancel), and the
// host rolls everything back: every table of the demo as it was.
#include "host/testing/ExecucaoHost.h"
#include "hostdb/hostdb.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DevolucaoHost : public zanto::teste_host::ExecucaoHost {
protected:
    // Every row of every table of every schema, in a fixed order.
    std::string DumpDevolucaoHost() {
        sqlite3* db = zanto::hostdb::OpenDatabase((pasta / "demo.db").string());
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
                    l += (t ? reinterpret_cast<const char*>(t) : "~") + std::string("|");
                }
                r.push_back(l);
            }
            sqlite3_finalize(st);
            return r;
        };
        std::string dump;
        for (const std::string& banco : linhas("SELECT name FROM pragma_database_list ORDER BY name")) {
            const std::string esquema = banco.substr(0, banco.size() - 1);
            if (esquema == "temp") continue;
            for (const std::string& t : linhas("SELECT name FROM \"" + esquema +
                                               "\".sqlite_master WHERE type = 'table' ORDER BY name")) {
                const std::string tabela = t.substr(0, t.size() - 1);
                dump += "== " + esquema + "." + tabela + "\n";
                std::vector<std::string> r = linhas("SELECT * FROM \"" + esquema + "\".\"" + tabela + "\"");
                std::sort(r.begin(), r.end());
                for (const std::string& l : r)
                    dump += l + "\n";
            }
        }
        sqlite3_close_v2(db);
        return dump;
    }
};

TEST_F(DevolucaoHost, AFullReInvoicingOffscreenIsRolledBackByTheHostAndTheDemoStaysAsItWas) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo pedido-devolucao --pedido 2", out, err), 0) << out << err;
    const std::string antes = DumpDevolucaoHost();
    ASSERT_NE(antes.find("== ZANTO_VEN.TEMP_ITEM_PEDIDO\n=="), std::string::npos)
        << "no returned items in the demo yet";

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

} // namespace
