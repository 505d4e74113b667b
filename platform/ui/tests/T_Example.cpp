/*
 * Builds the example customer screen. The constructor lays out the generated UI, binds Q_Cliente
 * to its update object and data source, adds two grid columns and wires the form, button and menu
 * events, with each menu item reusing its button's click handler. Showing the screen opens the
 * query, Novo appends a row, and Grava posts, applies and commits it, then ends the modal screen
 * with mrOk.
 */
#include "T_Example.h"

#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace zanto::example {

ZANTO_SCREEN(TF_Example, "T_Example");

TF_Example::TF_Example(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_Example>(this);
    BindData("T_Example", Q_Cliente, Upd_Cliente, DS_Cliente);
    DBGrid1->Columns().Add("CODIGO", QT_TR_NOOP("Código"), 60);
    DBGrid1->Columns().Add("NOME", QT_TR_NOOP("Nome"), 200);
    KeyPreview = true;
    Position = poScreenCenter;

    OnShow = Handler(&TF_Example::FormShow);
    OnKeyPress = Handler(&TF_Example::FormKeyPress);
    B_Novo->OnClick = Handler(&TF_Example::B_NovoClick);
    B_Grava->OnClick = Handler(&TF_Example::B_GravaClick);
    B_Sair->OnClick = Handler(&TF_Example::B_SairClick);
    B_Pesquisa->OnClick = Handler(&TF_Example::B_PesquisaClick);
    Item(Novo1)->OnClick = ClickOf(B_Novo);
    Item(Grava1)->OnClick = ClickOf(B_Grava);
    Item(Sair1)->OnClick = ClickOf(B_Sair);
}

void TF_Example::FormShow(TObject*) {
    if (!Q_Cliente.Active()) Q_Cliente.Open();
}

void TF_Example::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::A, Key); }

void TF_Example::B_NovoClick(TObject*) { Q_Cliente.Append(); }

void TF_Example::B_GravaClick(TObject*) {
    // Focus leaves every control before Post, so a control that writes its field on leaving has
    // done so first.
    SetActiveControl(nullptr);
    Q_Cliente.Post();
    Q_Cliente.ApplyUpdates();
    Q_Cliente.CommitUpdates();
    SetModalResult(mrOk);
}

void TF_Example::B_SairClick(TObject*) { Close(); }

void TF_Example::B_PesquisaClick(TObject*) { ++lookups; }

} // namespace zanto::example
