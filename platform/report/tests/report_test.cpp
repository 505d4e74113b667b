/*
 * Exercises the band report engine end to end. A small database of banks and agencies feeds
 * listings, group reports and master/sub-detail reports, which are printed to PDF and read back
 * with the poppler tools, or checked through the prepared pages' Texts and draw operations.
 * BankListing builds the standard listing that most PDF tests share. SubReport links an agencies
 * query to a banks query through a data source, so each sub-detail follows its master row. The
 * tests without a database build small reports by hand to check text cutting, wrapping,
 * stretching, page breaks, item editing and painting.
 */
#include "report_fixture.h"

#include "platform/core/error.h"
#include "platform/db/data_source.h"
#include "platform/io/arquivos.h"
#include "platform/report/prepared.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

namespace zanto::report::testing {
namespace {

namespace fs = std::filesystem;

// A listing of the banks as the run-time listings build one: page header with
// a title, column header, one detail line per row, footer with emission time
// and "Página N de M". Heights in millimetres: body 277 - 10 - 6 - 8 = 253,
// so 50 detail lines of 5 mm per page.
struct BankListing {
    // report.DataSet points at the query member, so query must be declared before report and
    // outlive it.
    explicit BankListing(std::string sql = "SELECT CODIGO_BANCO, NOME FROM BANCO ORDER BY CODIGO_BANCO") {
        query.SQL.SetText(sql);
        report.Name = "Listagem";
        report.Title = "Relação de Bancos";
        report.DataSet = &query;
        header = &report.AddBand(TRBandType::PageHeader);
        header->Height = 10;
        // The title spans the whole printable width, so right alignment puts it against the right
        // margin.
        auto& title = header->AddLabel("Relação de Bancos", 0, 2, report.PrintableWidth(), 6);
        title.Alignment = TRAlignment::Right;
        title.Font.Size = 14;
        title.Font.Bold = true;
        columns = &report.AddBand(TRBandType::ColumnHeader);
        columns->Height = 6;
        detail = &report.AddBand(TRBandType::Detail);
        detail->Height = 5;
        AddColumn("CODIGO_BANCO", "Código", 20, TRAlignment::Right);
        AddColumn("NOME", "Nome", 80, TRAlignment::Left);
        footer = &report.AddBand(TRBandType::PageFooter);
        footer->Height = 8;
        footer->AddLabel("ZANTO - Sistemas Corporativos", 0, 2, 80, 5);
        auto& when = footer->Add<TRSysData>();
        when.Data = TRSysDataKind::DateTime;
        when.Text = "Emissão: ";
        // The comma operator sets all four geometry fields in one statement.
        when.Left = 90, when.Top = 2, when.Width = 50, when.Height = 5;
        auto& page = footer->Add<TRSysData>();
        page.Data = TRSysDataKind::PageNofM;
        page.Alignment = TRAlignment::Right;
        // The page-number item runs from 150 to the right edge: 190 - 150 = 40 mm on A4 portrait.
        page.Left = 150, page.Top = 2, page.Width = report.PrintableWidth() - 150, page.Height = 5;
    }

    // Each column 3 mm right of the last one, as the listings place theirs.
    void AddColumn(const std::string& field, const std::string& caption, double width, TRAlignment align) {
        // The first column starts at 0 and each later one 3 mm past the rightmost item: "Código"
        // spans 0..20, so "Nome" spans 23..103.
        const double left = columns->ItemCount() ? columns->RightmostEdge() + 3 : 0;
        // Caption and field share left and width, so each caption sits above its values.
        auto& l = columns->AddLabel(caption, left, 0.5, width, 5);
        l.Font.Bold = true;
        l.Alignment = align;
        auto& t = detail->AddDBText(field, left, 0, width, 5);
        t.Alignment = align;
    }

