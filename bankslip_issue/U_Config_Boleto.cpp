/*
 * Edit screen for one barcode-type field row: a detail grid on the data source its opener binds.
 * The constructor binds the form data, gives the radio group its stored values and hooks the
 * field-name exit check. It also declares a global search on B_Campo that fills NOME_CAMPO from
 * result column 1.
 */
#include "U_Config_Boleto.h"

#include "U_TipoCodBar.h"

#include "platform/core/dialogs.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Config_Boleto, "U_Config_Boleto");

FormVar<TF_Config_Boleto> F_Config_Boleto;

TF_Config_Boleto::TF_Config_Boleto(TComponent* owner) : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Config_Boleto>(this);
    BindData("U_Config_Boleto", DS_Config_Boleto);
    // The radio group's two choices are stored as "0" and "1".
    RG_Tipo->Values = {"0", "1"};
    E_Campo->OnExit = Handler(&TF_Config_Boleto::E_CampoExit);
    shell::Declara(*this, {.fonte = &DS_Config_Boleto,
                           .pesquisas = {{.botao = "B_Campo",
                                          .coluna = "NOME_CAMPO",
                                          .dialogo = shell::Dialogo::PesquisaGlobal,
                                          .sql = "SQL_PesquisaCampo",
                                          .colunaResultado = 1,
                                          .palavra = false}}});
}

void TF_Config_Boleto::FormCreate(TObject* Sender) {
    // Set before the base call, on create and again on show, so the base handler sees E_Campo as
    // the first field.
    FirstTabField = E_Campo;
    TF_DetailGrid2::FormCreate(Sender);
}

void TF_Config_Boleto::FormShow(TObject* Sender) {
    FirstTabField = E_Campo;
    TF_DetailGrid2::FormShow(Sender);
}

// A blank name passes without a check. An unknown name is reported and left in place. A valid name
// fills an empty description on a row being inserted with the name itself.
void TF_Config_Boleto::E_CampoExit(TObject*) {
    TDataSet* ds = DS_Config_Boleto.DataSet();
    if (!ds) return;
    const std::string nome = ds->FieldByName("NOME_CAMPO").AsString();
    if (Trim(nome).empty()) return;
    if (!ColunaDaModalidade(*this, nome)) {
        MessageBox("Nome de Campo Inválido!", ".:: Erro ::.", MB_ICONERROR);
        return;
    }
    if (ds->State() == dsInsert && Trim(ds->FieldByName("DESCRICAO").AsString()).empty())
        ds->FieldByName("DESCRICAO").SetValue(Variant(nome));
}

} // namespace zanto::bankslip_issue
