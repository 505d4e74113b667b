/*
 * Turns laid-out draw ops back into drawing: MakeFont builds the QFont every layout measures with
 * and every page paints with, PaintPage replays one page's ops on any QPainter scaled to a target
 * rectangle, and Texts lists a page's text lines. Page-number text ops are completed here from the
 * page index and the page count.
 */
#include "platform/report/prepared.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cctype>

namespace zanto::report {

using namespace detail;

namespace {

// The Windows core fonts the reports name, and the families that print in
// their place with the same metrics.
QString FamilyFor(const std::string& family) {
    // Matching ignores case; an empty family becomes Liberation Sans and unknown families pass
    // through as written.
    std::string f;
    for (char c : family)
        f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (f.empty() || f == "arial" || f == "ms sans serif" || f == "helvetica" || f == "tahoma" ||
        f == "verdana")
        return QStringLiteral("Liberation Sans");
    if (f == "arial narrow") return QStringLiteral("Liberation Sans Narrow");
    if (f == "times new roman" || f == "times") return QStringLiteral("Liberation Serif");
    if (f == "courier new" || f == "courier") return QStringLiteral("Liberation Mono");
    return QString::fromStdString(family);
}

QPen PenOf(double width, QRgb color) {
    QPen pen{QColor::fromRgba(color)};
    pen.setWidthF(std::max(0.0, width)); // 0: the device's thinnest line
    // Flat caps end lines exactly at their end points, without extending past them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

QFont MakeFont(const TRFont& font) {
    QFont f(FamilyFor(font.Family));
    // Points to pixels at the device resolution, rounded, at least 1; e.g. 10 pt at 1200 dpi is
    // 166.67, giving 167.
    f.setPixelSize(std::max(1, static_cast<int>(font.Size * DotsPerInch() / 72.0 + 0.5)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    // Metrics measured at layout must hold on every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Kerning is off as well, so widths do not change with character pairs.
    f.setKerning(false);
    return f;
}

QString TPreparedReport::SysText(const TextOp& op, int index) const {
    // Page numbers count from 1: page index 0 prints 1.
    const QString n = QString::number(index + 1), m = QString::number(PageCount());
    switch (static_cast<TRSysDataKind>(op.sys)) {
    case TRSysDataKind::PageNumber:
        return op.text + n;
    case TRSysDataKind::PageCount:
        return op.text + m;
    case TRSysDataKind::PageNofM:
        return op.text + QStringLiteral("Página ") + n + QStringLiteral(" de ") + m;
    default:
        return op.text;
    }
}

void TPreparedReport::PaintPage(int index, QPainter& painter, const QRectF& target) const {
    if (index < 0 || index >= PageCount()) return;
    // Pages are laid out in dots; the scale maps the whole page onto `target`, separately in x and
    // y.
    const double pageW = pageMm_.width() / 25.4 * DotsPerInch();
    const double pageH = pageMm_.height() / 25.4 * DotsPerInch();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / pageW, target.height() / pageH);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Font and pen are set only when they change between consecutive text ops.
    int font = -1;
    QRgb color = 0;
    bool colorSet = false;
    for (const DrawOp& op : pages_[index].ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
            if (t->font != font) {
                font = t->font;
                painter.setFont(fonts_[font]);
            }
            if (!colorSet || t->color != color) {
                color = t->color;
                colorSet = true;
                painter.setPen(QColor::fromRgba(color));
            }
            painter.drawText(t->rect, t->flags | Qt::TextDontClip | Qt::TextSingleLine,
                             t->sys >= 0 ? SysText(*t, index) : t->text);
            continue;
        }
        colorSet = false; // the pen changes below
        if (const auto* b = std::get_if<BoxOp>(&op)) {
            if (b->filled) painter.fillRect(b->rect, QColor::fromRgba(b->fill));
            // A negative pen, as on text backgrounds, draws no outline.
            if (b->pen >= 0) {
                painter.setPen(PenOf(b->pen, b->penColor));
                // The fill was already drawn by fillRect, so the outline must not fill again.
                painter.setBrush(Qt::NoBrush);
                const QRectF& r = b->rect;
                // Any other value draws only the sides whose flags are set.
                if (b->sides == 15) {
                    painter.drawRect(r);
                } else {
                    if (b->sides & frLeft) painter.drawLine(r.topLeft(), r.bottomLeft());
                    if (b->sides & frTop) painter.drawLine(r.topLeft(), r.topRight());
                    if (b->sides & frRight) painter.drawLine(r.topRight(), r.bottomRight());
                    if (b->sides & frBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
                }
            }
        } else if (const auto* l = std::get_if<LineOp>(&op)) {
            painter.setPen(PenOf(l->pen, l->color));
            painter.drawLine(l->from, l->to);
        } else if (const auto* i = std::get_if<ImageOp>(&op)) {
            painter.drawImage(i->rect, i->image);
        } else if (const auto* c = std::get_if<CustomOp>(&op)) {
            // A paint box draws inside its own save/restore, so what it changes does not reach the
            // font and pen kept for the ops after it.
            painter.save();
            c->paint(painter, c->rect);
            painter.restore();
        }
    }
    painter.restore();
}

// A page's texts in paint order with page numbers filled in; an index out of range gives none.
std::vector<std::string> TPreparedReport::Texts(int index) const {
    std::vector<std::string> out;
    if (index < 0 || index >= PageCount()) return out;
    for (const DrawOp& op : pages_[index].ops)
        if (const auto* t = std::get_if<TextOp>(&op))
            out.push_back((t->sys >= 0 ? SysText(*t, index) : t->text).toStdString());
    return out;
}

} // namespace zanto::report