    TQuery query{"Data_Base", "Q_Bancos"};
    TReport report;
    TRBand *header, *columns, *detail, *footer;
};

// This is an exact match on a whole text, not a substring search.
bool Contains(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// ---- pages, headers, footers ---------------------------------------------------

TEST_F(ReportDb, ListingBreaksPagesAndRepeatsHeadersAndNumbers) {
    // At 50 detail lines per page, 120 rows give 50 + 50 + 20, which is three pages.
    Banks(120);
    BankListing l;
    const std::string path = Pdf("bancos.pdf");
    // PrintToPdf returns the number of pages written.
    EXPECT_EQ(PrintToPdf(l.report, path), 3);

    auto pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 3u);
    const char* firstRow[] = {"Banco 001", "Banco 051", "Banco 101"};
    const char* lastRow[] = {"Banco 050", "Banco 100", "Banco 120"};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const std::string& t = pages[p];
        // A count of exactly one per page shows that headers are printed once on every page and
        // never twice.
        EXPECT_EQ(Count(t, "Relação de Bancos"), 1u);
        EXPECT_EQ(Count(t, "Código"), 1u);
        EXPECT_EQ(Count(t, "Nome"), 1u);
        EXPECT_NE(t.find("Página " + std::to_string(p + 1) + " de 3"), std::string::npos);
        // The emission time comes from the fixture's fixed clock, taken once for every page.
        EXPECT_NE(t.find("Emissão: 12/03/2026 14:05:09"), std::string::npos);
        EXPECT_NE(t.find(firstRow[p]), std::string::npos);
        EXPECT_NE(t.find(lastRow[p]), std::string::npos);
        // Column headers above the first row, the footer below the last.
        EXPECT_LT(t.find("Código"), t.find(firstRow[p]));
        EXPECT_LT(t.find(lastRow[p]), t.find("ZANTO - Sistemas Corporativos"));
    }
    EXPECT_EQ(pages[0].find("Banco 051"), std::string::npos);
    // Each of the 120 rows is printed exactly once across all the pages.
    EXPECT_EQ(Count(PdfText(path), "Banco "), 120u);
}

TEST_F(ReportDb, PdfEmbedsLiberationSansForArialAndIsA4) {
    Banks(3);
    BankListing l;
    const std::string path = Pdf("fontes.pdf");
    PrintToPdf(l.report, path);
    // pdffonts lists the document's fonts: the Liberation families must appear and "Arial" must
    // not.
    const std::string fonts = Shell("pdffonts '" + path + "'");
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("Arial"), std::string::npos) << fonts;
    // Every font line says "emb yes".
    std::istringstream lines(fonts);
    std::string line;
    int fontLines = 0;
    while (std::getline(lines, line)) {
        // Only Liberation lines are checked; each must contain a " yes " field.
        if (line.find("Liberation") == std::string::npos) continue;
        ++fontLines;
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
    EXPECT_GE(fontLines, 2);
    const std::string info = Shell("pdfinfo '" + path + "'");
    // A4 at 72 points per inch: 210 / 25.4 × 72 ≈ 595 and 297 / 25.4 × 72 ≈ 842.
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Relação de Bancos"), std::string::npos) << info;
}

TEST_F(ReportDb, LandscapeTurnsThePaper) {
    Banks(2);
    BankListing l;
    const double portrait = l.report.PrintableWidth();
    l.report.Page.Orientation = TROrientation::Landscape;
    // Portrait printable width is 210 - 20 = 190 mm and landscape is 297 - 20 = 277 mm, a
    // difference of 87.
    EXPECT_DOUBLE_EQ(l.report.PrintableWidth(), portrait + 87);
    const std::string path = Pdf("paisagem.pdf");
    PrintToPdf(l.report, path);
    const std::string info = Shell("pdfinfo '" + path + "'");
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
}

// Several reports in one document: each keeps its paper and its page
// numbers, and the fonts are embedded once for all of them.
TEST_F(ReportDb, SeveralReportsInOneDocument) {
    Banks(3);
    BankListing retrato, paisagem;
    paisagem.report.Page.Orientation = TROrientation::Landscape;
    // The prepared reports are shared pointers, so the same one can be listed twice in a document.
    const auto a = retrato.report.Prepare();
    const auto b = paisagem.report.Prepare();
    const std::string path = Pdf("varios.pdf");
    // The list gives three pages of three banks each, hence 9 "Banco " texts, with each page
    // keeping its own paper size.
    std::ofstream(path, std::ios::binary) << PrintToPdfBytes({a.get(), b.get(), a.get()});
    const std::string info = Shell("pdfinfo -f 1 -l 3 '" + path + "'");
    EXPECT_NE(info.find("Page    1 size:  595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  842 x 595 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    3 size:  595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_EQ(Count(PdfText(path), "Banco "), 9u);
    // The bold font is embedded once, though three pages use it.
    EXPECT_EQ(Count(Shell("pdffonts '" + path + "'"), "LiberationSans-Bold"), 1u);

    TReport vazio;
    vazio.BeforePrint = [](TReport&, bool& imprime) { imprime = false; };
    const auto nada = vazio.Prepare();
    // A document containing a report with no pages throws, and so does an empty list.
    EXPECT_THROW(PrintToPdfBytes({a.get(), nada.get()}), Exception) << "a report without pages";
    EXPECT_THROW(PrintToPdfBytes({}), Exception);
}

TEST_F(ReportDb, PixelUnitsAreNinetySixthsOfAnInch) {
    TReport r;
    r.Page.Unit = TRUnit::Pixel;
    r.Page.LeftMarginMm = r.Page.RightMarginMm = 0;
    // 210 mm ÷ (25.4 / 96) ≈ 793.7 pixels; landscape gives 297 mm ≈ 1122.5, a difference of 328.9.
    EXPECT_NEAR(r.PageWidth(), 793.7, 0.1);
    r.Page.Orientation = TROrientation::Landscape;
    // Turning A4 moves the right edge about 329 pixels.
    EXPECT_NEAR(r.PageWidth() - 793.7, 328.9, 0.1);
}

// One page rendered for people to look at.
TEST_F(ReportDb, FirstPageToPng) {
    // 70 rows make two pages; only the first is rendered.
    Banks(70);
    BankListing l;
    const std::string path = Pdf("amostra.pdf");
    PrintToPdf(l.report, path);
    fs::create_directories("screenshots");
    // -singlefile writes the image without a page-number suffix, so the name below is fixed.
    Shell("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + path + "' screenshots/report_listing");
    QImage png("screenshots/report_listing.png");
    ASSERT_FALSE(png.isNull());
    // 210 / 25.4 × 60 ≈ 496.06, which rounds down to 496.
    EXPECT_EQ(png.width(), 496); // 210 mm at 60 dpi
}

// ---- data ---------------------------------------------------------------------

TEST_F(ReportDb, ReportWithoutDataSetPrintsItsDetailOnce) {
    TReport r;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 10;
    // No width is given, so the label sizes itself to its text.
    d.AddLabel("Somente uma vez", 0, 0);
    auto pages = r.Prepare();
    ASSERT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->Texts(0), std::vector<std::string>{"Somente uma vez"});
}

TEST_F(ReportDb, EmptyDataSetPrintsHeadersOrNothing) {
    // No banks are inserted, so the query is empty; the report's default PrintIfEmpty still yields
    // one page with its headers.
    BankListing l;
    auto pages = l.report.Prepare();
    ASSERT_EQ(pages->PageCount(), 1);
    EXPECT_TRUE(Contains(pages->Texts(0), "Código"));
    l.report.PrintIfEmpty = false;
    EXPECT_EQ(l.report.Prepare()->PageCount(), 0);
    // With nothing to print, PrintToPdf returns 0 and creates no file.
    EXPECT_EQ(PrintToPdf(l.report, Pdf("vazio.pdf")), 0);
    EXPECT_FALSE(fs::exists(Pdf("vazio.pdf")));
}

// The PDF device under a failing flush or fsync (a full disk): the error
// reaches the caller, the older file stays, no temporary file is left.
int g_falhaPdf = 0; // 1 descarga, 2 fsync
// This write-failure hook returns ENOSPC for the stage that g_falhaPdf selects and 0 for every
// other stage.
int FalhaPdf(std::string_view etapa) {
    return (g_falhaPdf == 1 && etapa == "descarga") || (g_falhaPdf == 2 && etapa == "fsync") ? ENOSPC : 0;
}

TEST_F(ReportDb, AFailedFlushOrFsyncLeavesTheOlderFileAndNoTemporaryOne) {
    Banks(3);
    BankListing l;
    const std::string path = Pdf("bancos.pdf");
    // Both stages are run in turn, and the older file's content is rewritten before each one.
    for (int falha : {1, 2}) {
        SCOPED_TRACE(falha);
        std::ofstream(path, std::ios::binary) << "anterior";
        g_falhaPdf = falha;
        // The hook is installed only around PrintToPdf and removed before the checks, so the final
        // print succeeds.
        io::DefineFalhaDeGravacao(&FalhaPdf);
        try {
            PrintToPdf(l.report, path);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // The error message carries both the target path and the system text for ENOSPC.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::strerror(ENOSPC)), std::string::npos) << e.what();
        }
        io::DefineFalhaDeGravacao(nullptr);
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "anterior");
        int arquivos = 0;
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
            arquivos += e.path().filename().string().find("bancos.pdf") != std::string::npos ? 1 : 0;
        EXPECT_EQ(arquivos, 1) << "the temporary file is gone";
    }
    // With the hook gone, three rows fit on one page.
    EXPECT_EQ(PrintToPdf(l.report, path), 1);
}

TEST_F(ReportDb, WalkLeavesTheRowWhereItWas) {
    Banks(5);
    BankListing l;
    l.query.Open();
    // The query is opened and moved to row 3 beforehand, so Prepare's walk must put it back there.
    l.query.SetRecNo(3);
    l.report.Prepare();
    EXPECT_EQ(l.query.RecNo(), 3);
}

TEST_F(ReportDb, DisplayFormatAndNullFields) {
    TQuery q("Data_Base");
    q.SQL.SetText(
        "SELECT 1234.5 AS VALOR, TO_DATE('05/03/2026', 'DD/MM/YYYY') AS VENC, NULL AS NADA FROM DUAL");
    TReport r;
    r.DataSet = &q;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    // The picture "R$,0.00" prints 1234.5 as "R$1.234,50".
    d.AddDBText("VALOR", 0, 0, 40, 5).DisplayFormat = "R$,0.00";
    d.AddDBText("VENC", 50, 0, 40, 5).DisplayFormat = "dd/mm/yyyy";
    d.AddDBText("NADA", 100, 0, 40, 5).DisplayFormat = ",0.00";
    auto pages = r.Prepare();
    // The null field adds no text, so only two entries remain.
    EXPECT_EQ(pages->Texts(0), (std::vector<std::string>{"R$1.234,50", "05/03/2026"}));
}

TEST_F(ReportDb, MissingFieldIsAClearError) {
    Banks(1);
    BankListing l;
    // The field does not exist in the query, and Prepare must throw with its name in the message.
    l.detail->AddDBText("NAO_EXISTE", 150, 0, 20, 5);
    try {
        l.report.Prepare();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("NAO_EXISTE"), std::string::npos) << e.what();
    }
}

TEST_F(ReportDb, GroupHeadersAndFootersFollowTheBreakField) {
    Banks(3);
    // Bank 1 gets one agency, bank 2 gets two and bank 3 gets one, so there are three groups.
    Exec("INSERT INTO AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) VALUES "
         "(1, 1, '0001', 'Centro'), (2, 2, '0002', 'Norte'), (3, 2, '0003', 'Sul'), (4, 3, '0004', 'Leste')");
    TQuery q("Data_Base");
    // Ordering by agency sequence keeps each bank's rows together here, and group breaks rely on
    // that.
    q.SQL.SetText("SELECT A.CODIGO_BANCO, B.NOME AS BANCO, A.NOME FROM AGENCIA A, BANCO B "
                  "WHERE B.CODIGO_BANCO = A.CODIGO_BANCO ORDER BY A.SEQUENCIAL_AGENCIA");
    TReport r;
    r.DataSet = &q;
    auto& gh = r.AddBand(TRBandType::GroupHeader);
    gh.GroupField = "CODIGO_BANCO";
    gh.Height = 6;
    auto& bankName = gh.AddDBText("BANCO", 0, 0, 60, 5);
    bankName.Font.Bold = true;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    d.AddDBText("NOME", 10, 0, 60, 5);
    auto& gf = r.AddBand(TRBandType::GroupFooter);
    gf.Height = 6;
    gh.FooterBand = &gf;
    auto& end = gf.AddDBText("BANCO", 10, 0, 60, 5);
    // An empty DisplayFormat falls back to the field's own display text.
    end.DisplayFormat = "";
    int footers = 0;
    // BeforePrint runs once per footer occurrence: one per group, three in all.
    gf.BeforePrint = [&](TRBand&, bool&) { ++footers; };
    auto& sum = r.AddBand(TRBandType::Summary);
    sum.Height = 6;
    sum.AddLabel("Fim", 0, 0);

    auto pages = r.Prepare();
    ASSERT_EQ(pages->PageCount(), 1);
    // For each group the order is header, detail rows, then footer, with the summary last.
    EXPECT_EQ(pages->Texts(0),
              (std::vector<std::string>{"Banco 001", "Centro", "Banco 001", "Banco 002", "Norte", "Sul",
                                        "Banco 002", "Banco 003", "Leste", "Banco 003", "Fim"}));
    EXPECT_EQ(footers, 3);
    // The same in the PDF.
    const std::string path = Pdf("grupos.pdf");
    PrintToPdf(r, path);
    const std::string t = PdfText(path);
    EXPECT_LT(t.find("Sul"), t.find("Leste"));
    EXPECT_EQ(Count(t, "Banco 002"), 2u);
}

TEST_F(ReportDb, NestedGroupsCloseInnerFirst) {
    TQuery q("Data_Base");
    // Ordered by N, the rows are (A,x,1), (A,y,2) and (B,y,3).
    q.SQL.SetText("SELECT 'A' AS G1, 'x' AS G2, 1 AS N FROM DUAL UNION ALL SELECT 'A', 'y', 2 FROM DUAL "
                  "UNION ALL SELECT 'B', 'y', 3 FROM DUAL ORDER BY 3");
    TReport r;
    r.DataSet = &q;
    auto& outer = r.AddBand(TRBandType::GroupHeader);
    outer.GroupField = "G1";
    outer.Height = 5;
    outer.AddLabel("<1", 0, 0);
    auto& inner = r.AddBand(TRBandType::GroupHeader);
    // The inner group breaks on an expression over the current row instead of on a field name.
    inner.GroupExpression = [&] { return q.FieldByName("G2").Value(); };
    inner.Height = 5;
    inner.AddLabel("<2", 0, 0);
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    d.AddDBText("N", 0, 0, 10, 5);
    auto& f1 = r.AddBand(TRBandType::GroupFooter);
    f1.Height = 5;
    f1.AddLabel("1>", 0, 0);
    // Footers are tied to their headers, not to the order the bands were added, so the inner
    // footer closes first.
    outer.FooterBand = &f1;
    auto& f2 = r.AddBand(TRBandType::GroupFooter);
    f2.Height = 5;
    f2.AddLabel("2>", 0, 0);
    inner.FooterBand = &f2;
    auto texts = r.Prepare()->Texts(0);
    std::string joined;
    for (auto& t : texts)
        joined += t + " ";
    // B starts a new outer group, so the inner one restarts though "y" stays.
    EXPECT_EQ(joined, "<1 <2 1 2> <2 2 2> 1> <1 <2 3 2> 1> ");
}

class SubReport : public ReportDb {
public:
    void SetUp() override {
        ReportDb::SetUp();
        // The first bank has no agencies; the other two have two and one.
        Exec("INSERT INTO BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil'), (237, 'Bradesco'), "
             "(341, 'Itaú')");
        Exec("INSERT INTO AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) VALUES "
             "(1, 237, '0001', 'Centro'), (2, 237, '3380', 'Paulista'), (3, 341, '0100', 'Faria Lima')");
        bancos.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM BANCO ORDER BY CODIGO_BANCO");
        // :CODIGO_BANCO is filled from the master's current row through dsBancos.
        agencias.SQL.SetText("SELECT AGENCIA, NOME FROM AGENCIA WHERE CODIGO_BANCO = :CODIGO_BANCO "
                             "ORDER BY AGENCIA");
        agencias.SetDataSource(&dsBancos);
        // Every opening is counted, so the test can check one reopening per master row.
        agencias.AfterOpen = [this](TDataSet&) { ++opens; };
        r.DataSet = &bancos;
        // The detail is the first band added, which makes it r.Bands(0) in the tests below.
        auto& d = r.AddBand(TRBandType::Detail);
        d.Height = 6;
        d.AddDBText("NOME", 0, 0, 80, 5);
        sub = &r.AddBand(TRBandType::SubDetail);
        sub->DataSet = &agencias;
        sub->Height = 5;
        sub->AddDBText("AGENCIA", 10, 0, 20, 5);
        sub->AddDBText("NOME", 40, 0, 60, 5);
    }
    std::string Joined() {
        std::string out;
        for (auto& t : r.Prepare()->Texts(0))
            out += t + "|";
        return out;
    }

