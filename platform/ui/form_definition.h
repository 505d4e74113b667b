// The form definition: what TForm's SetupUi, InheritUi and BindData do with
// a screen's .ui and .sql (form_definition.cpp), and the names those files
// use. The tables a screen declares beside its .ui and .sql belong here.
#pragma once

#include "platform/ui/types.h"

#include <QString>

#include <string_view>

namespace zanto {

// A colour of the .ui's "color" property by its name ("clWindow",
// "clBtnFace", "clMenu" ...); clDefault for a name it does not know.
TColor ColorByName(const QString& name);

// A statement read with Sql() rather than given to a component: "SQL_...".
bool IsFreeStatement(std::string_view name);

} // namespace zanto
