// The Oracle dialect on a real SQLite connection: each row of the table runs
// one Oracle statement and compares its rows (or its error) with what Oracle
// would give. A small executor below plays the query component: it runs the
// steps, binds parameters by the steps' hints and commits on Commit steps.
#include "platform/db/dialect_formats.h"
#include "platform/db/dialect_functions.h"
#include "platform/db/oracle_dialect.h"

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace zanto::db {
namespace {

using Param = std::variant<std::monostate, long long, double, std::string>;

// What Oracle() hands back for one translated statement. The column names are reset by every SQL
// step, so they end up as those of the last SQL step that ran. Rows are appended across all SQL
// steps, but only when the translation is a query. Each row is already flattened to text, so a
// test compares plain strings against the table's expectations.
struct Result {
    std::vector<std::string> cols;
    std::vector<std::string> rows; // values joined by '|', NULL as "NULL"
};

// Renders one column of the current row as the text the case tables expect. NULL becomes the word
// NULL, so it can never be mistaken for an empty text. Integers are printed as decimal. Floats go
// through a general format, and anything else is read as text. For example, 7 / 2 comes back as
// the float 3.5 and prints "3.5", while COUNT(*) comes back as an integer and prints "3".
std::string Cell(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: {
        char b[64];
        // %.10g keeps ten significant digits and drops trailing zeros, so 6 / 3 stored as the
        // float 2.0 prints "2". Past ten integer digits it switches to exponent form:
        // 1234567890123.45 would print as 1.23456789e+12. That is why the large-amount cases wrap
        // such values in TO_CHAR.
        std::snprintf(b, sizeof b, "%.10g", sqlite3_column_double(st, i));
        return b;
    }
    default:
        // Covers SQLITE_TEXT and any other storage class, all read through sqlite3_column_text.
        return reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    }
}

// Binds the caller's parameters to one translated step. Parameter n goes to the placeholder named
// "?n", looked up by name rather than by position. A block's steps can each use a different subset
// of the placeholders, so one params vector serves every step. The step's hint for that
// placeholder decides how a text value is converted before binding. The db argument goes unused.
void Bind(sqlite3* db, sqlite3_stmt* st, const Step& step, const std::vector<Param>& params) {
    for (std::size_t n = 1; n <= params.size(); ++n) {
        // sqlite3_bind_parameter_index gives 0 when this step's SQL has no "?n". Such a parameter
        // is simply skipped for this step.
        int idx = sqlite3_bind_parameter_index(st, ("?" + std::to_string(n)).c_str());
        if (!idx) continue;
        // Hints may be shorter than the parameter list, or empty when the translation could not
        // see the schema. A missing hint counts as Unknown, and an Unknown text is bound as text.
        ParamHint hint = n <= step.hints.size() ? step.hints[n - 1] : ParamHint::Unknown;
        const Param& p = params[n - 1];
        // Integers and doubles are bound as they are, whatever the hint says. Only text values are
        // converted.
        if (std::holds_alternative<long long>(p))
            sqlite3_bind_int64(st, idx, std::get<long long>(p));
        else if (std::holds_alternative<double>(p))
            sqlite3_bind_double(st, idx, std::get<double>(p));
        else if (std::holds_alternative<std::string>(p) && !std::get<std::string>(p).empty()) {
            // An empty string never reaches this branch. It falls through to the NULL binding
            // below, following Oracle's rule that an empty text is NULL.
            const std::string& s = std::get<std::string>(p);
            // A text compared with a number column is parsed here, so that SQLite compares
            // numbers, not text with a number. The table's cases bind "100,5" and "1.234,56" this
            // way and expect them to match 100.5 and to store 1234.56.
            if (hint == ParamHint::Number) {
                auto v = TryStrToFloat(s);
                // An unparsable number text, such as "cem" against VALOR, raises ORA-01722 before
                // the statement ever runs. Oracle() catches this only to finalize the statement,
                // then rethrows it to the caller.
                if (!v) throw EDatabaseError(1722, "invalid number");
                sqlite3_bind_double(st, idx, *v);
            } else if (hint == ParamHint::Date) {
                // A text against a date column is parsed into the day-number double that date
                // columns hold. For example, "31/01/2024" bound against DATA_VENCIMENTO selects
                // B-2, whose stored date is that day.
                auto v = TryStrToDateTime(s);
                if (!v)
                    throw EDatabaseError(1858,
                                         "a non-numeric character was found where a numeric was expected");
                sqlite3_bind_double(st, idx, v->value);
            } else {
                sqlite3_bind_text(st, idx, s.c_str(), -1, SQLITE_TRANSIENT);
            }
        } else {
            // Reached for std::monostate and for an empty string. Both bind NULL.
            sqlite3_bind_null(st, idx);
        }
    }
    (void)db;
}

// Runs one Oracle statement the way the query component would. The text is translated against this
// connection, so hints and schema lookups see its tables. The steps then run in order: Nothing
// steps are skipped, Commit and Rollback act on the open transaction, and each SQL step is
// prepared, bound with the same params and stepped to its end. Any failure finalizes the statement
// before the exception leaves.
Result Oracle(sqlite3* db, std::string_view oracle, const std::vector<Param>& params = {}) {
    // Translate returns a shared, cached translation: the tests below show that identical text on
    // this connection yields the same object. So calling Oracle twice with the same text does not
    // translate twice.
    auto tr = Translate(oracle, db);
    Result r;
    for (const Step& step : tr->steps) {
        switch (step.kind) {
        case Step::Kind::Nothing:
            continue;
        case Step::Kind::Commit:
            // Commits only when a transaction is open. With autocommit on there is nothing to
            // commit, and a bare COMMIT would only return an error, which is ignored here anyway.
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            continue;
        case Step::Kind::Rollback:
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // After a rollback, the sequence high-water marks held in memory are written back. The
            // sequence rows changed inside the rolled-back transaction are gone, and without this
            // flush the stored counter could hand out values already drawn. The
            // NextvalIsNotGivenBackByRollback test checks the stored mark after such a flush.
            FlushSequences(db);
            continue;
        case Step::Kind::Sql:
            break;
        }
        sqlite3_stmt* st = nullptr;
        // The SQL is the translated SQLite text, not the caller's Oracle text.
        int rc = sqlite3_prepare_v2(db, step.sql.c_str(), -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            // sqlite3_finalize accepts the null handle that a failed prepare leaves.
            // RaiseSqliteError then throws with the step's SQL attached for the message.
            sqlite3_finalize(st);
            RaiseSqliteError(db, rc, step.sql);
        }
        try {
            // Bind throws for unconvertible text. The catch finalizes the prepared statement so
            // the connection holds no open statement; the test table checks afterwards that it
            // stays usable.
            Bind(db, st, step, params);
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        // Reset per SQL step, so a block's column names are those of its last SQL step. The names
        // are taken before stepping, so a statement that yields no rows still reports its columns.
        r.cols.clear();
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            r.cols.push_back(sqlite3_column_name(st, i));
        // Every row is fetched even when it will be thrown away. A DML step must be stepped to
        // SQLITE_DONE for its effect to happen.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row += (i ? "|" : "") + Cell(st, i);
            // Rows of a non-query translation, such as a block or an UPDATE, are dropped, so
            // r.rows stays empty for them.
            if (tr->isQuery) r.rows.push_back(row);
        }
        // Any end other than SQLITE_DONE is an error from a function or constraint raised while
        // stepping, for example ORA-01476 from a division or a NOT NULL failure. RaiseSqliteError
        // reads the connection's error before the statement is finalized, and the catch finalizes
        // it on the way out.
        if (rc != SQLITE_DONE) {
            try {
                RaiseSqliteError(db, rc);
            } catch (...) {
                sqlite3_finalize(st);
                throw;
            }
        }
        sqlite3_finalize(st);
    }
    return r;
}

// Gives a date as the text of its encoded day number, so fixtures can splice dates into raw INSERT
// text and into parameter lists.
std::string Day(int y, int m, int d) { return std::to_string(EncodeDate(y, m, d).value); }

// ---- stand-in routines of the tests ------------------------------------------

void Dobro(sqlite3_context* c, int, sqlite3_value** v) {
    // NULL in gives NULL out, as an Oracle function on NULL would. Otherwise the argument is read
    // as a double and doubled: DOBRO(21) gives 42, and VALOR 100.5 gives 201.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    sqlite3_result_double(c, 2 * sqlite3_value_double(v[0]));
}

// Reads the session value EMPRESA of the connection passed as user data at registration. An unset
// or empty value gives 0, which is why the case without parentheses expects "0" before anything
// has been set.
void Empresa(sqlite3_context* c, int, sqlite3_value**) {
    auto* db = static_cast<sqlite3*>(sqlite3_user_data(c));
    std::string e = SessionOf(db).get("EMPRESA");
    sqlite3_result_int64(c, e.empty() ? 0 : std::stoll(e));
}

// Stores its integer argument as session text for Empresa to read back. In the block case,
// set_empresa(3) followed by set_empresa(empresa + 1) leaves 4, so each call in a block sees the
// effect of the one before it.
void SetEmpresa(sqlite3_context* c, int, sqlite3_value** v) {
    auto* db = static_cast<sqlite3*>(sqlite3_user_data(c));
    SessionOf(db).set("EMPRESA", std::to_string(sqlite3_value_int64(v[0])));
    sqlite3_result_null(c);
}

// Raises an error whose text already carries an Oracle code. The case standin_error_passes_through
// expects that text unchanged in the exception.
void Falha(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_error(c, "ORA-20001: falhou", -1); }

// A fresh in-memory connection per test, with the dialect installed, schemas attached as separate
// databases, seed rows, one sequence and four routines. Because each test gets its own connection,
// sequence values and session state never leak between cases.
class Dialect : public ::testing::Test {
protected:
    void SetUp() override {
        // The server clock is frozen, so SYSDATE is always 15/03/2024 10:30:00. As a day fraction,
        // 10:30 is 10.5 / 24 = 0.4375, the .4375 seen in the raw SYSDATE values the cases expect.
        SetServerClock([] { return EncodeDateTime(2024, 3, 15, 10, 30, 0); });
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        InstallDialect(db);
        // Each schema is its own attached in-memory database named like the schema, so
        // schema.table resolves through SQLite's own database.table syntax.
        Exec("ATTACH ':memory:' AS ZANTO");
        Exec("ATTACH ':memory:' AS ZANTO_FIN");
        // Exec runs raw SQLite without translation. SQLite accepts type names such as VARCHAR2 and
        // NUMBER as declared types, and the translation reads them back for hints and date
        // columns. DUAL exists both in main and in one schema, which the dual_and_zanto_dual case
        // reads together.
        Exec("CREATE TABLE main.DUAL (DUMMY VARCHAR2(1)); INSERT INTO main.DUAL VALUES ('X')");
        Exec("CREATE TABLE ZANTO.DUAL (DUMMY VARCHAR2(1)); INSERT INTO ZANTO.DUAL VALUES ('X')");
        // The primary key on the code column is what the unique_violation case trips, and NOT NULL
        // on the name column is what the not-null cases trip.
        Exec("CREATE TABLE ZANTO.EMPRESA (CODIGO_EMPRESA NUMBER PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60) NOT "
             "NULL)");
        Exec("INSERT INTO ZANTO.EMPRESA VALUES (1, 'Alfa'), (2, 'Beta')");
        Exec("CREATE TABLE ZANTO_FIN.TITULO (SEQUENCIAL NUMBER, NUMERO VARCHAR2(20), DATA_VENCIMENTO DATE, "
             "VALOR NUMBER(15,2), CODIGO_EMPRESA NUMBER)");
        // Three titles: title 1 due on the frozen SYSDATE's day, title 2 due earlier in January,
        // and title 3 with no number, date or value. Title 3 drives the NVL, DECODE-on-NULL and
        // NULL-ordering cases.
        Exec("INSERT INTO ZANTO_FIN.TITULO VALUES (1, 'A-1', " + Day(2024, 3, 15) +
             ", 100.5, 1), (2, 'B-2', " + Day(2024, 1, 31) + ", 200, 2), (3, NULL, NULL, NULL, 1)");
        // A quoted mixed-case column, so the case-keeping case can check that "Mixed" is not
        // folded to upper case.
        Exec("CREATE TABLE ZANTO.T_Q (\"Mixed\" VARCHAR2(5)); INSERT INTO ZANTO.T_Q VALUES ('m')");
        // The sequence starts at 10, so the first NEXTVAL in any test gives 10 and the next gives
        // 11.
        CreateSequence(db, "ZANTO_FIN.SQ_TITULO", 10);
        // Routines are registered by dotted name with an argument count; 0 means no arguments. One
        // is registered in lower case, yet the block cases call it in upper case, so routine names
        // match regardless of case. The two session routines get the connection as user data.
        RegisterRoutine(db, "ZANTO.PKG_TESTE.DOBRO", 1, Dobro);
        RegisterRoutine(db, "ZANTO.PKG_TESTE.EMPRESA", 0, Empresa, db);
        RegisterRoutine(db, "zanto.pkg_teste.set_empresa", 1, SetEmpresa, db);
        RegisterRoutine(db, "ZANTO.PKG_TESTE.FALHA", 0, Falha);
    }

    // The connection is closed first. The clock is then reset to an empty function so that tests
    // outside this fixture do not see the frozen time.
    void TearDown() override {
        sqlite3_close(db);
        SetServerClock({});
    }

    // Runs raw SQLite on the fixture's connection. ASSERT_EQ inside a helper aborts only the
    // helper, not the calling test. The message is copied before sqlite3_free so the failure
    // output can still print it.
    void Exec(const std::string& sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        std::string msg = err ? err : "";
        sqlite3_free(err);
        ASSERT_EQ(rc, SQLITE_OK) << msg << " in " << sql;
    }

    sqlite3* db = nullptr;
};

// One row of the rule table. The setup statements run through Oracle() first, and their results
// are not checked. Then sql runs with params. When check is set, its rows replace those of sql,
// which lets a DML case verify what it changed. A case with error set must fail with that text; a
// case with neither rows nor error must simply succeed with no rows, as set_role_is_accepted does.
struct Case {
    const char* name;
    std::vector<const char*> setup; // Oracle statements run first
    const char* sql;
    std::vector<Param> params;
    std::vector<std::string> rows; // of `check` when given, else of `sql`
    const char* error = nullptr;   // the error must contain this text
    const char* check = nullptr;
    const char* cols = nullptr; // result column names joined by '|'
};

// Lets gtest print a failing parameter by its name instead of dumping the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Fields follow the struct's order: name, setup, sql, params, rows, error, check and cols;
// trailing ones default to null. In unaliased_expressions_get_oracle_names, title 3 has a NULL
// VALOR, so NVL gives 0, 1 + 2 gives 3, and SYSDATE comes back as the raw day number ending in
// .4375. The expected column names show the translation writing the expression text, upper-cased
// and without spaces.
const Case kCases[] = {
    // tokens
    {"string_with_quote_and_comment_marks",
     {},
     "SELECT 'it''s -- not /* a comment */' AS T FROM DUAL",
     {},
     {"it's -- not /* a comment */"}},
    {"comments_dropped", {}, "SELECT /* one */ 1 -- two\n FROM DUAL", {}, {"1"}},
    {"placeholders_kept", {}, "SELECT ?2 || ?1 FROM DUAL", {std::string("b"), std::string("a")}, {"ab"}},
    {"quoted_identifier_keeps_case",
     {},
     "select \"Mixed\" from zanto.t_q",
     {},
     {"m"},
     nullptr,
     nullptr,
     "Mixed"},
    {"unquoted_names_come_back_upper",
     {},
     "select numero, valor v from zanto_fin.titulo where sequencial = 1",
     {},
     {"A-1|100.5"},
     nullptr,
     nullptr,
     "NUMERO|V"},
    {"unaliased_expressions_get_oracle_names",
     {},
     "select nvl(valor, 0), 1 + 2, sysdate from zanto_fin.titulo where sequencial = 3",
     {},
     {"0|3|45366.4375"},
     nullptr,
     nullptr,
     "NVL(VALOR,0)|1+2|SYSDATE"},
    {"double_quoted_name_naming_nothing_is_an_error", {}, "SELECT \"nada\" FROM DUAL", {}, {}, "ORA-00904"},
    {"unterminated_string", {}, "SELECT 'abc FROM DUAL", {}, {}, "ORA-01756"},
    {"missing_expression", {}, "SELECT 1 FROM DUAL WHERE", {}, {}, "ORA-00936"},
    {"missing_right_parenthesis", {}, "SELECT (1 FROM DUAL", {}, {}, "ORA-00907"},
    {"keyword_where_a_value_belongs", {}, "SELECT FROM DUAL", {}, {}, "ORA-00936"},
    {"double_minus_is_not_a_comment", {}, "SELECT - -2, 1 - -2 FROM DUAL", {}, {"2|3"}},

    // schemas
    {"schema_qualified_table",
     {},
     "SELECT RAZAO_SOCIAL FROM ZANTO.EMPRESA WHERE CODIGO_EMPRESA = 2",
     {},
     {"Beta"}},
    {"dual_and_zanto_dual",
     {},
     "SELECT DUMMY FROM DUAL UNION ALL SELECT DUMMY FROM ZANTO.DUAL",
     {},
     {"X", "X"}},
    {"schema_table_column",
     {},
     "SELECT ZANTO.EMPRESA.RAZAO_SOCIAL FROM ZANTO.EMPRESA WHERE ZANTO.EMPRESA.CODIGO_EMPRESA = 1",
     {},
     {"Alfa"}},
    {"no_such_table", {}, "SELECT * FROM ZANTO.NADA", {}, {}, "ORA-00942: table or view does not exist"},
    {"no_such_column", {}, "SELECT NADA FROM DUAL", {}, {}, "ORA-00904"},

    // sequences
    {"nextval_in_select",
     {},
     "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL SEQUENCIAL FROM DUAL",
     {},
     {"10"},
     nullptr,
     nullptr,
     "SEQUENCIAL"},
    {"nextval_then_currval",
     {"SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL"},
     "select zanto_fin.sq_titulo.nextval, zanto_fin.sq_titulo.currval from dual",
     {},
     {"11|11"}},
    {"unqualified_sequence", {}, "SELECT SQ_TITULO.NEXTVAL FROM DUAL", {}, {"10"}},
    {"nextval_in_insert",
     {},
     "INSERT INTO ZANTO.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (ZANTO_FIN.SQ_TITULO.NEXTVAL, 'Gama')",
     {},
     {"10|Gama"},
     nullptr,
     "SELECT * FROM ZANTO.EMPRESA WHERE CODIGO_EMPRESA > 2"},
    {"unknown_sequence",
     {},
     "SELECT ZANTO.SQ_NADA.NEXTVAL FROM DUAL",
     {},
     {},
     "ORA-02289: sequence does not exist"},
    {"currval_before_nextval", {}, "SELECT ZANTO_FIN.SQ_TITULO.CURRVAL FROM DUAL", {}, {}, "ORA-08002"},
    {"sequence_ddl",
     {"CREATE SEQUENCE ZANTO.SQ_NOVO START WITH 5 INCREMENT BY 5 NOCACHE"},
     "SELECT ZANTO.SQ_NOVO.NEXTVAL, ZANTO.SQ_NOVO.NEXTVAL N FROM DUAL",
     {},
     {"5|10"},
     nullptr,
     nullptr,
     "NEXTVAL|N"},
    {"drop_sequence",
     {"DROP SEQUENCE ZANTO_FIN.SQ_TITULO"},
     "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL",
     {},
     {},
     "ORA-02289"},

    // DDL
    {"view_ddl_translates_its_query",
     {"CREATE OR REPLACE VIEW ZANTO_FIN.V_TITULO AS SELECT SEQUENCIAL, NVL(NUMERO, '-') || '!' NUMERO FROM "
      "ZANTO_FIN.TITULO",
      "create or replace view zanto_fin.v_titulo as select sequencial, nvl(numero, '?') numero from "
      "zanto_fin.titulo"},
     "SELECT * FROM ZANTO_FIN.V_TITULO ORDER BY SEQUENCIAL",
     {},
     {"1|A-1", "2|B-2", "3|?"}},
    {"table_ddl_folds_names_to_upper_case",
     {"create table zanto.nova (codigo number not null, nome varchar2(10) default '', quando date default "
      "sysdate)",
      "insert into zanto.nova (codigo) values (1)"},
     "SELECT * FROM ZANTO.NOVA",
     {},
     {"1|NULL|45366.4375"},
     nullptr,
     nullptr,
     "CODIGO|NOME|QUANDO"},

    {"global_temporary_table_is_the_connections_own",
     {"CREATE GLOBAL TEMPORARY TABLE work_teste (CHAVE NUMBER, VALOR NUMBER(12,2), OBS VARCHAR2(10)) ON "
      "COMMIT "
      "PRESERVE ROWS",
      "insert into work_teste (chave, valor) values (1, 2.5)"},
     "SELECT CHAVE, VALOR, (SELECT COUNT(*) FROM sqlite_temp_master WHERE NAME = 'WORK_TESTE') T FROM "
     "WORK_TESTE",
     {},
     {"1|2.5|1"}},
    {"temporary_rows_that_go_at_commit_are_refused",
     {},
     "CREATE GLOBAL TEMPORARY TABLE WORK_X (CHAVE NUMBER) ON COMMIT DELETE ROWS",
     {},
     {},
     "ON COMMIT DELETE ROWS"},

    // stand-in routines
    {"routine_call", {}, "SELECT zanto.pkg_teste.dobro(21) X FROM DUAL", {}, {"42"}},
    {"routine_without_parentheses", {}, "SELECT ZANTO.PKG_TESTE.EMPRESA E FROM DUAL", {}, {"0"}},
    {"routine_inside_expression",
     {},
     "SELECT NVL(Zanto.Pkg_Teste.Dobro(VALOR), -1) FROM ZANTO_FIN.TITULO ORDER BY SEQUENCIAL",
     {},
     {"201", "400", "-1"}},
    {"procedure_call_in_block",
     {},
     "BEGIN ZANTO.PKG_TESTE.SET_EMPRESA(?1); END;",
     {7LL},
     {"7"},
     nullptr,
     "SELECT ZANTO.PKG_TESTE.EMPRESA FROM DUAL"},
    {"block_of_calls_reading_each_other",
     {},
     "begin zanto.pkg_teste.set_empresa(3); zanto.pkg_teste.set_empresa(zanto.pkg_teste.empresa + 1); end;",
     {},
     {"4"},
     nullptr,
     "SELECT ZANTO.PKG_TESTE.EMPRESA FROM DUAL"},
    {"unknown_procedure_in_block", {}, "BEGIN ZANTO.PKG_NADA.FAZ(1); END;", {}, {}, "PLS-00201"},
    {"unknown_qualified_function", {}, "SELECT ZANTO.PKG_NADA.FAZ(1) FROM DUAL", {}, {}, "ORA-00904"},
    {"standin_error_passes_through",
     {},
     "SELECT ZANTO.PKG_TESTE.FALHA FROM DUAL",
     {},
     {},
     "ORA-20001: falhou"},

    // blocks and statements
    {"block_of_dml",
     {},
     "BEGIN INSERT INTO ZANTO.EMPRESA VALUES (3, 'Gama'); UPDATE ZANTO.EMPRESA SET RAZAO_SOCIAL = 'Delta' "
     "WHERE "
     "CODIGO_EMPRESA = 3; NULL; DELETE ZANTO.EMPRESA WHERE CODIGO_EMPRESA = 1; END;",
     {},
     {"2|Beta", "3|Delta"},
     nullptr,
     "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ZANTO.EMPRESA ORDER BY 1"},
    {"set_role_is_accepted", {}, "SET ROLE ZANTO_USER IDENTIFIED BY segredo", {}, {}},
    {"delete_without_from",
     {},
     "DELETE ZANTO_FIN.TITULO WHERE SEQUENCIAL = 3",
     {},
     {"2"},
     nullptr,
     "SELECT COUNT(*) FROM ZANTO_FIN.TITULO"},
    {"delete_with_alias",
     {},
     "DELETE FROM ZANTO_FIN.TITULO T WHERE T.SEQUENCIAL = 3",
     {},
     {"2"},
     nullptr,
     "SELECT COUNT(*) FROM ZANTO_FIN.TITULO"},
    {"update_with_alias_and_qualified_column",
     {},
     "UPDATE ZANTO_FIN.TITULO T SET T.VALOR = 1 WHERE T.SEQUENCIAL = 1",
     {},
     {"1"},
     nullptr,
     "SELECT VALOR FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 1"},
    {"update_dual_for_row_refresh",
     {},
     "UPDATE DUAL SET DUMMY = DUMMY",
     {},
     {"X"},
     nullptr,
     "SELECT * FROM DUAL"},
    {"minus_is_except", {}, "SELECT CODIGO_EMPRESA FROM ZANTO.EMPRESA MINUS SELECT 2 FROM DUAL", {}, {"1"}},
    {"union_with_parenthesised_branches",
     {},
     "(SELECT 1 FROM DUAL) UNION (SELECT 2 FROM DUAL) ORDER BY 1",
     {},
     {"1", "2"}},

    // SYSDATE, USER, UID
    {"sysdate_from_server_clock",
     {},
     "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
     {},
     {"15/03/2024 10:30:00"}},
    {"user_and_uid",
     {},
     "SELECT USER, UID CODIGO_USER, TRIM(USER) FROM DUAL",
     {},
     {"ZANTO|1|ZANTO"},
     nullptr,
     nullptr,
     "USER|CODIGO_USER|TRIM(USER)"},
    {"date_arithmetic",
     {},
     "SELECT TRUNC(SYSDATE) - TO_DATE('01/03/2024'), TO_CHAR(SYSDATE + 1, 'DD/MM') FROM DUAL",
     {},
     {"14|16/03"}},

    // NVL, NVL2, DECODE
    {"nvl_nvl2",
     {},
     "SELECT NVL(NULL, 'a'), NVL2(NULL, 'x', 'y'), NVL2(1, 'x', 'y'), NVL('', 'e') FROM DUAL",
     {},
     {"a|y|x|e"}},
    {"decode_with_default_and_null_match",
     {},
     "SELECT DECODE(CODIGO_EMPRESA, 1, 'um', 2, 'dois', 'outro'), DECODE(NUMERO, NULL, 'vazio', NUMERO) FROM "
     "ZANTO_FIN.TITULO ORDER BY SEQUENCIAL",
     {},
     {"um|A-1", "dois|B-2", "um|vazio"}},
    {"decode_compares_as_numbers_when_first_search_is",
     {},
     "SELECT DECODE('03', 0, 'todos', '03'), DECODE('00', 0, 'todos', 'x'), DECODE(2, 1, 'a') FROM DUAL",
     {},
     {"03|todos|NULL"}},

    // TRUNC, ROUND
    {"trunc_dates_and_numbers",
     {},
     "SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY HH24:MI'), TRUNC(12.789, 2), TRUNC(-12.7), "
     "TO_CHAR(TRUNC(SYSDATE, 'MM'), 'DD/MM/YYYY'), TO_CHAR(TRUNC(SYSDATE, 'YYYY'), 'DD/MM/YYYY') FROM DUAL",
     {},
     {"15/03/2024 00:00|12.78|-12|01/03/2024|01/01/2024"}},
    {"trunc_of_date_column_and_placeholder",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE TRUNC(DATA_VENCIMENTO) = TRUNC(?1)",
     {EncodeDateTime(2024, 1, 31, 9, 0, 0).value},
     {"B-2"}},
    {"round_half_away_from_zero_in_decimals",
     {},
     "SELECT ROUND(2.675, 2), ROUND(-2.5), ROUND(1234.5678, -2), ROUND(1.005, 2) FROM DUAL",
     {},
     {"2.68|-3|1200|1.01"}},
    {"round_gains_no_cent_on_large_amounts",
     {},
     "SELECT ROUND(5000000, 2), TO_CHAR(ROUND(1234567890123.45, 2), 'FM9999999999990D00'), "
     "TO_CHAR(ROUND(500000.124, 2), 'FM9999990D000'), TO_CHAR(5000000.005, 'FM9999990D00'), "
     "TO_CHAR(TRUNC(1234567890123.45, 1), 'FM9999999999990D00') FROM DUAL",
     {},
     {"5000000|1234567890123,45|500000,120|5000000,01|1234567890123,40"}},

    // TO_CHAR with the models the system uses
    {"to_char_numbers",
     {},
     "SELECT '[' || TO_CHAR(1, '09') || ']', '[' || to_char(12, '00000000') || ']', TO_CHAR(3.14159, "
     "'FM9990D000'), "
     "TO_CHAR(1234.5, 'FM00000000000V00'), TO_CHAR(1234567.891, 'FM999G999G990D00'), TO_CHAR(0.5), "
     "'[' || TO_CHAR(-7, '999') || ']', TO_CHAR(123456, '999'), TO_CHAR(1.5, 'FM999.99') FROM DUAL",
     {},
     {"[ 01]|[ 00000012]|3,142|0000000123450|1.234.567,89|,5|[  -7]|####|1.5"}},
    {"to_char_dates",
     {},
     "SELECT RTRIM(TO_CHAR(DATA_VENCIMENTO, 'Month', 'NLS_DATE_LANGUAGE=PORTUGUESE')), "
     "TO_CHAR(DATA_VENCIMENTO, 'MM'), "
     "TO_CHAR(DATA_VENCIMENTO, 'DY DD/MM/YY'), TO_CHAR(DATA_VENCIMENTO, 'FMDD \"de\" month') FROM "
     "ZANTO_FIN.TITULO WHERE SEQUENCIAL = 1",
     {},
     {"Março|03|SEX 15/03/24|15 de março"}},
    {"to_char_month_compared_with_bound_month",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE TO_CHAR(DATA_VENCIMENTO, 'MM') = DECODE(?1, 0, "
     "TO_CHAR(DATA_VENCIMENTO, "
     "'MM'), ?1) ORDER BY 1",
     {std::string("03")},
     {"A-1"}},
    {"to_char_every_month_when_zero",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE TO_CHAR(DATA_VENCIMENTO, 'MM') = DECODE(?1, 0, "
     "TO_CHAR(DATA_VENCIMENTO, "
     "'MM'), ?1) ORDER BY 1",
     {std::string("00")},
     {"A-1", "B-2"}},

    // TO_DATE, TO_NUMBER
    {"to_date",
     {},
     "SELECT TO_CHAR(TO_DATE('31/01/2024'), 'YYYY-MM-DD'), TO_CHAR(TO_DATE('2024-02-29 13:45', 'YYYY-MM-DD "
     "HH24:MI'), "
     "'DD/MM/YYYY HH24:MI'), TO_CHAR(TO_DATE('01/01/1500'), 'DD/MM/YYYY'), TO_CHAR(DATE '2024-12-25', "
     "'DD/MM') FROM DUAL",
     {},
     {"2024-01-31|29/02/2024 13:45|01/01/1500|25/12"}},
    {"to_date_impossible_day", {}, "SELECT TO_DATE('31/02/2024') FROM DUAL", {}, {}, "ORA-01847"},
    {"to_date_bad_month", {}, "SELECT TO_DATE('01/13/2024') FROM DUAL", {}, {}, "ORA-01843"},
    {"to_number",
     {},
     "SELECT TO_NUMBER('1,5') + 1, TO_NUMBER('1.234,5', '9G999D9') FROM DUAL",
     {},
     {"2.5|1234.5"}},
    {"to_number_not_a_number", {}, "SELECT TO_NUMBER('abc') FROM DUAL", {}, {}, "ORA-01722: invalid number"},

    // month arithmetic
    {"add_months_clamps_and_keeps_last_day",
     {},
     "SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024'), 1), 'DD/MM/YYYY'), "
     "TO_CHAR(ADD_MONTHS(TO_DATE('29/02/2024'), 12), "
     "'DD/MM/YYYY'), TO_CHAR(ADD_MONTHS(TO_DATE('30/04/2024'), 1), 'DD/MM/YYYY'), "
     "TO_CHAR(ADD_MONTHS(TO_DATE('15/01/2024'), "
     "-2), 'DD/MM/YYYY') FROM DUAL",
     {},
     {"29/02/2024|28/02/2025|31/05/2024|15/11/2023"}},
    {"add_months_of_bound_date",
     {},
     "select TO_CHAR(ADD_MONTHS(?1, ?2), 'DD/MM/YYYY') data_vencimento from dual",
     {std::string("10/01/2024"), std::string("2")},
     {"10/03/2024"}},
    {"last_day_and_months_between",
     {},
     "SELECT TO_CHAR(LAST_DAY(TO_DATE('15/02/2023')), 'DD/MM/YYYY'), MONTHS_BETWEEN(TO_DATE('31/03/2024'), "
     "TO_DATE('29/02/2024')), ROUND(MONTHS_BETWEEN(TO_DATE('15/03/2024'), TO_DATE('01/03/2024')), 6) FROM "
     "DUAL",
     {},
     {"28/02/2023|1|0.451613"}},

    // text functions
    {"lpad_rpad_by_characters",
     {},
     "SELECT LPAD('7', 3, '0'), RPAD('ab', 5, '.'), LPAD('abcdef', 3), LPAD('ç', 3, '*'), LPAD('x', 0) FROM "
     "DUAL",
     {},
     {"007|ab...|abc|**ç|NULL"}},
    // Texts built past Oracle's 4000 bytes of SQL text are refused, before
    // they are built; a large text column's value has no such limit.
    {"rpad_to_the_limit",
     {},
     "SELECT LENGTH(RPAD('x', 4000, 'y')), LENGTH(LPAD('ç', 3999, 'x')) FROM DUAL",
     {},
     {"4000|3999"}},
    {"rpad_past_the_limit",
     {},
     "SELECT RPAD('x', 4001, 'y') FROM DUAL",
     {},
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"rpad_of_two_hundred_million",
     {},
     "SELECT RPAD('x', 200000000, 'y') FROM DUAL",
     {},
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"lpad_past_the_limit_in_bytes",
     {},
     "SELECT LPAD('x', 2001, 'ç') FROM DUAL",
     {},
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"concatenation_past_the_limit",
     {},
     "SELECT RPAD('x', 4000, 'y') || 'z' FROM DUAL",
     {},
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"concat_to_the_limit",
     {},
     "SELECT LENGTH(CONCAT(RPAD('x', 2000, 'y'), RPAD('x', 2000, 'y'))) FROM DUAL",
     {},
     {"4000"}},
    {"replace_past_the_limit",
     {},
     "SELECT REPLACE(RPAD('x', 2001, 'x'), 'x', 'yy') FROM DUAL",
     {},
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"regexp_replace_past_the_limit",
     {},
     "SELECT REGEXP_REPLACE(RPAD('a', 3000, 'a'), 'a', 'bb') FROM DUAL",
     {},
     {},
     "ORA-01489: result of string concatenation is too long"},
    {"large_text_column_grows",
     {},
     "SELECT LENGTH(?1 || 'z'), LENGTH(REPLACE(?1, 'a', 'bb')) FROM DUAL",
     {std::string(5000, 'a')},
     {"5001|10000"}},
    {"instr",
     {},
     "SELECT INSTR('a-b-c', '-'), INSTR('a-b-c', '-', 1, 2), INSTR('a-b-c', '-', -1), INSTR('abc', 'z') FROM "
     "DUAL",
     {},
     {"2|4|4|0"}},
    {"substr_from_zero_negative_and_past_end",
     {},
     "SELECT SUBSTR('abcdef', 0, 3), SUBSTR('abcdef', -2), SUBSTR('ação', 2, 2), SUBSTR('abc', 5) FROM DUAL",
     {},
     {"abc|ef|çã|NULL"}},
    // The distinct comma-joined aggregate: nulls left out, an empty group Null.
    {"wm_concat_distinct",
     {},
     "SELECT WM_CONCAT(DISTINCT CODIGO_EMPRESA), WM_CONCAT(NUMERO), (SELECT WM_CONCAT(NUMERO) FROM "
     "ZANTO_FIN.TITULO WHERE SEQUENCIAL < 0) FROM ZANTO_FIN.TITULO",
     {},
     {"1,2|A-1,B-2|NULL"}},
    {"quotation_line_and_rebate_sum",
     {},
     "SELECT TRUNC(SYSDATE) || ' - ' || TO_CHAR(5.2, 'FM9990D000'), SUM(TO_NUMBER(C)), SUBSTR(MAX(C), 0, 2) "
     "FROM (SELECT '10,50' C FROM DUAL UNION ALL SELECT '2' FROM DUAL)",
     {},
     {"15/03/2024 - 5,200|12.5|2"}},
    {"upper_lower_with_accents",
     {},
     "SELECT UPPER('ação'), LOWER('ÉS'), INITCAP('joão da silva') FROM DUAL",
     {},
     {"AÇÃO|és|João Da Silva"}},
    {"trim_family",
     {},
     "SELECT TRIM('  x  '), LTRIM('xxy', 'x'), RTRIM('yxx', 'x'), TRIM(LEADING '0' FROM '007'), TRIM('   ') "
     "FROM DUAL",
     {},
     {"x|y|y|7|NULL"}},
    {"length_and_replace",
     {},
     "SELECT LENGTH('ação'), LENGTH(''), REPLACE('a/b/c', '/', '-'), REPLACE('abc', 'b'), REPLACE('ab', "
     "'ab') FROM DUAL",
     {},
     {"4|NULL|a-b-c|ac|NULL"}},
    {"numeric_functions",
     {},
     "SELECT ABS(-2), MOD(-7, 3), MOD(5, 0), FLOOR(-1.5), CEIL(1.2), SIGN(-3) FROM DUAL",
     {},
     {"2|-1|5|-2|2|-1"}},
    {"greatest_least",
     {},
     "SELECT GREATEST(1, 3, 2), LEAST('b', 'a'), GREATEST(1, NULL) FROM DUAL",
     {},
     {"3|a|NULL"}},
    {"aggregates_and_window",
     {},
     "SELECT COUNT(1) OVER () + 2, MAX(SEQUENCIAL) OVER (), SEQUENCIAL FROM ZANTO_FIN.TITULO WHERE "
     "CODIGO_EMPRESA = 1 ORDER BY SEQUENCIAL",
     {},
     {"4|3|1", "4|3|3"}},

    // functions and models the screens' statements use beyond the basic set
    {"to_char_iso_week_and_year",
     {},
     "SELECT TO_CHAR(SYSDATE, 'IW/IYYY'), TO_CHAR(TO_DATE('01/01/2021'), 'IW IYYY'), "
     "TO_CHAR(TO_DATE('31/12/2024'), 'IW IYYY') FROM DUAL",
     {},
     {"11/2024|53 2020|01 2025"}},
    {"julian_due_date_day_of_year_and_last_year_digit",
     {},
     "SELECT TO_CHAR(DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(DATA_VENCIMENTO, 'YYYY'), -1), "
     "TO_CHAR(DATA_VENCIMENTO, 'DDDY') FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 2",
     {},
     {"0314|0314"}},
    {"to_char_of_large_number_has_no_trailing_decimal_character",
     {},
     "SELECT TO_CHAR(1e20), TO_CHAR(-1e20) FROM DUAL",
     {},
     {"100000000000000000000|-100000000000000000000"}},
    {"extract_from_date",
     {},
     "SELECT EXTRACT(YEAR FROM DATA_VENCIMENTO), EXTRACT(MONTH FROM DATA_VENCIMENTO), EXTRACT(DAY FROM ?1) "
     "FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 2",
     {std::string("05/02/2023")},
     {"2024|1|5"}},
    {"extract_hour_from_date_refused_as_oracle_does",
     {},
     "SELECT EXTRACT(HOUR FROM SYSDATE) FROM DUAL",
     {},
     {},
     "ORA-30076"},
    {"regexp_replace_digits_only_and_back_references",
     {},
     "SELECT REGEXP_REPLACE('12.345.678/0001-90', '[^0-9]', ''), REGEXP_REPLACE('ação, 12', '[^[:alpha:] "
     "]'), "
     "REGEXP_REPLACE('a  b   c', ' +', ' '), REGEXP_REPLACE('2024-03-15', '(\\d+)-(\\d+)-(\\d+)', "
     "'\\3/\\2/\\1') FROM DUAL",
     {},
     {"12345678000190|ação |a b c|15/03/2024"}},
    {"regexp_replace_position_occurrence_and_flags",
     {},
     "SELECT REGEXP_REPLACE('aaa', 'a', 'b', 1, 2), REGEXP_REPLACE('abcabc', 'b', 'X', 3), "
     "REGEXP_REPLACE('AbA', 'a', 'x', 1, 0, 'i'), REGEXP_REPLACE(NULL, 'a', 'b') FROM DUAL",
     {},
     {"aba|abcaXc|xbx|NULL"}},
    {"regexp_substr_and_instr",
     {},
     "SELECT REGEXP_SUBSTR('ab12cd345', '[0-9]+', 1, 2), REGEXP_SUBSTR('ab', '[0-9]+'), "
     "REGEXP_SUBSTR('çãb', '.', 1, 2), REGEXP_SUBSTR('k=v', '(\\w)=(\\w)', 1, 1, NULL, 2), "
     "REGEXP_INSTR('ab12cd', '[0-9]+', 1, 1, 1), REGEXP_INSTR('abc', 'z') FROM DUAL",
     {},
     {"345|NULL|ã|v|5|0"}},
    {"regexp_like_as_condition",
     {},
     "SELECT SEQUENCIAL FROM ZANTO_FIN.TITULO WHERE REGEXP_LIKE(NUMERO, '^[a-z]-', 'i') AND NOT "
     "REGEXP_LIKE(NUMERO, '2$') ORDER BY 1",
     {},
     {"1"}},
    {"regexp_bad_pattern", {}, "SELECT REGEXP_SUBSTR('x', '[') FROM DUAL", {}, {}, "ORA-12726"},
    {"bitand", {}, "SELECT BITAND(6, 3), BITAND(NULL, 1) FROM DUAL", {}, {"2|NULL"}},
    {"hint_comment_ignored",
     {},
     "SELECT /*+ FIRST_ROWS(10) INDEX(T) */ T.NUMERO FROM ZANTO_FIN.TITULO T WHERE T.SEQUENCIAL = 1",
     {},
     {"A-1"}},
    {"like_with_escape",
     {"INSERT INTO ZANTO.EMPRESA VALUES (3, 'a_b')", "INSERT INTO ZANTO.EMPRESA VALUES (4, 'axb')"},
     "SELECT CODIGO_EMPRESA FROM ZANTO.EMPRESA WHERE RAZAO_SOCIAL LIKE 'a\\_%' ESCAPE '\\'",
     {},
     {"3"}},
    {"in_list_of_scalar_subqueries",
     {},
     "SELECT SEQUENCIAL FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL IN ((SELECT MIN(SEQUENCIAL) FROM "
     "ZANTO_FIN.TITULO), (SELECT MAX(SEQUENCIAL) FROM ZANTO_FIN.TITULO)) ORDER BY 1",
     {},
     {"1", "3"}},
    {"ansi_outer_joins",
     {},
     "SELECT E.CODIGO_EMPRESA, T.SEQUENCIAL FROM ZANTO.EMPRESA E LEFT OUTER JOIN ZANTO_FIN.TITULO T ON "
     "T.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND T.VALOR > 150 FULL OUTER JOIN DUAL D ON 1 = 0 ORDER BY 1, 2",
     {},
     {"1|NULL", "2|2", "NULL|NULL"}},

    // Oracle's rules where SQLite differs
    {"empty_literal_is_null",
     {},
     "SELECT CASE WHEN '' IS NULL THEN 'nulo' END, (SELECT COUNT(*) FROM ZANTO_FIN.TITULO WHERE NUMERO = '') "
     "FROM DUAL",
     {},
     {"nulo|0"}},
    {"concat_ignores_null",
     {},
     "SELECT 'a' || NULL || 'b', NULL || NULL, 'v=' || 1.5 FROM DUAL",
     {},
     {"ab|NULL|v=1,5"}},
    {"concat_of_formatted_code",
     {},
     "select '(' || to_char(codigo_empresa, '09') || ') ' || razao_social razao_social from zanto.empresa "
     "order by 1",
     {},
     {"( 01) Alfa", "( 02) Beta"},
     nullptr,
     nullptr,
     "RAZAO_SOCIAL"},
    {"date_joins_text_in_session_format",
     {},
     "SELECT TRUNC(SYSDATE) || ' - x' FROM DUAL",
     {},
     {"15/03/2024 - x"}},
    {"concat_binds_like_plus", {}, "SELECT 1 + 2 || 'x' FROM DUAL", {}, {"3x"}},
    {"division_never_integer", {}, "SELECT 7 / 2, 6 / 3 FROM DUAL", {}, {"3.5|2"}},
    {"division_by_zero", {}, "SELECT 1 / 0 FROM DUAL", {}, {}, "ORA-01476"},
    {"like_is_case_sensitive",
     {},
     "SELECT (SELECT COUNT(*) FROM ZANTO.EMPRESA WHERE RAZAO_SOCIAL LIKE 'a%'), (SELECT COUNT(*) FROM "
     "ZANTO.EMPRESA WHERE "
     "RAZAO_SOCIAL LIKE 'A%') FROM DUAL",
     {},
     {"0|1"}},
    {"nulls_sort_last_ascending",
     {},
     "SELECT SEQUENCIAL FROM ZANTO_FIN.TITULO ORDER BY NUMERO",
     {},
     {"1", "2", "3"}},
    {"nulls_sort_first_descending",
     {},
     "SELECT SEQUENCIAL FROM ZANTO_FIN.TITULO ORDER BY NUMERO DESC",
     {},
     {"3", "2", "1"}},
    {"nulls_sort_last_by_position",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO ORDER BY 1",
     {},
     {"A-1", "B-2", "NULL"}},
    {"rownum_first_row_of_ordered_subquery",
     {},
     "SELECT SEQUENCIAL FROM (SELECT SEQUENCIAL FROM ZANTO_FIN.TITULO ORDER BY SEQUENCIAL DESC) WHERE ROWNUM "
     "= 1",
     {},
     {"3"}},
    {"rownum_limit_with_other_conditions",
     {},
     "SELECT SEQUENCIAL FROM ZANTO_FIN.TITULO WHERE CODIGO_EMPRESA > 0 AND ROWNUM <= 2 ORDER BY SEQUENCIAL",
     {},
     {"1", "2"}},
    {"rownum_in_select_list",
     {},
     "SELECT ROWNUM + 1 L, SEQUENCIAL FROM ZANTO_FIN.TITULO WHERE CODIGO_EMPRESA = 1",
     {},
     {"2|1", "3|3"}},
    {"rownum_in_union_branch",
     {},
     "SELECT 'x' FROM ZANTO_FIN.TITULO WHERE ROWNUM = 1 UNION ALL SELECT 'y' FROM DUAL",
     {},
     {"x", "y"}},

    // text bound against numbers and dates
    {"text_against_number_column",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE VALOR = ?1",
     {std::string("100,5")},
     {"A-1"}},
    {"text_against_date_column",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE DATA_VENCIMENTO = ?1",
     {std::string("31/01/2024")},
     {"B-2"}},
    {"text_against_aliased_column",
     {},
     "SELECT T.NUMERO FROM ZANTO_FIN.TITULO T WHERE ?1 < T.VALOR",
     {std::string("150")},
     {"B-2"}},
    {"text_against_column_of_subquery",
     {},
     "SELECT * FROM (SELECT T.NUMERO, T.VALOR FROM ZANTO_FIN.TITULO T) WHERE VALOR IN (?1, ?2) ORDER BY 1",
     {std::string("200"), std::string("100,5")},
     {"A-1|100.5", "B-2|200"}},
    {"text_inserted_into_number_and_date",
     {},
     "INSERT INTO ZANTO_FIN.TITULO (SEQUENCIAL, NUMERO, DATA_VENCIMENTO, VALOR) VALUES (?1, ?2, ?3, ?4)",
     {std::string("9"), std::string("C-9"), std::string("01/04/2024"), std::string("1.234,56")},
     {"9|01/04/2024|1234.56"},
     nullptr,
     "SELECT SEQUENCIAL, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), VALOR FROM ZANTO_FIN.TITULO WHERE NUMERO = "
     "'C-9'"},
    {"text_assigned_to_number",
     {},
     "UPDATE ZANTO_FIN.TITULO SET VALOR = ?1 WHERE SEQUENCIAL = ?2",
     {std::string("7,5"), std::string("1")},
     {"7.5"},
     nullptr,
     "SELECT VALOR FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 1"},
    {"text_that_is_no_number",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE VALOR = ?1",
     {std::string("cem")},
     {},
     "ORA-01722"},
    {"text_against_nvl_of_column",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE NVL(VALOR, ?1) = ?1",
     {std::string("0")},
     {"NULL"}},
    {"date_literal_against_date_column",
     {},
     "SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE DATA_VENCIMENTO > '01/02/2024'",
     {},
     {"A-1"}},
    {"insert_select_copy_with_bound_date",
     {},
     "INSERT INTO ZANTO_FIN.TITULO (SEQUENCIAL, NUMERO, DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA) SELECT ?1, "
     "NUMERO || '/2', ?2, "
     "VALOR, CODIGO_EMPRESA FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = ?3",
     {std::string("20"), std::string("15/04/2024"), std::string("1")},
     {"20|A-1/2|15/04/2024|100.5"},
     nullptr,
     "SELECT SEQUENCIAL, NUMERO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), VALOR FROM ZANTO_FIN.TITULO WHERE "
     "SEQUENCIAL = 20"},

    // SQLite errors with Oracle codes
    {"unique_violation",
     {},
     "INSERT INTO ZANTO.EMPRESA VALUES (1, 'Outra')",
     {},
     {},
     "ORA-00001: unique constraint violated"},
    {"not_null_violation",
     {},
     "INSERT INTO ZANTO.EMPRESA (CODIGO_EMPRESA) VALUES (5)",
     {},
     {},
     "ORA-01400: cannot insert NULL"},
    {"empty_text_stored_is_null", {}, "INSERT INTO ZANTO.EMPRESA VALUES (5, '')", {}, {}, "ORA-01400"},

    // refused constructs
    {"outer_join_plus_refused",
     {},
     "SELECT 1 FROM ZANTO.EMPRESA E, ZANTO_FIN.TITULO T WHERE E.CODIGO_EMPRESA = T.CODIGO_EMPRESA(+)",
     {},
     {},
     "(+) outer join"},
    {"connect_by_refused", {}, "SELECT 1 FROM DUAL CONNECT BY LEVEL <= 3", {}, {}, "CONNECT BY"},
    {"merge_refused",
     {},
     "MERGE INTO ZANTO.EMPRESA E USING DUAL ON (1 = 1) WHEN MATCHED THEN UPDATE SET RAZAO_SOCIAL = 'x'",
     {},
     {},
     "MERGE"},
    {"declare_refused", {}, "DECLARE X NUMBER; BEGIN NULL; END;", {}, {}, "DECLARE"},
    {"select_into_refused", {}, "BEGIN SELECT 1 INTO X FROM DUAL; END;", {}, {}, "SELECT INTO"},
    {"rownum_in_or_refused", {}, "SELECT 1 FROM DUAL WHERE ROWNUM = 1 OR 1 = 1", {}, {}, "ROWNUM"},
    {"second_statement_refused",
     {},
     "DELETE ZANTO.EMPRESA WHERE CODIGO_EMPRESA = 1; DELETE ZANTO.EMPRESA",
     {},
     {},
     "ORA-00933: SQL command not properly ended"},
    {"trailing_semicolon_accepted", {}, "SELECT 1 N FROM DUAL;", {}, {"1"}},

    // found in review
    {"concat_binds_as_loosely_as_plus_and_minus",
     {},
     "SELECT 1 + 2 || 3, 2 || 3 * 4, 1 - 2 || 3, -1 || 2, 10 - -?1, ?1 || ?2 FROM DUAL",
     {1LL, std::string("b")},
     {"33|212|-13|-12|11|1b"}},
    {"null_in_in_lists_and_empty_strings",
     {},
     "SELECT (SELECT COUNT(*) FROM DUAL WHERE 1 NOT IN (2, NULL)), (SELECT COUNT(*) FROM DUAL WHERE 1 IN (1, "
     "'')), "
     "(SELECT COUNT(*) FROM DUAL WHERE '' = ''), CASE NULL WHEN NULL THEN 1 ELSE 0 END, DECODE('', NULL, "
     "'a', 'b'), "
     "LENGTH(''), REPLACE('abc', 'b', '') FROM DUAL",
     {},
     {"0|1|0|0|a|NULL|ac"}},
    {"round_trunc_mod_with_negatives",
     {},
     "SELECT ROUND(1250, -2), ROUND(-1250, -2), TRUNC(-1299, -2), ROUND(-0.5), MOD(7, -3), MOD(-7.5, 2) FROM "
     "DUAL",
     {},
     {"1300|-1300|-1200|-1|1|-1.5"}},
    {"round_of_dates_and_times_of_day",
     {},
     "SELECT TO_CHAR(ROUND(TO_DATE('15/03/2024 12:00', 'DD/MM/YYYY HH24:MI')), 'DD/MM'), "
     "TO_CHAR(ROUND(TO_DATE('16/03/2024', 'DD/MM/YYYY'), 'MM'), 'DD/MM'), "
     "TO_CHAR(TO_DATE('15/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS'), "
     "TO_CHAR(TRUNC(SYSDATE) + 7/24 + 5/1440 + 3/86400, 'HH12:MI:SS AM') FROM DUAL",
     {},
     {"16/03|01/04|23:59:59|07:05:03 AM"}},
    {"reserved_words_as_column_names",
     {"CREATE TABLE ZANTO.T_R (DATA DATE, NOME VARCHAR2(10), VALOR NUMBER, \"USER\" VARCHAR2(10), KEY "
      "NUMBER)",
      "INSERT INTO ZANTO.T_R (DATA, NOME, VALOR, \"USER\", KEY) VALUES (SYSDATE, 'n', 3, 'u', 4)"},
     "SELECT T.DATA, NOME, T.VALOR, \"USER\", USER, KEY FROM ZANTO.T_R T",
     {},
     {"45366.4375|n|3|u|ZANTO|4"}},
    {"union_all_ordered_by_position_puts_nulls_last",
     {},
     "SELECT NUMERO, VALOR FROM ZANTO_FIN.TITULO UNION ALL SELECT 'Z', 150 FROM DUAL ORDER BY 2 DESC, 1",
     {},
     {"NULL|NULL", "B-2|200", "Z|150", "A-1|100.5"}},
    {"unterminated_comment", {}, "SELECT 1 FROM DUAL /* x", {}, {}, "ORA-01742"},
    {"placeholder_number_too_large", {}, "SELECT ?99999999999 FROM DUAL", {}, {}, "ORA-01036"},
};

// Joins the fixture to the case table, so every row gets its own fresh connection.
class DialectTable : public Dialect, public ::testing::WithParamInterface<Case> {};

// Runs one case. An exception is accepted only when the case names an error, and that error must
// appear in the message. After an expected error, the connection must still answer a simple query.
// Without an error, the rows and, when given, the column names must match the case.
TEST_P(DialectTable, GivesWhatOracleGives) {
    const Case& c = GetParam();
    // A setup statement that throws is not caught here. gtest then reports the exception as a
    // failure of the case.
    for (const char* s : c.setup)
        Oracle(db, s);
    Result r;
    try {
        r = Oracle(db, c.sql, c.params);
        // The check runs inside the same try, so an error raised by the check is treated like one
        // from sql itself.
        if (c.check) r = Oracle(db, c.check);
    } catch (const Exception& e) {
        // The failure message shows the first translated step, to show what SQLite was actually
        // given.
        ASSERT_NE(c.error, nullptr) << "unexpected error: " << e.what() << "\n"
                                    << Translate(c.sql, db)->steps[0].sql;
        // A substring match, so a case can name just the ORA code or just a phrase such as
        // "CONNECT BY".
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        // Confirms that the failing statement was finalized and left no statement open, so the
        // connection still answers.
        EXPECT_NO_THROW(Oracle(db, "SELECT 1 FROM DUAL")) << "the connection must stay usable";
        return;
    }
    ASSERT_EQ(c.error, nullptr) << "expected an error containing " << c.error;
    // On a mismatch, the message shows the last step of the statement whose rows were compared:
    // the check when there is one, otherwise sql.
    EXPECT_EQ(r.rows, c.rows) << Translate(c.check ? c.check : c.sql, db)->steps.back().sql;
    // Column names are compared only for cases that give them, joined by '|' exactly as the rows
    // are.
    if (c.cols) {
        std::string cols;
        for (std::size_t i = 0; i < r.cols.size(); ++i)
            cols += (i ? "|" : "") + r.cols[i];
        EXPECT_EQ(cols, c.cols);
    }
}

// Each test is named after its case. gtest accepts only letters, digits and underscores in such
// names, and they must be unique, which every case name in the table keeps.
INSTANTIATE_TEST_SUITE_P(Rules, DialectTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// ---- beyond single statements ---------------------------------------------------

TEST_F(Dialect, DeeplyNestedExpressionIsAnErrorNotAStackOverflow) {
    // 100000 nested parentheses must end in EDatabaseError rather than a crashed process. The
    // 50-deep query at the end shows that ordinary nesting still works, so the depth limit lies
    // somewhere between the two.
    std::string sql = "SELECT " + std::string(100000, '(') + "1" + std::string(100000, ')') + " FROM DUAL";
    EXPECT_THROW(Oracle(db, sql), EDatabaseError);
    std::string minus = "SELECT ";
    // The same depth check for a chain of unary minus signs, each separated by a space so that no
    // "--" comment is formed.
    for (int i = 0; i < 100000; ++i)
        minus += "- ";
    minus += "1 FROM DUAL";
    EXPECT_THROW(Oracle(db, minus), EDatabaseError);
    std::string nots = "SELECT 1 FROM DUAL WHERE ";
    // The same depth check for a chain of NOTs in a condition.
    for (int i = 0; i < 100000; ++i)
        nots += "NOT ";
    nots += "1 = 1";
    EXPECT_THROW(Oracle(db, nots), EDatabaseError);
    EXPECT_EQ(Oracle(db, "SELECT " + std::string(50, '(') + "1" + std::string(50, ')') + " FROM DUAL").rows,
              std::vector<std::string>{"1"});
}

TEST_F(Dialect, CachedTranslationIsSharedByText) {
    // Identical text on the same connection returns the same translation object. Changing only ?1
    // to ?2 gives a different text and therefore a different object.
    auto a = Translate("SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE VALOR = ?1", db);
    auto b = Translate("SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE VALOR = ?1", db);
    auto c = Translate("SELECT NUMERO FROM ZANTO_FIN.TITULO WHERE VALOR = ?2", db);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
}

TEST_F(Dialect, TranslationWithoutSchemaIsMadeAgainWithOne) {
    const char* sql = "SELECT 1 FROM ZANTO_FIN.TITULO WHERE VALOR = ?1";
    // Without a connection the translation cannot look up VALOR's declared type. The placeholder
    // is then left without a hint, or with Unknown.
    auto blind = Translate(sql, nullptr);
    EXPECT_TRUE(blind->steps[0].hints.empty() || blind->steps[0].hints[0] == ParamHint::Unknown);
    // With the connection, the same text is translated again instead of reusing the schema-blind
    // entry. The third call shows that this schema-aware translation is then the one kept in the
    // cache.
    auto seen = Translate(sql, db);
    ASSERT_EQ(seen->steps[0].hints.size(), 1u);
    EXPECT_EQ(seen->steps[0].hints[0], ParamHint::Number);
    EXPECT_EQ(Translate(sql, db).get(), seen.get());
}

TEST_F(Dialect, HintsNameTheKindOfEachPlaceholder) {
    // Each placeholder takes its kind from what it is compared with. ?1 against a date column is a
    // Date, and both BETWEEN bounds on VALOR are Numbers. ?4 against NUMERO is Text. ?5 = ?5 has
    // nothing typed on either side, so it is Unknown.
    auto t = Translate(
        "SELECT 1 FROM ZANTO_FIN.TITULO T WHERE T.DATA_VENCIMENTO >= ?1 AND VALOR BETWEEN ?2 AND ?3 "
        "AND NUMERO = ?4 AND ?5 = ?5",
        db);
    ASSERT_EQ(t->steps.size(), 1u);
    std::vector<ParamHint> want = {ParamHint::Date, ParamHint::Number, ParamHint::Number, ParamHint::Text,
                                   ParamHint::Unknown};
    auto got = t->steps[0].hints;
    // Pads the hints with Unknown, so a translation that leaves out trailing Unknown hints still
    // compares equal. This is the same rule Bind applies to missing hints.
    got.resize(want.size(), ParamHint::Unknown);
    EXPECT_EQ(got, want);
}

TEST_F(Dialect, DateColumnsAreTheObviousDates) {
    auto t =
        Translate("SELECT SYSDATE, 1, TO_DATE('01/01/2024'), ADD_MONTHS(SYSDATE, 1), LAST_DAY(SYSDATE), "
                  "TRUNC(SYSDATE), "
                  "DATA_VENCIMENTO, NVL(DATA_VENCIMENTO, SYSDATE), DATA_VENCIMENTO + 1, TO_CHAR(SYSDATE), "
                  "DATA_VENCIMENTO - SYSDATE FROM ZANTO_FIN.TITULO",
                  db);
    EXPECT_TRUE(t->isQuery);
    // Indices of the select list that hold dates: SYSDATE 0, TO_DATE 2, ADD_MONTHS 3, LAST_DAY 4,
    // TRUNC 5, the date column 6, NVL of dates 7 and date + 1 at 8. The literal 1, TO_CHAR and the
    // difference of two dates (a number of days) are left out.
    EXPECT_EQ(t->dateColumns, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8}));
    auto wrapped = Translate("SELECT * FROM (SELECT 1 A, SYSDATE B FROM DUAL) WHERE A = 1", db);
    // A date column is still seen through a subquery: B, at index 1, comes from SYSDATE.
    EXPECT_EQ(wrapped->dateColumns, (std::vector<int>{1}));
    auto star = Translate("SELECT T.*, SYSDATE FROM ZANTO_FIN.TITULO T", db);
    // T.* expands to the table's five columns, with DATA_VENCIMENTO third (index 2). The SYSDATE
    // after them lands at index 5.
    EXPECT_EQ(star->dateColumns, (std::vector<int>{2, 5}));
}

TEST_F(Dialect, BlockBecomesOneStepPerStatement) {
    // Each statement inside BEGIN ... END becomes one step, and the block itself adds no step.
    // COMMIT and ROLLBACK become control steps, and NULL becomes Nothing. A block is never a
    // query, and SET ROLE translates to a lone Nothing step.
    auto t = Translate(
        "BEGIN\n  INSERT INTO ZANTO.EMPRESA VALUES (9, 'x');\n  COMMIT;\n  NULL;\n  ROLLBACK;\nEND;", db);
    ASSERT_EQ(t->steps.size(), 4u);
    EXPECT_EQ(t->steps[0].kind, Step::Kind::Sql);
    EXPECT_EQ(t->steps[1].kind, Step::Kind::Commit);
    EXPECT_EQ(t->steps[2].kind, Step::Kind::Nothing);
    EXPECT_EQ(t->steps[3].kind, Step::Kind::Rollback);
    EXPECT_FALSE(t->isQuery);
    EXPECT_EQ(Translate("SET ROLE ZANTO_USER IDENTIFIED BY x", db)->steps[0].kind, Step::Kind::Nothing);
}

TEST_F(Dialect, NextvalIsNotGivenBackByRollback) {
    // A raw BEGIN opens the transaction directly, bypassing the translation. The two draws give 10
    // and 11, and the rollback undoes the stored counter. The next draw still gives 12, because
    // this connection's in-memory mark was not rolled back.
    Exec("BEGIN");
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL").rows,
              std::vector<std::string>{"10"});
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL").rows,
              std::vector<std::string>{"11"});
    Exec("ROLLBACK");
    // Even before the flush, this connection goes on from its high-water mark.
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL").rows,
              std::vector<std::string>{"12"});

    Exec("BEGIN");
    // This draw gives 13 inside a transaction that is rolled back. The explicit flush then writes
    // 13 as the stored LAST_VALUE, so a fresh reader of the stored row would go on from 14.
    Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL");
    Exec("ROLLBACK");
    FlushSequences(db);
    // The stored mark is what another connection would start from.
    EXPECT_EQ(Oracle(db, "SELECT LAST_VALUE FROM main.ORA_SEQUENCE WHERE NAME = 'ZANTO_FIN.SQ_TITULO'").rows,
              std::vector<std::string>{"13"});
}

