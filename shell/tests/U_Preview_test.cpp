// The report viewer window over a listing of several pages: the page box
// and its keys, the navigation buttons, the zoom list, the menu shortcuts,
// a new layout per show, and printing through the print dialog (scripted)
// onto a printer that writes a PDF.
#include "T_DemoFixture.h"

#include "ReportTestUtil.h"

#include "platform/core/clock.h"
#include "platform/report/devices.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/translation.h"
#include "shell/U_Listagem.h"
#include "shell/U_Preview.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace zanto::shell {
namespace {

using report_test::PdfPages;
using report_test::PdfText;
using report_test::TempDir;
using testing::FormDriver;
using testing::ScriptedResponder;

// A print dialog answered with a page range as well.
class PrintRange : public ScriptedResponder {
public:
    using ScriptedResponder::Print;
    // from 0 keeps the scripted answer as it is; a nonzero from replaces the chosen pages with
    // from..to, but only when the scripted answer accepts.
    int from = 0, to = 0;
    PrintRequest seen;
    // The request is copied before the scripted answer changes it, so seen holds what the window
    // offered: the page-number choice and its page bounds.
    bool Print(PrintRequest& request) override {
        seen = request;
        const bool ok = ScriptedResponder::Print(request);
        if (ok && from) {
            request.fromPage = from;
            request.toPage = to;
        }
        return ok;
    }
};

class Preview : public DemoDb {
protected:
    void SetUp() override {
        DemoDb::SetUp();
        // Two hundred extra banks make the listing span several pages; with the demo rows the
        // viewer counts four.
        for (int i = 1000; i < 1200; ++i)
            Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (" + std::to_string(i) +
                 ", 'Banco " + std::to_string(i) + "')");
        listagem.CriaRelatorio(*Lista().DBGrid1);
        listagem.QRLabel1->Caption = "Listagem Bancos";
        // Each printer the window asks for is counted and writes a PDF into the temporary
        // directory, so printing is checked from the file; the factory it replaces is kept for
        // TearDown.
        previousPrinter = SetPrinterFactory([this] {
            ++printers;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(QString::fromStdString(printed));
            return p;
        });
        form = Create<TF_Preview>(nullptr);
    }
    void TearDown() override {
        form->Free();
        SetPrinterFactory(previousPrinter);
        DemoDb::TearDown();
    }
    // Shows the listing and drives the window while it is open; `then`
    // scripts the dialogs the drive will meet.
    void Mostra(ScriptedResponder& dialogs, std::function<int(TF_Preview&, FormDriver&)> drive,
                std::function<void()> then = {}) {
        // The modal script is registered before Execute opens the window, and then runs before
        // Execute too, so every dialog the drive meets is already scripted.
        dialogs.Modal<TF_Preview>([drive](TF_Preview& p) {
            FormDriver d(p);
            return drive(p, d);
        });
        if (then) then();
        form->Execute(listagem.QuickRep1);
    }

