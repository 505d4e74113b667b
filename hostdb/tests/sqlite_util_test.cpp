// Statements kept per connection: what a reused statement carries over from
// its last use (nothing), a routine that runs its own statement again from
// inside it, schema changes, and connections closed and opened again.
#include "hostdb/sqlite_util.h"

#include "platform/core/error.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace zanto::hostdb {
namespace {

sqlite3* OpenPlain(const char* name = ":memory:") {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(name, &db), SQLITE_OK);
    return db;
}

// Every statement the connection has, kept or running.
int StatementsOn(sqlite3* db) {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++n;
    return n;
}

class Kept : public ::testing::Test {
protected:
    void SetUp() override { db = OpenPlain(); }
    void TearDown() override {
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "a kept statement blocked the close";
    }
    sqlite3* db = nullptr;
};

TEST_F(Kept, AReusedStatementStartsWithoutTheLastUsesBindingsOrRows) {
    {
        Statement st(db, "SELECT ?1", kReuse);
        st.bind(1, 5);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.getInt(0), 5);
    }
    EXPECT_EQ(KeptStatements(db), 1u);
    {
        Statement st(db, "SELECT ?1", kReuse);
        EXPECT_EQ(StatementsOn(db), 1) << "prepared again instead of reused";
        ASSERT_TRUE(st.step());
        EXPECT_TRUE(st.isNull(0)) << "the binding of the last use was left";
    }

    // Left after its first row: the next use starts from the first again.
    const char* rows =
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 3) SELECT I FROM N";
    {
        Statement st(db, rows, kReuse);
        ASSERT_TRUE(st.step());
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.getInt(0), 2);
    }
    Statement st(db, rows, kReuse);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt(0), 1);
}

TEST_F(Kept, AStatementThatFailedIsReusedAfterwards) {
    Exec(db, "CREATE TABLE T (A INTEGER PRIMARY KEY)");
    auto insert = [&](long long a) {
        Statement st(db, "INSERT INTO T (A) VALUES (?1)", kReuse);
        st.bind(1, a);
        st.step();
    };
    insert(1);
    EXPECT_THROW(insert(1), EDatabaseError);
    insert(2);
    Statement count(db, "SELECT COUNT(*) FROM T");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt(0), 2);
}

// DEPTH(n) runs "SELECT DEPTH(n - 1) + 1" until 0: each level's statement is
// still running when the next level asks for the same text.
void Depth(sqlite3_context* ctx, int, sqlite3_value** argv) {
    long long n = sqlite3_value_int64(argv[0]);
    if (n <= 0) return sqlite3_result_int64(ctx, 0);
    try {
        Statement st(sqlite3_context_db_handle(ctx), "SELECT DEPTH(?1 - 1) + 1", kReuse);
        st.bind(1, n);
        st.step();
        sqlite3_result_int64(ctx, st.getInt(0));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

TEST_F(Kept, AStatementRunningIsNeverHandedOutToTheCallInsideIt) {
    ASSERT_EQ(sqlite3_create_function(db, "DEPTH", 1, SQLITE_UTF8, nullptr, Depth, nullptr, nullptr),
              SQLITE_OK);
    auto depth = [&](long long n) {
        Statement st(db, "SELECT DEPTH(?1)");
        st.bind(1, n);
        EXPECT_TRUE(st.step());
        return st.getInt(0);
    };
    for (long long n : {1, 3, 3, 9, 2})
        EXPECT_EQ(depth(n), n) << "depth " << n;
    // Nine were running at once; only a few are kept for the next time.
    EXPECT_LE(KeptStatements(db), 4u);
    EXPECT_EQ(StatementsOn(db), static_cast<int>(KeptStatements(db)));
}

TEST_F(Kept, ASchemaChangeIsSeenByTheKeptStatement) {
    auto read = [&](const char* sql, int col) {
        Statement st(db, sql, kReuse);
        EXPECT_TRUE(st.step()) << sql;
        return st.getInt(col);
    };
    Exec(db, "CREATE TABLE T (A); INSERT INTO T VALUES (1)");
    EXPECT_EQ(read("SELECT * FROM T", 0), 1);
    Exec(db, "ALTER TABLE T ADD COLUMN B DEFAULT 7");
    EXPECT_EQ(read("SELECT * FROM T", 1), 7);
    Exec(db, "DROP TABLE T; CREATE TABLE T (X, Y, Z); INSERT INTO T VALUES (4, 5, 6)");
    EXPECT_EQ(read("SELECT * FROM T", 2), 6);

    // Another database attached under the same schema name.
    Exec(db, "ATTACH ':memory:' AS S; CREATE TABLE S.U (V); INSERT INTO S.U VALUES (10)");
    EXPECT_EQ(read("SELECT V FROM S.U", 0), 10);
    Exec(db, "DETACH S; ATTACH ':memory:' AS S; CREATE TABLE S.U (W, V); INSERT INTO S.U VALUES (0, 20)");
    EXPECT_EQ(read("SELECT V FROM S.U", 0), 20);
}

TEST(KeptAcrossConnections, AClosedConnectionsStatementsAreNeverServedToTheNextOne) {
    // Connections opened one after another often reuse the same address.
    for (int i = 1; i <= 20; ++i) {
        sqlite3* db = OpenPlain();
        EXPECT_EQ(KeptStatements(db), 0u) << "connection " << i;
        Exec(db, "CREATE TABLE T (V); INSERT INTO T VALUES (" + std::to_string(i) + ")");
        for (int use = 0; use < 2; ++use) {
            Statement st(db, "SELECT V FROM T", kReuse);
            ASSERT_TRUE(st.step());
            EXPECT_EQ(st.getInt(0), i) << "connection " << i;
        }
        ASSERT_EQ(KeptStatements(db), 1u);
        if (i % 2)
            EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "connection " << i;
        else
            EXPECT_EQ(sqlite3_close_v2(db), SQLITE_OK) << "connection " << i;
    }
}

TEST(KeptAcrossConnections, ACloseRefusedForAnotherStatementLeavesTheConnectionKeepingStatements) {
    sqlite3* db = OpenPlain();
    auto one = [&] {
        Statement st(db, "SELECT 1", kReuse);
        EXPECT_TRUE(st.step());
        return st.getInt(0);
    };
    EXPECT_EQ(one(), 1);
    sqlite3_stmt* open = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT 2", -1, &open, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(db), SQLITE_BUSY);

    EXPECT_EQ(one(), 1);
    EXPECT_EQ(one(), 1);
    EXPECT_EQ(KeptStatements(db), 1u);
    sqlite3_finalize(open);

    // Closed while a kept statement is running: refused, and the statement
    // is finalized once done with, not kept on a connection closing.
    {
        Statement running(db, "SELECT 1", kReuse);
        EXPECT_TRUE(running.step());
        EXPECT_EQ(sqlite3_close(db), SQLITE_BUSY);
        EXPECT_EQ(running.getInt(0), 1);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

} // namespace
} // namespace zanto::hostdb