TEST_F(Dialect, NextvalInsideFailedInsertIsNotReused) {
    // The insert draws 10 and then fails on the NOT NULL name column. After the flush the next
    // draw is 11, so the value taken by the failed statement is not handed out again.
    EXPECT_THROW(
        Oracle(db, "INSERT INTO ZANTO.EMPRESA (CODIGO_EMPRESA) VALUES (ZANTO_FIN.SQ_TITULO.NEXTVAL)"),
        EDatabaseError);
    FlushSequences(db);
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL").rows,
              std::vector<std::string>{"11"});
}

TEST_F(Dialect, CreateSequenceKeepsAnExistingCounter) {
    // The first draw takes 10. Creating the same sequence again, named in lower case and with the
    // same start, leaves its counter alone, so the next draw is 11 rather than 10.
    Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL");
    CreateSequence(db, "zanto_fin.sq_titulo", 10);
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL").rows,
              std::vector<std::string>{"11"});
}

TEST_F(Dialect, CommitStepInsideBlockCommitsTheOpenTransaction) {
    // The raw BEGIN opens a transaction, and the plain insert of 3 runs inside it. The block's
    // COMMIT step then commits everything open, so the insert of 3 is committed along with 4.
    Exec("BEGIN");
    Oracle(db, "INSERT INTO ZANTO.EMPRESA VALUES (3, 'Gama')");
    Oracle(db, "BEGIN INSERT INTO ZANTO.EMPRESA VALUES (4, 'Delta'); COMMIT; END;");
    EXPECT_TRUE(sqlite3_get_autocommit(db))
        << "the translated COMMIT step ends the transaction it runs in (the statement layer runs it only "
           "for a block that began its own)";
    // With nothing left open this ROLLBACK only returns an error, which is ignored. Both inserts
    // survive: 2 seed rows + 2 = 4.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(Oracle(db, "SELECT COUNT(*) FROM ZANTO.EMPRESA").rows, std::vector<std::string>{"4"});
}

