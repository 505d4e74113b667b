// Picture formats and strict parsing with the library's own settings.
//
// Watch out: numbers are rounded on their 15-significant-digit decimal form,
// half away from zero, as the platform's formatter does: 2.675 shows as 2,68
// with "0.00" even though the nearest double lies just below 2.675.
#include "platform/core/format.h"

#include "platform/core/error.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zanto {

// One process-wide settings object, created on first use; every overload without a FormatSettings
// argument reads it, so changing a field here changes all later default formatting and parsing.
FormatSettings& Formats() {
    static FormatSettings fs;
    return fs;
}

namespace {

// Decimal digits of |v| and the position of the decimal point: value =
// 0.d1d2d3... × 10^exp. Rounded to `decimals` places after the point, half
// away from zero, working on the 15 significant digits of the double.
struct Decimal {
    std::string digits; // no leading zeros; empty for zero
    int exp = 0;        // digits before the point
};

// Reads 15 significant digits through "%.14e" and rounds the mantissa string by hand, so the carry
// is decimal. Example: 2.675 with 2 decimals gives mantissa 267500000000000 and exp 1, so keep is
// 3; the digit 5 rounds up to give digits "268", exp 1. Zero, infinities and NaN give the empty
// result.
Decimal ToDecimal(double v, int decimals) {
    Decimal d;
    v = std::fabs(v);
    if (v == 0 || !std::isfinite(v)) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v); // d.dddddddddddddde±XX
    std::string mant;
    // buf[0] is the leading digit and buf + 2 skips the point, so mant holds 15 digits.
    mant.push_back(buf[0]);
    mant.append(buf + 2, 14);
    // The text means d.ddd × 10^e10, so there are e10 + 1 places before the point.
    int e10 = std::atoi(std::strchr(buf, 'e') + 1);
    d.exp = e10 + 1;
    // Keep exp + decimals digits, round the rest.
    int keep = d.exp + decimals;
    // A first digit more than one place below the last kept decimal rounds to zero: 0.0004 with 2
    // decimals has exp -3 and keep -1.
    if (keep < 0) return Decimal{};
    // keep == 0 still rounds: 0.006 with 2 decimals empties the mantissa, the digit 6 rounds up,
    // and the carry below turns that into "1" with exp -1, that is 0.01.
    if (keep < static_cast<int>(mant.size())) {
        bool up = mant[keep] >= '5';
        mant.resize(keep);
        if (up) {
            int i = keep - 1;
            // The carry runs through nines; if every kept digit was 9, a new leading 1 adds a
            // place. For example, 9.995 with 2 decimals becomes "1000" with exp 2, then "1" after
            // zero stripping, meaning 10.
            while (i >= 0 && mant[i] == '9') {
                mant[i] = '0';
                --i;
            }
            if (i < 0) {
                mant.insert(mant.begin(), '1');
                ++d.exp;
            } else
                ++mant[i];
        }
    }
    // Strip trailing zeros (they carry no information), then leading zeros.
    while (!mant.empty() && mant.back() == '0')
        mant.pop_back();
    std::size_t lead = 0;
    while (lead < mant.size() && mant[lead] == '0') {
        ++lead;
        --d.exp;
    }
    mant.erase(0, lead);
    d.digits = mant;
    // Everything was rounded away (0.004 with 2 decimals): empty digits with exp 0 is the zero
    // that FormatFloat tests for.
    if (d.digits.empty()) d.exp = 0;
    return d;
}

// One ';'-separated part of a number picture. ParseSection splits it into integer and decimal
// placeholders with their in-between literals, the outer literals, and the grouping and point
// flags. FormatWith then lays digits into these.
struct Section {
    // Items of the integer part, left to right: placeholders ('0' or '#') and literal texts.
    struct Item {
        // '0' or '#' for a placeholder, 0 for a literal run held in lit; '.' marks the point only
        // while parsing.
        char ph;
        std::string lit;
    };
    std::vector<Item> intItems;
    std::vector<Item> decItems; // after the point
    // Set by any ',' wherever it stands in the section.
    bool group = false;
    bool hasPoint = false;
    std::string prefix, suffix; // literals before the first / after the last placeholder
};

