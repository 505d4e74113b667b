// Core values: calendar, money rounding, pictures, strict parsing, variants.
#include "platform/core/clock.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/core/variant.h"

#include <gtest/gtest.h>

using namespace zanto;

// Serial 0 is 30 Dec 1899. 1 Jan 1900 is serial 2, so no 29 Feb 1900 is counted.
TEST(DateTime, DayZeroAndKnownDays) {
    EXPECT_EQ(EncodeDate(1899, 12, 30).value, 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1).value, 2);
    EXPECT_EQ(EncodeDate(1997, 10, 7).value, 35710);
    EXPECT_EQ(EncodeDate(2000, 7, 3).value - EncodeDate(1997, 10, 7).value, 1000);
    EXPECT_EQ(DecodeDate(TDateTime(45000)), (YMD{2023, 3, 15}));
    // A Tuesday giving 3 means the week is numbered from Sunday as 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 15)), 3); // a Tuesday
}

TEST(DateTime, RoundTripsEveryDayOfAFewCenturies) {
    // A step of 37 days samples dates across the range. Every sampled serial must decode and
    // encode back to itself.
    for (int d = -36522; d < 2958465; d += 37) {
        YMD ymd = DecodeDate(TDateTime(d));
        ASSERT_EQ(EncodeDate(ymd.year, ymd.month, ymd.day).value, d);
    }
}

TEST(DateTime, TimeFractionAndMillisecondCarry) {
    // 999 ms checks that the milliseconds survive without carrying into the next second.
    TDateTime t = EncodeDateTime(2024, 2, 29, 23, 59, 59, 999);
    HMS hms = DecodeTime(t);
    EXPECT_EQ(hms.hour, 23);
    EXPECT_EQ(hms.minute, 59);
    EXPECT_EQ(hms.second, 59);
    EXPECT_EQ(hms.msec, 999);
    EXPECT_EQ(DateOf(t), EncodeDate(2024, 2, 29));
    // A fraction a hair short of midnight rounds to the next day, not to 24:00.
    TDateTime almost(EncodeDate(2024, 3, 1).value - 1e-10);
    EXPECT_EQ(DecodeDate(almost), (YMD{2024, 3, 1}));
    EXPECT_EQ(DecodeTime(almost).hour, 0);
}

TEST(DateTime, ImpossibleDatesAreRefused) {
    // Refused: 29 Feb of the non-leap 2023, month 13, and year 10000. The leap-day 2024 date is
    // accepted.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(10000, 1, 1), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
}

// Raw units are ten-thousandths, so 12.34 is 123400. 1.00005 rounds away from zero to 10001, and
// -1.00005 to -10001. RoundToCents turns 1234550 (123.4550) into 12346 cents and 1234549 into
// 12345. 100000000.0 gives 10^10 cents, which needs the 64-bit literal.
TEST(Currency, RoundsHalfAwayFromZero) {
    EXPECT_EQ(Currency::FromDouble(1.00005).raw(), 10001);
    EXPECT_EQ(Currency::FromDouble(-1.00005).raw(), -10001);
    EXPECT_EQ(Currency::FromDouble(12.34).raw(), 123400);
    EXPECT_EQ(Currency::FromRaw(1234550).RoundToCents(), 12346);
    EXPECT_EQ(Currency::FromRaw(-1234550).RoundToCents(), -12346);
    EXPECT_EQ(Currency::FromRaw(1234549).RoundToCents(), 12345);
    EXPECT_EQ(Currency::FromDouble(100000000.0).RoundToCents(), 10000000000LL);
}

struct FloatCase {
    const char* name;
    const char* picture;
    double value;
    const char* expected;
};

