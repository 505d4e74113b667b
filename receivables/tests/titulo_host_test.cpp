// zanto-host's "titulo-receber" on the demo database: the built program opens
// demo title 1850 as the openers do and prints a row count for each tab,
// every one filled by the demo; the database keeps its rows.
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

class TituloHost : public zanto::teste_host::ExecucaoHost {};

TEST_F(TituloHost, TheDemoTitle1850FillsEveryTab) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo titulo-receber --titulo 1850", out, err), 0) << out << err;
    EXPECT_NE(out.find("title 1850\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Documento: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Instruções: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Boleto: 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Serasa/PEFIN: 1 títulos, 1 boleto\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Comentários: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Negociação: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Histórico Recebimento: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Conversão: 1 conversões, 1 origens, 1 destinos\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Lucros e Perdas: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Observações: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Comissão: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Hist. Cancelamento Baixa: 1\n"), std::string::npos) << out;
    // No key: a usage error, nothing opened.
    EXPECT_EQ(Roda("--db demo.db titulo-receber", out, err), 1) << out << err;
    EXPECT_NE(err.find("--titulo"), std::string::npos) << err;
    EXPECT_EQ(Roda("--db demo.db titulo-receber --titulo x", out, err), 2) << err;
}

} // namespace
