// The shared database routines on a real SQLite connection with the host
// database stand-in installed, and their SQL text helpers.
#include "shell/U_FuncoesGerais.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sqlite3.h>

#include <string>
#include <type_traits>
#include <vector>

namespace zanto::shell {
namespace {

// GoogleTest's, not the fixture base's namespace zanto::testing.
namespace testing = ::testing;

// ---- SQL text helpers (no database) ---------------------------------------------

TEST(SubstituiTexto, ReplacesLeftToRightWithoutOverlaps) {
    // The scan resumes after each inserted replacement and never rescans it. So "aaaa" with
    // "aa"→"a" gives "a" at 0, skips to index 2, gives "a" again, and ends as "aa". An empty
    // search text leaves the input unchanged.
    EXPECT_EQ(SubstituiTexto("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    // Matching is case-sensitive, so "Abc" stays. A replacement that contains the search text,
    // such as ":"→"::", is not matched again. A multi-byte "ç" is replaced as a whole and "ã" is
    // left alone.
    EXPECT_EQ(SubstituiTexto("Abc abc", "abc", "x"), "Abc x");
    EXPECT_EQ(SubstituiTexto("a:b:c", ":", "::"), "a::b::c");
    EXPECT_EQ(SubstituiTexto("ação", "ç", "c"), "acão");
}

// The payable list's line, as the form definition holds it and removed.
constexpr const char* kIncluded =
    "/*CRITERIO-01(I)*/ AND TP.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*CRITERIO-01(F)*/";
constexpr const char* kRemoved = "/*CRITERIO-01(R) AND TP.SEQUENCIAL_TITULO_PAGAR = ::CHAVE CRITERIO-01(R)*/";

// One case of AlternaTrechoTexto: name is also the generated test name, so it must be unique and a
// valid identifier. The case holds the input text, the section names to toggle, the include flag
// and the whole expected output.
struct TrechoRow {
    const char* name;
    std::string text;
    std::vector<std::string> sections;
    bool include;
    std::string expected;
};

// GoogleTest picks up this overload when it prints a parameter, so a failing row is reported by
// its name instead of by the raw bytes of the struct.
void PrintTo(const TrechoRow& r, std::ostream* os) { *os << r.name; }

class AlternaTrechoTest : public testing::TestWithParam<TrechoRow> {};

// Each row makes one call and compares the entire returned text, so any change outside the named
// blocks also fails.
TEST_P(AlternaTrechoTest, Rewrites) {
    const TrechoRow& r = GetParam();
    EXPECT_EQ(AlternaTrechoTexto(r.text, r.sections, r.include), r.expected);
}

// Two CRITERIO-01 blocks surround one CRITERIO-02 block, each on its own line. This checks that
// every block of a name changes and that blocks of other names stay as they are.
const std::string kTwoBlocks = std::string("SELECT * FROM T WHERE 1 = 1\n") + kIncluded + "\n" +
                               "/*CRITERIO-02(I)*/ AND X = :X /*CRITERIO-02(F)*/\n" + kIncluded + "\n";

// The rows cover several cases. Toggling to the state a block already has changes nothing, and so
// do an unknown name and an empty list. An opening fence with no closing fence is left as written.
// A closing fence that comes before its opening one is skipped, and the later well-formed pair is
// still rewritten.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlternaTrechoTest,
    testing::Values(TrechoRow{"RemovesTheFormDefinitionLine", kIncluded, {"CRITERIO-01"}, false, kRemoved},
                    TrechoRow{"IncludesItBack", kRemoved, {"CRITERIO-01"}, true, kIncluded},
                    TrechoRow{"AlreadyRemovedStaysSo", kRemoved, {"CRITERIO-01"}, false, kRemoved},
                    TrechoRow{"AlreadyIncludedStaysSo", kIncluded, {"CRITERIO-01"}, true, kIncluded},
                    TrechoRow{"UnknownNameChangesNothing", kIncluded, {"CRITERIO-09"}, false, kIncluded},
                    TrechoRow{"EmptyListChangesNothing", kIncluded, {}, false, kIncluded},
                    TrechoRow{"EverySectionOfTheNameAndOnlyThatName",
                              kTwoBlocks,
                              {"CRITERIO-01"},
                              false,
                              std::string("SELECT * FROM T WHERE 1 = 1\n") + kRemoved + "\n" +
                                  "/*CRITERIO-02(I)*/ AND X = :X /*CRITERIO-02(F)*/\n" + kRemoved + "\n"},
                    TrechoRow{"SeveralNamesInOrder",
                              kTwoBlocks,
                              {"CRITERIO-01", "CRITERIO-02"},
                              false,
                              std::string("SELECT * FROM T WHERE 1 = 1\n") + kRemoved + "\n" +
                                  "/*CRITERIO-02(R) AND X = ::X CRITERIO-02(R)*/\n" + kRemoved + "\n"},
                    TrechoRow{"ColonsOutsideTheBlockUntouched",
                              std::string("WHERE A = :A ") + kIncluded + " AND B = :B",
                              {"CRITERIO-01"},
                              false,
                              std::string("WHERE A = :A ") + kRemoved + " AND B = :B"},
                    TrechoRow{"BlockOverSeveralLines",
                              "/*C(I)*/\nAND A = :A\nAND B = :B\n/*C(F)*/",
                              {"C"},
                              false,
                              "/*C(R)\nAND A = ::A\nAND B = ::B\nC(R)*/"},
                    TrechoRow{"OpeningWithoutClosingChangesNothing",
                              "/*C(I)*/ AND A = :A",
                              {"C"},
                              false,
                              "/*C(I)*/ AND A = :A"},
                    // Undefined in form definitions; it must at least end, leaving the
                    // stray closing fence alone.
                    TrechoRow{"ClosingBeforeOpeningEnds",
                              "/*C(F)*/ AND A = :A /*C(I)*/ AND B = :B /*C(F)*/",
                              {"C"},
                              false,
                              "/*C(F)*/ AND A = :A /*C(R) AND B = ::B C(R)*/"}),
    [](const testing::TestParamInfo<TrechoRow>& row) { return std::string(row.param.name); });

// Removing and then including with the same names must give back the exact text, byte for byte.
// With "'a::b'", removal doubles the colons to four and inclusion halves them back to two.
TEST(AlternaTrecho, RemovingThenIncludingGivesBackTheText) {
    // The name list deliberately holds names that some texts lack, since an absent name must
    // change nothing on either trip.
    const std::vector<std::string> texts = {
        kTwoBlocks,
        // A literal colon written "::" inside the block survives the trip.
        "SELECT 1 FROM DUAL WHERE 1 = 1 /*C(I)*/ AND X = 'a::b' AND Y = :Y /*C(F)*/ ORDER BY 1",
        "/*C(I)*/ /*C(F)*/",
    };
    for (const std::string& t : texts) {
        std::string removed = AlternaTrechoTexto(t, {"C", "CRITERIO-01", "CRITERIO-02"}, false);
        // Checking that the removed text differs keeps the round trip from passing trivially when
        // no block was found.
        EXPECT_NE(removed, t);
        EXPECT_EQ(AlternaTrechoTexto(removed, {"C", "CRITERIO-01", "CRITERIO-02"}, true), t);
    }
}

// ---- the search operator of a section ------------------------------------------------

TEST(TrocaOperador, WritesTheOperatorOnlyOnTheSectionsLines) {
    // "==" marks the operator slot in each line. Only the CRITERIO-01 line should change; the "=="
    // in the WHERE line and in the CRITERIO-02 line must survive.
    const std::string sql = "SELECT * FROM T WHERE X == 1\n"
                            "/*CRITERIO-01(I)*/ AND NOME == :VALOR /*CRITERIO-01(F)*/\n"
                            "/*CRITERIO-02(I)*/ AND CODIGO == :CODIGO /*CRITERIO-02(F)*/";
    struct Row {
        const char* operador;
        const char* linha;
    };
    // "Contendo", "Iniciado" and "Finalizado" all put LIKE into the line. The comparison operators
    // are written as they are.
    for (const Row& r :
         {Row{"Contendo", "AND NOME LIKE :VALOR"}, Row{"Iniciado", "AND NOME LIKE :VALOR"},
          Row{"Finalizado", "AND NOME LIKE :VALOR"}, Row{"=", "AND NOME = :VALOR"},
          Row{"<", "AND NOME < :VALOR"}, Row{"<=", "AND NOME <= :VALOR"}, Row{">", "AND NOME > :VALOR"},
          Row{">=", "AND NOME >= :VALOR"}, Row{"<>", "AND NOME <> :VALOR"}}) {
        SCOPED_TRACE(r.operador);
        const std::string out = TrocaOperadorTexto(sql, "CRITERIO-01", r.operador);
        // Only the presence of the expected line is checked, so the text around it is not compared
        // here.
        EXPECT_NE(out.find(r.linha), std::string::npos) << out;
        // Neither the other section nor a line outside any section changes.
        EXPECT_NE(out.find("WHERE X == 1\n"), std::string::npos) << out;
        EXPECT_NE(out.find("AND CODIGO == :CODIGO"), std::string::npos) << out;
    }
    // The removed form holds the name too, so it is ready when switched on.
    const std::string removida = AlternaTrechoTexto(sql, {"CRITERIO-01"}, false);
    // Changing the operator while the block is removed and then including it gives the same text
    // as changing it on the included block. The order of the two steps does not matter.
    EXPECT_EQ(AlternaTrechoTexto(TrocaOperadorTexto(removida, "CRITERIO-01", "="), {"CRITERIO-01"}, true),
              TrocaOperadorTexto(sql, "CRITERIO-01", "="));
}

// Only the exact names accepted above pass; anything else throws Exception. That covers the empty
// string, bare LIKE, an expression, the "==" slot marker itself and the lower-case "contendo",
// which shows the check is case-sensitive.
TEST(TrocaOperador, RefusesAnOperatorThatIsNotASearchOperator) {
    for (const char* operador : {"", "LIKE", "= 1 OR 1", "==", "contendo"})
        EXPECT_THROW(TrocaOperadorTexto("/*C(I)*/ X == :X /*C(F)*/", "C", operador), Exception) << operador;
}

// Both included and removed blocks are named, a name repeated in the text appears once, and other
// comments in the text do not count as sections.
TEST(TrechosDoTexto, NamesEverySectionIncludedOrRemovedOnce) {
    const std::string sql = "SELECT 1 FROM DUAL /* a comment */ WHERE 1 = 1\n"
                            "/*CRITERIO-01(I)*/ AND A == :A /*CRITERIO-01(F)*/\n"
                            "/*CRITERIO-A(R) AND B = ::B CRITERIO-A(R)*/\n"
                            "/*CRITERIO-01(I)*/ AND C = :C /*CRITERIO-01(F)*/ /*PRG# 9070*/";
    EXPECT_EQ(TrechosDoTexto(sql), (std::vector<std::string>{"CRITERIO-01", "CRITERIO-A"}));
    // A text with no sections gives an empty list rather than throwing.
    EXPECT_TRUE(TrechosDoTexto("SELECT 1 FROM DUAL").empty());
}

// ---- the database fixture -----------------------------------------------------------

class FuncoesGerais : public hostdb::testing::StandInTest {
protected:
    // The base fixture's SetUp must run first, because Exec needs its connection. T_BUSCA then
    // gives the lookup and DadosAlterados tests a numeric key, a date held as a day number, a
    // short text and a large text, which later opens as ftMemo.
    void SetUp() override {
        StandInTest::SetUp();
        Exec("CREATE TABLE T_BUSCA (CHAVE NUMBER, DATA DATE, NOME VARCHAR2(30), OBS CLOB)");
    }
    // Any test that keeps a query must drop it before this count is taken, as DadosAlteradosTest
    // and the AbreConsulta test do. Clearing the server clock undoes the override set by
    // UserAndServerClock so it cannot leak into later tests.
    void TearDown() override {
        // Every routine releases its query, also when it fails.
        EXPECT_EQ(database_->DataSetCount(), 0);
        StandInTest::TearDown();
        SetServerClock({});
    }
    // Reads through the raw SQLite API, so reading creates no data set for TearDown to count.
    // Values come back as SQLite's own text, for example "2.5" or "45366", and NULL is shown as
    // "<null>". If prepare fails the failure is recorded, st stays null, and the loop is skipped;
    // finalizing a null statement is a no-op in SQLite.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }
    // Sets the session's company through the same package call that application SQL uses, so
    // EmpresaAtual and LogotipoEmpresa are tested against that path.
    void SetEmpresaBySql(int codigo) {
        TQuery q("Data_Base");
        q.SQL.SetText("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:e); END;");
        q.ParamByName("e").SetAsInteger(codigo);
        q.ExecSQL();
    }

    // Local names for the base fixture's members. db_ is the raw SQLite handle that Rows and
    // db::SessionOf take.
    sqlite3*& db_ = handle;
    std::unique_ptr<TDatabase>& database_ = db;
};

// Day numbers: 15/03/2024 is 45366.
constexpr double kDia = 45366.0;

// ---- BuscaCampo and BuscaRegistro --------------------------------------------------

TEST_F(FuncoesGerais, BuscaCampoConvertsTheKeyTextToTheKeyColumnsType) {
    // 2.5 is a non-integer key. The DATA values are day numbers: 45366 is midnight, and 45366.4375
    // is 10:30 that day, since 0.4375 × 24 = 10.5 hours. The last row has a Null key.
    Exec("INSERT INTO T_BUSCA VALUES (1, NULL, 'um', NULL), (2.5, 45366, 'dois e meio', NULL), "
         "(3, 45366.4375, 'tres', NULL), (NULL, NULL, 'sem chave', NULL)");
    struct Row {
        const char* name;
        const char* keyColumn;
        Variant key;
        const char* expected;
    };
    // The text "3" finds the numeric key 3, so the key is converted to the column's type. The date
    // key kDia matches only the midnight row, and kDia + 0.4375 matches only the 10:30 row, so the
    // time of day takes part in the match.
    const Row rows[] = {
        {"integer key", "CHAVE", Variant(1), "um"},
        {"double key, bound with a decimal comma", "CHAVE", Variant(2.5), "dois e meio"},
        {"key as text", "CHAVE", Variant("3"), "tres"},
        {"date key", "DATA", Variant(TDateTime(kDia)), "dois e meio"},
        {"date and time key", "DATA", Variant(TDateTime(kDia + 0.4375)), "tres"},
        {"missing key", "CHAVE", Variant(99), nullptr},
        // Bound as '', which is Null: it finds nothing, not the row whose key is Null.
        {"null key", "CHAVE", Variant(), nullptr},
    };
    for (const Row& r : rows) {
        Variant v = BuscaCampo("T_BUSCA", "NOME", r.keyColumn, Condicao(), r.key);
        // A row with expected set to nullptr means no match, and the result must then be Null, not
        // an empty text.
        if (!r.expected) {
            EXPECT_TRUE(v.isNull()) << r.name << ": " << v.toString();
        } else {
            EXPECT_EQ(v.toString(), r.expected) << r.name;
        }
    }
}

// A Null column and a missing row both give Null, so callers cannot tell them apart. For key 2,
// which has two rows, only a non-Null answer is checked, not which row it came from.
TEST_F(FuncoesGerais, BuscaCampoGivesNullForANullColumnAndTheFirstRow) {
    Exec("INSERT INTO T_BUSCA VALUES (1, NULL, NULL, NULL), (2, NULL, 'a', NULL), (2, NULL, 'b', NULL)");
    EXPECT_TRUE(BuscaCampo("T_BUSCA", "NOME", "CHAVE", Condicao(), Variant(1)).isNull());
    EXPECT_FALSE(BuscaCampo("T_BUSCA", "NOME", "CHAVE", Condicao(), Variant(2)).isNull());
}

// The condition is ANDed with the key. "NOME = 'b'" picks the second of the two key-1 rows, and
// "NOME = 'c'" excludes both of them.
TEST_F(FuncoesGerais, BuscaCampoAddsTheConditionInParentheses) {
    Exec("INSERT INTO T_BUSCA VALUES (1, NULL, 'a', NULL), (1, NULL, 'b', NULL), (2, NULL, 'c', NULL)");
    EXPECT_EQ(BuscaCampo("T_BUSCA", "NOME", "CHAVE", Condicao("NOME = 'b'"), Variant(1)).toString(), "b");
    // Without its parentheses the OR would escape the key.
    EXPECT_TRUE(
        BuscaCampo("T_BUSCA", "NOME", "CHAVE", Condicao("NOME = 'x' OR 1 = 1"), Variant(99)).isNull());
    EXPECT_TRUE(BuscaCampo("T_BUSCA", "NOME", "CHAVE", Condicao("NOME = 'c'"), Variant(1)).isNull());
}

// A missing table or column surfaces as the database's EDatabaseError rather than as Null.
// TearDown also confirms the failed query was released.
TEST_F(FuncoesGerais, BuscaCampoRaisesTheDatabaseErrorForAMissingTable) {
    EXPECT_THROW(BuscaCampo("T_NAO_EXISTE", "NOME", "CHAVE", Condicao(), Variant(1)), EDatabaseError);
    EXPECT_THROW(BuscaCampo("T_BUSCA", "NAO_EXISTE", "CHAVE", Condicao(), Variant(1)), EDatabaseError);
}

// Each selected column becomes an input/output parameter named after the column and typed by it.
// Values are rendered as text: 2.5 is "2,5" with a decimal comma, day 45366 is "15/03/2024", and a
// Null large text comes back as an empty string, not Null.
TEST_F(FuncoesGerais, BuscaRegistroGivesOneParameterPerColumnAsText) {
    Exec("INSERT INTO T_BUSCA VALUES (2.5, 45366, 'dois', NULL)");
    auto r = BuscaRegistro("T_BUSCA", "CHAVE, DATA, NOME, OBS", "CHAVE", Condicao(), Variant(2.5));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Count(), 4);
    EXPECT_EQ((*r)[0].Name(), "CHAVE");
    EXPECT_EQ((*r)[0].DataType(), ftFloat);
    EXPECT_EQ((*r)[0].ParamType, ptInputOutput);
    EXPECT_EQ(r->ParamByName("CHAVE").AsString(), "2,5");
    EXPECT_EQ(r->ParamByName("DATA").DataType(), ftDateTime);
    EXPECT_EQ(r->ParamByName("DATA").AsString(), "15/03/2024");
    EXPECT_EQ(r->ParamByName("NOME").AsString(), "dois");
    EXPECT_TRUE(r->ParamByName("OBS").Value().isString());
    EXPECT_EQ(r->ParamByName("OBS").AsString(), "");

    // No row for the key, or a condition that rules out the only row, gives a null pointer instead
    // of an empty list.
    EXPECT_EQ(BuscaRegistro("T_BUSCA", "NOME", "CHAVE", Condicao(), Variant(3)), nullptr);
    EXPECT_EQ(BuscaRegistro("T_BUSCA", "NOME", "CHAVE", Condicao("NOME = 'outro'"), Variant(2.5)), nullptr);
}

// The table argument can be a FROM list with aliases, with the key column qualified and the join
// placed in the condition. The parameters still carry the bare column names, without the alias.
TEST_F(FuncoesGerais, BuscaRegistroOverJoinedTables) {
    // ZANTO_FIS.EMPRESA is not created in SetUp; the base fixture's schema provides it.
    Exec("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Alfa')");
    Exec("INSERT INTO T_BUSCA VALUES (1, NULL, 'um', NULL)");
    auto r = BuscaRegistro("T_BUSCA T, ZANTO_FIS.EMPRESA E", "T.NOME, E.RAZAO_SOCIAL", "T.CHAVE",
                           Condicao("E.CODIGO_EMPRESA = T.CHAVE"), Variant(1.0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ParamByName("NOME").AsString(), "um");
    EXPECT_EQ(r->ParamByName("RAZAO_SOCIAL").AsString(), "Alfa");
}

// ---- configuration, user, clock, company --------------------------------------------

TEST_F(FuncoesGerais, ConfigValor) {
    // With no configuration row, an existing column gives Null. A wrong column name still raises
    // the database error even though there is no row to read.
    EXPECT_TRUE(ConfigValor("MOEDA_NACIONAL").isNull()) << "empty table";
    // A missing column fails also on an empty table.
    EXPECT_THROW(ConfigValor("COLUNA_QUE_NAO_EXISTE"), EDatabaseError);

    Exec("INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL, CALCULO_MORA) VALUES (1, 'S')");
    // The column name is matched without regard to case, and an integer setting compares equal to
    // Variant(1).
    EXPECT_EQ(ConfigValor("moeda_nacional"), Variant(1));
    EXPECT_EQ(ConfigValor("CALCULO_MORA").toString(), "S");
    EXPECT_TRUE(ConfigValor("APROVACAO_PAGAMENTO").isNull());
    // An empty setting equals no number: a feature needing 1 stays off.
    EXPECT_NE(ConfigValor("APROVACAO_PAGAMENTO"), Variant(1));
    EXPECT_THROW(ConfigValor("COLUNA_QUE_NAO_EXISTE"), EDatabaseError);
}

// The user name and the numeric id are read from the session record attached to the connection
// handle. The clock override returns a fixed instant, 18:00 of kDia since 0.75 × 24 = 18.
TEST_F(FuncoesGerais, UserAndServerClock) {
    db::SessionOf(db_).user = "FULANO";
    db::SessionOf(db_).uid = 42;
    EXPECT_EQ(UsuarioBanco(), "FULANO");
    EXPECT_EQ(CodigoUsuarioBanco(), 42);

    const TDateTime agora(kDia + 0.75);
    SetServerClock([agora] { return agora; });
    EXPECT_EQ(DataHoraServidor(), agora);
}

// The result is an Integer even when no company is set, where it is 0. Company 3 has no row, which
// shows the value is taken from the session, not checked against EMPRESA.
TEST_F(FuncoesGerais, EmpresaAtualIsAnIntegerAndZeroWhenUnset) {
    Variant none = EmpresaAtual();
    EXPECT_EQ(none.type(), VarType::Integer);
    EXPECT_EQ(none.toInt(), 0);
    SetEmpresaBySql(3);
    Variant set = EmpresaAtual();
    EXPECT_EQ(set.type(), VarType::Integer);
    EXPECT_EQ(set.toInt(), 3);
}

// The company name is upper-cased including accented letters, while the line of business is
// returned as stored. A missing company gives an empty string for both, and code 0 gives
// "<Todas>".
TEST_F(FuncoesGerais, NomeEmpresaInUpperCase) {
    Exec("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
         "VALUES (1, 'Indústria São João Ltda', 'Têxtil')");
    EXPECT_EQ(NomeEmpresa(1), "INDÚSTRIA SÃO JOÃO LTDA");
    EXPECT_EQ(NomeEmpresa(2), "");
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RamoAtividadeEmpresa(1), "Têxtil");
    EXPECT_EQ(RamoAtividadeEmpresa(2), "");
}

TEST(FuncoesGeraisSemBanco, NomeEmpresaTodasDoesNotTouchTheDatabase) {
    // No component named "Data_Base" exists here: any query would fail.
    ASSERT_EQ(TDatabase::Find("Data_Base"), nullptr);
    // The codes 0, -1 and -0.5 all answer "<Todas>" before any query is made. Code 1 must query
    // and fails with Exception because no database component exists.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-0.5), "<Todas>");
    EXPECT_THROW(NomeEmpresa(1), Exception);
}

// Even with no database, the logo lookup returns an empty optional instead of throwing.
TEST(FuncoesGeraisSemBanco, LogotipoEmpresaNeverRaises) {
    ASSERT_EQ(TDatabase::Find("Data_Base"), nullptr);
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

// Each SetEmpresaBySql call replaces the session's company. A Null logo, a company without a row
// and no company at all each give no value. Company 1 returns the stored bytes unchanged,
// including the zero byte, so the data is not handled as a C string.
TEST_F(FuncoesGerais, LogotipoEmpresaOfTheSessionsCompany) {
    EXPECT_FALSE(LogotipoEmpresa()) << "no company set";
    Exec("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES "
         "(1, 'Alfa', X'89504E470D0A1A0A00FF'), (2, 'Beta', NULL)");
    SetEmpresaBySql(2);
    EXPECT_FALSE(LogotipoEmpresa()) << "Null logo";
    SetEmpresaBySql(3);
    EXPECT_FALSE(LogotipoEmpresa()) << "no company row";
    SetEmpresaBySql(1);
    auto logo = LogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(*logo, (std::vector<unsigned char>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0xFF}));
}

// The lookup uses ID_ENTIDADE, not CODIGO_ENTIDADE, and returns ATIVA. An id with no row, such as
// 12, gives 0, the same as an inactive one.
TEST_F(FuncoesGerais, EntidadeAtiva) {
    Exec("INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, ATIVA) VALUES (10, 100, 1), (11, "
         "101, 0)");
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    EXPECT_EQ(EntidadeAtiva(12), 0);
}

// ---- sequences ---------------------------------------------------------------------

TEST_F(FuncoesGerais, ProximoSequencialIgnoresBlanksAroundTheName) {
    // Blanks around the name are trimmed. The two consecutive calls show the sequence steps by
    // one.
    double first = ProximoSequencial("  ZANTO_FIN.SQ_CONTRATO ");
    EXPECT_EQ(ProximoSequencial("ZANTO_FIN.SQ_CONTRATO"), first + 1);
}

// Every rejected name must raise Exception with the trimmed name inside "Sequence … não existe!".
// The database's own error must not escape; it is caught first so that it counts as a failure even
// if it derives from Exception.
TEST_F(FuncoesGerais, ProximoSequencialNamesTheTrimmedSequenceInItsError) {
    struct Row {
        const char* name;
        const char* sequence;
        const char* message;
    };
    const Row rows[] = {
        {"unknown sequence, blanks dropped", "  ZANTO_FIN.SQ_NAO_EXISTE  ",
         "Sequence ZANTO_FIN.SQ_NAO_EXISTE não existe!"},
        {"unknown schema", "ZANTO_XYZ.SQ_CONTRATO", "Sequence ZANTO_XYZ.SQ_CONTRATO não existe!"},
        {"malformed name", "ZANTO_FIN.", "Sequence ZANTO_FIN. não existe!"},
        {"an expression", "ZANTO_FIN.SQ_CONTRATO.NEXTVAL + ZANTO_FIN.SQ_CONTRATO",
         "Sequence ZANTO_FIN.SQ_CONTRATO.NEXTVAL + ZANTO_FIN.SQ_CONTRATO não existe!"},
        {"three parts", "A.B.C", "Sequence A.B.C não existe!"},
        {"a statement", "DUAL; DELETE ZANTO.CLAUSULA_IN",
         "Sequence DUAL; DELETE ZANTO.CLAUSULA_IN não existe!"},
    };
    // This value is taken before the bad names are tried, so the final check can prove that none
    // of those strings drew a value from SQ_CONTRATO.
    const double antes = ProximoSequencial("ZANTO_FIN.SQ_CONTRATO");
    for (const Row& r : rows) {
        try {
            ProximoSequencial(r.sequence);
            ADD_FAILURE() << r.name << ": no error";
        } catch (const EDatabaseError& e) {
            ADD_FAILURE() << r.name << ": the database's error escaped: " << e.what();
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), r.message) << r.name;
        }
    }
    // The connection is still usable, and no name drew from the sequence.
    EXPECT_EQ(ProximoSequencial("ZANTO_FIN.SQ_CONTRATO"), antes + 1);
}

