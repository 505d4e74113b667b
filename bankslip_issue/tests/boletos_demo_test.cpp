// The slip engine on the demo data set: its approved Bradesco setup issues
// batch-driven, as the record screen's dialog drives it.
#include "T_BoletoFixture.h"

#include "bankslip_issue/U_ValidacaoHomologacaoBoleto.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zanto::bankslip_issue {
namespace {

using zanto::testing::ScriptedResponder;

class DemoBoleto : public testing::BoletoDemoTest {};

TEST_F(DemoBoleto, ChaveAprovadaDoDemoDecifraEConfere) {
    Lista({1, 2});
    ScriptedResponder dialogs;
    // The demo account's range is near its end: warned at each draw.
    auto ok = [](TForm&) { return mrOk; };
    dialogs.Modal("TF_MensagemNossoNumero", ok).Modal("TF_MensagemNossoNumero", ok);
    TF_eDocImpressaoBoleto& m = Motor();
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    m.Imprimir = 0;
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{46037}, "", true, false, false));
    EXPECT_FALSE(m.VDivergenciaHomologacao);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), 0)
        << One("SELECT GROUP_CONCAT(CAMPO_ALTERADO || '=' || IFNULL(VALOR_ANTIGO, '') || '>' || "
               "IFNULL(VALOR_NOVO, ''), '; ') FROM ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN "
               "(1, 2)"),
        2);
    dialogs.Verify();
}

// Writes the key the check makes of the demo's setup (run by hand when the
// demo's setup changes: --gtest_also_run_disabled_tests).
TEST_F(DemoBoleto, DISABLED_EscreveAChaveDoDemo) {
    Exec("UPDATE ZANTO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 0, CHAVE_BOLETO = NULL WHERE "
         "SEQUENCIAL_CONTA_CORRENTE = 1 AND ID_ESPECIE_COBRANCA = 1");
    Lista({1});
    ScriptedResponder dialogs;
    dialogs.Message("Conta Corrente em Homologação").Modal("TF_MensagemNossoNumero", [](TForm&) {
        return mrOk;
    });
    TF_eDocImpressaoBoleto& m = Motor();
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    m.Imprimir = 0;
    m.GerarBoleto("M", "I", 0, TDateTime{46037}, "", true, false, false);
    std::printf("%s\n", One("SELECT CHAVE_BOLETO FROM ZANTO_FIN.HOMOLOGACAO_BOLETO WHERE "
                            "SEQUENCIAL_CONTA_CORRENTE = 1 AND ID_ESPECIE_COBRANCA = 1")
                            .c_str());
}

} // namespace
} // namespace zanto::bankslip_issue
