/*
 * Every clipboard call goes through CurrentClipboard, which returns the clipboard in g_clipboard
 * when one is installed and otherwise a QtClipboard built on first use. QtClipboard reaches Qt
 * only through Desktop.
 */
#include "platform/io/clipboard.h"

#include "platform/core/error.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <atomic>

namespace zanto::io {

namespace {

// Qt answers null (after a warning) when there is no application object.
QClipboard& Desktop() {
    // A plain QCoreApplication fails the cast too, so a console process gets the exception rather
    // than Qt's null.
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) throw Exception("A área de transferência não está disponível.");
    return *clipboard;
}

std::atomic<Clipboard*> g_clipboard{nullptr};

Clipboard& ProductionClipboard() {
    static QtClipboard clipboard;
    return clipboard;
}

} // namespace

void QtClipboard::SetText(const std::string& text) { Desktop().setText(QString::fromStdString(text)); }

std::string QtClipboard::Text() const { return Desktop().text().toStdString(); }

Clipboard& CurrentClipboard() {
    Clipboard* c = g_clipboard.load();
    return c ? *c : ProductionClipboard();
}

Clipboard* SetClipboard(Clipboard* clipboard) {
    Clipboard* previous = g_clipboard.exchange(clipboard);
    // Never null, so ScopedClipboard's destructor restores a real clipboard.
    return previous ? previous : &ProductionClipboard();
}

} // namespace zanto::io