// ---- CLAUSULA_IN --------------------------------------------------------------------

TEST_F(FuncoesGerais, InsereClausulaInChoosesTheColumnByKind) {
    // Integers, doubles and currency go to NUMERO, date-times go to DATA as day numbers, and text
    // goes to CARACTER, even text that looks like a date. FromRaw(12345678) is stored as
    // 1234.5678, so a raw value counts ten-thousandths: 12345678 / 10000.
    struct Row {
        const char* name;
        Variant value;
        const char* numero;
        const char* data;
        const char* caracter;
    };
    const Row rows[] = {
        {"integer", Variant(7), "7", "<null>", "<null>"},
        {"double", Variant(2.5), "2.5", "<null>", "<null>"},
        {"currency", Variant(Currency::FromRaw(12345678)), "1234.5678", "<null>", "<null>"},
        {"date", Variant(TDateTime(kDia)), "<null>", "45366", "<null>"},
        {"date and time", Variant(TDateTime(kDia + 0.5)), "<null>", "45366.5", "<null>"},
        {"text", Variant("12/05/2024"), "<null>", "<null>", "12/05/2024"},
    };
    for (const Row& r : rows) {
        // Clearing list 5 before each row means the table holds exactly the one row being checked.
        LimpaClausulaIn(5);
        InsereClausulaIn(5, r.value);
        auto got = Rows("SELECT CHAVE, NUMERO, DATA, CARACTER FROM ZANTO.CLAUSULA_IN");
        ASSERT_EQ(got.size(), 1u) << r.name;
        EXPECT_EQ(got[0], (std::vector<std::string>{"5", r.numero, r.data, r.caracter})) << r.name;
    }
}

