// The wrapping lookups TF_PesquisaGlobal2 and TF_PesquisaGlobal5: every
// operator with its value bound, the result column, cancel, the reset
// between two Opens, and the fifth dialog's own rules.
#include "U_PesquisaGlobal_fixture.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/translation.h"

#include <algorithm>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// Picks which wrapping lookup a parameterized case drives: TF_PesquisaGlobal2 confirms with
// B_Pesquisa, and TF_PesquisaGlobal5 confirms with B_Localiza and takes an order field in its
// Open.
enum class Dialogo { Segundo, Quinto };

// One search as a user would make it: the column picked in ComboBox1, the operator in ComboBox2, a
// case radio button, the typed value, and the CODIGO_BANCO codes the query should list, in
// ascending order. An empty esperados means no row may match.
struct CasoBusca {
    const char* nome;
    const char* coluna;
    const char* operador;
    const char* caixa; // the radio button
    const char* valor;
    std::vector<int> esperados;
};

// Each case runs against both dialogs, so these 16 rows give 32 tests. The values with %, _ and an
// apostrophe check that they are matched as plain characters: "50%" and a lone "%" expect only
// 999, "o'brien_" expects only 999 while "o'brien" expects 998 and 999. "  Bradesco " under <> is
// trimmed first, so only 237 drops out.
const CasoBusca kCasos[] = {
    {"Contendo", "NOME", "Contendo", "RadioMaiuscula", "bra", {1, 237}},
    {"Iniciado", "NOME", "Iniciado", "RadioMaiuscula", "banco", {1, 500}},
    {"Finalizado", "NOME", "Finalizado", "RadioMaiuscula", "unibanco", {341}},
    {"PercentualLiteral", "NOME", "Contendo", "RadioMaiuscula", "50%", {999}},
    {"SoPercentual", "NOME", "Contendo", "RadioMaiuscula", "%", {999}},
    {"SublinhadoLiteral", "NOME", "Contendo", "RadioMaiuscula", "o'brien_", {999}},
    {"Aspas", "NOME", "Contendo", "RadioMaiuscula", "o'brien", {998, 999}},
    {"AcentoEmMaiusculas", "NOME", "Contendo", "RadioMaiuscula", "joão", {500}},
    {"AcentoEmMinusculas", "NOME", "Contendo", "RadioMinuscula", "ITAÚ", {341}},
    {"IgualIdentico", "NOME", "=", "RadioIdentico", "Bradesco", {237}},
    {"IgualIdenticoOutraCaixa", "NOME", "=", "RadioIdentico", "bradesco", {}},
    {"MenorNumero", "CODIGO_BANCO", "<", "RadioIdentico", "104", {1, 33}},
    {"MenorIgualNumero", "CODIGO_BANCO", "<=", "RadioIdentico", "104", {1, 33, 104}},
    {"MaiorNumero", "CODIGO_BANCO", ">", "RadioIdentico", "341", {500, 998, 999}},
    {"MaiorIgualNumero", "CODIGO_BANCO", ">=", "RadioIdentico", "341", {341, 500, 998, 999}},
    {"DiferenteAparado", "NOME", "<>", "RadioIdentico", "  Bradesco ", {1, 33, 104, 341, 500, 998, 999}},
};

// These overloads let gtest print a parameter by its case or dialog name in test output, not as
// raw struct bytes.
void PrintTo(const CasoBusca& c, std::ostream* os) { *os << c.nome; }
void PrintTo(Dialogo d, std::ostream* os) {
    *os << (d == Dialogo::Segundo ? "TF_PesquisaGlobal2" : "TF_PesquisaGlobal5");
}

// Fixture that joins the Pesquisas database fixture with a (dialog, case) parameter.
class BuscaPorOperador : public Pesquisas,
                         public ::testing::WithParamInterface<std::tuple<Dialogo, CasoBusca>> {};

// Drives one search of a wrapping lookup; the dialog then cancels, unless it
// confirmed itself.
template <class F>
std::function<int(F&)> Busca(const CasoBusca& c, const char* botao, std::vector<int>& listados,
                             std::string& sql) {
    // Everything is captured by reference, so the lambda must run while the test's locals live;
    // ScriptedResponder calls it from inside Open, within the test body.
    return [&c, botao, &listados, &sql](F& f) {
        FormDriver d(f);
        d.Choose("ComboBox1", std::string(c.coluna));
        d.Choose("ComboBox2", std::string(c.operador));
        d.Click(c.caixa);
        d.Type("Word_Search", c.valor);
        // The click comes after the column, operator, case and value are all set, so the search
        // runs with every choice in place.
        d.Click(botao);
        // The codes and the SQL are read inside the dialog because after a cancelled Open the
        // query's SQL is emptied (see SecondStartsAfreshAtEveryOpen). The codes are sorted since
        // the tests do not fix the row order.
        listados = Pesquisas::Codigos(f.Query);
        std::sort(listados.begin(), listados.end());
        sql = f.Query.SQL.Text();
        // A nonzero ModalResult means the dialog already closed itself, as the fifth does on a
        // single match; the script then returns mrNone so as not to override it. Otherwise it
        // cancels.
        return f.ModalResult() != 0 ? mrNone : mrCancel;
    };
}

