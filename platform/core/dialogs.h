// The dialogs service: every message box, input box, file and print dialog
// and every modal show of a screen goes through it.
//
// One process-wide responder answers each request. The default one writes a
// message to stderr and answers mrOk (and cancels every other dialog), so
// nothing blocks when no screen framework is up; the screen framework
// installs one that shows real dialogs, and tests install a scripted one that
// answers each request in turn and fails on an unexpected one.
//
// Messages can also be answered by a plain function (SetMessageResponder),
// which takes precedence over the responder object while installed.
#pragma once

#include <functional>
#include <optional>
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

// Numbered as the platform numbers modal results (mrYes is 6).
enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The same results as plain numbers, as screens compare them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

struct MessageRequest {
    MsgDlgType kind = MsgDlgType::Information;
    std::string caption; // empty: the application's title
    std::string text;
    MsgDlgButtons buttons = mbOK;
};

// An input box: a caption, a prompt and the text offered.
struct InputRequest {
    std::string caption;
    std::string prompt;
    std::string value;
};

enum class FileDialogKind { Open, Save };

struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    // The platform's filter text: "PDF (*.pdf)|*.pdf|Todos (*.*)|*.*".
    std::string filter;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
};

// A print dialog; the responder may change the copies and the page range.
struct PrintRequest {
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    int minPage = 0;
    int maxPage = 0;
    bool pageNumbers = false; // a page range may be chosen
};

// A screen shown modally. `run` runs the real modal loop and gives its
// result; a scripted responder drives the screen (through `form`, a TForm of
// the screen framework) instead of calling it.
struct ModalRequest {
    std::string formClass;
    std::string formName;
    std::string caption;
    void* form = nullptr;
    std::function<int()> run;
};

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual ModalResult Message(const MessageRequest& request);
    // The text entered, or none when cancelled.
    virtual std::optional<std::string> Input(const InputRequest& request);
    // The file chosen, or none when cancelled.
    virtual std::optional<std::string> File(const FileRequest& request);
    // Whether the user confirmed; the request may be changed.
    virtual bool Print(PrintRequest& request);
    virtual int Modal(const ModalRequest& request);
};

// Replaces the responder object (null: the default) and returns the previous
// one. The caller keeps ownership.
// "warning", "error", "information", "confirmation" or "message" (logs, test reports).
const char* MsgDlgTypeName(MsgDlgType kind);

DialogResponder* SetDialogResponder(DialogResponder* responder);
DialogResponder& CurrentDialogResponder();

class ScopedDialogResponder {
public:
    explicit ScopedDialogResponder(DialogResponder* responder) : previous_(SetDialogResponder(responder)) {}
    ~ScopedDialogResponder() { SetDialogResponder(previous_); }
    ScopedDialogResponder(const ScopedDialogResponder&) = delete;
    ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;

private:
    DialogResponder* previous_;
};

// How many dialog requests (message and input boxes, file and print
// requests) are in progress, answered by whichever responder: while one is,
// the box is the clerk's window and no form is the active one.
int DialogosEmCurso();

// ---- messages ---------------------------------------------------------------------

using MessageResponder = std::function<ModalResult(const MessageRequest&)>;

// Shows a message box and answers the button chosen.
ModalResult ShowMessage(MsgDlgType kind, const std::string& caption, const std::string& text,
                        MsgDlgButtons buttons = mbOK);
// An information box with one OK button and the application's title.
void ShowMessage(const std::string& text);
// A box of a kind with buttons; the result as a number (mrYes ...).
int MessageDlg(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons);

// The platform's MessageBox(text, caption, flags): the flags below, answered
// with the same numbers (IDOK 1 ... IDNO 7, as the modal results).
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x02;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_RETRYCANCEL = 0x05;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

// Replaces the message function and returns the previous one; an empty
// function hands messages back to the responder object.
MessageResponder SetMessageResponder(MessageResponder responder);

// Installs a message function for the lifetime of the object.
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

// ---- the other dialogs ------------------------------------------------------------

// The entered text, or `value` when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& value);
// True and the entered text in `value` when confirmed; `value` unchanged otherwise.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
std::optional<std::string> ChooseFile(const FileRequest& request);
bool ChoosePrint(PrintRequest& request);
// Shows a screen modally through the responder.
int ShowModalThrough(const ModalRequest& request);

} // namespace zanto
