// TF_DetailGrid5: the second family's base record screen (attachments,
// follow-up notes). The protocol is the first family's (C_DetailGrid2.h),
// with these differences: Novo and Grava cannot be replaced; the delete entry
// can skip its question; New and Save post the text still being typed first
// (ExecutaOnExit) and leave any control, not only a data-aware edit; the two
// questions are translated;
// a grid's title click sorts its query by that column (no toggle); the border
// is single.
#pragma once

#include "shell/C_DetailGrid2.h"
#include "shell/C_Global_Form5.h"

#include "ui_C_DetailGrid5.h"

#include <string>
#include <string_view>

namespace zanto {
class TColumn;
}

namespace zanto::shell {

// The SQL text sorted by a column without toggle: the lines from the last
// one holding "/* Clausula ORDER BY */" on are cut (without such a line a
// line "/* Clausula WHERE */" is added), then the marker line and
// "ORDER BY" + the quoted field name follow. Lines end with a line break.
std::string SqlOrdenadoPorColuna(std::string_view sql, std::string_view campo);

class TF_DetailGrid5 : public TF_Global_Form5, public Ui::TF_DetailGrid5 {
    Q_DECLARE_TR_FUNCTIONS(TF_DetailGrid5)

public:
    explicit TF_DetailGrid5(TComponent* owner);

    TQuery* MainTable = nullptr;
    TComponentRef<TWinControl> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    int ButtonResult = 0;

    // ---- entries --------------------------------------------------------------------
    void NovoRegistro(TQuery& MTable);
    void AlteraRegistro(TQuery& MTable);
    // With Pergunta, asks IDS_0; without, takes Retorno as the answer. Only
    // Yes (mrYes, 6) deletes.
    void ExcluiRegistro(TQuery& MTable, bool Pergunta, int Retorno);

    // ---- operations (not replaceable in this family) --------------------------------
    void Novo();
    void Grava();
    void Altera();
    void Cancela();
    // Posts the focused control's text (leaving it), runs the focused
    // data-aware edit's exit handler once, and gives the focus back.
    void ExecutaOnExit();

    // The two questions, in the screen's language.
    static std::string IDS_0();
    static std::string IDS_1();

    // ---- handlers -------------------------------------------------------------------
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
    // Title click of a descendant's grid: sorts the grid's query by the column.
    void CliqueTitulo(TColumn* Column);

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
