/*
 * Shows one bank on the single form. The constructor binds Q_Banco and adds the grid's two
 * columns, and each show reopens Q_Banco for the bank code held in Tag. B_Grava posts the edit,
 * applies and commits the cached updates, then closes the form with mrOk.
 */
#include "T_ExemploBanco.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_ExemploBanco, "T_ExemploBanco");

TF_ExemploBanco::TF_ExemploBanco(TComponent* owner) : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_ExemploBanco>(this);
    BindData("T_ExemploBanco", Q_Banco, Upd_Banco, DS_Banco);
    DBGrid1->Columns().Add("CODIGO_BANCO", QT_TR_NOOP("Código"), 60);
    DBGrid1->Columns().Add("NOME", QT_TR_NOOP("Nome"), 240);
    B_Grava->OnClick = Handler(&TF_ExemploBanco::B_GravaClick);
}

void TF_ExemploBanco::FormShow(TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_Banco.Close();
    Q_Banco.ParamByName("CODIGO_BANCO").SetAsInteger(Tag);
    Q_Banco.Open();
}

void TF_ExemploBanco::B_GravaClick(TObject*) {
    SetActiveControl(nullptr); // the text still being typed goes into its field
    Q_Banco.Post();
    Q_Banco.ApplyUpdates();
    Q_Banco.CommitUpdates();
    SetModalResult(mrOk);
}

} // namespace zanto::shell