TEST_F(Dialect, RoutineRegisteredLaterIsCalledNotReadAsColumn) {
    const char* sql = "SELECT ZANTO.PKG_NOVO.VALOR V FROM DUAL";
    // Before registration the dotted name is nothing, so the statement fails. After registration
    // the same text must run the routine, which shows that the failed attempt left no translation
    // behind that reads the name as a column.
    EXPECT_THROW(Oracle(db, sql), EDatabaseError);
    RegisterRoutine(db, "ZANTO.PKG_NOVO.VALOR", 0, Empresa, db);
    EXPECT_TRUE(IsRoutine("zanto.pkg_novo.valor"));
    EXPECT_EQ(Oracle(db, sql).rows, std::vector<std::string>{"0"});
    // The SQLite function name is the dotted name in upper case, with each dot replaced by a
    // double underscore.
    EXPECT_EQ(MangledRoutineName("zanto.pkg_novo.valor"), "ZANTO__PKG_NOVO__VALOR");
}

TEST_F(Dialect, SessionIsPerConnection) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &other), SQLITE_OK);
    // Installing twice on the same connection must change nothing, and the second connection then
    // gets a session of its own.
    InstallDialect(other);
    InstallDialect(other); // idempotent
    // Only this connection's session changes. The other connection keeps the default user ZANTO,
    // and USER and UID are read from the session even inside a subquery.
    SessionOf(db).user = "MARIA";
    SessionOf(db).uid = 7;
    EXPECT_EQ(Oracle(db, "SELECT USER, UID FROM (SELECT 1 FROM DUAL)").rows,
              std::vector<std::string>{"MARIA|7"});
    EXPECT_EQ(SessionOf(other).user, "ZANTO");
    sqlite3_close(other);
}

