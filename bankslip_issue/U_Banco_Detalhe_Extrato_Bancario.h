// One statement text of a bank (a row of the bank record's statement-text
// query): the text found on the bank's statements and the credit and debit
// bank histories it stands for.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Banco_Detalhe_Extrato_Bancario.h"

#include <string>

namespace zanto::bankslip_issue {

class TF_Banco_Detalhe_Extrato_Bancario : public shell::TF_DetailGrid2,
                                          public Ui::TF_Banco_Detalhe_Extrato_Bancario {
    Q_DECLARE_TR_FUNCTIONS(TF_Banco_Detalhe_Extrato_Bancario)

public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(TComponent* owner);

    // Bound by the bank record to its statement-text query.
    TDataSource DS_Extrato{nullptr, "DS_Extrato"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void E_HistCreditoExit(TObject* Sender);
    void E_HistDebitoExit(TObject* Sender);

private:
    // The exit check of a history code: C (credit) or D (debit).
    void VerificaHistorico(TWinControl& edit, const std::string& coluna, const std::string& descricao,
                           const std::string& tipo);
};

extern FormVar<TF_Banco_Detalhe_Extrato_Bancario> F_Banco_Detalhe_Extrato_Bancario;

} // namespace zanto::bankslip_issue
