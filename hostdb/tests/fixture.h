// Shared fixture of the host database tests: an installed in-memory
// connection and small helpers to run SQL on it.
#pragma once

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"

#include "platform/db/oracle_dialect.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace zanto::hostdb::test {

// A value as SQLite gives it back.
using Value = std::variant<std::monostate, long long, double, std::string>;
inline const Value Null{};

std::string Show(const Value& v);
bool SameValue(const Value& a, const Value& b); // 7 and 7.0 are the same number

struct Rows {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

// Plain SQLite, with ?1, ?2 ... bound to `params`.
Rows Query(sqlite3* db, const std::string& sql, const std::vector<Value>& params = {});
Value Scalar(sqlite3* db, const std::string& sql, const std::vector<Value>& params = {});
void Exec(sqlite3* db, const std::string& sql);

// Calls a stand-in routine by its qualified name with plain SQLite, as the
// translator's rewrite of "SCHEMA.PACKAGE.ROUTINE(...)" does.
Value CallRoutine(sqlite3* db, const std::string& qualifiedName, const std::vector<Value>& args = {});

// Runs an Oracle statement or block through the dialect layer: every step of
// its translation, COMMIT and ROLLBACK steps on the connection; the rows of
// the last query step.
Rows RunOracle(sqlite3* db, const std::string& oracleSql, const std::vector<Value>& params = {});

class HostDb : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    sqlite3* db = nullptr;
};

// With the demo data set loaded, on the demo tests' day.
class DemoDb : public HostDb {
protected:
    void SetUp() override;
    hostdb::testing::DemoClock clock;
};

} // namespace zanto::hostdb::test
