// Small helpers the screens share around their own statements: the first
// value a statement gives, a parameter set by name (made when the statement
// does not declare it, or set only when it does) and a display column
// written when the data set carries it.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/field_type.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace zanto {
class TDataSet;
class TQuery;
} // namespace zanto

namespace zanto::shell {

// The first column of the first row of `sql` run on "Data_Base" with the
// parameters by name; Null without a row.
Variant Primeiro(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> params);

// Sets parameter `nome` of `q`, making it when the statement text did not
// declare it (a lookup dialog's statement set as it opens keeps it by
// name). A parameter made here has type `tipo`; the first form leaves the
// type to the value bound.
void Parametro(TQuery& q, const char* nome, const Variant& valor);
void Parametro(TQuery& q, const char* nome, TFieldType tipo, const Variant& valor);

// As Parametro, but a parameter made here is typed by the value: ftString
// for text, ftFloat for anything else (Null included).
void ParametroPeloValor(TQuery& q, const char* nome, const Variant& valor);

// Sets parameter `nome` with type and value only when the statement declares
// it (a filter's values, where the chosen text may leave some out). True
// when it was there.
bool ParametroSeHouver(TQuery& q, std::string_view nome, TFieldType tipo, const Variant& valor);

// Writes `valor` into column `coluna` of `ds` when the data set carries it
// (a display column the list query may not have).
void Poe(TDataSet& ds, const char* coluna, const Variant& valor);

} // namespace zanto::shell
