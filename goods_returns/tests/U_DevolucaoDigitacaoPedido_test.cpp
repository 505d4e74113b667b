// The order re-entry over the goods returns' seed, opened as the wizard's
// new-order step opens it (the real wizard and the host double): the show
// by the entry filter, the connected agent, the lookups as declared, the
// exits with their refusals (customers whose codes differ from their entity
// codes), the discount tab, "Adiciona Itens", "Composição", the checks of an
// item post and what a post writes, a grid insert adding nothing, and the
// credit and weight.
#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/host_devolucao.h"
#include "payables/U_AprovacaoTituloPagarDetalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <iostream>
#include <sstream>

namespace zanto::goods_returns {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

// SetUp sets both clocks to this day plus 0.4, so here a default read from either clock gives the
// same order date.
constexpr double kDiaServidorDigitacao = 46042; // 20/01/2026

using zanto::testing::Foto;

// Each test opens the host screen on the return of order 501, binds a wizard to it, and shows the
// re-entry screen modally through Entra. Exceptions that reach the application's handler are kept
// in erros_ so a test can count them.
class DigitacaoPedido : public hostdb::testing::ReturnsSeedTest {
public:
    void SetUp() override {
        ReturnsSeedTest::SetUp();
        SetServerClock([] { return TDateTime(kDiaServidorDigitacao + 0.4); });
        SetLocalClock([] { return TDateTime(kDiaServidorDigitacao + 0.4); });
        // Creates the global lookup forms that the screen's lookup buttons open. They are freed in
        // TearDown after the wizard.
        shell::CriaPesquisasGlobais();
        // The previous handler is kept so TearDown can put it back. Meanwhile, any error the
        // screen would show goes into erros_, where tests expect none or an exact count.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        // Kind 1, the re-invoicing, unless a test calls Retorno(0) itself.
        Retorno(1);
    }
    void TearDown() override {
        // Left-over errors are only printed here; tests that care assert on erros_ before this
        // runs.
        for (const std::string& e : erros_)
            std::cout << "[ error    ] " << e << "\n";
        if (w_) w_->Free();
        shell::LiberaPesquisasGlobais();
        // Restored after the screens and lookups are gone, so none of them reports to the
        // collector after the test.
        Application()->OnException = antes_;
        SetServerClock({});
        SetLocalClock({});
        // A transaction a test left open, for instance through a failed ASSERT inside a loop, is
        // rolled back here.
        if (db->InTransaction()) db->Rollback();
        ReturnsSeedTest::TearDown();
    }

    // The return of order 501 of kind `tipo` (1 "Refaturamento"), half of it.
    void Retorno(int tipo) {
        // The previous wizard is freed so each call starts with fresh cached state. Tests that
        // wrote orders call this after deleting them.
        if (w_) w_->Free();
        AbreDevolucaoPedido(tela_, 501, tipo, false, false);
        // 901 is the return id that the link rows carry, as in "901:1001" below.
        tela_.v_IdDevolucaoPedido = 901;
        w_ = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        w_->contexto = &tela_;
    }
    // The new-order step: Q_Pedido on the returned order, key 0 emptied, the
    // screen made by the wizard, a new row; `drive` runs while it is shown.
    void Novo(const std::function<void(TF_DevolucaoDigitacaoPedido&, FormDriver&)>& drive) {
        // A new order: NovoRegistro on Q_Pedido opened on 501, giving a fresh row keyed from the
        // sequence.
        Entra(501, true, drive);
    }
    void Altera(double pedido, const std::function<void(TF_DevolucaoDigitacaoPedido&, FormDriver&)>& drive) {
        Entra(pedido, false, drive);
    }
    // Opens the order, clears the key-0 list, makes the screen owned by the wizard, binds it, runs
    // antesDaEntrada_ and shows it modally. drive runs while the modal is up.
    void Entra(double pedido, bool novo,
               const std::function<void(TF_DevolucaoDigitacaoPedido&, FormDriver&)>& drive) {
        TQuery& q = w_->Q_Pedido;
        q.Close();
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        q.Open();
        // Empties key 0 of CLAUSULA_IN, the list that posts add orders to, so each entry starts
        // without orders from an earlier one.
        shell::LimpaClausulaIn(0);
        // Owned by the wizard; f->Free() below still releases it at the end of each entry.
        auto* f = Create<TF_DevolucaoDigitacaoPedido>(w_);
        // Binds the screen to the wizard. The screen's MainTable becomes Q_Pedido, and the
        // wizard's digitacao points at the screen while the screen lives.
        f->Assistente(w_);
        if (antesDaEntrada_) antesDaEntrada_(*f);
        // Registered before NovoRegistro or AlteraRegistro shows the screen, since the responder
        // takes over the modal when it opens.
        dialogs.Modal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& t) {
            FormDriver d(t);
            drive(t, d);
            // A drive that closed the screen itself keeps the result it ended with.
            if (t.ModalEnded()) return mrNone;
            // Leave without the close question and with nothing for the
            // close to remove: a drive that tests the close closes itself.
            if (t.MainTable && t.MainTable->State() != dsBrowse) t.MainTable->Cancel();
            if (t.MainTable) t.MainTable->CancelUpdates();
            // The items are closed and the key zeroed as well, so the close finds neither rows nor
            // an order to remove.
            t.Q_Item_Pedido.Close();
            w_->pedido = 0;
            return mrCancel;
        });
        // NovoRegistro inserts a new row before the screen shows; AlteraRegistro shows the order
        // already open.
        if (novo)
            f->NovoRegistro(q);
        else
            f->AlteraRegistro(q);
        // Freed after each entry, which hands the wizard's digitacao back to digitacao_fixa.
        f->Free();
    }
    // The screen's MainTable is this same query, so writing here writes the header the screen
    // shows.
    TField& P(const char* f) { return w_->Q_Pedido.FieldByName(f); }
    // Types an entity code and leaves the edit, as the clerk does.
    void Digita(FormDriver& d, const char* edit, const std::string& texto) {
        // Typing alone does not run the edit's exit. Moving the focus to DBEdit2 does, and a
        // refusal brings the focus back.
        d.Type(edit, texto);
        d.Focus("DBEdit2");
    }
    // The header filled for the customer 11 (entity 111) of the agent 41
    // (entity 141): every check of the order record passes.
    void CabecalhoValido() {
        // Set straight on the query, so no exit runs. The descriptions below are written by hand
        // for the same reason.
        P("CODIGO_CLIENTE").SetAsFloat(11);
        P("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(111);
        P("CODIGO_REPRESENTANTE").SetAsFloat(41);
        P("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(141);
        P("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(1);
        P("NUMERO_TABELA").SetAsFloat(10);
        P("CODIGO_CONDICAO_PAGAMENTO").SetAsFloat(28);
        P("ID_ESPECIE_COBRANCA").SetAsFloat(1);
        P("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(1);
        // What the exits show of them.
        P("REGIAO_VENDA").SetAsString("NORTE DO PARANÁ");
        P("NOME_FANTASIA_CLIENTE").SetAsString("ALFA");
        P("NOME_FANTASIA_REPRESENTANTE").SetAsString("AGENTE NORTE");
        P("DESCRICAO_CATEGORIA").SetAsString("VENDA NORMAL");
        P("DESCRICAO_TABELA_PRECO").SetAsString("TABELA PADRÃO");
        P("DESCRICAO_CONDICAO_PAGAMENTO").SetAsString("28 DIAS");
        P("DESCRICAO_ESPECIE_COBRANCA").SetAsString("COBRANÇA SIMPLES");
    }
    // Each item of `pedido` as product:quantity:unit price:unit type:billing unit:table price,
    // with '-' for a null billing unit or table price, in item order. For example,
    // "101:5:0:U:-:6.2" is 5 of product 101, unpriced, type U, with table price 6.2.
    std::string Itens(double pedido) {
        return Text(
            "SELECT GROUP_CONCAT(X, ' ') FROM (SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || "
            "VALOR_UNITARIO || ':' || TIPO_UNIDADE_MEDIDA || ':' || COALESCE(UNIDADE_MEDIDA_FATURAMENTO, "
            "'-') "
            "|| ':' || COALESCE(VALOR_UNITARIO_TABELA, '-') X FROM ZANTO_VEN.ITEM_PEDIDO WHERE "
            "SEQUENCIAL_PEDIDO = " +
            std::to_string(static_cast<long long>(pedido)) + " ORDER BY SEQUENCIAL_ITEM_PEDIDO)");
    }
    // Scripts the next lookup of type Dialogo: optionally keeps its SQL, locates the row whose
    // coluna is valor, and presses OK, which then runs the field's exit.
    template <class Dialogo> void Escolhe(const char* coluna, Variant valor, std::string* sql = nullptr) {
        dialogs.Modal<Dialogo>([=](Dialogo& p) {
            // sql is captured by value as a pointer. The string it points at must outlive the
            // dialog, which the callers' locals do.
            if (sql) *sql = p.Query.SQL.Text();
            EXPECT_TRUE(p.Query.Locate(coluna, {valor})) << coluna;
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
    }

    // The orders, their links, items and packing lists as rows.
    std::string Pedidos() {
        // Orders above 1000 as key:packing list:loading order:item count:link count, with '-' for
        // nulls, or "-" alone when there is none. For example, "1001:-:0:2:1" is a saved order
        // with two items, one link and no list.
        return Text(
            "SELECT COALESCE(GROUP_CONCAT(X, ' '), '-') FROM (SELECT SEQUENCIAL_PEDIDO || ':' || "
            "COALESCE(SEQUENCIAL_ROMANEIO, '-') || ':' || COALESCE(ORDEM_CARREGAMENTO, '-') || ':' || "
            "(SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
            "|| ':' || (SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO R WHERE "
            "R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) X FROM ZANTO_VEN.PEDIDO P WHERE "
            "SEQUENCIAL_PEDIDO > 1000 ORDER BY SEQUENCIAL_PEDIDO)");
    }
    // The returned items added and priced, as the clerk prices the one the
    // return brought at 0.
    void ItensComPreco(TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        // Adds the returned items. Product 101 comes in at 0 and is priced at 6.4, so no unpriced
        // item is left to raise the close question.
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(101)}));
        // After the add the grid may already hold the row in edit, as the add test shows, so Edit
        // is only called from browse.
        if (i.State() == dsBrowse) i.Edit();
        i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.4);
        i.Post();
    }
    // True once the screen has ended its modal loop, whether by a button or a drive.
    bool Fechada(TF_DevolucaoDigitacaoPedido& f) { return f.ModalEnded(); }

    // Scripts every dialog and modal of the test, the re-entry screen itself included.
    ScriptedResponder dialogs;
    // Runs on the screen after it is bound and before it shows. Set by tests that lock the
    // controls or set the history flag.
    std::function<void(TF_DevolucaoDigitacaoPedido&)> antesDaEntrada_;
    TF_DevolucaoMercadoria tela_;
    TF_DevolucaoMercadoriaAssistente* w_ = nullptr;
    std::function<void(TObject*, const std::exception&)> antes_;
    // Messages of the exceptions that reached the application's handler during the test.
    std::vector<std::string> erros_;
};

// Under filter "R" the region panel shows. A new order hides the discount tab, opens on the
// products tab with the focus on DBEdit2, and the wizard's checks read this screen while it lives.
TEST_F(DigitacaoPedido, TheShowByTheEntryFilterAndTheNewOrdersDefaults) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        EXPECT_EQ(f.vFiltro_digitacao_pedido(), "R");
        EXPECT_TRUE(f.Panel_RegiaoVenda->Visible());
        EXPECT_FALSE(f.Panel_EquipeVenda->Visible());
        EXPECT_FALSE(f.Panel_Secao->Visible());
        EXPECT_FALSE(f.TabDescontos->TabVisible()) << "a new order";
        EXPECT_EQ(f.PageControl1->ActivePage(), f.TabProdutos);
        EXPECT_EQ(d.ActiveName(), "DBEdit2");
        EXPECT_FALSE(f.ZoziviDBDateTimeEdit1->isEnabled());
        EXPECT_EQ(f.MainTable, &w_->Q_Pedido);
        EXPECT_EQ(w_->digitacao, &f) << "the wizard's checks read this screen";
        EXPECT_EQ(P("SEQUENCIAL_PEDIDO").AsFloat(), 1001);
        EXPECT_TRUE(P("CODIGO_ENTIDADE_REPRESENTANTE").IsNull()) << "ZANTO is no agent: emptied";
        EXPECT_TRUE(f.b_representante->isEnabled());
        EXPECT_TRUE(f.DBEdit6->isEnabled() && !f.DBEdit6->ReadOnly()) << "condition open in a new order";
        EXPECT_FALSE(f.DBGrid1->Columns()[7]->Visible()) << "no billing columns";
        CabecalhoValido();
        // The credit panel is opened before each picture, so the shot includes its figures.
        f.AbreCredito();
        Foto(f, "TF_DevolucaoDigitacaoPedido_R");
    });
    EXPECT_EQ(w_->digitacao, &w_->digitacao_fixa) << "given back when the screen goes";

    // Team entry with the billing criterion on: the team panel replaces the region panel, and the
    // grid's billing columns appear.
    Exec("UPDATE ZANTO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E', HABILITA_CRITERIO_FATURAMENTO = 1 "
         "WHERE CODIGO_EMPRESA = 1");
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        EXPECT_TRUE(f.Panel_EquipeVenda->Visible());
        EXPECT_FALSE(f.Panel_RegiaoVenda->Visible());
        EXPECT_TRUE(f.DBGrid1->Columns()[9]->Visible()) << "the billing columns";
        CabecalhoValido();
        // The team code and description are set by hand, as CabecalhoValido does for the rest, so
        // the picture shows a filled team.
        P("CODIGO_EQUIPE_VENDA").SetAsFloat(5);
        P("DESCRICAO_EQUIPE_VENDA").SetAsString("EQUIPE NORTE");
        f.AbreCredito();
        Foto(f, "TF_DevolucaoDigitacaoPedido_E");
    });
}