// Splits at ';' outside quotes and keeps the quote characters so ParseSection can strip them.
// There is always at least one section, possibly empty. "0.00;(0.00);'zero'" gives three sections.
// An unclosed quote runs to the end and swallows later ';'.
std::vector<std::string> SplitSections(std::string_view pic) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pic) {
        if (quote) {
            if (c == quote) quote = 0;
            out.back().push_back(c);
        } else if (c == '"' || c == '\'') {
            quote = c;
            out.back().push_back(c);
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

// Tokenizes the section into placeholders, the point and merged literals, then peels the outer
// literals off as prefix and suffix and divides the rest at the point.
Section ParseSection(std::string_view s) {
    Section sec;
    // First pass: tokens.
    std::vector<Section::Item> items;
    std::size_t i = 0;
    // Adjacent literals merge into one item, so a quoted text next to plain characters becomes a
    // single literal.
    auto addLit = [&](std::string t) {
        if (!items.empty() && items.back().ph == 0)
            items.back().lit += t;
        else
            items.push_back({0, std::move(t)});
    };
    bool seenPoint = false;
    std::size_t pointIndex = std::string::npos;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            std::size_t j = s.find(c, i + 1);
            // An unclosed quote takes the rest of the section as literal; i = j + 1 then passes
            // the end and stops the loop.
            if (j == std::string_view::npos) j = s.size();
            addLit(std::string(s.substr(i + 1, j - i - 1)));
            i = j + 1;
        } else if (c == '0' || c == '#') {
            items.push_back({c, {}});
            ++i;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            pointIndex = items.size();
            items.push_back({'.', {}});
            ++i;
        } else if (c == ',') {
            sec.group = true;
            ++i;
        } else {
            addLit(std::string(1, c));
            ++i;
        }
    }
    sec.hasPoint = seenPoint;
    // Prefix: literals before the first placeholder or point; suffix: after the last.
    std::size_t first = 0, last = items.size();
    // The point item has a non-zero ph, so prefix and suffix never reach past it.
    while (first < items.size() && items[first].ph == 0)
        sec.prefix += items[first++].lit;
    while (last > first && items[last - 1].ph == 0)
        sec.suffix = items[--last].lit + sec.suffix;
    // Items before the point go to the integer part and items after it to the decimal part; the
    // point item itself is dropped. Without a point, split equals last, so every remaining item is
    // an integer item.
    std::size_t split = seenPoint ? pointIndex : last;
    for (std::size_t k = first; k < last; ++k) {
        if (k == split && seenPoint) continue;
        if (k < split)
            sec.intItems.push_back(items[k]);
        else
            sec.decItems.push_back(items[k]);
    }
    return sec;
}

// Puts sep before each remaining multiple of three digits: "1234567" with '.' gives "1.234.567".
std::string Group(const std::string& digits, char sep) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int k = 0; k < n; ++k) {
        out.push_back(digits[k]);
        int left = n - k - 1;
        if (left > 0 && left % 3 == 0) out.push_back(sep);
    }
    return out;
}

