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
//   assignments, ROLLBACK TO SAVEPOINT, named arguments, database links,
//   ROWNUM anywhere but the forms above.
#include "platform/db/oracle_dialect.h"

#include "platform/db/dialect_functions.h"
#include "platform/db/dialect_lexer.h"
#include "platform/db/dialect_translator.h"

#include "platform/core/error.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <unordered_map>

namespace zanto::db {

namespace {

std::mutex g_mutex;

struct CacheEntry {
    std::shared_ptr<const Translation> translation;
    bool schemaComplete = true;
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, CacheEntry, StringHash, std::equal_to<>> g_cache;
constexpr std::size_t kCacheLimit = 20000;
std::set<std::string, std::less<>> g_routines;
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

std::shared_ptr<const Translation> Translate(std::string_view oracleSql, sqlite3* db) {
    {
        std::lock_guard lock(g_mutex);
        auto it = g_cache.find(oracleSql);
        if (it != g_cache.end() && (it->second.schemaComplete || !db)) return it->second.translation;
    }
    auto isRoutine = [](const std::string& upper) {
        std::lock_guard lock(g_mutex);
        return IsRoutineLocked(upper);
    };
    dialect::TranslateResult r = dialect::TranslateStatement(oracleSql, db, isRoutine);
    auto shared = std::make_shared<const Translation>(std::move(r.translation));
    std::lock_guard lock(g_mutex);
    if (g_cache.size() >= kCacheLimit) g_cache.clear();
    auto& entry = g_cache[std::string(oracleSql)];
    entry.translation = shared;
    entry.schemaComplete = r.schemaComplete;
    return shared;
}

namespace {

long long NextSessionId() {
    static std::atomic<long long> serial{0};
    return static_cast<long long>(getpid()) * 1000000 + ++serial;
}

} // namespace

void InstallDialect(sqlite3* db) {
    if (!db) throw EDatabaseError("InstallDialect: no connection");
    if (StateOf(db)) return;
    auto* st = new dialect::ConnState;
    st->db = db;
    st->session.id = NextSessionId();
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

void RaiseSqliteError(sqlite3* db, int rc, std::string_view context) {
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
        std::string name = shown.substr(fn + 18);
        std::size_t k;
        while ((k = name.find("__")) != std::string::npos)
            name.replace(k, 2, ".");
        shown = shown.substr(0, fn + 18) + name;
    }
    // So do the tables of the shared schemas.
    for (const auto& schema : SharedSchemas()) {
        std::string written = std::string(kSharedSchemaDatabase) + "." + schema + "__";
        for (std::size_t k; (k = shown.find(written)) != std::string::npos;)
            shown.replace(k, written.size(), schema + ".");
    }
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
    dialect::EnsureSequenceTable(db);
    std::string name = Upper(qualifiedName);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(0, 1);
    dialect::CreateSequenceRow(db, name, start, increment);
}

void FlushSequences(sqlite3* db) {
    if (dialect::ConnState* st = StateOf(db)) dialect::FlushHighWater(*st);
}

} // namespace zanto::db
