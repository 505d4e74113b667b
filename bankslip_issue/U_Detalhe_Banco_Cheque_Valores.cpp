/*
 * Dialog editing a cheque value print position on the bank row that its opener binds to DS_Banco,
 * with no query of its own.
 */
#include "U_Detalhe_Banco_Cheque_Valores.h"

#include "platform/ui/screen.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Detalhe_Banco_Cheque_Valores, "U_Detalhe_Banco_Cheque_Valores");

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(TComponent* owner) : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Detalhe_Banco_Cheque_Valores>(this);
    BindData("", DS_Banco);
}

// The base show runs before focusing. E_Linha gets focus only when CanFocus allows it, so SetFocus
// is never called on a control that cannot take it.
void TF_Detalhe_Banco_Cheque_Valores::FormShow(TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    if (E_Linha->CanFocus()) E_Linha->SetFocus();
}

// A value still being typed reaches the bank row before the dialog goes.
void TF_Detalhe_Banco_Cheque_Valores::B_SairClick(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

void TF_Detalhe_Banco_Cheque_Valores::Sair1Click(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::Sair1Click(Sender);
}

} // namespace zanto::bankslip_issue