    // bancos is declared before dsBancos, which takes its address, and the queries before r, which
    // points at bancos.
    TQuery bancos{"Data_Base", "Q_Bancos"};
    TDataSource dsBancos{&bancos};
    TQuery agencias{"Data_Base", "Q_Agencias"};
    TReport r;
    TRBand* sub = nullptr;
    int opens = 0;
};

TEST_F(SubReport, ReopensTheDetailDataSetForEachMasterRow) {
    // The first bank prints no agency rows; the query is opened at least once per master row.
    EXPECT_EQ(Joined(), "Banco do Brasil|Bradesco|0001|Centro|3380|Paulista|Itaú|0100|Faria Lima|");
    EXPECT_GE(opens, 3);
}

// A dataset reopened by hand that does not follow its master still shows the
// rows of the current master: the engine reopens it itself.
TEST_F(SubReport, ReopenPicksUpParametersSetBeforeTheMasterPrints) {
    // Without the data source the parameter is set by hand in the master's BeforePrint, and the
    // engine's own reopening picks it up.
    agencias.SetDataSource(nullptr);
    r.Bands(0).BeforePrint = [this](TRBand&, bool&) {
        agencias.ParamByName("CODIGO_BANCO").SetAsInteger(bancos.FieldByName("CODIGO_BANCO").AsInteger());
    };
    EXPECT_EQ(Joined(), "Banco do Brasil|Bradesco|0001|Centro|3380|Paulista|Itaú|0100|Faria Lima|");
}

TEST_F(SubReport, HeaderFooterAndPrintIfEmpty) {
    auto& h = sub->AddHeader();
    h.Height = 5;
    h.AddLabel("Agências:", 0, 0);
    auto& f = sub->AddFooter();
    f.Height = 5;
    f.AddLabel("--", 0, 0);
    // PrintIfEmpty prints the sub-detail once, with empty fields, for the bank without agencies.
    sub->PrintIfEmpty = true;
    // The caption on the first line of each list only.
    auto& caption = sub->AddLabel("*", 0, 0);
    h.AfterPrint = [&](TRBand&, bool) { caption.Enabled = true; };
    // The header turns the caption on and each printed sub row turns it off, so only the first row
    // of each list carries it.
    sub->AfterPrint = [&](TRBand&, bool) { caption.Enabled = false; };
    EXPECT_EQ(Joined(), "Banco do Brasil|Agências:|*|--|Bradesco|Agências:|0001|Centro|*|3380|Paulista|--|"
                        "Itaú|Agências:|0100|Faria Lima|*|--|");
}

TEST_F(SubReport, CancelledBandPrintsNothingButItsSubDetailsStill) {
    std::vector<bool> printed;
    r.Bands(0).BeforePrint = [this](TRBand&, bool& print) {
        // Only the bank with code 237 is cancelled: its name is missing from the output, yet its
        // agencies still print.
        if (bancos.FieldByName("CODIGO_BANCO").AsInteger() == 237) print = false;
    };
    r.Bands(0).AfterPrint = [&](TRBand&, bool p) { printed.push_back(p); };
    EXPECT_EQ(Joined(), "Banco do Brasil|0001|Centro|3380|Paulista|Itaú|0100|Faria Lima|");
    // AfterPrint still runs for the cancelled occurrence, with printed = false.
    EXPECT_EQ(printed, (std::vector<bool>{true, false, true}));
}

TEST_F(SubReport, ReportBeforePrintCancelsEverything) {
    int runs = 0;
    r.BeforePrint = [&](TReport&, bool& print) {
        ++runs;
        print = false;
    };
    EXPECT_EQ(r.Prepare()->PageCount(), 0);
    EXPECT_EQ(PrintToPdf(r, Pdf("nada.pdf")), 0);
    EXPECT_FALSE(fs::exists(Pdf("nada.pdf")));
    // Both Prepare and PrintToPdf prepare the report, so BeforePrint runs twice.
    EXPECT_EQ(runs, 2);
}

TEST_F(SubReport, PdfShowsTheSubRowsUnderTheirMaster) {
    const std::string path = Pdf("sub.pdf");
    PrintToPdf(r, path);
    const std::string t = PdfText(path);
    EXPECT_LT(t.find("Bradesco"), t.find("Paulista"));
    EXPECT_LT(t.find("Paulista"), t.find("Itaú"));
    EXPECT_LT(t.find("Itaú"), t.find("Faria Lima"));
}

// ---- text items -----------------------------------------------------------------

TEST(ReportText, CutWrapAutoSizeAndStretch) {
    TReport r;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    // The label is 15 mm wide, so its text is cut.
    d.AddLabel("um texto longo demais para a caixa", 0, 0, 15, 5);
    auto& memo = d.Add<TRMemo>();
    memo.Lines = {"primeira linha com várias palavras que não cabem", "segunda"};
    memo.Left = 20, memo.Top = 0, memo.Width = 40, memo.Height = 5;
    memo.Stretch = true;
    auto texts = r.Prepare()->Texts(0);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0].rfind("um texto", 0), 0u);
    EXPECT_LT(texts[0].size(), std::string("um texto longo demais para a caixa").size());
    EXPECT_EQ(texts.back(), "segunda");
    // Rejoined, the wrapped lines give the words back.
    std::string rejoined;
    // The texts between the cut label and "segunda" are the wrapped lines of the memo's first
    // line.
    for (std::size_t i = 1; i + 1 < texts.size(); ++i)
        rejoined += (i > 1 ? " " : "") + texts[i];
    EXPECT_EQ(rejoined, "primeira linha com várias palavras que não cabem");

    // Without stretch only what fits the height is printed.
    memo.Stretch = false;
    auto cut = r.Prepare()->Texts(0);
    // Without stretch only the cut label and the single memo line that fits 5 mm remain.
    EXPECT_EQ(cut.size(), 2u);
}

