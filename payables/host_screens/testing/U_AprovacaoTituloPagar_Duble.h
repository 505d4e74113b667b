// The payables approval screen as tests hand it to the approval detail: a
// payable title's company and a goods return's receivable title, each the
// one row of its data set, and the timer stopped as the host stops it
// before opening a detail. Header-only, tests only.
#pragma once

#include "payables/host_screens/U_AprovacaoTituloPagar.h"

#include <string>

namespace zanto::payables::testing {

class TF_AprovacaoTituloPagar_Duble : public TF_AprovacaoTituloPagar {
public:
    TF_AprovacaoTituloPagar_Duble(double empresa, double tituloReceber) {
        Q_TituloPagar.SQL.SetText("SELECT CAST(:EMPRESA AS NUMBER) CODIGO_EMPRESA FROM DUAL");
        Q_TituloPagar.ParamByName("EMPRESA").SetValue(empresa);
        Q_TituloPagar.Open();
        Q_Devolucao.SQL.SetText("SELECT CAST(:TITULO AS NUMBER) SEQUENCIAL_TITULO_RECEBER FROM DUAL");
        Q_Devolucao.ParamByName("TITULO").SetValue(tituloReceber);
        Q_Devolucao.Open();
        Timer1.stop();
    }
};

} // namespace zanto::payables::testing
