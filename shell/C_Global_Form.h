// TF_Global_Form: the root of the first family of simple base forms, the
// white tool-bar strip with nothing on it yet.
#pragma once

#include "platform/ui/form.h"

#include "ui_C_Global_Form.h"

#include <QCoreApplication>

namespace zanto::shell {

class TF_Global_Form : public TForm, public Ui::TF_Global_Form {
    Q_DECLARE_TR_FUNCTIONS(TF_Global_Form)

public:
    explicit TF_Global_Form(TComponent* owner);

    // Closes the screen; the first family's inherited Exit handler.
    void B_SairClick(TObject* Sender);
};

} // namespace zanto::shell
