// The word-search lookup TF_PesquisaGlobal, the title sort AlternaOrdemGrid
// and the lookups' life from the library's load to its exit.
#include "U_PesquisaGlobal_fixture.h"

#include "platform/core/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

#include <QPointer>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// The caller's part: the SELECT compares the upper-cased name with :WordSearch.
void Prepara(int resultField, bool wordSearch) {
    // Clearing first keeps a second call in the same test from appending to a SELECT already
    // there; NOME comes first, so column 1 is the name and column 2 the bank code.
    F_PesquisaGlobal->Query.SQL.Clear();
    F_PesquisaGlobal->Query.SQL.Add("SELECT NOME, CODIGO_BANCO FROM ZANTO_FIN.BANCO WHERE UPPER(NOME) LIKE "
                                    ":WordSearch ORDER BY CODIGO_BANCO");
    // ResultField counts columns from 1: with this SELECT, 2 picks CODIGO_BANCO and 1 picks NOME.
    F_PesquisaGlobal->ResultField = resultField;
    F_PesquisaGlobal->WordSearch = wordSearch;
}

TEST_F(Pesquisas, WordSearchFoldsAccentsTrimsAndReturnsTheResultColumn) {
    Prepara(2, true);
    ScriptedResponder dialogs;
    std::string parametro;
    std::vector<int> listados;
    dialogs.Modal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& f) {
        FormDriver d(f);
        EXPECT_EQ(d.ActiveName(), "Word_Search");
        EXPECT_EQ(Codigos(f.Query).size(), 8u); // the first open lists every row
        d.Click("RadioButton2");                // "Iniciado por"
        // The spaces and lower case are typed on purpose: the bound value "ITAÚ%" shows the text
        // trimmed, upper-cased and, for the starts-with choice, followed by a single "%".
        d.Type("Word_Search", "  itaú ");
        d.Click("B_Pesquisa");
        parametro = f.Query.ParamByName("WordSearch").AsString();
        listados = Codigos(f.Query);
        d.Click("B_OK");
        return mrNone;
    });
    Variant r;
    F_PesquisaGlobal->Open(r);
    EXPECT_EQ(parametro, "ITAÚ%");
    EXPECT_EQ(listados, std::vector<int>{341});
    // ResultField 2 makes Open hand back the code, while GetResults still reads any column of the
    // chosen row by its 1-based index; this SELECT has no third column, so index 3 yields null.
    EXPECT_EQ(r.toInt(), 341);
    EXPECT_EQ(F_PesquisaGlobal->GetResults(1).toString(), "Itaú Unibanco");
    EXPECT_TRUE(F_PesquisaGlobal->GetResults(3).isNull());
}

// The caller's SELECT has no ESCAPE clause: "%" and "_" stay wildcards
// here, but the value never breaks the statement.
TEST_F(Pesquisas, WordSearchWithQuoteAndPercentDoesNotBreakTheStatement) {
    Prepara(2, true);
    ScriptedResponder dialogs;
    std::vector<int> listados;
    dialogs.Modal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& f) {
        FormDriver d(f);
        // Nothing is checked here, so the contains choice applies and wraps the upper-cased text
        // in "%", keeping the quote inside a bound value instead of the statement text.
        d.Type("Word_Search", "50% o'brien");
        d.Key(VK_RETURN); // Enter in the panel searches and goes to the grid
        listados = Codigos(f.Query);
        EXPECT_EQ(d.ActiveName(), "DBGrid1");
        d.Key(VK_RETURN); // Enter in the grid confirms
        return mrNone;
    });
    Variant r;
    F_PesquisaGlobal->Open(r);
    // The inner "%" still matches any text, so 998, whose name has "x" where the value has "%", is
    // listed beside 999; rows come in code order and Enter in the grid returns the first row, 998.
    EXPECT_EQ(listados, (std::vector<int>{998, 999}));
    EXPECT_EQ(r.toInt(), 998);
}