// Widths are kept per font across layouts: the same text cuts alike in every
// report of its font, and where another font says.
TEST(ReportText, TheSameTextCutsByItsOwnFontInEveryReport) {
    const std::string texto = "um texto longo demais para a caixa estreita";
    // Each call builds a fresh report with a 30 mm label in the given font size and returns the
    // cut text.
    auto corte = [&](double tamanho) {
        TReport r;
        auto& d = r.AddBand(TRBandType::Detail);
        d.Height = 10;
        auto& l = d.AddLabel(texto, 0, 0, 30, 10);
        l.Font.Size = tamanho;
        return r.Prepare()->Texts(0).at(0);
    };
    // The larger font keeps fewer characters.
    const std::string pequeno = corte(8), grande = corte(16);
    EXPECT_LT(grande.size(), pequeno.size());
    EXPECT_EQ(texto.rfind(grande, 0), 0u);
    EXPECT_EQ(texto.rfind(pequeno, 0), 0u);
    // Again, in either order: each font keeps its own cut.
    EXPECT_EQ(corte(16), grande);
    EXPECT_EQ(corte(8), pequeno);
    // A measure that keeps nothing agrees.
    TReport r;
    TRFont f;
    f.Size = 8;
    EXPECT_LE(r.TextWidth(f, pequeno), 30);
    // The kept prefix fits 30, and one more character does not.
    EXPECT_GT(r.TextWidth(f, texto.substr(0, pequeno.size() + 1)), 30);
}

