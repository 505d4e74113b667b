#include "T_Example.h"

#include "platform/db/database.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zanto {
namespace {

using example::TF_Example;
using testing::FormDriver;
using testing::ScriptedResponder;

class ExampleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        Exec("CREATE TABLE CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), OBS CLOB)");
        Exec("INSERT INTO CLIENTE VALUES (1, 'Ana', NULL)");
        Exec("INSERT INTO CLIENTE VALUES (2, 'Bruno', 'antigo')");
    }
    void TearDown() override {
        db.reset();
        sqlite3_close(handle);
    }
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    std::string Scalar(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr);
        std::string out;
        if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
};

TEST_F(ExampleScreen, ModalEditThroughTheScript) {
    auto* f = Create<TF_Example>(nullptr);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Example>([](TF_Example& form) {
        FormDriver d(form);
        EXPECT_TRUE(d.Type("E_Nome", "Ana Maria"));
        EXPECT_TRUE(d.Click("B_Grava"));
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), "Ana Maria");
    f->Free();
}

} // namespace
} // namespace zanto
