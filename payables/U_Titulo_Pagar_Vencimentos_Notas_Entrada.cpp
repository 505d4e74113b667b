/*
 * Lists the payable titles of one purchase invoice in a read-only grid.
 * MostraVencimentosNotaEntrada creates the global form through the application and sets
 * pb_Sequencial_Nota_Entrada before the modal show. FormShow then reopens the query, and the
 * BeforeOpen hook copies that key into the SEQUENCIAL_NOTA_ENTRADA parameter, so the key must be
 * set before the show. A guard frees and nils the global when the function leaves.
 */
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"

namespace zanto::payables {

ZANTO_SCREEN(TF_Titulo_Pagar_Vencimentos_Notas_Entrada, "U_Titulo_Pagar_Vencimentos_Notas_Entrada");

FormVar<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> F_Titulo_Pagar_Vencimentos_Notas_Entrada;

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent* owner)
    : shell::TF_Single_Form5(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this);
    BindData("U_Titulo_Pagar_Vencimentos_Notas_Entrada", Q_VencimentosNotaEntrada, DS_VencimentosNotaEntrada);
    DBGrid1->SetReadOnly(true);
    // The hook reads the field at each open, not at construction, so a key set after the
    // constructor still reaches the query.
    Q_VencimentosNotaEntrada.BeforeOpen = [this](TDataSet&) {
        Q_VencimentosNotaEntrada.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(pb_Sequencial_Nota_Entrada);
    };
    // Each grid column is declared as field, translatable title and width, plus a display format
    // for the dates and money columns.
    shell::Declara(*this, {.grades = {{"DBGrid1",
                                       {{"ORIGEM", QT_TR_NOOP("Origem"), 120},
                                        {"SEQUENCIAL_TITULO_PAGAR", QT_TR_NOOP("Chave"), 60},
                                        {"CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 55},
                                        {"NUMERO_TITULO", QT_TR_NOOP("Número Título"), 110},
                                        {"DATA_EMISSAO", QT_TR_NOOP("Emissão"), 80, "dd/mm/yyyy"},
                                        {"DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80, "dd/mm/yyyy"},
                                        {"VALOR", QT_TR_NOOP("Valor"), 90, ",0.00"},
                                        {"VALOR_ABERTO", QT_TR_NOOP("Aberto"), 90, ",0.00"},
                                        {"VALOR_LIQUIDADO", QT_TR_NOOP("Liquidado"), 90, ",0.00"}}}}});
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(TObject* Sender) {
    shell::TF_Single_Form5::FormShow(Sender);
    // Close before Open forces a fresh read even if the query was already open, so the current key
    // goes through BeforeOpen again.
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.Open();
}

void MostraVencimentosNotaEntrada(int notaEntrada) {
    // A key below 1 returns before any form is created, so the guard below never runs on an empty
    // global.
    if (notaEntrada < 1) return;
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Pagar_Vencimentos_Notas_Entrada); }
    } libera;
    CreateForm(Application(), F_Titulo_Pagar_Vencimentos_Notas_Entrada);
    F_Titulo_Pagar_Vencimentos_Notas_Entrada->pb_Sequencial_Nota_Entrada = notaEntrada;
    F_Titulo_Pagar_Vencimentos_Notas_Entrada->ShowModal();
}

} // namespace zanto::payables
