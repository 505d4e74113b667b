/*
 * Implements the concrete screen controls on the TControlOf mixin, and the string lists behind
 * list boxes and memos. TStrings builds Text, CommaText, IndexOf and Assign from a few primitives;
 * TItemStrings routes them through a table of callbacks into the owning widget, while TMemoLines
 * reparses and rewrites the whole memo text on each access. Qt signals are connected with the
 * control's Hooks object as context and lead into UserClick or Dispatch, so user actions take the
 * same path everywhere. Buttons, tool bars and tab sheets turn platform properties such as tool
 * styles, modal results and tab captions into Qt calls.
 */
#include "platform/ui/controls.h"

#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionFrame>

namespace zanto {

// ---- TStrings ---------------------------------------------------------------------

int TStrings::IndexOf(const std::string& s) const {
    // Compared with SameText, so case is ignored; the first match wins and -1 means none.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), s)) return i;
    return -1;
}

std::string TStrings::Text() const {
    std::string out;
    for (int i = 0; i < Count(); ++i)
        out += Get(i) + "\n";
    return out;
}

void TStrings::SetText(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // "\r\n", a lone "\r" and a lone "\n" each end one line, so "a\r\n\nb" gives "a", "" and
        // "b".
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // A trailing break adds no empty last line, so text from Text reads back as the same lines.
    if (!cur.empty()) lines.push_back(cur);
    Assign(lines);
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> out;
    for (int i = 0; i < Count(); ++i)
        out.push_back(Get(i));
    return out;
}

void TStrings::Assign(const std::vector<std::string>& lines) {
    // Cleared first, so afterwards the list holds exactly the given lines.
    Clear();
    for (const auto& l : lines)
        Add(l);
}

std::string TStrings::CommaText() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        if (i) out += ",";
        std::string s = Get(i);
        // Items holding a space, comma or quote are quoted with inner quotes doubled: a "b"
        // becomes "a ""b""".
        if (s.find_first_of(" ,\"") != std::string::npos) s = "\"" + ReplaceAll(s, "\"", "\"\"") + "\"";
        out += s;
    }
    return out;
}

void TItemStrings::Check(int index, bool end) const {
    // end allows index == Count, for inserting at the tail; a negative index always throws.
    if (index < 0 || index > Count() || (!end && index == Count()))
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

std::string TItemStrings::Get(int index) const {
    Check(index, false);
    // a_ holds the widget callbacks given at construction.
    return a_.get(index);
}

void TItemStrings::Put(int index, const std::string& s) {
    Check(index, false);
    a_.put(index, s);
}

void TItemStrings::Insert(int index, const std::string& s) {
    Check(index, true);
    a_.insert(index, s);
}

void TItemStrings::Delete(int index) {
    Check(index, false);
    a_.remove(index);
}

std::vector<std::string> TMemoLines::Read() const {
    std::vector<std::string> lines;
    const QString text = edit_.toPlainText();
    // An empty memo is zero lines; splitting empty text would give one empty line.
    if (text.isEmpty()) return lines;
    for (const QString& l : text.split('\n'))
        lines.push_back(l.toStdString());
    return lines;
}

void TMemoLines::Write(const std::vector<std::string>& lines) {
    QStringList l;
    for (const auto& s : lines)
        l << QString::fromStdString(s);
    // Joined with "\n" only, so no trailing break is written.
    edit_.setPlainText(l.join('\n'));
}

// Every count, read and edit reparses the whole text.
int TMemoLines::Count() const { return static_cast<int>(Read().size()); }

std::string TMemoLines::Get(int index) const {
    auto l = Read();
    if (index < 0 || index >= static_cast<int>(l.size())) throw Exception("List index out of bounds");
    return l[static_cast<std::size_t>(index)];
}

void TMemoLines::Put(int index, const std::string& s) {
    auto l = Read();
    if (index < 0 || index >= static_cast<int>(l.size())) throw Exception("List index out of bounds");
    l[static_cast<std::size_t>(index)] = s;
    Write(l);
}

void TMemoLines::Insert(int index, const std::string& s) {
    auto l = Read();
    if (index < 0 || index > static_cast<int>(l.size())) throw Exception("List index out of bounds");
    l.insert(l.begin() + index, s);
    Write(l);
}

void TMemoLines::Delete(int index) {
    auto l = Read();
    if (index < 0 || index >= static_cast<int>(l.size())) throw Exception("List index out of bounds");
    l.erase(l.begin() + index);
    Write(l);
}

void TMemoLines::Clear() { edit_.clear(); }

// ---- containers -------------------------------------------------------------------

TPanel::TPanel(QWidget* parent) : TControlOf<QFrame, TCustomPanel>(parent) { SetTabStop(false); }

// The caption is kept apart from the frame and drawn in paintEvent; update schedules that repaint.
void TPanel::SetCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    // With no caption nothing is drawn over the frame.
    if (caption_.empty()) return;
    QPainter p(this);
    p.drawText(rect(), Qt::AlignCenter, QStr(caption_));
}

