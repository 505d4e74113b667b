/*
 * Implements the editing and measuring side of the report model: converting report units into the
 * painter's 1/1200-inch dots, loading pictures, adding, removing and finding items and bands,
 * creating linked bands, choosing the dataset a band reads, and page geometry in report units. The
 * report owns every band through unique pointers in one list, and each band owns its items the
 * same way. Child, sub-detail header and sub-detail footer bands are ordinary entries of that
 * list, reached through the pointers their parent band keeps. RemoveBand therefore has to gather
 * these linked bands and clear every pointer to them before it erases them. All geometry starts
 * from the page setup in millimetres and divides by MmPerUnit, so changing Page.Unit or
 * Page.Orientation changes every later result.
 */
#include "platform/report/report.h"

#include "platform/core/error.h"
#include "platform/report/prepared.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace zanto::report {

namespace {

// Millimetre gives 1200 / 25.4 ≈ 47.24 dots per unit; Pixel gives 1200 / 96 = 12.5 dots per unit.
double DotsPerUnitOf(TRUnit unit) {
    return unit == TRUnit::Millimetre ? DotsPerInch() / 25.4 : DotsPerInch() / 96.0;
}

} // namespace

// ---- items ------------------------------------------------------------------

void TRImage::LoadFromFile(const std::string& path) {
    // The picture is loaded into a local image first and assigned only on success, so a failed
    // load throws and leaves Picture as it was.
    QImage image;
    if (!image.load(QString::fromStdString(path)))
        throw Exception("Não foi possível carregar a imagem \"" + path + "\".");
    Picture = image;
}

void TRImage::LoadFromData(const std::string& bytes) {
    QImage image;
    // The QByteArray is built from pointer and size rather than a C string, so image bytes
    // containing zeros are kept whole.
    if (!image.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))))
        throw Exception("Os dados não formam uma imagem.");
    Picture = image;
}

// The unit is read from the owning report's page setup at each call, so changing Page.Unit after
// the item is added changes the result.
double TRPaintBox::DotsPerUnit() const { return DotsPerUnitOf(Band().Report().Page.Unit); }

// ---- bands ------------------------------------------------------------------

TRBand::~TRBand() = default;

// Every band, whatever its items, is as wide as the report's printable width.
double TRBand::Width() const { return report_->PrintableWidth(); }

TRLabel& TRBand::AddLabel(std::string caption, double left, double top, double width, double height) {
    auto& l = Add<TRLabel>();
    l.Caption = std::move(caption);
    l.Left = left;
    l.Top = top;
    l.Width = width;
    l.Height = height;
    // AutoSize is turned on only for a width of zero or less, which is AddLabel's default, so
    // AddLabel("topo", 0, 0) sizes itself to its text.
    l.AutoSize = width <= 0;
    return l;
}

TRDBText& TRBand::AddDBText(std::string field, double left, double top, double width, double height) {
    auto& t = Add<TRDBText>();
    t.DataField = std::move(field);
    t.Left = left;
    t.Top = top;
    t.Width = width;
    t.Height = height;
    return t;
}

void TRBand::Remove(TRItem& item) {
    // The item is matched by address, not by name; an item of another band is not found and
    // nothing happens. Erasing its unique pointer destroys the item.
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &item; });
    if (it != items_.end()) items_.erase(it);
}

TRItem* TRBand::FindItem(std::string_view name) const {
    for (const auto& i : items_)
        if (i->Name == name) return i.get();
    return nullptr;
}

double TRBand::RightmostEdge() const {
    // Disabled items are skipped; with items ending at 30 and 70 the result is 70, and it is 30
    // once the second is removed.
    double r = 0;
    for (const auto& i : items_)
        if (i->Enabled) r = std::max(r, i->Right());
    return r;
}

TRBand& TRBand::AddChild() {
    // A second call returns the existing child. The new band is owned by the report's list, and
    // parent_ links back so BandDataSet can follow it.
    if (child_) return *child_;
    TRBand& c = report_->AddBand(TRBandType::Child);
    c.parent_ = this;
    child_ = &c;
    return c;
}

TRBand& TRBand::AddHeader() {
    if (header_) return *header_;
    TRBand& h = report_->AddBand(TRBandType::SubDetailHeader);
    h.parent_ = this;
    header_ = &h;
    return h;
}

