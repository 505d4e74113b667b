// The instruction screen's detail: complement, date and observation of the
// current entry of its list ("Detalhes Instrução"). The date is the
// server's; OK checks a date or number complement.
#pragma once

#include "platform/db/data_source.h"
#include "shell/C_Filter.h"

#include "ui_U_Instrucao_Titulo_Detalhe.h"

#include <string>
#include <string_view>

namespace zanto::settlement {

// Complement, date and observation of the list's current entry.
class TF_Instrucao_Titulo_Detalhe : public shell::TFilter, public Ui::TF_Instrucao_Titulo_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Instrucao_Titulo_Detalhe)

public:
    explicit TF_Instrucao_Titulo_Detalhe(TComponent* owner);

    // The list whose current entry the dialog edits.
    void Liga(TDataSet& instrucao) { DS_Instrucao.SetDataSet(&instrucao); }

    TDataSource DS_Instrucao{nullptr, "DS_Instrucao"};
    // The instruction's complement type, read again at OK.
    std::string tipo_complemento;
    // The complement edit open to typing (white) or locked (menu colour).
    void AbreComplemento(bool aberto, std::string_view tipo);

    void FormShow(TObject* Sender) override;
    void B_OKClick(TObject* Sender) override;
};

} // namespace zanto::settlement