// Each FloatCase runs as its own test, named by its name field through the lambda closing the
// instantiation.
class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, Formats) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatFloat(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

// Output groups with "." and uses "," as the decimal mark. 2.675 and 0.125 round up on their
// decimal form, -0.001 prints with no minus, and 999.995 carries through the groups. ";" separates
// the positive, negative and zero sections. "#" drops zero digits, even the whole part, and an
// empty picture falls back to the general format.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatTest,
    ::testing::Values(FloatCase{"grouped", "#,##0.00", 1234567.891, "1.234.567,89"},
                      FloatCase{"grouped_small", "#,##0.00", 0.5, "0,50"},
                      FloatCase{"grouped_zero", "#,##0.00", 0, "0,00"},
                      FloatCase{"grouped_negative", "#,##0.00", -1234.5, "-1.234,50"},
                      FloatCase{"half_up_on_decimal_form", "#,##0.00", 2.675, "2,68"},
                      FloatCase{"half_up_125", "0.00", 0.125, "0,13"},
                      FloatCase{"rounds_to_zero_no_sign", "0.00", -0.001, "0,00"},
                      FloatCase{"zero_padded", "00000", 42, "00042"},
                      FloatCase{"zero_padded_longer", "00000", 1234567, "1234567"},
                      FloatCase{"fifteen_zeros", "000000000000000", 123456, "000000000123456"},
                      FloatCase{"optional_digits", "#.##", 3.1, "3,1"},
                      FloatCase{"optional_digits_fraction", "#.##", 0.5, ",5"},
                      FloatCase{"optional_digits_zero", "#.##", 0, ""},
                      FloatCase{"optional_digits_whole", "#.##", 7, "7"},
                      FloatCase{"neg_section", "#,0.00;-#,0.00", -1500.25, "-1.500,25"},
                      FloatCase{"neg_section_positive", "#,0.00;-#,0.00", 1500.25, "1.500,25"},
                      FloatCase{"paren_negative", "#,##0.00;(#,##0.00)", -3, "(3,00)"},
                      FloatCase{"zero_section", "0.00;-0.00;\"zero\"", 0, "zero"},
                      FloatCase{"literal_prefix", "\"R$ \"#,##0.00", 10, "R$ 10,00"},
                      FloatCase{"value_cents", "0000000000", 1234, "0000001234"},
                      FloatCase{"huge", "#,##0", 1e12, "1.000.000.000.000"},
                      FloatCase{"rounding_carries_into_groups", "#,##0.00", 999.995, "1.000,00"},
                      FloatCase{"half_away_negative", "0", -0.5, "-1"},
                      FloatCase{"optional_decimal_kept_when_needed", "0.0#", 1.25, "1,25"},
                      FloatCase{"optional_decimal_dropped", "0.0#", 1.2, "1,2"},
                      FloatCase{"no_picture_is_general_format", "", 12.5, "12,5"}),
    [](const auto& p) { return p.param.name; });

// "mm" right after "hh" means minutes. "zzz" pads the milliseconds to three digits. "mmmm" gives
// the month's Portuguese name.
TEST(FormatDateTime, Pictures) {
    TDateTime t = EncodeDateTime(2026, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", t), "05/03/2026");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", t), "05/03/2026 07:08:09");
    EXPECT_EQ(FormatDateTime("d/m/yy", t), "5/3/26");
    EXPECT_EQ(FormatDateTime("hh:mm", t), "07:08"); // m right after h is minutes
    EXPECT_EQ(FormatDateTime("yyyymmdd", t), "20260305");
    EXPECT_EQ(FormatDateTime("zzz", t), "045");
    EXPECT_EQ(FormatDateTime("dd 'de' mmmm", t), "05 de março");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(DateTimeToStr(t), "05/03/2026 07:08:09");
}

TEST(Parse, NumbersStrictly) {
    // "." groups thousands and "," marks decimals. "12.34" fails because a group after "." needs
    // three digits. Blanks around the number are allowed; trailing junk is not.
    EXPECT_EQ(TryStrToFloat("1.234,56"), 1234.56);
    EXPECT_EQ(TryStrToFloat(" -12,5 "), -12.5);
    EXPECT_EQ(TryStrToFloat("1234"), 1234.0);
    EXPECT_EQ(TryStrToFloat("1,5E3"), 1500.0);
    EXPECT_FALSE(TryStrToFloat("12.34")); // a point is a thousands separator, wrongly grouped
    EXPECT_FALSE(TryStrToFloat("1.23.456"));
    EXPECT_FALSE(TryStrToFloat("abc"));
    EXPECT_FALSE(TryStrToFloat(""));
    EXPECT_FALSE(TryStrToFloat("12,5x"));
    EXPECT_EQ(TryStrToInt("-42"), -42);
    EXPECT_FALSE(TryStrToInt("4,2"));
    // An integer that overflows is refused rather than clamped.
    EXPECT_FALSE(TryStrToInt("99999999999999999999"));
    EXPECT_THROW(StrToFloat("x"), EConvertError);
}

