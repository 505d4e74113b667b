// The promissory notes of the receivable titles under key 0 of
// ZANTO.CLAUSULA_IN: one note per title, with the due date and the amount in
// Portuguese words on two lines each, filled with " *" to the label's width,
// and under each note the settled titles it refers to. The caller fills key
// 0, creates the report, reopens Q_Relatorio and previews it (or prints it
// through the engine's devices).
//
// Page 210.1 x 137.6 mm, margins 10 mm, the frame's page header and footer off.
#pragma once

#include "platform/db/query.h"
#include "shell/U_Relatorio_Default.h"

namespace zanto::settlement {

class TF_RRelatorioNotaPromissoria : public shell::TF_Relatorio_Default {
public:
    explicit TF_RRelatorioNotaPromissoria(TComponent* owner = nullptr);

    TQuery Q_Relatorio{"Data_Base", "Q_Relatorio"};
    TQuery Q_Titulos{"Data_Base", "Q_Titulos"};

    report::TRBand* DetailBand1;
    report::TRLabel* QRLabel_Data1;
    report::TRLabel* QRLabel_Data2;
    report::TRLabel* QRLabel_Valor1;
    report::TRLabel* QRLabel_Valor2;
    report::TRBand* SubDetail1;
    report::TRLabel* QRLabel_Referente;

private:
    void DetailBeforePrint(report::TRBand& band, bool& print);
    report::TRLabel& Rotulo(report::TRBand& b, const std::string& texto, double left, double top,
                            double width, double size = 9, bool bold = false);
    report::TRDBText& Campo(report::TRBand& b, const char* campo, double left, double top, double width,
                            double size = 9, bool bold = false);
};

} // namespace zanto::settlement
