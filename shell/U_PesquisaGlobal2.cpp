/*
 * Implements the lookup that searches any column of the caller's SELECT. Open wraps and opens the
 * SQL, records its columns, checks ResultField, prepares the panel for the style, shows the dialog
 * modally and reads the result. A local guard empties the query, its SQL, the column list and the
 * column combo on every exit, exceptions included. The search hands column, operator position,
 * text and case to AplicaPesquisa, and a title click hands the ordering to AplicaOrdem.
 */
#include "shell/U_PesquisaGlobal2.h"

#include "platform/core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>

namespace zanto::shell {

ZANTO_SCREEN(TF_PesquisaGlobal2, "U_PesquisaGlobal2");

FormVar<TF_PesquisaGlobal2> F_PesquisaGlobal2;

namespace {

// The operators as the list shows them (the search reads the position).
const char* const kOperadores[] = {QT_TRANSLATE_NOOP("TF_PesquisaGlobal2", "Contendo"),
                                   QT_TRANSLATE_NOOP("TF_PesquisaGlobal2", "Iniciado"),
                                   QT_TRANSLATE_NOOP("TF_PesquisaGlobal2", "Finalizado"),
                                   "=",
                                   "<",
                                   "<=",
                                   ">",
                                   ">=",
                                   "<>"};

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_PesquisaGlobal2>(this);
    BindData("", Query, DataSource1);
    PreparaPainelPesquisa(*this, kOperadores);
    B_Pesquisa->OnClick = Handler(&TF_PesquisaGlobal2::B_PesquisaClick);
    Item(Pesquisar1)->OnClick = Handler(&TF_PesquisaGlobal2::B_PesquisaClick);
    Item(Cancela1)->OnClick = Handler(&TF_PesquisaGlobal2::B_CancelaClick);
    Item(PesquisaPainel1)->OnClick = Handler(&TF_PesquisaGlobal2::PesquisaPainelClick);
    Item(OK1)->OnClick = Handler(&TF_PesquisaGlobal2::B_OKClick);
    DBGrid1->OnDblClick = Handler(&TF_PesquisaGlobal2::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
}

void TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, Variant& Result, pgStyle Style,
                              int DefaultOperator, int DefaultField) {
    Result = Variant();
    // The guard is declared before the first step that can throw, so its destructor cleans up
    // after a failing wrap, open, column check or dialog just as after a normal return.
    struct Limpa {
        TF_PesquisaGlobal2* f;
        ~Limpa() {
            f->Query.Close();
            f->Query.SQL.Clear(); // the parameters go with it
            f->colunas_.clear();
            f->ComboBox1->Items().Clear();
        }
    } limpa{this};

    EnvolveConsulta(Query, SQL);
    // Opening before showing makes a bad SELECT or an invalid ResultField raise while nothing is
    // on screen, and gives the column names the panel lists.
    Query.Open();
    colunas_ = ColunasDaConsulta(Query);
    ExigeColunaResultado(colunas_, ResultField);

    const bool pesquisa = Style == pgWordSearch;
    Word_Search->SetText("");
    // The case option goes back to upper case on each call.
    RadioMaiuscula->SetChecked(true);
    Panel1->SetVisible(pesquisa);
    B_Pesquisa->SetVisible(pesquisa);
    Item(Pesquisar1)->SetEnabled(pesquisa);
    // The column combo is emptied for both styles, so a pgSingle call shows no columns from an
    // earlier call.
    ComboBox1->Items().Clear();
    if (pesquisa) {
        for (const std::string& c : colunas_)
            ComboBox1->Items().Add(c);
        ComboBox1->SetItemIndex(IndicePadrao(DefaultField, ComboBox1->Items().Count()));
        ComboBox2->SetItemIndex(IndicePadrao(DefaultOperator, ComboBox2->Items().Count()));
    }

    // An OK on an empty result leaves Result Null.
    if (ShowModal() == mrOk && Query.Active() && !Query.IsEmpty())
        Result = Query.Fields(ResultField - 1).Value();
}

void TF_PesquisaGlobal2::FormShow(TObject*) {
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
    else if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject*) {
    // With pgSingle the panel is hidden, so Enter or the menu item does nothing.
    if (!Panel1->Visible()) return;
    const int op = ComboBox2->ItemIndex();
    // With no operator chosen the search raises instead of indexing with -1.
    if (op < 0) throw Exception("Selecione o operador da pesquisa");
    const TCaixaPesquisa caixa = CaixaEscolhida(RadioMaiuscula->Checked(), RadioMinuscula->Checked());
    HourGlass busy;
    AplicaPesquisa(Query, colunas_, ComboBox1->Text(), OperadoresPesquisa2().at(static_cast<std::size_t>(op)),
                   Word_Search->Text(), caixa);
}

void TF_PesquisaGlobal2::PesquisaPainelClick(TObject* Sender) {
    B_PesquisaClick(Sender);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::B_OKClick(TObject*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal2::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal2::DBGrid1DblClick(TObject* Sender) { B_OKClick(Sender); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* Column) {
    // A null column is ignored.
    if (!Column) return;
    HourGlass busy;
    AplicaOrdem(Query, Column->FieldName());
}

} // namespace zanto::shell
