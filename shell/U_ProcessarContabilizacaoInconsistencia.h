// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies
// the online accounting found, listed for the user by the error display
// (U_Erro) on its accounting path. Created per use and released at the end
// of that path; it lists only the rows of its own database session.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "shell/C_Form5.h"

#include "ui_U_ProcessarContabilizacaoInconsistencia.h"

#include <string>

namespace zanto::shell {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5,
                                                 public Ui::TF_ProcessarContabilizacaoInconsistencia {
    Q_DECLARE_TR_FUNCTIONS(TF_ProcessarContabilizacaoInconsistencia)

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner);

    TQuery Q_Inconsistencia{"Data_Base", "Q_Inconsistencia"};
    TDataSource DS_Inconsistencia{&Q_Inconsistencia, "DS_Inconsistencia"};

    // The company and the period the report's header prints.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    // The same rows on paper, with the whole error text of each.
    report::TReport Relatorio;
    report::TRLabel* pplbEmpresa;
    report::TRLabel* pplbPeriodo;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    // Prints the report on the printer (the print dialog first).
    void B_ImprimeClick(TObject* Sender);
    void RelatorioBeforePrint(report::TReport& Sender, bool& PrintReport);

private:
    void MontaRelatorio();
};

extern FormVar<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace zanto::shell
