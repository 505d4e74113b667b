// The master database behind the link MASTER: attached beside the schemas,
// its tables reached through the link, its own sequences, the stand-ins of
// both sides, and its box and item tables refusing writes outside the
// replication mode.
#include "fixture.h"

#include "hostdb/demo.h"
#include "hostdb/master.h"
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/error.h"

#include <gtest/gtest.h>

namespace zanto::hostdb::test {
namespace {

// A package's table routine, listed as a package file lists one: every
// installed connection reads it through TABLE().
void Linhas(sqlite3*, int, sqlite3_value** argv, db::TableRows& rows) {
    // Yields one row per number from 1 up to the first argument, paired with the text "linha N";
    // an argument of 2 gives (1, "linha 1") and (2, "linha 2"), and zero or a negative argument
    // gives no rows. The bound is re-read from argv[0] on each pass.
    for (long long i = 1; i <= sqlite3_value_int64(argv[0]); ++i)
        rows.push_back({i, "linha " + std::to_string(i)});
}
// Registers Linhas under the package-qualified name with the two columns that the query below
// selects as t.NUMERO and t.TEXTO.
const TableStandInList kTabelasDoTeste{
    {"ZANTO_VEN.PKG_TESTE_TABELA.LINHAS", {"NUMERO NUMBER", "TEXTO VARCHAR2(20)"}, 1, &Linhas},
};

// Binds ?1 to 2, so the routine yields two rows. Because of the descending order, row 0 holds
// number 2 and row 1 holds (1, "linha 1").
TEST_F(HostDb, ATableStandInIsReadThroughTable) {
    Rows r = RunOracle(db,
                       "SELECT t.NUMERO, t.TEXTO FROM TABLE(ZANTO_VEN.PKG_TESTE_TABELA.LINHAS(?1)) t "
                       "ORDER BY t.NUMERO DESC",
                       {2LL});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_TRUE(SameValue(r.rows[0][0], 2LL));
    EXPECT_TRUE(SameValue(r.rows[1][1], std::string("linha 1")));
}

// Every Master test starts with an in-memory master holding order 70 for client 7, item 701 and
// two boxes (5001 and 5002) of that item. The master's replication mode is off when each test
// starts.
class Master : public HostDb {
protected:
    void SetUp() override {
        HostDb::SetUp();
        AttachMaster(db, ":memory:");
        // The order and client rows are written outside the replication bracket. Only the box and
        // item tables refuse such writes.
        Exec(db, "INSERT INTO MASTER.ZANTO_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO) "
                 "VALUES (70, 7, 'A')");
        Exec(db, "INSERT INTO MASTER.ZANTO_FIN__CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Cliente "
                 "da matriz')");
        // The item and box inserts below would fail with ORA-20000 without this bracket.
        Liga();
        Exec(db, "INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                 "SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (701, 70, 5, 10)");
        Exec(db,
             "INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
             "NUMERO_CAIXA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (1, 701, 5001, 5, 2, 20.5), "
             "(2, 701, 5002, 5, 3, 30)");
        // Switched off again so each test starts from the refusing state, which the refusal test
        // checks first.
        Desliga();
    }
    // The @MASTER suffix switches the master's own flag. The local flag is separate, as the
    // refusal test shows.
    void Liga() { RunOracle(db, "BEGIN ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;"); }
    void Desliga() { RunOracle(db, "BEGIN ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;"); }
};

TEST_F(Master, IsReachedThroughTheLinkUnderSchemaPrefixedNames) {
    // A file path gets ".MASTER" appended, but an in-memory location stays in memory.
    EXPECT_EQ(MasterLocation("/x/demo.db"), "/x/demo.db.MASTER");
    EXPECT_EQ(MasterLocation(":memory:"), ":memory:");
    // Schema and link names are matched case-insensitively, since lowercase names and "@master"
    // resolve too. The join counts the two seeded boxes of item 701 for client 7.
    Rows r =
        RunOracle(db, "SELECT c.RAZAO_SOCIAL, COUNT(l.ID_ITEM_PEDIDO_LOTE) "
                      "FROM zanto_ven.pedido@MASTER p JOIN zanto_fin.cliente@master c "
                      "ON c.CODIGO_CLIENTE = p.CODIGO_CLIENTE JOIN zanto_ven.item_pedido@MASTER i "
                      "ON i.SEQUENCIAL_PEDIDO = p.SEQUENCIAL_PEDIDO JOIN zanto_ven.item_pedido_lote@MASTER l "
                      "ON l.SEQUENCIAL_ITEM_PEDIDO = i.SEQUENCIAL_ITEM_PEDIDO GROUP BY c.RAZAO_SOCIAL");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(SameValue(r.rows[0][0], std::string("Cliente da matriz")));
    EXPECT_TRUE(SameValue(r.rows[0][1], 2LL));
    // Every table the box transfer reaches is there.
    for (const char* t :
         {"ZANTO_VEN.PRODUTO", "ZANTO_VEN.COMPOSICAO", "ZANTO_VEN.CATEGORIA_PEDIDO",
          "ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ZANTO_VEN.GRUPO_PRODUTO", "ZANTO_PCP.ITEM_TABELA_PCP",
          "ZANTO_PCP.LOTE_ENTRADA", "ZANTO_MAT.COMPOSICAO_VIRTUAL"})
        EXPECT_NO_THROW(RunOracle(db, std::string("SELECT COUNT(*) FROM ") + t + "@MASTER")) << t;
    // Its sequences are its own: the local one of the same name is another counter.
    EXPECT_TRUE(
        SameValue(Scalar(db, "SELECT ORA_NEXTVAL('ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE', 'MASTER')"), 900001LL));
    // ORA_NEXTVAL with 'MASTER' and NEXTVAL@MASTER draw from one counter: 900001 first, then
    // 900002.
    Rows s = RunOracle(db, "SELECT ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER FROM DUAL");
    EXPECT_TRUE(SameValue(s.rows[0][0], 900002LL));
    // Attaching again changes nothing and doubles no trigger.
    AttachMaster(db, ":memory:");
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE"), 2LL));
    EXPECT_TRUE(SameValue(
        Scalar(
            db,
            "SELECT COUNT(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name LIKE 'HOSTDB_MASTER_%'"),
        6LL));
    EXPECT_TRUE(
        SameValue(Scalar(db, "SELECT ORA_NEXTVAL('ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE', 'MASTER')"), 900003LL));
}

// Each of the five writes must throw EDatabaseError with the ORA-20000 text, and ADD_FAILURE flags
// any that slips through. The writes cover update, delete and insert on boxes, an update on items,
// and the item recomputation procedure.
TEST_F(Master, BoxAndItemTablesRefuseWritesOutsideTheReplicationMode) {
    EXPECT_FALSE(ReplicationMode(db, Lado::Master));
    const char* writes[] = {
        "UPDATE ZANTO_VEN.ITEM_PEDIDO_LOTE@MASTER SET SEQUENCIAL_ITEM_PEDIDO = 701 WHERE ID_ITEM_PEDIDO_LOTE "
        "= 1",
        "DELETE FROM ZANTO_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE ID_ITEM_PEDIDO_LOTE = 2",
        "INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES "
        "(3, 701)",
        "UPDATE ZANTO_VEN.ITEM_PEDIDO@MASTER SET EXPEDIDO = 1",
        "BEGIN ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(701); END;",
    };
    for (const char* sql : writes) {
        try {
            RunOracle(db, sql);
            ADD_FAILURE() << sql;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), "ORA-20000: Escrita no banco mestre fora do modo de replicação")
                << sql;
        }
    }
    // Still two rows, so the refused DELETE of box 2 and the refused INSERT of box 3 left nothing
    // behind.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE"), 2LL));
    // The local flag is the local side's only.
    RunOracle(db, "BEGIN ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    EXPECT_TRUE(ReplicationMode(db, Lado::Local));
    EXPECT_FALSE(ReplicationMode(db, Lado::Master));
    EXPECT_THROW(RunOracle(db, writes[0]), EDatabaseError);
    // Inside the master's bracket the same writes pass; the order table never asked for it.
    Liga();
    EXPECT_TRUE(ReplicationMode(db, Lado::Master));
    RunOracle(db, writes[0]);
    RunOracle(db, writes[3]);
    Desliga();
    EXPECT_FALSE(ReplicationMode(db, Lado::Master));
    RunOracle(db, "BEGIN ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    EXPECT_FALSE(ReplicationMode(db, Lado::Local));
    // The order table has no such guard, so this update succeeds with both flags off.
    RunOracle(db, "UPDATE ZANTO_VEN.PEDIDO@MASTER SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 70");
}

// Box 5001 holds quantity 2 at weight 20.5 and box 5002 holds 3 at 30, so item 701 gets shipped
// quantity 5 and weight 50.5. The consistency call for box id 2 writes box 5002 and order 70,
// found through item 701.
TEST_F(Master, StandInsRecomputeTheItemAndWriteTheBoxsConsistency) {
    Liga();
    RunOracle(db, "BEGIN ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(701); "
                  "zanto_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao@MASTER(2); END;");
    Rows item = Query(db, "SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO FROM MASTER.ZANTO_VEN__ITEM_PEDIDO");
    EXPECT_TRUE(SameValue(item.rows[0][0], 5LL));
    EXPECT_TRUE(SameValue(item.rows[0][1], 50.5));
    Rows c = Query(db, "SELECT ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, SEQUENCIAL_PEDIDO, PESO "
                       "FROM MASTER.ZANTO_VEN__CONSISTENCIA_ITEM_RECEPCAO");
    ASSERT_EQ(c.rows.size(), 1u);
    EXPECT_TRUE(SameValue(c.rows[0][1], 5002LL));
    EXPECT_TRUE(SameValue(c.rows[0][2], 70LL));
    // An item whose boxes all went has nothing shipped.
    Exec(db, "DELETE FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE");
    RunOracle(db, "BEGIN ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(701); END;");
    // With no boxes left, the recomputation stores 0 rather than leaving the old total of 5.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT QUANTIDADE_EXPEDIDO FROM MASTER.ZANTO_VEN__ITEM_PEDIDO"), 0LL));
    Desliga();
}

// A box copied to the master and deleted locally in one transaction: a
// rollback undoes both sides, and the master's key is not handed out again.
TEST_F(Master, OneTransactionSpansTheLocalFilesAndTheMaster) {
    // A local scratch table stands in for the box source. IF NOT EXISTS lets the statement run
    // whether or not the table is already there.
    Exec(db, "CREATE TABLE IF NOT EXISTS ZANTO_VEN.ITEM_PEDIDO_LOTE_TESTE (ID NUMBER(10), NUMERO_CAIXA "
             "NUMBER(15))");
    Exec(db, "INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE_TESTE VALUES (10, 6001)");
    // BEGIN IMMEDIATE opens one transaction that covers the main database and the attached master
    // alike.
    Exec(db, "BEGIN IMMEDIATE");
    Liga();
    // Copies box 6001 into the master under the next master key, 900001, and deletes it locally,
    // all in one block.
    RunOracle(db, "BEGIN INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, "
                  "SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, LIBERADO, USUARIO_CRIACAO) "
                  "SELECT ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER, 701, NUMERO_CAIXA, 1, USER "
                  "FROM ZANTO_VEN.ITEM_PEDIDO_LOTE_TESTE WHERE ID = 10; "
                  "DELETE FROM ZANTO_VEN.ITEM_PEDIDO_LOTE_TESTE WHERE ID = 10; END;");
    Desliga();
    EXPECT_TRUE(SameValue(
        Scalar(
            db,
            "SELECT ID_ITEM_PEDIDO_LOTE FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 6001"),
        900001LL));
    // Rolling back restores both sides: the master is back to two boxes and the scratch table to
    // one row.
    Exec(db, "ROLLBACK");
    // FlushSequences is called after the rollback, and the next NEXTVAL@MASTER then yields 900002.
    // So the rolled-back 900001 is not handed out again.
    zanto::db::FlushSequences(db);
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE"), 2LL));
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE_TESTE"), 1LL));
    Rows s = RunOracle(db, "SELECT ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER FROM DUAL");
    EXPECT_TRUE(SameValue(s.rows[0][0], 900002LL));
}

// The local side's stand-ins run on the local tables (made here when the
// schema has none yet, with the master's layout).
TEST_F(Master, LocalStandInsRunOnTheLocalTables) {
    Exec(db,
         "CREATE TABLE IF NOT EXISTS ZANTO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE NUMBER(10) PRIMARY KEY, "
         "SEQUENCIAL_ITEM_PEDIDO NUMBER(10), NUMERO_CAIXA NUMBER(15), SEQUENCIAL_PRODUTO NUMBER(10), "
         "QUANTIDADE NUMBER(15,4), PESO NUMBER(15,4))");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_ITEM_PEDIDO_LOTE NUMBER(10) "
         "PRIMARY KEY, NUMERO_CAIXA NUMBER(15), SEQUENCIAL_PEDIDO NUMBER(10), SEQUENCIAL_PRODUTO NUMBER(10), "
         "PESO NUMBER(15,4), DATA_CONSISTENCIA DATE)");
    for (const char* col : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
        if (!SameValue(
                Scalar(db, std::string("SELECT COUNT(*) FROM pragma_table_info('ITEM_PEDIDO', 'ZANTO_VEN') "
                                       "WHERE name = '") +
                               col + "'"),
                1LL))
            Exec(db, std::string("ALTER TABLE ZANTO_VEN.ITEM_PEDIDO ADD COLUMN ") + col + " NUMBER(15,4)");
    // Seeds order 80, item 801 and box 11 with quantity 4 and weight 40.
    Exec(db, "INSERT INTO ZANTO_VEN.PEDIDO (SEQUENCIAL_PEDIDO) VALUES (80)");
    Exec(db,
         "INSERT INTO ZANTO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
         "VALUES (801, 80, 5)");
    Exec(db,
         "INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
         "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (11, 801, 7001, 5, 4, 40)");
    // Without @MASTER the procedures act on the local tables. No replication bracket is opened,
    // and none is needed here.
    RunOracle(db, "BEGIN ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(801); "
                  "ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(11); END;");
    // The single box gives item 801 a shipped quantity of 4, and its consistency row carries order
    // 80.
    EXPECT_TRUE(SameValue(
        Scalar(db,
               "SELECT QUANTIDADE_EXPEDIDO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 801"),
        4LL));
    EXPECT_TRUE(SameValue(
        Scalar(
            db,
            "SELECT SEQUENCIAL_PEDIDO FROM ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA = 7001"),
        80LL));
    // Nothing reached the master.
    EXPECT_TRUE(
        SameValue(Scalar(db, "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__CONSISTENCIA_ITEM_RECEPCAO"), 0LL));
}

} // namespace
} // namespace zanto::hostdb::test

namespace zanto::hostdb::test {
namespace {

// Loading the demo before the attach leaves the master out entirely, so the master attached
// afterwards starts with no boxes.
TEST_F(HostDb, TheDemoFillsTheMastersSideOnlyWhenItIsAttachedAndLeavesItsReplicationOff) {
    LoadDemo(db, DemoAnchor());
    EXPECT_FALSE(IsAttached(db, kMasterDatabase)) << "a demo without the master loads as before";
    AttachMaster(db, ":memory:");
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE"), 0LL));

    // A second connection attaches the master first. The demo then writes 2 master boxes and 10
    // local boxes, and leaves the master's replication mode off.
    sqlite3* outro = OpenDatabase(":memory:");
    AttachMaster(outro, ":memory:");
    LoadDemo(outro, DemoAnchor());
    EXPECT_TRUE(SameValue(Scalar(outro, "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE"), 2LL));
    EXPECT_TRUE(SameValue(Scalar(outro, "SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE"), 10LL));
    EXPECT_FALSE(ReplicationMode(outro, Lado::Master));
    // The extra connection is closed here. The fixture does not manage it.
    sqlite3_close_v2(outro);
}

} // namespace
} // namespace zanto::hostdb::test
