// The divergence report: the session's rows by account and species on Letter
// paper, with user, issue date and page N of M; its first page goes to
// screenshots/.
#include "bankslip_issue/U_Rel_DivergenciaHomologacao.h"

#include "T_BoletoFixture.h"
#include "bankslip_issue/U_ValidacaoHomologacaoBoleto.h"
#include "platform/report/devices.h"
#include "shell/U_Preview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

#include <iostream>

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;
using zanto::testing::ScriptedResponder;

class RelatorioDivergencia : public testing::BoletoTest {
protected:
    // Sets the current homologation's account, species and title, then inserts `quantas`
    // divergence rows for it: field "Campo 100" upward, old value "antigo i", new value "novo i"
    // (or `longo` for every row when given). For example, `quantas` = 40 gives fields Campo 100 to
    // Campo 139 and a last new value of "novo 39", both of which the report is checked for.
    void Divergencias(double conta, double especie, double titulo, int quantas,
                      const std::string& longo = "") {
        THomologacaoBoleto& h = Homologacao();
        h.sequencial_conta_corrente = conta;
        h.Id_especie_cobranca = especie;
        h.Sequencial_titulo_receber = titulo;
        for (int i = 0; i < quantas; ++i)
            InserirDivergenciaHomologacao("Campo " + std::to_string(100 + i), "antigo " + std::to_string(i),
                                          longo.empty() ? "novo " + std::to_string(i) : longo);
        LimparHomologacao();
    }
};

TEST_F(RelatorioDivergencia, CartaComGruposUsuarioEPaginas) {
    // Two groups: 40 short rows under account 2 and species 1, then 2 rows whose new value is 300
    // 'x' characters under account 1 and species 4.
    Divergencias(2, 1, 1, 40);
    Divergencias(1, 4, 4, 2, std::string(300, 'x'));
    // Another session's row never shows.
    Exec("INSERT INTO ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA, "
         "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO, SESSAO) "
         "VALUES (2, 1, 1, 'De outra sessão', 'a', 'b', -1)");

    // Created on the heap with no parent and deleted by hand once the preview has run and the
    // query's state has been checked.
    auto* rel = new TF_Rel_DivergenciaHomologacao(nullptr);
    const std::string pdf = (pasta->path() / "divergencias.pdf").string();
    // The preview handler must be scripted before the print call opens it. It checks that the
    // preview shows this form's report and prints that report to the PDF, expecting a result above
    // 1.
    ScriptedResponder dialogs;
    dialogs.Modal<shell::TF_Preview>([&](shell::TF_Preview& f) {
        EXPECT_EQ(f.Report(), &rel->rpDivergencia);
        EXPECT_GT(report::PrintToPdf(*f.Report(), pdf), 1);
        return mrOk;
    });
    rel->Pr_ImprimeDivergenciaHomologacao();
    // Fails the test if the scripted preview was never shown.
    dialogs.Verify();
    EXPECT_FALSE(rel->Q_DivergenciaHomologacaoBoleto.Active()) << "closed after the preview";
    delete rel;

    const std::string info = Comando("pdfinfo '" + pdf + "'");
    // 612 x 792 points is 8.5 x 11 inches, so a page size other than Letter fails here.
    EXPECT_THAT(info, HasSubstr("612 x 792 pts (letter)"));
    const std::string texto = Comando("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    for (const char* t :
         {"Divergências Homologação Boleto", "Empresa:", "(01)EMPRESA UM INDÚSTRIA LTDA", "237 - BRADESCO",
          "3380 - PAULISTA", "123456-7 - BRADESCO COBRANÇA", "1 - COBRANÇA SIMPLES", "4 - COBRANÇA BB",
          "Campo Alterado", "Valor Antigo", "Valor Novo", "Usuário:", "ZANTO", "Emissão:", "Página 1 de ",
          "Campo 139", "novo 39"})
        EXPECT_THAT(texto, HasSubstr(t)) << t;
    EXPECT_THAT(texto, ::testing::Not(HasSubstr("De outra sessão")));
    // 2 rows x 300 'x' = 600, so any value cut short or clipped to one line lowers the count.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), 'x'), 600) << "long values grow their rows, never cut";

    QDir().mkpath("screenshots");
    const std::string foto =
        QDir::current().absoluteFilePath("screenshots/TF_Rel_DivergenciaHomologacao").toStdString();
    // Renders only page 1 at 96 dpi; with -singlefile the PNG takes the given name plus ".png" and
    // no page suffix, which is the path checked next.
    Comando("pdftoppm -r 96 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + foto + "'");
    EXPECT_TRUE(std::filesystem::exists(foto + ".png"));
    std::cout << "[ picture  ] " << foto << ".png\n";
}

} // namespace
} // namespace zanto::bankslip_issue
