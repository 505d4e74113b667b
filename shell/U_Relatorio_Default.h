// TF_Relatorio_Default: the A4 portrait frame of the system's reports. Its
// page header holds the company logo at the left, the title at the right
// ("Título do Relatório" until the report sets it) and a line; its page footer
// the system's name, the print date and time and the page number. Reports
// are built on it (the listings add their columns at run time, the
// promissory note lays out its own detail) and shown with Preview or written
// out through the engine's devices (platform/report/devices.h).
//
// Coordinates are screen pixels of 1/96 inch, as the listings place their
// columns. The logo is read once per report instance, when it first prints.
#pragma once

#include "platform/report/report.h"
#include "platform/ui/component.h"

#include <functional>
#include <optional>
#include <vector>

namespace zanto::shell {

class TF_Relatorio_Default : public TComponent {
public:
    explicit TF_Relatorio_Default(TComponent* owner = nullptr);

    report::TReport QuickRep1;

    // Page header.
    report::TRBand* QRBand2;
    report::TRImage* QRImage1;
    report::TRLabel* QRLabel1;
    report::TRShape* QRShape1;
    // Page footer.
    report::TRBand* QRBand4;
    report::TRShape* QRShape2;
    report::TRLabel* QRLabel4;
    report::TRLabel* QRLabel5;
    report::TRSysData* QRSysData1;
    report::TRLabel* QRLabel6;
    report::TRSysData* QRSysData2;

    // Puts the company logo into QRImage1 once (its Tag tells); a missing or
    // broken logo leaves the frame's own picture.
    void CarregaLogotipo();
    // Where the logo comes from (LogotipoEmpresa).
    std::function<std::optional<std::vector<unsigned char>>()> FonteLogotipo;

    // Shows the report in the report viewer (TF_Preview), modally.
    void Preview();

protected:
    void QuickRep1BeforePrint(report::TReport& Sender, bool& PrintReport);
};

} // namespace zanto::shell