TGroupBox::TGroupBox(QWidget* parent) : TControlOf<QGroupBox, TCustomGroupBox>(parent) {}

std::string TGroupBox::Caption() const { return StdStr(title()); }

void TGroupBox::SetCaption(const std::string& caption) { setTitle(QStr(caption)); }

TBevel::TBevel(QWidget* parent) : TControlOf<QFrame, TGraphicControl>(parent) {
    // A bevel loaded with no frame shape becomes a bottom line; one given a shape in its .ui keeps
    // it.
    if (frameShape() == QFrame::NoFrame) SetShape(bsBottomLine);
}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    switch (shape) {
    case bsTopLine:
    case bsBottomLine:
        setFrameShape(QFrame::HLine);
        break;
    case bsLeftLine:
    case bsRightLine:
        setFrameShape(QFrame::VLine);
        break;
    case bsSpacer:
        setFrameShape(QFrame::NoFrame);
        break;
    default:
        // Any other shape draws a full box; every shape is sunken.
        setFrameShape(QFrame::Box);
        break;
    }
    setFrameShadow(QFrame::Sunken);
}

TPageControl::TPageControl(QWidget* parent) : TControlOf<QTabWidget, TWinControl>(parent) {
    // OnShow fires on every page change; OnChange only on changes not made through
    // SetActivePageIndex.
    QObject::connect(this, &QTabWidget::currentChanged, Hooks(), [this](int index) {
        TTabSheet* page = Pages(index);
        if (page && page->OnShow) Dispatch(page, [page] { page->OnShow(page); });
        // settingByCode_ is a depth counter, so nested code-driven changes still hold back
        // OnChange.
        if (settingByCode_ == 0 && OnChange) Dispatch(this, [this] { OnChange(this); });
    });
}

int TPageControl::PageCount() const { return count(); }

// Pages that are not TTabSheet come back null.
TTabSheet* TPageControl::Pages(int index) const { return dynamic_cast<TTabSheet*>(widget(index)); }

int TPageControl::ActivePageIndex() const { return currentIndex(); }

void TPageControl::SetActivePageIndex(int index) {
    ++settingByCode_;
    setCurrentIndex(index);
    --settingByCode_;
}

TTabSheet* TPageControl::ActivePage() const { return Pages(currentIndex()); }

void TPageControl::SetActivePage(TTabSheet* page) { SetActivePageIndex(indexOf(page)); }

TTabSheet::TTabSheet(QWidget* parent) : TControlOf<QWidget, TWinControl>(parent) { SetTabStop(false); }

TPageControl* TTabSheet::PageControl() const {
    // QTabWidget places pages inside an inner stacked widget, so the tab widget is an ancestor
    // rather than the direct parent.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* pc = dynamic_cast<TPageControl*>(w)) return pc;
    return nullptr;
}

int TTabSheet::PageIndex() const {
    TPageControl* pc = PageControl();
    // -1 when the sheet sits in no page control.
    return pc ? pc->indexOf(const_cast<TTabSheet*>(this)) : -1;
}

std::string TTabSheet::Caption() const {
    TPageControl* pc = PageControl();
    // Empty text when the sheet has no page control.
    return pc ? StdStr(pc->tabText(PageIndex())) : std::string();
}

void TTabSheet::SetCaption(const std::string& caption) {
    if (TPageControl* pc = PageControl()) pc->setTabText(PageIndex(), QStr(caption));
}

bool TTabSheet::TabVisible() const {
    TPageControl* pc = PageControl();
    return pc && pc->isTabVisible(PageIndex());
}

void TTabSheet::SetTabVisible(bool on) {
    if (TPageControl* pc = PageControl()) pc->setTabVisible(PageIndex(), on);
}

TLabel::TLabel(QWidget* parent) : TControlOf<QLabel, TGraphicControl>(parent) {}

std::string TLabel::Caption() const { return StdStr(text()); }

void TLabel::SetCaption(const std::string& caption) { setText(QStr(caption)); }

void TLabel::SetFontColor(TColor color) {
    QPalette p = palette();
    // Only the text colour changes; the rest of the palette is kept.
    p.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(p);
}