// A connected user who is agent 43 (entity 143) fills a new order's agent. Only agent type "V"
// locks the agent edit and button; "S" and "G" may change them.
TEST_F(DigitacaoPedido, TheConnectedAgentFillsANewOrderAndOnlySupervisorsAndManagersMayChangeIt) {
    Exec("UPDATE ZANTO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 1");
    User("VENDEDOR");
    for (const char* tipo : {"V", "S", "G"}) {
        SCOPED_TRACE(tipo);
        // Each pass changes agent 43's type before the screen opens, so the lock is decided when
        // the screen shows.
        Exec(std::string("UPDATE ZANTO_FIN.REPRESENTANTE SET TIPO_AGENTE = '") + tipo +
             "' WHERE CODIGO_REPRESENTANTE = 43");
        Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
            EXPECT_EQ(P("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(), 143);
            EXPECT_EQ(P("CODIGO_REPRESENTANTE").AsFloat(), 43);
            EXPECT_EQ(P("NOME_FANTASIA_REPRESENTANTE").AsString(), "AGENTE SUL");
            const bool muda = std::string(tipo) != "V";
            EXPECT_EQ(f.DBEdit1->ReadOnly(), !muda);
            EXPECT_EQ(f.b_representante->isEnabled(), muda);
        });
    }
}

// Every lookup button has a declaration with its statement, result column, default operator,
// default search column and word search. The agent lookup is then driven through a real choice and
// a cancel.
TEST_F(DigitacaoPedido, EachLookupIsDeclaredWithItsStatementColumnOperatorAndSearchColumn) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        const shell::TDeclaracao* decl = shell::DeclaracaoDe(f);
        ASSERT_NE(decl, nullptr);
        const struct {
            const char* botao;
            const char* sql;
            int resultado, operador, campo;
        } casos[] = {{"SpeedButton1", "SQL_PesquisaEmpresa", 1, 1, 2},
                     {"SpeedButton2", "SQL_PesquisaRegiao", 1, 1, 2},
                     {"b_EquipeVenda", "SQL_PesquisaEquipe", 1, 1, 2},
                     {"b_representante", "SQL_PesquisaAgenteRegiao", 1, 1, 2},
                     {"b_Cliente", "SQL_PesquisaClienteRegiao", 1, 1, 2},
                     {"b_secao", "SQL_PesquisaSecao", 2, 3, 1},
                     {"B_Categoria", "SQL_PesquisaCategoria0", 1, 3, 1},
                     {"B_TabelaPreco", "SQL_PesquisaTabelaPreco", 2, 1, 1},
                     {"B_CondicaoPagamento", "SQL_PesquisaCondicao", 2, 1, 1},
                     {"B_EspeciePagamento", "SQL_PesquisaEspecieRepresentante", 2, 1, 1}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.botao);
            const shell::TPesquisa* p = nullptr;
            for (const auto& r : decl->pesquisas)
                if (r.botao == c.botao) p = &r;
            ASSERT_NE(p, nullptr);
            // A statement chosen per call (sqlDaVez) is read at the call; under filter "R" it must
            // give the listed name.
            EXPECT_EQ(p->sqlDaVez ? p->sqlDaVez() : p->sql, c.sql) << "under the filter R";
            EXPECT_EQ(p->colunaResultado, c.resultado);
            EXPECT_EQ(p->operadorPadrao, c.operador);
            EXPECT_EQ(p->campoPadrao, c.campo);
            EXPECT_TRUE(p->palavra);
        }
        // The agents of the order's region; the choice runs the exit.
        P("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(1);
        // A region on the order restricts the agent lookup to that region's agents, which shows in
        // the captured SQL.
        std::string sql;
        // Scripted before the click that opens it; 141 is agent 41's entity.
        Escolhe<shell::TF_PesquisaGlobal2>("Código", Variant(141), &sql);
        d.Click("b_representante");
        EXPECT_NE(sql.find("REGIAO_REPRESENTANTE"), std::string::npos);
        EXPECT_EQ(P("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(), 141);
        EXPECT_EQ(P("CODIGO_REPRESENTANTE").AsFloat(), 41) << "the exit resolved the entity";
        // The exit also filled the agent's order form.
        EXPECT_EQ(P("FORMA_PEDIDO").AsString(), "N");
        // A lookup closed without a choice changes nothing.
        dialogs.Modal<shell::TF_PesquisaGlobal2>([](shell::TF_PesquisaGlobal2& p) {
            FormDriver(p).Click("B_Cancela");
            return mrNone;
        });
        d.Click("b_representante");
        EXPECT_EQ(P("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(), 141);
        // The species: the customer's once the customer grants its own.
        f.especie_pagamento_cliente_ = 1;
        // With the customer granting its own species, the species lookup switches to the
        // customer's statement.
        for (const auto& r : decl->pesquisas)
            if (r.botao == "B_EspeciePagamento") {
                EXPECT_EQ(r.sqlDaVez(), "SQL_PesquisaEspecieCliente");
            }
    });
}

// The customer edit takes an entity code, resolves it to the customer code (which differs), and
// fills the conditions, species, table, discounts and credit. Each refusal keeps the typed entity
// and resolves nothing, and no order is written.
TEST_F(DigitacaoPedido, TheCustomerExitResolvesTheEntityAndRefusesWithoutWriting) {
    // Today's order of customer 11 for the same-day question.
    Exec("INSERT INTO ZANTO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "DATA_EMISSAO, SITUACAO) VALUES (590, '590', 1, 11, 46042.3, 'A')");
    // Order 590 is customer 11's, dated inside the server's day, so resolving customer 11 raises
    // the same-day question.
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        P("CODIGO_REPRESENTANTE").SetAsFloat(41);
        P("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(141);

        // No to the same-day question aborts the exit: the focus and the typed value stay, and the
        // customer is not resolved.
        dialogs.Message(MsgDlgType::Confirmation,
                        "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", mrNo);
        Digita(d, "DBEdit4", "111");
        EXPECT_EQ(d.ActiveName(), "DBEdit4") << "No aborts, the focus stays";
        EXPECT_EQ(P("CODIGO_ENTIDADE_CLIENTE").AsFloat(), 111) << "the typed value kept";
        EXPECT_TRUE(P("CODIGO_CLIENTE").IsNull()) << "nothing resolved";

        dialogs.Message(MsgDlgType::Confirmation,
                        "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", mrYes);
        // Leaving again reruns the exit. This time Yes lets it resolve entity 111 to customer 11.
        d.Focus("DBEdit2");
        EXPECT_EQ(P("CODIGO_CLIENTE").AsFloat(), 11) << "entity 111 is customer 11";
        EXPECT_EQ(P("NOME_FANTASIA_CLIENTE").AsString(), "ALFA");
        EXPECT_TRUE(P("CODIGO_CONDICAO_PAGAMENTO").IsNull()) << "two conditions allowed: none chosen";
        EXPECT_TRUE(P("ID_ESPECIE_COBRANCA").IsNull());
        EXPECT_EQ(f.especie_pagamento_cliente(), 0) << "no species of its own";
        EXPECT_TRUE(f.TabDescontos->TabVisible()) << "agent 41 gives every discount";
        // The exit opened the customer's credit, with a limit of 50000.
        EXPECT_EQ(f.Q_Credito_Cliente.FieldByName("LIMITE_CREDITO").AsFloat(), 50000);
        EXPECT_TRUE(f.DBEdit5->isEnabled() && !f.DBEdit5->ReadOnly()) << "no own table";

        // Entity 114 is a blocked customer. The refusal keeps the earlier customer 11.
        dialogs.Message(MsgDlgType::Error, "Não é possível realizar esta operação com um Cliente Bloqueado!");
        Digita(d, "DBEdit4", "114");
        EXPECT_EQ(d.ActiveName(), "DBEdit4");
        EXPECT_EQ(P("CODIGO_CLIENTE").AsFloat(), 11) << "the refused customer resolved nothing";

        // The customer 15 has its own table and is agent 41's; agent 43 is
        // not its agent.
        P("CODIGO_REPRESENTANTE").SetAsFloat(43);
        // With agent 43 set, customer 15 is refused. Back on agent 41, moving the focus reruns the
        // exit on the 115 still typed, which now passes.
        dialogs.Message(MsgDlgType::Error, "Esse Cliente não é desse Representante!");
        Digita(d, "DBEdit4", "115");
        P("CODIGO_REPRESENTANTE").SetAsFloat(41);
        d.Focus("DBEdit2");
        EXPECT_EQ(P("CODIGO_CLIENTE").AsFloat(), 15);
        // Customer 15 brings its own table 10 and locks the table edit and button.
        EXPECT_EQ(P("NUMERO_TABELA").AsFloat(), 10) << "its own table";
        EXPECT_EQ(P("DESCRICAO_TABELA_PRECO").AsString(), "TABELA PADRÃO");
        EXPECT_TRUE(f.DBEdit5->ReadOnly());
        EXPECT_FALSE(f.B_TabelaPreco->isEnabled());

        // The customer 12: sections, one condition and one default species.
        P("NUMERO_TABELA").Clear();
        // The table is cleared just before this, so a table filled now can only come from the
        // section. Customer 12 has sections, allows one condition and has its own default species,
        // so all three are filled at once.
        Digita(d, "DBEdit4", "112");
        EXPECT_EQ(P("CODIGO_CLIENTE").AsFloat(), 12);
        EXPECT_TRUE(f.Panel_Secao->Visible());
        EXPECT_EQ(P("CODIGO_CONDICAO_PAGAMENTO").AsFloat(), 1);
        EXPECT_EQ(P("DESCRICAO_CONDICAO_PAGAMENTO").AsString(), "À VISTA");
        EXPECT_EQ(P("ID_ESPECIE_COBRANCA").AsFloat(), 3);
        EXPECT_EQ(f.especie_pagamento_cliente(), 1);
        EXPECT_FALSE(f.B_TabelaPreco->isEnabled()) << "the section brings the table";
        // Section 1 fills its description and brings table 10.
        d.Type("DBEdit9", "1");
        d.Focus("DBEdit2");
        EXPECT_EQ(P("DESCRICAO_SECAO_COMERCIAL").AsString(), "VAREJO");
        EXPECT_EQ(P("NUMERO_TABELA").AsFloat(), 10);
    });
    // The exits only fill the header; nothing reached the database.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000"), 0);
    EXPECT_TRUE(erros_.empty());
}

// After the customer's exit, the focus goes to the section edit (DBEdit9) for a customer with
// sections and to the category edit (DBEdit3) otherwise.
TEST_F(DigitacaoPedido, TheCustomersFocusGoesToTheSectionOrTheCategory) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        P("CODIGO_REPRESENTANTE").SetAsFloat(41);
        d.Type("DBEdit4", "112");
        d.Leave();
        EXPECT_EQ(d.ActiveName(), "DBEdit9") << "a customer with sections";
        d.Type("DBEdit4", "111");
        d.Leave();
        EXPECT_EQ(d.ActiveName(), "DBEdit3");
        // Escape in the customer goes back to the agent; the screen stays.
        d.KeyTo("DBEdit4", VK_ESCAPE);
        // Escape steps back to the agent edit (DBEdit1) instead of closing the screen.
        EXPECT_EQ(d.ActiveName(), "DBEdit1");
        EXPECT_TRUE(f.isVisible());
    });
}

