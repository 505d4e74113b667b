/*
 * Maintains the occurrence entries of a payable title. A detail screen lets the user pick an
 * occurrence type and type its complement. Free functions let the record screen prepare the
 * occurrence dataset, validate a row and check a deletion. Leaving the type editor reads the
 * type's settings and applies the rules SaidaDoTipoOcorrencia returns (refusal, enabling, colour,
 * mask, text) to the complement editor. Edits there flow back into COMPLEMENTO. Grava writes
 * pending text and runs ConfereOcorrenciaTituloPagar before the base save. Inserts are stamped and
 * deletions are checked through handlers installed by PreparaOcorrenciasTituloPagar.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/titulo_pagar_periferia_regras.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/ui/mascara.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include <cmath>

namespace zanto::payables {

ZANTO_SCREEN(TF_Titulo_Pagar_Detalhe_Ocorrencia, "U_Titulo_Pagar_Detalhe_Ocorrencia");

FormVar<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;

namespace {

// The statements file is loaded once, through a function-local static. An unknown name throws with
// that name in the message.
std::string SqlDasOcorrencias(std::string_view nome) {
    static const ScreenStatements comandos = LoadScreenStatements("U_Titulo_Pagar_Detalhe_Ocorrencia");
    const ScreenStatement* s = comandos.Find(nome);
    if (!s) throw Exception("U_Titulo_Pagar_Detalhe_Ocorrencia.sql has no statement " + std::string(nome));
    return s->text;
}

// A null id or an unknown type gives nullopt. A null TEM_COMPLEMENTO reads as 0.
std::optional<TipoOcorrenciaPagar> LeTipoOcorrencia(const Variant& id) {
    if (id.isNullOrEmpty()) return std::nullopt;
    TQuery q("Data_Base");
    q.SQL.SetText(SqlDasOcorrencias("SQL_TipoOcorrencia"));
    q.ParamByName("ID_OCORRENCIA_PAGAR").SetValue(id);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    TipoOcorrenciaPagar t;
    t.descricao = q.FieldByName("DESCRICAO").AsString();
    t.tipoComplemento = q.FieldByName("TIPO_COMPLEMENTO").AsString();
    t.campoModificacao = q.FieldByName("CAMPO_MODIFICACAO").AsString();
    t.temComplemento =
        q.FieldByName("TEM_COMPLEMENTO").IsNull() ? 0 : q.FieldByName("TEM_COMPLEMENTO").AsInteger();
    t.permissao = q.FieldByName("PERMISSAO_USUARIO").AsInteger();
    return t;
}

// Refocuses the type editor only when the screen exists and can take focus, because the checks
// also run without this screen.
void FocaTipoOcorrencia() {
    auto& d = F_Titulo_Pagar_Detalhe_Ocorrencia;
    if (d && d->DBEdit1->CanFocus()) d->DBEdit1->SetFocus();
}

// Mantem keeps the editor's current colour.
TColor CorDoComplemento(CorComplemento c, TColor atual) {
    switch (c) {
    case CorComplemento::Janela:
        return clWindow;
    case CorComplemento::Botao:
        return clBtnFace;
    case CorComplemento::Menu:
        return clMenu;
    case CorComplemento::Mantem:
        break;
    }
    return atual;
}

// Gathers the row's facts and, for a type flagged to update the title, the date of the title's
// latest updating occurrence. Any message from ConfereOrdemExclusao is shown and the deletion is
// aborted.
void ConfereOrdemAntesDeExcluir(TDataSet& o) {
    OcorrenciaParaExcluir e;
    e.temNotaEntrada = !o.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull();
    e.origem = o.FieldByName("ORIGEM").AsString();
    e.observacao = o.FieldByName("OBSERVACAO").AsString();
    e.dataCriacao = o.FieldByName("DATA_CRIACAO").AsDateTime();
    std::optional<TDateTime> ultima;
    TQuery a("Data_Base");
    a.SQL.SetText(SqlDasOcorrencias("SQL_AtualizaTitulo"));
    a.ParamByName("ID_OCORRENCIA_PAGAR").SetValue(o.FieldByName("ID_OCORRENCIA_PAGAR").Value());
    a.Open();
    // A missing or null flag counts as 0, so the date query is skipped.
    e.atualizaTitulo = a.IsEmpty() || a.Fields(0).IsNull() ? 0 : a.Fields(0).AsInteger();
    if (e.atualizaTitulo == 1) {
        TQuery u("Data_Base");
        u.SQL.SetText(SqlDasOcorrencias("SQL_UltimaQueAtualiza"));
        u.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(o.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        u.Open();
        if (!u.IsEmpty() && !u.Fields(0).IsNull()) ultima = u.Fields(0).AsDateTime();
    }
    if (const auto m = ConfereOrdemExclusao(e, ultima)) {
        MessageDlg(*m, MsgDlgType::Error, mbOK);
        throw EAbort();
    }
}

} // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent* owner)
    : shell::TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Detalhe_Ocorrencia>(this);
    BindData("U_Titulo_Pagar_Detalhe_Ocorrencia", DS_HistoricoOcorrencia);
    DBEdit1->OnExit = Handler(&TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit);
    VelkorMaskEdit1->OnChange = Handler(&TF_Titulo_Pagar_Detalhe_Ocorrencia::VelkorMaskEdit1Change);
    DBText3->setStyleSheet("color: navy;");
    // The observation memo is capped at 1024 characters.
    DBMemo1->SetMaxLength(1024);
    shell::Declara(*this, {.fonte = &DS_HistoricoOcorrencia,
                           .pesquisas = {{.botao = "b_ocorrencia",
                                          .coluna = "ID_OCORRENCIA_PAGAR",
                                          .sql = "SQL_PesquisaOcorrencia",
                                          .colunaResultado = 2,
                                          .palavra = true}}});
}

// Pending editor text is written first so the check sees it. Only rows in insert or edit are
// checked.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::Grava() {
    EscreveTextoPendente();
    if (MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit))
        ConfereOcorrenciaTituloPagar(*MainTable);
    shell::TF_DetailGrid2::Grava();
}

// Rebinds the data source on every show. A row in insert or edit gets today's server date without
// its time part. The date editor is then locked, and the complement mask and text are cleared.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(TObject* Sender) {
    DS_HistoricoOcorrencia.SetDataSet(MainTable);
    FirstTabField = VelkorDBDateTimeEdit1;
    shell::TF_DetailGrid2::FormShow(Sender);
    if (!MainTable) return;
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit)
        MainTable->FieldByName("DATA").SetValue(TDateTime(std::floor(shell::DataHoraServidor().value)));
    VelkorDBDateTimeEdit1->SetEnabled(false);
    mascara_.clear();
    VelkorMaskEdit1->setInputMask(QString());
    VelkorMaskEdit1->SetText("");
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(TObject* Sender) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    shell::TF_DetailGrid2::B_NovoClick(Sender);
}

// Reads the chosen type together with the title's own and bank numbers, when the main screen's
// title is open, and derives the complement editor's state from them.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(TObject*) {
    if (!MainTable) return;
    const auto tipo = LeTipoOcorrencia(MainTable->FieldByName("ID_OCORRENCIA_PAGAR").Value());
    std::string numero, banco;
    if (F_Titulo_Pagar && F_Titulo_Pagar->Q_TituloPagar.Active()) {
        numero = F_Titulo_Pagar->Q_TituloPagar.FieldByName("NUMERO_TITULO").AsString();
        banco = F_Titulo_Pagar->Q_TituloPagar.FieldByName("NUMERO_TITULO_BANCO").AsString();
    }
    const SaidaTipoOcorrencia s = SaidaDoTipoOcorrencia(tipo, numero, banco);
    // A refused type shows the permission message, refocuses the type editor and aborts.
    if (s.recusa) {
        MessageDlg(MensagemOcorrenciaSemPermissao(shell::UsuarioBanco(), s.descricao), MsgDlgType::Error,
                   mbOK);
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        throw EAbort();
    }
    if (s.habilitado) VelkorMaskEdit1->SetEnabled(*s.habilitado);
    VelkorMaskEdit1->SetColor(CorDoComplemento(s.cor, VelkorMaskEdit1->Color()));
    // A date mask sets the Qt input mask, and Nenhuma clears it; any other value leaves the mask
    // unchanged.
    if (s.mascara == MascaraComplemento::Data) {
        mascara_ = kMascaraComplementoData;
        VelkorMaskEdit1->setInputMask(QString::fromStdString(MascaraQt(mascara_).qt));
    } else if (s.mascara == MascaraComplemento::Nenhuma) {
        mascara_.clear();
        VelkorMaskEdit1->setInputMask(QString());
    }
    if (s.texto) VelkorMaskEdit1->SetText(*s.texto);
    // The complement and description are written only outside browse.
    if (s.complemento && MainTable->State() != dsBrowse)
        MainTable->FieldByName("COMPLEMENTO").SetValue(Variant(*s.complemento));
    if (MainTable->State() != dsBrowse)
        MainTable->FieldByName("DESCRICAO_OCORRENCIA").SetValue(Variant(s.descricao));
}

// Typed text goes to COMPLEMENTO, converted by TextoParaGravar when a mask is active.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::VelkorMaskEdit1Change(TObject*) {
    if (!MainTable || MainTable->State() == dsBrowse) return;
    const std::string texto = VelkorMaskEdit1->Text();
    MainTable->FieldByName("COMPLEMENTO")
        .SetValue(Variant(mascara_.empty() ? texto : TextoParaGravar(mascara_, texto)));
}

// Rejects a type whose permission is 0. The complement is then checked against the type's
// complement kind, or against an empty kind for an unknown type. An empty complement is reported
// as a warning, a filled one as an error.
void ConfereOcorrenciaTituloPagar(TDataSet& o) {
    const auto tipo = LeTipoOcorrencia(o.FieldByName("ID_OCORRENCIA_PAGAR").Value());
    if (tipo && tipo->permissao == 0) {
        MessageDlg(MensagemOcorrenciaSemPermissao(shell::UsuarioBanco(), tipo->descricao), MsgDlgType::Error,
                   mbOK);
        FocaTipoOcorrencia();
        throw EAbort();
    }
    const std::string complemento = o.FieldByName("COMPLEMENTO").AsString();
    if (const auto m = ConfereComplemento(complemento, tipo ? tipo->tipoComplemento : std::string())) {
        MessageDlg(*m, complemento.empty() ? MsgDlgType::Warning : MsgDlgType::Error, mbOK);
        FocaTipoOcorrencia();
        throw EAbort();
    }
}

// Three checks in order: the type must allow deletion, the user must have permission, and the row
// must not come from logistics. A missing or null permission flag counts as no.
void ConferePermissaoExclusaoOcorrencia(TDataSet& o) {
    TQuery q("Data_Base");
    q.SQL.SetText(SqlDasOcorrencias("SQL_PermiteExcluir"));
    q.ParamByName("ID_OCORRENCIA_PAGAR").SetValue(o.FieldByName("ID_OCORRENCIA_PAGAR").Value());
    q.Open();
    if (q.IsEmpty() || q.FieldByName("PERMITE_EXCLUIR_OCORRENCIA").IsNull() ||
        q.FieldByName("PERMITE_EXCLUIR_OCORRENCIA").AsInteger() == 0) {
        MessageDlg(kSemPermissaoExcluirOcorrencia, MsgDlgType::Information, mbOK);
        throw EAbort();
    }
    if (q.FieldByName("PERMISSAO_USUARIO").AsInteger() == 0) {
        MessageDlg(MensagemExclusaoSemPermissao(shell::UsuarioBanco()), MsgDlgType::Error, mbOK);
        throw EAbort();
    }
    const TField& logistica = o.FieldByName("ID_OCORRENCIA_LOGISTICA");
    if (!logistica.IsNull() && logistica.AsFloat() > 0) {
        MessageDlg(MensagemOcorrenciaDeLogistica(logistica.AsString()), MsgDlgType::Information, mbOK);
        throw EAbort();
    }
}

// Loads the select and the insert, modify and delete statements. It switches the query to cached
// updates through upd and installs the insert and delete handlers.
void PreparaOcorrenciasTituloPagar(TQuery& q, TUpdateSQL& upd, std::function<Variant()> titulo) {
    q.SQL.SetText(SqlDasOcorrencias("SQL_OcorrenciasDoTitulo"));
    upd.InsertSQL.SetText(SqlDasOcorrencias("SQL_OcorrenciaInsere"));
    upd.ModifySQL.SetText(SqlDasOcorrencias("SQL_OcorrenciaAltera"));
    upd.DeleteSQL.SetText(SqlDasOcorrencias("SQL_OcorrenciaExclui"));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    // One server read gives DATA as the day alone and DATA_CRIACAO as the full timestamp. The key
    // comes from the occurrence sequence, and the title from the supplied callback.
    q.AfterInsert = [titulo = std::move(titulo)](TDataSet& ds) {
        const TDateTime agora = shell::DataHoraServidor();
        ds.FieldByName("ID_HISTORICO_OCORRENCIA")
            .SetValue(shell::ProximoSequencial("zanto_fin.sq_historico_ocorrencia"));
        ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo());
        ds.FieldByName("USUARIO").SetValue(Variant(shell::UsuarioBanco()));
        ds.FieldByName("DATA").SetValue(TDateTime(std::floor(agora.value)));
        ds.FieldByName("DATA_CRIACAO").SetValue(agora);
    };
    // Every deletion first passes the order check.
    q.BeforeDelete = [](TDataSet& ds) { ConfereOrdemAntesDeExcluir(ds); };
}

} // namespace zanto::payables
