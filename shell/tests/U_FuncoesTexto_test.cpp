// Table tests of the text, date and check-digit routines.
#include "shell/U_FuncoesTexto.h"

#include "platform/core/datetime.h"
#include "platform/core/error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zanto::shell {
namespace {

// ---- trimming and filling ---------------------------------------------------

TEST(FuncoesTexto, TrimsBlanksOnlyNotTabsOrLineBreaks) {
    // Trims on the left, the right and both sides; an input that is all blanks, or empty, comes
    // back as the empty string.
    EXPECT_EQ(AparaEspacosEsquerda("    abc"), "abc");
    EXPECT_EQ(AparaEspacosEsquerda("  a b  "), "a b  ");
    EXPECT_EQ(AparaEspacosDireita("  a b  "), "  a b");
    EXPECT_EQ(AparaEspacos("  a b  "), "a b");
    EXPECT_EQ(AparaEspacos("     "), "");
    EXPECT_EQ(AparaEspacos(""), "");
    // Tab and line feed do not count as blanks, so only the final space goes, and the accented
    // letters pass through whole.
    EXPECT_EQ(AparaEspacos("\tção\n "), "\tção\n");
}

TEST(FuncoesTexto, RepeatsNothingForCountZeroOrLess) {
    // The character is passed as a UTF-32 code point. The result equals the three-letter text
    // "ççç", so each repeat writes the full character and not a single byte.
    EXPECT_EQ(ReplicaCaractere(U'0', 5), "00000");
    EXPECT_EQ(ReplicaCaractere(U'ç', 3), "ççç");
    // Zero and negative counts both give the empty string rather than an error. The same rule
    // holds for ReplicaTexto and Espacos below.
    EXPECT_EQ(ReplicaCaractere(U'x', 0), "");
    EXPECT_EQ(ReplicaCaractere(U'x', -2), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", -1), "");
    EXPECT_EQ(Espacos(4), "    ");
    EXPECT_EQ(Espacos(0), "");
    EXPECT_EQ(Espacos(-3), "");
}

TEST(FuncoesTexto, CompletaZerosEsquerdaCountsTheTextAsGiven) {
    // Pads on the left up to the width. Text already as long or longer (six digits, width 4) comes
    // back unchanged and is never cut.
    EXPECT_EQ(CompletaZerosEsquerda("123", 6), "000123");
    EXPECT_EQ(CompletaZerosEsquerda("123456", 4), "123456");
    // Empty text is padded to the full width.
    EXPECT_EQ(CompletaZerosEsquerda("", 3), "000");
    // The blanks count towards the width but are dropped from the result.
    EXPECT_EQ(CompletaZerosEsquerda(" 12 ", 6), "0012");
    // Characters, not bytes.
    EXPECT_EQ(CompletaZerosEsquerda("ção", 5), "00ção");
}

// ApagaTrecho counts positions from 1, so start 1 removes the 'a'.
TEST(FuncoesTexto, ApagaTrecho) {
    struct Row {
        const char* name;
        int start, count;
        const char* expected;
    };
    // Start 0, a zero or negative count, or a start past the end all leave the text intact. A
    // count that runs past the end deletes the whole tail from start.
    const Row rows[] = {
        {"middle", 3, 2, "abef"},
        {"first", 1, 1, "bcdef"},
        {"last", 6, 1, "abcde"},
        {"past the end", 7, 1, "abcdef"},
        {"start zero", 0, 2, "abcdef"},
        {"count zero", 2, 0, "abcdef"},
        {"count negative", 2, -1, "abcdef"},
        {"count past the end keeps the head", 5, 10, "abcd"},
    };
    // The row name is streamed into each failure because a single test body covers every row.
    for (const Row& r : rows)
        EXPECT_EQ(ApagaTrecho("abcdef", r.start, r.count), r.expected) << r.name;
    // Positions count characters, not bytes. Starting at character 2, two characters remove "çã"
    // whole and leave "aoé".
    EXPECT_EQ(ApagaTrecho("açãoé", 2, 2), "aoé");
}

// ---- months -------------------------------------------------------------------

struct SomaMesesRow {
    // The name also becomes the generated test name through the lambda at instantiation, so it
    // must be unique and made only of letters, digits and underscores.
    const char* name;
    YMD from;
    int months;
    YMD expected;
};

// Lets gtest show just the case name in failure output instead of a byte dump of the struct.
void PrintTo(const SomaMesesRow& r, std::ostream* os) { *os << r.name; }

class SomaMesesTest : public testing::TestWithParam<SomaMesesRow> {};

// Each row encodes its start date, adds the months and decodes the result back to a YMD for
// comparison.
TEST_P(SomaMesesTest, ClampsToTheFixedMonthTable) {
    const SomaMesesRow& r = GetParam();
    TDateTime from = EncodeDate(r.from.year, r.from.month, r.from.day);
    EXPECT_EQ(DecodeDate(SomaMeses(r.months, from)), r.expected);
}

// The day is clamped to a table where February has 28 days even in 2024. So Jan 31 + 1 gives Feb
// 28, Feb 29 + 0 also gives Feb 28, and a negative count leaves the month unchanged but still
// clamps. Thirteen months from December 2023 carries into January 2025.
INSTANTIATE_TEST_SUITE_P(
    Rows, SomaMesesTest,
    testing::Values(SomaMesesRow{"Jan31PlusOneGivesFeb28InLeapYear", {2024, 1, 31}, 1, {2024, 2, 28}},
                    SomaMesesRow{"ZeroMonthsStillClampsFeb29", {2024, 2, 29}, 0, {2024, 2, 28}},
                    SomaMesesRow{"ThirteenMonthsCrossesTheYear", {2023, 12, 15}, 13, {2025, 1, 15}},
                    SomaMesesRow{"NegativeLeavesTheMonth", {2024, 5, 10}, -1, {2024, 5, 10}},
                    SomaMesesRow{"NegativeStillClamps", {2024, 2, 29}, -3, {2024, 2, 28}},
                    SomaMesesRow{"Jan31PlusThreeGivesApr30", {2023, 1, 31}, 3, {2023, 4, 30}},
                    SomaMesesRow{"Dec31PlusTwelve", {2023, 12, 31}, 12, {2024, 12, 31}},
                    SomaMesesRow{"Nov30PlusOneToDecember", {2023, 11, 30}, 1, {2023, 12, 30}},
                    SomaMesesRow{"TwentyFourMonths", {2022, 8, 31}, 24, {2024, 8, 31}}),
    [](const testing::TestParamInfo<SomaMesesRow>& row) { return std::string(row.param.name); });

// The 15:30 time part is dropped: the result equals the bare date of April 10.
TEST(FuncoesTexto, SomaMesesDropsTheTime) {
    TDateTime from = EncodeDateTime(2024, 3, 10, 15, 30, 0);
    EXPECT_EQ(SomaMeses(1, from), EncodeDate(2024, 4, 10));
}

TEST(FuncoesTexto, SomaMesesBeyondYear9999RaisesTheDateError) {
    // Eleven months from January 9999 still lands on Dec 31. Twelve would need year 10000 and
    // throws EConvertError, and so does a count at the int maximum.
    EXPECT_EQ(DecodeDate(SomaMeses(11, EncodeDate(9999, 1, 31))), (YMD{9999, 12, 31}));
    EXPECT_THROW(SomaMeses(12, EncodeDate(9999, 1, 31)), EConvertError);
    EXPECT_THROW(SomaMeses(2147483647, EncodeDate(2024, 1, 1)), EConvertError);
}

// ---- numbers --------------------------------------------------------------------

TEST(FuncoesTexto, NumeroZeros15) {
    // NumeroZeros15 keeps only the digits, drops leading zeros and pads to fifteen. "R$ 1.234,56"
    // becomes 123456 with nine zeros in front, and no digits or only zeros give fifteen zeros.
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"amount with currency sign", "R$ 1.234,56", "000000000123456"},
        {"empty", "", "000000000000000"},
        {"no digits", "abc-/", "000000000000000"},
        {"only zeros", "0000", "000000000000000"},
        {"leading zeros dropped", "00012", "000000000000012"},
        {"exactly fifteen", "123456789012345", "123456789012345"},
        // Longer numbers keep every digit, also beyond a double's precision.
        {"twenty digits", "12345678901234567891", "12345678901234567891"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(NumeroZeros15(r.text), r.expected) << r.name;
}

TEST(FuncoesTexto, TruncaDecimaisRoundsHalfToEvenInExtendedPrecision) {
    struct Row {
        const char* name;
        int decimals;
        double value, expected;
    };
    // Rounding is half to even: 0.125 becomes 0.12 and 0.375 becomes 0.38 because the kept last
    // digit must be even. Negative values mirror this.
    const Row rows[] = {
        {"0.125 exact half down to even", 2, 0.125, 0.12},
        {"0.375 exact half up to even", 2, 0.375, 0.38},
        {"2.349 rounds, does not truncate", 2, 2.349, 2.35},
        {"2.5 to 2", 0, 2.5, 2.0},
        {"3.5 to 4", 0, 3.5, 4.0},
        {"-2.5 to -2", 0, -2.5, -2.0},
        {"-0.375", 2, -0.375, -0.38},
        // The double nearest 0.015 lies below it; in double arithmetic the
        // product would round to 1.5 and give 0.02.
        {"0.015 below the half", 2, 0.015, 0.01},
        {"0.025 above the half", 2, 0.025, 0.03},
        {"0.075 below the half", 2, 0.075, 0.07},
        {"many decimals", 6, 1.23456789, 1.234568},
        {"integral unchanged", 4, 1234.0, 1234.0},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(TruncaDecimais(r.decimals, r.value), r.expected) << r.name;
    // 255 decimals is accepted; 256 and -1 both raise Exception.
    EXPECT_DOUBLE_EQ(TruncaDecimais(255, 0.1), 0.1);
    EXPECT_THROW(TruncaDecimais(256, 1.0), Exception);
    EXPECT_THROW(TruncaDecimais(-1, 1.0), Exception);
}

// ---- barcode and typed line ---------------------------------------------------------

// A real slip of bank 001: barcode and its typed line.
constexpr const char* kBarcode = "00193373700000001000500940144816060680935031";
constexpr const char* kTypedLine = "00190500954014481606906809350314337370000000100";

// Position is 1-based, so position 5 writes text[4]. The text is taken by value, so the constants
// stay untouched.
std::string WithDigit(std::string text, int position, char digit) {
    text[position - 1] = digit;
    return text;
}

// Every digit other than the '3' at position 5 is refused, so that position is checked against the
// rest. Changing position 44 or 1 is refused too.
TEST(FuncoesTexto, ValidaCodigoBarrasChecksPosition5) {
    EXPECT_TRUE(ValidaCodigoBarras(kBarcode));
    for (char d = '0'; d <= '9'; ++d) {
        if (d != '3') {
            EXPECT_FALSE(ValidaCodigoBarras(WithDigit(kBarcode, 5, d))) << d;
        }
    }
    // A wrong digit elsewhere is caught by the sum.
    EXPECT_FALSE(ValidaCodigoBarras(WithDigit(kBarcode, 44, '2')));
    EXPECT_FALSE(ValidaCodigoBarras(WithDigit(kBarcode, 1, '1')));
}

// Each row has 1 at position 5 and passes, and writing 0 there fails. So a sum leaving remainder
// 0, 1 or 10 must give 1 there.
TEST(FuncoesTexto, ValidaCodigoBarrasExpects1ForRemainders0And1And10) {
    struct Row {
        const char* name;
        const char* barcode;
    };
    // Same slip with the last digits changed so that the sum leaves each remainder.
    const Row rows[] = {
        {"remainder 0", "00191373700000001000500940144816060680935007"},
        {"remainder 1", "00191373700000001000500940144816060680935002"},
        {"remainder 10", "00191373700000001000500940144816060680935001"},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(ValidaCodigoBarras(r.barcode)) << r.name;
        EXPECT_FALSE(ValidaCodigoBarras(WithDigit(r.barcode, 5, '0'))) << r.name;
    }
}

// Changing position 33 or 47 leaves the line valid. Changing 10, 21 or 32, or the digit at 15
// inside the second field, makes it invalid.
TEST(FuncoesTexto, ValidaLinhaDigitavelChecksTheThreeFieldDigits) {
    EXPECT_TRUE(ValidaLinhaDigitavel(kTypedLine));
    // The general check digit is not examined.
    EXPECT_TRUE(ValidaLinhaDigitavel(WithDigit(kTypedLine, 33, '7')));
    EXPECT_TRUE(ValidaLinhaDigitavel(WithDigit(kTypedLine, 47, '9')));
    EXPECT_FALSE(ValidaLinhaDigitavel(WithDigit(kTypedLine, 10, '6')));
    EXPECT_FALSE(ValidaLinhaDigitavel(WithDigit(kTypedLine, 21, '8')));
    EXPECT_FALSE(ValidaLinhaDigitavel(WithDigit(kTypedLine, 32, '5')));
    EXPECT_FALSE(ValidaLinhaDigitavel(WithDigit(kTypedLine, 15, '0')));
}

TEST(FuncoesTexto, ValidatorsRaiseTheConversionErrorNamingTheCharacter) {
    // Passes only if fn throws EConvertError with the offending character somewhere in its
    // message. A normal return records a failure.
    auto expectNames = [](auto fn, const std::string& text, const std::string& shown) {
        try {
            fn(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(shown), std::string::npos) << e.what();
        }
    };
    expectNames(ValidaCodigoBarras, WithDigit(kBarcode, 20, 'X'), "X");
    expectNames(ValidaCodigoBarras, WithDigit(kBarcode, 5, '.'), ".");
    expectNames(ValidaLinhaDigitavel, WithDigit(kTypedLine, 40, 'A'), "A");
    // Past the three fields too: every character is read.
    expectNames(ValidaLinhaDigitavel, WithDigit(kTypedLine, 47, '-'), "-");
    // DigitoAgenciaConta also raises on any non-digit, whether a hyphen or a non-ASCII letter.
    expectNames(DigitoAgenciaConta, std::string("12-4"), "-");
    expectNames(DigitoAgenciaConta, std::string("1ç"), "ç");
}

TEST(FuncoesTexto, ValidatorsRefuseAWrongLength) {
    // A barcode of 43 or 45 characters, or a typed line of 46 or none, returns false instead of
    // raising.
    EXPECT_FALSE(ValidaCodigoBarras(std::string(kBarcode).substr(0, 43)));
    EXPECT_FALSE(ValidaCodigoBarras(std::string(kBarcode) + "1"));
    EXPECT_FALSE(ValidaLinhaDigitavel(std::string(kTypedLine).substr(1)));
    EXPECT_FALSE(ValidaLinhaDigitavel(""));
}

// ---- agency, account and modulo digits ------------------------------------------------

TEST(FuncoesTexto, DigitoAgenciaConta) {
    struct Row {
        const char* name;
        const char* number;
        const char* expected;
    };
    // The number is padded to seven digits (1234 as 0001234). The rows fit digit = 11 - remainder
    // with 10 and 11 written as 0: remainder 8 gives 3, 2 gives 9, and 1 and 0 both give 0.
    const Row rows[] = {
        {"1234 as 0001234: sum 30, remainder 8", "1234", "3"},
        {"remainder 0 gives 0 (0011000, sum 11)", "11000", "0"},
        {"remainder 1 gives 0 (sum 12)", "6", "0"},
        {"remainder 2 gives 9 (sum 2)", "1", "9"},
        {"seven digits", "1234567", "4"},
        {"empty is all zeros", "", "0"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DigitoAgenciaConta(r.number), r.expected) << r.name;
}

TEST(FuncoesTexto, DigitoModulo) {
    struct Row {
        const char* name;
        const char* digits;
        int modulus;
        int expected;
    };
    // Non-digits are skipped, so the masked rows match the plain ones. Moduli other than 10 and
    // 11, including 0, give 0 rather than failing, and empty or all-zero input gives 0.
    const Row rows[] = {
        {"modulus 10", "261533", 10, 4},
        {"modulus 10 skips non-digits", "26.153-3", 10, 4},
        {"modulus 11", "261533", 11, 9},
        {"modulus 11 skips non-digits", "2.6153-3", 11, 9},
        {"modulus 11 weights wrap after 9", "1000000000", 11, 8},
        {"modulus 11 remainder 1 gives 0", "6", 11, 0},
        {"modulus 10 product digits added", "9", 10, 1},
        {"all zeros", "000", 10, 0},
        {"empty", "", 11, 0},
        {"other modulus", "261533", 9, 0},
        {"modulus zero", "261533", 0, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DigitoModulo(r.digits, r.modulus), r.expected) << r.name;
}

} // namespace
} // namespace zanto::shell

namespace zanto::shell {
namespace {

TEST(FuncoesTexto, TaxpayerNumbersOfTheFavouredParty) {
    struct Row {
        const char* numero;
        bool cpf;
        bool cnpj;
    } rows[] = {
        {"52998224725", true, false},
        {"529.982.247-25", true, false},  // masked
        {"529.982.247-24", false, false}, // second digit wrong
        {"529.982.247-15", false, false}, // first digit wrong
        {"111.444.777-35", true, false},
        {"11144477735 ", true, false},    // a trailing blank
        {"111.111.111-11", false, false}, // one digit repeated: digits check, refused
        {"00000000000", false, false},
        {"5299822472", false, false},    // ten digits
        {"529982247250", false, false},  // twelve
        {"529x982247-25", false, false}, // not a mask character
        {"", false, false},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.444.777/0001-61", false, true},
        {"11.222.333/0001-82", false, false},
        {"11.222.333/0001-71", false, false},
        {"11.111.111/1111-11", false, false},
        {"00.000.000/0000-00", false, false},
    };
    // Both validators see every row, so a valid CPF must be refused by ValidaCNPJ and a valid CNPJ
    // by ValidaCPF. Dots, hyphen and slash are accepted as mask, and a trailing blank is
    // tolerated. Another character, a wrong digit count or one repeated digit is refused.
    for (const Row& r : rows) {
        EXPECT_EQ(ValidaCPF(r.numero), r.cpf) << r.numero;
        EXPECT_EQ(ValidaCNPJ(r.numero), r.cnpj) << r.numero;
    }
}

} // namespace
} // namespace zanto::shell
