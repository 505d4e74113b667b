/*
 * Edits one attachment row of the record screen's attachment query and stores the chosen file's
 * bytes apart from that row. B_AnexoClick keeps the full path in arquivoAnexado and writes only
 * the file name into NOME_ARQUIVO. FormCreate hooks OnCommit so that a commit of kind 0 runs
 * GravaConteudo, which checks the row and then writes the content through GravaConteudoAnexo. The
 * free functions serve callers that run without the screen. They take their statements from the
 * unit's .sql through SqlDosAnexos, prepare the list query and its update object, check a row, and
 * read a stored file back for opening.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/ui/screen.h"
#include "shell/U_ArquivoAnexo.h"
#include "shell/U_FuncoesGerais.h"

#include <fstream>
#include <iterator>

namespace zanto::payables {

ZANTO_SCREEN(TF_Titulo_Pagar_Detalhe_Anexos, "U_Titulo_Pagar_Detalhe_Anexos");

FormVar<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;

namespace {

// Returns the text after the last '/' or '\\', so "C:\\docs\\nf.pdf" gives "nf.pdf". A path with
// no separator comes back whole, and a path ending in a separator gives an empty name.
std::string NomeDoArquivoAnexo(const std::string& caminho) {
    const auto p = caminho.find_last_of("/\\");
    return p == std::string::npos ? caminho : caminho.substr(p + 1);
}

// A statement of this unit's .sql, for the routines that run without the screen.
std::string SqlDosAnexos(std::string_view nome) {
    // A function-local static, so it is loaded on the first call and shared by every later call.
    static const ScreenStatements comandos = LoadScreenStatements("U_Titulo_Pagar_Detalhe_Anexos");
    const ScreenStatement* s = comandos.Find(nome);
    // An unknown statement name raises here instead of running an empty SQL text.
    if (!s) throw Exception("U_Titulo_Pagar_Detalhe_Anexos.sql has no statement " + std::string(nome));
    return s->text;
}

std::string LeArquivoAnexo(const std::string& caminho) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw Exception("Não foi possível ler o arquivo " + caminho);
    // Reads the whole file into memory; an empty file gives an empty string.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Exception("Não foi possível ler o arquivo " + caminho);
    return bytes;
}

} // namespace

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TComponent* owner)
    : shell::TF_DetailGrid5(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Detalhe_Anexos>(this);
    BindData("U_Titulo_Pagar_Detalhe_Anexos", DS_TituloPagarAnexos);
    // With the filter "*.*", a file of any type can be chosen.
    OpenDialogAnexo.Filter = "*.*";
    edtDescricao->SetMaxLength(250);
    B_Anexo->OnClick = Handler(&TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick);
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormCreate(TObject* Sender) {
    shell::TF_DetailGrid5::FormCreate(Sender);
    // Only a commit of kind 0 checks the row and writes the content; other kinds leave
    // arquivoAnexado as it is.
    OnCommit = [this](int tipo) {
        if (tipo == 0) GravaConteudo();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(TObject* Sender) {
    // The data source is re-pointed on every show because MainTable belongs to the record screen.
    DS_TituloPagarAnexos.SetDataSet(MainTable);
    // Cleared so a file chosen during an earlier showing is not written into this row.
    arquivoAnexado.clear();
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    shell::TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(TObject* Sender) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    shell::TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(TObject*) {
    // Cleared so the dialog does not start at the previous choice; a cancelled dialog changes
    // neither the path nor the row.
    OpenDialogAnexo.FileName.clear();
    if (!OpenDialogAnexo.Execute()) return;
    arquivoAnexado = OpenDialogAnexo.FileName;
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
    if (MainTable) {
        // A row in browse state is put into edit so the name can be set; a row already inserting
        // or editing stays as it is.
        if (MainTable->State() == dsBrowse) MainTable->Edit();
        MainTable->FieldByName("NOME_ARQUIVO").SetValue(Variant(NomeDoArquivoAnexo(arquivoAnexado)));
    }
}

void TF_Titulo_Pagar_Detalhe_Anexos::GravaConteudo() {
    if (!MainTable) return;
    // Raises EAbort when the name or description is missing, before any content is written.
    ConfereAnexoTituloPagar(*MainTable);
    // A description-only change has no path, so the stored content stays untouched.
    if (arquivoAnexado.empty()) return;
    // Read at the save: a file gone since the choice fails it, row and all.
    GravaConteudoAnexo(MainTable->FieldByName("ID_TITULO_PAGAR_ANEXOS").Value(), arquivoAnexado);
    // Cleared only after the write succeeds; if the write raises, the path is kept for the next
    // save.
    arquivoAnexado.clear();
}

// `id` is the row's ID_TITULO_PAGAR_ANEXOS, which the AfterInsert of PreparaAnexosTituloPagar
// fills from the sequence before the first post.
void GravaConteudoAnexo(const Variant& id, const std::string& caminho) {
    TQuery q("Data_Base");
    q.SQL.SetText(SqlDosAnexos("SQL_GravaArquivo"));
    q.ParamByName("ARQUIVO").SetDataType(ftBlob);
    // The file is read before ExecSQL, so an unreadable file raises and the statement never runs.
    q.ParamByName("ARQUIVO").SetAsBlob(LeArquivoAnexo(caminho));
    q.ParamByName("ID_TITULO_PAGAR_ANEXOS").SetValue(id);
    q.ExecSQL();
}

void ConfereAnexoTituloPagar(TDataSet& anexo) {
    // The checks run in order, so a row missing both the file and the description reports only the
    // file.
    for (auto [coluna, mensagem] :
         {std::pair{"NOME_ARQUIVO", kAnexeUmArquivo}, std::pair{"DESCRICAO", kInformeDescricaoArquivo}})
        if (anexo.FieldByName(coluna).AsString().empty()) {
            MessageDlg(mensagem, MsgDlgType::Error, mbOK);
            throw EAbort();
        }
}

void PreparaAnexosTituloPagar(TQuery& q, TUpdateSQL& upd, std::function<Variant()> titulo) {
    q.SQL.SetText(SqlDosAnexos("SQL_AnexosDoTitulo"));
    upd.InsertSQL.SetText(SqlDosAnexos("SQL_AnexoInsere"));
    upd.ModifySQL.SetText(SqlDosAnexos("SQL_AnexoAltera"));
    upd.DeleteSQL.SetText(SqlDosAnexos("SQL_AnexoExclui"));
    // The query holds its row changes and applies them through the three statements of `upd`.
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    // `titulo` is moved into the handler and called on each insert, so a new row takes the title
    // current at that moment.
    q.AfterInsert = [titulo = std::move(titulo)](TDataSet& ds) {
        ds.FieldByName("ID_TITULO_PAGAR_ANEXOS")
            .SetValue(shell::ProximoSequencial("ZANTO_FIN.SQ_TITULO_PAGAR_ANEXOS"));
        ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo());
    };
}

void AbreAnexoTituloPagar(const Variant& id) {
    TQuery q("Data_Base");
    q.SQL.SetText(SqlDosAnexos("SQL_LeArquivo"));
    q.ParamByName("ID_TITULO_PAGAR_ANEXOS").SetValue(id);
    q.Open();
    // An unknown id opens nothing and shows no message.
    if (q.IsEmpty()) return;
    // ARQUIVO's blob bytes are handed over as a string.
    shell::AbreAnexo(q.FieldByName("NOME_ARQUIVO").AsString(), q.FieldByName("ARQUIVO").AsString());
}

} // namespace zanto::payables
