// The Oracle-dialect layer over SQLite: the cache of translations, the
// per-connection state, stand-in routines, sequences and error texts.
//
// How it works:
//
// - Translation. A statement is tokenized and parsed (dialect_translator.cpp)
//   and written out again for SQLite: names in upper case and double quotes
//   (quoted names keep their case), Oracle's functions replaced by ORA_*
//   functions registered on the connection (dialect_functions.cpp), '' as
//   NULL, || as ORA_CONCAT (NULL operands ignored), / as ORA_DIV (never an
//   integer division; a zero divisor raises ORA-01476), ORDER BY with
//   Oracle's NULLS LAST / NULLS FIRST, MINUS as EXCEPT, DELETE t as DELETE
//   FROM t, a top-level WHERE ROWNUM = 1 / <= n / < n as LIMIT n (applied
//   after ORDER BY, not before it as Oracle does), ROWNUM in a select list as
//   ROW_NUMBER() OVER (). A BEGIN ... END; block becomes one step per
//   statement. Unaliased expression columns get Oracle's name (the text in
//   upper case without blanks, "NVL(A,0)"). Results are cached by text; a
//   translation made without a schema to read (no connection, a table that
//   does not exist yet) is made again next time, and registering a new
//   routine empties the cache.
//
// - Parameter hints. Where a placeholder is compared with, stored into or
//   inserted into a column whose declared type is a number or a date (read
//   with PRAGMA table_info, aliases resolved through the FROM list and
//   through sub-queries), the step says so, and the query converts a text
//   value with the session's formats before binding it.
//
// - Stand-in routines. "SCHEMA.PACKAGE.FUNCTION" is created as the SQLite
//   function SCHEMA__PACKAGE__FUNCTION (dots become two underscores). A
//   chain of names that is registered is a call, with or without
//   parentheses; a procedure call in a block runs as SELECT of its function.
//   An unqualified or package-only name is also looked up in schema ZANTO.
//
// - Sequences. A row per sequence in main.ORA_SEQUENCE (NAME "SCHEMA.SEQ",
//   LAST_VALUE, INCREMENT_BY). ORA_NEXTVAL updates the row inside whatever
//   transaction is open and keeps, per connection, the last value it handed
//   out. A rollback takes the row back, so the rollback hook marks the
//   connection, and FlushSequences (called by TDatabase after a rollback) or
//   the next NEXTVAL writes the high-water marks again: a value is never
//   handed out twice, even after a rollback. The per-connection state is
//   released with the connection (the destructor of a function it owns).
//
// - Errors read "ORA-nnnnn: text"; SQLite's own messages are mapped to the
//   nearest Oracle code and kept after it. A stand-in that fails with a text
//   already starting "ORA-" passes through unchanged.
//
// - Refused, with an EDatabaseError naming the construct: (+) outer joins,
//   CONNECT BY / START WITH / PRIOR / LEVEL, MERGE, multi-table INSERT,
//   RETURNING INTO, SELECT INTO, DECLARE sections, PL/SQL control flow and
//   assignments, ROLLBACK TO SAVEPOINT, named arguments, TABLE() over
//   anything but a registered table routine, ROWNUM anywhere but the forms
//   above.
//
// - Table routines are eponymous virtual tables (one module per routine and
//   connection), their arguments hidden columns: TABLE(S.P.F(a, b)) is
//   written "S__P__F"(a, b).
//
// - Database links are per connection (ConnState::links): a translation
//   remembers the links it named and the databases that played them, and a
//   cached one is made again for a connection whose links differ.
#include "platform/db/oracle_dialect.h"

#include "platform/db/dialect_functions.h"
#include "platform/db/dialect_lexer.h"
#include "platform/db/dialect_translator.h"
#include "platform/db/escopo.h"
#include "platform/db/session_id.h"

#include "platform/core/error.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace zanto::db {

