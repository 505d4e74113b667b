// TF_eDocImpressaoBoleto: the slip engine. Never shown: a caller creates it,
// sets a few public fields, lists the titles under key 10 of
// ZANTO.CLAUSULA_IN (or invoices under key 9), calls GerarBoleto and frees
// it. Per title it draws the nosso número, warns about the account's range,
// fills a slip object, checks the setup's homologation when batch-driven,
// writes the PDF, stores it with its printed lines and queues its e-mail;
// at the end the run's PDFs are merged into one file that is opened or
// printed.
//
// Refusals follow one rule: batch-driven (ImpressaoBoletoPelaTelaTituloReceber)
// the message is raised for the batch to record against the title;
// otherwise it is shown in an error box and the run ends with a silent
// abort. Either way nothing more of the run is done.
//
// Each title gets a slip object of its own with the design-time values, so
// nothing of one title's slip (its avalist, a discount date) shows on the
// next; the engine itself is reused across runs.
#pragma once

#include "bankslip_issue/T_EditorLog.h"
#include "bankslip_issue/U_RegrasBoleto.h"
#include "platform/core/variant.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "shell/C_Filter.h"

#include "ui_U_EdocImpressaoBoleto.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zanto::cb {
class TcbTitulo;
}

namespace zanto::bankslip_issue {

class TCobreBemX;

// The host's e-document manager screen, which this system never opens: the
// engine reads it through this seam, which production code leaves empty.
// Its rich-text progress log is the screen itself as a TEditorLog.
class TTelaGerenciadorEdoc : public TEditorLog {
public:
    virtual bool Mostrando() const = 0;
    // Whether its first (1) or second (2) option control is visible.
    virtual bool OpcaoVisivel(int opcao) const = 0;
};
TTelaGerenciadorEdoc* TelaGerenciadorEdoc();
TTelaGerenciadorEdoc* SetTelaGerenciadorEdoc(TTelaGerenciadorEdoc* tela);

// Writes a line to the screen's log: bold unless black; with the company's
// country 5860 a text also goes to a warning box.
void RegistrarLogEDoc(TTelaGerenciadorEdoc& tela, const std::string& texto, int cor);

class TF_eDocImpressaoBoleto : public shell::TFilter, public Ui::TF_eDocImpressaoBoleto {
    Q_DECLARE_TR_FUNCTIONS(TF_eDocImpressaoBoleto)

public:
    explicit TF_eDocImpressaoBoleto(TComponent* owner);
    ~TF_eDocImpressaoBoleto() override;

    // ---- public fields ------------------------------------------------------------------
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;
    int Imprimir = 1;
    int Faturamento = 0;
    double Empresa = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int valor) { FEnviaBoletoApenasSeNaoExistir = valor; }
    std::string sql_boleto_laser;
    std::string sql_boleto_avulso;
    Variant Banco_Correspondente;
    Variant conta_correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    std::string V_DadosAgenciaBoleto;
    std::string V_PostoAgencia;
    std::string V_ObservacaoBoleto;
    // Slips drawn into one document, which embeds its fonts once, before it
    // is cut into the titles' files.
    std::size_t BoletosPorDocumento = 100;

    // ---- data ---------------------------------------------------------------------------
    TQuery Q_Impressao_Boleto_Laser{"Data_Base", "Q_Impressao_Boleto_Laser"};
    TQuery Q_Impressao_Boleto_Avulsa_Laser{"Data_Base", "Q_Impressao_Boleto_Avulsa_Laser"};
    TQuery Q_Parametros{"Data_Base", "Q_Parametros"};
    TQuery Q_ParametrosFinanceiro{"Data_Base", "Q_ParametrosFinanceiro"};
    TQuery Q_DadosCedente{"Data_Base", "Q_DadosCedente"};
    TQuery Q_AgenciaBoleto{"Data_Base", "Q_AgenciaBoleto"};
    TQuery Q_Observacao_Banco{"Data_Base", "Q_Observacao_Banco"};
    TQuery qryDadosEmail{"Data_Base", "qryDadosEmail"};
    TQuery qryEntidade{"Data_Base", "qryEntidade"};
    // The current title's slip (a fresh one per title); null between titles.
    cb::TcbTitulo* cbBoleto() const { return cbBoleto_.get(); }

