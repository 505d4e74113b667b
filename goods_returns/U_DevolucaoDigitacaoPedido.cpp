/*
 * Lets the clerk type the order that a goods return creates: the header is the wizard's Q_Pedido,
 * and the items are copied from the return's work items. Assistente() must link the screen to a
 * wizard before it is shown, because Pedido() and every field read through Campo() throw without
 * one. FormShow reads the company's parameters, fixes which panels and controls are open, and
 * opens the customer, credit, items, weight and permission queries. The header's exit handlers and
 * the item's BeforePost check each typed value against the database and refuse it with Abort. The
 * close deletes an empty or zero-priced order and, after a save through B_Grava, writes the
 * packing list.
 */
#include "goods_returns/U_DevolucaoDigitacaoPedido.h"

#include "goods_returns/consulta_devolucao.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"
#include "payables/U_AprovacaoTituloPagarDetalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"
#include "shell/U_PesquisaGlobal.h"

#include <QApplication>

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_DevolucaoDigitacaoPedido, "U_DevolucaoDigitacaoPedido");

FormVar<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

namespace {

// A refused exit or post: the message of its kind, then the silent abort.
[[noreturn]] void RecusaDigitacao(const std::string& mensagem, MsgDlgType tipo) {
    MessageDlg(mensagem, tipo, mbOK);
    // Abort is raised only after the modal message closes, so the exit or post that called this
    // ends at once and the field or row stays where it was; being [[noreturn]], callers need no
    // else branch after it.
    Abort();
}

// Null is tested first, so AsString and AsFloat are never read on a null field; a field holding
// "0" or "0.00" counts as empty, because its AsFloat is 0.
bool VazioOuZeroDigitacao(const TField& f) { return f.IsNull() || f.AsString().empty() || f.AsFloat() == 0; }

// A parameter with no row, or with a null value, reads as 0. For example, a company without
// FILTRO_CATEGORIA_PEDIDO gets category filter 0.
double NumeroDigitacao(const Variant& v) { return v.isNullOrEmpty() ? 0 : v.toDouble(); }

// A focus move asked for inside an exit step runs once the move that ran the
// step is over, so it is the one that stays.
void FocaDepoisDigitacao(TWinControl* c) {
    // The call is queued on the application object, so it runs after the current event, including
    // the focus change that triggered the exit, has finished; the component reference yields null
    // if the control was destroyed in the meantime.
    QMetaObject::invokeMethod(
        qApp,
        [ref = TComponentRef<TWinControl>(c)] {
            // CanFocus is checked again when the queued call runs, because the control may have
            // been disabled or hidden since the request was made.
            if (TWinControl* w = ref.get(); w && w->CanFocus())
                Application()->Dispatch(w, [w] { w->SetFocus(); });
        },
        Qt::QueuedConnection);
}

// Only edit controls change their read-only state; any other control just changes colour. A closed
// control gets clMenu, and an open one gets the colour passed in, clWindow by default. For
// example, DBEdit6 gets clWhite while inserting.
void AparenciaDigitacao(TWinControl* edit, bool aberto, TColor aberta = clWindow) {
    // dynamic_cast yields null for controls that are not edits, so grids and buttons skip the
    // read-only step.
    if (auto* e = dynamic_cast<TCustomEdit*>(edit)) e->SetReadOnly(!aberto);
    edit->SetColor(aberto ? aberta : clMenu);
}

} // namespace

