// TListView in report view, as the notification composer lists its
// attachments: one row per item, its caption in the first column and its
// sub-items in the next ones.
#pragma once

#include "platform/ui/control.h"

#include <QTreeWidget>

#include <string>
#include <vector>

namespace zanto::shell {

class TListView : public TControlOf<QTreeWidget, TWinControl> {
public:
    explicit TListView(QWidget* parent = nullptr);

    int Count() const;
    // Adds a row at the end and answers its index.
    int AddItem(const std::string& caption, const std::vector<std::string>& subItems = {});
    std::string Caption(int index) const;
    // Sub-item `sub` (0: the second column); empty when the row has none.
    std::string SubItem(int index, int sub) const;
    void Delete(int index);
    void Clear();

    // The selected row; -1 when none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
};

} // namespace zanto::shell
