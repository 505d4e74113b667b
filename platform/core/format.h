// Format settings owned by the library and the platform's picture formats.
//
// Pictures follow the platform's rules: for numbers "0" a required digit, "#"
// an optional one, "," anywhere before the point turns on thousands grouping,
// "." the decimal point, ";" separates the positive, negative and zero
// sections; for dates d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss, zzz, and
// quoted literals. Output uses the settings' separators.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace zanto {

struct FormatSettings {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDateFormat = "dd/mm/yyyy";
    std::string longTimeFormat = "hh:nn:ss";
};

// The library's own settings (not the machine's locale).
FormatSettings& Formats();

std::string FormatFloat(std::string_view picture, double value);
std::string FormatFloat(std::string_view picture, double value, const FormatSettings& fs);
std::string FormatCurr(std::string_view picture, Currency value);
std::string FormatDateTime(std::string_view picture, TDateTime value);
std::string FormatDateTime(std::string_view picture, TDateTime value, const FormatSettings& fs);

// Shortest text that reads back to the same double, with the decimal separator.
std::string FloatToStr(double value);
std::string FloatToStr(double value, const FormatSettings& fs);
// Short date, then " hh:nn:ss" when the time is not midnight.
std::string DateTimeToStr(TDateTime value);
std::string DateToStr(TDateTime value);

// Strict parsing: the whole text must be the number or date (surrounding
// blanks allowed). Thousands separators are accepted only in proper groups.
std::optional<double> TryStrToFloat(std::string_view text);
std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& fs);
std::optional<std::int64_t> TryStrToInt(std::string_view text);
// Short date, optionally followed by a time (h:nn or h:nn:ss). 31/02 fails.
std::optional<TDateTime> TryStrToDateTime(std::string_view text);
std::optional<TDateTime> TryStrToDateTime(std::string_view text, const FormatSettings& fs);

// As above, raising EConvertError naming the text.
double StrToFloat(std::string_view text);
std::int64_t StrToInt(std::string_view text);
TDateTime StrToDateTime(std::string_view text);

} // namespace zanto
