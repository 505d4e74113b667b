// The seed the title screens' tests start from: every row is accepted by the
// stand-in, each test gets a pristine copy, and the session is the seed's.
#include "hostdb/testing/fixture.h"

#include "hostdb/hostdb.h"
#include "hostdb/sql_files.h"

#include "platform/core/error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace zanto::hostdb::testing {
// The embedded seed scripts, each with a name and its SQL text; kSeedSqlCount is how many there
// are, and it bounds the loops below.
extern const EmbeddedSql kSeedSql[];
extern const std::size_t kSeedSqlCount;

namespace {

// Rows per table of every schema, "SCHEMA.TABLE" → count.
std::map<std::string, long long> RowCounts(sqlite3* handle) {
    // Runs one query and collects the first column of every row as text; a statement that fails to
    // prepare is recorded as a test failure carrying its SQL rather than thrown.
    auto names = [handle](const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    std::map<std::string, long long> out;
    // Walks every attached schema except temp, then each table in that schema's sqlite_master,
    // leaving out SQLite's own sqlite-prefixed tables.
    for (const std::string& schema : names("SELECT name FROM pragma_database_list WHERE name <> 'temp'"))
        for (const std::string& table :
             names("SELECT name FROM \"" + schema +
                   "\".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            // A shared schema's table is named as the statements name it.
            std::string key = schema + "." + table;
            // A shared schema's table name holds schema and table joined by "__", so
            // "ZANTO_FIN__BANCO" becomes the key "ZANTO_FIN.BANCO". This makes keys from both
            // kinds of schema compare alike.
            if (schema == db::kSharedSchemaDatabase)
                key = table.substr(0, table.find("__")) + "." + table.substr(table.find("__") + 2);
            out[key] = FirstAsNumber(handle, "SELECT COUNT(*) FROM \"" + schema + "\".\"" + table + "\"");
        }
    return out;
}

// The expected counts come from running only the script named "seed_titulos" on an empty in-memory
// database. Every table of the copy must then match it, both in which tables exist and in how many
// rows each holds.
TEST(TitlesSeed, ACopyHoldsWhatTheSeedWritesOnAFreshStandIn) {
    sqlite3* built = OpenDatabase(":memory:");
    for (std::size_t f = 0; f < kSeedSqlCount; ++f)
        if (std::string_view(kSeedSql[f].name) == "seed_titulos") ExecSql(built, kSeedSql[f].text);
    sqlite3* copy = OpenTitlesSeed();
    const auto expected = RowCounts(built);
    EXPECT_EQ(RowCounts(copy), expected);
    // A listed table missing from the map counts as 0, so it fails here instead of making at()
    // throw.
    for (const char* table :
         {"ZANTO_FIS.EMPRESA", "ZANTO.USUARIO_DIREITO", "ZANTO_VEN.ENTIDADE", "ZANTO_FIN.CLIENTE",
          "ZANTO_MAT.FORNECEDOR", "ZANTO_FIN.ESPECIE_TITULO", "ZANTO_FIN.ESPECIE_COBRANCA",
          "ZANTO_FIN.INDICE", "ZANTO_FIN.MOVIMENTO_INDICE", "ZANTO_FIN.BANCO", "ZANTO_FIN.AGENCIA",
          "ZANTO_FIN.CONTA_CORRENTE", "ZANTO_FIN.PARAMETROS", "ZANTO.CONFIG_ZANTO", "ZANTO_FIN.TITULO_PAGAR",
          "ZANTO_FIN.TITULO_RECEBER", "ZANTO_FIN.PAGAMENTO_TITULO", "ZANTO_FIN.RECEBIMENTO_TITULO",
          "ZANTO_FIN.MOVIMENTO_BANCARIO"})
        EXPECT_GT(expected.count(table) ? expected.at(table) : 0, 0)
            << table << " is one of the shared tables the seed fills";
    sqlite3_close(copy);
    sqlite3_close(built);
}

// Here every embedded script runs, in array order, so the returns seed's copy must equal all of
// them applied together.
TEST(ReturnsSeed, ACopyHoldsBothSeedsRows) {
    sqlite3* built = OpenDatabase(":memory:");
    for (std::size_t f = 0; f < kSeedSqlCount; ++f)
        ExecSql(built, kSeedSql[f].text);
    sqlite3* copy = ReturnsSeed().Open();
    EXPECT_EQ(RowCounts(copy), RowCounts(built));
    EXPECT_EQ(FirstAsNumber(copy, "SELECT COUNT(*) FROM ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA"), 4);
    sqlite3_close(copy);
    sqlite3_close(built);
}

// The second insert repeats CODIGO_BANCO 1. The error must name the script as "duplicada.sql" and
// quote the refused statement, not the first one, which was accepted.
TEST(TitlesSeed, ASeedRowTheStandInRefusesNamesItsStatement) {
    const Seed seed("duplicada", "INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'A');\n"
                                 "INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'B');\n");
    try {
        // Closing is reached only if Open returned, which means the repeated row got in.
        sqlite3_close(seed.Open());
        ADD_FAILURE() << "the second row was accepted";
    } catch (const EDatabaseError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("duplicada.sql"), std::string::npos) << text;
        EXPECT_NE(text.find("VALUES (1, 'B')"), std::string::npos) << text;
    }
    // An insert into a table that does not exist must also fail as EDatabaseError.
    const Seed misspelt("errada", "INSERT INTO ZANTO_FIN.BANCOS (CODIGO_BANCO) VALUES (1);");
    EXPECT_THROW(sqlite3_close(misspelt.Open()), EDatabaseError);
}

// Round 1 repeats round 0's pristine checks. It fails if the rename of bank 237, the emptied
// client table or bank 999 carried over into a new copy.
TEST(TitlesSeed, AChangeToOneCopyIsNotSeenByTheNext) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sqlite3* copy = OpenTitlesSeed();
        EXPECT_EQ(FirstAsText(copy, "SELECT NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237"), "BRADESCO");
        EXPECT_EQ(FirstAsNumber(copy, "SELECT COUNT(*) FROM ZANTO_FIN.CLIENTE"), 3);
        ExecSql(copy, "UPDATE ZANTO_FIN.BANCO SET NOME = 'MUDADO' WHERE CODIGO_BANCO = 237");
        ExecSql(copy, "DELETE FROM ZANTO_FIN.CLIENTE");
        ExecSql(copy, "INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'NOVO')");
        EXPECT_EQ(FirstAsText(copy, "SELECT NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237"), "MUDADO");
        sqlite3_close(copy);
    }
}

