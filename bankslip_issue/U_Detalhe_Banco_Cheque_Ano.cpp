/*
 * Dialog editing the cheque year position on the bank row bound to DS_Banco, with Q_Casas as a
 * second query of its own bound for the screen.
 */
#include "U_Detalhe_Banco_Cheque_Ano.h"

#include "platform/ui/screen.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Detalhe_Banco_Cheque_Ano, "U_Detalhe_Banco_Cheque_Ano");

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(TComponent* owner) : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Detalhe_Banco_Cheque_Ano>(this);
    BindData("U_Detalhe_Banco_Cheque_Ano", DS_Banco, Q_Casas, DS_Casas);
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow(TObject* Sender) {
    // Q_Casas is closed and reopened on every show. Focus goes to the line field after the base
    // show, and only if it can take focus.
    Q_Casas.Close();
    Q_Casas.Open();
    TF_Single_Form::FormShow(Sender);
    if (E_Linha->CanFocus()) E_Linha->SetFocus();
}

// A value still being typed reaches the bank row before the dialog goes.
void TF_Detalhe_Banco_Cheque_Ano::B_SairClick(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

void TF_Detalhe_Banco_Cheque_Ano::Sair1Click(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::Sair1Click(Sender);
}

} // namespace zanto::bankslip_issue
