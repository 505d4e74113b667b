/*
 * Parses an INI-style text into one name-to-text map per language section. It keeps a single
 * process-wide active localizer that CxResourceString consults. Loading first settles the
 * encoding, converting the text from Latin-1 when it is not valid UTF-8. It then strips a
 * byte-order mark and parses the lines.
 */
#include "platform/ui/cx_localizer.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <fstream>
#include <sstream>

namespace zanto {

namespace {

// A function-local static holding the active localizer; it is not owned and is set only through
// SetActive.
const TcxLocalizer*& ActiveLocalizer() {
    static const TcxLocalizer* active = nullptr;
    return active;
}

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Each byte of 0x80 or above becomes two bytes, e.g. 0xE9 gives 0xC3 0xA9.
std::string Latin1ToUtf8(std::string_view s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

TcxLocalizer::~TcxLocalizer() { SetActive(false); }

void TcxLocalizer::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Exception("Cannot read the localizer file \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    LoadFromText(text.str());
    // Recorded only after the file was read.
    fileName_ = path;
}

void TcxLocalizer::LoadFromText(std::string_view raw) {
    std::string text = ValidUtf8(raw) ? std::string(raw) : Latin1ToUtf8(raw);
    // Checked after the conversion, so only a UTF-8 byte-order mark is removed.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    languages_.clear();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            languages_.push_back(Language{Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const std::size_t eq = line.find('=');
        // Lines without '=' or before any section are dropped. The value after '=' keeps its inner
        // text, and a repeated name takes the later line.
        if (eq == std::string::npos || languages_.empty()) continue;
        languages_.back().texts[Trim(line.substr(0, eq))] = line.substr(eq + 1);
    }
}

std::string TcxLocalizer::LanguageName(int index) const {
    if (index < 0 || index >= LanguageCount()) return {};
    return languages_[static_cast<std::size_t>(index)].name;
}

void TcxLocalizer::SetLanguageIndex(int index) { languageIndex_ = index; }

bool TcxLocalizer::Active() const { return ActiveLocalizer() == this; }

void TcxLocalizer::SetActive(bool on) {
    // Turning off a localizer that is not the active one leaves the active one in place.
    if (on)
        ActiveLocalizer() = this;
    else if (Active())
        ActiveLocalizer() = nullptr;
}

const std::string* TcxLocalizer::Text(std::string_view name) const {
    // An index out of range returns null, so CxResourceString falls back to its default.
    if (languageIndex_ < 0 || languageIndex_ >= LanguageCount()) return nullptr;
    const auto& texts = languages_[static_cast<std::size_t>(languageIndex_)].texts;
    auto it = texts.find(name);
    return it == texts.end() ? nullptr : &it->second;
}

std::string CxResourceString(std::string_view name, std::string_view defaultText) {
    if (const TcxLocalizer* l = ActiveLocalizer())
        if (const std::string* t = l->Text(name)) return *t;
    return std::string(defaultText);
}

} // namespace zanto