// For the second dialog the script always cancels, so r stays Null. For the fifth, a lone match is
// confirmed with result field 1, so r holds that row's code; with 0 or 2 or more matches the
// dialog waits and is cancelled.
TEST_P(BuscaPorOperador, FindsWithTheValueBound) {
    const auto& [dialogo, c] = GetParam();
    ScriptedResponder dialogs;
    std::vector<int> listados;
    std::string sql;
    Variant r;
    if (dialogo == Dialogo::Segundo) {
        dialogs.Modal<TF_PesquisaGlobal2>(Busca<TF_PesquisaGlobal2>(c, "B_Pesquisa", listados, sql));
        F_PesquisaGlobal2->Open(kBancos, 1, r, pgWordSearch, 1, 1);
        EXPECT_TRUE(r.isNull());
    } else {
        dialogs.Modal<TF_PesquisaGlobal5>(Busca<TF_PesquisaGlobal5>(c, "B_Localiza", listados, sql));
        F_PesquisaGlobal5->Open(kBancos, 1, r, "CODIGO_BANCO", pgWordSearch, 1, 1);
        // One row found is confirmed at once.
        if (c.esperados.size() == 1)
            EXPECT_EQ(r.toInt(), c.esperados[0]);
        else
            EXPECT_TRUE(r.isNull());
    }
    EXPECT_EQ(listados, c.esperados);
    // The statement must carry the :ValorPesquisa placeholder and never the value as a literal.
    // The trimmed value may follow no opening quote, and its upper-cased form may precede no
    // closing quote. For "bra", neither 'bra nor BRA' may appear.
    EXPECT_NE(sql.find(":ValorPesquisa"), std::string::npos) << sql;
    EXPECT_EQ(sql.find("'" + Trim(c.valor)), std::string::npos) << sql;
    EXPECT_EQ(sql.find(UpperCase(Trim(c.valor)) + "'"), std::string::npos) << sql;
}

// Test names join the dialog prefix and the case name, for example "Quinto_Aspas", and each
// dialog's name is built the same way.
INSTANTIATE_TEST_SUITE_P(Operadores, BuscaPorOperador,
                         ::testing::Combine(::testing::Values(Dialogo::Segundo, Dialogo::Quinto),
                                            ::testing::ValuesIn(kCasos)),
                         [](const auto& caso) {
                             return std::string(std::get<0>(caso.param) == Dialogo::Segundo ? "Segundo_"
                                                                                            : "Quinto_") +
                                    std::get<1>(caso.param).nome;
                         });

// Open with result field 2 and presets 3 and 2 shows NOME and Finalizado, and puts focus on the
// search box. F3 runs the search through the enabled Pesquisar1 item: "sco" at the end matches
// only 237. The double-click then returns that row's second field.
TEST_F(Pesquisas, SecondPresetsFieldAndOperatorAndReturnsTheChosenRow) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        FormDriver d(f);
        EXPECT_EQ(f.ComboBox1->Text(), "NOME");
        EXPECT_EQ(f.ComboBox2->Text(), "Finalizado");
        EXPECT_EQ(d.ActiveName(), "Word_Search");
        EXPECT_TRUE(f.Item(f.Pesquisar1)->Enabled());
        d.Type("Word_Search", "sco");
        d.Key(VK_F3);
        EXPECT_EQ(Codigos(f.Query), std::vector<int>{237});
        d.DoubleClick("DBGrid1");
        return mrNone;
    });
    Variant r;
    F_PesquisaGlobal2->Open(kBancos, 2, r, pgWordSearch, 3, 2);
    EXPECT_EQ(r.toString(), "Bradesco");
}

// With pgSingle, the search panel is hidden and Pesquisar1 is disabled, but the query still opens
// with all 8 rows. B_Cancela yields Null.
TEST_F(Pesquisas, SecondWithoutSearchPanelAndCancelGivesNull) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        EXPECT_FALSE(f.Panel1->Visible());
        EXPECT_FALSE(f.Item(f.Pesquisar1)->Enabled());
        EXPECT_EQ(Codigos(f.Query).size(), 8u);
        FormDriver d(f);
        d.Click("B_Cancela");
        return mrNone;
    });
    // r starts at 1, so a Null afterwards shows that Open overwrote it.
    Variant r = Variant(1);
    F_PesquisaGlobal2->Open(kBancos, 1, r, pgSingle, 1, 1);
    EXPECT_TRUE(r.isNull());
}

