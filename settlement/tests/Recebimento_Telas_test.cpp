// Pictures of the settlement screens as a clerk sees them, rendered
// offscreen into screenshots/ beside the test binary, named after the
// classes: both tabs, the bank dialog and the per-title detail in normal
// and goods-return mode (the cheque and conversion dialogs are taken where
// their settlements are tested).
#include "recebimento_fixture.h"

namespace zanto::settlement::testing {
namespace {

TEST_F(Recebimento, PicturesOfTheSettlementScreens) {
    CreateForm(nullptr, F_Recebimento_Titulo);
    dialogs.Modal<TF_Recebimento_Titulo>([&](TF_Recebimento_Titulo& f) {
        f.resize(980, 560);
        Cliente(f, 1);
        Tipo(f, 1);
        f.DBGrid3->SetRowSelected(0, true);
        f.DBGrid3->SetRowSelected(2, true);
        Foto(f, "TF_Recebimento_Titulo");
        dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
            Foto(b, "TF_Recebimento_Titulo_Banco");
            FormDriver(b).Click("B_OK");
            return mrNone;
        });
        f.B_Baixar->Click();

        Chave((f.ComboBox1->SetItemIndex(0), f.ComboBox1Change(&f), f), 102);
        Tipo(f, 2);
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            Foto(d, "TF_Recebimento_Titulo_Banco_Detalhe");
            FormDriver(d).Click("B_Grava");
            return mrNone;
        });
        f.B_Baixar->Click();

        f.devolucao = true;
        Chave(f, 104);
        Tipo(f, 4);
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            Foto(d, "TF_Recebimento_Titulo_Banco_Detalhe_devolucao");
            return mrCancel;
        });
        f.B_Baixar->Click();
        f.devolucao = false;

        f.PageControl1->SetActivePageIndex(1);
        f.PageControl1Change(&f);
        f.DataInicial2->SetDate(kHoje - 1);
        f.DataFinal2->SetDate(kHoje + 1);
        f.B_PesquisarClick(&f);
        Foto(f, "TF_Recebimento_Titulo_liquidados");
        return mrCancel;
    });
    F_Recebimento_Titulo->ShowModal();
}

} // namespace
} // namespace zanto::settlement::testing
