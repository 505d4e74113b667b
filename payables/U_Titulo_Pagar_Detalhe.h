// The record screen of one payable title. It never owns its row: every
// data-aware control shows the payable list's current row (F_Titulo_Pagar's
// Q_TituloPagar), which it edits with the list's cached updates. Its openers
// drive it through the list (U_Titulo_Pagar.h).
//
// The editing rules, the net value and the save checks are plain functions
// (titulo_pagar_regras.h); this screen reads their inputs and applies what
// they give. The cost, payment, occurrence and attachment tabs and the
// instalments write through their own screens, which it creates and frees.
#pragma once

#include "payables/titulo_pagar_regras.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "shell/C_DetailGrid2.h"
#include "shell/U_Relatorio_Default.h"

#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <string>
#include <vector>

namespace zanto::payables {

class TF_Titulo_Pagar_Detalhe : public shell::TF_DetailGrid2, public Ui::TF_Titulo_Pagar_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Detalhe)

public:
    explicit TF_Titulo_Pagar_Detalhe(TComponent* owner);

    // Bound by the list to its Q_TituloPagar.
    TDataSource DS_TituloPagar{nullptr, "DS_TituloPagar"};
    TQuery Q_Custo_Titulo_Pagar{"Data_Base", "Q_Custo_Titulo_Pagar"};
    TUpdateSQL Upd_Custo_Titulo_Pagar{"Upd_Custo_Titulo_Pagar"};
    TDataSource DS_Custo_Titulo_Pagar{&Q_Custo_Titulo_Pagar, "DS_Custo_Titulo_Pagar"};
    // The title's row again, for the cost tab's totals: shown, never edited
    // (the field states open what DS_TituloPagar binds).
    TDataSource DS_TituloTotais{nullptr, "DS_TituloTotais"};
    TQuery Q_Total_Custo{"Data_Base", "Q_Total_Custo"};
    TDataSource DS_Total_Custo{&Q_Total_Custo, "DS_Total_Custo"};
    TQuery Q_Titulo_Modalidade{"Data_Base", "Q_Titulo_Modalidade"};
    TUpdateSQL Upd_Titulo_Modalidade{"Upd_Titulo_Modalidade"};
    TDataSource DS_Titulo_Modalidade{&Q_Titulo_Modalidade, "DS_Titulo_Modalidade"};
    TQuery Q_Total_Modalidade{"Data_Base", "Q_Total_Modalidade"};
    // An advance's compensation totals and the titles it settled.
    TQuery Q_Total{"Data_Base", "Q_Total"};
    TDataSource DS_Total{&Q_Total, "DS_Total"};
    TQuery Q_TipoBaixa{"Data_Base", "Q_TipoBaixa"};
    TDataSource DS_TipoBaixa{&Q_TipoBaixa, "DS_TipoBaixa"};
    // The conversion the title took part in: what it took and what it made.
    TQuery Q_ConversaoOrigem{"Data_Base", "Q_ConversaoOrigem"};
    TDataSource DS_ConversaoOrigem{&Q_ConversaoOrigem, "DS_ConversaoOrigem"};
    TQuery Q_ConversaoDestino{"Data_Base", "Q_ConversaoDestino"};
    TDataSource DS_ConversaoDestino{&Q_ConversaoDestino, "DS_ConversaoDestino"};
    TQuery Q_TituloPagarAnexos{"Data_Base", "Q_TituloPagarAnexos"};
    TUpdateSQL UPD_TituloPagarAnexos{"UPD_TituloPagarAnexos"};
    TDataSource DS_TituloPagarAnexos{&Q_TituloPagarAnexos, "DS_TituloPagarAnexos"};
    // The title's occurrences, stored and deleted by their dialog's frames.
    TQuery Q_HistoricoOcorrencia{"Data_Base", "Q_HistoricoOcorrencia"};
    TUpdateSQL Upd_HistoricoOcorrencia{"Upd_HistoricoOcorrencia"};
    TDataSource DS_HistoricoOcorrencia{&Q_HistoricoOcorrencia, "DS_HistoricoOcorrencia"};
    TQuery Q_Cotacao{"Data_Base", "Q_Cotacao"};
    TQuery Q_ValorAtualizado{"Data_Base", "Q_ValorAtualizado"};
    TQuery Q_Aux{"Data_Base", "Q_Aux"};
    // The history tabs: cancelled settlements, approval levels and rows.
    TQuery Q_HistoricoCancelamento{"Data_Base", "Q_HistoricoCancelamento"};
    TDataSource DS_HistoricoCancelamento{&Q_HistoricoCancelamento, "DS_HistoricoCancelamento"};
    TQuery Q_Parametros{"Data_Base", "Q_Parametros"};
    TQuery Q_HistoricoAprovacao{"Data_Base", "Q_HistoricoAprovacao"};
    TDataSource DS_HistoricoAprovacao{&Q_HistoricoAprovacao, "DS_HistoricoAprovacao"};
    TQuery Q_HistoricoCancelamentoPagFor{"Data_Base", "Q_HistoricoCancelamentoPagFor"};
    TDataSource DS_HistoricoCancelamentoPagFor{&Q_HistoricoCancelamentoPagFor,
                                               "DS_HistoricoCancelamentoPagFor"};
    // The payment history, the currencies and what was paid in each.
    TQuery Q_Baixa{"Data_Base", "Q_Baixa"};
    TDataSource DS_Baixa{&Q_Baixa, "DS_Baixa"};
    TQuery Q_ConfigZanto{"Data_Base", "Q_ConfigZanto"};
    TQuery Q_Resumo{"Data_Base", "Q_Resumo"};
    TDataSource DS_Resumo{&Q_Resumo, "DS_Resumo"};
    // The history's report.
    shell::TF_Relatorio_Default RB_Relatorio;
    // The purchase invoices behind the title.
    TQuery Q_NotaEntrada{"Data_Base", "Q_NotaEntrada"};
    TDataSource DS_NotaEntrada{&Q_NotaEntrada, "DS_NotaEntrada"};
    TQuery Q_TitulosAdiantamento{"Data_Base", "Q_TitulosAdiantamento"};
    TDataSource DS_TitulosAdiantamento{&Q_TitulosAdiantamento, "DS_TitulosAdiantamento"};

    // The declared actions the view of an approved title lets write, for a
    // user who may change its distribution: its cost split and "Tabela".
    static const std::vector<std::string>& AcoesDaVisao();

    bool AtivaOuDesativa = true;
    bool v_nota_entrada_fechado = false;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void PageControl1Change(TObject* Sender);
    // Releases the sub-screens it created, their globals emptied.
    void FormDestroy(TObject* Sender);

    // The cost tab's actions (the grid's menu and double click run them).
    void VerificaPermissaoDistribuicao(AcaoDistribuicao acao);
    void b_adicionaClick(TObject* Sender);
    void b_modificaClick(TObject* Sender);
    void b_excluiClick(TObject* Sender);

    // The payment tab's actions (the grid's menu and double click run them).
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    // "G&erar Parcelas".
    void b_parcelaClick(TObject* Sender);
    // The distribution table box (its lookup, SpeedButton4 and F3, is a
    // declared row): the description at the exit, the apply.
    void Edit2Exit(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    // "&Vencimentos" of the invoice tab.
    void SpeedButton6Click(TObject* Sender);

    // The occurrence tab: "Adiciona" saves the title first and adds through
    // the dialog; "Exclui" checks the rights, saves and deletes through it;
    // both read the stored title back.
    void b_AdicionaOcorrenciaClick(TObject* Sender);
    void b_ExcluiOcorrenciaClick(TObject* Sender);
    void DBGrid4CellClick(TObject* Sender);
    void ReabreOcorrencias();
    // The attachment tab: the three buttons through the attachment screen,
    // the file name's click opening the stored file.
    void B_AdicionaAnexosClick(TObject* Sender);
    void B_ModificaAnexosClick(TObject* Sender);
    void B_ExcluiAnexosClick(TObject* Sender);
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject* Sender);
    void tabAnexosShow();
    void ReabreAnexos();
    void Q_TituloPagarAnexosAfterOpen(TDataSet& ds);
    // " &Anexos" of the invoice tab, and its state at every move.
    void B_AnexosNotaEntradaClick(TObject* Sender);
    void Q_NotaEntradaAfterScroll(TDataSet& ds);

    // ---- The instalment, due-date and observation screens. ----
    // Shows the instalment dialog, which fills itself from the list's row
    // (count, value, base date, contract mode); gives the key of the last
    // copy it created, 0 for none.
    double MostraGerarParcelas();
    // Shows the due dates of one purchase invoice.
    void MostraVencimentosNota(double nota);
    // Shows an occurrence's observation in its viewer.
    void MostraObservacaoOcorrencia(const std::string& texto);
    // A click in the occurrence grid's column `coluna` (0-based) of a row
    // whose OBSERVACAO_MOSTRAR is `observacao`: shows it when it is the fifth
    // column and the text is not empty; true when shown.
    bool CliqueOcorrencia(int coluna, const std::string& observacao);

    // The payment history, back to its whole text and opened on the key.
    void ReabreHistoricoPagamento();
    void Q_BaixaAfterOpen(TDataSet& ds);
    // The configuration's currencies, the totals by currency and the
    // captions built from them.
    void ReabreResumo();
    // The captions as designed (the close puts them back).
    void LegendasNacionais();
    // The currency panels, with the foreign ones when `estrangeiro`.
    void MostraPaineisMoeda(bool estrangeiro);
    std::string CifraMoeda(const Variant& indice);
    // "Im&prime": the history's report in the preview.
    void B_ImprimeClick(TObject* Sender);
    // GeraCustoTituloPagar's rule for the row now.
    bool RegeneraCustoAgora(bool semCustos);
    bool gerandoCusto_ = false;
    // The invoice tab's rows of the row's key; " &Anexos" only with rows.
    void ReabreNotaEntrada();
    // The conversion's grids; the tab only with destination rows.
    void ReabreConversao(const Variant& chave);
    // The payment rows and their totals, opened on the title's key.
    void ReabreModalidades();
    void ReabreTotalModalidade();
    void Q_Titulo_ModalidadeAfterOpen(TDataSet& ds);
    void Q_Titulo_ModalidadeAfterInsert(TDataSet& ds);
    void Q_Titulo_ModalidadeBeforePost(TDataSet& ds);
    // The favoured party's CNPJ or CPF of the payment row: the message and
    // a silent abort when it is not valid.
    void VerificaCpfCnpjFavorecido();
    double ArredondaCentavos(int digitos, double valor) const;

    // Post, apply and clear the cache (AplicaLinha), back into edit.
    // Stores nothing while the title is only shown (the caller goes on);
    // with something to store, a save the rights bar is refused.
    void Gravar(TQuery& query);
    // Post and apply in one frame (the caller's transaction's savepoint, or
    // a transaction of its own), then the cache cleared; an error undoes the
    // frame and leaves the row in edit, the cache as typed.
    void AplicaLinha(TQuery& query);
    // The record core's save; nothing while the title is only shown.
    void Grava() override;
    // The row's stored values again, in memory (after an occurrence).
    void RecarregaTituloPagar();
    void AtivaDesativaControle();
    void habilita_origem_previsao();
    void Calcula_Valor_Liquido();
    double ValorLiquidoCalculado();

    // The cost rows' steps.
    void Q_Custo_Titulo_PagarAfterOpen(TDataSet& ds);
    void Q_Custo_Titulo_PagarAfterInsert(TDataSet& ds);
    void Q_Custo_Titulo_PagarAfterScroll(TDataSet& ds);
    void Q_Total_CustoAfterOpen(TDataSet& ds);
    void Q_Custo_Titulo_PagarBeforePost(TDataSet& ds);
    void Q_Custo_Titulo_PagarBeforeDelete(TDataSet& ds);
    void ReabreTotalCusto();
    void ReabreCustos(const Variant& chave);

    // Regenerates a purchase-invoice title's cost rows from the invoice's
    // distribution when RegeneraCustoAgora holds: the value, the row and the
    // package in one frame, the package reading the value being stored (a
    // row a save posted and applies afterwards has its value written first,
    // inside the save's frame). Nothing in a view or where the show's rights
    // bar the title's save.
    void GeraCustoTituloPagar();
    // The stored cost rows add up to the title's value, or the message and
    // false (the title row put into edit).
    bool Verifica_Rateio();
    // What was paid outside payment rows (the history tabs).
    double TotalPagoSemModalidade();

    // For the list.
    void ReabreTotalAdiantamento(const Variant& chave);
    // The advances that paid the title, the cancelled settlements and
    // electronic payments and the approval history of the row's key; the
    // advances' and electronic payments' tabs only with rows, the approval
    // tab only for companies with more than one level.
    void ReabreHistoricos(const Variant& chave);
    void RegraOrigemDaLista(const std::string& origem);
    void TravaEmpresa();
    void TravaEmissao();
    // Focuses a group's editor when it can take the focus ("DataDesconto",
    // "Especie").
    void Foca(const std::string& grupo);

    // The exits of the header and "Documento" (U_Titulo_Pagar_Detalhe_Campos.cpp).
    void DBEdit20Exit(TObject* Sender);
    void DBEdit13Exit(TObject* Sender);
    void DBEdit15Exit(TObject* Sender);
    void DBEdit1Exit(TObject* Sender);
    void DBEdit2Exit(TObject* Sender);
    void DBEdit18Exit(TObject* Sender);
    void DBEdit4Exit(TObject* Sender);
    void DBEdit10Exit(TObject* Sender);
    void DBDateEdit2Exit(TObject* Sender);
    void DBDateEdit3Exit(TObject* Sender);
    void LimiteDescontoExit(TObject* Sender);
    void DBEdit7Exit(TObject* Sender);
    void edtFavorecidoExit(TObject* Sender);
    void SaidaMontante(Montante m);
    void MostraFechamentoCambio();
    double CotacaoIndiceHoje(const Variant& indice);
    void PreencheLocalCobranca();
    void AjustaCampoEmissao();
    void VerificaEmpresaPermitida(const Variant& empresa, TWinControl* edit);
    void MascaraDocumentoFavorecido();

