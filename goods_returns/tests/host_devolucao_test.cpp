// The host's side of a goods return on the demo data: the customer's
// return screen with its open-titles text and the return's title, and the
// demo's settled receipts as the database left them.
#include "goods_returns/host_screens/host_devolucao.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "platform/core/error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace zanto::goods_returns {
namespace {

// Fixture that loads the demo data into the StandInTest handle and acts as user ZANTO. The clock
// member lives as long as each test.
class DevolucaoDemo : public hostdb::testing::StandInTest {
    hostdb::testing::DemoClock relogio;

protected:
    void SetUp() override {
        // The base SetUp comes first, because LoadDemo writes through the handle that it prepares.
        StandInTest::SetUp();
        hostdb::LoadDemo(handle);
        User("ZANTO");
    }
};

TEST_F(DevolucaoDemo, TheCustomersReturnListsItsOpenTitles) {
    TF_DevolucaoMercadoria tela;
    // Opens customer 1's return at full extent. The title key it lists is then checked against
    // TITULO_RECEBER: it must be customer 1's, with no write-off date (COALESCE turns that into
    // "aberto").
    AbreDevolucaoCliente(tela, 1, true);
    EXPECT_TRUE(tela.Integral());
    EXPECT_EQ(tela.v_CodigoClienteDevolucao, 1);
    ASSERT_FALSE(tela.Q_TituloDevolucao.IsEmpty());
    const std::string chave = tela.Q_TituloDevolucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString();
    EXPECT_EQ(
        Text("SELECT CODIGO_CLIENTE || '|' || COALESCE(DATA_BAIXA, 'aberto') FROM ZANTO_FIN.TITULO_RECEBER "
             "WHERE SEQUENCIAL_TITULO_RECEBER = " +
             chave),
        "1|aberto")
        << "an open title of the customer";

    TQuery abertos("Data_Base");
    // Reruns the screen's own open-titles SQL with its three parameters bound, adding an order so
    // that the list reads the same on every run.
    abertos.SQL.SetText(tela.Q_TituloAberto.SQL.Text() + "ORDER BY V.SEQUENCIAL_TITULO_RECEBER");
    abertos.ParamByName("DATA_BASE").SetValue(DateOf(hostdb::testing::DemoTestDay()));
    abertos.ParamByName("EMPRESA").SetValue(0);
    abertos.ParamByName("LOCAL").SetValue(0);
    abertos.Open();
    std::string chaves;
    // Only keys above 800 are compared. In that range, the settled and converted titles must be
    // missing from the open list.
    for (abertos.First(); !abertos.Eof(); abertos.Next())
        if (abertos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat() > 800)
            chaves += abertos.FieldByName("NUMERO_TITULO").AsString() + " ";
    EXPECT_EQ(chaves, "NF-801/1 NF-801/2 NF-802/1 CV-801/1 ") << "settled and converted titles left out";

    // An unknown customer makes the screen throw instead of opening empty.
    EXPECT_THROW(AbreDevolucaoCliente(tela, 99, false), Exception);
}

TEST_F(DevolucaoDemo, TheDemosSettledReceiptsWroteTheirTitlesOff) {
    // The demo's five receipts for keys 807 through 811 all left a write-off date on their titles.
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 807 AND "
            "811 AND DATA_BAIXA IS NOT NULL"),
        5);
    EXPECT_EQ(Text("SELECT CODIGO_TIPO_BAIXA FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = 811"),
              "5")
        << "the conversion's origin";
}

TEST_F(DevolucaoDemo, TheDemosOrdersAreReadyForAReturn) {
    TF_DevolucaoMercadoria tela;
    // Opens order 1 at full extent. Its total of 4500 is 20 × 18 kg × 9,50 = 3420 plus 120 kg ×
    // 9,00 = 1080.
    AbreDevolucaoPedido(tela, 1, 1, true, false);
    EXPECT_EQ(tela.v_NotaSaidaDevolucao, 1);
    EXPECT_EQ(tela.v_FornecedorDevolucao, 9);
    EXPECT_EQ(tela.v_NumeroLacreDevolucao, "LACRE 448812");
    EXPECT_DOUBLE_EQ(tela.v_ValorTotalDevolucao, 4500) << "20 boxes of 18 kg at 9,50 and 120 kg at 9,00";
    // Order 5 is opened at partial extent. Its grouping order is reported in v_PedidoAgrupado.
    AbreDevolucaoPedido(tela, 5, 0, false, false);
    EXPECT_EQ(tela.v_PedidoAgrupado, 1) << "invoiced through the grouping order 2";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE ATIVO = 0"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE QUEBRA_PESO = 1"), 1);
    EXPECT_EQ(
        Text("SELECT OPERACAO_CATEGORIA FROM ZANTO_VEN.PEDIDO P, ZANTO_VEN.CATEGORIA_PEDIDO C WHERE "
             "C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND P.SEQUENCIAL_PEDIDO = 3"),
        "B");
    // A cancelled order cannot be opened for a return.
    EXPECT_THROW(AbreDevolucaoPedido(tela, 6, 0, false, false), Exception) << "cancelled";
}

