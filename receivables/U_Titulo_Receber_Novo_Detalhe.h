// The record screen of one receivable title: it edits the list's current row
// in place (TF_Titulo_Receber_Novo's Q_Titulo_Receber), decides which fields
// the title lets the user change, checks each code as it is left and sends a
// manual title for approval. "Documento" is filled here; the other tabs are
// pages whose data comes through one seam each (the private seams below),
// as do the boleto buttons' actions.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe.h"

#include <map>
#include <string>

namespace zanto::receivables {

struct SituacaoTitulo;
struct FatosGravacao;

class TF_Titulo_Receber_Novo_Detalhe : public shell::TF_DetailGrid2,
                                       public Ui::TF_Titulo_Receber_Novo_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo_Detalhe)

public:
    explicit TF_Titulo_Receber_Novo_Detalhe(TComponent* owner);

    // Bound by the list to its query.
    TDataSource DS_Titulo_Receber{nullptr, "DS_Titulo_Receber"};
    // The accounting account of the row's commitment (verifica_conta_contabil).
    TQuery Q_ContaContabil{"Data_Base", "Q_ContaContabil"};
    // The company's row of ZANTO_FIN.PARAMETROS.
    TQuery Q_Parametro{"Data_Base", "Q_Parametro"};
    TQuery Q_Cotacao{"Data_Base", "Q_Cotacao"};
    // The document the title came from, shown for an invoiced origin.
    TQuery Q_Documento{"Data_Base", "Q_Documento"};
    TDataSource DS_Documento{&Q_Documento, "DS_Documento"};
    // The title's collection instructions (the tab "Instruções"); the
    // sub-screen and the observation dialog edit and show them.
    TQuery Q_Instrucao{"Data_Base", "Q_Instrucao"};
    TUpdateSQL Upd_Instrucao{"Upd_Instrucao"};
    TDataSource DSQ_Instrucao_Titulo{&Q_Instrucao, "DSQ_Instrucao_Titulo"};
    // The follow-up notes (the tab "Comentários"), edited by the note screen.
    TQuery Q_Comentario{"Data_Base", "Q_Comentario"};
    TUpdateSQL Upd_Comentario{"Upd_Comentario"};
    TDataSource DS_Comentario{&Q_Comentario, "DS_Comentario"};
    // The negotiation batch (the tab "Negociação", shown only with one).
    TQuery Q_Bordero{"Data_Base", "Q_Bordero"};
    TDataSource DS_Bordero{&Q_Bordero, "DS_Bordero"};
    // The cancelled settlements of the list's current row (the list's
    // after-open and scroll steps reopen it).
    TQuery Q_HistCancelamentoBaixa{"Data_Base", "Q_HistCancelamentoBaixa"};
    TDataSource DS_HistCancelamentoBaixa{&Q_HistCancelamentoBaixa, "DS_HistCancelamentoBaixa"};
    void AbreHistCancelamentoBaixa(const TDataSet& lista);
    // The settlement history (the tab "Histórico Recebimento"), read at each show.
    TQuery Q_Baixa{"Data_Base", "Q_Baixa"};
    TDataSource DS_Baixa{&Q_Baixa, "DS_Baixa"};
    void AbreBaixa();
    // The history's summary: the configured and received currencies, and the
    // net received by currency.
    TQuery Q_ConfigZanto{"Data_Base", "Q_ConfigZanto"};
    TQuery Q_Resumo{"Data_Base", "Q_Resumo"};
    TDataSource DS_Resumo{&Q_Resumo, "DS_Resumo"};
    void AbreResumo();
    // The conversions of the title (the tab "Conversão"), read on entering it.
    TQuery Q_Conversao{"Data_Base", "Q_Conversao"};
    TDataSource DS_Conversao{&Q_Conversao, "DS_Conversao"};
    TQuery Q_Origem{"Data_Base", "Q_Origem"};
    TDataSource DS_Origem{&Q_Origem, "DS_Origem"};
    TQuery Q_Destino{"Data_Base", "Q_Destino"};
    TDataSource DS_Destino{&Q_Destino, "DS_Destino"};
    void AbreConversao();
    // The agents' commission of the list's current row, and the titles a
    // conversion moved it to (read on entering the tab).
    TQuery Q_Comissao{"Data_Base", "Q_Comissao"};
    TDataSource DS_Comissao{&Q_Comissao, "DS_Comissao"};
    TQuery Q_Comissao_Transferida{"Data_Base", "Q_Comissao_Transferida"};
    void AbreComissao(const TDataSet& lista);
    void AbreComissaoTransferida();
    // The observation lines (the tab "Observações"), kept in the query's
    // cache until the title is saved.
    TQuery Q_Observacao{"Data_Base", "Q_Observacao"};
    TUpdateSQL Upd_Observacao{"Upd_Observacao"};
    TDataSource DS_Observacao{&Q_Observacao, "DS_Observacao"};
    void AbreObservacoes();
    void b_add_pagarClick(TObject* Sender);
    void b_modifica_pagarClick(TObject* Sender);
    void b_exclui_pagarClick(TObject* Sender);
    void Q_ObservacaoAfterInsert(TDataSet& DataSet);
    void Q_ObservacaoAfterPost(TDataSet& DataSet);
    // The title's save writes the observation lines in its transaction.
    void Grava() override;
    // The indices of the profit-and-loss list.
    TQuery Q_IndiceLucroPerda{"Data_Base", "Q_IndiceLucroPerda"};
    TDataSource DS_IndiceLucroPerda{&Q_IndiceLucroPerda, "DS_IndiceLucroPerda"};
    // The credit-bureau notice the title is in (the tab "Serasa/PEFIN").
    TQuery Q_OrigemSerasa{"Data_Base", "Q_OrigemSerasa"};
    TDataSource DS_OrigemSerasa{&Q_OrigemSerasa, "DS_OrigemSerasa"};
    // The "Boleto" tab: the title's stored boletos, newest first, and the
    // company's sales parameters its actions read.
    TQuery qryTituloReceberBoleto{"Data_Base", "qryTituloReceberBoleto"};
    TDataSource DS_TituloReceberBoleto{&qryTituloReceberBoleto, "DS_TituloReceberBoleto"};
    TQuery Q_ParametrosVenda{"Data_Base", "Q_ParametrosVenda"};
    // What Atualizar, Complementar and Substituir check: instructions that
    // changed the value once a boleto is stored, a conversion of origin "B"
    // that made the title, the bank-withdrawal instruction.
    TQuery Q_InstrucaoValor{"Data_Base", "Q_InstrucaoValor"};
    TQuery Q_VerficaConversao{"Data_Base", "Q_VerficaConversao"};
    TQuery Q_RetiradaBanco{"Data_Base", "Q_RetiradaBanco"};
    TDBGrid* DBGridBoleto = nullptr;
    TQuery Q_BoletoSerasa{"Data_Base", "Q_BoletoSerasa"};
    TDataSource DS_BoletoSerasa{&Q_BoletoSerasa, "DS_BoletoSerasa"};

    // Read by the complementary-boleto screen too.
    int plano_contas_unificado = 0;
    // 1 when accounts are restricted to the local company and its branch
    // parents; read by the boleto screens.
    int nUtilizaEmpresaLocal = 0;
    // The boleto batch state the slip screens share with this screen: driven
    // by the list's batch (copied into the slip engine), the last boleto
    // failed the homologation check, the issue dialog was already shown.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void B_GravaClick(TObject* Sender) override;
    void B_SairClick(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormActivate(TObject* Sender) override;
    void b_parcelaClick(TObject* Sender);
    void B_EnviarAprovacaoClick(TObject* Sender);
    void DBEdit2Exit(TObject* Sender);               // client
    void DBEdit8Exit(TObject* Sender);               // collection species
    void DBEdit4Exit(TObject* Sender);               // value
    void VelkorDBDateTimeEdit2Exit(TObject* Sender); // first due date
    void DBEdit3Exit(TObject* Sender);               // commitment
    void DBEdit15Exit(TObject* Sender);              // cost object
    void DBEdit27Enter(TObject* Sender);             // bank
    void DBEdit27Exit(TObject* Sender);
    void DBEdit17Change(TObject* Sender); // account number
    void DBEdit17Exit(TObject* Sender);
    void DBEdit13Exit(TObject* Sender);              // index
    void DBEdit7Enter(TObject* Sender);              // discount
    void DBEdit7Exit(TObject* Sender);               // also the exchange-closing value's
    void DBEdit30Exit(TObject* Sender);              // company
    void VelkorDBRadioGroup1Change(TObject* Sender); // origin
    void b_conta_correnteClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    // The boleto buttons; their actions come with the boleto issue.
    void btnVisualizaBoletoClick(TObject* Sender);
    void btnEnviaClick(TObject* Sender);
    void btnNovoBoletoClick(TObject* Sender);
    void btnSubstituirBoletoClick(TObject* Sender);
    void btnComplementarClick(TObject* Sender);
    // The instructions tab.
    void b_add_instrucaoClick(TObject* Sender);
    void b_mod_InstrucaoClick(TObject* Sender);
    void b_del_instrucaoClick(TObject* Sender);
    void DBGrid2DblCick(TObject* Sender);
    void Q_InstrucaoAfterScroll(TDataSet& DataSet);
    void Q_InstrucaoAfterInsert(TDataSet& DataSet);
    void Q_InstrucaoBeforePost(TDataSet& DataSet);
    void Q_InstrucaoAfterPost(TDataSet& DataSet);
    void Q_InstrucaoBeforeDelete(TDataSet& DataSet);
    // The list row reads the stored title again (database rules may have
    // changed it); nothing is written.
    void AtualizaTituloReceber();
    // The comments tab.
    void b_add_adicionaClick(TObject* Sender);
    void b_Mod_ComentarioClick(TObject* Sender);
    void b_exclui_comentarioClick(TObject* Sender);
    void DBGrid4DblClick(TObject* Sender);
    void Q_ComentarioAfterInsert(TDataSet& DataSet);
    void AbreComentarios();
    void AbreSerasa();
    void AbreBordero();
    // Leaving the profit-and-loss index values the open amount in it.
    void DBLookupComboBox3Exit(TObject* Sender);
    // The notice's boleto; its action comes with the boleto issue.
    void btnVisualizaBoletoSerasaClick(TObject* Sender);
    // Passes when the title's electronic invoice is authorized (or it has none).
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);
    void RecarregaTituloReceber();

    // Checks and completes the row's bank account; refuses with EAbort.
    void ValidaContaCorrente();
    // The local company's description, as its exit step fills it.
    void PreencheLocal();
    // What the list's after-post step asks of the screen.
    void DepoisDeGravar(TDataSet& ds);
    void ConfiguraEnvioAprovacao();
    // Reads the commitment's accounting account for the row's company and
    // fills, opens or locks the cost object by it.
    void verifica_conta_contabil(const Variant& codigo_empenho);
    // The unified chart's part of the save checks, for the list's before-post.
    void FatosPlanoContas(FatosGravacao& fatos);
    // The bank-account lookup of the row's bank; Null when cancelled.
    Variant pesquisaContaCorrente(int colunaRetorno);
    // Quotation and foreign-currency panels beside the national one.
    void MostraPaineisMoeda(bool mostrar);
    void TravaBoletoAutorizado();
    // Whether the title has an instruction of a kind that changes this
    // field ("L" locks the local company, "T" the discount).
    bool PossuiInstrucaoCampo(const std::string& campo) const;

