// The preview: one page at a time on a grey desk, scrolled and zoomed. It
// holds prepared pages, so paging never re-runs the report.
#pragma once

#include "platform/report/prepared.h"
#include "platform/report/report.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace zanto::report {

enum class TZoomMode { PageWidth, WholePage, Percentage };

class TReportViewer : public QAbstractScrollArea {
public:
    explicit TReportViewer(QWidget* parent = nullptr);
    ~TReportViewer() override;

    // The report to show; Generate prepares it (again) and shows page 1.
    void SetReport(TReport* report) { report_ = report; }
    TReport* Report() const { return report_; }
    void Generate();
    // Shows pages prepared elsewhere.
    void SetPages(std::shared_ptr<const TPreparedReport> pages);
    const std::shared_ptr<const TPreparedReport>& Pages() const { return pages_; }

    int PageCount() const;
    int CurrentPage() const { return page_; } // 1-based; 0 without pages
    // Out-of-range numbers go to the nearest page.
    void GotoPage(int page);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(page_ - 1); }
    void NextPage() { GotoPage(page_ + 1); }
    void LastPage() { GotoPage(PageCount()); }

    void SetZoomMode(TZoomMode mode);
    TZoomMode ZoomMode() const { return mode_; }
    // Switches to TZoomMode::Percentage.
    void SetZoomPercent(int percent);
    // The scale in use, in percent of the page's real size on a 96 dpi screen.
    double ZoomPercent() const;

    // Scrolling by steps (a tenth of the viewport); positive is down/right.
    void ScrollVertically(int steps);
    void ScrollHorizontally(int steps);
    void ScrollToTop();
    void ScrollToBottom();
    bool AtTop() const;
    bool AtBottom() const;

    // The preview's keys: arrows scroll one step; Page Up/Down ten steps, or
    // at the top/bottom the previous page from its bottom / the next from its
    // top; Home/End scroll to the top/bottom; Ctrl+Home/End first/last page.
    // False for any other key. The viewer answers them itself when focused;
    // a page box beside it can pass its keys on.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    // Prints the prepared pages (Generate first when there are none).
    int Print(QPrinter& printer);

    std::function<void(int page)> OnPageChange;
    std::function<void(const std::string& status)> OnStatusChange;
    // "Página N de M", or "" without pages.
    std::string StatusText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double Scale() const; // screen pixels per millimetre
    QSizeF PagePixels() const;
    void UpdateScrollBars();
    void Changed(bool pageChanged);

    TReport* report_ = nullptr;
    std::shared_ptr<const TPreparedReport> pages_;
    int page_ = 0;
    TZoomMode mode_ = TZoomMode::PageWidth;
    int percent_ = 100;
};

} // namespace zanto::report
