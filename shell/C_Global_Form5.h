// TF_Global_Form5: the root of the second family of simple base forms, the
// white tool-bar strip with a thin separator panel in the tool bar.
#pragma once

#include "platform/ui/form.h"

#include "ui_C_Global_Form5.h"

#include <QCoreApplication>

namespace zanto::shell {

class TF_Global_Form5 : public TForm, public Ui::TF_Global_Form5 {
    Q_DECLARE_TR_FUNCTIONS(TF_Global_Form5)

public:
    explicit TF_Global_Form5(TComponent* owner);
};

} // namespace zanto::shell
