// Installing the host database stand-in on a connection.
//
// The DDL files are run once per process on a scratch in-memory connection
// with the same schemas attached; what SQLite built there (tables with their
// columns, indexes, views, triggers) is the blueprint. Install compares a
// connection's schemas with it and creates what is missing: whole objects,
// and columns that newer DDL added to an existing table (ALTER TABLE ADD
// COLUMN, so such a column takes no PRIMARY KEY, UNIQUE or NOT NULL without
// default). Nothing is ever dropped, except a view whose text changed, which
// is created again, and the old scratch table a view now stands in for. "CREATE SEQUENCE" lines are read by
// the installer itself and become dialect-layer sequences; any other statement of a DDL file (the DUAL rows)
// must be written to run again harmlessly.
//
// The small schemas share one attached database (db::SharedSchemas): their
// DDL and the demo rows are rewritten by db::MapSharedSchemas before they run.
//
// Limits: SQLite lets a view or trigger of an attached database refer only to
// its own database, so objects that join schemas cannot live in the DDL.
#include "hostdb/hostdb.h"

#include "hostdb/master.h"

#include "hostdb/column_rules.h"
#include "hostdb/demo.h"
#include "hostdb/sessoes.h"
#include "hostdb/sql_files.h"
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/oracle_dialect.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace zanto::hostdb {

namespace {

struct Column {
    std::string name;
    std::string type;
    std::string defaultValue; // as SQL text; empty when none
    bool hasDefault = false;
};

struct Object {
    std::string schema;
    std::string type; // table, index, view, trigger
    std::string name;
    std::string sql; // as SQLite keeps it: "CREATE TABLE NAME (...)", no schema
    std::vector<Column> columns;
};

// A table whose declared types have rules (column_rules.h).
struct RuledTable {
    std::string schema;
    std::string table;
    std::vector<ColumnRule> rules;
    std::string text; // RulesText
};

struct Sequence {
    std::string name; // "SCHEMA.SEQUENCE"
    long long start = 1;
    long long increment = 1;
};

struct Blueprint {
    std::vector<Object> objects;
    std::vector<RuledTable> ruled;
    std::vector<RuleTriggerText> ruleTriggers; // the TEMP triggers of every ruled table
    std::vector<std::string> seeds;
    std::vector<Sequence> sequences;
};

std::string StripLeadingComments(std::string_view s) {
    std::size_t p = 0;
    while (p < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[p]))) {
            ++p;
        } else if (s.compare(p, 2, "--") == 0) {
            std::size_t e = s.find('\n', p);
            p = e == std::string_view::npos ? s.size() : e + 1;
        } else if (s.compare(p, 2, "/*") == 0) {
            std::size_t e = s.find("*/", p + 2);
            p = e == std::string_view::npos ? s.size() : e + 2;
        } else {
            break;
        }
    }
    return std::string(s.substr(p));
}

// Statements of a file, cut where SQLite itself sees one end (so trigger
// bodies with inner semicolons stay whole); comment-only pieces are dropped.
std::vector<std::string> SplitStatements(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p = text.find(';'); p != std::string_view::npos; p = text.find(';', p + 1)) {
        std::string candidate(text.substr(start, p + 1 - start));
        if (!sqlite3_complete(candidate.c_str())) continue;
        std::string stmt = StripLeadingComments(candidate);
        if (stmt != ";" && !stmt.empty()) out.push_back(std::move(stmt));
        start = p + 1;
    }
    if (!StripLeadingComments(text.substr(start)).empty())
        throw EDatabaseError("hostdb: statement without its closing ';': " + std::string(text.substr(start)));
    return out;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) {
        while (!w.empty() && w.back() == ';')
            w.pop_back();
        if (!w.empty()) out.push_back(UpperCase(w));
    }
    return out;
}

// "CREATE SEQUENCE S.N [START WITH n] [INCREMENT BY n]"; nullopt for any
// other statement.
std::optional<Sequence> ParseSequence(std::string_view stmt) {
    auto w = Words(stmt);
    if (w.size() < 3 || w[0] != "CREATE" || w[1] != "SEQUENCE") return std::nullopt;
    Sequence s;
    s.name = w[2];
    if (s.name.find('.') == std::string::npos)
        throw EDatabaseError("hostdb: sequence without its schema: " + s.name);
    for (std::size_t i = 3; i + 2 < w.size(); ++i) {
        if (w[i] == "START" && w[i + 1] == "WITH") s.start = std::stoll(w[i + 2]);
        if (w[i] == "INCREMENT" && w[i + 1] == "BY") s.increment = std::stoll(w[i + 2]);
    }
    return s;
}

bool StartsWithCreate(std::string_view stmt) {
    auto w = Words(stmt.substr(0, 40));
    return !w.empty() && w[0] == "CREATE";
}

std::vector<std::string> MainAndSchemas() {
    std::vector<std::string> all{"main"};
    for (const auto& s : Schemas())
        all.push_back(s);
    return all;
}

