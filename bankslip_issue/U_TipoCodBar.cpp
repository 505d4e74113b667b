/*
 * Edits barcode types with a grid of the slip fields cut from each type's code, held in
 * Q_Config_Boleto and filtered by the current type. Adding, changing or deleting a field goes
 * through the F_Config_Boleto form, which works on this screen's own query; the type is saved
 * first so a new one has its key. New fields get a sequence key, the type's key and the next order
 * number. A field whose name the check query rejects cannot be posted.
 */
#include "U_TipoCodBar.h"

#include "U_Config_Boleto.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_TipoCodBar, "U_TipoCodBar");

FormVar<TF_TipoCodBar> F_TipoCodBar;

// A blank name is rejected without querying; otherwise the trimmed, upper-cased name is valid when
// the screen's SQL_ColunaModalidade query returns any row.
bool ColunaDaModalidade(const TForm& tela, const std::string& nome) {
    if (Trim(nome).empty()) return false;
    TQuery q("Data_Base");
    q.SQL.SetText(tela.Sql("SQL_ColunaModalidade"));
    q.ParamByName("NOME_CAMPO").SetValue(Variant(UpperCase(Trim(nome))));
    q.Open();
    return !q.IsEmpty();
}

TF_TipoCodBar::TF_TipoCodBar(TComponent* owner) : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_TipoCodBar>(this);
    BindData("U_TipoCodBar", DS_TipoCodBar, Q_Config_Boleto, Upd_Config_Boleto, DS_Config_Boleto);
    Chk_Padrao->ValueChecked = "1";
    Chk_Padrao->ValueUnchecked = "0";
    // The fields under the code they are cut from.
    cxGridTVCampos->AddColumn("DESCRICAO_TIPO", QT_TR_NOOP("Tipo"), 110).SetGroupIndex(0);
    cxGridTVCampos->AddColumn("ORDEM", QT_TR_NOOP("Ordem"), 50).SetAlignment(taRightJustify);
    cxGridTVCampos->AddColumn("NOME_CAMPO", QT_TR_NOOP("Campo"), 170);
    cxGridTVCampos->AddColumn("DESCRICAO", QT_TR_NOOP("Descrição Campo"), 200);
    cxGridTVCampos->AddColumn("POSICAO", QT_TR_NOOP("Posição"), 60).SetAlignment(taRightJustify);
    cxGridTVCampos->AddColumn("TAMANHO", QT_TR_NOOP("Tamanho"), 60).SetAlignment(taRightJustify);
    for (TSpeedButton* b : {B_Adiciona, B_Modifica, B_Exclui})
        b->OnClick = Handler(&TF_TipoCodBar::ChamaCadastroConfigBoleto);
    // The slip fields, by their own screen (a new type is saved first).
    shell::DeclaraAcoes(*this, {{"B_Adiciona", shell::Direito::Incluir},
                                {"B_Modifica", shell::Direito::Alterar},
                                {"B_Exclui", shell::Direito::Excluir}});
    cxGridTVCampos->OnCellDblClick = [this](TObject*) { B_Modifica->Click(); };
    Q_Config_Boleto.AfterInsert = [this](TDataSet& ds) { Q_Config_BoletoAfterInsert(ds); };
    Q_Config_Boleto.BeforePost = [this](TDataSet& ds) { Q_Config_BoletoBeforePost(ds); };
}

void TF_TipoCodBar::FormCreate(TObject* Sender) {
    FirstTabField = E_Descricao;
    TF_DetailGrid2::FormCreate(Sender);
    CreateForm(this, F_Config_Boleto);
    // Pointing the editing form at this query makes its changes land in the rows this grid shows.
    F_Config_Boleto->DS_Config_Boleto.SetDataSet(&Q_Config_Boleto);
}

void TF_TipoCodBar::FormShow(TObject* Sender) {
    FirstTabField = E_Descricao;
    TF_DetailGrid2::FormShow(Sender);
    AbreCampos();
}

void TF_TipoCodBar::AbreCampos() {
    Q_Config_Boleto.Close();
    Q_Config_Boleto.ParamByName("ID_TIPO_CODBAR")
        .SetValue(MainTable ? MainTable->FieldByName("ID_TIPO_CODBAR").Value() : Variant());
    Q_Config_Boleto.Open();
    if (!Q_Config_Boleto.IsEmpty()) cxGridTVCampos->FullExpand();
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(TObject* Sender) {
    // A pending type is saved first so a new type has the key its fields refer to; it is then put
    // back into edit so the screen stays editable.
    if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert)) Grava();
    if (MainTable && MainTable->State() == dsBrowse) MainTable->Edit();
    // The current field's key is remembered so the same row can be found again after the query is
    // reopened.
    const Variant lembrado = Q_Config_Boleto.IsEmpty()
                                 ? Variant()
                                 : Q_Config_Boleto.FieldByName("SEQUENCIAL_CONFIG_BOLETO").Value();
    // Adding needs no current field. Changing and deleting do nothing on an empty grid, and any
    // sender other than the add and modify buttons deletes.
    if (Sender == B_Adiciona)
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else if (Q_Config_Boleto.IsEmpty())
        return;
    else if (Sender == B_Modifica)
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    else
        F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
    AbreCampos();
    // After a delete the remembered row may be gone; a failing lookup is ignored and leaves the
    // cursor where reopening put it.
    try {
        if (!lembrado.isNull()) Q_Config_Boleto.Locate("SEQUENCIAL_CONFIG_BOLETO", {lembrado});
    } catch (const std::exception&) {
    }
}

void TF_TipoCodBar::Q_Config_BoletoAfterInsert(TDataSet& DataSet) {
    const Variant tipo = MainTable ? MainTable->FieldByName("ID_TIPO_CODBAR").Value() : Variant();
    // The key comes from the sequence, and the type's key from the current barcode type (Null
    // without a main table).
    DataSet.FieldByName("SEQUENCIAL_CONFIG_BOLETO")
        .SetValue(Variant(shell::ProximoSequencial("ZANTO_FIN.SQ_CONFIG_BOLETO")));
    DataSet.FieldByName("ID_TIPO_CODBAR").SetValue(tipo);
    DataSet.FieldByName("TIPO").SetValue(Variant(0));
    // Numbered among the barcode's fields; switching the new field to the
    // typed line afterwards keeps this number.
    TQuery ordem("Data_Base");
    ordem.SQL.SetText(Sql("SQL_ProximaOrdem"));
    ordem.ParamByName("ID_TIPO_CODBAR").SetValue(tipo);
    ordem.Open();
    DataSet.FieldByName("ORDEM").SetValue(ordem.Fields(0).Value());
}

void TF_TipoCodBar::Q_Config_BoletoBeforePost(TDataSet& DataSet) {
    if (!ColunaDaModalidade(*this, DataSet.FieldByName("NOME_CAMPO").AsString())) {
        MessageBox("Nome de Campo Inválido!", ".:: Erro ::.", MB_ICONERROR);
        // EAbort stops the post after the message is shown.
        throw EAbort();
    }
}

} // namespace zanto::bankslip_issue
