// The demonstration list of the base list and record screens: the banks of
// ZANTO_FIN.BANCO, edited by TF_DemoBanco (T_DemoBanco.h). It is the example
// of docs/ARCHITECTURE.md, "How to add a screen".
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/grids.h"
#include "shell/C_EntryGrid2.h"

#include "ui_T_DemoBancos.h"

namespace zanto::shell {

class TF_DemoBancos : public TF_EntryGrid2, public Ui::TF_DemoBancos {
    Q_DECLARE_TR_FUNCTIONS(TF_DemoBancos)

public:
    explicit TF_DemoBancos(TComponent* owner);

    TQuery Q_Bancos{"Data_Base", "Q_Bancos"};
    TUpdateSQL Upd_Bancos{"Upd_Bancos"};
    TDataSource DS_Bancos{&Q_Bancos, "DS_Bancos"};

    void B_PrintClick(TObject* Sender) override;
    void Q_BancosBeforePost(TDataSet& DataSet);
};

extern FormVar<TF_DemoBancos> F_DemoBancos;

} // namespace zanto::shell
