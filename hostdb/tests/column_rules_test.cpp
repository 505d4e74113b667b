// The declared types' rules on every path that writes: a text too long and a
// number too large are refused with the host's errors and nothing written; a
// number with more decimals than its scale is stored as the host stores it.
#include "hostdb/column_rules.h"
#include "hostdb/sqlite_util.h"
#include "hostdb/testing/fixture.h"

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zanto::hostdb::test {
namespace {

using hostdb::testing::StandInTest;

// Gives the message of an Exception thrown by f, or "" when f returns normally; any other
// exception type passes through.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return "";
}

// The message for 31 characters written to NUMERO_TITULO, whose maximum is 30; the cases look for
// it as a substring of the error.
const std::string kTooLong = "ORA-12899: value too large for column \"ZANTO_FIN\".\"TITULO_RECEBER\"."
                             "\"NUMERO_TITULO\" (actual: 31, maximum: 30)";
// The message for a number whose integer part or rounded value does not fit the column's
// precision.
const std::string kTooLarge = "ORA-01438: value larger than specified precision allowed for this column";

// The five ways a write reaches the table; every case of the main test runs along each of them.
enum class Path { Insert, Update, Apply, Block, Routine };

const char* PathName(Path p) {
    switch (p) {
    case Path::Insert:
        return "insert";
    case Path::Update:
        return "update";
    case Path::Apply:
        return "apply";
    case Path::Block:
        return "block";
    case Path::Routine:
        return "stand-in routine";
    }
    return "";
}

// A stand-in routine that writes its text argument into a title of its own,
// as a routine's own statement does.
void WritesANumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The four arguments are bound by their SQLite type (text as text, Null as null, anything else
    // as a double) into a fixed insert of title 7. An Exception from that insert becomes the
    // routine's SQL error, so the query that called it gets the host's message.
    try {
        Statement st(
            sqlite3_context_db_handle(ctx),
            "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "NUMERO_TITULO, VALOR, MORA_DIARIA, TERMO_RESPONSABILIDADE) VALUES (7, 1, ?1, ?2, ?3, ?4)");
        for (int i = 0; i < 4; ++i) {
            if (sqlite3_value_type(argv[i]) == SQLITE_TEXT)
                st.bind(i + 1, std::string(reinterpret_cast<const char*>(sqlite3_value_text(argv[i]))));
            else if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
                st.bind(i + 1, nullptr);
            else
                st.bind(i + 1, sqlite3_value_double(argv[i]));
        }
        st.step();
        sqlite3_result_null(ctx);
    } catch (const Exception& e) {
        sqlite3_result_error(ctx, e.message().c_str(), -1);
    }
}

// Each test starts with title 7 of company 1, number 'antes', and the routine GRAVA registered
// with four arguments.
class ColumnRules : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        db::RegisterRoutine(handle, "ZANTO_FIN.PKG_TESTE.GRAVA", 4, WritesANumber);
        Exec(
            "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO) "
            "VALUES (7, 1, 'antes')");
    }

    // Writes title 7's number, value, daily interest and term flag along
    // `path` (the other paths insert it anew); "" or the error's text.
    std::string Write(Path path, const Variant& numero, const Variant& valor, const Variant& mora,
                      const Variant& termo) {
        // Every path except Update inserts title 7 anew, so the table is emptied first.
        if (path != Path::Update) Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER");
        const char* insert =
            "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "NUMERO_TITULO, VALOR, MORA_DIARIA, TERMO_RESPONSABILIDADE) "
            "VALUES (7, 1, :NUMERO_TITULO, :VALOR, :MORA_DIARIA, :TERMO_RESPONSABILIDADE)";
        auto bind = [&](TQuery& q) {
            q.ParamByName("NUMERO_TITULO").SetValue(numero);
            q.ParamByName("VALOR").SetValue(valor);
            q.ParamByName("MORA_DIARIA").SetValue(mora);
            q.ParamByName("TERMO_RESPONSABILIDADE").SetValue(termo);
        };
        // Each path opens its own TQuery on "Data_Base", and ErrorOf turns a refusal into its
        // message.
        return ErrorOf([&] {
            TQuery q("Data_Base", "Q_Titulo");
            switch (path) {
            case Path::Insert:
                q.SQL.SetText(insert);
                bind(q);
                q.ExecSQL();
                break;
            case Path::Update:
                q.SQL.SetText(
                    "UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO = :NUMERO_TITULO, VALOR = :VALOR, "
                    "MORA_DIARIA = :MORA_DIARIA, TERMO_RESPONSABILIDADE = :TERMO_RESPONSABILIDADE "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 7");
                bind(q);
                q.ExecSQL();
                break;
            case Path::Block:
                // Runs the same insert wrapped in an anonymous block.
                q.SQL.SetText(std::string("BEGIN ") + insert + "; END;");
                bind(q);
                q.ExecSQL();
                break;
            case Path::Routine:
                // The write happens inside GRAVA while the SELECT opens.
                q.SQL.SetText("SELECT ZANTO_FIN.PKG_TESTE.GRAVA(:NUMERO_TITULO, :VALOR, :MORA_DIARIA, "
                              ":TERMO_RESPONSABILIDADE) X FROM DUAL");
                bind(q);
                q.Open();
                break;
            // Under cached updates, a row is inserted into an empty result set (WHERE 1 = 0) and
            // posted, and ApplyUpdates then runs InsertSQL with the fields' values. The update
            // object is detached before `upd` leaves this block, while q still lives.
            case Path::Apply: {
                TUpdateSQL upd("Upd_Titulo");
                upd.InsertSQL.SetText(insert);
                q.SQL.SetText(
                    "SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, MORA_DIARIA, "
                    "TERMO_RESPONSABILIDADE FROM ZANTO_FIN.TITULO_RECEBER WHERE 1 = 0");
                q.SetCachedUpdates(true);
                q.SetUpdateObject(&upd);
                q.Open();
                q.Insert();
                q.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsInteger(7);
                q.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
                q.FieldByName("NUMERO_TITULO").SetValue(numero);
                q.FieldByName("VALOR").SetValue(valor);
                q.FieldByName("MORA_DIARIA").SetValue(mora);
                q.FieldByName("TERMO_RESPONSABILIDADE").SetValue(termo);
                q.Post();
                q.ApplyUpdates();
                q.SetUpdateObject(nullptr);
                break;
            }
            }
        });
    }

    // Gives "count|number|value|interest|flag", with MAX over the table and '' for Null. An empty
    // table reads "0||||"; title 7 alone reads as its own values.
    std::string Stored() {
        return One("SELECT COUNT(*) || '|' || COALESCE(MAX(NUMERO_TITULO), '') || '|' || "
                   "COALESCE(MAX(VALOR), '') || '|' || COALESCE(MAX(MORA_DIARIA), '') || '|' || "
                   "COALESCE(MAX(TERMO_RESPONSABILIDADE), '') FROM ZANTO_FIN.TITULO_RECEBER");
    }
};