// ROUND, TRUNC and the number models against exact decimal arithmetic on the
// value's text, at magnitudes 1 to 1e13, 0 to 6 decimals, on a half and just
// either side of it. A text a double cannot hold is no case.
TEST(DialectRounding, ExactAtEveryMagnitude) {
    // Checks ROUND, TRUNC and TO_CHAR against exact decimal arithmetic. The digit strings pi and e
    // supply varied integer and fraction digits.
    const std::string pi = "31415926535897932";
    const std::string e = "718281";
    // Powers of ten up to 1e19, which still fits in unsigned long long. The largest divisor used
    // below is far smaller.
    unsigned long long pow10[20] = {1};
    for (int i = 1; i < 20; ++i)
        pow10[i] = pow10[i - 1] * 10;
    int cases = 0;
    // For each k from 0 to 13, there are two integer parts: "5" followed by k zeros (5 up to
    // 5e13), and the first k + 1 digits of pi.
    for (int k = 0; k <= 13; ++k) {
        for (const std::string& integer : {"5" + std::string(static_cast<std::size_t>(k), '0'),
                                           pi.substr(0, static_cast<std::size_t>(k) + 1)}) {
            for (int d = 0; d <= 6; ++d) {
                // The tails put the digit after position d exactly on a half ("5"), just below it
                // ("49", "4999"), just above it ("51", "5001"), or far from it ("1", "9").
                for (const char* tail : {"5", "49", "4999", "51", "5001", "1", "9"}) {
                    // d digits of e come first, then the tail. So the tail always starts at the
                    // first dropped digit. For example, d = 2 with tail "49" gives the fraction
                    // "7149", whose rounding at two places depends on 49.
                    const std::string fraction = e.substr(0, static_cast<std::size_t>(d)) + tail;
                    const std::string text = integer + "." + fraction;
                    const double v = std::strtod(text.c_str(), nullptr);
                    char shortest[64];
                    auto written =
                        std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::fixed);
                    // to_chars in fixed form with no precision writes the shortest text that reads
                    // back as v. A text that comes out differently is not what the double holds,
                    // and is skipped. Because of this, every text kept has at most 17 significant
                    // digits, and its digit string always fits the stoull below.
                    if (std::string(shortest, written.ptr) != text) continue;
                    ++cases;
                    // Exact: the text's digits as an integer, cut at d decimals.
                    const unsigned long long n = std::stoull(integer + fraction);
                    // unit is 10 raised to the number of fraction digits past d. Rounding adds 1
                    // when twice the remainder reaches unit, which is half away from zero on a
                    // positive value. For example, text 5.75 with d = 1 gives n = 575, unit = 10,
                    // cut = 57 and remainder 5; since 2 * 5 >= 10, the result is 58, that is 5.8.
                    const unsigned long long unit = pow10[fraction.size() - static_cast<std::size_t>(d)];
                    const unsigned long long cut = n / unit;
                    const unsigned long long rounded = cut + (2 * (n % unit) >= unit ? 1 : 0);
                    // Puts the decimal point d places from the right, with zero padding: q = 5
                    // with d = 2 becomes "005", then "0.05". The point character is a parameter so
                    // that the same digits can serve as the expected TO_CHAR text with ','.
                    auto asText = [&](unsigned long long q, char point) {
                        std::string s = std::to_string(q);
                        if (d == 0) return s;
                        if (s.size() <= static_cast<std::size_t>(d))
                            s.insert(0, static_cast<std::size_t>(d) + 1 - s.size(), '0');
                        s.insert(s.size() - static_cast<std::size_t>(d), 1, point);
                        return s;
                    };
                    // The expected values are the doubles nearest to the exact decimal results,
                    // and they are compared with exact equality. Results that are one unit off in
                    // the last bit therefore fail.
                    const double round = std::strtod(asText(rounded, '.').c_str(), nullptr);
                    const double trunc = std::strtod(asText(cut, '.').c_str(), nullptr);
                    EXPECT_EQ(dialect::RoundHalfAway(v, d), round) << "ROUND(" << text << ", " << d << ")";
                    // Negating the input must negate the result exactly, so the rounding is
                    // symmetric about zero, for example ROUND(-2.5) = -3.
                    EXPECT_EQ(dialect::RoundHalfAway(-v, d), -round) << "ROUND(-" << text << ", " << d << ")";
                    EXPECT_EQ(dialect::TruncDigits(v, d), trunc) << "TRUNC(" << text << ", " << d << ")";
                    EXPECT_EQ(dialect::TruncDigits(-v, d), -trunc) << "TRUNC(-" << text << ", " << d << ")";
                    // Sixteen 9s and a final 0 give enough integer digits for 5e13. D followed by
                    // d zeros asks for exactly d decimals, and FM removes the padding. With empty
                    // options, the expected text uses ',' as its decimal character.
                    const std::string model =
                        "FM9999999999999990" + (d ? "D" + std::string(static_cast<std::size_t>(d), '0') : "");
                    EXPECT_EQ(dialect::FormatNumber(v, model, {}), asText(rounded, ','))
                        << "TO_CHAR(" << text << ", '" << model << "')";
                    EXPECT_EQ(dialect::FormatNumber(-v, model, {}), "-" + asText(rounded, ','))
                        << "TO_CHAR(-" << text << ", '" << model << "')";
                }
            }
        }
    }
    // A slip in the text test above would leave the table empty.
    EXPECT_NE(cases, 0);
}

