/*
 * Shows the dialog service's requests as real Qt dialogs parented to the active window, installs
 * that responder only where none other is set, and turns the platform's pipe-separated file
 * filters into Qt's form. The dialog components build a request from their own fields, pass it
 * through the service with ChooseFile or ChoosePrint, and copy the user's choice back only when it
 * was confirmed.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <utility>
#include <vector>

namespace zanto {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// One function-local static responder, so installing and uninstalling compare the same address.
QtDialogResponder& QtResponder() {
    static QtDialogResponder responder;
    return responder;
}

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

// An empty caption falls back to the application's title, or to "Zanto" when no application object
// exists.
QString Title(const std::string& caption) {
    if (!caption.empty()) return Q(caption);
    return Q(ApplicationExists() ? Application()->Title : std::string("Zanto"));
}

} // namespace

ModalResult QtDialogResponder::Message(const MessageRequest& r) {
    QMessageBox box(ActiveWindow());
    box.setWindowTitle(Title(r.caption));
    box.setText(Q(r.text));
    switch (r.kind) {
    case MsgDlgType::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgDlgType::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgDlgType::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgDlgType::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgDlgType::Custom:
        break;
    }
    // Each platform button flag with the Qt button it adds and the result it returns; the loops
    // below read it both ways.
    const std::pair<MsgDlgBtn, std::pair<QMessageBox::StandardButton, ModalResult>> map[] = {
        {mbYes, {QMessageBox::Yes, ModalResult::Yes}},
        {mbNo, {QMessageBox::No, ModalResult::No}},
        {mbOK, {QMessageBox::Ok, ModalResult::Ok}},
        {mbCancel, {QMessageBox::Cancel, ModalResult::Cancel}},
        {mbAbort, {QMessageBox::Abort, ModalResult::Abort}},
        {mbRetry, {QMessageBox::Retry, ModalResult::Retry}},
        {mbIgnore, {QMessageBox::Ignore, ModalResult::Ignore}}};
    QMessageBox::StandardButtons buttons;
    for (const auto& [flag, b] : map)
        if (r.buttons & flag) buttons |= b.first;
    // When no known flag was asked for, the box still gets an Ok button so it can be closed.
    if (!buttons) buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [flag, b] : map)
        if (b.first == chosen) return b.second;
    // A reply matching none of the mapped buttons counts as Cancel when Cancel was asked for, else
    // as Ok.
    return (r.buttons & mbCancel) ? ModalResult::Cancel : ModalResult::Ok;
}

std::optional<std::string> QtDialogResponder::Input(const InputRequest& r) {
    bool ok = false;
    const QString text = QInputDialog::getText(ActiveWindow(), Title(r.caption), Q(r.prompt),
                                               QLineEdit::Normal, Q(r.value), &ok);
    // A cancelled box gives no value, so callers can tell it apart from an empty entry.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtDialogResponder::File(const FileRequest& r) {
    QString start = Q(r.initialDir);
    // For example, initialDir "/tmp" and fileName "a.txt" start at "/tmp/a.txt"; with no directory
    // the name is used alone.
    if (!r.fileName.empty()) start = start.isEmpty() ? Q(r.fileName) : start + "/" + Q(r.fileName);
    const QString filter = Q(QtFileFilter(r.filter));
    QString chosen = r.kind == FileDialogKind::Open
                         ? QFileDialog::getOpenFileName(ActiveWindow(), Q(r.title), start, filter)
                         : QFileDialog::getSaveFileName(ActiveWindow(), Q(r.title), start, filter);
    if (chosen.isEmpty()) return std::nullopt;
    // Only a Save path with no dot anywhere gets DefaultExt: "/tmp/report" with "txt" becomes
    // "/tmp/report.txt".
    if (r.kind == FileDialogKind::Save && !r.defaultExt.empty() && !chosen.contains('.'))
        chosen += "." + Q(r.defaultExt);
    return chosen.toStdString();
}

bool QtDialogResponder::Print(PrintRequest& r) {
    QPrinter printer;
    printer.setCopyCount(r.copies);
    QPrintDialog dialog(&printer, ActiveWindow());
    // The page range controls are offered only when the request asks for page numbers.
    if (r.pageNumbers) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(r.minPage, r.maxPage);
        dialog.setFromTo(r.fromPage, r.toPage);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    r.copies = printer.copyCount();
    // The pages are copied back only when the user picked a range; otherwise the request keeps the
    // ones it came with.
    if (printer.printRange() == QPrinter::PageRange) {
        r.fromPage = printer.fromPage();
        r.toPage = printer.toPage();
    }
    return true;
}

// The form's own loop is given as run; without one the show counts as cancelled.
int QtDialogResponder::Modal(const ModalRequest& r) { return r.run ? r.run() : mrCancel; }

void InstallQtDialogs() {
    if (&CurrentDialogResponder() == &QtResponder()) return;
    // Only over the default: a responder already installed (a test's) stays.
    DialogResponder* previous = SetDialogResponder(&QtResponder());
    // SetDialogResponder hands back the responder it replaced; a non-null one is set again at
    // once, so the Qt responder stays only where nothing was set.
    if (previous) SetDialogResponder(previous);
}

void UninstallQtDialogs() {
    // Removes only its own responder, leaving any other in place.
    if (&CurrentDialogResponder() == &QtResponder()) SetDialogResponder(nullptr);
}

std::string QtFileFilter(const std::string& filter) {
    if (filter.empty()) return {};
    std::vector<std::string> parts;
    std::string cur;
    // Splits on every '|' into alternating name and pattern parts; an odd last part has no partner
    // and is dropped by the i + 1 bound.
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!out.empty()) out += ";;";
        std::string name = parts[i];
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';') c = ' ';
        // For example, "Text|*.txt;*.md" gives "Text (*.txt *.md)"; a name that already holds '('
        // is kept as it stands.
        if (name.find('(') == std::string::npos) name += " (" + patterns + ")";
        out += name;
    }
    return out;
}

bool TOpenDialog::Execute() {
    FileRequest r{FileDialogKind::Open, Title, Filter, InitialDir, FileName, DefaultExt};
    auto chosen = ChooseFile(r);
    // FileName is overwritten only when a file was chosen; a cancel leaves it as it was.
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

bool TSaveDialog::Execute() {
    FileRequest r{FileDialogKind::Save, Title, Filter, InitialDir, FileName, DefaultExt};
    auto chosen = ChooseFile(r);
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

bool TPrintDialog::Execute() {
    // The poPageNums bit decides whether page ranges are offered; on a cancel Copies and the pages
    // stay unchanged.
    PrintRequest r{Copies, FromPage, ToPage, MinPage, MaxPage, (Options & poPageNums) != 0};
    if (!ChoosePrint(r)) return false;
    Copies = r.copies;
    FromPage = r.fromPage;
    ToPage = r.toPage;
    return true;
}

} // namespace zanto
