#include "hostdb/testing/plain_columns.h"

#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/error.h"
#include "platform/db/query.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace zanto::hostdb::testing {

namespace {

// Converts byte by byte, so every position in the result matches the same position in the
// original; FindCalls uses offsets found in the upper-case copy on the original text.
std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// A match with one of these characters just before it is part of a longer name. The '.' keeps
// "PKG_ZANTO.X" from matching inside "ZANTO.PKG_ZANTO.X".
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The text with every run of blanks one space: the same call laid out on
// other lines is the same call.
std::string OneLine(std::string_view s) {
    // For example, "F(\n  T.A,  :P )" becomes "F( T.A, :P )". Leading blanks are dropped because r
    // is still empty, and a trailing blank is trimmed below.
    std::string r;
    for (char c : s) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (blank && (r.empty() || r.back() == ' ')) continue;
        r += blank ? ' ' : c;
    }
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

struct Found {
    std::size_t begin = 0, end = 0; // the call's text, name to closing parenthesis
    std::string call;               // on one line
    std::string alias;
};

// The position past the parenthesis closing the one at `open`, skipping literals.
std::size_t Closing(const std::string& sql, std::size_t open) {
    // Counts depth from the parenthesis at `open`, and a quote jumps to the next quote so
    // parentheses inside literals are not counted. For example, "F(G(1), ')')" returns the
    // position past its last ')'. An unclosed literal or unbalanced parentheses end in the throw.
    int depth = 0;
    for (std::size_t i = open; i < sql.size(); ++i) {
        if (sql[i] == '\'') {
            i = sql.find('\'', i + 1);
            if (i == std::string::npos) break;
        } else if (sql[i] == '(') {
            ++depth;
        } else if (sql[i] == ')' && --depth == 0) {
            return i + 1;
        }
    }
    throw EDatabaseError("plain columns: unbalanced call at " + std::to_string(open));
}

std::vector<Found> FindCalls(const std::string& sql) {
    const std::string upper = Upper(sql);
    std::vector<std::string> names;
    // The names are upper-cased, sorted and deduplicated, so a name registered twice does not
    // report each of its calls twice.
    for (const auto& r : AllStandIns())
        names.push_back(Upper(r.qualifiedName));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<Found> found;
    for (const auto& name : names) {
        // Finds every occurrence, starting each new search one past the last match.
        for (std::size_t at = upper.find(name); at != std::string::npos; at = upper.find(name, at + 1)) {
            if (at > 0 && NameChar(upper[at - 1])) continue;
            // Blanks may sit between the name and '('; anything else means the name is not called
            // here.
            std::size_t open = at + name.size();
            while (open < upper.size() && std::isspace(static_cast<unsigned char>(upper[open])))
                ++open;
            if (open >= upper.size() || upper[open] != '(') continue;
            Found f;
            f.begin = at;
            // The parenthesis is matched on the original text, so literals keep their case; the
            // offsets match those of the upper-case copy.
            f.end = Closing(sql, open);
            f.call = OneLine(std::string_view(sql).substr(at, f.end - at));
            // The alias is the text from the first non-blank after '(' up to the next '.', taken
            // from the upper-case copy; for "F( t.CODIGO_INDICE, 2)" it is "T". The keys of
            // `aliases` must therefore be upper case.
            std::size_t a = open + 1;
            while (std::isspace(static_cast<unsigned char>(upper[a])))
                ++a;
            const std::size_t dot = upper.find('.', a);
            f.alias = upper.substr(a, dot - a);
            found.push_back(std::move(f));
        }
    }
    // Sorted by start position, so PlainColumns can replace the calls from last to first.
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.begin < y.begin; });
    return found;
}

// A Null binds as null, a string as text, a date as its TDateTime value, and any other value as a
// double. The C columns are declared without a type, so each value keeps the storage class bound
// here.
void Bind(Statement& st, int i, const TField& f) {
    if (f.IsNull()) {
        st.bind(i, nullptr);
        return;
    }
    const Variant v = f.Value();
    if (v.isString())
        st.bind(i, v.toString());
    else
        st.bind(i, v.isDate() ? f.AsDateTime().value : v.toDouble());
}

} // namespace

std::string PlainColumns(sqlite3* db, const std::string& sql, const std::map<std::string, CallRows>& aliases,
                         const std::function<Variant(const std::string&)>& param) {
    const std::vector<Found> calls = FindCalls(sql);
    // Per alias, its distinct calls in order; a call's column is C<n>.
    std::map<std::string, std::vector<std::string>> columns;
    for (const Found& f : calls) {
        // An alias with no entry in `aliases` throws before any table is made.
        if (!aliases.count(f.alias)) throw EDatabaseError("plain columns: no rows for alias " + f.alias);
        auto& list = columns[f.alias];
        // Calls with the same one-line text share a column; for example, F(T.A), G(T.A) and F(T.A)
        // again give F as C1 and G as C2.
        if (std::find(list.begin(), list.end(), f.call) == list.end()) list.push_back(f.call);
    }
    for (const auto& [alias, list] : columns) {
        const CallRows& rows = aliases.at(alias);
        const std::string table = "PLANO_" + alias;
        std::string select = "SELECT " + alias + "." + rows.key + " K";
        // K is INTEGER PRIMARY KEY, so there is one row per key.
        std::string create = "CREATE TABLE main." + table + " (K INTEGER PRIMARY KEY";
        std::string insert = "INSERT INTO main." + table + " VALUES (?1";
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string c = "C" + std::to_string(i + 1);
            select += ", " + list[i] + " " + c;
            create += ", " + c;
            insert += ", ?" + std::to_string(i + 2);
        }
        // The table is dropped first, so a second run for the same alias replaces it.
        Exec(db, "DROP TABLE IF EXISTS main." + table);
        Exec(db, create + ")");
        // The query runs through the component, so the calls run as they do in the measured
        // statement; each :NAME in them is given a value by `param`.
        TQuery q("Data_Base");
        q.SQL.SetText(select + " FROM " + rows.table + " " + alias);
        for (int i = 0; i < q.ParamCount(); ++i)
            q.Params()[i].SetValue(param(q.Params()[i].Name()));
        q.Open();
        // All of an alias's inserts run in one transaction.
        Exec(db, "BEGIN");
        Statement st(db, insert + ")");
        for (q.First(); !q.Eof(); q.Next()) {
            st.reset();
            // The key is read as a float and cut to an integer before it is bound to K.
            st.bind(1, static_cast<long long>(q.Fields(0).AsFloat()));
            for (int i = 1; i < q.FieldCount(); ++i)
                Bind(st, i + 1, q.Fields(i));
            st.step();
        }
        Exec(db, "COMMIT");
    }
    std::string out = sql;
    // Going from last to first, each replacement leaves the begin positions of the calls before it
    // unchanged.
    for (auto f = calls.rbegin(); f != calls.rend(); ++f) {
        const auto& list = columns[f->alias];
        // n is the call's 1-based place in its alias's list; for the second distinct call on T,
        // the text becomes "(SELECT PLANO_.C2 FROM PLANO_T PLANO_ WHERE PLANO_.K = T.<key>)".
        const std::size_t n = std::find(list.begin(), list.end(), f->call) - list.begin() + 1;
        const std::string column = "(SELECT PLANO_.C" + std::to_string(n) + " FROM PLANO_" + f->alias +
                                   " PLANO_ WHERE PLANO_.K = " + f->alias + "." + aliases.at(f->alias).key +
                                   ")";
        out.replace(f->begin, f->end - f->begin, column);
    }
    return out;
}

} // namespace zanto::hostdb::testing