Blueprint BuildBlueprint() {
    Blueprint bp;
    sqlite3* scratch = nullptr;
    if (sqlite3_open(":memory:", &scratch) != SQLITE_OK) {
        sqlite3_close(scratch);
        throw EDatabaseError("hostdb: cannot open a scratch database");
    }
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{scratch};

    for (const auto& s : Schemas())
        Exec(scratch, "ATTACH DATABASE ':memory:' AS " + s);

    for (std::size_t f = 0; f < kEmbeddedSqlCount; ++f) {
        std::string_view file = kEmbeddedSql[f].name;
        if (file == "demo" || file == "demo_master") continue;
        for (auto& stmt : SplitStatements(kEmbeddedSql[f].text)) {
            if (auto seq = ParseSequence(stmt)) {
                bp.sequences.push_back(*seq);
                continue;
            }
            std::string sqlite = db::MapSharedSchemas(stmt);
            try {
                Exec(scratch, sqlite);
            } catch (const Exception& e) {
                throw EDatabaseError("hostdb: " + std::string(file) + ".sql: " + e.message());
            }
            if (!StartsWithCreate(stmt)) bp.seeds.push_back(std::move(sqlite));
        }
    }

    // Each table's declared types become its rules.
    std::map<std::string, int> named; // how many databases hold a table of the name
    for (const auto& schema : MainAndSchemas()) {
        Statement st(scratch, "SELECT name FROM \"" + schema + "\".sqlite_master WHERE type = 'table'");
        while (st.step())
            ++named[UpperCase(st.getText(0))];
    }
    for (const auto& schema : Schemas()) {
        std::vector<std::string> tables;
        {
            Statement st(scratch, "SELECT name FROM \"" + schema +
                                      "\".sqlite_master WHERE type = 'table' ORDER BY rowid");
            while (st.step())
                tables.push_back(st.getText(0));
        }
        for (const auto& table : tables) {
            RuledTable t{schema, table, {}, {}};
            Statement cols(scratch, "SELECT name, type FROM pragma_table_info(?1, ?2)");
            cols.bind(1, table).bind(2, schema);
            while (cols.step())
                if (auto r = RuleOf(cols.getText(0), cols.getText(1))) t.rules.push_back(std::move(*r));
            if (t.rules.empty()) continue;
            for (auto& trigger : RuleTriggers(schema, table, t.rules, named[UpperCase(table)] == 1))
                bp.ruleTriggers.push_back(std::move(trigger));
            t.text = RulesText(t.rules);
            bp.ruled.push_back(std::move(t));
        }
    }

    for (const auto& schema : MainAndSchemas()) {
        Statement st(scratch, "SELECT type, name, sql FROM \"" + schema +
                                  "\".sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
        while (st.step()) {
            Object o;
            o.schema = schema;
            o.type = st.getText(0);
            o.name = st.getText(1);
            o.sql = st.getText(2);
            if (o.type == "table") {
                Statement cols(scratch, "SELECT name, type, dflt_value FROM pragma_table_info(?1, ?2)");
                cols.bind(1, o.name).bind(2, schema);
                while (cols.step()) {
                    Column c;
                    c.name = cols.getText(0);
                    c.type = cols.getText(1);
                    c.hasDefault = !cols.isNull(2);
                    c.defaultValue = cols.getText(2);
                    o.columns.push_back(std::move(c));
                }
            }
            bp.objects.push_back(std::move(o));
        }
    }
    return bp;
}

const Blueprint& TheBlueprint() {
    static const Blueprint bp = BuildBlueprint();
    return bp;
}

// SQLite keeps "CREATE <KIND> NAME ..." without the schema; put it back.
std::string Qualify(const Object& o) {
    for (const char* prefix :
         {"CREATE TABLE ", "CREATE VIEW ", "CREATE UNIQUE INDEX ", "CREATE INDEX ", "CREATE TRIGGER "}) {
        std::string_view p(prefix);
        if (o.sql.compare(0, p.size(), p) == 0)
            return std::string(p) + o.schema + "." + o.sql.substr(p.size());
    }
    throw EDatabaseError("hostdb: cannot place " + o.type + " " + o.name + " in " + o.schema);
}

std::optional<std::string> StoredSql(sqlite3* db, const Object& o) {
    Statement st(db, "SELECT sql FROM \"" + o.schema +
                         "\".sqlite_master WHERE type = ?1 AND name = ?2 COLLATE NOCASE");
    st.bind(1, o.type).bind(2, o.name);
    if (!st.step()) return std::nullopt;
    return st.getText(0);
}

// The columns of the DDL's table that the stored table lacks.
std::vector<const Column*> MissingColumns(sqlite3* db, const Object& table) {
    std::vector<std::string> present;
    {
        Statement st(db, "SELECT name FROM pragma_table_info(?1, ?2)");
        st.bind(1, table.name).bind(2, table.schema);
        while (st.step())
            present.push_back(st.getText(0));
    }
    std::vector<const Column*> missing;
    for (const auto& c : table.columns) {
        bool found = false;
        for (const auto& p : present)
            found = found || SameText(p, c.name);
        if (!found) missing.push_back(&c);
    }
    return missing;
}

void AddMissingColumns(sqlite3* db, const Object& table) {
    for (const Column* m : MissingColumns(db, table)) {
        const Column& c = *m;
        std::string sql =
            "ALTER TABLE " + table.schema + "." + table.name + " ADD COLUMN " + c.name + " " + c.type;
        if (c.hasDefault) sql += " DEFAULT " + c.defaultValue;
        Exec(db, sql);
    }
}

// `made`: the tables made by this install, which hold no rows to report.
void ApplyObject(sqlite3* db, const Object& o, std::set<std::string>& made) {
    auto stored = StoredSql(db, o);
    if (!stored && o.type == "table") made.insert(o.schema + "." + o.name);
    if (!stored && o.type == "view") {
        // The scratch list was a plain table before it was kept per session;
        // its rows were no one's.
        Object table = o;
        table.type = "table";
        if (StoredSql(db, table)) Exec(db, "DROP TABLE " + o.schema + "." + o.name);
    }
    if (!stored) {
        Exec(db, Qualify(o));
    } else if (o.type == "table") {
        AddMissingColumns(db, o);
    } else if ((o.type == "view" || o.type == "index") && *stored != o.sql) {
        // Either is made again from the DDL; an index's new columns serve the stand-ins' reads.
        Exec(db, "DROP " + std::string(o.type == "view" ? "VIEW " : "INDEX ") + o.schema + "." + o.name);
        Exec(db, Qualify(o));
    }
}

// The ruled tables whose rows were checked against today's rules
// (main.ZANTO_REGRAS_COLUNAS, written by an install).
std::set<const RuledTable*> RulesCheckedBefore(sqlite3* db, const Blueprint& bp) {
    std::set<const RuledTable*> checked;
    if (!QueryNumber(
            db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'ZANTO_REGRAS_COLUNAS'"))
        return checked;
    std::map<std::string, std::string> stored;
    Statement st(db, "SELECT TABELA, REGRAS FROM main.ZANTO_REGRAS_COLUNAS");
    while (st.step())
        stored[st.getText(0)] = st.getText(1);
    for (const auto& t : bp.ruled) {
        auto it = stored.find(t.schema + "." + t.table);
        if (it != stored.end() && it->second == t.text) checked.insert(&t);
    }
    return checked;
}

// An older file's rows already beyond a table's rules (new ones, or changed)
// are kept as they are and said once on stderr; a table this install made
// has none.
void CheckRowsAgainstRules(sqlite3* db, const Blueprint& bp, const std::set<std::string>& made) {
    const auto checked = RulesCheckedBefore(db, bp);
    for (const auto& t : bp.ruled) {
        if (checked.count(&t)) continue;
        if (!made.count(t.schema + "." + t.table))
            for (const auto& line : RowsBeyondRules(db, t.schema, t.table, t.rules))
                std::cerr << "hostdb: " << line << "\n";
        Statement st(db, "INSERT OR REPLACE INTO main.ZANTO_REGRAS_COLUNAS (TABELA, REGRAS) VALUES (?1, ?2)");
        st.bind(1, t.schema + "." + t.table).bind(2, t.text);
        st.step();
    }
}

bool SequenceExists(sqlite3* db, const std::string& name) {
    if (!QueryNumber(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'ORA_SEQUENCE'"))
        return false;
    Statement st(db, "SELECT 1 FROM main.ORA_SEQUENCE WHERE NAME = ?1");
    st.bind(1, name);
    return st.step();
}

// Every object, column and sequence of the DDL is there (read only).
bool Installed(sqlite3* db, const Blueprint& bp) {
    for (const auto& o : bp.objects) {
        const auto stored = StoredSql(db, o);
        if (!stored) return false;
        if ((o.type == "view" || o.type == "index") && *stored != o.sql) return false;
        if (o.type == "table" && !MissingColumns(db, o).empty()) return false;
    }
    for (const auto& s : bp.sequences)
        if (!SequenceExists(db, s.name)) return false;
    return RulesCheckedBefore(db, bp).size() == bp.ruled.size();
}

// Runs `body` inside a savepoint: its own transaction outside one, a nested
// part of the caller's inside one; undone whole on failure.
template <typename F> void InSavepoint(sqlite3* db, const char* name, F&& body) {
    Exec(db, std::string("SAVEPOINT ") + name);
    try {
        body();
    } catch (...) {
        sqlite3_exec(db, (std::string("ROLLBACK TO ") + name).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, (std::string("RELEASE ") + name).c_str(), nullptr, nullptr, nullptr);
        throw;
    }
    Exec(db, std::string("RELEASE ") + name);
}

const char* EmbeddedText(std::string_view name) {
    for (std::size_t f = 0; f < kEmbeddedSqlCount; ++f)
        if (name == kEmbeddedSql[f].name) return kEmbeddedSql[f].text;
    throw EDatabaseError("hostdb: no embedded file " + std::string(name));
}

} // namespace

const std::vector<std::string>& Schemas() {
    static const std::vector<std::string> names{"ZANTO", "ZANTO_FIN", "ZANTO_VEN", "ZANTO_FIS",
                                                std::string(db::kSharedSchemaDatabase)};
    return names;
}

std::string DatabaseFileProblem(const std::string& path, const std::vector<std::string>& tables,
                                std::string_view what, int waitMs) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0 && !ec) return "is empty";
    if (ec) return "cannot be read: " + ec.message();
    // The header: the magic string, the page size and (when the header's
    // count is valid) the page count, which a file cut short no longer holds.
    unsigned char h[100] = {};
    auto header = [&] {
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(h), sizeof h);
        return in.gcount() == static_cast<std::streamsize>(sizeof h) &&
               std::memcmp(h, "SQLite format 3", 16) == 0;
    };
    if (!header()) return "is not a database";
    // Read-write where the file may be written: a run killed in a commit left
    // a hot journal, which only a writer's first read rolls back; judged
    // read-only, the whole file would be taken for a damaged one.
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    struct Closer {
        sqlite3* db;
        ~Closer() {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    } closer{db};
    if (rc != SQLITE_OK)
        return std::string("cannot be opened: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Another run's write is waited for as the run's own connection waits.
    sqlite3_busy_timeout(db, waitMs);
    // A file shorter than its header says, or not a whole number of pages.
    auto cutShort = [&] {
        std::error_code e;
        const auto size = std::filesystem::file_size(path, e);
        if (e || !header()) return false;
        auto be32 = [&](int at) {
            return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) |
                   (std::uint32_t(h[at + 2]) << 8) | std::uint32_t(h[at + 3]);
        };
        const std::uint32_t pageSize =
            h[16] == 0 && h[17] == 1 ? 65536u : (std::uint32_t(h[16]) << 8) | h[17];
        if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
        const std::uint32_t pages = be32(28);
        return size % pageSize != 0 ||
               (pages != 0 && be32(24) == be32(92) && size < std::uintmax_t(pages) * pageSize);
    };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    bool found = false;
    int step = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) ==
        SQLITE_OK)
        while ((step = sqlite3_step(st)) == SQLITE_ROW) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            for (const auto& want : tables)
                if (t && SameText(want, t)) found = true;
        }
    const std::string error = sqlite3_errmsg(db);
    const int code = sqlite3_errcode(db) & 0xff;
    sqlite3_finalize(st);
    // Another program's lock is no damage: the file is only out of reach.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return std::string(kFileInUse) + " (" + error + ")";
    // Read under the read transaction's lock: no writer is changing the file.
    if (cutShort()) return "is cut short";
    if (step != SQLITE_DONE) return "is not a database (" + error + ")";
    if (!found && !tables.empty()) return "holds none of the tables of " + std::string(what);
    // A page a job does not read would be written over unnoticed.
    std::string check;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        check = t ? t : "";
    } else {
        check = sqlite3_errmsg(db);
    }
    const int checkCode = sqlite3_errcode(db) & 0xff;
    sqlite3_finalize(q);
    if (checkCode == SQLITE_BUSY || checkCode == SQLITE_LOCKED)
        return std::string(kFileInUse) + " (" + check + ")";
    if (check != "ok") return "is damaged (" + check + ")";
    return {};
}

