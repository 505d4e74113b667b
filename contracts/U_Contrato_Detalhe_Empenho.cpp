/*
 * Runs the modal screen on which a contract's payable or receivable titles get a new commitment
 * and, for payables, a new cost object and interest. Under a unified chart of accounts, the
 * commitment columns hold accounting accounts instead. The opener fills one cached query and shows
 * one of two panels. Grid buttons and validators check each picked or typed value and arm it in
 * the replica state kept on the contract record screen; the after-post handler then copies it down
 * to the rows below. Before-post handlers add the unified-mode account and company checks. Ok
 * turns the cached rows into a plan through the rules in empenho_regras and runs its statements in
 * one transaction.
 */
#include "contracts/U_Contrato_Detalhe_Empenho.h"

#include "contracts/U_Contrato_Detalhe.h"
#include "contracts/empenho_regras.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"

#include <exception>

namespace zanto::contracts {

using namespace shell;

ZANTO_SCREEN(TF_Contrato_Detalhe_Empenho, "U_Contrato_Detalhe_Empenho");

// The single instance, created and freed by AbreEmpenho around each modal show.
FormVar<TF_Contrato_Detalhe_Empenho> F_Contrato_Detalhe_Empenho;

namespace {

// The two messages kObjetoForaDaConta and kContaInvalida are shown as errors by the before-post
// checks, each followed by Abort; the other messages are warnings from the validators and buttons.
constexpr const char* kEmpenhoInexistente = "Empenho informado inexistente!";
constexpr const char* kSemEmpenhoDestino = "Você não informou o Empenho Destino!";
constexpr const char* kObjetoNaoPermitido = "Objeto Custo não cadastrado ou não permitido para o usuário!";
constexpr const char* kObjetoForaDaConta =
    "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
constexpr const char* kContaInvalida =
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
    "configurá-la no cadastro de Plano de Contas! ";

// A lookup's parameters, made typed by their value.
using shell::ParametroPeloValor;

// Writes a value into a field: typed text through the session's formats.
void Escreve(TField& f, const Variant& v) {
    // Typed text from a validator arrives as a string and is parsed by the field; values picked in
    // a search dialog, or other variants, are stored as they are.
    if (v.isString())
        f.SetAsString(v.toString());
    else
        f.SetValue(v);
}

// Null, empty and whitespace-only values all count as empty, so a blank edit skips the existence
// lookup.
bool CampoVazio(const Variant& v) { return v.isNullOrEmpty() || Trim(v.toString()).empty(); }

// Validando is set for one validation and cleared on every path.
struct Validacao {
    explicit Validacao(bool& v) : flag(v) { flag = true; }
    ~Validacao() { flag = false; }
    bool& flag;
};

} // namespace

// Builds both grids in code and wires every dataset, key, validate and button event to members of
// this form; the named column pointers are kept because FormShow and ConfiguraObjetoCustoConta
// change those columns later.
TF_Contrato_Detalhe_Empenho::TF_Contrato_Detalhe_Empenho(TComponent* owner) : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_Contrato_Detalhe_Empenho>(this);
    BindData("U_Contrato_Detalhe_Empenho", Q_Pagar, DS_Pagar, Q_Receber, DS_Receber, Q_ContaContabil);
    SetBorderStyle(bsSingle);
    // The rows are edited in the cache only; "&Ok" writes with its own statements.
    Q_Pagar.SetCachedUpdates(true);
    Q_Receber.SetCachedUpdates(true);
    // AfterOpen puts each dataset into edit, AfterPost runs the fill-down and re-enters edit, and
    // BeforePost holds the unified-mode checks.
    Q_Pagar.AfterOpen = [this](TDataSet& ds) { Q_PagarAfterOpen(ds); };
    Q_Receber.AfterOpen = [this](TDataSet& ds) { Q_ReceberAfterOpen(ds); };
    Q_Pagar.AfterPost = [this](TDataSet& ds) { Q_PagarAfterPost(ds); };
    Q_Receber.AfterPost = [this](TDataSet& ds) { Q_ReceberAfterPost(ds); };
    Q_Pagar.BeforePost = [this](TDataSet& ds) { Q_PagarBeforePost(ds); };
    Q_Receber.BeforePost = [this](TDataSet& ds) { Q_ReceberBeforePost(ds); };

