// "Gerar Parcelas Contas Pagar": turns the payable list's current title into
// a series of instalments, copies of the title with the next numbers, their
// due dates by one of three rules, the last copy taking what is left of the
// contract or of the purchase invoice, and the title's cost rows split to
// each copy's value. The whole series is written in one frame: every number
// is checked first, and a failure anywhere leaves no copy.
//
// The record screen makes one (owner: the application) and shows it from
// "G&erar Parcelas" through MostraGerarParcelasContasPagar.
#pragma once

#include "platform/core/datetime.h"
#include "shell/C_Form.h"

#include "ui_U_GerarParcelasContasPagar.h"

#include <string>

namespace zanto::payables {

class TF_GerarParcelasContasPagar : public shell::TF_Single_Form, public Ui::TF_GerarParcelasContasPagar {
    Q_DECLARE_TR_FUNCTIONS(TF_GerarParcelasContasPagar)

public:
    explicit TF_GerarParcelasContasPagar(TComponent* owner);

    // The number of the last copy.
    std::string v_numero_titulo;
    // The key of the last copy of the latest run; 0 at every show and when a
    // run wrote nothing.
    double v_new_sequencial = 0;

    // The opener's fill: the count text, the value, the base date, the
    // contract labels (contract mode) and the rule ("Data Fixa" in contract
    // mode, "Projeção Dias" otherwise).
    void Prepara(const std::string& quantidade, double valor, TDateTime vencimento, bool contrato);
    bool ModoContrato() const;

    void FormShow(TObject* Sender) override;
    void RadioGroup1Click(TObject* Sender);
    void cxRadioGroup1Click(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void EditEmpresaLocalExit(TObject* Sender);
    void B_OKClick(TObject* Sender);

    // The copy's cost rows, split to its value W from the source's.
    void CopiaCustoParcela(double W, double K, double S);

private:
    void RecusaParcelas(const std::string& texto, TWinControl* foco);
    TDateTime DiaFixo(TDateTime base, int parcela);
    TDateTime vencimento_ = TDateTime(0);
};

// "G&erar Parcelas" of the record screen, after its own checks and save: the
// dialog filled from the payable list's current row (F_Titulo_Pagar; in
// contract mode its v_ValorContrato) and shown modally. Gives the key of the
// last copy made, 0 when none.
double MostraGerarParcelasContasPagar(TF_GerarParcelasContasPagar& dialogo);

extern FormVar<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;

} // namespace zanto::payables