// Enter in the species edit does what "b_adiciona" does: it writes the header and the returned
// items, then disables the button.
TEST_F(DigitacaoPedido, EnterInTheSpeciesAddsTheReturnedItems) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.KeyTo("DBEdit11", VK_RETURN);
        EXPECT_EQ(Itens(1001), "101:5:0:U:-:6.2 102:40:6.5:P:KG:6.1");
        EXPECT_FALSE(f.b_adiciona->isEnabled());
    });
}

// Each header exit refuses a wrong code with its own message and keeps the focus and the typed
// text. On a right code it moves on and fills the description.
TEST_F(DigitacaoPedido, TheHeaderExitsRefuseWithTheirMessagesAndKeepTheTypedValue) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        const struct {
            const char* edit;
            const char* ruim;
            MsgDlgType tipo;
            const char* mensagem;
            const char* bom;
            const char* descricao;
            const char* esperado;
        } casos[] = {
            {"DBEdit3", "9", MsgDlgType::Warning,
             "Essa Categoria não pertence a este Cliente ou Representante!", "2", "DESCRICAO_CATEGORIA",
             "BONIFICAÇÃO"},
            {"DBEdit5", "30", MsgDlgType::Error, "Essa Tabela de Preço não pertence a este Representante!",
             "10", "DESCRICAO_TABELA_PRECO", "TABELA PADRÃO"},
            {"DBEdit6", "99", MsgDlgType::Error,
             "Esta Condição de Pagamento não é autorizada para este Cliente!", "1",
             "DESCRICAO_CONDICAO_PAGAMENTO", "À VISTA"},
            {"DBEdit11", "2", MsgDlgType::Error, "Essa Espécie de Pagamento não é desse Representante!", "3",
             "DESCRICAO_ESPECIE_COBRANCA", nullptr},
        };
        // For each edit: the wrong code with its scripted message, then the right one. Species "3"
        // has no expected description, so only the focus is checked for it.
        for (const auto& c : casos) {
            SCOPED_TRACE(c.edit);
            dialogs.Message(c.tipo, c.mensagem);
            Digita(d, c.edit, c.ruim);
            EXPECT_EQ(d.ActiveName(), c.edit) << "the focus back";
            EXPECT_EQ(d.Text(c.edit), c.ruim) << "the typed value kept";
            Digita(d, c.edit, c.bom);
            EXPECT_EQ(d.ActiveName(), "DBEdit2");
            if (c.esperado) {
                EXPECT_EQ(P(c.descricao).AsString(), c.esperado);
            }
        }
        // Letters in a code are refused: the field keeps its value.
        d.Type("DBEdit3", "1a");
        // Letters fail the conversion. The error goes to the application handler (one entry in
        // erros_), not to a scripted dialog, and the category keeps 2.
        d.Focus("DBEdit2");
        EXPECT_EQ(d.ActiveName(), "DBEdit3");
        EXPECT_EQ(P("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat(), 2);
        EXPECT_EQ(erros_.size(), 1u);
        erros_.clear();
        // Typed back to 2, so the exits that follow see a valid category.
        Digita(d, "DBEdit3", "2");
        // The customer's own species once it has some.
        f.especie_pagamento_cliente_ = 1;
        // With the customer's own species, the check reads the customer's list and species 1 is
        // refused. Reset to 0, the agent's species 3 then passes.
        dialogs.Message(MsgDlgType::Error, "Essa Espécie de Pagamento não é autorizada para este Cliente!");
        Digita(d, "DBEdit11", "1");
        EXPECT_EQ(d.ActiveName(), "DBEdit11");
        f.especie_pagamento_cliente_ = 0;
        Digita(d, "DBEdit11", "3");
        // A region not the user's goes back to it, no message.
        d.Type("DBEdit7", "2");
        // Region 2 is not one of the user's regions. With no dialog scripted, the focus returns
        // and the region's name is cleared; region 1 then fills it.
        d.Focus("DBEdit2");
        EXPECT_EQ(d.ActiveName(), "DBEdit7");
        EXPECT_TRUE(P("REGIAO_VENDA").IsNull());
        Digita(d, "DBEdit7", "1");
        EXPECT_EQ(P("REGIAO_VENDA").AsString(), "NORTE DO PARANÁ");
    });
    EXPECT_TRUE(erros_.empty());
}

// The tab and each discount edit follow what agent 41 grants, and the special discount also needs
// the customer's permission. Every Altera reopens 501 from the database, and each close drops the
// edits.
TEST_F(DigitacaoPedido, TheDiscountTabFollowsTheAgentAndTheCustomer) {
    // Order 501 is stored with three discounts, to see which the screen keeps and which it zeroes.
    Exec(
        "UPDATE ZANTO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 2, DESCONTO_DUPLICATA = 3, DESCONTO_ESPECIAL = 4 "
        "WHERE SEQUENCIAL_PEDIDO = 501");
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        EXPECT_TRUE(f.TabDescontos->TabVisible());
        EXPECT_TRUE(f.cxDBSpinEdit1->Visible() && f.cxDBSpinEdit2->Visible() && f.cxDBSpinEdit3->Visible());
        EXPECT_EQ(P("DESCONTO_ESPECIAL").AsFloat(), 4);
        f.PageControl1->SetActivePage(f.TabDescontos);
        Foto(f, "TF_DevolucaoDigitacaoPedido_Descontos");
        f.PageControl1->SetActivePage(f.TabObservacoes);
        P("OBSERVACAO_NOTA").SetAsString("FATURAR JUNTO COM O PEDIDO 501.");
        P("OBSERVACAO").SetAsString("ENTREGAR PELA MANHÃ, DOCA 3.");
        f.Memo1->SetText("Refaturamento da devolução 901.");
        Foto(f, "TF_DevolucaoDigitacaoPedido_Observacoes");
    });
    // The agent now grants neither the conceded nor the special discount: only the promotional
    // edit shows, and the hidden ones are zeroed on the row.
    Exec("UPDATE ZANTO_FIN.REPRESENTANTE SET DESCONTO_CONCEDIDO = 0, DESCONTO_ESPECIAL = 0 WHERE "
         "CODIGO_REPRESENTANTE = 41");
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        EXPECT_TRUE(f.TabDescontos->TabVisible()) << "promotional only";
        EXPECT_TRUE(f.cxDBSpinEdit1->Visible());
        EXPECT_FALSE(f.cxDBSpinEdit2->Visible());
        EXPECT_FALSE(f.cxDBSpinEdit3->Visible());
        EXPECT_EQ(P("DESCONTO_PROMOCIONAL").AsFloat(), 2);
        EXPECT_EQ(P("DESCONTO_DUPLICATA").AsFloat(), 0) << "hidden: zeroed";
        EXPECT_EQ(P("DESCONTO_ESPECIAL").AsFloat(), 0);
    });
    // Promotional off and special on, but customer 11 may not get a special discount, so the tab
    // hides.
    Exec("UPDATE ZANTO_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 0, DESCONTO_ESPECIAL = 1 WHERE "
         "CODIGO_REPRESENTANTE = 41");
    Exec("UPDATE ZANTO_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = 0 WHERE CODIGO_CLIENTE = 11");
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        EXPECT_FALSE(f.TabDescontos->TabVisible()) << "special without the customer's permission";
        // Still 2 and 4 as stored: the previous entry's zeroing was cancelled at its close, and a
        // hidden tab changes nothing.
        EXPECT_EQ(P("DESCONTO_PROMOCIONAL").AsFloat(), 2) << "hidden tab: nothing changes";
        EXPECT_EQ(P("DESCONTO_ESPECIAL").AsFloat(), 4);
    });
}

