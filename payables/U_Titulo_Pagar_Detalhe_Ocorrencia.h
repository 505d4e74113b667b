// "Detalhes Ocorrências": records a new occurrence of a payable title on the
// record screen's occurrence list: the server's day, the kind (only the
// kinds the user may use), the complement the kind asks for (a date, a text
// starting from a field of the title, or none: ".") and an observation.
// Occurrences are added and deleted, never changed.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include <functional>
#include <string>

namespace zanto::payables {

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public shell::TF_DetailGrid2,
                                           public Ui::TF_Titulo_Pagar_Detalhe_Ocorrencia {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Detalhe_Ocorrencia)

public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent* owner);

    // Follows the entry's query (the record screen's Q_HistoricoOcorrencia).
    TDataSource DS_HistoricoOcorrencia{nullptr, "DS_HistoricoOcorrencia"};

    // The checks before the row is stored, then the base save.
    void Grava() override;
    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void DBEdit1Exit(TObject* Sender);
    void VelkorMaskEdit1Change(TObject* Sender);

private:
    std::string mascara_; // the complement's picture, as the kinds write it
};

// The check before an occurrence is stored: the kind the user's, then the
// complement (ConfereComplemento); each refusal its message, the kind edit
// of the dialog focused when it can be, a silent abort.
void ConfereOcorrenciaTituloPagar(TDataSet& ocorrencia);

// The record screen's "Exclui" before it asks: the user's employee right
// and the kind's right, then the logistics link; each refusal its message
// and a silent abort.
void ConferePermissaoExclusaoOcorrencia(TDataSet& ocorrencia);

// The occurrence list of a payable title as the record screen holds it: `q`
// and `upd` given the statements, cached updates, a new row's key, title
// (`titulo`), user, day and moment, and the delete check (the "(CVF)" rule,
// the title-updating kinds newest first) before each deletion. Not opened.
void PreparaOcorrenciasTituloPagar(TQuery& q, TUpdateSQL& upd, std::function<Variant()> titulo);

extern FormVar<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;

} // namespace zanto::payables