std::string SchemaFileProblem(const std::string& path, std::string_view schema, int waitMs) {
    std::vector<std::string> tables;
    for (const auto& o : TheBlueprint().objects)
        if (o.type == "table" && o.schema == schema) tables.push_back(o.name);
    return DatabaseFileProblem(path, tables, schema, waitMs);
}

std::string SchemaLocation(std::string_view mainName, std::string_view schema) {
    if (mainName.empty() || mainName == ":memory:") return ":memory:";
    if (mainName.rfind("file:", 0) == 0) {
        std::size_t q = mainName.find('?');
        std::string_view base = mainName.substr(0, q);
        std::string_view query = q == std::string_view::npos ? std::string_view() : mainName.substr(q);
        // The anonymous memory URI names one shared database for all; the
        // schemas must not collapse into it.
        if (base == "file::memory:" || base == "file:") return ":memory:";
        return std::string(base) + "." + std::string(schema) + std::string(query);
    }
    return std::string(mainName) + "." + std::string(schema);
}

namespace {

std::string MainName(sqlite3* db, std::string_view mainName) {
    if (!mainName.empty()) return std::string(mainName);
    const char* f = sqlite3_db_filename(db, "main");
    return f && *f ? f : ":memory:";
}

constexpr const char* kOldSchema = "HOSTDB_OLD_SCHEMA";

// Before the small schemas shared one database, each was a file of its own
// beside the main file. Such a file's tables move into the shared database
// once (rows whose key is already there are kept as they are), and the file
// is renamed "<file>.moved", so a later install finds nothing to move.
void MoveOlderSchemaFiles(sqlite3* db, const std::string& main) {
    if (main == ":memory:" || main.rfind("file:", 0) == 0) return;
    const std::string shared(db::kSharedSchemaDatabase);
    for (const auto& schema : db::SharedSchemas()) {
        std::string file = SchemaLocation(main, schema);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        {
            Statement attach(db, std::string("ATTACH DATABASE ?1 AS ") + kOldSchema);
            attach.bind(1, file);
            attach.step();
        }
        try {
            InSavepoint(db, "hostdb_move", [&] {
                std::vector<std::pair<std::string, std::string>> tables;
                {
                    Statement st(db, std::string("SELECT name, sql FROM ") + kOldSchema +
                                         ".sqlite_master WHERE type = 'table' AND sql IS NOT NULL");
                    while (st.step())
                        tables.emplace_back(st.getText(0), st.getText(1));
                }
                for (const auto& [table, sql] : tables) {
                    std::string target = db::SharedObjectName(schema, table);
                    Object o{shared, "table", target, {}, {}};
                    if (!StoredSql(db, o)) {
                        // A table the DDL no longer has keeps its rows all the same.
                        std::string body = sql.substr(sql.find('('));
                        Exec(db, "CREATE TABLE " + shared + ".\"" + target + "\" " + body);
                    }
                    std::string cols;
                    Statement st(db, "SELECT o.name FROM pragma_table_info(?1, ?2) o "
                                     "JOIN pragma_table_info(?3, ?4) n ON n.name = o.name COLLATE NOCASE");
                    st.bind(1, table).bind(2, kOldSchema).bind(3, target).bind(4, shared);
                    while (st.step())
                        cols += (cols.empty() ? "\"" : ", \"") + st.getText(0) + "\"";
                    if (cols.empty()) continue;
                    Exec(db, "INSERT OR IGNORE INTO " + shared + ".\"" + target + "\" (" + cols +
                                 ") SELECT " + cols + " FROM " + kOldSchema + ".\"" + table + "\"");
                }
            });
        } catch (...) {
            sqlite3_exec(db, (std::string("DETACH DATABASE ") + kOldSchema).c_str(), nullptr, nullptr,
                         nullptr);
            throw;
        }
        Exec(db, std::string("DETACH DATABASE ") + kOldSchema);
        std::filesystem::rename(file, file + ".moved", ec);
        if (ec)
            throw EDatabaseError("hostdb: cannot rename " + file +
                                 " after moving its tables: " + ec.message());
    }
}

// A TEMP trigger may name a table of any schema. An insert of
// a receivable title that leaves the creator or the creation date empty gets
// the session user and the server clock, and a manual title (MANUAL 1)
// without an approval state starts pending ("P"), as the host does after the
// insert the screens send.
void CreateSessionTriggers(sqlite3* db) {
    Exec(db,
         "CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_TITULO_RECEBER_INSERT "
         "AFTER INSERT ON ZANTO_FIN.TITULO_RECEBER "
         "WHEN COALESCE(TRIM(NEW.USUARIO_CRIACAO), '') = '' OR NEW.DATA_CRIACAO IS NULL "
         "OR (NEW.MANUAL = 1 AND COALESCE(TRIM(NEW.SITUACAO_APROVACAO), '') = '') "
         "BEGIN "
         "UPDATE TITULO_RECEBER SET "
         "USUARIO_CRIACAO = CASE WHEN COALESCE(TRIM(NEW.USUARIO_CRIACAO), '') <> '' THEN NEW.USUARIO_CRIACAO "
         "ELSE ORA_USER() END, "
         "DATA_CRIACAO = COALESCE(NEW.DATA_CRIACAO, ORA_SYSDATE()), "
         "SITUACAO_APROVACAO = CASE WHEN NEW.MANUAL = 1 AND COALESCE(TRIM(NEW.SITUACAO_APROVACAO), '') = '' "
         "THEN 'P' ELSE NEW.SITUACAO_APROVACAO END "
         "WHERE rowid = NEW.rowid; "
         "END");
    // A working-capital instalment inserted without key or title gets both, as
    // the host does: the key from its sequence and a payable title built from
    // the contract type's title settings (supplier, one cost row on the
    // account and cost object, number prefix + contract + "/" + instalment),
    // for the instalment's amortization and due date. Deleting an instalment
    // deletes its title and cost rows unless the title is settled.
    Exec(db,
         "CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_CONTRATO_PARCELAS_INSERT "
         "AFTER INSERT ON ZANTO_FIN.CONTRATO_PARCELAS "
         "WHEN NEW.ID_CONTRATO_PARCELAS IS NULL OR NEW.SEQUENCIAL_TITULO_PAGAR IS NULL "
         "BEGIN "
         "UPDATE CONTRATO_PARCELAS SET "
         "ID_CONTRATO_PARCELAS = COALESCE(NEW.ID_CONTRATO_PARCELAS, "
         "ORA_NEXTVAL('ZANTO_FIN.SQ_CONTRATO_PARCELAS')), "
         "SEQUENCIAL_TITULO_PAGAR = COALESCE(NEW.SEQUENCIAL_TITULO_PAGAR, "
         "ORA_NEXTVAL('ZANTO_FIN.SQ_TITULO_PAGAR')) "
         "WHERE rowid = NEW.rowid; "
         "INSERT INTO TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, NUMERO_TITULO, DOCUMENTO, "
         "CODIGO_FORNECEDOR, ID_CONTRATO, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
         "VALOR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, USUARIO_CRIACAO, DATA_CRIACAO) "
         "SELECT p.SEQUENCIAL_TITULO_PAGAR, c.CODIGO_EMPRESA, "
         "COALESCE(pa.CODIGO_EMPRESA_LOCAL_TIT_PAGAR, c.CODIGO_EMPRESA), "
         "(SELECT e.SEQUENCIAL_ESPECIE_TITULO FROM ESPECIE_TITULO e ORDER BY "
         "CASE e.CODIGO_ESPECIE WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END, e.SEQUENCIAL_ESPECIE_TITULO "
         "LIMIT 1), "
         "COALESCE(c.CODIGO_INDICE, (SELECT MIN(i.CODIGO_INDICE) FROM INDICE i)), "
         "COALESCE(t.PREFIXO_DOCUMENTO_TIT, '') || c.ID_CONTRATO || '/' || p.NUMERO_PARCELA, "
         "COALESCE(t.PREFIXO_DOCUMENTO_TIT, '') || c.ID_CONTRATO || '/' || p.NUMERO_PARCELA, "
         "t.CODIGO_FORNECEDOR_TIT, c.ID_CONTRATO, 'T', COALESCE(c.DATA, ORA_TRUNC(ORA_SYSDATE())), "
         "p.DATA_VENCIMENTO, p.DATA_VENCIMENTO, p.VALOR_AMORTIZACAO, t.CODIGO_CONTA_CONTABIL_TIT, "
         "t.CODIGO_OBJETO_CUSTO_TIT, ORA_USER(), ORA_SYSDATE() "
         "FROM CONTRATO_PARCELAS p JOIN CONTRATO c ON c.ID_CONTRATO = p.ID_CONTRATO "
         "LEFT JOIN TIPO_CONTRATO t ON t.ID_TIPO_CONTRATO = c.ID_TIPO_CONTRATO "
         "LEFT JOIN PARAMETROS pa ON pa.CODIGO_EMPRESA = c.CODIGO_EMPRESA "
         "WHERE p.rowid = NEW.rowid AND NEW.SEQUENCIAL_TITULO_PAGAR IS NULL; "
         "INSERT INTO CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) "
         "SELECT ORA_NEXTVAL('ZANTO_FIN.SQ_CUSTO_TITULO_PAGAR'), p.SEQUENCIAL_TITULO_PAGAR, "
         "t.CODIGO_CONTA_CONTABIL_TIT, t.CODIGO_OBJETO_CUSTO_TIT, p.VALOR_AMORTIZACAO, 'T' "
         "FROM CONTRATO_PARCELAS p JOIN CONTRATO c ON c.ID_CONTRATO = p.ID_CONTRATO "
         "JOIN TIPO_CONTRATO t ON t.ID_TIPO_CONTRATO = c.ID_TIPO_CONTRATO "
         "WHERE p.rowid = NEW.rowid AND NEW.SEQUENCIAL_TITULO_PAGAR IS NULL "
         "AND t.CODIGO_CONTA_CONTABIL_TIT IS NOT NULL; "
         "END");
    Exec(db, "CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_CONTRATO_PARCELAS_DELETE "
             "AFTER DELETE ON ZANTO_FIN.CONTRATO_PARCELAS "
             "WHEN OLD.SEQUENCIAL_TITULO_PAGAR IS NOT NULL "
             "BEGIN "
             "DELETE FROM CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR "
             "AND EXISTS (SELECT 1 FROM TITULO_PAGAR t WHERE t.SEQUENCIAL_TITULO_PAGAR = "
             "OLD.SEQUENCIAL_TITULO_PAGAR AND t.DATA_BAIXA IS NULL); "
             "DELETE FROM TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR "
             "AND DATA_BAIXA IS NULL; "
             "END");
    // A collection instruction stored without its creator's name gets the
    // session user. A kind that updates the title (ATUALIZA_TITULO 1) moves
    // the due date to its date complement ("D") or adds its numeric complement
    // to the rebate ("V"); deleting the instruction undoes it (the due date
    // goes back to the latest such instruction left, else the first due date).
    Exec(db, "CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_INSTRUCAO_TITULO_INSERT "
             "AFTER INSERT ON ZANTO_FIN.INSTRUCAO_TITULO "
             "BEGIN "
             "UPDATE INSTRUCAO_TITULO SET USUARIO_CRIACAO = ORA_USER() "
             "WHERE rowid = NEW.rowid AND COALESCE(TRIM(NEW.USUARIO_CRIACAO), '') = ''; "
             "UPDATE TITULO_RECEBER SET DATA_VENCIMENTO = ORA_TO_DATE(TRIM(NEW.COMPLEMENTO), 'DD/MM/YYYY') "
             "WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER AND EXISTS (SELECT 1 FROM "
             "INSTRUCAO_COBRANCA k WHERE k.CODIGO_INSTRUCAO_COBRANCA = NEW.CODIGO_INSTRUCAO_COBRANCA "
             "AND k.ATUALIZA_TITULO = 1 AND UPPER(k.CAMPO_MODIFICACAO) = 'D'); "
             "UPDATE TITULO_RECEBER SET ABATIMENTO = COALESCE(ABATIMENTO, 0) + "
             "CAST(REPLACE(TRIM(NEW.COMPLEMENTO), ',', '.') AS REAL) "
             "WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER AND EXISTS (SELECT 1 FROM "
             "INSTRUCAO_COBRANCA k WHERE k.CODIGO_INSTRUCAO_COBRANCA = NEW.CODIGO_INSTRUCAO_COBRANCA "
             "AND k.ATUALIZA_TITULO = 1 AND UPPER(k.CAMPO_MODIFICACAO) = 'V'); "
             "END");
    Exec(db,
         "CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_INSTRUCAO_TITULO_DELETE "
         "AFTER DELETE ON ZANTO_FIN.INSTRUCAO_TITULO "
         "BEGIN "
         "UPDATE TITULO_RECEBER SET DATA_VENCIMENTO = COALESCE((SELECT ORA_TO_DATE(TRIM(i.COMPLEMENTO), "
         "'DD/MM/YYYY') FROM INSTRUCAO_TITULO i JOIN INSTRUCAO_COBRANCA k ON k.CODIGO_INSTRUCAO_COBRANCA = "
         "i.CODIGO_INSTRUCAO_COBRANCA WHERE i.SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER "
         "AND k.ATUALIZA_TITULO = 1 AND UPPER(k.CAMPO_MODIFICACAO) = 'D' ORDER BY i.DATA_CRIACAO DESC, "
         "i.SEQUENCIAL_INSTRUCAO_RECEBER DESC LIMIT 1), DATA_VENCIMENTO_ORIGINAL) "
         "WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER AND EXISTS (SELECT 1 FROM "
         "INSTRUCAO_COBRANCA k WHERE k.CODIGO_INSTRUCAO_COBRANCA = OLD.CODIGO_INSTRUCAO_COBRANCA "
         "AND k.ATUALIZA_TITULO = 1 AND UPPER(k.CAMPO_MODIFICACAO) = 'D'); "
         "UPDATE TITULO_RECEBER SET ABATIMENTO = COALESCE(ABATIMENTO, 0) - "
         "CAST(REPLACE(TRIM(OLD.COMPLEMENTO), ',', '.') AS REAL) "
         "WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER AND EXISTS (SELECT 1 FROM "
         "INSTRUCAO_COBRANCA k WHERE k.CODIGO_INSTRUCAO_COBRANCA = OLD.CODIGO_INSTRUCAO_COBRANCA "
         "AND k.ATUALIZA_TITULO = 1 AND UPPER(k.CAMPO_MODIFICACAO) = 'V'); "
         "END");
    // A payable occurrence of a kind that updates the title (ATUALIZA_TITULO
    // 1): a date kind ("D") moves the due date to its eight-digit complement,
    // a number change ("C" of "U") sets the title's number, the rebate kind
    // ("N", "A", "A") adds its decimal-comma complement to the rebate.
    // Deleting undoes it: the due date goes back to the newest such occurrence
    // left, else the first due date; the number to the newest number change
    // left (none: it stays); the rebate loses the complement.
    Exec(db, "CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_HISTORICO_OCORRENCIA_INSERT "
             "AFTER INSERT ON ZANTO_FIN.HISTORICO_OCORRENCIA "
             "BEGIN "
             "UPDATE TITULO_PAGAR SET DATA_VENCIMENTO = ORA_TO_DATE(TRIM(NEW.COMPLEMENTO), 'DDMMYYYY') "
             "WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM "
             "OCORRENCIA_PAGAR k WHERE k.ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR "
             "AND k.ATUALIZA_TITULO = 1 AND k.TIPO_COMPLEMENTO = 'D') "
             "AND TRIM(NEW.COMPLEMENTO) GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'; "
             "UPDATE TITULO_PAGAR SET NUMERO_TITULO = NEW.COMPLEMENTO "
             "WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM "
             "OCORRENCIA_PAGAR k WHERE k.ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR "
             "AND k.ATUALIZA_TITULO = 1 AND k.TIPO_COMPLEMENTO = 'C' AND k.CAMPO_MODIFICACAO = 'U'); "
             "UPDATE TITULO_PAGAR SET ABATIMENTO = COALESCE(ABATIMENTO, 0) + "
             "CAST(REPLACE(REPLACE(TRIM(NEW.COMPLEMENTO), '.', ''), ',', '.') AS REAL) "
             "WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM "
             "OCORRENCIA_PAGAR k WHERE k.ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR "
             "AND k.ATUALIZA_TITULO = 1 AND k.TIPO_COMPLEMENTO = 'N' AND k.CAMPO_MODIFICACAO = 'A' "
             "AND k.TIPO_MODIFICACAO = 'A'); "
             "END");
    Exec(db,
         "CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_HISTORICO_OCORRENCIA_DELETE "
         "AFTER DELETE ON ZANTO_FIN.HISTORICO_OCORRENCIA "
         "BEGIN "
         "UPDATE TITULO_PAGAR SET DATA_VENCIMENTO = COALESCE((SELECT ORA_TO_DATE(TRIM(h.COMPLEMENTO), "
         "'DDMMYYYY') FROM HISTORICO_OCORRENCIA h JOIN OCORRENCIA_PAGAR k ON k.ID_OCORRENCIA_PAGAR = "
         "h.ID_OCORRENCIA_PAGAR WHERE h.SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR "
         "AND k.ATUALIZA_TITULO = 1 AND k.TIPO_COMPLEMENTO = 'D' "
         "AND TRIM(h.COMPLEMENTO) GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' ORDER BY h.DATA_CRIACAO "
         "DESC, "
         "h.ID_HISTORICO_OCORRENCIA DESC LIMIT 1), DATA_VENCIMENTO_ORIGINAL) "
         "WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM "
         "OCORRENCIA_PAGAR k WHERE k.ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR "
         "AND k.ATUALIZA_TITULO = 1 AND k.TIPO_COMPLEMENTO = 'D'); "
         "UPDATE TITULO_PAGAR SET NUMERO_TITULO = COALESCE((SELECT h.COMPLEMENTO FROM HISTORICO_OCORRENCIA h "
         "JOIN OCORRENCIA_PAGAR k ON k.ID_OCORRENCIA_PAGAR = h.ID_OCORRENCIA_PAGAR "
         "WHERE h.SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR AND k.ATUALIZA_TITULO = 1 "
         "AND k.TIPO_COMPLEMENTO = 'C' AND k.CAMPO_MODIFICACAO = 'U' ORDER BY h.DATA_CRIACAO DESC, "
         "h.ID_HISTORICO_OCORRENCIA DESC LIMIT 1), NUMERO_TITULO) "
         "WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM "
         "OCORRENCIA_PAGAR k WHERE k.ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR "
         "AND k.ATUALIZA_TITULO = 1 AND k.TIPO_COMPLEMENTO = 'C' AND k.CAMPO_MODIFICACAO = 'U'); "
         "UPDATE TITULO_PAGAR SET ABATIMENTO = COALESCE(ABATIMENTO, 0) - "
         "CAST(REPLACE(REPLACE(TRIM(OLD.COMPLEMENTO), '.', ''), ',', '.') AS REAL) "
         "WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM "
         "OCORRENCIA_PAGAR k WHERE k.ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR "
         "AND k.ATUALIZA_TITULO = 1 AND k.TIPO_COMPLEMENTO = 'N' AND k.CAMPO_MODIFICACAO = 'A' "
         "AND k.TIPO_MODIFICACAO = 'A'); "
         "END");
    // Session rows are the writing session's, as in a table the server keeps
    // per session; the trigger knows this connection's session.
    Exec(db, "CREATE TEMP TRIGGER IF NOT EXISTS ZANTO_SESSION_SESSAO AFTER INSERT ON ZANTO.ZANTO_SESSION\n"
             "WHEN NEW.SESSAO IS NULL\n"
             "BEGIN\n"
             "  UPDATE ZANTO_SESSION SET SESSAO = ORA_USERENV('SESSIONID') WHERE rowid = NEW.rowid;\n"
             "END");
}

} // namespace

