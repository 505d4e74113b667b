// "Titulo Pagar Detalhe Anexos Nota Entrada": read-only, every attachment of
// a purchase invoice and of the payable titles that belong to it (those of
// its due-date rows, or, without them, those that carry its key; and those
// paying a livestock settlement of it); a click on a file opens it.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Form.h"

#include "ui_U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

namespace zanto::payables {

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public shell::TF_Single_Form,
                                                    public Ui::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada)

public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent* owner);

    TQuery Q_NotaEntradaAnexos{"Data_Base", "Q_NotaEntradaAnexos"};
    TDataSource DS_NotaEntradaAnexos{&Q_NotaEntradaAnexos, "DS_NotaEntradaAnexos"};

    // The current row's file, read from the table its TIPO names.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject* Sender);
};

// The record screen's " &Anexos" for the invoice `notaEntrada`: with
// attachments the screen (no owner, in its global) shown modally, without
// them kNotaSemAnexos; released on every path.
void MostraAnexosNotaEntrada(const Variant& notaEntrada);

extern FormVar<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada;

} // namespace zanto::payables
