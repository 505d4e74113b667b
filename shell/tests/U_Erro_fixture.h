// The error display's test fixture: a database file with two sessions on it
// (ours, adopted as "Data_Base", and another user's), the display installed
// as the application's handler, and small helpers to look at the rows.
#pragma once

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "platform/db/oracle_dialect.h"
#include "shell/U_Erro.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::shell::erro_test {

class ErroFixture : public hostdb::testing::StandInTest {
protected:
    // Ours and the other session share one database file.
    sqlite3* OpenConnection() override { return hostdb::OpenDatabase(file); }
    void SetUp() override {
        StandInTest::SetUp();
        outra = hostdb::OpenDatabase(file);
        CriaErro();
    }
    void TearDown() override {
        LiberaErro();
        StandInTest::TearDown();
        sqlite3_close(outra);
    }

    void Exec(sqlite3* on, const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(on, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << sql << ": " << (err ? err : "");
    }
    long long Number(sqlite3* on, const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(on, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        const long long v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    }
    // A stand-in routine called as the dialect layer calls it.
    void Call(sqlite3* on, const std::string& routine) {
        Exec(on, "SELECT " + db::MangledRoutineName(routine) + "()");
    }
    // The accounting found an inconsistency in `on`'s session.
    void Pendente(sqlite3* on, int empresa, TDateTime data, std::string especie, std::string descricao) {
        hostdb::AddPendingInconsistency(
            on, {empresa, data, "K-" + especie, especie, "DOC-" + especie, descricao});
    }
    // Another session recorded one of its own (and is about to show it).
    void RegistradaPelaOutra() {
        Pendente(outra, 9, EncodeDate(2025, 1, 2), "OUT", "Da outra sessão");
        Call(outra, "ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    }
    long long Linhas(sqlite3* session) {
        return Number(handle, "SELECT COUNT(*) FROM ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE SESSAO = " +
                                  std::to_string(db::SessionOf(session).id));
    }

    hostdb::testing::ScratchFolder dir{"zanto-erro"};
    const std::string file = (dir / "host.db").string();
    sqlite3* outra = nullptr;
};

// Denies SQLite's reading of one column (or the call of one function) on a
// connection while it lives: a fault in exactly one statement. A trigger's
// reading (the stand-in's column rules check each row written) is let through.
class Recusa {
public:
    Recusa(sqlite3* on, std::string what) : db_(on), what_(std::move(what)) {
        sqlite3_set_authorizer(db_, &Recusa::Check, this);
    }
    ~Recusa() { sqlite3_set_authorizer(db_, nullptr, nullptr); }
    Recusa(const Recusa&) = delete;
    Recusa& operator=(const Recusa&) = delete;

private:
    static int Check(void* self, int action, const char* a, const char* b, const char*, const char* by) {
        const std::string& what = static_cast<Recusa*>(self)->what_;
        if (action == SQLITE_READ && b && what == b &&
            !(by && std::string_view(by).starts_with("HOSTDB_REGRA_")))
            return SQLITE_DENY;
        if (action == SQLITE_FUNCTION && b && what == b) return SQLITE_DENY;
        return SQLITE_OK;
    }
    sqlite3* db_;
    std::string what_;
};

// The statements a connection runs, as SQLite sees them.
class Rastro {
public:
    explicit Rastro(sqlite3* on) : db_(on) { sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &Rastro::Trace, this); }
    ~Rastro() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    Rastro(const Rastro&) = delete;
    Rastro& operator=(const Rastro&) = delete;
    // A statement holding every fragment.
    bool Ran(std::initializer_list<std::string_view> fragments) const {
        for (const std::string& s : statements_) {
            bool all = true;
            for (std::string_view f : fragments)
                all = all && s.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

private:
    static int Trace(unsigned, void* self, void* stmt, void*) {
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
            static_cast<Rastro*>(self)->statements_.emplace_back(sql);
        return 0;
    }
    sqlite3* db_;
    std::vector<std::string> statements_;
};

} // namespace zanto::shell::erro_test