TEST_F(Dialect, RaiseSqliteErrorMapsCodesAndKeepsText) {
    sqlite3_stmt* st = nullptr;
    // Preparing against a missing table fails. sqlite3_prepare_v2 leaves the statement null, and
    // rc holds the error code that RaiseSqliteError maps.
    int rc = sqlite3_prepare_v2(db, "SELECT * FROM NADA", -1, &st, nullptr);
    try {
        RaiseSqliteError(db, rc);
        FAIL();
    } catch (const EDatabaseError& e) {
        // The SQLite error maps to ORA-00942, and SQLite's own text is kept after the Oracle
        // message, in parentheses.
        EXPECT_EQ(e.oraCode(), 942);
        EXPECT_EQ(std::string(e.what()), "ORA-00942: table or view does not exist (no such table: NADA)");
    }
}

// ---- the function table ---------------------------------------------------------

// One call at least of every Oracle name and every helper the table lists,
// with what Oracle gives; run in order on one connection (the sequences).
struct FunctionCall {
    const char* sql;
    std::vector<std::string> rows;
};

// The calls run in this order on one connection. The ordering matters for sequences: NEXTVAL gives
// 10 and the CURRVAL that follows also gives 10, and SQ_F is created, drawn (5) and dropped in
// turn. In the window row, RANK over the companies 1, 2, 1 gives 1, 3, 1, DENSE_RANK gives 1, 2,
// 1, and NTILE(2) over three rows gives 1, 1, 2.
const FunctionCall kFunctionCalls[] = {
    {"SELECT NVL(NULL, 2), NVL2(1, 'a', 'b'), DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL",
     {"2|a|dois"}},
    {"SELECT CONCAT('a', 'b') || NULL || 'c', 7 / 2 FROM DUAL", {"abc|3.5"}},
    {"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI'), TO_CHAR(SYSTIMESTAMP, 'DD') || TO_CHAR(CURRENT_DATE, "
     "'MM') "
     "|| TO_CHAR(CURRENT_TIMESTAMP, 'YY') || TO_CHAR(LOCALTIMESTAMP, 'HH24') FROM DUAL",
     {"15/03/2024 10:30|15032410"}},
    {"SELECT USER, UID, SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA'), CASE WHEN USERENV('SESSIONID') > 0 THEN 1 "
     "END "
     "FROM DUAL",
     {"ZANTO|1|ZANTO|1"}},
    {"SELECT TRUNC(2.78, 1), ROUND(-2.5), TO_CHAR(TRUNC(TO_DATE('15/03/2024 10:30', 'DD/MM/YYYY HH24:MI'), "
     "'MM')), TO_CHAR(ROUND(TO_DATE('15/03/2024 12:00', 'DD/MM/YYYY HH24:MI'))) FROM DUAL",
     {"2.7|-3|01/03/2024|16/03/2024"}},
    // A text of unknown kind: the run-time choice between date and number.
    {"SELECT TRUNC(NVL(NULL, '2,75')), ROUND(NVL(NULL, '2,5')), TO_CHAR(NVL(NULL, 'x')) FROM DUAL",
     {"2|3|x"}},
    {"SELECT TO_CHAR(1234.5, 'FM9G990D00'), TO_NUMBER('1.234,5', '9G999D9'), "
     "TO_CHAR(TO_DATE('2024-02-29', 'YYYY-MM-DD'), 'DD/MM/YYYY') FROM DUAL",
     {"1.234,50|1234.5|29/02/2024"}},
    {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024'), 1)), TO_CHAR(LAST_DAY(TO_DATE('10/02/2023'))), "
     "MONTHS_BETWEEN(TO_DATE('31/03/2024'), TO_DATE('29/02/2024')), EXTRACT(YEAR FROM TO_DATE('15/03/2024')) "
     "FROM DUAL",
     {"29/02/2024|28/02/2023|1|2024"}},
    {"SELECT LPAD('7', 3, '0'), RPAD('ab', 4, '*'), SUBSTR('abcdef', -3, 2), INSTR('banana', 'an', 1, 2) "
     "FROM DUAL",
     {"007|ab**|de|4"}},
    {"SELECT UPPER('ção'), LOWER('ABC'), INITCAP('joão da silva'), LENGTH('ação') FROM DUAL",
     {"ÇÃO|abc|João Da Silva|4"}},
    {"SELECT LTRIM('xxa', 'x'), RTRIM('a  ') || '|', TRIM(LEADING '0' FROM '007'), REPLACE('a-b-c', '-'), "
     "TRANSLATE('a-b', '-', '_'), CHR(65), ASCII('A') FROM DUAL",
     {"a|a||7|abc|a_b|A|65"}},
    {"SELECT ABS(-2), FLOOR(-1.5), CEIL(1.2), SIGN(-3), SQRT(16), MOD(7, 3), POWER(2, 10), BITAND(6, 3) FROM "
     "DUAL",
     {"2|-2|2|-1|4|1|1024|2"}},
    {"SELECT REGEXP_REPLACE('a1b2', '[0-9]', '#'), REGEXP_SUBSTR('ab12cd', '[0-9]+'), REGEXP_INSTR('ab12', "
     "'[0-9]') FROM DUAL WHERE REGEXP_LIKE('abc', '^a')",
     {"a#b#|12|3"}},
    {"SELECT GREATEST(1, 3, 2), LEAST('b', 'a'), COALESCE(NULL, NULL, 3), NULLIF(1, 1) FROM DUAL",
     {"3|a|3|NULL"}},
    {"SELECT CAST('12' AS NUMBER) + 1, CAST(5 AS VARCHAR2(3)) FROM DUAL", {"13|5"}},
    {"SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL", {"10"}},
    {"SELECT ZANTO_FIN.SQ_TITULO.CURRVAL FROM DUAL", {"10"}},
    {"CREATE SEQUENCE ZANTO.SQ_F START WITH 5", {}},
    {"SELECT ZANTO.SQ_F.NEXTVAL FROM DUAL", {"5"}},
    {"DROP SEQUENCE ZANTO.SQ_F", {}},
    {"SELECT COUNT(*), SUM(VALOR), AVG(SEQUENCIAL), MIN(NUMERO), MAX(VALOR) FROM ZANTO_FIN.TITULO",
     {"3|300.5|2|A-1|200"}},
    {"SELECT WM_CONCAT(NUMERO) FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 1", {"A-1"}},
    {"SELECT ROW_NUMBER() OVER (ORDER BY SEQUENCIAL), RANK() OVER (ORDER BY CODIGO_EMPRESA), DENSE_RANK() "
     "OVER "
     "(ORDER BY CODIGO_EMPRESA), NTILE(2) OVER (ORDER BY SEQUENCIAL) FROM ZANTO_FIN.TITULO ORDER BY "
     "SEQUENCIAL",
     {"1|1|1|1", "2|3|2|1", "3|1|1|2"}},
    {"SELECT LAG(SEQUENCIAL) OVER (ORDER BY SEQUENCIAL), LEAD(SEQUENCIAL, 1, 0) OVER (ORDER BY SEQUENCIAL), "
     "FIRST_VALUE(SEQUENCIAL) OVER (ORDER BY SEQUENCIAL), LAST_VALUE(SEQUENCIAL) OVER (ORDER BY SEQUENCIAL "
     "ROWS "
     "BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) FROM ZANTO_FIN.TITULO ORDER BY SEQUENCIAL",
     {"NULL|2|1|3", "1|3|1|3", "2|0|1|3"}},
};