// Builds the integer digits padded to the required count and the decimal digits trimmed to the
// optional ones. It then writes prefix, integer part, separator with decimals, and suffix using
// the settings' separators.
std::string FormatWith(const Section& sec, const Decimal& d, const FormatSettings& fs) {
    // maxDec counts decimal placeholders; minDec is the 1-based position of the last '0' among
    // them. For "0.0#0#", maxDec is 4 and minDec is 3.
    int maxDec = 0, minDec = 0;
    for (std::size_t k = 0; k < sec.decItems.size(); ++k)
        if (sec.decItems[k].ph) {
            ++maxDec;
            if (sec.decItems[k].ph == '0') minDec = maxDec;
        }
    // Integer digits.
    std::string intDigits;
    // Digits before the point, zero-filled when exp passes the digits: digits "1" with exp 3 gives
    // "100". exp <= 0 leaves the string empty.
    if (d.exp > 0) {
        intDigits = d.digits.substr(0, std::min<std::size_t>(d.exp, d.digits.size()));
        intDigits.append(std::max(0, d.exp - static_cast<int>(d.digits.size())), '0');
    }
    // minInt counts placeholders from the first '0' rightward, '#' included: "#0" needs 1 digit
    // and "0#" needs 2. So 0.5 with "0.00" shows 0,50, not ,50.
    int minInt = 0;
    {
        bool seenZero = false;
        for (auto& it : sec.intItems) {
            if (it.ph == '0') seenZero = true;
            if (seenZero && it.ph) ++minInt;
        }
    }
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    // Decimal digits.
    std::string decDigits;
    // pos walks the digits after the point; positions before the first digit or past the last read
    // as '0'. For example, 0.05 has digits "5" and exp -1, so k=0 gives '0' and k=1 gives '5'.
    for (int k = 0; k < maxDec; ++k) {
        int pos = d.exp + k; // index into d.digits
        decDigits.push_back(pos >= 0 && pos < static_cast<int>(d.digits.size()) ? d.digits[pos] : '0');
    }
    // Optional places lose trailing zeros down to minDec: 1.5 with "0.0##" gives decimals "5".
    while (static_cast<int>(decDigits.size()) > minDec && decDigits.back() == '0')
        decDigits.pop_back();

    std::string out = sec.prefix;
    bool midLiterals = false;
    for (auto& it : sec.intItems)
        if (!it.ph) midLiterals = true;
    // With no literal inside the integer part, the digits are written as one run, grouped if any
    // ',' appeared.
    if (!midLiterals) {
        out += sec.group ? Group(intDigits, fs.thousandSeparator) : intDigits;
    } else {
        // Lay digits into placeholders from the right; surplus digits go to the leftmost one.
        int phCount = 0;
        for (auto& it : sec.intItems)
            if (it.ph) ++phCount;
        std::vector<std::string> slot(sec.intItems.size());
        // Example "#-##" with 12345: the right two placeholders take 5 and 4, and the leftmost
        // takes "123", giving "123-45". With 5, only the rightmost slot fills.
        int di = static_cast<int>(intDigits.size()) - 1;
        int seen = 0;
        for (int k = static_cast<int>(sec.intItems.size()) - 1; k >= 0; --k) {
            if (!sec.intItems[k].ph) continue;
            ++seen;
            if (seen == phCount) {
                slot[k] = di >= 0 ? intDigits.substr(0, di + 1) : "";
                di = -1;
            } else if (di >= 0) {
                slot[k] = std::string(1, intDigits[di--]);
            }
        }
        // Literals print only after the first non-empty slot, so "#-##" with 5 prints "5" without
        // the dash.
        bool started = false;
        for (std::size_t k = 0; k < sec.intItems.size(); ++k) {
            if (sec.intItems[k].ph) {
                if (!slot[k].empty()) started = true;
                out += slot[k];
            } else if (started) {
                out += sec.intItems[k].lit;
            }
        }
    }
    // The separator appears only when a decimal digit survives, so 3 with "0.##" prints "3".
    if (!decDigits.empty()) {
        out.push_back(fs.decimalSeparator);
        std::size_t dk = 0;
        for (auto& it : sec.decItems) {
            if (it.ph) {
                if (dk < decDigits.size()) out.push_back(decDigits[dk]);
                ++dk;
            } else if (dk < decDigits.size()) {
                out += it.lit;
            }
        }
    }
    out += sec.suffix;
    return out;
}

// The decimal places the value is rounded to before formatting with this section.
int DecimalsOf(const Section& sec) {
    int n = 0;
    for (auto& it : sec.decItems)
        if (it.ph) ++n;
    return n;
}

} // namespace

std::string FormatFloat(std::string_view picture, double value) {
    return FormatFloat(picture, value, Formats());
}

