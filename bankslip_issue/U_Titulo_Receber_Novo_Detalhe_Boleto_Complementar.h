// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar ("Título a Receber
// Detalhe - Boleto Complementar"): makes, for a receivable title whose
// boleto no longer fits, a complementary ("C") or substitute ("S") title for
// what is still due, with its own boleto. The clerk confirms the proposed
// number, due date, commitment, collection species, bank and account; the
// database makes the title (or undoes it) and computes its value; the screen
// then shows it and issues or prints its boleto.
//
// The source title is the receivable record screen's row, which the opener
// hands over with the settings of that screen the checks read
// (TOrigemComplementar).
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Consult_Form5.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <functional>
#include <string>
#include <vector>

namespace zanto::bankslip_issue {

struct TOrigemComplementar {
    // The source title's row (the list's current row, with its descriptions
    // and open and updated values).
    TDataSet* titulo = nullptr;
    int planoContasUnificado = 0;
    int utilizaEmpresaLocal = 0;
    // The record screen's check of the commitment under the unified chart.
    std::function<void(const Variant&)> verificaContaContabil;
    // DESCONTO_ABATIMENTO_BOLETO of the company's sales parameters, read anew.
    std::function<bool()> descontoAbatimentoBoleto;
};

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar
    : public shell::TF_Consult_Form5,
      public Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar)

public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(TComponent* owner);

    std::string v_origem_processo = "C";
    TOrigemComplementar Origem;

    TQuery Q_NumeroTitulo{"Data_Base", "Q_NumeroTitulo"};
    TQuery Q_LocalizaTitulo{"Data_Base", "Q_LocalizaTitulo"};
    TQuery Q_TituloReceberGerado{"Data_Base", "Q_TituloReceberGerado"};
    TDataSource DS_TituloReceberGerado{&Q_TituloReceberGerado, "DS_TituloReceberGerado"};
    TQuery Q_VerificaBoleto{"Data_Base", "Q_VerificaBoleto"};

    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action);
    void B_GravarClick(TObject* Sender);
    void b_imprimeClick(TObject* Sender);
    void b_detalheClick(TObject* Sender);
    void cxRadioGroupValorClick(TObject* Sender);
    void edtContaContabilExit(TObject* Sender);
    void edtEspecieCobrancaExit(TObject* Sender);
    void edtBancoEnter(TObject* Sender);
    void edtBancoExit(TObject* Sender);
    void edtContaCorrenteExit(TObject* Sender);
    void btnContaCorrenteClick(TObject* Sender);

    // The TIPO_REMESSA of the title's own account.
    std::string TipoParametrizacao(double titulo);
    // The bank's accounts in the field's bank; Null when cancelled.
    Variant pesquisaContaCorrente(int colunaRetorno);
    void fechaQueriesPlugBoleto();

    // The title made in this visit (the first one shown), 0 when none.
    double TituloGerado() const;

private:
    TDataSet& Fonte() const;
    double Chave() const;
    std::string ProximoNumeroTitulo();
    void LimpaContaCorrente();
    void MostraValor();
    void Estado(bool gerado);
    void Gera();
    void Desfaz();
    // Accounts of the bank with the number, under the company restriction;
    // their keys in `chaves` when given.
    int ContasDoNumero(double banco, const std::string& numero, std::vector<double>* chaves = nullptr);

    double v_sequencial_conta_corrente = 0;
    std::string v_numero_titulo;
    double NewCodBanco = 0;
    double OldCodBanco = 0;
};

extern FormVar<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

} // namespace zanto::bankslip_issue
