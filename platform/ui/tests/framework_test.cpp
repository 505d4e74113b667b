/*
 * Sets up a CLIENTE table with two rows, then opens the example form modally while a scripted
 * responder drives it. The script types a new name into E_Nome and clicks B_Grava. The test then
 * expects mrOk from ShowModal and the typed name stored in row 1 of the table.
 */
#include "T_Example.h"

#include "platform/db/database.h"
#include "platform/db/testing/database_fixture.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zanto {
namespace {

using example::TF_Example;
using testing::FormDriver;
using testing::ScriptedResponder;

class ExampleScreen : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Exec("CREATE TABLE CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), OBS CLOB)");
        Exec("INSERT INTO CLIENTE VALUES (1, 'Ana', NULL)");
        Exec("INSERT INTO CLIENTE VALUES (2, 'Bruno', 'antigo')");
    }
    std::string Scalar(const std::string& sql) { return Text(sql); }
};

TEST_F(ExampleScreen, ModalEditThroughTheScript) {
    auto* f = Create<TF_Example>(nullptr);
    ScriptedResponder dialogs;
    // The script runs once the TF_Example dialog is shown, and it acts on that same form instance.
    dialogs.Modal<TF_Example>([](TF_Example& form) {
        FormDriver d(form);
        EXPECT_TRUE(d.Type("E_Nome", "Ana Maria"));
        EXPECT_TRUE(d.Click("B_Grava"));
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    // The form's query orders by CODIGO, so the row it edits first is CODIGO 1.
    EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), "Ana Maria");
    f->Free();
}

} // namespace
} // namespace zanto
