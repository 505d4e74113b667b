/*
 * Moves shipped boxes between an origin order and a destination order, each found first in the
 * local database and otherwise through the remote link, and rewrites the boxes' items, the item
 * quantities and the label-transfer records inside one transaction or savepoint. Leaving an order
 * or item field looks it up and loads that side's list, whose open, close and scroll steps
 * recompute which move buttons are enabled. A move button confirms, then Transfere snapshots the
 * chosen rows, asks ChecaTransferencia whether to go on, moves box by box with the statements
 * PlanoPorCaixa gives for the two sides, and reopens both lists. The invoice-cancellation entry
 * presets both orders and may move everything without a question; the undo entry moves it back
 * unseen. The close step stores FinalizadaTransferencia's verdict on the boxes left in the origin
 * in vFinalizadaTransferencia.
 */
#include "goods_returns/U_ExportacaoProdutosExpedidos.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_ExportacaoProdutosExpedidos, "U_ExportacaoProdutosExpedidos");

FormVar<TF_ExportacaoProdutosExpedidos> F_ExportacaoProdutosExpedidos;

namespace {

// The two values a link field takes: which side answered the order lookup.
constexpr const char* kLocal = "LOCAL";
constexpr const char* kRemoto = "REMOTO";
constexpr const char* kTituloConfirmacao = ".:: Confirmação ::.";

// Any link other than REMOTO counts as the local side, including the empty link a failed lookup
// leaves.
Lado LadoDe(const std::string& link) { return link == kRemoto ? Lado::Remoto : Lado::Local; }

void ErroTransferencia(const std::string& texto) { MessageDlg(texto, MsgDlgType::Error, mbOK); }

// A typed code converts to the integer it is bound as (a product's code is
// an int, an order's key a 64-bit number) only within that type's range.
template <class T> bool CabeEm(double v) {
    // The upper bound is the type's minimum negated. For int, -(-2147483648) gives 2147483648, so
    // 2147483647.9 passes and 2147483648 fails. For long long, negating -2^63 gives 2^63, which a
    // double holds exactly, whereas the maximum 2^63-1 would round up to 2^63 anyway. A NaN fails
    // both comparisons.
    constexpr double menor = static_cast<double>(std::numeric_limits<T>::min());
    return v >= menor && v < -menor;
}

constexpr const char* kForaDaFaixa = "Código fora da faixa permitida!";

// The transfer's statements, each prepared once per transfer and run again
// with each box's parameters.
class ComandosTransferencia {
public:
    // Builds a query only on the first use of a text. Parameters not passed keep whatever an
    // earlier call bound to the same text.
    void Executa(const std::string& texto,
                 const std::vector<std::pair<const char*, Variant>>& parametros = {}) {
        std::unique_ptr<TQuery>& q = consultas_[texto];
        if (!q) {
            q = std::make_unique<TQuery>("Data_Base");
            q->SQL.SetText(texto);
        }
        for (const auto& [nome, valor] : parametros)
            q->ParamByName(nome).SetValue(valor);
        q->ExecSQL();
    }

private:
    // Keyed by the full statement text. The queries live as long as the object, which Transfere
    // keeps for one transfer.
    std::map<std::string, std::unique_ptr<TQuery>> consultas_;
};

// A box as the source list held it when the transfer began.
struct CaixaTransferida {
    // ID_ITEM_PEDIDO_LOTE, bound by both the still-on-item check and the move statement.
    double id = 0;
    double item = 0;
    // The box number, key of the consistency delete and of the label-transfer records.
    double numero = 0;
    // Binds the target-item lookup, which finds the target order's item for the same shipped
    // product.
    double produtoExpedido = 0;
    // Only listed, when no target item matches.
    std::string produto;
};

} // namespace

