// The goods-return screens' one-off statements. Their keys may be missing
// (no title, no abatement order): an untyped Null is bound as text, which
// no number column equals, so a missing key goes in as a numeric Null.
#pragma once

#include "platform/db/query.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace zanto::goods_returns {

inline void LigaValorOuNulo(TParam& p, const Variant& valor) {
    if (valor.isNullOrEmpty()) {
        p.SetDataType(ftFloat);
        p.Clear();
    } else {
        p.SetValue(valor);
    }
}

using ParametrosDevolucao = std::initializer_list<std::pair<const char*, Variant>>;

// One statement, its parameters bound, open.
struct ConsultaDevolucao {
    TQuery q{"Data_Base"};
    ConsultaDevolucao(const std::string& sql, ParametrosDevolucao params) {
        q.SQL.SetText(sql);
        for (const auto& [nome, valor] : params)
            LigaValorOuNulo(q.ParamByName(nome), valor);
        q.Open();
    }
    double Numero() const { return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat(); }
};

inline void ExecutaDevolucao(const std::string& sql, ParametrosDevolucao params) {
    TQuery q("Data_Base");
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : params)
        LigaValorOuNulo(q.ParamByName(nome), valor);
    q.ExecSQL();
}

} // namespace zanto::goods_returns