    // Names a column and returns its address, so the result can be stored in the member that the
    // handlers and captions use.
    auto nomeada = [](TcxGridDBColumn& c, const char* nome) {
        c.SetName(nome);
        return &c;
    };
    DTVPagar->SetEditing(true);
    DTVPagar->AddColumn("SEQUENCIAL_TITULO_PAGAR", QT_TR_NOOP("Chave"), 60);
    DTVPagar->AddColumn("NUMERO_TITULO", QT_TR_NOOP("Título"), 90);
    DTVPagar->AddColumn("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 85);
    DTVPagar->AddColumn("VALOR_ABERTO", QT_TR_NOOP("Aberto"), 85).SetAlignment(taRightJustify);
    DTVPagar->AddColumn("SITUACAO", QT_TR_NOOP("Situação"), 75);
    DTVPagarVALOR_JUROS = nomeada(DTVPagar->AddColumn("VALOR_JUROS", QT_TR_NOOP("Juros"), 70)
                                      .SetDisplayFormat(",0.00")
                                      .SetAlignment(taRightJustify)
                                      .SetEditing(true),
                                  "DTVPagarVALOR_JUROS");
    DTVPagar->AddColumn("EMPENHO", QT_TR_NOOP("Empenho Atual"), 170);
    DBTableViewPagarCODIGO_EMPENHO_NOVO =
        nomeada(DTVPagar->AddColumn("CODIGO_EMPENHO_NOVO", QT_TR_NOOP("Empenho Novo"), 95)
                    .SetEditing(true)
                    .SetButton(),
                "DBTableViewPagarCODIGO_EMPENHO_NOVO");
    DTVPagar->AddColumn("OBJETO_CUSTO", QT_TR_NOOP("Obj. Custo Atual"), 170);
    DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO =
        nomeada(DTVPagar->AddColumn("CODIGO_OBJETO_CUSTO_NOVO", QT_TR_NOOP("Obj. Custo Novo"), 95)
                    .SetEditing(true)
                    .SetButton(),
                "DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO");
    DTVPagar->AddColumn("CODIGO_EMPENHO", QT_TR_NOOP("Código Empenho"), 80).SetVisible(false);
    DTVPagar->AddColumn("CODIGO_OBJETO_CUSTO", QT_TR_NOOP("Código Obj. Custo"), 80).SetVisible(false);

    DTVReceber->SetEditing(true);
    // Every fixed receivable column is unfocusable, so the new commitment is the only cell the
    // user can reach.
    for (auto [campo, titulo, largura] : {std::tuple{"SEQUENCIAL_TITULO_RECEBER", QT_TR_NOOP("Chave"), 70},
                                          std::tuple{"NUMERO_TITULO", QT_TR_NOOP("Título"), 110},
                                          std::tuple{"DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80},
                                          std::tuple{"VALOR_ABERTO", QT_TR_NOOP("Aberto"), 95},
                                          std::tuple{"SITUACAO", QT_TR_NOOP("Situação"), 75},
                                          std::tuple{"CODIGO_EMPENHO", QT_TR_NOOP("Empenho Atual"), 130}})
        DTVReceber->AddColumn(campo, titulo, largura).SetFocusing(false);
    // Aligned after the loop because each tuple carries only field, caption and width.
    DTVReceber->GetColumnByFieldName("VALOR_ABERTO")->SetAlignment(taRightJustify);
    DBTableViewReceberCODIGO_EMPENHO_NOVO =
        nomeada(DTVReceber->AddColumn("CODIGO_EMPENHO_NOVO", QT_TR_NOOP("Empenho Novo"), 130)
                    .SetEditing(true)
                    .SetButton(),
                "DBTableViewReceberCODIGO_EMPENHO_NOVO");

    DTVPagar->OnEditKeyDown = [this](TcxGridDBColumn* c, Word& k, TShiftState s) {
        DTVPagarEditKeyDown(c, k, s);
    };
    DTVReceber->OnEditKeyDown = [this](TcxGridDBColumn* c, Word& k, TShiftState s) {
        DTVReceberEditKeyDown(c, k, s);
    };
    using S = TF_Contrato_Detalhe_Empenho;
    // These adapt a member-function pointer to the closure type that the column events take, so
    // each handler stays an ordinary member.
    auto valida = [this](void (S::*m)(TcxGridDBColumn*, Variant&, std::string&, bool&)) {
        return [this, m](TcxGridDBColumn* c, Variant& v, std::string& t, bool& e) { (this->*m)(c, v, t, e); };
    };
    auto botao = [this](void (S::*m)(TcxGridDBColumn*)) {
        return [this, m](TcxGridDBColumn* c) { (this->*m)(c); };
    };
    DBTableViewPagarCODIGO_EMPENHO_NOVO->OnButtonClick =
        botao(&S::DBTableViewPagarCODIGO_EMPENHO_NOVOPropertiesButtonClick);
    DBTableViewPagarCODIGO_EMPENHO_NOVO->OnValidate =
        valida(&S::DBTableViewPagarCODIGO_EMPENHO_NOVOPropertiesValidate);
    DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO->OnButtonClick =
        botao(&S::DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVOPropertiesButtonClick);
    DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO->OnValidate =
        valida(&S::DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVOPropertiesValidate);
    DBTableViewReceberCODIGO_EMPENHO_NOVO->OnButtonClick =
        botao(&S::DBTableViewReceberCODIGO_EMPENHO_NOVOPropertiesButtonClick);
    DBTableViewReceberCODIGO_EMPENHO_NOVO->OnValidate =
        valida(&S::DBTableViewReceberCODIGO_EMPENHO_NOVOPropertiesValidate);
    DTVPagarVALOR_JUROS->OnValidate = valida(&S::DTVPagarVALOR_JUROSPropertiesValidate);

    B_Ok->OnClick = Handler(&TF_Contrato_Detalhe_Empenho::B_OkClick);
    // "&Ok" writes the titles' interest and commitments.
    DeclaraAcoes(*this, {{"B_Ok", Direito::Alterar}});
}

// Every access to the shared replica and validation flags goes through here; the opener sets
// Registro before the show, and without it any handler throws.
TF_Contrato_Detalhe& TF_Contrato_Detalhe_Empenho::Contrato() const {
    if (!Registro) throw Exception("TF_Contrato_Detalhe_Empenho: no contract record screen");
    return *Registro;
}

// A nonzero plano_contas_unificado on the contract screen switches the commitment columns to
// accounting accounts and turns on the cost object rules and the before-post checks.
bool TF_Contrato_Detalhe_Empenho::Unificado() const { return Contrato().plano_contas_unificado != 0; }

Variant TF_Contrato_Detalhe_Empenho::IdContrato() const {
    return Contrato().Contrato().FieldByName("ID_CONTRATO").Value();
}

Variant TF_Contrato_Detalhe_Empenho::Empresa() const {
    return Contrato().Contrato().FieldByName("CODIGO_EMPRESA").Value();
}

// ---- show and the rows -------------------------------------------------------------

void TF_Contrato_Detalhe_Empenho::FormShow(TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Resetting Replica and Validando keeps state left on the contract screen from an earlier show
    // from filling down or from silencing the first validation.
    SetHeight(270);
    TF_Contrato_Detalhe& r = Contrato();
    r.Replica = false;
    r.Validando = false;
    const bool conta = Unificado();
    // The same columns are relabelled for each mode, since in the unified mode they show
    // accounting accounts.
    for (TcxGridDBColumn* c :
         {DTVPagar->GetColumnByFieldName("EMPENHO"), DTVReceber->GetColumnByFieldName("CODIGO_EMPENHO")})
        c->SetCaption(conta ? QT_TR_NOOP("Conta Contábil Atual") : QT_TR_NOOP("Empenho Atual"));
    for (TcxGridDBColumn* c : {DBTableViewPagarCODIGO_EMPENHO_NOVO, DBTableViewReceberCODIGO_EMPENHO_NOVO})
        c->SetCaption(conta ? QT_TR_NOOP("Conta Contábil Nova") : QT_TR_NOOP("Empenho Novo"));
    DTVPagar->GetColumnByFieldName("CODIGO_EMPENHO")
        ->SetCaption(conta ? QT_TR_NOOP("Código Conta Contábil") : QT_TR_NOOP("Código Empenho"));
}

void TF_Contrato_Detalhe_Empenho::Q_PagarAfterOpen(TDataSet& ds) {
    if (TField* f = ds.FindField("VALOR_ABERTO")) f->DisplayFormat = ",0.00";
    // jurosLidos_ keeps each row's interest as read at open, in row order; AplicaAlteracoesPagar
    // passes it beside the current value of the same row.
    jurosLidos_.clear();
    const int juros = ds.FieldByName("VALOR_JUROS").Index();
    for (int i = 0; i < ds.RecordCount(); ++i)
        jurosLidos_.push_back(ds.CellValue(i, juros));
    // Leaves the current row in edit so the grid accepts typing at once; an empty result stays in
    // browse.
    if (!ds.IsEmpty()) ds.Edit();
}

void TF_Contrato_Detalhe_Empenho::Q_ReceberAfterOpen(TDataSet& ds) {
    if (TField* f = ds.FindField("VALOR_ABERTO")) f->DisplayFormat = ",0.00";
    if (!ds.IsEmpty()) ds.Edit();
}

void TF_Contrato_Detalhe_Empenho::Q_PagarAfterPost(TDataSet&) {
    // Only an armed value fills down, and the fill-down disarms it again; the dataset then goes
    // back to edit for the next keystroke.
    if (Contrato().Replica) ReplicaValorAbaixo(Q_Pagar);
    if (!Q_Pagar.IsEmpty()) Q_Pagar.Edit();
}

void TF_Contrato_Detalhe_Empenho::Q_ReceberAfterPost(TDataSet&) {
    if (Contrato().Replica) ReplicaValorAbaixo(Q_Receber);
    if (!Q_Receber.IsEmpty()) Q_Receber.Edit();
}

// Every row below the current one takes the armed value, each posted through
// its before-post checks; the rows above never change.
void TF_Contrato_Detalhe_Empenho::ReplicaValorAbaixo(TQuery& q) {
    TF_Contrato_Detalhe& r = Contrato();
    // Restores everything on every exit from the fill-down, including an Abort thrown by a row's
    // BeforePost. excecoes, taken when Fim is built, tells a throw in progress from a normal end.
    struct Fim {
        TQuery& q;
        TF_Contrato_Detalhe& r;
        TDataSet::Event depois;
        int linha;
        int excecoes = std::uncaught_exceptions();
        ~Fim() {
            r.Replica = false;
            r.ValorReplica = Variant();
            // A row refused by its checks keeps nothing of the fill-down; a
            // refusal already shown is not posted (and shown) again.
            if (std::uncaught_exceptions() > excecoes) {
                q.Cancel();
            } else {
                try {
                    // Posts a last pending row through BeforePost; AfterPost is still cleared, so
                    // this post cannot start another fill-down.
                    q.CheckBrowseMode();
                } catch (...) {
                    q.Cancel();
                }
            }
            try {
                // Returns to the row the user posted; a position outside the records is skipped,
                // and a failing move is ignored so the destructor never throws.
                if (linha > 0 && linha <= q.RecordCount()) q.SetRecNo(linha);
            } catch (...) {
            }
            q.AfterPost = depois;
            q.EnableControls();
        }
    };
    q.DisableControls();
    // Built before AfterPost is cleared, so Fim captures the original handler and the starting
    // row.
    Fim fim{q, r, q.AfterPost, q.RecNo()};
    // Without this, each row posted by the loop would call the after-post handler and start a
    // nested fill-down from that row.
    q.AfterPost = nullptr;
    const std::string coluna = r.ColunaReplica;
    const Variant valor = r.ValorReplica;
    // Moving on posts the row just filled. For example, armed on row 3 of 5, rows 4 and 5 take the
    // value and row 3 keeps its own.
    for (q.Next(); !q.Eof(); q.Next()) {
        q.Edit();
        Escreve(q.FieldByName(coluna), valor);
    }
}

// Stores column and value on the contract screen for the next AfterPost of either dataset, so
// arming must come before the Post that should fill down.
void TF_Contrato_Detalhe_Empenho::Arma(const std::string& coluna, const Variant& valor) {
    TF_Contrato_Detalhe& r = Contrato();
    r.Replica = true;
    r.ColunaReplica = coluna;
    r.ValorReplica = valor;
}

// Unlike the fill-down's Fim, this also clears the column, so a refused value leaves nothing for a
// later post to copy.
void TF_Contrato_Detalhe_Empenho::Desarma() {
    TF_Contrato_Detalhe& r = Contrato();
    r.Replica = false;
    r.ColunaReplica.clear();
    r.ValorReplica = Variant();
}

// ---- keys ----------------------------------------------------------------------------

// Enter writes the editor and posts the row (the fill-down runs then).
void TF_Contrato_Detalhe_Empenho::EnterPosta(TcxGridTableView& view, TQuery& q, Word key) {
    // Enter past the last row does nothing; a failing cell validation keeps the editor open and
    // the row unposted.
    if (key != VK_RETURN || q.Eof()) return;
    if (view.CellEditor() && !view.ValidateEdit()) return;
    // Posting runs BeforePost and then AfterPost, where an armed value is copied down.
    if (q.State() == dsEdit) q.Post();
}

void TF_Contrato_Detalhe_Empenho::DTVPagarEditKeyDown(TcxGridDBColumn*, Word& Key, TShiftState) {
    EnterPosta(*DTVPagar, Q_Pagar, Key);
}

void TF_Contrato_Detalhe_Empenho::DTVReceberEditKeyDown(TcxGridDBColumn*, Word& Key, TShiftState) {
    EnterPosta(*DTVReceber, Q_Receber, Key);
}

// ---- the new commitment ----------------------------------------------------------------

Variant TF_Contrato_Detalhe_Empenho::PesquisaEmpenho(const char* tipoGrupo) {
    const bool conta = Unificado();
    const Variant empresa = Empresa();
    // The dialog's second column is the returned code; TIPO_GRUPO is 'D' for payables and 'R' for
    // receivables, and the company is bound only for the unified query.
    TPesquisa p{.dialogo = Dialogo::PesquisaGlobal, .colunaResultado = 2, .palavra = false};
    p.parametros = [&](TQuery& q) {
        ParametroPeloValor(q, "TIPO_GRUPO", Variant(std::string(tipoGrupo)));
        if (conta) ParametroPeloValor(q, "CODIGO_EMPRESA", empresa);
    };
    // A null or empty result means nothing was chosen, and callers then return without touching
    // the row.
    return AbrePesquisa(p, Sql(conta ? "SQL_PesquisaEmpenhoUnificado" : "SQL_PesquisaEmpenho"));
}

void TF_Contrato_Detalhe_Empenho::DBTableViewPagarCODIGO_EMPENHO_NOVOPropertiesButtonClick(TcxGridDBColumn*) {
    const Variant r = PesquisaEmpenho("D");
    if (r.isNullOrEmpty()) return;
    // The row may be in browse after an earlier post or cancel, so edit is entered before writing.
    if (Q_Pagar.State() == dsBrowse) Q_Pagar.Edit();
    Q_Pagar.FieldByName("CODIGO_EMPENHO_NOVO").SetValue(r);
    Arma("CODIGO_EMPENHO_NOVO", r);
    // Sets or clears the new cost object and locks its column for the chosen account before
    // BeforePost checks it.
    if (Unificado()) ConfiguraObjetoCustoConta(r);
    // Post runs the before-post checks and then copies the picked value down to the rows below.
    Q_Pagar.Post();
}

void TF_Contrato_Detalhe_Empenho::DBTableViewReceberCODIGO_EMPENHO_NOVOPropertiesButtonClick(
    TcxGridDBColumn*) {
    const Variant r = PesquisaEmpenho("R");
    if (r.isNullOrEmpty()) return;
    if (Q_Receber.State() == dsBrowse) Q_Receber.Edit();
    Q_Receber.FieldByName("CODIGO_EMPENHO_NOVO").SetValue(r);
    Arma("CODIGO_EMPENHO_NOVO", r);
    Q_Receber.Post();
}

void TF_Contrato_Detalhe_Empenho::DBTableViewPagarCODIGO_EMPENHO_NOVOPropertiesValidate(TcxGridDBColumn*,
                                                                                        Variant& DisplayValue,
                                                                                        std::string&, bool&) {
    TF_Contrato_Detalhe& r = Contrato();
    // A blank value, or a validation started while another runs, returns at once and leaves the
    // arm state untouched.
    if (CampoVazio(DisplayValue) || r.Validando) return;
    Validacao v(r.Validando);
    const bool existe =
        !BuscaCampo("ZANTO_GER.EMPENHO", "CODIGO_EMPENHO", "CODIGO_EMPENHO", Condicao(), DisplayValue)
             .isNullOrEmpty();
    // The account of the commitment the row holds now; the typed one is
    // configured when the row is posted.
    if (Unificado()) ConfiguraObjetoCustoConta(Q_Pagar.FieldByName("CODIGO_EMPENHO_NOVO").Value());
    if (!existe) {
        // Clearing DisplayValue empties the cell, and disarming keeps a later post from copying
        // the refused code down.
        DisplayValue = Variant();
        MessageDlg(kEmpenhoInexistente, MsgDlgType::Warning, mbOK);
        Desarma();
        return;
    }
    // Arms the typed text; Escreve later parses it into each lower row.
    Arma("CODIGO_EMPENHO_NOVO", DisplayValue);
}

void TF_Contrato_Detalhe_Empenho::DBTableViewReceberCODIGO_EMPENHO_NOVOPropertiesValidate(
    TcxGridDBColumn*, Variant& DisplayValue, std::string&, bool&) {
    TF_Contrato_Detalhe& r = Contrato();
    // The same checks as the payable column, without the cost object step.
    if (CampoVazio(DisplayValue) || r.Validando) return;
    Validacao v(r.Validando);
    if (BuscaCampo("ZANTO_GER.EMPENHO", "CODIGO_EMPENHO", "CODIGO_EMPENHO", Condicao(), DisplayValue)
            .isNullOrEmpty()) {
        DisplayValue = Variant();
        MessageDlg(kEmpenhoInexistente, MsgDlgType::Warning, mbOK);
        Desarma();
        return;
    }
    Arma("CODIGO_EMPENHO_NOVO", DisplayValue);
}

void TF_Contrato_Detalhe_Empenho::DTVPagarVALOR_JUROSPropertiesValidate(TcxGridDBColumn*,
                                                                        Variant& DisplayValue, std::string&,
                                                                        bool&) {
    // Interest is armed with no check, so any accepted value is copied to the rows below on the
    // next post.
    Arma("VALOR_JUROS", DisplayValue);
}

// ---- the new cost object -------------------------------------------------------------

void TF_Contrato_Detalhe_Empenho::AbreContaContabil(const Variant& empenho) {
    // Reopened with the commitment and the contract's company on each call; callers read its
    // fields right after.
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("CODIGO_EMPENHO").SetValue(empenho);
    Q_ContaContabil.ParamByName("CODIGO_EMPRESA").SetValue(Empresa());
    Q_ContaContabil.Open();
}

// The account row's flags go to the rules in empenho_regras, which decide whether to fill, clear
// or keep the new cost object and how its column behaves; with no account row, the rules get a
// default-built ContaDoEmpenho.
void TF_Contrato_Detalhe_Empenho::ConfiguraObjetoCustoConta(const Variant& empenho) {
    AbreContaContabil(empenho);
    if (Q_Pagar.State() == dsBrowse) Q_Pagar.Edit();
    ContaDoEmpenho conta;
    if (!Q_ContaContabil.IsEmpty()) {
        // POSSUI_CENTRO_CUSTO counts as true only for 1, while POSSUI_OBJETO_CUSTO is passed as
        // its integer value.
        conta.possuiCentroCusto = Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger() == 1;
        conta.objetosCusto = Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger();
        conta.objetoCusto = Q_ContaContabil.FieldByName("CODIGO_OBJETO_CUSTO").Value();
    }
    const ObjetoCustoDaConta d = contracts::ConfiguraObjetoCustoConta(conta);
    TField& novo = Q_Pagar.FieldByName("CODIGO_OBJETO_CUSTO_NOVO");
    // Any other action leaves the field as it is; the column's read-only and button states are set
    // in every case.
    if (d.acao == AcaoObjetoCusto::Preenche) novo.SetValue(d.valor);
    if (d.acao == AcaoObjetoCusto::Limpa) novo.Clear();
    DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO->SetReadOnly(d.somenteLeitura);
    DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO->SetButtonEnabled(d.botaoHabilitado);
}

void TF_Contrato_Detalhe_Empenho::DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVOPropertiesButtonClick(
    TcxGridDBColumn*) {
    const Variant empenho = Q_Pagar.FieldByName("CODIGO_EMPENHO_NOVO").Value();
    // Without a new commitment there is nothing to filter cost objects by; Abort ends the click
    // silently after the warning.
    if (!NovoValorInformado(empenho)) {
        MessageDlg(kSemEmpenhoDestino, MsgDlgType::Warning, mbOK);
        Abort();
    }
    const bool conta = Unificado();
    TPesquisa p{
        .dialogo = Dialogo::PesquisaGlobal2, .colunaResultado = 2, .operadorPadrao = 1, .campoPadrao = 1};
    Variant objetos, contaContabil;
    if (conta) {
        // Refreshes Q_ContaContabil for this commitment, which the parameters below read, and
        // adjusts the cost object column.
        ConfiguraObjetoCustoConta(empenho);
        // With no account row, the search gets 0 and a null account.
        objetos = Variant(
            Q_ContaContabil.IsEmpty() ? 0.0 : Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat());
        contaContabil = Q_ContaContabil.IsEmpty()
                            ? Variant()
                            : Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value();
    }
    const Variant empresa = Q_Pagar.FieldByName("CODIGO_EMPRESA").Value();
    p.parametros = [&](TQuery& q) {
        if (conta) {
            ParametroPeloValor(q, "POSSUI_OBJETO_CUSTO", objetos);
            ParametroPeloValor(q, "CODIGO_CONTA_CONTABIL", contaContabil);
        } else {
            ParametroPeloValor(q, "CODIGO_EMPENHO", empenho);
            ParametroPeloValor(q, "CODIGO_EMPRESA", empresa);
        }
    };
    const Variant r =
        AbrePesquisa(p, Sql(conta ? "SQL_PesquisaObjetoCustoConta" : "SQL_PesquisaObjetoCustoEmpenho"));
    if (r.isNullOrEmpty()) return;
    if (Q_Pagar.State() == dsBrowse) Q_Pagar.Edit();
    Q_Pagar.FieldByName("CODIGO_OBJETO_CUSTO_NOVO").SetValue(r);
    Arma("CODIGO_OBJETO_CUSTO_NOVO", r);
    Q_Pagar.Post();
}

void TF_Contrato_Detalhe_Empenho::DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVOPropertiesValidate(
    TcxGridDBColumn*, Variant& DisplayValue, std::string&, bool&) {
    TF_Contrato_Detalhe& r = Contrato();
    // Blank values and nested validations return at once; a value typed before any new commitment
    // is refused with Abort.
    if (!NovoValorInformado(DisplayValue) || r.Validando) return;
    const Variant empenho = Q_Pagar.FieldByName("CODIGO_EMPENHO_NOVO").Value();
    if (!NovoValorInformado(empenho)) {
        MessageDlg(kSemEmpenhoDestino, MsgDlgType::Warning, mbOK);
        Abort();
    }
    // Set only after the commitment check, so the Abort above leaves Validando as it was.
    Validacao v(r.Validando);
    bool valido = true;
    TQuery q("Data_Base");
    // In the unified mode the object is looked up only when the account's POSSUI_OBJETO_CUSTO is
    // above 1; for 0 or 1, or with no account row, valido stays true and the value is accepted
    // here.
    if (Unificado()) {
        AbreContaContabil(empenho);
        if (!Q_ContaContabil.IsEmpty() &&
            Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger() > 1) {
            q.SQL.SetText(Sql("SQL_ObjetoCustoDaConta"));
            q.ParamByName("CODIGO_CONTA_CONTABIL")
                .SetValue(Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value());
            q.ParamByName("CODIGO_OBJETO_CUSTO").SetAsString(DisplayValue.toString());
            q.Open();
            valido = !q.IsEmpty();
        }
    } else {
        // Outside the unified mode, the object must belong to the new commitment and the row's
        // company.
        q.SQL.SetText(Sql("SQL_ObjetoCustoDoEmpenho"));
        q.ParamByName("CODIGO_OBJETO_CUSTO").SetAsString(DisplayValue.toString());
        q.ParamByName("CODIGO_EMPENHO").SetValue(empenho);
        q.ParamByName("CODIGO_EMPRESA").SetValue(Q_Pagar.FieldByName("CODIGO_EMPRESA").Value());
        q.Open();
        valido = !q.IsEmpty();
    }
    if (!valido) {
        MessageDlg(kObjetoNaoPermitido, MsgDlgType::Warning, mbOK);
        DisplayValue = Variant();
        Desarma();
        return;
    }
    Arma("CODIGO_OBJETO_CUSTO_NOVO", DisplayValue);
}

// ---- before post ---------------------------------------------------------------------

bool TF_Contrato_Detalhe_Empenho::EmpenhoDaEmpresa(const Variant& empenho, const char* tipoGrupo) {
    // True when SQL_EmpenhoDaEmpresa finds the code for the given group type, 'D' or 'R', and the
    // contract's company.
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_EmpenhoDaEmpresa"));
    q.ParamByName("CODIGO_EMPENHO").SetValue(empenho);
    q.ParamByName("TIPO_GRUPO").SetAsString(tipoGrupo);
    q.ParamByName("CODIGO_EMPRESA").SetValue(Empresa());
    q.Open();
    return !q.IsEmpty();
}

void TF_Contrato_Detalhe_Empenho::Q_PagarBeforePost(TDataSet& ds) {
    // Outside the unified mode, posts pass without checks.
    if (!Unificado()) return;
    const Variant empenho = ds.FieldByName("CODIGO_EMPENHO_NOVO").Value();
    // May fill or clear CODIGO_OBJETO_CUSTO_NOVO before the checks below read it.
    ConfiguraObjetoCustoConta(empenho);
    TField& objeto = ds.FieldByName("CODIGO_OBJETO_CUSTO_NOVO");
    const bool temConta = !Q_ContaContabil.IsEmpty();
    // For an account with cost objects, a filled object must be listed for it; otherwise Abort
    // cancels the post, and during a fill-down Fim cancels that row.
    if (temConta && Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger() > 0 &&
        NovoValorInformado(objeto.Value())) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_ObjetoCustoPermitido"));
        q.ParamByName("CODIGO_CONTA_CONTABIL")
            .SetValue(Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value());
        q.ParamByName("CODIGO_OBJETO_CUSTO").SetValue(objeto.Value());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(kObjetoForaDaConta, MsgDlgType::Error, mbOK);
            Abort();
        }
    }
    // With no account row, or an account without a cost center, an object left in the row is
    // dropped rather than refused.
    if ((!temConta || Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger() == 0) &&
        NovoValorInformado(objeto.Value()))
        objeto.Clear();
    // Checked last, after the object rules; a blank new commitment passes.
    if (NovoValorInformado(empenho) && !EmpenhoDaEmpresa(empenho, "D")) {
        MessageDlg(kContaInvalida, MsgDlgType::Error, mbOK);
        Abort();
    }
}

