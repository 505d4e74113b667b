// TF_FiltroGlobal: the filter and sort builder of the list screens. The list
// hands it its base SQL, the last criterion, the last order list and an
// optional extra condition; the user composes a condition over the list's
// columns (by the operator buttons or typed in the criterion memo) and an
// order list; the dialog tries the statement on the database without
// fetching rows and hands back the new SQL text and the parameters to bind.
// Hidden, it builds and tries the statement from the stored criterion.
//
// The criterion stays one condition: it must pass VerificaCriterio (below)
// before anything runs, and the values typed in the dialog's boxes reach the
// database only as bound parameters. Both statements the dialog builds are
// a SELECT over the list's SQL, opened through TQuery, which runs nothing but
// a single statement that returns rows.
#pragma once

#include "platform/db/query.h"
#include "shell/C_EntryGrid2.h"
#include "shell/C_Filter.h"

#include "ui_U_FiltroGlobal.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto::shell {

// ---- the criterion check -----------------------------------------------------------

// Far beyond a typed criterion; the database's parser nests one level per
// NOT or "||", and a text of a few hundred kilobytes could crash it.
inline constexpr std::size_t kTamanhoMaximoCriterio = 8000;

// Accepted, or the reason (Portuguese, for the filter error) a criterion or
// order list was refused.
struct TVerificacaoFiltro {
    bool Aceito = true;
    std::string Motivo;
    explicit operator bool() const { return Aceito; }
};

// Whether `criterio` is one condition over `colunas`: balanced parentheses;
// no ";", no comment, no subquery, no set operator; every identifier one of
// the columns (unquoted without regard to case, quoted exactly), a condition
// keyword (AND OR NOT IS NULL LIKE ESCAPE BETWEEN IN CASE WHEN THEN ELSE END)
// or a scalar function of the dialect followed by "(" (SYSDATE bare);
// literals, numbers and :NAME parameters. A column is never followed by
// "(". A blank criterion is accepted; one longer than
// kTamanhoMaximoCriterio bytes is refused.
TVerificacaoFiltro VerificaCriterio(std::string_view criterio, const std::vector<std::string>& colunas);

// Whether every order entry is a column, alone or followed by " desc".
TVerificacaoFiltro VerificaOrdem(const std::vector<std::string>& entradas,
                                 const std::vector<std::string>& colunas);

// ---- order lists -------------------------------------------------------------------

// The entries of a comma text: separated by commas or blanks, an entry in
// double quotes may hold both (a doubled quote is one); empty entries go.
std::vector<std::string> LeCommaText(std::string_view texto);

// The ORDER BY list of an order comma text: each entry a field name,
// followed by " desc" (any case) to sort descending. A descending entry reads
// as the quoted name followed by desc ("NOME desc",CODIGO reads
// "NOME" desc,CODIGO); a name that is not an upper-case word of letters,
// digits and _ $ # ("Código", "Valor (R$)", nome) stands quoted too, so it
// names the field itself and nothing else.
std::string AjustaClassificacao(std::string_view ordem);

// ---- the dialog -----------------------------------------------------------------------

class TF_FiltroGlobal : public TFilter, public Ui::TF_FiltroGlobal {
    Q_DECLARE_TR_FUNCTIONS(TF_FiltroGlobal)

public:
    explicit TF_FiltroGlobal(TComponent* owner);

    // The list query the dialog works for (its fields and parameters).
    TQuery* MTable = nullptr;
    // The list's base SQL, wrapped by every statement the dialog builds.
    std::string SQL_MAINTABLE;
    // The program's own condition, joined to the criterion with AND.
    std::string CONDICAO_EXTRA;
    // The criterion as it was when the dialog started ("&Restaurar").
    std::string StrWhere;
    // The statement built by OK.
    std::string ResultCommand;
    // Parameters to bind on the statement: value, name, type.
    std::vector<TParametroFiltro> ParametersValues;
    int ParametersCount() const { return static_cast<int>(ParametersValues.size()); }

    // Runs the trial statement.
    TQuery Query1{"Data_Base", "Query1"};

    // Before Filtro: SQL_MAINTABLE, CONDICAO_EXTRA, the criterion (SetCriterio)
    // and the order list (SetOrdem). Hidden: builds and tries the statement
    // without showing itself; a refused criterion or failing trial shows the
    // filter error and raises EAbort. Shown: the new SQL on OK, the query's
    // own SQL text on any other close.
    std::string Filtro(TQuery& MainTable, bool Oculto);
    void SetCriterio(const std::string& criterio);
    std::string Criterio() const;
    // Comma text of ListFieldOrderSelect.
    void SetOrdem(const std::string& ordem);
    std::string Ordem() const;

    // The comparison fragment for the selected field ("" when nothing to add).
    std::string Expressao(const std::string& titulo, const std::string& operador);
    // The pattern fragment: 1 starting with, 2 containing, 3 ending with.
    std::string ExpressaoLike(int tipo);
    // The typed value as a new parameter of the selected field's type; its
    // reference (":pFiltroN").
    std::string FormataValorFiltro(const std::string& valor);
    // The columns the criterion may name: the fields of MTable.
    std::vector<std::string> Colunas() const;

    // ---- handlers -------------------------------------------------------------------
    void B_OKClick(TObject* Sender) override;
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void B_adicionaClick(TObject* Sender);
    void B_RemoveClick(TObject* Sender);
    void ListFieldOrderDblClick(TObject* Sender);
    void ListFieldOrderSelectDblClick(TObject* Sender);

private:
    // The OK step: builds both statements and tries the trial; false after
    // the filter error was shown.
    bool MontaComando();
    void ErroFiltro(const std::string& detalhe);
    void Acrescenta(const std::string& fragmento);
    // The field selected in ListFieldWhere; null when none.
    TField* CampoSelecionado() const;
    std::string NovoParametro(Variant valor, TFieldType tipo);
    void Comparacao(const std::string& titulo, const std::string& operador);
    void Periodo();
};

// Installs TF_FiltroGlobal as the list screens' filter dialog.
void InstalaFiltroGlobal();

} // namespace zanto::shell
