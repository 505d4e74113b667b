// Where a cheque prints the due date and the text printed with it: line and column on the bank's row,
// edited through the bank record's data source (the change joins the
// bank row's pending edit).
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/db_controls.h"
#include "shell/C_Form.h"

#include "ui_U_Detalhe_Banco_Cheque_Vencimento.h"

namespace zanto::bankslip_issue {

class TF_Detalhe_Banco_Cheque_Vencimento : public shell::TF_Single_Form,
                                           public Ui::TF_Detalhe_Banco_Cheque_Vencimento {
    Q_DECLARE_TR_FUNCTIONS(TF_Detalhe_Banco_Cheque_Vencimento)

public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(TComponent* owner);

    // Bound by the opener to the bank row.
    TDataSource DS_Banco{nullptr, "DS_Banco"};

    void B_SairClick(TObject* Sender) override;
    void Sair1Click(TObject* Sender) override;
};

} // namespace zanto::bankslip_issue
