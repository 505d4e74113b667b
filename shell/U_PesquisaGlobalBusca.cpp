/*
 * Builds and rewrites the SQL of the wrapping lookups. EnvolveConsulta wraps the caller's SELECT
 * and adds a marker line for the WHERE and ORDER BY blocks. AplicaPesquisa replaces the WHERE
 * block, and AplicaOrdem replaces everything from the ORDER BY marker down, each closing and
 * reopening the query. Predicado turns an operator and typed value into the condition text and the
 * value to bind to the single search parameter. The small helpers turn the callers' 1-based
 * defaults into list indexes and check the result column.
 */
#include "shell/U_PesquisaGlobalBusca.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <algorithm>
#include <optional>

namespace zanto::shell {

namespace {

constexpr std::string_view kMarcaWhere = "/* Clausula WHERE */";
constexpr std::string_view kMarcaOrderByBusca = "/* Clausula ORDER BY */";

// The last line holding `marca`.
std::optional<std::size_t> UltimaLinha(const TSqlLines& sql, std::string_view marca) {
    // The scan runs from the last line backwards, so the latest marker wins; the loop form stops
    // before index 0 underflows.
    for (std::size_t i = sql.Count(); i-- > 0;)
        if (sql[i].find(marca) != std::string::npos) return i;
    return std::nullopt;
}

// "%", "_" and the escape itself, taken literally by LIKE ... ESCAPE '\'.
std::string EscapaLike(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Example: 50%_a becomes 50\%\_a, so LIKE matches the percent sign and underscore as plain
        // characters.
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

const std::vector<std::string>& OperadoresPesquisa2() {
    static const std::vector<std::string> ops{"Contendo", "Iniciado", "Finalizado", "=", "<",
                                              "<=",       ">",        ">=",         "<>"};
    return ops;
}

const std::vector<std::string>& OperadoresPesquisa5() {
    static const std::vector<std::string> ops{"Iniciado", "Finalizado", "Contendo", "=", "<",
                                              "<=",       ">",          ">=",       "<>"};
    return ops;
}

TPredicado Predicado(const std::string& Operador, const std::string& Valor) {
    const std::string valor = Trim(Valor);
    const std::string parametro = ":" + std::string(kParametroPesquisa);
    const std::string like = "LIKE " + parametro + " ESCAPE '\\'";
    // Example: Contendo with " ab " binds %ab%, Iniciado binds ab% and Finalizado binds %ab. The
    // comparison operators bind the trimmed text unchanged.
    if (Operador == "Contendo") return {like, "%" + EscapaLike(valor) + "%"};
    if (Operador == "Iniciado") return {like, EscapaLike(valor) + "%"};
    if (Operador == "Finalizado") return {like, "%" + EscapaLike(valor)};
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>"})
        if (Operador == op) return {Operador + " " + parametro, valor};
    throw Exception("Operador de pesquisa inválido: " + Operador);
}

void EnvolveConsulta(TQuery& q, const std::string& select, const std::string& campoOrdem) {
    // The query is closed before its text changes; the ORDER BY line, when given, follows the
    // ORDER BY marker, which AplicaOrdem relies on when it cuts from that marker down.
    q.Close();
    q.SQL.BeginUpdate();
    q.SQL.Clear();
    q.SQL.Add("SELECT * FROM (");
    q.SQL.Add(select);
    q.SQL.Add(")");
    q.SQL.Add(kMarcaWhere);
    q.SQL.Add(kMarcaOrderByBusca);
    if (const std::string ordem = Trim(campoOrdem); !ordem.empty())
        q.SQL.Add("ORDER BY " + NomeEntreAspas(ordem));
    q.SQL.EndUpdate();
}

std::vector<std::string> ColunasDaConsulta(const TQuery& q) {
    std::vector<std::string> out;
    for (int i = 0; i < q.FieldCount(); ++i)
        if (!q.Fields(i).Calculated()) out.push_back(q.Fields(i).FieldName());
    return out;
}

void AplicaPesquisa(TQuery& q, const std::vector<std::string>& colunas, const std::string& coluna,
                    const std::string& operador, const std::string& valor, TCaixaPesquisa caixa) {
    // The column is an identifier in the text: only the query's own.
    if (std::find(colunas.begin(), colunas.end(), coluna) == colunas.end())
        throw Exception("Campo de pesquisa inválido: " + coluna);
    std::string expressao = NomeEntreAspas(coluna);
    std::string texto = valor;
    switch (caixa) {
    case TCaixaPesquisa::Maiusculas:
        expressao = "UPPER(" + expressao + ")";
        texto = UpperCase(texto);
        break;
    case TCaixaPesquisa::Minusculas:
        expressao = "LOWER(" + expressao + ")";
        texto = LowerCase(texto);
        break;
    case TCaixaPesquisa::Identico:
        break;
    }
    const TPredicado p = Predicado(operador, texto);

    q.Close();
    q.SQL.BeginUpdate();
    const auto where = UltimaLinha(q.SQL, kMarcaWhere);
    const auto orderBy = UltimaLinha(q.SQL, kMarcaOrderByBusca);
    std::size_t pos = q.SQL.Count();
    if (where && orderBy) {
        // With both markers present, the lines from the WHERE marker up to the ORDER BY marker are
        // removed. Trace: first search on markers at 3 and 4 deletes one line, then inserts the
        // marker at 3 and the WHERE at 4, leaving the ORDER BY marker at 5. The next search
        // deletes two lines.
        pos = std::min(*where, *orderBy);
        for (std::size_t n = std::max(*where, *orderBy) - pos; n > 0; --n)
            q.SQL.Delete(pos);
    } else if (orderBy) {
        // With only the ORDER BY marker, the block goes just before it; with neither, it is
        // appended at the end.
        pos = *orderBy;
    }
    q.SQL.Insert(pos, kMarcaWhere);
    q.SQL.Insert(pos + 1, "WHERE " + expressao + " " + p.Texto);
    q.SQL.EndUpdate();
    // The parameter is bound only after the WHERE line naming it is in the text.
    q.ParamByName(kParametroPesquisa).SetAsString(p.Valor);
    q.Open();
}

void AplicaOrdem(TQuery& q, std::string campo) {
    q.Close();
    q.SQL.BeginUpdate();
    // Everything from the last ORDER BY marker to the end is dropped, which removes an ORDER BY
    // set by EnvolveConsulta or by an earlier title click; the WHERE block above is kept. Without
    // the marker, the new block is appended.
    if (const auto orderBy = UltimaLinha(q.SQL, kMarcaOrderByBusca))
        while (q.SQL.Count() > *orderBy)
            q.SQL.Delete(*orderBy);
    q.SQL.Add(kMarcaOrderByBusca);
    q.SQL.Add("ORDER BY " + NomeEntreAspas(campo));
    q.SQL.EndUpdate();
    q.Open();
}

int IndicePadrao(int indice1, int quantos) {
    // Examples: (3, 9) gives 2, (0, 5) gives 0, (12, 5) gives 4, and any value with 0 items gives
    // -1.
    return quantos == 0 ? -1 : std::clamp(indice1 - 1, 0, quantos - 1);
}

void ExigeColunaResultado(const std::vector<std::string>& colunas, int ResultField) {
    if (ResultField < 1 || ResultField > static_cast<int>(colunas.size()))
        throw Exception("Pesquisa: a coluna de resultado " + std::to_string(ResultField) +
                        " não existe na consulta");
}

} // namespace zanto::shell
