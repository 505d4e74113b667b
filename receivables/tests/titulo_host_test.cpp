// zanto-host's "titulo-receber" on the demo database: the built program opens
// demo title 1850 as the openers do and prints a row count for each tab,
// every one filled by the demo; the database keeps its rows. On its "Boleto"
// tab it lists the boletos the demo's slip run stored.
#include "host/testing/ExecucaoHost.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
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

TEST_F(TituloHost, OnTheBoletoTabTheStoredBoletosArePrinted) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo titulo-receber --titulo 300 --aba boleto", out, err), 0)
        << out << err;
    EXPECT_NE(out.find("Boleto: 0\n"), std::string::npos) << "nothing issued yet: " << out;
    EXPECT_EQ(out.find("boleto "), std::string::npos) << out;
    ASSERT_EQ(Roda("--db demo.db boletos --titulos 300,301 --saida DOIS.pdf", out, err), 0) << out << err;
    ASSERT_EQ(Roda("--db demo.db titulo-receber --titulo 300 --aba boleto", out, err), 0) << out << err;
    EXPECT_NE(out.find("Boleto: 1\n"), std::string::npos) << out;
    const std::regex linha("boleto [0-9]+: Manual, 2\\.400,00, [A-Z]+, [^,]+\\.pdf, [1-9][0-9]+ bytes\n");
    EXPECT_TRUE(std::regex_search(out, linha)) << out;
    EXPECT_EQ(Roda("--db demo.db titulo-receber --titulo 300 --aba lista", out, err), 2) << err;
    EXPECT_NE(err.find("--aba takes boleto"), std::string::npos) << err;
}

} // namespace
