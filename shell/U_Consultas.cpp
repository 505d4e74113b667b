/*
 * Small helpers over the platform's queries. Primeiro runs a statement on "Data_Base" and returns
 * the first column of its first row. The Parametro functions set a named parameter, creating it
 * when it is absent, while ParametroSeHouver skips a missing one. Poe writes a column only when
 * the dataset has it.
 */
#include "shell/U_Consultas.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace zanto::shell {

Variant Primeiro(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> params) {
    TQuery q("Data_Base");
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    // No row gives an empty Variant rather than an error.
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

void Parametro(TQuery& q, const char* nome, const Variant& valor) { Parametro(q, nome, ftUnknown, valor); }

void Parametro(TQuery& q, const char* nome, TFieldType tipo, const Variant& valor) {
    TParam* p = q.Params().FindParam(nome);
    (p ? *p : q.Params().CreateParam(tipo, nome)).SetValue(valor);
}

void ParametroPeloValor(TQuery& q, const char* nome, const Variant& valor) {
    // String values are typed ftString; any other kind is typed ftFloat.
    Parametro(q, nome, valor.isString() ? ftString : ftFloat, valor);
}

bool ParametroSeHouver(TQuery& q, std::string_view nome, TFieldType tipo, const Variant& valor) {
    TParam* p = q.Params().FindParam(nome);
    if (!p) return false;
    p->SetDataType(tipo);
    p->SetValue(valor);
    return true;
}

void Poe(TDataSet& ds, const char* coluna, const Variant& valor) {
    if (TField* f = ds.FindField(coluna)) f->SetValue(valor);
}

} // namespace zanto::shell