// b_adiciona writes the header, the return's link and one item per returned product, then leaves
// both the header and the grid in edit.
TEST_F(DigitacaoPedido, AddingItemsWritesTheHeaderTheLinkAndEachReturnedProductOnce) {
    // The returned boxes: 3 of them for product 101.
    Exec("UPDATE TEMP_ITEM_PEDIDO SET QUANTIDADE_CAIXAS = 3 WHERE SEQUENCIAL_PRODUTO = 101");
    // Product 101 has 3 boxes in the return's work rows. The host's work query is reopened so the
    // add reads them.
    tela_.Q_WorkItemPedido.Close();
    tela_.Q_WorkItemPedido.Open();
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        EXPECT_FALSE(f.b_Composicao->isEnabled());
        d.Click("b_adiciona");
        EXPECT_EQ(Itens(1001), "101:3:0:U:-:6.2 102:40:6.5:P:KG:6.1")
            << "units by boxes, kilos by quantity; priced only with a billing unit; the table price of a "
               "re-invoicing";
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"), 1);
        EXPECT_EQ(Text("SELECT ID_DEVOLUCAO_PEDIDO || ':' || SEQUENCIAL_PEDIDO FROM "
                       "ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"),
                  "901:1001");
        EXPECT_EQ(
            Number(
                "SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                "1001 AND SEQUENCIAL_PRODUTO = 101"),
            1);
        EXPECT_EQ(w_->Q_Pedido.State(), dsEdit);
        EXPECT_FALSE(f.b_adiciona->isEnabled());
        EXPECT_TRUE(f.b_Composicao->isEnabled());
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 2);
        EXPECT_EQ(f.Q_Item_Pedido.State(), dsEdit);
        EXPECT_EQ(f.DBGrid1->SelectedField()->FieldName(), "QUANTIDADE");
        // 3 × 18 + 40 = 94: units weigh 18 a box, and kilos count as they are.
        EXPECT_EQ(f.Q_Peso.FieldByName("PESO_BRUTO").AsFloat(), 3 * 18 + 40);
        // 260 = 40 × 6.5 for 102, plus 0 for the unpriced 101.
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL").AsFloat(), 260)
            << "each item by its own unit";

        // Deleting an item gives the button back; a second press adds only
        // what the order lacks.
        f.Q_Item_Pedido.First();
        // The first item is 101. Deleting it enables b_adiciona again, and the second press adds
        // only 101, now after 102.
        d.Click("SpeedButton4");
        EXPECT_EQ(Itens(1001), "102:40:6.5:P:KG:6.1");
        EXPECT_TRUE(f.b_adiciona->isEnabled());
        d.Click("b_adiciona");
        EXPECT_EQ(Itens(1001), "102:40:6.5:P:KG:6.1 101:3:0:U:-:6.2");
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 1)
            << "one link of the return and the order, however often items are added";
        f.PageControl1->SetActivePage(f.TabProdutos);
        f.AbreCredito();
        Foto(f, "TF_DevolucaoDigitacaoPedido_Produtos");
    });
}

// Kind 0 leaves the table price null. A blocked customer refuses the add, and the next order,
// 1002, gets neither items nor a link.
TEST_F(DigitacaoPedido, AnOrdinaryReturnTakesNoTablePriceAndARefusedHeaderAddsNothing) {
    Retorno(0);
    Novo([&](TF_DevolucaoDigitacaoPedido&, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        EXPECT_EQ(Itens(1001), "101:5:0:U:-:- 102:40:6.5:P:KG:-");
    });
    // Second entry, keyed 1002, since the first add wrote 1001.
    Novo([&](TF_DevolucaoDigitacaoPedido&, FormDriver& d) {
        CabecalhoValido();
        // Customer 14 is blocked; the add runs the post's checks and is refused.
        P("CODIGO_CLIENTE").SetAsFloat(14);
        dialogs.Message(MsgDlgType::Error, "Não é possível realizar esta operação com um Cliente Bloqueado!");
        d.Click("b_adiciona");
    });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002"), 0);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 1002"),
        0);
}

// Composition replaces the current item by its kit's components, at quantity and price 0 in the
// kit's unit. An item without a composition is reported and kept.
TEST_F(DigitacaoPedido, TheCompositionReplacesAnItemByItsComponentsAtZeroInItsOwnUnit) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        f.Q_Item_Pedido.First();
        dialogs.Message(MsgDlgType::Information, "Este produto não possui composição!");
        d.Click("b_Composicao");
        EXPECT_EQ(Itens(1001), "101:5:0:U:-:6.2 102:40:6.5:P:KG:6.1") << "nothing replaced";
        // The kilos item becomes the kit 104.
        Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 104 WHERE SEQUENCIAL_PEDIDO = 1001 AND "
             "SEQUENCIAL_PRODUTO = 102");
        // Item 102 was made kit 104 straight in the table; AbreItens reloads the grid so the
        // screen sees it.
        f.AbreItens();
        // Last selects the kit row, since b_Composicao works on the current item.
        f.Q_Item_Pedido.Last();
        d.Click("b_Composicao");
        EXPECT_EQ(Itens(1001), "101:5:0:U:-:6.2 101:0:0:P:-:- 103:0:0:P:-:-")
            << "the kit's unit, quantity and price 0";
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 3);
    });
}

// An item post checks the least price returned by PrecoTabela and the item limit, then writes and
// puts the grid back on the same item, in edit.
TEST_F(DigitacaoPedido, AnItemPostIsCheckedThenWrittenAndTheGridStaysOnIt) {
    // A limit of two items per order, with table pricing on.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET LIMITE_ITENS_PEDIDO = 2, UTILIZA_TABELA_PRECO = 1");
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        std::vector<TParametrosPrecoTabela> chamadas;
        // PrecoTabela is swapped for a lambda that records each call's parameters and answers a
        // least price of 6.25 and a least weight of 30.
        f.PrecoTabela = [&](const TParametrosPrecoTabela& p) {
            chamadas.push_back(p);
            LinhaTabelaPreco l;
            l.precoMinimo = 6.25;
            l.pesoMinimoNegociado = 30;
            return std::optional<LinhaTabelaPreco>(l);
        };
        CabecalhoValido();
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        i.Locate("SEQUENCIAL_PRODUTO", {Variant(102)});
        i.Edit();
        const Variant chave = i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();

        // Below the least price: refused, the row kept in edit as typed.
        i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.2);
        i.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("KG");
        // 6.2 is below 6.25; the message shows the least price with a decimal comma.
        dialogs.Message(MsgDlgType::Warning, "Valor unitário não pode ser menor que 6,25 !");
        EXPECT_THROW(i.Post(), EAbort);
        EXPECT_EQ(i.State(), dsEdit);
        EXPECT_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), 6.2);
        EXPECT_EQ(Itens(1001), "101:5:0:U:-:6.2 102:40:6.5:P:KG:6.1") << "nothing written";
        ASSERT_EQ(chamadas.size(), 1u);
        // Table number 10 is sequential 1, and condition 28 is sequential 1, as the header checks
        // looked them up.
        EXPECT_EQ(chamadas[0].SEQ_TABELA_PRECO.toDouble(), 1);
        EXPECT_EQ(chamadas[0].SEQ_PRODUTO.toDouble(), 102);
        EXPECT_EQ(chamadas[0].CODIGO_CLIENTE.toDouble(), 11);
        EXPECT_EQ(chamadas[0].SEQ_CONDICAO_PAGAMENTO.toDouble(), 1);
        EXPECT_EQ(chamadas[0].PESO.toDouble(), 40) << "kilos as they are";

        // Passed: written; a re-invoicing keeps the table price it had.
        i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.3);
        i.FieldByName("QUANTIDADE").SetAsFloat(38);
        i.Post();
        EXPECT_EQ(Itens(1001), "101:5:0:U:-:6.2 102:38:6.3:P:KG:6.1");
        // PESO_MINIMO_NEGOCIADO 30 and VALOR_UNITARIO_MINIMO 6.25, each × 100, give 3000 + 625 =
        // 3625, stored from the price routine's answer.
        EXPECT_EQ(Number("SELECT PESO_MINIMO_NEGOCIADO * 100 + VALOR_UNITARIO_MINIMO * 100 FROM "
                         "ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 102 AND SEQUENCIAL_PEDIDO = 1001"),
                  3625);
        // After the write the grid finds its item again by key and goes back into edit.
        EXPECT_EQ(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value().toDouble(), chave.toDouble())
            << "repositioned";
        EXPECT_EQ(i.State(), dsEdit);
        // 5 × 18 + 38 = 128: the new quantity of kilos reached the weight.
        EXPECT_EQ(f.Q_Peso.FieldByName("PESO_BRUTO").AsFloat(), 5 * 18 + 38);

        // A third item is above the limit of two.
        Exec("INSERT INTO ZANTO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (990, 1001, 105, 1, 1, 'U')");
        // A third item was written straight to the table just before this, so three items stand
        // against the limit of two and this post is refused.
        i.FieldByName("QUANTIDADE").SetAsFloat(37);
        dialogs.Message(MsgDlgType::Warning, "Quantidade de itens maior que a quantidade permitida.");
        EXPECT_THROW(i.Post(), EAbort);
        // A limit of 0 turns the check off. Product 105 is then refused for not being in the price
        // table.
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET LIMITE_ITENS_PEDIDO = 0");
        i.Cancel();
        // Reloaded so the grid holds the inserted 105.
        f.AbreItens();
        i.Locate("SEQUENCIAL_PRODUTO", {Variant(105)});
        i.Edit();
        i.FieldByName("QUANTIDADE").SetAsFloat(2);
        dialogs.Message(MsgDlgType::Error, "Este produto não pertence à esta tabela!");
        EXPECT_THROW(i.Post(), EAbort) << "0 is no limit; the product is not in the table";
    });
}

// Outside a re-invoicing, with VALOR_UNITARIO_TABELA_PRECO 'T', an item post stores the table's
// price from ITEM_PRECO. With the setting cleared, no price check runs and 0 is stored.
TEST_F(DigitacaoPedido, AComposedCommissionTakesTheTablePriceOutsideARefaturamento) {
    Retorno(0);
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET VALOR_UNITARIO_TABELA_PRECO = 'T'");
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        i.Locate("SEQUENCIAL_PRODUTO", {Variant(101)});
        i.Edit();
        i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.4);
        i.Post();
        EXPECT_EQ(Itens(1001), "101:5:6.4:U:-:6.2 102:40:6.5:P:KG:-") << "the table's price of ITEM_PRECO";
        // Cleared before the second post, so only 102 is stored under the cleared setting.
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET VALOR_UNITARIO_TABELA_PRECO = NULL");
        i.Locate("SEQUENCIAL_PRODUTO", {Variant(102)});
        i.Edit();
        i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.6);
        i.Post();
        EXPECT_EQ(Itens(1001), "101:5:6.4:U:-:6.2 102:40:6.6:P:KG:0") << "no price check ran: 0";
    });
}

// The grid refuses an insert, sets the unit from a key in the "Und" column, and recomputes the
// total when "Quantidade" is left.
TEST_F(DigitacaoPedido, TheGridAddsNoRowTheUnitKeyAndTheRecomputedTotal) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        // Append is refused with EAbort, and the grid keeps its two rows.
        EXPECT_THROW(i.Append(), EAbort);
        EXPECT_EQ(i.RecordCount(), 2) << "an insert started in the grid goes";
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"), 2);

        i.First();
        i.Edit();
        // Column 4 is "Und"; DBGrid1KeyPress is called directly with each key.
        f.DBGrid1->SetSelectedIndex(4); // "Und"
        TKeyChar k = U'k';
        f.DBGrid1KeyPress(f.DBGrid1, k);
        EXPECT_EQ(i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "KG");
        k = U'x';
        f.DBGrid1KeyPress(f.DBGrid1, k);
        EXPECT_EQ(i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "KG") << "any other key changes nothing";
        k = U'u';
        f.DBGrid1KeyPress(f.DBGrid1, k);
        EXPECT_EQ(i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "UN");

        // Leaving "Quantidade": units weighed by the net weight, in cents.
        i.FieldByName("VALOR_UNITARIO").SetAsFloat(6.125);
        // Column 3 is "Quantidade", and DBGrid1ColExit recomputes for it. In units the total is 5
        // × 18 net weight × 6.125 = 551.25.
        f.DBGrid1->SetSelectedIndex(3);
        f.DBGrid1ColExit(f.DBGrid1);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_TOTAL").AsFloat(), 551.25);
        // Switched to kilos, the same exit leaves the product's net weight out, so the quantity
        // alone multiplies the price.
        i.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("KG");
        f.DBGrid1ColExit(f.DBGrid1);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_TOTAL").AsFloat(), 30.62) << "5 x 6,125 = 30,625: half to even";
        i.Post();
        EXPECT_EQ(Itens(1001), "101:5:6.125:P:-:6.2 102:40:6.5:P:KG:6.1") << "KG stored as P";
    });
}