std::string FormatFloat(std::string_view picture, double value, const FormatSettings& fs) {
    // Non-finite values never reach ToDecimal, which would treat them as zero.
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    // No picture: the general format, as the platform gives it.
    if (picture.empty()) return FloatToStr(value, fs);
    auto texts = SplitSections(picture);
    // The positive section's decimals decide whether the value counts as zero, even when a
    // negative or zero section is used afterwards.
    Section pos = ParseSection(texts[0]);
    Decimal d = ToDecimal(value, DecimalsOf(pos));
    bool isZero = d.digits.empty();
    // The zero section is chosen when the value rounds to zero in the positive section, small
    // negatives included. It is formatted as an exact zero, so only its literals and '0'
    // placeholders show.
    if (isZero && texts.size() >= 3 && !texts[2].empty()) {
        Section z = ParseSection(texts[2]);
        return FormatWith(z, ToDecimal(0, DecimalsOf(z)), fs);
    }
    // A negative that rounds to zero falls through to the positive section without a sign: -0.004
    // with "0.00" gives 0,00.
    if (value < 0 && !isZero) {
        // ToDecimal drops the sign, so a negative section gets the magnitude rounded to its own
        // decimals; any sign must come from its literals, as in "(0.00)".
        if (texts.size() >= 2 && !texts[1].empty()) {
            Section neg = ParseSection(texts[1]);
            return FormatWith(neg, ToDecimal(value, DecimalsOf(neg)), fs);
        }
        return "-" + FormatWith(pos, d, fs);
    }
    return FormatWith(pos, d, fs);
}

std::string FormatCurr(std::string_view picture, Currency value) {
    return FormatFloat(picture, value.toDouble());
}

