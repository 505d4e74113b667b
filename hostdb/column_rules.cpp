// The declared types' rules as TEMP triggers of each connection the stand-in
// installs, so they hold on every path that writes (a screen's statement, a
// dataset's apply, a block, a stand-in's own statement, another trigger) and
// the files keep nothing that needs this program's routines: a plain SQLite
// connection still writes them as before.
//
// One trigger after each insert and one after each update of a ruled column:
// a width or precision broken raises the host's error, which undoes the whole
// statement; a number with more decimals than its scale is then set to the
// value the host would hold, before the table's own stored triggers (a TEMP
// trigger runs first) read the row. An update checks only the columns it
// changes, so a row stored before the rules can still be written.
#include "hostdb/column_rules.h"

#include "hostdb/sqlite_util.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/dialect_formats.h"
#include "platform/db/oracle_dialect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace zanto::hostdb {

namespace {

constexpr const char* kRulePrefix = "HOSTDB_REGRA_";

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string Literal(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

// The table as the host names it: the shared schemas' tables are stored as
// "SCHEMA__TABLE".
std::pair<std::string, std::string> HostName(const std::string& database, const std::string& table) {
    if (database == db::kSharedSchemaDatabase) {
        const auto at = table.find("__");
        if (at != std::string::npos) return {table.substr(0, at), table.substr(at + 2)};
    }
    return {database, table};
}

double PrecisionLimit(const ColumnRule& r) { return std::pow(10.0, r.precision - r.scale); }

std::string ScaleBroken(const ColumnRule& r, const std::string& value) {
    return "(typeof(" + value + ") = 'real' AND " + value + " <> ORA_ROUND_NUM(" + value + ", " +
           std::to_string(r.scale) + "))";
}

// The ruled tables by their number, which each trigger passes to the check.
struct Ruled {
    std::string schema, table; // as the host names them
    std::vector<ColumnRule> rules;
};
// Never destroyed: a connection may still write while the process's statics go.
std::vector<Ruled>& RuledTables() {
    static auto* all = new std::vector<Ruled>;
    return *all;
}

// The trigger's text: one call of the check with the row's values (and, for
// an update, the old ones), true when a number needs its scale.
std::string RuleTrigger(int id, const std::string& database, const std::string& table,
                        const std::vector<ColumnRule>& rules, bool update, bool roundInPlace) {
    std::string sql = "CREATE TRIGGER " + std::string(kRulePrefix) + database + "_" + table +
                      (update ? "_UPD" : "_INS") + " AFTER " + (update ? "UPDATE OF " : "INSERT");
    // A call takes at most 127 arguments: a wide table's columns go in parts,
    // every part checked (summed, not ORed).
    constexpr std::size_t kPart = 60;
    std::string calls, sets;
    for (std::size_t from = 0; from < rules.size(); from += kPart) {
        std::string values, olds;
        for (std::size_t i = from; i < std::min(rules.size(), from + kPart); ++i) {
            const std::string col = Quoted(rules[i].column);
            values += ", NEW." + col;
            olds += ", OLD." + col;
        }
        calls += (calls.empty() ? "" : " + ") + std::string("HOSTDB_REGRA(") + std::to_string(id) + ", " +
                 std::to_string(from * 2 + (update ? 1 : 0)) + values + (update ? olds : std::string()) + ")";
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const std::string col = Quoted(rules[i].column);
        if (update) sql += (i ? ", " : "") + col;
        if (rules[i].number)
            sets += (sets.empty() ? "" : ", ") + col + " = HOSTDB_ESCALA(" + col + ", " +
                    std::to_string(rules[i].scale) + (update ? ", OLD." + col : std::string()) + ")";
    }
    sql += " ON " + database + "." + Quoted(table) + " WHEN " + calls + " > 0 BEGIN ";
    if (roundInPlace && !sets.empty())
        sql += "UPDATE " + Quoted(table) + " SET " + sets + " WHERE rowid = NEW.rowid; ";
    else
        sql += "SELECT 1; ";
    return sql + "END";
}

void Raise(sqlite3_context* ctx, const std::string& msg) { sqlite3_result_error(ctx, msg.c_str(), -1); }

bool Same(sqlite3_value* a, sqlite3_value* b) {
    const int t = sqlite3_value_type(a);
    if (t != sqlite3_value_type(b)) return false;
    switch (t) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT:
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    default:
        return sqlite3_value_bytes(a) == sqlite3_value_bytes(b) &&
               std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b),
                           static_cast<std::size_t>(sqlite3_value_bytes(a))) == 0;
    }
}