// Wires the bound queries, event handlers, searches, grid columns and the right each move needs.
// The closing AtualizaBotoes sets the four move buttons from the lists, which are still closed.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(TComponent* owner)
    : shell::TF_Single_Form(owner) {
    InheritUi<Ui::TF_ExportacaoProdutosExpedidos>(this);
    BindData("U_ExportacaoProdutosExpedidos", Q_Origem, Q_Destino, Q_Pedido_Normal, Q_Pedido_DBLink,
             Q_Item_Pedido_DestinoLocal, Q_Item_Pedido_DestinoRemoto, Q_Controle, Q_Verifica_Composto,
             Q_Verifica_Similar, DS_Origem, DS_Destino);
    SetWindowState(wsMaximized);
    // Order keys and product codes are whole numbers, so these fields show no decimals and no
    // thousands separator.
    for (shell::TNumEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino}) {
        e->SetDecimals(0);
        e->SetShowSeparator(false);
    }
    nedtPedOrigem->OnExit = Handler(&TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit);
    nedtPedDestino->OnExit = Handler(&TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit);
    Edt_ItemOrigem->OnExit = Handler(&TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit);
    Edt_ItemDestino->OnExit = Handler(&TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit);
    btnOrigemDestino->OnClick = Handler(&TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick);
    btnOrigemDestinoTodos->OnClick = Handler(&TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick);
    btnDestinoOrigem->OnClick = Handler(&TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick);
    btnDestinoOrigemTodos->OnClick = Handler(&TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick);
    OnClose = Handler(&TF_ExportacaoProdutosExpedidos::FormClose);

    // Closing a list when its order number changes therefore disables its moves at once, and
    // Pergunta relies on that.
    for (TQuery* q : {&Q_Origem, &Q_Destino}) {
        q->AfterOpen = [this](TDataSet&) { AtualizaBotoes(); };
        q->AfterClose = [this](TDataSet&) { AtualizaBotoes(); };
        q->AfterScroll = [this](TDataSet&) { AtualizaBotoes(); };
    }
    // The multi-selection is what the single-move buttons transfer.
    for (TDBGrid* g : {dbgOrigem, dbgDestino}) {
        g->SetReadOnly(true);
        g->SetMultiSelect(true);
    }

    // An order search fills the named edit from result column 1. When its SQL has a cancelamento
    // parameter, that parameter is 1 only while an invoice cancellation runs.
    auto pesquisaPedido = [this](const char* botao, const char* edit, const char* sql) {
        shell::TPesquisa p{.botao = botao,
                           .dialogo = shell::Dialogo::PesquisaGlobal2,
                           .sql = sql,
                           .colunaResultado = 1,
                           .palavra = true,
                           .operadorPadrao = 4,
                           .campoPadrao = 1};
        p.edit = edit;
        p.parametros = [this, sql](TQuery& q) {
            q.SQL.SetText(Sql(sql));
            if (q.Params().FindParam("cancelamento"))
                q.ParamByName("cancelamento").SetAsInteger(executandoCancelamentoNFe ? 1 : 0);
        };
        return p;
    };
    auto pesquisaItem = [this](const char* botao, const char* edit, shell::TNumEdit* pedido,
                               const std::string* link) {
        shell::TPesquisa p{.botao = botao,
                           .dialogo = shell::Dialogo::PesquisaGlobal2,
                           .sql = "SQL_PesquisaItem",
                           .colunaResultado = 1,
                           .palavra = true,
                           .operadorPadrao = 4,
                           .campoPadrao = 1};
        p.edit = edit;
        // The link is read through the pointer when the search runs, so the item search follows
        // whichever side the order was last found on.
        p.sqlDaVez = [link] { return *link == kRemoto ? "SQL_PesquisaItemDBLink" : "SQL_PesquisaItem"; };
        p.parametros = [this, pedido, link](TQuery& q) {
            q.SQL.SetText(Sql(*link == kRemoto ? "SQL_PesquisaItemDBLink" : "SQL_PesquisaItem"));
            // Items are searched within the order currently in the paired order edit.
            q.ParamByName("sequencial_pedido").SetAsFloat(pedido->Value());
        };
        return p;
    };
    using namespace std::string_literals;
    shell::TDeclaracao d;
    d.pesquisas = {pesquisaPedido("btnPsqPedOrigem", "nedtPedOrigem", "SQL_PesquisaPedidoOrigem"),
                   pesquisaPedido("btnPsqPedDestino", "nedtPedDestino", "SQL_PesquisaPedidoDestino"),
                   pesquisaItem("b_item_origem", "Edt_ItemOrigem", nedtPedOrigem, &link_PedidoOrigem),
                   pesquisaItem("b_item_destino", "Edt_ItemDestino", nedtPedDestino, &link_PedidoDestino)};
    const std::vector<shell::TColunaGrade> colunas{
        {"NUMERO_CAIXA", QT_TR_NOOP("Número Caixa"), 90},
        {"PRODUTO", QT_TR_NOOP("Produto"), 260},
        {"DATA_PRODUCAO", QT_TR_NOOP("Data Produção"), 90},
        {"PESO", QT_TR_NOOP("Peso"), 80, "##,###,##0.0"},
        {"QUANTIDADE", QT_TR_NOOP("Qtde"), 50},
        {"CODIGO_SIF", QT_TR_NOOP("SIF"), 50},
        {"SEQUENCIAL_ITEM_PEDIDO", QT_TR_NOOP("Seq Item Lote"), 90}};
    d.grades = {{"dbgOrigem", colunas}, {"dbgDestino", colunas}};
    // The moves write both orders' boxes and items.
    d.acoes = {{"btnOrigemDestino", shell::Direito::Alterar},
               {"btnOrigemDestinoTodos", shell::Direito::Alterar},
               {"btnDestinoOrigem", shell::Direito::Alterar},
               {"btnDestinoOrigemTodos", shell::Direito::Alterar}};
    shell::Declara(*this, std::move(d));
    AtualizaBotoes();
}

void TF_ExportacaoProdutosExpedidos::FormCreate(TObject* Sender) {
    shell::TF_Single_Form::FormCreate(Sender);
    executandoDevolucao = false;
    executandoCancelamentoNFe = false;
    vFinalizadaTransferencia = false;
    vSimilarComposicao = true;
    nTodos = 0;
}

// Botoes gets, for each list, whether it is open and whether it has rows, and answers which
// directions may move.
void TF_ExportacaoProdutosExpedidos::AtualizaBotoes() {
    const BotoesMover b = Botoes({Q_Origem.Active(), Q_Origem.Active() && !Q_Origem.IsEmpty()},
                                 {Q_Destino.Active(), Q_Destino.Active() && !Q_Destino.IsEmpty()});
    btnOrigemDestino->setEnabled(b.paraDestino);
    btnOrigemDestinoTodos->setEnabled(b.paraDestino);
    btnDestinoOrigem->setEnabled(b.paraOrigem);
    btnDestinoOrigemTodos->setEnabled(b.paraOrigem);
}

