// TF_Titulo_Receber_Novo_Detalhe_Boleto ("Impressão Boleto"): issues, shows,
// prints and e-mails the boleto of one receivable title. The clerk gives the
// base date, a justification and the value the boleto carries; the title's
// account routes the issue: "PM" and "PA" to the boleto web service, any
// other to the slip engine, which the dialog owns while it lives.
//
// Batch-driven (ImpressaoBoletoPelaTelaTituloReceber) errors are recorded
// against the title instead of stopping the clerk. The receivables screens
// that open it hand it, while they exist, what it writes back to them
// (TTelasTitulo); a dialog opened by no screen writes nothing back.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/query.h"
#include "shell/C_Print_Form5.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <functional>
#include <string>
#include <vector>

namespace zanto::bankslip_issue {

class TF_eDocImpressaoBoleto;

// The clerk's choices, which a batch reuses for its later titles.
struct TEscolhaImpressaoBoleto {
    std::string imprimeVisualiza; // "V" or "I"
    TDateTime dataBase{};
    std::string justificativa;
    int valorDocumento = 0;
};

struct TTelasTitulo {
    std::function<void(const TEscolhaImpressaoBoleto&)> GuardaEscolha;
    std::function<void(const std::string&)> InsereInconsistencia;
    std::function<void(bool)> ErroHomologacao;
    std::function<void()> ReabreBoletos;
};

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public shell::TF_Print_Form5,
                                              public Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo_Detalhe_Boleto)

public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(TComponent* owner);

    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    TTelasTitulo Telas;

    TQuery qryParametrosFinanceiro{"Data_Base", "qryParametrosFinanceiro"};
    TQuery Q_ParametrosPlugBoleto{"Data_Base", "Q_ParametrosPlugBoleto"};
    TQuery Q_Obs_Banco{"Data_Base", "Q_Obs_Banco"};
    TQuery Q_SolicitaPlugBoleto{"Data_Base", "Q_SolicitaPlugBoleto"};

    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    // true locks the base date and the value option (and makes the date
    // read-only, so the issue asks for neither date nor justification).
    void habilitaOpcaoValorDocumento(bool habilitar);
    // true unlocks date, value option and justification; false locks them.
    void HabilitaDesabilitaComponentes(bool habilitar);

    // The tool-bar's buttons left to right: with or without B_Envia.
    static std::vector<std::string> OrdemBotoes(bool envia);

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_VisualizaClick(TObject* Sender) override;
    void B_ImprimeClick(TObject* Sender) override;
    void B_EnviaClick(TObject* Sender);
    void rdgValorDocumentoClick(TObject* Sender);
    // For "Valor Atualizado": the base date may not come before the title's
    // original due date (or today, when that lies in the past).
    void ValidaDataBase();

private:
    void Emite(bool visualiza);
    void Emitiu(bool resultado);
    bool ConfereEntradas(bool sempre, const std::string& textoJustificativa);
    std::string TipoRemessaTitulo();
    TDateTime VencimentoOriginal();
    void GeraNossoNumeroSeFalta();
    // The web route's draw, registration, rendering and storing under the
    // engine's claim; the value the stored slip carries is the one the
    // service holds. False when the registration was answered and not stored.
    bool EmitePeloServico(const std::string& justificativa);
    // The claim's mark of a registration answered and not stored.
    void MarcaRegistroPendente(bool pendente);
    double ValorRegistrado(bool registradoAntes, double valorDaOpcao);
    void Fecha(bool visualiza);
    void OrdenaBotoes(bool envia);

    bool NovoBoletoGerado = false;
    double SequencialTitulo = 0;
    TF_eDocImpressaoBoleto* motor_ = nullptr;
    std::string FSQLPlugBoleto;
    double valorBoleto_ = 0;
    // habilitaOpcaoValorDocumento(true): the date is locked, not left empty.
    bool valorTravado_ = false;
};

extern FormVar<TF_Titulo_Receber_Novo_Detalhe_Boleto> F_Titulo_Receber_Novo_Detalhe_Boleto;

} // namespace zanto::bankslip_issue
