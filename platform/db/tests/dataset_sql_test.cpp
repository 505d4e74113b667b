// Statements: parameter parsing, binding under the dialect's rules, blocks,
// stored procedures, and bad input that must fail clearly and leave the
// connection usable.
#include "dataset_fixture.h"

#include "platform/db/oracle_dialect.h"
#include "platform/db/statement.h"
#include "platform/db/stored_proc.h"

#include <functional>
#include <string>
#include <vector>

using namespace zanto;
using zanto::testing::ErrorOf;

namespace {

// ---- parameter parsing ---------------------------------------------------------

struct ParseCase {
    const char* name;
    const char* sql;
    // Expected text, each name replaced by ?n, where n is the name's position in params.
    const char* text;
    // Distinct names in order of first appearance, spelled as first written.
    std::vector<std::string> params;
};

class ParseParams : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseParams, ReplacesNamesByNumberedPlaceholders) {
    const ParseCase& c = GetParam();
    // Parses without any connection; only the text and the name list are compared.
    db::ParsedSql p = db::ParseSqlParams(c.sql);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(p.names, c.params);
}

// Names must be replaced only outside literals, quoted identifiers and comments; a name seen again
// in any letter case reuses its first number.
const ParseCase kParseCases[] = {
    {"PlainNames",
     "SELECT * FROM T WHERE A = :A AND B = :b_2",
     "SELECT * FROM T WHERE A = ?1 AND B = ?2",
     {"A", "b_2"}},
    {"AllDigitName", "SELECT C FROM T WHERE K = :1", "SELECT C FROM T WHERE K = ?1", {"1"}},
    {"DigitsAndLettersAreOneName", "WHERE A = :1A OR B = :22", "WHERE A = ?1 OR B = ?2", {"1A", "22"}},
    {"RepeatedNameIsOneValue",
     "WHERE A = :X OR B = :x OR C = :Y OR D = :X",
     "WHERE A = ?1 OR B = ?1 OR C = ?2 OR D = ?1",
     {"X", "Y"}},
    {"DoubleColonIsALiteralColon",
     "SELECT '::' FROM T WHERE A = ::B AND C = :C",
     "SELECT '::' FROM T WHERE A = :B AND C = ?1",
     {"C"}},
    {"NothingInsideALiteral",
     "WHERE A = ':NAO' AND B = 'it''s :NAO' AND C = :SIM",
     "WHERE A = ':NAO' AND B = 'it''s :NAO' AND C = ?1",
     {"SIM"}},
    {"TimeMaskInALiteral",
     "SELECT TO_CHAR(D, 'HH24:MI:SS') FROM T WHERE D > :D",
     "SELECT TO_CHAR(D, 'HH24:MI:SS') FROM T WHERE D > ?1",
     {"D"}},
    {"NothingInsideAQuotedIdentifier",
     "SELECT \"A:B\" FROM T WHERE C = :C",
     "SELECT \"A:B\" FROM T WHERE C = ?1",
     {"C"}},
    {"NothingInsideALineComment",
     "SELECT 1 -- :NAO\nFROM T WHERE A = :A",
     "SELECT 1 -- :NAO\nFROM T WHERE A = ?1",
     {"A"}},
    {"RemovedSectionIsOneComment",
     "WHERE 1 = 1 /*CRITERIO-01(R) AND TP.CHAVE = ::CHAVE CRITERIO-01(R)*/ AND E = :EMPRESA",
     "WHERE 1 = 1 /*CRITERIO-01(R) AND TP.CHAVE = ::CHAVE CRITERIO-01(R)*/ AND E = ?1",
     {"EMPRESA"}},
    {"IncludedSectionShowsItsParameter",
     "WHERE 1 = 1 /*CRITERIO-01(I)*/ AND TP.CHAVE = :CHAVE /*CRITERIO-01(F)*/",
     "WHERE 1 = 1 /*CRITERIO-01(I)*/ AND TP.CHAVE = ?1 /*CRITERIO-01(F)*/",
     {"CHAVE"}},
    {"AssignmentInABlock",
     "BEGIN :R := F(:P); v := :P; END;",
     "BEGIN ?1 := F(?2); v := ?2; END;",
     {"R", "P"}},
    {"QuotedParameterName", "WHERE D = :\"Data Inicial\"", "WHERE D = ?1", {"Data Inicial"}},
    {"LoneColon", "SELECT a : b FROM T", "SELECT a : b FROM T", {}},
    {"UnterminatedLiteralEndsTheText", "WHERE A = 'abc :X", "WHERE A = 'abc :X", {}},
    {"UnterminatedCommentEndsTheText", "WHERE A = :A /* :X", "WHERE A = ?1 /* :X", {"A"}},
};

