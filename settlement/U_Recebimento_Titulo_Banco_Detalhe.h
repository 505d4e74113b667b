// The per-title receipt detail: one work row of the settlement screen (or,
// for an account change, one settled receipt under the work row's names),
// its gross or net value, two additions and two discounts with their
// accounting accounts, date and remark. Tag tells the opener the outcome:
// 1 after Grava, 0 after Sair.
//
// In goods-return mode the prepared values are shown read-only and Grava
// saves nothing, so nothing typed is thrown away while Grava confirms; an
// account change of a settled receipt posts inside the wizard's transaction,
// which stays open.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/db_controls.h"
#include "settlement/Recebimento_Regras.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Recebimento_Titulo_Banco_Detalhe.h"

namespace zanto::settlement {

class TF_Recebimento_Titulo_Banco_Detalhe : public shell::TF_DetailGrid2,
                                            public Ui::TF_Recebimento_Titulo_Banco_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Recebimento_Titulo_Banco_Detalhe)

public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(TComponent* owner);

    // Bound to the settlement screen's work rows.
    TDataSource DS_Recebimento{nullptr, "DS_Recebimento"};

    // Set by the opener: the date may be changed; only the accounts may be.
    bool DataHabilitada = false;
    bool SoContas = false;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_GravaClick(TObject* Sender) override;
    void B_SairClick(TObject* Sender) override;

    ValorDigitado Digitado() const {
        return RadioLiquido->Checked() ? ValorDigitado::Liquido : ValorDigitado::Bruto;
    }
    // The value rule on the row in edit.
    void AplicaRegra();
    void DescricaoConta(TDBEdit* edit, TLabel* label);

private:
    void RadioClick();
    bool ModoDevolucao() const;
};

extern FormVar<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;

} // namespace zanto::settlement
