/*
 * Wraps a QTreeWidget as a flat list that is read-only and allows one selected row at a time. Each
 * row is a top-level item, with the caption in column 0 and the sub-items in the columns after it,
 * so every index here is a top-level item position.
 */
#include "shell/U_NotifyListView.h"

#include <QHeaderView>

namespace zanto::shell {

TListView::TListView(QWidget* parent) : TControlOf(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    // Hot tracking: the row under the mouse reads as a link.
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QTreeView::item:hover { text-decoration: underline; }"));
}

int TListView::Count() const { return topLevelItemCount(); }

int TListView::AddItem(const std::string& caption, const std::vector<std::string>& subItems) {
    QStringList texts{QString::fromStdString(caption)};
    for (const std::string& s : subItems)
        texts << QString::fromStdString(s);
    auto* item = new QTreeWidgetItem(texts);
    // Each sub-item column takes the header's alignment for that column. Columns past
    // columnCount() keep the default, so a header that right-aligns column 2 right-aligns the size
    // text written there.
    for (int c = 1; c < texts.size(); ++c)
        if (headerItem() && c < columnCount())
            item->setTextAlignment(c, Qt::Alignment(headerItem()->textAlignment(c)));
    addTopLevelItem(item);
    // The row was appended last, so its index is the count minus one.
    return topLevelItemCount() - 1;
}

std::string TListView::Caption(int index) const {
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(0).toStdString() : std::string();
}

std::string TListView::SubItem(int index, int sub) const {
    const QTreeWidgetItem* item = topLevelItem(index);
    // Sub-item 0 lives in column 1 because column 0 holds the caption. A row with only a caption
    // has columnCount 1, so sub-item 0 gives an empty string.
    return item && sub + 1 < item->columnCount() ? item->text(sub + 1).toStdString() : std::string();
}

// takeTopLevelItem detaches the item from the tree and delete frees it; an index out of range
// gives null, and deleting null does nothing.
void TListView::Delete(int index) { delete takeTopLevelItem(index); }

void TListView::Clear() { clear(); }

int TListView::SelectedIndex() const {
    const auto selected = selectedItems();
    // With single selection the front item is the only selected row.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void TListView::SetSelectedIndex(int index) {
    // The selection is cleared first, so an index out of range leaves no row selected.
    clearSelection();
    if (QTreeWidgetItem* item = topLevelItem(index)) {
        item->setSelected(true);
        setCurrentItem(item);
    }
}

} // namespace zanto::shell