TImage::TImage(QWidget* parent) : TControlOf<QLabel, TGraphicControl>(parent) {}

bool TImage::LoadFromBytes(const std::vector<unsigned char>& bytes) {
    QPixmap pm;
    if (!pm.loadFromData(bytes.data(), static_cast<uint>(bytes.size()))) {
        // A failed load clears the picture so the previous one does not stay on screen.
        Clear();
        return false;
    }
    // Stretch is read on each load, so a change to it shows at the next load.
    setScaledContents(Stretch);
    setPixmap(pm);
    return true;
}

bool TImage::LoadFromFile(const std::string& path) {
    QPixmap pm;
    if (!pm.load(QStr(path))) {
        Clear();
        return false;
    }
    setScaledContents(Stretch);
    setPixmap(pm);
    return true;
}

void TImage::Clear() { clear(); }

bool TImage::Empty() const { return pixmap().isNull(); }

TToolBar::TToolBar(QWidget* parent) : TControlOf<QFrame, TWinControl>(parent) { SetTabStop(false); }

namespace {
QBoxLayout* BarLayout(QWidget* bar) {
    // Made on first use with no margins or spacing, so buttons sit edge to edge.
    auto* l = qobject_cast<QBoxLayout*>(bar->layout());
    if (!l) {
        l = new QHBoxLayout(bar);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    return l;
}
} // namespace

int TToolBar::ButtonCount() const {
    auto* l = BarLayout(const_cast<TToolBar*>(this));
    int n = 0;
    for (int i = 0; i < l->count(); ++i)
        if (l->itemAt(i)->widget() && dynamic_cast<TControl*>(l->itemAt(i)->widget())) ++n;
    return n;
}

TControl* TToolBar::Buttons(int index) const {
    auto* l = BarLayout(const_cast<TToolBar*>(this));
    int n = 0;
    for (int i = 0; i < l->count(); ++i)
        if (auto* c = l->itemAt(i)->widget() ? dynamic_cast<TControl*>(l->itemAt(i)->widget()) : nullptr)
            if (n++ == index) return c;
    return nullptr;
}

void TToolBar::InsertControl(TControl* control, TControl* before) {
    QBoxLayout* l = BarLayout(this);
    QWidget* w = control->Widget();
    if (QWidget* old = w->parentWidget())
        if (old->layout()) old->layout()->removeWidget(w);
    // setParent hides the widget, so its previous hidden state is saved and restored afterwards.
    const bool hidden = w->isHidden();
    w->setParent(this);
    int pos = -1;
    // A before control that is not in this layout falls back to the end.
    if (before) pos = l->indexOf(before->Widget());
    if (pos < 0) {
        // Before a trailing spacer, so the buttons stay packed to the left.
        pos = l->count();
        while (pos > 0 && l->itemAt(pos - 1)->spacerItem())
            --pos;
    }
    l->insertWidget(pos, w);
    w->setVisible(!hidden);
}

// ---- buttons ----------------------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget* parent) : TControlOf<QToolButton, TGraphicControl>(parent) {
    // No focus, so clicking it leaves the form's active control and its exit step untouched.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMinimumHeight(26);
    setStyleSheet("QToolButton { color: #000080; font-weight: bold; padding: 2px 6px; }"
                  "QToolButton:disabled { color: #808080; }");
    // Qt's clicked goes through UserClick, so clicks during teardown are dropped.
    QObject::connect(this, &QAbstractButton::clicked, Hooks(), [this] { UserClick(); });
}

std::string TSpeedButton::Caption() const { return StdStr(text()); }

void TSpeedButton::SetCaption(const std::string& caption) { setText(QStr(caption)); }

void TSpeedButton::SetFlat(bool on) {
    flat_ = on;
    setAutoRaise(on);
}

bool TSpeedButton::Down() const { return isChecked(); }

void TSpeedButton::SetDown(bool on) {
    // Made checkable only here, so buttons never set Down stay plain push buttons.
    setCheckable(true);
    setChecked(on);
}

void TSpeedButton::SetGlyphAbove(bool on) {
    setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly);
}

TToolButton::TToolButton(QWidget* parent) : TControlOf<QToolButton, TGraphicControl>(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    QObject::connect(this, &QAbstractButton::clicked, Hooks(), [this] { UserClick(); });
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    style_ = style;
    const bool line = style == tbsDivider || style == tbsSeparator;
    // Divider and separator are narrowed to 8 pixels and disabled so they cannot be clicked.
    if (line) setFixedWidth(8);
    setEnabled(!line);
    update();
}

std::string TToolButton::Caption() const { return StdStr(text()); }

