// The bindings as a host sees them: the plug-in loaded with dlopen leaves in
// the platform's registries what the units' initializations leave when run
// in this process; its unload empties both registries; a reload registers
// again.
#include "host/plugin_loader.h"
#include "platform/io/tests/io_test_support.h"
#include "platform/soap/registry.h"
#include "webservice_bindings/generated/bindings.h"

#include <QApplication>
#include <QByteArray>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

using zanto::soap::InvRegistry;
using zanto::soap::RemClassRegistry;

TEST(BindingsLoad, ThePluginsLoadRegistersWhatTheInitializationsDoAndItsUnloadClearsBoth) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    const zanto::testing_io::QtRuntimeFolder execucao;
    int argc = 1;
    char nome[] = "host";
    char* argv[] = {nome, nullptr};
    QApplication app(argc, argv);

    zanto::webservice::InitializeBindings();
    const std::string inProcess = zanto::soap::DumpRegistries();
    zanto::webservice::FinalizeBindings();
    InvRegistry().Clear();
    RemClassRegistry().Clear();
    ASSERT_GT(inProcess.size(), 100000u);

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first load" : "reload");
        zanto::host::Plugin plugin(ZANTO_PLUGIN_PATH);
        EXPECT_EQ(zanto::soap::DumpRegistries(), inProcess);
        plugin.LibExit();
        EXPECT_EQ(zanto::soap::DumpRegistries(), inProcess) << "LibExit leaves the registrations";
        plugin.Descarrega();
        EXPECT_EQ(InvRegistry().Count(), 0u);
        EXPECT_EQ(RemClassRegistry().Count(), 0u);
        EXPECT_EQ(dlopen(ZANTO_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}

} // namespace