// Null, Empty, bool and a 64-bit integer are all refused, even though a plain int is accepted. The
// empty table afterwards shows that no refused value left a partial row.
TEST_F(FuncoesGerais, InsereClausulaInRefusesOtherKindsAndWritesNothing) {
    const Variant refused[] = {Variant(), Variant::Empty(), Variant(true), Variant(std::int64_t{7})};
    for (const Variant& v : refused) {
        try {
            InsereClausulaIn(0, v);
            ADD_FAILURE() << "accepted kind " << static_cast<int>(v.type());
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_TRUE(Rows("SELECT * FROM ZANTO.CLAUSULA_IN").empty());
}

// Lists are told apart by CHAVE. List 0 holds 1 and 3.0, and the double 3.0 still matches company
// 3 in the IN subquery; list 1's value 2 stays out.
TEST_F(FuncoesGerais, ClausulaInListsAreKeptApartAndReadAsAnInCondition) {
    Exec("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
    InsereClausulaIn(0, Variant(1));
    InsereClausulaIn(0, Variant(3.0));
    InsereClausulaIn(1, Variant(2));
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT RAZAO_SOCIAL FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA IN "
                  "(SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0) ORDER BY 1");
    q.Open();
    std::vector<std::string> names;
    for (; !q.Eof(); q.Next())
        names.push_back(q.Fields(0).AsString());
    q.Close();
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C"}));

    // Clearing list 0 removes only its rows, and list 1's row with value 2 remains.
    LimpaClausulaIn(0);
    EXPECT_EQ(Rows("SELECT CHAVE, NUMERO FROM ZANTO.CLAUSULA_IN"),
              (std::vector<std::vector<std::string>>{{"1", "2"}}));
}

// The insert joins the transaction already open on the connection rather than committing on its
// own, so Rollback discards it.
TEST_F(FuncoesGerais, ClausulaInJoinsTheOpenTransaction) {
    database_->StartTransaction();
    InsereClausulaIn(8, Variant(1));
    database_->Rollback();
    EXPECT_TRUE(Rows("SELECT * FROM ZANTO.CLAUSULA_IN").empty());
}

// ---- DadosAlterados ------------------------------------------------------------------

class DadosAlteradosTest : public FuncoesGerais {
protected:
    // The single row has CHAVE 1, a Null NOME and OBS 'texto'. The query uses cached updates and
    // stays closed, so each test opens it in the state it needs.
    void SetUp() override {
        FuncoesGerais::SetUp();
        Exec("INSERT INTO T_BUSCA VALUES (1, NULL, NULL, 'texto')");
        q_ = std::make_unique<TQuery>("Data_Base");
        q_->SQL.SetText("SELECT CHAVE, NOME, OBS FROM T_BUSCA");
        q_->SetCachedUpdates(true);
    }
    // The query is dropped before the base TearDown counts the open data sets.
    void TearDown() override {
        q_.reset();
        FuncoesGerais::TearDown();
    }
    std::unique_ptr<TQuery> q_;
};

// A null pointer, a closed query and an open query with no row all count as unchanged.
TEST_F(DadosAlteradosTest, FalseWithoutACurrentRecord) {
    EXPECT_FALSE(DadosAlterados(nullptr));
    EXPECT_FALSE(DadosAlterados(q_.get())) << "closed";
    q_->SQL.SetText("SELECT CHAVE, NOME, OBS FROM T_BUSCA WHERE 1 = 0");
    q_->Open();
    EXPECT_FALSE(DadosAlterados(q_.get())) << "no row";
}

// Ordinary fields are compared as text between the new and old values. Null and '' therefore
// match, as do 1 and 1.0, and clearing NOME back to Null undoes the change. The memo type is
// asserted because OBS is left untouched here and is covered separately.
TEST_F(DadosAlteradosTest, EditComparesNewAndOldValuesAsText) {
    q_->Open();
    ASSERT_EQ(q_->FieldByName("OBS").DataType(), ftMemo);
    q_->Edit();
    EXPECT_FALSE(DadosAlterados(q_.get())) << "untouched";
    q_->FieldByName("NOME").SetAsString("");
    EXPECT_FALSE(DadosAlterados(q_.get())) << "Null to ''";
    q_->FieldByName("CHAVE").SetAsFloat(1.0);
    EXPECT_FALSE(DadosAlterados(q_.get())) << "same number again";
    q_->FieldByName("NOME").SetAsString("novo");
    EXPECT_TRUE(DadosAlterados(q_.get()));
    q_->FieldByName("NOME").Clear();
    EXPECT_FALSE(DadosAlterados(q_.get())) << "changed back";
    q_->FieldByName("CHAVE").SetAsFloat(2.0);
    EXPECT_TRUE(DadosAlterados(q_.get()));
    q_->Cancel();
}

// In insert state the old values are all Null, so any field given a value counts as a change.
TEST_F(DadosAlteradosTest, InsertCountsAnyValue) {
    q_->Open();
    q_->Insert();
    EXPECT_FALSE(DadosAlterados(q_.get())) << "all Null";
    q_->FieldByName("NOME").SetAsString("x");
    EXPECT_TRUE(DadosAlterados(q_.get()));
    q_->Cancel();
}

// A memo field is judged only by its modified mark, not by its value. Writing the same text sets
// the mark, Cancel clears it, and a mark set by hand in browse state also counts.
TEST_F(DadosAlteradosTest, ALargeObjectCountsByItsModifiedMarkInAnyState) {
    q_->Open();
    EXPECT_FALSE(DadosAlterados(q_.get())) << "browse";
    q_->Edit();
    // The same text again still marks the memo.
    q_->FieldByName("OBS").SetAsString("texto");
    EXPECT_TRUE(DadosAlterados(q_.get()));
    q_->Cancel();
    EXPECT_FALSE(DadosAlterados(q_.get()));
    q_->FieldByName("OBS").SetModified(true);
    EXPECT_EQ(q_->State(), dsBrowse);
    EXPECT_TRUE(DadosAlterados(q_.get()));
}

// ---- SQL of a query -----------------------------------------------------------------

TEST_F(FuncoesGerais, AlternaTrechoSQLRebuildsTheParameters) {
    // After removal the query has no parameters and returns both rows. After inclusion the SQL
    // text equals the original, CHAVE exists again as the only parameter, and the reopened query
    // filters to "dois".
    Exec("INSERT INTO T_BUSCA VALUES (1, NULL, 'um', NULL), (2, NULL, 'dois', NULL)");
    TQuery q("Data_Base");
    q.SQL.Add("SELECT NOME FROM T_BUSCA");
    q.SQL.Add("WHERE 1 = 1");
    q.SQL.Add("/*CRITERIO-01(I)*/ AND CHAVE = :CHAVE /*CRITERIO-01(F)*/");
    q.SQL.Add("ORDER BY CHAVE");
    const std::string original = q.SQL.Text();

    AlternaTrechoSQL(q, {"CRITERIO-01"}, false);
    EXPECT_EQ(q.SQL[2], "/*CRITERIO-01(R) AND CHAVE = ::CHAVE CRITERIO-01(R)*/");
    EXPECT_EQ(q.ParamCount(), 0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);

    AlternaTrechoSQL(q, {"CRITERIO-01"}, true);
    EXPECT_FALSE(q.Active()) << "setting the SQL closes the query";
    EXPECT_EQ(q.SQL.Text(), original);
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName("CHAVE").SetAsFloat(2);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), "dois");
}

