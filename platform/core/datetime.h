// Date-time values as day numbers.
//
// Watch out: a TDateTime counts days from 1899-12-30 (day 0), the time of day
// is the fraction. The database stores the same number, so Oracle-style date
// arithmetic (d + 1, d1 - d2, TRUNC(d)) works on it unchanged. A value of 0 is
// also what the slip model uses for "not set".
#pragma once

#include <compare>
#include <cstdint>

namespace zanto {

struct TDateTime {
    double value = 0.0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : value(days) {}

    constexpr auto operator<=>(const TDateTime&) const = default;
    constexpr TDateTime operator+(double days) const { return TDateTime(value + days); }
    constexpr TDateTime operator-(double days) const { return TDateTime(value - days); }
    constexpr double operator-(TDateTime other) const { return value - other.value; }
};

struct YMD {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const YMD&) const = default;
};

struct HMS {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Throws EConvertError for an impossible date (31/02, month 13, year 0 or above 9999).
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);

YMD DecodeDate(TDateTime dt);
HMS DecodeTime(TDateTime dt);

// Whole days only (time dropped), towards the earlier day.
TDateTime DateOf(TDateTime dt);
double TimeOf(TDateTime dt);
// 1 = Sunday ... 7 = Saturday, as the platform counts.
int DayOfWeek(TDateTime dt);

} // namespace zanto
