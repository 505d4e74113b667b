#include "U_Detalhe_Banco_Cheque_Vencimento.h"

#include "platform/ui/screen.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Detalhe_Banco_Cheque_Vencimento, "U_Detalhe_Banco_Cheque_Vencimento");

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(TComponent* owner)
    : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Detalhe_Banco_Cheque_Vencimento>(this);
    BindData("", DS_Banco);
}

// A value still being typed reaches the bank row before the dialog goes.
void TF_Detalhe_Banco_Cheque_Vencimento::B_SairClick(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

void TF_Detalhe_Banco_Cheque_Vencimento::Sair1Click(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::Sair1Click(Sender);
}

} // namespace zanto::bankslip_issue
