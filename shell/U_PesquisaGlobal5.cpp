/*
 * Shows a caller's SELECT in a grid, lets the clerk filter it by one column and operator, and
 * hands back one column of the chosen row. Open runs Prepara, which wraps and opens the query and
 * fills the two lists, then shows the window modally; a guard calls Limpa on every exit. Searches
 * and title clicks rewrite and reopen that same query through the shared search helpers, and the
 * handlers end the show through the virtual Confirma. Tag is 1 only while the word-search panel is
 * set up, and FormShow reads it to pick the first focus.
 */
#include "shell/U_PesquisaGlobal5.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>

namespace zanto::shell {

ZANTO_SCREEN(TF_PesquisaGlobal5, "U_PesquisaGlobal5");

FormVar<TF_PesquisaGlobal5> F_PesquisaGlobal5;

namespace {

// The operators as the list shows them (the search reads the position).
const char* const kOperadores5[] = {QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Iniciado"),
                                    QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Finalizado"),
                                    QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Contendo"),
                                    "=",
                                    "<",
                                    "<=",
                                    ">",
                                    ">=",
                                    "<>"};

bool EhRowid(const std::string& nome) { return UpperCase(nome) == "ROWID"; }

} // namespace

// The operator list is filled from kOperadores5 through F::tr, so its entries are translated. The
// search therefore maps the chosen position onto OperadoresPesquisa5, which holds the same nine in
// the same order.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_PesquisaGlobal5>(this);
    BindData("", Query, DataSource1);
    PreparaPainelPesquisa(*this, kOperadores5);
    B_Localiza->SetEnabled(false);
    // A caller may select ROWID to return it without showing it.
    Query.AfterOpen = [this](TDataSet& ds) {
        bool oculta = false;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (EhRowid(ds.Fields(i).FieldName())) {
                ds.Fields(i).Visible = false;
                oculta = true;
            }
        // The grid is told to rebuild its columns only when some field was hidden.
        if (oculta) DBGrid1->ColumnsChanged();
    };
    B_Localiza->OnClick = Handler(&TF_PesquisaGlobal5::B_LocalizaClick);
    Word_Search->OnChange = Handler(&TF_PesquisaGlobal5::Word_SearchChange);
    Item(Pesquisar1)->OnClick = Handler(&TF_PesquisaGlobal5::B_LocalizaClick);
    Item(Cancela1)->OnClick = Handler(&TF_PesquisaGlobal5::B_CancelaClick);
    Item(PesquisaPainel1)->OnClick = Handler(&TF_PesquisaGlobal5::PesquisaPainelClick);
    Item(OK1)->OnClick = Handler(&TF_PesquisaGlobal5::B_OKClick);
    DBGrid1->OnDblClick = Handler(&TF_PesquisaGlobal5::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
}

void TF_PesquisaGlobal5::Prepara(const std::string& SQL, int ResultField, const std::string& OrderField,
                                 pgStyle Style, int DefaultOperator, int DefaultField) {
    // Tag stays 0 until the panel is fully set up, so a throw while opening or checking the result
    // column leaves FormShow focusing the grid.
    Tag = 0;
    resultField_ = ResultField;
    EnvolveConsulta(Query, SQL, OrderField);
    Query.Open();
    colunas_ = ColunasDaConsulta(Query);
    // ResultField must lie in 1..number of columns, ROWID included, or this raises before anything
    // is shown.
    ExigeColunaResultado(colunas_, ResultField);

    const bool pesquisa = Style == pgWordSearch;
    Word_Search->SetText("");
    RadioMaiuscula->SetChecked(true);
    Panel1->SetVisible(pesquisa);
    B_Localiza->SetVisible(pesquisa);
    Item(Pesquisar1)->SetEnabled(pesquisa);
    ComboBox1->Items().Clear();
    if (!pesquisa) return;
    // DefaultField counts the caller's columns; ROWID is not offered.
    const int escolhida = IndicePadrao(DefaultField, static_cast<int>(colunas_.size()));
    const std::string nome = escolhida < 0 ? std::string() : colunas_[static_cast<std::size_t>(escolhida)];
    for (const std::string& c : colunas_)
        if (!EhRowid(c)) ComboBox1->Items().Add(c);
    const int indice = ComboBox1->Items().IndexOf(nome);
    // An empty column list leaves no selection (-1).
    ComboBox1->SetItemIndex(indice >= 0 ? indice : (ComboBox1->Items().Count() > 0 ? 0 : -1));
    ComboBox2->SetItemIndex(IndicePadrao(DefaultOperator, ComboBox2->Items().Count()));
    Tag = 1;
}

void TF_PesquisaGlobal5::Limpa() {
    Query.Close();
    Query.SQL.Clear(); // the parameters go with it
    colunas_.clear();
    ComboBox1->Items().Clear();
    Tag = 0;
}

void TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, Variant& Result,
                              const std::string& OrderField, pgStyle Style, int DefaultOperator,
                              int DefaultField) {
    // Result is cleared first, so a cancel or a throw from Prepara leaves it Null.
    Result = Variant();
    struct Guarda {
        TF_PesquisaGlobal5* f;
        // The destructor runs on return and on exceptions alike, so the query is closed and its
        // SQL cleared whatever happens in Prepara or the show.
        ~Guarda() { f->Limpa(); }
    } guarda{this};
    Prepara(SQL, ResultField, OrderField, Style, DefaultOperator, DefaultField);
    // ResultField is 1-based over the caller's columns and Fields is 0-based, hence the minus one.
    if (ShowModal() == mrOk && Query.Active() && !Query.IsEmpty())
        Result = Query.Fields(resultField_ - 1).Value();
}

