#include "platform/ui/application.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

#include <clocale>
#include <iostream>

namespace zanto {

namespace {

TApplication*& Instance() {
    static TApplication* app = nullptr;
    return app;
}

// Key preview and focus tracking for every form, in one place.
class EventHub : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return TForm::PreviewKey(receiver, static_cast<QKeyEvent*>(e));
        return false;
    }
};

EventHub*& Hub() {
    static EventHub* hub = nullptr;
    return hub;
}

int argc = 1;
char appName[] = "zanto";
char* argv[] = {appName, nullptr};

} // namespace

TApplication::TApplication() {
    SetName("Application");
    if (!QApplication::instance()) {
        qt_ = new QApplication(argc, argv);
        ownsQt_ = true;
    } else {
        qt_ = qobject_cast<QApplication*>(QApplication::instance());
    }
    // Qt adopts the user's locale for the C library, and with it a decimal
    // comma in strtod and printf; the library formats and parses numbers with
    // its own settings and needs the C library's numbers in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
    Hub() = new EventHub();
    QCoreApplication::instance()->installEventFilter(Hub());
    if (qt_) QObject::connect(qt_, &QApplication::focusChanged, Hub(), &TForm::FocusChanged);
    InstallQtDialogs();
}

TApplication::~TApplication() {
    BeginDestroy();
    DestroyComponents();
    // Screens released with Release() go now, before Qt does.
    QCoreApplication::sendPostedEvents();
    delete Hub();
    Hub() = nullptr;
    UninstallQtDialogs();
    if (ownsQt_) delete qt_;
}

void TApplication::ShowException(const std::exception& e) {
    ShowMessage(MsgDlgType::Error, "", e.what(), mbOK);
}

void TApplication::HandleException(TObject* sender) noexcept {
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Report(sender, e);
    } catch (...) {
        Report(sender, Exception("Erro desconhecido"));
    }
}

void TApplication::Report(TObject* sender, const std::exception& e) noexcept {
    if (handling_) {
        // An error inside the error handler: it must not loop.
        std::cerr << "error while handling an error: " << e.what() << '\n';
        return;
    }
    handling_ = true;
    try {
        if (OnException)
            OnException(sender, e);
        else
            ShowException(e);
    } catch (const EAbort&) {
    } catch (const std::exception& inner) {
        std::cerr << "error in the exception handler: " << inner.what() << '\n';
    } catch (...) {
        std::cerr << "error in the exception handler\n";
    }
    handling_ = false;
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

TApplication* Application() {
    if (!Instance()) Instance() = new TApplication();
    return Instance();
}

bool ApplicationExists() { return Instance() != nullptr; }

void DestroyApplication() {
    TApplication* app = Instance();
    if (!app) return;
    delete app;
    Instance() = nullptr;
}

HourGlass::HourGlass() {
    Application();
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourGlass::~HourGlass() { QApplication::restoreOverrideCursor(); }

bool IsHourGlass() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

} // namespace zanto
