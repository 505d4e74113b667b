// The bank registry's list: every bank of ZANTO_FIN.BANCO with its default
// account; a row is edited by TF_Banco_Detalhe (U_Banco_Detalhe.h) in place.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/grids.h"
#include "shell/C_EntryGrid2.h"

#include "ui_U_Banco.h"

namespace zanto::bankslip_issue {

class TF_Banco : public shell::TF_EntryGrid2, public Ui::TF_Banco {
    Q_DECLARE_TR_FUNCTIONS(TF_Banco)

public:
    explicit TF_Banco(TComponent* owner);

    TQuery Q_Banco{"Data_Base", "Q_Banco"};
    TUpdateSQL Upd_Banco{"Upd_Banco"};
    TDataSource DS_Banco{&Q_Banco, "DS_Banco"};

    void B_PrintClick(TObject* Sender) override;
    void Q_BancoAfterInsert(TDataSet& DataSet);
    void Q_BancoBeforePost(TDataSet& DataSet);
};

extern FormVar<TF_Banco> F_Banco;

} // namespace zanto::bankslip_issue