TEST_F(ColumnRules, RefusedWithTheHostsErrorOrStoredAsTheHostStoresIt) {
    const std::string thirty(30, 'x');
    // "ç" takes two bytes, so the text is 31 bytes but 30 characters. Its case expects the text to
    // be written, which shows the limit counts characters.
    const std::string accents = std::string("ç") + std::string(29, 'a'); // 30 characters, 31 bytes
    struct Case {
        const char* what;
        Variant numero, valor, mora, termo;
        std::string error;  // "" when written
        std::string stored; // count|number|value|interest|flag after the write
    };
    // Rounding goes half away from zero at the scale: 10.005 becomes 10.01, 0.12345 becomes
    // 0.1235, -0.00005 becomes -0.0001, and 2.5 becomes 3. 9999999999999.996 rounds to 14 integer
    // digits and 9.5 to two digits, so both are refused after rounding.
    const Case cases[] = {
        {"within every bound", Variant(thirty), Variant(9999999999999.99), Variant(0.1234), Variant(9.0), "",
         "1|" + thirty + "|9999999999999.99|0.1234|9"},
        {"characters, not bytes", Variant(accents), Variant(), Variant(), Variant(), "",
         "1|" + accents + "|||"},
        {"a text one too long", Variant(thirty + "y"), Variant(1.0), Variant(), Variant(), kTooLong, ""},
        {"at the scale, half away from zero", Variant("NF-1"), Variant(10.005), Variant(0.12345),
         Variant(2.5), "", "1|NF-1|10.01|0.1235|3"},
        {"negative halves", Variant("NF-2"), Variant(-10.005), Variant(-0.00005), Variant(-2.5), "",
         "1|NF-2|-10.01|-0.0001|-3"},
        {"an integer part too long", Variant("NF-3"), Variant(10000000000000.0), Variant(), Variant(),
         kTooLarge, ""},
        {"too long once rounded", Variant("NF-4"), Variant(9999999999999.996), Variant(), Variant(),
         kTooLarge, ""},
        {"one digit of NUMBER(1) rounding past it", Variant("NF-5"), Variant(), Variant(), Variant(9.5),
         kTooLarge, ""},
        {"a money value as text", Variant("NF-6"), Variant("10,005"), Variant(), Variant(), "",
         "1|NF-6|10.01||"},
    };
    for (Path path : {Path::Insert, Path::Update, Path::Apply, Path::Block, Path::Routine}) {
        for (const Case& c : cases) {
            if (path == Path::Routine && c.valor.isString()) continue; // a routine is given numbers
            // Each case starts from title 7 alone, so Update has a row to change and `before`
            // records it.
            Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER");
            Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                 "NUMERO_TITULO) VALUES (7, 1, 'antes')");
            const std::string before = Stored();
            const std::string error = Write(path, c.numero, c.valor, c.mora, c.termo);
            const std::string where = std::string(PathName(path)) + ": " + c.what;
            if (c.error.empty()) {
                EXPECT_EQ(error, "") << where;
                EXPECT_EQ(Stored(), c.stored) << where;
            } else {
                EXPECT_NE(error.find(c.error), std::string::npos) << where << ": " << error;
                // After a refusal, Update leaves title 7 as it was, while the other paths emptied
                // the table in Write and so read "0||||".
                EXPECT_EQ(Stored(), path == Path::Update ? before : "0||||") << where << ": nothing written";
            }
        }
    }
}

