// zanto-host's "titulo-receber" on the demo database: the built program opens
// demo title 1850 as the openers do and prints a row count for each tab the
// demo fills; the database keeps its rows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TituloHost : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = std::filesystem::temp_directory_path() /
                ("zanto-titulo-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta / "tmp");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }
    int Roda(const std::string& argumentos, std::string& out, std::string& err) {
        const auto o = pasta / "stdout.txt", e = pasta / "stderr.txt";
        const std::string c = "cd '" + pasta.string() + "' && TMPDIR='" + (pasta / "tmp").string() +
                              "' QT_QPA_PLATFORM=offscreen '" ZANTO_HOST_PATH "' " + argumentos + " >'" +
                              o.string() + "' 2>'" + e.string() + "' </dev/null";
        const int r = std::system(c.c_str());
        out = Le(o);
        err = Le(e);
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    }
    std::filesystem::path pasta;
};

TEST_F(TituloHost, TheDemoTitle1850ShowsItsInstructionsAndNotes) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo titulo-receber --titulo 1850", out, err), 0) << out << err;
    EXPECT_NE(out.find("title 1850\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Documento: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Instruções: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Serasa/PEFIN: 1 títulos, 1 boleto\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Comentários: 2\n"), std::string::npos) << out;
    // No key: a usage error, nothing opened.
    EXPECT_EQ(Roda("--db demo.db titulo-receber", out, err), 1) << out << err;
    EXPECT_NE(err.find("--titulo"), std::string::npos) << err;
    EXPECT_EQ(Roda("--db demo.db titulo-receber --titulo x", out, err), 2) << err;
}

} // namespace