// The first Open changes every control and sorts by a title click, then cancels. The second Open,
// over a different SELECT, must show the defaults again and take its column list from the new
// statement.
TEST_F(Pesquisas, SecondStartsAfreshAtEveryOpen) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        FormDriver d(f);
        d.Choose("ComboBox1", std::string("NOME"));
        d.Click("RadioIdentico");
        d.Type("Word_Search", "Santander");
        d.Choose("ComboBox2", std::string("="));
        d.Click("B_Pesquisa");
        EXPECT_EQ(Codigos(f.Query), std::vector<int>{33});
        // Column 1 of the grid is NOME, so the title click adds ORDER BY "NOME". The second Open's
        // SQL must not keep that order.
        TColumn* nome = f.DBGrid1->Columns()[1];
        f.DBGrid1TitleClick(nome);
        return mrCancel;
    });
    Variant r;
    F_PesquisaGlobal2->Open(kBancos, 1, r, pgWordSearch, 1, 1);
    // Once a cancelled Open returns, the dialog's query text is empty.
    EXPECT_TRUE(F_PesquisaGlobal2->Query.SQL.Empty());

    // This script is registered before the Exec and the second Open, so it answers that Open. The
    // one row inserted below is the only row it expects to see.
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        EXPECT_TRUE(f.RadioMaiuscula->Checked());
        EXPECT_EQ(f.Word_Search->Text(), "");
        EXPECT_EQ(f.ComboBox1->Items().ToVector(), (std::vector<std::string>{"NOME", "AGENCIA"}));
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        EXPECT_EQ(f.Query.SQL.Text().find("ORDER BY \"NOME\""), std::string::npos);
        EXPECT_EQ(f.Query.RecordCount(), 1);
        return mrOk;
    });
    Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) VALUES (7, 237, "
         "'0001', "
         "'Centro')");
    // Result field 2 of this SELECT is AGENCIA, so confirming the single row returns "0001".
    F_PesquisaGlobal2->Open("SELECT NOME, AGENCIA FROM ZANTO_FIN.AGENCIA", 2, r, pgWordSearch, 1, 1);
    EXPECT_EQ(r.toString(), "0001");
}

// A parameter the caller puts on Query before Open applies to that Open and to the searches made
// in it. MINIMO 341 leaves 341, 500, 998 and 999. A search for "banco" keeps that filter and finds
// 341 and 500. Afterwards the parameter is gone, so the same SELECT without it makes Open throw.
TEST_F(Pesquisas, ACallersParameterHoldsForItsOpenOnly) {
    const std::string sql = "SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO >= :MINIMO";
    F_PesquisaGlobal2->Query.Params().CreateParam(ftInteger, "MINIMO").SetAsInteger(341);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        EXPECT_EQ(f.Query.RecordCount(), 4);
        FormDriver d(f);
        d.Type("Word_Search", "banco");
        d.Click("B_Pesquisa"); // the search keeps the caller's value
        EXPECT_EQ(Codigos(f.Query), (std::vector<int>{341, 500}));
        return mrOk;
    });
    Variant r;
    F_PesquisaGlobal2->Open(sql, 1, r, pgWordSearch, 1, 2);
    EXPECT_EQ(r.toInt(), 341);
    // The next caller that forgets its value is told so, not given 341.
    EXPECT_ANY_THROW(F_PesquisaGlobal2->Open(sql, 1, r, pgWordSearch, 1, 2));
}

// A SELECT that cannot open makes Open raise, and so does result field 3 on kBancos for the fifth
// dialog. An order field with an embedded quote is refused as an identifier, and after these
// failures the fifth's query text stays empty.
TEST_F(Pesquisas, ASelectThatDoesNotOpenRaisesFromOpen) {
    Variant r;
    EXPECT_ANY_THROW(F_PesquisaGlobal2->Open("SELECT X FROM ZANTO_FIN.NAO_EXISTE", 1, r, pgWordSearch, 1, 1));
    EXPECT_THROW(F_PesquisaGlobal5->Open(kBancos, 3, r, "", pgWordSearch, 1, 1), Exception);
    // An order field is an identifier: a quote in it cannot reach the text.
    EXPECT_ANY_THROW(F_PesquisaGlobal5->Open(kBancos, 1, r, "NOME\" DESC, \"CODIGO_BANCO", pgSingle, 1, 1));
    EXPECT_TRUE(F_PesquisaGlobal5->Query.SQL.Empty());
}

