// What both record families (TF_DetailGrid2, TF_DetailGrid5) share: the
// entry state and code, the view-only lock and the save and delete frames.
//
// A record screen never owns its data. Its opener (a list, another screen)
// hands it a query with cached updates and an update object; the entry
// operations put the query's current row into insert or edit (or delete it),
// show the screen modally, and cancel whatever is still in edit or insert
// when the show ends. Grava writes the cached change inside one transaction
// (joining the caller's, and committing it). Closing with changes asks
// whether to save.
//
// What the clerk typed is what the checks see: before a save, a delete, the
// close question and New or Save (before the descendant's handler runs, so
// an override that reads a column sees the typed value) the text still in
// the focused control goes into its field and that control's exit step runs,
// as a focus change would (EscreveTextoPendente). A refusal there stops the
// action with the row still in edit and the focus in the control.
//
// A user barred from updating (ZANTO.PKG_ZANTO.GET_NO_UPDATE = 1) gets the
// screen view-only: at its activation every speed button but B_Sair, every
// menu item but Sair1, every data-aware control (edits, memos, dates, check
// boxes, choices, lookup lists: no typing, choice or F3 reaches its field)
// and every grid of any class (TDBGrid and its descendants, the grid
// library's views) is locked, and the parked states are given back at the
// next entry. The table of parked buttons, menu items and grids has 513
// entries (0: the screen's show handler); a screen with more of them than
// 512 has only its first 512 locked. The base's own buttons and menu items
// come first, so saving stays barred. The data-aware controls are locked
// beside the table, all of them, and unlocked when it is given back.
//
// Beyond that lock, as added safety: the rights are read whenever the screen
// is shown, also by an opener that shows it without an entry (a screen shown
// so for a user barred from updating is locked as above); the lock also
// disables the screen's declared write actions (C_Declarado.h); Grava and
// the delete entry refuse a write the rights bar (insert for a row in insert,
// update otherwise, delete), with the message of MensagemSemDireito; and
// while any one right is barred the screen holds its connection in a
// read-only scope (SomenteLeituraAteFechar), so that nothing but its declared
// actions and its save and delete frames (GravaNaTransacao,
// ExcluiNaTransacao), each with its right held, writes. A screen whose
// rights allow everything holds a free scope, which refuses nothing.
//
// The handlers are virtual and wired once by the core: a descendant
// overrides one (FormCreate, FormShow, B_NovoClick ...) and calls the
// inherited one from it.
#pragma once

#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"
#include "shell/C_Declarado.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {
class TSpeedButton;
class TMenuItem;
} // namespace zanto

namespace zanto::shell {

// One component parked by the view-only lock (entry 0: the show handler).
struct TSavedObject {
    TComponentRef<TComponent> SavedObject;
    // "TSpeedButton", "TMenuItem", "TDBGrid" (any of its classes),
    // "TcxGridTableView" (any view), else a declared write action's class.
    // Data-aware controls are locked beside the table, not parked in it.
    std::string SavedClass;
    bool Enabled = false;  // buttons and menu items
    bool ReadOnly = false; // grids
    bool Editing = false;  // the grid library's views
    TNotifyEvent OnShow;   // entry 0 only
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};

inline constexpr int SavedObjectsSize = 513;
using TSavedObjects = std::array<TSavedObject, SavedObjectsSize>;

// The session user's bars (true = barred), read from ZANTO.PKG_ZANTO.
struct TDireitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Runs the rights statement on "Data_Base"; its errors reach the caller.
TDireitos LeDireitos();

// The view-only lock: parks the form's show handler in entry 0 and the
// lockable components after it (never past the last entry), locking them.
// `sair` and `sair1` stay as they are. `emUso` gets the entries in use.
void TravaSomenteLeitura(TForm& tela, TSavedObjects& salvos, int& emUso, const TComponent* sair,
                         const TComponent* sair1);
// Gives back what TravaSomenteLeitura parked and empties the table.
void DevolveEstadosSalvos(TForm& tela, TSavedObjects& salvos, int& emUso);
// Parks the form's declared write actions after what the lock parked (those
// it parked already are skipped, the table is never overrun) and disables
// them.
void TravaAcoesDeclaradas(TForm& tela, TSavedObjects& salvos, int& emUso);
// Refuses `direito` when the rights read now bar it: the message, then a
// silent abort.
void RecusaSemDireito(Direito direito);

// The save frame: Post, ApplyUpdates and onCommit(0) inside a transaction
// of its own when none is open (committed), else inside a savepoint of the
// caller's (released, the caller commits); on any error its part is rolled
// back, `altera` (the row back into edit, the cache kept) and the error again.
// After success the cache is cleared.
// Both frames write through the scope of the record screen whose main table
// `tabela` is (and only that screen's), and apply only the cached changes of
// `tabela` whose right the screen's user holds: another row changed in the
// list needs the update right, one deleted there the delete right, else
// nothing is written (EEscritaRecusada). What onCommit writes (detail rows,
// the screen's own statements) is the frame's job.
void GravaNaTransacao(TQuery& tabela, const std::function<void(int)>& onCommit,
                      const std::function<void()>& altera);
// A screen's own save step outside the frames (its own apply of the main
// table, its close's clean-up of what the entry wrote) writes as its frames
// do: through the scope of the screen whose main table `tabela` is.
void NoQuadroDe(TQuery& tabela, const std::function<void()>& escreve);
// The delete frame: Delete, ApplyUpdates and onCommit(1) under the same
// rule; on error its part rolled back, `cancela` (every cached change
// dropped) and the error.
void ExcluiNaTransacao(TQuery& tabela, const std::function<void(int)>& onCommit,
                       const std::function<void()>& cancela);

// One entry's show: `entra` puts the row into insert or edit, the screen is
// shown modally, and a row still in edit or insert afterwards is cancelled,
// also when the show fails (no half-made row is left in the caller's query).
void MostraEntrada(TForm& tela, TQuery* tabela, const std::function<void()>& entra);
// The close question over pending changes (`pergunta`, Yes/No/Cancel): Yes
// saves with `grava` (its error keeps the screen open), No drops the cache
// with `cancela`, Cancel refuses the close. Text still in the focused
// control reaches its field first (`executaOnExit`), so it counts as a change.
void PerguntaAoFechar(TQuery* tabela, bool semDireitoDeAlterar, const std::string& pergunta,
                      const std::function<void()>& executaOnExit, const std::function<void()>& grava,
                      const std::function<void()>& cancela, TCloseAction& Action);
// A field name as a quoted identifier: "NOME", inner quotes doubled.
std::string NomeEntreAspas(std::string_view campo);

// The tool bar of a record screen, as the core wires it.
struct TBotoesDoRegistro {
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* Sair1;
};

class TRecordCore {
public:
    virtual ~TRecordCore();
    TRecordCore(const TRecordCore&) = delete;
    TRecordCore& operator=(const TRecordCore&) = delete;