TEST(ReportText, StretchedMemoPushesTheNextBandDown) {
    TReport r;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    auto& memo = d.Add<TRMemo>();
    // Four lines do not fit in 5 mm, so the memo and its band grow.
    memo.Lines = {"1", "2", "3", "4"};
    memo.Left = 0, memo.Top = 0, memo.Width = 40, memo.Height = 5;
    memo.Stretch = true;
    auto& s = r.AddBand(TRBandType::Summary);
    s.Height = 5;
    s.AddLabel("depois", 0, 0);
    auto pages = r.Prepare();
    // Painted on an image, "depois" lands below the fourth line.
    const auto& ops = pages->pages_[0].ops;
    double memoBottom = 0, after = 0;
    for (const auto& op : ops)
        if (auto* t = std::get_if<detail::TextOp>(&op)) {
            if (t->text == "4") memoBottom = t->rect.bottom();
            if (t->text == "depois") after = t->rect.top();
        }
    EXPECT_GT(memoBottom, 0);
    // A tolerance of one dot allows for rounding between the memo's last line and the next band.
    EXPECT_GE(after, memoBottom - 1);
}

TEST(ReportText, MemoLongerThanAPageGoesOnToTheNextPages) {
    TReport r;
    auto& h = r.AddBand(TRBandType::PageHeader);
    h.Height = 10;
    h.AddLabel("cabeçalho", 0, 0);
    auto& f = r.AddBand(TRBandType::PageFooter);
    f.Height = 10;
    // A page-number item; its TextOp has sys >= 0, which the check below skips.
    f.Add<TRSysData>().Data = TRSysDataKind::PageNumber;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    auto& memo = d.Add<TRMemo>();
    // 150 lines are more than one page can hold.
    for (int i = 1; i <= 150; ++i)
        memo.Lines.push_back("linha " + std::to_string(i));
    memo.Width = 50, memo.Height = 5;
    memo.Stretch = true;
    auto& s = r.AddBand(TRBandType::Summary);
    s.Height = 5;
    s.AddLabel("fim", 0, 0);
    auto pages = r.Prepare();
    ASSERT_GE(pages->PageCount(), 2);
    std::vector<std::string> lines;
    const double dpmm = DotsPerInch() / 25.4;
    for (int p = 0; p < pages->PageCount(); ++p) {
        auto texts = pages->Texts(p);
        EXPECT_EQ(texts.front(), "cabeçalho");
        for (auto& t : texts)
            if (t.rfind("linha ", 0) == 0) lines.push_back(t);
        // Nothing printed over the footer.
        for (const auto& op : pages->pages_[p].ops) {
            auto* t = std::get_if<detail::TextOp>(&op);
            if (t && t->sys < 0) {
                // Positions are dots from the paper's top: 297 - 10 (bottom margin) - 10 (footer)
                // = 277 mm is where the footer begins.
                EXPECT_LE(t->rect.bottom(), (297 - 10 - 10) * dpmm + 1) << t->text.toStdString();
            }
        }
    }
    // Every line is printed exactly once across the pages, in order, with the summary on the last
    // page.
    ASSERT_EQ(lines.size(), 150u);
    EXPECT_EQ(lines.back(), "linha 150");
    EXPECT_TRUE(Contains(pages->Texts(pages->PageCount() - 1), "fim"));
}

