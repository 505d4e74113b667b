// TF_DetailGrid5: the second family's base record screen (attachments,
// follow-up notes). The protocol is the record core's (C_RecordCore.h), with
// these differences from the first family: Novo and Grava cannot be
// replaced; the delete entry can skip its question; the two questions are
// translated; a grid's title click sorts its query by that column (no
// toggle); the border is single; at creation the focused control becomes
// FirstTabField.
#pragma once

#include "shell/C_Global_Form5.h"
#include "shell/C_RecordCore.h"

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

class TF_DetailGrid5 : public TF_Global_Form5, public TRecordCore, public Ui::TF_DetailGrid5 {
    Q_DECLARE_TR_FUNCTIONS(TF_DetailGrid5)

public:
    explicit TF_DetailGrid5(TComponent* owner);

    // With Pergunta, asks IDS_0; without, takes Retorno as the answer. Only
    // Yes (mrYes, 6) deletes.
    void ExcluiRegistro(TQuery& MTable, bool Pergunta, int Retorno);

    // ---- operations (not replaceable in this family) --------------------------------
    void Novo() final { TRecordCore::Novo(); }
    void Grava() final { TRecordCore::Grava(); }
    void Altera() final { TRecordCore::Altera(); }
    void Cancela() final { TRecordCore::Cancela(); }

    // The two questions, in the screen's language.
    static std::string IDS_0();
    static std::string IDS_1();

    void FormCreate(TObject* Sender) override;
    // Title click of a descendant's grid: sorts the grid's query by the column.
    void CliqueTitulo(TColumn* Column);

protected:
    std::string PerguntaGravar() const override { return IDS_1(); }
};

} // namespace zanto::shell