    // The caller's query being edited; set by every entry, never freed here.
    TQuery* MainTable = nullptr;
    // Gets the focus when the screen is shown; set by the descendant or opener.
    TComponentRef<TWinControl> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the save (0) or delete (1) transaction, before the commit.
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    int ButtonResult = 0;

    // ---- entries --------------------------------------------------------------------
    void NovoRegistro(TQuery& MTable);
    void AlteraRegistro(TQuery& MTable);

    // ---- operations -----------------------------------------------------------------
    virtual void Novo();
    virtual void Grava();
    virtual void Altera();
    virtual void Cancela();
    // The focused control leaves and comes back: a data-aware control's
    // pending text goes into its field, its exit step runs (OnExit, as on a
    // focus change) and it has the focus again. An error of the exit step
    // (EAbort included) reaches the caller with the focus still in the
    // control and the row as it was. Nothing happens while the screen is
    // hidden, or again inside an action the core started after doing it.
    void EscreveTextoPendente();
    // The name descendants call before reading a column being typed.
    void ExecutaOnExit() { EscreveTextoPendente(); }

    // ---- handlers (an override calls the inherited one) --------------------------------
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormActivate(TObject* Sender);
    virtual void FormClose(TObject* Sender, TCloseAction& Action);
    virtual void FormKeyPress(TObject* Sender, TKeyChar& Key);
    virtual void B_NovoClick(TObject* Sender);
    virtual void B_GravaClick(TObject* Sender);
    virtual void B_SairClick(TObject* Sender);
    virtual void Novo1Click(TObject* Sender);
    virtual void Grava1Click(TObject* Sender);
    virtual void Sair1Click(TObject* Sender);

    // Entries of the view-only table in use (0: nothing parked).
    int ParkedCount() const { return SavedObjectsCount; }

    // The screen's connection read-only until the screen hides (platform/db/
    // escopo.h): what the screen, its dialogs, lookups, field exits, timers
    // and sub-screens run meanwhile writes nothing. The core holds one
    // (Direitos) while any right is barred, a free one (Livre) otherwise; a
    // view that writes nothing whatever the rights holds one of its own
    // (Visao). A stronger scope replaces a weaker one, never the reverse.
    void SomenteLeituraAteFechar(EscopoSomenteLeitura::Motivo motivo);
    // A view some of whose declared actions may write (an approved payable's
    // cost buttons and its distribution table with the right to change its
    // distribution): its scope is lifted by the actions named alone (by
    // component name); every other action, and the frames, write nothing.
    void VisaoComAcoesDeclaradas(std::vector<std::string> acoes);
    // The scope the screen holds now; null when it may write.
    const EscopoSomenteLeitura* Escopo() const { return escopo_.get(); }

protected:
    explicit TRecordCore(TForm& tela);
    // Once, after the family's .ui is in: the form's steps and the tool bar.
    void LigaHandlers(const TBotoesDoRegistro& botoes);
    // The delete entry once the user said yes.
    void ExcluiConfirmado(TQuery& MTable);
    // The save's right: insert for a row in insert, update otherwise.
    void RecusaGravacaoSemDireito() const;
    // The close question over pending changes.
    virtual std::string PerguntaGravar() const = 0;

private:
    void LeDireitosDaTela();
    // Runs `acao` after the pending text, with the text counted as written
    // for the calls inside it (one exit step per user action).
    void DepoisDoTexto(const std::function<void()>& acao);
    // The close question will be asked over the row (the view-only user's
    // text is dropped without running its exit step).
    bool PerguntaAoFecharPossivel() const;
    // At the first activation after a show no entry made: the rights, and
    // the lock for a user barred from updating.
    void DireitosAoMostrar();
    // The scope the rights read last call for: any bar holds the rights' scope.
    EscopoSomenteLeitura::Motivo EscopoDosDireitos() const;

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    std::string LogZanto;
    TComponentRef<TWinControl> CurrentComponent;

    TForm& tela_;
    int textoEscrito_ = 0;
    TBotoesDoRegistro botoes_{};
    // Set by the screen's show; consumed by the activation after it.
    bool mostrada_ = false;
    // An entry read the rights for the show it makes.
    bool entradaLeuDireitos_ = false;
    // Held from the show (or the entry) to the hide.
    std::unique_ptr<EscopoSomenteLeitura> escopo_;
};

} // namespace zanto::shell