void AttachSchemas(sqlite3* db, std::string_view mainName) {
    std::string main = MainName(db, mainName);
    for (const auto& s : Schemas()) {
        if (IsAttached(db, s)) continue;
        Statement st(db, "ATTACH DATABASE ?1 AS " + s);
        st.bind(1, SchemaLocation(main, s));
        st.step();
    }
}

void InstallSessionObjects(sqlite3* db) {
    RegisterStandIns(db);
    CreateSessionTriggers(db);
    CreateRuleTriggers(db, TheBlueprint().ruleTriggers);
    RegistraSessaoViva(db);
}

// Columns an older file holds under an earlier name: renamed in place, so
// its rows keep their values under the name the DDL gives them now.
struct RenamedColumn {
    const char* schema;
    const char* table;
    const char* before;
    const char* now;
};
const RenamedColumn kRenamedColumns[] = {
    {"ZANTO_FIN", "INSTRUCAO_TITULO", "ID_INSTRUCAO_TITULO", "SEQUENCIAL_INSTRUCAO_RECEBER"},
    {"ZANTO_FIN", "INSTRUCAO_TITULO", "CODIGO_INSTRUCAO", "CODIGO_INSTRUCAO_COBRANCA"},
    {"ZANTO_FIN", "INSTRUCAO_COBRANCA", "CODIGO_INSTRUCAO", "CODIGO_INSTRUCAO_COBRANCA"},
};

