// A report laid out into pages: what the preview, the printer and the PDF
// writer share. Each page is a list of draw operations in dots of 1/1200 inch
// from the paper's top-left corner; page numbers and the page count are
// filled in when a page is painted.
#pragma once

#include "platform/report/report.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <string>
#include <variant>
#include <vector>

class QPainter;

namespace zanto::report {

namespace detail {

struct TextOp {
    QRectF rect;
    QString text;
    int font = 0;
    QRgb color = 0xff000000;
    int flags = 0; // Qt alignment flags
    // Page numbers: text is the prefix, the value is added at paint time.
    int sys = -1; // TRSysDataKind or -1
};
struct BoxOp {
    QRectF rect;
    double pen = 0; // dots; 0 = thinnest; < 0 = no outline
    QRgb penColor = 0xff000000;
    bool filled = false;
    QRgb fill = 0xffffffff;
    unsigned sides = 15;
};
struct LineOp {
    QPointF from, to;
    double pen = 0;
    QRgb color = 0xff000000;
};
struct ImageOp {
    QRectF rect;
    QImage image;
};
struct CustomOp {
    QRectF rect;
    TRPaintBox::PaintFn paint;
};
using DrawOp = std::variant<TextOp, BoxOp, LineOp, ImageOp, CustomOp>;

} // namespace detail

class TPreparedReport {
public:
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Paper size of every page, in millimetres, as printed (orientation applied).
    QSizeF PageSizeMm() const { return pageMm_; }
    TROrientation Orientation() const { return orientation_; }
    const std::string& Title() const { return title_; }

    // Paints page `index` (0-based) scaled into `target` (painter coordinates,
    // the whole paper).
    void PaintPage(int index, QPainter& painter, const QRectF& target) const;
    // The page's texts in drawing order, page numbers filled in (tests,
    // searching).
    std::vector<std::string> Texts(int index) const;

    // ---- for the layout ----
    struct Page {
        std::vector<detail::DrawOp> ops;
    };
    std::vector<Page> pages_;
    std::vector<QFont> fonts_; // pixel sizes in dots
    QSizeF pageMm_;
    TROrientation orientation_ = TROrientation::Portrait;
    std::string title_;

    QString SysText(const detail::TextOp& op, int index) const;
};

// The Qt font for a report font, its pixel size in dots of 1/1200 inch.
QFont MakeFont(const TRFont& font);

} // namespace zanto::report
