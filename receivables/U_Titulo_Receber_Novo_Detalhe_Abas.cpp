// The receivable record screen's read-mostly tabs: the settlement history's
// summary by currency, the conversions, the agents' commission and the
// observation lines the title's save writes.
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/titulo_receber_regras.h"

#include "platform/core/text.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"

#include <QTabWidget>

#include <string>
#include <vector>

namespace zanto::receivables {

namespace detalhe_abas {

// True in the two states where Post or Cancel has work to do. The observation code uses it before
// posting a line, and before putting the title back into edit.
bool EmEdicao(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

// Sets the display format of each named field that the query has and skips any it lacks, so one
// call fits several select lists. It is called after each Open in this file.
void Formata(TQuery& q, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (TField* f = q.FindField(c)) f->DisplayFormat = formato;
}

} // namespace detalhe_abas

// Builds the columns, handlers and rights of the read-mostly tabs.
void TF_Titulo_Receber_Novo_Detalhe::LigaAbas() {
    DBGrid_Baixa->OnTitleClick = [this](TColumn* c) { shell::OrdenaGridColuna(DBGrid_Baixa, c); };
    // Typing in these grids cannot put their queries into edit.
    for (TDataSource* d : {&DS_Resumo, &DS_Conversao, &DS_Origem, &DS_Destino, &DS_Comissao})
        d->AutoEdit = false;
    DBGrid_Conversao->Columns().Add("SEQUENCIAL_CONVERSAO", QT_TR_NOOP("Conversão"), 80);
    DBGrid_Conversao->Columns().Add("DATA", QT_TR_NOOP("Data"), 80);
    DBGrid_Conversao->Columns().Add("PAPEL", QT_TR_NOOP("Título como"), 80);
    DBGrid_Conversao->Columns().Add("CODIGO_CLIENTE", QT_TR_NOOP("Cliente"), 60);
    DBGrid_Conversao->Columns().Add("RAZAO_SOCIAL", QT_TR_NOOP("Razão Social"), 260);
    // Choosing another conversion lists its destination titles.
    Q_Conversao.AfterScroll = [this](TDataSet& ds) {
        // AbreConversao closes Q_Origem before walking Q_Conversao and opens it only afterwards.
        // Each Next in that walk fires this handler, and this guard keeps it from reopening
        // Q_Destino once per conversion.
        if (!Q_Origem.Active()) return;
        Q_Destino.Close();
        Q_Destino.ParamByName("SEQUENCIAL_CONVERSAO")
            .SetValue(ds.FieldByName("SEQUENCIAL_CONVERSAO").Value());
        Q_Destino.Open();
        // Reopening makes new fields, so the value format is set again.
        detalhe_abas::Formata(Q_Destino, {"VALOR"}, ",0.00");
    };
    // The origin and destination grids share these columns; then each gets one column of its own.
    for (TDBGrid* g : {DBGrid_Origem, DBGrid_Destino}) {
        g->Columns().Add("SEQUENCIAL_CONVERSAO", QT_TR_NOOP("Conversão"), 70);
        g->Columns().Add("CHAVE", QT_TR_NOOP("Chave"), 70);
        g->Columns().Add("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 60);
        g->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 60);
        g->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Número"), 100);
        g->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 90);
        g->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 100);
    }
    DBGrid_Origem->Columns().Add("DESCRICAO_INDICE", QT_TR_NOOP("Moeda"), 100);
    DBGrid_Destino->Columns().Add("FAVORECIDO", QT_TR_NOOP("Cliente"), 220);
    DBGrid_Comissao->Columns().Add("CODIGO_REPRESENTANTE", QT_TR_NOOP("Agente"), 60);
    DBGrid_Comissao->Columns().Add("NOME_REPRESENTANTE", QT_TR_NOOP("Nome"), 200);
    DBGrid_Comissao->Columns().Add("DATA", QT_TR_NOOP("Data"), 80);
    DBGrid_Comissao->Columns().Add("TIPO", QT_TR_NOOP("Tipo"), 40);
    DBGrid_Comissao->Columns().Add("HISTORICO", QT_TR_NOOP("Histórico"), 220);
    DBGrid_Comissao->Columns().Add("VALOR_BASE", QT_TR_NOOP("Valor Base"), 100);
    DBGrid_Comissao->Columns().Add("PERCENTUAL", QT_TR_NOOP("%"), 50);
    DBGrid_Comissao->Columns().Add("VALOR_COMISSAO", QT_TR_NOOP("Comissão"), 100);
    DBGrid_Observacao->Columns().Add("DIA", QT_TR_NOOP("Dia"), 90);
    DBGrid_Observacao->Columns().Add("N_NOTA", QT_TR_NOOP("Nº Nota"), 100);
    DBGrid_Observacao->Columns().Add("SERIE", QT_TR_NOOP("Série"), 50);
    DBGrid_Observacao->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 110);
    // Sorting reads the lines again: not while some are waiting for the save.
    DBGrid_Observacao->OnTitleClick = [this](TColumn* c) {
        if (detalhe_abas::EmEdicao(Q_Observacao) || Q_Observacao.UpdatesPending()) return;
        shell::OrdenaGridColuna(DBGrid_Observacao, c);
    };
    Q_Observacao.AfterInsert = [this](TDataSet& ds) { Q_ObservacaoAfterInsert(ds); };
    Q_Observacao.AfterPost = [this](TDataSet& ds) { Q_ObservacaoAfterPost(ds); };
    // Set on every open, so the value keeps its format whichever method opened the query.
    Q_Observacao.AfterOpen = [](TDataSet& ds) {
        if (TField* f = ds.FindField("VALOR")) f->DisplayFormat = "##,###,##0.00";
    };
    b_add_pagar->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick);
    b_modifica_pagar->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick);
    b_exclui_pagar->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick);
    // The lines go with the title: adding or changing one is a change of the
    // title, and "Exclui" writes at once.
    shell::DeclaraAcoes(*this, {{"b_add_pagar", shell::Direito::Alterar},
                                {"b_modifica_pagar", shell::Direito::Alterar},
                                {"b_exclui_pagar", shell::Direito::Excluir}});
}