// Wires the whole screen: data binding, dataset events, the price-table callable, control
// handlers, lookups and grid columns, in that order. No field of the order is read here, so no
// wizard is needed yet.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TComponent* owner) : shell::TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_DevolucaoDigitacaoPedido>(this);
    // All queries and data sources the screen uses are bound under the screen's name; DS_Pedido
    // gets its dataset later, from Assistente().
    BindData("U_DevolucaoDigitacaoPedido", DS_Pedido, Q_VerificaPermissao, Q_Entidade, Q_Cliente,
             Q_Item_Pedido, UpdQ_Item_Pedido, DS_Item_Pedido, Q_Peso, DS_Peso, Q_Credito_Cliente,
             DS_Credito_Cliente, Q_TipoComissao, Q_Composicao, Q_PPL_TABELA_PRECO);
    Q_Cliente.AfterOpen = [this](TDataSet& ds) { Q_ClienteAfterOpen(ds); };
    Q_Item_Pedido.AfterOpen = [this](TDataSet& ds) {
        // Money totals get grouping up to the billions; unit values, quantities and costs get the
        // shorter mask below.
        for (const char* f : {"VALOR_TOTAL", "DESCONTO"})
            ds.FieldByName(f).DisplayFormat = "#,###,###,##0.00";
        for (const char* f : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE",
                              "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO"})
            ds.FieldByName(f).DisplayFormat = "###,##0.00";
        // The data-set-changed event makes the grid repaint its rows with the formats just set.
        DS_Item_Pedido.DataSetEvent(DataEvent::DataSetChanged, nullptr);
    };
    Q_Item_Pedido.BeforePost = [this](TDataSet& ds) { Q_Item_PedidoBeforePost(ds); };
    Q_Item_Pedido.AfterPost = [this](TDataSet& ds) { Q_Item_PedidoAfterPost(ds); };
    Q_Item_Pedido.AfterInsert = [this](TDataSet& ds) { Q_Item_PedidoAfterInsert(ds); };
    Q_Item_Pedido.AfterDelete = [this](TDataSet& ds) { Q_Item_PedidoAfterDelete(ds); };
    // The formats come after the controls read the row: shown again.
    Q_Peso.AfterOpen = [this](TDataSet& ds) {
        ds.FieldByName("PESO_BRUTO").DisplayFormat = "#,###,###,##0.00";
        DS_Peso.DataSetEvent(DataEvent::DataSetChanged, nullptr);
    };
    // The credit panel shows limits and balance with the same money mask, repainted for the same
    // reason as the weight.
    Q_Credito_Cliente.AfterOpen = [this](TDataSet& ds) {
        for (const char* f : {"LIMITE_PEDIDO", "LIMITE_CREDITO", "LIMITE_DEBITO", "SALDO"})
            ds.FieldByName(f).DisplayFormat = "#,###,###,##0.00";
        DS_Credito_Cliente.DataSetEvent(DataEvent::DataSetChanged, nullptr);
    };

    // PrecoTabela is a callable member, called by the item's BeforePost. It reopens
    // Q_PPL_TABELA_PRECO with twelve parameters and returns the first row as a LinhaTabelaPreco,
    // or nothing when the statement returns no row.
    PrecoTabela = [this](const TParametrosPrecoTabela& p) -> std::optional<LinhaTabelaPreco> {
        TQuery& q = Q_PPL_TABELA_PRECO;
        q.Close();
        // Each pair points into p, so the array is only valid while this call runs; the names must
        // match the statement's parameters exactly.
        const std::pair<const char*, const Variant*> argumentos[] = {
            {"SEQ_TABELA_PRECO", &p.SEQ_TABELA_PRECO},
            {"SEQ_PRODUTO", &p.SEQ_PRODUTO},
            {"CODIGO_EMPRESA", &p.CODIGO_EMPRESA},
            {"CODIGO_CLIENTE", &p.CODIGO_CLIENTE},
            {"SEQ_CONDICAO_PAGAMENTO", &p.SEQ_CONDICAO_PAGAMENTO},
            {"DATA", &p.DATA},
            {"SEQUENCIAL_LINHA", &p.SEQUENCIAL_LINHA},
            {"SEQUENCIAL_REGIAO_VENDA", &p.SEQUENCIAL_REGIAO_VENDA},
            {"CODIGO_REPRESENTANTE", &p.CODIGO_REPRESENTANTE},
            {"SEQ_ESPECIE_COBRANCA", &p.SEQ_ESPECIE_COBRANCA},
            {"ID_SECAO_COMERCIAL", &p.ID_SECAO_COMERCIAL},
            {"PESO", &p.PESO}};
        for (const auto& [nome, valor] : argumentos) {
            TParam& par = q.ParamByName(nome);
            // A null or empty value is given the float type before it is cleared, so the statement
            // gets a typed null and not a parameter left with no type.
            if (valor->isNullOrEmpty()) {
                par.SetDataType(ftFloat);
                par.Clear();
            } else {
                par.SetValue(*valor);
            }
        }
        q.Open();
        // With no row the caller receives nullopt and checks the price against a default
        // LinhaTabelaPreco (value_or).
        if (q.IsEmpty()) return std::nullopt;
        // Null numeric columns read as 0.0. For example, a row with no promotion price gives
        // precoPromocao 0.
        auto n = [&q](const char* f) { return q.FieldByName(f).IsNull() ? 0.0 : q.FieldByName(f).AsFloat(); };
        LinhaTabelaPreco l;
        l.precoMinimo = n("PRECO_MINIMO");
        l.tabelaPrecoBase = n("TABELA_PRECO_BASE");
        // Only whether SEQUENCIAL_PRODUTO_BASE is null is kept, not its value.
        l.temProdutoBase = !q.FieldByName("SEQUENCIAL_PRODUTO_BASE").IsNull();
        l.numeroTabelaBase = q.FieldByName("NUMERO_TABELA_BASE").AsString();
        l.precoBase = n("PRECO_BASE");
        l.precoLiberado = n("PRECO_LIBERADO");
        l.precoPromocao = n("PRECO_PROMOCAO");
        l.pesoMinimoNegociado = n("PESO_MINIMO_NEGOCIADO");
        return l;
    };

    // Each exit handler below may call Abort, which refuses the exit so the focus stays in the
    // edit until the value is accepted.
    B_Devolucao->OnClick = Handler(&TF_DevolucaoDigitacaoPedido::B_DevolucaoClick);
    DBEdit7->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit7Exit);
    dbEquipeVenda->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit);
    DBEdit1->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit1Exit);
    DBEdit4->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit4Exit);
    DBEdit9->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit9Exit);
    DBEdit3->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit3Exit);
    DBEdit5->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit5Exit);
    DBEdit6->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit6Exit);
    DBEdit11->OnExit = Handler(&TF_DevolucaoDigitacaoPedido::DBEdit11Exit);
    CheckBox1->OnClick = Handler(&TF_DevolucaoDigitacaoPedido::CheckBox1Click);
    // Escape in the customer goes back to the agent; Enter in the species
    // adds the returned items.
    // The Exit item's Escape is the customer edit's own while it has the
    // focus: the item steps aside.
    DBEdit4->OnEnter = [this](TObject*) {
        // Sair1 is disabled only if it was enabled, and sairDevolvido_ records that, so
        // DBEdit4Exit re-enables only what this step turned off.
        if (Sair1->isEnabled()) {
            Sair1->setEnabled(false);
            sairDevolvido_ = true;
        }
    };
    // Escape in the customer edit moves the focus to the agent edit, DBEdit1.
    DBEdit4->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        if (Key != VK_ESCAPE) return;
        // Setting Key to 0 consumes the Escape, so neither the form nor Sair1 acts on it.
        Key = 0;
        // The exit runs its checks but leaves the focus on the agent.
        voltandoAgente_ = true;
        // The guard clears the flag on a normal return and also when the customer's exit aborts
        // from inside SetFocus.
        struct Volta {
            bool& b;
            ~Volta() { b = false; }
        } volta{voltandoAgente_};
        // Moving the focus runs the customer edit's exit synchronously, while voltandoAgente_ is
        // still true.
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    };
    DBEdit11->OnKeyDown = [this](TObject* s, Word& Key, TShiftState) {
        // Only Enter is handled; any other key reaches the edit unchanged.
        if (Key != VK_RETURN) return;
        Key = 0;
        // The button's press, so its declared right is checked.
        b_adiciona->Click();
    };
    b_adiciona->OnClick = Handler(&TF_DevolucaoDigitacaoPedido::b_adicionaClick);
    b_Composicao->OnClick = Handler(&TF_DevolucaoDigitacaoPedido::b_ComposicaoClick);
    SpeedButton4->OnClick = Handler(&TF_DevolucaoDigitacaoPedido::SpeedButton4Click);
    // Entering a column puts the item in edit.
    DBGrid1->OnColEnter = [this](TObject*) {
        // The row goes into edit only when the query is open, has rows and is browsing, so a row
        // already in edit or insert is left alone.
        if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() && Q_Item_Pedido.State() == dsBrowse)
            Q_Item_Pedido.Edit();
    };
    DBGrid1->OnColExit = Handler(&TF_DevolucaoDigitacaoPedido::DBGrid1ColExit);
    DBGrid1->OnKeyPress = [this](TObject* s, TKeyChar& k) { DBGrid1KeyPress(s, k); };
    // A click on a column title toggles the grid's sort on that column.
    DBGrid1->OnTitleClick = [this](TColumn* c) { shell::AlternaOrdemGrid(DBGrid1, c); };

    using shell::Dialogo;
    using shell::TPesquisa;
    // Most lookups bind the connected database user, so their results are limited to what that
    // user may see.
    auto usuario = [] { return Variant(shell::UsuarioBanco()); };
    // A null field becomes an empty Variant, which liga binds as a typed null; this calls Campo,
    // so it throws when no wizard is linked.
    auto valor = [this](const char* f) { return Campo(f).IsNull() ? Variant() : Campo(f).Value(); };
    // Binds a parameter the lookup's statement of the moment uses (the
    // dialog's query has no text yet).
    auto liga = [](TQuery& q, const char* nome, const Variant& v) {
        TParam* p = q.Params().FindParam(nome);
        // A missing parameter is created as ftUnknown, and the branch below then gives it a value
        // or the float type.
        if (!p) p = &q.Params().CreateParam(ftUnknown, nome);
        if (v.isNullOrEmpty()) {
            p->SetDataType(ftFloat);
            p->Clear();
        } else {
            p->SetValue(v);
        }
    };
    // Each entry ties a button to a column of the order, a dialog and a statement name; the three
    // numeric settings are handed to Declara as they stand.
    std::vector<TPesquisa> pesquisas;
    pesquisas.push_back({.botao = "SpeedButton1",
                         .coluna = "CODIGO_EMPRESA",
                         .dialogo = Dialogo::PesquisaGlobal2,
                         .sql = "SQL_PesquisaEmpresa",
                         .colunaResultado = 1,
                         .operadorPadrao = 1,
                         .campoPadrao = 2});
    pesquisas.push_back({.botao = "SpeedButton2",
                         .coluna = "SEQUENCIAL_REGIAO_VENDA",
                         .dialogo = Dialogo::PesquisaGlobal2,
                         .sql = "SQL_PesquisaRegiao",
                         .colunaResultado = 1,
                         .operadorPadrao = 1,
                         .campoPadrao = 2,
                         .parametros = [=, this](TQuery& q) {
                             // Regions are limited by the user's VISUALIZAR_PEDIDOS permission and
                             // by the user.
                             liga(q, "VISUALIZAR_PEDIDOS", Variant(VISUALIZAR_PEDIDOS()));
                             liga(q, "USUARIO", usuario());
                         }});
    pesquisas.push_back({.botao = "b_EquipeVenda",
                         .coluna = "CODIGO_EQUIPE_VENDA",
                         .dialogo = Dialogo::PesquisaGlobal2,
                         .sql = "SQL_PesquisaEquipe",
                         .colunaResultado = 1,
                         .operadorPadrao = 1,
                         .campoPadrao = 2,
                         .parametros = [=](TQuery& q) { liga(q, "USUARIO", usuario()); }});
    // The agent lookup's parameters and statement both depend on the company's typing filter read
    // in FormShow.
    TPesquisa agente{.botao = "b_representante",
                     .coluna = "CODIGO_ENTIDADE_REPRESENTANTE",
                     .dialogo = Dialogo::PesquisaGlobal2,
                     .sql = "SQL_PesquisaAgente",
                     .colunaResultado = 1,
                     .operadorPadrao = 1,
                     .campoPadrao = 2,
                     .parametros = [=, this](TQuery& q) {
                         liga(q, "USUARIO", usuario());
                         // Under filter "R" the agent is sought in the order's region, and the
                         // team parameter is never bound.
                         if (vFiltro_digitacao_pedido_ == "R") {
                             liga(q, "SEQUENCIAL_REGIAO_VENDA", valor("SEQUENCIAL_REGIAO_VENDA"));
                             liga(q, "VISUALIZAR_PEDIDOS", Variant(VISUALIZAR_PEDIDOS()));
                             return;
                         }
                         const Variant equipe = valor("CODIGO_EQUIPE_VENDA");
                         // A team that is empty or "0" is bound as null. For example,
                         // CODIGO_EQUIPE_VENDA 0 gives a null CODIGO_EQUIPE_VENDA parameter.
                         liga(q, "CODIGO_EQUIPE_VENDA",
                              equipe.isNullOrEmpty() || equipe.toString() == "0" ? Variant() : equipe);
                     }};
    // The statement is chosen each time the lookup opens, so a new filter read by a later FormShow
    // takes effect without rebuilding the list.
    agente.sqlDaVez = [this] {
        return std::string(vFiltro_digitacao_pedido_ == "R" ? "SQL_PesquisaAgenteRegiao"
                                                            : "SQL_PesquisaAgente");
    };
    pesquisas.push_back(agente);
    TPesquisa cliente{.botao = "b_Cliente",
                      .coluna = "CODIGO_ENTIDADE_CLIENTE",
                      .dialogo = Dialogo::PesquisaGlobal2,
                      .sql = "SQL_PesquisaCliente",
                      .colunaResultado = 1,
                      .operadorPadrao = 1,
                      .campoPadrao = 2,
                      .parametros = [=, this](TQuery& q) {
                          // Customers are limited to the order's representative, and under filter
                          // "R" to its region as well.
                          liga(q, "CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE"));
                          if (vFiltro_digitacao_pedido_ == "R")
                              liga(q, "SEQUENCIAL_REGIAO_VENDA", valor("SEQUENCIAL_REGIAO_VENDA"));
                      }};
    cliente.sqlDaVez = [this] {
        return std::string(vFiltro_digitacao_pedido_ == "R" ? "SQL_PesquisaClienteRegiao"
                                                            : "SQL_PesquisaCliente");
    };
    pesquisas.push_back(cliente);
    pesquisas.push_back(
        {.botao = "b_secao",
         .coluna = "ID_SECAO_COMERCIAL",
         .dialogo = Dialogo::PesquisaGlobal2,
         .sql = "SQL_PesquisaSecao",
         .colunaResultado = 2,
         .operadorPadrao = 3,
         .campoPadrao = 1,
         .parametros = [=](TQuery& q) { liga(q, "CODIGO_CLIENTE", valor("CODIGO_CLIENTE")); }});
    TPesquisa categoria{.botao = "B_Categoria",
                        .coluna = "SEQUENCIAL_CATEGORIA_PEDIDO",
                        .dialogo = Dialogo::PesquisaGlobal2,
                        .sql = "SQL_PesquisaCategoria0",
                        .colunaResultado = 1,
                        .operadorPadrao = 3,
                        .campoPadrao = 1,
                        .parametros = [=, this](TQuery& q) {
                            // Filter 0 binds only the representative, 1 only the customer, and 2
                            // or 3 both; the company is bound in every case.
                            if (vFiltroCategoriaVenda != 1)
                                liga(q, "CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE"));
                            if (vFiltroCategoriaVenda != 0)
                                liga(q, "CODIGO_CLIENTE", valor("CODIGO_CLIENTE"));
                            liga(q, "CODIGO_EMPRESA", valor("CODIGO_EMPRESA"));
                        }};
    // Values 1, 2 and 3 pick their own statement; 0 and any other value fall back to
    // SQL_PesquisaCategoria0.
    categoria.sqlDaVez = [this] {
        const int f = vFiltroCategoriaVenda;
        return std::string(f == 1   ? "SQL_PesquisaCategoria1"
                           : f == 2 ? "SQL_PesquisaCategoria2"
                           : f == 3 ? "SQL_PesquisaCategoria3"
                                    : "SQL_PesquisaCategoria0");
    };
    pesquisas.push_back(categoria);
    pesquisas.push_back({.botao = "B_TabelaPreco",
                         .coluna = "NUMERO_TABELA",
                         .dialogo = Dialogo::PesquisaGlobal2,
                         .sql = "SQL_PesquisaTabelaPreco",
                         .colunaResultado = 2,
                         .operadorPadrao = 1,
                         .campoPadrao = 1,
                         .parametros = [=, this](TQuery& q) {
                             liga(q, "CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE"));
                             // DESCENTRALIZADA carries the company's decentralised-table flag read
                             // in FormShow.
                             liga(q, "DESCENTRALIZADA", Variant(tabela_preco_descentralizada));
                             liga(q, "CODIGO_EMPRESA", valor("CODIGO_EMPRESA"));
                         }});
    pesquisas.push_back(
        {.botao = "B_CondicaoPagamento",
         .coluna = "CODIGO_CONDICAO_PAGAMENTO",
         .dialogo = Dialogo::PesquisaGlobal2,
         .sql = "SQL_PesquisaCondicao",
         .colunaResultado = 2,
         .operadorPadrao = 1,
         .campoPadrao = 1,
         .parametros = [=](TQuery& q) { liga(q, "CODIGO_CLIENTE", valor("CODIGO_CLIENTE")); }});
    TPesquisa especie{.botao = "B_EspeciePagamento",
                      .coluna = "ID_ESPECIE_COBRANCA",
                      .dialogo = Dialogo::PesquisaGlobal2,
                      .sql = "SQL_PesquisaEspecieRepresentante",
                      .colunaResultado = 2,
                      .operadorPadrao = 1,
                      .campoPadrao = 1,
                      .parametros = [=, this](TQuery& q) {
                          // especie_pagamento_cliente_ is set by ClienteExit: 1 means the customer
                          // has its own species, and otherwise the representative's species are
                          // offered.
                          if (especie_pagamento_cliente_ == 1)
                              liga(q, "CODIGO_CLIENTE", valor("CODIGO_CLIENTE"));
                          else
                              liga(q, "CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE"));
                      }};
    especie.sqlDaVez = [this] {
        return std::string(especie_pagamento_cliente_ == 1 ? "SQL_PesquisaEspecieCliente"
                                                           : "SQL_PesquisaEspecieRepresentante");
    };
    pesquisas.push_back(especie);

    // Declara receives the order's data source, the lookups, the company's name lookup, DBGrid1's
    // columns with titles and widths, and the right each item button needs: a change for add and
    // composition, a deletion for SpeedButton4.
    shell::Declara(
        *this,
        {.fonte = &DS_Pedido,
         .pesquisas = pesquisas,
         .descricoes = {{.codigo = "CODIGO_EMPRESA", .descricao = "RAZAO_SOCIAL", .sql = "SQL_NomeEmpresa"}},
         .grades = {{.grade = "DBGrid1",
                     .colunas = {{"CODIGO_PRODUTO", QT_TR_NOOP("Produto"), 70},
                                 {"NOME", QT_TR_NOOP("Descrição"), 280},
                                 {"DATA_VALIDADE", QT_TR_NOOP("Validade"), 80},
                                 {"QUANTIDADE", QT_TR_NOOP("Quantidade"), 80},
                                 {"TIPO_UNIDADE_MEDIDA", QT_TR_NOOP("Und"), 40},
                                 {"VALOR_UNITARIO", QT_TR_NOOP("Unitário"), 80},
                                 {"VALOR_TOTAL", QT_TR_NOOP("Total"), 90},
                                 {"UNIDADE_MEDIDA_FATURAMENTO", QT_TR_NOOP("Unidade Faturamento"), 110},
                                 {"QUANTIDADE_FATURAMENTO", QT_TR_NOOP("Quantidade Faturamento"), 120},
                                 {"VALOR_UNITARIO_FATURAMENTO", QT_TR_NOOP("Vr. Unitário Faturamento"),
                                  130}}}},
         .acoes = {{"b_adiciona", shell::Direito::Alterar},
                   {"b_Composicao", shell::Direito::Alterar},
                   {"SpeedButton4", shell::Direito::Excluir}}});
    // Runs after Declara has built the columns; a column missing from the grid yields null and is
    // skipped. Quantity, unit price and the billing columns stay typeable.
    for (const char* f : {"CODIGO_PRODUTO", "NOME", "DATA_VALIDADE", "TIPO_UNIDADE_MEDIDA", "VALOR_TOTAL"})
        if (TColumn* c = Coluna(f)) c->ReadOnly = true;
}

