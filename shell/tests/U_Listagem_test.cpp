// The conference listings: the demonstration list printed through its Print
// button into the preview and written out as PDF; a grid too wide for
// portrait; which columns and alignments each listing takes from a grid, a
// table view and a banded view; the logo read once per report.
#include "T_DemoFixture.h"

#include "ReportTestUtil.h"

#include "platform/core/clock.h"
#include "platform/db/oracle_dialect.h"
#include "platform/report/devices.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/grids.h"
#include "shell/C_EntryGrid2.h"
#include "shell/U_Listagem.h"
#include "shell/U_Listagem5.h"
#include "shell/U_Preview.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zanto::shell {
namespace {

using namespace report;
using report_test::Has;
using report_test::PdfInfo;
using report_test::PdfPages;
using report_test::PdfText;
using report_test::Screenshot;
using report_test::TempDir;
using testing::ScriptedResponder;

// Builds an in-memory PNG of a single colour (120x40 by default) and returns its bytes. These feed
// a logo source or a database blob.
std::vector<unsigned char> Png(QColor color, int w = 120, int h = 40) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer writes into bytes and is opened for writing before QImage::save streams the PNG into
    // it.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// The fixture over the demo database swaps in the listings registered by InstalaListagens and pins
// the clock. TearDown restores the saved factory and the clock before the database goes, so later
// tests see the earlier state.
class Listagens : public DemoDb {
protected:
    void SetUp() override {
        DemoDb::SetUp();
        // SetListagemFactory returns the factory it replaces; that one is kept in previous for
        // TearDown.
        previous = SetListagemFactory({});
        InstalaListagens();
        // A fixed clock makes the issue stamp printed in the footer predictable.
        SetLocalClock([] { return EncodeDateTime(2026, 3, 5, 9, 30, 0, 0); });
    }
    void TearDown() override {
        SetListagemFactory(previous);
        SetLocalClock(nullptr);
        DemoDb::TearDown();
    }
    // The labels of the column header band, left to right.
    static std::vector<std::string> Titulos(TRBand& band) {
        std::vector<std::string> out;
        // Items that are not TRLabel are skipped, so only captions count.
        for (int i = 0; i < band.ItemCount(); ++i)
            if (auto* l = dynamic_cast<TRLabel*>(&band.Items(i))) out.push_back(l->Caption);
        return out;
    }
    ListagemFactory previous;
    TempDir tmp;
};

// What a user gets from the Print button: the preview, showing the listing
// titled after the screen, with the visible columns only.
TEST_F(Listagens, ThePrintButtonPreviewsTheListingOfTheVisibleColumns) {
    TF_DemoBancos& l = Lista();
    // A hidden extra column is added to the grid so the test can show it stays out of the printed
    // listing.
    l.DBGrid1->Columns().Add("CODIGO_BANCO", "Número interno", 90)->SetVisible(false);
    const std::string pdf = tmp.File("bancos.pdf");
    ScriptedResponder dialogs;
    // The responder answers the modal preview. The lambda inspects the dialog, prints its pages to
    // PDF while it is still open, and returns mrOk to close it.
    dialogs.Modal<TF_Preview>([&](TF_Preview& p) {
        EXPECT_EQ(p.Caption(), "Visualização");
        EXPECT_TRUE(p.Executed) << "laid out when the page box took the focus";
        EXPECT_EQ(p.ActiveControl(), p.NumEdit1);
        EXPECT_EQ(p.ppViewer1->PageCount(), 1);
        EXPECT_EQ(p.L_Status->Caption(), "Página 1 de 1");
        EXPECT_EQ(p.NumEdit1->Value(), 1);
        EXPECT_EQ(p.VelkorComboBox1->Text(), "Largura da Página");
        PrintToPdf(*p.ppViewer1->Pages(), pdf);
        return mrOk;
    });
    l.B_Print->Click();
    // Verify is checked only after the click has run the whole preview.
    dialogs.Verify();

    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Listagem Bancos")) << text;
    EXPECT_TRUE(Has(text, "Código")) << text;
    EXPECT_TRUE(Has(text, "Nome")) << text;
    EXPECT_FALSE(Has(text, "Número interno")) << "a hidden column stays out";
    for (const char* row : {"Banco do Brasil", "Bradesco", "Itaú", "237", "341"})
        EXPECT_TRUE(Has(text, row)) << row << "\n" << text;
    EXPECT_TRUE(Has(text, "ZANTO - Sistemas Corporativos")) << text;
    EXPECT_TRUE(Has(text, "Emissão: 05/03/2026 09:30:00")) << text;
    EXPECT_TRUE(Has(text, "Página: 1")) << text;
    EXPECT_FALSE(Has(text, "Título do Relatório"));
    // Two narrow columns keep the page in portrait A4.
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
    Screenshot(pdf, "listagem_bancos");
}

TEST_F(Listagens, ARowPerBankInTheOrderOfTheList) {
    TF_Listagem r;
    // Built directly rather than through the button. Prepare lays out the pages, and Texts(0)
    // lists page 0's texts in print order.
    r.CriaRelatorio(*Lista().DBGrid1);
    const auto pages = r.QuickRep1.Prepare();
    ASSERT_EQ(pages->PageCount(), 1);
    const auto texts = pages->Texts(0);
    auto at = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) - texts.begin(); };
    EXPECT_LT(at("Banco do Brasil"), at("Bradesco"));
    EXPECT_LT(at("Bradesco"), at("Itaú"));
    // The report's DataSet is the list's query, reached through the grid.
    EXPECT_EQ(r.QuickRep1.DataSet, &Lista().Q_Bancos);
}

