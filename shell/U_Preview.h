// TF_Preview: the report viewer window. A screen that shows a report
// creates it, calls Execute (the window is shown modally) and frees it. The
// report is laid out the first time the page box takes the focus in a show,
// which the show step gives it; paging, zoom and printing then use those
// pages.
//
// The page box (NumEdit1) drives the viewer: Enter or leaving goes to the
// page typed; Page Up/Down, Home/End, Ctrl+Home/End and the arrows page and
// scroll as in the viewer itself.
//
// Printing asks the print dialog (copies, page range) through the dialogs
// service and prints on the printer the printer factory gives (a real
// QPrinter; tests install one that writes a PDF).
#pragma once

#include "platform/report/prepared.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/form.h"
#include "shell/NumEdit.h"

#include "ui_U_Preview.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

class QPrinter;

namespace zanto::shell {

class TF_Preview : public TForm, public Ui::TF_Preview {
    Q_DECLARE_TR_FUNCTIONS(TF_Preview)

public:
    explicit TF_Preview(TComponent* owner);

    // The report has been laid out in the current show.
    bool Executed = false;
    report::TReport* Report() const { return ppViewer1->Report(); }

    // Binds the report to the viewer and shows the window modally.
    void Execute(report::TReport& report);

    void FormShow(TObject* Sender);
    void NumEdit1Enter(TObject* Sender);
    void NumEdit1Exit(TObject* Sender);
    void NumEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void VelkorComboBox1Change(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void B_ImprimeClick(TObject* Sender);
    void B_SairClick(TObject* Sender);
    void Irparapgina1Click(TObject* Sender);
    void Zoom1Click(TObject* Sender);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const std::string& status);

private:
    void VaiParaPagina();
};

extern FormVar<TF_Preview> F_Preview;

// Where printing goes; returns the previous factory (empty: the default
// printer).
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
PrinterFactory SetPrinterFactory(PrinterFactory factory);

// The print dialog (copies, page range), then the pages on the printer. The
// pages printed; 0 when the user cancelled or there is nothing to print.
int ImprimeNaImpressora(const report::TPreparedReport& pages);
int ImprimeNaImpressora(report::TReport& report);

} // namespace zanto::shell
