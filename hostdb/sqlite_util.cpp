#include "hostdb/sqlite_util.h"

#include "platform/core/text.h"
#include "platform/db/oracle_dialect.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace zanto::hostdb {

// ---- statements kept per connection ----------------------------------------
//
// SQLite refuses to close a connection that still has statements (and
// sqlite3_close_v2 leaves it a zombie that never goes), and it has no close
// hook of its own; but a close disconnects every virtual table first, before
// it looks for statements, because a table may keep statements itself. So
// each connection that keeps statements gets an eponymous table, the anchor,
// connected once: its disconnect finalizes what the connection keeps, and the
// module's destructor, run when SQLite frees the connection, forgets it, so a
// later connection at the same address never meets its statements.
//
// Everything here is at namespace scope and constinit: a connection may be
// closed during the exit, after statics made at first use are gone.

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using IdleList = std::vector<sqlite3_stmt*>;

struct Kept {
    sqlite3* db = nullptr;
    bool armed = false; // the anchor is connected: a close finalizes what is kept
    std::unordered_map<std::string, IdleList, TextHash, std::equal_to<>> idle;
    std::size_t count = 0;
    std::uint64_t generation = 0; // bumped when `idle` is emptied: lists handed out are gone
    Kept* next = nullptr;
};

// Bounds: the stand-ins have a few dozen texts; a text needs a second
// statement only while a routine calls itself.
constexpr std::size_t kKeptLimit = 512;
constexpr std::size_t kKeptPerText = 4;
constexpr const char* kAnchorTable = "zanto_kept_statements";
constexpr const char* kAnchorProbe = "SELECT n FROM zanto_kept_statements";

constinit std::mutex g_keptMutex;
constinit Kept* g_kept = nullptr;

Kept* FindLocked(sqlite3* db) {
    for (Kept* k = g_kept; k; k = k->next)
        if (k->db == db) return k;
    return nullptr;
}

std::vector<sqlite3_stmt*> TakeIdleLocked(Kept& k) {
    std::vector<sqlite3_stmt*> all;
    for (auto& [sql, list] : k.idle)
        all.insert(all.end(), list.begin(), list.end());
    k.idle.clear();
    k.count = 0;
    ++k.generation;
    return all;
}

struct AnchorTable : sqlite3_vtab {
    Kept* kept = nullptr;
};

int AnchorConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(n)");
    if (rc != SQLITE_OK) return rc;
    auto* t = new AnchorTable{};
    t->kept = static_cast<Kept*>(aux);
    {
        std::lock_guard lock(g_keptMutex);
        t->kept->armed = true;
    }
    *out = t;
    return SQLITE_OK;
}

int AnchorDisconnect(sqlite3_vtab* v) {
    auto* t = static_cast<AnchorTable*>(v);
    std::vector<sqlite3_stmt*> doomed;
    {
        std::lock_guard lock(g_keptMutex);
        t->kept->armed = false;
        doomed = TakeIdleLocked(*t->kept);
    }
    for (sqlite3_stmt* s : doomed)
        sqlite3_finalize(s);
    delete t;
    return SQLITE_OK;
}

int AnchorBestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    info->estimatedCost = 1;
    return SQLITE_OK;
}
int AnchorOpen(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    *cursor = new sqlite3_vtab_cursor{};
    return SQLITE_OK;
}
int AnchorClose(sqlite3_vtab_cursor* cursor) {
    delete cursor;
    return SQLITE_OK;
}
int AnchorFilter(sqlite3_vtab_cursor*, int, const char*, int, sqlite3_value**) { return SQLITE_OK; }
int AnchorNext(sqlite3_vtab_cursor*) { return SQLITE_OK; }
int AnchorEof(sqlite3_vtab_cursor*) { return 1; }
int AnchorColumn(sqlite3_vtab_cursor*, sqlite3_context* ctx, int) {
    sqlite3_result_null(ctx);
    return SQLITE_OK;
}
int AnchorRowid(sqlite3_vtab_cursor*, sqlite3_int64* rowid) {
    *rowid = 0;
    return SQLITE_OK;
}

// Run when SQLite frees the connection (or refuses the module).
void ForgetConnection(void* aux) {
    auto* k = static_cast<Kept*>(aux);
    {
        std::lock_guard lock(g_keptMutex);
        for (Kept** p = &g_kept; *p; p = &(*p)->next)
            if (*p == k) {
                *p = k->next;
                break;
            }
    }
    delete k;
}

