// Splits the list's current receivable title into instalments: copies of
// the title, each with a new key, the next instalment number and its own due
// date, written together or not at all. The record screen makes it once and
// opens it from "G&erar Parcelas", for a contract's title or a standalone one.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "shell/C_Form.h"

#include "ui_U_GerarParcelasContasReceber.h"

#include <string>

namespace zanto::receivables {

class TF_GerarParcelasContasReceber : public shell::TF_Single_Form, public Ui::TF_GerarParcelasContasReceber {
    Q_DECLARE_TR_FUNCTIONS(TF_GerarParcelasContasReceber)

public:
    explicit TF_GerarParcelasContasReceber(TComponent* owner);

    // The key of the last instalment the latest run created; 0 when none.
    double v_new_sequencial = 0;
    // The number of the instalment being created.
    std::string v_numero_titulo;

    // The opener's step: the title's first due date and value; in contract
    // mode the contract's value shows beside them and the mode is "Fixo".
    void Prepara(const std::string& vencimento, double valor, TDataSource* contrato);
    bool ModoContrato() const { return contrato_ != nullptr; }

    void FormShow(TObject* Sender) override;
    void VelkorRadioGroup1Click(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void B_OKClick(TObject* Sender);

private:
    double ValorContrato() const;
    void Recusa(const std::string& texto);

    TDataSource* contrato_ = nullptr;
};

extern FormVar<TF_GerarParcelasContasReceber> F_GerarParcelasContasReceber;

} // namespace zanto::receivables
