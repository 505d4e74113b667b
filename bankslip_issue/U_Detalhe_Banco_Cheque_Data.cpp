/*
 * Dialog editing a cheque date position on the bank row that its opener binds to DS_Banco; it
 * opens no query of its own.
 */
#include "U_Detalhe_Banco_Cheque_Data.h"

#include "platform/ui/screen.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Detalhe_Banco_Cheque_Data, "U_Detalhe_Banco_Cheque_Data");

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(TComponent* owner) : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Detalhe_Banco_Cheque_Data>(this);
    BindData("", DS_Banco);
}

void TF_Detalhe_Banco_Cheque_Data::FormShow(TObject* Sender) {
    // The base show runs first. Focus then goes to E_Linha only if it can take it, so SetFocus is
    // never called on a control that cannot.
    TF_Single_Form::FormShow(Sender);
    if (E_Linha->CanFocus()) E_Linha->SetFocus();
}

// A value still being typed reaches the bank row before the dialog goes.
void TF_Detalhe_Banco_Cheque_Data::B_SairClick(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

void TF_Detalhe_Banco_Cheque_Data::Sair1Click(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::Sair1Click(Sender);
}

} // namespace zanto::bankslip_issue
