// The one dispatcher: silent aborts, errors to the application's handler,
// nothing across the Qt event loop; the hourglass cursor.
#include "platform/core/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>

namespace zanto {
namespace {

using testing::ScriptedResponder;

// Collects what reaches the application's handler.
class Dispatcher : public ::testing::Test {
protected:
    // Records each message with its sender, so the tests can check both what reached the handler
    // and from whom.
    void SetUp() override {
        saved_ = Application()->OnException;
        Application()->OnException = [this](TObject* sender, const std::exception& e) {
            seen.push_back(e.what());
            senders.push_back(sender);
        };
    }
    void TearDown() override { Application()->OnException = saved_; }
    std::vector<std::string> seen;
    std::vector<TObject*> senders;

private:
    TApplication::TExceptionEvent saved_;
};

TEST_F(Dispatcher, SilentAbortIsSwallowed) {
    // Dispatch returns false when the action raised; an abort is swallowed without reaching the
    // handler.
    EXPECT_FALSE(Dispatch(nullptr, [] { Abort(); }));
    EXPECT_TRUE(seen.empty());
}

TEST_F(Dispatcher, OtherErrorsReachTheHandlerWithTheirSender) {
    TComponent sender;
    // The database error's code 1 comes out as ORA-00001 before its text, and a plain
    // std::exception passes its what() unchanged. The third call succeeds and reports nothing.
    EXPECT_FALSE(Dispatch(&sender, [] { throw EDatabaseError(1, "unique constraint"); }));
    EXPECT_FALSE(Dispatch(&sender, [] { throw std::runtime_error("plain"); }));
    EXPECT_TRUE(Dispatch(&sender, [] {}));
    EXPECT_EQ(seen, (std::vector<std::string>{"ORA-00001: unique constraint", "plain"}));
    EXPECT_EQ(senders, (std::vector<TObject*>{&sender, &sender}));
}

TEST_F(Dispatcher, NothingEscapesAQtSignal) {
    auto* f = Create<TForm>(nullptr);
    auto* b = new TButton(f);
    int after = 0;
    // The throw ends the lambda, so after stays 0; the exception stops at the signal and reaches
    // the handler with the button as sender.
    b->OnClick = [&](TObject*) {
        throw Exception("from a click");
        ++after;
    };
    b->click(); // a Qt signal: the exception must end in the handler, not here
    EXPECT_EQ(seen, (std::vector<std::string>{"from a click"}));
    EXPECT_EQ(senders, (std::vector<TObject*>{b}));
    EXPECT_EQ(after, 0);
    f->Free();
}

TEST_F(Dispatcher, ClickFromCodeHandsTheErrorToTheCaller) {
    auto* f = Create<TForm>(nullptr);
    auto* b = new TSpeedButton(f);
    b->OnClick = [](TObject*) { throw Exception("to the caller"); };
    // Click() called from code rethrows to its caller instead of reporting to the handler.
    EXPECT_THROW(b->Click(), Exception);
    EXPECT_TRUE(seen.empty());
    f->Free();
}

TEST_F(Dispatcher, AFailingHandlerDoesNotLoop) {
    // The handler's own exception is not dispatched again, so only first is recorded.
    Application()->OnException = [this](TObject*, const std::exception& e) {
        seen.push_back(e.what());
        throw Exception("the handler itself fails");
    };
    EXPECT_FALSE(Dispatch(nullptr, [] { throw Exception("first"); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

TEST(DefaultHandler, ShowsAnErrorBoxThroughTheDialogsService) {
    auto saved = Application()->OnException;
    Application()->OnException = nullptr;
    {
        // With no OnException set, the default handler shows an error box; the responder expects
        // exactly that box.
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Error, "Valor inválido");
        Dispatch(nullptr, [] { throw EConvertError("Valor inválido"); });
    }
    Application()->OnException = saved;
}

// HourGlass is scoped: nested guards keep the cursor until the outermost one goes, even when it
// goes through an exception.
TEST(HourGlassCursor, ComesBackAfterAnErrorAndNests) {
    EXPECT_FALSE(IsHourGlass());
    try {
        HourGlass outer;
        EXPECT_TRUE(IsHourGlass());
        {
            HourGlass inner;
            EXPECT_TRUE(IsHourGlass());
        }
        EXPECT_TRUE(IsHourGlass());
        throw Exception("x");
    } catch (const Exception&) {
    }
    EXPECT_FALSE(IsHourGlass());
}

} // namespace
} // namespace zanto
