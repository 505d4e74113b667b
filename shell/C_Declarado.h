// What a screen declares instead of coding: its lookups, description fills,
// field states, grid columns and the actions that write, as rows that one
// routine each runs.
//
// A screen fills a TDeclaracao and hands it to Declara() in its constructor,
// after BindData: the lookup buttons get their clicks, the code edits their
// F3 link and, where they have no exit step of their own, the description
// fill; the grids get their columns. The screen's handlers then call
// PreencheDescricao and AplicaEstados where its rules say so.
//
// Names in the rows are the screen's own: buttons and grids by component
// name, columns by the data field of the controls bound to the record's data
// source, statements by their name in the screen's .sql. ProblemasDeclarados
// lists every name that resolves to nothing; the test that loads every
// screen runs it over each declared screen.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/dataset.h"
#include "platform/ui/types.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zanto {
class TComponent;
class TControl;
class TDataSource;
class TDBGrid;
class TForm;
class TQuery;
} // namespace zanto

namespace zanto::shell {

// The four shared lookup dialogs.
enum class Dialogo { PesquisaGlobal, PesquisaGlobal2, PesquisaGlobal5, PesquisaGlobal5Report };

// One lookup button.
struct TPesquisa {
    std::string botao{};  // the button
    std::string coluna{}; // the column written with the result
    Dialogo dialogo = Dialogo::PesquisaGlobal;
    std::string sql{};        // the statement's name in the screen's .sql
    int colunaResultado = 1;  // 1-based
    bool palavra = true;      // word search
    int operadorPadrao = 3;   // the wrapping dialogs' default operator (1-based)
    int campoPadrao = 1;      // and default search column (1-based)
    std::string campoOrdem{}; // TF_PesquisaGlobal5's first order
    // Before the dialog opens: false refuses (nothing is shown).
    std::function<bool()> antes{};
    // Binds the statement's own parameters on the dialog's query.
    std::function<void(TQuery&)> parametros{};
    // After the result is written: the column's exit step. Without one the
    // column's edit's OnExit runs.
    std::function<void()> depois{};
    // A code edit bound to no data (a filter's, a dialog's): by component
    // name, written with the result in place of `coluna`.
    std::string edit{};
    // One button over two lists: the statement's name at the click (empty:
    // `sql`).
    std::function<std::string()> sqlDaVez{};
};

// A display column filled from a code column. The statement takes the code
// as its one parameter and gives the description first; with an "inactive"
// message its second column is the active flag, and 0 shows the message as
// an error and stops. An empty code clears the display without a query.
struct TDescricao {
    std::string codigo{};
    std::string descricao{};
    std::string sql{};
    std::string inativo{};
};

// The look of an open and of a locked field.
struct TAparencia {
    TColor aberto{};
    TColor fechado{};
};
// Record screens: writable on clWindow, locked on clBtnFace.
inline constexpr TAparencia kAparenciaRegistro{clWindow, clBtnFace};
// HabilitaCampo's white and menu colour.
inline constexpr TAparencia kAparenciaCampo{clWhite, clMenu};

// One rule of a screen's field states: when every condition given holds,
// `abre` are opened and `fecha` locked. Rules run in order, so a later rule
// overrides an earlier one on the same column.
struct TRegraCampos {
    std::string nome{};                   // for messages
    std::vector<TDataSetState> estados{}; // the record's state is one of them (empty: any)
    std::string configuracao{};           // a ConfigValor column whose value equals `valor`
    Variant valor{};
    std::function<bool()> quando{}; // any other condition
    std::vector<std::string> abre{};
    std::vector<std::string> fecha{};
};

// A grid column: field, title (QT_TR_NOOP in the screen's class), width and
// the field's display format (empty: the field's own).
struct TColunaGrade {
    std::string campo{};
    std::string titulo{};
    int largura = 0;
    std::string formato{};
};

struct TGradeDeclarada {
    std::string grade{}; // the grid's component name
    std::vector<TColunaGrade> colunas{};
};

// The user's rights a write needs (ZANTO.PKG_ZANTO's NO_INSERT, NO_UPDATE,
// NO_DELETE bar them).
enum class Direito { Incluir, Alterar, Excluir };

// An action of the screen that writes: a button or menu item, by component
// name, and the right it needs. The view-only lock disables it with the
// speed buttons; run anyway (by code, a shortcut, a menu item standing for
// it) while the screen's rights bar it, it is refused before it starts.
struct TAcaoDeEscrita {
    std::string componente{};
    Direito direito = Direito::Alterar;
    // It opens a screen that keeps its own rights (a record shown locked to
    // a clerk barred from changing it): with the right barred it runs, by
    // code or a grid's double-click, without lifting anything (the lock
    // still disables it); with the right held it lifts as any action does.
    bool abreTelaComDireitos = false;
};

struct TDeclaracao {
    // The record whose columns the rows name.
    TDataSource* fonte = nullptr;
    std::vector<TPesquisa> pesquisas{};
    std::vector<TDescricao> descricoes{};
    std::vector<TRegraCampos> estados{};
    TAparencia aparencia = kAparenciaRegistro;
    std::vector<TGradeDeclarada> grades{};
    std::vector<TAcaoDeEscrita> acoes{};
};

// Keeps the declaration with the form (until it is destroyed) and wires it.
// A name that resolves to nothing is skipped here and reported by
// ProblemasDeclarados.
TDeclaracao& Declara(TForm& form, TDeclaracao declaracao);
// The form's declaration; null when it declared none.
const TDeclaracao* DeclaracaoDe(const TForm& form);
// Adds write actions to the form's declaration (an empty one when it has
// none) and guards them. Declare an action after its click handler is set:
// the guard wraps the handler the component has at that moment.
void DeclaraAcoes(TForm& form, std::vector<TAcaoDeEscrita> acoes);

// The text a write the rights bar shows.
std::string MensagemSemDireito(Direito direito);
// Whether the user's rights bar `direito` on the form: a record screen's
// rights as its show read them, any other screen's read now.
bool DireitoBarrado(TForm& form, Direito direito);
// A write the rights bar: its message (information), then a silent abort.
void VerificaDireito(TForm& form, Direito direito);
// Runs `escreve` as the declared action `componente` of the form runs (its
// right checked, the same lift), for another path that does its job (Next
// reaching a step whose own button is declared).
void ComoAcaoDeclarada(TForm& form, const std::string& componente, const std::function<void()>& escreve);
// The components of the declared write actions that exist on the form.
std::vector<TComponent*> ComponentesDasAcoes(const TForm& form);

// Runs the lookup of `botao` as its click does.
void Pesquisa(TForm& form, const std::string& botao);
// Opens the dialog of a lookup row over `sql` (its parameters bound by the
// row's `parametros`) and gives the chosen column; Null when nothing was
// chosen. For lookups a screen runs without a button of its own (grid cells).
Variant AbrePesquisa(const TPesquisa& pesquisa, const std::string& sql);

// Fills the displays whose code column is `codigo`; only while the record is
// in edit or insert. Raises EAbort after the inactive message.
void PreencheDescricao(TForm& form, const std::string& codigo);

// The controls bound to the column (through their data field) on `fonte`
// (any source when null), and the lookup buttons their .ui links.
std::vector<TControl*> ControlesDaColuna(const TForm& form, const TDataSource* fonte,
                                         const std::string& coluna);
// Opens (writable, enabled) or locks (read-only; disabled where a control has
// no read-only) every control of the column and its lookup button.
void AbreCampo(const TForm& form, const TDataSource* fonte, const std::string& coluna, bool abrir,
               const TAparencia& aparencia = kAparenciaRegistro);
// Evaluates the declared field-state rules.
void AplicaEstados(TForm& form);
// Whether a rule's conditions hold now.
bool RegraVale(const TRegraCampos& regra, const TDataSource* fonte);

// Adds the columns to the grid and gives their fields the display formats
// (now when open, and at every open).
void AplicaColunas(TDBGrid& grade, const std::vector<TColunaGrade>& colunas);

// Every name of the declaration that resolves to nothing on the form, as
// "<row>: <what>". `campos` are the record dataset's fields (upper case; an
// empty set skips the field checks), `sqls` the statement names of the
// screen's .sql.
std::vector<std::string> ProblemasDeclarados(const TForm& form, const TDeclaracao& declaracao,
                                             const std::set<std::string>& campos,
                                             const std::set<std::string>& sqls);

// The configuration columns the declaration's rules read.
std::vector<std::string> ChavesDeConfiguracao(const TDeclaracao& declaracao);

} // namespace zanto::shell
