/*
 * Builds the first family's record screen on the shared record core. The constructor hands the
 * New, Save and Exit buttons and their menu items to the core's LigaHandlers. Deletion asks a
 * fixed, untranslated question, and only a confirmed row reaches the core's ExcluiConfirmado.
 */
#include "shell/C_DetailGrid2.h"

#include "platform/core/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_DetailGrid2, "C_DetailGrid2");

TF_DetailGrid2::TF_DetailGrid2(TComponent* owner)
    : TF_Global_Form(owner), TRecordCore(static_cast<TForm&>(*this)) {
    InheritUi<Ui::TF_DetailGrid2>(this);
    SetBorderStyle(bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize);
    LigaHandlers({B_Novo, B_Grava, B_Sair, Item(Novo1), Item(Grava1), Item(Sair1)});
}

void TF_DetailGrid2::ExcluiRegistro(TQuery& MTable) {
    RecusaSemDireito(Direito::Excluir);
    EscreveTextoPendente();
    // Any answer but Yes, including closing the dialog, leaves the row in place.
    if (MessageDlg("Deseja excluir registro?", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    ExcluiConfirmado(MTable);
}

std::string TF_DetailGrid2::PerguntaGravar() const { return "Dados alterados. Deseja gravar o registro?"; }

} // namespace zanto::shell