void TToolButton::SetCaption(const std::string& caption) { setText(QStr(caption)); }

bool TToolButton::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "toolStyle") {
        const QString s = property("toolStyle").toString();
        SetStyle(s == "tbsDivider" ? tbsDivider : s == "tbsSeparator" ? tbsSeparator : tbsButton);
    }
    return QToolButton::event(e);
}

void TToolButton::paintEvent(QPaintEvent* e) {
    if (style_ == tbsDivider) {
        QPainter p(this);
        // A grey line with a white one beside it, from 3 pixels below the top to 4 above the
        // bottom.
        const int x = width() / 2;
        p.setPen(QColor(160, 160, 160));
        p.drawLine(x, 3, x, height() - 4);
        p.setPen(Qt::white);
        p.drawLine(x + 1, 3, x + 1, height() - 4);
        return;
    }
    // A separator paints nothing and only takes up space.
    if (style_ == tbsSeparator) return;
    QToolButton::paintEvent(e);
}

TButton::TButton(QWidget* parent) : TControlOf<QPushButton, TButtonControl>(parent) {
    // With auto default off, taking the focus does not make it the dialog's default button.
    setAutoDefault(false);
    QObject::connect(this, &QAbstractButton::clicked, Hooks(), [this] { UserClick(); });
}

std::string TButton::Caption() const { return StdStr(text()); }

void TButton::SetCaption(const std::string& caption) { setText(QStr(caption)); }

void TButton::Click() {
    // The modal result is set before OnClick runs, so the handler can read or change it.
    if (ModalResult != 0)
        if (TForm* f = Form()) f->SetModalResult(ModalResult);
    TControl::Click();
}

TRadioButton::TRadioButton(QWidget* parent) : TControlOf<QRadioButton, TButtonControl>(parent) {
    QObject::connect(this, &QAbstractButton::toggled, Hooks(), [this](bool on) {
        // Only the button switched on reports a click; the one switched off in the group stays
        // silent.
        if (on) UserClick();
    });
}

std::string TRadioButton::Caption() const { return StdStr(text()); }

void TRadioButton::SetCaption(const std::string& caption) { setText(QStr(caption)); }

// ---- edits ------------------------------------------------------------------------

bool TCustomEdit::KeyDownDefault(Word key, TShiftState shift) {
    // Only plain F3, with no modifier, on an edit that has a lookup button.
    if (key != VK_F3 || shift != 0 || !LookupButton) return false;
    // A data-aware edit for which Travado holds lets the key through unused.
    if (const auto* d = dynamic_cast<const TDataAware*>(this); d && d->Travado()) return false;
    if (!LookupButton->Enabled() || !LookupButton->Visible()) return false;
    // Click runs directly, so its exceptions reach the key handling that called this.
    LookupButton->Click();
    return true;
}

void TCustomEdit::DoEnter() {
    // Selection happens before OnEnter, so a handler that changes the text or selection has the
    // last word.
    if (AutoSelect) SelectAll();
    TWinControl::DoEnter();
}

// ---- list box ---------------------------------------------------------------------

TListBox::TListBox(QWidget* parent)
    : TControlOf<QListWidget, TCustomListBox>(parent),
      items_(TItemStrings::Access{[this] { return count(); },
                                  [this](int i) { return StdStr(item(i)->text()); },
                                  [this](int i, const std::string& s) { item(i)->setText(QStr(s)); },
                                  [this](int i, const std::string& s) {
                                      // With Sorted on, the inserted item may not stay at index i.
                                      insertItem(i, QStr(s));
                                      if (sorted_) sortItems();
                                  },
                                  [this](int i) { delete takeItem(i); }, [this] { clear(); }}) {
    // itemClicked fires for mouse clicks on an item, not for keyboard moves.
    QObject::connect(this, &QListWidget::itemClicked, Hooks(), [this] { UserClick(); });
}

int TListBox::ItemIndex() const { return currentRow(); }

void TListBox::SetItemIndex(int index) { setCurrentRow(index); }

void TListBox::SetSorted(bool on) {
    sorted_ = on;
    // Turning Sorted off leaves the current order as it is.
    if (on) sortItems();
}

// Multi-select means extended selection, with shift and control clicks.
bool TListBox::MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

void TListBox::SetMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const {
    const QListWidgetItem* it = item(index);
    // An index out of range reads as not selected.
    return it && it->isSelected();
}

void TListBox::SetSelected(int index, bool on) {
    // Out-of-range indexes are ignored.
    if (QListWidgetItem* it = item(index)) it->setSelected(on);
}

} // namespace zanto
