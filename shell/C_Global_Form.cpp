/*
 * Sets up the first family's root: loads its layout, centres it on the screen and gives it a fixed
 * single border.
 */
#include "shell/C_Global_Form.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Global_Form, "C_Global_Form");

TF_Global_Form::TF_Global_Form(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_Global_Form>(this);
    Position = poScreenCenter;
    SetBorderStyle(bsSingle);
}

void TF_Global_Form::B_SairClick(TObject*) { Close(); }

} // namespace zanto::shell
