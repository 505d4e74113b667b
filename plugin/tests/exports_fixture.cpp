/*
 * Host-side helpers for the plug-in tests. Each test opens the scratch database and loads and ends
 * the plug-in through the loader. It reads the application object's components by class name.
 * TearDown ends a plug-in still loaded, resets both clocks, and only then closes the connection.
 */
#include "plugin/tests/exports_fixture.h"

#include "platform/core/error.h"

namespace zanto::plugin::test {

void Hospedeiro::SetUp() { db = hostdb::OpenDatabase(arquivoBanco); }

void Hospedeiro::TearDown() {
    // The connection is still open while LibExit and the unload run.
    if (plugin.Carregado()) Encerra();
    SetServerClock({});
    SetLocalClock({});
    if (db) sqlite3_close_v2(db);
}

void Hospedeiro::Carrega() {
    plugin.Carrega(ZANTO_PLUGIN_PATH);
    encerrado = false;
}

void Hospedeiro::Encerra() {
    // A test that called plugin.LibExit itself sets encerrado, so LibExit is never called twice;
    // the unload still runs.
    if (!encerrado && plugin.LibExit) plugin.LibExit();
    encerrado = true;
    plugin.Descarrega();
}

void Hospedeiro::Linha(const std::string& nome, const char* valor, double ordem) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT INTO ZANTO.ZANTO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)",
                           -1, &st, nullptr),
        SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite copy each text before the call returns.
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
