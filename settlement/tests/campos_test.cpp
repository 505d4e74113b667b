// The field routines of the custody files and the return lines as the reader
// takes them apart.
#include "settlement/U_CustodiaChequeBradesco.h"

#include <gtest/gtest.h>

namespace zanto::settlement {
namespace {

// One case for AlinhaCampo: the 'N' cases expect zeros on the left and the 'A' cases expect blanks
// on the right.
struct CasoCampo {
    const char* nome;
    const char* valor;
    char tipo;
    int largura;
    // When false, a value longer than largura comes back whole, as in the "1234567" case.
    bool corta;
    const char* esperado;
};

const CasoCampo kCampos[] = {
    {"number zero-filled on the left", "123456", 'N', 13, true, "0000000123456"},
    {"text blank-filled on the right", "7", 'A', 3, true, "7  "},
    {"trimmed before filling", "  42  ", 'N', 5, true, "00042"},
    {"exact width untouched", "12345", 'N', 5, true, "12345"},
    {"longer value cut to its first characters", "1234567", 'N', 5, true, "12345"},
    {"longer value kept without the cut flag", "1234567", 'N', 5, false, "1234567"},
    {"blank value becomes zeros", "   ", 'N', 3, true, "000"},
    {"characters, not bytes", "AÇÃO", 'A', 6, true, "AÇÃO  "},
    {"cut by characters", "ÇÇÇÇ", 'A', 2, true, "ÇÇ"},
    {"a value in cents", "0000000123456", 'N', 17, true, "00000000000123456"},
};

TEST(AlinhaCampo, PreencheECorta) {
    // The case name goes into each failure message, so a failing row names itself.
    for (const auto& c : kCampos)
        EXPECT_EQ(AlinhaCampo(c.valor, c.tipo, c.largura, c.corta), c.esperado) << c.nome;
}

TEST(RemoveZerosEsquerda, DoPrimeiroQueNaoEZero) {
    EXPECT_EQ(RemoveZerosEsquerda("0000000000042"), "42");
    EXPECT_EQ(RemoveZerosEsquerda("0000000000000"), "");
    EXPECT_EQ(RemoveZerosEsquerda(""), "");
    EXPECT_EQ(RemoveZerosEsquerda("100"), "100");
    // Only '0' characters are stripped, so "0 1" keeps its blank and gives " 1".
    EXPECT_EQ(RemoveZerosEsquerda("0 1"), " 1");
}

// Builds a 250-blank return line, writing each value at its 1-based start; {48, "3380"} fills
// indexes 47 to 50.
std::string Linha(std::initializer_list<std::pair<int, std::string>> campos) {
    std::string l(250, ' ');
    for (const auto& [ini, v] : campos)
        l.replace(static_cast<std::size_t>(ini - 1), v.size(), v);
    return l;
}

TEST(LeRetorno, CabecalhoPelasPosicoes) {
    const CabecalhoRetorno c = LeCabecalhoRetorno(Linha({{48, "3380"}, {56, "0000123456"}, {78, "COMPE"}}));
    EXPECT_EQ(c.layout, "COMPE");
    EXPECT_EQ(c.agencia, "3380");
    EXPECT_EQ(c.conta, "0000123456");
    // A line shorter than the field's position yields an empty layout rather than failing.
    EXPECT_EQ(LeCabecalhoRetorno("0").layout, "") << "a short line reads blanks";
}

TEST(LeRetorno, DetalheTrailerEBrancos) {
    // 47 nines at the start mark the trailer even when other characters follow.
    EXPECT_TRUE(LeDetalheRetorno(std::string(47, '9') + "123").ignorada) << "the trailer";
    EXPECT_TRUE(LeDetalheRetorno("").ignorada) << "a blank line";
    EXPECT_TRUE(LeDetalheRetorno("   ").ignorada);
    // The nines must be contiguous; an inner blank makes the line an ordinary detail.
    EXPECT_FALSE(LeDetalheRetorno("99 9").ignorada) << "nines only, after trimming";

    const DetalheRetorno d = LeDetalheRetorno(Linha({{1, "018341"}, {132, "0000000000042"}}));
    EXPECT_FALSE(d.ignorada);
    // The key is read at 132 with its leading zeros removed, "0000000000042" becoming "42".
    EXPECT_EQ(d.chave, "42");
    EXPECT_EQ(d.texto, "018341");
    // An all-zero key comes back empty.
    EXPECT_EQ(LeDetalheRetorno(Linha({{1, "018"}, {132, "0000000000000"}})).chave, "");
    EXPECT_EQ(LeDetalheRetorno(Linha({{1, "018"}, {54, "X"}})).texto, "018") << "the text ends at 53";
}

} // namespace
} // namespace zanto::settlement