void TF_ExportacaoProdutosExpedidos::FormShow(TObject* Sender) {
    shell::TF_Single_Form::FormShow(Sender);
    // Moves start disabled; the lists' open steps enable what applies.
    for (TSpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    // An order preset by a caller is looked up as if typed, then locked.
    if (nedtPedOrigem->Value() != 0) {
        nedtPedOrigemExit(nedtPedOrigem);
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->Value() != 0) {
        nedtPedDestinoExit(nedtPedDestino);
        nedtPedDestino->setEnabled(false);
    }
    // Only an invoice cancellation that is not being undone goes on. The undo entry calls this
    // step itself and then moves in its own direction.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;

    // The invoice cancellation moves everything at once unless the origin
    // must go item by item; then the clerk finishes by hand.
    if (!vSimilarComposicao) {
        // With the item at its preset 0, the origin loads all its boxes. That path refuses
        // composite or similar products, which vSimilarComposicao being false has already ruled
        // out.
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        btnOrigemDestinoTodos->setEnabled(true);
        // Through the button, so a user barred from altering is refused as
        // a click would be; the show goes on without the move.
        if (Q_Origem.Active() && !Q_Origem.IsEmpty()) {
            try {
                btnOrigemDestinoTodos->Click();
            } catch (const EAbort&) {
            }
        }
        Edt_ItemDestino->setEnabled(true);
        Edt_ItemDestinoExit(Edt_ItemDestino);
    }
    // vSimilarComposicao true means the automatic move was skipped, so the clerk gets the fields,
    // panels and buttons. False leaves them disabled after the move.
    const bool mao = vSimilarComposicao;
    for (TWinControl* c :
         std::initializer_list<TWinControl*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                             pnlOrigem, pnlDestino, pnlBotoes})
        c->SetEnabled(mao);
    for (TSpeedButton* b :
         {btnDestinoOrigemTodos, btnDestinoOrigem, btnOrigemDestinoTodos, b_item_origem, b_item_destino})
        b->setEnabled(mao);
    // The preset orders stay fixed: their searches are never offered on this path.
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

// Tries the local statement first and then the remote one. The first that finds the item fills the
// description (field 0) and the item key (field 1) and returns its side; an empty string means
// neither found it. The product is bound as an int, so callers range-check it first.
std::string TF_ExportacaoProdutosExpedidos::LeItemPedido(const char* local, const char* remoto, double pedido,
                                                         double produto, Variant& descricao, Variant& item) {
    for (const auto& [nome, lado] : {std::pair{local, kLocal}, std::pair{remoto, kRemoto}}) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql(nome));
        q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
        q.ParamByName("codigo_produto").SetAsInteger(static_cast<int>(produto));
        q.Open();
        if (q.IsEmpty()) continue;
        descricao = q.Fields(0).Value();
        item = q.Fields(1).Value();
        return lado;
    }
    return {};
}

// Uses the same local-then-remote order as LeItemPedido. On success the label shows field 0 and
// link gets the side; on failure the label is cleared, and link keeps what the caller set.
bool TF_ExportacaoProdutosExpedidos::LePedido(TLabel& rotulo, std::string& link, double pedido,
                                              const char* local, const char* remoto) {
    for (const auto& [nome, lado] : {std::pair{local, kLocal}, std::pair{remoto, kRemoto}}) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql(nome));
        q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
        // The wizard's returned order is invoiced by then, as is the order
        // of a cancelled invoice: either may be the origin.
        if (q.Params().FindParam("cancelamento"))
            q.ParamByName("cancelamento")
                .SetAsInteger(executandoCancelamentoNFe || executandoDevolucao ? 1 : 0);
        q.Open();
        if (!q.IsEmpty()) {
            rotulo.SetCaption(q.Fields(0).AsString());
            link = lado;
            return true;
        }
    }
    rotulo.SetCaption("");
    return false;
}

