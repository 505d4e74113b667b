// The main of every GUI test program: the application object (with its
// QApplication, on the offscreen platform unless told otherwise) and, under
// every test, a responder that fails on any dialog nobody scripted.
#include "platform/ui/application.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// The offscreen platform says what it cannot do (raise a window ...); that
// is no news in a test.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || text.startsWith("This plugin does not support") ||
        text.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Qt keeps its runtime files in XDG_RUNTIME_DIR; without one (no login
// session: CI, a container) it makes "runtime-<user>" in the shared
// temporary folder and leaves it there. A program without one gets its own,
// removed when it ends.
class PastaDeExecucao {
public:
    PastaDeExecucao() {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
        std::error_code ec;
        std::string modelo = (std::filesystem::temp_directory_path(ec) / "zanto-runtime-XXXXXX").string();
        if (ec || !::mkdtemp(modelo.data())) return;
        pasta_ = modelo;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(pasta_));
    }
    ~PastaDeExecucao() {
        if (pasta_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(pasta_, ec);
    }
    PastaDeExecucao(const PastaDeExecucao&) = delete;
    PastaDeExecucao& operator=(const PastaDeExecucao&) = delete;

private:
    std::string pasta_;
};
} // namespace

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    const PastaDeExecucao execucao;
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
