// The number and date format models of TO_CHAR, TO_DATE and TO_NUMBER.
//
// Each throws EDatabaseError with Oracle's code for a bad model or value.
// Dates are REAL day numbers (day 0 = 1899-12-30, the time is the fraction).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zanto::db::dialect {

struct Nls {
    char decimal = ',';
    char group = '.';
    std::string dateFormat = "DD/MM/YYYY";
    std::string language = "BRAZILIAN PORTUGUESE";
};
std::string NumberToText(double v, const Nls& nls);                         // TO_CHAR(n)
std::string FormatNumber(double v, std::string_view model, const Nls& nls); // TO_CHAR(n, fmt)
std::string FormatDate(double day, std::string_view model, const Nls& nls); // TO_CHAR(d, fmt)
double ParseDate(std::string_view text, std::string_view model, const Nls& nls, double now);
std::optional<double> ParseNumber(std::string_view text);

// Whether a TO_CHAR model is a date's rather than a number's.
bool LooksLikeDateModel(std::string_view model);

// Every word's first letter upper case, the rest lower (INITCAP, and the
// "Month" spelling of the models).
std::string Initcap(const std::string& text);

// Rounding shared with ROUND, TRUNC, FLOOR, CEIL and MOD: a scaled value that
// misses an integer only by the binary representation counts as that integer
// (2.675 * 100 rounds as 267.5 does); ROUND goes half away from zero.
double NearlyIntegral(double x);
double RoundHalfAway(double v, int digits);
double TruncDigits(double v, int digits);

} // namespace zanto::db::dialect