// The credit panel's debit adds open cheques to the titles. The balance is the limit less the
// debit and the other pending orders.
TEST_F(DigitacaoPedido, TheCreditPanelShowsWhatIsLeftAfterTitlesChequesAndOtherOrders) {
    // The debit before any cheque, the base the cheques are measured against.
    double semCheques = 0;
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        semCheques = f.Q_Credito_Cliente.FieldByName("LIMITE_DEBITO").AsFloat();
    });
    // Cheques of customer 11: one still to clear (with its addition and
    // discount), one past its day, one settled.
    Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, ACRESCIMO, "
         "DESCONTO, "
         "VENCIMENTO, CODIGO_TIPO_BAIXA) VALUES (951, 11, 300, 10, 5, 46050, NULL), (952, 11, 700, 0, 0, "
         "46030, NULL), "
         "(953, 11, 900, 0, 0, 46060, 1)");
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        // Only cheque 951 counts, at 300 + 10 − 5 = 305; 952 is past its day and 953 is settled.
        EXPECT_DOUBLE_EQ(f.Q_Credito_Cliente.FieldByName("LIMITE_DEBITO").AsFloat(), semCheques + 305)
            << "only the cheque still to clear";
    });
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        TQuery& c = f.Q_Credito_Cliente;
        ASSERT_FALSE(c.IsEmpty());
        EXPECT_EQ(c.FieldByName("DESCRICAO").AsString(), "LIBERADO");
        EXPECT_EQ(c.FieldByName("LIMITE_PEDIDO").AsFloat(), 20000);
        const double debito = c.FieldByName("LIMITE_DEBITO").AsFloat();
        const double pendentes = c.FieldByName("PEDIDOS_PENDENTES").AsFloat();
        EXPECT_EQ(pendentes, 468) << "503 only: 501, 502 and 504 are invoiced, 505 cancelled";
        // Balance = the 50000 limit − the debit − the 468 pending.
        EXPECT_DOUBLE_EQ(c.FieldByName("SALDO").AsFloat(), 50000 - debito - pendentes);
        // The comma sits three characters from the end, so the displayed balance has two decimals.
        EXPECT_EQ(c.FieldByName("SALDO").DisplayText().find(','),
                  c.FieldByName("SALDO").DisplayText().size() - 3);
    });
}

// VISUALIZAR_PEDIDOS is read for the connected user alone. With it at 0, the condition button of
// an existing order is disabled.
TEST_F(DigitacaoPedido, TheUsersRightIsReadForThatUserOnly) {
    // "ZANTO_" would match ZANTOX's row (who sees every order) by LIKE.
    for (const auto& [usuario, visualiza] : {std::pair{"ZANTO_", 0.0}, std::pair{"ZANTOX", 1.0}}) {
        SCOPED_TRACE(usuario);
        // Connected as each user in turn, with Altera reopening 501 each time.
        User(usuario);
        Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
            EXPECT_EQ(f.VISUALIZAR_PEDIDOS(), visualiza);
            EXPECT_EQ(f.B_CondicaoPagamento->isEnabled(), visualiza == 1)
                << "an existing order's condition only for who sees every order";
        });
    }
}

// Shown as the approval detail shows it: with no return, locked, and only the exit enabled. The
// order's company sets the filter, and nothing is changed or removed at the close.
TEST_F(DigitacaoPedido, TheApprovalDetailShowsAnOrderReadOnlyWithTheOrdersCompany) {
    // No return open: the parameters are the order's company's (2 types by
    // team).
    Exec("UPDATE ZANTO_VEN.PEDIDO SET CODIGO_EMPRESA = 2, DESCONTO_ESPECIAL = 3 WHERE SEQUENCIAL_PEDIDO = "
         "506");
    // Agent 41 is set to no special discount while order 506 carries 3; the view still shows the
    // tab.
    Exec("UPDATE ZANTO_FIN.REPRESENTANTE SET DESCONTO_ESPECIAL = 0 WHERE CODIGO_REPRESENTANTE = 41");
    // An unpriced item: the view's close must not remove the order.
    Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 506");
    const double itens506 =
        Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 506");
    // With no host screen, the wizard takes its parameters from the order's company.
    w_->contexto = nullptr;
    TQuery& q = w_->Q_Pedido;
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(506);
    q.Open();
    auto* f = Create<TF_DevolucaoDigitacaoPedido>(w_);
    f->Assistente(w_);
    // Every control is disabled, then the exit is enabled again, making a read-only view.
    shell::HabilitaControles(f, false);
    f->B_Sair->setEnabled(true);
    dialogs.Modal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& t) {
        FormDriver d(t);
        EXPECT_EQ(t.vFiltro_digitacao_pedido(), "E");
        EXPECT_TRUE(t.Panel_EquipeVenda->Visible());
        EXPECT_TRUE(t.DBEdit4->ReadOnly());
        EXPECT_FALSE(t.b_adiciona->isEnabled());
        EXPECT_FALSE(t.b_Cliente->isEnabled());
        EXPECT_FALSE(t.b_representante->isEnabled()) << "the show opens nothing of a locked screen";
        EXPECT_FALSE(t.B_TabelaPreco->isEnabled());
        EXPECT_TRUE(t.DBEdit6->ReadOnly());
        EXPECT_TRUE(t.TabDescontos->TabVisible());
        EXPECT_FALSE(shell::DadosAlterados(t.MainTable))
            << "the view changed nothing: no question at the close";
        Foto(t, "TF_DevolucaoDigitacaoPedido_SomenteLeitura");
        // Cancelled before the exit, so the close finds no changes to ask about.
        t.MainTable->Cancel();
        t.MainTable->CancelUpdates();
        EXPECT_TRUE(d.Click("B_Sair"));
        return mrNone;
    });
    f->AlteraRegistro(q);
    f->Free();
    EXPECT_TRUE(erros_.empty());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 506"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 506"), itens506);
}

// ---- the grid, as the clerk types into it ---------------------------------------

TEST_F(DigitacaoPedido, TypingInTheGridRecomputesOnLeavingAColumnAndTheUnitKeySetsTheUnit) {
    // Typing into the grid: Enter commits a cell, and leaving "Unitário" or "Quantidade"
    // recomputes the total. The unit keys act on the read-only "Und", Down on the last row adds
    // nothing, and Ins starts a new order.
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        ASSERT_EQ(i.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(), 101);
        // 101 in units: the total weighs its net weight (18) as the query does.
        ASSERT_TRUE(d.TypeCell("DBGrid1", 0, "VALOR_UNITARIO", "2"));
        // Enter puts the typed price into the field, with the row left in edit.
        ASSERT_TRUE(d.Key(VK_RETURN));
        // Moving to column 3 leaves "Unitário": 5 units × 18 net weight × 2 = 180.
        f.DBGrid1->SetSelectedIndex(3);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_TOTAL").AsFloat(), 5 * 18 * 2.0) << "left \"Unitário\"";
        ASSERT_TRUE(d.TypeCell("DBGrid1", 0, "QUANTIDADE", "3"));
        // Moving to column 4 leaves "Quantidade": 3 × 18 × 2 = 108.
        f.DBGrid1->SetSelectedIndex(4);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_TOTAL").AsFloat(), 3 * 18 * 2.0) << "left \"Quantidade\"";
        // Leaving another column recomputes nothing.
        i.FieldByName("VALOR_TOTAL").SetAsFloat(1);
        // A total set by hand survives moving between other columns.
        f.DBGrid1->SetSelectedIndex(6);
        f.DBGrid1->SetSelectedIndex(4);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_TOTAL").AsFloat(), 1);

        // "Und" is read-only, yet its keys set the unit; others change nothing.
        const struct {
            Word tecla;
            const char* unidade;
        } teclas[] = {{'K', "KG"}, {'X', "KG"}, {'U', "UN"}, {'G', "KG"}, {'N', "UN"}, {'P', "KG"}};
        // 'K', 'G' and 'P' set "KG"; 'U' and 'N' set "UN"; 'X' leaves the last unit as it was.
        for (const auto& t : teclas) {
            SCOPED_TRACE(t.tecla);
            ASSERT_TRUE(d.Key(t.tecla));
            EXPECT_EQ(i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), t.unidade);
        }
        i.Post();
        EXPECT_EQ(Itens(1001), "101:3:2:P:-:6.2 102:40:6.5:P:KG:6.1") << "KG stored as P";

        // Down on the last row: the screen aborts the new row.
        i.Last();
        // On the last row Down would append a row; the screen aborts it, and the count stays 2.
        ASSERT_TRUE(d.Focus("DBGrid1"));
        ASSERT_TRUE(d.Key(VK_DOWN));
        EXPECT_NE(i.State(), dsInsert);
        EXPECT_EQ(i.RecordCount(), 2);
        // Ins is the screen's "&Novo", the grid's insert never sees it.
        ASSERT_TRUE(d.Key(VK_INSERT));
        // Ins reaches the screen's new-order action: 1001 keeps its two items, and 1002 is being
        // inserted.
        EXPECT_EQ(P("SEQUENCIAL_PEDIDO").AsFloat(), 1002);
        EXPECT_EQ(w_->Q_Pedido.State(), dsInsert);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"), 2);
    });
    EXPECT_TRUE(erros_.empty());
}

// ---- the price rules of the database's table routine ------------------------------

TEST_F(DigitacaoPedido, AnItemPostReadsThePriceRulesOfTheTableRoutine) {
    // With table pricing on, an item post takes the least price and weight from the database's
    // table routine and passes it the order's arguments.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET UTILIZA_TABELA_PRECO = 1");
    // Table 1: 102 at least 6,25; 101 by the base table 20, above which only
    // a released price passes.
    Exec("INSERT INTO ZANTO_VEN.PPL_TABELA_PRECO_LINHA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
         "PRECO_MINIMO, TABELA_PRECO_BASE, SEQUENCIAL_PRODUTO_BASE, NUMERO_TABELA_BASE, PRECO_BASE, "
         "PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO) VALUES (1, 102, 6.25, 0, NULL, NULL, 0, 0, "
         "0, "
         "30), (1, 101, 6, 2, 101, '20', 7, 6.5, 0, 0)");
    Retorno(0);
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        // For 101 the least price is 6.50, the released price, not its own 6 nor the base 7. For
        // 102 the least is its own 6.25.
        const struct {
            double produto, preco;
            const char* recusa;
        } casos[] = {{102, 6.2, "Valor unitário não pode ser menor que 6,25 !"},
                     {102, 6.25, nullptr},
                     {101, 6.4, "Valor unitário não pode ser menor que 6,50 !"},
                     {101, 6.5, nullptr}};
        for (const auto& c : casos) {
            SCOPED_TRACE(std::to_string(c.produto) + " at " + std::to_string(c.preco));
            ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(c.produto)}));
            if (i.State() == dsBrowse) i.Edit();
            i.FieldByName("VALOR_UNITARIO").SetAsFloat(c.preco);
            if (c.recusa) {
                dialogs.Message(MsgDlgType::Warning, c.recusa);
                EXPECT_THROW(i.Post(), EAbort);
                EXPECT_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), c.preco) << "kept as typed";
                i.Cancel();
            } else {
                i.Post();
            }
        }
        // The table prices stored are each row's PRECO_MINIMO: 6 for 101 and 6.25 for 102.
        EXPECT_EQ(Itens(1001), "101:5:6.5:U:-:6 102:40:6.25:P:KG:6.25") << "the table price is the least";
        EXPECT_EQ(
            Number("SELECT PESO_MINIMO_NEGOCIADO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001 "
                   "AND SEQUENCIAL_PRODUTO = 102"),
            30);
        // What the routine was given for the last post, in its order.
        EXPECT_EQ(
            Text("SELECT SEQ_TABELA_PRECO || ':' || SEQ_PRODUTO || ':' || CODIGO_EMPRESA || ':' || "
                 "CODIGO_CLIENTE || ':' || SEQ_CONDICAO_PAGAMENTO || ':' || CAST(DATA AS INTEGER) || ':' || "
                 "SEQUENCIAL_REGIAO_VENDA || ':' || CODIGO_REPRESENTANTE || ':' || SEQ_ESPECIE_COBRANCA "
                 "|| ':' || COALESCE(ID_SECAO_COMERCIAL, '-') || ':' || PESO FROM "
                 "PPL_TABELA_PRECO_ARGUMENTOS"),
            "1.0:101.0:1.0:11.0:1.0:46042:1.0:41.0:1.0:-:92.5")
            << "units weigh quantity x gross weight (5 x 18,5)";
        // A product the routine has no row for passes with nothing to set.
        Exec("DELETE FROM ZANTO_VEN.PPL_TABELA_PRECO_LINHA WHERE SEQUENCIAL_PRODUTO = 102");
        // With no routine row for 102, the post passes at 1 and stores a table price of 0.
        ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(102)}));
        if (i.State() == dsBrowse) i.Edit();
        i.FieldByName("VALOR_UNITARIO").SetAsFloat(1);
        i.Post();
        EXPECT_EQ(Itens(1001), "101:5:6.5:U:-:6 102:40:1:P:KG:0");
    });
    EXPECT_TRUE(erros_.empty());
}

