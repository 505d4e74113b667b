// TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza ("Detalhes Título
// Receber"): the title a complementary or substitute boleto made, read-only;
// the opener points DS_TituloReceberGerado at its row.
#pragma once

#include "platform/db/data_source.h"
#include "shell/C_Consult_Form5.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

namespace zanto::bankslip_issue {

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza
    : public shell::TF_Consult_Form5,
      public Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza)

public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(TComponent* owner);

    TDataSource DS_TituloReceberGerado{nullptr, "DS_TituloReceberGerado"};
};

} // namespace zanto::bankslip_issue
