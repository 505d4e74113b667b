/*
 * Implements the list base: a registry of live lists, title-click sorting that rewrites a query's
 * SQL, filtering through an installable dialog factory, and printing through an installable
 * listing factory. The record screen named by ParDoRegistro is reached only through the callbacks
 * stored in par_, which the create, destroy and button handlers invoke. Rights are read at each
 * show and copied into the buttons and menu items. The filter query's SQL is captured at show
 * time, and every filter run wraps that captured text.
 */
#include "shell/C_EntryGrid2.h"

#include "platform/core/text.h"
#include "platform/db/sql_lines.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_RecordCore.h"
#include "shell/U_Consultas.h"

#include <algorithm>
#include <utility>

namespace zanto::shell {

ZANTO_SCREEN(TF_EntryGrid2, "C_EntryGrid2");

namespace {

constexpr std::string_view kMarcaOrderBy = "/* Clausula ORDER BY */";
constexpr std::string_view kAsc = " ASC /* ORDER ASC */";
constexpr std::string_view kDesc = " DESC /* ORDER DESC */";

// Lives in a function-local static, so a factory can be installed before any list exists. An empty
// std::function means none is installed.
FiltroGlobalFactory& FiltroFactory() {
    static FiltroGlobalFactory f;
    return f;
}

ListagemFactory& ListagemFactoryRef() {
    static ListagemFactory f;
    return f;
}

// The lists alive, for the title sort of other screens' grids. At namespace
// scope, not a function's static: one made at first use is destroyed before
// the plug-in's unload step, which still frees a list left open.
constinit std::vector<TF_EntryGrid2*> g_listas;

std::vector<TF_EntryGrid2*>& Listas() { return g_listas; }

// A column bound to a field reaches its query through the field's dataset; an unbound column falls
// back to the grid's data source. A dataset that is not a TQuery yields null, and the sort then
// does nothing.
TQuery* ConsultaDaColuna(TColumn* column) {
    if (!column) return nullptr;
    if (TField* f = column->Field()) return dynamic_cast<TQuery*>(&f->DataSet());
    TDataSource* ds = column->Grid().DataSource();
    return ds ? dynamic_cast<TQuery*>(ds->DataSet()) : nullptr;
}

// Rewrites and reopens the query of a clicked column; the list that filters
// that query starts its next filter with the column.
void OrdenaPorTitulo(TColumn* column, bool alterna) {
    TQuery* q = ConsultaDaColuna(column);
    if (!q) return;
    // Reopening rebuilds a grid's default columns: `column` dies with them.
    const std::string campo = column->FieldName();
    HourGlass busy;
    q->SQL.SetText(SqlOrdenadoPorTitulo(q->SQL.Text(), campo, alterna));
    q->Open();
    // Looked up after the reopen. Only the live list filtering this very query stores the quoted
    // column as its order.
    if (TF_EntryGrid2* lista = TF_EntryGrid2::ListaDoFiltro(q))
        lista->ULTIMO_ORDER_BY_Filtro = NomeEntreAspas(campo);
}

} // namespace

FiltroGlobalFactory SetFiltroGlobalFactory(FiltroGlobalFactory factory) {
    // std::exchange installs the new factory and returns the old one, so a caller such as a test
    // can put it back.
    return std::exchange(FiltroFactory(), std::move(factory));
}

ListagemFactory SetListagemFactory(ListagemFactory factory) {
    return std::exchange(ListagemFactoryRef(), std::move(factory));
}

std::string SqlOrdenadoPorTitulo(std::string_view sql, std::string_view campo, bool alterna) {
    const std::string aspas = NomeEntreAspas(campo);
    std::string direcao;
    if (alterna) {
        const std::string ascendente = "ORDER BY " + aspas + std::string(kAsc);
        // The toggle looks only for the exact ascending line this function writes. Tracing three
        // clicks on one column: no ASC line gives ASC, the ASC line gives DESC, and DESC text
        // lacks the ASC line, so ASC again.
        direcao = sql.find(ascendente) != std::string_view::npos ? std::string(kDesc) : std::string(kAsc);
    }
    std::string base;
    // Cut at the first marker. Text without a marker becomes a derived table, so an ORDER BY
    // already in it stays inside the subquery and the new one applies outside.
    if (const std::size_t marca = sql.find(kMarcaOrderBy); marca != std::string_view::npos)
        base = std::string(sql.substr(0, marca));
    else
        base = "SELECT * FROM (" + std::string(sql) + ") X";
    TSqlLines linhas;
    linhas.SetText(base);
    linhas.Add(kMarcaOrderBy);
    linhas.Add("ORDER BY " + aspas + direcao);
    return linhas.Text();
}

// No toggle means an empty direction, so the ORDER BY line has no suffix and repeated clicks
// produce the same text.
void OrdenaGridColuna(TDBGrid*, TColumn* Column) { OrdenaPorTitulo(Column, false); }

// ---- TF_EntryGrid2 ------------------------------------------------------------------------

TF_EntryGrid2::TF_EntryGrid2(TComponent* owner) : TF_Global_Form(owner) {
    InheritUi<Ui::TF_EntryGrid2>(this);
    SetBorderStyle(bsSizeable);
    KeyPreview = true;
    // Registered for ListaDoFiltro and the title sort; the destructor removes it again.
    Listas().push_back(this);
    OnCreate = Handler(&TF_EntryGrid2::FormCreate);
    OnShow = Handler(&TF_EntryGrid2::FormShow);
    OnDestroy = Handler(&TF_EntryGrid2::FormDestroy);
    OnKeyPress = Handler(&TF_EntryGrid2::FormKeyPress);
    B_Novo->OnClick = Handler(&TF_EntryGrid2::B_NovoClick);
    B_Altera->OnClick = Handler(&TF_EntryGrid2::B_AlteraClick);
    B_Exclui->OnClick = Handler(&TF_EntryGrid2::B_ExcluiClick);
    B_Filtro->OnClick = Handler(&TF_EntryGrid2::B_FiltroClick);
    B_Print->OnClick = Handler(&TF_EntryGrid2::B_PrintClick);
    B_Sair->OnClick = Handler(&TF_EntryGrid2::B_SairClick);
    Item(Novo1)->OnClick = Handler(&TF_EntryGrid2::Novo1Click);
    Item(Altera1)->OnClick = Handler(&TF_EntryGrid2::Altera1Click);
    Item(Exclui1)->OnClick = Handler(&TF_EntryGrid2::Exclui1Click);
    Item(Filtro1)->OnClick = Handler(&TF_EntryGrid2::Filtro1Click);
    Item(Imprime1)->OnClick = Handler(&TF_EntryGrid2::Imprime1Click);
    Item(Sair1)->OnClick = Handler(&TF_EntryGrid2::Sair1Click);
    // A language change puts the .ui caption back; the view caption stays.
    AddRetranslator([this] {
        if (NO_Update) B_Altera->SetCaption(tr("&Visualiza").toStdString());
    });
}

TF_EntryGrid2::~TF_EntryGrid2() {
    auto& listas = Listas();
    // Erase-remove drops every entry equal to this list.
    listas.erase(std::remove(listas.begin(), listas.end(), this), listas.end());
}

TF_EntryGrid2* TF_EntryGrid2::ListaDoFiltro(const TQuery* query) {
    if (!query) return nullptr;
    for (TF_EntryGrid2* l : Listas())
        if (l->MainTableFiltro == query && !l->Destroying()) return l;
    return nullptr;
}

void TF_EntryGrid2::FormCreate(TObject*) {
    // Set only by ParDoRegistro, so a list that named no record screen creates nothing here.
    if (par_.cria) par_.cria();
}

// Null when no record screen was named or when the global holds none.
TRecordCore* TF_EntryGrid2::Registro() const { return par_.registro ? par_.registro() : nullptr; }

void TF_EntryGrid2::LigaGrade(TDBGrid* grid) {
    if (!grid) return;
    // Goes through B_Altera's click, so a double click follows whatever handler the button has,
    // including a descendant's.
    grid->OnDblClick = [this](TObject*) { B_Altera->Click(); };
    grid->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
}

void TF_EntryGrid2::MostraDireitos() {
    B_Novo->SetEnabled(!NO_Insert);
    // Missing update rights change only the caption; Alter stays enabled as a view action.
    B_Altera->SetCaption(NO_Update ? tr("&Visualiza").toStdString() : tr("&Altera").toStdString());
    B_Exclui->SetEnabled(!NO_Delete);
    // The menu items copy the buttons' enabled states, so these lines must come after the button
    // updates.
    Item(Novo1)->SetEnabled(B_Novo->Enabled());
    Item(Altera1)->SetEnabled(B_Altera->Enabled());
    Item(Exclui1)->SetEnabled(B_Exclui->Enabled());
}

void TF_EntryGrid2::FormShow(TObject*) {
    // Only fills an unset value, so a query given by SetMaintableFiltro before the first show is
    // kept.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    // Recaptured at every show from the query's current text.
    SQL_INICIAL_Filtro = MainTableFiltro ? MainTableFiltro->SQL.Text() : std::string();
    Application()->ProcessMessages();
    const TDireitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    MostraDireitos();
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TObject*) {
    // The query is closed before the record screen is released.
    if (MainTable) MainTable->Close();
    if (par_.libera) par_.libera();
}

void TF_EntryGrid2::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::C, Key); }

