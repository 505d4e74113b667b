// TF_EntryGrid2: the base of every list screen. A list shows the rows of its
// main query and hands them to its record screen (a TF_DetailGrid2
// descendant) for New, Alter and Delete; the base reads the user's rights at
// every show, runs the filter dialog over the list's SQL, sorts by a clicked
// column title by rewriting the SQL, and prints a conference listing.
//
// What a descendant does (every list follows it):
//   1. Its constructor names its record screen once (ParDoRegistro: the
//      query, the record's global and data source, the grid). The base then
//      sets MainTable, creates the record screen in the create step (owned by
//      the list) and binds its data source to the query, hands the current
//      row to it for New, Alter and Delete, clicks B_Altera on a double click
//      of the grid, sorts by a clicked title and frees the record screen in
//      the destroy step.
//   2. A list that prints enables B_Print; its B_PrintClick sets Grid (or
//      cxGridTV / cxGridBandTV) and calls the inherited handler.
//   3. The handlers are virtual: an override (FormShow, B_NovoClick ...)
//      calls the inherited one; the show step opens MainTable after the
//      rights, so parameters the first open needs are set before it.
//   4. A list that filters another query than MainTable sets
//      MainTableFiltro (SetMaintableFiltro) before the first show.
//
// The filter dialog and the listings are reached through replaceable
// factories (below), so the list works, and is tested, without them.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/field_type.h"
#include "platform/db/query.h"
#include "shell/C_Global_Form.h"
#include "shell/C_RecordCore.h"

#include "ui_C_EntryGrid2.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {
class TDBGrid;
class TColumn;
class TcxGridTableView;
class TcxGridBandedTableView;
} // namespace zanto

namespace zanto::shell {

// ---- the filter dialog, as the list uses it -------------------------------------------

// A parameter the filter's SQL must bind.
struct TParametroFiltro {
    Variant Valor;
    std::string Nome;
    TFieldType Tipo = ftUnknown;
};

// The filter dialog (TF_FiltroGlobal) for one use; destroying it frees the
// dialog.
class IFiltroGlobal {
public:
    virtual ~IFiltroGlobal() = default;
    // Before Filtro: the base SQL every filter wraps, the criterion text,
    // the extra condition and the order list (comma text).
    virtual void SetSQLMainTable(const std::string& sql) = 0;
    virtual void SetCriterio(const std::string& criterio) = 0;
    virtual void SetCondicaoExtra(const std::string& condicao) = 0;
    virtual void SetOrdem(const std::string& ordem) = 0;
    // Runs the dialog on the list's query (hidden: builds and tries the
    // statement without showing itself; a failing trial shows its message and
    // raises EAbort). The new SQL text, or the query's current SQL text when
    // the user cancelled.
    virtual std::string Filtro(TQuery& MainTable, bool Oculto) = 0;
    // After Filtro.
    virtual std::string Criterio() const = 0;
    virtual std::string Ordem() const = 0;
    virtual std::vector<TParametroFiltro> Parametros() const = 0;
};

using FiltroGlobalFactory = std::function<std::unique_ptr<IFiltroGlobal>()>;
// Installs the filter dialog; returns the previous factory. Without one the
// list's filter says that it is not available.
FiltroGlobalFactory SetFiltroGlobalFactory(FiltroGlobalFactory factory);

// ---- the listings --------------------------------------------------------------------

// A conference listing (TF_Listagem for a TDBGrid, TF_Listagem5 for the grid
// library's views) for one use; destroying it frees the report.
class IListagem {
public:
    virtual ~IListagem() = default;
    virtual void CriaRelatorio(TDBGrid& grid) = 0;
    virtual void CriaRelatorio(TcxGridTableView& view) = 0;
    virtual void CriaRelatorio(TcxGridBandedTableView& view) = 0;
    // The report's title label.
    virtual void SetTitulo(const std::string& titulo) = 0;
    virtual void Preview() = 0;
};

enum class TipoListagem { Listagem, Listagem5 };
using ListagemFactory = std::function<std::unique_ptr<IListagem>(TipoListagem)>;
// Installs the listings; returns the previous factory. Without one (or when
// it gives none) printing does nothing.
ListagemFactory SetListagemFactory(ListagemFactory factory);

// ---- title sort ------------------------------------------------------------------------

// The SQL text sorted by a clicked column: what follows the first
// "/* Clausula ORDER BY */" is replaced (a text without it is wrapped as
// "SELECT * FROM (" ... ") X"), and the marker line and the ORDER BY line
// follow. With `alterna`, the direction is " DESC /* ORDER DESC */" when the
// text sorts by that column ascending already, else " ASC /* ORDER ASC */".
std::string SqlOrdenadoPorTitulo(std::string_view sql, std::string_view campo, bool alterna);

class TF_EntryGrid2;

// Title-click sort without toggle, for the grids of other screens; `grid` is
// not used.
void OrdenaGridColuna(TDBGrid* grid, TColumn* Column);

class TF_EntryGrid2 : public TF_Global_Form, public Ui::TF_EntryGrid2 {
    Q_DECLARE_TR_FUNCTIONS(TF_EntryGrid2)

public:
    explicit TF_EntryGrid2(TComponent* owner);
    ~TF_EntryGrid2() override;

