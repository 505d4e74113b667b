// "Observação": one occurrence's observation, read-only, for the record
// screen's occurrence grid.
#pragma once

#include "shell/C_Form5.h"

#include "ui_U_Titulo_Pagar_Ocorrencia.h"

#include <string>

namespace zanto::payables {

class TF_Titulo_Pagar_Ocorrencia : public shell::TF_Single_Form5, public Ui::TF_Titulo_Pagar_Ocorrencia {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Ocorrencia)

public:
    explicit TF_Titulo_Pagar_Ocorrencia(TComponent* owner);

    void FormCreate(TObject* Sender) override;
};

// The grid click's viewer: made for the one use (no owner), the text added
// to its memo, shown modally and released.
void MostraObservacaoOcorrenciaPagar(const std::string& observacao);

} // namespace zanto::payables
