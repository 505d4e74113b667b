/*
 * Answers the application's dialogs during a test from a script. The constructor installs
 * ScriptedResponder as the dialog responder and clears the message responder function. The
 * destructor runs Verify, then restores both. The builder methods append Steps in order. Each
 * dialog request calls Take, which accepts only the next step, and only when its kind and text
 * match, then advances next_. On a mismatch the test fails and the request gets a cautious answer
 * or no value. A Modal step runs its drive against the live form, then closes the form with the
 * drive's result. StrictResponder fails on every request and still answers cautiously, so the code
 * under test can go on.
 */
#include "platform/ui/testing/scripted_responder.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>

namespace zanto::testing {

namespace {

// What a box answers when nobody chose: the most cautious button offered.
ModalResult CautiousAnswer(MsgDlgButtons b) {
    // Cancel is preferred to No, No to Abort, else Ok. Yes|No gives No; Ok alone gives Ok.
    if (b & mbCancel) return ModalResult::Cancel;
    if (b & mbNo) return ModalResult::No;
    if (b & mbAbort) return ModalResult::Abort;
    return ModalResult::Ok;
}

// Ends a modal show that its script left open, without its close steps.
int ForceEnd(TForm& f) {
    // The result is whatever the form holds: the result it ended with, or the one set by
    // AbortModal.
    if (!f.ModalEnded()) f.AbortModal(mrCancel);
    return f.ModalResult();
}

} // namespace

// The responders installed before are kept, so nested responders stack and unwind.
ScriptedResponder::ScriptedResponder()
    : previous_(SetDialogResponder(this)), previousFunction_(SetMessageResponder(nullptr)) {}

ScriptedResponder::~ScriptedResponder() {
    // Verify runs first, so leftover steps are reported while this responder is still installed.
    Verify();
    SetMessageResponder(std::move(previousFunction_));
    SetDialogResponder(previous_);
}

ScriptedResponder& ScriptedResponder::Message(std::string text, int answer) {
    // The text is matched as a substring of the message, and any message kind matches.
    steps_.push_back(Step{Kind::Message, std::move(text), std::nullopt, answer, std::nullopt, 1, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::Message(MsgDlgType kind, std::string text, int answer) {
    steps_.push_back(Step{Kind::Message, std::move(text), kind, answer, std::nullopt, 1, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::Message(MsgDlgType kind, std::string text, int answer,
                                              std::function<void()> meanwhile) {
    steps_.push_back(
        Step{Kind::Message, std::move(text), kind, answer, std::nullopt, 1, {}, std::move(meanwhile)});
    return *this;
}

ScriptedResponder& ScriptedResponder::Input(std::string text, std::optional<std::string> answer) {
    steps_.push_back(Step{Kind::Input, std::move(text), std::nullopt, mrOk, std::move(answer), 1, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::OpenFile(std::optional<std::string> path) {
    steps_.push_back(Step{Kind::OpenFile, {}, std::nullopt, mrOk, std::move(path), 1, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::SaveFile(std::optional<std::string> path) {
    steps_.push_back(Step{Kind::SaveFile, {}, std::nullopt, mrOk, std::move(path), 1, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::Print(bool confirm, int copies) {
    // With confirm false the copy count is never used, because Print refuses first.
    steps_.push_back(
        Step{Kind::Print, {}, std::nullopt, confirm ? mrOk : mrCancel, std::nullopt, copies, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::Modal(std::string formClass, std::function<int(TForm&)> drive) {
    // The form class is kept in text and compared exactly; the drive may be empty.
    steps_.push_back(
        Step{Kind::Modal, std::move(formClass), std::nullopt, mrNone, std::nullopt, 1, std::move(drive)});
    return *this;
}

std::string ScriptedResponder::Describe(const Step& s) const {
    switch (s.kind) {
    case Kind::Message:
        return "message \"" + s.text + "\"";
    case Kind::Input:
        return "input box \"" + s.text + "\"";
    case Kind::OpenFile:
        return "open-file dialog";
    case Kind::SaveFile:
        return "save-file dialog";
    case Kind::Print:
        return "print dialog";
    case Kind::Modal:
        return "modal " + s.text;
    }
    return "dialog";
}

const ScriptedResponder::Step* ScriptedResponder::Take(Kind kind, const std::string& what,
                                                       const std::function<bool(const Step&)>& matches) {
    // No skipping ahead: a mismatched request does not advance next_, so the expected step still
    // waits for a later request. The log records every request, matched or not.
    if (next_ >= steps_.size()) {
        ADD_FAILURE() << "Unexpected " << what << " (the script has no more dialogs)";
        log_.push_back("unexpected " + what);
        return nullptr;
    }
    const Step& s = steps_[next_];
    if (s.kind != kind || !matches(s)) {
        ADD_FAILURE() << "Unexpected " << what << "; the script expected the " << Describe(s);
        log_.push_back("unexpected " + what);
        return nullptr;
    }
    ++next_;
    log_.push_back(what);
    // The pointer stays valid only until steps_ grows.
    return &s;
}

void ScriptedResponder::Verify() {
    for (; next_ < steps_.size(); ++next_)
        ADD_FAILURE() << "The " << Describe(steps_[next_]) << " never came";
    // Cleared so the responder can be scripted again.
    steps_.clear();
    next_ = 0;
}

ModalResult ScriptedResponder::Message(const MessageRequest& r) {
    const std::string what = std::string("message (") + MsgDlgTypeName(r.kind) + ") \"" + r.text + "\"";
    const Step* s = Take(Kind::Message, what, [&](const Step& st) {
        // For example, the step "gravar" matches "Deseja gravar?", and when the step has a kind,
        // that kind must match too.
        return r.text.find(st.text) != std::string::npos && (!st.messageKind || *st.messageKind == r.kind);
    });
    if (!s) return CautiousAnswer(r.buttons);
    // Copied before meanwhile runs, because adding steps can reallocate the vector and invalidate
    // s.
    const int answer = s->answer;
    // A copy: the code may script further steps.
    if (const std::function<void()> meanwhile = s->meanwhile) meanwhile();
    return static_cast<ModalResult>(answer);
}

std::optional<std::string> ScriptedResponder::Input(const InputRequest& r) {
    const std::string what = "input box \"" + r.caption + "\" \"" + r.prompt + "\"";
    const Step* s = Take(Kind::Input, what, [&](const Step& st) {
        // The step text may be found in either the prompt or the caption.
        return r.prompt.find(st.text) != std::string::npos || r.caption.find(st.text) != std::string::npos;
    });
    if (!s) return std::nullopt;
    return s->value;
}

std::optional<std::string> ScriptedResponder::File(const FileRequest& r) {
    const bool open = r.kind == FileDialogKind::Open;
    const Step* s = Take(open ? Kind::OpenFile : Kind::SaveFile,
                         open ? "open-file dialog" : "save-file dialog", [](const Step&) { return true; });
    if (!s) return std::nullopt;
    return s->value;
}

bool ScriptedResponder::Print(PrintRequest& r) {
    const Step* s = Take(Kind::Print, "print dialog", [](const Step&) { return true; });
    if (!s || s->answer != mrOk) return false;
    r.copies = s->copies;
    return true;
}

int ScriptedResponder::Modal(const ModalRequest& r) {
    auto* form = static_cast<TForm*>(r.form);
    const Step* s =
        Take(Kind::Modal, "modal " + r.formClass, [&](const Step& st) { return st.text == r.formClass; });
    // The step was already consumed by Take, even with no form.
    if (!form) return mrCancel;
    if (!s) return ForceEnd(*form);
    // The drive may add steps (and move the vector): keep what we need.
    std::function<int(TForm&)> drive = s->drive;
    // Pending messages run before the drive sees the form.
    Application()->ProcessMessages();
    int result = mrNone;
    if (drive) {
        try {
            result = drive(*form);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "The drive of " << r.formClass << " raised: " << e.what();
            return ForceEnd(*form);
        }
    }
    Application()->ProcessMessages();
    // A form that the drive closed itself keeps its own result.
    if (form->ModalEnded()) return form->ModalResult();
    // With no drive, the result is mrNone, so a form that did not close itself is a failure.
    if (result == mrNone) {
        ADD_FAILURE() << r.formClass << " is still open after its drive";
        return ForceEnd(*form);
    }
    // EndModal may refuse, for example when a close handler vetoes it; the form is then forced
    // shut.
    if (!form->EndModal(result)) {
        ADD_FAILURE() << r.formClass << " refused to close with result " << result;
        return ForceEnd(*form);
    }
    return form->ModalResult();
}

// ---- StrictResponder --------------------------------------------------------------

ModalResult StrictResponder::Message(const MessageRequest& r) {
    ADD_FAILURE() << "A message box nobody scripted: (" << MsgDlgTypeName(r.kind) << ") \"" << r.text << "\"";
    return CautiousAnswer(r.buttons);
}

std::optional<std::string> StrictResponder::Input(const InputRequest& r) {
    ADD_FAILURE() << "An input box nobody scripted: \"" << r.prompt << "\"";
    return std::nullopt;
}

std::optional<std::string> StrictResponder::File(const FileRequest&) {
    ADD_FAILURE() << "A file dialog nobody scripted";
    return std::nullopt;
}

bool StrictResponder::Print(PrintRequest&) {
    ADD_FAILURE() << "A print dialog nobody scripted";
    return false;
}

int StrictResponder::Modal(const ModalRequest& r) {
    ADD_FAILURE() << "A modal show of " << r.formClass << " nobody scripted";
    auto* form = static_cast<TForm*>(r.form);
    return form ? ForceEnd(*form) : mrCancel;
}

} // namespace zanto::testing