// `word` as a name of its own in `text`: not inside a longer name.
bool HasWord(std::string_view text, std::string_view word) {
    // A name character is a letter, a digit or an underscore.
    auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // Every occurrence is tried, moving on one character at a time, so one that sits inside a
    // longer name does not hide a later standalone one. For example, NVL inside "NVL2(" is
    // rejected because the next character is '2', and a later "NVL(" still counts. The match is
    // case-sensitive.
    for (std::size_t p = text.find(word); p != std::string_view::npos; p = text.find(word, p + 1)) {
        std::size_t end = p + word.size();
        if ((p == 0 || !isName(text[p - 1])) && (end == text.size() || !isName(text[end]))) return true;
    }
    return false;
}

// Collects the Oracle text of every call and every translated step. It then checks two things:
// that each Oracle name the function table lists occurs as a word in the calls, and that each
// function with an implementation has its SQLite name written out somewhere in the translations.
TEST_F(Dialect, EveryFunctionOfTheTableIsParsedAndRuns) {
    std::string oracleText, written;
    for (const FunctionCall& c : kFunctionCalls) {
        oracleText += std::string(c.sql) + "\n";
        // All steps are gathered, so names written in any step of a translation count.
        for (const Step& step : Translate(c.sql, db)->steps)
            written += step.sql + "\n";
        try {
            // A failing call is recorded, and the loop moves on to the next one. The coverage
            // checks below still run over every call.
            EXPECT_EQ(Oracle(db, c.sql).rows, c.rows) << c.sql << "\n" << Translate(c.sql, db)->steps[0].sql;
        } catch (const Exception& e) {
            ADD_FAILURE() << c.sql << ": " << e.what();
        }
    }
    for (const dialect::OracleFunction* f = dialect::OracleFunctionsBegin();
         f != dialect::OracleFunctionsEnd(); ++f) {
        // One table entry can list several Oracle names separated by spaces. Each one must have a
        // call of its own.
        std::string_view names = f->names;
        while (!names.empty()) {
            // For the last name, find returns npos, and substr then takes the rest of the text.
            std::string_view name = names.substr(0, names.find(' '));
            EXPECT_TRUE(HasWord(oracleText, name)) << name << " has no call among the cases";
            // The last name has no space after it, so removing size + 1 characters would go past
            // the end. std::min stops at the end instead.
            names.remove_prefix(std::min(names.size(), name.size() + 1));
        }
        if (f->impl) {
            EXPECT_TRUE(HasWord(written, f->sqlite)) << f->sqlite << " is never written out";
        }
    }
}

TEST_F(Dialect, WrongArgumentCountIsRefusedWhenParsed) {
    // Even where no row would ever call the function.
    for (const char* sql :
         {"SELECT NVL(1) FROM DUAL WHERE 1 = 0", "SELECT SUBSTR('a', 1, 2, 3) FROM DUAL",
          "SELECT TO_CHAR() FROM DUAL", "SELECT ROW_NUMBER(1) OVER (ORDER BY 1) FROM DUAL"}) {
        try {
            Translate(sql, db);
            ADD_FAILURE() << sql << " was accepted";
        } catch (const EDatabaseError& e) {
            // A wrong argument count is refused with ORA-00909 while translating, even when WHERE
            // 1 = 0 means no row would ever call the function.
            EXPECT_EQ(e.oraCode(), 909) << sql << ": " << e.what();
        }
    }
}