// Columns 10 units apart from the left margin, each label's geometry the
// field's; title in bold.
TEST_F(Listagens, ColumnsAreLaidTenUnitsApart) {
    TF_Listagem r;
    r.CriaRelatorio(*Lista().DBGrid1);
    TRBand& h = *r.ColumnHeaderBand1;
    TRBand& d = *r.DetailBand1;
    ASSERT_EQ(h.ItemCount(), 2);
    ASSERT_EQ(d.ItemCount(), 2);
    // The first column starts at 10 with its width of 70, and the second at 10 + 70 + 10 = 90.
    EXPECT_EQ(h.Items(0).Left, 10);
    EXPECT_EQ(h.Items(0).Width, 70);
    EXPECT_EQ(h.Items(1).Left, 90);
    EXPECT_EQ(h.Items(1).Width, 300);
    for (int i = 0; i < 2; ++i) {
        auto& label = dynamic_cast<TRLabel&>(h.Items(i));
        auto& text = dynamic_cast<TRDBText&>(d.Items(i));
        EXPECT_TRUE(label.Font.Bold);
        EXPECT_FALSE(label.AutoSize);
        EXPECT_TRUE(label.Transparent);
        EXPECT_FALSE(text.AutoSize);
        EXPECT_EQ(text.Left, label.Left);
        EXPECT_EQ(text.Width, label.Width);
    }
    EXPECT_EQ(dynamic_cast<TRDBText&>(d.Items(1)).DataField, "NOME");
    EXPECT_FALSE(r.QRShape1->Enabled) << "no lines in the listings";
    EXPECT_FALSE(r.QRShape2->Enabled);
}

TEST_F(Listagens, TheGridsAlignmentsGoToTheListing) {
    TF_DemoBancos& l = Lista();
    // Column alignment goes to the detail text and title alignment to the header label. The
    // untouched second column stays left.
    l.DBGrid1->Columns()[0]->Alignment = taRightJustify;
    l.DBGrid1->Columns()[0]->TitleAlignment = taCenter;
    TF_Listagem r;
    r.CriaRelatorio(*l.DBGrid1);
    EXPECT_EQ(dynamic_cast<TRLabel&>(r.ColumnHeaderBand1->Items(0)).Alignment, TRAlignment::Center);
    EXPECT_EQ(dynamic_cast<TRDBText&>(r.DetailBand1->Items(0)).Alignment, TRAlignment::Right);
    EXPECT_EQ(dynamic_cast<TRDBText&>(r.DetailBand1->Items(1)).Alignment, TRAlignment::Left);
}

TEST_F(Listagens, WithoutADataSetThereIsNoListing) {
    // A grid with no data source yields no header items and no DataSet, and no error.
    TDBGrid grid;
    grid.Columns().Add("NOME", "Nome", 100);
    TF_Listagem r;
    r.CriaRelatorio(grid);
    EXPECT_EQ(r.ColumnHeaderBand1->ItemCount(), 0);
    EXPECT_EQ(r.QuickRep1.DataSet, nullptr);
}

