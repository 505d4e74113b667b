/*
 * Builds the report-parameter dialog base: a fixed, centred window with only the system-menu icon,
 * a print dialog with page numbers, and Preview and Print buttons routed through Protege, which
 * runs the virtual handler with BotaoClicado set.
 */
#include "shell/C_Print_Form5.h"

#include "platform/core/error.h"
#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Print_Form5, "C_Print_Form5");

TF_Print_Form5::TF_Print_Form5(TComponent* owner) : TF_Global_Form5(owner) {
    InheritUi<Ui::TF_Print_Form5>(this);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    Position = poScreenCenter;
    KeyPreview = true;
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    PrintDialog1->Options = poPageNums;
    OnCreate = Handler(&TF_Print_Form5::FormCreate);
    OnShow = Handler(&TF_Print_Form5::FormShow);
    OnKeyPress = Handler(&TF_Print_Form5::FormKeyPress);
    B_Visualiza->OnClick = Handler(&TF_Print_Form5::ProtegeVisualiza);
    B_Imprime->OnClick = Handler(&TF_Print_Form5::ProtegeImprime);
    B_Sair->OnClick = Handler(&TF_Print_Form5::B_SairClick);
}

void TF_Print_Form5::FormCreate(TObject*) {
    Application()->ProcessMessages();
    // Resets the guard, so a freshly created dialog accepts its first click.
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(TObject*) {}

void TF_Print_Form5::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::A, Key); }

void TF_Print_Form5::B_VisualizaClick(TObject*) {}

void TF_Print_Form5::B_ImprimeClick(TObject*) {}

void TF_Print_Form5::B_SairClick(TObject*) { Close(); }

void TF_Print_Form5::B_ConfiguraClick(TObject*) { PrintDialog1->Execute(); }

void TF_Print_Form5::ProtegeVisualiza(TObject* Sender) { Protege(Sender, &TF_Print_Form5::B_VisualizaClick); }

void TF_Print_Form5::ProtegeImprime(TObject* Sender) { Protege(Sender, &TF_Print_Form5::B_ImprimeClick); }

void TF_Print_Form5::Protege(TObject* Sender, void (TF_Print_Form5::*handler)(TObject*)) {
    // A value still being typed is posted before the parameters are read.
    SetActiveControl(nullptr);
    // A click that arrives while a guarded handler still runs ends in EAbort and leaves that
    // handler untouched.
    if (BotaoClicado) throw EAbort();
    BotaoClicado = true;
    // The local struct clears BotaoClicado on every exit from the handler, an exception included,
    // so one failed preview does not leave both buttons dead.
    struct Libera {
        bool& flag;
        ~Libera() { flag = false; }
    } libera{BotaoClicado};
    (this->*handler)(Sender);
}

} // namespace zanto::shell
