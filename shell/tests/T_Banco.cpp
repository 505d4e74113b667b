/*
 * Builds the bank record screen over the inherited single form. Its query edits in cached updates
 * through its update object. Showing the form loads the bank whose code is in Tag. Saving posts
 * the record, applies and commits the cached changes, and closes with mrOk.
 */
#include "T_Banco.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Banco, "T_Banco");

TF_Banco::TF_Banco(TComponent* owner) : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_Banco>(this);
    BindData("T_Banco", Q_Banco, Upd_Banco, DS_Banco);
    Q_Banco.SetCachedUpdates(true);
    Q_Banco.SetUpdateObject(&Upd_Banco);
    DBGrid1->Columns().Add("CODIGO_BANCO", QT_TR_NOOP("Código"), 60);
    DBGrid1->Columns().Add("NOME", QT_TR_NOOP("Nome"), 240);
    B_Grava->OnClick = Handler(&TF_Banco::B_GravaClick);
}

void TF_Banco::FormShow(TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_Banco.Close();
    Q_Banco.ParamByName("CODIGO_BANCO").SetAsInteger(Tag);
    Q_Banco.Open();
}

void TF_Banco::B_GravaClick(TObject*) {
    // Post comes before ApplyUpdates, and CommitUpdates after it; the cached change is only
    // written once it has been posted.
    SetActiveControl(nullptr); // the text still being typed goes into its field
    Q_Banco.Post();
    Q_Banco.ApplyUpdates();
    Q_Banco.CommitUpdates();
    SetModalResult(mrOk);
}

} // namespace zanto::shell