TEST(Parse, DatesStrictly) {
    // The two-digit year 24 becomes 2024, and seconds are optional. ISO dates, hour 25 and
    // trailing text are refused, and StrToDateTime throws where TryStrToDateTime gives nothing.
    EXPECT_EQ(TryStrToDateTime("15/03/2024"), EncodeDate(2024, 3, 15));
    EXPECT_EQ(TryStrToDateTime("1/3/24"), EncodeDate(2024, 3, 1));
    EXPECT_EQ(TryStrToDateTime("15/03/2024 10:30:15"), EncodeDateTime(2024, 3, 15, 10, 30, 15));
    EXPECT_EQ(TryStrToDateTime("15/03/2024 10:30"), EncodeDateTime(2024, 3, 15, 10, 30, 0));
    EXPECT_FALSE(TryStrToDateTime("31/02/2024"));
    EXPECT_FALSE(TryStrToDateTime("29/02/2023"));
    EXPECT_FALSE(TryStrToDateTime("2024-03-15"));
    EXPECT_FALSE(TryStrToDateTime("15/03/2024 25:00"));
    EXPECT_FALSE(TryStrToDateTime("15/03/2024x"));
    EXPECT_THROW(StrToDateTime("31/02/2024"), EConvertError);
}

TEST(Variant, KindsAndText) {
    // Text uses the decimal comma. A date-only value prints without a time, and -0.0 prints as
    // "0".
    EXPECT_TRUE(Variant().isNull());
    EXPECT_EQ(Variant(3).type(), VarType::Integer);
    EXPECT_EQ(Variant(std::int64_t{3}).type(), VarType::Int64);
    EXPECT_EQ(Variant(true).type(), VarType::Boolean);
    EXPECT_EQ(Variant(1.5).toString(), "1,5");
    EXPECT_EQ(Variant(EncodeDate(2024, 1, 2)).toString(), "02/01/2024");
    EXPECT_EQ(Variant(EncodeDateTime(2024, 1, 2, 3, 4, 5)).toString(), "02/01/2024 03:04:05");
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(Variant(-0.0).toString(), "0");
    EXPECT_EQ(Variant("1,5").toDouble(), 1.5);
    EXPECT_THROW(Variant("abc").toDouble(), EConvertError);
}

TEST(Variant, ComparesWithNumbersAndTexts) {
    // Numbers compare across int and double, and numeric text equals its number. Empty text equals
    // no number, null equals only null, and text compares case-sensitively.
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant("1") == Variant(1));
    EXPECT_FALSE(Variant("") == Variant(0)); // an empty setting equals no number
    EXPECT_FALSE(Variant("") == Variant(1));
    EXPECT_FALSE(Variant() == Variant(0));
    EXPECT_TRUE(Variant() == Variant());
    EXPECT_TRUE(Variant("S") == Variant("S"));
    EXPECT_FALSE(Variant("S") == Variant("s"));
    EXPECT_TRUE(Variant::Empty() == Variant(""));
}

TEST(Text, CaseFoldingIsLatinAwareAndLocaleFree) {
    // Case folding covers accented Latin letters without the locale. Utf8Length counts code
    // points: "ação" is 4 although it is 6 bytes.
    EXPECT_EQ(UpperCase("joão ação"), "JOÃO AÇÃO");
    EXPECT_EQ(LowerCase("ÁGUA"), "água");
    EXPECT_TRUE(SameText("Data_Base", "data_base"));
    EXPECT_EQ(Utf8Length("ação"), 4u);
    EXPECT_EQ(ReplaceAll("a::b::c", "::", ":"), "a:b:c");
}

