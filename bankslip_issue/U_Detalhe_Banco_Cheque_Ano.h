// Where a cheque prints the year and how many of its digits print: line and column on the bank's row,
// edited through the bank record's data source (the change joins the
// bank row's pending edit).
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/db_controls.h"
#include "shell/C_Form.h"

#include "ui_U_Detalhe_Banco_Cheque_Ano.h"

namespace zanto::bankslip_issue {

class TF_Detalhe_Banco_Cheque_Ano : public shell::TF_Single_Form, public Ui::TF_Detalhe_Banco_Cheque_Ano {
    Q_DECLARE_TR_FUNCTIONS(TF_Detalhe_Banco_Cheque_Ano)

public:
    explicit TF_Detalhe_Banco_Cheque_Ano(TComponent* owner);

    // Bound by the opener to the bank row.
    TDataSource DS_Banco{nullptr, "DS_Banco"};
    TQuery Q_Casas{"Data_Base", "Q_Casas"};
    TDataSource DS_Casas{&Q_Casas, "DS_Casas"};

    void FormShow(TObject* Sender) override;
    void B_SairClick(TObject* Sender) override;
    void Sair1Click(TObject* Sender) override;
};

} // namespace zanto::bankslip_issue
