/*
 * Keeps the screen language in a file-level int and the QTranslators it installed in a
 * function-local vector. SetLanguage maps unknown values to Portuguese and removes every earlier
 * translator. For Spanish or English it installs each compiled-in "_<suffix>.qm" under ":/i18n";
 * it adds Qt's own base texts for Portuguese ("pt_BR") and Spanish. It then delivers the pending
 * LanguageChange events. TranslateText reads through whatever is installed at that moment.
 */
#include "platform/ui/translation.h"

#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace zanto {

namespace {

// Language() reports Portuguese until the first SetLanguage.
int current = LanguagePortuguese;

// Owns the translators while Qt keeps only raw pointers to them, so each must be removed from Qt
// before its unique_ptr is destroyed.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

// Removal comes before clear; clearing first would destroy translators Qt still lists.
void Unload() {
    for (auto& t : Installed())
        QCoreApplication::removeTranslator(t.get());
    Installed().clear();
}

// Qt's own texts (the buttons of the message boxes) in the language.
void LoadQtTexts(const QString& locale) {
    auto t = std::make_unique<QTranslator>();
    // A failed load drops the translator, and nothing is installed for Qt's texts.
    if (t->load("qtbase_" + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t.get());
        Installed().push_back(std::move(t));
    }
}

} // namespace

// Any value other than 2 or 3, such as 0 or 7, gets "Portuguese".
std::string LanguageName(int language) {
    switch (language) {
    case LanguageSpanish:
        return "Spanish";
    case LanguageEnglish:
        return "English";
    default:
        return "Portuguese";
    }
}

// SetLanguage takes the empty result as the Portuguese branch.
std::string LanguageSuffix(int language) {
    switch (language) {
    case LanguageSpanish:
        return "es";
    case LanguageEnglish:
        return "en";
    default:
        return {};
    }
}

int Language() { return current; }

void SetLanguage(int language) {
    // For example, 0 or 7 become 1, so current only ever holds 1, 2 or 3.
    if (language != LanguageSpanish && language != LanguageEnglish) language = LanguagePortuguese;
    Application();
    // Unloading first keeps languages from stacking: going from Spanish to English leaves no "_es"
    // file installed.
    Unload();
    current = language;
    const std::string suffix = LanguageSuffix(language);
    if (suffix.empty()) {
        LoadQtTexts("pt_BR");
    } else {
        const QString end = QString::fromStdString("_" + suffix + ".qm");
        // English gives the pattern "*_en.qm"; files install in name order, and Qt searches the
        // last one installed first.
        for (const QString& name : QDir(":/i18n").entryList({"*" + end}, QDir::Files, QDir::Name)) {
            auto t = std::make_unique<QTranslator>();
            if (t->load(":/i18n/" + name)) {
                QCoreApplication::installTranslator(t.get());
                Installed().push_back(std::move(t));
            }
        }
        if (language == LanguageSpanish) LoadQtTexts("es");
    }
    // Installing a translator only posts the change to the windows; let
    // the open forms retranslate now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

std::string TranslateText(const char* context, const char* source) {
    // Qt returns the source text when no installed translator has it.
    return QCoreApplication::translate(context, source).toStdString();
}

} // namespace zanto