// 10+70, 10+300 = 390; 400 more passes portrait's 718 and turns the page;
// 300 more passes even landscape's 1047 and is left out; a narrow one after
// it still fits.
TEST_F(Listagens, AWideGridTurnsLandscapeAndLeavesOutWhatStillDoesNotFit) {
    TF_DemoBancos& l = Lista();
    l.DBGrid1->Columns().Add("NOME", "Nome completo", 400);
    l.DBGrid1->Columns().Add("NOME", "Sobra", 300);
    l.DBGrid1->Columns().Add("CODIGO_BANCO", "Final", 100);
    TF_Listagem r;
    // The issue label's position is saved before building so the landscape shift can be measured
    // from it.
    const double emissao = r.QRLabel5->Left;
    r.CriaRelatorio(*l.DBGrid1);
    EXPECT_EQ(r.QuickRep1.Page.Orientation, TROrientation::Landscape);
    EXPECT_EQ(Titulos(*r.ColumnHeaderBand1),
              (std::vector<std::string>{"Código", "Nome", "Nome completo", "Final"}));
    EXPECT_EQ(r.DetailBand1->ItemCount(), 4);
    EXPECT_EQ(r.QRLabel5->Left, emissao + 328);
    EXPECT_LE(r.QRSysData2->Right(), r.QRBand4->Width()) << "the footer stays on the paper";
    // Only the date and page-number labels shift; the left footer label stays at 0.
    EXPECT_EQ(r.QRLabel4->Left, 0) << "only the date and the page number move";

    const std::string pdf = tmp.File("larga.pdf");
    // PrintToPdf returns the number of pages written.
    ASSERT_EQ(PrintToPdf(r.QuickRep1, pdf), 1);
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "842 x 595 pts (A4)");
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Has(text, "Nome completo")) << text;
    EXPECT_TRUE(Has(text, "Final")) << text;
    EXPECT_FALSE(Has(text, "Sobra")) << text;
    EXPECT_TRUE(Has(text, "Página: 1")) << text;
    Screenshot(pdf, "listagem_paisagem");
}

TEST_F(Listagens, ManyRowsRunOverPagesWithHeadersOnEach) {
    // 150 extra banks force the listing over at least three pages.
    for (int i = 1000; i < 1150; ++i)
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (" + std::to_string(i) + ", 'Banco " +
             std::to_string(i) + "')");
    TF_Listagem r;
    r.CriaRelatorio(*Lista().DBGrid1);
    r.QRLabel1->Caption = "Listagem Bancos";
    const std::string pdf = tmp.File("muitas.pdf");
    const int pages = PrintToPdf(r.QuickRep1, pdf);
    EXPECT_GE(pages, 3);
    const std::string text = PdfText(pdf);
    std::size_t titles = 0;
    // Each page repeats the title, so the number of title hits must equal the page count. The form
    // feeds count the pages in the extracted text.
    for (std::size_t at = text.find("Listagem Bancos"); at != std::string::npos;
         at = text.find("Listagem Bancos", at + 1))
        ++titles;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), pages);
    EXPECT_EQ(titles, static_cast<std::size_t>(pages));
    EXPECT_TRUE(Has(text, "Página: " + std::to_string(pages))) << text;
    EXPECT_TRUE(Has(text, "Banco 1149"));
}

// ---- the second listing ---------------------------------------------------------

