/*
 * Builds the agency record screen on TF_DetailGrid5. It binds DS_Agencia, whose query the bank
 * screen supplies. After the base create step, the tab order starts at E_Agencia.
 */
#include "T_DemoAgencia5.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_DemoAgencia5, "T_DemoAgencia5");

FormVar<TF_DemoAgencia5> F_DemoAgencia5;

TF_DemoAgencia5::TF_DemoAgencia5(TComponent* owner) : TF_DetailGrid5(owner) {
    InheritUi<Ui::TF_DemoAgencia5>(this);
    BindData("", DS_Agencia);
}

void TF_DemoAgencia5::FormCreate(TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = E_Agencia;
}

} // namespace zanto::shell
