// An example screen in the house convention, used by the tests of the simple
// base forms: a bank record on the second family's single form.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "shell/C_Form5.h"

#include "ui_T_ExemploBanco.h"

namespace zanto::shell {

class TF_ExemploBanco : public TF_Single_Form5, public Ui::TF_ExemploBanco {
    Q_DECLARE_TR_FUNCTIONS(TF_ExemploBanco)

public:
    explicit TF_ExemploBanco(TComponent* owner);

    TQuery Q_Banco{"Data_Base", "Q_Banco"};
    TUpdateSQL Upd_Banco{"Upd_Banco"};
    TDataSource DS_Banco{&Q_Banco, "DS_Banco"};

    void FormShow(TObject* Sender) override;
    void B_GravaClick(TObject* Sender);
};

} // namespace zanto::shell