TEST_F(Pesquisas, CancelGivesNullAndForgetsTheEarlierRow) {
    Prepara(2, true);
    ScriptedResponder dialogs;
    // Returning mrOk without touching anything confirms the first row of the full list, code 1,
    // giving the second call an earlier result to forget.
    dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal&) { return mrOk; });
    Variant r;
    F_PesquisaGlobal->Open(r);
    ASSERT_EQ(r.toInt(), 1);

    Prepara(2, true);
    dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& f) {
        FormDriver d(f);
        d.Shortcut("Esc");
        return mrNone;
    });
    // Reusing r shows that a cancelled Open overwrites it with null rather than leaving 1, and
    // clears Results too.
    F_PesquisaGlobal->Open(r);
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(F_PesquisaGlobal->Results.empty());
    EXPECT_TRUE(F_PesquisaGlobal->GetResults(1).isNull());
}

TEST_F(Pesquisas, WithoutWordSearchNoPanelNoF3AndEveryRow) {
    Prepara(1, false);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& f) {
        EXPECT_FALSE(f.Panel1->Visible());
        // Without WordSearch the search menu item is disabled along with the hidden panel, and
        // focus starts in the grid since there is nothing to type.
        EXPECT_FALSE(f.Item(f.Pesquisar1)->Enabled());
        EXPECT_EQ(Codigos(f.Query).size(), 8u);
        FormDriver d(f);
        EXPECT_EQ(d.ActiveName(), "DBGrid1");
        d.DoubleClick("DBGrid1");
        return mrNone;
    });
    Variant r;
    F_PesquisaGlobal->Open(r);
    EXPECT_EQ(r.toString(), "Banco do Brasil");
}

TEST_F(Pesquisas, NothingOfOneCallReachesTheNext) {
    Prepara(2, true);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& f) {
        FormDriver d(f);
        d.Click("RadioButton3");
        d.Type("Word_Search", "bradesco");
        d.Click("B_Pesquisa");
        return mrOk;
    });
    Variant r;
    F_PesquisaGlobal->Open(r);
    ASSERT_EQ(r.toInt(), 237);
    // After Open returns, every input the caller set is back to its default: empty SQL, no
    // parameters, ResultField 1 and WordSearch off.
    EXPECT_TRUE(F_PesquisaGlobal->Query.SQL.Empty());
    EXPECT_EQ(F_PesquisaGlobal->Query.ParamCount(), 0);
    EXPECT_EQ(F_PesquisaGlobal->ResultField, 1);
    EXPECT_FALSE(F_PesquisaGlobal->WordSearch);

    // A caller that sets only its SELECT gets the defaults, a fresh panel
    // and every row.
    F_PesquisaGlobal->Query.SQL.Add(
        "SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO ORDER BY CODIGO_BANCO DESC");
    F_PesquisaGlobal->WordSearch = true;
    dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& f) {
        EXPECT_TRUE(f.RadioButton1->Checked());
        EXPECT_EQ(f.Word_Search->Text(), "");
        EXPECT_EQ(Codigos(f.Query).size(), 8u);
        return mrOk;
    });
    F_PesquisaGlobal->Open(r);
    // DESC order puts 999 first, and the default ResultField 1 returns CODIGO_BANCO, the first
    // column of this SELECT.
    EXPECT_EQ(r.toInt(), 999);
}

TEST_F(Pesquisas, ASelectThatDoesNotOpenRaisesAndShowsNothing) {
    F_PesquisaGlobal->Query.SQL.Add("SELECT NOME FROM ZANTO_FIN.TABELA_QUE_NAO_EXISTE");
    // r starts at 5 to show that a failed Open still sets it to null, and the SQL is cleared on
    // the throwing path as well.
    Variant r = Variant(5);
    EXPECT_ANY_THROW(F_PesquisaGlobal->Open(r));
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(F_PesquisaGlobal->Query.SQL.Empty());

    // Prepara refills the SQL the failed call cleared; this two-column SELECT opens, but reading
    // column 3 raises.
    Prepara(3, false); // a result column the SELECT does not have
    EXPECT_THROW(F_PesquisaGlobal->Open(r), Exception);
}