TRBand& TRBand::AddFooter() {
    if (subFooter_) return *subFooter_;
    TRBand& f = report_->AddBand(TRBandType::SubDetailFooter);
    f.parent_ = this;
    subFooter_ = &f;
    return f;
}

// A sub-detail reads only its own DataSet, which may be null. Child, header and footer bands climb
// their parent chain, so a child of a sub-detail reads the sub-detail's dataset. Other bands use
// their own dataset or the report's.
TDataSet* TRBand::BandDataSet() const {
    switch (type_) {
    case TRBandType::SubDetail:
        return DataSet;
    case TRBandType::Child:
    case TRBandType::SubDetailHeader:
    case TRBandType::SubDetailFooter:
        // The recursion ends at the first band without a parent, which falls back to the report's
        // dataset.
        return parent_ ? parent_->BandDataSet() : report_->DataSet;
    default:
        return DataSet ? DataSet : report_->DataSet;
    }
}

// ---- the report -------------------------------------------------------------

TReport::TReport() = default;
TReport::~TReport() = default;

TRBand& TReport::AddBand(TRBandType type) {
    // The list holds pointers, so the returned reference stays valid as more bands are added,
    // until the band is removed.
    bands_.push_back(std::make_unique<TRBand>(*this, type));
    return *bands_.back();
}

TRBand* TReport::FindBand(TRBandType type) const {
    for (const auto& b : bands_)
        if (b->Type() == type) return b.get();
    return nullptr;
}

TRBand* TReport::BandByName(std::string_view name) const {
    for (const auto& b : bands_)
        if (b->Name == name) return b.get();
    return nullptr;
}

void TReport::RemoveBand(TRBand& band) {
    // This is a worklist that grows while it is walked, which is why it uses an index: push_back
    // would invalidate iterators. It gathers the band plus its child, header and footer, and
    // theirs in turn; a detail whose child has a child gives three bands.
    std::vector<TRBand*> doomed{&band};
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        TRBand* b = doomed[i];
        for (TRBand* linked : {b->child_, b->header_, b->subFooter_})
            if (linked) doomed.push_back(linked);
    }
    // Every child_, FooterBand and Master pointer that targets a doomed band is cleared in every
    // band. This happens before erasing, while the addresses can still be compared.
    for (const auto& b : bands_) {
        for (TRBand* d : doomed) {
            if (b->child_ == d) b->child_ = nullptr;
            if (b->FooterBand == d) b->FooterBand = nullptr;
            if (b->Master == d) b->Master = nullptr;
        }
    }
    // Erasing the unique pointers destroys the doomed bands together with their items.
    std::erase_if(bands_, [&](const auto& p) {
        return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
    });
}

TRItem* TReport::FindItem(std::string_view name) const {
    for (const auto& b : bands_)
        if (TRItem* i = b->FindItem(name)) return i;
    return nullptr;
}

// In Pixel units one unit is 25.4 / 96 ≈ 0.2646 mm.
double TReport::MmPerUnit() const { return Page.Unit == TRUnit::Millimetre ? 1.0 : 25.4 / 96.0; }

double TReport::PageWidth() const {
    // Landscape swaps the paper sides, so A4 is 297 mm wide: 297 units in millimetres, or about
    // 1122.5 in pixels.
    double mm = Page.Orientation == TROrientation::Portrait ? Page.PaperWidthMm : Page.PaperHeightMm;
    return mm / MmPerUnit();
}

double TReport::PageHeight() const {
    double mm = Page.Orientation == TROrientation::Portrait ? Page.PaperHeightMm : Page.PaperWidthMm;
    return mm / MmPerUnit();
}

double TReport::PrintableWidth() const {
    // Margins are always in millimetres and converted here; A4 portrait in millimetres gives 210 -
    // (10 + 10) = 190.
    return PageWidth() - (Page.LeftMarginMm + Page.RightMarginMm) / MmPerUnit();
}

double TReport::PrintableHeight() const {
    return PageHeight() - (Page.TopMarginMm + Page.BottomMarginMm) / MmPerUnit();
}

} // namespace zanto::report
