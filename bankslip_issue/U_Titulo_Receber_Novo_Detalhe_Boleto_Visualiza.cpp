/*
 * Builds the read-only view of a title made by a complementary or substitute boleto. The
 * constructor inherits the designed UI, then binds the screen's fields to DS_TituloReceberGerado,
 * whose dataset the opener supplies.
 */
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

#include "platform/ui/screen.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza,
             "U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(
    TComponent* owner)
    : TF_Consult_Form5(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this);
    BindData("U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", DS_TituloReceberGerado);
}

} // namespace zanto::bankslip_issue