    TQuery* MainTable = nullptr;
    // The query the filter and the title sort rewrite (MainTable by default).
    TQuery* MainTableFiltro = nullptr;
    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // What B_PrintClick prints, in this order of choice.
    TDBGrid* Grid = nullptr;
    TcxGridTableView* cxGridTV = nullptr;
    TcxGridBandedTableView* cxGridBandTV = nullptr;
    std::string Log_Zanto;

    void SetMaintableFiltro(TQuery* query) { MainTableFiltro = query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The stored criterion and order with an extra condition, through the
    // filter dialog's hidden run.
    void AplicaFiltro(const std::string& Condicao);
    // Title-click sort with direction toggle, for the descendants' grids.
    void OnCliqueTitulo(TColumn* Column);

    // The record screen of the list's rows: `query` becomes MainTable,
    // `global` gets the record screen at the create step, its data source
    // `fonte` shows `query`; `grid` (may be null) forwards its double click
    // and title click.
    template <class R>
    void ParDoRegistro(TQuery& query, FormVar<R>& global, TDataSource R::*fonte, TDBGrid* grid) {
        MainTable = &query;
        par_.cria = [this, &query, &global, fonte] {
            CreateForm(this, global);
            (global.get()->*fonte).SetDataSet(&query);
        };
        par_.registro = [&global]() -> TRecordCore* { return global.get(); };
        par_.exclui = [&global, &query] {
            if constexpr (requires { global->ExcluiRegistro(query); })
                global->ExcluiRegistro(query);
            else
                global->ExcluiRegistro(query, true, 0);
        };
        par_.libera = [&global] { FreeAndNil(global); };
        par_.query = &query;
        LigaGrade(grid);
    }

    // The live list whose MainTableFiltro is `query`; null when none.
    static TF_EntryGrid2* ListaDoFiltro(const TQuery* query);

    // ---- handlers -------------------------------------------------------------------
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, TKeyChar& Key);
    virtual void B_FiltroClick(TObject* Sender);
    virtual void B_NovoClick(TObject* Sender);
    virtual void B_PrintClick(TObject* Sender);
    virtual void B_AlteraClick(TObject* Sender);
    virtual void B_ExcluiClick(TObject* Sender);
    virtual void B_SairClick(TObject* Sender);
    virtual void Novo1Click(TObject* Sender);
    virtual void Altera1Click(TObject* Sender);
    virtual void Exclui1Click(TObject* Sender);
    virtual void Filtro1Click(TObject* Sender);
    virtual void Imprime1Click(TObject* Sender);
    virtual void Sair1Click(TObject* Sender);

private:
    struct TPar {
        std::function<void()> cria, exclui, libera;
        std::function<TRecordCore*()> registro;
        TQuery* query = nullptr;
    };
    // The record screen, when the list named one and it is alive.
    TRecordCore* Registro() const;
    void LigaGrade(TDBGrid* grid);
    void Filtra(const std::string& condicao, bool oculto);
    void MostraDireitos();

    TPar par_;
};

} // namespace zanto::shell
