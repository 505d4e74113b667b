// Screen languages: 1 Portuguese (the texts as written), 2 Spanish,
// 3 English.
//
// Form texts go through Qt's translation system: the .ui texts (uic's
// retranslateUi), tr() and QT_TRANSLATE_NOOP texts of the code. Each screen
// family keeps <subsystem>/translations/<Unit>_es.ts and _en.ts (lupdate
// writes them: `cmake --build <dir> --target update_translations`); lrelease
// builds the .qm files into the resources at build time (":/i18n/").
//
// SetLanguage loads every compiled-in translation of the language and
// retranslates the open forms; forms made later start in it. Messages (the
// quoted texts of dialogs) stay Portuguese.
#pragma once

#include <string>

namespace zanto {

inline constexpr int LanguagePortuguese = 1;
inline constexpr int LanguageSpanish = 2;
inline constexpr int LanguageEnglish = 3;

// Other values are taken as Portuguese.
void SetLanguage(int language);
int Language();
// "Portuguese", "Spanish", "English".
std::string LanguageName(int language);
// "es", "en"; empty for Portuguese.
std::string LanguageSuffix(int language);

// A text of the code in the current language: looked up under `context`
// (the class that wrote it, as lupdate records it), the text itself when
// there is no translation.
std::string TranslateText(const char* context, const char* source);

} // namespace zanto
