/*
 * Registers TF_Contrato as a screen, declares its global, builds the designed UI, and frees the
 * form whenever it is closed.
 */
#include "shell/U_Contrato_Provisorio.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Contrato, "U_Contrato_Provisorio");

FormVar<TF_Contrato> F_Contrato;

TF_Contrato::TF_Contrato(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_Contrato>(this);
    OnClose = Handler(&TF_Contrato::FormClose);
}

void TF_Contrato::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

} // namespace zanto::shell
