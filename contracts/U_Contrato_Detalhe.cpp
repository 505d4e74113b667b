/*
 * Edits one contract row that arrives through DS_Contrato. Leaving an edit looks up the names that
 * go with a code, checks the supplier, client, account, bank account and financial product, and
 * lays out the tabs for the contract's type. The enter steps store the type, bank, bank account
 * and emission date in the v...Old members, and the exit steps compare against them to decide what
 * to clear or search again. PesquisarConta records whether the typed account number still has to
 * be resolved. Every handler reaches the row through Contrato(), and attachments go through a
 * TF_AnexosContrato form that is created for each action and freed after it.
 */
#include "contracts/U_Contrato_Detalhe.h"

#include "contracts/U_AnexosContrato.h"
#include "contracts/U_Contrato.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_ArquivoAnexo.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal5.h"

#include <QTableView>

#include <cmath>

namespace zanto::contracts {

using namespace shell;

ZANTO_SCREEN(TF_Contrato_Detalhe, "U_Contrato_Detalhe");

FormVar<TF_Contrato_Detalhe> F_Contrato_Detalhe;

namespace {

// Colour pairs handed to AbreCampo. kSempreJanela holds clWindow in both places, while kJanelaMenu
// has clMenu as its second.
constexpr TAparencia kJanelaMenu{clWindow, clMenu};
constexpr TAparencia kSempreJanela{clWindow, clWindow};

// Reads a variant as a number. Null or empty gives 0, a numeric value is taken as it is, and text
// is trimmed and parsed: " 7 " gives 7 and "abc" gives 0. Because of this, a missing code and a
// zero code compare the same everywhere below.
double Numero(const Variant& v) {
    if (v.isNullOrEmpty()) return 0;
    if (v.isNumeric()) return v.toDouble();
    const auto n = TryStrToFloat(Trim(v.toString()));
    return n ? *n : 0;
}

// A value counts as filled only when it is not null and its trimmed text is not empty, so "   "
// counts as not filled.
bool Preenchido(const Variant& v) { return !v.isNullOrEmpty() && !Trim(v.toString()).empty(); }

using shell::Parametro;

} // namespace

TF_Contrato_Detalhe::TF_Contrato_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Contrato_Detalhe>(this);
    BindData("U_Contrato_Detalhe", DS_Contrato, Q_Pagar, Upd_Pagar, DS_Pagar, Q_Receber, Upd_Receber,
             DS_Receber, Q_Anexos, UPD_Anexos, DS_Anexos, Q_ProdutoFinanceiro, Q_Conta, Q_CentroCusto,
             DS_CentroCusto, Q_PagarRel, Q_CentroCustoRel, Q_ReceberRel);
    DBM_Observacao->SetMaxLength(300);
    // New attachment rows get their key and contract id as soon as they are inserted (see
    // Q_AnexosAfterInsert).
    Q_Anexos.AfterInsert = [this](TDataSet& ds) { Q_AnexosAfterInsert(ds); };
    CriaCapitalGiro(); // the loan tab's instalments (U_Contrato_Detalhe_CapitalGiro.cpp)

    // Runs when the account search opens, not when the screen is built. The search therefore takes
    // the company of the row as it is at that moment.
    const auto empresaDaLinha = [this](TQuery& q) {
        Parametro(q, "CODIGO_EMPRESA", ftInteger, Contrato().FieldByName("CODIGO_EMPRESA").Value());
    };
    // Binds each lookup button to the row column it fills, the SQL it runs and the result column
    // that is copied back.
    Declara(*this, {.fonte = &DS_Contrato,
                    .pesquisas = {{.botao = "b_tipo",
                                   .coluna = "ID_TIPO_CONTRATO",
                                   .sql = "SQL_PesquisaTipo",
                                   .colunaResultado = 2},
                                  {.botao = "b_fornecedor",
                                   .coluna = "CODIGO_FORNECEDOR",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaFornecedor",
                                   .colunaResultado = 2,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 1},
                                  {.botao = "b_cliente",
                                   .coluna = "CODIGO_CLIENTE",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaCliente",
                                   .colunaResultado = 2,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 1},
                                  {.botao = "b_indice",
                                   .coluna = "CODIGO_INDICE",
                                   .sql = "SQL_PesquisaIndice",
                                   .colunaResultado = 2,
                                   .palavra = false},
                                  {.botao = "b_conta_contabil",
                                   .coluna = "CONTA",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaContaContabil",
                                   .colunaResultado = 1,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 2,
                                   .parametros = empresaDaLinha},
                                  {.botao = "b_banco",
                                   .coluna = "CAPITAL_CODIGO_BANCO",
                                   .sql = "SQL_PesquisaBanco",
                                   .colunaResultado = 1}}});

    DBEdit1->OnEnter = Handler(&TF_Contrato_Detalhe::DBEdit1Enter);
    DBEdit1->OnExit = Handler(&TF_Contrato_Detalhe::DBEdit1Exit);
    DBEdit2->OnExit = Handler(&TF_Contrato_Detalhe::DBEdit2Exit);
    DBEdit3->OnExit = Handler(&TF_Contrato_Detalhe::DBEdit3Exit);
    dbEdtMoeda->OnExit = Handler(&TF_Contrato_Detalhe::dbEdtMoedaExit);
    DBEdit6->OnExit = Handler(&TF_Contrato_Detalhe::DBEdit6Exit);
    edtBanco->OnEnter = Handler(&TF_Contrato_Detalhe::edtBancoEnter);
    edtBanco->OnExit = Handler(&TF_Contrato_Detalhe::edtBancoExit);
    edtContaCorrente->OnEnter = Handler(&TF_Contrato_Detalhe::edtContaCorrenteEnter);
    edtContaCorrente->OnChange = Handler(&TF_Contrato_Detalhe::edtContaCorrenteChange);
    edtContaCorrente->OnExit = Handler(&TF_Contrato_Detalhe::edtContaCorrenteExit);
    b_conta_corrente->OnClick = Handler(&TF_Contrato_Detalhe::b_conta_correnteClick);
    edtPrazo->OnExit = Handler(&TF_Contrato_Detalhe::edtPrazoExit);
    edtDataEmissao->OnEnter = Handler(&TF_Contrato_Detalhe::edtDataEmissaoEnter);
    edtDataEmissao->OnExit = Handler(&TF_Contrato_Detalhe::edtDataEmissaoExit);
    NumEditProdutoFinanceiro->OnExit = Handler(&TF_Contrato_Detalhe::NumEditProdutoFinanceiroExit);
    BtnBuscaProdutoFinanceiro->OnClick = Handler(&TF_Contrato_Detalhe::BtnBuscaProdutoFinanceiroClick);
    B_AddAnexo->OnClick = Handler(&TF_Contrato_Detalhe::B_AddAnexoClick);
    B_ModAnexo->OnClick = Handler(&TF_Contrato_Detalhe::B_ModAnexoClick);
    B_ExcluiAnexo->OnClick = Handler(&TF_Contrato_Detalhe::B_ExcluiAnexoClick);

