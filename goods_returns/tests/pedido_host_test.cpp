// zanto-host's "pedido-devolucao" on the demo database: the built program
// shows demo order 1 read-only in the order re-entry screen, reports what it
// showed and leaves every order row as it was; an unknown or cancelled order
// ends with its message.
#include "host/testing/ExecucaoHost.h"
#include "hostdb/hostdb.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

namespace {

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
            if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                r += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            r += "|";
            sqlite3_finalize(st);
        }
        sqlite3_close_v2(db);
        return r;
    }
};

TEST_F(PedidoHost, TheDemoOrderIsShownReadOnlyAndNothingIsWritten) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo pedido-devolucao --pedido 2", out, err), 0) << out << err;
    const std::string antes = Retrato();
    ASSERT_EQ(antes.substr(0, 2), "1:") << antes;
    ASSERT_EQ(Roda("--db demo.db pedido-devolucao --pedido 1", out, err), 0) << out << err;
    EXPECT_NE(out.find("order 1 shown read-only: customer ALFA, agent JOÃO DA SILVA, company 1\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("items: 2, total 4.500,00, weight 480,00\n"), std::string::npos) << out;
    EXPECT_NE(out.find("nothing written"), std::string::npos) << out;
    EXPECT_EQ(Retrato(), antes);

    EXPECT_EQ(Roda("--db demo.db pedido-devolucao --pedido 6", out, err), 1) << out << err;
    EXPECT_NE(err.find("Pedido 6 não encontrado ou cancelado."), std::string::npos) << err;
    EXPECT_EQ(Roda("--db demo.db pedido-devolucao --pedido 999", out, err), 1) << out << err;
    EXPECT_NE(err.find("Pedido 999 não encontrado ou cancelado."), std::string::npos) << err;
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(PedidoHost, ANewOrderForTheDemoReturnIsTypedAndOffscreenClosedUnsaved) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo pedido-devolucao --novo --pedido 1", out, err), 0) << out << err;
    EXPECT_NE(out.find("new order 1001 for the return of order 1: not saved, 0 items\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("committed\n"), std::string::npos) << out;
}

} // namespace