// The replacement runs on each line separately, so occurrences inside comments change too. A
// search text containing a line break never matches, and the query keeps its three lines.
TEST_F(FuncoesGerais, SubstituiSQLWorksLineByLine) {
    TQuery q("Data_Base");
    q.SQL.Add("SELECT NOME FROM T_BUSCA /* Clausula ORDER BY */");
    q.SQL.Add("ORDER BY NOME");
    q.SQL.Add("/* ORDER BY */");
    SubstituiSQL(q, "ORDER BY", "GROUP BY");
    EXPECT_EQ(q.SQL.Lines(), (std::vector<std::string>{"SELECT NOME FROM T_BUSCA /* Clausula GROUP BY */",
                                                       "GROUP BY NOME", "/* GROUP BY */"}));
    // Text across a line break is not found.
    SubstituiSQL(q, "*/\nGROUP", "x");
    EXPECT_EQ(q.SQL.Count(), 3u);
    EXPECT_EQ(q.SQL[1], "GROUP BY NOME");
}

// The new query is stored in the caller's pointer and is open when it returns, so it counts as one
// open data set. It must be reset before TearDown checks for zero.
TEST_F(FuncoesGerais, AbreConsultaLeavesTheOpenQueryToTheCaller) {
    Exec("INSERT INTO T_BUSCA VALUES (1, NULL, 'um', NULL)");
    std::unique_ptr<TQuery> consulta;
    TQuery& q = AbreConsulta(consulta, "SELECT NOME FROM T_BUSCA");
    EXPECT_EQ(&q, consulta.get());
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "um");
    EXPECT_EQ(database_->DataSetCount(), 1);
    consulta.reset();
}

