// zanto-host's "instrucoes" on the demo database: over the return of demo
// order 1 and stand-alone the screen is shown (offscreen it closes at once)
// and nothing is written; an unknown order ends with its message.
#include "host/testing/ExecucaoHost.h"
#include "hostdb/hostdb.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

namespace {

class InstrucaoHost : public zanto::teste_host::ExecucaoHost {
protected:
    std::string InstrucoesGravadas() {
        sqlite3* db = zanto::hostdb::OpenDatabase((pasta / "demo.db").string());
        std::string r;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) || ':' || COALESCE(MAX(SEQUENCIAL_INSTRUCAO_RECEBER), 0) FROM "
                           "ZANTO_FIN.INSTRUCAO_TITULO",
                           -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        return r;
    }
};

TEST_F(InstrucaoHost, TheReturnsAndTheStandAloneScreenAreShownAndWriteNothing) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo instrucoes --pedido 1", out, err), 0) << out << err;
    EXPECT_NE(out.find("collection instructions of the return of order 1, preset 1902 CONCEDER ABATIMENTO\n"),
              std::string::npos)
        << out;
    EXPECT_NE(err.find("TF_Instrucao_Titulo \"Instruções\" shown modally"), std::string::npos) << err;
    EXPECT_NE(out.find("instruction screen closed: 0 instructions written\n"), std::string::npos) << out;
    const std::string antes = InstrucoesGravadas();

    // The full-return preset of the same order, and a code given.
    ASSERT_EQ(Roda("--db demo.db instrucoes --pedido 1 --extensao 1", out, err), 0) << out << err;
    EXPECT_NE(out.find("preset 1907 BAIXA POR ACORDO\n"), std::string::npos) << out;
    ASSERT_EQ(Roda("--db demo.db instrucoes --pedido 1 --instrucao 1903", out, err), 0) << out << err;
    EXPECT_NE(out.find("preset 1903 PROTESTAR\n"), std::string::npos) << out;

    ASSERT_EQ(Roda("--db demo.db instrucoes", out, err), 0) << out << err;
    EXPECT_NE(out.find("collection instructions, stand-alone\n"), std::string::npos) << out;
    EXPECT_EQ(InstrucoesGravadas(), antes);

    EXPECT_EQ(Roda("--db demo.db instrucoes --pedido 999", out, err), 1) << out << err;
    EXPECT_NE(err.find("Pedido inexistente ou cancelado: 999"), std::string::npos) << err;
    EXPECT_EQ(InstrucoesGravadas(), antes);
}

} // namespace
