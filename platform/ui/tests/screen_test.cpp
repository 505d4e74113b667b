// A screen's .sql file: the named statements, the mistakes the parser
// refuses, and the form's loading of statements into its components by name.
#include "T_Example.h"

#include "platform/core/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zanto {
namespace {

// Each "-- name:" header starts a statement that runs until the next header. Text above the first
// header is accepted here only because it is a comment followed by a blank line.
TEST(ScreenStatements, NamedStatementsUpToTheNextHeader) {
    const auto s = ParseScreenStatements("-- Screen X: its statements.\n"
                                         "\n"
                                         "-- name: Q_Contrato\n"
                                         "SELECT *\n"
                                         "FROM ZANTO_FIN.CONTRATO C\n"
                                         "WHERE 1 = 1\n"
                                         "/*CRITERIO-01(I)*/ AND C.ID_CONTRATO = :CHAVE /*CRITERIO-01(F)*/\n"
                                         "\n"
                                         "--   name:   Upd_Contrato.modify   \n"
                                         "UPDATE ZANTO_FIN.CONTRATO\n"
                                         "-- a comment inside stays\n"
                                         "SET DESCRICAO = :DESCRICAO\n"
                                         "WHERE ID_CONTRATO = :OLD_ID_CONTRATO\n",
                                         "U_Contrato");
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0].name, "Q_Contrato");
    // The line is 1-based and points at the header, counting the leading comment and blank line.
    EXPECT_EQ(s.items[0].line, 3);
    // The stored text loses its final newline and the blank line before the next header.
    EXPECT_EQ(s.items[0].text, "SELECT *\nFROM ZANTO_FIN.CONTRATO C\nWHERE 1 = 1\n"
                               "/*CRITERIO-01(I)*/ AND C.ID_CONTRATO = :CHAVE /*CRITERIO-01(F)*/");
    // Extra blanks around "--" and "name:", and trailing blanks, are tolerated. The dot stays part
    // of the name.
    EXPECT_EQ(s.items[1].name, "Upd_Contrato.modify");
    EXPECT_EQ(s.items[1].text,
              "UPDATE ZANTO_FIN.CONTRATO\n-- a comment inside stays\nSET DESCRICAO = :DESCRICAO\n"
              "WHERE ID_CONTRATO = :OLD_ID_CONTRATO");
    // Find ignores case and returns a pointer into items, not a copy.
    EXPECT_EQ(s.Find("q_contrato"), &s.items[0]);
}

// The name labels the test instance, text is the whole file, and message is a fragment the error
// must contain.
struct BadFile {
    const char* name;
    const char* text;
    const char* message;
};

// Makes gtest print only the case name when a parameterised case fails.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class ScreenStatementsRefuse : public ::testing::TestWithParam<BadFile> {};

