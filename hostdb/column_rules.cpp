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

#include <cctype>
#include <cmath>
#include <cstdio>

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

// The smallest magnitude that may round up to the precision's limit: below
// it, no value needs the exact check.
double PrecisionFloor(const ColumnRule& r) {
    return std::pow(10.0, r.precision - r.scale) - std::pow(10.0, -r.scale);
}

double PrecisionLimit(const ColumnRule& r) { return std::pow(10.0, r.precision - r.scale); }

std::string ScaleBroken(const ColumnRule& r, const std::string& value) {
    return "(typeof(" + value + ") = 'real' AND " + value + " <> ORA_ROUND_NUM(" + value + ", " +
           std::to_string(r.scale) + "))";
}

// The trigger's condition and its statements for one event; `changed` limits
// an update to the columns it writes.
std::string RuleTrigger(const std::string& database, const std::string& table,
                        const std::vector<ColumnRule>& rules, bool update, bool roundInPlace) {
    const auto [schema, hostTable] = HostName(database, table);
    std::vector<std::string> when, body, sets, scaled;
    std::vector<std::string> of;
    for (const ColumnRule& r : rules) {
        const std::string value = "NEW." + Quoted(r.column);
        const std::string changed = update ? value + " IS NOT OLD." + Quoted(r.column) + " AND " : "";
        of.push_back(Quoted(r.column));
        if (r.width) {
            const std::string tooLong = "length(" + value + ") > " + std::to_string(r.width);
            when.push_back(changed + tooLong);
            body.push_back("SELECT HOSTDB_LARGURA('\"" + schema + "\".\"" + hostTable + "\".\"" + r.column +
                           "\"', length(" + value + "), " + std::to_string(r.width) + ") WHERE " + changed +
                           tooLong + ";");
        }
        if (r.number) {
            const std::string large = "abs(" + value + ") >= " + Literal(PrecisionFloor(r));
            when.push_back(changed + large);
            body.push_back("SELECT HOSTDB_PRECISAO(" + value + ", " + std::to_string(r.precision) + ", " +
                           std::to_string(r.scale) + ") WHERE " + changed + large + ";");
            const std::string broken = ScaleBroken(r, value);
            if (!roundInPlace) continue;
            when.push_back(changed + broken);
            scaled.push_back(changed + broken);
            const std::string col = Quoted(r.column);
            sets.push_back(col + " = CASE WHEN typeof(" + col + ") = 'real' THEN ORA_ROUND_NUM(" + col + ", " +
                           std::to_string(r.scale) + ") ELSE " + col + " END");
        }
    }
    std::string sql = "CREATE TEMP TRIGGER IF NOT EXISTS " + std::string(kRulePrefix) + database + "_" + table +
                      (update ? "_UPD" : "_INS") + " AFTER " + (update ? "UPDATE OF " : "INSERT");
    if (update)
        for (std::size_t i = 0; i < of.size(); ++i)
            sql += (i ? ", " : "") + of[i];
    sql += " ON " + database + "." + Quoted(table) + " WHEN ";
    for (std::size_t i = 0; i < when.size(); ++i)
        sql += (i ? " OR " : "") + when[i];
    sql += " BEGIN ";
    for (const auto& b : body)
        sql += b + " ";
    if (!sets.empty()) {
        sql += "UPDATE " + Quoted(table) + " SET ";
        for (std::size_t i = 0; i < sets.size(); ++i)
            sql += (i ? ", " : "") + sets[i];
        sql += " WHERE rowid = NEW.rowid AND (";
        for (std::size_t i = 0; i < scaled.size(); ++i)
            sql += (i ? " OR " : "") + scaled[i];
        sql += "); ";
    }
    return sql + "END";
}

// HOSTDB_LARGURA(column, actual, maximum): the host's error for a text too long.
void Largura(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string msg = OraMessage(
        12899, "value too large for column " +
                   std::string(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))) +
                   " (actual: " + std::to_string(sqlite3_value_int64(argv[1])) +
                   ", maximum: " + std::to_string(sqlite3_value_int64(argv[2])) + ")");
    sqlite3_result_error(ctx, msg.c_str(), -1);
}

// HOSTDB_PRECISAO(value, precision, scale): the host's error for a number
// whose integer part, at the column's scale, has more digits than it holds.
void Precisao(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        ColumnRule r;
        r.precision = sqlite3_value_int(argv[1]);
        r.scale = sqlite3_value_int(argv[2]);
        const double v = db::dialect::RoundHalfAway(std::fabs(sqlite3_value_double(argv[0])), r.scale);
        if (v >= PrecisionLimit(r)) {
            const std::string msg = OraMessage(1438, "value larger than specified precision allowed for this column");
            sqlite3_result_error(ctx, msg.c_str(), -1);
            return;
        }
    }
    sqlite3_result_null(ctx);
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

std::vector<std::string> RuleTriggers(const std::string& database, const std::string& table,
                                      const std::vector<ColumnRule>& rules, bool roundInPlace) {
    if (rules.empty()) return {};
    return {RuleTrigger(database, table, rules, false, roundInPlace),
            RuleTrigger(database, table, rules, true, roundInPlace)};
}

std::string RulesText(const std::vector<ColumnRule>& rules) {
    std::string text;
    for (const ColumnRule& r : rules)
        text += (text.empty() ? "" : ", ") + r.column + " " + r.declared;
    return text;
}

void RegisterRuleRoutines(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "HOSTDB_LARGURA", 3, flags, nullptr, Largura, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "HOSTDB_PRECISAO", 3, flags, nullptr, Precisao, nullptr, nullptr, nullptr);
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
