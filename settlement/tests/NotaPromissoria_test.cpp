// The promissory notes printed to PDF and read back with pdftotext: one note
// per title under key 0, the date and amount in words on two lines filled
// with " *", the referred titles' list (printed empty when there are none),
// and the conversion's notes printed from the settled tab.
#include "recebimento_fixture.h"

#include "settlement/U_RRelatorioNotaPromissoria.h"

#include "platform/db/testing/database_fixture.h"
#include "platform/report/devices.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Preview.h"
#include "shell/tests/ReportTestUtil.h"

namespace zanto::settlement::testing {
namespace {

using shell::report_test::Has;
using shell::report_test::PdfPages;
using shell::report_test::PdfText;

// Nota adds two things to the Recebimento fixture: a helper that prints the promissory-note report
// for chosen title keys, and a scratch folder that holds the resulting PDFs.
class Nota : public Recebimento {
protected:
    // Imprime puts the given keys into in-clause 0 and reruns the report query. It then prints the
    // report to nome.pdf in the scratch folder and returns that path. Each call replaces the
    // previous call's keys.
    std::string Imprime(const std::vector<double>& titulos, const char* nome) {
        // Clearing the clause first keeps keys from an earlier print out of this one.
        shell::LimpaClausulaIn(0);
        for (double t : titulos)
            shell::InsereClausulaIn(0, t);
        TF_RRelatorioNotaPromissoria nota;
        // Closing before opening makes the query run again even if it is already open, so it reads
        // the keys just inserted.
        nota.Q_Relatorio.Close();
        nota.Q_Relatorio.Open();
        const std::string pdf = (folder / (std::string(nome) + ".pdf")).string();
        report::PrintToPdf(nota.QuickRep1, pdf);
        return pdf;
    }
    // A scratch folder named "nota". Every PDF these tests print is written under it.
    zanto::testing::ScratchFolder folder{"nota"};
};

// Titles 101 and 102 give one note each, so two pages. The address and state registration set
// below appear in the notes' text.
TEST_F(Nota, OneNotePerTitleWithDateAndAmountInWords) {
    Exec("UPDATE ZANTO_VEN.ENTIDADE SET ENDERECO = 'RUA DAS FLORES', NUMERO = '12' WHERE ID_ENTIDADE = 101");
    Exec("UPDATE ZANTO_FIN.CLIENTE SET INSCRICAO_ESTADUAL = '12.345.678-9' WHERE CODIGO_CLIENTE = 1");
    const std::string pdf = Imprime({101, 102}, "duas");
    shell::report_test::Screenshot(pdf, "TF_RRelatorioNotaPromissoria");
    EXPECT_EQ(PdfPages(pdf), 2);
    // Only the first nine characters of the reported page size are compared.
    EXPECT_EQ(shell::report_test::PdfInfo(pdf, "Page size").substr(0, 9), "596 x 390") << "210.1 x 137.6 mm";
    const std::string text = PdfText(pdf);
    // Each phrase must occur somewhere in the extracted text. The amounts in words end in the " *
    // *" fill. "RG:" carries the state registration set above. The address line joins ENDERECO and
    // NUMERO, then the district and city.
    for (const char* frase : {"seis dia(s) do mês de", "Março", "vinte e seis * *", "duzentos reais * *",
                              "cem reais e setenta e cinco centavos * *", "NOTA PROMISSÓRIA", "NF-101/1",
                              "R$200,00", "COMERCIAL ALFA LTDA", "MARINGÁ/PR, ", "RG: 12.345.678-9",
                              "RUA DAS FLORES 12 - CENTRO - MARINGÁ/PR"})
        EXPECT_TRUE(Has(text, frase)) << frase << "\n" << text;
    // This is checked on its own, so a failure names title 102's due day rather than the list.
    EXPECT_TRUE(Has(text, "vinte e um dia(s) do mês de")) << "102 is due on the 21st\n" << text;
}

// A bank receipt on title 103 is linked to title 101, so 101's note lists 103 as a referred title.
// 102 has no links, yet its note still prints the heading and the empty list.
TEST_F(Nota, TheReferredTitlesAndTheEmptyList) {
    Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, VALOR) "
         "VALUES "
         "(1, 1, 50)");
    // The receipt on 103 has gross 50.25 and net 48.5. Its ID_RECEBIMENTO_TITULO is not given
    // here; the link insert below reads it back from the table.
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 103, 50.25, 48.5, " +
        Dia(0) + ")");
    // The link row ties the single receipt to title 101. This is what makes 103 appear on 101's
    // note.
    Exec("INSERT INTO ZANTO_FIN.LINK_RECEBIMENTO_NOTA (ID_LINK_RECEBIMENTO_NOTA, SEQUENCIAL_TITULO_RECEBER, "
         "ID_RECEBIMENTO_TITULO) SELECT 1, 101, ID_RECEBIMENTO_TITULO FROM ZANTO_FIN.RECEBIMENTO_TITULO");
    const std::string text = PdfText(Imprime({101, 102}, "referidos"));
    // pdftotext separates pages with a form feed. The first page is expected to be title 101's
    // note.
    const auto pagina2 = text.find('\f');
    ASSERT_NE(pagina2, std::string::npos);
    const std::string primeira = text.substr(0, pagina2), segunda = text.substr(pagina2);
    // The referred line shows the title number, the gross and the net with comma decimals: 50.25
    // prints as "50,25" and 48.5 as "48,50".
    EXPECT_TRUE(Has(primeira, "NF-103/1 50,25 48,50")) << primeira;
    EXPECT_TRUE(Has(primeira, "Nota Promissória referente ao(s) Título(s) :"));
    EXPECT_TRUE(Has(segunda, "Número Título Valor Título Valor Liquidado")) << segunda;
    EXPECT_TRUE(Has(segunda, "Nota Promissória referente ao(s) Título(s) :"))
        << "the empty line still prints";
    // The referred title stays on 101's page and does not leak onto 102's.
    EXPECT_FALSE(Has(segunda, "NF-103/1"));
}

