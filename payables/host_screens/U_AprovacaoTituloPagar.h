// The host's payables approval screen, as host and plug-in share it: the
// approval detail of a goods return (U_AprovacaoTituloPagarDetalhe) reads
// these members in place, on the screen the host hands it.
//
// Only what the detail reads is declared here; the host fills it
// (host_aprovacao.h), tests fill the double
// (testing/U_AprovacaoTituloPagar_Duble.h). Header-only, so both sides
// compile the same layout and neither links the other's code.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <QTimer>

namespace zanto::payables {

class TF_AprovacaoTituloPagar : public TForm {
public:
    explicit TF_AprovacaoTituloPagar(TComponent* owner = nullptr) : TForm(owner) {
        SetCaption("Aprovação de Títulos a Pagar");
        Timer1.setInterval(60000);
    }

    // The payable title being approved, in its current row (CODIGO_EMPRESA:
    // the company the receivable title is read in).
    TQuery Q_TituloPagar{"Data_Base", "Q_TituloPagar"};
    TDataSource DS_TituloPagar{&Q_TituloPagar, "DS_TituloPagar"};
    // The goods return behind it, in its current row
    // (SEQUENCIAL_TITULO_RECEBER: the returned sale's receivable title).
    TQuery Q_Devolucao{"Data_Base", "Q_Devolucao"};
    TDataSource DS_Devolucao{&Q_Devolucao, "DS_Devolucao"};
    // The screen's refresh: the host stops it while a detail is open, the
    // detail's receivable-title view starts it again when it closes.
    QTimer Timer1;
};

} // namespace zanto::payables