TEST_F(Pesquisas, TitleClickSortsAscendingThenDescendingKeepingTheCondition) {
    Prepara(2, true);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& f) {
        FormDriver d(f);
        d.Type("Word_Search", "banco");
        d.Click("B_Pesquisa");
        TColumn* nome = f.DBGrid1->Columns()[0];
        // "%BANCO%" matched 1, 341 and 500; the first title click sorts NOME ascending in byte
        // order, where "Banco J" precedes "Banco d" because "J" precedes "d", giving 500, 1, 341;
        // the second click reverses it, and the bound parameter survives both reopenings.
        AlternaOrdemGrid(f.DBGrid1, nome);
        EXPECT_EQ(Codigos(f.Query), (std::vector<int>{500, 1, 341}));
        AlternaOrdemGrid(f.DBGrid1, f.DBGrid1->Columns()[0]);
        EXPECT_EQ(Codigos(f.Query), (std::vector<int>{341, 1, 500}));
        EXPECT_EQ(f.Query.ParamByName("WordSearch").AsString(), "%BANCO%");
        return mrCancel;
    });
    Variant r;
    F_PesquisaGlobal->Open(r);
}

TEST_F(Pesquisas, TitleSortThatDoesNotOpenPutsThePreviousTextBack) {
    TQuery q("Data_Base", "Q_Outra");
    q.SQL.Add("SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO > :MINIMO");
    q.ParamByName("MINIMO").SetAsInteger(300);
    q.Open();
    TDataSource ds(&q, "DS_Outra");
    TDBGrid grid;
    // The column names a field the query lacks, so reopening the query ordered by it fails.
    grid.Columns().Add("NOME_QUE_NAO_EXISTE");
    grid.SetDataSource(&ds);
    const std::string antes = q.SQL.Text();
    ScriptedResponder dialogs;
    // The failed reopen must show this error message, scripted before the click.
    dialogs.Message(MsgDlgType::Error, "Erro no filtro!");
    AlternaOrdemGrid(&grid, grid.Columns()[0]);
    // The SQL text goes back unchanged and the query is open again with MINIMO still 300, listing
    // only codes above 300.
    EXPECT_EQ(q.SQL.Text(), antes);
    EXPECT_EQ(Codigos(q), (std::vector<int>{341, 500, 998, 999}));
}

TEST_F(Pesquisas, LoadCreatesFourHiddenLookupsAndExitFreesThree) {
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report);
    TForm* forms[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report};
    for (TForm* f : forms) {
        // Each of the four lookups is owned by the application, hidden, and captioned "Pesquisa "
        // with its trailing space.
        EXPECT_EQ(f->Owner(), Application());
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->Caption(), "Pesquisa ");
    }
    TF_PesquisaGlobal* primeira = F_PesquisaGlobal;
    // A second create call keeps the existing instance instead of making a new one.
    CriaPesquisasGlobais();
    EXPECT_EQ(F_PesquisaGlobal.get(), primeira);

    // A caller's invisible control on the first lookup goes with it.
    auto* memo = new TMemo(F_PesquisaGlobal.get());
    memo->Hide();
    // QPointer turns null when the memo is destroyed, which is how the test sees that freeing the
    // lookup frees the child it owns.
    QPointer<QWidget> vigia(memo);
    TF_PesquisaGlobal5Report* relatorio = F_PesquisaGlobal5Report;
    LiberaPesquisasGlobais();
    EXPECT_FALSE(F_PesquisaGlobal || F_PesquisaGlobal2 || F_PesquisaGlobal5);
    EXPECT_TRUE(vigia.isNull());
    // LiberaPesquisasGlobais leaves the report lookup alive; TearDown frees it.
    EXPECT_EQ(F_PesquisaGlobal5Report.get(), relatorio);
}

} // namespace
} // namespace zanto::shell
