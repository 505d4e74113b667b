/*
 * Reads a screen unit's .sql resource into named statements, and keeps the process-wide list of
 * registered screens. ParseScreenStatements walks the text line by line. HeaderName spots a
 * header, SplitHeader divides it into a name and an update object, and Finish closes the collected
 * body at the next header or at the end. RegisterScreen, UnregisterScreen and ScreenRegistration
 * all edit one shared vector kept in order of registration.
 */
#include "platform/ui/screen.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <iterator>

namespace zanto {

const ScreenStatement* ScreenStatements::Find(std::string_view name) const {
    for (const auto& s : items)
        if (SameText(s.name, name)) return &s;
    return nullptr;
}

namespace {

std::string TrimRight(std::string s) {
    // Stripping "\r" along with the blanks makes CRLF files parse like LF ones.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// "-- name: X" gives X; anything else gives empty.
std::string HeaderName(const std::string& line) {
    std::string t = Trim(line);
    // "--  name:  Q_X " gives "Q_X". A bare "-- name:" gives empty, so it is not taken as a
    // header.
    if (t.rfind("--", 0) != 0) return {};
    t = Trim(t.substr(2));
    if (t.rfind("name:", 0) != 0) return {};
    return Trim(t.substr(5));
}

// "Q_X" or "Q_X update: Upd_X" into the name and the update object.
void SplitHeader(const std::string& header, std::string& name, std::string& update, const std::string& unit,
                 int lineNo) {
    const std::size_t blank = header.find_first_of(" \t");
    name = header.substr(0, blank);
    // Without a blank the whole header is the name, dots included ("Upd_Contrato.modify"), and
    // update stays as the caller passed it.
    if (blank == std::string::npos) return;
    std::string rest = Trim(header.substr(blank));
    const bool option = rest.rfind("update:", 0) == 0;
    if (option) update = Trim(rest.substr(7));
    // Anything after the name must be "update:" followed by a single word, and then the name may
    // not contain a dot. "Q_X update: Upd_X" passes, while "Q_X upd" and "Upd_X.modify update: Y"
    // throw.
    if (!option || update.empty() || update.find_first_of(" \t") != std::string::npos ||
        name.find('.') != std::string::npos)
        throw Exception(unit + ".sql:" + std::to_string(lineNo) +
                        ": a statement name has no blanks; a query's may be followed by \"update: Upd_X\"");
}

void Finish(ScreenStatements& out, ScreenStatement& cur, std::vector<std::string>& lines) {
    // Blank lines at both ends are dropped; blank lines inside the body stay in the text.
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && Trim(lines[first]).empty())
        ++first;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (i > first) text += "\n";
        text += lines[i];
    }
    if (text.empty())
        throw Exception(out.unit + ".sql:" + std::to_string(cur.line) + ": the statement \"" + cur.name +
                        "\" is empty");
    cur.text = std::move(text);
    out.items.push_back(std::move(cur));
    // cur is left moved-from here and is reassigned at the next header.
    lines.clear();
}

} // namespace

ScreenStatements ParseScreenStatements(std::string_view text, std::string unit) {
    ScreenStatements out;
    out.unit = std::move(unit);
    ScreenStatement cur;
    bool inStatement = false;
    std::vector<std::string> lines;
    int lineNo = 0;
    std::size_t pos = 0;
    // "<=" lets a last line with no newline, or an empty text, be read once. After the last line
    // pos passes the size and the loop ends.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line = TrimRight(std::string(text.substr(pos, end - pos)));
        pos = end + 1;
        ++lineNo;
        const std::string header = HeaderName(line);
        if (!header.empty()) {
            // The previous statement is finished before the duplicate check, so Find sees it as
            // well.
            if (inStatement) Finish(out, cur, lines);
            std::string name, update;
            SplitHeader(header, name, update, out.unit, lineNo);
            if (out.Find(name))
                throw Exception(out.unit + ".sql:" + std::to_string(lineNo) + ": the statement \"" + name +
                                "\" appears twice");
            cur = ScreenStatement{name, {}, lineNo, update};
            inStatement = true;
            continue;
        }
        if (!inStatement) {
            const std::string t = Trim(line);
            if (!t.empty() && t.rfind("--", 0) != 0)
                throw Exception(out.unit + ".sql:" + std::to_string(lineNo) +
                                ": text before the first \"-- name:\"");
            continue;
        }
        lines.push_back(line);
        if (end == text.size()) break;
    }
    // A text with no header at all gives an empty list rather than an error.
    if (inStatement) Finish(out, cur, lines);
    return out;
}

ScreenStatements LoadScreenStatements(std::string_view unit) {
    QFile f(
        QStringLiteral(":/sql/%1.sql").arg(QString::fromUtf8(unit.data(), static_cast<int>(unit.size()))));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception("The screen unit " + std::string(unit) + " has no .sql file");
    const QByteArray bytes = f.readAll();
    return ParseScreenStatements(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                 std::string(unit));
}

namespace {
std::vector<std::string> UnitsIn(const QString& dir, const QString& suffix) {
    std::vector<std::string> out;
    // Only files are listed, sorted by name, with the suffix cut off: "U_Contrato.sql" gives
    // "U_Contrato".
    for (const QString& name : QDir(dir).entryList({"*" + suffix}, QDir::Files, QDir::Name))
        out.push_back(name.left(name.size() - suffix.size()).toStdString());
    return out;
}
} // namespace

std::vector<std::string> ScreenSqlUnits() { return UnitsIn(":/sql", ".sql"); }

std::vector<std::string> ScreenUiUnits() { return UnitsIn(":/ui", ".ui"); }

std::string ScreenUiText(std::string_view unit) {
    QFile f(QStringLiteral(":/ui/%1.ui").arg(QString::fromUtf8(unit.data(), static_cast<int>(unit.size()))));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

namespace {
std::vector<ScreenInfo>& Registry() {
    // A function-local static is built on first use, so ZANTO_SCREEN objects in any translation
    // unit can register during static initialization.
    static std::vector<ScreenInfo> screens;
    return screens;
}
} // namespace

bool RegisterScreen(ScreenInfo info) {
    Registry().push_back(std::move(info));
    return true;
}

const std::vector<ScreenInfo>& RegisteredScreens() { return Registry(); }

void UnregisterScreen(std::string_view className, std::string_view unit) {
    auto& r = Registry();
    // Searching from the back removes the newest matching entry, and only that one.
    // std::next(it).base() is the forward iterator to the same element.
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->className == className && it->unit == unit) {
            r.erase(std::next(it).base());
            return;
        }
}

// The keys are copied before info is moved into the registry, so the destructor can find the
// entry.
ScreenRegistration::ScreenRegistration(ScreenInfo info) : className_(info.className), unit_(info.unit) {
    RegisterScreen(std::move(info));
}

ScreenRegistration::~ScreenRegistration() { UnregisterScreen(className_, unit_); }

} // namespace zanto
