/*
 * Shows one page of a prepared report at a time inside a scroll area, drawn at a scale taken
 * either from a fixed percentage or from the viewport size. The scrollable content is the page in
 * pixels plus a desk margin on every side. UpdateScrollBars sizes the scroll ranges from that
 * content and must run after anything that changes the scale or the viewport size. page_ counts
 * from 1, and 0 means there are no pages. Page and zoom changes go through Changed, which repaints
 * and fires the callbacks. Painting and printing read the prepared pages without preparing them
 * again.
 */
#include "platform/report/viewer.h"

#include "platform/report/devices.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zanto::report {

namespace {
constexpr int kDesk = 12;                    // grey border around the page, in pixels
// 96 pixels per inch divided by 25.4 mm per inch gives about 3.78 px per mm, so a 210 mm width
// becomes about 794 px at 100 %.
constexpr double kScreenPxPerMm = 96 / 25.4; // 100 %
} // namespace

TReportViewer::TReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    // Always there, so fitting the page width does not make it come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills the whole viewport itself, so auto-filling would only paint it twice.
    viewport()->setAutoFillBackground(false);
    // StrongFocus lets the viewer receive the key presses that keyPressEvent maps.
    setFocusPolicy(Qt::StrongFocus);
}

TReportViewer::~TReportViewer() = default;

void TReportViewer::Generate() {
    if (!report_) return;
    // Each call runs Prepare again, with its BeforePrint handlers.
    SetPages(report_->Prepare());
}

void TReportViewer::SetPages(std::shared_ptr<const TPreparedReport> pages) {
    pages_ = std::move(pages);
    // The scroll values are reset only after UpdateScrollBars, so they are set against ranges that
    // fit the new pages.
    page_ = PageCount() > 0 ? 1 : 0;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    Changed(true);
}

int TReportViewer::PageCount() const { return pages_ ? pages_->PageCount() : 0; }

void TReportViewer::GotoPage(int page) {
    if (PageCount() == 0) return;
    // Out-of-range requests are clamped, and a request that ends on the current page fires no
    // callback.
    page = std::clamp(page, 1, PageCount());
    if (page == page_) return;
    page_ = page;
    // The horizontal position is kept when turning pages; the vertical one restarts at the top.
    verticalScrollBar()->setValue(0);
    Changed(true);
}

void TReportViewer::SetZoomMode(TZoomMode mode) {
    mode_ = mode;
    UpdateScrollBars();
    // A zoom change fires only OnStatusChange, not OnPageChange.
    Changed(false);
}

void TReportViewer::SetZoomPercent(int percent) {
    // The percentage is kept between 1 and 1000 and then forces Percentage mode.
    percent_ = std::clamp(percent, 1, 1000);
    SetZoomMode(TZoomMode::Percentage);
}

double TReportViewer::Scale() const {
    // With no pages the fitted modes have no page size, so they fall back to the percentage. For
    // example, 150 % gives 3.78 × 1.5 ≈ 5.67 px/mm.
    if (!pages_ || mode_ == TZoomMode::Percentage) return kScreenPxPerMm * percent_ / 100.0;
    const QSizeF mm = pages_->PageSizeMm();
    const QSize vp = viewport()->size();
    // The desk is taken off both sides, and max(1, …) keeps a tiny viewport from giving a zero or
    // negative scale. For example, 800 px wide gives (800 − 24) / 210 mm ≈ 3.70 px/mm, about 98 %.
    const double byWidth = std::max(1, vp.width() - 2 * kDesk) / mm.width();
    if (mode_ == TZoomMode::PageWidth) return byWidth;
    return std::min(byWidth, std::max(1, vp.height() - 2 * kDesk) / mm.height());
}

double TReportViewer::ZoomPercent() const { return Scale() / kScreenPxPerMm * 100.0; }

QSizeF TReportViewer::PagePixels() const {
    if (!pages_) return {};
    return pages_->PageSizeMm() * Scale();
}