    MontaAbasTitulos();
    // What writes besides the record's own save: the loan's instalments (and
    // their payable titles), the title tabs and the attachments.
    DeclaraAcoes(*this, {{"btnGeraParcela", Direito::Incluir},
                         {"btnModificaParcelas", Direito::Alterar},
                         {"btnExcluirParcelas", Direito::Excluir},
                         {"b_add_pagar", Direito::Incluir},
                         {"b_modifica_pagar", Direito::Alterar},
                         {"b_exclui_pagar", Direito::Excluir},
                         {"b_ModEmpPagar", Direito::Alterar},
                         {"b_add_receber", Direito::Incluir},
                         {"b_modifica_receber", Direito::Alterar},
                         {"b_exclui_receber", Direito::Excluir},
                         {"b_ModEmpReceb", Direito::Alterar},
                         {"B_AddAnexo", Direito::Incluir},
                         {"B_ModAnexo", Direito::Alterar},
                         {"B_ExcluiAnexo", Direito::Excluir}});

    // The attachment grid only displays rows. Changes go through the attachment buttons and their
    // dialog.
    CXG_AnexosDBTV->AddColumn("NOME_ARQUIVO", QT_TR_NOOP("Nome Arquivo"), 260);
    CXG_AnexosDBTV->AddColumn("OBSERVACAO", QT_TR_NOOP("Observação"), 420);
    CXG_AnexosDBTV->SetEditing(false);
    QObject::connect(&CXG_AnexosDBTV->Table(), &QTableView::clicked, CXG_AnexosDBTV,
                     [this](const QModelIndex& i) {
                         // Only a click in the file-name column opens the file; clicks on other
                         // columns do nothing.
                         if (CXG_AnexosDBTV->TableFieldName(i.column()) == "NOME_ARQUIVO")
                             CXG_AnexosDBTVNomeArquivoPropertiesStartClick(CXG_AnexosDBTV);
                     });
}

// Every handler reaches the row here. If DS_Contrato has no data set, or its data set is not a
// TQuery, the call throws instead of returning a null reference.
TQuery& TF_Contrato_Detalhe::Contrato() const {
    auto* q = dynamic_cast<TQuery*>(DS_Contrato.DataSet());
    if (!q) throw Exception("TF_Contrato_Detalhe: no contract row");
    return *q;
}

// True in edit or insert state. False when DS_Contrato has no data set, so the lookups below then
// write nothing into the row.
bool TF_Contrato_Detalhe::Editando() const {
    const TDataSet* ds = DS_Contrato.DataSet();
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

bool TF_Contrato_Detalhe::Inserindo() const {
    const TDataSet* ds = DS_Contrato.DataSet();
    return ds && ds->State() == dsInsert;
}

// A blank edit gives a null variant, so CAPITAL_PRAZO can be stored as null. Otherwise the value
// is rounded to the nearest whole number: 11.6 gives 12, and 2.5 gives 3 because std::lround
// rounds halves away from zero.
Variant TF_Contrato_Detalhe::PrazoInformado() const {
    if (Trim(edtPrazo->Text()).empty()) return Variant();
    return Variant(static_cast<int>(std::lround(edtPrazo->Value())));
}

void TF_Contrato_Detalhe::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = DBEdit1;
}

void TF_Contrato_Detalhe::FormShow(TObject* Sender) {
    // 1: the type field takes the focus first, so its enter step holds the type.
    DBEdit1->SetEnabled(true);
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // Seeds the stored type. When DBEdit1Exit runs below, an unchanged type then keeps DESCRICAO.
    vTipoOld = Numero(Contrato().FieldByName("ID_TIPO_CONTRATO").Value());

    // Must be read before the exchange panel is updated, because the panel compares the row's
    // index with this value. A missing or non-numeric setting reads as 0.
    vMoedaNacional = static_cast<int>(Numero(ConfigValor("moeda_nacional")));
    AtualizaPainelFechamentoCambio();

    const bool novo = Inserindo();
    // On a stored row the type's layout is applied before the fields are opened or closed. It is
    // applied again at the end of this method.
    if (!novo) DBEdit1Exit(DBEdit1);
    // The type, supplier and bank contract number can be typed only on a new row.
    for (const char* coluna : {"ID_TIPO_CONTRATO", "CODIGO_FORNECEDOR", "NUMERO_CONTRATO_BANCO"})
        AbreCampo(*this, &DS_Contrato, coluna, novo, kJanelaMenu);
    b_cliente->SetEnabled(novo);
    if (novo) {
        // A new row starts with an empty term, because the term edit is not bound to the row.
        edtPrazo->SetText("");
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    }

    AbreTitulos();
    AbreParcelasCapital();
    AbreAnexos();

    // Must be set before LegendasPlanoContas, which runs right after it.
    plano_contas_unificado = static_cast<int>(Numero(ConfigValor("plano_contas_unificado")));
    LegendasPlanoContas();

    // Applies the type's layout. The layout can open or close the supplier and client fields,
    // which is why the two AbreCampo calls after it set the number and type fields again.
    DBEdit1Exit(DBEdit1);
    // The bank-account exit does not search until the bank is left or the account number changes;
    // edtBancoExit and edtContaCorrenteChange set this flag back to true.
    PesquisarConta = false;
    HabilitaCapitalGiro();
    // Fills the product label: on a browsed row it shows only the product name.
    NumEditProdutoFinanceiroExit(NumEditProdutoFinanceiro);
    AbreCampo(*this, &DS_Contrato, "NUMERO_CONTRATO_BANCO", novo, kJanelaMenu);
    // A stored row keeps its type; its parties follow the type's layout.
    AbreCampo(*this, &DS_Contrato, "ID_TIPO_CONTRATO", novo, kJanelaMenu);
}

