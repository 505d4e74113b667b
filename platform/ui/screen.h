// A screen family's compiled-in files and the registry of screens.
//
// zanto_screen() (cmake/Zanto.cmake) compiles a unit's files into the
// resources: ":/ui/<Unit>.ui", ":/sql/<Unit>.sql" and the translations
// ":/i18n/<Unit>_es.qm", ":/i18n/<Unit>_en.qm".
//
// A .sql file holds every statement of the screen, each under a header line
//   -- name: Q_Contrato
//   -- name: Upd_Contrato.modify
// verbatim Oracle dialect up to the next header (surrounding blank lines
// dropped). Lines before the first header may only be comments. Names are
// unique in a file. A query's header may name its update object:
//   -- name: Q_Contrato update: Upd_Contrato
// and BindData then gives the query that object and cached updates.
//
// ZANTO_SCREEN(TF_Contrato, "U_Contrato") in a screen's .cpp lists it for the
// test that loads every screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TComponent;
class TForm;

struct ScreenStatement {
    std::string name;
    std::string text;
    int line = 0; // of the header, 1-based
    // The update object the header names ("update: Upd_X"); empty when none.
    std::string update;
};

struct ScreenStatements {
    std::string unit;
    std::vector<ScreenStatement> items;
    const ScreenStatement* Find(std::string_view name) const;
};

// Parses a .sql text; raises with the unit and line for a malformed file.
ScreenStatements ParseScreenStatements(std::string_view text, std::string unit);
// ":/sql/<unit>.sql"; raises when the unit has none.
ScreenStatements LoadScreenStatements(std::string_view unit);
// Units that have a .sql, a .ui file in the resources.
std::vector<std::string> ScreenSqlUnits();
std::vector<std::string> ScreenUiUnits();
// The .ui file of a unit as XML; empty when none.
std::string ScreenUiText(std::string_view unit);

struct ScreenInfo {
    std::string className;
    std::string unit;
    // Builds the form without running its create step.
    std::function<TForm*(TComponent* owner)> make;
};

bool RegisterScreen(ScreenInfo info);
const std::vector<ScreenInfo>& RegisteredScreens();
// Takes the newest entry of that class and unit out of the registry.
void UnregisterScreen(std::string_view className, std::string_view unit);

// ZANTO_SCREEN's registration: it lasts as long as the module that holds the
// screen's code, so a plug-in that is unloaded leaves no entry behind.
class ScreenRegistration {
public:
    explicit ScreenRegistration(ScreenInfo info);
    ~ScreenRegistration();
    ScreenRegistration(const ScreenRegistration&) = delete;
    ScreenRegistration& operator=(const ScreenRegistration&) = delete;

private:
    std::string className_;
    std::string unit_;
};

} // namespace zanto

#define ZANTO_SCREEN(Class, Unit)                                                                            \
    [[maybe_unused]] static const ::zanto::ScreenRegistration zanto_screen_##Class {                         \
        ::zanto::ScreenInfo {                                                                                \
#Class, Unit, [](::zanto::TComponent * owner) -> ::zanto::TForm* { return new Class(owner); }    \
        }                                                                                                    \
    }