// ---- saving, closing and the packing list ----------------------------------------------

TEST_F(DigitacaoPedido, NewTwiceThenSaveGivesThreeOrdersOnOnePackingListAskingNothing) {
    // Two presses of "&Novo" and then "&Grava" leave three orders on one new packing list, with no
    // dialog at all. The list takes the return's vehicle plate, seal number and carrier set here.
    tela_.v_PlacaVeiculoDevolucao = "ABC1D23";
    tela_.v_NumeroLacreDevolucao = "L-77";
    tela_.v_TransportadoraDevolucao = 8;
    // Each order dated two days back: no same-day question between them, and
    // the packing list's exit day is the order's, not the close's.
    auto cabecalho = [this] {
        CabecalhoValido();
        P("DATA_EMISSAO").SetAsFloat(46040);
    };
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        cabecalho();
        // B_Novo posts 1001, with no items, and inserts 1002, running the show again.
        d.Click("B_Novo");
        EXPECT_EQ(P("SEQUENCIAL_PEDIDO").AsFloat(), 1002) << "the next order";
        EXPECT_EQ(w_->Q_Pedido.State(), dsInsert);
        EXPECT_TRUE(f.b_adiciona->isEnabled());
        EXPECT_TRUE(f.Q_Item_Pedido.IsEmpty()) << "the show ran again on the new order";
        cabecalho();
        ItensComPreco(f, d);
        d.Click("B_Novo");
        EXPECT_TRUE(f.b_adiciona->isEnabled()) << "given back for the new order";
        cabecalho();
        ItensComPreco(f, d);
        f.AbreCredito();
        Foto(f, "TF_DevolucaoDigitacaoPedido_Novo");
        const std::size_t perguntas = dialogs.Log().size();
        d.Click("B_Grava");
        EXPECT_TRUE(Fechada(f));
        EXPECT_TRUE(f.efetivado);
        EXPECT_EQ(dialogs.Log().size(), perguntas) << "saved and closed without a question";
    });
    // 1001 stays with no items and no link, on list 1001 like 1002 and 1003, which have two items
    // and a link each. Every loading order is 0.
    EXPECT_EQ(Pedidos(), "1001:1001:0:0:0 1002:1001:0:2:1 1003:1001:0:2:1");
    // One list: company 1, exit day 46040 taken from the orders, a list date later than that,
    // region 1, the database user, empty observations, then the plate, seal, carrier 8 and
    // released.
    EXPECT_EQ(
        Text("SELECT COUNT(*) || ':' || CODIGO_EMPRESA || ':' || CAST(DATA_SAIDA AS INTEGER) || ':' || "
             "(DATA > DATA_SAIDA) || ':' || COALESCE(SEQUENCIAL_REGIAO_VENDA, '-') || ':' || USUARIO_VISTO "
             "|| ':' || COALESCE(OBSERVACOES, '') || ':' || PLACA_VEICULO || ':' || NUMERO_LACRE || ':' || "
             "SEQUENCIAL_TRANSPORTADORA || ':' || LIBERADO FROM ZANTO_VEN.ROMANEIO WHERE "
             "SEQUENCIAL_ROMANEIO = 1001"),
        "1:1:46040:1:1:" + shell::UsuarioBanco() + "::ABC1D23:L-77:8:1")
        << "an empty observation stays empty";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO < 1000 AND "
                     "SEQUENCIAL_ROMANEIO > 1000"),
              0)
        << "the returned order is no order of this return";
    EXPECT_TRUE(erros_.empty());
}

// A blocked customer stops "&Novo" and "&Grava" before anything is written. Later, "&Sair" asks
// about the untouched new order, No drops it, and no packing list is written.
TEST_F(DigitacaoPedido, ExitAfterNewWritesNoPackingListAndARefusedHeaderStartsNoOrder) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        P("CODIGO_CLIENTE").SetAsFloat(14);
        dialogs.Message(MsgDlgType::Error, "Não é possível realizar esta operação com um Cliente Bloqueado!");
        // Novo posts first, and the refusal leaves 1001 inserting with no next order.
        d.Click("B_Novo");
        EXPECT_EQ(P("SEQUENCIAL_PEDIDO").AsFloat(), 1001) << "nothing after the post ran";
        EXPECT_EQ(w_->Q_Pedido.State(), dsInsert);
        EXPECT_FALSE(Fechada(f));
        dialogs.Message(MsgDlgType::Error, "Não é possível realizar esta operação com um Cliente Bloqueado!");
        d.Click("B_Grava");
        EXPECT_FALSE(Fechada(f)) << "a refused save keeps the screen";
        EXPECT_FALSE(f.efetivado) << "and makes no packing list due";
        // A valid header and priced items; the Novo below then saves 1001 and starts 1002.
        CabecalhoValido();
        ItensComPreco(f, d);
        d.Click("B_Novo");
        f.Memo1->SetText("Carregar primeiro.");
        // The new order untouched but for its defaults: the base asks, No drops it.
        dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", mrNo);
        d.Click("B_Sair");
        EXPECT_TRUE(Fechada(f));
    });
    // Only 1001 remains, saved with two items and its link, and no list, even though a memo text
    // was typed.
    EXPECT_EQ(Pedidos(), "1001:-:0:2:1");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000"), 0);
    // Every scripted dialog was used.
    dialogs.Verify();
}

// Deleting both items leaves the header and link written. Cancel at the close question keeps
// everything; No closes and removes the order and its link.
TEST_F(DigitacaoPedido, AnOrderLeftWithoutItemsGoesWithItsLinkAndCancelRunsNothingMore) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        f.Q_Item_Pedido.First();
        // SpeedButton4 deletes the current item; pressed twice, it empties the grid.
        d.Click("SpeedButton4");
        d.Click("SpeedButton4");
        ASSERT_TRUE(f.Q_Item_Pedido.IsEmpty());
        EXPECT_EQ(Pedidos(), "1001:-:0:0:1");
        // Cancel at the base question: the screen stays, nothing removed.
        P("OBSERVACAO").SetAsString("REVER");
        dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", mrCancel);
        d.Click("B_Sair");
        EXPECT_FALSE(Fechada(f));
        EXPECT_EQ(Pedidos(), "1001:-:0:0:1");
        dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", mrNo);
        d.Click("B_Sair");
        EXPECT_TRUE(Fechada(f));
    });
    EXPECT_EQ(Pedidos(), "-");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
}

// Grava with only the header: the order is saved, then removed at the close since it has no items,
// and no list is written.
TEST_F(DigitacaoPedido, SavingAnOrderWithoutItemsRemovesItAndWritesNoEmptyPackingList) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("B_Grava");
        EXPECT_TRUE(Fechada(f));
    });
    EXPECT_EQ(Pedidos(), "-") << "saved, then removed at the close";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000"), 0)
        << "no order of the return is left to load";
}

// Items at price 0 raise one question at the exit. No keeps the screen and the rows; Yes removes
// the order, its items and its link.
TEST_F(DigitacaoPedido, UnpricedItemsAskOnceNoKeepsTheScreenYesRemovesTheOrder) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        // Both items set to 0 in the table; AbreItens reloads them for the close's check.
        Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 1001");
        f.AbreItens();
        const char* pergunta = "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                               "excluído. Deseja continuar?";
        dialogs.Message(MsgDlgType::Confirmation, pergunta, mrNo);
        d.Click("B_Sair");
        EXPECT_FALSE(Fechada(f));
        EXPECT_EQ(Pedidos(), "1001:-:0:2:1") << "the order and its items as they were";
        // Two unpriced items, one question: the order goes with both.
        dialogs.Message(MsgDlgType::Confirmation, pergunta, mrYes);
        d.Click("B_Sair");
        EXPECT_TRUE(Fechada(f));
    });
    EXPECT_EQ(Pedidos(), "-");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0)
        << "the order's link goes with it";
    EXPECT_TRUE(erros_.empty());
}

// Yes at the close question saves inside whatever transaction is open and leaves that transaction
// open. With none open, the save stands on its own.
TEST_F(DigitacaoPedido, TheCloseQuestionsSaveJoinsTheOpenTransactionAndCommitsNone) {
    for (const bool transacao : {true, false}) {
        SCOPED_TRACE(transacao ? "inside the host's transaction" : "none open");
        // The first pass runs inside a host transaction, the second with none.
        if (transacao) db->StartTransaction();
        Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
            CabecalhoValido();
            ItensComPreco(f, d);
            P("OBSERVACAO").SetAsString("ENTREGAR CEDO");
            dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", mrYes);
            d.Click("B_Sair");
            EXPECT_TRUE(Fechada(f));
            EXPECT_FALSE(w_->Q_Pedido.UpdatesPending()) << "the cache cleared";
        });
        // The second pass gets 1002: the rolled-back first pass did not give key 1001 back.
        const std::string pedido = transacao ? "1001" : "1002";
        EXPECT_EQ(Text("SELECT OBSERVACAO FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + pedido),
                  "ENTREGAR CEDO");
        EXPECT_EQ(db->InTransaction(), transacao) << "no commit of a transaction the screen did not begin";
        if (transacao) {
            db->Rollback();
            EXPECT_EQ(Pedidos(), "-") << "the host's rollback takes it all back";
        }
    }
    // Only the second pass's order remains, with its two items, its link and no list.
    EXPECT_EQ(Pedidos(), "1002:-:0:2:1");
}

