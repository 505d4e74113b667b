#include "platform/ui/testing/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <iostream>

namespace zanto::testing {

std::string Foto(QWidget& w, const std::string& nome) {
    // Only the layout requests: a test's picture must not run its timers or
    // deferred steps. A laid-out child can ask its parents again, so a few rounds.
    for (int volta = 0; volta < 8; ++volta)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QDir().mkpath("screenshots");
    const QString path =
        QDir::current().absoluteFilePath(QString::fromStdString("screenshots/" + nome + ".png"));
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull()) << nome;
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    std::cout << "[ picture  ] " << path.toStdString() << "\n";
    return path.toStdString();
}

} // namespace zanto::testing
