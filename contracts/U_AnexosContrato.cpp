/*
 * Edits one attachment row of the contract screen's Q_Anexos. For a new row, B_BuscarArquivo,
 * enabled only while inserting, keeps a chosen regular file in the dialog and its path in
 * NOME_ARQUIVO. GravaAnexo, reached from Grava, Novo and the close question, reads the file, runs
 * Q_Anexo's insert with the bytes and cancels the list row. A stored row goes through the base
 * save.
 */
#include "contracts/U_AnexosContrato.h"

#include "contracts/U_Contrato_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/screen.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zanto::contracts {

using namespace shell;

ZANTO_SCREEN(TF_AnexosContrato, "U_AnexosContrato");

FormVar<TF_AnexosContrato> F_AnexosContrato;

TF_AnexosContrato::TF_AnexosContrato(TComponent* owner) : TF_DetailGrid5(owner) {
    InheritUi<Ui::TF_AnexosContrato>(this);
    BindData("U_AnexosContrato", DS_Anexos);
    DBMObservacao->SetMaxLength(512);
    B_BuscarArquivo->OnClick = Handler(&TF_AnexosContrato::B_BuscarArquivoClick);
}

void TF_AnexosContrato::FormCreate(TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Without the contract screen the dialog stays unbound and MainTable is not set here.
    if (F_Contrato_Detalhe) {
        DS_Anexos.SetDataSet(&F_Contrato_Detalhe->Q_Anexos);
        MainTable = &F_Contrato_Detalhe->Q_Anexos;
    }
    FirstTabField = DBMObservacao;
}

void TF_AnexosContrato::FormShow(TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    B_BuscarArquivo->SetEnabled(MainTable && MainTable->State() == dsInsert);
}

void TF_AnexosContrato::B_BuscarArquivoClick(TObject*) {
    OpenDLG.FileName.clear();
    if (!OpenDLG.Execute()) return;
    // A directory or vanished path clears the choice, so GravaAnexo then asks for a file.
    if (!std::filesystem::is_regular_file(OpenDLG.FileName)) {
        OpenDLG.FileName.clear();
        return;
    }
    MainTable->FieldByName("NOME_ARQUIVO").SetValue(Variant(OpenDLG.FileName));
}

void TF_AnexosContrato::B_GravaClick(TObject*) {
    GravaAnexo();
    Close();
}

void TF_AnexosContrato::B_NovoClick(TObject* Sender) {
    GravaAnexo();
    Novo();
    // Rerunning the show handler enables the file button again for the new inserting row.
    if (OnShow) OnShow(Sender);
}

void TF_AnexosContrato::FormClose(TObject*, TCloseAction& Action) {
    PerguntaAoFechar(
        MainTable, NO_Update, PerguntaGravar(), [this] { EscreveTextoPendente(); }, [this] { GravaAnexo(); },
        [this] { Cancela(); }, Action);
}

void TF_AnexosContrato::GravaAnexo() {
    // A null MainTable and a stored row both go to the base save.
    if (!MainTable || MainTable->State() != dsInsert) {
        Grava();
        return;
    }
    RecusaGravacaoSemDireito();
    ExecutaOnExit();
    // The path is read from the dialog, not from the row's field.
    const std::string caminho = OpenDLG.FileName;
    if (caminho.empty()) {
        MessageDlg(kMsgInformeArquivo, MsgDlgType::Error, mbOK);
        Abort();
    }
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw Exception("Não foi possível ler o arquivo " + caminho);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked after the read, so a failing read stops the save instead of storing part of the
    // file.
    if (in.bad()) throw Exception("Não foi possível ler o arquivo " + caminho);

    TDataSet& linha = *MainTable;
    Q_Anexo.SQL.SetText(Sql("SQL_InsereAnexo"));
    Q_Anexo.ParamByName("ID_ANEXO").SetDataType(ftFloat);
    Q_Anexo.ParamByName("ID_CONTRATO").SetDataType(ftFloat);
    Q_Anexo.ParamByName("NOME_ARQUIVO").SetDataType(ftString);
    Q_Anexo.ParamByName("OBSERVACAO").SetDataType(ftString);
    Q_Anexo.ParamByName("ARQUIVO").SetDataType(ftBlob);
    Q_Anexo.ParamByName("ID_ANEXO").SetValue(linha.FieldByName("ID_ANEXO").Value());
    Q_Anexo.ParamByName("ID_CONTRATO").SetValue(linha.FieldByName("ID_CONTRATO").Value());
    // Only the name, without its folder, is stored; the blob holds the content.
    Q_Anexo.ParamByName("NOME_ARQUIVO").SetValue(Variant(NomeSemPasta(caminho)));
    Q_Anexo.ParamByName("OBSERVACAO").SetValue(Variant(DBMObservacao->Text()));
    Q_Anexo.ParamByName("ARQUIVO").SetAsBlob(std::move(bytes));
    // The row is stored first: a failed insert keeps the dialog and the
    // clerk's entry.
    Q_Anexo.ExecSQL();
    // Cancelled, not posted: the attachment already exists through Q_Anexo.
    linha.Cancel();
    // A next "Novo" row asks for its own file.
    OpenDLG.FileName.clear();
}

} // namespace zanto::contracts
