// zanto-host's "titulo-pagar" on the demo database: the built program opens
// demo title 503 as a contract's change does, prints each tab's row count and
// writes its payment history report; the invoice-regime title and the
// reimbursed advance show their tabs; an unknown title exits 1.
#include "host/testing/ExecucaoHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class TituloPagarHost : public zanto::teste_host::ExecucaoHost {};

std::string TituloPagarPdfTexto(const std::filesystem::path& pdf) {
    std::string texto;
    std::unique_ptr<FILE, int (*)(FILE*)> p(
        popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r"), pclose);
    if (!p) return texto;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p.get()))
        texto.append(buf, n);
    return texto;
}

TEST_F(TituloPagarHost, TheDemoTitle503ShowsItsHistoryAndPrintsIt) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo titulo-pagar --titulo 503 --saida historico.pdf", out, err), 0)
        << out << err;
    for (const char* linha :
         {"titulo-pagar 503\n", "Documento: 1\n", "Modalidade Pagamento: 1\n", "Histórico Pagamento: 3\n",
          "Hist. Cancelamento Baixa: 2\n", "Histórico Cancelamento PagFor: 2\n", "relatório: "})
        EXPECT_NE(out.find(linha), std::string::npos) << linha << "\n" << out;
    const std::string texto = TituloPagarPdfTexto(pasta / "historico.pdf");
    EXPECT_NE(texto.find("Histórico Pagamento"), std::string::npos) << texto;
    EXPECT_NE(texto.find("REC-503"), std::string::npos) << texto;
    EXPECT_NE(texto.find("(EST) 503-1"), std::string::npos) << texto;

    // 502's rows cover it, so the show stores nothing of its carteira twice.
    ASSERT_EQ(Roda("--db demo.db titulo-pagar --titulo 502", out, err), 0) << out << err;
    EXPECT_NE(out.find("Distribuição Financeira: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Modalidade Pagamento: 3\n"), std::string::npos) << out;
    ASSERT_EQ(Roda("--db demo.db titulo-pagar --titulo 502", out, err), 0) << out << err;
    EXPECT_NE(out.find("gravado: nada\n"), std::string::npos) << out;

    // 501's occurrences (one of logistics) and its attachment.
    ASSERT_EQ(Roda("--db demo.db titulo-pagar --titulo 501", out, err), 0) << out << err;
    EXPECT_NE(out.find("Ocorrências: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Anexos: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("gravado: "), std::string::npos) << out;

    // 593 is under the invoice-driven cost: its show writes the invoice's
    // split; 594 is an advance a settled receivable reimbursed.
    ASSERT_EQ(Roda("--db demo.db titulo-pagar --titulo 593", out, err), 0) << out << err;
    EXPECT_NE(out.find("Distribuição Financeira: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Nota Entrada: 1\n"), std::string::npos) << out;
    ASSERT_EQ(Roda("--db demo.db titulo-pagar --titulo 594", out, err), 0) << out << err;
    EXPECT_NE(out.find("Distribuição Financeira: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Compensação: 0\n"), std::string::npos) << out;
    // 591's invoice came before the regime: no rows are written for it.
    ASSERT_EQ(Roda("--db demo.db titulo-pagar --titulo 591", out, err), 0) << out << err;
    EXPECT_NE(out.find("Distribuição Financeira: 0\n"), std::string::npos) << out;

    EXPECT_EQ(Roda("--db demo.db titulo-pagar --titulo 99999", out, err), 1) << out << err;
    EXPECT_NE(err.find("99999"), std::string::npos) << err;
}

} // namespace