// ---- the history's summary -----------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreResumo() {
    // Both queries below take the same title key and the same profit-and-loss flag from the
    // configuration.
    const Variant chave = Linha().FieldByName("CHAVE").Value();
    const int controla = shell::ConfigValor("controla_lucro_perda").toInt();
    Q_ConfigZanto.Close();
    Q_ConfigZanto.ParamByName("CHAVE").SetValue(chave);
    Q_ConfigZanto.ParamByName("CONTROLA_LUCRO_PERDA").SetValue(controla);
    Q_ConfigZanto.Open();
    // With no configuration row every column reads as Null. The currency checks then see no
    // currency, and cifra gives an empty symbol.
    const auto config = [this](const char* c) {
        return Q_ConfigZanto.IsEmpty() ? Variant() : Q_ConfigZanto.FieldByName(c).Value();
    };
    Q_Resumo.Close();
    Q_Resumo.ParamByName("CHAVE").SetValue(chave);
    Q_Resumo.ParamByName("CONTROLA_LUCRO_PERDA").SetValue(controla);
    // Each foreign column sums the currency its caption shows: the receipts'
    // own once any was taken in a foreign currency, else the configured ones.
    const bool recebida =
        !config("MOEDA_INTERNACIONAL1").isNullOrEmpty() || !config("MOEDA_INTERNACIONAL2").isNullOrEmpty();
    // For example, if MOEDA_INTERNACIONAL2 is set and MOEDA_INTERNACIONAL1 is Null, recebida is
    // true and column 1 is bound to Null rather than to the configured MOEDA_ESTRANGEIRA1.
    Q_Resumo.ParamByName("MOEDA_COLUNA1")
        .SetValue(config(recebida ? "MOEDA_INTERNACIONAL1" : "MOEDA_ESTRANGEIRA1"));
    Q_Resumo.ParamByName("MOEDA_COLUNA2")
        .SetValue(config(recebida ? "MOEDA_INTERNACIONAL2" : "MOEDA_ESTRANGEIRA2"));
    // The controls show the amounts once they are formatted.
    Q_Resumo.DisableControls();
    Q_Resumo.Open();
    detalhe_abas::Formata(Q_Resumo,
                          {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"},
                          ",0.00");
    Q_Resumo.EnableControls();
    // The symbol of an index through SQL_Cifra; a Null or empty index gives an empty string
    // without a query.
    const auto cifra = [this](const Variant& indice) {
        return indice.isNullOrEmpty()
                   ? std::string()
                   : shell::Primeiro(Sql("SQL_Cifra"), {{"CODIGO_INDICE", indice}}).toString();
    };
    // Both the configured and the received symbols are gathered, and ColunasLiquidado picks from
    // them the title and visibility of each foreign column.
    MoedasDoResumo m;
    m.configurada1 = cifra(config("MOEDA_ESTRANGEIRA1"));
    m.configurada2 = cifra(config("MOEDA_ESTRANGEIRA2"));
    m.contaMoedaInternacional = config("CONTA_MOEDA_INTERNACIONAL").toInt();
    m.recebida1 = cifra(config("MOEDA_INTERNACIONAL1"));
    m.recebida2 = cifra(config("MOEDA_INTERNACIONAL2"));
    const std::string liquidado = tr("Liquidado").toStdString();
    // The national caption reads "Liquidado (X) ", where X is the national currency's symbol, or
    // nothing when there is no configuration.
    L_LiquidadoN->SetCaption(liquidado + " (" + cifra(config("MOEDA_NACIONAL")) + ") ");
    const auto [e1, e2] = ColunasLiquidado(liquidado, m);
    L_LiquidadoE1->SetCaption(e1.titulo);
    L_LiquidadoE2->SetCaption(e2.titulo);
    // The label and its edit are shown or hidden together.
    for (TControl* c : std::initializer_list<TControl*>{L_LiquidadoE1, DBEdit_LiquidadoE1})
        c->SetVisible(e1.visivel);
    for (TControl* c : std::initializer_list<TControl*>{L_LiquidadoE2, DBEdit_LiquidadoE2})
        c->SetVisible(e2.visivel);
}

