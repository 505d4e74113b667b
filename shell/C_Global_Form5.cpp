/*
 * Sets up the second family's root: its layout, a centred position and a fixed single border.
 */
#include "shell/C_Global_Form5.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Global_Form5, "C_Global_Form5");

TF_Global_Form5::TF_Global_Form5(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_Global_Form5>(this);
    Position = poScreenCenter;
    SetBorderStyle(bsSingle);
}

} // namespace zanto::shell
