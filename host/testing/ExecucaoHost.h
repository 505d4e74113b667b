// A test fixture that runs the built host harness (ZANTO_HOST_PATH, set by the
// test's CMake part): each case gets an empty folder of its own, which is the
// program's working and temporary folder and is removed after the case.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zanto::teste_host {

inline std::string ConteudoDoArquivo(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ExecucaoHost : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* caso = ::testing::UnitTest::GetInstance()->current_test_info();
        pasta = std::filesystem::temp_directory_path() / ("zanto-host-" + std::to_string(getpid()) + "-" +
                                                          caso->test_suite_name() + "-" + caso->name());
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta / "tmp");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }
    // Runs zanto-host with these arguments (a shell command line) in the
    // case's folder; its exit code, or -1 when it did not exit.
    int Roda(const std::string& argumentos, std::string& out, std::string& err) {
        const auto o = pasta / "stdout.txt", e = pasta / "stderr.txt";
        const std::string c = "cd '" + pasta.string() + "' && TMPDIR='" + (pasta / "tmp").string() +
                              "' QT_QPA_PLATFORM=offscreen '" ZANTO_HOST_PATH "' " + argumentos + " >'" +
                              o.string() + "' 2>'" + e.string() + "' </dev/null";
        const int r = std::system(c.c_str());
        out = ConteudoDoArquivo(o);
        err = ConteudoDoArquivo(e);
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    }
    std::filesystem::path pasta;
};

} // namespace zanto::teste_host