namespace {
const char* const kMonthShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMonthLong[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kDayShort[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kDayLong[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};

// Zero-fills to width: Pad(7, 2) is "07".
std::string Pad(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

void AppendDate(std::string& out, std::string_view pic, TDateTime value, const FormatSettings& fs, int depth);

// Walks the picture and replaces each run of a letter (case ignored) by a part of value, copying
// everything else. The caller's picture is depth 0. There, 'c', 't' and five or more 'd' expand
// the settings' formats at depth 1, where those letters no longer expand. A settings format that
// names them therefore cannot recurse.
void AppendDate(std::string& out, std::string_view pic, TDateTime value, const FormatSettings& fs,
                int depth) {
    YMD ymd = DecodeDate(value);
    HMS hms = DecodeTime(value);
    // Set after an hour run so that a following m or mm means minutes. '/', ':', quoted text and z
    // runs leave it unchanged, so "hh:mm" shows minutes; any other character resets it.
    bool lastWasHour = false;
    std::size_t i = 0;
    // Length of the run of c starting at i; | 0x20 folds ASCII upper case, so "DD" counts as "dd".
    auto count = [&](char c) {
        std::size_t n = 0;
        while (i + n < pic.size() && (pic[i + n] | 0x20) == c)
            ++n;
        return n;
    };
    while (i < pic.size()) {
        char c = pic[i];
        char lc = static_cast<char>(c | 0x20);
        if (c == '"' || c == '\'') {
            std::size_t j = pic.find(c, i + 1);
            if (j == std::string_view::npos) j = pic.size();
            out.append(pic.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (c == '/') {
            out.push_back(fs.dateSeparator);
            ++i;
            continue;
        }
        if (c == ':') {
            out.push_back(fs.timeSeparator);
            ++i;
            continue;
        }
        if (lc == 'd') {
            std::size_t n = count('d');
            i += n;
            // DayOfWeek is taken as 1-based, indexing the day tables from their first entry.
            int dow = DayOfWeek(value) - 1;
            if (n == 1)
                out += std::to_string(ymd.day);
            else if (n == 2)
                out += Pad(ymd.day, 2);
            else if (n == 3)
                out += kDayShort[dow];
            else if (n == 4)
                out += kDayLong[dow];
            else if (depth == 0)
                AppendDate(out, fs.shortDateFormat, value, fs, 1);
            lastWasHour = false;
            continue;
        }
        if (lc == 'y') {
            std::size_t n = count('y');
            i += n;
            // One or two y's give the last two digits and three or more the four-digit year: 2024
            // gives "24" or "2024".
            out += n <= 2 ? Pad(ymd.year % 100, 2) : Pad(ymd.year, 4);
            lastWasHour = false;
            continue;
        }
        if (lc == 'm') {
            std::size_t n = count('m');
            i += n;
            // After an hour, m and mm are minutes; mmm and longer are still month names.
            if (lastWasHour && n <= 2)
                out += n == 1 ? std::to_string(hms.minute) : Pad(hms.minute, 2);
            else if (n == 1)
                out += std::to_string(ymd.month);
            else if (n == 2)
                out += Pad(ymd.month, 2);
            else if (n == 3)
                out += kMonthShort[ymd.month - 1];
            else
                out += kMonthLong[ymd.month - 1];
            lastWasHour = false;
            continue;
        }
        if (lc == 'h') {
            std::size_t n = count('h');
            i += n;
            out += n == 1 ? std::to_string(hms.hour) : Pad(hms.hour, 2);
            lastWasHour = true;
            continue;
        }
        if (lc == 'n') {
            std::size_t n = count('n');
            i += n;
            out += n == 1 ? std::to_string(hms.minute) : Pad(hms.minute, 2);
            lastWasHour = false;
            continue;
        }
        if (lc == 's') {
            std::size_t n = count('s');
            i += n;
            out += n == 1 ? std::to_string(hms.second) : Pad(hms.second, 2);
            lastWasHour = false;
            continue;
        }
        if (lc == 'z') {
            std::size_t n = count('z');
            i += n;
            // zzz pads milliseconds to three digits (7 gives "007"); z or zz prints 7.
            out += n >= 3 ? Pad(hms.msec, 3) : std::to_string(hms.msec);
            continue;
        }
        // 'c' gives the short date, plus a space and the long time when the time of day is not
        // zero. At depth 1, 'c' and 't' fall to the literal branch and print as themselves.
        if (lc == 'c' && depth == 0) {
            ++i;
            AppendDate(out, fs.shortDateFormat, value, fs, 1);
            if (TimeOf(value) != 0) {
                out.push_back(' ');
                AppendDate(out, fs.longTimeFormat, value, fs, 1);
            }
            continue;
        }
        if (lc == 't' && depth == 0) {
            ++i;
            AppendDate(out, fs.longTimeFormat, value, fs, 1);
            continue;
        }
        out.push_back(c);
        ++i;
        lastWasHour = false;
    }
}

} // namespace

std::string FormatDateTime(std::string_view picture, TDateTime value) {
    return FormatDateTime(picture, value, Formats());
}

std::string FormatDateTime(std::string_view picture, TDateTime value, const FormatSettings& fs) {
    std::string out;
    AppendDate(out, picture, value, fs, 0);
    return out;
}

std::string FloatToStr(double value) { return FloatToStr(value, Formats()); }

// "%.15G" gives up to 15 significant digits without trailing zeros and switches to exponent form
// below 1E-4 or from 1E15 on. The point is then replaced by the settings' decimal separator.
std::string FloatToStr(double value, const FormatSettings& fs) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    // -0 compares equal to 0, so this stores +0 and the output is "0".
    if (value == 0) value = 0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string s = buf;
    for (auto& c : s)
        if (c == '.') c = fs.decimalSeparator;
    // "1E+15" → "1E15", "1E-05" → "1E-5", as the platform writes exponents.
    auto e = s.find('E');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e), ex = s.substr(e + 1);
        bool neg = ex[0] == '-';
        std::size_t k = (ex[0] == '+' || ex[0] == '-') ? 1 : 0;
        // Skips leading zeros of the exponent but keeps at least one digit.
        while (k + 1 < ex.size() && ex[k] == '0')
            ++k;
        s = mant + "E" + (neg ? "-" : "") + ex.substr(k);
    }
    return s;
}

std::string DateToStr(TDateTime value) { return FormatDateTime(Formats().shortDateFormat, value); }

std::string DateTimeToStr(TDateTime value) {
    std::string s = DateToStr(value);
    if (TimeOf(value) != 0) s += " " + FormatDateTime(Formats().longTimeFormat, value);
    return s;
}

namespace {
// Only spaces and tabs are trimmed.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::optional<double> TryStrToFloat(std::string_view text) { return TryStrToFloat(text, Formats()); }

// Copies the accepted characters into canon in C syntax (sign, digits, '.', 'e'), dropping
// thousands separators. canon goes to strtod only after the whole text has matched. With the
// default settings, "1.234.567,5" becomes "1234567.5".
std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& fs) {
    std::string_view s = TrimView(text);
    if (s.empty()) return std::nullopt;
    std::string canon;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') canon.push_back(s[i++]);
    // Integer part with optional thousands groups.
    std::size_t groupStart = i;
    int run = 0, groups = 0;
    bool anyDigit = false, grouped = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            canon.push_back(c);
            ++run;
            anyDigit = true;
        } else if (c == fs.thousandSeparator && fs.thousandSeparator != fs.decimalSeparator) {
            // The first group has 1 to 3 digits and each later one exactly 3, so "1234.567" and
            // ".567" fail.
            if (run == 0 || (groups == 0 ? run > 3 : run != 3)) return std::nullopt;
            grouped = true;
            ++groups;
            run = 0;
        } else
            break;
    }
    (void)groupStart;
    // The digits after the last separator must also number exactly 3: "12.34" fails.
    if (grouped && run != 3) return std::nullopt;
    // A text may start at the decimal separator: ",5" reads as .5.
    if (i < s.size() && s[i] == fs.decimalSeparator) {
        canon.push_back('.');
        ++i;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            canon.push_back(s[i]);
            anyDigit = true;
        }
    }
    // A sign alone or a lone decimal separator has no digit and fails.
    if (!anyDigit) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        canon.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) canon.push_back(s[i++]);
        bool expDigit = false;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            canon.push_back(s[i]);
            expDigit = true;
        }
        // An 'e' needs at least one digit after its optional sign, so "1e" and "1e+" fail.
        if (!expDigit) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(canon.c_str(), &end);
    if (end != canon.c_str() + canon.size()) return std::nullopt;
    return v;
}