void TF_Contrato_Detalhe::AbreAnexos() {
    // The query is closed before its parameter is set, so Open runs again with the key of the
    // current contract.
    Q_Anexos.Close();
    Q_Anexos.ParamByName("ID_CONTRATO").SetValue(Contrato().FieldByName("ID_CONTRATO").Value());
    Q_Anexos.Open();
}

// ---- type ----------------------------------------------------------------------------

void TF_Contrato_Detalhe::DBEdit1Enter(TObject*) {
    const TDataSet* ds = DS_Contrato.DataSet();
    // The type on entering the field is kept for DBEdit1Exit. It is 0 when there is no active data
    // set.
    vTipoOld = ds && ds->Active() ? Numero(ds->FieldByName("ID_TIPO_CONTRATO").Value()) : 0;
}

void TF_Contrato_Detalhe::DBEdit1Exit(TObject*) {
    // Looks up the row's type. An unknown type or no type gives an empty tipo, and that empty
    // value is what the list and LayoutDoTipo receive.
    TQuery& c = Contrato();
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_TipoContrato"));
    q.ParamByName("ID_TIPO_CONTRATO").SetValue(c.FieldByName("ID_TIPO_CONTRATO").Value());
    q.Open();
    const std::string tipo = q.IsEmpty() ? std::string() : Trim(q.FieldByName("TIPO").AsString());
    // The list is told the resolved type even while the row is only being browsed.
    if (Lista) Lista->tipoContrato = tipo;
    const bool editando = Editando();
    if (editando) {
        c.FieldByName("DESCRICAO_TIPO_CONTRATO")
            .SetValue(q.IsEmpty() ? Variant() : q.FieldByName("DESCRICAO").Value());
        c.FieldByName("DESC_TIPO_CONTRATO")
            .SetValue(q.IsEmpty() ? Variant() : q.FieldByName("DESCRICAO_TIPO").Value());
        c.FieldByName("TIPO_CONTRATO").SetValue(Variant(tipo));
        // Only a new row takes the type's default account and that account's description. A stored
        // row keeps its account.
        if (Inserindo() && !q.IsEmpty() && !q.FieldByName("CONTA").IsNull()) {
            c.FieldByName("CONTA").SetValue(q.FieldByName("CONTA").Value());
            c.FieldByName("DESCRICAO_CONTA_CONTABIL")
                .SetValue(BuscaCampo("ZANTO_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA", Condicao(),
                                     q.FieldByName("CONTA").Value()));
        }
        // A changed type clears the free description: leaving the field with 5 after entering it
        // with 3 clears DESCRICAO, while 3 to 3 keeps it. AplicaLayout runs after this, so a
        // description set by the layout replaces the cleared one.
        if (Numero(c.FieldByName("ID_TIPO_CONTRATO").Value()) != vTipoOld) c.FieldByName("DESCRICAO").Clear();
    }
    // The layout is applied on every exit, editing or not, so the tabs always follow the row's
    // type.
    AplicaLayout(LayoutDoTipo(tipo));
}

void TF_Contrato_Detalhe::AplicaLayout(const LayoutTipo& l) {
    Tab_Contrato->SetTabVisible(l.dadosContrato);
    Tab_Contrato->SetEnabled(l.dadosContrato);
    AbreCampo(*this, &DS_Contrato, "CODIGO_FORNECEDOR", l.fornecedor,
              l.fornecedorCorJanela ? kSempreJanela : kJanelaMenu);
    AbreCampo(*this, &DS_Contrato, "CODIGO_CLIENTE", l.cliente,
              l.clienteCorJanela ? kSempreJanela : kJanelaMenu);
    // Columns are cleared and the default description is written only while editing, so browsing
    // never changes the row.
    if (Editando()) {
        for (const std::string& coluna : l.limpa)
            Contrato().FieldByName(coluna).Clear();
        if (!l.descricao.empty()) Contrato().FieldByName("DESCRICAO").SetValue(Variant(l.descricao));
    }
    Tab_Pagar->SetTabVisible(l.pagar);
    Tab_Receber->SetTabVisible(l.receber);
    tab_capitalGiro->SetTabVisible(l.capitalGiro);
    tab_capitalGiro->SetEnabled(l.capitalGiro);
    PnlContaContabil->SetVisible(l.paineisContaGrupo);
    PnlGrupoCota->SetVisible(l.paineisContaGrupo);
    // Shows or hides the entry-note and date columns of the payables grid. A column missing from
    // the grid is skipped.
    for (const char* coluna : {"NOTA_ENTRADA", "DATA"})
        if (TcxGridDBColumn* c = DTVPagar->GetColumnByFieldName(coluna)) c->SetVisible(l.colunasNota);
    pgCtrl->SetActivePage(l.abaAtiva == "tab_capitalGiro" ? tab_capitalGiro : Tab_Contrato);
    // Layouts that keep the term show the stored CAPITAL_PRAZO and recompute the loan. All other
    // layouts blank the term edit.
    if (l.prazoDoRegistro) {
        const Variant prazo = Contrato().FieldByName("CAPITAL_PRAZO").Value();
        edtPrazo->SetText(prazo.isNull() ? std::string() : prazo.toString());
        CalculaCapitalGiro();
    } else {
        edtPrazo->SetText("");
    }
}

// ---- parties -------------------------------------------------------------------------

