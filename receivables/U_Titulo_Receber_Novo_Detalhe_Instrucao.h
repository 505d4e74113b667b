// One collection instruction of a receivable title: its kind, date,
// complement and observation, edited in the record screen's instruction
// query. A new instruction is appended; an existing one changes only its
// observation. The opener sets the commit hook that reads the title again.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

namespace zanto::receivables {

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public shell::TF_DetailGrid2,
                                                 public Ui::TF_Titulo_Receber_Novo_Detalhe_Instrucao {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo_Detalhe_Instrucao)

public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(TComponent* owner);

    // Bound by the record screen to its instruction query.
    TDataSource DSQ_Instrucao_Titulo{nullptr, "DSQ_Instrucao_Titulo"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void Novo() override;
    void DBEdit1Exit(TObject* Sender);
};

extern FormVar<TF_Titulo_Receber_Novo_Detalhe_Instrucao> F_Titulo_Receber_Novo_Detalhe_Instrucao;

} // namespace zanto::receivables
