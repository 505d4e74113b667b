/*
 * Wraps a QStackedWidget as a page control kept out of the tab order, and finds pages by object
 * name; the first page with a matching name wins.
 */
#include "platform/ui/notebook.h"

namespace zanto {

TNotebook::TNotebook(QWidget* parent) : TControlOf<QStackedWidget, TWinControl>(parent) { SetTabStop(false); }

std::string TNotebook::ActivePage() const {
    QWidget* w = currentWidget();
    return w ? w->objectName().toStdString() : std::string();
}

void TNotebook::SetActivePage(const std::string& name) {
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName().toStdString() == name) {
            setCurrentIndex(i);
            return;
        }
}

} // namespace zanto
