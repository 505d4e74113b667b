/*
 * Drives TReportViewer through a two-page report built by the fixture, with a detail band and a
 * sub-detail band each as tall as the printable height. The tests check page navigation and its
 * callbacks, zoom modes and their tie to the window size, vertical scrolling and edge checks,
 * painting from already prepared pages, key handling, and a viewer with no report. The fixture's
 * `printed` counter is reset by the report's BeforePrint and raised by the detail band's
 * BeforePrint, so it counts how often the report really ran.
 */
#include "platform/report/viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QScrollBar>

#include <string>
#include <vector>

namespace zanto::report {
namespace {

// A report of `pages` pages: each detail row fills a whole page.
class Viewer : public ::testing::Test {
public:
    void SetUp() override {
        auto& d = report.AddBand(TRBandType::Detail);
        d.Height = report.PrintableHeight();
        label = &d.AddLabel("", 0, 0, 50, 5);
        // Each detail print stamps the label with the running count, so the first page reads "pág
        // 1".
        d.BeforePrint = [this](TRBand&, bool&) { label->Caption = "pág " + std::to_string(++printed); };
        report.BeforePrint = [this](TReport&, bool&) { printed = 0; };
        auto& sub = report.AddBand(TRBandType::SubDetail);
        sub.Height = report.PrintableHeight();
        sub.AddLabel("mais", 0, 0);
        viewer.resize(800, 600);
        viewer.show();
        // The callbacks are set before Generate so that the page change to 1 made by SetPages is
        // recorded as the first entry of `changes`.
        viewer.OnPageChange = [this](int p) { changes.push_back(p); };
        viewer.OnStatusChange = [this](const std::string& s) { status = s; };
        viewer.SetReport(&report);
        viewer.Generate();
    }

