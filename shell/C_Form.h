// TF_Single_Form: the first family's form with an Exit button, Esc and the
// Enter rule B (Enter moves on everywhere but in a grid, memos included).
#pragma once

#include "shell/C_Global_Form.h"

#include "ui_C_Form.h"

namespace zanto::shell {

class TF_Single_Form : public TF_Global_Form, public Ui::TF_Single_Form {
    Q_DECLARE_TR_FUNCTIONS(TF_Single_Form)

public:
    explicit TF_Single_Form(TComponent* owner);

    // Descendants call these first from their own steps.
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, TKeyChar& Key);
    virtual void B_SairClick(TObject* Sender);
    virtual void Sair1Click(TObject* Sender);
};

} // namespace zanto::shell
