// A small record screen for the declared tables: a bank account with its
// bank (lookup, description), its correspondent account (description with
// an inactive message) and a grid of banks whose columns are declared.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "shell/C_Declarado.h"

#include "ui_T_Declarado.h"

#include <QCoreApplication>

namespace zanto::shell {

class TF_Declarado : public TForm, public Ui::TF_Declarado {
    Q_DECLARE_TR_FUNCTIONS(TF_Declarado)

public:
    explicit TF_Declarado(TComponent* owner);

    TQuery Q_Conta{"Data_Base", "Q_Conta"};
    TDataSource DS_Conta{&Q_Conta, "DS_Conta"};
    TQuery Q_Bancos{"Data_Base", "Q_Bancos"};
    TDataSource DS_Bancos{&Q_Bancos, "DS_Bancos"};

    // The declaration; a test changes it before Declara().
    TDeclaracao declaracao;
    // What the steps saw.
    bool recusa = false;
    int saidasBanco = 0;
};

} // namespace zanto::shell
