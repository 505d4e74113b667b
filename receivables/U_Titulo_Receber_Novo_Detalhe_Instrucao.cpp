/*
 * Edits one collection instruction of a receivable title on a detail-grid form bound to
 * DSQ_Instrucao_Titulo. The constructor wires the form's UI, data binding, memo limit, exit
 * handler and instruction search. FormShow decides which fields may be typed in, based on whether
 * the instruction is new and on the title screen's state. Leaving DBEdit1 validates the chosen
 * instruction code and then fills the complement and the description from it.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/titulo_receber_regras.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::receivables {

ZANTO_SCREEN(TF_Titulo_Receber_Novo_Detalhe_Instrucao, "U_Titulo_Receber_Novo_Detalhe_Instrucao");

FormVar<TF_Titulo_Receber_Novo_Detalhe_Instrucao> F_Titulo_Receber_Novo_Detalhe_Instrucao;

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(TComponent* owner)
    : shell::TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this);
    BindData("U_Titulo_Receber_Novo_Detalhe_Instrucao", DSQ_Instrucao_Titulo);
    // The memo accepts at most 1024 characters.
    DBMemo1->SetMaxLength(1024);
    DBEdit1->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit);
    shell::Declara(*this, {.fonte = &DSQ_Instrucao_Titulo,
                           .pesquisas = {{.botao = "b_instrucao",
                                          .coluna = "CODIGO_INSTRUCAO_COBRANCA",
                                          .sql = "SQL_PesquisaInstrucao",
                                          .colunaResultado = 2}}});
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormCreate(TObject* Sender) {
    shell::TF_DetailGrid2::FormCreate(Sender);
    // Assigned after the base class's FormCreate has run.
    FirstTabField = DBEdit_Data;
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(TObject* Sender) {
    shell::TF_DetailGrid2::FormShow(Sender);
    // A change edits the observation alone.
    const bool nova = MainTable && MainTable->State() == dsInsert;
    for (const char* c : {"DATA", "CODIGO_INSTRUCAO_COBRANCA", "COMPLEMENTO", "DESCRICAO"})
        shell::AbreCampo(*this, &DSQ_Instrucao_Titulo, c, nova);
    DBText_Descricao->SetReadOnly(true);
    // When the title screen exists and the title is being inserted, a new instruction gets the
    // server's date with its time cut off. DATA is locked whenever the title is in insert or edit,
    // which overrides the line above. For example, a new instruction on a title being inserted
    // gets a filled, locked date.
    if (F_Titulo_Receber_Novo) {
        const TDataSetState titulo = F_Titulo_Receber_Novo->Q_Titulo_Receber.State();
        if (titulo == dsInsert && nova)
            MainTable->FieldByName("DATA").SetValue(DateOf(shell::DataHoraServidor()));
        if (titulo == dsInsert || titulo == dsEdit)
            shell::AbreCampo(*this, &DSQ_Instrucao_Titulo, "DATA", false);
    }
    // Focus moves only to a field that can take it and can be typed in, so an existing instruction
    // with a read-only field keeps the current focus.
    if (DBEdit1->CanFocus() && !DBEdit1->ReadOnly()) DBEdit1->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(TObject* Sender) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    shell::TF_DetailGrid2::B_NovoClick(Sender);
}

// A new instruction goes after the others.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() { MainTable->Append(); }

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(TObject*) {
    // Outside insert or edit nothing is changed, so merely browsing past the field alters no
    // record.
    if (!MainTable || (MainTable->State() != dsInsert && MainTable->State() != dsEdit)) return;
    TDataSet& row = *MainTable;
    // An empty code also empties the complement, so no complement is left without an instruction.
    if (row.FieldByName("CODIGO_INSTRUCAO_COBRANCA").IsNull()) {
        row.FieldByName("COMPLEMENTO").Clear();
        return;
    }
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Instrucao"));
    q.ParamByName("CODIGO").SetValue(row.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
    q.Open();
    // For an unknown code the user sees the error and focus returns to the field. The silent
    // EAbort then stops the handler before any field is filled.
    if (q.IsEmpty()) {
        MessageDlg(kInstrucaoInvalida, MsgDlgType::Error, mbOK);
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        throw EAbort();
    }
    // A zero PERMISSAO shows a message built from the database user and the instruction's
    // description, then stops the handler.
    if (q.FieldByName("PERMISSAO").AsInteger() == 0) {
        MessageDlg(MensagemPermissaoInstrucao(shell::UsuarioBanco(), q.FieldByName("DESCRICAO").AsString()),
                   MsgDlgType::Information, mbOK);
        throw EAbort();
    }
    // The mask, the default value and the open and read-only flags all come from the instruction's
    // TEM_COMPLEMENTO and TIPO_COMPLEMENTO.
    const EstadoComplemento e = ComplementoDaInstrucao(q.FieldByName("TEM_COMPLEMENTO").AsInteger(),
                                                       q.FieldByName("TIPO_COMPLEMENTO").AsString());
    // The date's picture stands as the hint; the save checks the date.
    DBEdit_Complemento->setPlaceholderText(e.mascara.empty() ? QString() : QStringLiteral("dd/mm/aaaa"));
    DBEdit_Complemento->setProperty("editMask", QString::fromStdString(e.mascara));
    // Without a default value, the complement already in the row is kept.
    if (e.valor) row.FieldByName("COMPLEMENTO").SetValue(*e.valor);
    // The field can be edited only when the complement is both open and not read-only. The
    // control, however, is enabled whenever it is open, so a read-only complement stays visible
    // but cannot be typed in.
    shell::AbreCampo(*this, &DSQ_Instrucao_Titulo, "COMPLEMENTO", e.aberto && !e.somenteLeitura);
    DBEdit_Complemento->SetEnabled(e.aberto);
    row.FieldByName("DESCRICAO").SetValue(q.FieldByName("DESCRICAO").Value());
}

} // namespace zanto::receivables
