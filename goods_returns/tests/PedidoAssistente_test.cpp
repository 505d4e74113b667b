// The wizard's order record over the goods returns' seed: the order read
// with its names and figures, a new order's defaults and its occurrence,
// and the checks before a post, each refusal leaving nothing written.
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/host_devolucao.h"

#include "hostdb/demo.h"
#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>

#include <functional>

namespace zanto::goods_returns {
namespace {

using zanto::testing::ScriptedResponder;

// The server's day (20/01/2026) and a workstation a day ahead of it.
constexpr double kDiaServidor = 46042;
// The two days sit one apart, so a default read from the wrong clock lands on a different whole
// number, and the assertions below can tell which clock was used.
constexpr double kDiaEstacao = 46043;

// Each test starts from the returns seed, with the host screen opened on order 501 and a wizard
// bound to it. The tests drive the wizard's order query directly, with no screen shown, so every
// default and check seen here belongs to the query itself.
class PedidoAssistente : public hostdb::testing::ReturnsSeedTest {
public:
    void SetUp() override {
        ReturnsSeedTest::SetUp();
        // Both clocks return a time inside their day (0.4 and 0.1). Since DATA_EMISSAO is expected
        // to equal the whole server day, the insert default must take the server clock and drop
        // its time.
        SetServerClock([] { return TDateTime(kDiaServidor + 0.4); });
        SetLocalClock([] { return TDateTime(kDiaEstacao + 0.1); });
        // Opens the return of order 501 with kind 1 on the host screen before the wizard exists,
        // so the wizard can read the return through contexto from its first query on.
        AbreDevolucaoPedido(tela_, 501, 1, false, false);
        // Created with no owner, so the fixture frees it by hand in TearDown.
        w_ = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        w_->contexto = &tela_;
        // Filter "R" is the entry the region panel belongs to. The team checks of the failed-check
        // table only apply once a case switches the filter to "E".
        w_->digitacao_fixa.filtro = "R";
    }
    void TearDown() override {
        // The wizard goes first, while tela_, which it points at, still exists. Then the clock
        // overrides are cleared, so no later test sees these days.
        w_->Free();
        SetServerClock({});
        SetLocalClock({});
        // A test that stops between its StartTransaction and Rollback, for example on a failed
        // ASSERT, leaves a transaction open. Rolling it back here keeps its writes out of the next
        // test.
        if (db->InTransaction()) db->Rollback();
        ReturnsSeedTest::TearDown();
    }

    // Every helper goes through the wizard's own query, so inserts and posts run the wizard's
    // defaults and checks, not those of a plain table.
    TQuery& Q() { return w_->Q_Pedido; }
    void Abre(double pedido) {
        // The query is closed before the parameter is set and reopened after it, so the record
        // read is always that of `pedido`. An order the query leaves out, such as a cancelled one
        // or key 0, gives an empty set rather than an error.
        Q().Close();
        Q().ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        Q().Open();
    }
    TField& F(const char* nome) { return Q().FieldByName(nome); }