// A trigger's own write: an instruction that adds its complement to the
// title's rebate.
TEST_F(ColumnRules, AWriteOfATriggerIsHeldToTheSameRules) {
    // Instruction 3 is set up so that the trigger adds each instruction's complement to title 7's
    // ABATIMENTO.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, ATUALIZA_TITULO, "
         "CAMPO_MODIFICACAO) "
         "VALUES (3, 1, 'V')");
    auto instrucao = [&](int key, const std::string& complemento) {
        return ErrorOf([&] {
            TQuery q("Data_Base", "Q_Instrucao");
            q.SQL.SetText(
                "INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
                "SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (:K, 7, 3, :C)");
            q.ParamByName("K").SetAsInteger(key);
            q.ParamByName("C").SetAsString(complemento);
            q.ExecSQL();
        });
    };
    // The complement "10,005" is added as 10.01 once rounded.
    EXPECT_EQ(instrucao(1, "10,005"), "");
    EXPECT_EQ(One("SELECT ABATIMENTO FROM ZANTO_FIN.TITULO_RECEBER"), "10.01");
    // A 14-digit complement makes the rebate too large: the whole insert is refused, so the
    // instruction count stays at 1 and the rebate stays 10.01.
    EXPECT_NE(instrucao(2, "99999999999999").find(kTooLarge), std::string::npos);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 1)
        << "the instruction is not written";
    EXPECT_EQ(One("SELECT ABATIMENTO FROM ZANTO_FIN.TITULO_RECEBER"), "10.01");
}

// A too-long DESCRICAO in a ZANTO_GER table: the error names the column as
// "ZANTO_GER"."EMPENHO"."DESCRICAO", with 101 against a maximum of 100.
TEST_F(ColumnRules, ATableOfASharedSchemaIsNamedAsTheHostNamesIt) {
    const std::string error = ErrorOf([&] {
        TQuery q("Data_Base", "Q_Empenho");
        q.SQL.SetText("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (1, :D)");
        q.ParamByName("D").SetAsString(std::string(101, 'd'));
        q.ExecSQL();
    });
    EXPECT_EQ(error,
              "ORA-12899: value too large for column \"ZANTO_GER\".\"EMPENHO\".\"DESCRICAO\" (actual: 101, "
              "maximum: 100)");
}