// When the wizard still points at this screen, it is pointed back at its own digitacao_fixa, so it
// never keeps a pointer to a destroyed screen.
TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    if (auto* w = assistente_.get(); w && w->digitacao == this) w->digitacao = &w->digitacao_fixa;
}

// Links the screen to a wizard or unlinks it with null. The old wizard is released the way the
// destructor does it, DS_Pedido is bound to the new wizard's Q_Pedido, and that wizard then points
// at this screen.
void TF_DevolucaoDigitacaoPedido::Assistente(TF_DevolucaoMercadoriaAssistente* assistente) {
    if (auto* antigo = assistente_.get(); antigo && antigo->digitacao == this)
        antigo->digitacao = &antigo->digitacao_fixa;
    assistente_ = assistente;
    DS_Pedido.SetDataSet(assistente ? &assistente->Q_Pedido : nullptr);
    if (assistente) assistente->digitacao = this;
}

// Null when no wizard is linked or when the wizard has no goods return attached.
TF_DevolucaoMercadoria* TF_DevolucaoDigitacaoPedido::Contexto() const {
    auto* w = assistente_.get();
    return w ? w->contexto : nullptr;
}

TQuery& TF_DevolucaoDigitacaoPedido::Pedido() const {
    auto* w = assistente_.get();
    // Every Campo() and Pedido() call depends on this, so the screen must get its wizard before
    // FormShow.
    if (!w) throw Exception("TF_DevolucaoDigitacaoPedido: sem o assistente da devolução (Assistente)");
    return w->Q_Pedido;
}

TField& TF_DevolucaoDigitacaoPedido::Campo(const char* nome) const { return Pedido().FieldByName(nome); }

bool TF_DevolucaoDigitacaoPedido::Inserindo() const { return Pedido().State() == dsInsert; }

// A re-invoicing return is item 1 of the return's radio group; without a return it is never
// re-invoicing.
bool TF_DevolucaoDigitacaoPedido::Refaturamento() const {
    TF_DevolucaoMercadoria* c = Contexto();
    return c && c->ZoziviRadioGroup1->ItemIndex() == 1;
}

// The company whose parameters the screen reads: the return's, or the
// order's own when no return is open (the read-only path).
double TF_DevolucaoDigitacaoPedido::EmpresaDaTela() const {
    // For example, with no return and an order of company 3 the result is 3.0; with a closed order
    // or a null company it is 0.
    if (TF_DevolucaoMercadoria* c = Contexto()) return c->Empresa();
    const TQuery& p = Pedido();
    return p.Active() && !p.FieldByName("CODIGO_EMPRESA").IsNull() ? p.FieldByName("CODIGO_EMPRESA").AsFloat()
                                                                   : 0;
}

// The header exits use this to skip their checks when the order holds no unsaved change.
bool TF_DevolucaoDigitacaoPedido::Alterado() const { return shell::DadosAlterados(&Pedido()); }

// Linear search by field name over the grid's columns; null when no column shows the field.
TColumn* TF_DevolucaoDigitacaoPedido::Coluna(const char* campo) const {
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == campo) return DBGrid1->Columns()[i];
    return nullptr;
}

double TF_DevolucaoDigitacaoPedido::VISUALIZAR_PEDIDOS() const {
    // 0 when the permission query is closed, empty or null, so before FormShow opens it every user
    // counts as having no permission.
    if (!Q_VerificaPermissao.Active() || Q_VerificaPermissao.IsEmpty()) return 0;
    const TField& f = Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS");
    return f.IsNull() ? 0 : f.AsFloat();
}

bool TF_DevolucaoDigitacaoPedido::B_TabelaPrecoHabilitado() const { return B_TabelaPreco->isEnabled(); }

// A focus error is swallowed, so a caller can try this without guarding against it.
void TF_DevolucaoDigitacaoPedido::FocaEquipeVenda() {
    try {
        if (dbEquipeVenda->CanFocus()) dbEquipeVenda->SetFocus();
    } catch (const std::exception&) {
    }
}

// ---- creation and show --------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::FormCreate(TObject* Sender) {
    // Set before the base's creation step runs.
    FirstTabField = DBEdit2;
    shell::TF_DetailGrid2::FormCreate(Sender);
    // Only B_GravaClick sets efetivado, and FechaPedido writes the packing list only when it is
    // true.
    efetivado = false;
    // FormShow shows B_Devolucao only when this is true, and the button's click returns early
    // otherwise, so the opener has to set it after creation and before the show.
    Historico_Pedido = false;
    // Usable once items were added.
    b_Composicao->setEnabled(false);
}

