#include "hostdb/sqlite_util.h"

#include "platform/core/text.h"
#include "platform/db/oracle_dialect.h"

namespace zanto::hostdb {

void Exec(sqlite3* db, std::string_view sql) {
    std::string text(sql);
    int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) db::RaiseSqliteError(db, rc, text);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        db::RaiseSqliteError(db, rc, sql);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int i, std::nullptr_t) {
    sqlite3_bind_null(stmt_, i);
    return *this;
}

Statement& Statement::bind(int i, double v) {
    sqlite3_bind_double(stmt_, i, v);
    return *this;
}

Statement& Statement::bind(int i, long long v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
}

Statement& Statement::bind(int i, std::string_view v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db::RaiseSqliteError(db_, rc, sqlite3_sql(stmt_));
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
double Statement::getDouble(int col) const { return sqlite3_column_double(stmt_, col); }
long long Statement::getInt(int col) const { return sqlite3_column_int64(stmt_, col); }

std::string Statement::getText(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
}

std::optional<double> QueryNumber(sqlite3* db, std::string_view sql) {
    Statement st(db, sql);
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getDouble(0);
}

bool IsAttached(sqlite3* db, std::string_view schema) {
    Statement st(db, "SELECT name FROM pragma_database_list");
    while (st.step())
        if (SameText(st.getText(0), schema)) return true;
    return false;
}

} // namespace zanto::hostdb
