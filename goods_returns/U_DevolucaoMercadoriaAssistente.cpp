#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"

#include "platform/ui/screen.h"

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_DevolucaoMercadoriaAssistente, "U_DevolucaoMercadoriaAssistente");

FormVar<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_DevolucaoMercadoriaAssistente>(this);
    BindData("U_DevolucaoMercadoriaAssistente", Q_Pedido, DS_Pedido);
}

} // namespace zanto::goods_returns
