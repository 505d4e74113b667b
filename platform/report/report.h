// The band report engine: a report is a page setup, bands and the items on
// them; Prepare lays it out into pages of positioned draw operations, which
// the preview, the printer and the PDF writer then paint (devices.h,
// viewer.h).
//
// Coordinates of bands and items are in the report's unit: millimetres, or
// screen pixels of 1/96 inch (the unit of the listings, whose items sit 10
// units apart). Items are placed relative to their band's top-left corner,
// which lies on the left margin.
//
// Printing order on a page: page header, title (first page only), column
// header, then the body (group headers, detail, sub-details, group footers),
// the summary after the last row, and the page footer at the foot of every
// page. A band that does not fit in what is left of the page starts a new
// one.
//
// Limits: a band taller than a whole page carries only its text lines on to
// the next pages (a long memo), its boxes and pictures stay on the first;
// items do not move down when a memo above them grows; a group header is not
// repeated on a new page.
#pragma once

#include "platform/core/variant.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace zanto {
class TDataSet;
class TField;
} // namespace zanto

namespace zanto::report {

class TReport;
class TRBand;
class TPreparedReport;

enum class TRUnit { Millimetre, Pixel }; // Pixel: 1/96 inch
enum class TROrientation { Portrait, Landscape };
enum class TRAlignment { Left, Right, Center };

struct TRPageSetup {
    // Paper size in millimetres as it stands in portrait; the orientation
    // swaps it. Custom sizes are fine (a promissory note is 210.1 x 137.6).
    double PaperWidthMm = 210;
    double PaperHeightMm = 297;
    TROrientation Orientation = TROrientation::Portrait;
    double LeftMarginMm = 10, TopMarginMm = 10, RightMarginMm = 10, BottomMarginMm = 10;
    TRUnit Unit = TRUnit::Millimetre;
};

// "Arial" (and the other Windows core fonts) print as their metric-compatible
// Liberation families, embedded in the PDF.
struct TRFont {
    std::string Family = "Arial";
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

// ---- items ------------------------------------------------------------------

class TRItem {
public:
    virtual ~TRItem() = default;
    TRItem(const TRItem&) = delete;
    TRItem& operator=(const TRItem&) = delete;

    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0; // report units
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
    bool Enabled = true;
    int Tag = 0;
    TRBand& Band() const { return *band_; }

protected:
    explicit TRItem(TRBand& band) : band_(&band) {}

private:
    friend class TRBand;
    TRBand* band_;
};

// Sides of a frame drawn around an item.
enum TRFrameSide : unsigned { frLeft = 1, frTop = 2, frRight = 4, frBottom = 8, frAll = 15 };

// What every text item shares. A text wider than the item is cut (whole
// characters) unless AutoSize or WordWrap; wrapped lines that do not fit the
// item's height are dropped unless the item stretches.
class TRText : public TRItem {
public:
    TRFont Font;
    TRAlignment Alignment = TRAlignment::Left;
    bool Transparent = true;
    QColor Color = Qt::white; // background when not transparent
    // The width follows the text; a right-aligned item keeps its right edge,
    // a centred one its centre.
    bool AutoSize = false;
    bool WordWrap = false;
    unsigned Frame = 0;    // TRFrameSide bits
    double FrameWidth = 0; // report units; 0 = thinnest

protected:
    using TRItem::TRItem;
};

class TRLabel : public TRText {
public:
    explicit TRLabel(TRBand& band) : TRText(band) {}
    std::string Caption;
};

// A field of the band's dataset (or of DataSet when set). DisplayFormat, when
// set, formats numbers (FormatFloat pictures, "R$,0.00") and dates
// (FormatDateTime pictures); else the field's own DisplayText. Null prints "".
class TRDBText : public TRText {
public:
    explicit TRDBText(TRBand& band) : TRText(band) {}
    std::string DataField;
    TDataSet* DataSet = nullptr;
    std::string DisplayFormat;
};

// Several lines, or a field; wraps by default. Stretch grows the item, and its
// band, to hold every line.
class TRMemo : public TRText {
public:
    explicit TRMemo(TRBand& band) : TRText(band) { WordWrap = true; }
    std::vector<std::string> Lines; // used when DataField is empty
    std::string DataField;
    TDataSet* DataSet = nullptr;
    bool Stretch = false;
};

enum class TRSysDataKind {
    Date,     // short date
    Time,     // hh:nn:ss
    DateTime, // short date + " " + hh:nn:ss
    PageNumber,
    PageCount,
    PageNofM, // "Página N de M"
};

// Text is printed before the value. Date and time are taken once per
// preparation (LocalNow, injectable).
class TRSysData : public TRText {
public:
    explicit TRSysData(TRBand& band) : TRText(band) {}
    TRSysDataKind Data = TRSysDataKind::DateTime;
    std::string Text;
};

// A picture: at its own size (96 pixels per inch) from the top-left corner,
// cut at the item's edges; Stretch fills the item; Proportional fits it
// keeping the aspect ratio; Center centres it.
class TRImage : public TRItem {
public:
    explicit TRImage(TRBand& band) : TRItem(band) {}
    QImage Picture;
    bool Stretch = false;
    bool Proportional = false;
    bool Center = false;
    // Raise zanto::Exception when the file or the bytes are no picture; the
    // picture stays as it was then.
    void LoadFromFile(const std::string& path);
    void LoadFromData(const std::string& bytes);
};

enum class TRShapeKind {
    HorLine,   // across the middle of the item
    VertLine,  // down the middle
    Rectangle, // the item's outline, filled when Filled
    TopLine,   // along the item's top edge
    BottomLine // along the item's bottom edge
};

class TRShape : public TRItem {
public:
    explicit TRShape(TRBand& band) : TRItem(band) {}
    TRShapeKind Shape = TRShapeKind::Rectangle;
    double PenWidth = 0; // report units; 0 = thinnest
    QColor PenColor = Qt::black;
    bool Filled = false;
    QColor FillColor = Qt::white;
};

// What the engine does not model (bars, slip boxes): the function in place
// when the band is laid out paints that occurrence of the item, later, on
// every device. `rect` is the item in the painter's coordinates, where one
// unit is DotsPerInch() of an inch (see TRPaintBox::DotsPerUnit).
class TRPaintBox : public TRItem {
public:
    explicit TRPaintBox(TRBand& band) : TRItem(band) {}
    using PaintFn = std::function<void(QPainter& painter, const QRectF& rect)>;
    PaintFn OnPaint;
    // Painter units per report unit, for drawing to scale.
    double DotsPerUnit() const;
};

// The painter's resolution while the engine paints (a fixed 1200 per inch,
// whatever the device).
constexpr double DotsPerInch() { return 1200.0; }

// ---- bands ------------------------------------------------------------------

enum class TRBandType {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail,
    GroupFooter,
    Summary,
    PageFooter,
    Child,           // printed right after its parent (AddChild)
    SubDetailHeader, // before the rows of a sub-detail (AddHeader)
    SubDetailFooter, // after them (AddFooter)
};

class TRBand {
public:
    TRBand(TReport& report, TRBandType type) : report_(&report), type_(type) {}
    ~TRBand();
    TRBand(const TRBand&) = delete;
    TRBand& operator=(const TRBand&) = delete;

