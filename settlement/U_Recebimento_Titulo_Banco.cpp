/*
 * A bank-movement dialog for a settlement, working on the settlement screen's work rows
 * (Q_Recebimento_Titulo), reached through Liquidacao(). The clerk fills in account, species, date,
 * history and document; the kind in the settlement's Edit3 sets the defaults and whether account
 * and history may change. PassoHistorico, PassoConta and PassoDocumento check one field each and
 * stop with a silent abort when it fails. OK writes one movement for the sum of the rows' net
 * values, then one receipt per work row, all within one transaction or savepoint. Modifica and
 * Exclui pass the current row to the detail dialog and recompute the total.
 */
#include "settlement/U_Recebimento_Titulo_Banco.h"

#include "settlement/Recebimento_Regras.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesTexto.h"

namespace zanto::settlement {

ZANTO_SCREEN(TF_Recebimento_Titulo_Banco, "U_Recebimento_Titulo_Banco");

FormVar<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

namespace {

TDatabase& Banco() { return shell::BaseDeDados(); }

// An editable field gets the window colour and a read-only one the button face, so the clerk can
// see which fields are fixed.
void Abre(TCustomEdit* e, bool aberto) {
    e->SetReadOnly(!aberto);
    e->SetColor(aberto ? clWindow : clBtnFace);
}

// Null reads as an empty string, so captions and fields never show a Null.
std::string Texto(const TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

} // namespace

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_Recebimento_Titulo_Banco>(this);
    BindData("U_Recebimento_Titulo_Banco");
    // Leaving these fields runs their checks with messages shown. The account and document checks
    // abort on failure, which keeps focus in the field.
    E_Historico->OnExit = [this](TObject*) { PassoHistorico(true); };
    E_Conta->OnExit = [this](TObject*) { PassoConta(true); };
    E_Documento->OnExit = [this](TObject*) { PassoDocumento(); };
    B_Modifica->OnClick = [this](TObject*) { Modifica(); };
    B_Exclui->OnClick = [this](TObject*) { Exclui(); };
    DBGrid1->OnDblClick = [this](TObject*) { Modifica(); };
    for (QWidget* e : std::initializer_list<QWidget*>{E_Conta, E_Especie, E_Data, E_Historico, E_Documento})
        e->setMinimumWidth(110);
    // The account offered as the account step accepts it: company and kind.
    shell::TPesquisa conta{.botao = "B_Conta", .sql = "SQL_Pesquisa_Conta"};
    conta.edit = "E_Conta";
    // The account lookup is bound like ContaDoTipo, so a picked account passes the account check.
    // Picking one re-runs that check.
    conta.parametros = [](TQuery& q) { Liquidacao().ParametrosConta(q); };
    conta.depois = [this] { PassoConta(true); };
    shell::TPesquisa especie{.botao = "B_Especie", .sql = "SQL_Pesquisa_Especie", .palavra = false};
    especie.edit = "E_Especie";
    shell::TPesquisa historico{.botao = "B_Historico", .sql = "SQL_Pesquisa_Historico", .colunaResultado = 2};
    historico.edit = "E_Historico";
    historico.depois = [this] { PassoHistorico(true); };
    // What writes: a view-only user's clicks, keys and menu items stop here.
    using shell::Direito;
    shell::Declara(*this, {.pesquisas = {conta, especie, historico},
                           .acoes = {{"B_Modifica", Direito::Alterar},
                                     {"B_Exclui", Direito::Excluir},
                                     {"B_OK", Direito::Incluir}}});
    resize(560, 440);
    // Rows are changed only through the detail dialog (Modifica, Exclui), never in the grid.
    DBGrid1->SetReadOnly(true);
    DBGrid1->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 50);
    DBGrid1->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Título"), 90);
    DBGrid1->Columns().Add("VALOR_BRUTO", QT_TR_NOOP("Bruto"), 80);
    DBGrid1->Columns().Add("ACRESCIMOS", QT_TR_NOOP("Acréscimos"), 80);
    DBGrid1->Columns().Add("DESCONTOS", QT_TR_NOOP("Descontos"), 80);
    DBGrid1->Columns().Add("VALOR_LIQUIDO", QT_TR_NOOP("Líquido"), 80);
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() {
    // Frees the detail dialog that FormCreate created.
    if (F_Recebimento_Titulo_Banco_Detalhe) F_Recebimento_Titulo_Banco_Detalhe->Free();
}

void TF_Recebimento_Titulo_Banco::FormCreate(TObject* Sender) {
    TFilter::FormCreate(Sender);
    CreateForm(this, F_Recebimento_Titulo_Banco_Detalhe);
    // The grid shows the settlement screen's work rows only when that screen exists at creation.
    if (F_Recebimento_Titulo) DBGrid1->SetDataSource(&F_Recebimento_Titulo->DS_Recebimento_Titulo);
}

void TF_Recebimento_Titulo_Banco::FormShow(TObject* Sender) {
    TFilter::FormShow(Sender);
    TF_Recebimento_Titulo& r = Liquidacao();
    // With sequential documents, the number is drawn now, shown in the field, and reused by OK as
    // the movement's key.
    if (DocumentoSequencial(shell::ConfigValor("gera_doc_sequencial_bancario").toString())) {
        seq_movimento_bancario = shell::ProximoSequencial("zanto_fin.sq_movimento_bancario");
        E_Documento->SetText(std::to_string(static_cast<long long>(seq_movimento_bancario)));
    }
    const bool novo = operacao == "N";
    Abre(E_Conta, novo);
    Abre(E_Especie, novo);
    Abre(E_Data, novo);
    B_Especie->setEnabled(novo);
    B_Exclui->setEnabled(novo);

    TQuery t("Data_Base");
    t.SQL.SetText(Sql("SQL_Tipo_Baixa_Banco"));
    t.ParamByName("TIPO_BAIXA").SetValue(r.Edit3->Value());
    t.Open();
    // Both permissions hold only when their column is 1. With no kind row, both are false and the
    // account is empty.
    const bool alteraConta = !t.IsEmpty() && t.FieldByName("PERMITE_ALTERAR_CONTA").AsFloat() == 1;
    const bool alteraHistorico = !t.IsEmpty() && t.FieldByName("PERMITE_ALTERAR_HISTORICO").AsFloat() == 1;
    E_Conta->SetText(t.IsEmpty() ? std::string() : Texto(t.FieldByName("NUMERO_CONTA")));
    // This replaces the earlier setting: the account field's editability follows the kind alone,
    // while its lookup button also needs a new operation ("N").
    Abre(E_Conta, alteraConta);
    B_Conta->setEnabled(novo && alteraConta);
    // The kind's history replaces the company's, also when the kind has none.
    const std::string especieAntes = E_Especie->Text();
    E_Historico->SetText(t.IsEmpty() ? std::string() : Texto(t.FieldByName("CODIGO_HISTORICO_BANCARIO")));
    // Without messages: an unknown code empties the label and species, and an empty code leaves
    // the species as it was.
    PassoHistorico(false);
    if (shell::AparaEspacos(E_Historico->Text()).empty()) E_Especie->SetText(especieAntes);
    Abre(E_Historico, alteraHistorico);
    B_Historico->setEnabled(alteraHistorico);
    // A preset account the kind may no longer use (barred, inactive) leaves
    // the dialog up; OK refuses it with its message.
    if (!shell::AparaEspacos(E_Conta->Text()).empty()) {
        try {
            // An invalid preset account aborts with EAbort. The abort is swallowed here so the
            // dialog still opens, with empty captions and seq_conta 0.
            PassoConta(false);
        } catch (const EAbort&) {
        }
    }
}

void TF_Recebimento_Titulo_Banco::PassoHistorico(bool avisa) {
    const std::string codigo = shell::AparaEspacos(E_Historico->Text());
    // An empty code shows "-" and leaves the species alone. A message appears only when avisa is
    // true.
    if (codigo.empty()) {
        Label_Historico->SetCaption("-");
        if (avisa) {
            MessageDlg("Histórico Inexistente !", MsgDlgType::Error, mbOK);
            E_Historico->setFocus();
        }
        return;
    }
    TQuery h("Data_Base");
    h.SQL.SetText(Sql("SQL_Historico"));
    h.ParamByName("CODIGO").SetValue(codigo);
    h.Open();
    Label_Historico->SetCaption(h.IsEmpty() ? std::string() : Texto(h.FieldByName("DESCRICAO")));
    E_Especie->SetText(h.IsEmpty() ? std::string() : Texto(h.FieldByName("CODIGO_ESPECIE_MOVIMENTO")));
    // The species is editable only when the history allows it (1). An unknown history locks it,
    // empty.
    const bool altera = !h.IsEmpty() && h.FieldByName("PERMITE_ALTERAR_ESPECIE").AsFloat() == 1;
    Abre(E_Especie, altera);
    B_Especie->setEnabled(altera);
}

void TF_Recebimento_Titulo_Banco::PassoConta(bool avisa) {
    // seq_conta is set only here. Both PassoDocumento and the movement row use it, so this check
    // must run before them.
    const auto c = Liquidacao().ContaDoTipo(E_Conta->Text());
    if (!c) {
        seq_conta = 0;
        for (TLabel* l :
             {Label_NomeConta, Label_CodigoBanco, Label_NomeBanco, Label_Agencia, Label_NomeAgencia})
            l->SetCaption("");
        if (avisa) MessageDlg("Número de Conta Corrente Inválido !", MsgDlgType::Error, mbOK);
        E_Conta->setFocus();
        // A silent abort: the callers (OK, field exit, lookup) stop here whether or not a message
        // was shown.
        Abort();
    }
    seq_conta = c->sequencial;
    Label_NomeConta->SetCaption(c->nome);
    Label_CodigoBanco->SetCaption(c->banco);
    Label_NomeBanco->SetCaption(c->nomeBanco);
    Label_Agencia->SetCaption(c->agencia);
    Label_NomeAgencia->SetCaption(c->nomeAgencia);
}

void TF_Recebimento_Titulo_Banco::PassoDocumento() {
    // The duplicate check runs only with sequential documents. A duplicate means the same account,
    // document and species.
    if (!DocumentoSequencial(shell::ConfigValor("gera_doc_sequencial_bancario").toString())) return;
    TQuery d("Data_Base");
    d.SQL.SetText(Sql("SQL_Documento"));
    d.ParamByName("CONTA").SetValue(seq_conta);
    d.ParamByName("DOCUMENTO").SetValue(shell::AparaEspacos(E_Documento->Text()));
    d.ParamByName("ESPECIE").SetValue(shell::AparaEspacos(E_Especie->Text()));
    d.Open();
    if (!d.IsEmpty()) {
        MessageDlg("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !",
                   MsgDlgType::Error, mbOK);
        E_Documento->setFocus();
        Abort();
    }
}

void TF_Recebimento_Titulo_Banco::Recalcula() {
    TQuery& w = Liquidacao().Q_Recebimento_Titulo;
    // The sum is kept in Currency so that many cents don't drift. For example, 100.10 + 50.25
    // shows 150.35, with two decimals.
    Currency total;
    // This leaves the cursor past the last row.
    for (w.First(); !w.Eof(); w.Next())
        total += Currency::FromDouble(w.FieldByName("VALOR_LIQUIDO").AsFloat());
    Label_Total->SetCaption(FormatFloat("#,###,###,##0.00", total.toDouble()));
}

void TF_Recebimento_Titulo_Banco::Modifica() {
    TQuery& w = Liquidacao().Q_Recebimento_Titulo;
    // Nothing happens with no rows, or before FormCreate has made the detail dialog.
    if (w.IsEmpty() || !F_Recebimento_Titulo_Banco_Detalhe) return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(w);
    Recalcula();
}

void TF_Recebimento_Titulo_Banco::Exclui() {
    TQuery& w = Liquidacao().Q_Recebimento_Titulo;
    if (w.IsEmpty() || !F_Recebimento_Titulo_Banco_Detalhe) return;
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiRegistro(w);
    Recalcula();
}

void TF_Recebimento_Titulo_Banco::B_OKClick(TObject*) {
    TF_Recebimento_Titulo& r = Liquidacao();
    TQuery& w = r.Q_Recebimento_Titulo;
    // Every title taken out: no movement of nothing.
    if (shell::AparaEspacos(E_Conta->Text()).empty() || shell::AparaEspacos(E_Especie->Text()).empty() ||
        E_Data->Text().empty() || shell::AparaEspacos(E_Historico->Text()).empty() || !w.Active() ||
        w.IsEmpty()) {
        MessageDlg("Falta Dados !", MsgDlgType::Error, mbOK);
        return;
    }
    // These checks run again at OK, since the exits may have been skipped. The account check comes
    // first because the document check needs seq_conta.
    PassoConta(true);
    PassoDocumento();
    Currency total;
    for (w.First(); !w.Eof(); w.Next())
        total += Currency::FromDouble(w.FieldByName("VALOR_LIQUIDO").AsFloat());
    w.Last();

    // The movement and its receipts together: a failing receipt takes the
    // movement back with it, also inside the wizard's transaction, so OK
    // again writes one movement, not two.
    TransacaoOuSavepoint frame(Banco());
    // This runs inside the frame, so a title settled elsewhere since Baixar aborts the write with
    // the frame undone.
    r.ConfereTitulos(false);
    const double chave = DocumentoSequencial(shell::ConfigValor("gera_doc_sequencial_bancario").toString())
                             ? seq_movimento_bancario
                             : shell::ProximoSequencial("zanto_fin.sq_movimento_bancario");
    TQuery& m = r.Q_Movimento;
    try {
        if (!m.Active()) m.Open();
        m.Append();
        m.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetValue(chave);
        m.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(seq_conta);
        m.FieldByName("DATA").SetValue(E_Data->Date().value);
        m.FieldByName("CODIGO_HISTORICO")
            .SetValue(static_cast<std::int64_t>(std::stoll(shell::AparaEspacos(E_Historico->Text()))));
        m.FieldByName("CODIGO_ESPECIE_MOVIMENTO").SetValue(shell::AparaEspacos(E_Especie->Text()));
        m.FieldByName("DOCUMENTO").SetValue(E_Documento->Text());
        m.FieldByName("ORIGEM").SetValue("R");
        m.FieldByName("VALOR").SetValue(total.toDouble());
        m.Post();
        // The movement is applied inside the frame. Its cached row is committed only after
        // Confirma, so a failure can drop it with CancelUpdates.
        m.ApplyUpdates();
        TQuery u("Data_Base");
        // The work rows are stamped with the movement key and date before being read back as
        // receipts.
        u.SQL.SetText(Sql("SQL_Atualiza_Work"));
        u.ParamByName("movimento").SetValue(chave);
        u.ParamByName("data").SetValue(E_Data->Date().value);
        u.ExecSQL();
        TQuery rows("Data_Base");
        rows.SQL.SetText(Sql("SQL_Work"));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TQuery ins("Data_Base");
            ins.SQL.SetText(Sql("SQL_Recebimento_Titulo"));
            for (int i = 0; i < rows.FieldCount(); ++i) {
                const TField& f = rows.Fields(i);
                // Each column of a work row binds the parameter of the same name as a number, with
                // Null as 0. The receipt statement's parameters must match those names.
                ins.ParamByName(f.FieldName()).SetValue(f.IsNull() ? 0.0 : f.AsFloat());
            }
            ins.ExecSQL();
        }
        frame.Confirma();
    } catch (...) {
        frame.Desfaz();
        // Cleanup errors are ignored so that the original failure is the one rethrown.
        try {
            m.CancelUpdates();
        } catch (...) {
        }
        throw;
    }
    m.CommitUpdates();
    // Committed, the dialog is done: a refresh that fails is shown, and a
    // second OK cannot write a second movement.
    SetModalResult(mrOk);
    Application()->Dispatch(this, [this, &r] { r.Reativa_Sql(this); });
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick(TObject* Sender) {
    // OK's frame ends within OK: nothing of this dialog is left open here.
    if (F_Recebimento_Titulo) F_Recebimento_Titulo->Q_Recebimento_Titulo.CancelUpdates();
    TFilter::B_CancelaClick(Sender);
}

} // namespace zanto::settlement