void TF_Titulo_Receber_Novo_Detalhe::ZeraCotacaoHoje() {
    TDataSet& row = Linha();
    // Nothing is changed without a summary row, on an empty or new title, or when the row lacks
    // either field.
    if (!Q_Resumo.Active() || Q_Resumo.IsEmpty() || !row.Active() || row.IsEmpty() ||
        row.State() == dsInsert || !row.FindField("COTACAO_HOJE") || !row.FindField("VALOR_ABERTO"))
        return;
    const TField& cotacao = row.FieldByName("COTACAO_HOJE");
    // A Null rate is passed as no value, so the rule can tell it apart from a stored zero.
    const std::optional<double> atual =
        cotacao.IsNull() ? std::nullopt : std::optional<double>(cotacao.AsFloat());
    if (receivables::ZeraCotacaoHoje(row.FieldByName("VALOR_ABERTO").AsFloat(),
                                     Q_Resumo.FieldByName("VALOR_LIQUIDO_N").AsFloat(),
                                     Q_Resumo.FieldByName("VALOR_LIQUIDO_E1").AsFloat(),
                                     Q_Resumo.FieldByName("VALOR_LIQUIDO_E2").AsFloat(), atual)) {
        // The rate is read, not typed: it changes as a stored value would,
        // and closing does not ask to save a title nobody changed.
        TQuery zero("Data_Base");
        // A one-row result whose only column is COTACAO_HOJE with the value 0 is what the row is
        // refreshed from.
        zero.SQL.SetText("SELECT 0 COTACAO_HOJE FROM DUAL");
        zero.Open();
        row.RefreshRecord(zero);
    }
}