// Each case's name becomes the gtest suffix, so names must hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Statements, ParseParams, ::testing::ValuesIn(kParseCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ParseParams, TellsBlocksFromStatements) {
    // Leading comments and whitespace are skipped, and keywords match in any letter case.
    EXPECT_TRUE(db::IsPlSqlBlock("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"));
    EXPECT_TRUE(db::IsPlSqlBlock("  /* PRG */\n declare v number; begin null; end;"));
    EXPECT_FALSE(db::IsPlSqlBlock("SELECT 1 FROM DUAL"));
    // BEGIN must stand as a whole word.
    EXPECT_FALSE(db::IsPlSqlBlock("BEGINNING"));
}

// ---- binding -------------------------------------------------------------------

struct BindCase {
    const char* name;
    Variant value;
    TFieldType type;
    db::ParamHint hint;
    // What SQLite received, as typeof and quote joined by a colon, e.g. real:1234.5.
    const char* bound; // "typeof:quote" of what SQLite got
    // When nonzero, BindValue must throw EDatabaseError with this code, and nothing is stepped.
    int oraError = 0;  // instead, this error
};

class BindRules : public ::testing::TestWithParam<BindCase> {
protected:
    // Each case binds on its own in-memory database; no table is needed.
    void SetUp() override { ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK); }
    // The close succeeds only if the statement was finalized.
    void TearDown() override { EXPECT_EQ(sqlite3_close(handle), SQLITE_OK); }
    sqlite3* handle = nullptr;
};

TEST_P(BindRules, BindsAsTheDatabaseWouldConvert) {
    const BindCase& c = GetParam();
    sqlite3_stmt* st = nullptr;
    // Reports both the storage class and the literal form of the bound value.
    ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT typeof(?1) || ':' || quote(?1)", -1, &st, nullptr),
              SQLITE_OK);
    db::BindArg arg{&c.value, c.type};
    if (c.oraError) {
        try {
            db::BindValue(st, 1, arg, c.hint);
            // Any exception of another type propagates and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.oraCode(), c.oraError) << e.what();
        }
    } else {
        db::BindValue(st, 1, arg, c.hint);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), c.bound);
    }
    sqlite3_finalize(st);
}

using H = db::ParamHint;
// Text against a number hint reads the comma as decimal and the dot as thousands, so 1.234,5 binds
// as 1234.5; a number against a text hint is written with a comma, 1.5 as 1,5. A float field type
// converts text as a number even under a text hint.
const BindCase kBindCases[] = {
    {"NullIsNull", Variant(), ftUnknown, H::Number, "null:NULL"},
    {"EmptyTextIsNull", Variant(""), ftString, H::Text, "null:NULL"},
    {"TextStaysText", Variant("Ana"), ftString, H::Text, "text:'Ana'"},
    {"TextWithoutHintStaysText", Variant("1,5"), ftString, H::Unknown, "text:'1,5'"},
    {"TextAgainstNumberUsesDecimalComma", Variant("1.234,5"), ftString, H::Number, "real:1234.5"},
    {"TextAgainstNumberWholeNumber", Variant(" 42 "), ftUnknown, H::Number, "real:42.0"},
    {"TextNotANumber", Variant("12abc"), ftString, H::Number, "", 1722},
    {"TextAgainstDate", Variant("31/12/2024"), ftString, H::Date, "real:45657.0"},
    {"TextAgainstDateWithTime", Variant("01/01/2024 12:00"), ftString, H::Date, "real:45292.5"},
    {"ImpossibleDay", Variant("31/02/2024"), ftString, H::Date, "", 1839},
    {"ImpossibleMonth", Variant("01/13/2024"), ftString, H::Date, "", 1843},
    {"TextNotADate", Variant("amanhã"), ftString, H::Date, "", 1858},
    {"TypedAsFloat", Variant("2,5"), ftFloat, H::Unknown, "real:2.5"},
    {"TypedAsFloatNotANumber", Variant("x"), ftFloat, H::Text, "", 1722},
    {"TypedAsInteger", Variant(7.0), ftInteger, H::Unknown, "integer:7"},
    {"TypedAsDate", Variant("02/01/1900"), ftDate, H::Unknown, "real:3.0"},
    {"DateAsDayNumber", Variant(TDateTime(45000.25)), ftDateTime, H::Unknown, "real:45000.25"},
    {"IntegerAsInteger", Variant(5), ftUnknown, H::Number, "integer:5"},
    {"DoubleAsReal", Variant(0.1), ftUnknown, H::Unknown, "real:0.1"},
    {"NumberAgainstTextTakesTheCommaAsOracle", Variant(1.5), ftUnknown, H::Text, "text:'1,5'"},
    {"BooleanAsOneOrZero", Variant(true), ftUnknown, H::Unknown, "integer:1"},
    {"BlobAsBytes", Variant(std::string("\x01\x02", 2)), ftBlob, H::Unknown, "blob:X'0102'"},
};

