/*
 * Edits the list's current row, with the sectors loaded into a lookup combo. On show it locks the
 * weight-loss box for a saved weight-loss reason and reloads the sectors. When a close goes
 * through, it closes the sector query and has the owning list reload itself.
 */
#include "goods_returns/U_MotivoDevolucaoDetalhe.h"

#include "goods_returns/U_MotivoDevolucao.h"

#include "platform/ui/screen.h"

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_MotivoDevolucaoDetalhe, "U_MotivoDevolucaoDetalhe");

FormVar<TF_MotivoDevolucaoDetalhe> F_MotivoDevolucaoDetalhe;

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TComponent* owner) : shell::TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_MotivoDevolucaoDetalhe>(this);
    BindData("U_MotivoDevolucaoDetalhe", DS_MotivoDevolucaoDetalhe, qrySetorOcorrenciaDevolucao,
             dsSetorOcorrenciaDevolucao);
}

void TF_MotivoDevolucaoDetalhe::FormCreate(TObject* Sender) {
    shell::TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = DBEdit1;
}

void TF_MotivoDevolucaoDetalhe::FormShow(TObject* Sender) {
    shell::TF_DetailGrid2::FormShow(Sender);
    // A weight-loss reason stays one; an ordinary reason may become one.
    const bool quebra = MainTable && MainTable->State() != dsInsert &&
                        !MainTable->FieldByName("QUEBRA_PESO").IsNull() &&
                        MainTable->FieldByName("QUEBRA_PESO").AsFloat() == 1;
    ckbQuebraPeso->setEnabled(!quebra);
    // Closing and opening again reads sectors added since the last show. The combo refreshes only
    // after the open, so it lists the new rows.
    qrySetorOcorrenciaDevolucao.Close();
    qrySetorOcorrenciaDevolucao.Open();
    cmbSetorOcorrenciaDevolucao->RefreshList();
}

void TF_MotivoDevolucaoDetalhe::FormClose(TObject* Sender, TCloseAction& Action) {
    shell::TF_DetailGrid2::FormClose(Sender, Action);
    // caNone means the base refused the close, so the query and the list are left as they are.
    if (Action == caNone) return;
    qrySetorOcorrenciaDevolucao.Close();
    // Only an owner that is the list screen is reloaded; any other owner is left alone.
    if (auto* lista = dynamic_cast<TF_MotivoDevolucao*>(Owner())) lista->Reabre();
}

} // namespace zanto::goods_returns
