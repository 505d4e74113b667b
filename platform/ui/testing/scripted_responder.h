// A dialogs responder for tests: it answers each dialog in turn from a
// script, and fails the test on a dialog the script did not expect or on an
// expectation left unanswered when it goes.
//
//   ScriptedResponder dialogs;
//   dialogs.Message("Deseja excluir registro?", mrYes)
//          .Modal<TF_Contrato_Detalhe>([](TF_Contrato_Detalhe& f) {
//              FormDriver d(f);
//              d.Type("E_Descricao", "Aluguel");
//              d.Click("B_Grava");      // the screen closes itself
//              return mrNone;           // ... or the result to end with
//          });
//
// A message matches when its text contains the expected text. A modal
// screen is driven while it is shown: the drive function sets controls and
// clicks buttons through a FormDriver (or the form's own members) and returns
// the modal result to close it with (its close steps run), or mrNone when it
// closed itself. A screen still open after its drive fails the test.
//
// The responder installs itself for its lifetime; every dialog reaches it,
// also messages that a message function would otherwise take.
#pragma once

#include "platform/core/dialogs.h"
#include "platform/ui/component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zanto {
class TForm;
}

namespace zanto::testing {

class ScriptedResponder : public DialogResponder {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // A message box whose text contains `text`, answered with `answer`.
    ScriptedResponder& Message(std::string text, int answer = mrOk);
    // The same, also checking the box's kind.
    ScriptedResponder& Message(MsgDlgType kind, std::string text, int answer = mrOk);
    // The same, running `meanwhile` while the box is up, before it is answered.
    ScriptedResponder& Message(MsgDlgType kind, std::string text, int answer,
                               std::function<void()> meanwhile);
    // An input box whose prompt or caption contains `text`; none cancels.
    ScriptedResponder& Input(std::string text, std::optional<std::string> answer);
    ScriptedResponder& OpenFile(std::optional<std::string> path);
    ScriptedResponder& SaveFile(std::optional<std::string> path);
    ScriptedResponder& Print(bool confirm, int copies = 1);
    // A screen shown modally, of exactly this class ("TF_Contrato").
    ScriptedResponder& Modal(std::string formClass, std::function<int(TForm&)> drive = {});
    template <class T> ScriptedResponder& Modal(std::function<int(T&)> drive);

    // One line per dialog answered or refused, in order ("message: ...").
    const std::vector<std::string>& Log() const { return log_; }
    // Every expectation used.
    bool Done() const { return next_ == steps_.size(); }
    // Fails the test for each unused expectation and drops them.
    void Verify();

    ModalResult Message(const MessageRequest& request) override;
    std::optional<std::string> Input(const InputRequest& request) override;
    std::optional<std::string> File(const FileRequest& request) override;
    bool Print(PrintRequest& request) override;
    int Modal(const ModalRequest& request) override;

private:
    enum class Kind { Message, Input, OpenFile, SaveFile, Print, Modal };
    struct Step {
        Kind kind;
        std::string text; // message text, input prompt, modal class
        std::optional<MsgDlgType> messageKind;
        int answer = mrOk;
        std::optional<std::string> value;
        int copies = 1;
        std::function<int(TForm&)> drive;
        std::function<void()> meanwhile{};
    };
    // The next step if it is of `kind` (and matches); fails and gives null
    // otherwise.
    const Step* Take(Kind kind, const std::string& what, const std::function<bool(const Step&)>& matches);
    std::string Describe(const Step& s) const;

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<std::string> log_;
    DialogResponder* previous_;
    MessageResponder previousFunction_;
};

template <class T> ScriptedResponder& ScriptedResponder::Modal(std::function<int(T&)> drive) {
    return Modal(std::string(ClassNameOf(typeid(T))),
                 [drive](TForm& f) { return drive(dynamic_cast<T&>(f)); });
}

// Fails the test on any dialog at all; the GUI test main installs it under
// every test, so a dialog nobody scripted never waits for a click.
class StrictResponder : public DialogResponder {
public:
    ModalResult Message(const MessageRequest& request) override;
    std::optional<std::string> Input(const InputRequest& request) override;
    std::optional<std::string> File(const FileRequest& request) override;
    bool Print(PrintRequest& request) override;
    int Modal(const ModalRequest& request) override;
};

} // namespace zanto::testing
