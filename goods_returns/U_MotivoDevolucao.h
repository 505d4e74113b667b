// The return-reason register: the reasons a customer's goods come back for,
// active or inactive; its rows are edited by TF_MotivoDevolucaoDetalhe
// (U_MotivoDevolucaoDetalhe.h). The goods-return wizard opens it from its
// reason page.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/grids.h"
#include "shell/C_EntryGrid2.h"

#include "ui_U_MotivoDevolucao.h"

namespace zanto::goods_returns {

class TF_MotivoDevolucao : public shell::TF_EntryGrid2, public Ui::TF_MotivoDevolucao {
    Q_DECLARE_TR_FUNCTIONS(TF_MotivoDevolucao)

public:
    explicit TF_MotivoDevolucao(TComponent* owner);

    // Parameter ATIVO: 1 the active reasons, 0 the inactive ones.
    TQuery Q_MotivoDevolucao{"Data_Base", "Q_MotivoDevolucao"};
    TUpdateSQL UpdateSQL1{"UpdateSQL1"};
    TDataSource DS_MotivoDevolucao{&Q_MotivoDevolucao, "DS_MotivoDevolucao"};

    void FormShow(TObject* Sender) override;
    void B_PrintClick(TObject* Sender) override;
    void rdgAtivosClick(TObject* Sender);
    // The list again on the chosen radio item, the grid focused.
    void Reabre();

private:
    void Q_MotivoDevolucaoAfterInsert(TDataSet& DataSet);
    void Q_MotivoDevolucaoBeforePost(TDataSet& DataSet);
};

extern FormVar<TF_MotivoDevolucao> F_MotivoDevolucao;

} // namespace zanto::goods_returns
