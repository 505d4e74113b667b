// The screens' shared query helpers on the stand-in: the first value of a
// statement, parameters set by name (made, typed, or only when declared) and
// a display column written when present.
#include "shell/U_Consultas.h"

#include "hostdb/testing/fixture.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto::shell {
namespace {

class Consultas : public hostdb::testing::StandInTest {};

TEST_F(Consultas, PrimeiroIsTheFirstRowsFirstColumnOrNull) {
    hostdb::testing::ExecSql(handle, "CREATE TABLE T (K INTEGER, NOME TEXT, V REAL)");
    hostdb::testing::ExecSql(handle,
                             "INSERT INTO T VALUES (1, 'UM', 1.5), (2, 'DOIS', NULL), (3, 'TRES', 3.5)");
    // K >= 2 matches rows 2 and 3; ORDER BY K puts DOIS first, and only the first row's first
    // column is returned.
    EXPECT_EQ(Primeiro("SELECT NOME FROM T WHERE K >= :K ORDER BY K", {{"K", Variant(2)}}).toString(),
              "DOIS");
    EXPECT_DOUBLE_EQ(
        Primeiro("SELECT V FROM T WHERE K = :K AND NOME = :N", {{"K", Variant(3)}, {"N", Variant("TRES")}})
            .toDouble(),
        3.5);
    // A Null column and a missing row both give a null Variant, so the value alone does not tell
    // them apart.
    EXPECT_TRUE(Primeiro("SELECT V FROM T WHERE K = :K", {{"K", Variant(2)}}).isNull()) << "a Null value";
    EXPECT_TRUE(Primeiro("SELECT NOME FROM T WHERE K = :K", {{"K", Variant(9)}}).isNull()) << "no row";
    EXPECT_EQ(Primeiro("SELECT COUNT(*) FROM T", {}).toInt(), 3);
}

// The three ways a parameter is made, each keeping a declared one as it is
// but for its value.
TEST_F(Consultas, ParametroMakesAMissingParameterTypedAsTheCallerChose) {
    // livre is the type Parametro infers and peloValor the type ParametroPeloValor picks. For
    // example, 7 gives ftInteger through Parametro but ftFloat by value, and Null gives ftUnknown
    // against ftFloat.
    const struct {
        const char* name;
        Variant valor;
        TFieldType livre, peloValor;
    } cases[] = {
        {"text", Variant("ABC"), ftString, ftString},
        {"a whole number", Variant(7), ftInteger, ftFloat},
        {"a number", Variant(2.5), ftFloat, ftFloat},
        {"Null", Variant(), ftUnknown, ftFloat},
    };
    for (const auto& c : cases) {
        // Queries with no statement, so each call has to make the parameter itself.
        TQuery livre("Data_Base"), tipado("Data_Base"), peloValor("Data_Base");
        Parametro(livre, "P", c.valor);
        Parametro(tipado, "P", ftDateTime, c.valor);
        ParametroPeloValor(peloValor, "P", c.valor);
        EXPECT_EQ(livre.ParamByName("P").DataType(), c.livre) << c.name;
        EXPECT_EQ(tipado.ParamByName("P").DataType(), ftDateTime) << c.name;
        EXPECT_EQ(peloValor.ParamByName("P").DataType(), c.peloValor) << c.name;
        // Whatever the type, each query ends with one parameter holding the value as given.
        for (TQuery* q : {&livre, &tipado, &peloValor}) {
            EXPECT_EQ(q->Params().Count(), 1) << c.name;
            EXPECT_TRUE(q->ParamByName("P").Value() == c.valor) << c.name;
        }
    }

    TQuery declarado("Data_Base");
    declarado.SQL.SetText("SELECT :A FROM DUAL");
    declarado.ParamByName("A").SetDataType(ftString);
    // The declared parameter stays ftString through both calls, while the later call's value, 4.0,
    // replaces X.
    Parametro(declarado, "A", ftFloat, Variant("X"));
    ParametroPeloValor(declarado, "A", Variant(4.0));
    EXPECT_EQ(declarado.Params().Count(), 1);
    EXPECT_EQ(declarado.ParamByName("A").DataType(), ftString) << "a declared parameter keeps its type";
    EXPECT_DOUBLE_EQ(declarado.ParamByName("A").Value().toDouble(), 4.0);
}

TEST_F(Consultas, ParametroSeHouverSetsOnlyADeclaredParameter) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT :DATA FROM DUAL");
    // An undeclared name returns false and makes nothing. A declared one is typed and set, and
    // opening the query returns the value.
    EXPECT_FALSE(ParametroSeHouver(q, "OUTRO", ftString, Variant("X")));
    EXPECT_EQ(q.Params().FindParam("OUTRO"), nullptr) << "nothing made";
    EXPECT_TRUE(ParametroSeHouver(q, "DATA", ftDateTime, Variant(46042.0)));
    EXPECT_EQ(q.ParamByName("DATA").DataType(), ftDateTime);
    q.Open();
    EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), 46042.0);
}

TEST_F(Consultas, PoeWritesAColumnTheDataSetCarriesAndSkipsOneItLacks) {
    hostdb::testing::ExecSql(handle, "CREATE TABLE T (K INTEGER, NOME TEXT)");
    hostdb::testing::ExecSql(handle, "INSERT INTO T VALUES (1, 'UM')");
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT K, NOME FROM T");
    // Cached updates keep the edit in memory, and Cancel below drops it, so the table is left
    // unchanged.
    q.SetCachedUpdates(true);
    q.Open();
    q.Edit();
    Poe(q, "NOME", Variant("OUTRO"));
    // COTACAO_DIA is not among the selected columns, so Poe skips it and no field is added.
    Poe(q, "COTACAO_DIA", Variant(5.0));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "OUTRO");
    EXPECT_EQ(q.FindField("COTACAO_DIA"), nullptr);
    q.Cancel();
}

} // namespace
} // namespace zanto::shell