// Eponymous only (no xCreate): the table exists on every connection that
// registers the module, and nothing is written to the schema.
constinit const sqlite3_module kAnchorModule = {
    .iVersion = 0,
    .xCreate = nullptr,
    .xConnect = AnchorConnect,
    .xBestIndex = AnchorBestIndex,
    .xDisconnect = AnchorDisconnect,
    .xDestroy = AnchorDisconnect,
    .xOpen = AnchorOpen,
    .xClose = AnchorClose,
    .xFilter = AnchorFilter,
    .xNext = AnchorNext,
    .xEof = AnchorEof,
    .xColumn = AnchorColumn,
    .xRowid = AnchorRowid,
    .xUpdate = nullptr,
    .xBegin = nullptr,
    .xSync = nullptr,
    .xCommit = nullptr,
    .xRollback = nullptr,
    .xFindFunction = nullptr,
    .xRename = nullptr,
    .xSavepoint = nullptr,
    .xRelease = nullptr,
    .xRollbackTo = nullptr,
    .xShadowName = nullptr,
};

// The connection's kept statements once its anchor is connected; null when
// the anchor cannot be had (the statement is then prepared as usual).
Kept* KeptOf(sqlite3* db) {
    Kept* k = nullptr;
    {
        std::lock_guard lock(g_keptMutex);
        k = FindLocked(db);
        if (k && k->armed) return k;
    }
    // Under the connection's own (recursive) mutex, so two threads never
    // register the module twice on it.
    sqlite3_mutex* dbMutex = sqlite3_db_mutex(db);
    sqlite3_mutex_enter(dbMutex);
    {
        std::lock_guard lock(g_keptMutex);
        k = FindLocked(db);
    }
    if (!k) {
        k = new Kept;
        k->db = db;
        if (sqlite3_create_module_v2(db, kAnchorTable, &kAnchorModule, k, ForgetConnection) != SQLITE_OK) {
            sqlite3_mutex_leave(dbMutex);
            return nullptr; // SQLite has run ForgetConnection
        }
        std::lock_guard lock(g_keptMutex);
        k->next = g_kept;
        g_kept = k;
    }
    // Preparing a statement on the anchor connects it (again after a close
    // that was refused for other statements).
    sqlite3_stmt* probe = nullptr;
    sqlite3_prepare_v2(db, kAnchorProbe, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    sqlite3_mutex_leave(dbMutex);
    std::lock_guard lock(g_keptMutex);
    return k->armed ? k : nullptr;
}

// Under one lock, with one look-up of the text: the text's idle list (made
// when missing), which the statement keeps to be given back to, and an idle
// statement from it when there is one. False when the connection keeps none.
bool TakeKept(sqlite3* db, std::string_view sql, sqlite3_stmt*& out, IdleList*& list,
              std::uint64_t& generation) {
    std::lock_guard lock(g_keptMutex);
    Kept* k = FindLocked(db);
    if (!k || !k->armed) return false;
    auto it = k->idle.find(sql);
    if (it == k->idle.end()) {
        if (k->idle.size() >= kKeptLimit) return true; // prepared as usual, never kept
        it = k->idle.emplace(std::string(sql), IdleList{}).first;
    }
    list = &it->second;
    generation = k->generation;
    if (!list->empty()) {
        out = list->back();
        list->pop_back();
        --k->count;
    }
    return true;
}

// False when the statement is not kept (the caller finalizes it).
bool GiveBack(sqlite3* db, sqlite3_stmt* s, IdleList* list, std::uint64_t generation) {
    std::lock_guard lock(g_keptMutex);
    Kept* k = FindLocked(db);
    if (!list || !k || !k->armed || k->generation != generation || k->count >= kKeptLimit) return false;
    if (list->size() >= kKeptPerText) return false;
    list->push_back(s);
    ++k->count;
    return true;
}

} // namespace

std::size_t KeptStatements(sqlite3* db) {
    std::lock_guard lock(g_keptMutex);
    Kept* k = FindLocked(db);
    return k ? k->count : 0;
}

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

Statement::Statement(sqlite3* db, std::string_view sql, Reuse) : db_(db) {
    auto* list = static_cast<IdleList*>(nullptr);
    kept_ = TakeKept(db, sql, stmt_, list, generation_) ||
            (KeptOf(db) && TakeKept(db, sql, stmt_, list, generation_));
    idle_ = list;
    if (stmt_) return;
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                kept_ ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        db::RaiseSqliteError(db, rc, sql);
    }
}

Statement::~Statement() {
    if (kept_ && stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (GiveBack(db_, stmt_, static_cast<IdleList*>(idle_), generation_)) return;
    }
    sqlite3_finalize(stmt_);
}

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
