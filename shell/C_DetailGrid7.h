// TCF_DetailGrid7: the third family's record screen: New (save and insert),
// Save (no handler here: descendants give it one), Exit, the screen's
// pop-up menu (Ins, Ctrl+S) and a pop-up menu for descendants' child grids.
#pragma once

#include "shell/C_Global_Form7.h"

#include "ui_C_DetailGrid7.h"

namespace zanto::shell {

class TCF_DetailGrid7 : public TCF_Global_Form7, public Ui::TCF_DetailGrid7 {
    Q_DECLARE_TR_FUNCTIONS(TCF_DetailGrid7)

public:
    explicit TCF_DetailGrid7(TComponent* owner);

    // Runs the screen's show handler, when it has one, with the button as
    // sender: a descendant starts its new entry there.
    virtual void B_NovoClick(TObject* Sender);
    virtual void B_Novo2Click(TObject* Sender);
    virtual void B_Grava2Click(TObject* Sender);
    virtual void B_SairClick(TObject* Sender);
};

} // namespace zanto::shell
