/*
 * Lists the return reasons, filtered to the active or the inactive ones by the radio group, and
 * ties the query to the record screen's data source and DBGrid1 so rows are edited there. A new
 * row gets its code from a database sequence and default flags. Before each post the two
 * "Sim"/"Não" text columns are rebuilt from their flags. When the record screen closes it calls
 * Reabre, so the list reloads with the same filter.
 */
#include "goods_returns/U_MotivoDevolucao.h"

#include "goods_returns/U_MotivoDevolucaoDetalhe.h"

#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_MotivoDevolucao, "U_MotivoDevolucao");

FormVar<TF_MotivoDevolucao> F_MotivoDevolucao;

namespace {
// A null or zero flag reads "Não"; any other value, 1 or 2 alike, reads "Sim".
const char* SimNao(const TField& f) { return !f.IsNull() && f.AsFloat() != 0 ? "Sim" : "Não"; }
} // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(TComponent* owner) : shell::TF_EntryGrid2(owner) {
    InheritUi<Ui::TF_MotivoDevolucao>(this);
    BindData("U_MotivoDevolucao", Q_MotivoDevolucao, UpdateSQL1, DS_MotivoDevolucao);
    ParDoRegistro(Q_MotivoDevolucao, F_MotivoDevolucaoDetalhe,
                  &TF_MotivoDevolucaoDetalhe::DS_MotivoDevolucaoDetalhe, DBGrid1);
    // Item 0 is preselected, so the first show asks for ATIVO 1, the active reasons.
    rdgAtivos->SetItemIndex(0);
    rdgAtivos->OnClick = Handler(&TF_MotivoDevolucao::rdgAtivosClick);
    Q_MotivoDevolucao.AfterInsert = [this](TDataSet& ds) { Q_MotivoDevolucaoAfterInsert(ds); };
    Q_MotivoDevolucao.BeforePost = [this](TDataSet& ds) { Q_MotivoDevolucaoBeforePost(ds); };
    shell::Declara(*this, {.grades = {{"DBGrid1",
                                       {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", QT_TR_NOOP("Código"), 60},
                                        {"DESCRICAO", QT_TR_NOOP("Descrição"), 280},
                                        {"DESCRICAO_QUEBRA_PESO", QT_TR_NOOP("Quebra de Peso"), 100},
                                        {"DESCRICAO_CONFIRMAR", QT_TR_NOOP("Confirmar Motivo"), 110}}}}});
    // The list only shows: its rows are changed in the record screen, so
    // nothing typed here waits in the cache for the next save to apply.
    DBGrid1->SetReadOnly(true);
    B_Print->SetEnabled(true);
}

void TF_MotivoDevolucao::FormShow(TObject* Sender) {
    Q_MotivoDevolucao.Close();
    // Item 1 asks for ATIVO 0 and any other item for 1. The parameter is set while the query is
    // closed, before the base show runs.
    Q_MotivoDevolucao.ParamByName("ATIVO").SetAsFloat(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
    shell::TF_EntryGrid2::FormShow(Sender);
}

void TF_MotivoDevolucao::Reabre() {
    Q_MotivoDevolucao.Close();
    Q_MotivoDevolucao.ParamByName("ATIVO").SetAsFloat(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
    Q_MotivoDevolucao.Open();
    // Focus is moved only when the grid can take it.
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_MotivoDevolucao::rdgAtivosClick(TObject*) { Reabre(); }

void TF_MotivoDevolucao::B_PrintClick(TObject* Sender) {
    // The grid is chosen before the base print runs, so it prints this list.
    Grid = DBGrid1;
    shell::TF_EntryGrid2::B_PrintClick(Sender);
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert(TDataSet& DataSet) {
    // The code is drawn from the database sequence as soon as the row is inserted, before anything
    // is typed.
    DataSet.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")
        .SetAsFloat(shell::ProximoSequencial("Zanto_Ven.Sq_Motivo_Devolucao_Venda"));
    DataSet.FieldByName("QUEBRA_PESO").SetAsInteger(0);
    DataSet.FieldByName("CONFIRMAR_MOTIVO").SetAsInteger(1);
    DataSet.FieldByName("ATIVO").SetAsInteger(1);
    // These texts match the defaults above: QUEBRA_PESO 0 gives "Não" and CONFIRMAR_MOTIVO 1 gives
    // "Sim", as SimNao would give.
    DataSet.FieldByName("DESCRICAO_CONFIRMAR").SetAsString("Sim");
    DataSet.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString("Não");
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(TDataSet& DataSet) {
    // The texts are taken from the flags at each post, so the grid's columns follow whatever the
    // record screen changed.
    DataSet.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString(SimNao(DataSet.FieldByName("QUEBRA_PESO")));
    DataSet.FieldByName("DESCRICAO_CONFIRMAR").SetAsString(SimNao(DataSet.FieldByName("CONFIRMAR_MOTIVO")));
}

} // namespace zanto::goods_returns
