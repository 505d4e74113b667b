// The Oracle-dialect layer over SQLite (first cut: statements pass through).
#include "platform/db/oracle_dialect.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <map>
#include <mutex>
#include <set>

namespace zanto::db {

namespace {
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<const Translation>, std::less<>> g_cache;
std::set<std::string, std::less<>> g_routines;
std::map<sqlite3*, Session> g_sessions;
} // namespace

std::string Session::get(std::string_view key) const
{
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return {};
}

void Session::set(std::string_view key, std::string value)
{
    for (auto& [k, v] : values)
        if (k == key) { v = std::move(value); return; }
    values.emplace_back(std::string(key), std::move(value));
}

std::shared_ptr<const Translation> Translate(std::string_view oracleSql, sqlite3*)
{
    std::lock_guard lock(g_mutex);
    auto it = g_cache.find(oracleSql);
    if (it != g_cache.end()) return it->second;
    auto t = std::make_shared<Translation>();
    Step s;
    s.sql = std::string(oracleSql);
    t->steps.push_back(std::move(s));
    g_cache.emplace(std::string(oracleSql), t);
    return t;
}

void InstallDialect(sqlite3* db)
{
    SessionOf(db);
}

void RaiseSqliteError(sqlite3* db, int rc, std::string_view context)
{
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (!context.empty()) text += " (" + std::string(context) + ")";
    throw EDatabaseError(text);
}

std::string MangledRoutineName(std::string_view qualifiedName)
{
    std::string up = UpperCase(qualifiedName);
    return "ORA_" + ReplaceAll(up, ".", "__");
}

void RegisterRoutine(sqlite3* db, std::string_view qualifiedName, int nArgs, RoutineFn fn, void* userData)
{
    std::string name = MangledRoutineName(qualifiedName);
    int rc = sqlite3_create_function_v2(db, name.c_str(), nArgs, SQLITE_UTF8, userData, fn, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) RaiseSqliteError(db, rc, name);
    std::lock_guard lock(g_mutex);
    g_routines.insert(UpperCase(qualifiedName));
}

bool IsRoutine(std::string_view qualifiedName)
{
    std::lock_guard lock(g_mutex);
    return g_routines.count(UpperCase(qualifiedName)) > 0;
}

Session& SessionOf(sqlite3* db)
{
    std::lock_guard lock(g_mutex);
    return g_sessions[db];
}

void CreateSequence(sqlite3* db, std::string_view qualifiedName, long long start, long long increment)
{
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCE(NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER, INCREMENT_BY INTEGER)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO main.ORA_SEQUENCE VALUES(?1, ?2, ?3)", -1, &st, nullptr);
    std::string name = UpperCase(qualifiedName);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, start - increment);
    sqlite3_bind_int64(st, 3, increment);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

void FlushSequences(sqlite3*) {}

} // namespace zanto::db