// ROWID is dropped from the grid and from ComboBox1, yet it keeps its place in the caller's column
// numbers. So result field 1 is ROWID, and the preset field is CODIGO_BANCO. A lone match for
// "237" is confirmed by B_Localiza.
TEST_F(Pesquisas, FifthHidesRowidAndCountsItInTheCallersColumns) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.ComboBox1->Items().ToVector(), (std::vector<std::string>{"NOME", "CODIGO_BANCO"}));
        EXPECT_EQ(f.ComboBox1->Text(), "CODIGO_BANCO");
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            EXPECT_NE(f.DBGrid1->Columns()[i]->FieldName(), "ROWID");
        FormDriver d(f);
        d.Type("Word_Search", "237");
        d.Click("B_Localiza"); // one row: confirmed
        return mrNone;
    });
    Variant r;
    F_PesquisaGlobal5->Open("SELECT ROWID, NOME, CODIGO_BANCO FROM ZANTO_FIN.BANCO", 1, r, "", pgWordSearch,
                            3, 3);
    EXPECT_FALSE(r.isNull());
    // The expected value is read with a separate query, so the test compares r with the ROWID the
    // database gives for bank 237.
    EXPECT_EQ(r.toString(), [&] {
        TQuery q("Data_Base", "Q");
        q.SQL.Add("SELECT ROWID FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237");
        q.Open();
        return q.Fields(0).AsString();
    }());
}

// B_Localiza is enabled only once there is text. Several matches or none keep the dialog open.
// Moving to the last row before Enter shows that the search goes back to row 1 and hands focus to
// the grid. OK over an empty result returns Null, replacing the 1 that r held.
TEST_F(Pesquisas, FifthStaysOpenOnSeveralRowsOrNoneAndSearchesOnlyWithText) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        FormDriver d(f);
        EXPECT_EQ(d.ActiveName(), "Word_Search");
        EXPECT_FALSE(f.B_Localiza->Enabled());
        d.Type("Word_Search", "banco");
        EXPECT_TRUE(f.B_Localiza->Enabled());
        f.Query.Last();
        d.Key(VK_RETURN); // two rows: back to the first, the grid focused
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_EQ(f.Query.RecNo(), 1);
        EXPECT_EQ(d.ActiveName(), "DBGrid1");
        d.Type("Word_Search", "nenhum");
        d.Click("B_Localiza");
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_TRUE(f.Query.IsEmpty());
        d.Click("B_OK"); // OK over no row: Null
        return mrNone;
    });
    Variant r = Variant(1);
    F_PesquisaGlobal5->Open(kBancos, 1, r, "NOME", pgWordSearch, 1, 2);
    EXPECT_TRUE(r.isNull());
}

// The first, searching Open is cancelled just to leave state behind. The pgSingle Open that
// follows must show Tag 0, hide the panel and B_Localiza, and focus the grid. Its order field "
// NOME " is trimmed, so the rows come in name order. Enter on bank 104 returns its field 2.
TEST_F(Pesquisas, FifthWithoutSearchFocusesTheGridAfterASearchingOpen) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) { return mrCancel; });
    Variant r;
    F_PesquisaGlobal5->Open(kBancos, 1, r, "", pgWordSearch, 1, 2);
    dialogs.Modal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        FormDriver d(f);
        EXPECT_EQ(f.Tag, 0);
        EXPECT_FALSE(f.Panel1->Visible());
        EXPECT_FALSE(f.B_Localiza->Visible());
        EXPECT_EQ(d.ActiveName(), "DBGrid1");
        EXPECT_EQ(Codigos(f.Query), (std::vector<int>{500, 1, 237, 104, 999, 998, 341, 33}));
        f.Query.Locate("CODIGO_BANCO", {Variant(104)});
        d.Key(VK_RETURN);
        return mrNone;
    });
    F_PesquisaGlobal5->Open(kBancos, 2, r, "  NOME ", pgSingle, 1, 1);
    EXPECT_EQ(r.toString(), "Caixa Econômica Federal");
}

// With language 3, the operator list is translated, yet the search reads the operator by its
// position. "Starts with" therefore still filters as Iniciado, giving 1 and 500. The language is
// restored right after Open, and the item at index 1 reads "Iniciado" again.
TEST_F(Pesquisas, TheOperatorIsTakenByPositionInAnyLanguage) {
    SetLanguage(3);
    ScriptedResponder dialogs;
    std::vector<int> listados;
    dialogs.Modal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& f) {
        FormDriver d(f);
        EXPECT_EQ(f.ComboBox2->Text(), "Starts with");
        d.Type("Word_Search", "banco");
        d.Click("B_Pesquisa");
        listados = Codigos(f.Query);
        return mrCancel;
    });
    Variant r;
    F_PesquisaGlobal2->Open(kBancos, 1, r, pgWordSearch, 2, 2);
    SetLanguage(1);
    std::sort(listados.begin(), listados.end());
    EXPECT_EQ(listados, (std::vector<int>{1, 500}));
    EXPECT_EQ(F_PesquisaGlobal2->ComboBox2->Items()[1], "Iniciado");
}

} // namespace
} // namespace zanto::shell
