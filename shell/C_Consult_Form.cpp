/*
 * Builds the first family's query screen: its inherited UI, window border icons and a named print
 * dialog, then hooks the read-only hold to showing.
 */
#include "shell/C_Consult_Form.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Consult_Form, "C_Consult_Form");

TF_Consult_Form::TF_Consult_Form(TComponent* owner) : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Consult_Form>(this);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    SomenteLeituraAoMostrar(*this);
}

} // namespace zanto::shell
