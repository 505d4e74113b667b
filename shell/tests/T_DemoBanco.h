// The demonstration record screen of the first family: one bank of the
// demonstration list (it edits the list's query in place), with the bank's
// agencies in a child grid whose pop-up menu opens TF_DemoAgencia5.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "shell/C_DetailGrid2.h"

#include "ui_T_DemoBanco.h"

namespace zanto::shell {

class TF_DemoBanco : public TF_DetailGrid2, public Ui::TF_DemoBanco {
    Q_DECLARE_TR_FUNCTIONS(TF_DemoBanco)

public:
    explicit TF_DemoBanco(TComponent* owner);

    // Bound by the opener to the query it hands over.
    TDataSource DS_Banco{nullptr, "DS_Banco"};
    TQuery Q_Agencias{"Data_Base", "Q_Agencias"};
    TUpdateSQL Upd_Agencias{"Upd_Agencias"};
    TDataSource DS_Agencias{&Q_Agencias, "DS_Agencias"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void Adiciona1Click(TObject* Sender);
    void Modifica1Click(TObject* Sender);
    void Exclui1Click(TObject* Sender);
    void Q_AgenciasBeforePost(TDataSet& DataSet);

private:
    void AbreAgencias();
};

extern FormVar<TF_DemoBanco> F_DemoBanco;

} // namespace zanto::shell