// Reloads only when the number differs from the last accepted one. A refused number never updates
// pedidoOrigemAntigo, so leaving the field again repeats the lookup. Abort stops the focus change
// and any caller.
void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(TObject*) {
    const double pedido = nedtPedOrigem->Value();
    if (!CabeEm<long long>(pedido)) {
        ErroTransferencia(kForaDaFaixa);
        if (nedtPedOrigem->CanFocus()) nedtPedOrigem->SetFocus();
        Abort();
    }
    if (pedido == 0) {
        lblPedidoOrigem->SetCaption("-");
    } else if (pedido != pedidoOrigemAntigo) {
        // Closing first disables this list's moves through AfterClose, even when the lookup then
        // fails.
        Q_Origem.Close();
        link_PedidoOrigem.clear();
        if (!LePedido(*lblPedidoOrigem, link_PedidoOrigem, pedido, "SQL_PedidoOrigem",
                      "SQL_PedidoOrigemDBLink")) {
            ErroTransferencia("Pedido Inexistente ou já Faturado!");
            if (nedtPedOrigem->CanFocus()) nedtPedOrigem->SetFocus();
            Abort();
        }
    }
    pedidoOrigemAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(TObject*) {
    const double pedido = nedtPedDestino->Value();
    if (!CabeEm<long long>(pedido)) {
        ErroTransferencia(kForaDaFaixa);
        if (nedtPedDestino->CanFocus()) nedtPedDestino->SetFocus();
        Abort();
    }
    if (pedido == 0) {
        lblPedidoDestino->SetCaption("-");
    } else if (pedido != pedidoDestinoAntigo) {
        Q_Destino.Close();
        link_PedidoDestino.clear();
        if (!LePedido(*lblPedidoDestino, link_PedidoDestino, pedido, "SQL_PedidoDestino",
                      "SQL_PedidoDestinoDBLink")) {
            ErroTransferencia("Pedido Inexistente, Cancelado ou já Faturado!");
            if (nedtPedDestino->CanFocus()) nedtPedDestino->SetFocus();
            Abort();
        }
    }
    // Checked on every leave, also when the number is unchanged, because the origin may have
    // changed in the meantime.
    if (pedido != 0 && pedido == nedtPedOrigem->Value()) {
        ErroTransferencia("Pedido de Origem e Destino iguais, verifique!");
        if (nedtPedDestino->CanFocus()) nedtPedDestino->SetFocus();
        Abort();
    }
    pedidoDestinoAntigo = pedido;
}

// Picks the statement by the link, then binds the order and the product as the item field holds
// it, 0 included. The product is bound as an int.
void TF_ExportacaoProdutosExpedidos::ReabreLista(TQuery& lista, const std::string& link, double pedido,
                                                 double produto) {
    lista.Close();
    lista.SQL.SetText(Sql(link == kRemoto ? "Q_Pedido_DBLink" : "Q_Pedido_Normal"));
    lista.ParamByName("sequencial_pedido").SetAsFloat(pedido);
    lista.ParamByName("codigo_produto").SetAsInteger(static_cast<int>(produto));
    lista.Open();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(TObject*) {
    // Set while this step moves the focus below, so the nested exit that the move causes returns
    // at once.
    if (movendoFoco_) return;
    const double produto = Edt_ItemOrigem->Value();
    // Each refusal clears the caption, shows the message, refocuses and throws through Abort, so
    // nothing after it runs.
    auto falha = [this](const std::string& texto) {
        lb_ItemOrigem->SetCaption("");
        ErroTransferencia(texto);
        if (Edt_ItemOrigem->CanFocus()) Edt_ItemOrigem->SetFocus();
        Abort();
    };
    if (!CabeEm<int>(produto)) falha(kForaDaFaixa);
    const double pedido = nedtPedOrigem->Value();
    // Without an origin order there is nothing to load, and the item stays as typed.
    if (pedido == 0) return;
    Variant descricao, item;
    const std::string lado =
        LeItemPedido("SQL_ItemOrigem", "SQL_ItemOrigemDBLink", pedido, produto, descricao, item);
    // Product 0 also goes through this lookup, so an order that the item statements cannot find is
    // refused before the all-boxes path.
    if (lado.empty()) falha("Item Pedido inexistente!");
    if (produto != 0) {
        lb_ItemOrigem->SetCaption(descricao.isNull() ? std::string() : descricao.toString());
        nSeqItemPedidoOrigem = item.isNull() ? 0 : item.toDouble();
    } else {
        // Product 0 means all boxes. These are refused when the order has composite or similar
        // products, counted on the side where the item lookup found the order: local counts reuse
        // the member queries, remote counts use a temporary query with the DBLink statement.
        const bool remoto = lado == kRemoto;
        auto conta = [&](TQuery& local, const char* dblink) {
            TQuery remota("Data_Base");
            TQuery& q = remoto ? remota : local;
            if (remoto) q.SQL.SetText(Sql(dblink));
            q.Close();
            q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
            q.Open();
            const bool tem = !q.IsEmpty() && q.Fields(0).AsFloat() > 0;
            q.Close();
            return tem;
        };
        if (conta(Q_Verifica_Composto, "SQL_Verifica_CompostoDBLink"))
            falha("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!");
        if (conta(Q_Verifica_Similar, "SQL_Verifica_SimilarDBLink"))
            falha("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!");
        lb_ItemOrigem->SetCaption("<Todos>");
        // 0 is what a destination-to-origin move then binds as its target item.
        nSeqItemPedidoOrigem = 0;
    }
    ReabreLista(Q_Origem, link_PedidoOrigem, pedido, produto);
    // Moving the focus from inside the field's own exit runs that exit
    // again: once is enough.
    if (Visible() && nedtPedDestino->CanFocus()) {
        // The guard's destructor clears the flag even when SetFocus throws.
        movendoFoco_ = true;
        struct Fim {
            bool& b;
            ~Fim() { b = false; }
        } fim{movendoFoco_};
        nedtPedDestino->SetFocus();
    }
}

// Works like the origin's step, but without the composite and similar checks and without moving
// the focus. Its item key is the target of origin-to-destination moves.
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(TObject*) {
    const double produto = Edt_ItemDestino->Value();
    if (!CabeEm<int>(produto)) {
        Lb_ItemDestino->SetCaption("");
        ErroTransferencia(kForaDaFaixa);
        if (Edt_ItemDestino->CanFocus()) Edt_ItemDestino->SetFocus();
        Abort();
    }
    const double pedido = nedtPedDestino->Value();
    if (pedido == 0) return;
    Variant descricao, item;
    const std::string lado =
        LeItemPedido("SQL_ItemDestino", "SQL_ItemDestinoDBLink", pedido, produto, descricao, item);
    if (lado.empty()) {
        Lb_ItemDestino->SetCaption("");
        ErroTransferencia("Item Pedido inexistente!");
        if (Edt_ItemDestino->CanFocus()) Edt_ItemDestino->SetFocus();
        Abort();
    }
    if (produto != 0) {
        Lb_ItemDestino->SetCaption(descricao.isNull() ? std::string() : descricao.toString());
        nSeqItemPedidoDestino = item.isNull() ? 0 : item.toDouble();
    } else {
        Lb_ItemDestino->SetCaption("<Todos>");
        nSeqItemPedidoDestino = 0;
    }
    ReabreLista(Q_Destino, link_PedidoDestino, pedido, produto);
}

void TF_ExportacaoProdutosExpedidos::SaiDoCampo() {
    // Nothing to do while hidden, as in the undo entry, or when no field has the focus.
    if (!Visible()) return;
    TComponentRef<TWinControl> ativo(ActiveControl());
    if (!ativo.get()) return;
    // A number typed and not yet left would move the lists' boxes under
    // another order: its leave step runs first (a refusal stops the move).
    SetActiveControl(nullptr);
    // The reference is read again after the exit has run. The field gets the focus back only if
    // the reference still yields it and it can take the focus.
    if (TWinControl* c = ativo.get(); c && c->CanFocus()) SetActiveControl(c);
}

bool TF_ExportacaoProdutosExpedidos::Pergunta(bool todas, TSpeedButton& botao) {
    // Read before the exit step. A button that was enabled and went off because its list closed
    // means this move no longer applies.
    const bool oferecida = botao.isEnabled();
    SaiDoCampo();
    // Another order left there closes its list: the move pressed is no
    // longer offered (nor its item chosen for that order).
    if (oferecida && !botao.isEnabled()) return false;
    // The move-all of an invoice cancellation is part of the automatic run, so nothing is asked.
    if (todas && executandoCancelamentoNFe) return true;
    const char* texto = todas
                            ? "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                              "origem/destino ?"
                            : "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens "
                              "de pedido origem/destino ?";
    return MessageBox(texto, kTituloConfirmacao, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick(TObject*) {
    // nTodos records which button started the move (0 selected rows, 1 all to destination, 2 all
    // to origin). It is set before the question, so it holds even when the move is declined.
    nTodos = 0;
    if (!Pergunta(false, *btnOrigemDestino)) return;
    // Origin to destination: the destination item chosen, 0 for all, is the target item.
    Transfere(Q_Origem, *dbgOrigem, false, nedtPedOrigem->Value(), nedtPedDestino->Value(),
              nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick(TObject*) {
    nTodos = 1;
    if (!Pergunta(true, *btnOrigemDestinoTodos)) return;
    Transfere(Q_Origem, *dbgOrigem, true, nedtPedOrigem->Value(), nedtPedDestino->Value(),
              nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick(TObject*) {
    nTodos = 0;
    if (!Pergunta(false, *btnDestinoOrigem)) return;
    // Destination back to origin: the origin item chosen is the target item.
    Transfere(Q_Destino, *dbgDestino, false, nedtPedDestino->Value(), nedtPedOrigem->Value(),
              nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick(TObject*) {
    nTodos = 2;
    if (!Pergunta(true, *btnDestinoOrigemTodos)) return;
    Transfere(Q_Destino, *dbgDestino, true, nedtPedDestino->Value(), nedtPedOrigem->Value(),
              nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem);
}

// Nothing is written unless ChecaTransferencia agrees. After that, every box move, item update and
// label record goes into one frame that is confirmed only at the end. Both lists are reopened
// whether the transfer succeeds or throws.
void TF_ExportacaoProdutosExpedidos::Transfere(TQuery& fonte, TDBGrid& grade, bool todas, double pedidoFonte,
                                               double pedidoAlvo, double itemAlvo,
                                               const std::string& linkFonte, const std::string& linkAlvo) {
    // Keys 1 and 2 collect the items that lose boxes and the items that gain them. They are
    // cleared first so that an earlier transfer's items are not updated again.
    shell::LimpaClausulaIn(1);
    shell::LimpaClausulaIn(2);

    std::vector<int> linhas;
    const bool comLinhas = fonte.Active() && !fonte.IsEmpty();
    if (comLinhas) {
        // Row numbers are zero-based here, and SetRecNo below adds 1: with 5 rows and all chosen,
        // rows 0 to 4 become records 1 to 5.
        if (todas)
            for (int r = 0; r < fonte.RecordCount(); ++r)
                linhas.push_back(r);
        else
            linhas = grade.SelectedRows();
    }
    // The fields' own checks ran on leaving them; a value set without one runs nothing.
    if (!CabeEm<int>(Edt_ItemOrigem->Value()) || !CabeEm<int>(Edt_ItemDestino->Value()) ||
        !CabeEm<long long>(pedidoFonte) || !CabeEm<long long>(pedidoAlvo)) {
        ErroTransferencia(kForaDaFaixa);
        return;
    }
    FatosTransferencia f;
    f.listaComLinhas = comLinhas;
    f.desfazendo = vDesfazerTransferenciaPedido;
    f.itemOrigem = static_cast<long long>(Edt_ItemOrigem->Value());
    f.itemDestino = static_cast<long long>(Edt_ItemDestino->Value());
    f.todas = todas;
    f.selecionadas = static_cast<int>(linhas.size());
    f.pedidoFonte = static_cast<long long>(pedidoFonte);
    f.pedidoAlvo = static_cast<long long>(pedidoAlvo);
    f.devolucao = executandoDevolucao;
    f.cancelamento = executandoCancelamentoNFe;
    bool geraConsistencia = false;
    // Without a source order, or when no situation row is found, fonteFaturada keeps its default
    // and no consistency rows are deleted.
    if (pedidoFonte != 0) {
        TQuery s("Data_Base");
        s.SQL.SetText(Sql("SQL_SituacaoPedido"));
        s.ParamByName("sequencial_pedido").SetAsFloat(pedidoFonte);
        s.Open();
        if (!s.IsEmpty()) {
            // SITUACAO F marks the source as invoiced. GERA_CONSISTENCIA_ENTRADA 1 makes each
            // moved box delete its consistency row for the source order.
            f.fonteFaturada = s.FieldByName("SITUACAO").AsString() == "F";
            geraConsistencia = s.FieldByName("GERA_CONSISTENCIA_ENTRADA").AsFloat() == 1;
        }
    }
    const Checagem c = ChecaTransferencia(f);
    if (!c.segue) {
        // A stop without a message is silent.
        if (!c.mensagem.empty()) ErroTransferencia(c.mensagem);
        return;
    }

    // The rows as they stand now, in the list's order.
    std::vector<CaixaTransferida> caixas;
    // Read before the transaction, in the grid's order. movidas later points into this vector,
    // which is not resized after this loop.
    for (int r : linhas) {
        fonte.SetRecNo(r + 1);
        CaixaTransferida cx;
        cx.id = fonte.FieldByName("ID_ITEM_PEDIDO_LOTE").AsFloat();
        cx.item = fonte.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
        cx.numero = fonte.FieldByName("NUMERO_CAIXA").AsFloat();
        cx.produtoExpedido = fonte.FieldByName("PRODUTO_EXPEDIDO").AsFloat();
        cx.produto = fonte.FieldByName("PRODUTO").AsString();
        caixas.push_back(cx);
    }

    const Lado ladoFonte = LadoDe(linkFonte);
    const Lado ladoAlvo = LadoDe(linkAlvo);
    // The pair of sides decides the statements: those that open and close each move, the move
    // itself, and those run when anything fails.
    const PlanoCaixa plano = PlanoPorCaixa(ladoFonte, ladoAlvo);
    ComandosTransferencia comandos;
    // The target query's text is set once; only its parameters change per box.
    const std::string sqlAlvo =
        Sql(ladoAlvo == Lado::Remoto ? "Q_Item_Pedido_DestinoRemoto" : "Q_Item_Pedido_DestinoLocal");
    // Any error switches the replication mode off on both sides first.
    auto protegido = [&](const std::vector<std::string>& liga, const std::function<void()>& corpo,
                         const std::vector<std::string>& desliga) {
        try {
            for (const std::string& s : liga)
                comandos.Executa(s);
            corpo();
            for (const std::string& s : desliga)
                comandos.Executa(s);
        } catch (...) {
            for (const std::string& s : plano.emErro) {
                // A cleanup statement that fails is ignored, so the error rethrown is always the
                // first one.
                try {
                    comandos.Executa(s);
                } catch (...) {
                }
            }
            throw;
        }
    };

    NaoTransferidos naoMovidos;
    std::vector<const CaixaTransferida*> movidas;
    // The source list's cursor does not drive its grid during the transfer; both exit paths
    // re-enable it.
    fonte.DisableControls();
    try {
        // Only Confirma at the end confirms the frame; an exception leaves it unconfirmed.
        TransacaoOuSavepoint frame(shell::BaseDeDados());
        // Sets that keep each item once in keys 1 and 2.
        std::set<double> perderam, ganharam;
        Q_Item_Pedido_Destino.Close();
        Q_Item_Pedido_Destino.SQL.SetText(sqlAlvo);
        const std::string sqlNoItem =
            Sql(ladoFonte == Lado::Remoto ? "SQL_CaixaNoItemDBLink" : "SQL_CaixaNoItem");
        for (const CaixaTransferida& cx : caixas) {
            // The list was read before this transaction: a box another clerk
            // moved since then is no longer this one's to move (nor to record).
            TQuery noItem("Data_Base");
            noItem.SQL.SetText(sqlNoItem);
            noItem.ParamByName("id_item_pedido_lote").SetAsFloat(cx.id);
            noItem.ParamByName("sequencial_item_pedido").SetAsFloat(cx.item);
            noItem.Open();
            // Such a box is also left out of naoMovidos.
            if (noItem.Fields(0).AsFloat() == 0) continue;
            Q_Item_Pedido_Destino.Close();
            Q_Item_Pedido_Destino.ParamByName("sequencial_produto_expedido").SetAsFloat(cx.produtoExpedido);
            Q_Item_Pedido_Destino.ParamByName("sequencial_pedido").SetAsFloat(pedidoAlvo);
            // The target item key, 0 when the target field asked for all, is bound together with
            // the order and the shipped product.
            Q_Item_Pedido_Destino.ParamByName("sequencial_item_pedido").SetAsFloat(itemAlvo);
            Q_Item_Pedido_Destino.Open();
            if (Q_Item_Pedido_Destino.IsEmpty()) {
                // No target item for this product: the box stays, and its product is reported at
                // the end.
                naoMovidos.Anota(cx.produto);
                continue;
            }
            const double alvo = Q_Item_Pedido_Destino.Fields(0).AsFloat();
            Q_Item_Pedido_Destino.Close();
            // Each box runs the plan's opening statements, then the move of this box id to the
            // target item, then the closing statements.
            protegido(
                plano.liga,
                [&] {
                    comandos.Executa(plano.comando, {{"ID_ITEM_PEDIDO_LOTE", Variant(cx.id)},
                                                     {"SEQ_ITEM_PEDIDO_DESTINO", Variant(alvo)}});
                },
                plano.desliga);
            // Each item once in its key.
            if (perderam.insert(cx.item).second) shell::InsereClausulaIn(1, Variant(cx.item));
            if (ganharam.insert(alvo).second) shell::InsereClausulaIn(2, Variant(alvo));
            if (geraConsistencia)
                comandos.Executa(Sql("SQL_ApagaConsistencia"), {{"numero_caixa", Variant(cx.numero)},
                                                                {"sequencial_pedido", Variant(pedidoFonte)}});
            // Only boxes that reach this point get a label record below.
            movidas.push_back(&cx);
        }

        if (!movidas.empty()) {
            auto itens = [&](int chave) {
                std::vector<double> out;
                TQuery q("Data_Base");
                q.SQL.SetText(Sql("SQL_ItensClausula"));
                q.ParamByName("chave").SetAsInteger(chave);
                q.Open();
                for (; !q.Eof(); q.Next())
                    out.push_back(q.Fields(0).AsFloat());
                return out;
            };
            // Source item quantities are recomputed only on the local side, and only in a plain
            // transfer, not in a return or invoice cancellation.
            if (ladoFonte == Lado::Local && !executandoDevolucao && !executandoCancelamentoNFe)
                for (double item : itens(1))
                    comandos.Executa(Sql("SQL_AtualizaItemOrigem"),
                                     {{"sequencial_item_pedido", Variant(item)}});
            const std::vector<double> alvos = itens(2);
            // A remote target recomputes its items between the remote/remote plan's opening and
            // closing statements, with the same failure cleanup.
            if (ladoAlvo == Lado::Remoto) {
                const PlanoCaixa remoto = PlanoPorCaixa(Lado::Remoto, Lado::Remoto);
                protegido(
                    remoto.liga,
                    [&] {
                        for (double item : alvos)
                            comandos.Executa(Sql("SQL_AtualizaItemDestinoDBLink"),
                                             {{"sequencial_item_pedido", Variant(item)}});
                    },
                    remoto.desliga);
            } else {
                for (double item : alvos)
                    comandos.Executa(Sql("SQL_AtualizaItemDestino"),
                                     {{"sequencial_item_pedido", Variant(item)}});
            }
        }

        // Exactly the boxes that moved record (or undo) their transfer, also
        // when others stayed behind.
        const TDateTime agora = LocalNow();
        for (const CaixaTransferida* cx : movidas) {
            Q_Controle.Close();
            Q_Controle.ParamByName("numero_caixa").SetAsFloat(cx->numero);
            Q_Controle.Open();
            std::vector<ControleEtiqueta> registros;
            for (; !Q_Controle.Eof(); Q_Controle.Next())
                registros.push_back({static_cast<long long>(Q_Controle.Fields(0).AsFloat()),
                                     static_cast<long long>(Q_Controle.Fields(1).AsFloat()),
                                     static_cast<long long>(Q_Controle.Fields(2).AsFloat())});
            Q_Controle.Close();
            // DecideControle weighs the box's existing records, three numeric fields each, against
            // the two orders. Either the record it names is deleted, or a new source-to-target
            // record is inserted.
            const DecisaoControle d = DecideControle(registros, static_cast<long long>(pedidoFonte),
                                                     static_cast<long long>(pedidoAlvo));
            if (d.apaga)
                comandos.Executa(Sql("SQL_ApagaControle"),
                                 {{"id_controle_etiqueta", Variant(static_cast<double>(d.id))}});
            else
                comandos.Executa(Sql("SQL_InsereControle"),
                                 {{"numero_caixa", Variant(cx->numero)},
                                  {"sequencial_pedido_origem", Variant(pedidoFonte)},
                                  {"sequencial_pedido_destino", Variant(pedidoAlvo)},
                                  {"data_transferencia", Variant(agora)}});
        }
        frame.Confirma();
    } catch (...) {
        // Re-enables the grid and reloads both lists from the fields' current values before
        // rethrowing, so the grids show what the database holds.
        fonte.EnableControls();
        ReabreLista(Q_Origem, link_PedidoOrigem, nedtPedOrigem->Value(), Edt_ItemOrigem->Value());
        ReabreLista(Q_Destino, link_PedidoDestino, nedtPedDestino->Value(), Edt_ItemDestino->Value());
        throw;
    }
    fonte.EnableControls();
    ReabreLista(Q_Origem, link_PedidoOrigem, nedtPedOrigem->Value(), Edt_ItemOrigem->Value());
    ReabreLista(Q_Destino, link_PedidoDestino, nedtPedDestino->Value(), Edt_ItemDestino->Value());
    // Reported only after both lists are reloaded: the products whose boxes found no target item.
    if (!naoMovidos.Vazia()) MessageDlg(naoMovidos.Texto(), MsgDlgType::Information, mbOK);
}

// Runs four counts in turn, composite and similar on the local statement and on the remote one,
// each bound to the order key only. It returns true on the first count above 0.
bool TF_ExportacaoProdutosExpedidos::VerificaSimilarComposicao(double pedido) {
    for (const char* nome : {"Q_Verifica_Composto", "SQL_Verifica_CompostoDBLink", "Q_Verifica_Similar",
                             "SQL_Verifica_SimilarDBLink"}) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql(nome));
        q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
        q.Open();
        if (!q.IsEmpty() && q.Fields(0).AsFloat() > 0) return true;
    }
    return false;
}

// Entry for an invoice cancellation; it does nothing unless both orders are nonzero. It presets
// both orders with all items, uses VerificaSimilarComposicao to decide whether the show moves
// everything automatically, and shows the screen modally unless the undo entry called it.
void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double pedidoOrigem, double pedidoDestino) {
    if (pedidoOrigem == 0 || pedidoDestino == 0) return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->SetValue(pedidoOrigem);
    nedtPedDestino->SetValue(pedidoDestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    vSimilarComposicao = VerificaSimilarComposicao(pedidoOrigem);
    if (!vDesfazerTransferenciaPedido) ShowModal();
}

// Reverses a cancellation's transfer without showing the screen. A zero in either order means
// there is nothing to undo, so it returns true.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double pedidoOrigem,
                                                                              double pedidoDestino) {
    if (pedidoOrigem == 0 || pedidoDestino == 0) return true;
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    // The guard clears the undo flag on every return and on an exception, so a later cancellation
    // shows its screen again.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{vDesfazerTransferenciaPedido};
    // Loads the orders and vSimilarComposicao; the undo flag suppresses the modal show.
    SetarPedidoOrigemDestino(pedidoOrigem, pedidoDestino);
    for (shell::TNumEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino})
        e->setEnabled(true);
    nedtPedOrigem->SetValue(pedidoOrigem);
    nedtPedDestino->SetValue(pedidoDestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    // Runs the order exits, which load both links, and locks the order fields. It then returns
    // early because the undo flag is set.
    FormShow(this);

    // When composite or similar products exist, the destination's box count, read on the side its
    // lookup found, goes to DesfazTransferencia; otherwise the count is 0.
    int caixasNoDestino = 0;
    if (vSimilarComposicao) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql(link_PedidoDestino == kRemoto ? "SQL_CaixasDestinoDBLink" : "SQL_CaixasDestino"));
        q.ParamByName("sequencial_pedido").SetAsFloat(pedidoDestino);
        q.Open();
        caixasNoDestino = static_cast<int>(q.Fields(0).AsFloat());
    }
    const Desfazer r =
        DesfazTransferencia(static_cast<long long>(pedidoOrigem), static_cast<long long>(pedidoDestino),
                            vSimilarComposicao, caixasNoDestino);
    if (!r.mensagem.empty()) ErroTransferencia(r.mensagem);
    // Moves everything back from destination to origin. The item exits load every box with product
    // 0, and Pergunta asks nothing in a cancellation.
    if (r.transfereTudo) {
        // While the screen is hidden, the origin item's exit moves no focus.
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        Edt_ItemDestinoExit(Edt_ItemDestino);
        btnDestinoOrigemTodos->setEnabled(true);
        // Refused (a user barred from altering): nothing came back.
        try {
            btnDestinoOrigemTodos->Click();
        } catch (const EAbort&) {
            return false;
        }
    }
    return r.resultado;
}

void TF_ExportacaoProdutosExpedidos::FormClose(TObject*, TCloseAction&) {
    // Cleared on every close, so a verdict from an earlier run never survives. Only a cancellation
    // close with an origin order sets it again.
    vFinalizadaTransferencia = false;
    const double pedido = nedtPedOrigem->Value();
    if (!executandoCancelamentoNFe || pedido == 0) return;
    std::vector<int> porProduto;
    int caixasOrigem = 0;
    // Item by item: each origin product is loaded through the item field's exit, and the boxes it
    // still has are recorded in product order. A closed list counts as 0.
    if (vSimilarComposicao) {
        TQuery produtos("Data_Base");
        produtos.SQL.SetText(
            Sql(link_PedidoOrigem == kRemoto ? "SQL_ProdutosOrigemDBLink" : "SQL_ProdutosOrigem"));
        produtos.ParamByName("sequencial_pedido").SetAsFloat(pedido);
        produtos.Open();
        for (; !produtos.Eof(); produtos.Next()) {
            Edt_ItemOrigem->SetText(produtos.Fields(0).AsString());
            Edt_ItemOrigemExit(Edt_ItemOrigem);
            porProduto.push_back(Q_Origem.Active() ? Q_Origem.RecordCount() : 0);
        }
    } else {
        // Otherwise the whole origin list, product 0, gives a single count.
        ReabreLista(Q_Origem, link_PedidoOrigem, pedido, 0);
        caixasOrigem = Q_Origem.RecordCount();
    }
    vFinalizadaTransferencia = FinalizadaTransferencia(true, static_cast<long long>(pedido),
                                                       vSimilarComposicao, porProduto, caixasOrigem);
}

} // namespace zanto::goods_returns