void TF_PesquisaGlobal5::FormShow(TObject*) {
    // The word box gets the focus only when the panel was set up for a word search; otherwise the
    // grid does.
    if (Tag == 1 && Word_Search->CanFocus()) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange(TObject*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::B_LocalizaClick(TObject*) {
    // The Pesquisar menu item is also bound here, and the panel is hidden in the other style, so
    // this guard keeps the search off in that style.
    if (!Panel1->Visible()) return;
    const int op = ComboBox2->ItemIndex();
    if (op < 0) throw Exception("Selecione o operador da pesquisa");
    const TCaixaPesquisa caixa = CaixaEscolhida(RadioMaiuscula->Checked(), RadioMinuscula->Checked());
    {
        HourGlass busy;
        // at() raises if the position falls outside the nine operators.
        AplicaPesquisa(Query, colunas_, ComboBox1->Text(),
                       OperadoresPesquisa5().at(static_cast<std::size_t>(op)), Word_Search->Text(), caixa);
    }
    // With exactly one row, Confirma decides, which a subclass may veto through
    // ConfirmaLinhaUnica. With several rows the cursor goes back to the first; zero rows leaves
    // the empty grid.
    if (Query.RecordCount() == 1 && ConfirmaLinhaUnica())
        Confirma();
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5::PesquisaPainelClick(TObject* Sender) {
    B_LocalizaClick(Sender);
    // ModalResult is still 0 when the search did not confirm a single row, so the focus moves to
    // the grid to pick among the results.
    if (ModalResult() == 0 && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::Confirma() { SetModalResult(mrOk); }

void TF_PesquisaGlobal5::B_OKClick(TObject*) { Confirma(); }

void TF_PesquisaGlobal5::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal5::DBGrid1DblClick(TObject*) { Confirma(); }

// A null column (a click outside any title) is ignored; otherwise the query reopens sorted by that
// field and keeps its search block.
void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* Column) {
    if (!Column) return;
    HourGlass busy;
    AplicaOrdem(Query, Column->FieldName());
}

} // namespace zanto::shell