private:
    TQuery& Linha() const;
    bool Editando() const;
    EntradaEdicao EntradaDasRegras() const;
    void AplicaEstados(const EstadosEdicao& s);
    void RegrasDoShow();
    // The column groups as their controls stand, the rest as given.
    EstadosEdicao EstadosDasColunas(EstadosEdicao s) const;
    EstadosEdicao EstadosAtuais();
    // Refuses the close below the minimum term; `isentaNaoPostado`: a row
    // with an edit not yet posted passes.
    void VerificaPrazoMinimo(bool isentaNaoPostado);
    // "&Grava" and its menu item locked by the view of an approved title,
    // and every declared action the view does not name (AcoesDaVisao).
    void TravaGravacaoDaVisao();
    bool gravacaoTravada_ = false;
    // What the view closed, opened again at the next show of an editable title.
    std::vector<TComponentRef<TComponent>> fechadasPelaVisao_;
    void DeclaraPesquisas();
    // The contract and enrolment fields, the emission label and the invoice
    // tab by the origin chosen.
    void VisibilidadePorOrigem();
    // The title's invoice is under the invoice-driven cost regime.
    bool RegimeCustoNota();
    void RG_OrigemClick();
    bool escolhendoOrigem_ = false;

    int oldOrigem = 0;
    std::string sql_baixa;
    void AbreBaixa(const std::string& texto);
    void MontaRelatorioHistorico();
    std::vector<report::TRDBText*> relTitulo_;
    report::TRLabel* relLiquidadoN_ = nullptr;
    report::TRLabel* relLiquidado1_ = nullptr;
    report::TRLabel* relEmAberto_ = nullptr;
    report::TRDBText* relValorLiquidadoN_ = nullptr;
    report::TRDBText* relValorLiquidado1_ = nullptr;
    report::TRDBText* relValorEmAberto_ = nullptr;
};

extern FormVar<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

} // namespace zanto::payables
