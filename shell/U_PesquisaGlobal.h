// TF_PesquisaGlobal: the shared word-search lookup. The caller writes the
// whole SELECT into Query, comparing with the parameter :WordSearch, sets
// ResultField and WordSearch and calls Open; the clerk searches, picks a row
// and confirms. The typed text reaches the database only as the bound value
// of :WordSearch, upper-cased with the database's own folding (Latin-1
// accents too), so a caller compares it with UPPER(column).
//
// The dialog is a window like any other: a caller may place an invisible
// control of its own on it (it is freed with the dialog).
//
// The four lookups live from the library's load (CriaPesquisasGlobais) to
// its exit (LiberaPesquisasGlobais); F_PesquisaGlobal5Report goes with the
// application object.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Filter.h"

#include "ui_U_PesquisaGlobal.h"

#include <QCoreApplication>

#include <vector>

namespace zanto {
class TColumn;
class TDBGrid;
} // namespace zanto

namespace zanto::shell {

// The style of a lookup: without or with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal : public TFilter, public Ui::TF_PesquisaGlobal {
    Q_DECLARE_TR_FUNCTIONS(TF_PesquisaGlobal)

public:
    explicit TF_PesquisaGlobal(TComponent* owner);

    TQuery Query{"Data_Base", "Query"};
    TDataSource DataSource1{&Query, "DataSource1"};

    // Set by the caller before each Open; Open puts them back to these
    // defaults (and empties Query's SQL) when it ends, so nothing of one
    // caller reaches the next.
    int ResultField = 1; // 1-based column returned
    bool WordSearch = false;
    // Every column of the row confirmed by this Open; empty after a cancel.
    std::vector<Variant> Results;
    TForm* TableForm = nullptr; // declared, not used

    // Shows the dialog modally. OK: Result := column ResultField of the
    // current row; any other close: Null. A SELECT that does not open (or a
    // ResultField outside its columns) raises, and nothing is shown.
    void Open(Variant& Result);
    // Column Index (1-based) of the row confirmed by the last Open; Null
    // when none.
    Variant GetResults(int Index) const;

    void FormShow(TObject* Sender) override;
    void B_PesquisaClick(TObject* Sender);
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;
    void DBGrid1DblClick(TObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    // Enter in the search panel: search, then the grid.
    void PesquisaPainelClick(TObject* Sender);

    // The value :WordSearch gets for a typed text in the chosen mode.
    std::string ValorPesquisa(const std::string& texto) const;

private:
    void Reinicia();
};

extern FormVar<TF_PesquisaGlobal> F_PesquisaGlobal;

// Title-click sort with direction toggle, for a query without the marker
// comments (the first lookup's grid and other screens' grids); does nothing
// unless the grid shows a TQuery. A text that does not open shows "Erro no
// filtro!" and the previous SQL comes back.
void AlternaOrdemGrid(TDBGrid* Grid, TColumn* Column);

// Library load: creates F_PesquisaGlobal, F_PesquisaGlobal2,
// F_PesquisaGlobal5 and F_PesquisaGlobal5Report, owned by the application
// object, none shown. A second call creates only what is missing.
void CriaPesquisasGlobais();
// Library exit: frees the first three, each global cleared before its
// dialog goes; F_PesquisaGlobal5Report stays for the application object.
void LiberaPesquisasGlobais();

} // namespace zanto::shell