// HOSTDB_REGRA(table, 2 × first column + update, values... [, old
// values...]): the host's error for a text too long or a number too large
// (an update's unchanged columns are not looked at); 1 when a number has more
// decimals than its scale.
void Regra(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto id = static_cast<std::size_t>(sqlite3_value_int(argv[0]));
    if (id >= RuledTables().size()) return Raise(ctx, "hostdb: no ruled table " + std::to_string(id));
    const Ruled& t = RuledTables()[id];
    const int part = sqlite3_value_int(argv[1]);
    const bool update = part % 2 == 1;
    const int first = part / 2;
    const int n = update ? (argc - 2) / 2 : argc - 2;
    if (first < 0 || first + n > static_cast<int>(t.rules.size()))
        return Raise(ctx,
                     "hostdb: the rules of " + t.table + " have no columns " + std::to_string(first) + "+");
    bool scale = false;
    for (int i = 0; i < n; ++i) {
        sqlite3_value* v = argv[2 + i];
        if (update && Same(v, argv[2 + n + i])) continue;
        const ColumnRule& r = t.rules[static_cast<std::size_t>(first + i)];
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_NULL) continue;
        if (r.width) {
            const auto* text = sqlite3_value_text(v);
            long long chars = 0;
            for (const unsigned char* c = text; c && *c; ++c)
                chars += (*c & 0xC0) != 0x80;
            if (chars > r.width)
                return Raise(ctx, OraMessage(12899, "value too large for column \"" + t.schema + "\".\"" +
                                                        t.table + "\".\"" + r.column +
                                                        "\" (actual: " + std::to_string(chars) +
                                                        ", maximum: " + std::to_string(r.width) + ")"));
        }
        if (r.number && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
            const double d = sqlite3_value_double(v);
            const double rounded = db::dialect::RoundHalfAway(d, r.scale);
            if (std::fabs(rounded) >= PrecisionLimit(r))
                return Raise(
                    ctx, OraMessage(1438, "value larger than specified precision allowed for this column"));
            scale = scale || (type == SQLITE_FLOAT && rounded != d);
        }
    }
    sqlite3_result_int(ctx, scale ? 1 : 0);
}

