// One follow-up note of a receivable title ("Acompanhamento de Cobrança"):
// its text and the day of the next follow-up, on the record screen's note
// query. The record screen makes a new one at each show.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid5.h"

#include "ui_U_Acompanhamento_Titulo_Receber.h"

namespace zanto::receivables {

class TF_Acompanhamento_Titulo_Receber : public shell::TF_DetailGrid5,
                                         public Ui::TF_Acompanhamento_Titulo_Receber {
    Q_DECLARE_TR_FUNCTIONS(TF_Acompanhamento_Titulo_Receber)

public:
    explicit TF_Acompanhamento_Titulo_Receber(TComponent* owner);

    // Bound by the record screen to its note query.
    TDataSource DS_Comentario{nullptr, "DS_Comentario"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void cbProxAcompanhamentoClick(TObject* Sender);

private:
    void DataProxima(bool aberta);
};

extern FormVar<TF_Acompanhamento_Titulo_Receber> F_Acompanhamento_Titulo_Receber;

} // namespace zanto::receivables