    // ---- operations ---------------------------------------------------------------------
    bool GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor,
                     TDateTime DataBase, const std::string& Justificativa, bool regerar, bool Enviar,
                     bool SomenteLinhaDigitavel);
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    std::string carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const std::vector<std::string>& Boletos);
    // The merged file the last run (or ImprimeBoletosGerados) wrote, in a
    // folder of its own in the private temporary folder; empty when none.
    const std::string& ArquivoUnido() const { return arquivoUnido_; }
    // Why that merge failed, when it did; ImprimeBoletosGerados answers only false.
    const std::string& ErroUniao() const { return erroUniao_; }
    // Titles of the last run that another session was issuing: skipped, not
    // an error of the run.
    const std::vector<double>& TitulosEmOutraEmissao() const { return emOutraEmissao_; }
    // Titles of the last run that an interrupted run had left with a drawn
    // number and no stored slip; this run issued them again.
    const std::vector<double>& TitulosReparados() const { return reparados_; }
    // Titles whose slip the last run stored, whatever came after (a merge
    // that failed, an e-mail not queued).
    const std::vector<double>& TitulosGravados() const { return gravados_; }
    // Told of each step of a run as it is done: "reservados" (the run's
    // titles are taken, title 0), "sorteado" (a title's number is drawn and
    // committed), "gravado" (its slip is stored and committed).
    std::function<void(const std::string& passo, double titulo)> AoAvancar;
    // The run's claim of one title, for a route that issues it outside a run
    // (the boleto web service): 1 taken, 2 taken and marked pending (drawn
    // or registered, not stored), 0 held by another live session.
    int ReservaTitulo(double sequencialTitulo);
    // Gives back the session's titles; a pending one stays marked.
    void LiberaTitulos();
    void MarcaPendente(double sequencialTitulo, bool pendente);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    std::string ObterHtmlBoletoCobreBemX(double codigoBanco);
    void B_ImpressaoLaserClick(TObject* Sender);

    void FormCreate(TObject* Sender) override;

private:
    // The title query in use for the run.
    TQuery& Titulos();
    // The engine error rule.
    [[noreturn]] void Recusa(const std::string& mensagem, const std::string& caixa = {});
    bool ExisteBoletoGerado(double sequencialTitulo);
    TLinhaBoleto Linha(const TQuery& q) const;
    void AbreParametros(const TLinhaBoleto& primeira);
    void AbreAgencia(const TLinhaBoleto& t);
    void AbreObservacao(const std::string& bancoCorrespondente, const TLinhaBoleto& t);
    void SorteiaNossoNumero(double sequencialTitulo);
    // The homologation snapshot's texts of the title, read before its draw.
    TTextosHomologacao TextosHomologacao(const TLinhaBoleto& t);
    // Takes the query's titles for this session in one transaction: the
    // ones another live session is issuing are left out (and listed).
    std::vector<double> ReservaTitulos(TQuery& q);
    void Avanca(const std::string& passo, double titulo) {
        if (AoAvancar) AoAvancar(passo, titulo);
    }
    // Fills the current title's slip; gives the per-title texts.
    TResultadoPreenchimento Preenche(const TLinhaBoleto& t, int opcaoValor);
    void RotaCobreBemX(TCobreBemX& cbx, const TLinhaBoleto& t);
    // Writes the slips laid out so far, as one document cut into a file per
    // title, and stores each with its row and e-mail, in title order. A
    // failure leaves no file of a title not yet stored and is passed on.
    void GravaPendentes(bool& resultado, TFlagsTitulo& flags);
    // Takes the file's bytes: they go into the row without another copy.
    void GravarBoletoGerado(const std::string& caminho, std::string pdf, const std::string& origem,
                            double sequencialTitulo, double valor, const std::string& justificativa,
                            const std::string& linhaDigitavel, const std::vector<std::string>& linhas,
                            const std::string& localPagamento, const std::vector<std::string>& mensagem);
    std::string ObterEmailsEntidade(double idEntidade);

    int FEnviaBoletoApenasSeNaoExistir = 0;
    std::string Metodo_Faturamento;
    std::string Calculo_Mora;
    std::string Calculo_Multa;
    std::string RamoAtividade;
    double Seq_Titulo = 0;
    double Codigo_Banco = 0;
    std::string NumeroBoletoTitulo;
    TFlagsObservacao flags_;
    std::string CaminhoExe;
    std::unique_ptr<cb::TcbTitulo> cbBoleto_;
    bool avulsa_ = false;
    // The run's slips laid out and not yet written, and the pages of those
    // written, which the merged file takes from the document they were drawn
    // into.
    struct TLote;
    std::unique_ptr<TLote> lote_;
    std::string arquivoUnido_;
    std::string erroUniao_;
    std::vector<double> emOutraEmissao_;
    std::vector<double> reparados_;
    std::vector<double> gravados_;
};

extern FormVar<TF_eDocImpressaoBoleto> F_eDocImpressaoBoleto;

// Refuses, naming the title, to hand out its stored slip while its claim
// row is pending: a number was drawn and its slip not stored (a run issuing
// it now, or one that died), so the stored slip carries a number that is no
// longer the title's. Every reader that shows or e-mails a stored slip asks.
void ConfereBoletoArmazenado(double titulo);

// The process-wide flag that the missing e-mail lines were logged once.
bool& LogEmailAusenteRegistrado();

} // namespace zanto::bankslip_issue