private:
    SituacaoTitulo Situacao() const;
    // The row the checks read: the list's current one.
    TDataSet& Linha() const;
    // The correspondent panel follows the row's correspondent account.
    void MostraCorrespondente(const TDataSet& ds);
    // The goods-return wizard drives this screen.
    bool Devolucao() const;
    void AplicaCampos(const SituacaoTitulo& situacao);
    void AplicaBotoes(const std::map<std::string, bool>& botoes);
    bool MoedaEstrangeira() const;
    double ValorIndiceDia(const Variant& indice) const;
    void FormatoDosValores();
    void FocaPrimeiroCampo();
    // The state's text in its colours, with its label.
    void CorSituacaoAprovacao(const std::string& situacao);
    // Seams: each does nothing until the data of its tab is built.
    void AbreDadosDasAbas();    // history, batch, instructions, notes, summary
    void AbreBoletosDoTitulo(); // the boleto grid and the sales parameters
    void CriaGradeBoletos();
    // Complementar ('C') and Substituir ('S'): the checks, then the screen.
    void AbreBoletoComplementar(char operacao);
    void CriaAcompanhamento(); // the follow-up screen
    void AbreAbaAtiva();       // what entering a tab reads

    bool PesquisarConta = false;
    int OldCodBanco = 0, NewCodBanco = 0;
    int old_banco = 0;
    double old_conta = 0;
    double mora = 0, multa = 0;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;

    // The tabs' grids and handlers (the tabs' section file).
    void LigaAbas();
    // The commission panel folded away.
    void RecolheComissaoTransferida();
    // A fully received title has no rate of today to show.
    void ZeraCotacaoHoje();
    // The cached observation lines, applied inside the title's save.
    void AplicaObservacoes();
    // Lines typed on an unchanged title are not dropped unasked at close.
    void PerguntaObservacoesAoFechar(TCloseAction& Action);

    void AbreInstrucoes();
    // The local company and the discount, by the title's instructions.
    void HabilitaLocalDesconto();
    // Before an instruction is written the changed title is saved.
    void GravaTituloAntesDaInstrucao(bool testaAlteracao);
};

extern FormVar<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

} // namespace zanto::receivables
