/*
 * Builds the second family's Exit-button form over TF_Global_Form5: the inherited layout is merged
 * in, the frame becomes resizable with the system-menu and minimize icons, the Exit glyph sits
 * above, and each event goes to a virtual step.
 */
#include "shell/C_Form5.h"

#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Single_Form5, "C_Form5");

TF_Single_Form5::TF_Single_Form5(TComponent* owner) : TF_Global_Form5(owner) {
    InheritUi<Ui::TF_Single_Form5>(this);
    SetBorderStyle(bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize);
    KeyPreview = true;
    B_Sair->SetGlyphAbove(true);
    OnCreate = Handler(&TF_Single_Form5::FormCreate);
    OnShow = Handler(&TF_Single_Form5::FormShow);
    OnDestroy = Handler(&TF_Single_Form5::FormDestroy);
    OnKeyPress = Handler(&TF_Single_Form5::FormKeyPress);
    B_Sair->OnClick = Handler(&TF_Single_Form5::B_SairClick);
    Item(Sair1)->OnClick = Handler(&TF_Single_Form5::Sair1Click);
}

void TF_Single_Form5::FormCreate(TObject*) { Application()->ProcessMessages(); }

void TF_Single_Form5::FormShow(TObject*) {}

void TF_Single_Form5::FormDestroy(TObject*) {}

void TF_Single_Form5::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::A, Key); }

void TF_Single_Form5::B_SairClick(TObject*) { Close(); }

// Going through B_Sair->Click means an overridden B_SairClick answers both the button and the menu
// item.
void TF_Single_Form5::Sair1Click(TObject*) { B_Sair->Click(); }

} // namespace zanto::shell
