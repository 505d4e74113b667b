// TF_Consult_Form: the first family's query screen: legend, chart, details
// and print buttons for descendants to wire, and a print dialog. While shown
// it holds its connection read-only (C_EscopoConsulta.h).
#pragma once

#include "platform/ui/dialogs.h"
#include "shell/C_EscopoConsulta.h"
#include "shell/C_Form.h"

#include "ui_C_Consult_Form.h"

namespace zanto::shell {

class TF_Consult_Form : public TF_Single_Form, public Ui::TF_Consult_Form, public TEscopoDaConsulta {
    Q_DECLARE_TR_FUNCTIONS(TF_Consult_Form)

public:
    explicit TF_Consult_Form(TComponent* owner);

    TPrintDialog* PrintDialog1;
};

} // namespace zanto::shell