bool HasColumn(sqlite3* db, const char* schema, const char* table, const char* column) {
    Statement st(db, "SELECT 1 FROM pragma_table_info(?1, ?2) WHERE name = ?3 COLLATE NOCASE");
    st.bind(1, table).bind(2, schema).bind(3, column);
    return st.step();
}

void RenameOlderColumns(sqlite3* db) {
    for (const RenamedColumn& r : kRenamedColumns)
        if (HasColumn(db, r.schema, r.table, r.before) && !HasColumn(db, r.schema, r.table, r.now))
            Exec(db, std::string("ALTER TABLE ") + r.schema + "." + r.table + " RENAME COLUMN " + r.before +
                         " TO " + r.now);
}

void Install(sqlite3* db, std::string_view mainName) {
    db::InstallDialect(db);
    RegisterRuleRoutines(db);
    AttachSchemas(db, mainName);
    const Blueprint& bp = TheBlueprint();
    // An installed database is only read: a start-up that wrote would take
    // the write lock from every other run starting at the same time.
    if (!Installed(db, bp))
        InSavepoint(db, "hostdb_install", [&] {
            RenameOlderColumns(db);
            std::set<std::string> made;
            for (const auto& o : bp.objects)
                ApplyObject(db, o, made);
            for (const auto& s : bp.seeds)
                Exec(db, s);
            for (const auto& s : bp.sequences)
                if (!SequenceExists(db, s.name)) db::CreateSequence(db, s.name, s.start, s.increment);
            CheckRowsAgainstRules(db, bp, made);
        });
    MoveOlderSchemaFiles(db, MainName(db, mainName));
    InstallSessionObjects(db);
    // Scratch rows of sessions that are gone (and of a dead process's session
    // whose id comes again) are no one's (once per session: installing again
    // keeps the session's own). Read first, so that a start-up writes only then.
    db::Session& sessao = db::SessionOf(db);
    if (sessao.get("HOSTDB.CLAUSULA_IN") != "1") {
        std::vector<long long> mortas;
        {
            Statement st(db, "SELECT DISTINCT SESSAO FROM ZANTO.CLAUSULA_IN_SESSAO");
            while (st.step()) {
                const long long s = st.isNull(0) ? 0 : st.getInt(0);
                // Its own id only while its lock says the id is its alone.
                if ((s == sessao.id && SessaoPropria(db)) || !SessaoViva(db, s)) mortas.push_back(s);
            }
        }
        for (long long s : mortas) {
            Statement d(db, "DELETE FROM ZANTO.CLAUSULA_IN_SESSAO WHERE SESSAO IS ?1");
            if (s) d.bind(1, s);
            d.step();
        }
        sessao.set("HOSTDB.CLAUSULA_IN", "1");
    }
}

