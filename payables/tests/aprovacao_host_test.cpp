// zanto-host's "aprovacao-devolucao" on the demo database: the host's
// approval screen filled for the returned sale of title 1860 hands itself to
// the plug-in's job, which shows the detail and prints its header and tabs;
// an unknown title stops with status 1.
#include "host/testing/ExecucaoHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AprovacaoHost : public zanto::teste_host::ExecucaoHost {};

TEST_F(AprovacaoHost, TheDemoReturnShowsItsOrderInstructionsItemsAndAccount) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo aprovacao-devolucao", out, err), 0) << out << err;
    EXPECT_NE(out.find("receivable title 1860\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Pedido: 7\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Nota Fiscal: 15007\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Título: 15007-01\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Agente:  00000001 - JOÃO DA SILVA\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Instruções: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Itens Devolvidos: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Conta Corrente: 2\n"), std::string::npos) << out;
    ASSERT_EQ(Roda("--db demo.db aprovacao-devolucao --titulo 1860", out, err), 0) << out << err;
    EXPECT_NE(out.find("Pedido: 7\n"), std::string::npos) << out;
    EXPECT_EQ(Roda("--db demo.db aprovacao-devolucao --titulo 424242", out, err), 1) << out << err;
    EXPECT_NE(err.find("424242"), std::string::npos) << err;
}

} // namespace
