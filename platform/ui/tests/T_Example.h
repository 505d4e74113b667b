// A small screen in the house convention, for the framework's own tests:
// a customer record with a lookup button, a memo and a grid.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/form.h"

#include "ui_T_Example.h"

namespace zanto::example {

class TF_Example : public TForm, public Ui::TF_Example {
    Q_DECLARE_TR_FUNCTIONS(TF_Example)

public:
    explicit TF_Example(TComponent* owner);

    TQuery Q_Cliente{"Data_Base", "Q_Cliente"};
    TUpdateSQL Upd_Cliente{"Upd_Cliente"};
    TDataSource DS_Cliente{&Q_Cliente, "DS_Cliente"};

    int lookups = 0;

    void FormShow(TObject* Sender);
    void FormKeyPress(TObject* Sender, TKeyChar& Key);
    void B_NovoClick(TObject* Sender);
    void B_GravaClick(TObject* Sender);
    void B_SairClick(TObject* Sender);
    void B_PesquisaClick(TObject* Sender);
};

} // namespace zanto::example
