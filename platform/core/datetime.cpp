// Day-number calendar arithmetic (proleptic Gregorian, day 0 = 1899-12-30).
#include "platform/core/datetime.h"

#include "platform/core/error.h"

#include <cmath>
#include <string>

namespace zanto {

namespace {

// Milliseconds in one day; a day fraction times this gives milliseconds, so 0.5 is 43200000, which
// is 12:00.
constexpr double kMsecPerDay = 86400000.0;

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, so a leap day falls at
    // the end of the shifted year; 719468 is the day count from 0000-03-01 to 1970-01-01. Example:
    // 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 4*146097+135080-719468 =
    // 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil: it shifts to the March-based era, finds the year of era and day of
// year, and then moves January and February back to the next civil year.
YMD CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return YMD{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Day count of 1899-12-30 from 1970-01-01. Subtracting it makes that date day 0, so
// EncodeDate(1899, 12, 31) is 1.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

} // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An out-of-range month gives 0 days, so IsValidDate rejects every day of it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day))
        throw EConvertError("Data inválida: " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                            std::to_string(year));
    return TDateTime(static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        throw EConvertError("Hora inválida");
    // Example: 18:00:00.000 is 64800000 ms, which is 0.75 of a day.
    return TDateTime((((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsecPerDay);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    // Both parts are checked before they are added, so a bad date or time throws instead of being
    // folded into the other part.
    return TDateTime(EncodeDate(year, month, day).value + EncodeTime(hour, minute, second, msec).value);
}

// Date and time parts are split the platform's way: the whole days toward
// zero, the time from the absolute fraction, rounded to the millisecond.
namespace {
// Example: -1.25 gives days -1 and 21600000 ms, which is 06:00. A fraction that rounds to a full
// day, such as 0.9999999999, carries into the next day with msec 0, so the hour is never 24.
void Split(TDateTime dt, long long& days, long long& msec) {
    double whole = std::trunc(dt.value);
    msec = std::llround(std::fabs(dt.value - whole) * kMsecPerDay);
    days = static_cast<long long>(whole);
    if (msec >= static_cast<long long>(kMsecPerDay)) {
        msec -= static_cast<long long>(kMsecPerDay);
        days += dt.value < 0 ? -1 : 1;
    }
}
} // namespace

YMD DecodeDate(TDateTime dt) {
    long long days, msec;
    Split(dt, days, msec);
    // Adding kEpochOffset back turns the day number into days since 1970-01-01, which
    // CivilFromDays expects.
    return CivilFromDays(days + kEpochOffset);
}

HMS DecodeTime(TDateTime dt) {
    long long days, msec;
    Split(dt, days, msec);
    HMS t;
    t.msec = static_cast<int>(msec % 1000);
    long long secs = msec / 1000;
    t.second = static_cast<int>(secs % 60);
    t.minute = static_cast<int>((secs / 60) % 60);
    // Split keeps msec under one day, so the hour stays within 0 to 23.
    t.hour = static_cast<int>(secs / 3600);
    return t;
}

TDateTime DateOf(TDateTime dt) {
    long long days, msec;
    Split(dt, days, msec);
    return TDateTime(static_cast<double>(days));
}

double TimeOf(TDateTime dt) {
    long long days, msec;
    Split(dt, days, msec);
    return static_cast<double>(msec) / kMsecPerDay;
}

int DayOfWeek(TDateTime dt) {
    long long days = static_cast<long long>(std::trunc(dt.value));
    // Day 0 (1899-12-30) was a Saturday (7).
    long long r = ((days % 7) + 7) % 7; // 0 = Saturday
    // Adding 7 before the second modulo keeps negative days in 0..6. Day -1 gives 6 (Friday), day
    // 1 gives 1 (Sunday), and day 0 gives 7 (Saturday).
    return r == 0 ? 7 : static_cast<int>(r);
}

} // namespace zanto