    TF_Listagem listagem;
    TF_Preview* form = nullptr;
    TempDir tmp;
    // printed is built from tmp, declared just above and so constructed first; swapping these two
    // members would read an unbuilt directory.
    std::string printed = tmp.File("impresso.pdf");
    int printers = 0;
    PrinterFactory previousPrinter;
};

TEST_F(Preview, ThePageBoxGoesToThePageTypedAndFollowsTheViewer) {
    ScriptedResponder dialogs;
    Mostra(dialogs, [](TF_Preview& p, FormDriver& d) {
        report::TReportViewer& v = *p.ppViewer1;
        EXPECT_EQ(v.PageCount(), 4);
        p.resize(1000, 700);
        zanto::testing::Foto(p, "preview");
        // Typing 3 and Enter jumps to page 3, and the status label shows "Página 3 de 4".
        d.Type("NumEdit1", "3");
        d.Key(VK_RETURN);
        EXPECT_EQ(v.CurrentPage(), 3);
        EXPECT_EQ(p.L_Status->Caption(), "Página 3 de 4");
        // Ctrl+End and Ctrl+Home jump to the last and first page, and the box follows the viewer
        // both as value and as text.
        d.Key(VK_END, ssCtrl);
        EXPECT_EQ(v.CurrentPage(), 4);
        EXPECT_EQ(p.NumEdit1->Value(), 4);
        d.Key(VK_HOME, ssCtrl);
        EXPECT_EQ(v.CurrentPage(), 1);
        EXPECT_EQ(p.NumEdit1->Text(), "1");
        // Leaving the box goes to its page too; beyond the last, the last.
        d.Type("NumEdit1", "2");
        // Moving focus away from the box goes to the page typed; 99 is beyond the last page, so
        // Enter lands on page 4.
        d.Focus("VelkorComboBox1");
        EXPECT_EQ(v.CurrentPage(), 2);
        d.Type("NumEdit1", "99");
        d.Key(VK_RETURN);
        EXPECT_EQ(v.CurrentPage(), 4);
        return mrOk;
    });
}

TEST_F(Preview, PageKeysScrollAndTurnPagesAtTheEdges) {
    ScriptedResponder dialogs;
    Mostra(dialogs, [](TF_Preview& p, FormDriver& d) {
        report::TReportViewer& v = *p.ppViewer1;
        // At 100% a page is taller than the window, so Page Down has room to scroll inside it
        // before turning the page.
        d.Choose("VelkorComboBox1", "100%"); // a page taller than the window
        EXPECT_EQ(p.ActiveControl(), p.NumEdit1) << "the focus goes back to the page box";
        EXPECT_TRUE(v.AtTop());
        d.Key(VK_NEXT);
        EXPECT_EQ(v.CurrentPage(), 1) << "first it scrolls";
        EXPECT_FALSE(v.AtTop());
        d.Key(VK_END);
        EXPECT_TRUE(v.AtBottom());
        EXPECT_EQ(v.CurrentPage(), 1);
        // Only at the bottom does Page Down show the next page, opened at its top; only at the top
        // does Page Up show the previous one, opened at its bottom.
        d.Key(VK_NEXT);
        EXPECT_EQ(v.CurrentPage(), 2) << "Page Down at the bottom shows the next page";
        EXPECT_TRUE(v.AtTop());
        EXPECT_EQ(p.NumEdit1->Value(), 2);
        d.Key(VK_PRIOR);
        EXPECT_EQ(v.CurrentPage(), 1) << "Page Up at the top shows the previous page";
        EXPECT_TRUE(v.AtBottom());
        d.Key(VK_HOME);
        EXPECT_TRUE(v.AtTop());
        d.Key(VK_DOWN);
        EXPECT_FALSE(v.AtTop());
        d.Key(VK_UP);
        EXPECT_TRUE(v.AtTop());
        EXPECT_EQ(p.NumEdit1->Text(), "1") << "the keys never typed into the box";
        return mrOk;
    });
}

TEST_F(Preview, ButtonsZoomAndMenu) {
    ScriptedResponder dialogs;
    Mostra(dialogs, [](TF_Preview& p, FormDriver& d) {
        report::TReportViewer& v = *p.ppViewer1;
        // SpeedButton6 goes to the last page, 4 one back, 3 to the first and 5 one forward, as the
        // page numbers after each click show.
        d.Click("SpeedButton6");
        EXPECT_EQ(v.CurrentPage(), 4);
        d.Click("SpeedButton4");
        EXPECT_EQ(v.CurrentPage(), 3);
        d.Click("SpeedButton3");
        EXPECT_EQ(v.CurrentPage(), 1);
        d.Click("SpeedButton5");
        EXPECT_EQ(v.CurrentPage(), 2);
        // Of the nine zoom entries, the named fit choices switch the zoom mode, while "50%" and
        // "Tamanho Normal" set a fixed percentage, the latter 100.
        EXPECT_EQ(p.VelkorComboBox1->Items().Count(), 9);
        d.Choose("VelkorComboBox1", "Página Inteira");
        EXPECT_EQ(v.ZoomMode(), report::TZoomMode::WholePage);
        d.Choose("VelkorComboBox1", "50%");
        EXPECT_NEAR(v.ZoomPercent(), 50, 1e-9);
        d.Choose("VelkorComboBox1", "Tamanho Normal");
        EXPECT_NEAR(v.ZoomPercent(), 100, 1e-9);
        d.Choose("VelkorComboBox1", "Largura da Página");
        EXPECT_EQ(v.ZoomMode(), report::TZoomMode::PageWidth);
        // Ctrl+Z puts focus on the zoom list and Ctrl+G on the page box; Esc closes the window
        // itself, so the script returns mrNone.
        d.Shortcut("Ctrl+Z");
        EXPECT_EQ(p.ActiveControl(), p.VelkorComboBox1);
        d.Shortcut("Ctrl+G");
        EXPECT_EQ(p.ActiveControl(), p.NumEdit1);
        d.Shortcut("Esc");
        return mrNone; // closed itself
    });
}

TEST_F(Preview, EachShowLaysTheReportOutAgain) {
    ScriptedResponder dialogs;
    Mostra(dialogs, [](TF_Preview& p, FormDriver&) {
        EXPECT_TRUE(p.Executed);
        return mrOk;
    });
    // Deleting codes 1100 and up leaves 100 of the added banks, and the listing query is reopened
    // to read them; the second show counts two pages and starts on page 1, so the report is laid
    // out anew.
    Exec("DELETE FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO >= 1100");
    Lista().Q_Bancos.Close();
    Lista().Q_Bancos.Open();
    Mostra(dialogs, [](TF_Preview& p, FormDriver&) {
        EXPECT_EQ(p.ppViewer1->PageCount(), 2);
        EXPECT_EQ(p.ppViewer1->CurrentPage(), 1);
        return mrOk;
    });
}

TEST_F(Preview, PrintsThePagesChosenInThePrintDialog) {
    PrintRange dialogs;
    // The scripted dialog narrows printing to pages 2 and 3.
    dialogs.from = 2;
    dialogs.to = 3;
    Mostra(
        dialogs,
        [](TF_Preview&, FormDriver& d) {
            d.Shortcut("Ctrl+P");
            return mrOk;
        },
        [&] { dialogs.Print(true); });
    // The dialog offered page numbers bounded by 1 and 4; one printer was made, and the PDF holds
    // two pages, with page 2 present and page 1 absent.
    EXPECT_TRUE(dialogs.seen.pageNumbers);
    EXPECT_EQ(dialogs.seen.minPage, 1);
    EXPECT_EQ(dialogs.seen.maxPage, 4);
    EXPECT_EQ(printers, 1);
    EXPECT_EQ(PdfPages(printed), 2);
    const std::string text = PdfText(printed);
    EXPECT_TRUE(report_test::Has(text, "Página: 2")) << text;
    EXPECT_FALSE(report_test::Has(text, "Página: 1\n")) << text;
}

TEST_F(Preview, ACancelledPrintDialogPrintsNothing) {
    ScriptedResponder dialogs;
    Mostra(
        dialogs,
        [](TF_Preview&, FormDriver& d) {
            // B_Imprime opens the same print dialog; declining it means no printer is ever
            // created.
            d.Click("B_Imprime");
            return mrOk;
        },
        [&] { dialogs.Print(false); });
    EXPECT_EQ(printers, 0);
}

TEST_F(Preview, TextsFollowTheLanguage) {
    // Switching language updates the texts of the window already created, checked in English,
    // Spanish and back in Portuguese.
    SetLanguage(LanguageEnglish);
    EXPECT_EQ(form->Caption(), "Preview");
    EXPECT_EQ(form->VelkorComboBox1->Items()[0], "Page width");
    EXPECT_EQ(form->NumEdit1->Hint(), "Go to page ...");
    SetLanguage(LanguageSpanish);
    EXPECT_EQ(form->B_Sair->Caption(), "&Salir");
    SetLanguage(LanguagePortuguese);
    EXPECT_EQ(form->GroupBox1->Caption(), "Paginação");
}

} // namespace
} // namespace zanto::shell
