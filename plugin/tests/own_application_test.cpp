// A host that brings its own QApplication but no application object of the
// platform: the plug-in makes the application object at its load and takes
// it away at its unload, and the host's QApplication stays.
#include "host/plugin_loader.h"

#include "platform/io/tests/io_test_support.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QByteArray>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

TEST(PluginOwnApplication, TheUnloadTakesTheApplicationObjectButNotTheHostsQApplication) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    const zanto::testing_io::QtRuntimeFolder execucao;
    int argc = 1;
    char nome[] = "host";
    char* argv[] = {nome, nullptr};
    QApplication app(argc, argv);
    ASSERT_FALSE(zanto::ApplicationExists());

    for (int vez = 0; vez < 2; ++vez) {
        zanto::host::Plugin plugin(ZANTO_PLUGIN_PATH);
        ASSERT_TRUE(zanto::ApplicationExists());
        EXPECT_EQ(zanto::Application()->QtApp(), &app);
        EXPECT_GT(zanto::Application()->ComponentCount(), 0);
        plugin.LibExit();
        EXPECT_TRUE(zanto::ApplicationExists()) << "the multi-select lookup lives until the unload";
        plugin.Descarrega();
        EXPECT_FALSE(zanto::ApplicationExists());
        EXPECT_EQ(QApplication::instance(), &app);
        EXPECT_EQ(dlopen(ZANTO_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}

} // namespace
