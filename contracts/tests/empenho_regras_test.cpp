/*
 * Tests the rules behind editing commitments on contract titles. MesmoCodigo is the equality used
 * almost everywhere, so a numeric code and the same code typed as text count as equal, and so do
 * two nulls. NovoValorInformado decides whether a new value was given at all. The payable tests
 * build rows with DezLinhas, edit them directly or fill values down with ReplicaAbaixo, and then
 * check what AlteracoesDoPagar derives: interest statements grouped per title and cost-row moves.
 * AlteracoesDoReceber and MensagemFalhaEmpenho cover the receivable side and the error text.
 */
#include "contracts/empenho_regras.h"

#include <gtest/gtest.h>

namespace zanto::contracts {
namespace {

// N builds numeric Variants and T builds text Variants, so each rule is checked with both forms a
// field can hold.
Variant N(double v) { return Variant(v); }
Variant T(const char* s) { return Variant(std::string(s)); }

TEST(EmpenhoRegras, ANewValueCountsWhenNeitherEmptyNorZero) {
    struct Caso {
        const char* nome;
        Variant valor;
        bool conta;
    };
    // Null, zero, blank and both text zeros, including the comma form "0,00", do not count. Any
    // other value counts, including a negative number and text that is not a number.
    const Caso casos[] = {
        {"null", Variant(), false},       {"zero", N(0), false},
        {"text zero", T("0"), false},     {"blank", T("  "), false},
        {"zero comma", T("0,00"), false}, {"code", N(4101), true},
        {"typed code", T("4101"), true},  {"negative", N(-1), true},
        {"not a number", T("x1"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NovoValorInformado(c.valor), c.conta);
    }
}

TEST(EmpenhoRegras, CodesCompareNullSafe) {
    EXPECT_TRUE(MesmoCodigo(Variant(), Variant()));
    EXPECT_TRUE(MesmoCodigo(N(4101), T("4101")));
    EXPECT_FALSE(MesmoCodigo(Variant(), N(4101)));
    EXPECT_FALSE(MesmoCodigo(N(4101), N(4102)));
}

TEST(EmpenhoRegras, TheAccountDecidesTheNewCostObject) {
    struct Caso {
        const char* nome;
        ContaDoEmpenho conta;
        AcaoObjetoCusto acao;
        Variant valor;
        bool somenteLeitura, botao;
    };
    // The cases are read by position in ContaDoEmpenho. A false first field clears and locks the
    // object even when the count is 1. A true first field with a count of 1 fills in the third
    // field and locks it. A count of 0 or 3 leaves the object free and enables the button.
    const Caso casos[] = {
        {"one object fills and locks", {true, 1, N(77)}, AcaoObjetoCusto::Preenche, N(77), true, false},
        {"no cost centre clears and locks",
         {false, 0, Variant()},
         AcaoObjetoCusto::Limpa,
         Variant(),
         true,
         false},
        {"no cost centre wins over one object",
         {false, 1, N(77)},
         AcaoObjetoCusto::Limpa,
         Variant(),
         true,
         false},
        {"several objects are free", {true, 3, Variant()}, AcaoObjetoCusto::Livre, Variant(), false, true},
        {"a cost centre without objects is free",
         {true, 0, Variant()},
         AcaoObjetoCusto::Livre,
         Variant(),
         false,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ObjetoCustoDaConta r = ConfiguraObjetoCustoConta(c.conta);
        EXPECT_EQ(r.acao, c.acao);
        EXPECT_TRUE(MesmoCodigo(r.valor, c.valor));
        EXPECT_EQ(r.somenteLeitura, c.somenteLeitura);
        EXPECT_EQ(r.botaoHabilitado, c.botao);
    }
}

// Ten cost rows of five titles (two rows each), interest 10 as read.
std::vector<LinhaEmpenhoPagar> DezLinhas() {
    std::vector<LinhaEmpenhoPagar> out;
    for (int i = 0; i < 10; ++i) {
        const double titulo = 100 + i / 2;
        out.push_back({N(titulo), "12-" + std::to_string(i / 2 + 1), N(10), N(10), N(4101), N(i % 2 ? 8 : 7),
                       N(0), N(0), N(i + 1)});
    }
    return out;
}

TEST(EmpenhoRegras, FillDownWritesOnlyTheRowsBelow) {
    auto linhas = DezLinhas();
    // Filling from row 2 changes rows 3 to 9 and leaves row 2 itself untouched. That is why only
    // indexes above 2 must hold the new value.
    ReplicaAbaixo(linhas, 2, CampoReplica::EmpenhoNovo, N(4102));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NovoValorInformado(linhas[static_cast<std::size_t>(i)].empenhoNovo), i > 2);
    }
    ReplicaAbaixo(linhas, 9, CampoReplica::Juros, N(1));
    EXPECT_TRUE(MesmoCodigo(linhas[9].juros, N(10))) << "nothing lies below the last row";
}

TEST(EmpenhoRegras, OkWritesTheInterestOncePerChangedTitle) {
    {
        const AlteracoesPagar r = AlteracoesDoPagar(DezLinhas());
        EXPECT_TRUE(r.juros.empty()) << "nothing changed, nothing written";
        EXPECT_TRUE(r.movimentos.empty());
    }
    auto linhas = DezLinhas();
    // Row 0 is set by hand because the fill starts below it. After the fill, all ten rows hold
    // 25.5, which gives one statement for each of the five titles, in title order 100 to 104.
    linhas[0].juros = N(25.5);
    ReplicaAbaixo(linhas, 0, CampoReplica::Juros, N(25.5));
    AlteracoesPagar r = AlteracoesDoPagar(linhas);
    ASSERT_EQ(r.juros.size(), 5u) << "one statement per title";
    for (std::size_t i = 0; i < r.juros.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(MesmoCodigo(r.juros[i].titulo, N(100 + static_cast<double>(i))));
        EXPECT_TRUE(MesmoCodigo(r.juros[i].juros, N(25.5)));
    }

    linhas = DezLinhas();
    // Row 4 is the first row of title 102 (100 + 4/2), numbered "12-3". The title is reported as
    // changed, but the value it writes comes from its last row, which still holds 10.
    linhas[4].juros = N(3); // the first row of title 102 changes, its second keeps 10
    r = AlteracoesDoPagar(linhas);
    ASSERT_EQ(r.juros.size(), 1u);
    EXPECT_EQ(r.juros[0].numero, "12-3");
    EXPECT_TRUE(MesmoCodigo(r.juros[0].juros, N(10))) << "the title's last row wins";
}

TEST(EmpenhoRegras, OkMovesCostRowsFromTheirCurrentValues) {
    auto linhas = DezLinhas();
    // Only three rows are kept. Each expected move keeps whichever of commitment or object was not
    // given a new value, so row 0 moves from 4101/7 to 4102/7 and row 1 moves from 4101/8 to
    // 4101/9.
    linhas.resize(3);
    linhas[0].empenhoNovo = N(4102);  // commitment only: the object stays
    linhas[1].objetoCustoNovo = N(9); // object only: the commitment stays
    linhas[2].empenho = Variant();    // an empty origin moves too
    linhas[2].objetoCusto = Variant();
    linhas[2].empenhoNovo = N(4102);
    linhas[2].objetoCustoNovo = N(9);
    const AlteracoesPagar r = AlteracoesDoPagar(linhas);
    ASSERT_EQ(r.movimentos.size(), 3u);
    struct Esperado {
        Variant eo, oo, ed, od;
    };
    const Esperado esperados[] = {{N(4101), N(7), N(4102), N(7)},
                                  {N(4101), N(8), N(4101), N(9)},
                                  {Variant(), Variant(), N(4102), N(9)}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MovimentoEmpenho& m = r.movimentos[i];
        EXPECT_TRUE(MesmoCodigo(m.empenhoOrigem, esperados[i].eo));
        EXPECT_TRUE(MesmoCodigo(m.objetoCustoOrigem, esperados[i].oo));
        EXPECT_TRUE(MesmoCodigo(m.empenhoDestino, esperados[i].ed));
        EXPECT_TRUE(MesmoCodigo(m.objetoCustoDestino, esperados[i].od));
        EXPECT_TRUE(MesmoCodigo(m.custo, N(static_cast<double>(i) + 1))) << "each row moves by its key";
    }
}

TEST(EmpenhoRegras, OkMovesReceivablesWithANewCommitment) {
    // The rows are read by position as key, number, current commitment and new commitment. CR-2 is
    // skipped because a new value of zero does not count. CR-3 moves even though its origin is
    // null.
    const std::vector<LinhaEmpenhoReceber> linhas = {
        {N(1), "CR-1", N(3101), N(3201)}, {N(2), "CR-2", N(3101), N(0)}, {N(3), "CR-3", Variant(), N(3201)}};
    const auto r = AlteracoesDoReceber(linhas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].numero, "CR-1");
    EXPECT_EQ(r[1].numero, "CR-3");
    EXPECT_TRUE(r[1].empenhoOrigem.isNullOrEmpty());
    // The failure message puts the title number in a fixed Portuguese sentence, followed by the
    // database's error text on the next line.
    EXPECT_EQ(MensagemFalhaEmpenho("12-1", "ORA-00001: x"),
              "Erro ao atualizar o empenho do título 12-1.\nORA-00001: x");
}

} // namespace
} // namespace zanto::contracts