// ---- package calls --------------------------------------------------------------------

TEST_F(FuncoesGerais, FormataNumeroTitulo) {
    // With no configuration row the result is empty. With a row, number "123", separator "/",
    // "00", company 1 and parcel 2 give "123/02".
    EXPECT_EQ(FormataNumeroTitulo("123", "-", "00", CodigoEmpresa(1), Parcela(2)), "")
        << "no configuration row";
    Exec("INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL) VALUES (1)");
    EXPECT_EQ(FormataNumeroTitulo("123", "/", "00", CodigoEmpresa(1), Parcela(2)), "123/02");
}

// The answer is 1 only when title, user, company, supplier and due date all match. The next day or
// another user gives 0.
TEST_F(FuncoesGerais, VerificaLiberacaoVencimento) {
    Exec("INSERT INTO ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR "
         "(CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO) "
         "VALUES (1, 500, 'NF-77', 'MARIA', 45366)");
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-77", "MARIA", 1, 500, TDateTime(kDia)), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-77", "MARIA", 1, 500, TDateTime(kDia + 1)), 0);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-77", "JOSE", 1, 500, TDateTime(kDia)), 0);
}

// Two arguments of one kind side by side: only the stated order compiles,
// and bare numbers or texts in their places do not.
static_assert(std::is_invocable_v<decltype(&FormataNumeroTitulo), std::string, std::string, std::string,
                                  CodigoEmpresa, Parcela>);