// ---- schemas sharing one database ------------------------------------------------

struct Mapping {
    const char* sqlite;
    const char* mapped;
};

// Each pair is a raw statement and its rewrite. A schema outside the shared set is left as
// written. A table of a shared schema becomes a quoted name in the shared database, made of the
// schema, a double underscore and the table. Text inside string literals and comments is never
// touched. An unqualified table after ON in CREATE INDEX takes the index's schema, and each
// statement of a list is mapped separately.
const Mapping kMappings[] = {
    {"SELECT F.RAZAO_SOCIAL FROM zanto_mat.fornecedor F",
     "SELECT F.RAZAO_SOCIAL FROM ZANTO_MISC.\"ZANTO_MAT__fornecedor\" F"},
    {"CREATE INDEX ZANTO_PEC.IX_A ON ACERTO (DATA_ACERTO)",
     "CREATE INDEX ZANTO_MISC.\"ZANTO_PEC__IX_A\" ON \"ZANTO_PEC__ACERTO\" (DATA_ACERTO)"},
    {"CREATE UNIQUE INDEX ZANTO_PEC.IX_B ON ACERTO (A); CREATE INDEX ZANTO_FIN.IX_C ON TITULO (A)",
     "CREATE UNIQUE INDEX ZANTO_MISC.\"ZANTO_PEC__IX_B\" ON \"ZANTO_PEC__ACERTO\" (A); CREATE INDEX "
     "ZANTO_FIN.IX_C ON TITULO (A)"},
    // ON of a foreign key is no index's table.
    {"CREATE TABLE ZANTO_MAT.T (A NUMBER REFERENCES P (Q) ON DELETE CASCADE)",
     "CREATE TABLE ZANTO_MISC.\"ZANTO_MAT__T\" (A NUMBER REFERENCES P (Q) ON DELETE CASCADE)"},
    {"SELECT 'ZANTO_MAT.X', \"ZANTO_MAT\".\"Qu\"\"oted\" FROM DUAL -- ZANTO_RH.Y",
     "SELECT 'ZANTO_MAT.X', ZANTO_MISC.\"ZANTO_MAT__Qu\"\"oted\" FROM DUAL -- ZANTO_RH.Y"},
    {"SELECT ZANTO_FIN.TITULO.VALOR, ZANTO_MAT.T.C FROM ZANTO_FIN.TITULO, ZANTO_MAT.T",
     "SELECT ZANTO_FIN.TITULO.VALOR, ZANTO_MISC.\"ZANTO_MAT__T\".C FROM ZANTO_FIN.TITULO, "
     "ZANTO_MISC.\"ZANTO_MAT__T\""},
    {"SELECT NUMERO FROM ZANTO_FIN.TITULO", "SELECT NUMERO FROM ZANTO_FIN.TITULO"},
};

// A pure text function, checked without any connection.
TEST(SharedSchemaNames, RawStatementsAreRewrittenForTheSharedDatabase) {
    for (const Mapping& m : kMappings)
        EXPECT_EQ(MapSharedSchemas(m.sqlite), m.mapped) << m.sqlite;
}

TEST_F(Dialect, TablesOfASharedSchemaAreCreatedReadAndHintedThroughTheSharedDatabase) {
    // The shared database has to be attached for the Oracle statements on its schemas to resolve.
    Exec("ATTACH ':memory:' AS ZANTO_MISC");
    Oracle(db, "CREATE TABLE ZANTO_PEC.T_H (DATA DATE, VALOR NUMBER)");
    // The date text is converted because the shared table's DATA column is hinted Date, while 2LL
    // is bound as an integer. The last check then reads the row under its stored, prefixed name in
    // the shared database.
    Oracle(db, "INSERT INTO ZANTO_PEC.T_H (DATA, VALOR) VALUES (?1, ?2)", {std::string("15/03/2024"), 2LL});
    auto tr = Translate("SELECT VALOR FROM ZANTO_PEC.T_H H WHERE DATA = ?1", db);
    ASSERT_FALSE(tr->steps[0].hints.empty());
    EXPECT_EQ(tr->steps[0].hints[0], ParamHint::Date) << "the column's kind is read from the shared database";
    EXPECT_EQ(Oracle(db, "SELECT T_H.VALOR, ZANTO_PEC.T_H.VALOR FROM ZANTO_PEC.T_H WHERE DATA = ?1",
                     {std::string("15/03/2024")})
                  .rows,
              std::vector<std::string>{"2|2"});
    EXPECT_EQ(Oracle(db, "SELECT COUNT(*) FROM ZANTO_MISC.ZANTO_PEC__T_H").rows,
              std::vector<std::string>{"1"});
}

// A list formats every row with the same few models, so parsed models are
// kept by their text: the text alone is the key (the case of a date model's
// words is the case of what it writes), the session's characters are read
// on each call, a model that differs per row is read per row, and a bad
// model is never kept.
TEST_F(Dialect, FormatModelsAreKeptByTheirTextOnly) {
    Exec("CREATE TABLE main.M (N NUMBER, MODELO VARCHAR2(20))");
    // Each row carries its own format model, so TO_CHAR receives a different model text from row
    // to row.
    Exec("INSERT INTO main.M VALUES (1, 'FM9990D0'), (2, 'FM9990D000'), (3, 'FM9990D0'), (4, '9990')");
    const std::string valores =
        "SELECT TO_CHAR(VALOR, 'FM9990D00') FROM ZANTO_FIN.TITULO ORDER BY SEQUENCIAL";
    // VALOR formatted with two decimals. Title 3's NULL stays NULL through TO_CHAR.
    EXPECT_EQ(Oracle(db, valores).rows, (std::vector<std::string>{"100,50", "200,00", "NULL"}));
    // Rows 1 and 3 use the same model and get the same text. '9990' has no FM, so 1234.5 rounds to
    // 1235 and keeps a leading sign position, which gives " 1235".
    EXPECT_EQ(Oracle(db, "SELECT TO_CHAR(1234.5, MODELO) FROM main.M ORDER BY N").rows,
              (std::vector<std::string>{"1234,5", "1234,500", "1234,5", " 1235"}));
    // The same model under the session's other decimal character.
    SessionOf(db).set("NLS_NUMERIC_CHARACTERS", ".,");
    EXPECT_EQ(Oracle(db, valores).rows, (std::vector<std::string>{"100.50", "200.00", "NULL"}));
    // Restores the decimal comma for the statements that follow.
    SessionOf(db).set("NLS_NUMERIC_CHARACTERS", ",.");
    // The case of the month word follows the case of the model text, so the three spellings are
    // three distinct models. FM also drops the leading zero of MM, which gives 15/3.
    EXPECT_EQ(Oracle(db, "SELECT TO_CHAR(DATA_VENCIMENTO, 'FMMonth'), TO_CHAR(DATA_VENCIMENTO, 'FMMONTH'), "
                         "TO_CHAR(DATA_VENCIMENTO, 'FMmonth'), TO_CHAR(DATA_VENCIMENTO, 'FMDD/MM') "
                         "FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 1")
                  .rows,
              (std::vector<std::string>{"Março|MARÇO|março|15/3"}));
    // A text read as a number model once and as a date model once is each.
    EXPECT_EQ(Oracle(db, "SELECT TO_CHAR(5, '9'), TO_CHAR(DATA_VENCIMENTO, 'DD') FROM ZANTO_FIN.TITULO "
                         "WHERE SEQUENCIAL = 1")
                  .rows,
              (std::vector<std::string>{" 5|15"}));
    // The bad model is run twice. If it had been kept after the first failure, the second run
    // would behave differently, and both runs must raise ORA-01481.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            Oracle(db, "SELECT TO_CHAR(1, 'FM9X9') FROM DUAL");
            ADD_FAILURE() << "a bad model was taken, the " << vez + 1 << "st time";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.oraCode(), 1481);
        }
    }
}

// ---- database links -------------------------------------------------------------

// A second attached database plays the link MASTER, holding its objects
// under schema-prefixed names; a routine of its own says where it ran.
void OndeRodou(sqlite3_context* c, int argc, sqlite3_value** v) {
    // Answers MASTER, followed by ":" and its first argument when there is one. An integer
    // argument is read as its text, so the block call with 1 works too.
    std::string r = "MASTER";
    if (argc > 0) r += ":" + std::string(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
    sqlite3_result_text(c, r.c_str(), -1, SQLITE_TRANSIENT);
}

// REMOTA plays the linked database. Its tables are stored as schema__table, and the link is
// registered in lower case but used as @MASTER. The link has a sequence of its own starting at
// 500, and a routine that exists only at the link, registered with -1 so that it takes any number
// of arguments.
class DialectLink : public Dialect {
protected:
    void SetUp() override {
        Dialect::SetUp();
        Exec("ATTACH ':memory:' AS REMOTA");
        Exec("CREATE TABLE REMOTA.\"ZANTO_FIN__TITULO\" (SEQUENCIAL NUMBER, NUMERO VARCHAR2(20), "
             "DATA_VENCIMENTO DATE, VALOR NUMBER(15,2), CODIGO_EMPRESA NUMBER)");
        Exec("INSERT INTO REMOTA.\"ZANTO_FIN__TITULO\" VALUES (1, 'M-1', " + Day(2024, 3, 1) +
             ", 7, 1), (9, 'M-9', NULL, 90, 2)");
        Exec("CREATE TABLE REMOTA.\"ZANTO__EMPRESA\" (CODIGO_EMPRESA NUMBER, RAZAO_SOCIAL VARCHAR2(60))");
        Exec("INSERT INTO REMOTA.\"ZANTO__EMPRESA\" VALUES (1, 'Matriz')");
        RegisterDatabaseLink(db, "master", {"REMOTA"});
        CreateSequence(db, "ZANTO_FIN.SQ_TITULO@MASTER", 500);
        RegisterRoutine(db, "ZANTO.PKG_TESTE.ONDE@MASTER", -1, OndeRodou);
    }
};

TEST_F(DialectLink, TablesRoutinesAndSequencesThroughTheLink) {
    // schema.table@LINK, with and without an alias; an unqualified name is the link's default schema's.
    EXPECT_EQ(Oracle(db, "SELECT t.NUMERO, TITULO.VALOR FROM zanto_fin.titulo@master t, "
                         "ZANTO_FIN.TITULO@MASTER WHERE t.SEQUENCIAL = TITULO.SEQUENCIAL ORDER BY 1")
                  .rows,
              (std::vector<std::string>{"M-1|7", "M-9|90"}));
    EXPECT_EQ(Oracle(db, "SELECT RAZAO_SOCIAL FROM EMPRESA@MASTER").rows, std::vector<std::string>{"Matriz"});
    // A view of the linked database reads as its tables do.
    Exec("CREATE VIEW REMOTA.\"ZANTO_FIN__V_TITULO\" AS SELECT NUMERO FROM \"ZANTO_FIN__TITULO\" WHERE VALOR "
         "> 10");
    EXPECT_EQ(Oracle(db, "SELECT v.NUMERO FROM ZANTO_FIN.V_TITULO@MASTER v").rows,
              std::vector<std::string>{"M-9"});
    // The placeholder is hinted from the linked table's column types.
    auto tr = Translate("SELECT NUMERO FROM ZANTO_FIN.TITULO@MASTER WHERE DATA_VENCIMENTO = ?1", db);
    ASSERT_EQ(tr->steps.size(), 1u);
    EXPECT_EQ(tr->steps[0].hints, std::vector<ParamHint>{ParamHint::Date});
    // Only NUMERO is selected, which is text, so there are no date columns. Yet the placeholder
    // still takes Date from the linked table's column.
    EXPECT_EQ(tr->dateColumns, std::vector<int>{});
    // schema.package.routine@LINK(...) in an expression, without arguments, and as a block's call.
    EXPECT_EQ(Oracle(db, "SELECT ZANTO.PKG_TESTE.ONDE@MASTER('x'), pkg_teste.onde@master FROM DUAL").rows,
              std::vector<std::string>{"MASTER:x|MASTER"});
    EXPECT_NO_THROW(Oracle(db, "BEGIN zanto.pkg_teste.onde@MASTER(1); END;"));
    // The local routine of the same name is another one.
    EXPECT_THROW(Oracle(db, "SELECT ZANTO.PKG_TESTE.DOBRO@MASTER(2) FROM DUAL"), EDatabaseError);
    // schema.sequence.NEXTVAL@LINK draws from the linked database's own sequence.
    EXPECT_EQ(
        Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL@MASTER, ZANTO_FIN.SQ_TITULO.NEXTVAL FROM DUAL").rows,
        std::vector<std::string>{"500|10"});
    EXPECT_EQ(Oracle(db, "SELECT zanto_fin.sq_titulo.currval@master FROM DUAL").rows,
              std::vector<std::string>{"500"});
    // Writes through the link.
    Oracle(db,
           "INSERT INTO ZANTO_FIN.TITULO@MASTER (SEQUENCIAL, NUMERO, VALOR) "
           "VALUES (ZANTO_FIN.SQ_TITULO.NEXTVAL@MASTER, 'M-2', ?1)",
           {std::string("12,5")});
    // The insert drew 501, since 500 went to the earlier select, and bound "12,5" as 12.5. The
    // update adds 1, giving 13.5. Row 9 is then deleted.
    Oracle(db, "UPDATE ZANTO_FIN.TITULO@MASTER t SET VALOR = t.VALOR + 1 WHERE NUMERO = 'M-2'");
    Oracle(db, "DELETE ZANTO_FIN.TITULO@MASTER WHERE SEQUENCIAL = 9");
    EXPECT_EQ(Oracle(db, "SELECT SEQUENCIAL, NUMERO, VALOR FROM ZANTO_FIN.TITULO@MASTER ORDER BY 1").rows,
              (std::vector<std::string>{"1|M-1|7", "501|M-2|13.5"}));
    // Nothing of it reached the local table.
    EXPECT_EQ(Oracle(db, "SELECT COUNT(*) FROM ZANTO_FIN.TITULO").rows, std::vector<std::string>{"3"});
}

TEST_F(DialectLink, LocalAndLinkedTablesJoin) {
    // Only SEQUENCIAL 1 exists on both sides, and the linked title belongs to company 1, whose
    // linked name is Matriz. The local company 9 does not exist, so NOT EXISTS keeps the row.
    EXPECT_EQ(Oracle(db, "SELECT l.NUMERO, m.NUMERO, e.RAZAO_SOCIAL FROM ZANTO_FIN.TITULO l "
                         "JOIN ZANTO_FIN.TITULO@MASTER m ON m.SEQUENCIAL = l.SEQUENCIAL "
                         "LEFT JOIN ZANTO.EMPRESA@MASTER e ON e.CODIGO_EMPRESA = m.CODIGO_EMPRESA "
                         "WHERE NOT EXISTS (SELECT 1 FROM ZANTO.EMPRESA x WHERE x.CODIGO_EMPRESA = 9)")
                  .rows,
              std::vector<std::string>{"A-1|M-1|Matriz"});
    // A box moved between the sides: a copy with the receiving side's key, the old row gone.
    Oracle(db, "BEGIN INSERT INTO ZANTO_FIN.TITULO@MASTER (SEQUENCIAL, NUMERO, VALOR) "
               "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL@MASTER, NUMERO, VALOR FROM ZANTO_FIN.TITULO WHERE "
               "SEQUENCIAL = 2; "
               "DELETE FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 2; END;");
    EXPECT_EQ(Oracle(db, "SELECT SEQUENCIAL, NUMERO FROM ZANTO_FIN.TITULO@MASTER WHERE NUMERO = 'B-2'").rows,
              std::vector<std::string>{"500|B-2"});
    EXPECT_EQ(Oracle(db, "SELECT COUNT(*) FROM ZANTO_FIN.TITULO WHERE SEQUENCIAL = 2").rows,
              std::vector<std::string>{"0"});
}

TEST_F(DialectLink, LinkedSequenceKeepsItsHighWaterMarkAcrossARollback) {
    Exec("BEGIN");
    // The same high-water-mark rule as for a local sequence: 500 and 501 are drawn, the
    // transaction is rolled back, and the next draw is still 502. Then 503 is drawn in a second
    // transaction that is also rolled back, and the flush stores 503.
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL@MASTER FROM DUAL").rows,
              std::vector<std::string>{"500"});
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL@MASTER FROM DUAL").rows,
              std::vector<std::string>{"501"});
    Exec("ROLLBACK");
    EXPECT_EQ(Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL@MASTER FROM DUAL").rows,
              std::vector<std::string>{"502"});
    Exec("BEGIN");
    Oracle(db, "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL@MASTER FROM DUAL");
    Exec("ROLLBACK");
    FlushSequences(db);
    // Written back into the linked database's table, the local one untouched.
    EXPECT_EQ(
        Oracle(db, "SELECT LAST_VALUE FROM REMOTA.ORA_SEQUENCE WHERE NAME = 'ZANTO_FIN.SQ_TITULO'").rows,
        std::vector<std::string>{"503"});
    // The local sequence was never drawn in this test and still holds 9. So a sequence starting at
    // 10 stores one less than its first value, and its first NEXTVAL gives 10.
    EXPECT_EQ(Oracle(db, "SELECT LAST_VALUE FROM main.ORA_SEQUENCE WHERE NAME = 'ZANTO_FIN.SQ_TITULO'").rows,
              std::vector<std::string>{"9"});
}