// Locked by whoever opens it, with every right held: the items' grid takes
// no typing and the row stays as read, so the close writes nothing.
TEST_F(DigitacaoPedido, ALockedReEntrysItemGridTakesNoTyping) {
    // The items as stored before the entry.
    const std::string antes = Itens(501);
    // Locks every control before the screen shows, leaving only the exit enabled.
    antesDaEntrada_ = [](TF_DevolucaoDigitacaoPedido& f) {
        shell::HabilitaControles(&f, false);
        f.B_Sair->SetEnabled(true);
    };
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        EXPECT_TRUE(f.DBGrid1->ReadOnly());
        // TypeCell reports a nonfatal gtest failure containing "cannot be edited";
        // EXPECT_NONFATAL_FAILURE turns that into the expectation.
        EXPECT_NONFATAL_FAILURE(d.TypeCell("DBGrid1", 0, "QUANTIDADE", "99"), "cannot be edited");
        // Enter and Down start no edit and no append in a read-only grid.
        d.Key(VK_RETURN);
        d.Key(VK_DOWN);
        EXPECT_EQ(f.Q_Item_Pedido.State(), dsBrowse);
        d.Click("B_Sair");
    });
    antesDaEntrada_ = nullptr;
    // The script was used up: the exit closed without any close question.
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Itens(501), antes);
    EXPECT_TRUE(erros_.empty());
}

// With Historico_Pedido set, the return-details button shows. Its dialog is titled for the return,
// owned by the screen, bound to the host screen and this order, and released when closed.
TEST_F(DigitacaoPedido, ReturnDetailsShowTheReturnsTitleAndThisOrderAndAreReleased) {
    antesDaEntrada_ = [](TF_DevolucaoDigitacaoPedido& f) { f.Historico_Pedido = true; };
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        EXPECT_TRUE(f.B_Devolucao->Visible());
        EXPECT_TRUE(f.B_Devolucao->isEnabled());
        dialogs.Modal<payables::TF_AprovacaoTituloPagarDetalhe>(
            [&](payables::TF_AprovacaoTituloPagarDetalhe& t) {
                EXPECT_EQ(t.Caption(), "Detalhes da Devolução");
                EXPECT_EQ(t.titulo_historico, 1);
                EXPECT_EQ(t.devolucao, &tela_);
                EXPECT_EQ(t.Owner(), &f);
                EXPECT_EQ(f.DetalheDevolucao(), &t);
                EXPECT_EQ(t.Q_Comissao.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(), 501) << "this order's";
                EXPECT_EQ(t.Q_ContaCorrente.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(), 501);
                return mrCancel;
            });
        d.Click("B_Devolucao");
        EXPECT_EQ(f.DetalheDevolucao(), nullptr) << "released";
    });
    antesDaEntrada_ = nullptr;
    Altera(501, [&](TF_DevolucaoDigitacaoPedido& f, FormDriver&) {
        EXPECT_FALSE(f.B_Devolucao->Visible()) << "not offered without the history flag";
    });
    EXPECT_TRUE(erros_.empty());
}

// A packing list refused at either statement shows the error once and keeps the screen with the
// saved order, and no list is written. The next close writes the list, with the memo text.
TEST_F(DigitacaoPedido, APackingListTheDatabaseRefusesIsShownTheSavedOrderStaysAndTheNextCloseWritesIt) {
    // Refused at the list itself, or at putting the orders on it: either
    // way no list is left, and the next close writes one.
    const struct {
        const char* nome;
        const char* gatilho;
    } casos[] = {
        {"the list", "CREATE TEMP TRIGGER ROMANEIO_RECUSADO BEFORE INSERT ON ZANTO_VEN.ROMANEIO BEGIN "
                     "SELECT RAISE(ABORT, 'ORA-20000: romaneio recusado'); END"},
        {"the orders on it", "CREATE TEMP TRIGGER ROMANEIO_RECUSADO BEFORE UPDATE OF SEQUENCIAL_ROMANEIO ON "
                             "ZANTO_VEN.PEDIDO WHEN NEW.SEQUENCIAL_ROMANEIO IS NOT NULL BEGIN SELECT "
                             "RAISE(ABORT, 'ORA-20000: romaneio recusado'); END"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->StartTransaction();
        // The temporary trigger is created on the raw connection and dropped below once the
        // refusal has been seen.
        ASSERT_EQ(sqlite3_exec(handle, c.gatilho, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(handle);
        std::string pedido;
        Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
            CabecalhoValido();
            ItensComPreco(f, d);
            // Kept as text for the Pedidos comparisons below.
            pedido = std::to_string(static_cast<long long>(w_->pedido));
            f.Memo1->SetText("Carregar pela doca 2.");
            d.Click("B_Grava");
            EXPECT_FALSE(Fechada(f)) << "the close stopped at the refused statement";
            ASSERT_EQ(erros_.size(), 1u);
            EXPECT_NE(erros_[0].find("romaneio recusado"), std::string::npos) << erros_[0];
            erros_.clear();
            // The order saved by Grava before the list stays, with its items and link but no list.
            EXPECT_EQ(Pedidos(), pedido + ":-:0:2:1") << "the order saved before it stays";
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000"), 0)
                << "no list without its orders";
            // Dropped so the next close can write the list.
            ASSERT_EQ(sqlite3_exec(handle, "DROP TRIGGER temp.ROMANEIO_RECUSADO", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            d.Click("B_Sair");
            EXPECT_TRUE(Fechada(f));
        });
        // The exit wrote the list, with this order on it and the memo text as its observations.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000"), 1);
        EXPECT_EQ(Text("SELECT P.SEQUENCIAL_PEDIDO || ':' || R.OBSERVACOES FROM ZANTO_VEN.ROMANEIO R JOIN "
                       "ZANTO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO WHERE "
                       "R.SEQUENCIAL_ROMANEIO > 1000"),
                  pedido + ":Carregar pela doca 2.");
        EXPECT_TRUE(db->InTransaction()) << "the host's transaction stays open";
        EXPECT_TRUE(erros_.empty());
        db->Rollback();
    }
}

// ---- a clerk allowed to insert, barred from changes ------------------------------------

// The new order the wizard opens, for a clerk who may insert but not
// update: Enter in the species is the add button's press and is refused
// like it; "&Grava" saves the header alone and the close removes the order
// left without items, with no packing list.
TEST_F(DigitacaoPedido, WithoutTheUpdateRightEnterAddsNothingAndTheEmptyOrderGoesAtTheClose) {
    // The seed user's rights are set so that changes are refused, as the messages below show.
    Rights(hostdb::testing::kSeedUser, {.update = true});
    db->StartTransaction();
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para alterar o registro !");
        // Enter in the species acts as the add button and is refused by the same right, before the
        // header is written.
        d.KeyTo("DBEdit11", VK_RETURN);
        dialogs.Verify();
        EXPECT_EQ(Pedidos(), "-") << "no header";
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000"), 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
        // Grava writes the header alone, and the close then removes it for having no items.
        d.Click("B_Grava");
        EXPECT_TRUE(Fechada(f));
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Pedidos(), "-") << "saved without items, removed at the close";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000"), 0);
    // The test's own transaction is still open for the rollback.
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
}

// Items added while the right stood, then the right withdrawn: an item post
// is refused with the row as typed, and the close drops the pending edit
// instead of posting it.
TEST_F(DigitacaoPedido, WithoutTheUpdateRightAnItemPostIsRefusedAndTheCloseDropsThePendingEdit) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        ItensComPreco(f, d);
        const std::string antes = Itens(1001);
        // The rights are withdrawn after the items were added, so only the post of a change meets
        // the refusal.
        Rights(hostdb::testing::kSeedUser, {.update = true});
        TQuery& i = f.Q_Item_Pedido;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(102)}));
        if (i.State() == dsBrowse) i.Edit();
        i.FieldByName("QUANTIDADE").SetAsFloat(41);
        dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para alterar o registro !");
        EXPECT_THROW(i.Post(), EAbort);
        dialogs.Verify();
        EXPECT_EQ(i.State(), dsEdit);
        EXPECT_EQ(i.FieldByName("QUANTIDADE").AsFloat(), 41) << "as typed";
        EXPECT_EQ(Itens(1001), antes) << "nothing written";
        // The close drops the pending edit, so 41 never reaches the table.
        d.Click("B_Sair");
        EXPECT_TRUE(Fechada(f));
        EXPECT_EQ(Itens(1001), antes) << "the close posted nothing";
    });
    EXPECT_TRUE(dialogs.Done());
    // The order priced by ItensComPreco stays, with both items and its link.
    EXPECT_EQ(Pedidos(), "1001:-:0:2:1") << "a priced order of items stays";
}

// A quantity below zero is refused at the item's post; zero and above pass.
TEST_F(DigitacaoPedido, ANegativeQuantityIsRefusedAtTheItemsPost) {
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        // -1 is refused and kept as typed; 0 and 1 pass and are stored.
        for (double quantidade : {-1.0, 0.0, 1.0}) {
            SCOPED_TRACE(quantidade);
            const std::string antes = Itens(1001);
            ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(102)}));
            if (i.State() == dsBrowse) i.Edit();
            i.FieldByName("QUANTIDADE").SetAsFloat(quantidade);
            if (quantidade < 0) {
                dialogs.Message(MsgDlgType::Warning, "Quantidade não pode ser negativa!");
                EXPECT_THROW(i.Post(), EAbort);
                dialogs.Verify();
                EXPECT_EQ(i.State(), dsEdit);
                EXPECT_EQ(i.FieldByName("QUANTIDADE").AsFloat(), quantidade) << "as typed";
                EXPECT_EQ(Itens(1001), antes) << "nothing written";
                i.Cancel();
            } else {
                i.Post();
                EXPECT_EQ(
                    Number("SELECT QUANTIDADE FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001 "
                           "AND SEQUENCIAL_PRODUTO = 102"),
                    static_cast<long long>(quantidade));
            }
        }
    });
    EXPECT_TRUE(dialogs.Done());
}

// The billing quantity and unit price, typed where the company shows them,
// are refused below zero as the item's quantity is.
TEST_F(DigitacaoPedido, ANegativeBillingQuantityOrUnitPriceIsRefusedAtTheItemsPost) {
    // With the billing criterion on, the billing quantity and unit price can be typed, and are
    // checked at the post.
    Exec("UPDATE ZANTO_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    const struct {
        const char* campo;
        double valor;
        const char* mensagem; // none: written
    } casos[] = {
        {"QUANTIDADE_FATURAMENTO", -1, "Quantidade de faturamento não pode ser negativa!"},
        {"VALOR_UNITARIO_FATURAMENTO", -0.01, "Valor unitário de faturamento não pode ser negativo!"},
        {"QUANTIDADE_FATURAMENTO", 0, nullptr},
        {"VALOR_UNITARIO_FATURAMENTO", 2.5, nullptr},
    };
    Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
        CabecalhoValido();
        d.Click("b_adiciona");
        TQuery& i = f.Q_Item_Pedido;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.valor));
            const std::string antes = Itens(1001);
            ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(102)}));
            if (i.State() == dsBrowse) i.Edit();
            i.FieldByName(c.campo).SetAsFloat(c.valor);
            if (c.mensagem) {
                dialogs.Message(MsgDlgType::Warning, c.mensagem);
                EXPECT_THROW(i.Post(), EAbort);
                dialogs.Verify();
                EXPECT_EQ(i.State(), dsEdit);
                EXPECT_EQ(i.FieldByName(c.campo).AsFloat(), c.valor) << "as typed";
                EXPECT_EQ(Itens(1001), antes) << "nothing written";
                i.Cancel();
            } else {
                i.Post();
                // Compared × 100 as whole numbers: 2.5 gives 250, and 0 gives 0.
                EXPECT_EQ(Number(std::string("SELECT ") + c.campo +
                                 " * 100 FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001 AND "
                                 "SEQUENCIAL_PRODUTO = 102"),
                          static_cast<long long>(c.valor * 100));
            }
        }
    });
    EXPECT_TRUE(dialogs.Done());
}

