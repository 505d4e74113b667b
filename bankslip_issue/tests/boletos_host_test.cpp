// zanto-host's slip job end to end on the demo database: the built program
// issues the open titles' slips, merges them and prints the merged file's
// path; every page's bars read back as a barcode, and the slips' due dates
// as the day the demo was made (today) makes them.
#include "host/testing/ExecucaoHost.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Comando(const std::string& c) {
    std::string r;
    if (FILE* f = popen(c.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            r.append(buf, n);
        pclose(f);
    }
    return r;
}

int Paginas(const std::string& pdf) {
    std::smatch m;
    const std::string info = Comando("pdfinfo '" + pdf + "'");
    return std::regex_search(info, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : -1;
}

// Today as a day number (day 0 = 30/12/1899), on this machine's clock and zone.
double Hoje() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return std::floor(static_cast<double>(t + tm.tm_gmtoff) / 86400.0) + 25569.0;
}

// A day number as dd/mm/yyyy.
std::string Data(double dia) {
    const std::time_t t = static_cast<std::time_t>((std::floor(dia) - 25569.0) * 86400.0);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
    return buf;
}

class BoletosHost : public zanto::teste_host::ExecucaoHost {
protected:
    long long Slips() { return Conta("SELECT COUNT(*) FROM TITULO_RECEBER_BOLETO"); }
    // Number and due day of every title with a slip.
    std::vector<std::pair<std::string, double>> TitulosComBoleto() {
        std::vector<std::pair<std::string, double>> r;
        sqlite3* db = nullptr;
        sqlite3_open((pasta / "demo.db.ZANTO_FIN").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT NUMERO_TITULO, DATA_VENCIMENTO FROM TITULO_RECEBER T WHERE EXISTS (SELECT 1 FROM "
            "TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                           sqlite3_column_double(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    }
    long long Conta(const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open((pasta / "demo.db.ZANTO_FIN").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
};

TEST_F(BoletosHost, ODemoEmiteUmBoletoPorTituloEAsBarrasSeLeem) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo boletos", out, err), 0) << err;
    const std::string caminho = out.substr(0, out.find('\n'));
    EXPECT_EQ(std::filesystem::path(caminho), std::filesystem::canonical(pasta) / "BOLETOS.pdf");
    ASSERT_TRUE(std::filesystem::exists(caminho)) << out << err;
    const long long slips = Slips();
    // The slip demo's ten titles and the open titles other demo blocks put on a
    // bank account of the engine's route.
    EXPECT_GE(slips, 10) << "the open titles on the engine's route";
    EXPECT_EQ(Paginas(caminho), slips) << "one page per issued slip";
    EXPECT_NE(err.find("[shell] open "), std::string::npos) << "the merged file is opened, not printed";

    const std::string png = (pasta / "pagina").string();
    Comando("pdftoppm -r 300 -gray -png '" + caminho + "' '" + png + "'");
    for (int p = 1; p <= slips; ++p) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "-%02d.png", p);
        const std::string barras =
            Comando("zbarimg -q --raw -Sdisable -Si25.enable '" + png + nome + "' 2>/dev/null");
        EXPECT_TRUE(std::regex_search(barras, std::regex("^[0-9]{44}\n"))) << "page " << p << ": " << barras;
    }

    // Made today, the demo looks like today: the merged file's slips fall due
    // from today on, but for the titles the demo keeps overdue on purpose.
    const std::string texto = Comando("pdftotext -layout '" + caminho + "' - 2>/dev/null");
    const double hoje = Hoje();
    for (const auto& [numero, vencimento] : TitulosComBoleto()) {
        EXPECT_NE(texto.find(Data(vencimento)), std::string::npos) << numero << " due " << Data(vencimento);
        if (numero == "NF-801/1" || numero == "NF-803/1" || numero == "30004-01" || numero == "30005-01")
            EXPECT_LT(vencimento, hoje) << numero << " stays overdue";
        else
            EXPECT_GE(vencimento, hoje) << numero << " due " << Data(vencimento);
    }

    // The slip observation's invoice and order are every slip's own: no
    // sentence names an empty one.
    EXPECT_NE(texto.find("Título referente à NF 15001, pedido PV-2026-0001."), std::string::npos);
    EXPECT_EQ(texto.find("NF ,"), std::string::npos);
    EXPECT_EQ(texto.find("pedido ."), std::string::npos);

    // Each run issues new slips; --titulos and --saida choose.
    ASSERT_EQ(Roda("--db demo.db boletos --titulos 1,3 --saida DOIS.pdf", out, err), 0) << err;
    EXPECT_EQ(Paginas((pasta / "DOIS.pdf").string()), 2);
    EXPECT_EQ(Slips(), slips + 2);
}

// A "Merge.pdf" another user left in the shared temporary folder is not what
// the job copies, and is left as it was; the run's own files go once stored.
TEST_F(BoletosHost, SoOArquivoDoMotorECopiadoENadaFicaNaPastaTemporaria) {
    namespace fs = std::filesystem;
    const fs::path tmp = pasta / "tmp";
    fs::permissions(tmp, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    std::ofstream(tmp / "Merge.pdf") << "de outro usuário";
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((tmp / "Merge.pdf").c_str(), 65534, 65534), 0);
    }
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo boletos --titulos 1,3 --saida DOIS.pdf", out, err), 0) << err;
    EXPECT_EQ(Paginas((pasta / "DOIS.pdf").string()), 2) << "the engine's merged file";
    EXPECT_EQ(Le(tmp / "Merge.pdf"), "de outro usuário");
    std::vector<std::string> restam;
    for (const auto& e : fs::directory_iterator(tmp))
        // Qt's runtime folder, made there when XDG_RUNTIME_DIR is unset, is not the run's.
        if (e.path().filename() != "runtime-root") restam.push_back(e.path().filename().string());
    EXPECT_EQ(restam, std::vector<std::string>{"Merge.pdf"}) << "the run leaves the folder as it found it";
}

TEST_F(BoletosHost, SemTitulosFalhaComAMensagem) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo soap-registro --saida registro.txt", out, err), 0) << err;
    sqlite3* db = nullptr;
    sqlite3_open((pasta / "demo.db.ZANTO_FIN").c_str(), &db);
    sqlite3_exec(db, "UPDATE TITULO_RECEBER SET DATA_BAIXA = 46000", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(Roda("--db demo.db boletos", out, err), 1);
    EXPECT_NE(err.find("no open title"), std::string::npos) << err;
}

// The bank registry's job: the list opened modally on the demo banks (closed
// at once without a display), in the session's language.
TEST_F(BoletosHost, OsBancosAbremALista) {
    std::string out, err;
    ASSERT_EQ(Roda("--db demo.db --demo bancos", out, err), 0) << err;
    EXPECT_NE(err.find("[screen] TF_Banco \"Banco\" shown modally"), std::string::npos) << err;
    const long long bancos = Conta("SELECT COUNT(*) FROM BANCO");
    EXPECT_GE(bancos, 3);
    EXPECT_EQ(out, "TF_Banco: " + std::to_string(bancos) + " banks\n");
    ASSERT_EQ(Roda("--db demo.db --language 3 bancos", out, err), 0) << err;
    EXPECT_NE(err.find("[screen] TF_Banco \"Bank\" shown modally"), std::string::npos) << err;
}

} // namespace