void TF_Contrato_Detalhe::DBEdit2Exit(TObject*) {
    // Nothing is looked up while browsing.
    if (!Editando()) return;
    TQuery& c = Contrato();
    TField& codigo = c.FieldByName("CODIGO_FORNECEDOR");
    // A blank supplier code clears the name and the payee without querying the database.
    if (Trim(codigo.AsString()).empty()) {
        c.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Clear();
        c.FieldByName("FAVORECIDO_SACADO").Clear();
        return;
    }
    // The name is looked up only among suppliers that match SITUACAO = 'A'. The entity check that
    // follows looks the supplier up again with no such condition.
    const Variant nome = BuscaCampo("ZANTO_MAT.Fornecedor", "razao_social", "codigo_fornecedor",
                                    Condicao("SITUACAO = 'A' "), codigo.Value());
    if (!nome.isNull()) {
        c.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(nome);
        const Variant entidade = BuscaCampo("ZANTO_MAT.Fornecedor", "id_entidade", "codigo_fornecedor",
                                            Condicao(), codigo.Value());
        if (EntidadeAtiva(Numero(entidade)) == 0) {
            MessageDlg(kMsgFornecedorInativado, MsgDlgType::Error, mbOK);
            // Abort raises EAbort, so the exit step stops here and the block check below does not
            // run.
            Abort();
        }
    } else {
        // An unknown code is cleared together with its name, so the payee set below becomes empty.
        MessageDlg(kMsgFornecedorInexistente, MsgDlgType::Error, mbOK);
        codigo.Clear();
        c.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Clear();
    }
    // The payee always mirrors the supplier name, whether it was just found or just cleared.
    c.FieldByName("FAVORECIDO_SACADO").SetValue(c.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Value());
    // Checked even when the supplier was just found to be unknown. In that case the code is
    // already blank, so the check returns false at once.
    if (VerificaBloqueioFornecedor()) {
        MessageDlg("Não é possível realizar esta operação com um fornecedor bloqueado !", MsgDlgType::Error,
                   mbOK);
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        Abort();
    }
}

void TF_Contrato_Detalhe::DBEdit3Exit(TObject*) {
    if (!Editando()) return;
    TQuery& c = Contrato();
    const Variant codigo = c.FieldByName("CODIGO_CLIENTE").Value();
    // The client name is written whatever the lookup returns, so an unknown code leaves both the
    // name and the payee null, with no message.
    const Variant nome =
        BuscaCampo("ZANTO_FIN.Cliente", "razao_social", "codigo_cliente", Condicao(), codigo);
    c.FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue(nome);
    c.FieldByName("FAVORECIDO_SACADO").SetValue(nome);
    // The entity check runs only for a client that was found.
    if (Preenchido(nome)) {
        const Variant entidade =
            BuscaCampo("ZANTO_FIN.Cliente", "id_entidade", "codigo_cliente", Condicao(), codigo);
        if (EntidadeAtiva(Numero(entidade)) == 0) {
            MessageDlg(kMsgClienteInativado, MsgDlgType::Error, mbOK);
            Abort();
        }
    }
    if (VerificaBloqueioCliente()) {
        MessageDlg("Não é possível realizar esta operação com um cliente bloqueado !", MsgDlgType::Error,
                   mbOK);
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
        Abort();
    }
}

bool TF_Contrato_Detalhe::VerificaBloqueioFornecedor() {
    // With no code given, the row is never blocked and no query runs.
    const Variant codigo = Contrato().FieldByName("CODIGO_FORNECEDOR").Value();
    if (!CodigoInformado(codigo)) return false;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_BloqueioFornecedor"));
    q.ParamByName("CODIGO").SetValue(codigo);
    q.Open();
    std::vector<HistoricoFornecedor> h;
    // The counter goes -1, -2, -3 over the first three rows. The first row read, the one with the
    // greatest sequence, therefore carries the largest value.
    std::int64_t ordem = 0;
    // Already ordered by the greatest sequence first.
    for (q.First(); !q.Eof(); q.Next())
        h.push_back({--ordem, q.FieldByName("TIPO").AsString()});
    return FornecedorBloqueado(h);
}

bool TF_Contrato_Detalhe::VerificaBloqueioCliente() {
    const Variant codigo = Contrato().FieldByName("CODIGO_CLIENTE").Value();
    if (!CodigoInformado(codigo)) return false;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_BloqueioCliente"));
    q.ParamByName("CODIGO").SetValue(codigo);
    q.Open();
    std::vector<HistoricoCliente> h;
    // Each history row goes in with its date, history id and type. ClienteBloqueado decides from
    // these values.
    for (q.First(); !q.Eof(); q.Next())
        h.push_back({q.FieldByName("DATA").Value().toDateTime(),
                     q.FieldByName("ID_HISTORICO_BLOQUEIO").Value().toInt64(),
                     q.FieldByName("TIPO").AsString()});
    return ClienteBloqueado(h);
}

// ---- currency and exchange ------------------------------------------------------------

void TF_Contrato_Detalhe::dbEdtMoedaExit(TObject*) {
    // The index description is filled only while editing. The panel below is updated in every
    // state.
    if (Editando()) {
        TQuery& c = Contrato();
        const Variant indice = c.FieldByName("CODIGO_INDICE").Value();
        if (Preenchido(indice)) {
            const Variant d =
                BuscaCampo("ZANTO_FIN.indice", "Descricao", "Codigo_indice", Condicao(), indice);
            c.FieldByName("DESCRICAO_INDICE").SetValue(d);
            // An unknown index leaves a null description and returns the focus to the field, but
            // does not abort, so the exit still completes.
            if (d.isNull()) {
                MessageDlg("Índice não encontrado!", MsgDlgType::Error, mbOK);
                if (dbEdtMoeda->CanFocus()) dbEdtMoeda->SetFocus();
            }
        }
    }
    AtualizaPainelFechamentoCambio();
}

void TF_Contrato_Detalhe::AtualizaPainelFechamentoCambio() {
    const TDataSet* ds = DS_Contrato.DataSet();
    // With no active row the panel is hidden and nothing else is done.
    if (!ds || !ds->Active()) {
        pnlFechamentoCambio->SetVisible(false);
        return;
    }
    const Variant indice = ds->FieldByName("CODIGO_INDICE").Value();
    // A blank index never counts as the national currency. With vMoedaNacional 1, index 1 hides
    // the panel, while index 2 or a blank index shows it.
    const bool nacional = Preenchido(indice) && Numero(indice) == vMoedaNacional;
    pnlFechamentoCambio->SetVisible(!nacional);
    // Only a new row gets today's date, taken without the time of day, as its exchange-closing
    // date, and only if that date is still empty.
    if (Inserindo() && Contrato().FieldByName("DATA_FECHAMENTO_CAMBIO").IsNull())
        Contrato().FieldByName("DATA_FECHAMENTO_CAMBIO").SetValue(Variant(DateOf(LocalNow())));
}