INSTANTIATE_TEST_SUITE_P(Values, BindRules, ::testing::ValuesIn(kBindCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- bad input ---------------------------------------------------------------------

class BadInput : public zanto::testing::DataSetFixture {};

// All cases share one query; after each, the query must be closed, any open transaction is rolled
// back, and a fresh query and transaction must still work.
TEST_F(BadInput, EachFailsClearlyAndTheConnectionStaysUsable) {
    struct Case {
        const char* name;
        std::function<void()> action;
        const char* expected; // part of the message
    };
    TQuery q("Data_Base", "Q_Teste");
    const Case cases[] = {
        {"MalformedStatement",
         [&] {
             q.SQL.SetText("SELEC CODIGO FORM CLIENTE");
             q.Open();
         },
         "ORA-"},
        {"MissingTable",
         [&] {
             q.SQL.SetText("SELECT X FROM NAO_EXISTE");
             q.Open();
         },
         "ORA-"},
        {"WrongParameterName",
         [&] {
             q.SQL.SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = :CODIGO");
             // Fails at the parameter lookup, before any open.
             q.ParamByName("CHAVE").SetAsInteger(1);
         },
         "Q_Teste: Parameter 'CHAVE' not found"},
        {"ValueOfTheWrongKind",
         [&] {
             q.SQL.SetText("SELECT NOME FROM CLIENTE WHERE LIMITE > :LIMITE");
             q.ParamByName("LIMITE").SetDataType(ftFloat);
             q.ParamByName("LIMITE").SetValue(Variant("muito"));
             q.Open();
         },
         "ORA-01722: invalid number"},
        {"DateOfTheWrongKind",
         [&] {
             q.SQL.SetText("SELECT NOME FROM CLIENTE WHERE NASCIMENTO > :D");
             q.ParamByName("D").SetDataType(ftDateTime);
             q.ParamByName("D").SetValue(Variant("30/02/2020"));
             q.Open();
         },
         "ORA-01839"},
        {"ConstraintInsideATransaction",
         [&] {
             // Key 1 exists, so the insert breaks the key inside a transaction that the loop rolls
             // back.
             db->StartTransaction();
             q.SQL.SetText("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (1, 'Duplicado')");
             q.ExecSQL();
         },
         "ORA-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = ErrorOf(c.action);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_FALSE(q.Active());
        // The constraint case leaves its transaction open; it ends here.
        if (db->InTransaction()) db->Rollback();

        TQuery check("Data_Base");
        check.SQL.SetText("SELECT COUNT(*) AS N FROM CLIENTE");
        check.Open();
        // No case changed the three rows.
        EXPECT_EQ(check.FieldByName("N").AsInteger(), 3);
        db->StartTransaction(); // and transactions still work
        db->Rollback();
    }
}

// ---- blocks ------------------------------------------------------------------------

class Blocks : public zanto::testing::DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        // Skips every test here unless a block holding a COMMIT translates into separate steps.
        auto tr = db::Translate("BEGIN NULL; COMMIT; END;", handle);
        if (tr->steps.size() < 2) GTEST_SKIP() << "the dialect does not split blocks yet";
    }
};

TEST_F(Blocks, CommitInsideABlockKeepsTheCallersTransactionAndWorkGoesOn) {
    db->StartTransaction();
    TQuery q("Data_Base");
    q.SQL.SetText("UPDATE CLIENTE SET LIMITE = 1 WHERE CODIGO = 1");
    q.ExecSQL();
    TQuery block("Data_Base");
    block.SQL.SetText("BEGIN\n  UPDATE CLIENTE SET LIMITE = 2 WHERE CODIGO = 2;\n  COMMIT;\nEND;");
    // The block runs inside the caller's transaction, and its COMMIT must not end it.
    block.ExecSQL();
    EXPECT_EQ(block.RowsAffected(), 1);
    EXPECT_TRUE(db->InTransaction()) << "the caller's transaction goes on";
    q.SQL.SetText("UPDATE CLIENTE SET LIMITE = 3 WHERE CODIGO = 3");
    q.ExecSQL();
    db->Rollback();
    EXPECT_EQ(Count("LIMITE = 1 AND CODIGO = 1"), 0) << "the caller rolled its work back";
    EXPECT_EQ(Count("LIMITE = 2 AND CODIGO = 2"), 0) << "the block's COMMIT was the caller's to make";
    // The update of row 3 was rolled back too, leaving its limit at 20.
    EXPECT_EQ(Count("CODIGO = 3 AND LIMITE = 20"), 1);
}

TEST_F(Blocks, AFailingBlockLeavesNothingBehind) {
    TQuery block("Data_Base");
    block.SQL.SetText("BEGIN\n  DELETE FROM CLIENTE WHERE CODIGO = 3;\n"
                      "  INSERT INTO CLIENTE (CODIGO, NOME) VALUES (:K, 'Dup');\nEND;");
    // Key 1 exists, so the insert fails after the delete has run; the block must undo the delete.
    block.ParamByName("K").SetAsInteger(1);
    EXPECT_NE(ErrorOf([&] { block.ExecSQL(); }), "");
    EXPECT_EQ(Count(), 3);
    // Run outside a transaction, the failed block leaves none open.
    EXPECT_FALSE(db->InTransaction());
    block.ParamByName("K").SetAsInteger(9);
    block.ExecSQL();
    // With a free key the block runs: row 3 is deleted and 9 inserted, so one of the two remains.
    EXPECT_EQ(Count("CODIGO IN (3, 9)"), 1);
}

// ---- stored procedures ---------------------------------------------------------------

void Soma(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Sums every argument as a double; registered with -1, it takes any number of arguments.
    double total = 0;
    for (int i = 0; i < argc; ++i)
        total += sqlite3_value_double(argv[i]);
    sqlite3_result_double(ctx, total);
}

class StoredProc : public zanto::testing::DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        db::RegisterRoutine(handle, "ZANTO_VEN.PKG_TESTE.SOMA", -1, &Soma);
    }
};