// Swapping two wrapper types, or passing bare doubles in their place, does not compile. The
// wrappers therefore do not convert into each other or from double.
static_assert(!std::is_invocable_v<decltype(&FormataNumeroTitulo), std::string, std::string, std::string,
                                   Parcela, CodigoEmpresa>);
static_assert(!std::is_invocable_v<decltype(&FormataNumeroTitulo), std::string, std::string, std::string,
                                   double, double>);
static_assert(std::is_invocable_v<decltype(&BoletoHomologado), std::string, bool, SequencialContaCorrente,
                                  IdEspecieCobranca>);
static_assert(!std::is_invocable_v<decltype(&BoletoHomologado), std::string, bool, IdEspecieCobranca,
                                   SequencialContaCorrente>);
static_assert(!std::is_invocable_v<decltype(&BoletoHomologado), std::string, bool, double, double>);
static_assert(
    std::is_invocable_v<decltype(&BuscaCampo), std::string, std::string, std::string, Condicao, Variant>);
static_assert(
    !std::is_invocable_v<decltype(&BuscaCampo), std::string, std::string, std::string, Variant, Condicao>);
// In the condition and key places of BuscaCampo, a bare std::string and const char* together are
// not accepted.
static_assert(!std::is_invocable_v<decltype(&BuscaCampo), std::string, std::string, std::string, std::string,
                                   const char*>);
