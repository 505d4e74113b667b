/*
 * Builds the first family's Exit-button form over TF_Global_Form's strip: the inherited layout is
 * merged in, the frame becomes resizable with only the system-menu and minimize icons, and each
 * event goes to a virtual step.
 */
#include "shell/C_Form.h"

#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Single_Form, "C_Form");

TF_Single_Form::TF_Single_Form(TComponent* owner) : TF_Global_Form(owner) {
    InheritUi<Ui::TF_Single_Form>(this);
    SetBorderStyle(bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize);
    KeyPreview = true;
    OnCreate = Handler(&TF_Single_Form::FormCreate);
    OnShow = Handler(&TF_Single_Form::FormShow);
    OnDestroy = Handler(&TF_Single_Form::FormDestroy);
    OnKeyPress = Handler(&TF_Single_Form::FormKeyPress);
    B_Sair->OnClick = Handler(&TF_Single_Form::B_SairClick);
    Item(Sair1)->OnClick = Handler(&TF_Single_Form::Sair1Click);
}

// Lets pending messages run before a descendant's own create step continues.
void TF_Single_Form::FormCreate(TObject*) { Application()->ProcessMessages(); }

void TF_Single_Form::FormShow(TObject*) {}

void TF_Single_Form::FormDestroy(TObject*) {}

void TF_Single_Form::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::B, Key); }

void TF_Single_Form::B_SairClick(TObject*) { Close(); }

// The menu item clicks the button, so an override of B_SairClick also answers the menu.
void TF_Single_Form::Sair1Click(TObject*) { B_Sair->Click(); }

} // namespace zanto::shell
