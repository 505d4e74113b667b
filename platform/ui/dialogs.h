// The screen side of the dialogs service (platform/core/dialogs.h).
//
// The production responder shows real Qt dialogs: message boxes with the
// kind's icon and the buttons asked for, the input box, the file and print
// dialogs, and runs a modal form's own loop. The application object installs
// it when nothing else is installed; tests install a scripted responder
// (platform/ui/testing/scripted_responder.h) over it.
//
// The dialog components (TOpenDialog, TSaveDialog, TPrintDialog) ask the
// service when executed.
#pragma once

#include "platform/core/dialogs.h"
#include "platform/ui/component.h"

#include <string>

namespace zanto {

class QtDialogResponder : public DialogResponder {
public:
    ModalResult Message(const MessageRequest& request) override;
    std::optional<std::string> Input(const InputRequest& request) override;
    std::optional<std::string> File(const FileRequest& request) override;
    bool Print(PrintRequest& request) override;
    int Modal(const ModalRequest& request) override;
};

// For the application object.
void InstallQtDialogs();
void UninstallQtDialogs();

// The platform's "Text (*.txt)|*.txt|All|*.*" as Qt's "Text (*.txt);;All (*.*)".
std::string QtFileFilter(const std::string& filter);

class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;
    std::string Title;
    std::string Filter;
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    // True when a file was chosen (in FileName).
    virtual bool Execute();
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    bool Execute() override;
};

enum TPrintDialogOption : unsigned { poPageNums = 1 };

class TPrintDialog : public TComponent {
public:
    using TComponent::TComponent;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    unsigned Options = 0;
    // True when the user confirmed; the copies and pages chosen are kept.
    bool Execute();
};

} // namespace zanto