TEST_F(DevolucaoDemo, AnOrdersReturnCarriesTheCompanysPresetsAndTheOrdersOpenTitlesText) {
    TF_DevolucaoMercadoria tela;
    AbreDevolucaoPedido(tela, 1, 0, false, false);
    // Opening an order loads the company parameters, which hold the partial and full instruction
    // codes.
    ASSERT_TRUE(tela.Q_Parametros.Active());
    EXPECT_EQ(tela.Q_Parametros.FieldByName("CODIGO_INSTRUCAO_PARCIAL").AsInteger(), 1902);
    EXPECT_EQ(tela.Q_Parametros.FieldByName("CODIGO_INSTRUCAO_INTEGRAL").AsInteger(), 1907);
    // Its text lists an order's open titles, as the instruction screen
    // binds it: the abatement order 8 has one.
    TQuery q("Data_Base");
    // Copies the screen's instruction SQL into a separate query and binds the order as the
    // instruction screen would.
    q.SQL.SetText(tela.Q_InstrucaoTitulo.SQL.Text());
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(8);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("Chave").AsInteger(), 8);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ABERTO").AsFloat(), 450.75);
    // The query is closed before rebinding, so that the new parameter takes effect when it is
    // reopened.
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2) << "the returned order's two instalments";
    // The customer filter sits as literal text in the open-titles SQL and is not a bound
    // parameter.
    EXPECT_NE(tela.Q_TituloAberto.SQL.Text().find("V.CODIGO_CLIENTE = 1"), std::string::npos)
        << "the settlement lists the customer's open titles";
}

TEST_F(DevolucaoDemo, TheReturnedItemsTotalsFollowTheExtentAndTheItemsLeft) {
    // Order 1: 20 boxes of 18 kg at 9,50 (table 9,20) and 120 kg at 9,00
    // (table 8,80); no tax substitution in the stand-in.
    struct {
        bool integral;
        double total, sobrepreco;
    } casos[] = {{false, 2250, 54 + 12}, {true, 4500, 108 + 24}};
    for (const auto& c : casos) {
        TF_DevolucaoMercadoria tela;
        AbreDevolucaoPedido(tela, 1, 0, c.integral, false);
        TQuery& t = tela.Q_TotalItens;
        ASSERT_TRUE(t.Active());
        EXPECT_DOUBLE_EQ(t.FieldByName("TOTAL_DESCONTO").AsFloat(), c.total) << c.integral;
        // The query's total must match the value the screen keeps in v_ValorTotalDevolucao.
        EXPECT_DOUBLE_EQ(t.FieldByName("TOTAL_DESCONTO").AsFloat(), tela.v_ValorTotalDevolucao);
        EXPECT_DOUBLE_EQ(t.FieldByName("TOTAL_DESCONTO_2").AsFloat(), c.total);
        EXPECT_DOUBLE_EQ(t.FieldByName("TOTAL_VALOR_ICMS_ST").AsFloat(), 0);
        EXPECT_DOUBLE_EQ(t.FieldByName("TOTAL_GERAL").AsFloat(), c.total);
        EXPECT_DOUBLE_EQ(t.FieldByName("DESCONTO_SOBREPRECO").AsFloat(), c.sobrepreco) << c.integral;
        // An item taken out of the return leaves the totals.
        tela.B_ExcluirItem->Click();
        EXPECT_DOUBLE_EQ(t.FieldByName("TOTAL_GERAL").AsFloat(), c.integral ? 1080 : 540)
            << "the kilos item left";
    }
}

} // namespace
} // namespace zanto::goods_returns
