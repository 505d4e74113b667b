// Deployment settings and the machine's folders and name.
#include "platform/io/folders.h"
#include "platform/io/settings.h"

#include "platform/core/error.h"
#include "platform/io/tests/io_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace zanto::io {
namespace {

using testing_io::ScopedEnv;
using testing_io::TempDir;

// Each test clears ZANTO_CHAVE and ZANTO_OUTRA, because an environment value wins over the file.
// It then points ZANTO_SETTINGS at a file written into its own temporary folder.
class SettingsTest : public testing::Test {
protected:
    void UseFile(const std::string& content) {
        // optional::emplace destroys any earlier ScopedEnv before building the new one, so the
        // last call decides the file used.
        settings_.emplace("ZANTO_SETTINGS", dir_.Write("zanto.conf", content));
    }

    TempDir dir_;
    ScopedEnv clearKey_{"ZANTO_CHAVE", std::nullopt};
    ScopedEnv clearOther_{"ZANTO_OUTRA", std::nullopt};
    std::optional<ScopedEnv> settings_;
};

TEST_F(SettingsTest, ReadsKeyValueLines) {
    // Lines starting with "#" or ";", blank lines and lines without "=" yield nothing. Key and
    // value are trimmed of spaces and the trailing "\r". The value is everything after the first
    // "=", so a later "=", "#" or ";" stays in it: "a=b#c;d".
    UseFile("# comentário\n"
            "; outro comentário\n"
            "\n"
            "linha sem sinal de igual\n"
            "  CHAVE  =  a=b#c;d  \r\n"
            "OUTRA=\n"
            "CHAVE_LONGA=x\n");
    EXPECT_EQ(Setting("CHAVE"), "a=b#c;d");
    EXPECT_EQ(Setting("OUTRA"), "");
    // Lookups match the whole key only: "CHAV" is not a prefix match, and "CHAVE_LONGA" does not
    // answer for "CHAVE".
    EXPECT_EQ(Setting("CHAV"), std::nullopt);
    EXPECT_EQ(Setting("chave"), std::nullopt) << "keys are exact";
}

TEST_F(SettingsTest, TheLastOfARepeatedKeyWins) {
    UseFile("CHAVE=1\nCHAVE=2\n");
    EXPECT_EQ(Setting("CHAVE"), "2");
}

// ZANTO_ followed by the key, when set, beats the file even when it is set to empty. Once the
// variable is gone the file's value is back, so the lookup does not cache the environment's
// answer.
TEST_F(SettingsTest, EnvironmentWinsOverTheFileEvenWhenEmpty) {
    UseFile("CHAVE=do arquivo\n");
    {
        ScopedEnv env("ZANTO_CHAVE", "do ambiente");
        EXPECT_EQ(Setting("CHAVE"), "do ambiente");
    }
    {
        ScopedEnv env("ZANTO_CHAVE", "");
        EXPECT_EQ(Setting("CHAVE"), "");
    }
    EXPECT_EQ(Setting("CHAVE"), "do arquivo");
}

TEST_F(SettingsTest, MissingFileHasNoSettingsButAnUnreadableOneIsAnError) {
    // A settings file that does not exist gives no value for any key instead of an error.
    settings_.emplace("ZANTO_SETTINGS", dir_.File("nenhum.conf"));
    EXPECT_EQ(Setting("CHAVE"), std::nullopt);

    settings_.reset();
    // A folder cannot be read as a file, so Setting throws. The message must hold the path in
    // double quotes.
    settings_.emplace("ZANTO_SETTINGS", dir_.path().string());
    try {
        Setting("CHAVE");
        FAIL() << "a folder read as a settings file";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + dir_.path().string() + "\""), std::string::npos)
            << e.what();
    }
}

TEST(SettingsFile, DefaultsToZantoConfBesideTheExecutable) {
    ScopedEnv env("ZANTO_SETTINGS", std::nullopt);
    // With ZANTO_SETTINGS unset, the path is zanto.conf in the executable's folder, which ends in
    // "/" as checked further down.
    EXPECT_EQ(SettingsFilePath(), HostExecutableFolder() + "zanto.conf");
}

// ---- folders and names -------------------------------------------------------

TEST(TempFolder, ComesFromTmpdirWhenItIsAFolderWithOneTrailingSlash) {
    TempDir dir;
    const std::string path = dir.path().string();
    // TMPDIR is used only when it names an existing folder, with any run of trailing slashes
    // reduced to one. A missing folder, a file, an empty value or an unset variable all give
    // "/tmp/".
    struct Row {
        const char* name;
        std::optional<std::string> tmpdir;
        std::string expected;
    } rows[] = {
        {"folder", path, path + "/"},
        {"folder with trailing slashes", path + "//", path + "/"},
        {"missing folder", path + "/nenhuma", "/tmp/"},
        {"a file", dir.Write("arquivo", ""), "/tmp/"},
        {"empty", "", "/tmp/"},
        {"unset", std::nullopt, "/tmp/"},
    };
    for (const Row& r : rows) {
        ScopedEnv env("TMPDIR", r.tmpdir);
        EXPECT_EQ(TempFolder(), r.expected) << r.name;
    }
}

// CommonAppData takes the first absolute entry of XDG_DATA_DIRS, skipping "relativo" and dropping
// the trailing slash. AppData takes XDG_DATA_HOME without its slash. With both unset they fall
// back to /usr/local/share and $HOME/.local/share.
TEST(SpecialFolder, MapsWindowsIdentifiersToXdgLocations) {
    ScopedEnv home("HOME", "/home/caixa");
    ScopedEnv config("XDG_CONFIG_HOME", "/home/caixa/sem-configuracao");
    {
        ScopedEnv dirs("XDG_DATA_DIRS", "relativo:/opt/zanto/share/:/usr/share");
        ScopedEnv data("XDG_DATA_HOME", "/dados/caixa/");
        EXPECT_EQ(SpecialFolder(CommonAppData), "/opt/zanto/share");
        EXPECT_EQ(SpecialFolder(AppData), "/dados/caixa");
    }
    ScopedEnv dirs("XDG_DATA_DIRS", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(SpecialFolder(CommonAppData), "/usr/local/share");
    EXPECT_EQ(SpecialFolder(AppData), "/home/caixa/.local/share");
    EXPECT_EQ(SpecialFolder(Personal), "/home/caixa/Documents");
    // An identifier with no mapping, and a negative one, give an empty string.
    EXPECT_EQ(SpecialFolder(0x0024), "") << "the Windows folder has no counterpart";
    EXPECT_EQ(SpecialFolder(-1), "");
}

TEST(HostExecutableFolder, IsTheFolderOfThisProgram) {
    std::string folder = HostExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + ZANTO_TEST_PROGRAM));
}

TEST(ComputerName, IsTheHostNameWithoutDomain) {
    char name[256] = {};
    // The buffer starts zeroed and gethostname gets one byte less than its size, so the name stays
    // terminated even if it is cut.
    ASSERT_EQ(gethostname(name, sizeof name - 1), 0);
    std::string host(name);
    // When there is no dot, find returns npos and substr keeps the whole name.
    EXPECT_EQ(ComputerName(), host.substr(0, host.find('.')));
    EXPECT_FALSE(ComputerName().empty());
}

} // namespace
} // namespace zanto::io
