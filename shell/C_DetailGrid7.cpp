/*
 * Builds the third family's record screen, apart from the record core. New runs the show handler
 * and Exit closes the form. The New and Save menu items click the matching buttons, so menu and
 * button share one path, including a descendant's handler.
 */
#include "shell/C_DetailGrid7.h"

#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TCF_DetailGrid7, "C_DetailGrid7");

TCF_DetailGrid7::TCF_DetailGrid7(TComponent* owner) : TCF_Global_Form7(owner) {
    InheritUi<Ui::TCF_DetailGrid7>(this);
    SetBorderIcons(biSystemMenu | biMinimize);
    B_Novo->OnClick = Handler(&TCF_DetailGrid7::B_NovoClick);
    B_Sair->OnClick = Handler(&TCF_DetailGrid7::B_SairClick);
    Item(Novo1)->OnClick = Handler(&TCF_DetailGrid7::B_Novo2Click);
    Item(Grava1)->OnClick = Handler(&TCF_DetailGrid7::B_Grava2Click);
}

void TCF_DetailGrid7::B_NovoClick(TObject* Sender) {
    if (OnShow) OnShow(Sender);
}

void TCF_DetailGrid7::B_Novo2Click(TObject*) { B_Novo->Click(); }

void TCF_DetailGrid7::B_Grava2Click(TObject*) { B_Grava->Click(); }

void TCF_DetailGrid7::B_SairClick(TObject*) { Close(); }

} // namespace zanto::shell
