// The order-entry screen of a goods return, as the receivable titles reach
// it: a record screen whose only action here is B_Sair.
#pragma once

#include "shell/C_DetailGrid2.h"

#include "ui_U_DevolucaoDigitacaoPedido.h"

namespace zanto::goods_returns {

class TF_DevolucaoDigitacaoPedido : public shell::TF_DetailGrid2, public Ui::TF_DevolucaoDigitacaoPedido {
    Q_DECLARE_TR_FUNCTIONS(TF_DevolucaoDigitacaoPedido)

public:
    explicit TF_DevolucaoDigitacaoPedido(TComponent* owner);
};

extern FormVar<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

} // namespace zanto::goods_returns
