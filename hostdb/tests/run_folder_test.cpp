// A benchmark's run folder in the folder every user shares: always a new
// folder of its own, never one planted under the name it would have had.
#include "hostdb/testing/run_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zanto::hostdb::testing {
namespace {

namespace fs = std::filesystem;

TEST(RunFolder, IsMadeNewAndLeavesWhatOthersPlantedAlone) {
    const std::string prefix = "run_folder_test";
    // What another user could leave at the name a run used to take.
    const fs::path plantada = fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()));
    fs::create_directories(plantada);
    std::ofstream(plantada / "alheio") << "x";

    fs::path usada;
    {
        RunFolder pasta(prefix);
        usada = pasta.path();
        EXPECT_NE(usada, plantada);
        struct stat st {};
        ASSERT_EQ(::lstat(usada.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::is_empty(usada));
        std::ofstream(pasta / "meu") << "y";
        RunFolder outra(prefix);
        EXPECT_NE(outra.path(), usada) << "two runs never share a folder";
    }
    EXPECT_FALSE(fs::exists(usada)) << "removed when it goes";
    EXPECT_TRUE(fs::exists(plantada / "alheio")) << "another's folder untouched";
    fs::remove_all(plantada);
}

} // namespace
} // namespace zanto::hostdb::testing
