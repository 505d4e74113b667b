// The accounting inconsistencies on paper: Print asks the print dialog and
// prints this session's rows with the company and period in the header and
// each error's whole text; with no rows nothing is asked or printed.
#include "U_Erro_fixture.h"

#include "ReportTestUtil.h"

#include "platform/core/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_Preview.h"
#include "shell/U_ProcessarContabilizacaoInconsistencia.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace zanto::shell::erro_test {
namespace {

using report_test::PdfPages;
using report_test::PdfText;
using report_test::Screenshot;
using zanto::testing::ScriptedResponder;

class RelatorioContabil : public ErroFixture {
protected:
    void SetUp() override {
        ErroFixture::SetUp();
        // Company 3 is inserted and made current through SET_EMPRESA, called by its mangled name,
        // so the header shows its name upper-cased.
        Exec(handle,
             "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Quorvane Ltda')");
        Exec(handle, "SELECT " + db::MangledRoutineName("ZANTO.PKG_ZANTO.SET_EMPRESA") + "(3)");
        // The two clocks differ by a minute: the expected "Emissão: 07/03/2025 14:31:00" shows the
        // emission time follows the local clock, and the period is that one day.
        SetServerClock([] { return EncodeDateTime(2025, 3, 7, 14, 30, 0, 0); });
        SetLocalClock([] { return EncodeDateTime(2025, 3, 7, 14, 31, 0, 0); });
        // Each printer made is counted and writes a PDF into the temporary directory, so the
        // output is read back from the file.
        previous = SetPrinterFactory([this] {
            ++printers;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(QString::fromStdString(pdf));
            return p;
        });
    }
    void TearDown() override {
        // FreeAndNil releases the screen Tela created; the printer factory and both clocks are
        // then put back.
        FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
        SetPrinterFactory(previous);
        SetServerClock(nullptr);
        SetLocalClock(nullptr);
        ErroFixture::TearDown();
    }
    TF_ProcessarContabilizacaoInconsistencia& Tela() {
        // GRAVA_INCONSISTENCIA runs before the form is created, so the rows exist when its query
        // opens.
        Call(handle, "ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
        CreateForm(Application(), F_ProcessarContabilizacaoInconsistencia);
        return *F_ProcessarContabilizacaoInconsistencia;
    }
    report_test::TempDir tmp;
    std::string pdf = tmp.File("inconsistencias.pdf");
    int printers = 0;
    PrinterFactory previous;
};

TEST_F(RelatorioContabil, PrintsThisSessionsRowsWithTheWholeErrorText) {
    std::string longa = "Conta contábil sem centro de custo";
    // The text grows past 400 characters and ends in "FIM.", so finding "FIM." in the PDF shows
    // the whole description was printed, not a cut one.
    while (longa.size() < 400)
        longa += " e mais uma regra recusada";
    longa += " FIM.";
    Pendente(handle, 3, EncodeDate(2025, 3, 5), "TR", longa);
    Pendente(handle, 3, EncodeDate(2025, 3, 6), "TP", "Conta inexistente");
    // A row recorded by the other session must stay out of the print; its text is checked absent
    // below.
    RegistradaPelaOutra();
    TF_ProcessarContabilizacaoInconsistencia& f = Tela();

    ScriptedResponder dialogs;
    dialogs.Print(true);
    f.B_Imprime->Click();
    dialogs.Verify();
    ASSERT_EQ(printers, 1);
    // Both rows, the long one included, fit on a single page.
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    for (const char* s : {"Relação Inconsistências Contabilização", "Empresa:", "QUORVANE LTDA",
                          "Período:", "07/03/2025 a 07/03/2025", "Espécie", "Documento", "Descrição", "Chave",
                          "05/03/2025", "DOC-TR", "K-TP", "Conta inexistente", "FIM.",
                          "Zanto - Sistemas Corporativos - RB", "Emissão: 07/03/2025 14:31:00", "Pag.: 1"})
        EXPECT_TRUE(report_test::Has(text, s)) << s << "\n" << text;
    EXPECT_EQ(text.find("Da outra sessão"), std::string::npos);
    Screenshot(pdf, "inconsistencias_contabeis");
}

TEST_F(RelatorioContabil, NothingToPrintAsksNothing) {
    TF_ProcessarContabilizacaoInconsistencia& f = Tela();
    f.B_Imprime->Click(); // the strict responder fails on any dialog
    EXPECT_EQ(printers, 0);
}

TEST_F(RelatorioContabil, ACancelledDialogPrintsNothing) {
    Pendente(handle, 3, EncodeDate(2025, 3, 5), "TR", "Sem conta");
    TF_ProcessarContabilizacaoInconsistencia& f = Tela();
    ScriptedResponder dialogs;
    // The dialog is scripted as cancelled, so no printer is made.
    dialogs.Print(false);
    f.B_Imprime->Click();
    EXPECT_EQ(printers, 0);
}

} // namespace
} // namespace zanto::shell::erro_test
