// The example screen driven headless: a bank renamed through its record.
#include "T_Banco.h"

#include "hostdb/testing/fixture.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

class BancoScreen : public hostdb::testing::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
    }
    std::string Nome(int codigo) {
        return Text("SELECT NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = " + std::to_string(codigo));
    }
};

// The script runs when ShowModal opens the form. It returns mrNone, so the mrOk comes from B_Grava
// itself. The name read from the database afterwards shows the change was applied, and FreeAndNil
// is expected to empty the variable.
TEST_F(BancoScreen, RenamesTheBank) {
    FormVar<TF_Banco> F_Banco;
    CreateForm(nullptr, F_Banco);
    F_Banco->Tag = 237;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco>([](TF_Banco& f) {
        FormDriver d(f);
        d.Type("E_Nome", "Banco Bradesco");
        d.Click("B_Grava");
        return mrNone;
    });
    EXPECT_EQ(F_Banco->ShowModal(), mrOk);
    EXPECT_EQ(Nome(237), "Banco Bradesco");
    FreeAndNil(F_Banco);
    EXPECT_FALSE(F_Banco);
}

} // namespace
} // namespace zanto::shell