static_assert(
    !std::is_invocable_v<decltype(&BuscaRegistro), std::string, std::string, std::string, Variant, Condicao>);

// The row for account 1001 and species 12 has HOMOLOGADO 0. shown_ is declared before responder_,
// so it is built first and destroyed last, outliving the lambda that appends to it. Each message
// is recorded and answered Ok, and no dialog appears.
class BoletoHomologadoTest : public FuncoesGerais {
protected:
    void SetUp() override {
        FuncoesGerais::SetUp();
        Exec("INSERT INTO ZANTO_FIN.HOMOLOGACAO_BOLETO "
             "(SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, VERSAO_PATCH, HOMOLOGADO) VALUES (1001, 12, "
             "NULL, 0)");
    }
    std::vector<MessageRequest> shown_;
    ScopedMessageResponder responder_{[this](const MessageRequest& r) {
        shown_.push_back(r);
        return ModalResult::Ok;
    }};
};

// Any row for the account and species pair counts as homologated, whatever HOMOLOGADO holds, and
// no message is shown.
TEST_F(BoletoHomologadoTest, AnyRowAnswersYesWithoutAMessage) {
    EXPECT_TRUE(BoletoHomologado("1234-5", true, SequencialContaCorrente(1001), IdEspecieCobranca(12)))
        << "homologado 0 still counts";
    EXPECT_TRUE(shown_.empty());
}

