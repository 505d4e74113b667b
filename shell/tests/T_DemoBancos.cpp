#include "T_DemoBancos.h"

#include "T_DemoBanco.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_DemoBancos, "T_DemoBancos");

FormVar<TF_DemoBancos> F_DemoBancos;

TF_DemoBancos::TF_DemoBancos(TComponent* owner) : TF_EntryGrid2(owner) {
    InheritUi<Ui::TF_DemoBancos>(this);
    BindData("T_DemoBancos", Q_Bancos, Upd_Bancos, DS_Bancos);
    Q_Bancos.SetCachedUpdates(true);
    Q_Bancos.SetUpdateObject(&Upd_Bancos);
    Q_Bancos.BeforePost = [this](TDataSet& ds) { Q_BancosBeforePost(ds); };
    Declara(*this,
            {.grades = {{"DBGrid1",
                         {{"CODIGO_BANCO", QT_TR_NOOP("Código"), 70}, {"NOME", QT_TR_NOOP("Nome"), 300}}}}});
    DBGrid1->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
    DBGrid1->OnDblClick = [this](TObject*) { B_Altera->Click(); };
    OnCreate = Handler(&TF_DemoBancos::FormCreate);
    OnShow = Handler(&TF_DemoBancos::FormShow);
    OnDestroy = Handler(&TF_DemoBancos::FormDestroy);
    B_Novo->OnClick = Handler(&TF_DemoBancos::B_NovoClick);
    B_Altera->OnClick = Handler(&TF_DemoBancos::B_AlteraClick);
    B_Exclui->OnClick = Handler(&TF_DemoBancos::B_ExcluiClick);
    B_Print->OnClick = Handler(&TF_DemoBancos::B_PrintClick);
    B_Print->SetEnabled(true);
}

void TF_DemoBancos::FormCreate(TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_Bancos;
    CreateForm(this, F_DemoBanco);
    F_DemoBanco->DS_Banco.SetDataSet(&Q_Bancos);
}

void TF_DemoBancos::FormShow(TObject* Sender) { TF_EntryGrid2::FormShow(Sender); }

void TF_DemoBancos::FormDestroy(TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    FreeAndNil(F_DemoBanco);
}

void TF_DemoBancos::B_NovoClick(TObject*) { F_DemoBanco->NovoRegistro(Q_Bancos); }

void TF_DemoBancos::B_AlteraClick(TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    F_DemoBanco->AlteraRegistro(Q_Bancos);
}

void TF_DemoBancos::B_ExcluiClick(TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    F_DemoBanco->ExcluiRegistro(Q_Bancos);
}

void TF_DemoBancos::B_PrintClick(TObject* Sender) {
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

void TF_DemoBancos::Q_BancosBeforePost(TDataSet& DataSet) {
    if (Trim(DataSet.FieldByName("NOME").AsString()).empty()) {
        MessageBox("Informe o nome do banco.", ".:: Atenção ::.", MB_ICONWARNING);
        throw EAbort();
    }
}

} // namespace zanto::shell