TEST_P(ScreenStatementsRefuse, WithTheLine) {
    try {
        // The unit name "U_X" becomes the "U_X.sql:<line>:" prefix of each message.
        ParseScreenStatements(GetParam().text, "U_X");
        FAIL() << "accepted";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScreenStatementsRefuse,
    ::testing::Values(
        BadFile{"TextBeforeTheFirstName", "SELECT 1 FROM DUAL\n-- name: Q_X\nSELECT 2 FROM DUAL\n",
                "U_X.sql:1: text before the first"},
        BadFile{"SameNameTwice", "-- name: Q_X\nSELECT 1 FROM DUAL\n-- name: q_x\nSELECT 2 FROM DUAL\n",
                "U_X.sql:3: the statement \"q_x\" appears twice"},
        BadFile{"EmptyStatement", "-- name: Q_X\n\n-- name: Q_Y\nSELECT 1 FROM DUAL\n",
                "U_X.sql:1: the statement \"Q_X\" is empty"},
        BadFile{"BlankInTheName", "-- name: Q X\nSELECT 1 FROM DUAL\n", "U_X.sql:1: a statement name"},
        BadFile{"UnknownHeaderOption", "-- name: Q_X updates: Upd_X\nSELECT 1 FROM DUAL\n",
                "U_X.sql:1: a statement name"},
        BadFile{"UpdateWithoutItsObject", "-- name: Q_X update:\nSELECT 1 FROM DUAL\n",
                "U_X.sql:1: a statement name"},
        BadFile{"UpdateOnAnUpdateStatement", "-- name: Upd_X.modify update: Upd_X\nUPDATE T SET A = 1\n",
                "U_X.sql:1: a statement name"}),
    [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

// "update:" works with or without a blank after the colon. A header without it leaves update
// empty.
TEST(ScreenStatements, AQuerysHeaderNamesItsUpdateObject) {
    const auto s = ParseScreenStatements("-- name: Q_X update: Upd_X\nSELECT 1 FROM DUAL\n"
                                         "-- name: Q_Y   update:Upd_Y\nSELECT 2 FROM DUAL\n"
                                         "-- name: Q_Z\nSELECT 3 FROM DUAL\n",
                                         "U_X");
    ASSERT_EQ(s.items.size(), 3u);
    EXPECT_EQ(s.items[0].name, "Q_X");
    EXPECT_EQ(s.items[0].update, "Upd_X");
    EXPECT_EQ(s.items[0].text, "SELECT 1 FROM DUAL");
    EXPECT_EQ(s.items[1].name, "Q_Y");
    EXPECT_EQ(s.items[1].update, "Upd_Y");
    EXPECT_EQ(s.items[2].update, "");
}

// ScreenSqlUnits lists the units built into the program, and ScreenUiText gives a unit's form
// description. A unit that is not built in throws.
TEST(ScreenStatements, TheExampleScreensFilesAreCompiledIn) {
    const auto units = ScreenSqlUnits();
    EXPECT_NE(std::find(units.begin(), units.end(), "T_Example"), units.end());
    EXPECT_NE(ScreenUiText("T_Example").find("<class>TF_Example</class>"), std::string::npos);
    EXPECT_THROW(LoadScreenStatements("T_Nothing"), Exception);
}

// Constructing the form alone loads its statements into the components that carry the same names
// and binds E_Nome to DS_Cliente.
TEST(ScreenStatements, TheFormLoadsThemIntoItsComponentsByName) {
    auto* f = new example::TF_Example(nullptr);
    // Unlike the parser's items, the query's text here keeps a final newline.
    EXPECT_EQ(f->Q_Cliente.SQL.Text(), "SELECT CODIGO, NOME, OBS\nFROM CLIENTE\nORDER BY CODIGO\n");
    EXPECT_NE(f->Upd_Cliente.ModifySQL.Text().find("WHERE CODIGO = :OLD_CODIGO"), std::string::npos);
    EXPECT_NE(f->Upd_Cliente.InsertSQL.Text().find("INSERT INTO CLIENTE"), std::string::npos);
    EXPECT_EQ(f->E_Nome->DataSource(), &f->DS_Cliente);
    // The query's "update:" header links the update object and turns on cached updates.
    EXPECT_EQ(f->Q_Cliente.UpdateObject(), &f->Upd_Cliente) << "named by the query's header";
    EXPECT_TRUE(f->Q_Cliente.CachedUpdates());
    // An empty result means every name in the form has been resolved.
    EXPECT_TRUE(f->UnresolvedNames().empty());
    EXPECT_THROW(f->Sql("SQL_Nothing"), Exception);
    f->Free();
}

// A form whose .sql names a component it does not have.
class TF_Wrong : public TForm {
public:
    explicit TF_Wrong(TComponent* owner) : TForm(owner) {}
    // The second argument is the component's name, so this query is named "Q_Outro" and
    // T_Example.sql's Q_Cliente statement finds nothing.
    TQuery Q_Cliente{"Data_Base", "Q_Outro"};
};

// A form with one query and one update object of its own names.
class TF_Pair : public TForm {
public:
    // Registering makes both components findable by name when LoadStatements runs.
    explicit TF_Pair(TComponent* owner) : TForm(owner) {
        Register(Q_X);
        Register(Upd_X);
    }
    TQuery Q_X{"Data_Base", "Q_X"};
    TUpdateSQL Upd_X{"Upd_X"};
};

// An update object the form lacks, or a statement that is not a query naming one, is refused
// without a line number. The query is then left unlinked.
TEST(ScreenStatements, AnUpdateObjectTheFormLacksIsRefused) {
    struct Row {
        const char* name;
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"unknown_update_object", "-- name: Q_X update: Upd_Y\nSELECT 1 FROM DUAL\n",
         "U_P.sql: the statement \"Q_X\" names the update object \"Upd_Y\""},
        {"free_statement", "-- name: SQL_X update: Upd_X\nSELECT 1 FROM DUAL\n",
         "U_P.sql: the statement \"SQL_X\" names the update object \"Upd_X\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a fresh form, so one row's load cannot affect the next.
        auto* f = new TF_Pair(nullptr);
        try {
            f->LoadStatements(ParseScreenStatements(r.text, "U_P"));
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
        // A refused load must not leave a partial link behind.
        EXPECT_EQ(f->Q_X.UpdateObject(), nullptr);
        f->Free();
    }
    auto* f = new TF_Pair(nullptr);
    // With a matching update object, the same header links it and turns on cached updates.
    f->LoadStatements(ParseScreenStatements("-- name: Q_X update: Upd_X\nSELECT 1 FROM DUAL\n", "U_P"));
    EXPECT_EQ(f->Q_X.UpdateObject(), &f->Upd_X);
    EXPECT_TRUE(f->Q_X.CachedUpdates());
    f->Free();
}

TEST(ScreenStatements, AStatementWithoutItsComponentIsRefused) {
    auto* f = new TF_Wrong(nullptr);
    try {
        // BindData matches the unit's statements against the form's components. Any statement
        // without a component of its name is refused.
        f->BindData("T_Example", f->Q_Cliente);
        ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "T_Example.sql: the statement \"Q_Cliente\" names no query or update object"),
                  std::string::npos)
            << e.what();
    }
    f->Free();
}

// Each "description|patterns" pair becomes "description (patterns)", and the pairs are joined with
// ";;". Semicolons between patterns become blanks, and an empty filter stays empty.
TEST(FileDialogs, ThePlatformsFilterInQtsWords) {
    EXPECT_EQ(QtFileFilter("PDF (*.pdf)|*.pdf|Todos os arquivos|*.*"),
              "PDF (*.pdf);;Todos os arquivos (*.*)");
    EXPECT_EQ(QtFileFilter("Planilhas|*.xls;*.xlsx"), "Planilhas (*.xls *.xlsx)");
    EXPECT_EQ(QtFileFilter(""), "");
}

} // namespace
} // namespace zanto