    TRBandType Type() const { return type_; }
    TReport& Report() const { return *report_; }
    std::string Name;
    double Height = 0; // report units
    bool Enabled = true;
    int Tag = 0;
    // Starts a new page before the band, unless the page holds nothing but
    // its headers yet.
    bool ForceNewPage = false;
    // Printable width of the page, in report units.
    double Width() const;

    // Runs before the band is laid out; `print` = false drops this occurrence.
    std::function<void(TRBand& band, bool& print)> BeforePrint;
    std::function<void(TRBand& band, bool printed)> AfterPrint;

    // ---- items ----
    template <class T> T& Add() {
        auto item = std::make_unique<T>(*this);
        T& ref = *item;
        items_.push_back(std::move(item));
        return ref;
    }
    TRLabel& AddLabel(std::string caption, double left, double top, double width = 0, double height = 0);
    TRDBText& AddDBText(std::string field, double left, double top, double width, double height);
    // Deletes the item; references to it die.
    void Remove(TRItem& item);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    TRItem& Items(int index) const { return *items_.at(index); }
    TRItem* FindItem(std::string_view name) const;
    // Right edge of the rightmost enabled item; 0 on an empty band.
    double RightmostEdge() const;

    // ---- linked bands ----
    // Printed after this band each time it prints.
    TRBand& AddChild();
    TRBand* Child() const { return child_; }