TEST(Text, Utf8SequenceLengthAcceptsOnlyWellFormedSequences) {
    struct Caso {
        const char* nome;
        std::string texto;
        std::size_t esperado;
    };
    // Any ill-formed sequence gives 0: a lone continuation byte, a cut sequence, overlong forms, a
    // surrogate, a code point above the maximum, or a bad continuation byte.
    const Caso casos[] = {
        {"ascii", "a", 1},
        {"two_bytes", "\xC3\xA7", 2},          // ç
        {"three_bytes", "\xE2\x82\xAC", 3},    // €
        {"four_bytes", "\xF0\x9F\x98\x80", 4}, // emoji
        {"latin1_byte", "\xBA", 0},
        {"cut_sequence", "\xE2\x82", 0},
        {"overlong_slash", "\xC0\xAF", 0},
        {"overlong_three", "\xE0\x80\xAF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"above_max", "\xF4\x90\x80\x80", 0},
        {"bad_continuation", "\xE2\x28\xA1", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Utf8SequenceLength(c.texto, 0), c.esperado) << c.nome;
    // The second argument is a byte offset; offset 1 starts the two-byte "ç".
    EXPECT_EQ(Utf8SequenceLength("a\xC3\xA7", 1), 2u);
}

TEST(Clock, IsInjectable) {
    // Passing nullptr restores the real clock. The inequality holds as long as the real time is
    // not exactly 2030-01-01.
    SetServerClock([] { return EncodeDate(2030, 1, 1); });
    EXPECT_EQ(ServerNow(), EncodeDate(2030, 1, 1));
    SetServerClock(nullptr);
    EXPECT_NE(ServerNow(), EncodeDate(2030, 1, 1));
}

// Received text shown in a message: control characters never reach the
// terminal raw.
TEST(Text, TextoLegivelEscapesControlCharacters) {
    // Escapes are \xHH in upper case for C0 controls, DEL, C1 code points (U+0085 becomes \x85)
    // and stray bytes. Printable non-ASCII text such as "Ç" and the no-break space passes through
    // unchanged.
    const struct {
        std::string entrada, saida;
    } casos[] = {
        {"plain ASCII 123", "plain ASCII 123"},
        {std::string("a\x1b[2Jb", 6), "a\\x1B[2Jb"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there", "tab\\x09here"},
        {"del\x7f", "del\\x7F"},
        {"c1 \xc2\x85 nel", "c1 \\x85 nel"},
        {"AÇÃO nbsp\xc2\xa0", "AÇÃO nbsp\xc2\xa0"},
        {"stray \xc7 byte", "stray \\xC7 byte"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoLegivel(c.entrada), c.saida) << c.saida;
}

TEST(Errors, OracleText) {
    // The Oracle code is zero-padded to five digits in what().
    EDatabaseError e(942, "table or view does not exist");
    EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
    EXPECT_EQ(e.oraCode(), 942);
}

TEST(Text, SameTextFoldsLatinLettersInPlace) {
    // Accented letters fold to their own capitals, but "ç" never matches "C". Length and
    // punctuation must match exactly.
    EXPECT_TRUE(SameText("codigo_empresa", "CODIGO_EMPRESA"));
    EXPECT_TRUE(SameText("descrição", "DESCRIÇÃO"));
    EXPECT_FALSE(SameText("descricao", "DESCRIÇÃO"));
    EXPECT_FALSE(SameText("AB", "ABC"));
    EXPECT_FALSE(SameText("a_b", "a-b"));
}

// The innermost responder answers while it lives, and the outer one takes over once it goes. With
// no responder, an Information message returns Ok and writes its text to stderr.
TEST(Dialogs, ScopedRespondersNestAndRestore) {
    std::vector<std::string> seen;
    {
        ScopedMessageResponder outer([&](const MessageRequest& r) {
            seen.push_back("outer:" + r.text);
            return ModalResult::No;
        });
        {
            ScopedMessageResponder inner([&](const MessageRequest& r) {
                seen.push_back("inner:" + r.caption);
                return ModalResult::Yes;
            });
            EXPECT_EQ(ShowMessage(MsgDlgType::Confirmation, "C", "T", mbYesNo), ModalResult::Yes);
        }
        EXPECT_EQ(ShowMessage(MsgDlgType::Warning, "C", "T"), ModalResult::No);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"inner:C", "outer:T"}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessage(MsgDlgType::Information, "Aviso", "texto"), ModalResult::Ok);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("texto"), std::string::npos);
}