    TReport report;
    TRLabel* label = nullptr;
    int printed = 0;
    TReportViewer viewer;
    std::vector<int> changes;
    std::string status;
};

TEST_F(Viewer, NavigatesAndReportsPageChanges) {
    ASSERT_EQ(viewer.PageCount(), 2);
    EXPECT_EQ(viewer.CurrentPage(), 1);
    EXPECT_EQ(status, "Página 1 de 2");
    viewer.NextPage();
    EXPECT_EQ(viewer.CurrentPage(), 2);
    viewer.NextPage(); // past the end: stays
    viewer.GotoPage(99);
    EXPECT_EQ(viewer.CurrentPage(), 2);
    viewer.FirstPage();
    viewer.PriorPage();
    EXPECT_EQ(viewer.CurrentPage(), 1);
    viewer.LastPage();
    EXPECT_EQ(status, "Página 2 de 2");
    // The moves that stay put (NextPage past the end, GotoPage(99) on the last page, PriorPage on
    // the first) add nothing, because GotoPage returns early when the clamped page equals the
    // current one.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(viewer.Pages()->Texts(1), std::vector<std::string>{"mais"});
}

TEST_F(Viewer, ZoomModes) {
    viewer.SetZoomMode(TZoomMode::PageWidth);
    const double width = viewer.ZoomPercent();
    viewer.SetZoomMode(TZoomMode::WholePage);
    const double whole = viewer.ZoomPercent();
    // WholePage takes the smaller of the width fit and the height fit, and in an 800x600 window
    // the height fit is expected to be the smaller one.
    EXPECT_LT(whole, width);
    // The whole page fits: nothing to scroll.
    EXPECT_TRUE(viewer.AtTop());
    EXPECT_TRUE(viewer.AtBottom());
    viewer.SetZoomPercent(150);
    EXPECT_EQ(viewer.ZoomMode(), TZoomMode::Percentage);
    EXPECT_DOUBLE_EQ(viewer.ZoomPercent(), 150);
    // Page width follows the window.
    viewer.SetZoomMode(TZoomMode::PageWidth);
    // In PageWidth mode the scale is recomputed from the viewport on every call, so resizing alone
    // changes ZoomPercent.
    viewer.resize(1200, 600);
    EXPECT_GT(viewer.ZoomPercent(), width);
}

TEST_F(Viewer, ScrollsByStepsAndKnowsItsEdges) {
    viewer.SetZoomPercent(100);
    EXPECT_TRUE(viewer.AtTop());
    EXPECT_FALSE(viewer.AtBottom());
    const int step = viewer.verticalScrollBar()->singleStep();
    viewer.ScrollVertically(3);
    // Each step is the single step, a tenth of the viewport height.
    EXPECT_EQ(viewer.verticalScrollBar()->value(), 3 * step);
    EXPECT_FALSE(viewer.AtTop());
    viewer.ScrollToBottom();
    EXPECT_TRUE(viewer.AtBottom());
    // A new page is shown from its top.
    viewer.NextPage();
    // GotoPage resets the vertical scroll bar to 0.
    EXPECT_TRUE(viewer.AtTop());
    viewer.PriorPage();
    viewer.ScrollToBottom();
    EXPECT_TRUE(viewer.AtBottom());
    viewer.ScrollToTop();
    EXPECT_TRUE(viewer.AtTop());
}

TEST_F(Viewer, PaintsWithoutRegenerating) {
    viewer.NextPage();
    const QImage shot = viewer.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath("screenshots");
    EXPECT_TRUE(shot.save("screenshots/report_viewer.png"));
    // The page is white on the grey desk.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 100), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(0x80, 0x80, 0x80));
    // Grabbing paints from the prepared pages, so BeforePrint must not run again.
    EXPECT_EQ(printed, 1); // the report ran once, in Generate
}

TEST(ViewerEmpty, WithoutPagesEverythingIsQuiet) {
    TReportViewer v;
    v.resize(400, 300);
    EXPECT_EQ(v.PageCount(), 0);
    EXPECT_EQ(v.CurrentPage(), 0);
    v.NextPage();
    v.LastPage();
    EXPECT_EQ(v.CurrentPage(), 0);
    EXPECT_EQ(v.StatusText(), "");
    // paintEvent still fills the grey desk before it returns early.
    EXPECT_FALSE(v.grab().isNull());
}

} // namespace
} // namespace zanto::report

namespace zanto::report {
namespace {

// PageDown scrolls 10 single steps, about one viewport, and only turns the page when it is already
// at the bottom.
TEST_F(Viewer, PageKeysTurnPagesAtTheEdges) {
    viewer.SetZoomPercent(100);
    viewer.HandleKey(Qt::Key_PageDown, {});
    EXPECT_EQ(viewer.CurrentPage(), 1); // scrolled, not turned
    EXPECT_FALSE(viewer.AtTop());
    viewer.HandleKey(Qt::Key_End, {});
    EXPECT_TRUE(viewer.AtBottom());
    viewer.HandleKey(Qt::Key_PageDown, {});
    EXPECT_EQ(viewer.CurrentPage(), 2);
    EXPECT_TRUE(viewer.AtTop());
    viewer.HandleKey(Qt::Key_PageUp, {});
    EXPECT_EQ(viewer.CurrentPage(), 1);
    // Going back with PageUp lands at the bottom of the previous page.
    EXPECT_TRUE(viewer.AtBottom()); // the previous page from its bottom
    viewer.HandleKey(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer.CurrentPage(), 2);
    viewer.HandleKey(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(viewer.CurrentPage(), 1);
    const int before = viewer.verticalScrollBar()->value();
    viewer.HandleKey(Qt::Key_Down, {});
    EXPECT_EQ(viewer.verticalScrollBar()->value(), before + viewer.verticalScrollBar()->singleStep());
    // Unmapped keys return false so that keyPressEvent can pass them on to the base class.
    EXPECT_FALSE(viewer.HandleKey(Qt::Key_A, {}));
}

} // namespace
} // namespace zanto::report
