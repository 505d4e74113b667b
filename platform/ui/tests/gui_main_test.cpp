// The main of the GUI test programs: a run leaves nothing in the temporary
// folder, also where no login session gives Qt a runtime folder (CI, a
// container).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(GuiTestMain, ARunLeavesNothingInTheTemporaryFolder) {
    std::string modelo = (fs::temp_directory_path() / "zanto-gui-main-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    const fs::path pasta = modelo;
    // This program again, running no case, with the folder as its TMPDIR and
    // no runtime folder of a session.
    std::vector<std::string> ambiente{"TMPDIR=" + pasta.string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TMPDIR=", 7) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0)
            ambiente.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& v : ambiente)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string programa = fs::read_symlink("/proc/self/exe").string();
    std::string filtro = "--gtest_filter=-*";
    char* argv[] = {programa.data(), filtro.data(), nullptr};
    const std::string saida = (pasta.parent_path() / (pasta.filename().string() + ".txt")).string();
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        if (std::freopen(saida.c_str(), "w", stdout) && std::freopen(saida.c_str(), "a", stderr))
            ::execve(programa.c_str(), argv, envp.data());
        ::_exit(127);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    std::string restos;
    for (const auto& e : fs::directory_iterator(pasta))
        restos += " " + e.path().filename().string();
    EXPECT_EQ(restos, "") << "left in the temporary folder";
    std::error_code ec;
    fs::remove_all(pasta, ec);
    fs::remove(saida, ec);
}

} // namespace
