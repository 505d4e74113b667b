// The payment-modality screen of a payable title: one payment row of the
// payable record screen's Q_Titulo_Modalidade. This is its shell: the members
// the payable screens use, over a slip-field grid that reads nothing yet; the
// bank tabs, the barcode and typed-line checks and the serial reader fill its
// body later and keep these members.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <string>

namespace zanto::payment_modalities {

class TF_Titulo_Pagar_Detalhe_Modalidade : public shell::TF_DetailGrid2,
                                           public Ui::TF_Titulo_Pagar_Detalhe_Modalidade {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Detalhe_Modalidade)

public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* owner);

    // Bound by the payable record screen to its payment rows.
    TDataSource DS_Modalidade{nullptr, "DS_Modalidade"};
    // The slip's fields: NOME_CAMPO names a column of the payment row.
    TQuery Q_Grid{"Data_Base", "Q_Grid"};
    TDataSource DS_Grid{&Q_Grid, "DS_Grid"};

    // The paying bank's electronic-payment layout ("CNAB 240" ...).
    std::string leiaute_pagfor;

    void FormShow(TObject* Sender) override;

    // Copies the slip fields' values into the edited payment row: every grid
    // row with true, the current one with false; nothing unless the row is
    // in edit or insert and the grid is open with rows.
    void SetaValorCampoBoleto(bool todosCampos);
};

extern FormVar<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

} // namespace zanto::payment_modalities
