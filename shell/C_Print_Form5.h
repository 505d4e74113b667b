// TF_Print_Form5: the base of the report-parameter dialogs. A descendant
// collects its parameters and shows or prints something from B_Visualiza and
// B_Imprime; the base runs those two handlers behind a guard, so a second
// click while the first one is still running (a preview open, a print under
// way) does nothing.
//
// A descendant overrides B_VisualizaClick / B_ImprimeClick; the base wires
// the buttons to the guards, which run the overrides.
#pragma once

#include "platform/ui/dialogs.h"
#include "shell/C_Global_Form5.h"

#include "ui_C_Print_Form5.h"

namespace zanto {
class TQuery;
namespace report {
class TReport;
}
} // namespace zanto

namespace zanto::shell {

class TF_Print_Form5 : public TF_Global_Form5, public Ui::TF_Print_Form5 {
    Q_DECLARE_TR_FUNCTIONS(TF_Print_Form5)

public:
    explicit TF_Print_Form5(TComponent* owner);

    TPrintDialog* PrintDialog1;
    // For descendants.
    TQuery* MainTable = nullptr;
    report::TReport* ppRelatorio = nullptr;

    // A guarded button is running.
    bool BotaoClicado = false;

    // Descendants call these first from their own steps.
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, TKeyChar& Key);
    virtual void B_VisualizaClick(TObject* Sender);
    virtual void B_ImprimeClick(TObject* Sender);
    virtual void B_SairClick(TObject* Sender);
    virtual void B_ConfiguraClick(TObject* Sender);

    void ProtegeVisualiza(TObject* Sender);
    void ProtegeImprime(TObject* Sender);

private:
    void Protege(TObject* Sender, void (TF_Print_Form5::*handler)(TObject*));
};

} // namespace zanto::shell
