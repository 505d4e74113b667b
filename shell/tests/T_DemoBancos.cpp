/*
 * Runs the bank list. It binds Q_Bancos with its update object and source, pairs the list with
 * TF_DemoBanco through that screen's DS_Banco and DBGrid1, declares the grid's two columns and
 * enables printing. Before a bank is posted, a name that is blank after trimming shows a warning
 * and aborts the post.
 */
#include "T_DemoBancos.h"

#include "T_DemoBanco.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_DemoBancos, "T_DemoBancos");

FormVar<TF_DemoBancos> F_DemoBancos;

TF_DemoBancos::TF_DemoBancos(TComponent* owner) : TF_EntryGrid2(owner) {
    InheritUi<Ui::TF_DemoBancos>(this);
    BindData("T_DemoBancos", Q_Bancos, Upd_Bancos, DS_Bancos);
    ParDoRegistro(Q_Bancos, F_DemoBanco, &TF_DemoBanco::DS_Banco, DBGrid1);
    Q_Bancos.BeforePost = [this](TDataSet& ds) { Q_BancosBeforePost(ds); };
    Declara(*this,
            {.grades = {{"DBGrid1",
                         {{"CODIGO_BANCO", QT_TR_NOOP("Código"), 70}, {"NOME", QT_TR_NOOP("Nome"), 300}}}}});
    B_Print->SetEnabled(true);
}

void TF_DemoBancos::B_PrintClick(TObject* Sender) {
    // The grid to print is set just before the base print step runs.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

void TF_DemoBancos::Q_BancosBeforePost(TDataSet& DataSet) {
    if (Trim(DataSet.FieldByName("NOME").AsString()).empty()) {
        MessageBox("Informe o nome do banco.", ".:: Atenção ::.", MB_ICONWARNING);
        throw EAbort();
    }
}

} // namespace zanto::shell
