// The goods-return wizard, as the receivable record screen sees it: while it
// drives that screen (titulo_devolucao) the screen closes without asking and
// saves without a transaction of its own. The wizard's steps are not here.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include "ui_U_DevolucaoMercadoriaAssistente.h"

#include <QCoreApplication>

namespace zanto::goods_returns {

class TF_DevolucaoMercadoriaAssistente : public TForm, public Ui::TF_DevolucaoMercadoriaAssistente {
    Q_DECLARE_TR_FUNCTIONS(TF_DevolucaoMercadoriaAssistente)

public:
    explicit TF_DevolucaoMercadoriaAssistente(TComponent* owner);

    bool titulo_devolucao = false;
    // The order being returned (parameter SEQUENCIAL_PEDIDO).
    TQuery Q_Pedido{"Data_Base", "Q_Pedido"};
    TDataSource DS_Pedido{&Q_Pedido, "DS_Pedido"};
};

extern FormVar<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

} // namespace zanto::goods_returns