void TReportViewer::UpdateScrollBars() {
    const QSizeF page = PagePixels();
    const QSize vp = viewport()->size();
    // Rounding up keeps a fractional last pixel of the page reachable.
    const int contentW = static_cast<int>(std::ceil(page.width())) + 2 * kDesk;
    const int contentH = static_cast<int>(std::ceil(page.height())) + 2 * kDesk;
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // When the content fits, the range is 0..0, so AtTop and AtBottom are both true.
    v->setRange(0, std::max(0, contentH - vp.height()));
    v->setPageStep(vp.height());
    v->setSingleStep(std::max(1, vp.height() / 10));
    h->setRange(0, std::max(0, contentW - vp.width()));
    h->setPageStep(vp.width());
    h->setSingleStep(std::max(1, vp.width() / 10));
}

void TReportViewer::ScrollVertically(int steps) {
    QScrollBar* v = verticalScrollBar();
    v->setValue(v->value() + steps * v->singleStep());
}

void TReportViewer::ScrollHorizontally(int steps) {
    QScrollBar* h = horizontalScrollBar();
    h->setValue(h->value() + steps * h->singleStep());
}

void TReportViewer::ScrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void TReportViewer::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
bool TReportViewer::AtTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool TReportViewer::AtBottom() const {
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

bool TReportViewer::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp:
        // A page is turned only from the top edge and only if an earlier page exists; otherwise
        // this scrolls ten single steps, about one viewport.
        if (AtTop() && page_ > 1) {
            PriorPage();
            ScrollToBottom();
        } else {
            ScrollVertically(-10);
        }
        return true;
    case Qt::Key_PageDown:
        if (AtBottom() && page_ < PageCount())
            NextPage();
        else
            ScrollVertically(10);
        return true;
    case Qt::Key_Home:
        // Ctrl jumps between pages, while plain Home and End stay on the current page.
        ctrl ? FirstPage() : ScrollToTop();
        return true;
    case Qt::Key_End:
        ctrl ? LastPage() : ScrollToBottom();
        return true;
    case Qt::Key_Up:
        ScrollVertically(-1);
        return true;
    case Qt::Key_Down:
        ScrollVertically(1);
        return true;
    case Qt::Key_Left:
        ScrollHorizontally(-1);
        return true;
    case Qt::Key_Right:
        ScrollHorizontally(1);
        return true;
    default:
        return false;
    }
}

void TReportViewer::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event->key(), event->modifiers()))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

int TReportViewer::Print(QPrinter& printer) {
    // With no prepared pages this generates first, and it returns 0 when there is still nothing to
    // print.
    if (!pages_) Generate();
    return pages_ ? report::Print(*pages_, printer) : 0;
}

std::string TReportViewer::StatusText() const {
    if (PageCount() == 0) return {};
    return "Página " + std::to_string(page_) + " de " + std::to_string(PageCount());
}

void TReportViewer::Changed(bool pageChanged) {
    viewport()->update();
    // Both callbacks are optional, and the status is sent on every change, even when the text is
    // the same.
    if (pageChanged && OnPageChange) OnPageChange(page_);
    if (OnStatusChange) OnStatusChange(StatusText());
}

void TReportViewer::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!pages_ || page_ == 0) return;
    const QSizeF size = PagePixels();
    const double vw = viewport()->width();
    // A page narrower than the viewport is centred; a wider one starts at the desk edge and moves
    // with the horizontal scroll.
    const double x = std::max<double>(kDesk, (vw - size.width()) / 2) - horizontalScrollBar()->value();
    const double y = kDesk - verticalScrollBar()->value();
    const QRectF page(QPointF(x, y), size);
    // The dark shadow, offset by 3 px, is drawn first so the white page covers all of it except
    // the lower-right edges.
    p.fillRect(page.translated(3, 3), QColor(0x40, 0x40, 0x40));
    p.fillRect(page, Qt::white);
    p.setClipRect(page);
    // The clip keeps page content off the desk, and PaintPage takes a 0-based index.
    pages_->PaintPage(page_ - 1, p, page);
}

void TReportViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The base resize runs first so that the fitted scales read the new viewport size.
    UpdateScrollBars();
}

// The deltas are ignored because paintEvent reads the scroll bar values directly, so a repaint is
// enough.
void TReportViewer::scrollContentsBy(int, int) { viewport()->update(); }

} // namespace zanto::report
