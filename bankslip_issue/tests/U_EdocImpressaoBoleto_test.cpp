// The slip engine end to end on the stand-in: titles of banks 237, 001 and
// 341 drawn, filled, rendered, stored, merged and opened or printed; the
// stored slips read back with pdftotext, pdfinfo and zbarimg.
#include "T_BoletoFixture.h"

#include "bankslip_issue/U_ValidacaoHomologacaoBoleto.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;
using zanto::testing::ScriptedResponder;

class MotorBoleto : public testing::BoletoTest {};

std::string SoDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

TEST_F(MotorBoleto, TresBancosDoSorteioAoArquivoUnido) {
    Lista({1, 4, 5});
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    ScriptedResponder dialogs;
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "teste", true, false, false));
    dialogs.Verify();

    // Counters: 237 and 341 by account, 001 by bank.
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
        1001);
    EXPECT_EQ(Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 1"), 501);
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 5"),
        20001);
    EXPECT_EQ(
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 4"),
        "501");

    ASSERT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 3);
    for (long long titulo : {1LL, 4LL, 5LL}) {
        SCOPED_TRACE(titulo);
        const std::string w = " FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                              std::to_string(titulo);
        const long long id = Number("SELECT ID_TITULO_RECEBER_BOLETO" + w);
        EXPECT_EQ(One("SELECT ORIGEM || '|' || USUARIO_CRIACAO || '|' || JUSTIFICATIVA" + w),
                  "M|ZANTO|teste");
        const std::string linha = Text("SELECT LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                                       "SEQUENCIAL_TITULO_RECEBER = " +
                                       std::to_string(titulo));
        ASSERT_EQ(SoDigitos(linha).size(), 47u) << linha;
        const auto pdf = PdfArmazenado(id);
        const std::string texto = Comando("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
        EXPECT_THAT(texto, HasSubstr(linha)) << "the stored PDF prints the typed line";
        EXPECT_THAT(texto,
                    ::testing::AnyOf(HasSubstr("CNPJ: 34.567.890/0001-30"), HasSubstr("CPF: 123.456.789-09")))
            << "the payer's number as the mask prints it";
        const std::string barras = Comando(
            "pdftoppm -r 300 -gray -png '" + pdf.string() + "' '" + (pasta->path() / "pagina").string() +
            std::to_string(titulo) + "' && zbarimg -q --raw -Sdisable -Si25.enable '" +
            (pasta->path() / "pagina").string() + std::to_string(titulo) + "-1.png' 2>/dev/null");
        EXPECT_EQ(SoDigitos(barras).size(), 44u) << barras;
        EXPECT_EQ(SoDigitos(linha).substr(0, 4), SoDigitos(barras).substr(0, 4)) << "bank and currency";
    }
    EXPECT_THAT(Comando("pdftotext -layout '" +
                        PdfArmazenado(Number("SELECT ID_TITULO_RECEBER_BOLETO FROM "
                                             "ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE "
                                             "SEQUENCIAL_TITULO_RECEBER = 4"))
                            .string() +
                        "' - 2>/dev/null"),
                HasSubstr("1.234,56"));

    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open") << "Imprimir 0 opens the merged file";
    EXPECT_EQ(std::filesystem::path(shell.calls[0].path).filename(), "Merge.pdf");
    EXPECT_THAT(Comando("pdfinfo '" + shell.calls[0].path + "'"), ::testing::ContainsRegex("Pages: +3\n"));
}

} // namespace
} // namespace zanto::bankslip_issue
