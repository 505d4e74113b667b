// TF_DetailGrid2: the first family's base record screen, and what both
// record families share.
//
// A record screen never owns its data. Its opener (a list, another screen)
// hands it a query with cached updates and an update object; the entry
// operations put the query's current row into insert or edit (or delete it),
// show the screen modally, and cancel whatever is still in edit or insert
// when the show ends. Grava writes the cached change inside one transaction
// (joining the caller's, and committing it). Closing with changes asks
// whether to save; text still in the focused edit counts as a change.
//
// A user barred from updating (ZANTO.PKG_ZANTO.GET_NO_UPDATE = 1) gets the
// screen view-only: at its activation every speed button but B_Sair, every
// menu item but Sair1 and every grid whose class is exactly TDBGrid is
// locked, and the parked states are given back at the next entry. The table
// of parked states has 513 entries (0: the screen's show handler); a screen
// with more lockable components than 512 has only its first 512 locked.
// The base's own buttons and menu items come first, so saving stays barred.
#pragma once

#include "platform/db/query.h"
#include "shell/C_Global_Form.h"

#include "ui_C_DetailGrid2.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace zanto::shell {

// One component parked by the view-only lock (entry 0: the show handler).
struct TSavedObject {
    TComponentRef<TComponent> SavedObject;
    std::string SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;   // buttons and menu items
    bool ReadOnly = false;  // grids
    TNotifyEvent OnShow;    // entry 0 only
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

// The save frame: Post, ApplyUpdates and onCommit(0) inside a transaction
// (the caller's one is joined and committed); on any error a rollback,
// `altera` (the row back into edit, the cache kept) and the error again.
// After success the cache is cleared.
void GravaNaTransacao(TQuery& tabela, const std::function<void(int)>& onCommit,
                      const std::function<void()>& altera);
// The delete frame: Delete, ApplyUpdates and onCommit(1) in a transaction;
// on error a rollback, `cancela` (every cached change dropped) and the error.
void ExcluiNaTransacao(TQuery& tabela, const std::function<void(int)>& onCommit,
                       const std::function<void()>& cancela);

// One entry's show: `entra` puts the row into insert or edit, the screen is
// shown modally, and a row still in edit or insert afterwards is cancelled,
// also when the show fails (no half-made row is left in the caller's query).
void MostraEntrada(TForm& tela, TQuery* tabela, const std::function<void()>& entra);
// The close question over pending changes (`pergunta`, Yes/No/Cancel): Yes
// saves with `grava` (its error keeps the screen open), No drops the cache
// with `cancela`, Cancel refuses the close. Text still in the focused edit
// reaches its field first (`executaOnExit`), so it counts as a change.
void PerguntaAoFechar(TQuery* tabela, bool semDireitoDeAlterar, const std::string& pergunta,
                      const std::function<void()>& executaOnExit, const std::function<void()>& grava,
                      const std::function<void()>& cancela, TCloseAction& Action);
// A field name as a quoted identifier: "NOME", inner quotes doubled.
std::string NomeEntreAspas(std::string_view campo);

class TF_DetailGrid2 : public TF_Global_Form, public Ui::TF_DetailGrid2 {
    Q_DECLARE_TR_FUNCTIONS(TF_DetailGrid2)

public:
    explicit TF_DetailGrid2(TComponent* owner);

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
    void ExcluiRegistro(TQuery& MTable);

    // ---- operations -----------------------------------------------------------------
    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    // Runs the exit handler of the focused data-aware edit once, after its
    // text went into the field.
    void ExecutaOnExit();

    // ---- handlers (descendants that replace one call it first) -----------------------
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyPress(TObject* Sender, TKeyChar& Key);
    void B_NovoClick(TObject* Sender);
    void B_GravaClick(TObject* Sender);
    void B_SairClick(TObject* Sender);
    void Novo1Click(TObject* Sender);
    void Grava1Click(TObject* Sender);
    void Sair1Click(TObject* Sender);

    // Entries of the view-only table in use (0: nothing parked).
    int ParkedCount() const { return SavedObjectsCount; }

private:
    void LeDireitosDaTela();

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    std::string LogZanto;
    TComponentRef<TWinControl> CurrentComponent;
};

} // namespace zanto::shell
