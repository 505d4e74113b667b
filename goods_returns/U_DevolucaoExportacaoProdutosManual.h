// The shipped quantity and weight of each item of a return's order, typed by
// hand (instead of moving shipped boxes). It offers the orders the return
// posted (ZANTO.CLAUSULA_IN key 0); each row edited is written at once, the
// amount to invoice following the shipped quantity. It opens no
// transaction: its writes join the session's.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "shell/C_Form.h"

#include "ui_U_DevolucaoExportacaoProdutosManual.h"

namespace zanto::goods_returns {

class TF_DevolucaoExportacaoProdutosManual : public shell::TF_Single_Form,
                                             public Ui::TF_DevolucaoExportacaoProdutosManual {
    Q_DECLARE_TR_FUNCTIONS(TF_DevolucaoExportacaoProdutosManual)

public:
    explicit TF_DevolucaoExportacaoProdutosManual(TComponent* owner);

    TQuery Q_Item_Pedido{"Data_Base", "Q_Item_Pedido"};
    TUpdateSQL Upd_Item{"Upd_Item"};
    TDataSource DS_Item_Pedido{&Q_Item_Pedido, "DS_Item_Pedido"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void EditPedidoExit(TObject* Sender);

private:
    void GravaPendente();
    // Open on no order: empty.
    void SemPedido();
};

extern FormVar<TF_DevolucaoExportacaoProdutosManual> F_DevolucaoExportacaoProdutosManual;

} // namespace zanto::goods_returns