void TF_Contrato_Detalhe_Empenho::Q_ReceberBeforePost(TDataSet& ds) {
    if (!Unificado()) return;
    const Variant empenho = ds.FieldByName("CODIGO_EMPENHO_NOVO").Value();
    if (NovoValorInformado(empenho) && !EmpenhoDaEmpresa(empenho, "R")) {
        MessageDlg(kContaInvalida, MsgDlgType::Error, mbOK);
        Abort();
    }
}

// ---- "&Ok" ---------------------------------------------------------------------------

namespace {

// All the statements in one transaction: the first failure undoes them,
// names its title and leaves the screen open.
template <class Passos> bool NumaTransacao(TQuery& origem, Passos&& passos) {
    // Uses the dataset's own connection, so the statements run on its database.
    TDatabase* db = origem.Database();
    if (!db) throw Exception("TF_Contrato_Detalhe_Empenho: no database");
    TransacaoOuSavepoint frame(*db);
    // Each step writes the title number it is about to change into numero, so a failure message
    // names that title; it stays empty until the first step sets it.
    std::string numero;
    try {
        passos(numero);
        frame.Confirma();
        return true;
    } catch (const EAbort&) {
        frame.Desfaz();
        throw;
    } catch (const std::exception& e) {
        frame.Desfaz();
        MessageDlg(MensagemFalhaEmpenho(numero, e.what()), MsgDlgType::Error, mbOK);
        // false keeps the screen open with the cache unchanged, so the user can correct the rows
        // and press Ok again.
        return false;
    }
}

} // namespace