    // Group header: a new group starts when the field's value (or the
    // expression's) differs from the previous row's. Groups nest in the order
    // their headers were added.
    std::string GroupField;
    std::function<Variant()> GroupExpression;
    // Printed when the group ends, on the group's last row.
    TRBand* FooterBand = nullptr;

    // Sub-detail: its rows are printed after each print of its master (the
    // detail band, or the sub-detail given); the dataset is reopened first.
    TDataSet* DataSet = nullptr;
    TRBand* Master = nullptr;
    bool ReopenDataSet = true;
    // An empty dataset still prints the band once, with empty fields.
    bool PrintIfEmpty = false;
    TRBand& AddHeader();
    TRBand& AddFooter();
    TRBand* HeaderBand() const { return header_; }
    TRBand* SubFooterBand() const { return subFooter_; }

    // The dataset fields of this band read (Detail: the report's; sub-detail
    // and its header/footer: its own; child: its parent's).
    TDataSet* BandDataSet() const;

private:
    friend class TReport;
    TReport* report_;
    TRBandType type_;
    std::vector<std::unique_ptr<TRItem>> items_;
    TRBand* child_ = nullptr;
    TRBand* parent_ = nullptr; // of a child, header or footer
    TRBand* header_ = nullptr;
    TRBand* subFooter_ = nullptr;
};

// ---- the report -------------------------------------------------------------

class TReport {
public:
    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    std::string Name;
    std::string Title; // the document's title (PDF information, preview)
    TRPageSetup Page;
    // The rows of the detail band, walked from the first; opened when closed.
    // Without a dataset the detail prints once. Its position is restored
    // after the walk.
    TDataSet* DataSet = nullptr;
    // An empty dataset still prints title, headers and summary.
    bool PrintIfEmpty = true;

    // Runs first in every preparation; `print` = false gives no pages.
    std::function<void(TReport& report, bool& print)> BeforePrint;
    std::function<void(TReport& report)> AfterPrint;

    TRBand& AddBand(TRBandType type);
    // The first band of a type (headers, footers, title, detail), or null.
    TRBand* FindBand(TRBandType type) const;
    TRBand* BandByName(std::string_view name) const;
    // Deletes the band with its child, header and footer bands.
    void RemoveBand(TRBand& band);
    int BandCount() const { return static_cast<int>(bands_.size()); }
    TRBand& Bands(int index) const { return *bands_.at(index); }
    // The first item of that name on any band, or null.
    TRItem* FindItem(std::string_view name) const;

    // Page geometry in report units.
    double PageWidth() const;
    double PageHeight() const;
    double PrintableWidth() const;
    double PrintableHeight() const;
    // Millimetres per report unit.
    double MmPerUnit() const;

    // Lays the report out into pages: runs the events and walks the data.
    std::shared_ptr<const TPreparedReport> Prepare();

    // Measured as the pages measure: the lines a word-wrapping memo of that
    // font and width (report units) prints, and the width of a text.
    std::vector<std::string> WrapLines(const TRFont& font, const std::string& text, double width) const;
    double TextWidth(const TRFont& font, const std::string& text) const;
    // The spacing of the lines of a text item in that font, in report units.
    double LineHeight(const TRFont& font) const;

private:
    friend class TRBand;
    std::vector<std::unique_ptr<TRBand>> bands_;
};

} // namespace zanto::report