    // A new order on the returned order's record, filled as the re-entry
    // screen fills it for the customer 11 of the agent 41: every check
    // passes.
    void NovoPedidoValido() {
        // Opening on 501 first gives Insert an open query to append to. The new row still gets its
        // own key from the sequence, not 501's.
        Abre(501);
        // Insert runs the wizard's new-record defaults: the key from the sequence (also kept in
        // w_->pedido), the company, the typing user, market, situation, the server's day and,
        // under controlled numbering, an occurrence id.
        Q().Insert();
        F("CODIGO_CLIENTE").SetAsFloat(11);
        F("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(111);
        F("CODIGO_REPRESENTANTE").SetAsFloat(41);
        F("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(141);
        // Category 1, table 10, condition 28, species 1 and region 1 pass for this customer and
        // agent. Each refusal case below changes just one of them to see which check trips.
        F("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(1);
        F("NUMERO_TABELA").SetAsFloat(10);
        F("CODIGO_CONDICAO_PAGAMENTO").SetAsFloat(28);
        F("ID_ESPECIE_COBRANCA").SetAsFloat(1);
        F("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(1);
    }
    // The save frame's part: post, then the cached insert or change written.
    void Grava() {
        // Post runs the checks and throws EAbort on a refusal. ApplyUpdates then writes the cached
        // row, and CommitUpdates clears the cache only after the row has reached the database.
        Q().Post();
        Q().ApplyUpdates();
        Q().CommitUpdates();
    }
    long long Pedidos() { return Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO"); }
    long long Ocorrencias() { return Number("SELECT COUNT(*) FROM ZANTO_VEN.OCORRENCIA_PEDIDO"); }
    // Counts the key-0 entries of CLAUSULA_IN. Each successful post adds the order's number there
    // (two entries after two posts, as the first order test shows), so a refused post must leave
    // the count at 0.
    long long ChaveZero() { return Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"); }

    // Any dialog a test did not script fails it.
    ScriptedResponder nenhum_;
    // Owned by the fixture. The wizard only holds its address in contexto, which is why TearDown
    // frees the wizard before this member is destroyed.
    TF_DevolucaoMercadoria tela_;
    TF_DevolucaoMercadoriaAssistente* w_ = nullptr;
};

// Order 501 is read with every joined name and its derived totals. Order 506 adds a sales team and
// has no load. A cancelled order and a missing key both give an empty result.
TEST_F(PedidoAssistente, TheOrderIsReadWithItsNamesByEitherBranchAndACancelledOneIsNot) {
    Abre(501);
    ASSERT_EQ(Q().RecordCount(), 1);
    EXPECT_EQ(F("SEQUENCIAL_PEDIDO").AsFloat(), 501);
    EXPECT_EQ(F("SITUACAO").AsString(), "A") << "the order's own columns";
    EXPECT_EQ(F("REGIAO_VENDA").AsString(), "NORTE DO PARANÁ");
    EXPECT_EQ(F("CODIGO_ENTIDADE_CLIENTE").AsFloat(), 111);
    EXPECT_EQ(F("CGC_CLIENTE").AsString(), "34.567.890/0001-30");
    EXPECT_EQ(F("NOME_FANTASIA_CLIENTE").AsString(), "ALFA");
    EXPECT_EQ(F("RAZAO_SOCIAL_CLIENTE").AsString(), "CLIENTE ALFA LTDA");
    EXPECT_EQ(F("DESCRICAO_SITUACAO_CLIENTE").AsString(), "LIBERADO");
    EXPECT_EQ(F("NUMERO_TABELA").AsFloat(), 10);
    EXPECT_EQ(F("DESCRICAO_TABELA_PRECO").AsString(), "TABELA PADRÃO");
    EXPECT_EQ(F("CODIGO_CONDICAO_PAGAMENTO").AsFloat(), 28);
    EXPECT_EQ(F("DESCRICAO_CONDICAO_PAGAMENTO").AsString(), "28 DIAS");
    EXPECT_EQ(F("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(), 141);
    EXPECT_EQ(F("NOME_FANTASIA_REPRESENTANTE").AsString(), "AGENTE NORTE");
    EXPECT_EQ(F("DESCRICAO_ESPECIE_COBRANCA").AsString(), "COBRANÇA SIMPLES");
    EXPECT_EQ(F("DESCRICAO_CATEGORIA").AsString(), "VENDA NORMAL");
    EXPECT_EQ(F("NUMERO_LACRE").AsString(), "LACRE 448812");
    EXPECT_EQ(F("RAZAO_SOCIAL").AsString(), "EMPRESA UM INDÚSTRIA LTDA");
    EXPECT_EQ(F("PERCENTUAL_LIMITE_PEDIDO").AsFloat(), 10);
    EXPECT_TRUE(F("CODIGO_EQUIPE_VENDA").IsNull());
    EXPECT_TRUE(F("DESCRICAO_SECAO_COMERCIAL").IsNull());
    // DisplayText uses a dot for thousands and a comma for decimals: two places for money and one
    // for weight, so 260 shows as "260,0".
    EXPECT_EQ(F("VALOR_TOTAL").DisplayText(), "1.690,00");
    EXPECT_EQ(F("VALOR_TOTAL_GERAL").DisplayText(), "1.690,00");
    EXPECT_EQ(F("TOTAL_PESO").DisplayText(), "260,0");
    EXPECT_EQ(F("TOTAL_PEDIDO").AsFloat(), 1);

    Abre(506);
    ASSERT_EQ(Q().RecordCount(), 1) << "an order of a sales team";
    EXPECT_EQ(F("CODIGO_EQUIPE_VENDA").AsFloat(), 5);
    EXPECT_EQ(F("DESCRICAO_EQUIPE_VENDA").AsString(), "EQUIPE NORTE");
    EXPECT_EQ(F("DESCRICAO_SECAO_COMERCIAL").AsString(), "VAREJO");
    EXPECT_TRUE(F("NUMERO_LACRE").IsNull()) << "no load";

    // The query filters the cancelled order out, so the open succeeds with no row.
    Abre(505);
    EXPECT_TRUE(Q().IsEmpty()) << "a cancelled order";
    // There is no order 0: the query opens empty and raises nothing.
    Abre(0);
    EXPECT_TRUE(Q().IsEmpty());
}

// Each case reads one order's value, weight, item and invoice counts and least order, and checks
// the situation and condition derived from them.
TEST_F(PedidoAssistente, TheFiguresOfAnOrderFollowItsItemsInvoicesAndLoad) {
    // One row of the table below: the order, a statement run first (empty for none), then the
    // expected value, weight, item count, invoice count, least order, situation and condition.
    struct Caso {
        const char* nome;
        double pedido;
        const char* preparo;
        double valor, peso, itens, notas, minimo;
        const char* situacao;
        const char* condicao;
    };
    // The boundary is order 503, worth 468. Against a least order of 500 it reads "E"; with the
    // least raised to exactly 468 it turns "C", so reaching the least counts. Order 506, at 0
    // against 0, still reads "E". The condition is "FATURADO" with an invoice, "EXPEDIDO" with a
    // packing list and no invoice, and "ABERTO" otherwise.
    const Caso casos[] = {
        {"boxes by weight, kilos as they are; invoiced", 501, "", 1690, 260, 2, 1, 500, "C", "FATURADO"},
        {"below the agent's least order", 502, "", 420, 60, 1, 1, 500, "E", "FATURADO"},
        {"loaded, not invoiced", 503,
         "UPDATE ZANTO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 601 WHERE SEQUENCIAL_PEDIDO = 503", 468, 72, 1, 0,
         500, "E", "EXPEDIDO"},
        {"exactly the least order; open", 503,
         "UPDATE ZANTO_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 468 WHERE CODIGO_REPRESENTANTE = 41 "
         "AND "
         "ID_ESPECIE_COBRANCA = 1",
         468, 72, 1, 0, 468, "C", "ABERTO"},
        {"no items and no least order", 506, "", 0, 0, 0, 0, 0, "E", "ABERTO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case runs in its own transaction, rolled back at the end, so the packing list or
        // least order one case sets is gone for the next.
        db->StartTransaction();
        // Testing the first character skips the cases that have no preparation.
        if (*c.preparo) Exec(c.preparo);
        Abre(c.pedido);
        ASSERT_EQ(Q().RecordCount(), 1);
        EXPECT_DOUBLE_EQ(F("VALOR_TOTAL").AsFloat(), c.valor);
        EXPECT_DOUBLE_EQ(F("PESO").AsFloat(), c.peso);
        EXPECT_EQ(F("QUANTIA_ITENS").AsFloat(), c.itens);
        EXPECT_EQ(F("NOTA_SAIDA").AsFloat(), c.notas);
        EXPECT_EQ(F("PEDIDO_MINIMO").AsFloat(), c.minimo);
        EXPECT_EQ(F("SITUACAO_PEDIDO").AsString(), c.situacao);
        EXPECT_EQ(F("CONDICAO_PEDIDO").AsString(), c.condicao);
        EXPECT_DOUBLE_EQ(F("VALOR_TOTAL_GERAL").AsFloat(), c.valor);
        EXPECT_DOUBLE_EQ(F("TOTAL_PESO").AsFloat(), c.peso);
        // Closed before the rollback, so the next case's Abre reads the data as it was before this
        // case.
        Q().Close();
        db->Rollback();
    }
}

// Under controlled numbering, an insert fills its key and defaults at once and keeps its
// occurrence unwritten until the order is written. A later edit adds no second occurrence.
TEST_F(PedidoAssistente, ANewOrderTakesItsKeyAndDefaultsAndItsOccurrenceGoesInWithIt) {
    // Turns on controlled numbering, which makes the insert reserve an occurrence id. The next
    // test shows the id stays null without it.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CONTROLA_NUMERACAO_PEDIDO = 1");
    NovoPedidoValido();
    EXPECT_EQ(w_->pedido, 1001) << "ZANTO_VEN.SQ_PEDIDO when the company names none";
    EXPECT_EQ(F("SEQUENCIAL_PEDIDO").AsFloat(), 1001);
    // The order number is the key written as text.
    EXPECT_EQ(F("NUMERO_PEDIDO").AsString(), "1001");
    EXPECT_EQ(F("CODIGO_EMPRESA").AsFloat(), 1);
    EXPECT_EQ(F("USUARIO_DIGITACAO").AsString(), "ZANTO");
    EXPECT_EQ(F("MERCADO").AsString(), "I");
    EXPECT_EQ(F("SITUACAO").AsString(), "A");
    // The server clock reads kDiaServidor + 0.4. Exact equality with the whole day shows the time
    // was dropped.
    EXPECT_EQ(F("DATA_EMISSAO").AsDateTime().value, kDiaServidor)
        << "the server's day, not the workstation's";
    EXPECT_EQ(F("DATA_CHEGADA").AsDateTime().value, kDiaServidor);
    EXPECT_EQ(F("PERCENTUAL_FATURAMENTO").AsString(), "0");
    EXPECT_EQ(F("PERCENTUAL_RECEBIMENTO").AsString(), "0");
    EXPECT_EQ(F("ORDEM_CARREGAMENTO").AsFloat(), 0);
    // The id is reserved at insert, yet no occurrence row exists until Grava writes the order.
    EXPECT_FALSE(F("ID_OCORRENCIA_PEDIDO").IsNull());
    EXPECT_EQ(Ocorrencias(), 0) << "nothing written before the order is";

    Grava();
    // The discounts, customer order text and form were empty in the row and were filled at the
    // post, as the stored row shows. The emission date is stored as the whole day.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001 AND "
                     "DESCONTO_PROMOCIONAL = 0 AND DESCONTO_CONCEDIDO = 0 AND DESCONTO_DUPLICATA = 0 AND "
                     "DESCONTO_ESPECIAL = 0 AND PEDIDO_CLIENTE = 'S/N' AND FORMA_PEDIDO = 'N' AND "
                     "DATA_EMISSAO = 46042 AND ORDEM_CARREGAMENTO = 0"),
              1);
    // DATA_PEDIDO strictly above 46042 shows the occurrence keeps a time of day, which the
    // emission date drops.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001 AND "
                     "CODIGO_EMPRESA = 1 AND USUARIO_ULT_ALT_PEDIDO = 'ZANTO' AND STATUS_PEDIDO = 0 AND "
                     "STATUS_FATURAMENTO = 0 AND DATA_PEDIDO > 46042"),
              1);

    // Changed and posted again: no second occurrence.
    Q().Edit();
    // The written row is edited and posted as a change, so the occurrence, which is written for an
    // insert, is not written again.
    F("OBSERVACAO").SetAsString("ENTREGAR PELA MANHÃ");
    Grava();
    EXPECT_EQ(Ocorrencias(), 1);
    EXPECT_EQ(One("SELECT OBSERVACAO FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"),
              "ENTREGAR PELA MANHÃ");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 1001"), 2)
        << "every post adds the order to the return's list again";
}

// With the flag off, no id is reserved and nothing is written. With it on, an insert that is given
// up or refused writes no occurrence either.
TEST_F(PedidoAssistente, TheOccurrenceIsWrittenOnlyUnderControlledNumberingAndNotForAGivenUpOrder) {
    NovoPedidoValido();
    EXPECT_TRUE(F("ID_OCORRENCIA_PEDIDO").IsNull()) << "flag empty";
    Grava();
    EXPECT_EQ(Ocorrencias(), 0);

    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CONTROLA_NUMERACAO_PEDIDO = 1");
    NovoPedidoValido();
    Q().Cancel();
    EXPECT_EQ(Ocorrencias(), 0) << "an insert given up";
    NovoPedidoValido();
    // Agent 42 is not customer 11's agent, so the agent check refuses the post.
    F("CODIGO_REPRESENTANTE").SetAsFloat(42);
    ScriptedResponder dialogs;
    // The same-day question comes first because the order written above is today's order for
    // customer 11. Yes lets the checks go on to the agent refusal.
    dialogs.Message(MsgDlgType::Confirmation, "Já existe pedido para este Cliente nesta mesma data!", mrYes)
        .Message(MsgDlgType::Error, "Esse Cliente não é desse Representante!");
    EXPECT_THROW(Q().Post(), EAbort);
    Q().Cancel();
    EXPECT_EQ(Ocorrencias(), 0) << "a refused order";
}

// SQ_PEDIDO in the company's parameters picks the sequence for the key. A value that is not a
// plain name is refused before anything runs, and clearing it goes back to the default sequence.
TEST_F(PedidoAssistente, TheCompanysSequenceNamesTheKeyAndANameThatIsNoIdentifierRunsNothing) {
    // A mixed-case name is accepted and yields 1 from that sequence.
    Exec("UPDATE ZANTO_VEN.PARAMETROS SET SQ_PEDIDO = 'Zanto_Ven.SQ_Devolucao_Pedido_Refaturado' "
         "WHERE CODIGO_EMPRESA = 1");
    NovoPedidoValido();
    EXPECT_EQ(w_->pedido, 1) << "the company's own sequence";
    Q().Cancel();

    // This value carries extra SQL after the name. The insert must refuse it as a sequence that
    // does not exist rather than run it.
    Exec("UPDATE ZANTO_VEN.PARAMETROS SET SQ_PEDIDO = 'ZANTO_VEN.SQ_PEDIDO FROM DUAL; --' WHERE "
         "CODIGO_EMPRESA = 1");
    Abre(501);
    // The insert must throw; reaching ADD_FAILURE means it went through.
    try {
        Q().Insert();
        ADD_FAILURE() << "inserted";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Sequence ZANTO_VEN.SQ_PEDIDO FROM DUAL; -- não existe!");
    }
    // The refused insert leaves the query browsing the one order it was opened on.
    EXPECT_EQ(Q().State(), dsBrowse) << "no order without a key";
    EXPECT_EQ(Q().RecordCount(), 1);
    Exec("UPDATE ZANTO_VEN.PARAMETROS SET SQ_PEDIDO = NULL WHERE CODIGO_EMPRESA = 1");
    NovoPedidoValido();
    // Still 1001: neither the other sequence's use nor the refused name advanced the default
    // sequence.
    EXPECT_EQ(w_->pedido, 1001) << "the default sequence untouched";
}

// Each failed check: its message and kind, the row still being inserted,
// nothing written.
TEST_F(PedidoAssistente, EachFailedCheckShowsItsMessageAndWritesNothing) {
    // Controlled numbering is on, so each refusal can also be checked to leave no occurrence.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CONTROLA_NUMERACAO_PEDIDO = 1");
    struct Caso {
        const char* nome;
        std::function<void(PedidoAssistente&)> preparo;
        MsgDlgType tipo;
        const char* mensagem;
        // How many times the refusal should focus the team field. Only the two cases that ask for
        // a team code expect 1.
        int focos = 0;
    };
    // campo, sql and equipe build the cases' preparations: set one field, run one statement, or
    // switch to team entry and then run an optional extra step.
    auto campo = [](const char* nome, double v) {
        return [=](PedidoAssistente& t) { t.F(nome).SetAsFloat(v); };
    };
    auto sql = [](const char* texto) { return [=](PedidoAssistente& t) { t.Exec(texto); }; };
    auto equipe = [](std::function<void(PedidoAssistente&)> mais = {}) {
        return [=](PedidoAssistente& t) {
            // Team entry ("E") is what brings in the team checks. The loop resets the filter to
            // "R" before the next case.
            t.w_->digitacao_fixa.filtro = "E";
            if (mais) mais(t);
        };
    };
    // Blocking is judged by the latest history row. Customer 11 unblocked ('D') at 46000 and
    // blocked ('B') at 46010 is blocked; the reverse order, in TheChecksFillWhatTheyLookUp,
    // passes.
    const Caso casos[] = {
        {"blocked by its latest row",
         sql("INSERT INTO ZANTO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, "
             "TIPO) "
             "VALUES (1, 11, 46000, 'D'), (2, 11, 46010, 'B')"),
         MsgDlgType::Error, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"another agent's customer", campo("CODIGO_REPRESENTANTE", 42), MsgDlgType::Error,
         "Esse Cliente não é desse Representante!"},
        {"no region anywhere",
         [](PedidoAssistente& t) {
             // A region of 0 falls back to the customer's region. Only when that is emptied too
             // does the check refuse.
             t.F("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(0);
             t.Exec("UPDATE ZANTO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 11");
         },
         MsgDlgType::Information,
         " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou "
         "informe "
         "uma região \n na tela de seleção de pedidos."},
        {"a team code not the user's", equipe(campo("CODIGO_EQUIPE_VENDA", 6)), MsgDlgType::Information,
         "O usuário \"ZANTO\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a "
         "equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!",
         1},
        {"a user of no team",
         equipe(sql("DELETE FROM ZANTO_VEN.EQUIPE_VENDA_USUARIO WHERE USERNAME = 'ZANTO'")),
         MsgDlgType::Information,
         "O usuário \"ZANTO\" não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda. "
         "Complemente o cadastro de Equipe de Vendas por usuários."},
        {"a user of two teams, no code",
         equipe(sql(
             "INSERT INTO ZANTO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'ZANTO')")),
         MsgDlgType::Information,
         "O usuário \"ZANTO\" possui permissão de cadastro de pedidos \nem várias Equipes de Vendas. Informe "
         "a "
         "Equipe de Vendas para continuar.",
         1},
        {"a category not the agent's", campo("SEQUENCIAL_CATEGORIA_PEDIDO", 99), MsgDlgType::Information,
         "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        {"a category filter without a rule",
         sql("UPDATE ZANTO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 7 WHERE CODIGO_EMPRESA = 1"),
         MsgDlgType::Error, "O parâmetro FILTRO_CATEGORIA_PEDIDO da empresa 1 vale \"7\""},
        {"no category filter", sql("DELETE FROM ZANTO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"),
         MsgDlgType::Error, "O parâmetro FILTRO_CATEGORIA_PEDIDO da empresa 1 vale \"\""},
        {"a table number that is none", campo("NUMERO_TABELA", 99), MsgDlgType::Error,
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"a condition the situation does not allow", campo("CODIGO_CONDICAO_PAGAMENTO", 99),
         MsgDlgType::Error, "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"a species not the agent's", campo("ID_ESPECIE_COBRANCA", 2), MsgDlgType::Error,
         "Essa Espécie de Pagamento não é desse Representante!"},
        {"a species not the customer's", [](PedidoAssistente& t) { t.w_->digitacao_fixa.especie = 1; },
         MsgDlgType::Error, "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
        {"an agent of another region", campo("CODIGO_ENTIDADE_REPRESENTANTE", 142), MsgDlgType::Information,
         "Este não é um agente válido! "},
        {"a region the user does not see",
         sql("DELETE FROM ZANTO_FIN.REGIAO_USUARIO WHERE USUARIO = 'ZANTO'"), MsgDlgType::Information,
         "Este não é um agente válido! "},
        {"a customer entity not the agent's", campo("CODIGO_ENTIDADE_CLIENTE", 113), MsgDlgType::Information,
         "Este Cliente não pertence ao Agente informado! "},
        {"a section not the customer's",
         [](PedidoAssistente& t) {
             // Customer 12 (entity 112) has sections and allows condition 1. Section 2 is not one
             // of its sections.
             t.F("CODIGO_CLIENTE").SetAsFloat(12);
             t.F("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(112);
             t.F("CODIGO_CONDICAO_PAGAMENTO").SetAsFloat(1);
             t.F("ID_SECAO_COMERCIAL").SetAsFloat(2);
         },
         MsgDlgType::Error, "Seção inválida para o cliente informado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case runs in a transaction that is rolled back at the end, so the SQL a case runs
        // does not reach the next.
        db->StartTransaction();
        // The fixed entry settings are reset here. equipe() and the species case change them, and
        // those changes would carry into later cases.
        w_->digitacao_fixa = TDigitacaoPedidoFixa();
        w_->digitacao_fixa.filtro = "R";
        NovoPedidoValido();
        // Runs after the valid header, so the case changes exactly what it names.
        c.preparo(*this);
        // Counted before the post, so the count after Cancel can show nothing was added.
        const long long pedidos = Pedidos();
        {
            // Scoped so the scripted message belongs to this post alone. Verify then fails the
            // case if the message was never shown.
            ScriptedResponder dialogs;
            dialogs.Message(c.tipo, c.mensagem);
            EXPECT_THROW(Q().Post(), EAbort);
            dialogs.Verify();
        }
        // The refusal throws inside Post, so the row stays inserting with what was typed.
        EXPECT_EQ(Q().State(), dsInsert) << "the row stays in edit";
        EXPECT_FALSE(Q().UpdatesPending());
        EXPECT_EQ(w_->digitacao_fixa.focosEquipe, c.focos);
        // Cancel comes before ApplyUpdates: once the refused row is dropped, applying must find
        // nothing to write.
        Q().Cancel();
        Q().ApplyUpdates();
        EXPECT_EQ(Pedidos(), pedidos);
        EXPECT_EQ(Ocorrencias(), 0);
        // The refused post added nothing to the key-0 list.
        EXPECT_EQ(ChaveZero(), 0);
        Q().Close();
        db->Rollback();
    }
}

// The same-day question is asked when a new order is posted. No aborts with nothing written, Yes
// lets the post through, and editing an existing order asks nothing.
TEST_F(PedidoAssistente, TheSameDayQuestionIsAskedForANewOrderOnly) {
    // Order 502 is moved into the server's day with a time of 0.3. The question still comes for a
    // new order dated 46042, so the same-day check compares days, not exact values.
    Exec("UPDATE ZANTO_VEN.PEDIDO SET DATA_EMISSAO = 46042.3 WHERE SEQUENCIAL_PEDIDO = 502");
    NovoPedidoValido();
    {
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Confirmation,
                        "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", mrNo);
        // No turns the post into an abort, leaving the row inserting.
        EXPECT_THROW(Q().Post(), EAbort);
    }
    EXPECT_EQ(Q().State(), dsInsert);
    EXPECT_EQ(ChaveZero(), 0);
    {
        ScriptedResponder dialogs;
        // Scripted with the question's opening words only.
        dialogs.Message(MsgDlgType::Confirmation, "Já existe pedido", mrYes);
        Grava();
    }
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"), 1);

    // An order already stored, edited: no question.
    Abre(502);
    // Order 502 is itself of that day, yet its edit posts without the question, since only a new
    // order is asked about.
    Q().Edit();
    F("OBSERVACAO").SetAsString("ALTERADO");
    Grava();
    EXPECT_EQ(One("SELECT OBSERVACAO FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 502"), "ALTERADO");
}

TEST_F(PedidoAssistente, TheChecksFillWhatTheyLookUp) {
    // An older block lifted by a newer row; a region of 0 becomes the
    // customer's; the agent's default form.
    Exec("INSERT INTO ZANTO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, "
         "TIPO) "
         "VALUES (1, 11, 46000, 'B'), (2, 11, 46010, 'D')");
    // Region 0, a team id under region entry, and a section for customer 11 (which has none) are
    // all typed in before the post, to see what the checks replace.
    NovoPedidoValido();
    F("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(0);
    F("ID_EQUIPE_VENDA").SetAsFloat(2);
    F("ID_SECAO_COMERCIAL").SetAsFloat(1);
    Grava();
    // The region of 0 became the customer's region 1.
    EXPECT_EQ(F("SEQUENCIAL_REGIAO_VENDA").AsFloat(), 1);
    EXPECT_EQ(F("FORMA_PEDIDO").AsString(), "N");
    EXPECT_TRUE(F("ID_EQUIPE_VENDA").IsNull()) << "not typed by team";
    EXPECT_TRUE(F("ID_SECAO_COMERCIAL").IsNull()) << "a customer without sections";
    // The checks looked up the table and condition sequentials from the typed numbers 10 and 28.
    EXPECT_EQ(F("SEQUENCIAL_TABELA_PRECO").AsFloat(), 1);
    EXPECT_EQ(F("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(), 1);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001 AND "
               "SEQUENCIAL_REGIAO_VENDA = 1 AND ID_EQUIPE_VENDA IS NULL AND SEQUENCIAL_TABELA_PRECO = 1 AND "
               "SEQUENCIAL_CONDICAO_PAGAMENTO = 1 AND ID_SECAO_COMERCIAL IS NULL"),
        1);
}

// Clearing these fields on an existing order does not store them empty: the post fills the
// discounts and commission with 0, the customer order with 'S/N' and the market with 'I'.
TEST_F(PedidoAssistente, AChangedOrderIsWrittenWithItsEmptyDiscountsCommissionAndMarketFilled) {
    Abre(502);
    Q().Edit();
    for (const char* c : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA",
                          "DESCONTO_ESPECIAL", "COMISSAO", "PEDIDO_CLIENTE", "MERCADO"})
        F(c).Clear();
    // The changed delivery date shows the edit itself was written alongside the filled fields.
    F("DATA_ENTREGA").SetAsDateTime(TDateTime(46045));
    Grava();
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 502 AND "
               "DESCONTO_PROMOCIONAL = 0 AND DESCONTO_CONCEDIDO = 0 AND DESCONTO_DUPLICATA = 0 AND "
               "DESCONTO_ESPECIAL = 0 AND COMISSAO = 0 AND PEDIDO_CLIENTE = 'S/N' AND MERCADO = 'I' AND "
               "DATA_ENTREGA = 46045 AND FORMA_PEDIDO = 'N' AND SEQUENCIAL_TABELA_PRECO = 1"),
        1);
    EXPECT_EQ(Pedidos(), 6) << "no order added";
}

// -1 leaves the team code untouched, 0 types a code of zero, and 5 types the user's team code. All
// three end with team 1, code 5, and no focus sent to the team field.
TEST_F(PedidoAssistente, UnderTeamEntryTheUsersOneTeamIsFilledInAndACodeOfZeroIsNoCode) {
    w_->digitacao_fixa.filtro = "E";
    for (double codigo : {-1.0, 0.0, 5.0}) {
        SCOPED_TRACE(codigo);
        db->StartTransaction();
        NovoPedidoValido();
        if (codigo >= 0) F("CODIGO_EQUIPE_VENDA").SetAsFloat(codigo);
        Q().Post();
        EXPECT_EQ(F("ID_EQUIPE_VENDA").AsFloat(), 1);
        EXPECT_EQ(F("CODIGO_EQUIPE_VENDA").AsFloat(), 5);
        EXPECT_EQ(F("DESCRICAO_EQUIPE_VENDA").AsString(), "EQUIPE NORTE");
        EXPECT_EQ(w_->digitacao_fixa.focosEquipe, 0);
        // The post only cached the insert. CancelUpdates drops it unwritten before the rollback.
        Q().CancelUpdates();
        Q().Close();
        db->Rollback();
    }
}

// The company's FILTRO_CATEGORIA_PEDIDO chooses where a category may come from. A category marked
// PERMISSAO_EMPRESA is further limited to the companies listed for it.
TEST_F(PedidoAssistente, TheCategoryFollowsTheCompanysFilterAndItsCompanies) {
    // 3 the customer's only, 4 the agent's only, 5 the agent's for listed
    // companies.
    Exec("INSERT INTO ZANTO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO_CATEGORIA, "
         "OPERACAO_CATEGORIA, PERMISSAO_EMPRESA) VALUES (3, 'CLIENTE', 'V', 0), (4, 'AGENTE', 'V', 0), "
         "(5, 'EMPRESAS', 'V', 1)");
    // Category 3 is given to customer 11 only, and 4 and 5 to agent 41 only.
    Exec("INSERT INTO ZANTO_VEN.CATEGORIA_PEDIDO_CLIENTE VALUES (3, 11)");
    Exec("INSERT INTO ZANTO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (4, 41), (5, 41)");
    struct Caso {
        int filtro;
        double categoria;
        const char* empresas; // rows of CATEGORIA_PEDIDO_EMPRESA for 5
        bool passa;
    };
    // Filter 0 takes the agent's categories only, 1 the customer's only, and 2 and 3 either.
    // Category 5, the agent's but marked per company, passes only once company 1 is listed for it;
    // a row for company 2 is not enough.
    const Caso casos[] = {
        {0, 4, "", true},  {0, 3, "", false},       {1, 3, "", true},       {1, 4, "", false},
        {2, 3, "", true},  {2, 4, "", true},        {3, 3, "", true},       {3, 4, "", true},
        {0, 5, "", false}, {0, 5, "(5, 2)", false}, {0, 5, "(5, 1)", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("filter " + std::to_string(c.filtro) + " category " + std::to_string(c.categoria) + " " +
                     c.empresas);
        db->StartTransaction();
        // Set per case inside the transaction, so each case starts from the seed's filter.
        Exec("UPDATE ZANTO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = " + std::to_string(c.filtro) +
             " WHERE CODIGO_EMPRESA = 1");
        if (*c.empresas)
            Exec(std::string("INSERT INTO ZANTO_VEN.CATEGORIA_PEDIDO_EMPRESA VALUES ") + c.empresas);
        NovoPedidoValido();
        F("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(c.categoria);
        // A passing post is only cached, and CancelUpdates drops it. A refused post throws and
        // leaves the insert, which Cancel gives up.
        if (c.passa) {
            Q().Post();
            Q().CancelUpdates();
        } else {
            ScriptedResponder dialogs;
            dialogs.Message(MsgDlgType::Information, "Esta não é uma Categoria válida");
            EXPECT_THROW(Q().Post(), EAbort);
            Q().Cancel();
        }
        Q().Close();
        db->Rollback();
    }
}

TEST_F(PedidoAssistente, WithTablesPerCompanyAnotherCompanysNumberFindsNoTable) {
    struct Caso {
        int descentralizada;
        bool botao;
        bool passa;
        double tabela; // -1: none
    };
    // With shared tables (0), number 20 finds table 3. With tables per company (1), number 20
    // finds none: refused while the table button is on, and passed with no table filled when it is
    // off.
    const Caso casos[] = {{0, true, true, 3}, {1, true, false, -1}, {1, false, true, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.descentralizada) +
                     (c.botao ? " table button on" : " table button off"));
        db->StartTransaction();
        Exec("UPDATE ZANTO_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = " +
             std::to_string(c.descentralizada) + " WHERE CODIGO_EMPRESA = 1");
        // The table button is a fixed entry setting, set per case before the insert.
        w_->digitacao_fixa.tabelaPreco = c.botao;
        NovoPedidoValido();
        F("NUMERO_TABELA").SetAsFloat(20);
        if (c.passa) {
            Q().Post();
        } else {
            ScriptedResponder dialogs;
            dialogs.Message(MsgDlgType::Error, "Essa Tabela de Preço não pertence a este Representante!");
            EXPECT_THROW(Q().Post(), EAbort);
        }
        if (c.tabela < 0)
            EXPECT_TRUE(F("SEQUENCIAL_TABELA_PRECO").IsNull());
        else
            EXPECT_EQ(F("SEQUENCIAL_TABELA_PRECO").AsFloat(), c.tabela);
        // A refused case leaves the row inserting; a passed one left a cached insert. Both are
        // dropped before the rollback.
        if (Q().State() == dsInsert) Q().Cancel();
        Q().CancelUpdates();
        Q().Close();
        db->Rollback();
    }
}

// Customer 12 has sections. A valid section 1 stays after the post, and with none typed the field
// stays null rather than being filled in.
TEST_F(PedidoAssistente, ACustomersValidSectionIsKeptAndAnOrderWithoutOneStaysWithout) {
    for (const double secao : {1.0, -1.0}) {
        SCOPED_TRACE(secao);
        db->StartTransaction();
        NovoPedidoValido();
        // Customer 12 with condition 1, which it allows, so only the section is left to check.
        F("CODIGO_CLIENTE").SetAsFloat(12);
        F("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(112);
        F("CODIGO_CONDICAO_PAGAMENTO").SetAsFloat(1);
        if (secao > 0) F("ID_SECAO_COMERCIAL").SetAsFloat(secao);
        Q().Post();
        if (secao > 0)
            EXPECT_EQ(F("ID_SECAO_COMERCIAL").AsFloat(), secao);
        else
            EXPECT_TRUE(F("ID_SECAO_COMERCIAL").IsNull());
        Q().CancelUpdates();
        Q().Close();
        db->Rollback();
    }
}

// Runs the wizard over the demo data instead of the returns seed. LoadDemo fills the database
// behind handle after the base set-up.
class PedidoAssistenteDemo : public hostdb::testing::StandInTest {
protected:
    hostdb::testing::DemoClock relogio;
    void SetUp() override {
        StandInTest::SetUp();
        hostdb::LoadDemo(handle);
    }
};

// The wizard is created without a host screen, so its order query runs with no return open.
TEST_F(PedidoAssistenteDemo, TheDemosOrdersAreReadWithTheirSalesSide) {
    TF_DevolucaoMercadoriaAssistente* w = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
    TQuery& q = w->Q_Pedido;
    // Orders 1, 2, 3 and 5 share their agent. Only order 2 has a sales team, so the team code is
    // null for the others.
    for (const double pedido : {1.0, 2.0, 3.0, 5.0}) {
        SCOPED_TRACE(pedido);
        q.Close();
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("NOME_FANTASIA_REPRESENTANTE").AsString(), "JOÃO DA SILVA");
        EXPECT_EQ(q.FieldByName("CODIGO_EQUIPE_VENDA").IsNull(), pedido != 2);
    }
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(1);
    q.Open();
    EXPECT_EQ(q.FieldByName("VALOR_TOTAL").DisplayText(), "4.500,00");
    EXPECT_EQ(q.FieldByName("SITUACAO_PEDIDO").AsString(), "C");
    EXPECT_EQ(q.FieldByName("CONDICAO_PEDIDO").AsString(), "FATURADO");
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(6);
    q.Open();
    EXPECT_TRUE(q.IsEmpty()) << "cancelled";
    // Created with no owner, so freed here.
    w->Free();
}

} // namespace
} // namespace zanto::goods_returns
