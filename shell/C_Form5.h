// TF_Single_Form5: the second family's form with an Exit button, Esc and the
// Enter rule A (a memo keeps its Enter for the line break).
#pragma once

#include "shell/C_Global_Form5.h"

#include "ui_C_Form5.h"

namespace zanto::shell {

class TF_Single_Form5 : public TF_Global_Form5, public Ui::TF_Single_Form5 {
    Q_DECLARE_TR_FUNCTIONS(TF_Single_Form5)

public:
    explicit TF_Single_Form5(TComponent* owner);

    // Descendants call these first from their own steps.
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, TKeyChar& Key);
    virtual void B_SairClick(TObject* Sender);
    virtual void Sair1Click(TObject* Sender);
};

} // namespace zanto::shell
