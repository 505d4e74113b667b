// Table tests of the amount-in-words routine: the joins with "e", the scale
// words, "de reais" after whole millions and the currency words.
#include "shell/U_Extenso.h"

#include "platform/core/error.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto::shell {
namespace {

struct Caso {
    // `valor` is only a label, printed when a row fails.
    const char* valor; // in cents, as text, so the table reads like the amounts
    std::int64_t centavos;
    const char* esperado;
};

// "e" joins a scale word to what follows only when the rest is below a hundred or a whole hundred:
// "mil e cem" but "mil cento e um". "de reais" follows only when nothing comes after the millions
// or billions.
const Caso kReais[] = {
    {"0,00", 0, "zero reais"},
    {"0,01", 1, "um centavo"},
    {"0,50", 50, "cinquenta centavos"},
    {"1,00", 100, "um real"},
    {"1,01", 101, "um real e um centavo"},
    {"2,00", 200, "dois reais"},
    {"14,00", 1400, "quatorze reais"},
    {"100,00", 10000, "cem reais"},
    {"101,00", 10100, "cento e um reais"},
    {"123,00", 12300, "cento e vinte e três reais"},
    {"1.000,00", 100000, "mil reais"},
    {"1.001,00", 100100, "mil e um reais"},
    {"1.020,00", 102000, "mil e vinte reais"},
    {"1.100,00", 110000, "mil e cem reais"},
    {"1.101,00", 110100, "mil cento e um reais"},
    {"2.026,00", 202600, "dois mil e vinte e seis reais"},
    {"200.000,00", 20000000, "duzentos mil reais"},
    {"1.000.000,00", 100000000, "um milhão de reais"},
    {"1.000.001,00", 100000100, "um milhão e um reais"},
    {"2.500.000,00", 250000000, "dois milhões e quinhentos mil reais"},
    {"1.000.000,50", 100000050, "um milhão de reais e cinquenta centavos"},
    {"1.234.567,89", 123456789,
     "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
    {"3.000.000.000,00", 300000000000, "três bilhões de reais"},
    {"999.999.999.999,99", 99999999999999,
     "novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e noventa e nove "
     "mil "
     "novecentos e noventa e nove reais e noventa e nove centavos"},
};

TEST(Extenso, WritesAmountsInReaisAndCentavos) {
    for (const auto& c : kReais)
        EXPECT_EQ(Extenso(Currency::FromCents(c.centavos)), c.esperado) << c.valor;
}

TEST(Extenso, RoundsToCentsHalfAwayFromZero) {
    // FromRaw takes four decimal places: 10050 is 1,0050 and rounds up to 1,01, while 10049 rounds
    // down to 1,00.
    EXPECT_EQ(Extenso(Currency::FromRaw(10050)), "um real e um centavo"); // 1,0050
    EXPECT_EQ(Extenso(Currency::FromRaw(10049)), "um real");
}

TEST(Extenso, BlankCurrencyWordsGiveTheWholeNumberAlone) {
    // Words made of a single blank drop the currency names entirely and leave only the number.
    PalavrasMoeda brancas{" ", " ", " ", " "};
    EXPECT_EQ(Extenso(Currency::FromCents(500), brancas), "cinco");
    EXPECT_EQ(Extenso(Currency::FromCents(202600), brancas), "dois mil e vinte e seis");
    EXPECT_EQ(ExtensoInteiro(31), "trinta e um");
    EXPECT_EQ(ExtensoInteiro(0), "zero");
}

TEST(Extenso, RefusesNegativeAndOversizedAmounts) {
    EXPECT_THROW(Extenso(Currency::FromCents(-1)), EConvertError);
    EXPECT_THROW(Extenso(Currency::FromCents(100000000000000)), EConvertError);
    EXPECT_THROW(ExtensoInteiro(-5), EConvertError);
}

} // namespace
} // namespace zanto::shell
