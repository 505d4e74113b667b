/*
 * Dialog editing a cheque print position on the bank row that its opener binds to DS_Banco; it has
 * no query of its own.
 */
#include "U_Detalhe_Banco_Cheque_Extenso.h"

#include "platform/ui/screen.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Detalhe_Banco_Cheque_Extenso, "U_Detalhe_Banco_Cheque_Extenso");

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(TComponent* owner) : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Detalhe_Banco_Cheque_Extenso>(this);
    BindData("", DS_Banco);
}

// Focus is set after the base show has run, and skipped when E_Linha cannot take focus, so
// SetFocus is never called on a control that cannot take it.
void TF_Detalhe_Banco_Cheque_Extenso::FormShow(TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    if (E_Linha->CanFocus()) E_Linha->SetFocus();
}

// A value still being typed reaches the bank row before the dialog goes.
void TF_Detalhe_Banco_Cheque_Extenso::B_SairClick(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

void TF_Detalhe_Banco_Cheque_Extenso::Sair1Click(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::Sair1Click(Sender);
}

} // namespace zanto::bankslip_issue