sqlite3* OpenDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    // One thread at a time uses a connection: without the connection's own
    // lock, each of the many calls a list makes per row is cheaper.
    int rc = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
        nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw EDatabaseError("hostdb: cannot open " + path + ": " + msg);
    }
    // The host's own connection waits for another run's write instead of
    // failing at once; the plug-in's statements run on it too.
    sqlite3_busy_timeout(db, 30000);
    try {
        Install(db, path);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

bool IsEmpty(sqlite3* db) {
    return QueryNumber(db, "SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA").value_or(0) == 0;
}

void LoadDemo(sqlite3* db) { LoadDemo(db, ServerNow()); }

void LoadDemo(sqlite3* db, TDateTime day) {
    const char* text = EmbeddedText("demo");
    const int months = DemoMonths(day);
    RegisterDemoDay(db, months);
    try {
        InSavepoint(db, "hostdb_demo", [&] {
            Exec(db, db::MapSharedSchemas(text));
            // The master's rows, when it is attached, inside its replication
            // mode (its box and item tables take no other writes).
            if (IsAttached(db, kMasterDatabase)) {
                db::Session& sessao = db::SessionOf(db);
                const std::string antes = sessao.get("ZANTO.PKG_RPL.REPLICATION_MODE@MASTER");
                sessao.set("ZANTO.PKG_RPL.REPLICATION_MODE@MASTER", "1");
                try {
                    Exec(db, EmbeddedText("demo_master"));
                } catch (...) {
                    sessao.set("ZANTO.PKG_RPL.REPLICATION_MODE@MASTER", antes);
                    throw;
                }
                sessao.set("ZANTO.PKG_RPL.REPLICATION_MODE@MASTER", antes);
            }
            Statement st(db, "INSERT INTO main.ZANTO_DEMO (ANCORA, MESES, DATA_CARGA) VALUES (?1, ?2, ?3)");
            st.bind(1, DemoAnchor().value).bind(2, months).bind(3, day.value);
            st.step();
        });
    } catch (...) {
        UnregisterDemoDay(db);
        throw;
    }
    UnregisterDemoDay(db);
}

int CurrentCompany(sqlite3* db) {
    std::string v = db::SessionOf(db).get(kSessionEmpresa);
    return v.empty() ? 0 : std::stoi(v);
}

} // namespace zanto::hostdb