TEST_F(DialectLink, UnknownLinkIsOra02019) {
    const char* unknown[] = {
        "SELECT * FROM ZANTO_FIN.TITULO@FILIAL",
        "SELECT ZANTO_FIN.SQ_TITULO.NEXTVAL@FILIAL FROM DUAL",
        "SELECT ZANTO.PKG_TESTE.ONDE@FILIAL(1) FROM DUAL",
        "BEGIN ZANTO.PKG_TESTE.ONDE@FILIAL(1); END;",
        "UPDATE ZANTO_FIN.TITULO@FILIAL SET VALOR = 1",
    };
    // A table, a sequence, a routine call in an expression, a block call and an UPDATE through the
    // same unknown link all give the same full ORA-02019 text.
    for (const char* sql : unknown) {
        try {
            Oracle(db, sql);
            ADD_FAILURE() << sql;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "ORA-02019: connection description for remote database not found")
                << sql;
        }
    }
    EXPECT_THROW(CreateSequence(db, "ZANTO_FIN.SQ_X@FILIAL"), EDatabaseError);

    // A translation cached on one connection is no link on another that lacks it.
    const char* sql = "SELECT NUMERO FROM ZANTO_FIN.TITULO@MASTER WHERE SEQUENCIAL = 1";
    // The translation is cached on db, yet the same text fails on the other connection until that
    // connection registers MASTER. Once it does, the text reads the other connection's own
    // database (O-1), while db still reads M-1. So which database a link names is decided per
    // connection.
    EXPECT_EQ(Oracle(db, sql).rows, std::vector<std::string>{"M-1"});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &other), SQLITE_OK);
    InstallDialect(other);
    sqlite3_exec(other, "ATTACH ':memory:' AS OUTRA", nullptr, nullptr, nullptr);
    EXPECT_THROW(Oracle(other, sql), EDatabaseError);
    // ... and reads its own database where the link names another.
    sqlite3_exec(other,
                 "CREATE TABLE OUTRA.\"ZANTO_FIN__TITULO\" (SEQUENCIAL NUMBER, NUMERO VARCHAR2(20)); "
                 "INSERT INTO OUTRA.\"ZANTO_FIN__TITULO\" VALUES (1, 'O-1')",
                 nullptr, nullptr, nullptr);
    RegisterDatabaseLink(other, "MASTER", {"OUTRA"});
    EXPECT_EQ(Oracle(other, sql).rows, std::vector<std::string>{"O-1"});
    EXPECT_EQ(Oracle(db, sql).rows, std::vector<std::string>{"M-1"});
    sqlite3_close(other);
}

TEST_F(DialectLink, ALinkedTableThatIsMissingIsNamedAsTheStatementNamesIt) {
    try {
        Oracle(db, "SELECT * FROM ZANTO_FIN.NADA@MASTER");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.oraCode(), 942);
        // The message names the table as the statement wrote it, with its link, not the prefixed
        // name it has in the linked database.
        EXPECT_NE(std::string(e.what()).find("ZANTO_FIN.NADA@MASTER"), std::string::npos) << e.what();
    }
}

TEST_F(DialectLink, LoopbackLinkNamesTheLocalObjects) {
    // A link whose database name is empty points back at the local objects. So DOBRO(2) gives 4
    // and the local sequence gives 10.
    RegisterDatabaseLink(db, "LOCAL", {""});
    EXPECT_EQ(Oracle(db, "SELECT NUMERO, ZANTO.PKG_TESTE.DOBRO@LOCAL(2), ZANTO_FIN.SQ_TITULO.NEXTVAL@LOCAL "
                         "FROM ZANTO_FIN.TITULO@LOCAL WHERE SEQUENCIAL = 1")
                  .rows,
              std::vector<std::string>{"A-1|4|10"});
}

// ---- table routines -------------------------------------------------------------

// A table routine of the test: the titles of a company due up to a day,
// with the number doubled, or an error for company -1.
void TitulosAte(sqlite3* db, int, sqlite3_value** v, TableRows& rows) {
    // Company -1 raises an error. Otherwise the routine lists the company's titles due up to the
    // given day. Both arguments are bound as the raw values the routine received, so their types
    // pass through unchanged. Title 3 has no due date, so the <= condition never returns it.
    if (sqlite3_value_int64(v[0]) == -1) throw EDatabaseError(20001, "empresa inválida");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT SEQUENCIAL, NUMERO, DATA_VENCIMENTO FROM ZANTO_FIN.TITULO "
                       "WHERE CODIGO_EMPRESA = ?1 AND DATA_VENCIMENTO <= ?2 ORDER BY SEQUENCIAL",
                       -1, &st, nullptr);
    sqlite3_bind_value(st, 1, v[0]);
    sqlite3_bind_value(st, 2, v[1]);
    // Each row gives the four declared columns: the sequence number doubled, the number, the due
    // date as a day number, and NADA as NULL.
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(st, 0) * 2,
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                        sqlite3_column_double(st, 2), std::monostate{}});
    sqlite3_finalize(st);
}

class DialectTableRoutine : public Dialect {
protected:
    void SetUp() override {
        Dialect::SetUp();
        // Declares four columns with their types and takes 2 as the argument count. The test below
        // checks that the declared DATE column counts as a date column.
        RegisterTableRoutine(db, "ZANTO_FIN.PKG_TESTE.TITULOS_ATE",
                             {"DOBRO NUMBER", "NUMERO VARCHAR2(20)", "VENCIMENTO DATE", "NADA VARCHAR2(1)"},
                             2, TitulosAte);
    }
};

TEST_F(DialectTableRoutine, RowsOfARoutineWithBoundArgumentsInAJoin) {
    EXPECT_TRUE(IsTableRoutine("zanto_fin.pkg_teste.titulos_ate"));
    // Bound arguments, converted by their hints where the routine cannot tell.
    const char* sql = "SELECT r.DOBRO, r.NUMERO, r.VENCIMENTO, r.NADA FROM "
                      "TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE(?1, ?2)) r";
    // Company 1, with everything due up to the end of 2024, gives title 1 only. Its date has no
    // time part, so Cell prints the whole day number without decimals; hence the expected value
    // casts it to long long.
    Result res = Oracle(db, sql, {1LL, Day(2024, 12, 31)});
    EXPECT_EQ(res.rows, std::vector<std::string>{
                            "2|A-1|" + std::to_string(static_cast<long long>(EncodeDate(2024, 3, 15).value)) +
                            "|NULL"});
    EXPECT_EQ(res.cols, (std::vector<std::string>{"DOBRO", "NUMERO", "VENCIMENTO", "NADA"}));
    EXPECT_EQ(Translate(sql, db)->dateColumns, std::vector<int>{2}) << "the declared DATE column is a date";
    // In a join, the arguments taken from the row of another table; unaliased, its columns unqualified.
    EXPECT_EQ(Oracle(db, "SELECT e.RAZAO_SOCIAL, NUMERO FROM ZANTO.EMPRESA e "
                         "CROSS JOIN TABLE(zanto_fin.pkg_teste.titulos_ate(e.CODIGO_EMPRESA, SYSDATE)) "
                         "ORDER BY 1")
                  .rows,
              (std::vector<std::string>{"Alfa|A-1", "Beta|B-2"}));
    EXPECT_EQ(Oracle(db, "SELECT COUNT(*) FROM ZANTO.EMPRESA e, "
                         "TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE(e.CODIGO_EMPRESA, SYSDATE)) t "
                         "WHERE t.NUMERO = 'B-2' AND e.CODIGO_EMPRESA = 2")
                  .rows,
              std::vector<std::string>{"1"});
    // No row.
    EXPECT_EQ(Oracle(db, "SELECT * FROM TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE(3, SYSDATE))").rows,
              std::vector<std::string>{});
    // A year before SYSDATE, no title of company 1 is due yet, so the count is 0.
    EXPECT_EQ(
        Oracle(db, "SELECT COUNT(*) FROM TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE(1, SYSDATE - 365))").rows,
        std::vector<std::string>{"0"});
}

TEST_F(DialectTableRoutine, RegisteredAgainOnAConnectionItReadsTheNewRoutine) {
    const char* sql = "SELECT COUNT(*) FROM TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE(1, SYSDATE))";
    EXPECT_EQ(Oracle(db, sql).rows, std::vector<std::string>{"1"});
    // Registering the same name again on the connection replaces the routine. The same SQL text
    // then counts the new routine's two rows, not the old one's.
    RegisterTableRoutine(db, "ZANTO_FIN.PKG_TESTE.TITULOS_ATE",
                         {"DOBRO NUMBER", "NUMERO VARCHAR2(20)", "VENCIMENTO DATE", "NADA VARCHAR2(1)"}, 2,
                         [](sqlite3*, int, sqlite3_value**, TableRows& rows) {
                             rows.push_back({1LL, std::string("x"), 0.0, std::monostate{}});
                             rows.push_back({2LL, std::string("y"), 0.0, std::monostate{}});
                         });
    EXPECT_EQ(Oracle(db, sql).rows, std::vector<std::string>{"2"});
}

TEST_F(DialectTableRoutine, WhatIsNoTableRoutineIsRefusedClearly) {
    struct Refusal {
        const char* sql;
        const char* error;
    } refusals[] = {
        {"SELECT * FROM TABLE(ZANTO.PKG_TESTE.DOBRO(1))",
         "ORA-22905: cannot access rows from a non-nested table item (ZANTO.PKG_TESTE.DOBRO is no table "
         "routine)"},
        {"SELECT * FROM TABLE(ZANTO_FIN.PKG_NADA.LISTA(1))",
         "ORA-22905: cannot access rows from a non-nested table item (ZANTO_FIN.PKG_NADA.LISTA is no table "
         "routine)"},
        {"SELECT * FROM TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE(1))",
         "ORA-06553: PLS-306: wrong number or types of arguments in call to "
         "'ZANTO_FIN.PKG_TESTE.TITULOS_ATE'"},
        {"SELECT * FROM TABLE(:lista)", "TABLE() collection expression"},
        {"SELECT * FROM TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE@MASTER(1, SYSDATE))",
         "TABLE() of a routine through a database link"},
        // The routine's own error reaches the caller as it raised it.
        {"SELECT * FROM TABLE(ZANTO_FIN.PKG_TESTE.TITULOS_ATE(-1, SYSDATE))", "ORA-20001: empresa inválida"},
    };
    // Every refusal must throw with its text. The simple query after each one shows that the
    // failure left the connection usable.
    for (const Refusal& r : refusals) {
        try {
            Oracle(db, r.sql);
            ADD_FAILURE() << r.sql;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(r.error), std::string::npos) << r.sql << ": " << e.what();
        }
        EXPECT_NO_THROW(Oracle(db, "SELECT 1 FROM DUAL"));
    }
}

} // namespace
} // namespace zanto::db
