/*
 * Builds the OK/Cancel dialog base: the constructor loads the designed layout, centres the window,
 * fixes its frame and wires each event to a virtual method, so a descendant's override is what
 * runs.
 */
#include "shell/C_Filter.h"

#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TFilter, "C_Filter");

TFilter::TFilter(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TFilter>(this);
    Position = poScreenCenter;
    SetBorderStyle(bsSingle);
    KeyPreview = true;
    OnCreate = Handler(&TFilter::FormCreate);
    OnShow = Handler(&TFilter::FormShow);
    B_OK->OnClick = Handler(&TFilter::B_OKClick);
    B_Cancela->OnClick = Handler(&TFilter::B_CancelaClick);
    OnKeyPress = Handler(&TFilter::FormKeyPress);
}

void TFilter::FormCreate(TObject*) {}

void TFilter::FormShow(TObject*) {}

void TFilter::B_OKClick(TObject*) { Close(); }

void TFilter::B_CancelaClick(TObject*) { Close(); }

// With KeyPreview set, this step sees each key before the focused control does.
void TFilter::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::A, Key); }

} // namespace zanto::shell