// HOSTDB_ESCALA(value, scale [, old]): a real at the scale, half away from
// zero (an update's unchanged value as it was); anything else as it is.
void Escala(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT || (argc > 2 && Same(argv[0], argv[2]))) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_double(
        ctx, db::dialect::RoundHalfAway(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

bool ReadInt(const std::string& s, std::size_t& at, int& out) {
    std::size_t start = at;
    bool negative = at < s.size() && s[at] == '-';
    if (negative) ++at;
    int v = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
        v = v * 10 + (s[at++] - '0');
    if (at == start + (negative ? 1 : 0)) return false;
    out = negative ? -v : v;
    return true;
}

} // namespace

std::optional<ColumnRule> RuleOf(const std::string& column, const std::string& declared) {
    std::string t;
    for (char c : UpperCase(declared))
        if (c != ' ') t += c;
    const auto open = t.find('(');
    if (open == std::string::npos || t.back() != ')') return std::nullopt;
    const std::string kind = t.substr(0, open);
    std::string args = t.substr(open + 1, t.size() - open - 2);
    for (const char* unit : {"CHAR", "BYTE"})
        if (args.size() > 4 && args.compare(args.size() - 4, 4, unit) == 0) args.resize(args.size() - 4);
    ColumnRule r;
    r.column = column;
    r.declared = declared;
    std::size_t at = 0;
    if (kind == "VARCHAR2" || kind == "NVARCHAR2" || kind == "VARCHAR" || kind == "CHAR" || kind == "NCHAR") {
        if (!ReadInt(args, at, r.width) || at != args.size() || r.width <= 0) return std::nullopt;
        return r;
    }
    if (kind == "NUMBER" || kind == "NUMERIC" || kind == "DECIMAL") {
        if (!ReadInt(args, at, r.precision) || r.precision <= 0) return std::nullopt;
        if (at < args.size() && (args[at] != ',' || !ReadInt(args, ++at, r.scale))) return std::nullopt;
        if (at != args.size()) return std::nullopt;
        r.number = true;
        return r;
    }
    return std::nullopt;
}

std::vector<RuleTriggerText> RuleTriggers(const std::string& database, const std::string& table,
                                          const std::vector<ColumnRule>& rules, bool roundInPlace) {
    if (rules.empty()) return {};
    const auto [schema, hostTable] = HostName(database, table);
    const int id = static_cast<int>(RuledTables().size());
    RuledTables().push_back({schema, hostTable, rules});
    std::vector<RuleTriggerText> out;
    for (bool update : {false, true})
        out.push_back({std::string(kRulePrefix) + database + "_" + table + (update ? "_UPD" : "_INS"), table,
                       RuleTrigger(id, database, table, rules, update, roundInPlace)});
    return out;
}

void CreateRuleTriggers(sqlite3* db, const std::vector<RuleTriggerText>& triggers) {
    std::set<std::string> present;
    {
        Statement st(
            db, "SELECT name FROM temp.sqlite_master WHERE type = 'trigger' AND name GLOB 'HOSTDB_REGRA_*'");
        while (st.step())
            present.insert(st.getText(0));
    }
    if (present.size() == triggers.size()) return;
    // Written into the schema table at once and read back in one pass: made
    // one by one, each CREATE would parse and reload what came before.
    Exec(db, "PRAGMA writable_schema = ON");
    try {
        Statement ins(db, "INSERT INTO temp.sqlite_master (type, name, tbl_name, rootpage, sql) "
                          "VALUES ('trigger', ?1, ?2, 0, ?3)");
        for (const auto& t : triggers) {
            if (present.count(t.name)) continue;
            ins.reset();
            ins.bind(1, t.name).bind(2, t.table).bind(3, t.sql);
            ins.step();
        }
    } catch (...) {
        sqlite3_exec(db, "PRAGMA writable_schema = RESET", nullptr, nullptr, nullptr);
        throw;
    }
    Exec(db, "PRAGMA writable_schema = RESET");
}

std::string RulesText(const std::vector<ColumnRule>& rules) {
    std::string text;
    for (const ColumnRule& r : rules)
        text += (text.empty() ? "" : ", ") + r.column + " " + r.declared;
    return text;
}

void RegisterRuleRoutines(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "HOSTDB_REGRA", -1, flags, nullptr, Regra, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "HOSTDB_ESCALA", -1, flags, nullptr, Escala, nullptr, nullptr, nullptr);
}

std::vector<std::string> RowsBeyondRules(sqlite3* db, const std::string& database, const std::string& table,
                                         const std::vector<ColumnRule>& rules) {
    struct Count {
        const ColumnRule* rule;
        std::string what;
    };
    std::vector<Count> counts;
    std::string sql = "SELECT ";
    auto add = [&](const ColumnRule& r, const std::string& expr, std::string what) {
        sql += (counts.empty() ? "" : ", ") + ("COALESCE(SUM(" + expr + "), 0)");
        counts.push_back({&r, std::move(what)});
    };
    for (const ColumnRule& r : rules) {
        const std::string c = Quoted(r.column);
        if (r.width) add(r, "length(" + c + ") > " + std::to_string(r.width), "longer than");
        if (r.number) {
            add(r,
                "CASE WHEN typeof(" + c + ") IN ('integer', 'real') THEN abs(ORA_ROUND_NUM(" + c + ", " +
                    std::to_string(r.scale) + ")) >= " + Literal(PrecisionLimit(r)) + " ELSE 0 END",
                "beyond");
            add(r, ScaleBroken(r, c), "with more decimals than");
        }
    }
    std::vector<std::string> lines;
    if (counts.empty()) return lines;
    Statement st(db, sql + " FROM " + database + "." + Quoted(table));
    if (!st.step()) return lines;
    const auto [schema, hostTable] = HostName(database, table);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const long long n = st.getInt(static_cast<int>(i));
        if (n == 0) continue;
        lines.push_back(schema + "." + hostTable + "." + counts[i].rule->column + ": " + std::to_string(n) +
                        (n == 1 ? " row " : " rows ") + counts[i].what + " " + counts[i].rule->declared +
                        ", kept as " + (n == 1 ? "it is" : "they are"));
    }
    return lines;
}

} // namespace zanto::hostdb
