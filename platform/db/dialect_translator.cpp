#include "platform/db/dialect_translator.h"

#include "platform/db/dialect_functions.h"
#include "platform/db/dialect_lexer.h"

#include "platform/core/error.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zanto::db::dialect {

namespace {

// Unknown means nothing was inferred; in that case neither hints nor date conversions apply.
enum class Ty { Unknown, Number, Date, Text };

ParamHint HintOf(Ty t) {
    switch (t) {
    case Ty::Number:
        return ParamHint::Number;
    case Ty::Date:
        return ParamHint::Date;
    case Ty::Text:
        return ParamHint::Text;
    default:
        return ParamHint::Unknown;
    }
}

// Substring tests on the upper-cased declared type, checked in order, so the first match wins:
// "TIMESTAMP" gives Date, "VARCHAR2" Text, "NUMBER" Number. "BLOB" and an empty declaration give
// Unknown.
Ty TypeOfDecl(std::string decl) {
    for (char& c : decl)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (decl.find("DATE") != std::string::npos || decl.find("TIME") != std::string::npos) return Ty::Date;
    if (decl.find("CHAR") != std::string::npos || decl.find("CLOB") != std::string::npos ||
        decl.find("TEXT") != std::string::npos)
        return Ty::Text;
    for (const char* n : {"INT", "NUM", "FLOA", "REAL", "DOUB", "DEC"})
        if (decl.find(n) != std::string::npos) return Ty::Number;
    return Ty::Unknown;
}

std::string Quote(std::string_view name) {
    // Embedded quotes are doubled, the inverse of the lexer's rule: a"b becomes "a""b".
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + '"';
}

std::string QuoteString(std::string_view v) {
    // O'Brien becomes 'O''Brien'.
    std::string r = "'";
    for (char c : v) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + '\'';
}

[[noreturn]] void Refuse(const std::string& construct) {
    // Built from the message alone, unlike Ora, which passes a numeric code.
    throw EDatabaseError("Oracle construct not supported by the dialect layer: " + construct);
}

// Words that end an expression and cannot be taken for an alias.
const std::set<std::string, std::less<>>& Reserved() {
    // Used by selectList and tableAlias to stop alias detection, so in "SELECT a FROM t" the FROM
    // is not taken as an alias of a. identifierExpr also refuses these words as bare expressions.
    static const std::set<std::string, std::less<>> words = {
        "ALL",    "AND",  "ANY",      "AS",    "ASC",     "BETWEEN", "BY",        "CASE",      "CONNECT",
        "CROSS",  "DESC", "DISTINCT", "ELSE",  "END",     "ESCAPE",  "EXCEPT",    "EXISTS",    "FETCH",
        "FOR",    "FROM", "FULL",     "GROUP", "HAVING",  "IN",      "INNER",     "INTERSECT", "INTO",
        "IS",     "JOIN", "LEFT",     "LIKE",  "LIMIT",   "MINUS",   "NATURAL",   "NOT",       "NULLS",
        "OFFSET", "ON",   "OR",       "ORDER", "OUTER",   "PRIOR",   "RETURNING", "RIGHT",     "SELECT",
        "SET",    "SOME", "START",    "THEN",  "UNION",   "UNIQUE",  "USING",     "VALUES",    "WHEN",
        "WHERE",  "WITH", "MODEL",    "PIVOT", "UNPIVOT", "WINDOW",  "PARTITION", "LOG",
    };
    return words;
}

struct Col {
    // Upper case for names read from the schema or written unquoted.
    std::string name;
    Ty ty = Ty::Unknown;
    bool notNull = false;
};

struct Source {
    std::string alias;  // name the statement refers to it by
    std::string schema; // for tables
    std::string table;
    std::vector<Col> cols;
    // False when the column list could not be read; cols is then empty and lookups through this
    // source find nothing.
    bool known = false;
};

struct Scope {
    std::vector<Source> sources;
    // Lookups search this scope's sources first and then follow outer, so an inner source shadows
    // an outer one of the same name.
    const Scope* outer = nullptr;
};

// A translated expression.
struct Ex {
    std::string sql;
    Ty ty = Ty::Unknown;
    // N of a numbered placeholder "?N"; 0 for a bare "?", for ":name" and for everything else, so
    // only numbered placeholders receive hints.
    int param = 0;          // the bare placeholder ?N
    bool column = false;    // a plain column reference: SQLite names the result itself
    std::string columnName; // its last part
    bool notNull = false;   // a column declared NOT NULL
    std::string name;       // Oracle's name for the result, when not its text
    // Set only by primary for a non-empty literal. dateLiteral clears it once the literal is
    // converted, so a literal is converted at most once.
    bool stringLit = false; // a non-empty string literal, value in `lit`
    std::string lit;
    // Lets additive flatten a chain "a || b || c" into one call with three arguments.
    bool concat = false; // an ORA_CONCAT(...) call whose arguments are `args`
    std::vector<std::string> args;
    // Levels in use: 1 OR, 2 AND, 3 NOT, 4 comparison, 5 additive, 6 "*", 7 unary minus, 100 atoms
    // and calls. wrap puts parentheses around an operand whose level is below the one its parent
    // needs.
    int prec = 100; // binding strength of the outermost operator
};

struct QueryOut {
    std::string sql;
    std::vector<Col> cols;
    bool colsKnown = true;
    // npos when every position is known. Otherwise this is the count of columns listed before the
    // first "*" over a source whose columns are unknown; later positions may be shifted.
    std::size_t reliable = std::string::npos; // cols before this index are where the statement puts them
};

struct BlockOut {
    std::string sql;
    std::vector<Col> cols;
    bool colsKnown = true;
    std::size_t reliable = std::string::npos;
    // -1 means no limit; 0 means the ROWNUM condition can never hold.
    long long limit = -1; // from a ROWNUM condition
    // Kept so that a single block's ORDER BY can still resolve names through the block's sources
    // after the block has been parsed.
    std::shared_ptr<Scope> scope;
};

struct Part {
    std::string name; // upper case unless quoted
    bool quoted = false;
};

std::string JoinParts(const std::vector<Part>& parts) {
    // Unquoted join, used for lookup keys, registered names and messages: {A, B} gives A.B.
    std::string r;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) r += '.';
        r += parts[i].name;
    }
    return r;
}

std::string QuoteParts(const std::vector<Part>& parts) {
    // Each part quoted separately: {A, B} gives "A"."B".
    std::string r;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) r += '.';
        r += Quote(parts[i].name);
    }
    return r;
}

Ty KindOf(ValueKind k) {
    switch (k) {
    case ValueKind::Number:
        return Ty::Number;
    case ValueKind::Date:
        return Ty::Date;
    case ValueKind::Text:
        return Ty::Text;
    default:
        return Ty::Unknown;
    }
}

// The name a helper of the function table is written under.
std::string Written(std::string_view sqliteName) { return std::string(FunctionWritten(sqliteName).sqlite); }

// The SQLite name of a table, view or index: a schema that shares the common
// database puts its own name before the object's.
bool Shared(const std::vector<Part>& parts) { return parts.size() == 2 && IsSharedSchema(parts[0].name); }

std::string ObjectName(const std::vector<Part>& parts) {
    // A two-part name whose schema is shared is sent to the shared database under the name
    // SharedObjectName builds. Any other name, three-part names included, is quoted part by part.
    if (!Shared(parts)) return QuoteParts(parts);
    return Quote(kSharedSchemaDatabase) + "." + Quote(SharedObjectName(parts[0].name, parts[1].name));
}

// Built for one statement and used once through run(); p_, scope_, hints_ and the caches all live
// only for that parse.
class Parser {
public:
    Parser(std::string_view sql, sqlite3* db, const Lookups& lookups)
        : t_(Tokenize(sql)), db_(db), isRoutine_(lookups.isRoutine), lookups_(lookups) {
        if (!db_) complete_ = false;
    }

    TranslateResult run() {
        TranslateResult r;
        // One statement (a BEGIN ... END; block counts as one), as Oracle
        // takes it: a second statement after a ";" is refused, so no text can
        // smuggle a statement in behind another.
        while (!at(Tok::End)) {
            // Empty statements and a trailing "/" are skipped, so "SELECT 1;" and "SELECT 1 /"
            // each count as one statement.
            if (acceptOp(";") || acceptOp("/")) continue;
            if (!r.translation.steps.empty() || sawStatement_) Ora(933, "SQL command not properly ended");
            statement(r.translation);
            sawStatement_ = true;
        }
        // Text holding only separators or nothing at all is refused.
        if (r.translation.steps.empty()) Ora(900, "invalid SQL statement");
        // The query flag and the date columns survive only when exactly one step was produced and
        // it came from a query. CREATE OR REPLACE VIEW produces two steps, and a block may produce
        // several.
        if (r.translation.steps.size() != 1 || !firstIsQuery_) {
            r.translation.isQuery = false;
            r.translation.dateColumns.clear();
        }
        r.schemaComplete = complete_;
        r.links = links_;
        return r;
    }

private:
    bool sawStatement_ = false;

    // ---- tokens ----------------------------------------------------------
    const Token& cur() const { return t_[p_]; }
    // Clamped to the last token, which is always End, so look-ahead past the end reads End.
    const Token& peek(std::size_t k = 1) const { return t_[std::min(p_ + k, t_.size() - 1)]; }
    bool at(Tok k) const { return cur().kind == k; }
    bool is(std::string_view w) const { return cur().is(w); }
    bool isOp(std::string_view o) const { return cur().op(o); }
    void next() {
        // Never moves past End, so any loop that calls next() until a condition holds stops there
        // instead of running off the vector.
        if (p_ + 1 < t_.size()) ++p_;
    }
    bool accept(std::string_view w) {
        if (!is(w)) return false;
        next();
        return true;
    }
    bool acceptOp(std::string_view o) {
        if (!isOp(o)) return false;
        next();
        return true;
    }
    void expect(std::string_view w) {
        if (!accept(w)) syntaxError();
    }
    void expectOp(std::string_view o) {
        if (acceptOp(o)) return;
        // Parentheses have their own error codes; every other missing token becomes a generic
        // syntax error.
        if (o == ")") Ora(907, "missing right parenthesis");
        if (o == "(") Ora(906, "missing left parenthesis");
        syntaxError();
    }
    [[noreturn]] void syntaxError() {
        // Running out of text and finding a wrong token give different codes.
        if (at(Tok::End)) Ora(921, "unexpected end of SQL command");
        Ora(933, "SQL command not properly ended");
    }
    bool isReserved(const Token& tk) const { return tk.kind == Tok::Ident && Reserved().count(tk.upper) > 0; }
    bool statementEnd() const { return at(Tok::End) || isOp(";"); }

    // Oracle's name of an unaliased expression: its text folded to upper case without blanks.
    std::string oracleName(std::size_t from, std::size_t to) const {
        // Blanks between tokens are dropped: "nvl(a, 'x')" yields NVL(A,'X'); string contents are
        // upper-cased as well.
        std::string r;
        for (std::size_t i = from; i < to && i < t_.size(); ++i) {
            const Token& tk = t_[i];
            switch (tk.kind) {
            case Tok::Ident:
                r += tk.upper;
                break;
            case Tok::QuotedIdent:
                r += tk.text;
                break;
            case Tok::String: {
                std::string s = tk.text;
                for (char& c : s)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                r += "'" + s + "'";
                break;
            }
            default:
                r += tk.text;
                break;
            }
        }
        return r;
    }

    // ---- hints and schema ------------------------------------------------
    void hint(const Ex& e, Ty ty) {
        // The first known type for a parameter wins, and the vector grows as needed: hinting ?3 as
        // Number on an empty vector gives Unknown, Unknown, Number. hints_ is null until the first
        // step exists.
        if (!e.param || ty == Ty::Unknown || !hints_) return;
        auto& h = *hints_;
        if (h.size() < static_cast<std::size_t>(e.param)) h.resize(e.param, ParamHint::Unknown);
        if (h[e.param - 1] == ParamHint::Unknown) h[e.param - 1] = HintOf(ty);
    }