bool TF_Contrato_Detalhe_Empenho::AplicaAlteracoesPagar() {
    // The pending edit is posted first so its before-post checks run; an Abort there leaves Ok
    // before anything is written.
    if (Q_Pagar.State() == dsEdit || Q_Pagar.State() == dsInsert) Q_Pagar.Post();
    std::vector<LinhaEmpenhoPagar> linhas;
    auto valor = [&](int row, const char* campo) {
        return Q_Pagar.CellValue(row, Q_Pagar.FieldByName(campo).Index());
    };
    // Every cached row becomes a line; a row beyond the interest snapshot gets a null original
    // interest.
    for (int i = 0; i < Q_Pagar.RecordCount(); ++i)
        linhas.push_back(
            {valor(i, "SEQUENCIAL_TITULO_PAGAR"), valor(i, "NUMERO_TITULO").toString(),
             i < static_cast<int>(jurosLidos_.size()) ? jurosLidos_[static_cast<std::size_t>(i)] : Variant(),
             valor(i, "VALOR_JUROS"), valor(i, "CODIGO_EMPENHO"), valor(i, "CODIGO_OBJETO_CUSTO"),
             valor(i, "CODIGO_EMPENHO_NOVO"), valor(i, "CODIGO_OBJETO_CUSTO_NOVO"),
             valor(i, "ID_CUSTO_TITULO_PAGAR")});
    const AlteracoesPagar plano = AlteracoesDoPagar(linhas);
    // With nothing to change, the screen closes without touching the database.
    if (plano.juros.empty() && plano.movimentos.empty()) return true;
    const Variant contrato = IdContrato();
    // Controls stay disabled while the statements run, and Fim re-enables them on every exit.
    Q_Pagar.DisableControls();
    struct Fim {
        TQuery& q;
        ~Fim() { q.EnableControls(); }
    } fim{Q_Pagar};
    // Interest updates run before the cost moves, and both sets commit or are undone together.
    return NumaTransacao(Q_Pagar, [&](std::string& numero) {
        TQuery juros("Data_Base");
        juros.SQL.SetText(Sql("SQL_AtualizaJuros"));
        for (const JurosDoTitulo& j : plano.juros) {
            numero = j.numero;
            // The one statement is rebound for each title.
            juros.ParamByName("VALOR").SetValue(j.juros);
            juros.ParamByName("SEQUENCIAL").SetValue(j.titulo);
            juros.ExecSQL();
        }
        TQuery custos("Data_Base");
        custos.SQL.SetText(Sql("SQL_MoveCustos"));
        for (const MovimentoEmpenho& m : plano.movimentos) {
            numero = m.numero;
            custos.ParamByName("ID_CONTRATO").SetValue(contrato);
            custos.ParamByName("CHAVE").SetValue(m.titulo);
            custos.ParamByName("ID_CUSTO").SetValue(m.custo);
            custos.ParamByName("CODIGO_EMPENHO_DESTINO").SetValue(m.empenhoDestino);
            custos.ParamByName("CODIGO_OBJETO_CUSTO_DESTINO").SetValue(m.objetoCustoDestino);
            custos.ExecSQL();
        }
    });
}