struct ViewCase {
    const char* name;
    // Selects which source is built in the test body.
    int kind; // 0 TDBGrid, 1 table view, 2 banded view
    std::vector<std::string> titles;
    std::vector<TRAlignment> alignments;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// Reuses the Listagens fixture, with its factory and clock, and adds the case as the parameter.
class Listagem5 : public Listagens, public ::testing::WithParamInterface<ViewCase> {};

// The three sources over the same query: a number, a text, a date and a
// hidden number.
TEST_P(Listagem5, TakesItsColumnsAndAlignsByFieldType) {
    const ViewCase& c = GetParam();
    // An agency with a non-ASCII name gives the PDF check something to find.
    Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME, CIDADE) VALUES "
         "(3, 341, '0100', 'Sé', 'São Paulo')");
    TQuery q("Data_Base", "Q_Lista");
    // DATA is a NULL cast to DATE, giving a date-typed field with no value.
    q.SQL.SetText("SELECT A.SEQUENCIAL_AGENCIA, A.NOME, A.CODIGO_BANCO, CAST(NULL AS DATE) DATA "
                  "FROM ZANTO_FIN.AGENCIA A ORDER BY 1");
    q.Open();
    TDataSource ds(&q, "DS_Lista");
    TF_Listagem5 r;
    if (c.kind == 0) {
        // The grid source has no DATA column, so only three titles are expected for it.
        TDBGrid grid;
        grid.Columns().Add("SEQUENCIAL_AGENCIA", "Sequencial", 60);
        grid.Columns().Add("NOME", "Nome", 200);
        grid.Columns().Add("CODIGO_BANCO", "Banco", 60)->SetVisible(false);
        grid.SetDataSource(&ds);
        r.CriaRelatorio(grid);
    } else {
        std::unique_ptr<TcxGridTableView> view;
        if (c.kind == 1)
            view = std::make_unique<TcxGridDBTableView>();
        else
            view = std::make_unique<TcxGridDBBandedTableView>();
        view->SetDataSource(&ds);
        view->AddColumn("SEQUENCIAL_AGENCIA", "Sequencial", 60);
        view->AddColumn("NOME", "Nome", 200);
        view->AddColumn("CODIGO_BANCO", "Banco", 60).SetVisible(false);
        view->AddColumn("DATA", "Data", 80);
        // *view has the static type TcxGridTableView, so without the cast the table-view overload
        // of CriaRelatorio would be chosen for the banded view too.
        if (c.kind == 1)
            r.CriaRelatorio(*view);
        else
            r.CriaRelatorio(static_cast<TcxGridBandedTableView&>(*view));
    }
    EXPECT_EQ(Titulos(*r.ColumnHeaderBand1), c.titles);
    ASSERT_EQ(r.DetailBand1->ItemCount(), static_cast<int>(c.alignments.size()));
    for (int i = 0; i < r.DetailBand1->ItemCount(); ++i) {
        SCOPED_TRACE(c.titles[static_cast<std::size_t>(i)]);
        EXPECT_EQ(dynamic_cast<TRDBText&>(r.DetailBand1->Items(i)).Alignment, c.alignments[i]);
        EXPECT_EQ(dynamic_cast<TRLabel&>(r.ColumnHeaderBand1->Items(i)).Alignment, c.alignments[i]);
    }
    const std::string pdf = tmp.File("l5.pdf");
    ASSERT_EQ(PrintToPdf(r.QuickRep1, pdf), 1);
    EXPECT_TRUE(Has(PdfText(pdf), "Sé"));
    // Only TF_Listagem5's frame puts this caption, with its leading blank, in QRLabel4.
    EXPECT_EQ(r.QRLabel4->Caption, " ZANTO - Sistemas Corporativos") << "the second frame";
}

constexpr TRAlignment R = TRAlignment::Right;
constexpr TRAlignment L = TRAlignment::Left;

// The grid skips its hidden column, aligning numbers right and text left. The table view keeps the
// hidden Banco and aligns all right. The banded view drops the hidden column and also aligns all
// right.
INSTANTIATE_TEST_SUITE_P(
    Sources, Listagem5,
    ::testing::Values(
        ViewCase{"grid_every_column_numbers_right", 0, {"Sequencial", "Nome", "Banco"}, {R, L, R}},
        ViewCase{"table_view_every_column_text_right_too",
                 1,
                 {"Sequencial", "Nome", "Banco", "Data"},
                 {R, R, R, R}},
        ViewCase{"banded_view_visible_columns", 2, {"Sequencial", "Nome", "Data"}, {R, R, R}}),
    [](const auto& row) { return std::string(row.param.name); });

// The base list's choice between the listings, with the real ones.
TEST_F(Listagens, TheTableViewOfAListGoesToTheSecondListing) {
    TF_DemoBancos& l = Lista();
    TcxGridDBTableView view;
    view.SetDataSource(&l.DS_Bancos);
    view.AddColumn("NOME", "Nome do banco", 200);
    // Points the list at the table view so the base list's print choice sees it.
    l.cxGridTV = &view;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Preview>([&](TF_Preview& p) {
        const auto texts = p.ppViewer1->Pages()->Texts(0);
        auto has = [&](const std::string& s) {
            return std::find(texts.begin(), texts.end(), s) != texts.end();
        };
        EXPECT_TRUE(has("Listagem Bancos"));
        EXPECT_TRUE(has("Nome do banco"));
        EXPECT_TRUE(has(" ZANTO - Sistemas Corporativos")) << "the second frame";
        return mrOk;
    });
    // The qualified name calls TF_EntryGrid2's own B_PrintClick without virtual dispatch, so the
    // base list's choice is what runs.
    l.TF_EntryGrid2::B_PrintClick(&l);
}

// ---- the logo ---------------------------------------------------------------------

