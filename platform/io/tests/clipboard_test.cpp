// The clipboard seam and Qt's clipboard on the offscreen platform.
#include "platform/io/clipboard.h"

#include "platform/core/error.h"
#include "platform/io/tests/io_test_support.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <clocale>

#include <stdlib.h>

namespace zanto::io {
namespace {

TEST(ClipboardSeam, InstalledFakeHoldsTextAndScopeRestoresThePrevious) {
    Clipboard* production = &CurrentClipboard();
    MemoryClipboard fake;
    {
        ScopedClipboard scope(fake);
        CurrentClipboard().SetText("****** Mensagem Técnica ******\r\nORA-00001");
        EXPECT_EQ(&CurrentClipboard(), &fake);
    }
    EXPECT_EQ(&CurrentClipboard(), production);
    EXPECT_EQ(fake.Text(), "****** Mensagem Técnica ******\r\nORA-00001");
}

TEST(QtClipboard, WithoutAnApplicationIsAClearError) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QtClipboard clipboard;
    EXPECT_THROW(clipboard.SetText("x"), Exception);
    EXPECT_THROW((void)clipboard.Text(), Exception);
}

TEST(QtClipboard, TextRoundTripsThroughTheDesktopClipboard) {
    // Never reach for a display, however the test was started.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const testing_io::QtRuntimeFolder execucao;
    int argc = 1;
    char name[] = "clipboard_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    // Qt adopts the user's numeric locale for the C library; the other cases
    // of this program parse numbers in the "C" form, as the library's own
    // application object leaves them.
    std::setlocale(LC_NUMERIC, "C");
    QtClipboard clipboard;
    clipboard.SetText("Ação: título 1/2\r\nlinha 2");
    EXPECT_EQ(clipboard.Text(), "Ação: título 1/2\r\nlinha 2");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Ação: título 1/2\r\nlinha 2");
}

} // namespace
} // namespace zanto::io