TEST(ReportText, AutoSizeRightAlignedKeepsTheRightEdge) {
    TReport r;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    // The label spans 100..190 mm, and its right edge lies at 10 + 190 = 200 mm from the paper's
    // edge, about 9449 dots.
    auto& l = d.AddLabel("Título do Relatório", 100, 0, 90, 5);
    l.AutoSize = true;
    l.Alignment = TRAlignment::Right;
    auto pages = r.Prepare();
    const auto& t = std::get<detail::TextOp>(pages->pages_[0].ops[0]);
    const double dpmm = DotsPerInch() / 25.4;
    EXPECT_NEAR(t.rect.right(), (10 + 190) * dpmm, 1);
    // The width shrinks to the text, so the left edge moves right of 110 mm.
    EXPECT_GT(t.rect.left(), (10 + 100) * dpmm);
}

// The promissory note splits its text in two labels through a wrapping memo;
// the lines measured outside must be the lines a memo prints.
TEST(ReportText, WrapLinesMatchTheMemo) {
    TReport r;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 30;
    auto& memo = d.Add<TRMemo>();
    std::string text = "cinco dia(s) do mês de março do ano de dois mil e vinte e seis";
    for (int i = 0; i < 30; ++i)
        text += " *";
    memo.Lines = {text};
    memo.Font.Size = 9;
    memo.Left = 0, memo.Top = 0, memo.Width = 70, memo.Height = 30;
    memo.Stretch = true;
    // The measuring call must give the same lines the memo prints.
    const auto lines = r.WrapLines(memo.Font, text, 70);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(r.Prepare()->Texts(0), lines);
    for (const auto& l : lines)
        EXPECT_LE(r.TextWidth(memo.Font, l), 70);
    // Each line fits 70, and the first line with " cinco" appended does not.
    EXPECT_GT(r.TextWidth(memo.Font, lines[0] + " cinco"), 70);
}

