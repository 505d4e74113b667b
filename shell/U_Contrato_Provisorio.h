// TF_Contrato, for now an empty screen: it stands in for the contract list
// until that screen is built, so that ex_contrato has a screen to create,
// check the clocks for, show and free. It follows the list's show rules:
// closing a modeless one frees it.
#pragma once

#include "platform/ui/form.h"

#include "ui_U_Contrato_Provisorio.h"

#include <QCoreApplication>

namespace zanto::shell {

class TF_Contrato : public TForm, public Ui::TF_Contrato {
    Q_DECLARE_TR_FUNCTIONS(TF_Contrato)

public:
    explicit TF_Contrato(TComponent* owner);

    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern FormVar<TF_Contrato> F_Contrato;

} // namespace zanto::shell
