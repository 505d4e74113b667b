// zanto-host's payment modality job end to end on the demo database: the
// built program opens a payable title's first payment row on the screen and
// prints the row's bank, code and tab; an unknown title exits 1.
#include "host/testing/ExecucaoHost.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class ModalidadeHost : public zanto::teste_host::ExecucaoHost {};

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
