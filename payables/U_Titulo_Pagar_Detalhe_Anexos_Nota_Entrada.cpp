/*
 * Shows a read-only list of the attachments of a purchase invoice. MostraAnexosNotaEntrada creates
 * the screen into its global, opens Q_NotaEntradaAnexos for the invoice key, and shows the screen
 * modally only when rows come back. A local guard frees the global on every return or exception.
 * The constructor fixes the three grid columns. A click on a NOME_ARQUIVO cell is dispatched to
 * the start-click handler, which uses the row's TIPO and ID_ANEXO to pick a statement and fetch
 * the file for the shell to open.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "platform/core/dialogs.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/screen.h"
#include "shell/U_ArquivoAnexo.h"

namespace zanto::payables {

ZANTO_SCREEN(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, "U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");

FormVar<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada;

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent* owner)
    : shell::TF_Single_Form(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(this);
    BindData("U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", Q_NotaEntradaAnexos, DS_NotaEntradaAnexos);
    B_Sair->SetHint(tr("Sair da Tela").toStdString());
    cxGridAnexosDBTV->AddColumn("ORIGEM", QT_TR_NOOP("Origem"), 160);
    cxGridAnexosDBTV->AddColumn("DESCRICAO", QT_TR_NOOP("Descrição"), 300);
    cxGridAnexosDBTV->AddColumn("NOME_ARQUIVO", QT_TR_NOOP("Arquivo"), 220);
    // No cell can be edited; the grid only lists the attachments and opens them.
    cxGridAnexosDBTV->SetEditing(false);
    QObject::connect(
        &cxGridAnexosDBTV->Table(), &QTableView::clicked, cxGridAnexosDBTV, [this](const QModelIndex& i) {
            // Clicks on the other columns do nothing.
            if (cxGridAnexosDBTV->TableFieldName(i.column()) == "NOME_ARQUIVO")
                Dispatch(cxGridAnexosDBTV,
                         [this] { cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(cxGridAnexosDBTV); });
        });
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject*) {
    // A closed or empty query opens nothing.
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty()) return;
    TQuery q("Data_Base");
    // TIPO "N" reads through SQL_ArquivoDaNota; every other value, including an empty one, reads
    // through SQL_ArquivoDoTitulo.
    q.SQL.SetText(Sql(Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() == "N" ? "SQL_ArquivoDaNota"
                                                                                : "SQL_ArquivoDoTitulo"));
    q.ParamByName("ID_ANEXO").SetValue(Q_NotaEntradaAnexos.FieldByName("ID_ANEXO").Value());
    q.Open();
    // If the attachment is no longer found, nothing is opened.
    if (q.IsEmpty()) return;
    shell::AbreAnexo(q.FieldByName("NOME_ARQUIVO").AsString(), q.FieldByName("ARQUIVO").AsString());
}

void MostraAnexosNotaEntrada(const Variant& notaEntrada) {
    // Its destructor runs on the early return, after ShowModal, and when an exception leaves the
    // function.
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada); }
    } libera;
    CreateForm(nullptr, F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada);
    TQuery& q = F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada->Q_NotaEntradaAnexos;
    // The query is closed first so the new parameter takes effect when it is opened again.
    q.Close();
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(notaEntrada);
    q.Open();
    if (q.IsEmpty()) {
        // The form is freed by the guard without ever being shown.
        MessageDlg(kNotaSemAnexos, MsgDlgType::Warning, mbOK);
        return;
    }
    F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada->ShowModal();
}

} // namespace zanto::payables
