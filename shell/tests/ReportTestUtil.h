// What the report tests read back from the files they write: the text of a
// PDF as pdftotext lays it out, its page count and page size, and the first
// page as a picture for people to look at (screenshots/ beside the binary).
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace zanto::shell::report_test {

inline std::string Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return "<" + program.toStdString() + " did not finish>";
    return p.readAllStandardOutput().toStdString();
}

// "-layout": columns stay side by side, pages end in a form feed.
inline std::string PdfText(const std::string& path) {
    return Run("pdftotext", {"-layout", QString::fromStdString(path), "-"});
}

// Runs of blanks as one: items printed side by side read as one phrase.
inline std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// The text holds the phrase, blanks between items aside.
inline bool Has(const std::string& text, const std::string& phrase) {
    return Squeezed(text).find(Squeezed(phrase)) != std::string::npos;
}

// A line of pdfinfo ("Pages", "Page size").
inline std::string PdfInfo(const std::string& path, const std::string& key) {
    const std::string out = Run("pdfinfo", {QString::fromStdString(path)});
    const std::string k = key + ":";
    const auto at = out.find(k);
    if (at == std::string::npos) return {};
    auto from = out.find_first_not_of(' ', at + k.size());
    return out.substr(from, out.find('\n', from) - from);
}

inline int PdfPages(const std::string& path) {
    const std::string p = PdfInfo(path, "Pages");
    return p.empty() ? -1 : std::stoi(p);
}

// Page 1 at 60 dpi into screenshots/<name>.png.
inline void Screenshot(const std::string& pdf, const std::string& name) {
    QDir().mkpath("screenshots");
    Run("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                     QString::fromStdString("screenshots/" + name)});
}

// A folder of its own for one test's files, gone afterwards.
class TempDir {
public:
    TempDir() : dir_(QDir::tempPath() + "/zanto-listings-XXXXXX") {
        dir_ = QString::fromLocal8Bit(mkdtemp(dir_.toLocal8Bit().data()));
    }
    ~TempDir() { QDir(dir_).removeRecursively(); }
    std::string File(const std::string& name) const { return (dir_ + "/").toStdString() + name; }

private:
    QString dir_;
};

} // namespace zanto::shell::report_test
