/*
 * Runs the bank record screen. The constructor binds the bank source and the agency query with its
 * update object, hooks the agency pop-up items and the agency query's before-post step, and
 * declares the code field's states, the correspondent lookup, the agency grid and each item's
 * right. FormCreate creates the agency screen and points its source at Q_Agencias, so that screen
 * edits rows of this screen's query. Each show reapplies the declared states and reopens the
 * agencies for the current bank. Before an agency is posted, it is given a sequential number if it
 * lacks one, and the bank's code.
 */
#include "T_DemoBanco.h"

#include "T_DemoAgencia5.h"

#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/C_EntryGrid2.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_DemoBanco, "T_DemoBanco");

FormVar<TF_DemoBanco> F_DemoBanco;

TF_DemoBanco::TF_DemoBanco(TComponent* owner) : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_DemoBanco>(this);
    BindData("T_DemoBanco", DS_Banco, Q_Agencias, Upd_Agencias, DS_Agencias);
    // Every post of an agency row, insert or edit, passes through Q_AgenciasBeforePost.
    Q_Agencias.BeforePost = [this](TDataSet& ds) { Q_AgenciasBeforePost(ds); };
    // The agency items write: their handlers are set before they are declared.
    Item(Adiciona1)->OnClick = Handler(&TF_DemoBanco::Adiciona1Click);
    Item(Modifica1)->OnClick = Handler(&TF_DemoBanco::Modifica1Click);
    Item(Exclui1)->OnClick = Handler(&TF_DemoBanco::Exclui1Click);
    // A bank's code is its key: typed once, when the bank is new.
    Declara(*this,
            {.fonte = &DS_Banco,
             .pesquisas = {{.botao = "B_Correspondente",
                            .coluna = "BANCO_CORRESPONDENTE",
                            .dialogo = Dialogo::PesquisaGlobal2,
                            .sql = "SQL_PesquisaBanco",
                            .colunaResultado = 1,
                            .operadorPadrao = 1,
                            .campoPadrao = 2}},
             .descricoes = {{"BANCO_CORRESPONDENTE", "NOME_CORRESPONDENTE", "SQL_NomeBanco", ""}},
             .estados = {{.nome = "new bank", .estados = {dsInsert}, .abre = {"CODIGO_BANCO"}},
                         {.nome = "existing bank", .estados = {dsEdit, dsBrowse}, .fecha = {"CODIGO_BANCO"}}},
             .grades = {{"DBGrid_Agencias",
                         {{"AGENCIA", QT_TR_NOOP("Agência"), 70},
                          {"NOME", QT_TR_NOOP("Nome"), 200},
                          {"CIDADE", QT_TR_NOOP("Cidade"), 140}}}},
             .acoes = {{"Adiciona1", Direito::Incluir},
                       {"Modifica1", Direito::Alterar},
                       {"Exclui1", Direito::Excluir}}});
    // Clicking a title sorts the agency grid by that column.
    DBGrid_Agencias->OnTitleClick = [this](TColumn* c) { OrdenaGridColuna(DBGrid_Agencias, c); };
}

void TF_DemoBanco::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = E_Codigo;
    // The agency screen is made here, and its source is pointed at Q_Agencias, so its edits land
    // in this screen's rows in place.
    CreateForm(this, F_DemoAgencia5);
    F_DemoAgencia5->DS_Agencia.SetDataSet(&Q_Agencias);
}

void TF_DemoBanco::FormShow(TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // States are reapplied on each show because the code field is opened or locked by whether the
    // bank arrives inserting or editing.
    AplicaEstados(*this);
    AbreAgencias();
}

void TF_DemoBanco::AbreAgencias() {
    // The query is closed first so that the new parameter value takes effect when it reopens.
    Q_Agencias.Close();
    // With no main table the parameter gets an empty Variant instead of reading a field.
    Q_Agencias.ParamByName("CODIGO_BANCO")
        .SetValue(MainTable ? MainTable->FieldByName("CODIGO_BANCO").Value() : Variant());
    Q_Agencias.Open();
}

void TF_DemoBanco::Adiciona1Click(TObject*) {
    // An agency needs its bank in the database first.
    if (MainTable->State() == dsInsert) {
        // Grava and Altera run first, then the agencies are reopened, so Q_Agencias follows the
        // bank's code as stored before the agency screen inserts into it.
        Grava();
        Altera();
        AbreAgencias();
    }
    F_DemoAgencia5->NovoRegistro(Q_Agencias);
}

void TF_DemoBanco::Modifica1Click(TObject*) {
    // An empty agency query has nothing to modify, so the agency screen is not opened.
    if (!Q_Agencias.IsEmpty()) F_DemoAgencia5->AlteraRegistro(Q_Agencias);
}

void TF_DemoBanco::Exclui1Click(TObject*) {
    // The same guard as modifying: with no agency row the delete is not attempted.
    if (!Q_Agencias.IsEmpty()) F_DemoAgencia5->ExcluiRegistro(Q_Agencias, true, 0);
}

void TF_DemoBanco::Q_AgenciasBeforePost(TDataSet& DataSet) {
    // A row with no SEQUENCIAL_AGENCIA takes the first column of the SQL_ProximaAgencia
    // statement's first row; a row that has one keeps it.
    if (DataSet.FieldByName("SEQUENCIAL_AGENCIA").IsNull()) {
        TQuery proxima("Data_Base");
        proxima.SQL.SetText(Sql("SQL_ProximaAgencia"));
        proxima.Open();
        DataSet.FieldByName("SEQUENCIAL_AGENCIA").SetValue(proxima.Fields(0).Value());
    }
    // The bank's code is written on every post, so an agency added while the bank was new carries
    // the code the bank was saved with.
    DataSet.FieldByName("CODIGO_BANCO").SetValue(MainTable->FieldByName("CODIGO_BANCO").Value());
}

} // namespace zanto::shell