TEST_F(Listagens, TheLogoIsReadOnceWhenAListingIsBuiltTwice) {
    TF_Listagem r;
    int reads = 0;
    // Counts every call to the logo source so the test can check how often it is read.
    r.FonteLogotipo = [&]() -> std::optional<std::vector<unsigned char>> {
        ++reads;
        return Png(Qt::red);
    };
    r.CriaRelatorio(*Lista().DBGrid1);
    r.QuickRep1.Prepare();
    r.CriaRelatorio(*Lista().DBGrid1);
    r.QuickRep1.Prepare();
    // Building and preparing twice still reads the source once, and Tag ends at 1.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(r.QRImage1->Tag, 1);
    EXPECT_FALSE(r.QRImage1->Picture.isNull());
}

struct LogoCase {
    const char* name;
    // The bytes the logo source returns. An empty optional means the source has no logo.
    std::optional<std::vector<unsigned char>> bytes;
    bool enabled;
    // The number of times the source must be read, and whether the picture must end up non-empty.
    int reads;
    bool picture;
};
void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.name; }

class Logotipo : public Listagens, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(Logotipo, LoadsWhenEnabledAndIgnoresWhatIsNoPicture) {
    const LogoCase& c = GetParam();
    // Each case runs against both frames, with TF_Relatorio_Default5 held through the base
    // pointer.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame ? "TF_Relatorio_Default5" : "TF_Relatorio_Default");
        std::unique_ptr<TF_Relatorio_Default> r;
        if (frame)
            r = std::make_unique<TF_Relatorio_Default5>();
        else
            r = std::make_unique<TF_Relatorio_Default>();
        int reads = 0;
        r->FonteLogotipo = [&] {
            ++reads;
            return c.bytes;
        };
        r->QRImage1->Enabled = c.enabled;
        // Neither missing nor undecodable bytes may make Prepare throw.
        EXPECT_NO_THROW(r->QuickRep1.Prepare());
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(!r->QRImage1->Picture.isNull(), c.picture);
    }
}

// A disabled image never asks for the logo. No logo, or bytes that are not a picture, are read
// once and leave the picture empty.
INSTANTIATE_TEST_SUITE_P(Logos, Logotipo,
                         ::testing::Values(LogoCase{"a_picture", Png(Qt::blue), true, 1, true},
                                           LogoCase{"no_logo", std::nullopt, true, 1, false},
                                           LogoCase{"bytes_that_are_no_picture",
                                                    std::vector<unsigned char>{'n', 'o', 'p', 'e'}, true, 1,
                                                    false},
                                           LogoCase{"image_disabled", Png(Qt::blue), false, 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The second frame's page header loads it too, for reports that replace the
// report's own before-print step.
TEST_F(Listagens, TheSecondFramesHeaderLoadsTheLogoItself) {
    TF_Relatorio_Default5 r;
    int reads = 0;
    r.FonteLogotipo = [&]() -> std::optional<std::vector<unsigned char>> {
        ++reads;
        return Png(Qt::green);
    };
    // BeforePrint is cleared, so only the page header can load the logo.
    r.QuickRep1.BeforePrint = nullptr;
    r.QuickRep1.Prepare();
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(r.QRImage1->Picture.isNull());
}

// From the database: the current company's stored picture.
TEST_F(Listagens, TheCompanysLogoComesFromTheDatabase) {
    // The unusual 200x60 size lets the check below tell that this stored picture was the one
    // loaded.
    const auto png = Png(QColor(0, 90, 160), 200, 60);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                                 "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) "
                                 "VALUES (1, 'Quorvane Ltda', ?1)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite copy the buffer, so png may go out of scope before the step.
    sqlite3_bind_blob(st, 1, png.data(), static_cast<int>(png.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    // Calls the package routine under the name the dialect maps it to, making company 1 the
    // current one.
    Exec("SELECT " + db::MangledRoutineName("ZANTO.PKG_ZANTO.SET_EMPRESA") + "(1)");
    TF_Listagem r;
    r.CriaRelatorio(*Lista().DBGrid1);
    r.QRLabel1->Caption = "Listagem Bancos";
    const std::string pdf = tmp.File("logo.pdf");
    PrintToPdf(r.QuickRep1, pdf);
    // A width of 200 shows the picture came from the stored company row.
    EXPECT_EQ(r.QRImage1->Picture.width(), 200);
    Screenshot(pdf, "listagem_com_logotipo");
}

} // namespace
} // namespace zanto::shell