bool TF_Contrato_Detalhe_Empenho::AplicaAlteracoesReceber() {
    if (Q_Receber.State() == dsEdit || Q_Receber.State() == dsInsert) Q_Receber.Post();
    std::vector<LinhaEmpenhoReceber> linhas;
    auto valor = [&](int row, const char* campo) {
        return Q_Receber.CellValue(row, Q_Receber.FieldByName(campo).Index());
    };
    for (int i = 0; i < Q_Receber.RecordCount(); ++i)
        linhas.push_back({valor(i, "SEQUENCIAL_TITULO_RECEBER"), valor(i, "NUMERO_TITULO").toString(),
                          valor(i, "CODIGO_EMPENHO"), valor(i, "CODIGO_EMPENHO_NOVO")});
    const std::vector<MovimentoEmpenho> plano = AlteracoesDoReceber(linhas);
    // As for payables, an empty plan closes the screen without writing.
    if (plano.empty()) return true;
    const Variant contrato = IdContrato();
    return NumaTransacao(Q_Receber, [&](std::string& numero) {
        TQuery move("Data_Base");
        move.SQL.SetText(Sql("SQL_MoveEmpenhoReceber"));
        for (const MovimentoEmpenho& m : plano) {
            numero = m.numero;
            move.ParamByName("ID_CONTRATO").SetValue(contrato);
            move.ParamByName("CHAVE").SetValue(m.titulo);
            move.ParamByName("CODIGO_EMPENHO_ORIGEM").SetValue(m.empenhoOrigem);
            move.ParamByName("CODIGO_EMPENHO_DESTINO").SetValue(m.empenhoDestino);
            move.ExecSQL();
        }
    });
}

