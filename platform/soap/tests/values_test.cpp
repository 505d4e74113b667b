// The decimal and date-time holders: what text they take and how they write it.
#include "platform/soap/remotable.h"

#include <gtest/gtest.h>

#include <vector>

namespace zanto::soap {
namespace {

// Expected text for one input; a null out means the constructor must throw std::invalid_argument.
struct TextCase {
    const char* in;
    const char* out; // null: refused
};

// The canonical form drops a plus sign, leading integer zeros, trailing fraction zeros and a bare
// point, and adds a 0 before a leading point, so "007.0100" gives "7.01" and "-0.0" gives "0".
// Digits beyond double precision survive. Exponents, commas, surrounding spaces, NaN, a lone point
// and a second sign are refused.
TEST(TXSDecimalTest, TakesDecimalTextAndWritesItCanonically) {
    const TextCase cases[] = {
        {"0", "0"},       {"12.50", "12.5"},    {"-0.0", "0"},
        {"+7", "7"},      {"007.0100", "7.01"}, {".5", "0.5"},
        {"5.", "5"},      {"-1.25", "-1.25"},   {"123456789012345678901234.5", "123456789012345678901234.5"},
        {"", nullptr},    {"1e3", nullptr},     {"1,5", nullptr},
        {" 1", nullptr},  {".", nullptr},       {"--1", nullptr},
        {"NaN", nullptr}, {"1.2.3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        if (c.out) {
            EXPECT_EQ(TXSDecimal(c.in).DecimalString(), c.out);
        } else {
            EXPECT_THROW(TXSDecimal{c.in}, std::invalid_argument);
        }
    }
    // A default-constructed decimal holds "0".
    EXPECT_EQ(TXSDecimal().DecimalString(), "0");
}

// Text writes back with its fraction digits and offset as read, "Z" included, and 24:00:00 is kept
// as it stands. Years may run past four digits or be negative, up to int's magnitude. Refused: a
// leading-zero year of more than four digits, year zero, a leap day in a common year, a date
// alone, a space for T, a trailing point, an offset of fifteen hours, and an offset without a
// colon.
TEST(TXSDateTimeTest, TakesDateTimeTextAndWritesItBack) {
    const TextCase cases[] = {
        {"2026-12-16T10:30:00", "2026-12-16T10:30:00"},
        {"2026-12-16T10:30:00.125", "2026-12-16T10:30:00.125"},
        {"2026-12-16T10:30:00Z", "2026-12-16T10:30:00Z"},
        {"2026-12-16T10:30:00-03:00", "2026-12-16T10:30:00-03:00"},
        {"2026-12-16T10:30:00.5+05:30", "2026-12-16T10:30:00.5+05:30"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"2024-02-29T00:00:00", "2024-02-29T00:00:00"},
        {"2026-12-16T24:00:00", "2026-12-16T24:00:00"},
        {"12026-01-01T00:00:00", "12026-01-01T00:00:00"},
        {"-0044-03-15T12:00:00", "-0044-03-15T12:00:00"},
        // The year goes up to int's magnitude and no further.
        {"2147483647-12-31T00:00:00", "2147483647-12-31T00:00:00"},
        {"-2147483647-12-31T00:00:00", "-2147483647-12-31T00:00:00"},
        {"2147483648-01-01T00:00:00", nullptr},
        {"-2147483648-01-01T00:00:00", nullptr},
        {"99999999999-01-01T00:00:00", nullptr},
        {"2023-02-29T00:00:00", nullptr},
        {"2026-13-01T00:00:00", nullptr},
        {"2026-12-16", nullptr},
        {"2026-12-16 10:30:00", nullptr},
        {"2026-12-16T10:60:00", nullptr},
        {"2026-12-16T24:00:01", nullptr},
        {"2026-12-16T10:30:00.", nullptr},
        {"2026-12-16T10:30:00+15:00", nullptr},
        {"2026-12-16T10:30:00-0300", nullptr},
        {"0000-01-01T00:00:00", nullptr},
        {"02026-01-01T00:00:00", nullptr},
        {"16/12/2026 10:30", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        if (c.out) {
            EXPECT_EQ(TXSDateTime(c.in).NativeToXS(), c.out);
        } else {
            EXPECT_THROW(TXSDateTime{c.in}, std::invalid_argument);
        }
    }
    // The fraction stays as digit text, "25", and an offset of -03:00 reads as -180 minutes.
    TXSDateTime t("2026-12-16T10:30:05.25-03:00");
    EXPECT_EQ(t.Year() * 10000 + t.Month() * 100 + t.Day(), 20261216);
    EXPECT_EQ(t.Hour() * 10000 + t.Minute() * 100 + t.Second(), 103005);
    EXPECT_EQ(t.FractionDigits(), "25");
    EXPECT_EQ(t.OffsetMinutes(), -180);
}

// The objects are deleted in the reverse of creation order, so the hook must see t before d.
// Clearing the hook before the check keeps later tests from calling into this test's vector after
// it has gone.
TEST(TRemotableTest, TheHookSeesEveryDestroyedObject) {
    std::vector<const TRemotable*> seen;
    TRemotable::SetDestroyHook([&](const TRemotable* o) { seen.push_back(o); });
    auto* d = new TXSDecimal("1");
    auto* t = new TXSDateTime();
    const std::vector<const TRemotable*> expected{t, d};
    delete t;
    delete d;
    TRemotable::SetDestroyHook(nullptr);
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace zanto::soap
