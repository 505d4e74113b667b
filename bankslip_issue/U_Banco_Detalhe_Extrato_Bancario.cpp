/*
 * An editor for one statement text of a bank, bound to the row its caller's DS_Extrato points at.
 * Leaving either history code field runs one shared check: the code must exist in the bank history
 * table and be of the field's type, C for credit or D for debit. When the check passes, the
 * history's description is copied into the row. When it fails, the user is told why and focus goes
 * back to the field. Each field also has a lookup button that writes into the same column the exit
 * check reads.
 */
#include "U_Banco_Detalhe_Extrato_Bancario.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/query.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Banco_Detalhe_Extrato_Bancario, "U_Banco_Detalhe_Extrato_Bancario");

FormVar<TF_Banco_Detalhe_Extrato_Bancario> F_Banco_Detalhe_Extrato_Bancario;

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(TComponent* owner)
    : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Banco_Detalhe_Extrato_Bancario>(this);
    BindData("U_Banco_Detalhe_Extrato_Bancario", DS_Extrato);
    // The search-mode choice is stored as "0" or "1", and the update flag as "1" when checked and
    // "0" when not.
    RG_FormaBusca->Values = {"0", "1"};
    Chk_AtualizaExtrato->ValueChecked = "1";
    Chk_AtualizaExtrato->ValueUnchecked = "0";
    E_Descricao->CharCase = ecUpperCase;
    E_HistCredito->OnExit = Handler(&TF_Banco_Detalhe_Extrato_Bancario::E_HistCreditoExit);
    E_HistDebito->OnExit = Handler(&TF_Banco_Detalhe_Extrato_Bancario::E_HistDebitoExit);
    shell::Declara(*this, {.fonte = &DS_Extrato,
                           .pesquisas = {{.botao = "B_HistCredito",
                                          .coluna = "CODIGO_HISTORICO_BANCARIO",
                                          .dialogo = shell::Dialogo::PesquisaGlobal,
                                          .sql = "SQL_PesquisaCredito",
                                          .colunaResultado = 2},
                                         {.botao = "B_HistDebito",
                                          .coluna = "CODIGO_HISTORICO_BANCARIO_DEB",
                                          .dialogo = shell::Dialogo::PesquisaGlobal,
                                          .sql = "SQL_PesquisaDebito",
                                          .colunaResultado = 2}}});
}

// FirstTabField is set before the base call in both create and show, so the base form starts in
// the description field.
void TF_Banco_Detalhe_Extrato_Bancario::FormCreate(TObject* Sender) {
    FirstTabField = E_Descricao;
    TF_DetailGrid2::FormCreate(Sender);
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(TObject* Sender) {
    FirstTabField = E_Descricao;
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Banco_Detalhe_Extrato_Bancario::E_HistCreditoExit(TObject*) {
    VerificaHistorico(*E_HistCredito, "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C");
}

void TF_Banco_Detalhe_Extrato_Bancario::E_HistDebitoExit(TObject*) {
    VerificaHistorico(*E_HistDebito, "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D");
}

void TF_Banco_Detalhe_Extrato_Bancario::VerificaHistorico(TWinControl& edit, const std::string& coluna,
                                                          const std::string& descricao,
                                                          const std::string& tipo) {
    TDataSet* ds = DS_Extrato.DataSet();
    // Nothing is checked while the row is only being browsed.
    if (!ds || (ds->State() != dsEdit && ds->State() != dsInsert)) return;
    const Variant codigo = ds->FieldByName(coluna).Value();
    // An empty code is accepted, and any description left from an earlier code is cleared.
    if (codigo.isNullOrEmpty()) {
        ds->FieldByName(descricao).Clear();
        return;
    }
    // EAbort stops the rest of the check, so the description is never written for a refused code.
    auto recusa = [&](const std::string& texto) {
        MessageBox(texto, ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        if (edit.CanFocus()) edit.SetFocus();
        throw EAbort();
    };
    const Variant nome = shell::BuscaCampo("ZANTO_FIN.HISTORICO_BANCARIO", "DESCRICAO",
                                           "CODIGO_HISTORICO_BANCARIO", shell::Condicao(), codigo);
    // Existence is checked first, so an unknown code never reaches the type query.
    if (nome.isNull()) recusa("Histórico Bancário Inexistente.");
    TQuery doTipo("Data_Base");
    doTipo.SQL.SetText(Sql("SQL_HistoricoDoTipo"));
    doTipo.ParamByName("CODIGO").SetValue(codigo);
    doTipo.ParamByName("TIPO").SetValue(Variant(tipo));
    doTipo.Open();
    // No row from the type query means the history exists but has the other type.
    if (doTipo.IsEmpty())
        recusa(tipo == "C" ? "Histórico Bancário não é do tipo 'Crédito'."
                           : "Histórico Bancário não é do tipo 'Débito'.");
    ds->FieldByName(descricao).SetValue(nome);
}

} // namespace zanto::bankslip_issue
