/*
 * Sends prepared report pages either to PDF or to a QPrinter, and Output picks between them by
 * device name. Each TReport overload prepares the report, returns 0 when there are no pages, and
 * otherwise passes the pages to its TPreparedReport sibling. Both paths take their page layout
 * from LayoutOf and paint through PaintPages, which opens a new device page before every page but
 * the first. PDF output can join several prepared reports into one in-memory document, changing
 * the layout between reports. The whole document is then written to the target in one call.
 * Failures throw Exception, after the painter has been ended.
 */
#include "platform/report/devices.h"

#include "platform/core/error.h"
#include "platform/io/arquivos.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace zanto::report {

namespace {

QPageLayout LayoutOf(const TPreparedReport& pages) {
    // The prepared size is already turned; the page size wants it upright.
    QSizeF mm = pages.PageSizeMm();
    const bool landscape = pages.Orientation() == TROrientation::Landscape;
    // The prepared size of a landscape report is already turned. For example, 297 × 210 becomes
    // 210 × 297 upright, and the orientation then turns it back.
    if (landscape) mm.transpose();
    QPageSize size(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints pages [from, to] (0-based) on a device already begun.
void PaintPages(const TPreparedReport& pages, QPainter& painter, QPagedPaintDevice& device, int from, int to,
                const QRectF& paper) {
    for (int i = from; i <= to; ++i) {
        // begin() already opened the first page, so only later pages need newPage; a refusal
        // throws.
        if (i > from && !device.newPage()) throw Exception("Não foi possível iniciar uma nova página.");
        pages.PaintPage(i, painter, paper);
    }
}

} // namespace

int PrintToPdf(TReport& report, const std::string& path) {
    auto pages = report.Prepare();
    if (pages->PageCount() == 0) return 0;
    return PrintToPdf(*pages, path);
}

int PrintToPdf(const TPreparedReport& pages, const std::string& path) {
    // Returning before writing leaves any existing file at the path untouched.
    if (pages.PageCount() == 0) return 0;
    // The whole document is made in memory and written by the one writer
    // that checks every write and fsyncs before the rename: a full disk is
    // an error, never an empty file in the target's place.
    io::GravarAtomico(path, PrintToPdfBytes({&pages}));
    return pages.PageCount();
}

std::string PrintToPdfBytes(const std::vector<const TPreparedReport*>& reports) {
    // Each report must have pages, and the message names the first empty one by its title.
    if (reports.empty()) throw Exception("Nenhum relatório para gravar em PDF.");
    for (const TPreparedReport* pages : reports)
        if (pages->PageCount() == 0)
            throw Exception("O relatório \"" + pages->Title() + "\" não tem páginas.");
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // The writer's resolution is DotsPerInch, so the paper rect below is in the same dots
        // PaintPage draws in.
        writer.setResolution(static_cast<int>(DotsPerInch()));
        // The first report's layout must be set before painter.begin, which starts the first page.
        writer.setPageLayout(LayoutOf(*reports.front()));
        writer.setTitle(QString::fromStdString(reports.front()->Title()));
        writer.setCreator(QStringLiteral("ZANTO"));
        QPainter painter;
        if (!painter.begin(&writer)) throw Exception("Não foi possível gravar o documento PDF.");
        try {
            for (std::size_t r = 0; r < reports.size(); ++r) {
                const TPreparedReport& pages = *reports[r];
                if (r > 0) {
                    // Later reports set their own layout before newPage, so their first page takes
                    // it.
                    writer.setPageLayout(LayoutOf(pages));
                    if (!writer.newPage()) throw Exception("Não foi possível iniciar uma nova página.");
                }
                // Paper size in dots: mm / 25.4 × DotsPerInch. At 96 dpi, for instance, 210 mm is
                // about 793.7 dots.
                const QRectF paper(QPointF(0, 0), QSizeF(pages.PageSizeMm() / 25.4 * DotsPerInch()));
                PaintPages(pages, painter, writer, 0, pages.PageCount() - 1, paper);
            }
        } catch (...) {
            painter.end();
            throw;
        }
        if (!painter.end()) throw Exception("Não foi possível gravar o documento PDF.");
    }
    return bytes.toStdString();
}

int Print(TReport& report, QPrinter& printer) {
    auto pages = report.Prepare();
    if (pages->PageCount() == 0) return 0;
    return Print(*pages, printer);
}

int Print(const TPreparedReport& pages, QPrinter& printer) {
    const int count = pages.PageCount();
    // The printer's page range is 1-based, and 0 means unset. With 5 pages, a toPage of 9 is
    // clamped to 5, and a fromPage of 7 then makes from > to, so nothing is printed.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
    if (count == 0 || from > to) return 0;
    // Full-page mode puts the origin at the paper's corner, matching the zero margins from
    // LayoutOf.
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(pages));
    if (!pages.Title().empty()) printer.setDocName(QString::fromStdString(pages.Title()));
    QPainter painter;
    if (!painter.begin(&printer)) throw Exception("Não foi possível iniciar a impressão.");
    // The paper in device pixels, from its corner (full page).
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    try {
        PaintPages(pages, painter, printer, from - 1, to - 1, QRectF(QPointF(0, 0), paper.size()));
    } catch (...) {
        // The job is aborted before the painter ends, so the partly painted pages are cancelled.
        printer.abort();
        painter.end();
        throw;
    }
    painter.end();
    // The count is the pages actually sent, e.g. pages 2 to 4 give 3.
    return to - from + 1;
}

int Output(TReport& report, std::string_view device, const std::string& path) {
    // Device names match exactly. "Printer" uses a QPrinter with its default settings and shows no
    // dialog.
    if (device == "PDFFile") return PrintToPdf(report, path);
    if (device == "Printer") {
        QPrinter printer;
        return Print(report, printer);
    }
    throw Exception("Dispositivo de relatório desconhecido: \"" + std::string(device) + "\".");
}

} // namespace zanto::report
