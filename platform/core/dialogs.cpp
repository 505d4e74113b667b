#include "platform/core/dialogs.h"

#include <iostream>

namespace zanto {

namespace {

const char* KindName(MsgDlgType kind) {
    switch (kind) {
    case MsgDlgType::Warning: return "warning";
    case MsgDlgType::Error: return "error";
    case MsgDlgType::Information: return "information";
    case MsgDlgType::Confirmation: return "confirmation";
    case MsgDlgType::Custom: break;
    }
    return "message";
}

ModalResult DefaultResponder(const MessageRequest& r) {
    std::cerr << "[" << KindName(r.kind) << "] ";
    if (!r.caption.empty()) std::cerr << r.caption << ": ";
    std::cerr << r.text << '\n';
    return ModalResult::Ok;
}

MessageResponder& Current() {
    static MessageResponder responder = DefaultResponder;
    return responder;
}

} // namespace

ModalResult ShowMessage(MsgDlgType kind, const std::string& caption, const std::string& text,
                        MsgDlgButtons buttons) {
    // A copy, so that a responder may replace itself while answering.
    MessageResponder responder = Current();
    return responder(MessageRequest{kind, caption, text, buttons});
}

MessageResponder SetMessageResponder(MessageResponder responder) {
    MessageResponder previous = std::move(Current());
    Current() = responder ? std::move(responder) : MessageResponder(DefaultResponder);
    return previous;
}

} // namespace zanto
