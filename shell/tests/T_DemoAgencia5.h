// The demonstration record screen of the second family: one agency of the
// bank on TF_DemoBanco, edited in place in that screen's agency query.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid5.h"

#include "ui_T_DemoAgencia5.h"

namespace zanto::shell {

class TF_DemoAgencia5 : public TF_DetailGrid5, public Ui::TF_DemoAgencia5 {
    Q_DECLARE_TR_FUNCTIONS(TF_DemoAgencia5)

public:
    explicit TF_DemoAgencia5(TComponent* owner);

    // Bound by the opener to the query it hands over.
    TDataSource DS_Agencia{nullptr, "DS_Agencia"};

    void FormCreate(TObject* Sender) override;
};

extern FormVar<TF_DemoAgencia5> F_DemoAgencia5;

} // namespace zanto::shell