// A row stored before the rules keeps its values and can still be written;
// only a column a statement changes is held to them.
TEST_F(ColumnRules, AnUpdateChecksOnlyTheColumnsItChanges) {
    // As a file written before the rules held, then opened.
    Exec("DROP TRIGGER temp.HOSTDB_REGRA_ZANTO_FIN_TITULO_RECEBER_INS");
    // With both rule triggers dropped, the next update stores a 40-character number and 1.005
    // unchecked.
    Exec("DROP TRIGGER temp.HOSTDB_REGRA_ZANTO_FIN_TITULO_RECEBER_UPD");
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '" + std::string(40, 'n') +
         "', VALOR = 1.005 WHERE SEQUENCIAL_TITULO_RECEBER = 7");
    // With the table's rows removed from ZANTO_REGRAS_COLUNAS, Install puts its rules back and
    // reports on stderr each column whose stored rows already break them. It keeps the values,
    // VALOR reported before NUMERO_TITULO.
    Exec("DELETE FROM main.ZANTO_REGRAS_COLUNAS WHERE TABELA = 'ZANTO_FIN.TITULO_RECEBER'");
    ::testing::internal::CaptureStderr();
    Install(handle);
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "hostdb: ZANTO_FIN.TITULO_RECEBER.VALOR: 1 row with more decimals than NUMBER(15,2), kept as it is\n"
        "hostdb: ZANTO_FIN.TITULO_RECEBER.NUMERO_TITULO: 1 row longer than VARCHAR2(30), kept as it is\n");
    // A column assigned its own value counts as unchanged, so the 40-character number passes while
    // MULTA is written.
    EXPECT_EQ(ErrorOf([&] {
                  TQuery q("Data_Base", "Q_Titulo");
                  q.SQL.SetText(
                      "UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO = NUMERO_TITULO, MULTA = 2 "
                      "WHERE SEQUENCIAL_TITULO_RECEBER = 7");
                  q.ExecSQL();
              }),
              "");
    EXPECT_EQ(Number("SELECT LENGTH(NUMERO_TITULO) FROM ZANTO_FIN.TITULO_RECEBER"), 40);
    EXPECT_EQ(One("SELECT VALOR FROM ZANTO_FIN.TITULO_RECEBER"), "1.005");
    // Appending 'x' changes the column, so the length rule applies and ORA-12899 is raised.
    EXPECT_NE(ErrorOf([&] {
                  TQuery q("Data_Base", "Q_Titulo");
                  q.SQL.SetText("UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO = NUMERO_TITULO || 'x' "
                                "WHERE SEQUENCIAL_TITULO_RECEBER = 7");
                  q.ExecSQL();
              }).find("ORA-12899"),
              std::string::npos);
}

// Character types give a width and NUMBER(p[,s]) gives a precision and scale, with "CHAR" length
// semantics, lower case and spaces accepted. NUMBER with no precision, NUMBER(*,2), INTEGER, DATE
// and CLOB have no rule.
TEST(ColumnRuleOf, DeclaredTypes) {
    struct Case {
        const char* declared;
        int width, precision, scale;
        bool number, ruled;
    };
    const Case cases[] = {
        {"VARCHAR2(44)", 44, 0, 0, false, true}, {"varchar2(60 CHAR)", 60, 0, 0, false, true},
        {"CHAR(1)", 1, 0, 0, false, true},       {"NVARCHAR2(10)", 10, 0, 0, false, true},
        {"NUMBER(12,2)", 0, 12, 2, true, true},  {"NUMBER(15, 4)", 0, 15, 4, true, true},
        {"NUMBER(10)", 0, 10, 0, true, true},    {"NUMBER", 0, 0, 0, false, false},
        {"INTEGER", 0, 0, 0, false, false},      {"DATE", 0, 0, 0, false, false},
        {"NUMBER(*,2)", 0, 0, 0, false, false},  {"CLOB", 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const auto r = RuleOf("C", c.declared);
        ASSERT_EQ(r.has_value(), c.ruled) << c.declared;
        // Only types that have a rule have fields to compare.
        if (!r) continue;
        EXPECT_EQ(r->width, c.width) << c.declared;
        EXPECT_EQ(r->number, c.number) << c.declared;
        EXPECT_EQ(r->precision, c.precision) << c.declared;
        EXPECT_EQ(r->scale, c.scale) << c.declared;
    }
}

} // namespace
} // namespace zanto::hostdb::test
