/*
 * Routes every dialog request to one process-wide responder. A null pointer means a static default
 * that logs to stderr. For messages only, a separate function is tried first when it is set. A
 * guard around each message, input, file and print request counts the requests in progress, nested
 * ones included, for DialogosEmCurso. The wrappers build a request struct and turn the answer back
 * into the platform's conventions: numeric results, the offered text on cancel, and button and
 * icon flags.
 */
#include "platform/core/dialogs.h"

#include <iostream>

namespace zanto {

namespace {

// The base-class instance used whenever no responder pointer is installed; it is never replaced.
DialogResponder& DefaultResponder() {
    static DialogResponder responder;
    return responder;
}

// Returned by reference so SetDialogResponder can assign through it; null selects
// DefaultResponder.
DialogResponder*& CurrentResponder() {
    static DialogResponder* responder = nullptr;
    return responder;
}

MessageResponder& MessageFunction() {
    static MessageResponder function;
    return function;
}

int& EmCurso() {
    static int emCurso = 0;
    return emCurso;
}

// Counts one request while it is answered, also when the answer raises.
struct EmCursoGuard {
    EmCursoGuard() { ++EmCurso(); }
    ~EmCursoGuard() { --EmCurso(); }
    EmCursoGuard(const EmCursoGuard&) = delete;
    EmCursoGuard& operator=(const EmCursoGuard&) = delete;
};

} // namespace

int DialogosEmCurso() { return EmCurso(); }

// ---- the default responder --------------------------------------------------------

ModalResult DialogResponder::Message(const MessageRequest& r) {
    std::cerr << "[" << MsgDlgTypeName(r.kind) << "] ";
    if (!r.caption.empty()) std::cerr << r.caption << ": ";
    std::cerr << r.text << '\n';
    // Answers Ok whatever buttons were offered, so a Yes/No box answered here yields mrOk (1), not
    // mrYes.
    return ModalResult::Ok;
}

std::optional<std::string> DialogResponder::Input(const InputRequest& r) {
    std::cerr << "[input] " << r.caption << ": " << r.prompt << " (cancelled)\n";
    return std::nullopt;
}

std::optional<std::string> DialogResponder::File(const FileRequest& r) {
    std::cerr << "[file] " << r.title << " (cancelled)\n";
    return std::nullopt;
}

bool DialogResponder::Print(PrintRequest&) {
    std::cerr << "[print] (cancelled)\n";
    return false;
}

// Runs the real modal loop when one is supplied; without one the show counts as cancelled.
int DialogResponder::Modal(const ModalRequest& r) { return r.run ? r.run() : mrCancel; }

DialogResponder* SetDialogResponder(DialogResponder* responder) {
    // The previous pointer is returned so that ScopedDialogResponder can restore it; nested scopes
    // must unwind in reverse order.
    DialogResponder* previous = CurrentResponder();
    CurrentResponder() = responder;
    return previous;
}

DialogResponder& CurrentDialogResponder() {
    DialogResponder* r = CurrentResponder();
    return r ? *r : DefaultResponder();
}

// ---- messages ---------------------------------------------------------------------

ModalResult ShowMessage(MsgDlgType kind, const std::string& caption, const std::string& text,
                        MsgDlgButtons buttons) {
    MessageRequest request{kind, caption, text, buttons};
    EmCursoGuard emCurso;
    // A copy, so that a responder may replace itself while answering.
    MessageResponder function = MessageFunction();
    // When a message function is set, the responder object is not consulted for messages.
    if (function) return function(request);
    return CurrentDialogResponder().Message(request);
}

void ShowMessage(const std::string& text) { ShowMessage(MsgDlgType::Information, "", text, mbOK); }

int MessageDlg(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons) {
    // The cast is valid because ModalResult's enumerators are numbered 0..7, in the same order as
    // mrNone..mrNo.
    return static_cast<int>(ShowMessage(kind, "", text, buttons));
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    MsgDlgButtons buttons = mbOK;
    // The low four bits choose the buttons, and MB_OK or any unknown value falls back to mbOK.
    // Example: MB_YESNO | MB_ICONQUESTION is 0x24, which gives mbYesNo here and Confirmation
    // below.
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        buttons = mbOKCancel;
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = mbAbort | mbRetry | mbIgnore;
        break;
    case MB_YESNOCANCEL:
        buttons = mbYesNoCancel;
        break;
    case MB_YESNO:
        buttons = mbYesNo;
        break;
    case MB_RETRYCANCEL:
        buttons = mbRetry | mbCancel;
        break;
    default:
        break;
    }
    // With no icon bits the kind stays Custom, which MsgDlgTypeName reports as "message".
    MsgDlgType kind = MsgDlgType::Custom;
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        kind = MsgDlgType::Error;
        break;
    case MB_ICONQUESTION:
        kind = MsgDlgType::Confirmation;
        break;
    case MB_ICONWARNING:
        kind = MsgDlgType::Warning;
        break;
    case MB_ICONINFORMATION:
        kind = MsgDlgType::Information;
        break;
    default:
        break;
    }
    return static_cast<int>(ShowMessage(kind, caption, text, buttons));
}

MessageResponder SetMessageResponder(MessageResponder responder) {
    MessageResponder previous = std::move(MessageFunction());
    MessageFunction() = std::move(responder);
    return previous;
}

// ---- the other dialogs ------------------------------------------------------------

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& value) {
    EmCursoGuard emCurso;
    auto answer = CurrentDialogResponder().Input(InputRequest{caption, prompt, value});
    // On cancel the offered text comes back, so a cancel looks the same as confirming the text
    // unchanged; InputQuery tells the two apart.
    return answer ? *answer : value;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    EmCursoGuard emCurso;
    auto answer = CurrentDialogResponder().Input(InputRequest{caption, prompt, value});
    if (!answer) return false;
    value = *answer;
    return true;
}

std::optional<std::string> ChooseFile(const FileRequest& request) {
    EmCursoGuard emCurso;
    return CurrentDialogResponder().File(request);
}

bool ChoosePrint(PrintRequest& request) {
    EmCursoGuard emCurso;
    return CurrentDialogResponder().Print(request);
}

// There is no EmCursoGuard here, so modal screen shows do not count toward DialogosEmCurso.
int ShowModalThrough(const ModalRequest& request) { return CurrentDialogResponder().Modal(request); }

const char* MsgDlgTypeName(MsgDlgType kind) {
    switch (kind) {
    case MsgDlgType::Warning:
        return "warning";
    case MsgDlgType::Error:
        return "error";
    case MsgDlgType::Information:
        return "information";
    case MsgDlgType::Confirmation:
        return "confirmation";
    case MsgDlgType::Custom:
        break;
    }
    // Custom, and any value outside the listed kinds, is named "message".
    return "message";
}

} // namespace zanto