TEST_F(StoredProc, PassesInputsInOrderAndReturnsTheOutput) {
    TStoredProc sp("Data_Base", "StoredProc1");
    // Lower case; the lookup still finds the routine registered in upper case.
    sp.StoredProcName = "zanto_ven.pkg_teste.soma";
    sp.Params().CreateParam(ftFloat, "P_A", ptInput).SetAsFloat(1.5);
    sp.Params().CreateParam(ftFloat, "P_B", ptInput).SetValue(Variant("2,5")); // converted as a number
    sp.Params().CreateParam(ftFloat, "P_TOTAL", ptOutput);
    sp.ExecProc();
    // 1.5 + 2.5 = 4, read back under a lower-case parameter name.
    EXPECT_EQ(sp.ParamByName("p_total").AsFloat(), 4.0);
    sp.ParamByName("P_A").SetAsFloat(10);
    sp.ExecProc();
    // 10 + 2.5 = 12.5.
    EXPECT_EQ(sp.ParamByName("P_TOTAL").AsFloat(), 12.5);

    // A second output parameter makes the call refused.
    sp.Params().CreateParam(ftFloat, "P_OUTRO", ptOutput);
    EXPECT_EQ(ErrorOf([&] { sp.ExecProc(); }),
              "StoredProc1: more than one output parameter is not supported");

    TStoredProc missing("Data_Base");
    missing.StoredProcName = "ZANTO.PKG_NADA.NADA";
    // An unregistered routine fails with a message holding the expected code.
    EXPECT_NE(ErrorOf([&] { missing.ExecProc(); }).find("PLS-00201"), std::string::npos);
}

// ---- prepared statements --------------------------------------------------------------

TEST_F(BadInput, StatementsArePreparedOnceAndDroppedWithTheConnection) {
    // Counted first, since the fixture may already hold statements.
    const std::size_t before = db->Statements().Size();
    // Five queries with the same text, each destroyed at the end of its pass.
    for (int i = 0; i < 5; ++i) {
        TQuery q("Data_Base"); // a routine's own query, made and freed each call
        q.SQL.SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = :1");
        q.ParamByName("1").SetAsString("2");
        q.Open();
        EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    }
    // The text is prepared once and reused by the later queries.
    EXPECT_EQ(db->Statements().Size(), before + 1);

    TQuery kept("Data_Base");
    kept.SQL.SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = 1");
    kept.Open();
    db->Close(); // forgets the adopted handle: nothing of ours stays on it
    // Close drops every cached statement and closes the open query.
    EXPECT_EQ(db->Statements().Size(), 0u);
    EXPECT_FALSE(kept.Active());
    db->AdoptHandle(handle);
    kept.Open(); // prepared again on the connection
    EXPECT_EQ(kept.FieldByName("NOME").AsString(), "Ana");
}

} // namespace
