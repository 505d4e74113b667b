// The order re-entry's rules as tables: cents, the price check, the unit
// key and the stored units, the values "Adiciona Itens" writes, weights and
// totals, the cash condition, the credit balance, the item limit, the
// discount tab, the panels of the filter and the agent field.
#include "goods_returns/pedido_regras.h"

#include <gtest/gtest.h>

namespace zanto::goods_returns {
namespace {

TEST(PedidoRegras, CentsAreTheDecimalTextRoundedHalfToEven) {
    const struct {
        double valor;
        std::int64_t centavos;
    } casos[] = {
        {0.125, 12},
        {0.135, 14},
        {0.145, 14},
        {1.005, 100},
        {1.015, 102},
        {12.5, 1250},
        {12.499, 1250},
        {12.494, 1249},
        {0.1 + 0.2, 30},
        {-0.125, -12},
        {-0.135, -14},
        {0, 0},
        {1234567.895, 123456790},
    };
    // The value is streamed after a failure so the message names the row that broke.
    for (const auto& c : casos)
        EXPECT_EQ(Centavos(c.valor), c.centavos) << c.valor;
}

TEST(PedidoRegras, PriceCheckGivesTheBrokenLimitOrTheValuesToSet) {
    // semBase has no base table, so only its precoMinimo of 10 limits the price. base adds table
    // 15 holding the product, with a minimum of 9 and a base price of 12. com sets the released
    // and promotional prices for a single row.
    LinhaTabelaPreco semBase;
    semBase.precoMinimo = 10;
    semBase.pesoMinimoNegociado = 3.5;
    LinhaTabelaPreco base;
    base.tabelaPrecoBase = 7;
    base.temProdutoBase = true;
    base.numeroTabelaBase = "15";
    base.precoMinimo = 9;
    base.precoBase = 12;
    auto com = [](LinhaTabelaPreco l, double liberado, double promocao) {
        l.precoLiberado = liberado;
        l.precoPromocao = promocao;
        return l;
    };
    LinhaTabelaPreco semProdutoBase = base;
    semProdutoBase.temProdutoBase = false;
    // Prices are compared in cents, so 9.9951 passes as 10,00 and 9.994 fails as 9,99. With a base
    // table, a released price, when set, is the only limit. Otherwise a promotional price of at
    // least half a cent is the limit, and failing that the base price. A base table that lacks the
    // product fails with no limit. A null message skips only the text check.
    const struct {
        const char* caso;
        LinhaTabelaPreco linha;
        double unitario;
        bool passa;
        std::optional<double> limite;
        const char* mensagem;
    } casos[] = {
        {"no base table, at the minimum", semBase, 10, true, {}, ""},
        {"no base table, below the minimum", semBase, 9.99, false, 10,
         "Valor unitário não pode ser menor que 10,00 !"},
        {"beyond the second decimal it is the same price", semBase, 9.9951, true, {}, ""},
        {"beyond the second decimal, below", semBase, 9.994, false, 10, nullptr},
        {"base table without the product",
         semProdutoBase,
         50,
         false,
         {},
         "O Produto 00012 não está informado na Tabela Base 15 .Verifique!"},
        {"base price not above the price", com(base, 0, 0), 12, true, {}, ""},
        {"released price: compared with it alone", com(base, 11, 20), 11, true, {}, ""},
        {"below the released price", com(base, 11, 5), 10.5, false, 11,
         "Valor unitário não pode ser menor que 11,00 !"},
        {"no released price: the promotional one", com(base, 0, 10.5), 10.5, true, {}, ""},
        {"below the promotional price", com(base, 0, 10.5), 10.49, false, 10.5,
         "Valor unitário não pode ser menor que 10,50 !"},
        {"no released or promotional price: the base price in the message", com(base, 0, 0), 11.99, false, 12,
         "Valor unitário não pode ser menor que 12,00 !"},
        {"promotional below half a cent is none", com(base, 0, 0.004), 11, false, 12, nullptr},
    };
    // Every row uses product code "00012", which is the code that the base-table message quotes.
    for (const auto& c : casos) {
        const ChecagemPreco r = ChecaPreco(c.linha, c.unitario, "00012");
        EXPECT_EQ(r.passa, c.passa) << c.caso;
        EXPECT_EQ(r.limite, c.limite) << c.caso;
        if (c.mensagem) {
            EXPECT_EQ(r.mensagem, c.mensagem) << c.caso;
        }
        // A passing check leaves no message. It copies precoMinimo into both the table and the
        // minimum unit value, along with the negotiated minimum weight, even when the limit came
        // from another price.
        if (r.passa) {
            EXPECT_TRUE(r.mensagem.empty()) << c.caso;
            EXPECT_EQ(r.valorUnitarioTabela, c.linha.precoMinimo) << c.caso;
            EXPECT_EQ(r.valorUnitarioMinimo, c.linha.precoMinimo) << c.caso;
            EXPECT_EQ(r.pesoMinimoNegociado, c.linha.pesoMinimoNegociado) << c.caso;
        }
    }
    // The message prints the limit with two decimals and a comma as the separator.
    EXPECT_EQ(MensagemPrecoMinimo(12.5), "Valor unitário não pode ser menor que 12,50 !");
}

// The letters g, k and p in either case pick KG, and n and u pick UN. Any other key picks nothing,
// including digits, space, carriage return or a non-ASCII letter.
TEST(PedidoRegras, UnitKeyAndTheUnitsStoredAndShown) {
    for (char32_t k : {U'g', U'G', U'k', U'K', U'p', U'P'})
        EXPECT_EQ(UnidadePorTecla(k), std::optional<std::string>("KG")) << static_cast<char>(k);
    for (char32_t k : {U'n', U'N', U'u', U'U'})
        EXPECT_EQ(UnidadePorTecla(k), std::optional<std::string>("UN")) << static_cast<char>(k);
    for (char32_t k : {U'x', U'1', U' ', U'\r', U'ç'})
        EXPECT_EQ(UnidadePorTecla(k), std::nullopt);
    // Storing maps KG to P and UN to U. Every other text passes through unchanged, including codes
    // that are already stored and the empty one. UnidadeMostrada and DescricaoUnidade read the
    // stored codes back.
    const struct {
        const char* mostrada;
        const char* gravada;
    } gravadas[] = {{"KG", "P"}, {"UN", "U"}, {"P", "P"}, {"U", "U"}, {"CX", "CX"}, {"", ""}};
    for (const auto& g : gravadas)
        EXPECT_EQ(UnidadeGravada(g.mostrada), g.gravada) << g.mostrada;
    EXPECT_EQ(UnidadeMostrada("U"), "UN");
    EXPECT_EQ(UnidadeMostrada("P"), "KG");
    EXPECT_EQ(DescricaoUnidade("U"), "UNIDADE");
    EXPECT_EQ(DescricaoUnidade("P"), "QUILOS");
    // Chains the key to storage: k gives KG, which is then stored as P.
    EXPECT_EQ(UnidadeGravada(*UnidadePorTecla(U'k')), "P") << "typing k stores P";
}

// For a U item the quantity is the box count (4 of the 48), and for a P item it is the first
// amount (48). An item with no billing unit gets price 0. The last value comes back as the table
// price only when re-invoicing; otherwise it is left empty.
TEST(PedidoRegras, WhatAddingAReturnedProductWrites) {
    const struct {
        const char* caso;
        ItemDevolvido item;
        bool refaturamento;
        double quantidade, unitario;
        std::optional<double> tabela;
    } casos[] = {
        {"units by their boxes", {"U", 48, 4, "CX", 9.5, 8}, false, 4, 9.5, {}},
        {"weight by its quantity", {"P", 48, 4, "KG", 9.5, 8}, false, 48, 9.5, {}},
        {"no billing unit: no price", {"P", 10, 0, "", 9.5, 8}, false, 10, 0, {}},
        {"re-invoicing keeps the table price", {"U", 48, 4, "CX", 9.5, 8}, true, 4, 9.5, 8},
    };
    for (const auto& c : casos) {
        const ItemNovo n = ValoresAdiciona(c.item, c.refaturamento);
        EXPECT_EQ(n.quantidade, c.quantidade) << c.caso;
        EXPECT_EQ(n.valorUnitario, c.unitario) << c.caso;
        EXPECT_EQ(n.valorUnitarioTabela, c.tabela) << c.caso;
    }
}

// PesoTabela and PesoItem return the quantity itself for P. For U they multiply it by the weight,
// so 4 units at 2.5 weigh 10.
TEST(PedidoRegras, WeightsAndTotals) {
    EXPECT_EQ(PesoTabela("P", 12.5, 3), 12.5);
    EXPECT_EQ(PesoTabela("U", 4, 2.5), 10);
    EXPECT_EQ(PesoItem("P", 12.5, 3), 12.5);
    EXPECT_EQ(PesoItem("U", 4, 1.25), 5);
    // A unit item weighed by its net weight, as the item query totals it; cents half away from zero.
    EXPECT_EQ(ValorTotalItem("U", 4, 10, 1.25), 50);
    // Three kilos at 3.335 come to 10.005, which rounds up to 10.01, and the 99 plays no part for
    // a P item. A zero quantity gives 0.
    EXPECT_EQ(ValorTotalItem("P", 3, 3.335, 99), 10.01);
    EXPECT_EQ(ValorTotalItem("P", 0, 10, 1), 0);
}

// Only the condition types CA and CO carry the given condition through. A missing condition or any
// other type, the empty one included, gives 0. CondicaoParaTabela falls back to its second
// argument when the first is 0.
TEST(PedidoRegras, CashConditionCreditBalanceAndItemLimit) {
    EXPECT_EQ(CondicaoVista("CA", 5), 5);
    EXPECT_EQ(CondicaoVista("CO", 5), 5);
    EXPECT_EQ(CondicaoVista("CA", std::nullopt), 0);
    EXPECT_EQ(CondicaoVista("PR", 5), 0);
    EXPECT_EQ(CondicaoVista("", 5), 0);
    EXPECT_EQ(CondicaoParaTabela(5, 9), 5);
    EXPECT_EQ(CondicaoParaTabela(0, 9), 9);

    // The balance subtracts the second and third amounts from the first, with missing ones
    // counting as 0. So 1000 - 250.5 - 100 = 649.5, a lone 250 gives -250, and all missing gives
    // 0.
    EXPECT_EQ(Saldo(1000, 250.5, 100), 649.5);
    EXPECT_EQ(Saldo(std::nullopt, 250, std::nullopt), -250);
    EXPECT_EQ(Saldo(std::nullopt, std::nullopt, std::nullopt), 0);

    // Only a positive limit can be exceeded, and only by more items than it allows. Five of 5
    // passes and six of 5 exceeds. A zero or missing limit never refuses, even 100 items.
    const struct {
        long long itens;
        std::optional<long long> limite;
        bool excede;
    } limites[] = {{3, 5, false}, {5, 5, false}, {6, 5, true}, {100, 0, false}, {100, std::nullopt, false}};
    for (const auto& l : limites)
        EXPECT_EQ(ExcedeLimiteItens(l.itens, l.limite), l.excede)
            << l.itens << " / " << l.limite.value_or(-1);
}

// The four flags are, in order, promotional, granted, special and the client's permission. Special
// counts only together with the permission. The tab shows when any discount is left standing after
// that.
TEST(PedidoRegras, DiscountTab) {
    const struct {
        const char* caso;
        FlagsDesconto flags;
        bool aba, promocional, financeiro, especial;
    } casos[] = {
        {"no flags: the tab hides, nothing else changes", {0, 0, 0, 0}, false, false, false, false},
        {"special without the client's permission: as none", {0, 0, 1, 0}, false, false, false, false},
        {"the client's permission without the flag: as none", {0, 0, 0, 1}, false, false, false, false},
        {"promotional only", {1, 0, 0, 0}, true, true, false, false},
        {"granted only", {0, 1, 0, 0}, true, false, true, false},
        {"special with the permission", {0, 0, 1, 1}, true, false, false, true},
        {"all", {1, 1, 1, 1}, true, true, true, true},
        {"all but the permission", {1, 1, 1, 0}, true, true, true, false},
    };
    for (const auto& c : casos) {
        const AbaDescontos a = Descontos(c.flags);
        EXPECT_EQ(a.aba, c.aba) << c.caso;
        EXPECT_EQ(a.promocional, c.promocional) << c.caso;
        EXPECT_EQ(a.financeiro, c.financeiro) << c.caso;
        EXPECT_EQ(a.especial, c.especial) << c.caso;
    }
}

// Filter E shows only the sales-team panel. Every other text shows only the region panel,
// including R, the empty text and an unknown letter.
TEST(PedidoRegras, PanelsByFilterAndTheAgentLock) {
    const struct {
        const char* filtro;
        bool equipe, regiao;
    } paineis[] = {{"E", true, false}, {"R", false, true}, {"", false, true}, {"X", false, true}};
    for (const auto& p : paineis) {
        const Paineis r = PaineisPorFiltro(p.filtro);
        EXPECT_EQ(r.equipeVenda, p.equipe) << p.filtro;
        EXPECT_EQ(r.regiaoVenda, p.regiao) << p.filtro;
    }

    // A connected representative under filter E has the agent field filled. The field stays
    // writable and keeps its button only for types S and G. Under any other filter nothing
    // changes. With no representative the field is emptied and left writable under every filter.
    const struct {
        const char* caso;
        bool conectado;
        const char* filtro;
        const char* tipo;
        bool muda, preenche, limpa, somenteLeitura, botao;
    } agentes[] = {
        {"supervisor may choose", true, "E", "S", true, true, false, false, true},
        {"manager may choose", true, "E", "G", true, true, false, false, true},
        {"another type is locked", true, "E", "R", true, true, false, true, false},
        {"no type is locked", true, "E", "", true, true, false, true, false},
        {"outside the filter E nothing changes", true, "R", "R", false, false, false, false, true},
        {"no representative: writable and emptied", false, "E", "", true, false, true, false, true},
        {"no representative under R too", false, "R", "", true, false, true, false, true},
    };
    for (const auto& a : agentes) {
        const CampoAgente c = Agente(a.conectado, a.filtro, a.tipo);
        EXPECT_EQ(c.muda, a.muda) << a.caso;
        EXPECT_EQ(c.preenche, a.preenche) << a.caso;
        EXPECT_EQ(c.limpa, a.limpa) << a.caso;
        EXPECT_EQ(c.somenteLeitura, a.somenteLeitura) << a.caso;
        EXPECT_EQ(c.botao, a.botao) << a.caso;
    }
}

} // namespace
} // namespace zanto::goods_returns