    // Text literal compared with or stored into a date: Oracle reads it with the session's format.
    static void dateLiteral(Ex& e, Ty target) {
        // Only a non-empty string literal meeting a date is converted; parameters and other
        // expressions are left for hint().
        if (target == Ty::Date && e.stringLit) {
            e.sql = Written("ORA_TO_DATE") + "(" + e.sql + ")";
            e.ty = Ty::Date;
            e.stringLit = false;
            e.prec = 100;
        }
    }

    // Column list of a table or view, read from the connection.
    std::optional<std::vector<Col>> tableColumns(const std::string& schema, const std::string& table) {
        // A shared schema's tables are read from the shared database under the combined name, the
        // same place ObjectName sends the query.
        if (IsSharedSchema(schema))
            return storedColumns(std::string(kSharedSchemaDatabase), SharedObjectName(schema, table));
        return storedColumns(schema, table);
    }

    // Column list of a table or view of one attached database ("" for any).
    std::optional<std::vector<Col>> storedColumns(const std::string& database, const std::string& table) {
        // A cache hit returns without touching the connection. Columns 1, 2, 3 and 5 of table_info
        // are the name, declared type, not-null flag and primary-key position, so a primary-key
        // column counts as not null. An empty result is neither cached nor fatal; it clears
        // complete_ and is looked up again on the next use.
        if (!db_) return std::nullopt;
        std::string key = database + "." + table;
        auto it = tables_.find(key);
        if (it != tables_.end()) return it->second;
        std::string sql = database.empty()
                              ? "PRAGMA table_info(" + Quote(table) + ")"
                              : "PRAGMA " + Quote(database) + ".table_info(" + Quote(table) + ")";
        sqlite3_stmt* st = nullptr;
        std::vector<Col> cols;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                Col c;
                const unsigned char* n = sqlite3_column_text(st, 1);
                const unsigned char* d = sqlite3_column_text(st, 2);
                c.name = n ? reinterpret_cast<const char*>(n) : "";
                for (char& ch : c.name)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                c.ty = TypeOfDecl(d ? reinterpret_cast<const char*>(d) : "");
                c.notNull = sqlite3_column_int(st, 3) != 0 || sqlite3_column_int(st, 5) != 0;
                cols.push_back(std::move(c));
            }
        }
        // Calling finalize with a null statement does nothing, so a failed prepare needs no
        // separate branch.
        sqlite3_finalize(st);
        if (cols.empty()) {
            complete_ = false;
            return std::nullopt;
        }
        tables_[key] = cols;
        return cols;
    }

    const Source* findSource(const std::vector<Part>& qual) const {
        // One part matches an alias, or the table name of an unaliased source; two parts match
        // schema and table, even when the source has an alias. The innermost scope is searched
        // first.
        for (const Scope* s = scope_; s; s = s->outer) {
            for (const Source& src : s->sources) {
                if (qual.size() == 1 &&
                    (src.alias == qual[0].name || (src.alias.empty() && src.table == qual[0].name)))
                    return &src;
                if (qual.size() == 2 && src.schema == qual[0].name && src.table == qual[1].name) return &src;
            }
        }
        return nullptr;
    }

    Col columnInfo(const std::vector<Part>& parts) const {
        // A qualified name looks only in its qualifier's source. An unqualified name takes the
        // first source, innermost scope first, that has such a column. When nothing matches the
        // result is a default Col: Unknown and nullable.
        const std::string& col = parts.back().name;
        auto find = [&](const Source& src) -> const Col* {
            for (const Col& c : src.cols)
                if (c.name == col) return &c;
            return nullptr;
        };
        if (parts.size() >= 2) {
            std::vector<Part> qual(parts.begin(), parts.end() - 1);
            if (const Source* src = findSource(qual))
                if (const Col* c = find(*src)) return *c;
            return {};
        }
        for (const Scope* s = scope_; s; s = s->outer)
            for (const Source& src : s->sources)
                if (const Col* c = find(src)) return *c;
        return {};
    }

    Ty columnType(const std::vector<Part>& parts) const { return columnInfo(parts).ty; }

    // ---- statements ------------------------------------------------------
    Step& newStep(Translation& tr, Step::Kind kind = Step::Kind::Sql) {
        // Points hints_ at the new step, so parameters met from now on hint this step. The
        // returned reference lasts only until the next step is added, since the vector may
        // reallocate; callers finish with it inside braces before calling again.
        tr.steps.emplace_back();
        tr.steps.back().kind = kind;
        hints_ = &tr.steps.back().hints;
        return tr.steps.back();
    }

    void endStatement() {
        // A statement must end at ";" or at the end of the text; anything left over is a syntax
        // error.
        if (!statementEnd()) syntaxError();
    }

    void statement(Translation& tr) {
        if (is("SELECT") || is("WITH") || isOp("(")) {
            // Only the first step's query sets the query flag and the date columns.
            bool first = tr.steps.empty();
            Step& st = newStep(tr);
            QueryOut q = selectStatement(nullptr);
            endStatement();
            st.sql = q.sql;
            if (first) {
                firstIsQuery_ = true;
                tr.isQuery = true;
                // Only positions below reliable are trusted: with reliable 2 and Date columns at 0
                // and 3, only 0 is listed.
                for (std::size_t i = 0; i < q.cols.size() && i < q.reliable; ++i)
                    if (q.cols[i].ty == Ty::Date) tr.dateColumns.push_back(static_cast<int>(i));
            }
            return;
        }
        if (is("INSERT")) {
            {
                Step& st_ = newStep(tr);
                st_.sql = insertStatement();
            }
            endStatement();
            return;
        }
        if (is("UPDATE")) {
            {
                Step& st_ = newStep(tr);
                st_.sql = updateStatement();
            }
            endStatement();
            return;
        }
        if (is("DELETE")) {
            {
                Step& st_ = newStep(tr);
                st_.sql = deleteStatement();
            }
            endStatement();
            return;
        }
        if (is("MERGE")) Refuse("MERGE (write it as UPDATE and INSERT)");
        if (is("BEGIN") || is("DECLARE")) {
            block(tr);
            return;
        }
        if (is("COMMIT")) {
            next();
            accept("WORK");
            newStep(tr, Step::Kind::Commit);
            endStatement();
            return;
        }
        if (is("ROLLBACK")) {
            next();
            accept("WORK");
            if (is("TO")) Refuse("ROLLBACK TO SAVEPOINT");
            newStep(tr, Step::Kind::Rollback);
            endStatement();
            return;
        }
        if (is("CALL")) {
            next();
            {
                Step& st_ = newStep(tr);
                st_.sql = routineCall();
            }
            endStatement();
            return;
        }
        // Session settings the host's server would take: accepted, nothing to do here.
        if ((is("SET") && (peek().is("ROLE") || peek().is("TRANSACTION"))) ||
            (is("ALTER") && peek().is("SESSION")) || is("LOCK")) {
            skipStatement();
            newStep(tr, Step::Kind::Nothing);
            return;
        }
        if (is("CREATE") || is("DROP")) {
            // ddl() restores the cursor when it declines, so passThrough starts again at CREATE or
            // DROP.
            if (ddl(tr)) return;
        }
        passThrough(tr);
    }

    void skipStatement() {
        while (!statementEnd())
            next();
    }

    // DDL and other statements SQLite runs as they stand: names folded to upper case.
    void passThrough(Translation& tr) {
        // Each token is rewritten in place; see writeAsItStands for the spelling of each kind.
        Step& st = newStep(tr);
        std::string out;
        bool first = true;
        while (!statementEnd()) {
            writeAsItStands(out, first);
            next();
        }
        st.sql = MapSharedSchemas(out);
    }

    void writeAsItStands(std::string& out, bool& first) {
        const Token& tk = cur();
        // Spacing follows the source: a blank is emitted only where the lexer saw one, and never
        // before the first token.
        if (!first && tk.spaceBefore) out += ' ';
        first = false;
        switch (tk.kind) {
        case Tok::Ident:
            // Unquoted names are upper-cased, so "create table t(a int)" becomes CREATE TABLE T(A
            // INT); SYSDATE becomes a parenthesised helper call.
            out += tk.is("SYSDATE") ? "(" + Written("ORA_SYSDATE") + "())" : tk.upper;
            break;
        case Tok::QuotedIdent:
            out += Quote(tk.text);
            break;
        case Tok::String:
            // An empty literal becomes NULL, matching primary().
            out += tk.text.empty() ? "NULL" : QuoteString(tk.text);
            break;
        default:
            out += tk.text;
            break;
        }
    }

    // CREATE GLOBAL TEMPORARY TABLE ... ON COMMIT PRESERVE ROWS: each session
    // sees only its own rows, which here is a TEMP table of the connection.
    // Rows that go at each commit (ON COMMIT DELETE ROWS) have no counterpart.
    void temporaryTable(Translation& tr) {
        // Reached after ddl() has consumed CREATE GLOBAL. The prefix text ends in a blank, and
        // first starts true, so the next token is not spaced twice.
        expect("TEMPORARY");
        expect("TABLE");
        Step& st = newStep(tr);
        std::string out = "CREATE TEMP TABLE ";
        bool first = true;
        while (!statementEnd()) {
            // The ON COMMIT clause is removed from the output; only PRESERVE ROWS is accepted.
            if (is("ON") && peek().is("COMMIT")) {
                next();
                next();
                if (is("DELETE")) Refuse("ON COMMIT DELETE ROWS (a temporary table keeps its rows here)");
                expect("PRESERVE");
                expect("ROWS");
                continue;
            }
            writeAsItStands(out, first);
            next();
        }
        st.sql = MapSharedSchemas(out);
    }

    std::vector<Part> nameChain() {
        // A dot continues the chain only when a name follows it, so "T.*" stops after T and leaves
        // ".". A first token that is no name is a syntax error.
        std::vector<Part> parts;
        while (true) {
            if (at(Tok::Ident))
                parts.push_back({cur().upper, false});
            else if (at(Tok::QuotedIdent))
                parts.push_back({cur().text, true});
            else
                syntaxError();
            next();
            if (isOp(".") && (peek().kind == Tok::Ident || peek().kind == Tok::QuotedIdent)) {
                next();
                continue;
            }
            return parts;
        }
    }

    long long signedNumber() {
        bool neg = acceptOp("-");
        if (!at(Tok::Number)) syntaxError();
        // std::stoll reads only the leading integer digits, so "1.5" gives 1.
        long long v = std::stoll(cur().text);
        next();
        return neg ? -v : v;
    }

    // CREATE/DROP SEQUENCE and CREATE OR REPLACE VIEW; false for other DDL.
    bool ddl(Translation& tr) {
        // The cursor is saved so that unhandled DDL can be replayed by passThrough.
        std::size_t save = p_;
        bool create = is("CREATE");
        next();
        bool orReplace = false;
        if (create && accept("OR")) {
            expect("REPLACE");
            orReplace = true;
        }
        // FORCE is accepted and ignored for both CREATE and DROP.
        accept("FORCE");
        // GLOBAL is recognised only without OR REPLACE.
        if (create && !orReplace && accept("GLOBAL")) {
            temporaryTable(tr);
            return true;
        }
        if (accept("SEQUENCE")) {
            // Quoted parts keep their case in the sequence name; unquoted ones are already upper
            // case.
            std::string name = JoinParts(nameChain());
            if (!create) {
                {
                    Step& st_ = newStep(tr);
                    // DROP SEQUENCE becomes a SELECT of a helper taking the name as a string.
                    st_.sql = "SELECT " + Written("ORA_DROP_SEQUENCE") + "(" + QuoteString(name) + ")";
                }
                endStatement();
                return true;
            }
            long long start = 1, inc = 1;
            bool startGiven = false;
            while (!statementEnd()) {
                if (accept("START")) {
                    expect("WITH");
                    start = signedNumber();
                    startGiven = true;
                } else if (accept("INCREMENT")) {
                    expect("BY");
                    inc = signedNumber();
                } else if (accept("MINVALUE") || accept("MAXVALUE") || accept("CACHE")) {
                    if (at(Tok::Number) || isOp("-")) signedNumber();
                } else {
                    // Every other option word is skipped one token at a time until the statement
                    // ends.
                    next(); // NOCACHE, NOCYCLE, ORDER ... mean nothing here
                }
            }
            // A descending sequence without START WITH starts at -1: INCREMENT BY -1 alone gives
            // the arguments ('S', -1, -1).
            if (!startGiven && inc < 0) start = -1;
            {
                Step& st_ = newStep(tr);
                st_.sql = "SELECT " + Written("ORA_CREATE_SEQUENCE") + "(" + QuoteString(name) + ", " +
                          std::to_string(start) + ", " + std::to_string(inc) + ")";
            }
            // The option loop has already stopped at the statement end, so no endStatement() call
            // is needed here.
            return true;
        }
        if (create && accept("VIEW")) {
            std::vector<Part> name = nameChain();
            std::string cols;
            if (acceptOp("(")) {
                cols = " (";
                bool first = true;
                while (true) {
                    if (!first) cols += ", ";
                    first = false;
                    cols += QuoteParts(nameChain());
                    if (!acceptOp(",")) break;
                }
                expectOp(")");
                cols += ")";
            }
            expect("AS");
            // OR REPLACE adds a DROP VIEW IF EXISTS step before the CREATE; the two steps make
            // run() clear the query flag.
            if (orReplace) {
                Step& st_ = newStep(tr);
                st_.sql = "DROP VIEW IF EXISTS " + ObjectName(name);
            }
            Step& st = newStep(tr);
            QueryOut q = selectStatement(nullptr);
            st.sql = "CREATE VIEW " + ObjectName(name) + cols + " AS " + q.sql;
            // WITH is reserved, so the query has not taken it as an alias and it is still the
            // current token.
            if (accept("WITH")) {
                // WITH READ ONLY / WITH CHECK OPTION: SQLite views are read-only anyway.
                if (!accept("READ")) expect("CHECK");
                if (!accept("ONLY")) expect("OPTION");
            }
            endStatement();
            return true;
        }
        // Restored so passThrough sees the statement from its first word.
        p_ = save;
        return false;
    }

    // ---- PL/SQL blocks -----------------------------------------------------
    void block(Translation& tr) {
        // Only BEGIN ... END blocks are handled; a trailing ";" after END is optional.
        if (is("DECLARE")) Refuse("DECLARE section in a PL/SQL block");
        expect("BEGIN");
        blockBody(tr);
        acceptOp(";");
    }

    void blockBody(Translation& tr) {
        // Each inner statement adds its own steps, in order, to the same translation. A nested
        // BEGIN ... END recurses and must itself be followed by ";".
        while (true) {
            if (at(Tok::End)) Ora(6550, "PLS-00103: Encountered the symbol \"end-of-file\"");
            // END is consumed here; the caller handles any ";" after it.
            if (accept("END")) return;
            if (acceptOp(";")) continue;
            if (is("EXCEPTION")) Refuse("EXCEPTION section in a PL/SQL block");
            if (is("BEGIN")) {
                next();
                blockBody(tr);
                expectOp(";");
                continue;
            }
            // "NULL;" is an empty statement. NULL followed by anything else reaches the name
            // branch and is treated as a procedure call.
            if (is("NULL") && peek().op(";")) {
                next();
                newStep(tr, Step::Kind::Nothing);
            } else if (is("COMMIT")) {
                next();
                accept("WORK");
                newStep(tr, Step::Kind::Commit);
            } else if (is("ROLLBACK")) {
                next();
                accept("WORK");
                if (is("TO")) Refuse("ROLLBACK TO SAVEPOINT");
                newStep(tr, Step::Kind::Rollback);
            } else if (is("INSERT")) {
                {
                    Step& st_ = newStep(tr);
                    st_.sql = insertStatement();
                }
            } else if (is("UPDATE")) {
                {
                    Step& st_ = newStep(tr);
                    st_.sql = updateStatement();
                }
            } else if (is("DELETE")) {
                {
                    Step& st_ = newStep(tr);
                    st_.sql = deleteStatement();
                }
            } else if (is("SELECT") || is("WITH")) {
                Refuse("SELECT inside a PL/SQL block (SELECT INTO)");
            } else if (is("IF") || is("FOR") || is("LOOP") || is("WHILE") || is("EXECUTE") || is("RAISE") ||
                       is("RETURN") || is("DECLARE") || is("CASE") || is("GOTO") || is("EXIT") ||
                       is("OPEN") || is("FETCH") || is("CLOSE") || is("MERGE")) {
                Refuse(cur().upper + " statement in a PL/SQL block");
            } else if (at(Tok::Ident) || at(Tok::QuotedIdent)) {
                // The name is read only to detect an assignment; the cursor is then restored, and
                // routineCall reads the name again.
                std::size_t save = p_;
                nameChain();
                if (isOp(":=")) Refuse("assignment (:=) in a PL/SQL block");
                p_ = save;
                {
                    Step& st_ = newStep(tr);
                    st_.sql = routineCall();
                }
            } else {
                Ora(6550, "PLS-00103: Encountered the symbol \"" + cur().text + "\"");
            }
            // Every statement in the block must end with ";".
            if (!acceptOp(";")) {
                if (is("END")) Ora(6550, "PLS-00103: Encountered the symbol \"END\" when expecting \";\"");
                syntaxError();
            }
        }
    }

    // A procedure call, run as a SELECT of its function.
    std::string routineCall() {
        // The name is resolved locally or through "@link"; if it fails the error reports the
        // name's 1-based character position. Arguments are translated against an empty scope, so
        // no column names resolve in them. A call without parentheses gets "()".
        std::size_t start = p_;
        std::vector<Part> parts = nameChain();
        std::string name;
        if (acceptOp("@"))
            name = linkedRoutine(parts, linkName());
        else
            name = resolveRoutine(parts);
        if (name.empty()) {
            Ora(6550, "line 1, column " + std::to_string(t_[start].pos + 1) + ": PLS-00201: identifier '" +
                          JoinParts(parts) + "' must be declared");
        }
        Scope empty;
        ScopeGuard g(*this, &empty);
        std::string args = isOp("(") ? callArgs(nullptr) : "()";
        return "SELECT " + MangleRoutine(name) + args;
    }

    // ---- database links ----------------------------------------------------
    // The link after an "@": its name, upper case.
    std::string linkName() {
        std::vector<Part> parts = nameChain();
        std::string name;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i) name += '.';
            // Quoted parts are upper-cased too, so "lnk" and LNK name the same link.
            name += AsciiUpper(parts[i].name);
        }
        return name;
    }

    // What plays a link on this connection; ORA-02019 when nothing does.
    DatabaseLink link(const std::string& name) {
        // With no link lookup configured, every link is unknown. Each distinct pair of link name
        // and database is recorded once, in first-use order, for run() to return.
        std::optional<DatabaseLink> l = lookups_.link ? lookups_.link(name) : std::nullopt;
        if (!l) Ora(2019, "connection description for remote database not found");
        std::pair<std::string, std::string> used{name, l->database};
        if (std::find(links_.begin(), links_.end(), used) == links_.end()) links_.push_back(std::move(used));
        return *l;
    }

    // The registered name of a routine called through a link, or empty.
    std::string linkedRoutine(const std::vector<Part>& parts, const std::string& name) {
        DatabaseLink l = link(name);
        // An empty database means the link refers to this connection, so the name resolves like a
        // local routine.
        if (l.database.empty()) return resolveRoutine(parts);
        if (!isRoutine_) return {};
        std::string full = JoinParts(parts);
        if (isRoutine_(full + "@" + name)) return full + "@" + name;
        // Like resolveRoutine, a name of at most two parts is also tried under the link's default
        // schema: PKG.F@L with default schema S tries PKG.F@L, then S.PKG.F@L.
        if (parts.size() <= 2 && isRoutine_(l.defaultSchema + "." + full + "@" + name))
            return l.defaultSchema + "." + full + "@" + name;
        return {};
    }

    // SCHEMA.TABLE@LINK as SQLite names it; fills the source's name and columns.
    std::string linkedObject(const std::vector<Part>& parts, const std::string& name, Source& src) {
        DatabaseLink l = link(name);
        src.table = parts.back().name;
        // A link that refers to this connection behaves exactly like the unlinked name.
        if (l.database.empty()) {
            if (parts.size() >= 2) src.schema = parts[parts.size() - 2].name;
            if (auto cols = tableColumns(src.schema, src.table)) {
                src.cols = *cols;
                src.known = true;
            }
            return ObjectName(parts);
        }
        // On a remote database a name has at most schema and table; the link's default schema
        // fills in a missing schema.
        if (parts.size() > 2) Ora(942, "table or view does not exist");
        const std::string schema = parts.size() == 2 ? parts[0].name : l.defaultSchema;
        const std::string stored = SharedObjectName(schema, src.table);
        if (auto cols = storedColumns(l.database, stored)) {
            src.cols = *cols;
            src.known = true;
        }
        return Quote(l.database) + "." + Quote(stored);
    }

    // Registered name a chain of parts calls, or empty.
    std::string resolveRoutine(const std::vector<Part>& parts) const {
        // Without a routine lookup nothing resolves. The exact name is tried first, then, for one
        // or two parts, the name with "ZANTO." put in front.
        if (!isRoutine_) return {};
        std::string full = JoinParts(parts);
        if (isRoutine_(full)) return full;
        if (parts.size() <= 2 && isRoutine_("ZANTO." + full)) return "ZANTO." + full;
        return {};
    }

    // "(a, b, ...)" of a call; each argument's translation goes to `out` when given.
    std::string callArgs(std::vector<Ex>* out) {
        // Named arguments are caught by peeking for "=>" after the first token. Empty parentheses
        // give "()" and an empty out vector.
        expectOp("(");
        std::string r = "(";
        if (!isOp(")")) {
            bool first = true;
            while (true) {
                if (peek().op("=>")) Refuse("named arguments (=>) in a routine call");
                Ex e = expr();
                if (!first) r += ", ";
                first = false;
                r += e.sql;
                if (out) out->push_back(std::move(e));
                if (!acceptOp(",")) break;
            }
        }
        expectOp(")");
        return r + ")";
    }

    // ---- scopes ------------------------------------------------------------
    struct ScopeGuard {
        // The constructor installs a scope and the destructor puts back the previous one, on every
        // exit path, exceptions included.
        Parser& p;
        const Scope* saved;
        ScopeGuard(Parser& parser, const Scope* s) : p(parser), saved(parser.scope_) { p.scope_ = s; }
        ~ScopeGuard() { p.scope_ = saved; }
    };

    // ---- queries -----------------------------------------------------------
    // `itemTypes`: the column types an INSERT ... SELECT stores the items into.
    QueryOut selectStatement(const std::vector<Ty>* itemTypes) {
        // Handles, in this order: a WITH list, set operators between blocks, ORDER BY, FOR UPDATE
        // and the ROWNUM LIMIT. itemTypes is handed to every branch, so each branch's items are
        // hinted by the same target columns.
        QueryOut out;
        std::string with;
        std::map<std::string, std::vector<Col>> ctes;
        if (accept("WITH")) {
            with = "WITH ";
            bool first = true;
            while (true) {
                std::vector<Part> name = nameChain();
                if (!first) with += ", ";
                first = false;
                // Only the first part names a CTE. Its columns go into the member ctes_, so the
                // name stays known to tableRef for the rest of the parse.
                with += Quote(name[0].name);
                std::vector<std::string> colNames;
                if (acceptOp("(")) {
                    with += "(";
                    while (true) {
                        std::vector<Part> c = nameChain();
                        with += (colNames.empty() ? "" : ", ") + Quote(c[0].name);
                        colNames.push_back(c[0].name);
                        if (!acceptOp(",")) break;
                    }
                    expectOp(")");
                    with += ")";
                }
                expect("AS");
                expectOp("(");
                QueryOut q = selectStatement(nullptr);
                expectOp(")");
                with += " AS (" + q.sql + ")";
                // A column list renames the query's reported columns by position; names beyond the
                // query's column count are ignored.
                for (std::size_t i = 0; i < colNames.size() && i < q.cols.size(); ++i)
                    q.cols[i].name = colNames[i];
                ctes_[name[0].name] = q.cols;
                if (!acceptOp(",")) break;
            }
            with += " ";
        }

        std::vector<BlockOut> blocks;
        std::vector<std::string> ops;
        blocks.push_back(queryTerm(itemTypes));
        while (true) {
            std::string op;
            if (accept("UNION"))
                op = accept("ALL") ? "UNION ALL" : "UNION";
            else if (accept("MINUS") || accept("EXCEPT"))
                op = "EXCEPT";
            else if (accept("INTERSECT"))
                op = "INTERSECT";
            else
                break;
            ops.push_back(op);
            blocks.push_back(queryTerm(itemTypes));
        }
        std::string sql = with;
        if (blocks.size() == 1) {
            sql += blocks[0].sql;
        } else {
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                if (i) sql += " " + ops[i - 1] + " ";
                // A branch with its own ROWNUM limit is wrapped in "SELECT * FROM (... LIMIT n)",
                // so the limit stays inside that branch instead of applying to the whole compound.
                if (blocks[i].limit >= 0)
                    sql +=
                        "SELECT * FROM (" + blocks[i].sql + " LIMIT " + std::to_string(blocks[i].limit) + ")";
                else
                    sql += blocks[i].sql;
            }
        }
        // The result's column names and reliability come from the first branch alone.
        out.cols = blocks[0].cols;
        out.colsKnown = blocks[0].colsKnown;
        out.reliable = blocks[0].reliable;
        // A column is a date when every branch makes it one, or only the first says anything.
        for (std::size_t b = 1; b < blocks.size(); ++b)
            for (std::size_t i = 0; i < out.cols.size() && i < blocks[b].cols.size(); ++i)
                if (out.cols[i].ty == Ty::Unknown) out.cols[i].ty = blocks[b].cols[i].ty;

        // The first source holds the result columns themselves under an empty name, so an
        // unqualified ORDER BY name matches a select-list alias before any table column. A single
        // block also exposes its own sources; a compound exposes only the enclosing scope.
        if (is("ORDER") && peek().is("BY")) {
            next();
            next();
            Scope orderScope;
            Source self;
            self.cols = out.cols;
            self.known = true;
            orderScope.sources.push_back(self);
            if (blocks.size() == 1 && blocks[0].scope) {
                for (const Source& s : blocks[0].scope->sources)
                    orderScope.sources.push_back(s);
                orderScope.outer = blocks[0].scope->outer;
            } else {
                orderScope.outer = scope_;
            }
            ScopeGuard g(*this, &orderScope);
            sql += " ORDER BY " + orderItems();
        }
        if (is("FOR") && peek().is("UPDATE")) {
            // Row locks: the connection's write lock covers them.
            next();
            next();
            if (accept("OF")) {
                while (true) {
                    nameChain();
                    if (!acceptOp(",")) break;
                }
            }
            if (accept("WAIT"))
                signedNumber();
            else if (!accept("NOWAIT") && accept("SKIP"))
                expect("LOCKED");
        }
        // A single block's limit is appended last, after ORDER BY.
        if (blocks.size() == 1 && blocks[0].limit >= 0) sql += " LIMIT " + std::to_string(blocks[0].limit);
        out.sql = sql;
        return out;
    }

    BlockOut queryTerm(const std::vector<Ty>* itemTypes) {
        // A parenthesised query becomes "SELECT * FROM (...)" so it can stand as a compound
        // branch; any ROWNUM limit is already inside q.sql.
        if (acceptOp("(")) {
            QueryOut q = selectStatement(itemTypes);
            expectOp(")");
            BlockOut b;
            b.sql = "SELECT * FROM (" + q.sql + ")";
            b.cols = q.cols;
            b.colsKnown = q.colsKnown;
            b.reliable = q.reliable;
            return b;
        }
        return queryBlock(itemTypes);
    }

    std::string orderItems() {
        std::string r;
        bool first = true;
        while (true) {
            // Each item may carry ASC or DESC; DESC is emitted, ASC is dropped.
            Ex e = expr();
            if (!first) r += ", ";
            first = false;
            r += e.sql;
            bool desc = false;
            if (accept("DESC"))
                desc = true;
            else
                accept("ASC");
            if (desc) r += " DESC";
            // Oracle sorts nulls as the greatest value unless told otherwise.
            // (A column declared NOT NULL needs no rule, and keeps its index usable.)
            if (accept("NULLS")) {
                if (accept("FIRST"))
                    r += " NULLS FIRST";
                else {
                    expect("LAST");
                    r += " NULLS LAST";
                }
            } else if (!e.notNull) {
                // Nullable or unknown items get an explicit rule: "a DESC" becomes "a DESC NULLS
                // FIRST", "a" becomes "a NULLS LAST".
                r += desc ? " NULLS FIRST" : " NULLS LAST";
            }
            if (!acceptOp(",")) break;
        }
        return r;
    }

    // Position of the FROM of the block starting at p_ (after SELECT), or npos.
    std::size_t findFrom() const {
        // Scans from the cursor at parenthesis depth 0, so in "SELECT (SELECT 1 FROM d) x FROM t"
        // only the second FROM counts. A ";", a set operator or a ")" that closes an enclosing
        // subquery means there is no FROM. INTO at depth 0 is refused on the spot.
        int depth = 0;
        for (std::size_t i = p_; i < t_.size(); ++i) {
            const Token& tk = t_[i];
            if (tk.kind == Tok::End) return std::string::npos;
            if (tk.op("("))
                ++depth;
            else if (tk.op(")")) {
                if (--depth < 0) return std::string::npos;
            } else if (depth == 0) {
                if (tk.is("FROM")) return i;
                if (tk.op(";") || tk.is("UNION") || tk.is("MINUS") || tk.is("INTERSECT") || tk.is("EXCEPT"))
                    return std::string::npos;
                if (tk.is("INTO")) Refuse("SELECT INTO");
            }
        }
        return std::string::npos;
    }

    BlockOut queryBlock(const std::vector<Ty>* itemTypes) {
        // FROM is parsed before the select list so that select items can resolve columns and
        // types: jump past FROM, parse the sources, note where they end, jump back to the list,
        // parse it, check it stopped exactly at FROM, then continue after the sources.
        expect("SELECT");
        struct RownumReset {
            bool& flag;
            bool saved;
            ~RownumReset() { flag = saved; }
        } reset{rownumAllowed_, rownumAllowed_};
        // ROWNUM is refused everywhere in the block except where selectList and the WHERE forms
        // enable it; RownumReset restores the caller's setting on every exit.
        rownumAllowed_ = false;
        BlockOut out;
        std::string sql = "SELECT ";
        if (accept("DISTINCT") || accept("UNIQUE"))
            sql += "DISTINCT ";
        else
            accept("ALL");

        auto sc = std::make_shared<Scope>();
        sc->outer = scope_;
        out.scope = sc;
        std::size_t listStart = p_;
        std::size_t fromPos = findFrom();
        std::string fromSql;
        std::size_t afterFrom = 0;
        if (fromPos != std::string::npos) {
            p_ = fromPos + 1;
            ScopeGuard g(*this, sc.get());
            fromSql = fromList(*sc);
            afterFrom = p_;
            p_ = listStart;
        }
        {
            ScopeGuard g(*this, sc.get());
            sql += selectList(out, *sc, itemTypes);
        }
        if (fromPos != std::string::npos) {
            // The list ended before FROM, as in "SELECT a b c FROM t", where c is left over.
            if (p_ != fromPos) syntaxError();
            p_ = afterFrom;
            sql += " FROM " + fromSql;
        } else if (!(statementEnd() || isOp(")") || is("UNION") || is("MINUS") || is("INTERSECT") ||
                     is("EXCEPT"))) {
            Ora(923, "FROM keyword not found where expected");
        }
        ScopeGuard g(*this, sc.get());
        if (accept("WHERE")) {
            // ROWNUM conjuncts are removed from the condition; when nothing else is left, no WHERE
            // is emitted.
            std::string cond = whereClause(out.limit);
            if (!cond.empty()) sql += " WHERE " + cond;
        }
        if (is("CONNECT") || is("START")) Refuse("CONNECT BY (hierarchical query)");
        // Two rounds let HAVING come before or after GROUP BY in the input; the text is emitted in
        // the order read.
        for (int round = 0; round < 2; ++round) {
            if (is("GROUP") && peek().is("BY")) {
                next();
                next();
                sql += " GROUP BY ";
                bool first = true;
                while (true) {
                    if (!first) sql += ", ";
                    first = false;
                    sql += expr().sql;
                    if (!acceptOp(",")) break;
                }
            }
            if (accept("HAVING")) sql += " HAVING " + expr().sql;
        }
        if (is("CONNECT") || is("START")) Refuse("CONNECT BY (hierarchical query)");
        out.sql = sql;
        return out;
    }

    // Each item is either "*", a qualifier followed by ".*", or an expression with an optional
    // alias; every item adds entries to out.cols so that result positions line up.
    std::string selectList(BlockOut& out, const Scope& sc, const std::vector<Ty>* itemTypes) {
        std::string r;
        bool first = true;
        std::size_t index = 0;
        while (true) {
            if (!first) r += ", ";
            first = false;
            if (acceptOp("*")) {
                r += "*";
                for (const Source& s : sc.sources) {
                    // Every source's columns are listed in order; the first source with unknown
                    // columns fixes the point from which positions are unreliable.
                    if (!s.known) unreliable(out);
                    for (const Col& c : s.cols)
                        out.cols.push_back(c);
                }
                if (sc.sources.empty()) unreliable(out);
            } else if ((at(Tok::Ident) || at(Tok::QuotedIdent)) && peek().op(".") && starAfterChain()) {
                std::vector<Part> qual;
                while (!isOp("*")) {
                    if (at(Tok::Ident))
                        qual.push_back({cur().upper, false});
                    else if (at(Tok::QuotedIdent))
                        qual.push_back({cur().text, true});
                    next();
                    acceptOp(".");
                }
                next(); // *
                // A shared two-part qualifier is emitted as the bare table name, because
                // tableAlias gave that table its own name as alias. When several sources match,
                // the last one is used.
                r += (Shared(qual) ? Quote(qual[1].name) : QuoteParts(qual)) + ".*";
                const Source* s = nullptr;
                for (const Source& src : sc.sources)
                    if ((qual.size() == 1 &&
                         (src.alias == qual[0].name || (src.alias.empty() && src.table == qual[0].name))) ||
                        (qual.size() == 2 && src.schema == qual[0].name && src.table == qual[1].name))
                        s = &src;
                if (!s || !s->known) unreliable(out);
                if (s)
                    for (const Col& c : s->cols)
                        out.cols.push_back(c);
            } else {
                std::size_t start = p_;
                bool savedRownum = rownumAllowed_;
                // ROWNUM is enabled only while this item is parsed; subqueries inside it switch it
                // off again through queryBlock.
                rownumAllowed_ = true;
                Ex e = expr();
                rownumAllowed_ = savedRownum;
                std::size_t end = p_;
                std::string alias;
                if (accept("AS")) {
                    if (at(Tok::Ident))
                        alias = cur().upper;
                    else if (at(Tok::QuotedIdent))
                        alias = cur().text;
                    else
                        syntaxError();
                    next();
                } else if (at(Tok::QuotedIdent) || (at(Tok::Ident) && !isReserved(cur()))) {
                    alias = at(Tok::Ident) ? cur().upper : cur().text;
                    next();
                }
                // In INSERT ... SELECT, item i is hinted and converted for target column i.
                if (itemTypes && index < itemTypes->size()) {
                    hint(e, (*itemTypes)[index]);
                    dateLiteral(e, (*itemTypes)[index]);
                }
                r += e.sql;
                Col c;
                c.ty = e.ty;
                // An alias is quoted and kept. A plain column is left for SQLite to name. Any
                // other item is given Oracle's name explicitly: "a+1" becomes "A" + 1 AS "A+1".
                if (!alias.empty()) {
                    r += " AS " + Quote(alias);
                    c.name = alias;
                } else if (e.column) {
                    c.name = e.columnName;
                    c.notNull = e.notNull;
                } else {
                    c.name = e.name.empty() ? oracleName(start, end) : e.name;
                    r += " AS " + Quote(c.name);
                }
                out.cols.push_back(c);
            }
            ++index;
            if (!acceptOp(",")) break;
        }
        return r;
    }

    static void unreliable(BlockOut& out) {
        // Only the first call fixes reliable; later calls leave it alone.
        out.colsKnown = false;
        if (out.reliable == std::string::npos) out.reliable = out.cols.size();
    }

    bool starAfterChain() const {
        // Steps over name-and-dot pairs and reports whether a "*" follows: true for T.* and S.T.*,
        // false for T.C.
        std::size_t i = p_;
        while (i + 1 < t_.size() && (t_[i].kind == Tok::Ident || t_[i].kind == Tok::QuotedIdent) &&
               t_[i + 1].op("."))
            i += 2;
        return t_[i].op("*");
    }

    std::string fromList(Scope& sc) {
        std::string r;
        bool first = true;
        while (true) {
            if (!first) r += ", ";
            first = false;
            r += fromItem(sc);
            if (!acceptOp(",")) break;
        }
        return r;
    }

    std::string fromItem(Scope& sc) {
        // After each table reference, further JOINs are taken in a loop. Join keywords that no
        // JOIN follows, as in "t LEFT x", are a syntax error; when nothing join-like follows, the
        // cursor is restored and the item ends.
        std::string r = tableRef(sc);
        while (true) {
            std::string join;
            std::size_t save = p_;
            if (accept("NATURAL")) join = "NATURAL ";
            if (accept("INNER"))
                join += "INNER JOIN";
            else if (accept("LEFT")) {
                accept("OUTER");
                join += "LEFT JOIN";
            } else if (accept("RIGHT")) {
                accept("OUTER");
                join += "RIGHT JOIN";
            } else if (accept("FULL")) {
                accept("OUTER");
                join += "FULL JOIN";
            } else if (accept("CROSS")) {
                join += "CROSS JOIN";
            }
            if (!is("JOIN")) {
                if (!join.empty()) syntaxError();
                p_ = save;
                return r;
            }
            next();
            // A bare or NATURAL JOIN is spelled "JOIN" or "NATURAL JOIN". ON and USING are both
            // optional.
            if (join.empty() || join == "NATURAL ") join += "JOIN";
            r += " " + join + " " + tableRef(sc);
            if (accept("ON")) {
                r += " ON " + expr().sql;
            } else if (accept("USING")) {
                expectOp("(");
                r += " USING (";
                bool first = true;
                while (true) {
                    if (!first) r += ", ";
                    first = false;
                    r += QuoteParts(nameChain());
                    if (!acceptOp(",")) break;
                }
                expectOp(")");
                r += ")";
            }
        }
    }

    // `shared`: a table of a shared schema takes its own name as the alias
    // when given none, so that its columns are still TABLE.COL.
    std::string tableAlias(Source& src, bool shared) {
        // AS is optional; reserved words are never taken as aliases.
        accept("AS");
        if (at(Tok::QuotedIdent) || (at(Tok::Ident) && !isReserved(cur()))) {
            src.alias = at(Tok::Ident) ? cur().upper : cur().text;
            next();
            return " AS " + Quote(src.alias);
        }
        return shared ? " AS " + Quote(src.table) : std::string();
    }

    std::string tableRef(Scope& sc) {
        Source src;
        std::string r;
        std::vector<Part> parts;
        if (acceptOp("(")) {
            if (is("SELECT") || is("WITH") || isOp("(")) {
                QueryOut q;
                {
                    // A subquery in FROM is parsed against the enclosing scope, so it cannot see
                    // sources listed beside it in the same FROM.
                    ScopeGuard g(*this, sc.outer);
                    q = selectStatement(nullptr);
                }
                expectOp(")");
                r = "(" + q.sql + ")";
                src.cols = q.cols;
                src.known = q.colsKnown;
            } else {
                // A parenthesised join adds its sources straight to sc and gets no alias of its
                // own.
                r = "(" + fromItem(sc) + ")";
                expectOp(")");
                return r;
            }
        } else {
            if (is("TABLE") && peek().op("(")) {
                r = tableRoutine(src);
                r += tableAlias(src, false);
                sc.sources.push_back(std::move(src));
                return r;
            }
            parts = nameChain();
            if (acceptOp("@")) {
                r = linkedObject(parts, linkName(), src);
                r += tableAlias(src, true);
                sc.sources.push_back(std::move(src));
                return r;
            }
            r = ObjectName(parts);
            src.table = parts.back().name;
            if (parts.size() >= 2) src.schema = parts[parts.size() - 2].name;
            // One-part names check CTEs first, so a CTE hides a table of the same name.
            auto cte = parts.size() == 1 ? ctes_.find(src.table) : ctes_.end();
            if (cte != ctes_.end()) {
                src.cols = cte->second;
                src.known = true;
            } else if (auto cols = tableColumns(src.schema, src.table)) {
                src.cols = *cols;
                src.known = true;
            }
        }
        r += tableAlias(src, Shared(parts));
        sc.sources.push_back(std::move(src));
        return r;
    }

    // TABLE(SCHEMA.PACKAGE.FUNCTION(args)): the eponymous table of a
    // registered table routine, its arguments bound to its hidden columns.
    std::string tableRoutine(Source& src) {
        // Looks up the routine by its full name and then with "ZANTO." put in front, requires the
        // argument count to equal the shape's, and takes the result columns from the shape.
        // TABLE(P.F(1, 2)) with two arguments becomes "P__F"(1, 2).
        expect("TABLE");
        expectOp("(");
        if (!at(Tok::Ident) && !at(Tok::QuotedIdent)) Refuse("TABLE() collection expression");
        std::vector<Part> parts = nameChain();
        if (isOp("@")) Refuse("TABLE() of a routine through a database link");
        std::string full = JoinParts(parts);
        std::optional<TableRoutineShape> shape =
            lookups_.tableRoutine ? lookups_.tableRoutine(full) : std::nullopt;
        if (!shape && parts.size() <= 2 && lookups_.tableRoutine) {
            shape = lookups_.tableRoutine("ZANTO." + full);
            if (shape) full = "ZANTO." + full;
        }
        if (!shape)
            Ora(22905, "cannot access rows from a non-nested table item (" + full + " is no table routine)");
        std::vector<Ex> args;
        std::string call = isOp("(") ? callArgs(&args) : "()";
        if (static_cast<int>(args.size()) != shape->nArgs)
            Ora(6553, "PLS-306: wrong number or types of arguments in call to '" + full + "'");
        expectOp(")");
        for (const auto& [name, type] : shape->columns)
            src.cols.push_back(Col{name, TypeOfDecl(type), false});
        src.known = true;
        return Quote(MangleRoutine(full)) + call;
    }

    // WHERE of a query block; a top-level "ROWNUM = 1", "ROWNUM <= n" or
    // "ROWNUM < n" conjunct is taken out and becomes the block's LIMIT.
    std::string whereClause(long long& limit) {
        // Conjuncts are read with notExpr so that a top-level OR stops the loop. Several ROWNUM
        // conjuncts keep the smallest limit: "a = 1 AND ROWNUM <= 5" gives the condition a = 1 and
        // limit 5.
        std::size_t save = p_;
        std::vector<std::string> parts;
        long long found = -1;
        bool tryAgain = false;
        while (true) {
            long long n = -1;
            if (rownumConjunct(n)) {
                found = found < 0 ? n : std::min(found, n);
            } else {
                parts.push_back(wrap(notExpr(), 3));
            }
            if (!accept("AND")) break;
        }
        if (is("OR")) {
            // An OR after the conjuncts makes the whole WHERE parse again as one plain expression.
            // That is possible only if no ROWNUM conjunct was taken, because ROWNUM stays refused
            // in the plain parse.
            if (found >= 0) Refuse("ROWNUM inside an OR condition");
            tryAgain = true;
        }
        if (tryAgain) {
            p_ = save;
            return expr().sql;
        }
        limit = found;
        std::string r;
        for (std::size_t i = 0; i < parts.size(); ++i)
            r += (i ? " AND " : "") + parts[i];
        return r;
    }

    bool rownumConjunct(long long& n) {
        auto isEnd = [&](std::size_t k) {
            const Token& tk = peek(k);
            return tk.kind == Tok::End || tk.op(";") || tk.op(")") || tk.is("AND") || tk.is("GROUP") ||
                   tk.is("ORDER") || tk.is("UNION") || tk.is("MINUS") || tk.is("INTERSECT") ||
                   tk.is("HAVING") || tk.is("FOR");
        };
        const Token* num = nullptr;
        std::string op;
        // Accepts ROWNUM op N, or N op ROWNUM with the comparison turned round, followed by a
        // token that ends the conjunct. "5 > ROWNUM" is read as ROWNUM < 5; "5 < ROWNUM" is not
        // taken.
        if (is("ROWNUM") && peek().kind == Tok::Op && peek(2).kind == Tok::Number && isEnd(3)) {
            op = peek().text;
            num = &peek(2);
        } else if (at(Tok::Number) && peek().kind == Tok::Op && peek(2).is("ROWNUM") && isEnd(3)) {
            op = peek().text;
            if (op == ">")
                op = "<";
            else if (op == ">=")
                op = "<=";
            else if (op == "<" || op == "<=")
                return false;
            num = &cur();
        } else {
            return false;
        }
        double v = std::stod(num->text);
        // "= 1" gives 1 and "=" with any other number gives 0. "<= 2.5" gives 2; "< 3" gives 2; "<
        // 2.5" gives 2. Operators such as ">" or "<>" are left to the ordinary parse, which
        // refuses ROWNUM.
        if (op == "=")
            n = v == 1 ? 1 : 0; // ROWNUM = 2 is never true
        else if (op == "<=")
            n = static_cast<long long>(v);
        else if (op == "<")
            n = static_cast<long long>(v) - (static_cast<long long>(v) == v ? 1 : 0);
        else
            return false;
        if (n < 0) n = 0;
        next();
        next();
        next();
        return true;
    }

    // ---- INSERT, UPDATE, DELETE -------------------------------------------
    Source targetTable(std::string& sql, bool allowAlias) {
        // UPDATE and DELETE may alias the target. An INSERT's alias is skipped without output, but
        // only a non-reserved word not followed by "(".
        Source src;
        std::vector<Part> parts = nameChain();
        bool linked = false;
        if (acceptOp("@")) {
            sql += linkedObject(parts, linkName(), src);
            linked = true;
        } else {
            sql += ObjectName(parts);
            src.table = parts.back().name;
            if (parts.size() >= 2) src.schema = parts[parts.size() - 2].name;
            if (auto cols = tableColumns(src.schema, src.table)) {
                src.cols = *cols;
                src.known = true;
            }
        }
        if (allowAlias)
            sql += tableAlias(src, linked || Shared(parts));
        else if (at(Tok::Ident) && !isReserved(cur()) && !peek().op("(")) {
            next(); // an INSERT's alias names nothing SQLite needs
        }
        return src;
    }

    std::string insertStatement() {
        expect("INSERT");
        if (is("ALL") || is("FIRST")) Refuse("multi-table INSERT");
        expect("INTO");
        std::string sql = "INSERT INTO ";
        Source target = targetTable(sql, false);
        // One type per inserted value: the listed columns in order, or every column of the target.
        // A listed name the target does not have stays Unknown.
        std::vector<Ty> types;
        if (acceptOp("(")) {
            sql += " (";
            bool first = true;
            while (true) {
                std::vector<Part> parts = nameChain();
                if (!first) sql += ", ";
                first = false;
                sql += Quote(parts.back().name);
                Ty ty = Ty::Unknown;
                for (const Col& c : target.cols)
                    if (c.name == parts.back().name) ty = c.ty;
                types.push_back(ty);
                if (!acceptOp(",")) break;
            }
            expectOp(")");
            sql += ")";
        } else {
            for (const Col& c : target.cols)
                types.push_back(c.ty);
        }
        // VALUES expressions see only the enclosing scopes, not the target table.
        Scope sc;
        sc.outer = scope_;
        ScopeGuard g(*this, &sc);
        if (accept("VALUES")) {
            expectOp("(");
            sql += " VALUES (";
            std::size_t i = 0;
            while (true) {
                Ex e = expr();
                if (i < types.size()) {
                    hint(e, types[i]);
                    dateLiteral(e, types[i]);
                }
                sql += (i ? ", " : "") + e.sql;
                ++i;
                if (!acceptOp(",")) break;
            }
            expectOp(")");
            sql += ")";
        } else if (is("SELECT") || is("WITH") || isOp("(")) {
            sql += " " + selectStatement(&types).sql;
        } else {
            Ora(926, "missing VALUES keyword");
        }
        if (is("RETURNING") || is("RETURN")) Refuse("RETURNING ... INTO");
        return sql;
    }

    std::string updateStatement() {
        expect("UPDATE");
        std::string sql = "UPDATE ";
        // The target table is the only source of the SET and WHERE expressions.
        Scope sc;
        sc.outer = scope_;
        sc.sources.push_back(targetTable(sql, true));
        ScopeGuard g(*this, &sc);
        expect("SET");
        sql += " SET ";
        bool first = true;
        while (true) {
            if (!first) sql += ", ";
            first = false;
            if (acceptOp("(")) {
                std::string cols = "(";
                bool f = true;
                while (true) {
                    cols += (f ? "" : ", ") + Quote(nameChain().back().name);
                    f = false;
                    if (!acceptOp(",")) break;
                }
                expectOp(")");
                if (!acceptOp("=")) syntaxError();
                // "(a, b) = (subquery)" takes its right side from primary(), with no hints.
                sql += cols + ") = " + primary().sql;
            } else {
                std::vector<Part> parts = nameChain();
                if (!acceptOp("=")) Ora(927, "missing equal sign");
                Ex e = expr();
                // The assigned column's type hints a parameter and converts a string literal, so a
                // date column set to a text literal gets it read as a date.
                Ty ty = columnType(parts);
                hint(e, ty);
                dateLiteral(e, ty);
                // The target column is emitted by its last part only.
                sql += Quote(parts.back().name) + " = " + e.sql;
            }
            if (!acceptOp(",")) break;
        }
        if (accept("WHERE")) sql += " WHERE " + expr().sql;
        if (is("RETURNING") || is("RETURN")) Refuse("RETURNING ... INTO");
        return sql;
    }

    std::string deleteStatement() {
        expect("DELETE");
        // FROM is optional, as in Oracle.
        accept("FROM");
        std::string sql = "DELETE FROM ";
        Scope sc;
        sc.outer = scope_;
        sc.sources.push_back(targetTable(sql, true));
        ScopeGuard g(*this, &sc);
        if (accept("WHERE")) sql += " WHERE " + expr().sql;
        if (is("RETURNING") || is("RETURN")) Refuse("RETURNING ... INTO");
        return sql;
    }

    // ---- expressions -------------------------------------------------------
    static std::string wrap(const Ex& e, int prec) { return e.prec < prec ? "(" + e.sql + ")" : e.sql; }

    Ex expr() { return orExpr(); }

    Ex orExpr() {
        // Results of OR, AND and NOT are typed Number, and all higher-level details of the
        // operands are dropped through plain().
        Ex a = andExpr();
        while (accept("OR")) {
            Ex b = andExpr();
            a.sql = wrap(a, 1) + " OR " + wrap(b, 1);
            a = plain(a.sql, Ty::Number, 1);
        }
        return a;
    }

    Ex andExpr() {
        Ex a = notExpr();
        while (accept("AND")) {
            Ex b = notExpr();
            a = plain(wrap(a, 2) + " AND " + wrap(b, 2), Ty::Number, 2);
        }
        return a;
    }

    Ex notExpr() {
        // NOT can nest without passing through unary(), so it counts depth as well.
        Depth depth(depth_);
        if (accept("NOT")) {
            Ex a = notExpr();
            return plain("NOT " + wrap(a, 3), Ty::Number, 3);
        }
        return predicate();
    }

    static Ex plain(std::string sql, Ty ty, int prec) {
        Ex e;
        e.sql = std::move(sql);
        e.ty = ty;
        e.prec = prec;
        return e;
    }

    void crossHint(Ex& a, Ex& b) {
        // Each side's known type hints the other side's parameter, and a string literal beside a
        // date becomes a date.
        hint(a, b.ty);
        hint(b, a.ty);
        dateLiteral(a, b.ty);
        dateLiteral(b, a.ty);
    }

    Ex predicate() {
        // EXISTS and NOT EXISTS are handled here; NOT EXISTS goes through notExpr.
        if (is("EXISTS")) {
            next();
            expectOp("(");
            QueryOut q = selectStatement(nullptr);
            expectOp(")");
            return plain("EXISTS (" + q.sql + ")", Ty::Number, 100);
        }
        Ex a = additive();
        static const std::set<std::string, std::less<>> cmp = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
        if (at(Tok::Op) && cmp.count(cur().text)) {
            std::string op = cur().text;
            // "!=" and "^=" are emitted as "<>".
            if (op == "!=" || op == "^=") op = "<>";
            next();
            if (is("ANY") || is("SOME") || is("ALL")) {
                bool all = is("ALL");
                next();
                if (!(isOp("(") && (peek().is("SELECT") || peek().is("WITH"))))
                    Refuse(std::string(all ? "ALL" : "ANY") + " with a list");
                // Only "= ANY" and "= SOME" (as IN) and "<> ALL" (as NOT IN) are supported, and
                // only with a subquery.
                if (op == "=" && !all)
                    op = "IN";
                else if (op == "<>" && all)
                    op = "NOT IN";
                else
                    Refuse(std::string(all ? "ALL" : "ANY") + " comparison with " + op);
                expectOp("(");
                QueryOut q = selectStatement(nullptr);
                expectOp(")");
                return plain(wrap(a, 5) + " " + op + " (" + q.sql + ")", Ty::Number, 4);
            }
            Ex b = additive();
            crossHint(a, b);
            return plain(wrap(a, 5) + " " + op + " " + wrap(b, 5), Ty::Number, 4);
        }
        if (accept("IS")) {
            bool neg = accept("NOT");
            expect("NULL");
            return plain(wrap(a, 5) + (neg ? " IS NOT NULL" : " IS NULL"), Ty::Number, 4);
        }
        bool neg = false;
        if (is("NOT") && (peek().is("LIKE") || peek().is("BETWEEN") || peek().is("IN"))) {
            next();
            neg = true;
        }
        std::string n = neg ? " NOT" : "";
        if (accept("LIKE")) {
            Ex b = additive();
            // The LIKE pattern is hinted as text; the ESCAPE expression gets no hint.
            hint(b, Ty::Text);
            std::string r = wrap(a, 5) + n + " LIKE " + wrap(b, 5);
            if (accept("ESCAPE")) r += " ESCAPE " + wrap(additive(), 5);
            return plain(r, Ty::Number, 4);
        }
        if (accept("BETWEEN")) {
            Ex lo = additive();
            expect("AND");
            Ex hi = additive();
            crossHint(a, lo);
            crossHint(a, hi);
            return plain(wrap(a, 5) + n + " BETWEEN " + wrap(lo, 5) + " AND " + wrap(hi, 5), Ty::Number, 4);
        }
        if (accept("IN")) {
            expectOp("(");
            std::string r = wrap(a, 5) + n + " IN (";
            if (is("SELECT") || is("WITH")) {
                // A subquery list gives no hints; literal list members are cross-hinted with the
                // left side one by one.
                r += selectStatement(nullptr).sql;
            } else {
                bool first = true;
                while (true) {
                    Ex b = expr();
                    crossHint(a, b);
                    r += (first ? "" : ", ") + b.sql;
                    first = false;
                    if (!acceptOp(",")) break;
                }
            }
            expectOp(")");
            return plain(r + ")", Ty::Number, 4);
        }
        if (neg) syntaxError();
        return a;
    }

    static std::string concatOperand(const Ex& e) {
        // A date joins text in the session's date format, as Oracle converts it.
        if (e.ty == Ty::Date) return Written("ORA_TO_CHAR_DATE") + "(" + e.sql + ")";
        return e.sql;
    }

    // + - and || share one level, left to right, as in Oracle.
    Ex additive() {
        // "+", "-" and "||" share one precedence level and are taken left to right.
        Ex a = multiplicative();
        while (isOp("+") || isOp("-") || isOp("||")) {
            std::string op = cur().text;
            next();
            Ex b = multiplicative();
            if (op == "||") {
                Ex r;
                r.ty = Ty::Text;
                r.concat = true;
                // Consecutive "||" collect into one argument list: "a || b || c" becomes
                // ORA_CONCAT(a, b, c). A parenthesised concatenation has its flag cleared in
                // primary(), so it stays a nested call.
                if (a.concat)
                    r.args = a.args;
                else
                    r.args.push_back(concatOperand(a));
                r.args.push_back(concatOperand(b));
                r.sql = Written("ORA_CONCAT") + "(";
                for (std::size_t i = 0; i < r.args.size(); ++i)
                    r.sql += (i ? ", " : "") + r.args[i];
                r.sql += ")";
                a = std::move(r);
                continue;
            }
            Ty ty = Ty::Unknown;
            if (op == "+") {
                // For "+", a Date on either side makes the result a Date and hints the other side
                // as a Number, so "d + ?1" hints ?1 as Number.
                if (a.ty == Ty::Date || b.ty == Ty::Date) {
                    ty = Ty::Date;
                    hint(a.ty == Ty::Date ? b : a, Ty::Number);
                } else if (a.ty == Ty::Number || b.ty == Ty::Number) {
                    ty = Ty::Number;
                    hint(a, Ty::Number);
                    hint(b, Ty::Number);
                }
            } else {
                // For "-": date minus date is a Number and date minus number is a Date. A number
                // against a parameter hints the parameter as a Number. Every other mix stays
                // Unknown.
                if (a.ty == Ty::Date && b.ty == Ty::Date)
                    ty = Ty::Number;
                else if (a.ty == Ty::Date && b.ty == Ty::Number)
                    ty = Ty::Date;
                else if (a.ty == Ty::Number && (b.ty == Ty::Number || b.param)) {
                    ty = Ty::Number;
                    hint(b, Ty::Number);
                } else if (b.ty == Ty::Number && a.param) {
                    ty = Ty::Number;
                    hint(a, Ty::Number);
                }
            }
            // The right operand needs level 6, so "a - (b - c)" keeps its parentheses.
            a = plain(wrap(a, 5) + " " + op + " " + wrap(b, 6), ty, 5);
        }
        return a;
    }

    Ex multiplicative() {
        Ex a = unary();
        while (isOp("*") || isOp("/")) {
            std::string op = cur().text;
            next();
            Ex b = unary();
            hint(a, Ty::Number);
            hint(b, Ty::Number);
            // Division goes through the ORA_DIV helper and is an atom; "*" stays infix, and its
            // right operand needs level 7 so "a * (b * c)" keeps its parentheses.
            if (op == "/")
                a = plain(Written("ORA_DIV") + "(" + a.sql + ", " + b.sql + ")", Ty::Number, 100);
            else
                a = plain(wrap(a, 6) + " * " + wrap(b, 7), Ty::Number, 6);
        }
        return a;
    }

    // Every nesting of an expression passes through unary() or notExpr(); a
    // bound keeps a hostile text from overflowing the stack.
    struct Depth {
        int& d;
        // The count is lowered again before throwing, because the destructor does not run when the
        // constructor throws.
        explicit Depth(int& v) : d(v) {
            if (++d > 400) {
                --d;
                throw EDatabaseError(900, "invalid SQL statement: expression nested too deeply");
            }
        }
        ~Depth() { --d; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };

    Ex unary() {
        Depth depth(depth_);
        if (isOp("-") || isOp("+")) {
            std::string op = cur().text;
            next();
            Ex a = unary();
            hint(a, Ty::Number);
            // Unary plus is dropped. Unary minus on an Unknown operand is typed Number.
            if (op == "+") return a;
            Ty ty = a.ty == Ty::Unknown ? Ty::Number : a.ty;
            std::string operand = wrap(a, 7);
            // "--" would open a comment.
            return plain((operand[0] == '-' ? "- " : "-") + operand, ty, 7);
        }
        if (is("PRIOR")) Refuse("CONNECT BY (PRIOR)");
        return primary();
    }

    Ex primary() {
        const Token& tk = cur();
        switch (tk.kind) {
        case Tok::Number: {
            Ex e = plain(tk.text, Ty::Number, 100);
            next();
            return e;
        }
        case Tok::String: {
            // Oracle has no empty string: '' is NULL.
            if (tk.text.empty()) {
                next();
                return plain("NULL", Ty::Unknown, 100);
            }
            Ex e = plain(QuoteString(tk.text), Ty::Text, 100);
            e.stringLit = true;
            e.lit = tk.text;
            next();
            return e;
        }
        case Tok::Param: {
            Ex e = plain(tk.text, Ty::Unknown, 100);
            // "?N" is parsed as N; a text longer than six characters (more than five digits) is
            // refused. A bare "?" and ":name" keep param 0.
            if (tk.text.size() > 1 && tk.text[0] == '?') {
                if (tk.text.size() > 6) throw EDatabaseError(1036, "illegal variable name/number");
                e.param = std::stoi(tk.text.substr(1));
            }
            next();
            return e;
        }
        case Tok::Op:
            if (tk.op("(")) {
                next();
                if (is("SELECT") || is("WITH")) {
                    QueryOut q = selectStatement(nullptr);
                    expectOp(")");
                    // A scalar subquery takes the type of its first column.
                    return plain("(" + q.sql + ")", q.cols.empty() ? Ty::Unknown : q.cols[0].ty, 100);
                }
                Ex first = expr();
                if (acceptOp(",")) {
                    std::string r = "(" + first.sql;
                    while (true) {
                        r += ", " + expr().sql;
                        if (!acceptOp(",")) break;
                    }
                    expectOp(")");
                    // A parenthesised list such as "(a, b)" loses all types and flags.
                    return plain(r + ")", Ty::Unknown, 100);
                }
                expectOp(")");
                Ex e = first;
                e.sql = "(" + first.sql + ")";
                e.prec = 100;
                // A parenthesised expression keeps its type, parameter and literal flags, but is
                // neither a plain column nor a concatenation, so Oracle names it by its text and
                // "||" does not flatten through it.
                e.column = false;
                e.concat = false;
                return e;
            }
            Ora(936, "missing expression");
        case Tok::Ident:
        case Tok::QuotedIdent:
            return identifierExpr();
        case Tok::End:
            Ora(936, "missing expression");
        }
        Ora(936, "missing expression");
    }

    Ex caseExpr() {
        std::string r = "CASE";
        Ex subject;
        // With no WHEN right after CASE, a subject follows and each WHEN value is cross-hinted
        // with it.
        bool simple = !is("WHEN");
        if (simple) {
            subject = expr();
            r += " " + subject.sql;
        }
        Ty ty = Ty::Unknown;
        while (accept("WHEN")) {
            Ex w = expr();
            if (simple) crossHint(subject, w);
            expect("THEN");
            Ex th = expr();
            // The result type is taken from the first THEN or ELSE branch whose type is known.
            if (ty == Ty::Unknown) ty = th.ty;
            r += " WHEN " + w.sql + " THEN " + th.sql;
        }
        if (accept("ELSE")) {
            Ex el = expr();
            if (ty == Ty::Unknown) ty = el.ty;
            r += " ELSE " + el.sql;
        }
        expect("END");
        return plain(r + " END", ty, 100);
    }

    Ex identifierExpr() {
        // Special words are handled before the name chain: NULL, CASE, DATE or TIMESTAMP literals,
        // keyword functions, ROWNUM, LEVEL, reserved words and ROWID. The keyword checks apply
        // only when neither "." nor "(" follows.
        const Token& tk = cur();
        if (tk.kind == Tok::Ident) {
            const std::string& w = tk.upper;
            if (w == "NULL") {
                next();
                return plain("NULL", Ty::Unknown, 100);
            }
            if (w == "CASE") {
                next();
                return caseExpr();
            }
            if ((w == "DATE" || w == "TIMESTAMP") && peek().kind == Tok::String) {
                next();
                std::string v = cur().text;
                next();
                // The literal's text is passed with a fixed format: DATE 'x' becomes
                // ORA_TO_DATE('x', 'YYYY-MM-DD').
                std::string fmt = w == "DATE" ? "YYYY-MM-DD" : "YYYY-MM-DD HH24:MI:SS";
                return plain(Written("ORA_TO_DATE") + "(" + QuoteString(v) + ", '" + fmt + "')", Ty::Date,
                             100);
            }
            if (!peek().op(".") && !peek().op("(")) {
                if (const OracleFunction* f = FindOracleFunction(w); f && f->rule == FnRule::Keyword) {
                    next();
                    return plain(std::string(f->sqlite) + "()", KindOf(f->result), 100);
                }
                if (w == "ROWNUM") {
                    if (!rownumAllowed_)
                        Refuse("ROWNUM outside the select list and the WHERE forms ROWNUM = 1, ROWNUM <= n, "
                               "ROWNUM < n");
                    next();
                    // ROWNUM in a select list is numbered over the block's rows in no particular
                    // order.
                    return plain("ROW_NUMBER() OVER ()", Ty::Number, 100);
                }
                if (w == "LEVEL") Refuse("CONNECT BY (LEVEL)");
                if (isReserved(tk)) Ora(936, "missing expression");
                if (w == "ROWID") {
                    next();
                    Ex e = plain("ROWID", Ty::Number, 100);
                    // ROWID is marked as a plain column so the select list lets SQLite name it.
                    e.column = true;
                    e.columnName = "ROWID";
                    return e;
                }
            }
        }
        std::vector<Part> parts = nameChain();
        if (acceptOp("@")) return linkedExpr(parts);
        // The Oracle "(+)" outer-join marker is recognised by looking three tokens ahead and
        // refused.
        if (isOp("(") && peek().op("+") && peek(2).op(")")) Refuse("(+) outer join (write it as LEFT JOIN)");
        if (isOp("(")) return call(parts);

        // SEQ.NEXTVAL, SCHEMA.SEQ.NEXTVAL
        if (parts.size() >= 2 && !parts.back().quoted &&
            (parts.back().name == "NEXTVAL" || parts.back().name == "CURRVAL")) {
            std::vector<Part> seq(parts.begin(), parts.end() - 1);
            // S.NEXTVAL becomes ORA_NEXTVAL('S'), named NEXTVAL in the result; it is marked not
            // null, so orderItems adds no null rule for it.
            Ex e = plain(Written("ORA_" + parts.back().name) + "(" + QuoteString(JoinParts(seq)) + ")",
                         Ty::Number, 100);
            e.name = parts.back().name;
            e.notNull = true;
            return e;
        }
        if (parts.size() >= 2) {
            // Names of two or more parts are tried as routines without arguments before being
            // taken as columns, so a registered routine named like T.C takes precedence.
            std::string routine = resolveRoutine(parts);
            if (!routine.empty()) return plain(MangleRoutine(routine) + "()", Ty::Unknown, 100);
        }
        Col info = columnInfo(parts);
        // SCHEMA.TABLE.COLUMN of a shared schema: the table's alias is its name.
        Ex e = plain(parts.size() == 3 && IsSharedSchema(parts[0].name)
                         ? QuoteParts(std::vector<Part>(parts.begin() + 1, parts.end()))
                         : QuoteParts(parts),
                     info.ty, 100);
        e.column = true;
        e.columnName = parts.back().name;
        e.notNull = info.notNull;
        return e;
    }

    // NAME@LINK in an expression: a routine through the link, with or
    // without arguments, or SEQ.NEXTVAL@LINK / SEQ.CURRVAL@LINK.
    Ex linkedExpr(const std::vector<Part>& parts) {
        // For a remote database, the sequence helper gets the database as a second argument. Any
        // other linked name must be a registered routine, or the result is error 904.
        const std::string name = linkName();
        if (parts.size() >= 2 && !parts.back().quoted &&
            (parts.back().name == "NEXTVAL" || parts.back().name == "CURRVAL")) {
            DatabaseLink l = link(name);
            std::vector<Part> seq(parts.begin(), parts.end() - 1);
            std::string args = QuoteString(JoinParts(seq));
            if (!l.database.empty()) args += ", " + QuoteString(l.database);
            Ex e = plain(Written("ORA_" + parts.back().name) + "(" + args + ")", Ty::Number, 100);
            e.name = parts.back().name;
            e.notNull = true;
            return e;
        }
        std::string routine = linkedRoutine(parts, name);
        if (routine.empty()) Ora(904, "\"" + JoinParts(parts) + "\"@" + name + ": invalid identifier");
        std::string args = isOp("(") ? callArgs(nullptr) : "()";
        return plain(MangleRoutine(routine) + args, Ty::Unknown, 100);
    }

    // A call of an Oracle function, an aggregate, or a stand-in routine.
    Ex call(const std::vector<Part>& parts) {
        // Qualified or quoted names must be registered routines.
        if (parts.size() > 1 || parts[0].quoted) {
            std::string routine = resolveRoutine(parts);
            if (routine.empty()) Ora(904, "\"" + JoinParts(parts) + "\": invalid identifier");
            std::string args = callArgs(nullptr);
            return plain(MangleRoutine(routine) + args, Ty::Unknown, 100);
        }
        const std::string fn = parts[0].name;
        const OracleFunction* f = FindOracleFunction(fn);
        if (f && f->rule == FnRule::Keyword) f = nullptr; // SYSDATE() is no call
        // Trim, Cast, Extract and aggregates have their own syntax inside the parentheses, so they
        // parse their arguments themselves.
        if (f) {
            switch (f->rule) {
            case FnRule::Trim:
                return trimCall(*f);
            case FnRule::Cast:
                return castCall();
            case FnRule::Extract:
                return extractCall(*f);
            case FnRule::Aggregate:
                return aggregate(fn, *f);
            default:
                break;
            }
        }

        std::vector<Ex> a;
        std::string args = callArgs(&a);
        if (!f) {
            // An unqualified call of a routine of the connecting user's schema.
            std::string routine = resolveRoutine(parts);
            if (!routine.empty()) return plain(MangleRoutine(routine) + args, Ty::Unknown, 100);
            return withOver(plain(fn + args, Ty::Unknown, 100));
        }
        // A negative maxArgs means there is no upper limit.
        if (static_cast<int>(a.size()) < f->minArgs ||
            (f->maxArgs >= 0 && static_cast<int>(a.size()) > f->maxArgs))
            Ora(909, "invalid number of arguments");
        auto argTy = [&](std::size_t i) { return i < a.size() ? a[i].ty : Ty::Unknown; };
        auto hintArg = [&](std::size_t i, Ty ty) {
            if (i < a.size()) hint(a[i], ty);
        };
        // Bit i of each mask marks argument i; only the first 32 arguments are looked at.
        for (std::size_t i = 0; i < a.size() && i < 32; ++i) {
            if (f->numberArgs >> i & 1u) hint(a[i], Ty::Number);
            if (f->dateArgs >> i & 1u) hint(a[i], Ty::Date);
        }
        const std::string name(f->written(fn));
        auto ex = [&](std::string_view written, Ty ty) {
            // Every function result may take an OVER clause; args may be rewritten before ex is
            // called.
            return withOver(plain(std::string(written) + args, ty, 100));
        };

        switch (f->rule) {
        case FnRule::Nvl:
            crossHint(a[0], a[1]);
            // The argument text is rebuilt because crossHint may have wrapped a literal in a date
            // conversion.
            args = "(" + a[0].sql + ", " + a[1].sql + ")";
            return ex(name, argTy(0) != Ty::Unknown ? argTy(0) : argTy(1));
        case FnRule::Nvl2:
            return ex(name, argTy(1) != Ty::Unknown ? argTy(1) : argTy(2));
        case FnRule::Decode: {
            // Results sit at positions 2, 4 and so on, with a default last when the count is even.
            // For DECODE(x, 1, ?1, 2, ?2, d) with d a Date column, a[2] and a[4] are Unknown, the
            // loop stops after a[4], and the default d makes the result Date.
            Ty ty = argTy(2);
            if (ty == Ty::Unknown) {
                for (std::size_t i = 2; i < a.size(); i += 2) {
                    if (a[i].ty != Ty::Unknown) {
                        ty = a[i].ty;
                        break;
                    }
                    if (i + 1 == a.size() - 1) break;
                }
                if (ty == Ty::Unknown && a.size() % 2 == 0) ty = a.back().ty;
            }
            return ex(name, ty);
        }
        case FnRule::RoundTrunc: {
            Ty t0 = argTy(0);
            // A string literal as second argument is taken as a date format, which makes an
            // untyped first argument a Date.
            bool fmtDate = a.size() >= 2 && a[1].stringLit;
            if (t0 == Ty::Unknown && fmtDate) {
                hintArg(0, Ty::Date);
                t0 = Ty::Date;
            }
            if (a.size() >= 2) hintArg(1, fmtDate || t0 == Ty::Date ? Ty::Text : Ty::Number);
            if (t0 == Ty::Date) return ex(Written(f->dateVariant), Ty::Date);
            if (t0 == Ty::Number) return ex(Written(f->numberVariant), Ty::Number);
            return ex(name, Ty::Unknown);
        }
        case FnRule::ToChar: {
            Ty t0 = argTy(0);
            if (t0 == Ty::Unknown && a.size() >= 2 && a[1].stringLit) {
                // With an untyped first argument, the format literal decides: a date model makes
                // it a Date, any other model a Number.
                t0 = LooksLikeDateModel(a[1].lit) ? Ty::Date : Ty::Number;
                hintArg(0, t0);
            }
            if (t0 == Ty::Date) return ex(Written(f->dateVariant), Ty::Text);
            if (t0 == Ty::Number) return ex(Written(f->numberVariant), Ty::Text);
            return ex(name, Ty::Text);
        }
        case FnRule::Extreme: {
            Ty ty = Ty::Unknown;
            // The first argument with a known type sets the type for all: GREATEST(d, 'x') with d
            // a Date converts 'x' to a date.
            for (const Ex& e : a)
                if (e.ty != Ty::Unknown) {
                    ty = e.ty;
                    break;
                }
            for (Ex& e : a) {
                hint(e, ty);
                dateLiteral(e, ty);
            }
            return ex(name, ty);
        }
        case FnRule::Concat:
            // Only the two-argument form converts date operands to text.
            if (a.size() == 2) args = "(" + concatOperand(a[0]) + ", " + concatOperand(a[1]) + ")";
            return ex(name, Ty::Text);
        case FnRule::Window:
            // A window function with no fixed result type takes the type of its first argument.
            return ex(name, f->result == ValueKind::Unknown ? argTy(0) : KindOf(f->result));
        default:
            return ex(name, KindOf(f->result));
        }
    }

    Ex aggregate(const std::string& fn, const OracleFunction& f) {
        // COUNT(*) keeps the star; DISTINCT and UNIQUE become DISTINCT. An aggregate without a
        // fixed result type takes the type of its first argument; further arguments are copied
        // without hints.
        expectOp("(");
        std::string r = std::string(f.written(fn)) + "(";
        Ty ty = KindOf(f.result);
        if (acceptOp("*")) {
            r += "*";
        } else {
            if (accept("DISTINCT") || accept("UNIQUE"))
                r += "DISTINCT ";
            else
                accept("ALL");
            Ex e = expr();
            r += e.sql;
            if (f.result == ValueKind::Unknown) ty = e.ty;
            while (acceptOp(","))
                r += ", " + expr().sql;
        }
        expectOp(")");
        if (is("KEEP")) Refuse("KEEP (DENSE_RANK ...) aggregate");
        return withOver(plain(r + ")", ty, 100));
    }

    Ex withOver(Ex e) {
        // OVER is optional. PARTITION BY and ORDER BY are translated; ORDER BY goes through
        // orderItems, so it gets the same null ordering as a query.
        if (!accept("OVER")) return e;
        expectOp("(");
        std::string r = " OVER (";
        if (is("PARTITION")) {
            next();
            expect("BY");
            r += "PARTITION BY ";
            bool first = true;
            while (true) {
                r += (first ? "" : ", ") + expr().sql;
                first = false;
                if (!acceptOp(",")) break;
            }
        }
        if (is("ORDER")) {
            next();
            expect("BY");
            // A blank goes before ORDER BY only when a PARTITION BY precedes it.
            r += std::string(r.back() == '(' ? "" : " ") + "ORDER BY " + orderItems();
        }
        if (is("ROWS") || is("RANGE")) {
            // Frame clauses read the same in both dialects.
            while (!isOp(")") && !at(Tok::End)) {
                r += " " + (at(Tok::Ident) ? cur().upper : cur().text);
                next();
            }
        }
        expectOp(")");
        e.sql += r + ")";
        return e;
    }

    // TRIM([LEADING|TRAILING|BOTH] [char] FROM text) or TRIM(text).
    Ex trimCall(const OracleFunction& f) {
        // The mode becomes 'L', 'T' or 'B' and the trim character defaults to a blank. TRIM(x)
        // becomes f(x); TRIM(LEADING FROM x) becomes f(x, ' ', 'L'); TRIM('0' FROM x) becomes f(x,
        // '0', 'B').
        const std::string fn(f.sqlite);
        expectOp("(");
        std::string mode = "B";
        if (accept("LEADING"))
            mode = "L";
        else if (accept("TRAILING"))
            mode = "T";
        else
            accept("BOTH");
        std::string r;
        if (accept("FROM")) {
            r = fn + "(" + expr().sql + ", ' ', '" + mode + "')";
        } else {
            Ex first = expr();
            if (accept("FROM")) {
                Ex text = expr();
                r = fn + "(" + text.sql + ", " + first.sql + ", '" + mode + "')";
            } else {
                r = mode == "B" ? fn + "(" + first.sql + ")"
                                : fn + "(" + first.sql + ", ' ', '" + mode + "')";
            }
        }
        expectOp(")");
        return plain(r, Ty::Text, 100);
    }

    // EXTRACT(YEAR | MONTH | DAY FROM date).
    Ex extractCall(const OracleFunction& f) {
        expectOp("(");
        if (!at(Tok::Ident)) Ora(936, "missing expression");
        // Any word is accepted as the field and passed on as a string literal, such as 'YEAR'.
        std::string field = cur().upper;
        next();
        expect("FROM");
        Ex e = expr();
        hint(e, Ty::Date);
        dateLiteral(e, Ty::Date);
        expectOp(")");
        return plain(std::string(f.sqlite) + "(" + QuoteString(field) + ", " + e.sql + ")", Ty::Number, 100);
    }

    Ex castCall() {
        // A length or precision in parentheses is skipped, so NUMBER(10) is read as NUMBER. Text
        // targets become text helpers: CAST(x AS VARCHAR2(10)) becomes ORA_TO_CHAR(x). A date
        // target gives ORA_TO_DATE for a literal and CAST(... AS REAL) otherwise. Number targets
        // containing INT become INTEGER and all others NUMERIC.
        expectOp("(");
        Ex e = expr();
        expect("AS");
        std::string type = cur().upper;
        next();
        if (acceptOp("(")) {
            while (!isOp(")") && !at(Tok::End))
                next();
            expectOp(")");
        }
        expectOp(")");
        Ty ty = TypeOfDecl(type);
        std::string target = ty == Ty::Text                          ? "TEXT"
                             : ty == Ty::Date                        ? "REAL"
                             : type.find("INT") != std::string::npos ? "INTEGER"
                                                                     : "NUMERIC";
        if (ty == Ty::Date && e.stringLit)
            return plain(Written("ORA_TO_DATE") + "(" + e.sql + ")", Ty::Date, 100);
        if (ty == Ty::Text)
            return plain(Written(e.ty == Ty::Date ? "ORA_TO_CHAR_DATE" : "ORA_TO_CHAR") + "(" + e.sql + ")",
                         Ty::Text, 100);
        return plain("CAST(" + e.sql + " AS " + target + ")", ty, 100);
    }

    std::vector<Token> t_;
    // Index into t_; it never passes the final End token.
    std::size_t p_ = 0;
    sqlite3* db_;
    // An empty function means no name resolves as a routine.
    const std::function<bool(const std::string&)>& isRoutine_;
    const Lookups& lookups_;
    std::vector<std::pair<std::string, std::string>> links_;
    // Cleared when there is no connection or when any table's columns could not be read; returned
    // as schemaComplete.
    bool complete_ = true;
    std::vector<ParamHint>* hints_ = nullptr;
    const Scope* scope_ = nullptr;
    // True only while a select-list item or a WHERE conjunct may use ROWNUM.
    bool rownumAllowed_ = false;
    bool firstIsQuery_ = false;
    // Shared by unary() and notExpr() through Depth.
    int depth_ = 0;
    // Keyed by database and table, so tables of the same name in different attached databases are
    // cached apart.
    std::map<std::string, std::vector<Col>> tables_;
    std::map<std::string, std::vector<Col>> ctes_;
};

} // namespace

