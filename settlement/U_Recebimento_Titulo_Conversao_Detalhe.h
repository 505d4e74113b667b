// The record screen of one new title of a conversion, over the conversion
// dialog's destination titles: its companies, species, agent, commitment,
// collection species, bank and currency with their lookups and names, its
// dates and amounts. Each save commits the title at once; the dialog's
// Cancela deletes the titles saved again.
#pragma once

#include "platform/db/data_source.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Recebimento_Titulo_Conversao_Detalhe.h"

namespace zanto::settlement {

class TF_Recebimento_Titulo_Conversao_Detalhe : public shell::TF_DetailGrid2,
                                                public Ui::TF_Recebimento_Titulo_Conversao_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Recebimento_Titulo_Conversao_Detalhe)

public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(TComponent* owner);

    TDataSource DS_Titulo{nullptr, "DS_Titulo"};
    // "plano_contas_unificado", read at each show.
    int plano_contas_unificado = 0;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;

private:
    void NomeEmpresa();
    void NomeBanco();
    void Moeda();
    void VencimentoOriginalExit();
    void DescontoEnter();
    void DataDescontoEnter();
};

extern FormVar<TF_Recebimento_Titulo_Conversao_Detalhe> F_Recebimento_Titulo_Conversao_Detalhe;

} // namespace zanto::settlement