// ---- accounting account ---------------------------------------------------------------

void TF_Contrato_Detalhe::DBEdit6Exit(TObject*) {
    if (!Editando()) return;
    TQuery& c = Contrato();
    const Variant conta = c.FieldByName("CONTA").Value();
    // The description is written before the blank check, so clearing the account also clears its
    // description.
    c.FieldByName("DESCRICAO_CONTA_CONTABIL")
        .SetValue(BuscaCampo("ZANTO_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA", Condicao(), conta));
    if (!Preenchido(conta)) return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ContaContabil"));
    q.ParamByName("CONTA").SetValue(conta);
    q.ParamByName("CODIGO_EMPRESA").SetValue(c.FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    // Shows the message, returns the focus to the account field and aborts the exit.
    const auto recusa = [this](const char* m, MsgDlgType tipo) {
        MessageDlg(m, tipo, mbOK);
        if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
        Abort();
    };
    // An empty result aborts before the ATIVA and POSSUI_FILHOS fields are read, so those reads
    // only happen on a row that exists.
    if (q.IsEmpty())
        recusa("Conta contábil não existe ou não pertence a empresa informada!", MsgDlgType::Error);
    if (Numero(q.FieldByName("ATIVA").Value()) == 0)
        recusa("Conta Contábil Desativada!", MsgDlgType::Warning);
    if (Numero(q.FieldByName("POSSUI_FILHOS").Value()) == 1)
        recusa("A conta contábil informada não é de último nível!", MsgDlgType::Warning);
}

// ---- bank and bank account ---------------------------------------------------------------

void TF_Contrato_Detalhe::edtBancoEnter(TObject*) {
    vCapitalCodigoBancoOld = Numero(Contrato().FieldByName("CAPITAL_CODIGO_BANCO").Value());
}

void TF_Contrato_Detalhe::edtBancoExit(TObject*) {
    // A bank change always forces the next bank-account exit to search again.
    PesquisarConta = true;
    TQuery& c = Contrato();
    const double banco = Numero(c.FieldByName("CAPITAL_CODIGO_BANCO").Value());
    if (Editando()) {
        // A bank of 0 or less, blank included, clears the bank name instead of looking it up.
        if (banco <= 0)
            c.FieldByName("CAPITAL_NOME_BANCO").Clear();
        else
            c.FieldByName("CAPITAL_NOME_BANCO")
                .SetValue(BuscaCampo("ZANTO_FIN.BANCO", "NOME", "CODIGO_BANCO", Condicao(), Variant(banco)));
    }
    // The stored old bank takes the current bank before atualizaProdutoFinanceiro runs, so the
    // state it builds has bancoOld equal to banco.
    vCapitalCodigoBancoOld = banco;
    atualizaProdutoFinanceiro();
}

void TF_Contrato_Detalhe::edtContaCorrenteEnter(TObject*) {
    vCapitalContaCorrenteOld = Numero(Contrato().FieldByName("CAPITAL_CONTA_CORRENTE").Value());
}

void TF_Contrato_Detalhe::edtContaCorrenteChange(TObject*) { PesquisarConta = true; }

// Clears the bank account's key, its number and its display name together.
void TF_Contrato_Detalhe::LimpaConta() {
    TQuery& c = Contrato();
    for (const char* col : {"CAPITAL_CONTA_CORRENTE", "CAPITAL_NUMERO_CONTA", "CAPITAL_NOME_CONTA_CORRENTE"})
        c.FieldByName(col).Clear();
}

// Loads the account by its sequential key and writes its key and display name ("Agência: " then
// agency code, a space and account name). The typed account number is left as it is.
void TF_Contrato_Detalhe::TomaConta(double sequencial) {
    TQuery& c = Contrato();
    Q_Conta.Close();
    Q_Conta.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(Variant(sequencial));
    Q_Conta.Open();
    c.FieldByName("CAPITAL_NOME_CONTA_CORRENTE")
        .SetValue(Variant("Agência: " + Q_Conta.FieldByName("CODIGO_AGENCIA").AsString() + " " +
                          Q_Conta.FieldByName("NOME_CONTA").AsString()));
    c.FieldByName("CAPITAL_CONTA_CORRENTE").SetValue(Variant(sequencial));
}

void TF_Contrato_Detalhe::edtContaCorrenteExit(TObject*) {
    // Nothing happens while browsing.
    if (!Editando()) return;
    TQuery& c = Contrato();
    const double banco = Numero(c.FieldByName("CAPITAL_CODIGO_BANCO").Value());
    // Without a bank the account cannot be resolved: the old account is reset, the focus moves to
    // the bank field and the exit is aborted.
    if (banco <= 0) {
        MessageDlg(kMsgBancoNaoInformado, MsgDlgType::Warning, mbOK);
        vCapitalContaCorrenteOld = 0;
        if (edtBanco->CanFocus()) edtBanco->SetFocus();
        Abort();
    }
    // A number that was already resolved, or was never changed, is not searched again; only the
    // product is refreshed.
    if (!PesquisarConta) {
        atualizaProdutoFinanceiro();
        return;
    }
    // Cleared before the search, so a failed search is not repeated on the next exit unless the
    // text changes or the bank field is left.
    PesquisarConta = false;
    const std::string numero = Trim(c.FieldByName("CAPITAL_NUMERO_CONTA").AsString());
    // A blank number drops the account and the financial product that depended on it.
    if (numero.empty()) {
        for (const char* col :
             {"ID_PRODUTO_FINANCEIRO", "CAPITAL_NOME_CONTA_CORRENTE", "CAPITAL_CONTA_CORRENTE"})
            c.FieldByName(col).Clear();
        vCapitalContaCorrenteOld = 0;
        LimpaCamposProdutoFinanceiro();
    } else {
        bool naoEncontrada = false;
        try {
            TQuery q("Data_Base");
            q.SQL.SetText(Sql("SQL_ContasDoNumero"));
            q.ParamByName("NUMERO_CONTA").SetValue(Variant(numero));
            q.ParamByName("CODIGO_BANCO").SetValue(Variant(banco));
            q.ParamByName("CODIGO_EMPRESA").SetValue(c.FieldByName("CODIGO_EMPRESA").Value());
            q.Open();
            std::vector<ContaCorrente> contas;
            for (q.First(); !q.Eof(); q.Next())
                contas.push_back({q.Fields(0).Value().toInt64(), q.Fields(1).Value().toInt64(),
                                  q.Fields(2).Value().toInt64(), Trim(q.Fields(3).AsString())});
            // ResolveConta sorts the rows found for this number, bank and company into one match,
            // several or none.
            const ContaResolvida r = ResolveConta(contas, static_cast<std::int64_t>(banco),
                                                  c.FieldByName("CODIGO_EMPRESA").Value().toInt64(), numero);
            switch (r.resolucao) {
            case ResolucaoConta::Uma: {
                const double seq = static_cast<double>(r.sequencial);
                TomaConta(seq);
                // The product is kept when the same account is found again, and cleared when a
                // different account is found.
                if (seq != vCapitalContaCorrenteOld) LimpaCamposProdutoFinanceiro();
                vCapitalContaCorrenteOld = seq;
                break;
            }
            case ResolucaoConta::Varias:
                // Several accounts share the number, so the clerk picks one in the search dialog.
                b_conta_correnteClick(b_conta_corrente);
                break;
            case ResolucaoConta::Nenhuma:
                naoEncontrada = true;
                break;
            }
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // Cleared as on any failure of the step, and the failure is shown.
            LimpaConta();
            lblContaCorrente->SetText("-");
            LimpaCamposProdutoFinanceiro();
            vCapitalContaCorrenteOld = 0;
            // Ordinary failures are shown and not rethrown, so the exit still refreshes the
            // product at the end.
            MessageDlg(e.what(), MsgDlgType::Error, mbOK);
            if (edtContaCorrente->CanFocus()) edtContaCorrente->SetFocus();
        } catch (...) {
            LimpaConta();
            lblContaCorrente->SetText("-");
            LimpaCamposProdutoFinanceiro();
            vCapitalContaCorrenteOld = 0;
            throw;
        }
        if (naoEncontrada) {
            // The account is cleared first, then the clerk is told.
            LimpaConta();
            LimpaCamposProdutoFinanceiro();
            vCapitalContaCorrenteOld = 0;
            MessageDlg(kMsgContaNaoEncontrada, MsgDlgType::Error, mbOK);
            if (edtContaCorrente->CanFocus()) edtContaCorrente->SetFocus();
        }
    }
    // Reached on every path that does not throw, including the early-clear path and the case where
    // no account was found.
    atualizaProdutoFinanceiro();
}

void TF_Contrato_Detalhe::b_conta_correnteClick(TObject*) {
    TQuery& c = Contrato();
    const double banco = Numero(c.FieldByName("CAPITAL_CODIGO_BANCO").Value());
    // A bank of 0 or less, blank included, aborts before the search opens.
    if (banco <= 0) {
        MessageDlg(kMsgBancoNaoInformado, MsgDlgType::Warning, mbOK);
        if (edtBanco->CanFocus()) edtBanco->SetFocus();
        Abort();
    }
    // The shared search dialog must already exist. This handler does not create it.
    if (!F_PesquisaGlobal5) throw Exception("Pesquisa não criada!");
    TF_PesquisaGlobal5& f = *F_PesquisaGlobal5;
    Variant r;
    Parametro(f.Query, "CODIGO_EMPRESA", ftInteger, c.FieldByName("CODIGO_EMPRESA").Value());
    Parametro(f.Query, "CODIGO_BANCO", ftInteger, Variant(banco));
    // A null result means no account was chosen, and the row is left untouched.
    f.Open(Sql("SQL_PesquisaContaCorrente"), 4, r, "", pgWordSearch, 1, 1);
    if (r.isNull()) return;
    const double chave = Numero(r);
    // Picking an account puts a browsed row into edit state.
    if (!Editando()) c.Edit();
    // Choosing a different account drops the financial product and its rates, because a product
    // belongs to one bank account.
    if (chave != Numero(c.FieldByName("CAPITAL_CONTA_CORRENTE").Value())) {
        for (const char* col : {"ID_PRODUTO_FINANCEIRO", "PERCENTUAL_CDI", "SPREAD"})
            c.FieldByName(col).Clear();
        LabelProdutoFinanceiro->SetCaption("");
    }
    if (chave > 0) {
        Q_Conta.Close();
        Q_Conta.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(Variant(chave));
        Q_Conta.Open();
        c.FieldByName("CAPITAL_CONTA_CORRENTE").SetValue(Variant(chave));
        c.FieldByName("CAPITAL_NUMERO_CONTA").SetValue(Q_Conta.FieldByName("NUMERO_CONTA").Value());
        c.FieldByName("CAPITAL_NOME_CONTA_CORRENTE")
            .SetValue(Variant("Agência: " + Q_Conta.FieldByName("CODIGO_AGENCIA").AsString() + " " +
                              Q_Conta.FieldByName("NOME_CONTA").AsString()));
        // The number now matches the chosen account, so the exit that follows does not search it
        // again.
        PesquisarConta = false;
    }
}

// The term is not bound: leaving it writes it into the row, which the checks
// before post read, and computes the loan's amortization.
void TF_Contrato_Detalhe::edtPrazoExit(TObject*) {
    if (!Editando()) return;
    // A blank term is stored as null.
    Contrato().FieldByName("CAPITAL_PRAZO").SetValue(PrazoInformado());
    CalculaCapitalGiro();
}

// ---- emission date and financial product ---------------------------------------------------

void TF_Contrato_Detalhe::edtDataEmissaoEnter(TObject*) {
    const Variant d = Contrato().FieldByName("DATA").Value();
    // Keeps only the day part of the emission date: a serial of 45000.75 becomes 45000. A change
    // of time alone therefore does not count as a new date.
    vDataOld = d.isNull() ? 0 : std::floor(d.toDateTime().value);
}

void TF_Contrato_Detalhe::edtDataEmissaoExit(TObject*) {
    const Variant d = Contrato().FieldByName("DATA").Value();
    const double dias = d.isNull() ? 0 : std::floor(d.toDateTime().value);
    if (dias != vDataOld) {
        // A new emission day drops the product. Any failure while clearing is ignored, so the
        // refresh below still runs.
        try {
            LimpaCamposProdutoFinanceiro();
        } catch (...) {
        }
    }
    atualizaProdutoFinanceiro();
}

// The read-only state of the product edit decides whether the product columns may be written at
// all.
bool TF_Contrato_Detalhe::ProdutoSomenteLeitura() const { return NumEditProdutoFinanceiro->ReadOnly(); }

void TF_Contrato_Detalhe::BuscaProduto(const Variant& produto) {
    TQuery& c = Contrato();
    Q_ProdutoFinanceiro.Close();
    // Products are searched for the row's bank and account, the operation "CG" and the emission
    // day, without the time of day. A null emission date passes a null parameter.
    Q_ProdutoFinanceiro.ParamByName("CODIGO_BANCO").SetValue(c.FieldByName("CAPITAL_CODIGO_BANCO").Value());
    Q_ProdutoFinanceiro.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(c.FieldByName("CAPITAL_CONTA_CORRENTE").Value());
    Q_ProdutoFinanceiro.ParamByName("OPERACAO").SetValue(Variant("CG"));
    const Variant emissao = c.FieldByName("DATA").Value();
    Q_ProdutoFinanceiro.ParamByName("INICIO_VIGENCIA")
        .SetValue(emissao.isNull() ? Variant() : Variant(DateOf(emissao.toDateTime())));
    Q_ProdutoFinanceiro.ParamByName("ID_PRODUTO_FINANCEIRO").SetValue(produto);
    Q_ProdutoFinanceiro.Open();
}

void TF_Contrato_Detalhe::atualizaProdutoFinanceiro() {
    // Nothing is picked while browsing.
    if (!Editando()) return;
    TQuery& c = Contrato();
    const Variant emissao = c.FieldByName("DATA").Value();
    // Gathers the current and the stored bank, account and emission day. BuscaProdutoAutomatico
    // decides from these whether to search for a product.
    EstadoProduto e{.inserindo = Inserindo(),
                    .produto = c.FieldByName("ID_PRODUTO_FINANCEIRO").Value(),
                    .banco = c.FieldByName("CAPITAL_CODIGO_BANCO").Value(),
                    .conta = c.FieldByName("CAPITAL_CONTA_CORRENTE").Value(),
                    .data = emissao,
                    .bancoOld = Variant(vCapitalCodigoBancoOld),
                    .contaOld = Variant(vCapitalContaCorrenteOld),
                    .dataOld = Variant(static_cast<std::int64_t>(vDataOld))};
    // When BuscaProdutoAutomatico says not to search, the row keeps its product.
    if (!BuscaProdutoAutomatico(e)) return;
    BuscaProduto(Variant(0));
    // With no matching product the row is left as it was. Otherwise the first row found sets the
    // product, its rates and the label.
    if (Q_ProdutoFinanceiro.IsEmpty()) return;
    c.FieldByName("ID_PRODUTO_FINANCEIRO")
        .SetValue(Q_ProdutoFinanceiro.FieldByName("ID_PRODUTO_FINANCEIRO").Value());
    c.FieldByName("PERCENTUAL_CDI").SetValue(Q_ProdutoFinanceiro.FieldByName("PERCENTUAL_CDI").Value());
    c.FieldByName("SPREAD").SetValue(Q_ProdutoFinanceiro.FieldByName("SPREAD").Value());
    LabelProdutoFinanceiro->SetCaption(Q_ProdutoFinanceiro.FieldByName("DESCRICAO").AsString());
}

void TF_Contrato_Detalhe::LimpaCamposProdutoFinanceiro() {
    // Does nothing while browsing or when the product is read-only.
    if (!Editando() || ProdutoSomenteLeitura()) return;
    for (const char* col : {"ID_PRODUTO_FINANCEIRO", "PERCENTUAL_CDI", "SPREAD"})
        Contrato().FieldByName(col).Clear();
    LabelProdutoFinanceiro->SetCaption("");
}

bool TF_Contrato_Detalhe::ValidaPrenchimentoCamposProdutoFinanceiro() {
    // A read-only product needs no bank, account or date.
    if (ProdutoSomenteLeitura()) return true;
    TQuery& c = Contrato();
    const auto falta = [](const char* m, TWinControl* campo) {
        MessageDlg(m, MsgDlgType::Warning, mbOK);
        if (campo->CanFocus()) campo->SetFocus();
        return false;
    };
    // Checks the bank, then the account, then the emission date. The first missing one shows its
    // warning, takes the focus and stops the check with false.
    if (Numero(c.FieldByName("CAPITAL_CODIGO_BANCO").Value()) == 0)
        return falta(kMsgBancoNaoInformado, edtBanco);
    if (Numero(c.FieldByName("CAPITAL_CONTA_CORRENTE").Value()) == 0)
        return falta("A Conta Corrente não foi informada. Por favor Verifique!", edtContaCorrente);
    if (c.FieldByName("DATA").IsNull())
        return falta("A Data de Emissão não foi informada. Por favor Verifique!", edtDataEmissao);
    return true;
}

void TF_Contrato_Detalhe::NumEditProdutoFinanceiroExit(TObject*) {
    TQuery& c = Contrato();
    const Variant produto = c.FieldByName("ID_PRODUTO_FINANCEIRO").Value();
    const bool gravavel = Editando() && !ProdutoSomenteLeitura();
    // A product of 0 or blank clears the label, and also clears the product columns when they may
    // be written.
    if (Numero(produto) == 0) {
        LabelProdutoFinanceiro->SetCaption("");
        if (gravavel)
            for (const char* col : {"ID_PRODUTO_FINANCEIRO", "PERCENTUAL_CDI", "SPREAD"})
                c.FieldByName(col).Clear();
        return;
    }
    // On a row being browsed the product only shows its name.
    if (!Editando()) {
        const Variant d = BuscaCampo("ZANTO_FIN.PRODUTO_FINANCEIRO", "Descricao", "ID_PRODUTO_FINANCEIRO",
                                     Condicao(), produto);
        LabelProdutoFinanceiro->SetCaption(d.isNull() ? std::string() : d.toString());
        return;
    }
    // Editing needs the bank, account and date before the product can be searched.
    if (!ValidaPrenchimentoCamposProdutoFinanceiro()) return;
    BuscaProduto(produto);
    if (!Q_ProdutoFinanceiro.IsEmpty()) {
        LabelProdutoFinanceiro->SetCaption(Q_ProdutoFinanceiro.FieldByName("DESCRICAO").AsString());
        // The CDI percentage and spread are copied only when the product may be written.
        if (gravavel) {
            c.FieldByName("PERCENTUAL_CDI")
                .SetValue(Q_ProdutoFinanceiro.FieldByName("PERCENTUAL_CDI").Value());
            c.FieldByName("SPREAD").SetValue(Q_ProdutoFinanceiro.FieldByName("SPREAD").Value());
        }
    } else if (ProdutoSomenteLeitura()) {
        const Variant d = BuscaCampo("ZANTO_FIN.PRODUTO_FINANCEIRO", "Descricao", "ID_PRODUTO_FINANCEIRO",
                                     Condicao(), produto);
        LabelProdutoFinanceiro->SetCaption(d.isNull() ? std::string() : d.toString());
    } else {
        // A writable product that is not valid for the bank, account and date is refused and
        // cleared, and the focus returns to it.
        MessageDlg(
            "Produto Financeiro não encontrado para esse Banco, Conta Corrente e Data Validade. Por favor "
            "Verifique!",
            MsgDlgType::Warning, mbOK);
        LimpaCamposProdutoFinanceiro();
        if (NumEditProdutoFinanceiro->CanFocus()) NumEditProdutoFinanceiro->SetFocus();
    }
}

void TF_Contrato_Detalhe::BtnBuscaProdutoFinanceiroClick(TObject*) {
    // The bank, account and date must be filled before the dialog opens.
    if (!ValidaPrenchimentoCamposProdutoFinanceiro()) return;
    if (!F_PesquisaGlobal5) throw Exception("Pesquisa não criada!");
    TQuery& c = Contrato();
    TF_PesquisaGlobal5& f = *F_PesquisaGlobal5;
    Parametro(f.Query, "CODIGO_BANCO", ftInteger, c.FieldByName("CAPITAL_CODIGO_BANCO").Value());
    Parametro(f.Query, "SEQUENCIAL_CONTA_CORRENTE", ftInteger,
              c.FieldByName("CAPITAL_CONTA_CORRENTE").Value());
    const Variant emissao = c.FieldByName("DATA").Value();
    // The dialog gets the emission day without the time, or a null parameter when there is no
    // date.
    Parametro(f.Query, "DATA", ftDateTime,
              emissao.isNull() ? Variant() : Variant(DateOf(emissao.toDateTime())));
    if (NumEditProdutoFinanceiro->CanFocus()) NumEditProdutoFinanceiro->SetFocus();
    Variant r;
    f.Open(Sql("SQL_PesquisaProduto"), 1, r, "", pgWordSearch, 3, 2);
    // Nothing is written when the dialog is cancelled, the row is not being edited or the product
    // is read-only.
    if (r.isNull() || !Editando() || ProdutoSomenteLeitura()) return;
    c.FieldByName("ID_PRODUTO_FINANCEIRO").SetValue(r);
    // Runs the exit step so that the chosen product's rates and name are filled in.
    NumEditProdutoFinanceiroExit(NumEditProdutoFinanceiro);
}

// ---- attachments ---------------------------------------------------------------------------------

void TF_Contrato_Detalhe::Q_AnexosAfterInsert(TDataSet& ds) {
    // The attachment key comes from the sequence ZANTO_FIN.SQ_ANEXOS_CONTRATO, and the attachment
    // is tied to the current contract.
    ds.FieldByName("ID_ANEXO")
        .SetValue(Variant(static_cast<std::int64_t>(ProximoSequencial("ZANTO_FIN.SQ_ANEXOS_CONTRATO"))));
    ds.FieldByName("ID_CONTRATO").SetValue(Contrato().FieldByName("ID_CONTRATO").Value());
}

// The attachment dialog for one entry: freed on every path, the tab's list
// read again after it (a failed reread leaves the list as it was).
void TF_Contrato_Detalhe::NoDialogoDeAnexo(const std::function<void(TF_AnexosContrato&)>& passo) {
    // The destructor runs on normal return and during stack unwinding alike. It swallows reread
    // errors because an exception leaving a destructor during unwinding would terminate the
    // program.
    struct Fim {
        TF_Contrato_Detalhe* d;
        ~Fim() {
            FreeAndNil(F_AnexosContrato);
            try {
                d->AbreAnexos();
            } catch (...) {
            }
        }
    } fim{this};
    CreateForm(this, F_AnexosContrato);
    passo(*F_AnexosContrato);
}

void TF_Contrato_Detalhe::B_AddAnexoClick(TObject*) {
    // The attachment needs the contract's key in the database.
    if (Editando()) {
        // If saving throws, the attachment dialog is never opened. After saving, the row goes back
        // into edit state.
        Grava();
        Altera();
    }
    NoDialogoDeAnexo([&](TF_AnexosContrato& f) { f.NovoRegistro(Q_Anexos); });
}

void TF_Contrato_Detalhe::B_ModAnexoClick(TObject*) {
    // Does nothing when there is no attachment to change.
    if (Q_Anexos.IsEmpty()) return;
    NoDialogoDeAnexo([&](TF_AnexosContrato& f) { f.AlteraRegistro(Q_Anexos); });
}

void TF_Contrato_Detalhe::B_ExcluiAnexoClick(TObject*) {
    if (Q_Anexos.IsEmpty()) return;
    // Frees the form on every path. The list is reread only after ExcluiRegistro returns normally,
    // unlike in NoDialogoDeAnexo.
    struct Fim {
        ~Fim() { FreeAndNil(F_AnexosContrato); }
    } fim;
    CreateForm(this, F_AnexosContrato);
    F_AnexosContrato->ExcluiRegistro(Q_Anexos, true, 0);
    AbreAnexos();
}

void TF_Contrato_Detalhe::CXG_AnexosDBTVNomeArquivoPropertiesStartClick(TObject*) {
    // Does nothing when the attachment list is closed or empty. Otherwise the file is opened from
    // its stored name and ARQUIVO content.
    if (!Q_Anexos.Active() || Q_Anexos.IsEmpty()) return;
    shell::AbreAnexo(Q_Anexos.FieldByName("NOME_ARQUIVO").AsString(),
                     Q_Anexos.FieldByName("ARQUIVO").AsString());
}

} // namespace zanto::contracts