// Accepts one optional sign and digits only, with no separators. It accumulates the magnitude
// unsigned and checks the range before each step is kept.
std::optional<std::int64_t> TryStrToInt(std::string_view text) {
    std::string_view s = TrimView(text);
    if (s.empty()) return std::nullopt;
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '+' || s[0] == '-') {
        neg = s[0] == '-';
        ++i;
    }
    if (i == s.size()) return std::nullopt;
    unsigned long long v = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        unsigned long long nv = v * 10 + static_cast<unsigned>(s[i] - '0');
        // nv / 10 != v catches unsigned wraparound; 9223372036854775808 is the magnitude of the
        // smallest int64, the most a negative value may reach.
        if (nv / 10 != v || nv > 9223372036854775808ULL) return std::nullopt;
        v = nv;
    }
    // Positive values stop one lower, at the largest int64.
    if (!neg && v > 9223372036854775807ULL) return std::nullopt;
    // 0 - v in unsigned arithmetic gives the two's-complement pattern, which the cast maps to the
    // negative value, so "-9223372036854775808" yields the smallest int64.
    return neg ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
}

std::optional<TDateTime> TryStrToDateTime(std::string_view text) { return TryStrToDateTime(text, Formats()); }

// Reads day, month and year in the short date's order with the date separator between them, and
// validates the date. An optional time may follow after spaces. Any leftover character fails.
std::optional<TDateTime> TryStrToDateTime(std::string_view text, const FormatSettings& fs) {
    std::string_view s = TrimView(text);
    std::size_t i = 0;
    // Reads at most maxDigits digits into out and returns how many it read; 0 means no digit at i.
    auto number = [&](int maxDigits, int& out) {
        std::size_t start = i;
        out = 0;
        while (i < s.size() && IsDigit(s[i]) && static_cast<int>(i - start) < maxDigits)
            out = out * 10 + (s[i++] - '0');
        return static_cast<int>(i - start);
    };
    // Order of day, month and year follows the short date format.
    std::string order;
    // The first occurrence of each of d, m, y (case ignored) fixes the order: "dd/mm/yyyy" gives
    // "dmy" and "yyyy-mm-dd" gives "ymd". If any letter is missing, "dmy" is used.
    for (char c : fs.shortDateFormat) {
        char lc = static_cast<char>(c | 0x20);
        if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos) order.push_back(lc);
    }
    if (order.size() != 3) order = "dmy";
    int part[3] = {0, 0, 0};
    int width[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        // Day and month take up to 2 digits and the year up to 4. Every part but the last must be
        // followed by the date separator, so "123/..." stops after 12 and fails on '3'.
        width[k] = number(order[k] == 'y' ? 4 : 2, part[k]);
        if (width[k] == 0) return std::nullopt;
        if (k < 2) {
            if (i >= s.size() || s[i] != fs.dateSeparator) return std::nullopt;
            ++i;
        }
    }
    int d = 0, m = 0, y = 0, yw = 0;
    for (int k = 0; k < 3; ++k) {
        if (order[k] == 'd')
            d = part[k];
        else if (order[k] == 'm')
            m = part[k];
        else {
            y = part[k];
            yw = width[k];
        }
    }
    // A 3-digit year is refused. One or two digits pivot at 50: 49 becomes 2049 and 50 becomes
    // 1950.
    if (yw == 3) return std::nullopt;
    if (yw <= 2) y += y < 50 ? 2000 : 1900;
    if (!IsValidDate(y, m, d)) return std::nullopt;
    TDateTime result = EncodeDate(y, m, d);
    if (i == s.size()) return result;
    // Date and time are separated by one or more spaces; anything else after the date fails.
    if (s[i] != ' ') return std::nullopt;
    while (i < s.size() && s[i] == ' ')
        ++i;
    int hh = 0, nn = 0, ss = 0, zzz = 0;
    // The hour takes 1 or 2 digits; minutes and seconds take exactly 2.
    if (number(2, hh) == 0 || i >= s.size() || s[i] != fs.timeSeparator) return std::nullopt;
    ++i;
    if (number(2, nn) != 2) return std::nullopt;
    if (i < s.size() && s[i] == fs.timeSeparator) {
        ++i;
        if (number(2, ss) != 2) return std::nullopt;
        // A fraction after '.' or ',' takes 1 to 3 digits scaled to milliseconds: ".5" gives 500
        // and ".25" gives 250. A fourth digit is left unread and fails the end check.
        if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
            ++i;
            int w = number(3, zzz);
            if (w == 0) return std::nullopt;
            for (; w < 3; ++w)
                zzz *= 10;
        }
    }
    if (i != s.size() || hh > 23 || nn > 59 || ss > 59) return std::nullopt;
    return TDateTime(result.value + EncodeTime(hh, nn, ss, zzz).value);
}

double StrToFloat(std::string_view text) {
    if (auto v = TryStrToFloat(text)) return *v;
    throw EConvertError("'" + std::string(text) + "' não é um valor numérico válido");
}

std::int64_t StrToInt(std::string_view text) {
    if (auto v = TryStrToInt(text)) return *v;
    throw EConvertError("'" + std::string(text) + "' não é um valor inteiro válido");
}

TDateTime StrToDateTime(std::string_view text) {
    if (auto v = TryStrToDateTime(text)) return *v;
    throw EConvertError("'" + std::string(text) + "' não é uma data válida");
}

} // namespace zanto
