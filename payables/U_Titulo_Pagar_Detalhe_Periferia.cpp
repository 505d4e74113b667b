// The payable record screen's occurrence and attachment tabs and the
// invoice attachments: each action saves the title as its screen needs it,
// then hands the tab's query to the occurrence or attachment screen.
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"
#include "U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "platform/core/error.h"
#include "platform/ui/menus.h"

namespace zanto::payables {

namespace {

// Same rule as the payment file: when true, the title is saved with Gravar on the row, inside the
// wizard's transaction.
bool PeriferiaDevolucao() { return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1; }

} // namespace

// ---- occurrences ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreOcorrencias() {
    Q_HistoricoOcorrencia.Close();
    // The key is reset before Open so the list follows the title now on screen.
    Q_HistoricoOcorrencia.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_HistoricoOcorrencia.Open();
}

void TF_Titulo_Pagar_Detalhe::b_AdicionaOcorrenciaClick(TObject*) {
    if (!AtivaOuDesativa) return;
    TQuery& linha = Linha();
    // An occurrence is stored against the stored title: the goods-return
    // wizard's row by Gravar, inside the wizard's transaction.
    auto salva = [this, &linha] {
        if (PeriferiaDevolucao())
            Gravar(linha);
        else
            Grava();
        if (!Editando()) linha.Edit();
    };
    // A new title is always saved first. A title in edit is saved only while it has no DATA_BAIXA;
    // a settled one gets its occurrence without a save.
    if (linha.State() == dsInsert || (linha.State() == dsEdit && linha.FieldByName("DATA_BAIXA").IsNull()))
        salva();
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
    // The title is reloaded after the occurrence screen closes, then put back into edit, so the
    // screen shows the stored title before the list is reopened.
    RecarregaTituloPagar();
    if (!Editando()) linha.Edit();
    ReabreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::b_ExcluiOcorrenciaClick(TObject*) {
    if (!AtivaOuDesativa || !Q_HistoricoOcorrencia.Active() || Q_HistoricoOcorrencia.IsEmpty()) return;
    TQuery& linha = Linha();
    // The rights and logistics checks run before any save. A refusal throws EAbort and leaves both
    // the title and the occurrence untouched.
    ConferePermissaoExclusaoOcorrencia(Q_HistoricoOcorrencia);
    // Only an open title in edit is saved before deleting; a settled or browsing title is not.
    if (linha.State() == dsEdit && linha.FieldByName("DATA_BAIXA").IsNull()) {
        if (PeriferiaDevolucao())
            Gravar(linha);
        else
            Grava();
        if (!Editando()) linha.Edit();
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_HistoricoOcorrencia);
    RecarregaTituloPagar();
    if (!Editando()) linha.Edit();
    ReabreOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(TObject*) {
    if (!Q_HistoricoOcorrencia.Active() || Q_HistoricoOcorrencia.IsEmpty()) return;
    // The grid's selected column decides; only the observation column with text opens a viewer.
    CliqueOcorrencia(DBGrid4->SelectedIndex(),
                     Q_HistoricoOcorrencia.FieldByName("OBSERVACAO_MOSTRAR").AsString());
}

// ---- attachments ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreAnexos() {
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_TituloPagarAnexos.Open();
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen(TDataSet& ds) {
    // Modify and delete follow the rows after each open, and stay off for a view even when rows
    // exist.
    B_ModificaAnexos->SetEnabled(AtivaOuDesativa && !ds.IsEmpty());
    B_ExcluiAnexos->SetEnabled(AtivaOuDesativa && !ds.IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::tabAnexosShow() {
    B_AdicionaAnexos->SetEnabled(AtivaOuDesativa);
    // Repeats the after-open rule when the tab is shown, and also covers a query that is not open
    // yet.
    const bool comAnexos = AtivaOuDesativa && Q_TituloPagarAnexos.Active() && !Q_TituloPagarAnexos.IsEmpty();
    B_ModificaAnexos->SetEnabled(comAnexos);
    B_ExcluiAnexos->SetEnabled(comAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(TObject*) {
    // Requires the title in edit, so a view cannot add files even if the button was left enabled.
    if (!B_AdicionaAnexos->Enabled() || !Editando()) return;
    TQuery& linha = Linha();
    // Only a never-stored title is saved first, so the attachment has a stored title key.
    if (linha.State() == dsInsert) {
        if (PeriferiaDevolucao())
            Gravar(linha);
        else
            Grava();
        if (!Editando()) linha.Edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
    ReabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(TObject*) {
    if (!B_ModificaAnexos->Enabled() || Q_TituloPagarAnexos.IsEmpty()) return;
    TQuery& linha = Linha();
    if (linha.State() == dsInsert) {
        if (PeriferiaDevolucao())
            Gravar(linha);
        else
            Grava();
        if (!Editando()) linha.Edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(TObject*) {
    if (!B_ExcluiAnexos->Enabled() || Q_TituloPagarAnexos.IsEmpty()) return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true, 0);
    ReabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject*) {
    if (!Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty()) return;
    // Opens the file by the selected row's attachment id.
    AbreAnexoTituloPagar(Q_TituloPagarAnexos.FieldByName("ID_TITULO_PAGAR_ANEXOS").Value());
}

// ---- the invoice's attachments -------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(TObject*) {
    if (!B_AnexosNotaEntrada->Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    MostraAnexosNotaEntrada(Q_NotaEntrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterScroll(TDataSet& ds) {
    // Invoice attachments are offered only while the invoice query has a current row.
    B_AnexosNotaEntrada->SetEnabled(!ds.IsEmpty());
}

} // namespace zanto::payables