// A caller that sizes a memo's font to its box needs the memo's own spacing:
// n lines of LineHeight fit exactly where the memo prints n lines.
TEST(ReportText, LineHeightIsTheMemosSpacing) {
    TReport r;
    // In pixel units LineHeight is in pixels, and it must exceed 5.
    r.Page.Unit = TRUnit::Pixel;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 200;
    auto& memo = d.Add<TRMemo>();
    memo.Font.Size = 8;
    memo.Left = 0, memo.Top = 0, memo.Width = 300;
    for (int i = 1; i <= 12; ++i)
        memo.Lines.push_back("linha " + std::to_string(i));
    const double h = r.LineHeight(memo.Font);
    ASSERT_GT(h, 5);
    memo.Height = 7 * h;
    EXPECT_EQ(r.Prepare()->Texts(0).size(), 7u);
    // Seven line heights hold exactly seven lines; one unit less drops the seventh.
    memo.Height = 7 * h - 1;
    EXPECT_EQ(r.Prepare()->Texts(0).size(), 6u);
}

TEST(ReportPages, ForceNewPageStartsEachBandOnItsOwnPage) {
    TReport r;
    auto& h = r.AddBand(TRBandType::PageHeader);
    h.Height = 5;
    h.AddLabel("topo", 0, 0);
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 5;
    d.AddLabel("um", 0, 0);
    auto& s = r.AddBand(TRBandType::Summary);
    s.Height = 5;
    // The summary starts page 2, which begins again with the page header.
    s.ForceNewPage = true;
    s.AddLabel("resumo", 0, 0);
    auto pages = r.Prepare();
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Texts(1), (std::vector<std::string>{"topo", "resumo"}));
}

TEST(ReportItems, AddRemoveAndFind) {
    TReport r;
    auto& b = r.AddBand(TRBandType::ColumnHeader);
    auto& a = b.AddLabel("A", 0, 0, 30, 5);
    a.Name = "QRLabelA";
    b.AddLabel("B", 40, 0, 30, 5);
    EXPECT_DOUBLE_EQ(b.RightmostEdge(), 70);
    EXPECT_EQ(r.FindItem("QRLabelA"), &a);
    // Removing "B" (40..70) leaves "A", whose right edge is 30.
    b.Remove(b.Items(1));
    EXPECT_EQ(b.ItemCount(), 1);
    EXPECT_DOUBLE_EQ(b.RightmostEdge(), 30);
    a.Left += 328;
    // Right follows Left: 30 + 328 = 358.
    EXPECT_DOUBLE_EQ(a.Right(), 358);
    auto& child = b.AddChild();
    // Removing the band removes its child as well, leaving no bands; child is not used afterwards.
    r.RemoveBand(b);
    EXPECT_EQ(r.BandCount(), 0);
    (void)child;
}

// ---- images, shapes, custom paint --------------------------------------------

TEST_F(ReportDb, ImagesShapesAndCustomPaintReachThePage) {
    TReport r;
    r.Page.Unit = TRUnit::Pixel;
    auto& d = r.AddBand(TRBandType::Detail);
    d.Height = 200;
    auto& img = d.Add<TRImage>();
    // The 40 × 20 picture is stretched to fill the 100 × 100 item.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    img.Picture = red;
    img.Left = 0, img.Top = 0, img.Width = 100, img.Height = 100;
    img.Stretch = true;
    auto& box = d.Add<TRShape>();
    box.Shape = TRShapeKind::Rectangle;
    box.Filled = true;
    box.FillColor = Qt::blue;
    box.Left = 200, box.Top = 0, box.Width = 50, box.Height = 50;
    auto& bars = d.Add<TRPaintBox>();
    bars.Left = 300, bars.Top = 0, bars.Width = 50, bars.Height = 50;
    QRectF seen;
    bars.OnPaint = [&](QPainter& p, const QRectF& rect) {
        seen = rect;
        p.fillRect(rect, Qt::green);
    };
    // 1200 dots per inch / 96 pixels per inch = 12.5 dots per report pixel.
    EXPECT_DOUBLE_EQ(bars.DotsPerUnit(), 12.5);
    auto pages = r.Prepare();
    // The page at 96 dpi: one report pixel is one image pixel.
    const QSizeF mm = pages->PageSizeMm();
    // At 96 dpi A4 becomes about 794 × 1123 image pixels.
    QImage page(qRound(mm.width() / 25.4 * 96), qRound(mm.height() / 25.4 * 96), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        pages->PaintPage(0, p, QRectF(0, 0, page.width(), page.height()));
    }
    // The 10 mm margins are 37.8, or 38, pixels at 96 dpi.
    const int left = qRound(10 / 25.4 * 96), top = qRound(10 / 25.4 * 96);
    EXPECT_EQ(page.pixelColor(left + 50, top + 50), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(left + 225, top + 25), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(left + 325, top + 25), QColor(Qt::green));
    // Pixel 150 lies between the picture (0..100) and the box (200..250), so it stays white.
    EXPECT_EQ(page.pixelColor(left + 150, top + 50), QColor(Qt::white));
    // OnPaint receives the item in dots: 50 × 12.5 = 625.
    EXPECT_NEAR(seen.width(), 50 * 12.5, 0.01);

    EXPECT_THROW(img.LoadFromFile(Pdf("nao-existe.png")), Exception);
    EXPECT_THROW(img.LoadFromData("não é imagem"), Exception);
    // Both failed loads keep the red picture assigned earlier.
    EXPECT_FALSE(img.Picture.isNull());
}

