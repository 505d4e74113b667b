// The order re-entry's rules: cents, the price check against the price
// function's row, the unit key, what "Adiciona Itens" copies, the item
// limit, the discount tab, the entry filter's panels and the agent lock.
#include "goods_returns/digitacao_pedido_regras.h"

#include <gtest/gtest.h>

namespace zanto::goods_returns {
namespace {

TEST(DigitacaoPedidoRegras, CentsRoundHalfToEvenAsTheDecimalTextReads) {
    const struct {
        double valor;
        long long centavos;
    } casos[] = {{0.125, 12},   {0.135, 14},   {12.5, 1250}, {6.499999, 650}, {6.4949, 649},
                 {-0.125, -12}, {-0.135, -14}, {0, 0},       {1.005, 100},    {1.015, 102}};
    for (const auto& c : casos)
        EXPECT_EQ(CentavosDigitacao(c.valor), c.centavos) << c.valor;
}

TEST(DigitacaoPedidoRegras, ThePriceCheckNamesTheLimitBrokenOrGivesTheThreeValues) {
    // This row sets no base-table fields, so only PRECO_MINIMO bounds the price.
    TLinhaPrecoTabela semBase;
    semBase.PRECO_MINIMO = 6.2;
    semBase.PESO_MINIMO_NEGOCIADO = 50;
    TLinhaPrecoTabela base;
    base.PRECO_MINIMO = 6.0;
    base.TABELA_PRECO_BASE = 7;
    base.NUMERO_TABELA_BASE = "70";
    base.PRECO_BASE = 7.0;
    base.PESO_MINIMO_NEGOCIADO = 20;
    // Takes the row by value and returns a changed copy, so base itself is never modified.
    auto com = [](TLinhaPrecoTabela l, double liberado, double promocao) {
        l.PRECO_LIBERADO = liberado;
        l.PRECO_PROMOCAO = promocao;
        return l;
    };
    // The same base row, but with the product absent from the base table.
    TLinhaPrecoTabela semProduto = base;
    semProduto.produtoBase = false;
    const struct {
        const char* nome;
        TLinhaPrecoTabela linha;
        double preco;
        const char* mensagem; // empty: passes
    } casos[] = {
        {"no base table: below the least price", semBase, 6.19,
         "Valor unitário não pode ser menor que 6,20 !"},
        {"no base table: at the least price", semBase, 6.2, ""},
        {"differing beyond the second decimal compares equal", semBase, 6.1951, ""},
        {"base table without the product", semProduto, 9,
         "O Produto 1001 não está informado na Tabela Base 70 .Verifique!"},
        {"base price not above the price", base, 7.0, ""},
        {"released price above the price", com(base, 6.8, 0), 6.7,
         "Valor unitário não pode ser menor que 6,80 !"},
        {"released price met, the promotion not looked at", com(base, 6.5, 6.9), 6.6, ""},
        {"no released price and no promotion: the base price", com(base, 0, 0), 6.9,
         "Valor unitário não pode ser menor que 7,00 !"},
        {"below the promotional price", com(base, 0, 6.5), 6.49,
         "Valor unitário não pode ser menor que 6,50 !"},
        {"at the promotional price", com(base, 0, 6.5), 6.5, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TVerificaPreco v = VerificaPrecoDigitacao(c.linha, c.preco, "1001");
        EXPECT_EQ(v.passa, *c.mensagem == 0);
        EXPECT_EQ(v.mensagem, c.mensagem);
        // A passing check reports PRECO_MINIMO as both the table value and the minimum value,
        // whatever floor decided it, along with the row's own minimum negotiated weight.
        if (v.passa) {
            EXPECT_EQ(v.VALOR_UNITARIO_TABELA, c.linha.PRECO_MINIMO);
            EXPECT_EQ(v.VALOR_UNITARIO_MINIMO, c.linha.PRECO_MINIMO);
            EXPECT_EQ(v.PESO_MINIMO_NEGOCIADO, c.linha.PESO_MINIMO_NEGOCIADO);
        }
    }
}

TEST(DigitacaoPedidoRegras, TheUnitKeyInEitherCaseAndTheUnitStored) {
    // Keys are read in either case: g, k and p mean KG; n and u mean UN; any other key gives no
    // unit.
    for (char k : {'g', 'G', 'k', 'K', 'p', 'P'})
        EXPECT_EQ(UnidadePorTecla(k), std::optional<std::string>("KG")) << k;
    for (char k : {'n', 'N', 'u', 'U'})
        EXPECT_EQ(UnidadePorTecla(k), std::optional<std::string>("UN")) << k;
    for (char k : {'x', '1', ' ', 'L'})
        EXPECT_EQ(UnidadePorTecla(k), std::nullopt) << k;
    // KG is stored as "P" and UN as "U"; any other unit is stored unchanged.
    EXPECT_EQ(UnidadeGravada("KG"), "P");
    EXPECT_EQ(UnidadeGravada("UN"), "U");
    EXPECT_EQ(UnidadeGravada("CX"), "CX");
}

TEST(DigitacaoPedidoRegras, WhatAReturnedItemBringsAndWhatItWeighs) {
    // A "U" item brings its box count (3) and a "P" item its quantity (54).
    EXPECT_EQ(QuantidadeAdicionada("U", 3, 54), 3) << "units by their boxes";
    EXPECT_EQ(QuantidadeAdicionada("P", 3, 54), 54) << "kilos by the quantity";
    EXPECT_EQ(PrecoAdicionado("", 6.5), 0) << "no billing unit: to be priced";
    EXPECT_EQ(PrecoAdicionado("KG", 6.5), 6.5);
    // A "P" item weighs its quantity (40, factor ignored); a "U" item weighs 5 × 18.5 = 92.5.
    EXPECT_EQ(PesoDoItem("P", 40, 1.02), 40);
    EXPECT_DOUBLE_EQ(PesoDoItem("U", 5, 18.5), 92.5);
    // The total is quantity × price × factor: 5 × 6.5 × 18 = 585 and 40 × 6.125 × 1 = 245. 1 ×
    // 0.125 = 0.125 lands on a tie and rounds to the even cent, 0.12.
    EXPECT_EQ(TotalDoItem("U", 5, 6.5, 18), 585) << "units weighed as the item query weighs them";
    EXPECT_EQ(TotalDoItem("P", 40, 6.125, 1), 245);
    EXPECT_EQ(TotalDoItem("P", 1, 0.125, 1), 0.12);
    // Conditions "CA" and "CO" keep the given condition (2); "PR" or a missing condition gives 0.
    EXPECT_EQ(CondicaoVistaDigitacao("CA", 2), 2);
    EXPECT_EQ(CondicaoVistaDigitacao("CO", 2), 2);
    EXPECT_EQ(CondicaoVistaDigitacao("PR", 2), 0);
    EXPECT_EQ(CondicaoVistaDigitacao("CA", std::nullopt), 0);
}

TEST(DigitacaoPedidoRegras, TheItemLimitRefusesOnlyACountAboveALimitSet) {
    // Only a count strictly above a positive limit is refused; 5 of 5 passes and 6 of 5 fails.
    EXPECT_FALSE(LimiteItensExcedido(5, 5)) << "the row posted is counted";
    EXPECT_TRUE(LimiteItensExcedido(6, 5));
    EXPECT_FALSE(LimiteItensExcedido(300, 0)) << "0 is no limit";
    EXPECT_FALSE(LimiteItensExcedido(300, std::nullopt));
}

TEST(DigitacaoPedidoRegras, TheDiscountTabByTheAgentsFlagsAndTheCustomersPermission) {
    // Each nonzero agent flag switches on its own panel. The special panel also needs the
    // customer's permission to be nonzero. The tab shows exactly when at least one panel is on, as
    // every row of the table bears out.
    const struct {
        const char* nome;
        double promocional, concedido, especial, permite;
        bool aba, p, f, e;
    } casos[] = {
        {"no flags", 0, 0, 0, 1, false, false, false, false},
        {"special without the customer's permission", 0, 0, 1, 0, false, false, false, false},
        {"promotional only", 1, 0, 0, 0, true, true, false, false},
        {"granted only", 0, 1, 0, 0, true, false, true, false},
        {"special with permission", 0, 0, 1, 1, true, false, false, true},
        {"all", 1, 1, 1, 1, true, true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TDescontosDigitacao d = DescontosDigitacao(c.promocional, c.concedido, c.especial, c.permite);
        EXPECT_EQ(d.aba, c.aba);
        EXPECT_EQ(d.promocional, c.p);
        EXPECT_EQ(d.financeiro, c.f);
        EXPECT_EQ(d.especial, c.e);
    }
}

TEST(DigitacaoPedidoRegras, PanelsByFilterAndTheAgentLock) {
    // Filter "E" shows only the team panel; every other filter, including an unknown one, shows
    // only the region panel.
    EXPECT_TRUE(PaineisDigitacao("E").equipe);
    EXPECT_FALSE(PaineisDigitacao("E").regiao);
    for (const char* f : {"R", "", "X"}) {
        EXPECT_FALSE(PaineisDigitacao(f).equipe) << f;
        EXPECT_TRUE(PaineisDigitacao(f).regiao) << f;
    }
    const struct {
        bool conectado;
        const char* filtro;
        const char* tipo;
        bool inserindo;
        bool prefill, limpa, mexe, editavel;
    } casos[] = {
        {true, "E", "S", true, true, false, true, true},   {true, "E", "G", true, true, false, true, true},
        {true, "E", "V", true, true, false, true, false},  {true, "E", "V", false, false, false, true, false},
        {true, "R", "V", true, false, false, false, true}, {false, "E", "", true, false, true, true, true},
        {false, "R", "", false, false, false, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + c.tipo + (c.inserindo ? " insert" : " edit"));
        const TTravaAgente t = TravaAgenteDigitacao(c.conectado, c.filtro, c.tipo, c.inserindo);
        EXPECT_EQ(t.prefill, c.prefill);
        EXPECT_EQ(t.limpa, c.limpa);
        EXPECT_EQ(t.mexe, c.mexe);
        EXPECT_EQ(t.editavel, c.editavel);
    }
}

} // namespace
} // namespace zanto::goods_returns
