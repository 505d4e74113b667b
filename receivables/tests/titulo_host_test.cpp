// zanto-host's "titulo-receber" on the demo database: the built program opens
// demo title 1850 as the openers do and prints a row count for each tab,
// every one filled by the demo; the database keeps its rows. On its "Boleto"
// tab it lists the boletos the demo's slip run stored. Every demo title opens.
#include "host/testing/ExecucaoHost.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture adds nothing to ExecucaoHost. The tests use its Roda, which runs a command line,
// fills the output and error strings and returns the exit status, and its pasta, which is joined
// below with "demo.db." and a schema name to reach a database file.
class TituloHost : public zanto::teste_host::ExecucaoHost {};

TEST_F(TituloHost, TheDemoTitle1850FillsEveryTab) {
    std::string out, err;
    // Every later check reads out, so ASSERT stops the test at once when the first run's status
    // isn't 0. The same out and err strings are reused by each later Roda call.
    ASSERT_EQ(Roda("--db demo.db --demo titulo-receber --titulo 1850", out, err), 0) << out << err;
    // Each search ends in "\n" so it matches a whole line: "Documento: 1\n" can't be found inside
    // a "Documento: 10" line.
    EXPECT_NE(out.find("title 1850\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Documento: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Instruções: 2\n"), std::string::npos) << out;
    // Title 1850 expects zero only on the Boleto tab, because no slip run has stored a boleto yet.
    EXPECT_NE(out.find("Boleto: 0\n"), std::string::npos) << out;
    // Some tabs print more than one count on their line, so the whole line is matched at once.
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
    // Without --titulo the status is 1 and stderr names the missing option.
    EXPECT_NE(err.find("--titulo"), std::string::npos) << err;
    // A key that isn't a number, such as "x", gives status 2, which is a different code from the
    // missing key.
    EXPECT_EQ(Roda("--db demo.db titulo-receber --titulo x", out, err), 2) << err;
}

TEST_F(TituloHost, OnTheBoletoTabTheStoredBoletosArePrinted) {
    std::string out, err;
    // Title 300 is opened straight on its Boleto tab through --aba boleto.
    ASSERT_EQ(Roda("--db demo.db --demo titulo-receber --titulo 300 --aba boleto", out, err), 0)
        << out << err;
    // Before the slip run the count is 0 and no line starting "boleto " is printed.
    EXPECT_NE(out.find("Boleto: 0\n"), std::string::npos) << "nothing issued yet: " << out;
    EXPECT_EQ(out.find("boleto "), std::string::npos) << out;
    // The boletos command runs on titles 300 and 301 and writes DOIS.pdf. The next open has no
    // --demo and must still see what this run stored.
    ASSERT_EQ(Roda("--db demo.db boletos --titulos 300,301 --saida DOIS.pdf", out, err), 0) << out << err;
    // The same title is reopened so the Boleto tab is read after the slip run.
    ASSERT_EQ(Roda("--db demo.db titulo-receber --titulo 300 --aba boleto", out, err), 0) << out << err;
    EXPECT_NE(out.find("Boleto: 1\n"), std::string::npos) << out;
    // The regex fixes the line's shape but not the generated number, code, file name or size. For
    // example, "boleto 7: Manual, 2.400,00, ABC, x.pdf, 1532 bytes" matches. The size must have at
    // least two digits with a nonzero first digit, so it is 10 bytes or more.
    const std::regex linha("boleto [0-9]+: Manual, 2\\.400,00, [A-Z]+, [^,]+\\.pdf, [1-9][0-9]+ bytes\n");
    EXPECT_TRUE(std::regex_search(out, linha)) << out;
    // Any --aba value other than boleto gives status 2, and the message names the one value
    // accepted.
    EXPECT_EQ(Roda("--db demo.db titulo-receber --titulo 300 --aba lista", out, err), 2) << err;
    EXPECT_NE(err.find("--aba takes boleto"), std::string::npos) << err;
}

// Every receivable and payable title of the demo opens on its record screen
// as its openers open it (the list's statement finds it).
TEST_F(TituloHost, EveryDemoTitleOpensOnItsRecordScreen) {
    std::string out, err;
    // The soap-registro run must succeed before the keys are read. Only err is printed when it
    // fails.
    ASSERT_EQ(Roda("--db demo.db --demo soap-registro --saida r.txt", out, err), 0) << err;
    // The lambda reads column 0 of every row from a read-only query on the file "demo.db.<schema>"
    // under pasta. When prepare fails, SQLite leaves st null, so the loop doesn't run and the list
    // comes back empty.
    auto chaves = [&](const char* schema, const char* sql) {
        std::vector<std::string> r;
        sqlite3* db = nullptr;
        sqlite3_open_v2((pasta / (std::string("demo.db.") + schema)).c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt* st = nullptr;
        // The length -1 makes SQLite read the statement up to its terminating NUL.
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    };
    // ORDER BY 1 sorts on the only selected column, so the keys are tried in that order. Each key
    // comes back as the column's text form, ready to paste into the command line.
    const auto receber =
        chaves("ZANTO_FIN", "SELECT SEQUENCIAL_TITULO_RECEBER FROM TITULO_RECEBER ORDER BY 1");
    const auto pagar = chaves("ZANTO_FIN", "SELECT SEQUENCIAL_TITULO_PAGAR FROM TITULO_PAGAR ORDER BY 1");
    // The minimum counts keep a short or empty read from passing. With no keys the loop would add
    // nothing and naoAbriram would stay empty.
    ASSERT_GE(receber.size(), 39u);
    ASSERT_GE(pagar.size(), 14u);
    std::vector<std::string> naoAbriram;
    // Each pair couples a command with a pointer to its key list, so both kinds of title go
    // through the same loop.
    for (const auto& [comando, lista] :
         {std::pair{"titulo-receber", &receber}, std::pair{"titulo-pagar", &pagar}})
        for (const std::string& k : *lista) {
            const int status = Roda(std::string("--db demo.db ") + comando + " --titulo " + k, out, err);
            // A title counts as opened only when the status is 0 and the Documento tab shows
            // exactly one row.
            const bool abriu = status == 0 && out.find("Documento: 1\n") != std::string::npos;
            // Failures are collected instead of stopping at the first one. The final message then
            // lists every key that didn't open, together with its stderr.
            if (!abriu) naoAbriram.push_back(std::string(comando) + " " + k + ": " + err);
        }
    EXPECT_TRUE(naoAbriram.empty()) << ::testing::PrintToString(naoAbriram);
}

} // namespace