void TF_EntryGrid2::Filtra(const std::string& condicao, bool oculto) {
    TQuery* q = MainTableFiltro;
    if (!q) return;
    const FiltroGlobalFactory& factory = FiltroFactory();
    if (!factory) {
        // A hidden run has no screen of its own to show a message on, so it reports the missing
        // dialog as an exception; a visible run tells the user.
        if (oculto) throw Exception("Filtro não disponível.");
        ShowMessage("Filtro não disponível.");
        return;
    }
    const std::string anterior = q->SQL.Text();
    std::string sql, criterio, ordem;
    std::vector<TParametroFiltro> parametros;
    {
        std::unique_ptr<IFiltroGlobal> dialogo = factory();
        // A factory that yields no dialog leaves the criterion, the order and the query unchanged.
        if (!dialogo) return;
        dialogo->SetSQLMainTable(SQL_INICIAL_Filtro);
        dialogo->SetCriterio(ULTIMO_CRITERIO_Filtro);
        dialogo->SetCondicaoExtra(condicao);
        dialogo->SetOrdem(ULTIMO_ORDER_BY_Filtro);
        sql = dialogo->Filtro(*q, oculto);
        criterio = dialogo->Criterio();
        ordem = dialogo->Ordem();
        parametros = dialogo->Parametros();
    }
    // A cancelled dialog gives the query's own text back: nothing changes.
    if (SameText(sql, anterior)) return;
    // Stored only when the SQL changed. The criterion and order seed the next run. The extra
    // condition is kept only from hidden runs, and B_FiltroClick reuses it.
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto) ULTIMA_CONDICAO_EXTRA = condicao;
    HourGlass busy;
    q->SQL.SetText(sql);
    // Parameters are set after the new text and before Open.
    for (const TParametroFiltro& p : parametros)
        ParametroSeHouver(*q, p.Nome, p.Tipo, p.Valor);
    q->Open();
}

