// The fixture base itself: a statement left on the connection fails the test
// that left it, instead of leaking the connection unseen.
#include "platform/db/testing/database_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zanto::testing {
namespace {

class Bare : public DatabaseTest {};

TEST_F(Bare, AStatementLeftOnTheConnectionFailsTheTearDown) {
    sqlite3_stmt* left = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT 1", -1, &left, nullptr), SQLITE_OK);
    EXPECT_NONFATAL_FAILURE(Release(), "the connection still has statements");
    sqlite3_finalize(left); // the connection, kept open for it, closes now
    EXPECT_EQ(handle, nullptr);
}

TEST_F(Bare, TheHelpersTellNullFromNoRow) {
    Exec("CREATE TABLE T (A VARCHAR2(5))");
    Exec("INSERT INTO T VALUES (NULL)");
    EXPECT_EQ(One("SELECT A FROM T"), "<null>");
    EXPECT_EQ(One("SELECT A FROM T WHERE 0"), "<none>");
    EXPECT_EQ(Text("SELECT A FROM T"), "");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM T"), 1);
    EXPECT_NONFATAL_FAILURE(Exec("INSERT INTO NADA VALUES (1)"), "no such table: NADA");
}

} // namespace
} // namespace zanto::testing
