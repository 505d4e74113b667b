// Laying a report out into pages. Text is measured here, once, with the same
// fonts the pages are painted with (in dots of 1/1200 inch, without hinting),
// so lines wrap and cut alike on the screen, the printer and in the PDF.
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/dataset.h"
#include "platform/report/prepared.h"
#include "platform/report/report.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace zanto::report {

using namespace detail;

namespace {

// Turns a TReport into a TPreparedReport: Prepare runs a Layout, which walks the report's data set
// row by row and prints bands (page headers, title, column headers, group headers, detail and
// sub-detail bands, group footers, summary, page footers). Each band is laid out at its own origin
// into draw ops, then moved to the current height y_ on the current page. A page breaks when a
// band would pass the body's bottom, the space above the page footers, and a band taller than a
// page spreads its text lines over further pages. Text widths are cached per font in thread-local
// tables that outlive each layout. Page-number items are left for the painter to complete, and
// TReport's measuring helpers use the same fonts, in report units.
constexpr double kMmPerInch = 25.4;

// Every case pins the text to the top of its one-line rectangle; any value other than Right or
// Center aligns left.
int AlignFlags(TRAlignment a) {
    switch (a) {
    case TRAlignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case TRAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// The picture formats only non-null numeric and date fields; a null field, an empty picture or any
// other type gives the field's display text.
std::string FieldText(const TField& f, const std::string& picture) {
    if (picture.empty() || f.IsNull()) return f.DisplayText();
    if (IsNumericType(f.DataType())) return FormatFloat(picture, f.AsFloat());
    if (IsDateType(f.DataType())) return FormatDateTime(picture, f.AsDateTime());
    return f.DisplayText();
}

// A font's text widths. Shaping a text to measure it is most of a layout's
// cost, and forms laid out over and over (a slip per title) measure the same
// labels each time: the widths are kept per font, for the thread, as long as
// the process lives (the fonts are the report's own, never replaced). A
// table that grows past its bound starts again.
using TabelaLarguras = QHash<QString, double>;
// Bound on entries per font table; on reaching it Medida empties the whole table rather than
// dropping single entries.
constexpr qsizetype kLargurasPorFonte = 4096;

// Keyed like the layout's font index, by family, size, bold, italic and underline; colour is left
// out since it does not change widths. std::map never moves its elements on insert, so the
// returned reference stays valid and Layout keeps it as a pointer.
TabelaLarguras& LargurasDaFonte(const std::tuple<std::string, double, bool, bool, bool>& fonte) {
    thread_local std::map<std::tuple<std::string, double, bool, bool, bool>, TabelaLarguras> tabelas;
    return tabelas[fonte];
}

// Measures with `fm`, through the font's table when it has one.
class Medida {
public:
    // `fm` is held by reference and must outlive the Medida; with no table every call measures
    // anew, as TReport::WrapLines does.
    explicit Medida(const QFontMetricsF& fm, TabelaLarguras* larguras = nullptr)
        : fm_(fm), larguras_(larguras) {}
    double operator()(const QString& s) const {
        if (!larguras_) return fm_.horizontalAdvance(s);
        if (const auto it = larguras_->constFind(s); it != larguras_->constEnd()) return *it;
        // A full table is emptied before the new width goes in, so it never holds more than
        // kLargurasPorFonte entries.
        if (larguras_->size() >= kLargurasPorFonte) larguras_->clear();
        const double w = fm_.horizontalAdvance(s);
        larguras_->insert(s, w);
        return w;
    }

private:
    const QFontMetricsF& fm_;
    TabelaLarguras* larguras_;
};

// Whole characters of `s` that fit `width`.
QString Cut(const Medida& largura, const QString& s, double width) {
    // Binary search for the longest prefix that fits, relying on widths growing with length. The
    // upper middle keeps lo moving so the loop ends; e.g. 10 characters of which 6 fit: mid 5
    // fits, 8 not, 6 fits, 7 not, leaving 6. The result is empty when not even one character fits.
    if (largura(s) <= width) return s;
    qsizetype lo = 0, hi = s.size();
    while (lo < hi) {
        qsizetype mid = (lo + hi + 1) / 2;
        if (largura(s.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return s.left(lo);
}

// Greedy wrap: each '\n' starts a paragraph, split at single spaces, so runs of spaces keep their
// empty words. A word joins the line while the line still fits; otherwise the line is flushed and
// the word starts the next one. An empty paragraph yields one empty line, so blank lines are kept.
QStringList Wrap(const Medida& largura, const QString& text, double width) {
    QStringList out;
    for (const QString& para : text.split('\n')) {
        QString line;
        bool started = false;
        for (QString word : para.split(' ')) {
            const QString candidate = started ? line + ' ' + word : word;
            if (largura(candidate) <= width) {
                line = candidate;
                started = true;
                continue;
            }
            if (started) out << line;
            // A word wider than the line is broken where it must.
            while (word.size() > 1 && largura(word) > width) {
                QString part = Cut(largura, word, width);
                // At least one character per piece keeps the loop moving when the width is
                // narrower than a character; a last single character wider than the line stays on
                // a line of its own.
                if (part.isEmpty()) part = word.left(1);
                out << part;
                word = word.mid(part.size());
            }
            // What is left of the word fits, or is one character, and begins the next line.
            line = word;
            started = true;
        }
        out << line;
    }
    return out;
}

// Lays one report out into `doc`, used once through Run; it holds the page cursor, the
// header/footer phase, the font index and the blanked data sets.
class Layout {
public:
    Layout(TReport& r, TPreparedReport& doc) : r_(r), doc_(doc) {
        // Dots per report unit; at 1200 dots per inch and a 1 mm unit that is 1200/25.4, about
        // 47.24. Margins are given in mm and use dots per mm.
        dpu_ = DotsPerInch() / kMmPerInch * r.MmPerUnit();
        const double dpm = DotsPerInch() / kMmPerInch;
        left_ = r.Page.LeftMarginMm * dpm;
        top_ = r.Page.TopMarginMm * dpm;
        // An absolute page coordinate: the page height less the bottom margin; left_ and top_ are
        // offsets from the page's corner.
        pageBottom_ = r.PageHeight() * dpu_ - r.Page.BottomMarginMm * dpm;
        // Taken once, so every date and time item of the report shows the same instant.
        now_ = LocalNow();
    }

    // Summary bands follow the last row in the body area, so they can still break the page; the
    // last page's footers come from the final FinishPage.
    void Run() {
        StartPage();
        Body();
        for (TRBand* b : Bands(TRBandType::Summary))
            Print(*b);
        FinishPage();
    }

private:
    // ---- pages ----
    std::vector<TRBand*> Bands(TRBandType type) const {
        std::vector<TRBand*> out;
        for (int i = 0; i < r_.BandCount(); ++i)
            if (r_.Bands(i).Type() == type) out.push_back(&r_.Bands(i));
        return out;
    }

    // The body ends above the enabled page footers at their designed height. Headers, with the
    // title only on the first page, print with inHeader_ set, so they never break the page or
    // count as body.
    void StartPage() {
        doc_.pages_.emplace_back();
        y_ = top_;
        double footer = 0;
        for (TRBand* b : Bands(TRBandType::PageFooter))
            if (b->Enabled) footer += b->Height * dpu_;
        bodyBottom_ = pageBottom_ - footer;
        inHeader_ = true;
        for (TRBand* b : Bands(TRBandType::PageHeader))
            Print(*b);
        if (doc_.pages_.size() == 1)
            for (TRBand* b : Bands(TRBandType::Title))
                Print(*b);
        for (TRBand* b : Bands(TRBandType::ColumnHeader))
            Print(*b);
        inHeader_ = false;
        bodyEmpty_ = true;
    }

    // Footers are placed from bodyBottom_ down, with inHeader_ set so they print without a page
    // break.
    void FinishPage() {
        inHeader_ = true;
        y_ = bodyBottom_;
        for (TRBand* b : Bands(TRBandType::PageFooter))
            Print(*b);
        inHeader_ = false;
    }

    // ---- bands ----
    void Print(TRBand& band) {
        // A disabled band is skipped without calling either hook; a band vetoed by BeforePrint
        // tells AfterPrint false and lays nothing out.
        if (!band.Enabled) return;
        bool print = true;
        if (band.BeforePrint) band.BeforePrint(band, print);
        if (!print) {
            if (band.AfterPrint) band.AfterPrint(band, false);
            return;
        }
        std::vector<DrawOp> ops;
        // A forced break is skipped in the header phase and at the top of an empty body, so it
        // never leaves a blank page.
        if (band.ForceNewPage && !inHeader_ && !bodyEmpty_) {
            FinishPage();
            StartPage();
        }
        // The band is laid out first since a stretching memo decides its height; the 0.5-dot
        // tolerance absorbs rounding. A band that does not fit moves to a new page unless the body
        // is still empty, where moving would not help.
        const double h = LayoutBand(band, ops);
        if (!inHeader_ && y_ + h > bodyBottom_ + 0.5 && !bodyEmpty_) {
            FinishPage();
            StartPage();
        }
        const QPointF at(left_, y_);
        for (DrawOp& op : ops)
            Move(op, at);
        // Even on a fresh page the band may pass the body's bottom; then SpreadOver splits its ops
        // instead of drawing them over the footers.
        const bool overflows = !inHeader_ && y_ + h > bodyBottom_ + 0.5;
        y_ += h;
        if (!overflows) {
            auto& page = doc_.pages_.back().ops;
            for (DrawOp& op : ops)
                page.push_back(std::move(op));
        } else {
            SpreadOver(ops);
        }
        // Header-phase bands never mark the body as used, so a forced break right after the
        // headers is still skipped.
        if (!inHeader_) bodyEmpty_ = false;
        if (band.AfterPrint) band.AfterPrint(band, true);
        // The child prints after AfterPrint and goes through the same checks, so it can break to a
        // new page on its own.
        if (band.Child()) Print(*band.Child());
    }

    // Shifts an op from band to page coordinates: a line moves both ends, every other op its
    // rectangle.
    static void Move(DrawOp& op, QPointF by) {
        std::visit(
            [&](auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, LineOp>) {
                    o.from += by;
                    o.to += by;
                } else {
                    o.rect.translate(by);
                }
            },
            op);
    }

    // Top edge used to order carried lines; an op without a rectangle counts as 0.
    static double TopOf(const DrawOp& op) {
        if (const auto* l = std::get_if<LineOp>(&op)) return std::min(l->from.y(), l->to.y());
        return std::visit(
            [](const auto& o) -> double {
                if constexpr (requires { o.rect; })
                    return o.rect.top();
                else
                    return 0;
            },
            op);
    }

    // A band taller than a whole page (a long memo): the text lines that pass
    // the page's foot go on to the next pages, under their headers; anything
    // else stays where the band began.
    void SpreadOver(std::vector<DrawOp>& ops) {
        // Only TextOps reaching below the body's bottom are carried; frames, backgrounds, images
        // and the lines that fit stay on the current page.
        std::vector<DrawOp> carry;
        for (DrawOp& op : ops) {
            const auto* t = std::get_if<TextOp>(&op);
            if (t && t->rect.bottom() > bodyBottom_ + 0.5)
                carry.push_back(std::move(op));
            else
                doc_.pages_.back().ops.push_back(std::move(op));
        }
        // A stable sort keeps ops with the same top in their layout order.
        std::stable_sort(carry.begin(), carry.end(),
                         [](const DrawOp& a, const DrawOp& b) { return TopOf(a) < TopOf(b); });
        double bottom = y_;
        std::size_t next = 0;
        while (next < carry.size()) {
            FinishPage();
            StartPage();
            // Each new page shifts the next carried line to y_, just under that page's headers,
            // keeping the gaps to the lines that follow; e.g. lines at 9000 and 9200 with y_ 1000
            // land at 1000 and 1200.
            const double shift = y_ - TopOf(carry[next]);
            bool placed = false;
            while (next < carry.size()) {
                auto& t = std::get<TextOp>(carry[next]);
                // One line is always placed per page, so the loop advances even when a line is
                // taller than the body.
                if (placed && t.rect.bottom() + shift > bodyBottom_ + 0.5) break;
                t.rect.translate(0, shift);
                bottom = t.rect.bottom();
                doc_.pages_.back().ops.push_back(std::move(carry[next++]));
                placed = true;
            }
            bodyEmpty_ = false;
        }
        // The next band starts under the last carried line; with nothing carried y_ keeps the
        // height already added.
        y_ = bottom;
    }

    // ---- data ----
    Variant GroupKey(const TRBand& g, TDataSet* ds) {
        // The expression wins over the field; with neither, the key is an empty Variant that never
        // changes, so the group opens once and closes at the end.
        if (g.GroupExpression) return g.GroupExpression();
        if (!g.GroupField.empty() && ds) return ds->FieldByName(g.GroupField).Value();
        return Variant();
    }

    // One data row: each detail band with the sub-details it masters, then the sub-details with no
    // master band.
    void PrintRow() {
        for (TRBand* d : Bands(TRBandType::Detail)) {
            Print(*d);
            PrintSubs(d);
        }
        PrintSubs(nullptr);
    }

    // Prints the enabled sub-detail bands whose Master is `master`, each over its own data set;
    // nested sub-details recurse through PrintSubRows.
    void PrintSubs(TRBand* master) {
        for (TRBand* s : Bands(TRBandType::SubDetail)) {
            if (s->Master != master || !s->Enabled) continue;
            TDataSet* ds = s->DataSet;
            if (!ds) {
                PrintSubRows(*s, nullptr);
                continue;
            }
            // ReopenDataSet closes an open set so it is opened again each time its master prints;
            // every run starts from the first row.
            if (s->ReopenDataSet && ds->Active()) ds->Close();
            if (!ds->Active()) ds->Open();
            ds->First();
            // An empty set prints nothing, not even its header or footer, unless PrintIfEmpty.
            if (ds->Eof() && !s->PrintIfEmpty) continue;
            PrintSubRows(*s, ds);
        }
    }

    void PrintSubRows(TRBand& s, TDataSet* ds) {
        if (s.HeaderBand()) Print(*s.HeaderBand());
        // With no set or no rows the band prints once; meanwhile the set sits in blank_ so its
        // fields print empty.
        if (!ds || ds->Eof()) {
            if (ds) blank_.insert(ds);
            Print(s);
            PrintSubs(&s);
            if (ds) blank_.erase(ds);
        } else {
            while (!ds->Eof()) {
                Print(s);
                PrintSubs(&s);
                ds->Next();
            }
        }
        if (s.SubFooterBand()) Print(*s.SubFooterBand());
    }

    // Group header bands are taken in band order, the first as the outermost; a change of key at
    // group i closes groups i and below, innermost first, and reopens them before the next row.
    void Body() {
        TDataSet* ds = r_.DataSet;
        if (!ds) {
            PrintRow();
            return;
        }
        if (!ds->Active()) ds->Open();
        ds->First();
        const auto groups = Bands(TRBandType::GroupHeader);
        const std::size_t n = groups.size();
        std::vector<Variant> keys(n), next(n);
        std::size_t openFrom = 0;
        while (!ds->Eof()) {
            for (std::size_t i = 0; i < n; ++i)
                keys[i] = GroupKey(*groups[i], ds);
            for (std::size_t i = openFrom; i < n; ++i)
                Print(*groups[i]);
            PrintRow();
            ds->Next();
            // At the end of the data closeFrom stays 0, so every open group's footer prints.
            std::size_t closeFrom = 0;
            const bool end = ds->Eof();
            if (!end) {
                for (std::size_t i = 0; i < n; ++i)
                    next[i] = GroupKey(*groups[i], ds);
                closeFrom = n;
                // closeFrom becomes the first group whose key changed, or n when none did; e.g.
                // keys (N, A) then (N, B) give 1, so only the second group's footer and header
                // print again.
                for (std::size_t i = 0; i < n; ++i)
                    if (!(next[i] == keys[i])) {
                        closeFrom = i;
                        break;
                    }
            }
            if (closeFrom < n) {
                // Footers read the group's last row.
                if (!end) ds->Prior();
                // Footers print innermost first, from the last group back to closeFrom.
                for (std::size_t i = n; i-- > closeFrom;)
                    if (groups[i]->FooterBand) Print(*groups[i]->FooterBand);
                // Next returns to the next group's first row, where the loop reads the keys again.
                if (!end) ds->Next();
            }
            // The groups just closed are the ones whose headers open before the next row.
            openFrom = closeFrom;
        }
    }

    // ---- items ----
    int FontIndex(const TRFont& f) {
        // Each distinct font gets an index into doc_.fonts_, with its metrics and width table
        // pushed at the same index of metrics_ and larguras_.
        auto key = std::make_tuple(f.Family, f.Size, f.Bold, f.Italic, f.Underline);
        auto it = fontIndex_.find(key);
        if (it != fontIndex_.end()) return it->second;
        int index = static_cast<int>(doc_.fonts_.size());
        doc_.fonts_.push_back(MakeFont(f));
        metrics_.emplace_back(doc_.fonts_.back());
        larguras_.push_back(&LargurasDaFonte(key));
        fontIndex_.emplace(key, index);
        return index;
    }

    std::string TextOf(TRText& item, TRBand& band) {
        // Field text comes from the item's data set, else the band's; a missing, closed, blanked
        // or empty set gives an empty string, and a field not found raises an error naming the
        // report.
        auto fieldText = [&](TDataSet* ds, const std::string& name,
                             const std::string& picture) -> std::string {
            if (!ds) ds = band.BandDataSet();
            if (!ds || !ds->Active() || blank_.count(ds) || ds->IsEmpty()) return {};
            TField* f = ds->FindField(name);
            if (!f)
                throw Exception("Relatório " + r_.Name + ": campo \"" + name + "\" não encontrado em " +
                                (ds->Name.empty() ? std::string("dataset") : ds->Name) + ".");
            return FieldText(*f, picture);
        };
        if (auto* l = dynamic_cast<TRLabel*>(&item)) return l->Caption;
        if (auto* t = dynamic_cast<TRDBText*>(&item))
            return fieldText(t->DataSet, t->DataField, t->DisplayFormat);
        if (auto* m = dynamic_cast<TRMemo*>(&item)) {
            // A memo with a DataField reads the field unformatted; otherwise its lines are joined
            // with '\n' for Wrap to split again.
            if (!m->DataField.empty()) return fieldText(m->DataSet, m->DataField, {});
            std::string all;
            for (std::size_t i = 0; i < m->Lines.size(); ++i)
                all += (i ? "\n" : "") + m->Lines[i];
            return all;
        }
        if (auto* s = dynamic_cast<TRSysData*>(&item)) {
            switch (s->Data) {
            case TRSysDataKind::Date:
                return s->Text + FormatDateTime(Formats().shortDateFormat, now_);
            case TRSysDataKind::Time:
                return s->Text + FormatDateTime(Formats().longTimeFormat, now_);
            case TRSysDataKind::DateTime:
                return s->Text +
                       FormatDateTime(Formats().shortDateFormat + " " + Formats().longTimeFormat, now_);
            // Page-number kinds give only their prefix here; the number is added when the page is
            // painted.
            default:
                return s->Text;
            }
        }
        // Items of any other kind lay out with empty text.
        return {};
    }

    // Lays out the band's items at the band's origin; returns its height.
    double LayoutBand(TRBand& band, std::vector<DrawOp>& ops) {
        // The band's designed height, raised only by stretching memos; images, shapes and paint
        // boxes never change it.
        double height = band.Height * dpu_;
        for (int i = 0; i < band.ItemCount(); ++i) {
            TRItem& item = band.Items(i);
            if (!item.Enabled) continue;
            QRectF rect(item.Left * dpu_, item.Top * dpu_, item.Width * dpu_, item.Height * dpu_);
            if (auto* t = dynamic_cast<TRText*>(&item)) {
                height = std::max(height, LayoutText(*t, band, rect, ops));
            } else if (auto* img = dynamic_cast<TRImage*>(&item)) {
                LayoutImage(*img, rect, ops);
            } else if (auto* sh = dynamic_cast<TRShape*>(&item)) {
                LayoutShape(*sh, rect, ops);
            } else if (auto* pb = dynamic_cast<TRPaintBox*>(&item)) {
                // A paint box without OnPaint adds nothing.
                if (pb->OnPaint) ops.push_back(CustomOp{rect, pb->OnPaint});
            }
        }
        return height;
    }

    // Lays one text item out as one TextOp per line in band coordinates; returns a stretched
    // memo's bottom, else 0, so only stretching memos can grow the band.
    double LayoutText(TRText& item, TRBand& band, QRectF rect, std::vector<DrawOp>& ops) {
        const int font = FontIndex(item.Font);
        const QFontMetricsF& fm = metrics_[font];
        const Medida largura(fm, larguras_[font]);
        const double lineH = fm.lineSpacing();
        auto* sys = dynamic_cast<TRSysData*>(&item);
        // Page number and count are known only at paint time, so such items keep their text on one
        // line, uncut and not autosized, and print even when empty.
        const bool late =
            sys && (sys->Data == TRSysDataKind::PageNumber || sys->Data == TRSysDataKind::PageCount ||
                    sys->Data == TRSysDataKind::PageNofM);
        const QString text = QString::fromStdString(TextOf(item, band));
        auto* memo = dynamic_cast<TRMemo*>(&item);
        const bool stretch = memo && memo->Stretch;

        QStringList lines;
        if (late)
            lines << text;
        else if (item.WordWrap && rect.width() > 0)
            lines = Wrap(largura, text, rect.width());
        else
            lines = text.split('\n');

        // AutoSize sizes the rectangle to the widest line, keeping the right edge, the centre or
        // the left edge by alignment; e.g. a centred 100-dot item with 60-dot text narrows by 20
        // on each side.
        if (item.AutoSize && !late) {
            double w = 0;
            for (const QString& l : lines)
                w = std::max(w, largura(l));
            if (item.Alignment == TRAlignment::Right)
                rect.setLeft(rect.right() - w);
            else if (item.Alignment == TRAlignment::Center)
                rect.adjust((rect.width() - w) / 2, 0, -(rect.width() - w) / 2, 0);
            else
                rect.setWidth(w);
        } else if (!late) {
            // Without AutoSize each line is cut to the item's width.
            for (QString& l : lines)
                l = Cut(largura, l, rect.width());
        }
        // A height of zero or less takes every line.
        if (rect.height() <= 0) rect.setHeight(lineH * lines.size());
        // A stretching memo grows to hold every line and never shrinks; other items keep as many
        // lines as fit, at least one. The 0.01 absorbs rounding: a height of three lines computed
        // as 2.9999 still shows three, and a 50-dot box with 20-dot lines shows 2.
        if (stretch) {
            rect.setHeight(std::max(rect.height(), lineH * lines.size()));
        } else {
            const qsizetype fit =
                std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(rect.height() / lineH + 0.01)));
            if (lines.size() > fit) lines = lines.mid(0, fit);
        }

        // The background goes before the text and the frame after it, so text paints over the fill
        // and the frame on top; pen -1 draws no outline and 15 means all four sides.
        if (!item.Transparent) ops.push_back(BoxOp{rect, -1, 0, true, item.Color.rgba(), 15});
        const int flags = AlignFlags(item.Alignment);
        const QRgb color = item.Font.Color.rgba();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Empty lines add no op but keep their height, since each line's top is its index
            // times the line height.
            if (lines[i].isEmpty() && !late) continue;
            QRectF lr(rect.left(), rect.top() + i * lineH, rect.width(), lineH);
            ops.push_back(TextOp{lr, lines[i], font, color, flags, late ? static_cast<int>(sys->Data) : -1});
        }
        if (item.Frame) ops.push_back(BoxOp{rect, item.FrameWidth * dpu_, 0xff000000, false, 0, item.Frame});
        return stretch ? rect.bottom() : 0;
    }

    void LayoutImage(TRImage& img, const QRectF& rect, std::vector<DrawOp>& ops) {
        if (img.Picture.isNull()) return;
        // A picture's natural size assumes 96 pixels per inch.
        const double dotsPerPixel = DotsPerInch() / 96.0;
        const QSizeF natural(img.Picture.width() * dotsPerPixel, img.Picture.height() * dotsPerPixel);
        // Stretch fills the rectangle and ignores the aspect ratio.
        if (img.Stretch) {
            ops.push_back(ImageOp{rect, img.Picture});
            return;
        }
        QSizeF size = natural;
        // Proportional scales up or down to the largest size that fits with the aspect kept; the
        // picture sits at the top left, or centred with Center.
        if (img.Proportional) size = natural.scaled(rect.size(), Qt::KeepAspectRatio);
        QRectF target(rect.topLeft(), size);
        if (img.Center) target.moveCenter(rect.center());
        QRectF shown = target.intersected(rect);
        if (shown.isEmpty()) return;
        if (shown == target) {
            ops.push_back(ImageOp{target, img.Picture});
            return;
        }
        // Cut the picture where the item ends.
        const double sx = img.Picture.width() / target.width(), sy = img.Picture.height() / target.height();
        // The source rectangle is the shown part in picture pixels; e.g. a 200-pixel picture drawn
        // 400 dots wide, shown for 300 dots from its left, takes 150 pixels.
        QRect src(static_cast<int>((shown.left() - target.left()) * sx),
                  static_cast<int>((shown.top() - target.top()) * sy),
                  static_cast<int>(std::ceil(shown.width() * sx)),
                  static_cast<int>(std::ceil(shown.height() * sy)));
        ops.push_back(ImageOp{shown, img.Picture.copy(src)});
    }

    void LayoutShape(TRShape& s, const QRectF& rect, std::vector<DrawOp>& ops) {
        // Line shapes run through the rectangle's centre or along its top or bottom edge; the
        // rectangle shape frames all four sides, optionally filled.
        const double pen = s.PenWidth * dpu_;
        const QRgb color = s.PenColor.rgba();
        switch (s.Shape) {
        case TRShapeKind::HorLine:
            ops.push_back(
                LineOp{{rect.left(), rect.center().y()}, {rect.right(), rect.center().y()}, pen, color});
            break;
        case TRShapeKind::VertLine:
            ops.push_back(
                LineOp{{rect.center().x(), rect.top()}, {rect.center().x(), rect.bottom()}, pen, color});
            break;
        case TRShapeKind::TopLine:
            ops.push_back(LineOp{rect.topLeft(), rect.topRight(), pen, color});
            break;
        case TRShapeKind::BottomLine:
            ops.push_back(LineOp{rect.bottomLeft(), rect.bottomRight(), pen, color});
            break;
        case TRShapeKind::Rectangle:
            ops.push_back(BoxOp{rect, pen, color, s.Filled, s.FillColor.rgba(), 15});
            break;
        }
    }

    TReport& r_;
    TPreparedReport& doc_;
    double dpu_;
    // Page coordinates in dots; bodyBottom_ is set per page above that page's footers.
    double left_, top_, pageBottom_, bodyBottom_ = 0;
    // Top of the next band on the current page.
    double y_ = 0;
    // Set while headers and footers print: no page breaks, no overflow, and the body stays empty.
    bool inHeader_ = false;
    // True until a band prints in the body of the current page.
    bool bodyEmpty_ = true;
    TDateTime now_;
    std::map<std::tuple<std::string, double, bool, bool, bool>, int> fontIndex_;
    std::vector<QFontMetricsF> metrics_;
    std::vector<TabelaLarguras*> larguras_; // by font index, as metrics_
    // Data sets of sub-detail bands printing their empty row, whose fields must read blank.
    std::set<TDataSet*> blank_;
};

} // namespace

// Wraps as the layout does but without the width tables; `width` is in report units and converted
// to dots.
std::vector<std::string> TReport::WrapLines(const TRFont& font, const std::string& text, double width) const {
    const QFontMetricsF fm(MakeFont(font));
    std::vector<std::string> out;
    for (const QString& l :
         Wrap(Medida(fm), QString::fromStdString(text), width * DotsPerInch() / kMmPerInch * MmPerUnit()))
        out.push_back(l.toStdString());
    return out;
}

// Measured in dots, divided by dots per unit to give report units.
double TReport::TextWidth(const TRFont& font, const std::string& text) const {
    const QFontMetricsF fm(MakeFont(font));
    return fm.horizontalAdvance(QString::fromStdString(text)) / (DotsPerInch() / kMmPerInch * MmPerUnit());
}

// The step LayoutText uses between lines, in report units.
double TReport::LineHeight(const TRFont& font) const {
    const QFontMetricsF fm(MakeFont(font));
    return fm.lineSpacing() / (DotsPerInch() / kMmPerInch * MmPerUnit());
}

// Page size, orientation and title are recorded before BeforePrint, so a cancelled report still
// gives a document, with no pages.
std::shared_ptr<const TPreparedReport> TReport::Prepare() {
    auto doc = std::make_shared<TPreparedReport>();
    const double mm = MmPerUnit();
    doc->pageMm_ = QSizeF(PageWidth() * mm, PageHeight() * mm);
    doc->orientation_ = Page.Orientation;
    doc->title_ = Title;

    bool print = true;
    if (BeforePrint) BeforePrint(*this, print);
    if (!print) return doc;

    // The walk leaves the rows where it found them (a grid's current row).
    TDataSet* ds = DataSet;
    // The bookmark is taken only when the set is already open; Restore returns to it on every way
    // out, exceptions included, and swallows a failing GotoBookmark since it runs in a destructor.
    TDataSet::TBookmark mark;
    if (ds && ds->Active()) mark = ds->GetBookmark();
    struct Restore {
        TDataSet* ds;
        TDataSet::TBookmark& mark;
        ~Restore() {
            if (ds && mark && ds->Active() && ds->BookmarkValid(mark)) {
                try {
                    ds->GotoBookmark(mark);
                } catch (...) {
                }
            }
        }
    } restore{ds, mark};

    // An empty data set gives a document with no pages and no AfterPrint, unless PrintIfEmpty.
    if (ds && !PrintIfEmpty) {
        if (!ds->Active()) ds->Open();
        if (ds->IsEmpty()) return doc;
    }
    Layout(*this, *doc).Run();
    // AfterPrint runs only after a complete layout; if the layout throws it is skipped, though the
    // rows are still restored.
    if (AfterPrint) AfterPrint(*this);
    return doc;
}

} // namespace zanto::report
