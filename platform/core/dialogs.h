// The dialogs service: every message box of the system goes through it.
//
// A process-wide responder answers each request. The default one writes the
// message to stderr and answers mrOk, so nothing blocks when no screen
// framework is up; the screen framework installs one that shows a real box,
// and tests install a scripted one that answers and records. This is the
// message-box part only: input boxes, file and print dialogs join it later.
#pragma once

#include <functional>
#include <string>

namespace zanto {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons offered, as a set of flags.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MsgDlgButtons = unsigned;
inline constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;

enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
    MsgDlgType kind = MsgDlgType::Information;
    std::string caption; // empty: the application's title
    std::string text;
    MsgDlgButtons buttons = mbOK;
};

using MessageResponder = std::function<ModalResult(const MessageRequest&)>;

// Shows a message box and answers the button chosen.
ModalResult ShowMessage(MsgDlgType kind, const std::string& caption, const std::string& text,
                        MsgDlgButtons buttons = mbOK);

// Replaces the responder and returns the previous one; an empty function
// restores the default.
MessageResponder SetMessageResponder(MessageResponder responder);

// Installs a responder for the lifetime of the object (tests, nested flows).
class ScopedMessageResponder {
public:
    explicit ScopedMessageResponder(MessageResponder responder)
        : previous_(SetMessageResponder(std::move(responder))) {}
    ~ScopedMessageResponder() { SetMessageResponder(std::move(previous_)); }
    ScopedMessageResponder(const ScopedMessageResponder&) = delete;
    ScopedMessageResponder& operator=(const ScopedMessageResponder&) = delete;

private:
    MessageResponder previous_;
};

} // namespace zanto