std::string MangleRoutine(std::string_view qualifiedUpper) {
    // "." becomes "__", "@" becomes "__AT__", and letters are upper-cased: S.PKG.F@L becomes
    // S__PKG__F__AT__L.
    std::string r;
    for (char c : qualifiedUpper) {
        if (c == '.')
            r += "__";
        else if (c == '@')
            r += "__AT__";
        else
            r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return r;
}

TranslateResult TranslateStatement(std::string_view oracleSql, sqlite3* db, const Lookups& lookups) {
    // Every call builds a new parser, so no state carries over from one statement to the next.
    Parser p(oracleSql, db, lookups);
    return p.run();
}

std::string TableRoutineDeclaration(const TableRoutineShape& shape) {
    // Result columns come first, then one HIDDEN column per argument, ARG_1 to ARG_n, which the
    // arguments in TABLE(...) are bound to. A shape with column A of type NUMBER and two arguments
    // gives CREATE TABLE x("A" NUMBER, "ARG_1" HIDDEN, "ARG_2" HIDDEN).
    std::string r = "CREATE TABLE x(";
    bool first = true;
    for (const auto& [name, type] : shape.columns) {
        r += (first ? "" : ", ") + Quote(name) + (type.empty() ? "" : " " + type);
        first = false;
    }
    for (int i = 1; i <= shape.nArgs; ++i)
        r += ", " + Quote("ARG_" + std::to_string(i)) + " HIDDEN";
    return r + ")";
}

} // namespace zanto::db::dialect
