// TF_DetailGrid2: the first family's base record screen. The entry protocol,
// the view-only lock and the handlers are the record core's
// (shell/C_RecordCore.h); this family lets a descendant replace Novo and
// Grava, and its questions are not translated.
#pragma once

#include "shell/C_Global_Form.h"
#include "shell/C_RecordCore.h"

#include "ui_C_DetailGrid2.h"

namespace zanto::shell {

class TF_DetailGrid2 : public TF_Global_Form, public TRecordCore, public Ui::TF_DetailGrid2 {
    Q_DECLARE_TR_FUNCTIONS(TF_DetailGrid2)

public:
    explicit TF_DetailGrid2(TComponent* owner);

    using TRecordCore::B_SairClick;

    void ExcluiRegistro(TQuery& MTable);

protected:
    std::string PerguntaGravar() const override;
};

} // namespace zanto::shell
