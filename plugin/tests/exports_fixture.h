// The host side of the plug-in tests: a database file with the stand-in, the
// plug-in loaded by path with dlopen (as a host does), and what a host can
// see of the library from outside: the application object's components, the
// database component "Data_Base", the active language.
#pragma once

#include "host/plugin_loader.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zanto::plugin::test {

class Hospedeiro : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // dlopen of the built plug-in.
    void Carrega();
    // LibExit (once), then dlclose.
    void Encerra();

    // Plain SQLite on the host's connection.
    void Exec(const std::string& sql) { hostdb::testing::ExecSql(db, sql); }
    long long Conta(const std::string& sql) { return hostdb::testing::FirstAsNumber(db, sql); }
    // A session row with the name as given (no prefix added).
    void Linha(const std::string& nome, const char* valor, double ordem);

    // Class names of the application object's components, in creation order.
    static std::vector<std::string> Classes();
    static int Quantos(const std::string& classe);
    static TDatabase* Database1() { return TDatabase::Find("Data_Base"); }

    hostdb::testing::ScratchFolder scratch{"zanto-plugin"};
    std::filesystem::path pasta = scratch.path();
    std::string arquivoBanco = (pasta / "host.db").string();
    sqlite3* db = nullptr;
    host::Plugin plugin;
    bool encerrado = false;
};

} // namespace zanto::plugin::test