// ---- conversions ---------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreConversao() {
    // The dependent queries are closed first so the scroll handler stays idle while the
    // conversions are walked.
    Q_Origem.Close();
    Q_Destino.Close();
    Q_Conversao.Close();
    Q_Conversao.ParamByName("CHAVE").SetValue(Linha().FieldByName("CHAVE").Value());
    Q_Conversao.Open();
    // In-clause list 50 is emptied, then filled with every conversion number of the title before
    // Q_Origem is opened.
    shell::LimpaClausulaIn(50);
    for (Q_Conversao.First(); !Q_Conversao.Eof(); Q_Conversao.Next())
        shell::InsereClausulaIn(50, Q_Conversao.FieldByName("SEQUENCIAL_CONVERSAO").AsFloat());
    Q_Origem.Open();
    detalhe_abas::Formata(Q_Origem, {"VALOR"}, ",0.00");
    // The destinations of the last conversion listed, where the loop stopped.
    Q_Conversao.Last();
    // With no conversion the parameter is Null, and the destination grid opens on it.
    Q_Destino.ParamByName("SEQUENCIAL_CONVERSAO")
        .SetValue(Q_Conversao.IsEmpty() ? Variant()
                                        : Q_Conversao.FieldByName("SEQUENCIAL_CONVERSAO").Value());
    Q_Destino.Open();
    detalhe_abas::Formata(Q_Destino, {"VALOR"}, ",0.00");
}

// ---- commission ----------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreComissao(const TDataSet& lista) {
    // Closed before the check, so an inactive or empty list leaves the grid empty instead of
    // showing the previous title's agents.
    Q_Comissao.Close();
    if (!lista.Active() || lista.IsEmpty()) return;
    Q_Comissao.ParamByName("CHAVE").SetValue(lista.FieldByName("CHAVE").Value());
    Q_Comissao.Open();
    detalhe_abas::Formata(Q_Comissao, {"VALOR_BASE", "VALOR_COMISSAO"}, ",0.00");
}

