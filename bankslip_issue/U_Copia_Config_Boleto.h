// Copies a barcode type of one bank, with all its fields, to another bank
// (or to the same one, as a second type); the copy is never the default.
#pragma once

#include "platform/ui/controls.h"
#include "shell/C_Filter.h"

#include "ui_U_Copia_Config_Boleto.h"

namespace zanto::bankslip_issue {

class TF_Copia_Config_Boleto : public shell::TFilter, public Ui::TF_Copia_Config_Boleto {
    Q_DECLARE_TR_FUNCTIONS(TF_Copia_Config_Boleto)

public:
    explicit TF_Copia_Config_Boleto(TComponent* owner);

    // Set by the opener, with the labels L_BancoOrigem and L_TipoCodBarOrigem.
    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;

    void B_OKClick(TObject* Sender) override;
    void B_BancoClick(TObject* Sender);
    void edtBancoExit(TObject* Sender);

private:
    double BancoDestino() const;
};

} // namespace zanto::bankslip_issue
