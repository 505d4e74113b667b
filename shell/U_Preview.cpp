/*
 * Holds the report viewer window and the printing it uses. Execute binds a report to the viewer
 * and shows the window modally. FormShow resets Executed and puts the focus on the page box, whose
 * enter handler lays the report out once per show. The page box, zoom list, paging buttons and
 * menu items then drive the viewer, and the viewer's page and status events update the page box
 * and status label. ImprimeNaImpressora asks for copies and a page range and prints on a printer
 * from the replaceable factory.
 */
#include "shell/U_Preview.h"

#include "platform/core/dialogs.h"
#include "platform/report/devices.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

#include <QPrinter>

#include <cmath>
#include <utility>

namespace zanto::shell {

ZANTO_SCREEN(TF_Preview, "U_Preview");

FormVar<TF_Preview> F_Preview;

namespace {

PrinterFactory& PrinterFactoryRef() {
    // The single factory lives here, starting empty.
    static PrinterFactory f;
    return f;
}

std::unique_ptr<QPrinter> NovaImpressora() {
    // An installed factory is used; an empty one falls back to a high-resolution default QPrinter.
    if (const PrinterFactory& f = PrinterFactoryRef()) return f();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace

PrinterFactory SetPrinterFactory(PrinterFactory factory) {
    // The new factory replaces the old, which is returned so a caller can restore it.
    return std::exchange(PrinterFactoryRef(), std::move(factory));
}

int ImprimeNaImpressora(const report::TPreparedReport& pages) {
    const int n = pages.PageCount();
    if (n == 0) return 0;
    PrintRequest request;
    request.pageNumbers = true;
    request.minPage = 1;
    request.maxPage = n;
    request.fromPage = 1;
    request.toPage = n;
    // A cancelled dialog, like an empty report, prints nothing and returns 0.
    if (!ChoosePrint(request)) return 0;
    std::unique_ptr<QPrinter> printer = NovaImpressora();
    // A factory that returns no printer also prints nothing.
    if (!printer) return 0;
    printer->setCopyCount(request.copies < 1 ? 1 : request.copies);
    const int from = request.fromPage < 1 ? 1 : request.fromPage;
    // Values out of range fall back to the full span. Example: 10 pages with 3 to 0 from the
    // dialog prints 3 to 10.
    const int to = request.toPage < 1 || request.toPage > n ? n : request.toPage;
    // The range is set on the printer only for a real subset, so a full-range print leaves the
    // printer's own range untouched.
    if (from > 1 || to < n) printer->setFromTo(from, to);
    return report::Print(pages, *printer);
}

int ImprimeNaImpressora(report::TReport& report) {
    const auto pages = report.Prepare();
    // A report that fails to prepare yields no pages and returns 0.
    return pages ? ImprimeNaImpressora(*pages) : 0;
}

TF_Preview::TF_Preview(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_Preview>(this);
    SetWindowState(wsMaximized);
    Position = poScreenCenter;
    NumEdit1->SetDecimals(0);
    NumEdit1->SetAlignment(taCenter);
    VelkorComboBox1->SetStyle(csDropDownList);
    ppViewer1->SetZoomMode(report::TZoomMode::PageWidth);
    ppViewer1->OnPageChange = [this](int page) { ppViewer1PageChange(page); };
    ppViewer1->OnStatusChange = [this](const std::string& s) { ppViewer1StatusChange(s); };

    OnShow = Handler(&TF_Preview::FormShow);
    NumEdit1->OnEnter = Handler(&TF_Preview::NumEdit1Enter);
    NumEdit1->OnExit = Handler(&TF_Preview::NumEdit1Exit);
    NumEdit1->OnKeyDown = Handler(&TF_Preview::NumEdit1KeyDown);
    VelkorComboBox1->OnChange = Handler(&TF_Preview::VelkorComboBox1Change);
    SpeedButton3->OnClick = Handler(&TF_Preview::SpeedButton3Click);
    SpeedButton4->OnClick = Handler(&TF_Preview::SpeedButton4Click);
    SpeedButton5->OnClick = Handler(&TF_Preview::SpeedButton5Click);
    SpeedButton6->OnClick = Handler(&TF_Preview::SpeedButton6Click);
    B_Imprime->OnClick = Handler(&TF_Preview::B_ImprimeClick);
    B_Sair->OnClick = Handler(&TF_Preview::B_SairClick);
    Item(Imprime1)->OnClick = ClickOf(B_Imprime);
    Item(Irparapgina1)->OnClick = Handler(&TF_Preview::Irparapgina1Click);
    Item(Zoom1)->OnClick = Handler(&TF_Preview::Zoom1Click);
    Item(Sair1)->OnClick = ClickOf(B_Sair);
}

void TF_Preview::Execute(report::TReport& report) {
    ppViewer1->SetReport(&report);
    ShowModal();
}

void TF_Preview::FormShow(TObject*) {
    // Clearing the flag makes the report be laid out anew on each show.
    Executed = false;
    VelkorComboBox1->SetItemIndex(0);
    ppViewer1->SetZoomMode(report::TZoomMode::PageWidth);
    // Still the active control from the last show: it is entered anew.
    if (ActiveControl() == NumEdit1)
        NumEdit1Enter(NumEdit1);
    else
        SetActiveControl(NumEdit1);
}

void TF_Preview::NumEdit1Enter(TObject*) {
    // Layout happens once per show; later entries to the page box do not regenerate.
    if (Executed) return;
    Executed = true;
    if (ppViewer1->Report()) ppViewer1->Generate();
}

void TF_Preview::VaiParaPagina() {
    // Going to a page is skipped until the report has been laid out; a fractional entry is
    // truncated.
    if (ppViewer1->PageCount() == 0) return;
    ppViewer1->GotoPage(static_cast<int>(std::trunc(NumEdit1->Value())));
}

void TF_Preview::NumEdit1Exit(TObject*) { VaiParaPagina(); }

void TF_Preview::NumEdit1KeyDown(TObject*, Word& Key, TShiftState Shift) {
    switch (Key) {
    case VK_RETURN:
        VaiParaPagina();
        // Enter is consumed so it does not reach the form.
        Key = 0;
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
        Qt::KeyboardModifiers mods;
        if (Shift & ssCtrl) mods |= Qt::ControlModifier;
        if (Shift & ssShift) mods |= Qt::ShiftModifier;
        // Only the paging and scrolling keys reach the viewer, with Ctrl and Shift carried over,
        // and the key is consumed only when the viewer used it.
        if (ppViewer1->HandleKey(QtKey(Key), mods)) Key = 0;
        break;
    }
    default:
        break;
    }
}

void TF_Preview::VelkorComboBox1Change(TObject*) {
    static const int percent[] = {10, 25, 50, 75, 100, 150};
    const int i = VelkorComboBox1->ItemIndex();
    // Entries 0 and 1 are fit modes, 2 is 100%, and 3 to 8 index the percent table; for example 5
    // gives 50%. The focus then goes back to the page box.
    if (i == 0)
        ppViewer1->SetZoomMode(report::TZoomMode::PageWidth);
    else if (i == 1)
        ppViewer1->SetZoomMode(report::TZoomMode::WholePage);
    else if (i == 2)
        ppViewer1->SetZoomPercent(100);
    else if (i >= 3 && i <= 8)
        ppViewer1->SetZoomPercent(percent[i - 3]);
    SetActiveControl(NumEdit1);
}

void TF_Preview::SpeedButton3Click(TObject*) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(TObject*) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(TObject*) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(TObject*) { ppViewer1->LastPage(); }

void TF_Preview::B_ImprimeClick(TObject*) {
    // Printing before any layout generates the pages first and marks Executed, so entering the
    // page box later does not lay the report out again.
    if (!ppViewer1->Pages()) {
        if (!ppViewer1->Report()) return;
        ppViewer1->Generate();
        Executed = true;
    }
    if (const auto& pages = ppViewer1->Pages()) ImprimeNaImpressora(*pages);
}

void TF_Preview::B_SairClick(TObject*) { Close(); }

void TF_Preview::Irparapgina1Click(TObject*) { SetActiveControl(NumEdit1); }

void TF_Preview::Zoom1Click(TObject*) { SetActiveControl(VelkorComboBox1); }

// Keeps the page box showing the viewer's current page after paging by button or key.
void TF_Preview::ppViewer1PageChange(int page) { NumEdit1->SetValue(page); }

void TF_Preview::ppViewer1StatusChange(const std::string& status) { L_Status->SetCaption(status); }

} // namespace zanto::shell
