// TF_AnexosContrato: adds or changes one attachment of the contract on
// TF_Contrato_Detalhe, in that screen's attachment list. A new attachment is
// stored by its own insert (the file as a blob) on every way out that saves:
// "&Grava", "Novo" (button and menu item) and Yes to the close question; the
// list's cached insert never runs, as it would store no bytes. A change
// touches only the remark.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/dialogs.h"
#include "shell/C_DetailGrid5.h"

#include "ui_U_AnexosContrato.h"

#include <string>

namespace zanto::contracts {

class TF_AnexosContrato : public shell::TF_DetailGrid5, public Ui::TF_AnexosContrato {
    Q_DECLARE_TR_FUNCTIONS(TF_AnexosContrato)

public:
    explicit TF_AnexosContrato(TComponent* owner);

    // Bound to the record screen's attachment list.
    TDataSource DS_Anexos{nullptr, "DS_Anexos"};
    // Its own insert (SQL_InsereAnexo), the file as a blob parameter.
    TQuery Q_Anexo{"Data_Base", "Q_Anexo"};
    TOpenDialog OpenDLG{nullptr};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_BuscarArquivoClick(TObject* Sender);
    void B_GravaClick(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // The dialog's save: a change through the base frame; a new row checked
    // (a file chosen), stored by the own insert and cancelled in the list.
    void GravaAnexo();
};

extern FormVar<TF_AnexosContrato> F_AnexosContrato;

inline constexpr const char* kMsgInformeArquivo = "Atenção! Informe o Nome Arquivo. Por favor verifique! ";

} // namespace zanto::contracts
