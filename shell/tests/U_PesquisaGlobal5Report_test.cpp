// The multi-select lookup: its parameter record, the rows chosen, the rows
// that may not be chosen, and the reset after each Open.
#include "U_PesquisaGlobal_fixture.h"

#include "platform/ui/grids.h"

#include <QItemSelectionModel>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// The defaults that TF_PesquisaGlobal5Report holds before any caller sets them. Tests check them
// both at start and after every Open, which shows that each Open resets the record.
void ExpectDefaults(const TParametrosPesquisa& p) {
    EXPECT_EQ(p.Sql, "");
    EXPECT_EQ(p.ResultField.toInt(), 1);
    EXPECT_EQ(p.DefaultField.toInt(), 2);
    EXPECT_EQ(p.DefaultOperator.toInt(), 3);
    EXPECT_EQ(p.nomeCampoAtivo, "");
    EXPECT_EQ(p.Style, pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
}

// Selects dataset rows of the grid as Ctrl+clicks would.
void Seleciona(TF_PesquisaGlobal5Report& f, std::initializer_list<int> linhas) {
    // Clears any earlier selection, then selects whole rows by model row index. With kComAtivo,
    // row 0 is code 1, row 1 is 33, row 2 is 104, row 3 is 237 and row 4 is 341.
    QItemSelectionModel* sel = f.DBGrid1->selectionModel();
    sel->clearSelection();
    for (int l : linhas)
        sel->select(f.DBGrid1->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Marks 33 and 104 as inactive (ATIVO 0) and every other bank as active, in code order, so the
// Seleciona indices map to fixed codes.
const char* const kComAtivo =
    "SELECT CODIGO_BANCO, NOME, CASE WHEN CODIGO_BANCO IN (33, 104) THEN 0 ELSE 1 END "
    "ATIVO FROM ZANTO_FIN.BANCO ORDER BY CODIGO_BANCO";

TEST_F(Pesquisas, MultiSelectStartsWithItsDefaultParameters) {
    ExpectDefaults(F_PesquisaGlobal5Report->parametrosPesquisa);
}

// Multi-selection with the active field named in lower case, while the column is ATIVO. A lone
// match does not close the dialog here. After the query is closed and re-searched with no text,
// four rows are chosen out of order. The two inactive ones are dropped, Selecionados lists 1 then
// 341 in row order, and r holds the first of them.
TEST_F(Pesquisas, MultiSelectReturnsEveryChosenActiveRowInRowOrder) {
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = kComAtivo;
    p.utilizaMultiplasSelecao = true;
    p.nomeCampoAtivo = "ativo";
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& f) {
        FormDriver d(f);
        EXPECT_EQ(f.ComboBox1->Text(), "NOME");
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        d.Type("Word_Search", "bradesco");
        d.Click("B_Localiza"); // one row: with multi-selection it waits for OK
        EXPECT_EQ(f.ModalResult(), 0);
        d.Type("Word_Search", "");
        f.Query.Close();
        d.Key(VK_F3); // every row again
        EXPECT_EQ(f.Query.RecordCount(), 8);
        Seleciona(f, {4, 1, 0, 2}); // 341, 33 (inactive), 1, 104 (inactive)
        d.Click("B_OK");
        return mrNone;
    });
    Variant r;
    F_PesquisaGlobal5Report->Open(r);
    EXPECT_EQ(r.toInt(), 1);
    ASSERT_EQ(F_PesquisaGlobal5Report->Selecionados.size(), 2u);
    EXPECT_EQ(F_PesquisaGlobal5Report->Selecionados[0].toInt(), 1);
    EXPECT_EQ(F_PesquisaGlobal5Report->Selecionados[1].toInt(), 341);
    ExpectDefaults(F_PesquisaGlobal5Report->parametrosPesquisa);
}

// Without multi-selection, OK on inactive bank 33 brings up the scripted warning and the dialog
// stays open. A double-click on 237 returns field 2, "Bradesco", as the single entry. The second
// Open sets only Sql; with the reset defaults, the grid selects one row, and a cancel clears both
// r and Selecionados.
TEST_F(Pesquisas, MultiSelectRefusesAnInactiveRowAndCancelGivesNothing) {
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = kComAtivo;
    p.nomeCampoAtivo = "ATIVO";
    p.ResultField = Variant(2);
    ScriptedResponder dialogs;
    dialogs
        .Modal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& f) {
            FormDriver d(f);
            EXPECT_TRUE(f.Query.Locate("CODIGO_BANCO", {Variant(33)}));
            d.Click("B_OK"); // an inactive row: refused, the dialog stays
            EXPECT_EQ(f.ModalResult(), 0);
            EXPECT_TRUE(f.Query.Locate("CODIGO_BANCO", {Variant(237)}));
            d.DoubleClick("DBGrid1");
            return mrNone;
        })
        .Message(MsgDlgType::Warning, "inativo");
    Variant r;
    F_PesquisaGlobal5Report->Open(r);
    EXPECT_EQ(r.toString(), "Bradesco");
    EXPECT_EQ(F_PesquisaGlobal5Report->Selecionados.size(), 1u);

    // Parameters reset: the next caller states its own.
    EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.nomeCampoAtivo.empty());
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = kBancos;
    dialogs.Modal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& f) {
        EXPECT_EQ(f.DBGrid1->selectionMode(), QAbstractItemView::SingleSelection);
        return mrCancel;
    });
    F_PesquisaGlobal5Report->Open(r);
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(F_PesquisaGlobal5Report->Selecionados.empty());
}

} // namespace
} // namespace zanto::shell
