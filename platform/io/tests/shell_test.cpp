// The shell seam and the production launcher, which must hand a file name to
// the program as one argument, untouched, and not wait for it.
#include "platform/io/shell.h"

#include "platform/io/tests/io_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

namespace zanto::io {
namespace {

using testing_io::ReadFile;
using testing_io::TempDir;
namespace fs = std::filesystem;

// ScopedShell installs a shell as the current one and restores the previous one when it leaves
// scope, nested scopes included. Each RecordingShell keeps its own calls and answers with its
// result field.
TEST(ShellSeam, InstalledFakeRecordsAndScopeRestoresThePrevious) {
    Shell* production = &CurrentShell();
    RecordingShell outer, inner;
    {
        ScopedShell a(outer);
        {
            ScopedShell b(inner);
            // The result is changed after installation, and Execute must return it as false.
            inner.result = false;
            EXPECT_FALSE(CurrentShell().Execute("print", "/x/a b.pdf", ShowWindow::Hidden));
        }
        EXPECT_EQ(&CurrentShell(), &outer);
        EXPECT_TRUE(CurrentShell().Execute("open", "y", ShowWindow::Normal));
    }
    // Leaving both scopes must bring back the shell that was current before them.
    EXPECT_EQ(&CurrentShell(), production);
    ASSERT_EQ(inner.calls.size(), 1u);
    EXPECT_EQ(inner.calls[0].verb, "print");
    EXPECT_EQ(inner.calls[0].path, "/x/a b.pdf");
    EXPECT_EQ(inner.calls[0].show, ShowWindow::Hidden);
    ASSERT_EQ(outer.calls.size(), 1u);
    EXPECT_EQ(outer.calls[0].path, "y");
}

// A stand-in for xdg-open: writes its argument count and first argument,
// then (when asked) stays running until the test releases it.
class SpawnShellTest : public testing::Test {
protected:
    void SetUp() override {
        // The script writes its argument count and first argument to a .tmp file, then renames it
        // to .out, so Recorded never reads a half-written file. If recorder.hold exists, it waits
        // up to 200 × 0.05 s = 10 s for recorder.release, then writes recorder.finished.
        program_ = dir_.Write(
            "recorder",
            "#!/bin/sh\n"
            "printf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\"\n"
            "mv \"$0.tmp\" \"$0.out\"\n"
            "if [ -e \"$0.hold\" ]; then\n"
            "  i=0; while [ ! -e \"$0.release\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
            "  echo done > \"$0.finished\"\n"
            "fi\n");
        // The script needs its execute bit for exec to run it.
        chmod(program_.c_str(), 0755);
    }

    // The recorder's output, once it has written it (a few seconds at most).
    std::string Recorded(const std::string& suffix = ".out") {
        // Polls up to 200 × 25 ms = 5 s for the file before reading it.
        for (int i = 0; i < 200 && !fs::exists(program_ + suffix); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return ReadFile(program_ + suffix);
    }

    TempDir dir_;
    std::string program_;
};

TEST_F(SpawnShellTest, HostileFileNameArrivesAsOneUntouchedArgument) {
    // The name is packed with quotes, ";", "$( )", backticks, pipes and redirections. Passing
    // means exactly one argument equal to the name, and no file created by any command inside it.
    const std::string name = dir_.File("Boleto 1; touch " + dir_.File("PWNED") + " \"q\" 'x' $(touch " +
                                       dir_.File("PWNED2") + ") `id` | & > <.pdf");
    SpawnShell shell({{"open", program_}});
    ASSERT_TRUE(shell.Execute("open", name, ShowWindow::Normal));
    EXPECT_EQ(Recorded(), "1\n" + name);
    EXPECT_FALSE(fs::exists(dir_.File("PWNED")));
    EXPECT_FALSE(fs::exists(dir_.File("PWNED2")));
}

TEST_F(SpawnShellTest, RelativeNameIsMadeAbsoluteSoItCannotPassForAnOption) {
    SpawnShell shell({{"print", program_}});
    // The verb is matched regardless of case ("PRINT" finds "print"). The relative "-o x.pdf" is
    // joined to the current folder, so the program receives a path starting with "/".
    ASSERT_TRUE(shell.Execute("PRINT", "-o x.pdf", ShowWindow::Hidden));
    EXPECT_EQ(Recorded(), "1\n" + (fs::current_path() / "-o x.pdf").string());
}

TEST_F(SpawnShellTest, ReturnsWhileTheProgramIsStillRunning) {
    // With the hold file present the recorder keeps running. Execute must return true before
    // recorder.finished exists, and only then does the test release the recorder and wait for it.
    dir_.Write("recorder.hold", "");
    SpawnShell shell({{"open", program_}});
    ASSERT_TRUE(shell.Execute("open", dir_.File("a.pdf"), ShowWindow::Normal));
    EXPECT_FALSE(fs::exists(program_ + ".finished"));
    dir_.Write("recorder.release", "");
    EXPECT_EQ(Recorded(".finished"), "done\n");
}

TEST_F(SpawnShellTest, NoProgramMeansFalse) {
    const std::string notExecutable = dir_.Write("plain", "#!/bin/sh\n");
    const std::string badFormat = dir_.Write("garbage", "not a program\n");
    chmod(badFormat.c_str(), 0755);
    struct Row {
        const char* name;
        std::string verb;
        std::string program;
    } rows[] = {
        {"unknown verb", "edit", program_},
        {"program not in PATH", "open", "zanto-no-such-program"},
        {"missing path", "open", dir_.File("missing")},
        {"not executable", "open", notExecutable},
        {"exec refuses the file", "open", badFormat},
    };
    for (const Row& r : rows) {
        // Every shell maps only "open", so the "edit" row has no program. The other rows fail at
        // lookup or when the program is started.
        SpawnShell shell({{"open", r.program}});
        EXPECT_FALSE(shell.Execute(r.verb, dir_.File("a.pdf"), ShowWindow::Normal)) << r.name;
    }
    EXPECT_FALSE(SpawnShell({{"open", program_}}).Execute("open", "", ShowWindow::Normal)) << "empty path";
}

} // namespace
} // namespace zanto::io
