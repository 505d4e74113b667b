// The library's application object and the one dispatcher every event
// handler runs through.
//
// Application() is created on first use, with a QApplication when the
// process has none (the host harness may bring its own). It owns the
// library-wide screens and holds the exception handler OnException, which the
// error display replaces with its own; the default shows the error's text in
// an error box through the dialogs service.
//
// Dispatch runs one handler: a silent abort (EAbort) is swallowed, any other
// exception goes to OnException, and nothing ever leaves it, so no exception
// crosses the Qt event loop. Controls run their OnClick, OnChange, OnEnter ...
// through it; code that calls a handler directly (B_Novo->Click()) sees its
// exceptions, as the platform's does.
//
// Everything here runs on the user-interface thread.
#pragma once

#include "platform/ui/component.h"

#include <exception>
#include <functional>
#include <string>

class QApplication;

namespace zanto {

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
    // Every error that reaches the application; replaceable, and empty means
    // the default error box.
    TExceptionEvent OnException;

    std::string Title = "Zanto";

    // Runs `handler`; EAbort is swallowed, other exceptions reach
    // OnException. True when the handler ended normally.
    template <class F> bool Dispatch(TObject* sender, F&& handler) noexcept {
        try {
            std::forward<F>(handler)();
            return true;
        } catch (...) {
            HandleException(sender);
            return false;
        }
    }

    // Inside a catch block: hands the exception being handled to OnException
    // (EAbort silently ignored). Never throws.
    void HandleException(TObject* sender) noexcept;
    // Shows an error the default way (the error box).
    static void ShowException(const std::exception& e);

    // Lets pending messages run: posted events, deferred releases of screens,
    // pending modal closes.
    void ProcessMessages();

    QApplication* QtApp() const { return qt_; }

    void Free() override {} // lives until DestroyApplication

private:
    void Report(TObject* sender, const std::exception& e) noexcept;
    QApplication* qt_ = nullptr;
    bool ownsQt_ = false;
    bool handling_ = false;
};

// The application object; created on first use.
TApplication* Application();
// Whether it exists (without creating it).
bool ApplicationExists();
// Frees the application object and everything it owns (unload, end of a test
// program). A QApplication it created goes with it.
void DestroyApplication();

template <class F> bool Dispatch(TObject* sender, F&& handler) noexcept {
    return Application()->Dispatch(sender, std::forward<F>(handler));
}

// The hourglass cursor for the lifetime of the object; nests, and the
// normal cursor comes back also when the block ends by an exception.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// Whether the hourglass is showing.
bool IsHourGlass();

} // namespace zanto
