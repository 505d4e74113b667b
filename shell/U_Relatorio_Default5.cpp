/*
 * Derives the default frame, prefixes the footer name with a blank, and also loads the logo when
 * the page header band prints.
 */
#include "shell/U_Relatorio_Default5.h"

namespace zanto::shell {

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* owner) : TF_Relatorio_Default(owner) {
    QRLabel4->Caption = " ZANTO - Sistemas Corporativos";
    QRBand2->BeforePrint = [this](report::TRBand& band, bool& print) { QRBand2BeforePrint(band, print); };
}

void TF_Relatorio_Default5::QRBand2BeforePrint(report::TRBand&, bool&) { CarregaLogotipo(); }

} // namespace zanto::shell
