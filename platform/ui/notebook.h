// Stacked pages without tabs: one page shown at a time, turned by code (a
// wizard's pages). The pages are the .ui's child widgets, in order.
#pragma once

#include "platform/ui/control.h"

#include <QStackedWidget>

#include <string>

namespace zanto {

class TNotebook : public TControlOf<QStackedWidget, TWinControl> {
public:
    explicit TNotebook(QWidget* parent = nullptr);
    int PageCount() const { return count(); }
    int PageIndex() const { return currentIndex(); }
    void SetPageIndex(int index) { setCurrentIndex(index); }
    // The shown page's object name ("Pagina0"); empty when none.
    std::string ActivePage() const;
    // The page of that name; none: nothing changes.
    void SetActivePage(const std::string& name);
};

} // namespace zanto