void TF_DevolucaoDigitacaoPedido::FormShow(TObject* Sender) {
    // Locked by its opener before the show (the approval detail's view): it
    // stays so, whatever the steps below open, and changes nothing.
    somenteLeitura_ = DBEdit2->ReadOnly();
    // The lock is read before the base show so that steps below which enable controls cannot
    // change it.
    shell::TF_DetailGrid2::FormShow(Sender);
    TQuery& p = Pedido();
    // The company as a whole number in text form, for example 12.0 becomes "12"; it is the key for
    // the parameter lookups below.
    const std::string empresa = std::to_string(static_cast<long long>(EmpresaDaTela()));

    // The company's filters and the panels they show.
    const Variant filtroCategoria = shell::BuscaCampo("ZANTO_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO",
                                                      "CODIGO_EMPRESA", shell::Condicao(), Variant(empresa));
    // Only the whole part is kept; a missing parameter gives 0, so categories are sought by
    // representative alone.
    vFiltroCategoriaVenda = static_cast<int>(NumeroDigitacao(filtroCategoria));
    const Variant filtro = shell::BuscaCampo("ZANTO_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO",
                                             "CODIGO_EMPRESA", shell::Condicao(), Variant(empresa));
    // The typing filter: "R" (region) and "E" (team) are the values the exits and lookups test;
    // any other value gets neither branch.
    vFiltro_digitacao_pedido_ = filtro.isNullOrEmpty() ? std::string() : filtro.toString();
    const Paineis paineis = PaineisPorFiltro(vFiltro_digitacao_pedido_);
    Panel_EquipeVenda->SetVisible(paineis.equipeVenda);
    Panel_RegiaoVenda->SetVisible(paineis.regiaoVenda);
    // The header panel is fixed at 262 whichever panels the filter shows.
    Panel_Cabecalho->setFixedHeight(262);

    // Keyed on DBEdit2's current text, not on the company computed above.
    const Variant descentralizada =
        shell::BuscaCampo("ZANTO_VEN.PARAMETROS", "TABELA_PRECO_DESCENTRALIZADA", "CODIGO_EMPRESA",
                          shell::Condicao(), Variant(DBEdit2->Text()));
    tabela_preco_descentralizada = static_cast<int>(NumeroDigitacao(descentralizada));
    // Kept for the screen; the item's BeforePost reads the same setting again itself.
    LimiteItensPedido = static_cast<int>(NumeroDigitacao(shell::ConfigValor("LIMITE_ITENS_PEDIDO")));

    // FormClose runs the close's clean-up inside the frame of MainTable.
    MainTable = &p;
    if (p.State() == dsEdit) {
        // While marcandoData_ is true, CheckBox1Click returns at once, so setting the box here
        // neither clears the date nor moves the focus.
        marcandoData_ = true;
        CheckBox1->SetChecked(!Campo("DATA_ENTREGA").IsNull());
        marcandoData_ = false;
        // Discounts are configured only for an order already in edit; a new order, or one only
        // browsed, has the tab hidden.
        ConfiguraDescontos();
    } else {
        TabDescontos->SetTabVisible(false);
    }

    if (CheckBox1->Checked()) {
        ZoziviDBDateTimeEdit1->setEnabled(true);
        if (ZoziviDBDateTimeEdit1->CanFocus()) ZoziviDBDateTimeEdit1->SetFocus();
    } else {
        // The date is cleared only while the order can be written.
        if (p.State() == dsEdit || p.State() == dsInsert) Campo("DATA_ENTREGA").Clear();
        ZoziviDBDateTimeEdit1->setEnabled(false);
        ZoziviDBDateTimeEdit1->SetColor(clMenu);
    }
    // DBEdit2 takes the focus last, so it wins over the date edit focused just above.
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    // Hidden here; opening Q_Cliente just below runs Q_ClienteAfterOpen, which shows the panel
    // again for a customer with sections.
    Panel_Secao->SetVisible(false);

    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(Campo("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente.Open();
    AbreCredito();
    AbreItens();
    AbrePeso();
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.ParamByName("USUARIO").SetAsString(shell::UsuarioBanco());
    // The permission query is opened before RepresentanteConectado and the payment-condition check
    // below read VISUALIZAR_PEDIDOS.
    Q_VerificaPermissao.Open();

    // The price table: fixed once the order has items, and by the customer's
    // own table.
    const bool comItens = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty();
    AparenciaDigitacao(DBEdit5, !comItens);
    B_TabelaPreco->setEnabled(!comItens);
    // Whether the order carries the customer's own table (TABELA_CLIENTE not null) sets the
    // button, whatever the item check above decided.
    const bool tabelaCliente = !Campo("TABELA_CLIENTE").IsNull();
    B_TabelaPreco->setEnabled(!tabelaCliente);
    if (tabelaCliente)
        AparenciaDigitacao(DBEdit5, false);
    else
        DBEdit5->SetReadOnly(false);
    // Reset each show; the agent and customer exits do nothing while sair is true.
    sair = false;

    // The payment condition of an existing order only for who sees every order.
    const bool condicao = Inserindo() || VISUALIZAR_PEDIDOS() == 1;
    AparenciaDigitacao(DBEdit6, condicao, Inserindo() ? clWhite : clWindow);
    B_CondicaoPagamento->setEnabled(condicao);

    PageControl1->SetActivePage(TabProdutos);
    // The return-detail button appears only for an order opened from history.
    B_Devolucao->SetVisible(Historico_Pedido);
    B_Devolucao->setEnabled(Historico_Pedido);
    ColunasFaturamento();
    RepresentanteConectado();
    // The lock checked at the start; the steps above may have opened controls, so everything is
    // closed again here.
    if (somenteLeitura_) {
        shell::HabilitaControles(this, false);
        // A locked order takes no typing in its grids either: refused at the
        // cell, not at a post that would answer with the rights.
        for (TComponent* c : ComponentList())
            if (auto* g = dynamic_cast<TDBGrid*>(c)) g->SetReadOnly(true);
        // Closing remains possible; FormClose then neither deletes nor writes anything.
        B_Sair->setEnabled(true);
    }
}

// The three billing columns show only when the company's HABILITA_CRITERIO_FATURAMENTO is 1; a
// missing parameter hides them.
void TF_DevolucaoDigitacaoPedido::ColunasFaturamento() {
    const Variant criterio =
        shell::BuscaCampo("ZANTO_VEN.PARAMETROS", "HABILITA_CRITERIO_FATURAMENTO", "CODIGO_EMPRESA",
                          shell::Condicao(), Variant(Campo("CODIGO_EMPRESA").AsString()));
    const bool ver = NumeroDigitacao(criterio) == 1;
    for (const char* f :
         {"UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO"})
        if (TColumn* c = Coluna(f)) c->SetVisible(ver);
}

// Checks whether the connected user is an agent, and lets Agente decide from that, the filter, the
// agent's type and whether this is a new unlocked order whether the agent fields are filled,
// cleared or locked.
void TF_DevolucaoDigitacaoPedido::RepresentanteConectado() {
    ConsultaDevolucao r(Sql("SQL_RepresentanteConectado"), {{"USUARIO", Variant(shell::UsuarioBanco())}});
    // Any row means the user is an agent; the code and the type are read from the first row.
    vRepresentanteDigitando = !r.q.IsEmpty();
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = r.q.FieldByName("CODIGO_ENTIDADE").AsFloat();
        vTipoRepresentante = r.q.FieldByName("TIPO_AGENTE").AsString();
    }
    const CampoAgente trava = Agente(vRepresentanteDigitando, vFiltro_digitacao_pedido_, vTipoRepresentante,
                                     Inserindo() && !somenteLeitura_);
    if (trava.preenche) {
        Campo("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(r.q.FieldByName("CODIGO_ENTIDADE").Value());
        Campo("CODIGO_REPRESENTANTE").SetValue(r.q.FieldByName("CODIGO_REPRESENTANTE").Value());
        Campo("NOME_FANTASIA_REPRESENTANTE").SetValue(r.q.FieldByName("FANTASIA").Value());
    }
    if (trava.limpa) {
        Campo("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
        Campo("NOME_FANTASIA_REPRESENTANTE").Clear();
        Campo("CODIGO_REPRESENTANTE").Clear();
    }
    // The agent edit and its button change only when Agente says so; otherwise they keep what
    // FormShow set.
    if (trava.muda) {
        AparenciaDigitacao(DBEdit1, !trava.somenteLeitura);
        b_representante->setEnabled(trava.botao);
    }
}

// Runs on every open of Q_Cliente, including the one in FormShow; without a wizard, or with an
// order that is not editable, nothing changes.
void TF_DevolucaoDigitacaoPedido::Q_ClienteAfterOpen(TDataSet& DataSet) {
    if (!assistente_.get()) return;
    const TDataSetState estado = Pedido().State();
    if (estado != dsEdit && estado != dsInsert) return;
    // For example, TEM_SECAO 2 shows the section panel and, on a new order, closes the price
    // table, because the section supplies it in DBEdit9Exit.
    const double secoes = DataSet.IsEmpty() ? 0 : DataSet.FieldByName("TEM_SECAO").AsFloat();
    Panel_Secao->SetVisible(secoes > 0);
    if (estado == dsInsert) {
        AparenciaDigitacao(DBEdit5, secoes <= 0);
        B_TabelaPreco->setEnabled(secoes <= 0);
    }
}

// ---- the header's exits -------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit(TObject*) {
    TField& regiao = Campo("SEQUENCIAL_REGIAO_VENDA");
    // A user with the permission may type any region; only its name is fetched, null when it does
    // not exist.
    if (VISUALIZAR_PEDIDOS() != 0) {
        ConsultaDevolucao n(Sql("SQL_NomeRegiao"), {{"SEQUENCIAL_REGIAO_VENDA", regiao.Value()}});
        Campo("REGIAO_VENDA").SetValue(n.q.IsEmpty() ? Variant() : n.q.Fields(0).Value());
        return;
    }
    // Without the permission, an empty or zero region clears the name and is accepted.
    if (VazioOuZeroDigitacao(regiao)) {
        Campo("REGIAO_VENDA").Clear();
        return;
    }
    ConsultaDevolucao n(Sql("SQL_RegiaoUsuario"), {{"SEQUENCIAL_REGIAO_VENDA", regiao.Value()},
                                                   {"USUARIO", Variant(shell::UsuarioBanco())}});
    if (n.q.IsEmpty()) {
        // Not one of the user's regions: back to it, no message.
        Campo("REGIAO_VENDA").Clear();
        Abort();
    }
    Campo("REGIAO_VENDA").SetValue(n.q.Fields(0).Value());
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit(TObject*) {
    if (Campo("CODIGO_EQUIPE_VENDA").IsNull() || !Alterado()) return;
    // The team must be one of the user's; an unknown team leaves its description and ID null
    // without refusing the exit.
    ConsultaDevolucao e(Sql("SQL_EquipeUsuario"),
                        {{"USUARIO", Variant(shell::UsuarioBanco())},
                         {"CODIGO_EQUIPE_VENDA", Variant(Campo("CODIGO_EQUIPE_VENDA").AsString())}});
    Campo("DESCRICAO_EQUIPE_VENDA")
        .SetValue(e.q.IsEmpty() ? Variant() : e.q.FieldByName("DESCRICAO").Value());
    Campo("ID_EQUIPE_VENDA").SetValue(e.q.IsEmpty() ? Variant() : e.q.FieldByName("ID_EQUIPE_VENDA").Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(TObject*) {
    TField& entidade = Campo("CODIGO_ENTIDADE_REPRESENTANTE");
    // Skipped when the agent is empty or zero, when nothing changed, or while sair is set.
    if (VazioOuZeroDigitacao(entidade) || !Alterado() || sair) return;
    // Under "R" the typed entity is mapped to its agent through the entity's ID; when either
    // lookup is empty, the code and name are set to null.
    if (vFiltro_digitacao_pedido_ == "R") {
        Q_Entidade.Close();
        Q_Entidade.ParamByName("CODIGO_ENTIDADE").SetValue(entidade.Value());
        Q_Entidade.Open();
        Variant codigo, nome;
        if (!Q_Entidade.IsEmpty()) {
            ConsultaDevolucao r(Sql("SQL_AgenteDaEntidade"),
                                {{"ID_ENTIDADE", Q_Entidade.FieldByName("ID_ENTIDADE").Value()}});
            if (!r.q.IsEmpty()) {
                codigo = r.q.FieldByName("CODIGO_REPRESENTANTE").Value();
                nome = r.q.FieldByName("FANTASIA").Value();
            }
        }
        Campo("CODIGO_REPRESENTANTE").SetValue(codigo);
        Campo("NOME_FANTASIA_REPRESENTANTE").SetValue(nome);
    } else if (vFiltro_digitacao_pedido_ == "E") {
        const Variant equipe = Campo("CODIGO_EQUIPE_VENDA").Value();
        const bool comEquipe = !equipe.isNullOrEmpty() && equipe.toString() != "0";
        ConsultaDevolucao r(Sql("SQL_AgenteEquipe"),
                            {{"USUARIO", Variant(shell::UsuarioBanco())},
                             {"CODIGO_ENTIDADE", entidade.Value()},
                             {"CODIGO_EQUIPE_VENDA", comEquipe ? equipe : Variant()}});
        if (r.q.IsEmpty()) {
            MessageDlg(
                "Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !",
                MsgDlgType::Warning, mbOK);
            // A representative typing cannot change the agent: no way back.
            if (vRepresentanteDigitando) return;
            Abort();
        }
        Campo("CODIGO_REPRESENTANTE").SetValue(r.q.FieldByName("CODIGO_REPRESENTANTE").Value());
        Campo("NOME_FANTASIA_REPRESENTANTE").SetValue(r.q.FieldByName("NOME_FANTASIA").Value());
    }
    // Every accepted agent, under any filter, sets FORMA_PEDIDO from the representative's
    // VENDA_PADRAO and reconfigures the discounts, which depend on the representative.
    const Variant forma =
        shell::BuscaCampo("ZANTO_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE",
                          shell::Condicao(), Variant(Campo("CODIGO_REPRESENTANTE").AsString()));
    Campo("FORMA_PEDIDO").SetValue(forma);
    ConfiguraDescontos();
}

void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(TObject*) {
    // Sair1 is given back first, so an accepted exit leaves its Escape to the menu again.
    if (sairDevolvido_) {
        Sair1->setEnabled(true);
        sairDevolvido_ = false;
    }
    try {
        ClienteExit();
    } catch (...) {
        // Refused: the focus stays in the edit, and so does its Escape.
        if (Sair1->isEnabled()) {
            Sair1->setEnabled(false);
            sairDevolvido_ = true;
        }
        throw;
    }
}

// Validates the typed customer entity and derives everything that follows from the customer: code
// and name, discounts, credit, price table, payment condition and species. Each refusal aborts the
// exit.
void TF_DevolucaoDigitacaoPedido::ClienteExit() {
    TField& entidade = Campo("CODIGO_ENTIDADE_CLIENTE");
    if (entidade.IsNull() || !Alterado() || sair) return;
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(entidade.Value());
    Q_Cliente.Open();
    // The customer behind the entity, by its own code from here on.
    const Variant cliente = Q_Cliente.IsEmpty() ? Variant() : Q_Cliente.FieldByName("CODIGO_CLIENTE").Value();

    // When an order for this customer already exists on the server's current date, the clerk
    // confirms; answering No aborts without a further message.
    if (ConsultaDevolucao(Sql("SQL_PedidoMesmoDia"),
                          {{"CODIGO_CLIENTE", cliente}, {"HOJE", Variant(shell::DataHoraServidor())}})
                .Numero() > 0 &&
        MessageDlg("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?",
                   MsgDlgType::Confirmation, mbYesNo) != mrYes)
        Abort();
    {
        // The block scope releases the query before the next check; type "B" marks a blocked
        // customer.
        ConsultaDevolucao b(Sql("SQL_BloqueioCliente"), {{"CODIGO_CLIENTE", cliente}});
        if (!b.q.IsEmpty() && b.q.FieldByName("TIPO").AsString() == "B")
            RecusaDigitacao("Não é possível realizar esta operação com um Cliente Bloqueado!",
                            MsgDlgType::Error);
    }
    // A count of 0 refuses the customer; the check uses the order's CODIGO_REPRESENTANTE, so the
    // agent is normally settled first.
    if (ConsultaDevolucao(
            Sql("SQL_ClienteRepresentante"),
            {{"CODIGO_CLIENTE", cliente}, {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()}})
            .Numero() == 0)
        RecusaDigitacao("Esse Cliente não é desse Representante!", MsgDlgType::Error);

    {
        ConsultaDevolucao c(Sql("SQL_ClienteDaEntidade"),
                            {{"ID_ENTIDADE", Q_Cliente.FieldByName("ID_ENTIDADE").Value()}});
        Campo("CODIGO_CLIENTE")
            .SetValue(c.q.IsEmpty() ? Variant() : c.q.FieldByName("CODIGO_CLIENTE").Value());
        Campo("NOME_FANTASIA_CLIENTE")
            .SetValue(c.q.IsEmpty() ? Variant() : c.q.FieldByName("FANTASIA").Value());
    }
    // Both run after CODIGO_CLIENTE is set, because both read it.
    ConfiguraDescontos();
    AbreCredito();

    const double secoes = Q_Cliente.IsEmpty() ? 0 : Q_Cliente.FieldByName("TEM_SECAO").AsFloat();
    // The customer's table is sought only when it has no sections and the order has no table yet.
    // A table found is filled and fixed; none found opens the edit and button.
    if (secoes == 0 && Campo("NUMERO_TABELA").IsNull()) {
        ConsultaDevolucao t(Sql("SQL_TabelaCliente"), {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()}});
        if (!t.q.IsEmpty()) {
            Campo("NUMERO_TABELA").SetValue(t.q.FieldByName("NUMERO_TABELA").Value());
            ConsultaDevolucao d(Sql("SQL_DescricaoTabela"),
                                {{"NUMERO_TABELA", t.q.FieldByName("NUMERO_TABELA").Value()},
                                 {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").Value()}});
            Campo("DESCRICAO_TABELA_PRECO").SetValue(d.q.IsEmpty() ? Variant() : d.q.Fields(0).Value());
            AparenciaDigitacao(DBEdit5, false);
            B_TabelaPreco->setEnabled(false);
        } else {
            AparenciaDigitacao(DBEdit5, true);
            B_TabelaPreco->setEnabled(true);
        }
    }
    if (Campo("CODIGO_CONDICAO_PAGAMENTO").IsNull()) {
        ConsultaDevolucao c(Sql("SQL_CondicoesCliente"), {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                                                          {"CODIGO_CONDICAO_PAGAMENTO", Variant()}});
        // Filled only when exactly one condition is authorised; none, or two and more, leaves the
        // choice to the clerk.
        if (c.q.RecordCount() == 1) {
            Campo("CODIGO_CONDICAO_PAGAMENTO").SetValue(c.q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value());
            Campo("DESCRICAO_CONDICAO_PAGAMENTO").SetValue(c.q.FieldByName("DESCRICAO").Value());
        }
    }
    if (Campo("ID_ESPECIE_COBRANCA").IsNull()) {
        ConsultaDevolucao e(Sql("SQL_EspeciesCliente"),
                            {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()}});
        // The species mode is set only when the order has no species yet; any species list makes
        // it 1.
        especie_pagamento_cliente_ = e.q.IsEmpty() ? 0 : 1;
        if (especie_pagamento_cliente_ == 1) {
            int padroes = 0;
            Variant id, descricao;
            for (e.q.First(); !e.q.Eof(); e.q.Next())
                if (e.q.FieldByName("PADRAO").AsFloat() == 1) {
                    ++padroes;
                    id = e.q.FieldByName("ID_ESPECIE_COBRANCA").Value();
                    descricao = e.q.FieldByName("DESCRICAO").Value();
                }
            // Filled only with exactly one default. For example, two rows marked PADRAO 1 leave
            // the field empty.
            if (padroes == 1) {
                Campo("ID_ESPECIE_COBRANCA").SetValue(id);
                Campo("DESCRICAO_ESPECIE_COBRANCA").SetValue(descricao);
            }
        }
    }
    if (voltandoAgente_) return;
    if (Panel_Secao->Visible() && DBEdit9->isEnabled())
        FocaDepoisDigitacao(DBEdit9);
    else if (DBEdit3->isEnabled())
        FocaDepoisDigitacao(DBEdit3);
}

void TF_DevolucaoDigitacaoPedido::DBEdit9Exit(TObject*) {
    // An unknown section is accepted silently and changes nothing; a known one overwrites the
    // table number and its description.
    if (Campo("ID_SECAO_COMERCIAL").IsNull() || !Alterado()) return;
    ConsultaDevolucao s(Sql("SQL_SecaoCliente"),
                        {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                         {"ID_SECAO_COMERCIAL", Campo("ID_SECAO_COMERCIAL").Value()}});
    if (s.q.IsEmpty()) return;
    Campo("DESCRICAO_SECAO_COMERCIAL").SetValue(s.q.FieldByName("DESCRICAO").Value());
    Campo("NUMERO_TABELA").SetValue(s.q.FieldByName("NUMERO_TABELA").Value());
    Campo("DESCRICAO_TABELA_PRECO").SetValue(s.q.FieldByName("DESCRICAO_TABELA").Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(TObject*) {
    TField& categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    // The category must match the company's filter value together with the order's representative
    // and customer.
    if (VazioOuZeroDigitacao(categoria) || !Alterado()) return;
    ConsultaDevolucao c(Sql("SQL_CategoriaDoFiltro"),
                        {{"SEQUENCIAL_CATEGORIA_PEDIDO", categoria.Value()},
                         {"FILTRO", Variant(vFiltroCategoriaVenda)},
                         {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()},
                         {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()}});
    if (c.q.IsEmpty())
        RecusaDigitacao("Essa Categoria não pertence a este Cliente ou Representante!", MsgDlgType::Warning);
    Campo("DESCRICAO_CATEGORIA").SetValue(c.q.Fields(0).Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(TObject*) {
    TField& numero = Campo("NUMERO_TABELA");
    // The table must belong to the representative under the company's decentralisation flag; a
    // count of 0 refuses it.
    if (VazioOuZeroDigitacao(numero) || !Alterado()) return;
    if (ConsultaDevolucao(Sql("SQL_TabelaRepresentante"),
                          {{"NUMERO_TABELA", numero.Value()},
                           {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()},
                           {"DESCENTRALIZADA", Variant(tabela_preco_descentralizada)},
                           {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").Value()}})
            .Numero() == 0)
        RecusaDigitacao("Essa Tabela de Preço não pertence a este Representante!", MsgDlgType::Error);
    ConsultaDevolucao d(Sql("SQL_DescricaoTabela"), {{"NUMERO_TABELA", numero.Value()},
                                                     {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").Value()}});
    Campo("DESCRICAO_TABELA_PRECO").SetValue(d.q.IsEmpty() ? Variant() : d.q.Fields(0).Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(TObject*) {
    TField& codigo = Campo("CODIGO_CONDICAO_PAGAMENTO");
    // Checked on every exit, even when nothing changed; the code is bound as text.
    if (VazioOuZeroDigitacao(codigo)) return;
    ConsultaDevolucao c(Sql("SQL_CondicoesCliente"),
                        {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                         {"CODIGO_CONDICAO_PAGAMENTO", Variant(codigo.AsString())}});
    if (c.q.IsEmpty())
        RecusaDigitacao("Esta Condição de Pagamento não é autorizada para este Cliente!", MsgDlgType::Error);
    Campo("DESCRICAO_CONDICAO_PAGAMENTO").SetValue(c.q.FieldByName("DESCRICAO").Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(TObject*) {
    TField& especie = Campo("ID_ESPECIE_COBRANCA");
    if (VazioOuZeroDigitacao(especie) || !Alterado()) return;
    Variant descricao;
    // The species is checked against the customer's list in mode 1 and against the
    // representative's in any other mode.
    if (especie_pagamento_cliente_ == 1) {
        ConsultaDevolucao e(
            Sql("SQL_EspecieDoCliente"),
            {{"ID_ESPECIE_COBRANCA", especie.Value()}, {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()}});
        if (e.q.IsEmpty())
            RecusaDigitacao("Essa Espécie de Pagamento não é autorizada para este Cliente!",
                            MsgDlgType::Error);
        descricao = e.q.Fields(0).Value();
    } else {
        ConsultaDevolucao e(Sql("SQL_EspecieDoRepresentante"),
                            {{"ID_ESPECIE_COBRANCA", especie.Value()},
                             {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()}});
        if (e.q.IsEmpty())
            RecusaDigitacao("Essa Espécie de Pagamento não é desse Representante!", MsgDlgType::Error);
        descricao = e.q.Fields(0).Value();
    }
    Campo("DESCRICAO_ESPECIE_COBRANCA").SetValue(descricao);
}

void TF_DevolucaoDigitacaoPedido::CheckBox1Click(TObject*) {
    // Set only by FormShow while it marks the box itself.
    if (marcandoData_) return;
    if (CheckBox1->Checked()) {
        ZoziviDBDateTimeEdit1->setEnabled(true);
        ZoziviDBDateTimeEdit1->SetColor(clWindow);
        if (ZoziviDBDateTimeEdit1->CanFocus()) ZoziviDBDateTimeEdit1->SetFocus();
        return;
    }
    TQuery& p = Pedido();
    if (p.State() == dsEdit || p.State() == dsInsert) Campo("DATA_ENTREGA").Clear();
    ZoziviDBDateTimeEdit1->setEnabled(false);
    ZoziviDBDateTimeEdit1->SetColor(clMenu);
    // The focus goes to the agent on a new order and to the category otherwise.
    TWinControl* proximo =
        Inserindo() ? static_cast<TWinControl*>(DBEdit1) : static_cast<TWinControl*>(DBEdit3);
    if (proximo->CanFocus()) proximo->SetFocus();
}

// Reads the discount flags for the order's representative and customer, lets Descontos choose the
// tab and the three discounts shown, and zeroes a hidden discount while the order is editable, so
// a discount the clerk cannot see is never saved.
void TF_DevolucaoDigitacaoPedido::ConfiguraDescontos() {
    ConsultaDevolucao d(Sql("SQL_Descontos"),
                        {{"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()},
                         {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()}});
    auto n = [&d](const char* f) {
        // A null flag counts as 0, and values are truncated to int.
        return d.q.FieldByName(f).IsNull() ? 0 : static_cast<int>(d.q.FieldByName(f).AsFloat());
    };
    const AbaDescontos r = Descontos({.promocional = n("DESCONTO_PROMOCIONAL"),
                                      .concedido = n("DESCONTO_CONCEDIDO"),
                                      .especial = n("DESCONTO_ESPECIAL"),
                                      .clientePermiteEspecial = n("PERMITIR_DESCONTO_ESPECIAL")});
    TabDescontos->SetTabVisible(r.aba);
    if (!r.aba) return;
    const bool editando = !somenteLeitura_ && (Pedido().State() == dsEdit || Pedido().State() == dsInsert);
    auto mostra = [&](bool ver, TControl* rotulo, TControl* edit, TControl* pc, const char* campo) {
        rotulo->SetVisible(ver);
        edit->SetVisible(ver);
        pc->SetVisible(ver);
        if (!ver && editando) Campo(campo).SetAsFloat(0);
    };
    mostra(r.promocional, Label21, cxDBSpinEdit1, Label22, "DESCONTO_PROMOCIONAL");
    mostra(r.financeiro, Label25, cxDBSpinEdit3, Label26, "DESCONTO_DUPLICATA");
    mostra(r.especial, Label23, cxDBSpinEdit2, Label24, "DESCONTO_ESPECIAL");
}

// ---- items ---------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::AbreItens() {
    // reabrindoItens_ is true only while the items reopen and is cleared on both the normal and
    // the failing path.
    reabrindoItens_ = true;
    try {
        Q_Item_Pedido.Close();
        Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO").Value());
        Q_Item_Pedido.Open();
    } catch (...) {
        reabrindoItens_ = false;
        throw;
    }
    reabrindoItens_ = false;
}

void TF_DevolucaoDigitacaoPedido::AbrePeso() {
    Q_Peso.Close();
    Q_Peso.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO").Value());
    Q_Peso.Open();
}

// Each parameter gets the order's field or a float-typed null, so a new order with no customer
// still opens the credit query.
void TF_DevolucaoDigitacaoPedido::AbreCredito() {
    Q_Credito_Cliente.Close();
    auto liga = [this](const char* p, const char* f) {
        TParam& par = Q_Credito_Cliente.ParamByName(p);
        if (Campo(f).IsNull()) {
            par.SetDataType(ftFloat);
            par.Clear();
        } else {
            par.SetValue(Campo(f).Value());
        }
    };
    liga("CODIGO_CLIENTE", "CODIGO_CLIENTE");
    liga("SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO");
    liga("CODIGO_EMPRESA", "CODIGO_EMPRESA");
    Q_Credito_Cliente.Open();
}

// True only when UTILIZA_TABELA_PRECO is 1; a null value or a failed read counts as false, and
// BeforePost then skips the price-table check.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    try {
        const Variant v = shell::ConfigValor("UTILIZA_TABELA_PRECO");
        return !v.isNullOrEmpty() && v.toDouble() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// Leaves the current row in edit with the quantity cell selected and the grid focused, ready to
// type.
void TF_DevolucaoDigitacaoPedido::PosicionaQuantidade() {
    if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() && Q_Item_Pedido.State() == dsBrowse)
        Q_Item_Pedido.Edit();
    if (TColumn* c = Coluna("QUANTIDADE")) DBGrid1->SetSelectedIndex(c->Index());
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// The header written before items reach it: posted (the wizard's checks
// run), applied, and back in edit.
void TF_DevolucaoDigitacaoPedido::GravaCabecalho() {
    // The items' insert statements reference the order by SEQUENCIAL_PEDIDO, so the header row has
    // to be written before them.
    TQuery& p = Pedido();
    p.Post();
    p.ApplyUpdates();
    p.CommitUpdates();
    p.Edit();
}

void TF_DevolucaoDigitacaoPedido::b_adicionaClick(TObject*) {
    // The guard keeps a disabled or hidden button from adding; the reopen and the button states
    // below still run.
    if (b_adiciona->isEnabled() && b_adiciona->Visible()) {
        TQuery& p = Pedido();
        if (p.State() == dsEdit || p.State() == dsInsert) {
            GravaCabecalho();
            TF_DevolucaoMercadoria* c = Contexto();
            // The link binds the return's ID, null without a return, together with the order's
            // sequence.
            const ParametrosDevolucao link{
                {"ID_DEVOLUCAO_PEDIDO", c ? Variant(c->v_IdDevolucaoPedido) : Variant()},
                {"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()}};
            // The header stays in edit after each add: linked once.
            if (ConsultaDevolucao(Sql("SQL_ContaRefaturado"), link).Numero() == 0)
                ExecutaDevolucao(Sql("SQL_InsereRefaturado"), link);
        }
        // Each work item of the return becomes one order item, unless its product is already on
        // the order.
        if (TF_DevolucaoMercadoria* c = Contexto()) {
            TQuery& w = c->Q_WorkItemPedido;
            const bool refaturamento = Refaturamento();
            for (w.First(); !w.Eof(); w.Next()) {
                const Variant produto = w.FieldByName("SEQUENCIAL_PRODUTO").Value();
                const Variant permite = shell::BuscaCampo(
                    "zanto_ven.produto", "permite_carregar_producao_dia", "sequencial_produto",
                    shell::Condicao(), Variant(w.FieldByName("SEQUENCIAL_PRODUTO").AsString()));
                bool existe = false;
                try {
                    existe = !ConsultaDevolucao(Sql("SQL_ItemDoProduto"),
                                                {{"SEQUENCIAL_PRODUTO", produto},
                                                 {"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()}})
                                  .q.IsEmpty();
                } catch (const EDatabaseError&) {
                    existe = false;
                }
                if (existe) continue;
                const std::string tipo = w.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
                // The second argument is passed as false; the quantity and unit price inserted
                // come from the result.
                const ItemNovo novo = ValoresAdiciona(
                    {.tipoUnidadeMedida = tipo,
                     .quantidade = w.FieldByName("QUANTIDADE").AsFloat(),
                     .quantidadeCaixas = w.FieldByName("QUANTIDADE_CAIXAS").AsFloat(),
                     .unidadeMedidaFaturamento = w.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString(),
                     .valorUnitario = w.FieldByName("VALOR_UNITARIO").AsFloat()},
                    false);
                // Each item takes a new sequence value, and the billing values are copied from the
                // work item as they stand.
                ExecutaDevolucao(
                    Sql("SQL_InsereItem"),
                    {{"SEQUENCIAL_ITEM_PEDIDO",
                      Variant(shell::ProximoSequencial("ZANTO_VEN.SQ_ITEM_PEDIDO"))},
                     {"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()},
                     {"SEQUENCIAL_PRODUTO", produto},
                     {"QUANTIDADE", Variant(novo.quantidade)},
                     {"VALOR_UNITARIO", Variant(novo.valorUnitario)},
                     {"TIPO_UNIDADE_MEDIDA", Variant(tipo)},
                     {"PERMITE_CARREGAR_PRODUCAO_DIA", permite},
                     {"UNIDADE_MEDIDA_FATURAMENTO", w.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").Value()},
                     {"VALOR_UNITARIO_FATURAMENTO", w.FieldByName("VALOR_UNITARIO_FATURAMENTO").Value()},
                     {"QUANTIDADE_FATURAMENTO", w.FieldByName("QUANTIDADE_FATURAMENTO").Value()},
                     // The field itself, not the rule's double: an empty table price stays Null.
                     {"VALOR_UNITARIO_TABELA",
                      refaturamento ? w.FieldByName("VALOR_UNITARIO_TABELA").Value() : Variant()}});
            }
        }
    }
    AbreItens();
    AbrePeso();
    PosicionaQuantidade();
    // One add per visit: the button stays off until an item is deleted (AfterDelete) or a new
    // order begins (B_Novo); composition becomes usable.
    b_adiciona->setEnabled(false);
    b_Composicao->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(TObject*) {
    // Nothing to break down without a stored current item.
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == dsInsert) return;
    TQuery& p = Pedido();
    if (p.State() == dsEdit || p.State() == dsInsert) GravaCabecalho();
    // The replaced item's own product and unit.
    const Variant produto = Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value();
    // The components are inserted in the replaced item's unit, normalised the way BeforePost
    // stores it.
    const std::string unidade = UnidadeGravada(Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString());
    Q_Composicao.Close();
    Q_Composicao.ParamByName("SEQUENCIAL_PRODUTO").SetValue(produto);
    Q_Composicao.Open();
    // A product without composition keeps its item; the abort follows the message.
    if (Q_Composicao.IsEmpty()) {
        MessageDlg("Este produto não possui composição!", MsgDlgType::Information, mbOK);
        Abort();
    }
    // Any pending edit is dropped first, so Delete removes the stored row, and AfterDelete writes
    // the deletion and enables adding again.
    if (Q_Item_Pedido.State() != dsBrowse) Q_Item_Pedido.Cancel();
    Q_Item_Pedido.Delete();
    for (Q_Composicao.First(); !Q_Composicao.Eof(); Q_Composicao.Next())
        ExecutaDevolucao(
            Sql("SQL_InsereComponente"),
            {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()},
             {"SEQUENCIAL_PRODUTO", Q_Composicao.FieldByName("SEQUENCIAL_PRODUTO_FILHO").Value()},
             {"TIPO_UNIDADE_MEDIDA", Variant(unidade)},
             {"PERMITE_CARREGAR_PRODUCAO_DIA",
              Q_Composicao.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").Value()}});
    AbreItens();
    AbrePeso();
    PosicionaQuantidade();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(TObject*) {
    // The deletion is written at once by Q_Item_PedidoAfterDelete.
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    if (Q_Item_Pedido.State() != dsBrowse) Q_Item_Pedido.Cancel();
    Q_Item_Pedido.Delete();
}

void TF_DevolucaoDigitacaoPedido::DBGrid1ColExit(TObject*) {
    // A locked grid's cells are only passed through: the row stays as read.
    if (DBGrid1->ReadOnly()) return;
    // Only leaving the quantity or unit-price cell recomputes the total.
    TField* f = DBGrid1->SelectedField();
    if (!f || (f->FieldName() != "QUANTIDADE" && f->FieldName() != "VALOR_UNITARIO")) return;
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    if (Q_Item_Pedido.State() == dsBrowse) Q_Item_Pedido.Edit();
    TDataSet& i = Q_Item_Pedido;
    // ValorTotalItem receives the normalised unit, the quantity, the unit price and the net
    // weight, so a weight-priced unit may not total as quantity times price.
    i.FieldByName("VALOR_TOTAL")
        .SetAsFloat(ValorTotalItem(UnidadeGravada(i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString()),
                                   i.FieldByName("QUANTIDADE").AsFloat(),
                                   i.FieldByName("VALOR_UNITARIO").AsFloat(),
                                   i.FieldByName("PESO_LIQUIDO").AsFloat()));
}

void TF_DevolucaoDigitacaoPedido::DBGrid1KeyPress(TObject*, TKeyChar& Key) {
    TField* f = DBGrid1->SelectedField();
    // Keys are mapped to units only in the unit column and only while the row is in edit.
    if (!f || f->FieldName() != "TIPO_UNIDADE_MEDIDA" || Q_Item_Pedido.State() != dsEdit) return;
    if (const auto u = UnidadePorTecla(Key)) {
        Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(*u);
        // Key 0 keeps the grid from typing the key itself after the unit was set.
        Key = 0;
    }
    Application()->ProcessMessages();
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(TDataSet& i) {
    // The rights read at the post itself: a change by any way into the row
    // is refused to a user barred from changes.
    shell::RecusaSemDireito(shell::Direito::Alterar);
    // Zero is accepted; only a negative quantity is refused.
    if (i.FieldByName("QUANTIDADE").AsFloat() < 0)
        RecusaDigitacao("Quantidade não pode ser negativa!", MsgDlgType::Warning);
    // The billing columns, where the company shows them to be typed.
    if (TColumn* c = Coluna("QUANTIDADE_FATURAMENTO");
        c && c->Visible() && i.FieldByName("QUANTIDADE_FATURAMENTO").AsFloat() < 0)
        RecusaDigitacao("Quantidade de faturamento não pode ser negativa!", MsgDlgType::Warning);
    if (TColumn* c = Coluna("VALOR_UNITARIO_FATURAMENTO");
        c && c->Visible() && i.FieldByName("VALOR_UNITARIO_FATURAMENTO").AsFloat() < 0)
        RecusaDigitacao("Valor unitário de faturamento não pode ser negativo!", MsgDlgType::Warning);
    // The unit is normalised before the limit and price checks, which read it.
    TField& unidade = i.FieldByName("TIPO_UNIDADE_MEDIDA");
    unidade.SetAsString(UnidadeGravada(unidade.AsString()));
    const Variant pedido = Campo("SEQUENCIAL_PEDIDO").Value();

    // The limit is checked against the items stored for the order; a null LIMITE_ITENS_PEDIDO is
    // passed as no limit.
    const double itens = ConsultaDevolucao(Sql("SQL_ContaItens"), {{"SEQUENCIAL_PEDIDO", pedido}}).Numero();
    const Variant limite = shell::ConfigValor("LIMITE_ITENS_PEDIDO");
    if (ExcedeLimiteItens(static_cast<long long>(itens),
                          limite.isNullOrEmpty()
                              ? std::nullopt
                              : std::optional<long long>(static_cast<long long>(limite.toDouble()))))
        RecusaDigitacao("Quantidade de itens maior que a quantidade permitida.", MsgDlgType::Warning);

    // The product must be in the order's price table, checked whether or not the table check below
    // is enabled.
    if (ConsultaDevolucao(Sql("SQL_ItemPreco"),
                          {{"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO").Value()},
                           {"SEQUENCIAL_PRODUTO", i.FieldByName("SEQUENCIAL_PRODUTO").Value()}})
            .Numero() == 0)
        RecusaDigitacao("Este produto não pertence à esta tabela! ", MsgDlgType::Error);

    // The value before the table check, restored on re-invoicing so a re-invoiced item keeps its
    // own table price.
    const Variant tabelaAntes = i.FieldByName("VALOR_UNITARIO_TABELA").Value();
    std::optional<double> precoMinimo;
    if (ValidaTabelaPreco()) {
        ConsultaDevolucao t(Sql("SQL_TipoPreco"),
                            {{"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO").Value()}});
        const std::string tipoPreco =
            t.q.IsEmpty() ? std::string() : t.q.FieldByName("TIPO_PRECO").AsString();
        const TField* vista = t.q.IsEmpty() ? nullptr : &t.q.FieldByName("CONDICAO_PAGAMENTO_VISTA");
        // A nonzero cash condition replaces the order's own payment condition in the lookup.
        const long long condicaoVista =
            CondicaoVista(tipoPreco, vista && !vista->IsNull()
                                         ? std::optional<long long>(static_cast<long long>(vista->AsFloat()))
                                         : std::nullopt);
        const std::string gravada = unidade.AsString();
        TParametrosPrecoTabela par{.SEQ_TABELA_PRECO = Campo("SEQUENCIAL_TABELA_PRECO").Value(),
                                   .SEQ_PRODUTO = i.FieldByName("SEQUENCIAL_PRODUTO").Value(),
                                   .CODIGO_EMPRESA = Campo("CODIGO_EMPRESA").Value(),
                                   .CODIGO_CLIENTE = Campo("CODIGO_CLIENTE").Value(),
                                   .SEQ_CONDICAO_PAGAMENTO =
                                       condicaoVista != 0 ? Variant(static_cast<double>(condicaoVista))
                                                          : Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(),
                                   .DATA = Campo("DATA_EMISSAO").Value(),
                                   .SEQUENCIAL_LINHA = Variant(sequencial_linha),
                                   .SEQUENCIAL_REGIAO_VENDA = Campo("SEQUENCIAL_REGIAO_VENDA").Value(),
                                   .CODIGO_REPRESENTANTE = Campo("CODIGO_REPRESENTANTE").Value(),
                                   .SEQ_ESPECIE_COBRANCA = Campo("ID_ESPECIE_COBRANCA").Value(),
                                   .ID_SECAO_COMERCIAL = Campo("ID_SECAO_COMERCIAL").Value(),
                                   .PESO = Variant(PesoTabela(gravada, i.FieldByName("QUANTIDADE").AsFloat(),
                                                              i.FieldByName("PESO_BRUTO").AsFloat()))};
        // Without the callable the post fails with an error rather than skipping the price check.
        if (!PrecoTabela)
            throw Exception("ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO não está disponível nesta base.");
        // No table row means the price is checked against a default line.
        const std::optional<LinhaTabelaPreco> linha = PrecoTabela(par);
        const ChecagemPreco v =
            ChecaPreco(linha.value_or(LinhaTabelaPreco{}), i.FieldByName("VALOR_UNITARIO").AsFloat(),
                       i.FieldByName("CODIGO_PRODUTO").AsString());
        if (!v.passa) RecusaDigitacao(v.mensagem, MsgDlgType::Warning);
        // These three are written only when the price passed.
        i.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(v.valorUnitarioTabela);
        i.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(v.pesoMinimoNegociado);
        i.FieldByName("VALOR_UNITARIO_MINIMO").SetAsFloat(v.valorUnitarioMinimo);
        precoMinimo = v.valorUnitarioTabela;
    }

    // Re-invoicing stops here, after the checks, so the commission rule below never applies to it.
    if (Refaturamento()) {
        i.FieldByName("VALOR_UNITARIO_TABELA").SetValue(tabelaAntes);
        return;
    }
    Q_TipoComissao.Close();
    Q_TipoComissao.ParamByName("CODIGO_REPRESENTANTE").SetValue(Campo("CODIGO_REPRESENTANTE").Value());
    Q_TipoComissao.Open();
    // Only for a representative whose commission composition is "O": with
    // VALOR_UNITARIO_TABELA_PRECO "T" the table value is read anew; otherwise the checked table
    // price is used, or 0 when the check was off.
    if (!Q_TipoComissao.IsEmpty() && Q_TipoComissao.FieldByName("COMPOSICAO").AsString() == "O") {
        const Variant configuracao = shell::ConfigValor("VALOR_UNITARIO_TABELA_PRECO");
        if (!configuracao.isNullOrEmpty() && configuracao.toString() == "T") {
            ConsultaDevolucao t(
                Sql("SQL_ValorTabela"),
                {{"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO").Value()},
                 {"SEQUENCIAL_PRODUTO", i.FieldByName("SEQUENCIAL_PRODUTO").Value()},
                 {"SEQUENCIAL_LINHA", Variant(sequencial_linha)},
                 {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()},
                 {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                 {"SEQUENCIAL_REGIAO_VENDA", Campo("SEQUENCIAL_REGIAO_VENDA").Value()}});
            i.FieldByName("VALOR_UNITARIO_TABELA").SetValue(t.q.FieldByName("VALOR_TABELA").Value());
        } else {
            i.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(precoMinimo.value_or(0));
        }
    }
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(TDataSet& i) {
    // The key is read before the reopen, because reopening loses the current row.
    const Variant chave = i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    Q_Item_Pedido.ApplyUpdates();
    Q_Item_Pedido.CommitUpdates();
    AbreItens();
    Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", {chave});
    if (TColumn* c = Coluna("QUANTIDADE")) DBGrid1->SetSelectedIndex(c->Index());
    // The row goes back into edit so the next cell typed counts as a change.
    if (!Q_Item_Pedido.IsEmpty()) Q_Item_Pedido.Edit();
    AbrePeso();
}

// Items come only from the returned ones: a row started in the grid goes.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterInsert(TDataSet& i) {
    // Cancel drops the empty row and Abort stops the append that created it.
    i.Cancel();
    Abort();
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterDelete(TDataSet&) {
    // A deletion is written at once and makes room for a new add.
    Q_Item_Pedido.ApplyUpdates();
    Q_Item_Pedido.CommitUpdates();
    b_adiciona->setEnabled(true);
}

// ---- saving and closing ----------------------------------------------------------------

// The screen's save, outside the record frame: it writes as the frame does.
void TF_DevolucaoDigitacaoPedido::GravaPedido() {
    TQuery& p = Pedido();
    shell::NoQuadroDe(p, [&] {
        // The order is put into edit first, so the Post has a record to post in either state.
        if (p.State() != dsEdit && p.State() != dsInsert) p.Edit();
        p.Post();
        p.ApplyUpdates();
        p.CommitUpdates();
    });
}

void TF_DevolucaoDigitacaoPedido::GravaItem() {
    TQuery& i = Q_Item_Pedido;
    if (!i.Active()) return;
    // A price typed into the grid counts: the row is posted (checked) first.
    if (i.State() == dsEdit || i.State() == dsInsert) {
        // Only a modified row is posted and checked; an unmodified one is cancelled back to
        // browse.
        if (i.Modified()) i.Post();
        if (i.State() != dsBrowse) i.Cancel();
    }
    // A change the database refused at its post is still only in the cache:
    // written now, or the refusal stops the save again.
    if (i.UpdatesPending()) {
        i.ApplyUpdates();
        i.CommitUpdates();
    }
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick(TObject* Sender) {
    // The right to save is checked before anything is written.
    RecusaGravacaoSemDireito();
    // The next order's show reopens the items: what was typed is written
    // first, as part of this order's save.
    shell::NoQuadroDe(Pedido(), [this] { GravaItem(); });
    GravaPedido();
    // FormShow runs again for the new order, reading the parameters and reopening every query.
    Pedido().Insert();
    FormShow(Sender);
    // The previous add disabled the button; a new order needs it again.
    b_adiciona->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(TObject*) {
    // Refused without the right, so efetivado stays false and the close writes no packing list.
    RecusaGravacaoSemDireito();
    GravaPedido();
    // Only a saved order makes the close write the packing list.
    efetivado = true;
    Close();
}

void TF_DevolucaoDigitacaoPedido::FormClose(TObject* Sender, TCloseAction& Action) {
    // The base close may set caNone, so it runs first.
    shell::TF_DetailGrid2::FormClose(Sender, Action);
    // Kept open: nothing of the close ran, so a later close runs it once.
    if (Action == caNone) return;
    // A screen that may not write (the approval detail's view, the view-only
    // lock in force) closes without deleting or writing anything.
    if (somenteLeitura_ || ParkedCount() != 0 || !assistente_.get()) return;
    // The close's clean-up and packing list are the entry's save.
    bool fechou = true;
    // MainTable is set by FormShow; a screen that was never shown runs the clean-up without the
    // frame.
    if (MainTable)
        shell::NoQuadroDe(*MainTable, [&] { fechou = FechaPedido(); });
    else
        fechou = FechaPedido();
    // false means the clerk chose to stay on the screen, so it remains open.
    if (!fechou) Action = caNone;
}

bool TF_DevolucaoDigitacaoPedido::FechaPedido() {
    // FormClose has already checked that a wizard is linked.
    TF_DevolucaoMercadoriaAssistente& w = *assistente_.get();
    TF_DevolucaoMercadoria* c = Contexto();
    TQuery& i = Q_Item_Pedido;
    // An item edit a user barred from changes left pending is dropped, not
    // posted; the clean-up below takes only what this entry wrote.
    if (i.Active() && shell::LeDireitos().NO_Update) {
        if (i.State() == dsEdit || i.State() == dsInsert) i.Cancel();
        if (i.UpdatesPending()) i.CancelUpdates();
    } else {
        GravaItem();
    }
    if (!i.Active() || i.IsEmpty()) {
        // An order with no items is deleted, using the wizard's pedido and the return's ID.
        ExecutaDevolucao(Sql("SQL_ExcluiPedidoVazio"),
                         {{"SEQUENCIAL_PEDIDO", Variant(w.pedido)},
                          {"ID_DEVOLUCAO_PEDIDO", c ? Variant(c->v_IdDevolucaoPedido) : Variant()}});
    } else {
        for (i.First(); !i.Eof(); i.Next()) {
            // A price of 0 or below stops at the first such item.
            if (i.FieldByName("VALOR_UNITARIO").AsFloat() > 0) continue;
            if (MessageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                           "excluído. Deseja continuar?",
                           MsgDlgType::Confirmation, mbYesNo) != mrYes)
                return false;
            // The order goes with all its items: nothing is left to ask about.
            ExecutaDevolucao(Sql("SQL_ExcluiPedidoSemPreco"),
                             {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()}});
            break;
        }
    }
    // Runs after the deletions, and Romaneio checks whether any order of the return is left.
    if (efetivado) Romaneio();
    return true;
}

void TF_DevolucaoDigitacaoPedido::Romaneio() {
    // The return's orders may all be gone by now: no empty packing list.
    if (ConsultaDevolucao(Sql("SQL_PedidosDaDevolucao"), {}).Numero() == 0) return;
    TF_DevolucaoMercadoria* c = Contexto();
    // The sequence is taken before the frame opens.
    const double romaneio = shell::ProximoSequencial("Zanto_Ven.SQ_Romaneio");
    // The list and its orders stand or fall together: a refusal leaves no
    // empty list for the next close to double.
    TransacaoOuSavepoint frame(shell::BaseDeDados());
    ExecutaDevolucao(Sql("SQL_InsereRomaneio"),
                     {{"SEQUENCIAL_ROMANEIO", Variant(romaneio)},
                      {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").Value()},
                      {"DATA_SAIDA", Campo("DATA_EMISSAO").Value()},
                      {"SEQUENCIAL_REGIAO_VENDA", Campo("SEQUENCIAL_REGIAO_VENDA").Value()},
                      {"USUARIO_VISTO", Variant(shell::UsuarioBanco())},
                      {"OBSERVACOES", Variant(Memo1->Text())},
                      {"PLACA_VEICULO", c ? Variant(c->v_PlacaVeiculoDevolucao) : Variant()},
                      {"NUMERO_LACRE", c ? Variant(c->v_NumeroLacreDevolucao) : Variant()},
                      {"SEQUENCIAL_TRANSPORTADORA", c ? Variant(c->v_TransportadoraDevolucao) : Variant()}});
    // Binds the return's orders to the new list.
    ExecutaDevolucao(Sql("SQL_RomaneioDosPedidos"), {{"SEQUENCIAL_ROMANEIO", Variant(romaneio)}});
    frame.Confirma();
}

void TF_DevolucaoDigitacaoPedido::B_DevolucaoClick(TObject*) {
    // Only for an order opened from history.
    if (!Historico_Pedido) return;
    TF_DevolucaoMercadoria* c = Contexto();
    if (!c) throw Exception("TF_DevolucaoDigitacaoPedido: \"&Devolução\" sem a devolução (contexto)");
    // Frees the detail screen on return and on exception alike, and nulls detalhe_, so no freed
    // pointer is left behind.
    struct Libera {
        payables::TF_AprovacaoTituloPagarDetalhe*& f;
        ~Libera() {
            if (f) f->Free();
            f = nullptr;
        }
    } libera{detalhe_};
    detalhe_ = Create<payables::TF_AprovacaoTituloPagarDetalhe>(this);
    payables::TF_AprovacaoTituloPagarDetalhe& d = *detalhe_;
    d.titulo_historico = 1;
    d.devolucao = c;
    const TQuery& t = c->Q_TituloDevolucao;
    // A closed or empty receivable query gives a null receivable, bound as null below.
    const Variant titulo =
        t.Active() && !t.IsEmpty() ? t.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value() : Variant();
    auto reabre = [](TQuery& q, const char* parametro, const Variant& v) {
        q.Close();
        LigaValorOuNulo(q.ParamByName(parametro), v);
        q.Open();
    };
    // Receivable details and instructions are keyed by the return's receivable, and commission and
    // current account by this order.
    reabre(d.Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER", titulo);
    reabre(d.Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", titulo);
    reabre(d.Q_Comissao, "SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value());
    reabre(d.Q_ContaCorrente, "SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value());
    // Shown under its own caption, "Detalhes da Devolução".
    d.ShowModal();
}

} // namespace zanto::goods_returns
