#include "plugin/tests/exports_fixture.h"

#include "platform/core/error.h"

#include <unistd.h>

namespace zanto::plugin::test {

void Hospedeiro::SetUp() {
    // Parameterised tests carry "/" in their names.
    std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : nome)
        if (c == '/') c = '_';
    pasta =
        std::filesystem::temp_directory_path() / ("zanto-plugin-" + std::to_string(getpid()) + "-" + nome);
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    arquivoBanco = (pasta / "host.db").string();
    db = hostdb::OpenDatabase(arquivoBanco);
}

void Hospedeiro::TearDown() {
    if (plugin.Carregado()) Encerra();
    SetServerClock({});
    SetLocalClock({});
    if (db) sqlite3_close_v2(db);
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
}

void Hospedeiro::Carrega() {
    plugin.Carrega(ZANTO_PLUGIN_PATH);
    encerrado = false;
}

void Hospedeiro::Encerra() {
    if (!encerrado && plugin.LibExit) plugin.LibExit();
    encerrado = true;
    plugin.Descarrega();
}

void Hospedeiro::Exec(const std::string& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        std::string texto = erro ? erro : "?";
        sqlite3_free(erro);
        FAIL() << sql << ": " << texto;
    }
}

long long Hospedeiro::Conta(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    else
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return n;
}

void Hospedeiro::Linha(const std::string& nome, const char* valor, double ordem) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT INTO ZANTO.ZANTO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)",
                           -1, &st, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(st, 1, nome.c_str(), -1, SQLITE_TRANSIENT);
    if (valor)
        sqlite3_bind_text(st, 2, valor, -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(st, 2);
    sqlite3_bind_double(st, 3, ordem);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
}

std::vector<std::string> Hospedeiro::Classes() {
    std::vector<std::string> nomes;
    for (TComponent* c : Application()->ComponentList())
        nomes.emplace_back(c->ClassName());
    return nomes;
}

int Hospedeiro::Quantos(const std::string& classe) {
    int n = 0;
    for (const auto& c : Classes())
        n += c == classe;
    return n;
}

} // namespace zanto::plugin::test
