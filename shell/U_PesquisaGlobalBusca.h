// The search of the wrapping lookups (TF_PesquisaGlobal2, TF_PesquisaGlobal5,
// TF_PesquisaGlobal5Report). The caller's SELECT is wrapped as
//   SELECT * FROM (
//   <caller's SELECT>
//   )
//   /* Clausula WHERE */
//   /* Clausula ORDER BY */
// and a search rewrites the block between the two markers. The typed value
// never enters the text: it is the bound parameter :ValorPesquisa (LIKE
// patterns are built in the value, with "\" escaping "%", "_" and "\", so
// they match literally). The column is a quoted identifier and must be one
// of the wrapped query's own columns.
#pragma once

#include "platform/db/query.h"
#include "shell/C_DetailGrid2.h" // NomeEntreAspas

#include <QAction>
#include <QKeySequence>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::shell {

// The name of the bound value of a search; a caller's SELECT must not use it.
inline constexpr std::string_view kParametroPesquisa = "ValorPesquisa";

// The operators, in the order of each dialog's list.
const std::vector<std::string>& OperadoresPesquisa2(); // "Contendo", "Iniciado", "Finalizado", "=" ...
const std::vector<std::string>& OperadoresPesquisa5(); // "Iniciado", "Finalizado", "Contendo", "=" ...

// What follows the column in the condition, and the value to bind.
struct TPredicado {
    std::string Texto; // "LIKE :ValorPesquisa ESCAPE '\'" or "<= :ValorPesquisa"
    std::string Valor;
};
// `Valor` is trimmed (and already folded by the case option). An operator
// that is not one of the nine raises.
TPredicado Predicado(const std::string& Operador, const std::string& Valor);

enum class TCaixaPesquisa { Maiusculas, Minusculas, Identico };

// The case option of the dialogs' two radio buttons (neither: as typed).
inline TCaixaPesquisa CaixaEscolhida(bool maiusculas, bool minusculas) {
    return maiusculas   ? TCaixaPesquisa::Maiusculas
           : minusculas ? TCaixaPesquisa::Minusculas
                        : TCaixaPesquisa::Identico;
}

// The common set-up of the wrapping dialogs' panel: a read-only grid, two
// drop-down lists, Enter on the panel and on the grid through their menu
// items, and the operator list kept in the current language (F::tr).
template <class F, std::size_t N> void PreparaPainelPesquisa(F& f, const char* const (&operadores)[N]) {
    f.DBGrid1->SetReadOnly(true);
    f.ComboBox1->SetStyle(csDropDownList);
    f.ComboBox2->SetStyle(csDropDownList);
    for (QAction* a : {f.PesquisaPainel1, f.OK1})
        a->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    f.KeepTranslated([&f, &operadores] {
        const int atual = f.ComboBox2->ItemIndex();
        f.ComboBox2->Items().Clear();
        for (const char* op : operadores)
            f.ComboBox2->Items().Add(F::tr(op).toStdString());
        f.ComboBox2->SetItemIndex(atual);
    });
    f.OnKeyPress = nullptr; // Enter is the panel's and the grid's
}

// A caller's 1-based default (field, operator) as a 0-based list index
// within `quantos` items; -1 for an empty list.
int IndicePadrao(int indice1, int quantos);

// Raises unless the 1-based result column is one of the query's `colunas`.
void ExigeColunaResultado(const std::vector<std::string>& colunas, int ResultField);

// Replaces the query's SQL with the wrapped `select`; a non-empty
// `campoOrdem` (trimmed) adds "ORDER BY" it as a quoted name.
void EnvolveConsulta(TQuery& q, const std::string& select, const std::string& campoOrdem = {});

// The names of the open query's columns, in order.
std::vector<std::string> ColunasDaConsulta(const TQuery& q);

// Rewrites the search block for a column of `colunas`, an operator, the
// typed value and a case option, binds the value and opens the query. A
// column outside `colunas` raises.
void AplicaPesquisa(TQuery& q, const std::vector<std::string>& colunas, const std::string& coluna,
                    const std::string& operador, const std::string& valor, TCaixaPesquisa caixa);

// Title click: sorts by the column (ascending; the search block stays) and
// opens the query.
// `campo` is taken by value: a column's field name goes with the grid's columns
// when the reopened query rebuilds them.
void AplicaOrdem(TQuery& q, std::string campo);

} // namespace zanto::shell
