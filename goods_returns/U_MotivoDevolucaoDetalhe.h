// A return reason: description, weight loss, confirmation at the physical
// reception, the sector charged and whether it is active. Edits its list's
// current row in place.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_MotivoDevolucaoDetalhe.h"

namespace zanto::goods_returns {

class TF_MotivoDevolucaoDetalhe : public shell::TF_DetailGrid2, public Ui::TF_MotivoDevolucaoDetalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_MotivoDevolucaoDetalhe)

public:
    explicit TF_MotivoDevolucaoDetalhe(TComponent* owner);

    // Bound by the list to the query it hands over.
    TDataSource DS_MotivoDevolucaoDetalhe{nullptr, "DS_MotivoDevolucaoDetalhe"};
    // The sectors, by description.
    TQuery qrySetorOcorrenciaDevolucao{"Data_Base", "qrySetorOcorrenciaDevolucao"};
    TDataSource dsSetorOcorrenciaDevolucao{&qrySetorOcorrenciaDevolucao, "dsSetorOcorrenciaDevolucao"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
};

extern FormVar<TF_MotivoDevolucaoDetalhe> F_MotivoDevolucaoDetalhe;

} // namespace zanto::goods_returns
