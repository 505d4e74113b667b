/*
 * Implements the word-search lookup and the title-click sort shared by other grids. Open clears
 * Result and Results and shows the dialog modally. FormShow then binds :WordSearch, opens Query
 * and checks ResultField, and the search handlers bind the typed text and reopen. After the dialog
 * closes, Open copies the current row's columns, and Reinicia restores the defaults on both the
 * normal and the exception path. CriaPesquisasGlobais and LiberaPesquisasGlobais bracket the
 * lifetime of the global dialogs.
 */
#include "shell/U_PesquisaGlobal.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/U_PesquisaGlobal2.h"
#include "shell/U_PesquisaGlobal5.h"
#include "shell/U_PesquisaGlobal5Report.h"
#include "shell/U_PesquisaGlobalBusca.h"

#include <QAction>
#include <QKeySequence>

namespace zanto::shell {

ZANTO_SCREEN(TF_PesquisaGlobal, "U_PesquisaGlobal");

FormVar<TF_PesquisaGlobal> F_PesquisaGlobal;

namespace {

// Enter of the main keyboard and of the keypad.
void EnterDosDoisTeclados(QAction* a) {
    a->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
}

// Position of the first `what` in `s`, ignoring case; npos when none.
std::size_t AchaSemCaixa(const std::string& s, std::string_view what) {
    const std::string up = UpperCase(s);
    return up.find(UpperCase(what));
}

std::string SemQuebraFinal(std::string s) {
    // Trailing CR/LF are stripped so the text parsed for sorting ends cleanly, for example
    // "...ASC\r\n" becomes "...ASC".
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_PesquisaGlobal>(this);
    BindData("", Query, DataSource1);
    DBGrid1->SetReadOnly(true);
    EnterDosDoisTeclados(PesquisaPainel1);
    EnterDosDoisTeclados(OK1);
    OnKeyPress = nullptr; // Enter is the panel's and the grid's
    B_Pesquisa->OnClick = Handler(&TF_PesquisaGlobal::B_PesquisaClick);
    Item(Pesquisar1)->OnClick = Handler(&TF_PesquisaGlobal::B_PesquisaClick);
    Item(Cancela1)->OnClick = Handler(&TF_PesquisaGlobal::B_CancelaClick);
    Item(PesquisaPainel1)->OnClick = Handler(&TF_PesquisaGlobal::PesquisaPainelClick);
    Item(OK1)->OnClick = Handler(&TF_PesquisaGlobal::B_OKClick);
    DBGrid1->OnDblClick = Handler(&TF_PesquisaGlobal::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
}

// The text is trimmed and upper-cased, then wrapped by mode. With " abc ", RadioButton2 gives
// "ABC%", RadioButton3 gives "%ABC" and any other choice gives "%ABC%"; an empty text gives "%%".
std::string TF_PesquisaGlobal::ValorPesquisa(const std::string& texto) const {
    const std::string t = Trim(UpperCase(texto));
    if (RadioButton2->Checked()) return t + "%";
    if (RadioButton3->Checked()) return "%" + t;
    return "%" + t + "%";
}

void TF_PesquisaGlobal::FormShow(TObject*) {
    Item(Pesquisar1)->SetEnabled(WordSearch);
    Word_Search->SetText("");
    Panel1->SetVisible(WordSearch);
    // Also without the panel, so a SELECT that compares with :WordSearch
    // lists every row instead of failing for want of a value.
    if (TParam* p = Query.Params().FindParam("WordSearch")) p->SetAsString(ValorPesquisa(""));
    // Query is closed before it is opened, so it reruns with the freshly bound value even if an
    // earlier call left it open.
    Query.Close();
    Query.Open();
    // This check comes after Open because the column count is known only once the query is open.
    if (ResultField < 1 || ResultField > Query.FieldCount())
        throw Exception("Pesquisa: a coluna de resultado " + std::to_string(ResultField) +
                        " não existe na consulta");
    if (WordSearch && Word_Search->CanFocus())
        Word_Search->SetFocus();
    else if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::Open(Variant& Result) {
    // Result and Results are cleared first, so a cancel or an exception leaves Null and no columns
    // behind.
    Result = Variant();
    Results.clear();
    // The mode returns to the RadioButton1 choice on each call, which ValorPesquisa treats as
    // "contains".
    RadioButton1->SetChecked(true);
    try {
        // An OK on an empty or closed result leaves Result Null.
        if (ShowModal() == mrOk && Query.Active() && !Query.IsEmpty()) {
            for (int i = 0; i < Query.FieldCount(); ++i)
                Results.push_back(Query.Fields(i).Value());
            // ResultField is 1-based, so ResultField 2 gives Results[1]; FormShow has already
            // checked the range.
            Result = Results.at(static_cast<std::size_t>(ResultField - 1));
        }
    } catch (...) {
        // Reinicia runs before the rethrow, so the next caller starts from the defaults even after
        // a failure.
        Reinicia();
        throw;
    }
    Reinicia();
}

void TF_PesquisaGlobal::Reinicia() {
    Query.Close();
    Query.SQL.Clear(); // the parameters go with it
    ResultField = 1;
    WordSearch = false;
}

Variant TF_PesquisaGlobal::GetResults(int Index) const {
    // Index 0, an index past the end, and any index after a cancel (Results empty) all give Null.
    if (Index < 1 || Index > static_cast<int>(Results.size())) return Variant();
    return Results[static_cast<std::size_t>(Index - 1)];
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject*) {
    // Without the panel the search does nothing; FormShow also disables the menu item.
    if (!WordSearch) return;
    HourGlass busy;
    Query.Close();
    // ParamByName needs a :WordSearch in the caller's SELECT whenever WordSearch is set.
    Query.ParamByName("WordSearch").SetAsString(ValorPesquisa(Word_Search->Text()));
    Query.Open();
}

void TF_PesquisaGlobal::PesquisaPainelClick(TObject* Sender) {
    B_PesquisaClick(Sender);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::B_OKClick(TObject*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal::DBGrid1DblClick(TObject* Sender) { B_OKClick(Sender); }

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column) { AlternaOrdemGrid(DBGrid1, Column); }

// ---- AlternaOrdemGrid ----------------------------------------------------------------

void AlternaOrdemGrid(TDBGrid* Grid, TColumn* Column) {
    if (!Grid || !Column) return;
    TDataSource* source = Grid->DataSource();
    auto* q = source ? dynamic_cast<TQuery*>(source->DataSet()) : nullptr;
    // Only a grid whose dataset is a TQuery is sorted; anything else is left as it is.
    if (!q) return;
    HourGlass busy;
    const std::string antigo = q->SQL.Text();
    const std::string texto = SemQuebraFinal(antigo);
    const std::size_t where = AchaSemCaixa(texto, "where");
    const std::size_t orderBy = AchaSemCaixa(texto, "order by");

    std::string base = texto;
    std::string condicao;
    std::string ordemAntiga;
    if (where != std::string::npos) {
        base = texto.substr(0, where);
        // The condition runs up to an "order by" that follows the "where", or else to the end. For
        // "select * from t where a = 1 order by b" this gives base "select * from t ", condition
        // "a = 1" and old order "b".
        const std::size_t fim = orderBy != std::string::npos && orderBy > where ? orderBy : texto.size();
        // 5 is the length of "where".
        condicao = Trim(texto.substr(where + 5, fim - where - 5));
    } else if (orderBy != std::string::npos) {
        base = texto.substr(0, orderBy);
    }
    // 8 is the length of "order by".
    if (orderBy != std::string::npos) ordemAntiga = Trim(texto.substr(orderBy + 8));

    const std::string aspas = NomeEntreAspas(Column->FieldName());
    std::string novo = base;
    if (!condicao.empty()) novo += " where " + condicao;
    // The direction is read from the marker comment in the old text. A click on COL sorted ASC
    // gives DESC; any other state gives ASC, so repeated clicks alternate.
    const bool ascendente = antigo.find(" order by " + aspas + " ASC /* ORDER ASC */") != std::string::npos;
    // When the old order text is exactly the quoted column name, with no direction, the new text
    // carries no order by at all.
    if (ordemAntiga != aspas)
        novo += " order by " + aspas + (ascendente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");

    // The parameters keep their values: they survive the new text by name.
    q->Close();
    q->SQL.SetText(novo);
    // If the rewritten text fails to open, the message is shown and the old text is reopened; a
    // failure of that reopen reaches the caller.
    try {
        q->Open();
    } catch (const std::exception&) {
        MessageDlg("Erro no filtro!", MsgDlgType::Error, mbOK);
        q->Close();
        q->SQL.SetText(antigo);
        q->Open();
    }
}

// ---- the library's lookups ------------------------------------------------------------

void CriaPesquisasGlobais() {
    // Each dialog is created only while its global is empty, so a repeated call adds nothing.
    if (!F_PesquisaGlobal) CreateForm(Application(), F_PesquisaGlobal);
    if (!F_PesquisaGlobal2) CreateForm(Application(), F_PesquisaGlobal2);
    if (!F_PesquisaGlobal5) CreateForm(Application(), F_PesquisaGlobal5);
    if (!F_PesquisaGlobal5Report) CreateForm(Application(), F_PesquisaGlobal5Report);
}

void LiberaPesquisasGlobais() {
    FreeAndNil(F_PesquisaGlobal);
    FreeAndNil(F_PesquisaGlobal2);
    FreeAndNil(F_PesquisaGlobal5);
}

} // namespace zanto::shell
