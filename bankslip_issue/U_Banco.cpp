/*
 * Implements the bank list screen. The constructor binds Q_Banco, its update SQL and its data
 * source to this screen's stored SQL, and ParDoRegistro ties Q_Banco and DBGrid1 to
 * F_Banco_Detalhe's DS_Banco. The insert hook fills defaults for a new bank. The pre-post hook
 * clamps the starting remittance number and refuses to change the code of a bank that is still
 * referenced elsewhere.
 */
#include "U_Banco.h"

#include "U_Banco_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Banco, "U_Banco");

FormVar<TF_Banco> F_Banco;

namespace {

// Every cheque position a new bank starts at 0; the due date's stay empty.
constexpr const char* kPosicoesCheque[] = {"QUANTIDADE_LINHAS",
                                           "LARGURA",
                                           "IMPRESSAO_OITAVOS",
                                           "QUANTIDADE_CHEQUES",
                                           "LINHA_VALOR",
                                           "LINHA_EXTENSO1",
                                           "LINHA_EXTENSO2",
                                           "LINHA_NOMINAL",
                                           "LINHA_DATA",
                                           "LINHA_ANO",
                                           "COLUNA_VALOR",
                                           "COLUNA_EXTENSO1",
                                           "COLUNA_EXTENSO2",
                                           "COLUNA_NOMINAL",
                                           "COLUNA_DATA",
                                           "COLUNA_ANO",
                                           "COLUNA_VALOR_CHEQUE2",
                                           "COLUNA_EXTENSO1_CHEQUE2",
                                           "COLUNA_EXTENSO2_CHEQUE2",
                                           "COLUNA_NOMINAL_CHEQUE2",
                                           "COLUNA_DATA_CHEQUE2",
                                           "COLUNA_ANO_CHEQUE2",
                                           "COLUNA_VALOR_CHEQUE3",
                                           "COLUNA_EXTENSO1_CHEQUE3",
                                           "COLUNA_EXTENSO2_CHEQUE3",
                                           "COLUNA_NOMINAL_CHEQUE3",
                                           "COLUNA_DATA_CHEQUE3",
                                           "COLUNA_ANO_CHEQUE3"};

} // namespace

TF_Banco::TF_Banco(TComponent* owner) : TF_EntryGrid2(owner) {
    InheritUi<Ui::TF_Banco>(this);
    BindData("U_Banco", Q_Banco, Upd_Banco, DS_Banco);
    ParDoRegistro(Q_Banco, F_Banco_Detalhe, &TF_Banco_Detalhe::DS_Banco, DBGrid1);
    // Both hooks capture this; Q_Banco is a member of the screen, so it is destroyed along with
    // the screen and can never call into a dead one.
    Q_Banco.AfterInsert = [this](TDataSet& ds) { Q_BancoAfterInsert(ds); };
    Q_Banco.BeforePost = [this](TDataSet& ds) { Q_BancoBeforePost(ds); };
    shell::Declara(*this, {.grades = {{"DBGrid1",
                                       {{"CODIGO_BANCO", QT_TR_NOOP("Código"), 60},
                                        {"NOME", QT_TR_NOOP("Nome"), 320},
                                        {"HOME_PAGE", QT_TR_NOOP("Home Page"), 240}}}}});
    B_Print->SetEnabled(true);
}

void TF_Banco::B_PrintClick(TObject* Sender) {
    // Grid is assigned before delegating, so the inherited handler sees DBGrid1 whenever it reads
    // Grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

// Only the fields named here receive values; every other column of a new bank, including the
// due-date positions, starts null.
void TF_Banco::Q_BancoAfterInsert(TDataSet& DataSet) {
    DataSet.FieldByName("BANCO_CORRESPONDENTE").SetValue(Variant(0));
    DataSet.FieldByName("TIPO_NUMERACAO_BOLETO").SetValue(Variant("B"));
    DataSet.FieldByName("NUMERO_DOCUMENTO_BOLETO").SetValue(Variant("T"));
    for (const char* campo : kPosicoesCheque)
        DataSet.FieldByName(campo).SetValue(Variant(0));
    DataSet.FieldByName("ANO_QUANTIDADE_CASAS").SetValue(Variant(4));
    DataSet.FieldByName("DESCRICAO_VENCIMENTO").SetValue(Variant("BOM PARA "));
    DataSet.FieldByName("LEIAUTE_PAGFOR").SetValue(Variant("CNAB 240"));
    DataSet.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").SetValue(Variant(1));
}

void TF_Banco::Q_BancoBeforePost(TDataSet& DataSet) {
    TField& remessa = DataSet.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
    // A starting remittance number below 1 is raised to 1, for example 0, -5 or 0.5 each become 1;
    // a null value is left null.
    if (!remessa.IsNull() && remessa.AsFloat() < 1) remessa.SetValue(Variant(1));
    // The update is keyed by the old code: a new code would leave every row
    // that names the old one pointing at nothing.
    if (DataSet.State() != dsEdit) return;
    const TField& codigo = DataSet.FieldByName("CODIGO_BANCO");
    const Variant antigo = codigo.OldValue();
    // The old and new codes are compared as numbers, so editing 001 to 1 gives 1 == 1 and no query
    // runs. A null on either side also skips the check.
    if (antigo.isNull() || codigo.IsNull() || antigo.toDouble() == codigo.AsFloat()) return;
    // SQL_ReferenciasBanco is run with the old code, and its first column is read as the count of
    // rows that point at it.
    TQuery refs("Data_Base");
    refs.SQL.SetText(Sql("SQL_ReferenciasBanco"));
    refs.ParamByName("CODIGO").SetValue(antigo);
    refs.Open();
    // Any positive count shows the warning and throws EAbort out of the hook, so the post does not
    // go through.
    if (refs.Fields(0).AsFloat() > 0) {
        MessageBox("O código do banco " + antigo.toString() +
                       " não pode ser alterado: existem agências, contas, tipos de código de barras, "
                       "textos de extrato, produtos ou títulos ligados a ele.",
                   ".:: Advertência ::.", MB_ICONWARNING);
        throw EAbort();
    }
}

} // namespace zanto::bankslip_issue
