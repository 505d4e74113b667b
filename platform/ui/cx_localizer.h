// The grid library's localizer: its own texts (the ones a grid shows of its
// own accord, such as the line of an empty view) in another language.
//
// A localizer file is an INI text: one section per language, in the order the
// file lists them, each holding lines of RESOURCE_NAME=text under the grid
// library's resource names ("scxGridNoDataInfoText"). The language is chosen
// by its index in that order, counting from 0. While a localizer is active its
// chosen language's texts replace the defaults wherever CxResourceString is
// asked; a name the language lacks keeps its default.
//
// One localizer is active at a time (the newest activated); destroying it
// gives the defaults back. Everything runs on the user-interface thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TcxLocalizer {
public:
    TcxLocalizer() = default;
    ~TcxLocalizer();
    TcxLocalizer(const TcxLocalizer&) = delete;
    TcxLocalizer& operator=(const TcxLocalizer&) = delete;

    // Reads the file; raises zanto::Exception naming it when it cannot be
    // read. UTF-8, or Latin-1 when the text is not valid UTF-8.
    void LoadFromFile(const std::string& path);
    // The same from a text.
    void LoadFromText(std::string_view text);
    const std::string& FileName() const { return fileName_; }

    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    // The section name of a language; empty for an index out of range.
    std::string LanguageName(int index) const;

    int LanguageIndex() const { return languageIndex_; }
    // An index the file lacks leaves every text at its default.
    void SetLanguageIndex(int index);

    bool Active() const;
    void SetActive(bool on);

    // The chosen language's text for a resource name, if it has one.
    const std::string* Text(std::string_view name) const;

private:
    struct Language {
        std::string name;
        std::map<std::string, std::string, std::less<>> texts;
    };
    std::vector<Language> languages_;
    std::string fileName_;
    int languageIndex_ = 0;
};

// The grid library's text of a resource name: the active localizer's, else
// `defaultText`.
std::string CxResourceString(std::string_view name, std::string_view defaultText);

// Resource names of the texts the grids show.
inline constexpr const char* scxGridNoDataInfoText = "scxGridNoDataInfoText";
inline constexpr const char* cxSFilterBoxAllCaption = "cxSFilterBoxAllCaption";

} // namespace zanto