void TF_EntryGrid2::B_FiltroClick(TObject*) { Filtra(ULTIMA_CONDICAO_EXTRA, false); }

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) { Filtra(Condicao, true); }

void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) { OrdenaPorTitulo(Column, true); }

void TF_EntryGrid2::B_PrintClick(TObject*) {
    const ListagemFactory& factory = ListagemFactoryRef();
    // Without a factory or anything to print, nothing happens. The listing type follows the same
    // order of choice: a TDBGrid gets Listagem, and either view gets Listagem5.
    if (!factory || (!Grid && !cxGridTV && !cxGridBandTV)) return;
    std::unique_ptr<IListagem> listagem = factory(Grid ? TipoListagem::Listagem : TipoListagem::Listagem5);
    if (!listagem) return;
    if (Grid)
        listagem->CriaRelatorio(*Grid);
    else if (cxGridTV)
        listagem->CriaRelatorio(*cxGridTV);
    else
        listagem->CriaRelatorio(*cxGridBandTV);
    listagem->SetTitulo("Listagem " + Caption());
    listagem->Preview();
}

void TF_EntryGrid2::B_NovoClick(TObject*) {
    // par_.query is set together with par_.registro by ParDoRegistro, so a non-null record screen
    // implies a query to dereference.
    if (TRecordCore* r = Registro()) r->NovoRegistro(*par_.query);
}

void TF_EntryGrid2::B_AlteraClick(TObject*) {
    if (TRecordCore* r = Registro()) r->AlteraRegistro(*par_.query);
}

void TF_EntryGrid2::B_ExcluiClick(TObject*) {
    // par_.exclui calls the record screen's one-argument ExcluiRegistro when it has one, else the
    // three-argument form with Pergunta true, so the question is asked either way.
    if (Registro()) par_.exclui();
}

void TF_EntryGrid2::B_SairClick(TObject*) { Close(); }

// Menu items click the buttons, so an overridden button handler also serves the menu.
void TF_EntryGrid2::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_EntryGrid2::Altera1Click(TObject*) { B_Altera->Click(); }

void TF_EntryGrid2::Exclui1Click(TObject*) { B_Exclui->Click(); }

void TF_EntryGrid2::Filtro1Click(TObject*) { B_Filtro->Click(); }

void TF_EntryGrid2::Imprime1Click(TObject*) { B_Print->Click(); }

void TF_EntryGrid2::Sair1Click(TObject*) { B_Sair->Click(); }

} // namespace zanto::shell
