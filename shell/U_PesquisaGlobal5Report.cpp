/*
 * Runs TF_PesquisaGlobal5 from a parameter record, adding multi-row selection and rows that may
 * not be chosen because they are inactive. Open copies parametrosPesquisa, runs Prepara, switches
 * the grid's selection mode and shows the window. The overridden Confirma gathers the chosen rows,
 * drops inactive ones and stores them in escolhidas_. After mrOk, Open reads their result column
 * into Selecionados. A guard resets the dialog, the mode and the parameters, so each Open needs
 * parametrosPesquisa filled again.
 */
#include "shell/U_PesquisaGlobal5Report.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/grids.h"
#include "platform/ui/screen.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace zanto::shell {

ZANTO_SCREEN(TF_PesquisaGlobal5Report, "U_PesquisaGlobal5Report");

FormVar<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

// An unset (null or empty) Variant takes the default; otherwise it is converted to an integer.
int Inteiro(const Variant& v, int padrao) { return v.isNullOrEmpty() ? padrao : v.toInt(); }

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner) : TF_PesquisaGlobal5(owner) {}

void TF_PesquisaGlobal5Report::FormCreate(TObject* Sender) {
    TF_PesquisaGlobal5::FormCreate(Sender);
    InicializaParametros();
}

void TF_PesquisaGlobal5Report::InicializaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::Open(Variant& Result) {
    Result = Variant();
    Selecionados.clear();
    escolhidas_.clear();
    // The record is copied before the guard, whose destructor resets parametrosPesquisa, so the
    // parameters stay readable throughout.
    const TParametrosPesquisa p = parametrosPesquisa;
    struct Guarda {
        TF_PesquisaGlobal5Report* f;
        ~Guarda() {
            f->Limpa();
            f->ModoSelecao(false);
            f->multipla_ = false;
            f->campoAtivo_.clear();
            f->InicializaParametros();
        }
    } guarda{this};

    multipla_ = p.utilizaMultiplasSelecao;
    campoAtivo_ = Trim(p.nomeCampoAtivo);
    // The defaults make unset fields point at column 1 for the result, the second column for the
    // field list and the third operator ("Contendo"). No order field is passed.
    Prepara(p.Sql, Inteiro(p.ResultField, 1), {}, p.Style, Inteiro(p.DefaultOperator, 3),
            Inteiro(p.DefaultField, 2));
    // The active-flag column is checked only after the query is open; a missing name raises, and
    // the guard still cleans up.
    if (!campoAtivo_.empty() && !Query.FindField(campoAtivo_))
        throw Exception("Pesquisa: a coluna " + campoAtivo_ + " não existe na consulta");
    ModoSelecao(multipla_);

    if (ShowModal() != mrOk) return;
    for (int linha : escolhidas_)
        Selecionados.push_back(Query.CellValue(linha, resultField_ - 1));
    if (!Selecionados.empty()) Result = Selecionados.front();
}

void TF_PesquisaGlobal5Report::ModoSelecao(bool multipla) {
    // Multi-selection selects whole rows with Ctrl/Shift; otherwise a single cell is selected.
    DBGrid1->setSelectionMode(multipla ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(multipla ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

std::vector<int> TF_PesquisaGlobal5Report::LinhasEscolhidas() const {
    std::vector<int> linhas;
    if (!Query.Active() || Query.IsEmpty()) return linhas;
    // In single mode nothing is read from the selection model, so the current row is used.
    if (multipla_)
        if (QItemSelectionModel* sel = DBGrid1->selectionModel())
            for (const QModelIndex& i : sel->selectedRows())
                if (i.row() >= 0 && i.row() < Query.RecordCount()) linhas.push_back(i.row());
    // The selection model returns rows in click order, possibly repeated, so they are sorted and
    // deduplicated to give row order. Example: clicks on 5, 2, 5 give {2, 5}.
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    // With no selected rows, the current record is used; an empty dataset returns nothing.
    if (linhas.empty() && Query.CurrentRowIndex() >= 0) linhas.push_back(Query.CurrentRowIndex());
    return linhas;
}

bool TF_PesquisaGlobal5Report::LinhaAtiva(int linha) const {
    // A row counts as active unless its flag converts to 0. No column, a missing field, a null
    // value or a value that does not convert to a number all count as active.
    if (campoAtivo_.empty()) return true;
    const TField* f = Query.FindField(campoAtivo_);
    if (!f) return true;
    const Variant& v = Query.CellValue(linha, f->Index());
    if (v.isNullOrEmpty()) return true;
    try {
        return v.toDouble() != 0;
    } catch (const std::exception&) {
        return true;
    }
}

void TF_PesquisaGlobal5Report::Confirma() {
    const std::vector<int> linhas = LinhasEscolhidas();
    std::vector<int> ativas;
    std::copy_if(linhas.begin(), linhas.end(), std::back_inserter(ativas),
                 [this](int l) { return LinhaAtiva(l); });
    // All the chosen rows being inactive keeps the window open with a warning. A mix keeps only
    // the active rows, and no rows at all (an empty result) still ends with mrOk and an empty
    // selection.
    if (!linhas.empty() && ativas.empty()) {
        MessageDlg("Registro inativo não pode ser selecionado.", MsgDlgType::Warning, mbOK);
        return;
    }
    escolhidas_ = ativas;
    SetModalResult(mrOk);
}

} // namespace zanto::shell
