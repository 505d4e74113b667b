// The example screen driven headless: a bank renamed through its record.
#include "T_ExemploBanco.h"

#include "hostdb/hostdb.h"
#include "platform/db/database.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// Fixture on a bare in-memory database under the name Data_Base, holding one bank, 237, with none
// of the demo fixture's users or rights.
class BancoScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // TDatabase adopts the opened handle, so queries naming Data_Base reach the same in-memory
        // database that the raw inserts and reads use.
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        sqlite3_exec(handle, "INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
                     nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The TDatabase is released before the handle it adopted is closed.
        db.reset();
        sqlite3_close(handle);
    }
    std::string Nome(int codigo) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, "SELECT NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = ?1", -1, &st,
                           nullptr);
        sqlite3_bind_int(st, 1, codigo);
        // With no matching row the result is an empty string, and no column text is read.
        std::string out =
            sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
};

TEST_F(BancoScreen, RenamesTheBank) {
    FormVar<TF_ExemploBanco> F_ExemploBanco;
    CreateForm(nullptr, F_ExemploBanco);
    // Tag carries the bank code that FormShow places into Q_Banco's parameter.
    F_ExemploBanco->Tag = 237;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_ExemploBanco>([](TF_ExemploBanco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "Banco Bradesco");
        d.Click("B_Grava");
        return mrNone;
    });
    // mrOk comes from B_GravaClick, so it also shows that the save ran through to its last step.
    EXPECT_EQ(F_ExemploBanco->ShowModal(), mrOk);
    EXPECT_EQ(Nome(237), "Banco Bradesco");
    FreeAndNil(F_ExemploBanco);
    // FreeAndNil leaves the form variable empty.
    EXPECT_FALSE(F_ExemploBanco);
}

} // namespace
} // namespace zanto::shell