// Only the visible panel's changes are written, receivables first; with neither panel visible the
// screen just closes.
void TF_Contrato_Detalhe_Empenho::B_OkClick(TObject*) {
    bool feito = true;
    if (pnlReceber->Visible())
        feito = AplicaAlteracoesReceber();
    else if (pnlPagar->Visible())
        feito = AplicaAlteracoesPagar();
    // A failed transaction returns false and keeps the screen open; an Abort from a post leaves
    // this handler before Close.
    if (feito) Close();
}

// ---- the openers ---------------------------------------------------------------------

namespace {

// Shows the screen for one contract and one side, payable or receivable, and blocks until it
// closes.
void AbreEmpenho(TF_Contrato_Detalhe& registro, bool receber) {
    // Frees the form and reloads the contract's titles on every exit, even when opening the query
    // throws; a failing reload is swallowed, since a destructor must not throw during unwinding.
    struct Fim {
        TF_Contrato_Detalhe& r;
        ~Fim() {
            FreeAndNil(F_Contrato_Detalhe_Empenho);
            try {
                r.AbreTitulos();
            } catch (...) {
            }
        }
    } fim{registro};
    CreateForm<TF_Contrato_Detalhe_Empenho>(nullptr, F_Contrato_Detalhe_Empenho);
    TF_Contrato_Detalhe_Empenho& f = *F_Contrato_Detalhe_Empenho;
    // Set before the query opens and the show starts, since FormShow and every post handler reach
    // the contract screen through it.
    f.Registro = &registro;
    f.pnlPagar->SetVisible(!receber);
    f.pnlReceber->SetVisible(receber);
    if (receber) f.SetWidth(740);
    // Only the visible side's query is opened here.
    TQuery& q = receber ? f.Q_Receber : f.Q_Pagar;
    q.Close();
    q.ParamByName("ID_CONTRATO").SetValue(registro.Contrato().FieldByName("ID_CONTRATO").Value());
    // Opening runs AfterOpen, which snapshots payable interest and leaves the first row in edit.
    q.Open();
    f.ShowModal();
}

} // namespace

// These public entry points each call AbreEmpenho for one side.
void ModificaEmpenhoPagar(TF_Contrato_Detalhe& registro) { AbreEmpenho(registro, false); }
void ModificaEmpenhoReceber(TF_Contrato_Detalhe& registro) { AbreEmpenho(registro, true); }

} // namespace zanto::contracts
