// One field of a barcode type (a row of TF_TipoCodBar's field query): which
// payment-instruction column it fills, and where it lies in the barcode or
// in the typed line.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Config_Boleto.h"

namespace zanto::bankslip_issue {

class TF_Config_Boleto : public shell::TF_DetailGrid2, public Ui::TF_Config_Boleto {
    Q_DECLARE_TR_FUNCTIONS(TF_Config_Boleto)

public:
    explicit TF_Config_Boleto(TComponent* owner);

    // Bound by TF_TipoCodBar to its field query.
    TDataSource DS_Config_Boleto{nullptr, "DS_Config_Boleto"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void E_CampoExit(TObject* Sender);
};

extern FormVar<TF_Config_Boleto> F_Config_Boleto;

} // namespace zanto::bankslip_issue
