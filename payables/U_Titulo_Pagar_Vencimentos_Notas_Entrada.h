// "Vencimentos da Nota de Entrada": every payable title that settles one
// purchase invoice, read-only, with what each has open and paid: the titles
// that point at the invoice and no due-date row names, and the titles its
// due-date rows name, each once.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Form5.h"

#include "ui_U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

namespace zanto::payables {

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public shell::TF_Single_Form5,
                                                  public Ui::TF_Titulo_Pagar_Vencimentos_Notas_Entrada {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Vencimentos_Notas_Entrada)

public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent* owner);

    // The invoice (SEQUENCIAL_NOTA_ENTRADA) whose titles are listed.
    int pb_Sequencial_Nota_Entrada = 0;

    TQuery Q_VencimentosNotaEntrada{"Data_Base", "Q_VencimentosNotaEntrada"};
    TDataSource DS_VencimentosNotaEntrada{&Q_VencimentosNotaEntrada, "DS_VencimentosNotaEntrada"};

    void FormShow(TObject* Sender) override;
};

// The record screen's "&Vencimentos": the titles of invoice `notaEntrada`
// (a key of 1 or more; nothing otherwise) on a screen made through the
// application, shown modally and released, also on error.
void MostraVencimentosNotaEntrada(int notaEntrada);

extern FormVar<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> F_Titulo_Pagar_Vencimentos_Notas_Entrada;

} // namespace zanto::payables