void TF_Titulo_Receber_Novo_Detalhe::RecolheComissaoTransferida() {
    // A zero maximum height hides the panel without removing it from the layout;
    // AbreComissaoTransferida lifts the limit.
    Panel_ComissaoTransferida->setMaximumHeight(0);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreComissaoTransferida() {
    Q_Comissao_Transferida.Close();
    Q_Comissao_Transferida.ParamByName("CHAVE").SetValue(Linha().FieldByName("CHAVE").Value());
    Q_Comissao_Transferida.Open();
    // With no transferred titles the panel is left as it was.
    if (Q_Comissao_Transferida.IsEmpty()) return;
    // Each destination title's number and sequence, in the query's order, make up the memo's text.
    std::vector<TituloDestinoComissao> destinos;
    for (Q_Comissao_Transferida.First(); !Q_Comissao_Transferida.Eof(); Q_Comissao_Transferida.Next())
        destinos.push_back({Q_Comissao_Transferida.FieldByName("NUMERO_TITULO").AsString(),
                            Q_Comissao_Transferida.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()});
    Memo_ComissaoTransferida->SetText(TextoComissaoTransferida(destinos));
    // The panel takes the tab.
    Panel_ComissaoTransferida->setMaximumHeight(QWIDGETSIZE_MAX);
}

// ---- observation lines ---------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreObservacoes() {
    // The tab shows only when codigo_cooperativa is above zero; the lines are read either way.
    TabObservacoes->SetTabVisible(shell::ConfigValor("codigo_cooperativa").toInt() > 0);
    Q_Observacao.Close();
    Q_Observacao.ParamByName("CHAVE").SetValue(Linha().FieldByName("CHAVE").Value());
    Q_Observacao.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterInsert(TDataSet& ds) {
    // The id is drawn from the sequence and the title key is set at insert, so the cached line is
    // complete before any apply. A number is drawn even for a line that is later dropped.
    ds.FieldByName("ID_TITULO_RECEBER_OBSERVACAO")
        .SetValue(shell::ProximoSequencial("zanto_fin.sq_titulo_receber_observacao"));
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(Linha().FieldByName("CHAVE").Value());
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost(TDataSet& ds) {
    // A line without its day or value is no line.
    if (ds.FieldByName("DIA").IsNull() || ds.FieldByName("VALOR").IsNull()) ds.Delete();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick(TObject*) {
    TDataSet& row = Linha();
    // Under the return wizard the new title is not saved here. Otherwise it is saved and put back
    // into edit so the user can go on changing it.
    if (row.State() == dsInsert) {
        // The lines need the title's key: a new title is saved first.
        if (!Devolucao()) Grava();
        if (!detalhe_abas::EmEdicao(row)) row.Edit();
    }
    if (!Q_Observacao.Active()) AbreObservacoes();
    // A line still open is posted first, and may be dropped by the after-post step, before the
    // next one is appended.
    if (detalhe_abas::EmEdicao(Q_Observacao)) Q_Observacao.Post();
    Q_Observacao.Append();
    if (DBGrid_Observacao->CanFocus()) DBGrid_Observacao->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick(TObject*) {
    // With no lines there is nothing to edit.
    if (!Q_Observacao.Active() || Q_Observacao.IsEmpty()) return;
    if (!detalhe_abas::EmEdicao(Q_Observacao)) Q_Observacao.Edit();
    if (DBGrid_Observacao->CanFocus()) DBGrid_Observacao->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick(TObject*) {
    if (!Q_Observacao.Active() || Q_Observacao.IsEmpty()) return;
    if (Q_Observacao.State() == dsInsert) {
        // A line never stored goes without a write.
        Q_Observacao.Cancel();
        return;
    }
    // A pending edit is discarded so the delete acts on the stored line.
    if (Q_Observacao.State() == dsEdit) Q_Observacao.Cancel();
    const bool devolucao = Devolucao();
    Q_Observacao.Delete();
    // ApplyUpdates sends every change waiting in the cache, so lines added or edited earlier are
    // written along with this delete.
    Q_Observacao.ApplyUpdates();
    // Under the wizard the cache goes with the return's own transaction.
    if (!devolucao) Q_Observacao.CommitUpdates();
}

// Runs inside the title's transaction, from Grava. Marking the cache as applied is left to Grava,
// after the transaction returns.
void TF_Titulo_Receber_Novo_Detalhe::AplicaObservacoes() {
    if (!Q_Observacao.Active()) return;
    if (detalhe_abas::EmEdicao(Q_Observacao)) Q_Observacao.Post();
    if (Q_Observacao.UpdatesPending()) Q_Observacao.ApplyUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::PerguntaObservacoesAoFechar(TCloseAction& Action) {
    // A changed title asks its own question, and its save writes the lines.
    if (!MainTable || !Q_Observacao.Active() || MainTable->UpdatesPending() ||
        shell::DadosAlterados(MainTable))
        return;
    // The three actions write the pending typed text, save the title with its lines, or drop the
    // cached lines.
    shell::PerguntaAoFechar(
        &Q_Observacao, NO_Update, PerguntaGravar(), [this] { EscreveTextoPendente(); }, [this] { Grava(); },
        [this] { Q_Observacao.CancelUpdates(); }, Action);
}

// Checks the right to save, writes any pending typed text, and posts the open line. It then saves
// MainTable in one transaction that also applies the observation lines, with Altera passed as the
// last step.
void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    RecusaGravacaoSemDireito();
    EscreveTextoPendente();
    // A line being typed is part of what is saved; posting it may drop it.
    if (Q_Observacao.Active() && detalhe_abas::EmEdicao(Q_Observacao)) Q_Observacao.Post();
    shell::GravaNaTransacao(
        *MainTable,
        [this](int operacao) {
            // The OnCommit hook is called with the operation before the lines are applied.
            if (OnCommit) OnCommit(operacao);
            AplicaObservacoes();
        },
        [this] { Altera(); });
    // The cache is marked as applied only once the transaction call has returned.
    if (Q_Observacao.Active()) Q_Observacao.CommitUpdates();
}

} // namespace zanto::receivables
