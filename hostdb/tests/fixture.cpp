/*
 * Test helpers that run SQL on a SQLite connection and hand results back as Value variants. Query,
 * Scalar, CallRoutine and each SQL step of RunOracle go through RunOne, which prepares the first
 * statement of its text, binds parameters by position, collects every row and finalizes before
 * raising any error through RaiseSqliteError. Exec instead runs whole scripts with sqlite3_exec.
 * HostDb gives each test a fresh private in-memory database, and DemoDb loads the demo data into
 * it.
 */
#include "hostdb/tests/fixture.h"

#include "platform/core/error.h"

#include <cmath>
#include <sstream>

namespace zanto::hostdb::test {

std::string Show(const Value& v) {
    std::ostringstream out;
    switch (v.index()) {
    case 0:
        out << "NULL";
        break;
    case 1:
        out << std::get<long long>(v);
        break;
    case 2:
        out << std::get<double>(v);
        break;
    default:
        out << '"' << std::get<std::string>(v) << '"';
    }
    return out.str();
}

// Two values are compared as numbers when each holds a long long or a double, and then they match
// within an absolute 1e-9, so 7 equals 7.0 and a computed 512.34 equals the literal. Otherwise the
// variants must be equal, so NULL matches only NULL and a number never matches a string.
bool SameValue(const Value& a, const Value& b) {
    auto num = [](const Value& v, double& out) {
        if (v.index() == 1) {
            out = static_cast<double>(std::get<long long>(v));
            return true;
        }
        if (v.index() == 2) {
            out = std::get<double>(v);
            return true;
        }
        return false;
    };
    double x, y;
    if (num(a, x) && num(b, y)) return std::fabs(x - y) < 1e-9;
    return a == b;
}

namespace {

// SQLite numbers parameters from 1, so params[0] binds ?1. Bind results go unchecked, so a value
// past the statement's last parameter is dropped without error. SQLITE_TRANSIENT makes SQLite copy
// the text.
void Bind(sqlite3_stmt* st, const std::vector<Value>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        int n = static_cast<int>(i + 1);
        const Value& p = params[i];
        switch (p.index()) {
        case 0:
            sqlite3_bind_null(st, n);
            break;
        case 1:
            sqlite3_bind_int64(st, n, std::get<long long>(p));
            break;
        case 2:
            sqlite3_bind_double(st, n, std::get<double>(p));
            break;
        default:
            sqlite3_bind_text(st, n, std::get<std::string>(p).c_str(), -1, SQLITE_TRANSIENT);
        }
    }
}

Value Column(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return Null;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, i);
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    }
}

Rows RunOne(sqlite3* db, const std::string& sql, const std::vector<Value>& params) {
    sqlite3_stmt* st = nullptr;
    // Only the first statement of the text is compiled; no tail pointer is kept, so any text after
    // it is ignored.
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        db::RaiseSqliteError(db, rc, sql);
    }
    Bind(st, params);
    Rows out;
    // Column names are read before stepping, so a query that finds no rows still reports its
    // columns, while a statement such as INSERT reports none.
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        out.columns.push_back(sqlite3_column_name(st, i));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<Value> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row.push_back(Column(st, i));
        out.rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    // The statement is finalized before raising, so a failed step leaves nothing open.
    if (rc != SQLITE_DONE) db::RaiseSqliteError(db, rc, sql);
    return out;
}

} // namespace

Rows Query(sqlite3* db, const std::string& sql, const std::vector<Value>& params) {
    return RunOne(db, sql, params);
}

Value Scalar(sqlite3* db, const std::string& sql, const std::vector<Value>& params) {
    Rows r = RunOne(db, sql, params);
    // No row and a NULL first column both give Null.
    if (r.rows.empty() || r.rows[0].empty()) return Null;
    return r.rows[0][0];
}

void Exec(sqlite3* db, const std::string& sql) {
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) db::RaiseSqliteError(db, rc, sql);
}

Value CallRoutine(sqlite3* db, const std::string& qualifiedName, const std::vector<Value>& args) {
    std::string sql = "SELECT " + db::MangledRoutineName(qualifiedName) + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        sql += (i ? ", ?" : "?") + std::to_string(i + 1);
    return Scalar(db, sql + ")", args);
}

Rows RunOracle(sqlite3* db, const std::string& oracleSql, const std::vector<Value>& params) {
    auto t = db::Translate(oracleSql, db);
    Rows last;
    for (const auto& step : t->steps) {
        switch (step.kind) {
        case db::Step::Kind::Sql: {
            // Placeholders keep their numbers across the steps of a block;
            // values a step does not name fail to bind and are left out.
            Rows r = RunOne(db, step.sql, params);
            // Only steps that return columns replace the result, so a later DML step does not wipe
            // the rows of a query; with no query step an empty Rows comes back.
            if (!r.columns.empty()) last = std::move(r);
            break;
        }
        // COMMIT and ROLLBACK are issued only while a transaction is open, since SQLite rejects
        // them otherwise; FlushSequences runs after every ROLLBACK step either way.
        case db::Step::Kind::Commit:
            if (!sqlite3_get_autocommit(db)) Exec(db, "COMMIT");
            break;
        case db::Step::Kind::Rollback:
            if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
            db::FlushSequences(db);
            break;
        case db::Step::Kind::Nothing:
            break;
        }
    }
    return last;
}

void HostDb::SetUp() { db = OpenDatabase(":memory:"); }

void HostDb::TearDown() { sqlite3_close(db); }

void DemoDb::SetUp() {
    HostDb::SetUp();
    LoadDemo(db);
}

} // namespace zanto::hostdb::test
