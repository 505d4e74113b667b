// TF_PesquisaGlobal5: the newer wrapping lookup. As TF_PesquisaGlobal2, with
// an order field, its own operator order ("Iniciado", "Finalizado",
// "Contendo", then the comparisons), a ROWID column kept out of sight (the
// grid hides it, the column list omits it) and a search that finds exactly
// one row confirming it at once.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Filter.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobalBusca.h"

#include "ui_U_PesquisaGlobal5.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace zanto::shell {

class TF_PesquisaGlobal5 : public TFilter, public Ui::TF_PesquisaGlobal5 {
    Q_DECLARE_TR_FUNCTIONS(TF_PesquisaGlobal5)

public:
    explicit TF_PesquisaGlobal5(TComponent* owner);

    TQuery Query{"Data_Base", "Query"};
    TDataSource DataSource1{&Query, "DataSource1"};
    TForm* TableForm = nullptr; // declared, not used

    // As TF_PesquisaGlobal2::Open; a non-empty OrderField (one of the
    // query's columns) sorts the first list. ResultField and DefaultField
    // count the caller's columns, ROWID included.
    void Open(const std::string& SQL, int ResultField, Variant& Result, const std::string& OrderField,
              pgStyle Style, int DefaultOperator, int DefaultField);

    void FormShow(TObject* Sender) override;
    void B_LocalizaClick(TObject* Sender);
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;
    void DBGrid1DblClick(TObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void Word_SearchChange(TObject* Sender);
    void PesquisaPainelClick(TObject* Sender);

protected:
    // Open's steps, shared with the multi-select lookup: wraps and opens the
    // SELECT and sets up the panel; Limpa empties the dialog again.
    void Prepara(const std::string& SQL, int ResultField, const std::string& OrderField, pgStyle Style,
                 int DefaultOperator, int DefaultField);
    void Limpa();
    // OK: ends the show with mrOk (the multi-select lookup checks the rows).
    virtual void Confirma();
    // Whether a search that finds one row confirms it at once.
    virtual bool ConfirmaLinhaUnica() const { return true; }

    std::vector<std::string> colunas_; // the wrapped query's columns, ROWID included
    int resultField_ = 1;
};

extern FormVar<TF_PesquisaGlobal5> F_PesquisaGlobal5;

} // namespace zanto::shell