// ---- devices ---------------------------------------------------------------------

TEST_F(ReportDb, PdfIntoAMissingFolderFailsAndLeavesNoFile) {
    Banks(2);
    BankListing l;
    const std::string path = (dir / "nao" / "existe" / "x.pdf").string();
    try {
        PrintToPdf(l.report, path);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // The missing folders are not created.
    EXPECT_FALSE(fs::exists(dir / "nao"));
}

TEST_F(ReportDb, PdfReplacesAnOlderFileWholeAndLeavesNoTemporary) {
    Banks(2);
    BankListing l;
    const std::string path = Pdf("saida.pdf");
    std::ofstream(path) << "antigo";
    PrintToPdf(l.report, path);
    EXPECT_NE(PdfText(path).find("Banco 002"), std::string::npos);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    // Only the replaced file remains in the folder.
    EXPECT_EQ(files, 1);
}

TEST_F(ReportDb, PrinterHonoursThePageRange) {
    // 170 rows make 50 + 50 + 50 + 20, which is four pages.
    Banks(170); // 4 pages
    BankListing l;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string path = Pdf("impresso.pdf");
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setFromTo(2, 3);
    // Print returns the two pages it printed, and their numbering still counts all four.
    EXPECT_EQ(Print(l.report, printer), 2);
    auto pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Página 2 de 4"), std::string::npos);
    EXPECT_NE(pages[0].find("Banco 051"), std::string::npos);
    EXPECT_NE(pages[1].find("Página 3 de 4"), std::string::npos);
    // Laid out on the paper as the PDF device lays it out.
    const std::string pdf = Pdf("mesmo.pdf");
    PrintToPdf(l.report, pdf);
    auto same = PdfPages(pdf);
    ASSERT_EQ(same.size(), 4u);
    // The printer's pages 2 and 3 match the PDF device's pages 2 and 3.
    EXPECT_EQ(pages[0], same[1]);
    EXPECT_EQ(pages[1], same[2]);
    EXPECT_NE(Shell("pdfinfo '" + path + "'").find("595 x 842 pts"), std::string::npos);
}

TEST_F(ReportDb, OutputByDeviceName) {
    Banks(2);
    BankListing l;
    EXPECT_EQ(Output(l.report, "PDFFile", Pdf("dev.pdf")), 1);
    EXPECT_TRUE(fs::exists(Pdf("dev.pdf")));
    // An unknown device name throws.
    EXPECT_THROW(Output(l.report, "Fax"), Exception);
}

} // namespace
} // namespace zanto::report::testing

namespace zanto::report::testing {
namespace {

// The example of the engine's note, as written there.
TEST_F(ReportDb, ExampleOfTheNote) {
    Banks(3);
    const std::string path = Pdf("bancos.pdf");
    // ---- as in the note ----
    TQuery q{"Data_Base", "Q_Bancos"};
    q.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM BANCO ORDER BY 1");
    TReport r;
    r.Title = "Listagem Bancos";
    // In pixels the printable width is about 793.7 - 2 × 37.8 ≈ 718.1.
    r.Page.Unit = TRUnit::Pixel;
    r.DataSet = &q;
    TRBand& head = r.AddBand(TRBandType::PageHeader);
    head.Height = 40;
    TRLabel& title = head.AddLabel("Listagem Bancos", 0, 8, r.PrintableWidth(), 20);
    title.Alignment = TRAlignment::Right;
    title.Font.Size = 14;
    title.Font.Bold = true;
    TRBand& cols = r.AddBand(TRBandType::ColumnHeader);
    cols.Height = 20;
    TRBand& det = r.AddBand(TRBandType::Detail);
    det.Height = 17;
    using Col = std::tuple<const char*, const char*, double>;
    for (auto [field, caption, width] : std::vector<Col>{
             {"CODIGO_BANCO", "Código", 60}, {"NOME", "Nome", 240}, {"NOME", "Largo demais", 900}}) {
        // Columns sit 10 pixels apart: 0..60, then 70..310, then 320..1220, and the third passes
        // the printable width.
        double left = cols.ItemCount() ? cols.RightmostEdge() + 10 : 0;
        TRLabel& l = cols.AddLabel(caption, left, 2, width, 16);
        l.Font.Bold = true;
        TRDBText& t = det.AddDBText(field, left, 0, width, 16);
        // The third column is removed from both bands, which leaves two captions.
        if (t.Right() > det.Width()) {
            cols.Remove(l);
            det.Remove(t);
        } // does not fit: left out
    }
    TRBand& foot = r.AddBand(TRBandType::PageFooter);
    foot.Height = 24;
    TRSysData& pg = foot.Add<TRSysData>();
    pg.Data = TRSysDataKind::PageNumber;
    pg.Text = "Página: ";
    // The page number spans 600..700 and fits inside the roughly 718 pixel printable width.
    pg.Left = 600;
    pg.Top = 4;
    pg.Width = 100;
    pg.Height = 16;
    PrintToPdf(r, path);
    // ---- end ----
    const std::string t = PdfText(path);
    EXPECT_NE(t.find("Listagem Bancos"), std::string::npos);
    EXPECT_NE(t.find("Banco 003"), std::string::npos);
    EXPECT_NE(t.find("Página: 1"), std::string::npos);
    EXPECT_EQ(t.find("Largo demais"), std::string::npos);
    EXPECT_EQ(cols.ItemCount(), 2);
}

} // namespace
} // namespace zanto::report::testing