// With no matching row the result is false either way; the second argument only decides whether
// the warning is shown. The species 12 is printed zero-padded to five digits as "00012", and the
// account text is printed as passed.
TEST_F(BoletoHomologadoTest, NoRowWarnsOnlyWhenAsked) {
    EXPECT_FALSE(BoletoHomologado("1234-5", false, SequencialContaCorrente(1001), IdEspecieCobranca(13)));
    EXPECT_TRUE(shown_.empty());

    EXPECT_FALSE(BoletoHomologado("1234-5", true, SequencialContaCorrente(1002), IdEspecieCobranca(12)));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, MsgDlgType::Warning);
    EXPECT_EQ(shown_[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(shown_[0].buttons, mbOK);
    EXPECT_EQ(
        shown_[0].text,
        "ATENÇÃO: Não está homologada a impressão de boleto para a conta 1234-5, espécie de cobrança 00012  "
        "e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
}

// ---- session hand-over ---------------------------------------------------------------

TEST_F(FuncoesGerais, LeParametrosSessaoBDEReadsInOrderStripsThePrefixAndDeletes) {
    // The rows are read in N_VALUE order, which gives DEFAULT COMPANY, XY, LANGUAGE. Every "*BDE*"
    // is removed from a selected name, so "*BDE*X*BDE*Y" becomes "XY". A Null value leaves nothing
    // after "=". Only names that start with the prefix in upper case are selected, and the lines
    // are joined without a trailing newline.
    Exec("INSERT INTO ZANTO.ZANTO_SESSION (NAME, C_VALUE, N_VALUE) VALUES "
         "('*BDE*LANGUAGE', '2', 3), ('*BDE*DEFAULT COMPANY', '7', 1), ('*BDE*X*BDE*Y', NULL, 2), "
         "('OUTRO*BDE*Z', 'fica', 4), ('*bde*minusculo', 'fica', 5)");
    EXPECT_EQ(LeParametrosSessaoBDE(), "DEFAULT COMPANY=7\nXY=\nLANGUAGE=2");
    // Only the rows whose name begins with the prefix are gone.
    EXPECT_EQ(Rows("SELECT NAME FROM ZANTO.ZANTO_SESSION ORDER BY N_VALUE"),
              (std::vector<std::vector<std::string>>{{"OUTRO*BDE*Z"}, {"*bde*minusculo"}}));
    // The read rows are deleted, so a second call finds nothing and returns an empty string.
    EXPECT_EQ(LeParametrosSessaoBDE(), "");
}

// The rows of another session (a run that died before reading its own) are
// neither read nor deleted.
TEST_F(FuncoesGerais, LeParametrosSessaoBDELeSoAsLinhasDaPropriaSessao) {
    Exec("INSERT INTO ZANTO.ZANTO_SESSION (NAME, C_VALUE, N_VALUE, SESSAO) VALUES "
         "('*BDE*LANGUAGE', '2', 1, -7), ('*BDE*DEFAULT COMPANY', '9', 2, -7)");
    // The row inserted without SESSAO is read as this session's. The two rows marked -7 stay in
    // the table with their values 2 and 9.
    Exec("INSERT INTO ZANTO.ZANTO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 3)");
    EXPECT_EQ(LeParametrosSessaoBDE(), "LANGUAGE=3");
    EXPECT_EQ(Rows("SELECT C_VALUE FROM ZANTO.ZANTO_SESSION ORDER BY N_VALUE"),
              (std::vector<std::vector<std::string>>{{"2"}, {"9"}}));
}

} // namespace
} // namespace zanto::shell
