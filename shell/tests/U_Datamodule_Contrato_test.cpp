// ex_contrato's steps over the factory the contracts subsystem installs: one
// contract list at a time, the clock check of a modal call, the list freed
// after a modal show.
#include "shell/U_Datamodule_Library.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>

namespace zanto::shell {
namespace {

using testing::ScriptedResponder;

// Each test gets fixed clocks whose gap is `diferenca` days, and a contracts factory that counts
// each list it makes in `criadas`. Each list is named "F_Contrato" and frees itself when closed.
class ListaDeContratos : public hostdb::testing::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        SetLocalClock([] { return TDateTime(45000.5); });
        // The lambda captures `this`, so `diferenca` is read at each call and a test can move the
        // server clock by assigning it midway.
        SetServerClock([this] { return TDateTime(45000.5 + diferenca); });
        SetFabricaContrato([this](TComponent* owner) -> TForm* {
            ++criadas;
            auto* f = new TForm(owner);
            f->SetName("F_Contrato");
            // With caFree a closed list is freed after the next message pass, which is what lets
            // ListaDeContratosAberta report nullptr again once it is closed.
            f->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
            return f;
        });
    }
    void TearDown() override {
        // A list still open is freed before the factory and clocks are emptied, so the next test
        // starts with no list and no leftover hooks.
        if (TForm* f = ListaDeContratosAberta()) f->Free();
        SetFabricaContrato({});
        SetLocalClock({});
        SetServerClock({});
        StandInTest::TearDown();
    }

    double diferenca = 0;
    int criadas = 0;
};

TEST_F(ListaDeContratos, WithoutTheContractsSubsystemTheCallRaisesAndMakesNothing) {
    // An empty factory is how the absence of the contracts subsystem is expressed; the call must
    // throw and leave no list behind.
    SetFabricaContrato({});
    EXPECT_THROW(ExecutaContrato(false), Exception);
    EXPECT_EQ(ListaDeContratosAberta(), nullptr);
}

TEST_F(ListaDeContratos, AFurtherCallWhileOneIsOpenBringsItToTheFront) {
    ExecutaContrato(false);
    TForm* primeira = ListaDeContratosAberta();
    ASSERT_NE(primeira, nullptr);
    EXPECT_TRUE(primeira->isVisible());

    ExecutaContrato(false);
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(ListaDeContratosAberta(), primeira);

    // A modal call: no modal show of the open list, no second one.
    {
        ScriptedResponder dialogs;
        // Nothing is scripted, so with equal clocks the modal call is expected to raise no dialog
        // at all. It also makes no second list and leaves the open one visible.
        ExecutaContrato(true);
    }
    EXPECT_EQ(criadas, 1);
    EXPECT_TRUE(primeira->isVisible());

    // Clocks apart: only the warning.
    diferenca = 0.2;
    {
        ScriptedResponder dialogs;
        // A gap of 0.2 of a day (4.8 hours) counts as divergent. The warning is the only dialog
        // expected, and the open list is kept rather than replaced.
        dialogs.Message(MsgDlgType::Warning, kMsgRelogioDivergente);
        ExecutaContrato(true);
    }
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(ListaDeContratosAberta(), primeira);
}

TEST_F(ListaDeContratos, OnceClosedTheNextCallMakesANewList) {
    ExecutaContrato(false);
    ListaDeContratosAberta()->Close();
    // The free requested by caFree is deferred, so messages must be processed before the list
    // reads as gone.
    Application()->ProcessMessages();
    EXPECT_EQ(ListaDeContratosAberta(), nullptr);

    {
        ScriptedResponder dialogs;
        // Answering the modal show with mrOk lets ExecutaContrato return. The factory runs again,
        // so `criadas` reaches 2.
        dialogs.Modal("TForm", [](TForm&) { return mrOk; });
        ExecutaContrato(true);
    }
    EXPECT_EQ(criadas, 2);
    Application()->ProcessMessages();
    EXPECT_EQ(ListaDeContratosAberta(), nullptr) << "a modal list does not outlive the call";
}

} // namespace
} // namespace zanto::shell