namespace {

std::mutex g_mutex;

struct CacheEntry {
    std::shared_ptr<const Translation> translation;
    bool schemaComplete = true;
    std::vector<std::pair<std::string, std::string>> links; // (link, database) the text named
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, CacheEntry, StringHash, std::equal_to<>> g_cache;
constexpr std::size_t kCacheLimit = 20000;
std::set<std::string, std::less<>> g_routines;
std::map<std::string, dialect::TableRoutineShape, std::less<>> g_tableRoutines;
std::unordered_map<sqlite3*, dialect::ConnState*> g_states;

std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool IsRoutineLocked(const std::string& upper) { return g_routines.count(upper) > 0; }

void ReleaseState(void* p) {
    auto* st = static_cast<dialect::ConnState*>(p);
    {
        std::lock_guard lock(g_mutex);
        auto it = g_states.find(st->db);
        if (it != g_states.end() && it->second == st) g_states.erase(it);
    }
    delete st;
}

void StateAnchor(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

void OnRollback(void* p) { static_cast<dialect::ConnState*>(p)->rolledBack = true; }

dialect::ConnState* StateOf(sqlite3* db) {
    std::lock_guard lock(g_mutex);
    auto it = g_states.find(db);
    return it == g_states.end() ? nullptr : it->second;
}

} // namespace

std::string Session::get(std::string_view key) const {
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return {};
}

void Session::set(std::string_view key, std::string value) {
    for (auto& [k, v] : values)
        if (k == key) {
            v = std::move(value);
            return;
        }
    values.emplace_back(std::string(key), std::move(value));
}

namespace {

// A cached translation that named links holds only where they are played by
// the same databases (g_mutex held).
bool SameLinksLocked(const CacheEntry& entry, sqlite3* db) {
    if (entry.links.empty() || !db) return true;
    auto st = g_states.find(db);
    for (const auto& [link, database] : entry.links) {
        if (st == g_states.end()) return false;
        auto it = st->second->links.find(link);
        if (it == st->second->links.end() || it->second.database != database) return false;
    }
    return true;
}

} // namespace

std::shared_ptr<const Translation> Translate(std::string_view oracleSql, sqlite3* db) {
    {
        std::lock_guard lock(g_mutex);
        auto it = g_cache.find(oracleSql);
        if (it != g_cache.end() && (it->second.schemaComplete || !db) && SameLinksLocked(it->second, db))
            return it->second.translation;
    }
    dialect::Lookups lookups;
    lookups.isRoutine = [](const std::string& upper) {
        std::lock_guard lock(g_mutex);
        return IsRoutineLocked(upper);
    };
    lookups.tableRoutine = [](const std::string& upper) -> std::optional<dialect::TableRoutineShape> {
        std::lock_guard lock(g_mutex);
        auto it = g_tableRoutines.find(upper);
        if (it == g_tableRoutines.end()) return std::nullopt;
        return it->second;
    };
    lookups.link = [db](const std::string& upper) -> std::optional<DatabaseLink> {
        if (!db) return std::nullopt;
        std::lock_guard lock(g_mutex);
        auto st = g_states.find(db);
        if (st == g_states.end()) return std::nullopt;
        auto it = st->second->links.find(upper);
        if (it == st->second->links.end()) return std::nullopt;
        return it->second;
    };
    dialect::TranslateResult r = dialect::TranslateStatement(oracleSql, db, lookups);
    auto shared = std::make_shared<const Translation>(std::move(r.translation));
    std::lock_guard lock(g_mutex);
    if (g_cache.size() >= kCacheLimit) g_cache.clear();
    auto& entry = g_cache[std::string(oracleSql)];
    entry.translation = shared;
    entry.schemaComplete = r.schemaComplete;
    entry.links = std::move(r.links);
    return shared;
}

long long NewSessionId() {
    static std::atomic<long long> serial{0};
    return static_cast<long long>(getpid()) * 1000000 + ++serial;
}

void InstallDialect(sqlite3* db) {
    if (!db) throw EDatabaseError("InstallDialect: no connection");
    if (StateOf(db)) return;
    auto* st = new dialect::ConnState;
    st->db = db;
    st->session.id = NewSessionId();
    // The state lives as long as this function: SQLite destroys it when the
    // connection closes.
    int rc = sqlite3_create_function_v2(db, "ORA_DIALECT_STATE", 0, SQLITE_UTF8, st, StateAnchor, nullptr,
                                        nullptr, ReleaseState);
    if (rc != SQLITE_OK) {
        delete st;
        RaiseSqliteError(db, rc, "InstallDialect");
    }
    {
        std::lock_guard lock(g_mutex);
        g_states[db] = st;
    }
    dialect::RegisterFunctions(db, st);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
    sqlite3_rollback_hook(db, OnRollback, st);
}

namespace {

struct ErrorMap {
    const char* fragment;
    int code;
    const char* text;
};

// First match wins; SQLite's message follows the Oracle text.
const ErrorMap kErrors[] = {
    {"no such table", 942, "table or view does not exist"},
    {"no such view", 942, "table or view does not exist"},
    {"no such column", 904, "invalid identifier"},
    {"no such function", 904, "invalid identifier"},
    {"ambiguous column name", 918, "column ambiguously defined"},
    {"UNIQUE constraint failed", 1, "unique constraint violated"},
    {"PRIMARY KEY must be unique", 1, "unique constraint violated"},
    {"NOT NULL constraint failed", 1400, "cannot insert NULL"},
    {"FOREIGN KEY constraint failed", 2291, "integrity constraint violated - parent key not found"},
    {"CHECK constraint failed", 2290, "check constraint violated"},
    {"wrong number of arguments", 909, "invalid number of arguments"},
    {"incomplete input", 900, "invalid SQL statement"},
    {"syntax error", 933, "SQL command not properly ended"},
    {"unrecognized token", 911, "invalid character"},
    {"already exists", 955, "name is already used by an existing object"},
    {"has no column named", 904, "invalid identifier"},
    {"datatype mismatch", 932, "inconsistent datatypes"},
    {"SELECTs to the left and right of", 1789, "query block has incorrect number of result columns"},
    {"cannot commit - no transaction is active", 0, nullptr},
    {"cannot rollback - no transaction is active", 0, nullptr},
    {"misuse of aggregate", 934, "group function is not allowed here"},
    {"misuse of window function", 30483, "window functions are not allowed here"},
    {"a GROUP BY clause is required", 979, "not a GROUP BY expression"},
    {"unknown database", 1918, "user does not exist"},
    {"too many SQL variables", 1745, "invalid host/bind variable name"},
    {"column index out of range", 1006, "bind variable does not exist"},
};

int CodeForResult(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
        return 54;
    case SQLITE_LOCKED:
        return 54;
    case SQLITE_NOMEM:
        return 4030;
    case SQLITE_READONLY:
        return 16000;
    case SQLITE_INTERRUPT:
        return 1013;
    case SQLITE_IOERR:
        return 1115;
    case SQLITE_CORRUPT:
        return 1578;
    case SQLITE_FULL:
        return 1653;
    case SQLITE_CANTOPEN:
        return 12154;
    case SQLITE_TOOBIG:
        return 1489;
    case SQLITE_CONSTRAINT:
        return 2290;
    case SQLITE_MISMATCH:
        return 932;
    case SQLITE_RANGE:
        return 1006;
    default:
        return 600;
    }
}

} // namespace

namespace {

std::string LinkedNamesShown(sqlite3* db, const std::string& text) {
    std::vector<std::pair<std::string, std::string>> links; // (database, link)
    {
        std::lock_guard lock(g_mutex);
        auto st = g_states.find(db);
        if (st == g_states.end()) return text;
        for (const auto& [link, target] : st->second->links)
            if (!target.database.empty()) links.emplace_back(target.database, link);
    }
    std::string shown = text;
    for (const auto& [database, link] : links) {
        const std::string prefix = database + ".";
        for (std::size_t from = 0, k; (k = shown.find(prefix, from)) != std::string::npos;) {
            std::size_t end = k + prefix.size();
            while (end < shown.size() && (std::isalnum(static_cast<unsigned char>(shown[end])) ||
                                          shown[end] == '_' || shown[end] == '$'))
                ++end;
            const std::string name = shown.substr(k + prefix.size(), end - k - prefix.size());
            const std::size_t cut = name.find("__");
            if ((k > 0 && (std::isalnum(static_cast<unsigned char>(shown[k - 1])) || shown[k - 1] == '_')) ||
                cut == std::string::npos) {
                from = end;
                continue;
            }
            const std::string written = name.substr(0, cut) + "." + name.substr(cut + 2) + "@" + link;
            shown.replace(k, end - k, written);
            from = k + written.size();
        }
    }
    return shown;
}

} // namespace

void RaiseSqliteError(sqlite3* db, int rc, std::string_view context) {
    // A write a read-only scope refused: the rights text, not SQLite's.
    LevantaSeRecusada(db);
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (msg.empty() || msg == "not an error") msg = sqlite3_errstr(rc);
    // A stand-in's own Oracle error passes through.
    if (msg.size() >= 11 && msg.compare(0, 4, "ORA-") == 0 && msg[9] == ':' &&
        std::all_of(msg.begin() + 4, msg.begin() + 9,
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        int code = std::stoi(msg.substr(4, 5));
        std::string rest = msg.size() > 11 ? msg.substr(11) : std::string();
        if (OraMessage(code, rest) == msg) throw EDatabaseError(code, rest);
        throw EDatabaseError(msg);
    }
    // Routine names come back as the stand-in's qualified name.
    std::string shown = msg;
    auto fn = shown.find("no such function: ");
    if (fn != std::string::npos) {
        const std::string mangled = shown.substr(fn + 18);
        std::string name;
        for (std::size_t i = 0; i < mangled.size();) {
            if (mangled.compare(i, 6, "__AT__") == 0) {
                name += '@';
                i += 6;
            } else if (mangled.compare(i, 2, "__") == 0) {
                name += '.';
                i += 2;
            } else {
                name += mangled[i++];
            }
        }
        shown = shown.substr(0, fn + 18) + name;
    }
    // So do the tables of the shared schemas.
    for (const auto& schema : SharedSchemas()) {
        std::string written = std::string(kSharedSchemaDatabase) + "." + schema + "__";
        for (std::size_t k; (k = shown.find(written)) != std::string::npos;)
            shown.replace(k, written.size(), schema + ".");
    }
    // And a linked table: "MASTER.ZANTO_VEN__PEDIDO" reads "ZANTO_VEN.PEDIDO@MASTER".
    if (db) shown = LinkedNamesShown(db, shown);
    std::string extra = context.empty() ? std::string() : " [" + std::string(context) + "]";
    for (const ErrorMap& m : kErrors) {
        if (msg.find(m.fragment) == std::string::npos) continue;
        if (!m.text) break;
        throw EDatabaseError(m.code, std::string(m.text) + " (" + shown + ")" + extra);
    }
    throw EDatabaseError(CodeForResult(rc), "internal error (" + shown + ")" + extra);
}

std::string MangledRoutineName(std::string_view qualifiedName) {
    return dialect::MangleRoutine(Upper(qualifiedName));
}

void RegisterRoutine(sqlite3* db, std::string_view qualifiedName, int nArgs, RoutineFn fn, void* userData) {
    std::string upper = Upper(qualifiedName);
    std::string name = dialect::MangleRoutine(upper);
    int rc = sqlite3_create_function_v2(db, name.c_str(), nArgs, SQLITE_UTF8, userData, fn, nullptr, nullptr,
                                        nullptr);
    if (rc != SQLITE_OK) RaiseSqliteError(db, rc, name);
    std::lock_guard lock(g_mutex);
    if (g_routines.insert(upper).second) g_cache.clear(); // earlier texts may have read the name as a column
}

bool IsRoutine(std::string_view qualifiedName) {
    std::lock_guard lock(g_mutex);
    return IsRoutineLocked(Upper(qualifiedName));
}

// ---- table routines ---------------------------------------------------------

namespace {

struct TableRoutineAux {
    dialect::TableRoutineShape shape;
    TableRoutineFn fn;
};

struct TableRoutineVtab {
    sqlite3_vtab base{};
    TableRoutineAux* aux = nullptr;
    sqlite3* db = nullptr;
};

struct TableRoutineCursor {
    sqlite3_vtab_cursor base{};
    TableRows rows;
    std::vector<sqlite3_value*> args;
    std::size_t row = 0;
    void FreeArgs() {
        for (sqlite3_value* v : args)
            sqlite3_value_free(v);
        args.clear();
    }
};

int TableRoutineConnect(sqlite3* db, void* pAux, int, const char* const*, sqlite3_vtab** out, char** err) {
    auto* aux = static_cast<TableRoutineAux*>(pAux);
    const std::string decl = dialect::TableRoutineDeclaration(aux->shape);
    int rc = sqlite3_declare_vtab(db, decl.c_str());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* vt = new TableRoutineVtab;
    vt->aux = aux;
    vt->db = db;
    *out = &vt->base;
    return SQLITE_OK;
}

int TableRoutineDisconnect(sqlite3_vtab* vt) {
    delete reinterpret_cast<TableRoutineVtab*>(vt);
    return SQLITE_OK;
}

// Every argument must be bound by equality: argument i is the hidden column
// after the result columns.
int TableRoutineBestIndex(sqlite3_vtab* vt, sqlite3_index_info* info) {
    const auto& shape = reinterpret_cast<TableRoutineVtab*>(vt)->aux->shape;
    const int first = static_cast<int>(shape.columns.size());
    std::vector<int> byArg(static_cast<std::size_t>(shape.nArgs), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const int arg = c.iColumn - first;
        if (arg < 0 || arg >= shape.nArgs) continue;
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ) return SQLITE_CONSTRAINT;
        byArg[static_cast<std::size_t>(arg)] = i;
    }
    for (int a = 0; a < shape.nArgs; ++a) {
        const int i = byArg[static_cast<std::size_t>(a)];
        if (i < 0) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = a + 1;
        info->aConstraintUsage[i].omit = 1;
    }
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

int TableRoutineOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* c = new TableRoutineCursor;
    *out = &c->base;
    return SQLITE_OK;
}

int TableRoutineClose(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<TableRoutineCursor*>(cur);
    c->FreeArgs();
    delete c;
    return SQLITE_OK;
}

int TableRoutineFilter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<TableRoutineCursor*>(cur);
    auto* vt = reinterpret_cast<TableRoutineVtab*>(cur->pVtab);
    c->FreeArgs();
    c->rows.clear();
    c->row = 0;
    for (int i = 0; i < argc; ++i)
        c->args.push_back(sqlite3_value_dup(argv[i]));
    try {
        vt->aux->fn(vt->db, argc, argv, c->rows);
    } catch (const std::exception& e) {
        sqlite3_free(vt->base.zErrMsg);
        vt->base.zErrMsg = sqlite3_mprintf("%s", e.what());
        c->rows.clear();
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int TableRoutineNext(sqlite3_vtab_cursor* cur) {
    ++reinterpret_cast<TableRoutineCursor*>(cur)->row;
    return SQLITE_OK;
}

int TableRoutineEof(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<TableRoutineCursor*>(cur);
    return c->row >= c->rows.size();
}

int TableRoutineColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    auto* c = reinterpret_cast<TableRoutineCursor*>(cur);
    const std::size_t n = c->rows[c->row].size();
    const int results =
        static_cast<int>(reinterpret_cast<TableRoutineVtab*>(cur->pVtab)->aux->shape.columns.size());
    if (i >= results) {
        const auto arg = static_cast<std::size_t>(i - results);
        if (arg < c->args.size())
            sqlite3_result_value(ctx, c->args[arg]);
        else
            sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    if (static_cast<std::size_t>(i) >= n) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    const TableCell& cell = c->rows[c->row][static_cast<std::size_t>(i)];
    if (const auto* v = std::get_if<long long>(&cell))
        sqlite3_result_int64(ctx, *v);
    else if (const auto* d = std::get_if<double>(&cell))
        sqlite3_result_double(ctx, *d);
    else if (const auto* t = std::get_if<std::string>(&cell); t && !t->empty())
        sqlite3_result_text(ctx, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(ctx); // '' is NULL, as everywhere
    return SQLITE_OK;
}

int TableRoutineRowid(sqlite3_vtab_cursor* cur, sqlite3_int64* rowid) {
    *rowid = static_cast<sqlite3_int64>(reinterpret_cast<TableRoutineCursor*>(cur)->row) + 1;
    return SQLITE_OK;
}

sqlite3_module MakeTableRoutineModule() {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr; // eponymous only: no CREATE VIRTUAL TABLE
    m.xConnect = TableRoutineConnect;
    m.xBestIndex = TableRoutineBestIndex;
    m.xDisconnect = TableRoutineDisconnect;
    m.xDestroy = TableRoutineDisconnect;
    m.xOpen = TableRoutineOpen;
    m.xClose = TableRoutineClose;
    m.xFilter = TableRoutineFilter;
    m.xNext = TableRoutineNext;
    m.xEof = TableRoutineEof;
    m.xColumn = TableRoutineColumn;
    m.xRowid = TableRoutineRowid;
    return m;
}

const sqlite3_module kTableRoutineModule = MakeTableRoutineModule();

void FreeTableRoutineAux(void* p) { delete static_cast<TableRoutineAux*>(p); }

} // namespace

void RegisterTableRoutine(sqlite3* db, std::string_view qualifiedName, std::vector<std::string> columns,
                          int nArgs, TableRoutineFn fn) {
    if (nArgs < 0) throw EDatabaseError("RegisterTableRoutine: a table routine takes a fixed argument count");
    if (columns.empty()) throw EDatabaseError("RegisterTableRoutine: a table routine gives columns");
    std::string upper = Upper(qualifiedName);
    dialect::TableRoutineShape shape;
    shape.nArgs = nArgs;
    for (const std::string& c : columns) {
        const auto blank = c.find(' ');
        shape.columns.emplace_back(Upper(c.substr(0, blank)),
                                   blank == std::string::npos ? "" : c.substr(blank + 1));
    }
    auto* aux = new TableRoutineAux{shape, std::move(fn)};
    const std::string name = dialect::MangleRoutine(upper);
    // SQLite frees the aux when the module is replaced or the connection closes.
    int rc = sqlite3_create_module_v2(db, name.c_str(), &kTableRoutineModule, aux, FreeTableRoutineAux);
    if (rc != SQLITE_OK) RaiseSqliteError(db, rc, name);
    std::lock_guard lock(g_mutex);
    g_tableRoutines[upper] = std::move(shape);
    g_cache.clear(); // earlier texts were refused or read differently
}

bool IsTableRoutine(std::string_view qualifiedName) {
    std::lock_guard lock(g_mutex);
    return g_tableRoutines.count(Upper(qualifiedName)) > 0;
}

// ---- database links ---------------------------------------------------------

void RegisterDatabaseLink(sqlite3* db, std::string_view link, DatabaseLink target) {
    InstallDialect(db);
    target.defaultSchema = Upper(target.defaultSchema);
    std::lock_guard lock(g_mutex);
    auto it = g_states.find(db);
    if (it == g_states.end()) throw EDatabaseError("RegisterDatabaseLink: no dialect on the connection");
    it->second->links[Upper(link)] = std::move(target);
}

const DatabaseLink* FindDatabaseLink(sqlite3* db, std::string_view link) {
    std::lock_guard lock(g_mutex);
    auto it = g_states.find(db);
    if (it == g_states.end()) return nullptr;
    auto l = it->second->links.find(Upper(link));
    return l == it->second->links.end() ? nullptr : &l->second;
}

const std::vector<std::string>& SharedSchemas() {
    static const std::vector<std::string> names{"ZANTO_MAT",  "ZANTO_GER", "ZANTO_RH", "ZANTO_PCP",
                                                "ZANTO_ACAD", "ZANTO_PEC", "ZANTO_NFE"};
    return names;
}

bool IsSharedSchema(std::string_view schema) {
    if (schema.size() < 7 || schema.size() > 10) return false; // the common case, cheaply
    std::string upper = Upper(schema);
    for (const auto& s : SharedSchemas())
        if (s == upper) return true;
    return false;
}

std::string SharedObjectName(std::string_view schema, std::string_view name) {
    return Upper(schema) + "__" + std::string(name);
}

namespace {

// Where a name token ends in the text: past its closing quote for a quoted one.
std::size_t NameEnd(std::string_view sql, const dialect::Token& t) {
    if (t.kind == dialect::Tok::Ident) return t.pos + t.text.size();
    std::size_t i = t.pos + 1;
    while (i < sql.size()) {
        if (sql[i] == '"') {
            if (i + 1 < sql.size() && sql[i + 1] == '"') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

bool IsName(const dialect::Token& t) {
    return t.kind == dialect::Tok::Ident || t.kind == dialect::Tok::QuotedIdent;
}

std::string QuotedName(std::string_view name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + '"';
}

} // namespace

std::string MapSharedSchemas(std::string_view sql) {
    bool any = false;
    for (const auto& s : SharedSchemas()) {
        auto it = std::search(sql.begin(), sql.end(), s.begin(), s.end(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == b;
        });
        any = any || it != sql.end();
    }
    if (!any) return std::string(sql);
    std::vector<dialect::Token> t = dialect::Tokenize(sql);
    std::string out;
    std::size_t copied = 0;
    std::string onSchema; // a CREATE INDEX or TRIGGER of a shared schema: its ON table is that schema's
    bool statementStart = true, creating = false; // creating: an index or a trigger
    auto replace = [&](std::size_t from, std::size_t to, const std::string& with) {
        out.append(sql.substr(copied, from - copied));
        out += with;
        copied = to;
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const dialect::Token& tk = t[i];
        if (tk.op(";")) {
            statementStart = true;
            creating = false;
            onSchema.clear();
            continue;
        }
        if (statementStart)
            creating = tk.is("CREATE") && i + 1 < t.size() &&
                       (t[i + 1].is("INDEX") || t[i + 1].is("TRIGGER") ||
                        (t[i + 1].is("UNIQUE") && i + 2 < t.size() && t[i + 2].is("INDEX")));
        statementStart = false;
        bool qualified = IsName(tk) && i + 2 < t.size() && t[i + 1].op(".") && IsName(t[i + 2]) &&
                         (i == 0 || !t[i - 1].op("."));
        if (qualified && IsSharedSchema(tk.text)) {
            const dialect::Token& name = t[i + 2];
            std::string schema = Upper(tk.text);
            replace(tk.pos, NameEnd(sql, name),
                    std::string(kSharedSchemaDatabase) + "." +
                        QuotedName(SharedObjectName(schema, name.text)));
            if (creating && onSchema.empty()) onSchema = schema;
            i += 2;
            continue;
        }
        if (!onSchema.empty() && tk.is("ON") && i + 1 < t.size() && IsName(t[i + 1]) &&
            !(i + 2 < t.size() && t[i + 2].op("."))) {
            const dialect::Token& name = t[i + 1];
            replace(name.pos, NameEnd(sql, name), QuotedName(SharedObjectName(onSchema, name.text)));
            onSchema.clear();
            ++i;
        }
    }
    out.append(sql.substr(copied));
    return out;
}

Session& SessionOf(sqlite3* db) {
    dialect::ConnState* st = StateOf(db);
    if (!st) {
        InstallDialect(db);
        st = StateOf(db);
    }
    return st->session;
}

void CreateSequence(sqlite3* db, std::string_view qualifiedName, long long start, long long increment) {
    if (qualifiedName.find('@') == std::string_view::npos) dialect::EnsureSequenceTable(db);
    std::string name = Upper(qualifiedName);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(0, 1);
    const auto at = name.find('@');
    if (at == std::string::npos) {
        dialect::CreateSequenceRow(db, name, start, increment);
        return;
    }
    const DatabaseLink* link = FindDatabaseLink(db, name.substr(at + 1));
    if (!link) throw EDatabaseError(2019, "connection description for remote database not found");
    const std::string database = link->database.empty() ? "main" : link->database;
    dialect::EnsureSequenceTable(db, database);
    dialect::CreateSequenceRow(db, name.substr(0, at), start, increment, database);
}

void FlushSequences(sqlite3* db) {
    if (dialect::ConnState* st = StateOf(db)) dialect::FlushHighWater(*st);
}

} // namespace zanto::db
