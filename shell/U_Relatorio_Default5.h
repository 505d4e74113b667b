// TF_Relatorio_Default5: the second report frame, as TF_Relatorio_Default
// with the system's name set off by a blank and the logo also loaded by the
// page header itself, for reports whose own before-print step is replaced.
#pragma once

#include "shell/U_Relatorio_Default.h"

namespace zanto::shell {

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
    explicit TF_Relatorio_Default5(TComponent* owner = nullptr);

protected:
    void QRBand2BeforePrint(report::TRBand& Sender, bool& PrintBand);
};

} // namespace zanto::shell
