// zanto-host's payment modality job end to end on the demo database: the
// built program opens a payable title's first payment row on the screen and
// prints the row's bank, code and tab; an unknown title exits 1.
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

class ModalidadeHost : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = std::filesystem::temp_directory_path() /
                ("zanto-modalidade-" + std::to_string(getpid()) + "-" +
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

TEST_F(ModalidadeHost, TheDemoTitlesFirstPaymentRowShowsOnItsBanksTab) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo modalidade", out, err), 0) << err;
    EXPECT_EQ(
        out, "modalidade: titulo 501, linha 950, banco 341, codigo 45, aba TabItau, existente, nao gravada\n")
        << err;
    EXPECT_NE(err.find("TF_Titulo_Pagar_Detalhe_Modalidade"), std::string::npos) << err;
    ASSERT_EQ(Roda("--db demo.db --language 3 modalidade --titulo 504", out, err), 0) << err;
    EXPECT_EQ(
        out,
        "modalidade: titulo 504, linha 954, banco 41, codigo 45, aba tabBanrisul, existente, nao gravada\n")
        << err;
}

TEST_F(ModalidadeHost, AnUnknownTitleExitsOne) {
    std::string out, err;
    EXPECT_EQ(Roda("--db demo.db --demo modalidade --titulo 99999", out, err), 1) << out << err;
    EXPECT_NE(err.find("no payable title 99999"), std::string::npos) << err;
    EXPECT_EQ(Roda("--db demo.db modalidade --titulo x", out, err), 2) << err;
}

} // namespace
