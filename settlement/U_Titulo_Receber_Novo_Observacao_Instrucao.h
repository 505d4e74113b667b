// The observation of a receivable title's collection instruction, read-only:
// the opener binds the memo to its instruction rows and shows it modally.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/db_controls.h"
#include "shell/C_Filter.h"

#include "ui_U_Titulo_Receber_Novo_Observacao_Instrucao.h"

namespace zanto::settlement {

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public shell::TFilter,
                                                    public Ui::TF_Titulo_Receber_Novo_Observacao_Instrucao {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo_Observacao_Instrucao)

public:
    explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(TComponent* owner);

    void FormShow(TObject* Sender) override;
};

extern FormVar<TF_Titulo_Receber_Novo_Observacao_Instrucao> F_Titulo_Receber_Novo_Observacao_Instrucao;

// Creates the dialog through the application object on `instrucoes`'s
// current row, shows it modally and releases it.
void MostraObservacaoInstrucao(TDataSource& instrucoes);

} // namespace zanto::settlement
