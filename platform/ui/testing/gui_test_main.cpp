// The main of every GUI test program: the application object (with its
// QApplication, on the offscreen platform unless told otherwise) and, under
// every test, a responder that fails on any dialog nobody scripted.
#include "platform/ui/application.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {
// The offscreen platform says what it cannot do (raise a window ...); that
// is no news in a test.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || text.startsWith("This plugin does not support") ||
        text.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
} // namespace

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qInstallMessageHandler(Quiet);
    ::testing::InitGoogleTest(&argc, argv);
    zanto::Application();
    zanto::testing::StrictResponder strict;
    int result = 0;
    {
        zanto::ScopedDialogResponder guard(&strict);
        result = RUN_ALL_TESTS();
        zanto::DestroyApplication();
    }
    return result;
}