// The seed's titles are what its comments say, read through the value rules.
TEST_F(TitlesSeedTest, TheSeedsTitlesAreOpenPartlyPaidAndSettled) {
    // Each expected string is the settled amount and the open amount joined by '/'; for payable
    // title 2, "300/500" means 300 paid and 500 still open.
    struct {
        const char* routine;
        int title;
        const char* expected; // settled / open at 31/01/2025 (45688)
    } const cases[] = {
        {"PKG_TITULO_PAGAR.VALOR_PAGO", 1, "0/1500"},
        {"PKG_TITULO_PAGAR.VALOR_PAGO", 2, "300/500"},
        {"PKG_TITULO_RECEBER.VALOR_RECEBIDO", 1, "0/1000"},
        {"PKG_TITULO_RECEBER.VALOR_RECEBIDO", 2, "500/1500"},
        {"PKG_TITULO_RECEBER.VALOR_RECEBIDO", 3, "300/0"},
    };
    for (const auto& c : cases) {
        // The package is the routine up to its first dot, e.g. "PKG_TITULO_PAGAR", so VALOR_ABERTO
        // is called from the same package as the settled-amount routine.
        const std::string package = std::string(c.routine).substr(0, std::string(c.routine).find('.'));
        TQuery q("Data_Base");
        // For payable title 2 this reads "SELECT ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(2, 45688)
        // || '/' || ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(2, 45688) V FROM DUAL".
        q.SQL.SetText("SELECT ZANTO_FIN." + std::string(c.routine) + "(" + std::to_string(c.title) +
                      ", 45688) || '/' || ZANTO_FIN." + package + ".VALOR_ABERTO(" + std::to_string(c.title) +
                      ", 45688) V FROM DUAL");
        q.Open();
        EXPECT_EQ(q.FieldByName("V").AsString(), c.expected) << c.routine << " " << c.title;
        q.Close();
    }
}

// Through the fixture, as the screen tests use it: the same check in two
// tests of one binary (ctest runs each alone; the binary runs both in turn).
class SeededTwice : public TitlesSeedTest {
protected:
    // The pristine checks come before the changes. Whichever test runs second fails if the fixture
    // handed on bank 999 or agency 2 renamed to 'OUTRA'.
    void ChangeAfterCheckingPristine() {
        EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 999"), "0");
        EXPECT_EQ(One("SELECT NOME FROM ZANTO_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA = 2"), "PAULISTA");
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'NOVO')");
        Exec("UPDATE ZANTO_FIN.AGENCIA SET NOME = 'OUTRA' WHERE SEQUENCIAL_AGENCIA = 2");
    }
};

TEST_F(SeededTwice, First) { ChangeAfterCheckingPristine(); }
TEST_F(SeededTwice, Second) { ChangeAfterCheckingPristine(); }

TEST_F(TitlesSeedTest, TheSessionIsTheSeedsUserInTheSeedsCompany) {
    EXPECT_EQ(db::SessionOf(handle).user, kSeedUser);
    EXPECT_EQ(CurrentCompany(handle), kSeedCompany);
    // Wrapped in single quotes so it reads as an SQL text literal.
    const std::string user = std::string("'") + kSeedUser + "'";
    const std::string company = std::to_string(kSeedCompany);
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = " + company), "1");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = " + company), "1");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_RH.FUNCIONARIO WHERE USERNAME = " + user), "1");
    // A sum of 0 means none of the three restriction flags is set for the seed's user.
    EXPECT_EQ(
        One("SELECT NO_INSERT + NO_UPDATE + NO_DELETE FROM ZANTO.USUARIO_DIREITO WHERE USUARIO = " + user),
        "0");

    // The copy answers the screens' statements: dialect, routines and rights.
    TQuery q("Data_Base");
    // One statement is reopened after each User switch, so the same text is evaluated under each
    // session user.
    q.SQL.SetText(
        "SELECT ZANTO.PKG_ZANTO.GET_EMPRESA EMPRESA, NVL(ZANTO.PKG_ZANTO.GET_NO_UPDATE, 0) NO_UPDATE, "
        "ZANTO.PERMISSAO_EMPRESA(1) EMPRESA1 FROM DUAL");
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), kSeedCompany);
    EXPECT_EQ(q.FieldByName("NO_UPDATE").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("EMPRESA1").AsInteger(), 1);
    q.Close();

    // Under CONSULTA the seed's rights are expected to forbid updates.
    User("CONSULTA");
    q.Open();
    EXPECT_EQ(q.FieldByName("NO_UPDATE").AsInteger(), 1) << "the seed's rights of another user";
    q.Close();
    // Under RESTRITO, company 1 is expected to be outside the user's permitted companies.
    User("RESTRITO");
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA1").AsInteger(), 0) << "the seed's companies of another user";
    q.Close();
}

} // namespace
} // namespace zanto::hostdb::testing
