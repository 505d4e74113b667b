// TF_Rel_DivergenciaHomologacao: the report of the session's homologation
// divergences (one row per field that changed, by account and species), on
// Letter paper, previewed in TF_Preview.
#pragma once

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/component.h"

#include <string>

namespace zanto::bankslip_issue {

class TF_Rel_DivergenciaHomologacao : public TComponent {
public:
    explicit TF_Rel_DivergenciaHomologacao(TComponent* owner = nullptr);

    TQuery Q_DivergenciaHomologacaoBoleto{"Data_Base", "Q_DivergenciaHomologacaoBoleto"};
    report::TReport rpDivergencia;
    report::TRImage* imgLogo = nullptr;
    report::TRLabel* lblTitulo = nullptr;
    report::TRLabel* lblUsuario = nullptr;

    // Opens the query, lays the report out and previews it modally; the
    // query is closed afterwards, also on error.
    void Pr_ImprimeDivergenciaHomologacao();
    // The same without the preview: the opened report, for a device.
    void Prepara();
    void Fecha() { Q_DivergenciaHomologacaoBoleto.Close(); }

private:
    bool logoCarregado_ = false;
};

} // namespace zanto::bankslip_issue