// Conversion 7 turns origin 101 into destination 105 (202.5, due in 30 days). The settled tab
// finds it for today. Printing from that row goes through the preview dialog and yields 105's
// note.
TEST_F(Nota, TheSettledTabPrintsAConversionsNotes) {
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
         "CODIGO_EMPRESA_LOCAL, "
         "CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES "
         "(105, 1, 1, 1, 'CV-1/1', " +
         Dia(0) + ", " + Dia(30) + ", 202.5, 'D')");
    Exec("INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES "
         "(7, " +
         Dia(0) + ", 1)");
    Exec("INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (1, 7, 101, NULL), (2, 7, NULL, 105)");
    auto& f = Tela();
    // Tab index 1 is the settled tab. The change handler is called explicitly so the tab's setup
    // runs before the dates are set and the search is made.
    f.PageControl1->SetActivePageIndex(1);
    f.PageControl1Change(&f);
    // Both dates are kHoje, so the search covers only the conversion dated Dia(0).
    f.DataInicial2->SetDate(kHoje);
    f.DataFinal2->SetDate(kHoje);
    f.B_PesquisarClick(&f);
    ASSERT_EQ(f.LinhaAtual(), LinhaBaixa::Conversao);
    // The row shows 202.5, the destination's value, and not origin 101's 200.
    EXPECT_EQ(f.Q_Baixa.FieldByName("VALOR").AsFloat(), 202.5) << "the destination titles' value";
    EXPECT_FALSE(f.B_Imprime->isHidden());
    EXPECT_FALSE(f.B_Modifica->isEnabled());
    EXPECT_EQ(f.Q_Recebimento_Conversao.RecordCount(), 1) << "the origin's receipt";
    const std::string pdf = (folder / "conversao.pdf").string();
    // The preview handler has to be registered before the click that opens the dialog. It writes
    // the viewer's pages to the PDF and closes the dialog with mrOk.
    dialogs.Modal<shell::TF_Preview>([&](shell::TF_Preview& p) {
        report::PrintToPdf(*p.ppViewer1->Pages(), pdf);
        return mrOk;
    });
    f.B_Imprime->Click();
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "CV-1/1")) << text;
    EXPECT_TRUE(Has(text, "duzentos e dois reais e cinquenta centavos"));
}

} // namespace
} // namespace zanto::settlement::testing
