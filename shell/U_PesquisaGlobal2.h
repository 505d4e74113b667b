// TF_PesquisaGlobal2: the lookup that wraps the caller's SELECT and searches
// it by any of its columns, with an operator and a case option. The typed
// value is always a bound parameter (:ValorPesquisa); the column is one of
// the wrapped query's own, written as a quoted identifier.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Filter.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobalBusca.h"

#include "ui_U_PesquisaGlobal2.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace zanto::shell {

class TF_PesquisaGlobal2 : public TFilter, public Ui::TF_PesquisaGlobal2 {
    Q_DECLARE_TR_FUNCTIONS(TF_PesquisaGlobal2)

public:
    explicit TF_PesquisaGlobal2(TComponent* owner);

    TQuery Query{"Data_Base", "Query"};
    TDataSource DataSource1{&Query, "DataSource1"};
    TForm* TableForm = nullptr; // declared, not used

    // Wraps `SQL`, opens it (an error raises before anything is shown), sets
    // up the search panel for `Style` with operator `DefaultOperator` and
    // column `DefaultField` (both 1-based; operators "Contendo", "Iniciado",
    // "Finalizado", "=", "<", "<=", ">", ">=", "<>") and shows the dialog
    // modally. OK: Result := column ResultField (1-based) of the current
    // row; otherwise Null. A parameter of `SQL` gets its value on Query
    // before the call (Query.Params().CreateParam(ftInteger, "X").SetAs...);
    // when Open ends, Query's SQL and parameters are gone, so nothing of one
    // call reaches the next. :ValorPesquisa is the search's own.
    void Open(const std::string& SQL, int ResultField, Variant& Result, pgStyle Style, int DefaultOperator,
              int DefaultField);

    void FormShow(TObject* Sender) override;
    void B_PesquisaClick(TObject* Sender);
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;
    void DBGrid1DblClick(TObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void PesquisaPainelClick(TObject* Sender);

private:
    std::vector<std::string> colunas_; // the wrapped query's columns, in order
};

extern FormVar<TF_PesquisaGlobal2> F_PesquisaGlobal2;

} // namespace zanto::shell
