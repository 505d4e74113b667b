#include "goods_returns/U_DevolucaoDigitacaoPedido.h"

#include "platform/ui/screen.h"

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_DevolucaoDigitacaoPedido, "U_DevolucaoDigitacaoPedido");

FormVar<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TComponent* owner) : shell::TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_DevolucaoDigitacaoPedido>(this);
}

} // namespace zanto::goods_returns