// ---- what the clerk typed last, and a save the database refuses -----------------------

// "&Grava" pressed with the text still in the control being typed: the header
// memo's text and the grid cell's price reach the database.
TEST_F(DigitacaoPedido, GravaWritesWhatIsStillBeingTypedInAnEditOrAGridCell) {
    // Each case types into a control without leaving it, presses Grava, and reads what reached the
    // database.
    const struct {
        const char* nome;
        std::function<void(TF_DevolucaoDigitacaoPedido&, FormDriver&)> digita;
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"the delivery note",
         [this](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
             ItensComPreco(f, d);
             f.PageControl1->SetActivePage(f.TabObservacoes);
             // TypeAndStay leaves the text in the memo, with the focus still on it.
             ASSERT_TRUE(d.TypeAndStay("DBMemo2", "DOCA 3"));
         },
         "SELECT OBSERVACAO FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000", "DOCA 3"},
        {"the unit price of the returned item",
         [](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
             d.Click("b_adiciona");
             ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", {Variant(101)}));
             // The grid row is RecNo − 1, since RecNo counts from 1.
             ASSERT_TRUE(d.TypeCell("DBGrid1", f.Q_Item_Pedido.RecNo() - 1, "VALOR_UNITARIO", "7"));
         },
         "SELECT VALOR_UNITARIO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000 AND "
         "SEQUENCIAL_PRODUTO = 101",
         "7"},
        // Enter puts it in the field, the row stays in edit: "&Novo" saves it
        // before it starts the next order.
        {"the unit price, then the next order",
         [this](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
             d.Click("b_adiciona");
             ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", {Variant(101)}));
             ASSERT_TRUE(d.TypeCell("DBGrid1", f.Q_Item_Pedido.RecNo() - 1, "VALOR_UNITARIO", "7"));
             ASSERT_TRUE(d.Key(VK_RETURN));
             const double pedido = P("SEQUENCIAL_PEDIDO").AsFloat();
             d.Click("B_Novo");
             EXPECT_GT(P("SEQUENCIAL_PEDIDO").AsFloat(), pedido) << "the next order started";
             // Saved without items by the "&Grava" below: the close removes it.
             CabecalhoValido();
             // The new order is customer 11's on the same day 1001 was saved, so its post asks the
             // same-day question.
             dialogs.Message(MsgDlgType::Confirmation,
                             "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", mrYes);
         },
         "SELECT VALOR_UNITARIO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000 AND "
         "SEQUENCIAL_PRODUTO = 101",
         "7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
            CabecalhoValido();
            c.digita(f, d);
            d.Click("B_Grava");
            EXPECT_TRUE(Fechada(f)) << "no unpriced item is left to ask about";
        });
        EXPECT_EQ(Text(c.sql), c.esperado);
        EXPECT_TRUE(erros_.empty());
        // Removes this case's rows and remakes the wizard, so the next case starts from a clean
        // wizard.
        Exec("DELETE FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000");
        Exec("DELETE FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO");
        Exec("DELETE FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000");
        Retorno(1);
    }
}

// An item change the database refuses: the error once, the typed price kept
// on screen and in no row, the screen open; the next save writes it.
TEST_F(DigitacaoPedido, AnItemChangeTheDatabaseRefusesIsShownOnceAndWrittenByTheNextSave) {
    // A database refusal of the item's update is shown once through erros_. The screen stays with
    // the typed price, and the next Grava writes it; a host transaction, if any, is neither ended
    // nor committed.
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao ? "inside the host's transaction" : "none open");
        if (transacao) db->StartTransaction();
        Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
            CabecalhoValido();
            d.Click("b_adiciona");
            // The trigger refuses every update of ITEM_PEDIDO, so the grid's price change fails at
            // the save.
            ASSERT_EQ(sqlite3_exec(handle,
                                   "CREATE TEMP TRIGGER ITEM_RECUSADO BEFORE UPDATE ON ZANTO_VEN.ITEM_PEDIDO "
                                   "BEGIN SELECT RAISE(ABORT, 'ORA-20001: item recusado'); END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(handle);
            TQuery& i = f.Q_Item_Pedido;
            ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(101)}));
            ASSERT_TRUE(d.TypeCell("DBGrid1", i.RecNo() - 1, "VALOR_UNITARIO", "7"));
            d.Click("B_Grava");
            EXPECT_FALSE(Fechada(f)) << "the close stopped at the refused item";
            ASSERT_EQ(erros_.size(), 1u);
            EXPECT_NE(erros_[0].find("item recusado"), std::string::npos) << erros_[0];
            erros_.clear();
            // The stored price is still the 0 the item came in at.
            EXPECT_EQ(Number("SELECT VALOR_UNITARIO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > "
                             "1000 AND SEQUENCIAL_PRODUTO = 101"),
                      0);
            ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", {Variant(101)}));
            EXPECT_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), 7) << "the typed price kept";
            EXPECT_EQ(db->InTransaction(), transacao);
            ASSERT_EQ(sqlite3_exec(handle, "DROP TRIGGER temp.ITEM_RECUSADO", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            // With the trigger dropped, the same Grava now writes the price and closes.
            d.Click("B_Grava");
            EXPECT_TRUE(Fechada(f));
        });
        EXPECT_EQ(Number("SELECT VALOR_UNITARIO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000 "
                         "AND SEQUENCIAL_PRODUTO = 101"),
                  7)
            << "written by the save that followed";
        EXPECT_EQ(db->InTransaction(), transacao) << "the host's transaction is the host's";
        EXPECT_TRUE(erros_.empty());
        if (transacao) {
            db->Rollback();
            EXPECT_EQ(Pedidos(), "-") << "the host's rollback takes it all back";
        } else {
            // With no host transaction, the rows are deleted by hand, list included, and the
            // wizard is remade for the next pass.
            Exec("DELETE FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000");
            Exec("DELETE FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO");
            Exec("DELETE FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000");
            Exec("DELETE FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000");
            Retorno(1);
        }
    }
}

// The order's write refused half-way (its occurrence): no order without its
// occurrence, the error once, the screen open on the typed order; once the
// database takes it, the next "&Grava" writes both.
TEST_F(DigitacaoPedido, AnOrderWhoseOccurrenceTheDatabaseRefusesIsNotHalfWritten) {
    // Controlled numbering is on, so writing the order also writes its occurrence.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CONTROLA_NUMERACAO_PEDIDO = 1");
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao ? "inside the host's transaction" : "none open");
        if (transacao) db->StartTransaction();
        Novo([&](TF_DevolucaoDigitacaoPedido& f, FormDriver& d) {
            CabecalhoValido();
            // The trigger refuses every occurrence insert, so the order's write fails halfway.
            ASSERT_EQ(sqlite3_exec(handle,
                                   "CREATE TEMP TRIGGER OCORRENCIA_RECUSADA BEFORE INSERT ON "
                                   "ZANTO_VEN.OCORRENCIA_PEDIDO BEGIN SELECT RAISE(ABORT, 'ORA-20003: "
                                   "ocorrencia recusada'); END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(handle);
            f.PageControl1->SetActivePage(f.TabObservacoes);
            ASSERT_TRUE(d.TypeAndStay("DBMemo2", "DOCA 1"));
            d.Click("B_Grava");
            EXPECT_FALSE(Fechada(f));
            ASSERT_EQ(erros_.size(), 1u);
            EXPECT_NE(erros_[0].find("ocorrencia recusada"), std::string::npos) << erros_[0];
            erros_.clear();
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000"), 0)
                << "no order without its occurrence";
            EXPECT_EQ(db->InTransaction(), transacao);
            EXPECT_EQ(P("OBSERVACAO").AsString(), "DOCA 1") << "the typed order kept";
            ASSERT_EQ(
                sqlite3_exec(handle, "DROP TRIGGER temp.OCORRENCIA_RECUSADA", nullptr, nullptr, nullptr),
                SQLITE_OK);
            // Back to the products tab to add and price the items before the second save.
            f.PageControl1->SetActivePage(f.TabProdutos);
            ItensComPreco(f, d);
            d.Click("B_Grava");
            EXPECT_TRUE(Fechada(f));
        });
        // Dropped again in case an ASSERT returned from the lambda before its own drop. IF EXISTS
        // makes this a no-op otherwise.
        sqlite3_exec(handle, "DROP TRIGGER IF EXISTS temp.OCORRENCIA_RECUSADA", nullptr, nullptr, nullptr);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO P JOIN ZANTO_VEN.OCORRENCIA_PEDIDO O ON "
                         "O.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_PEDIDO > 1000 AND "
                         "P.OBSERVACAO = 'DOCA 1'"),
                  1);
        EXPECT_EQ(db->InTransaction(), transacao);
        EXPECT_TRUE(erros_.empty());
        if (transacao) {
            db->Rollback();
            EXPECT_EQ(Pedidos(), "-");
        } else {
            Exec("DELETE FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000");
            Exec("DELETE FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_REFATURADO");
            Exec("DELETE FROM ZANTO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO > 1000");
            // Occurrences are deleted too, since this test writes them.
            Exec("DELETE FROM ZANTO_VEN.OCORRENCIA_PEDIDO");
            Exec("DELETE FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO > 1000");
            Retorno(1);
        }
    }
}

// ---- the harness's new order ------------------------------------------------------

TEST_F(DigitacaoPedido, TheHarnessNewOrderSavedByGravaIsCommittedWithItsPackingList) {
    const HarnessJob* job = FindHarnessJob("pedido-devolucao");
    ASSERT_NE(job, nullptr);
    // The host screen is handed to the job through the harness registry, with its returned order
    // set to 501.
    tela_.v_PedidoDevolucao = 501;
    SetHarnessObject("TF_DevolucaoMercadoria", &tela_);
    dialogs.Modal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
        FormDriver d(f);
        EXPECT_TRUE(db->InTransaction()) << "the job's own";
        // The job's wizard holds the header.
        TF_DevolucaoMercadoriaAssistente* nosso = w_;
        // w_ is swapped for the job's wizard so that CabecalhoValido's P writes the job's header.
        // It is then restored so TearDown frees the fixture's own wizard.
        w_ = f.assistente();
        CabecalhoValido();
        w_ = nosso;
        ItensComPreco(f, d);
        d.Click("B_Grava");
        return mrNone;
    });
    std::ostringstream out;
    // The job returns 0 on success; its output is checked next.
    EXPECT_EQ(job->run({{"novo", ""}}, out), 0);
    // Unregistered before tela_ goes away with the fixture.
    SetHarnessObject("TF_DevolucaoMercadoria", nullptr);
    EXPECT_NE(out.str().find("new order 1001 for the return of order 501: saved, 2 items\ncommitted\n"),
              std::string::npos)
        << out.str();
    // The job committed and closed its own transaction.
    EXPECT_FALSE(db->InTransaction());
    // A fresh transaction rolled back at once: anything already committed survives it.
    db->StartTransaction();
    db->Rollback();
    EXPECT_EQ(Pedidos(), "1001:1001:0:2:1") << "committed: a rollback keeps it";
}

} // namespace
} // namespace zanto::goods_returns
