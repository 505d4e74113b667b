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
    // The demo's slip of another bank paid through Banco do Brasil.
    ASSERT_EQ(Roda("--db demo.db modalidade --titulo 591", out, err), 0) << err;
    EXPECT_EQ(
        out, "modalidade: titulo 591, linha 958, banco 1, codigo 31, aba TabBrasil, existente, nao gravada\n")
        << err;
}

// The harness's session works in the company given (1 by default), so the
// screen finds workstation CAIXA01's reader row; its port is made one that
// cannot open, and the screen says so and works on.
TEST_F(ModalidadeHost, TheWorkstationsReaderRowOfTheSessionsCompanyIsUsed) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo bancos", out, err), 0) << err;
    // The small schemas share one file; the reader row's port becomes a path
    // where no port exists.
    const std::string porta = (pasta / "sem-leitor").string();
    ASSERT_EQ(std::system(("sqlite3 '" + (pasta / "demo.db.ZANTO_MISC").string() +
                           "' \"UPDATE ZANTO_PCP__PARAMETRO_BALANCA SET PORTA_LEITOR = '" + porta +
                           "' WHERE ESTACAO = 'CAIXA01' AND CODIGO_EMPRESA = 1\"")
                              .c_str()),
              0);
    ::setenv("ClientName", "CAIXA01", 1);
    const int r = Roda("--db demo.db modalidade", out, err);
    ::unsetenv("ClientName");
    ASSERT_EQ(r, 0) << err;
    EXPECT_NE(err.find("Problemas ao abrir conexão com o leitor de CodBar!"), std::string::npos) << err;
}

TEST_F(ModalidadeHost, AnUnknownTitleExitsOne) {
    std::string out, err;
    EXPECT_EQ(Roda("--db demo.db --demo modalidade --titulo 99999", out, err), 1) << out << err;
    EXPECT_NE(err.find("no payable title 99999"), std::string::npos) << err;
    EXPECT_EQ(Roda("--db demo.db modalidade --titulo x", out, err), 2) << err;
}

} // namespace
