// The number and date format models of TO_CHAR, TO_DATE and TO_NUMBER, and
// the rounding they share with the numeric functions.
#include "platform/db/dialect_formats.h"
#include "platform/db/dialect_lexer.h"

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zanto::db::dialect {

namespace {} // namespace

// ---- numbers ---------------------------------------------------------------
// Rounding of a scaled value that forgives the binary representation:
// 2.675 * 100 is 267.49999999999997 and must round as 267.5 does.
double NearlyIntegral(double x) {
    // Snaps x to the nearest integer when it lies within a relative 1e-9 of it (an absolute 1e-9
    // when |x| is below 1), and otherwise returns x unchanged; a value like 266.99999999999997
    // comes back as 267.
    double r = std::round(x);
    if (std::fabs(x - r) <= 1e-9 * std::max(1.0, std::fabs(x))) return r;
    return x;
}

namespace {

// |v| rounded (or cut) to `digits` decimals from its shortest decimal text,
// the text that reads back as v: the digits kept, and the place of the point
// in them (digits before it; may be negative or beyond their end).
struct Decimal {
    // Significant digits of |v| only, with no sign or point; after rounding, trailing zeros are
    // stripped as well.
    std::string digits; // no leading zeros; empty: zero
    // How many digits stand before the decimal point: "268" with point 1 is 2.68, with point -1 it
    // is 0.0268, and with point 5 it is 26800.
    int point = 0;
};

// Reads the shortest round-trip scientific text of |v|, so 2.675 gives digits "2675" and point 1,
// then keeps point+digits characters. With digits 2, keep is 3 and the dropped '5' rounds up,
// giving "268". When every kept digit is 9 the carry adds a new leading 1 and moves the point:
// 9.996 to 2 decimals becomes "1000", stripped to "1" with point 2, that is 10. With cut set, the
// dropped digits are discarded without rounding.
Decimal DecimalOf(double v, int digits, bool cut) {
    Decimal d;
    // Zero, infinity and NaN all give the empty (zero) Decimal; RoundHalfAway and TruncDigits
    // return non-finite values before reaching here.
    if (v == 0 || !std::isfinite(v)) return d;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string_view text(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
    const std::size_t e = text.find('e');
    // Everything before the 'e' except the point is the mantissa digit string; the scientific form
    // has exactly one digit before its point, so the value's point sits exponent+1 places in.
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exp = 0;
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is read as part of
    // the exponent.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp);
    d.point = exp + 1;
    // The number of mantissa digits that survive is point plus the requested decimals, computed in
    // long long so that a large `digits` cannot overflow int.
    const long long keep = static_cast<long long>(d.point) + digits;
    // The value has no more digits than asked for, so nothing is rounded or cut.
    if (keep >= static_cast<long long>(d.digits.size())) return d;
    // Every kept position lies left of the first significant digit, as with 0.004 to 1 decimal
    // (point -2, keep -1), so the result is zero; with keep exactly 0 the first digit still
    // decides a carry, and 0.6 to 0 decimals becomes 1.
    if (keep < 0) return Decimal{};
    const bool up = !cut && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    // Carries and cuts can leave zeros at the end; stripping them keeps the digits minimal, and an
    // all-zero result collapses to the empty zero form.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) return Decimal{};
    return d;
}

// Rebuilds the double through decimal text, so the result is the double nearest the decimal:
// digits "268" with point 1 become "268e-2", which strtod reads as 2.68.
double ValueOf(const Decimal& d, bool negative) {
    if (d.digits.empty()) return 0;
    std::string text =
        (negative ? "-" : "") + d.digits + "e" + std::to_string(d.point - static_cast<int>(d.digits.size()));
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

// Rounds half away from zero on the decimal digits rather than on the binary value, so 2.675 to 2
// decimals gives 2.68 and -2.675 gives -2.68; a negative `digits` rounds left of the point, so
// 1250 to -2 gives 1300.
double RoundHalfAway(double v, int digits) {
    if (!std::isfinite(v)) return v;
    return ValueOf(DecimalOf(v, digits, false), v < 0);
}

// Cuts toward zero the same way: 2.679 to 2 decimals gives 2.67, and -2.679 gives -2.67.
double TruncDigits(double v, int digits) {
    if (!std::isfinite(v)) return v;
    return ValueOf(DecimalOf(v, digits, true), v < 0);
}

namespace {

// Digits of |v| rounded to `frac` decimals: integer part and fraction part,
// the fraction shifted `shift` places into the integer part (the V model).
void Digits(double v, int frac, std::string& intPart, std::string& fracPart, int shift = 0) {
    // Rounds at frac+shift decimals, then moves the point right by shift so that the V digits
    // become integer digits. Trace 1234.5 with frac 2: point is 4, intPart "1234", fracPart "50".
    // With frac 0 and shift 2, the point is 6 and intPart is "123450". A value that is zero or
    // rounds away leaves intPart empty.
    const Decimal d = DecimalOf(v, frac + shift, false);
    const int point = d.point + shift;
    const int n = static_cast<int>(d.digits.size());
    intPart.clear();
    fracPart.clear();
    for (int i = 0; i < point; ++i)
        intPart += i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
    // Positions left of the first significant digit (negative i) and past the last one are filled
    // with '0', so 0.05 with frac 2 (point -1) gives fracPart "05".
    for (int i = point; i < point + frac; ++i)
        fracPart += i >= 0 && i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
}

} // namespace

// Accepts an optional sign, digits with at most one decimal mark written as ',' or '.', and an
// optional exponent; the whole trimmed text must be consumed, or the result is empty.
std::optional<double> ParseNumber(std::string_view text) {
    std::string s = Trim(text);
    if (s.empty()) return std::nullopt;
    std::size_t i = 0;
    std::string norm;
    if (s[i] == '+' || s[i] == '-') norm += s[i++];
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            norm += c;
            digits = true;
        } else if ((c == ',' || c == '.') && !point) {
            norm += '.';
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or mark, such as "-" or ".", has no digit and is not a number.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::string e = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        bool ed = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            e += s[j++];
            ed = true;
        }
        // An 'e' with no exponent digits, as in "12e", rejects the whole text rather than reading
        // 12.
        if (!ed) return std::nullopt;
        norm += e;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    return std::strtod(norm.c_str(), nullptr);
}

std::string NumberToText(double v, const Nls& nls) {
    // Whole values below 1e15 in magnitude print as integers with no point; larger or fractional
    // values go through %.15g.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char b[32];
        std::snprintf(b, sizeof b, "%lld", static_cast<long long>(v));
        return b;
    }
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    std::string s = b;
    // %.15g chose exponent notation, so the value is printed again in fixed notation and its
    // padding zeros are removed.
    if (s.find('e') != std::string::npos) {
        std::snprintf(b, sizeof b, "%.15f", v);
        s = b;
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back(); // 1e20 has no fraction to show
    }
    for (char& c : s)
        if (c == '.') c = nls.decimal;
    // Oracle writes no zero before the decimal character: 0.5 reads ",5".
    if (s.size() > 1 && s[0] == '0' && s[1] == nls.decimal)
        s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == nls.decimal)
        s.erase(1, 1);
    return s;
}

namespace {

// Parsed models by their exact text, so a list that formats every row with
// the same model reads it once. One table per thread (no lock on the path of
// each row); a bad model is never kept, so it raises its error on every call.
// The text is the whole key: a number model's letters read the same in either
// case, but a date model's case is the case of the words it writes.
template <class T> class ModelCache {
public:
    // Returns a reference to the stored model. parse runs before anything is inserted, so a parse
    // that raises leaves the table unchanged; the transparent Hash and equal_to<> let find look up
    // a string_view without building a std::string.
    template <class Parse> const T& Get(std::string_view text, Parse&& parse) {
        if (auto it = map_.find(text); it != map_.end()) return *it->second;
        auto parsed = std::make_unique<T>(parse(text));
        // Once the table holds kLimit models it is emptied, not trimmed; clearing before emplace
        // keeps the newly parsed entry. Callers use the returned reference before the next Get on
        // the same thread.
        if (map_.size() >= kLimit) map_.clear(); // models built from data: keep the table small
        return *map_.emplace(std::string(text), std::move(parsed)).first->second;
    }

private:
    static constexpr std::size_t kLimit = 256;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<const T>, Hash, std::equal_to<>> map_;
};

// Where the sign goes. Default writes '-' or a blank before the number. LeadS and TrailS write '+'
// or '-' at that end. MI writes a trailing '-' or blank. PR puts angle brackets around a negative
// value.
enum class Sign { Default, LeadS, TrailS, MI, PR };

struct NumberModel {
    // Set by an FM prefix: no padding blanks and no blank in place of a sign.
    bool fm = false;
    Sign sign = Sign::Default;
    // Text written between the sign and the digits; '$' adds "$" and L adds its own fixed text, in
    // model order.
    std::string prefix;
    // Set by B: a value that rounds to zero prints as blanks.
    bool blankZero = false;
    // Integer template (digits and group separators), fraction template.
    std::string intT, fracT;
    // Whether a '.' or D appeared; fracT is filled only after it.
    bool seenPoint = false;
    bool pointIsDot = false; // '.' rather than D (the session's decimal character)
    // The number of digit positions after V; they are also appended to intT, so they count toward
    // intDigits.
    int vDigits = 0;
    // The number of '9' and '0' positions in intT, which is the most integer digits that fit
    // before the result overflows.
    int intDigits = 0;
    // Index in intT of the first '0'; every digit position from there rightward prints a zero when
    // no digit of the value reaches it.
    std::size_t firstZero = std::string::npos;
    // "999.99" has 6 model characters plus one for the Default sign, so an overflow prints seven
    // '#'.
    std::size_t widthAll = 0; // what an overflow fills with '#'
};

// Upper-cases the model, strips FM only from its start, then at most one sign element from the
// start or end, and walks the rest once. Any other character, or a separator, point or V after a
// point or V, raises the invalid-model error. Example "FM9G999D99": fm is set, intT is "9G999",
// fracT is "99" and intDigits is 4.
NumberModel ParseNumberModel(std::string_view model) {
    NumberModel r;
    std::string m = AsciiUpper(model);
    if (m.rfind("FM", 0) == 0) {
        r.fm = true;
        m.erase(0, 2);
    }
    // These checks run in order and stop at the first hit, so "S999S" keeps its trailing S in m,
    // which then fails the character loop.
    if (!m.empty() && m[0] == 'S') {
        r.sign = Sign::LeadS;
        m.erase(0, 1);
    } else if (!m.empty() && m.back() == 'S') {
        r.sign = Sign::TrailS;
        m.pop_back();
    } else if (m.size() >= 2 && m.compare(m.size() - 2, 2, "MI") == 0) {
        r.sign = Sign::MI;
        m.resize(m.size() - 2);
    } else if (m.size() >= 2 && m.compare(m.size() - 2, 2, "PR") == 0) {
        r.sign = Sign::PR;
        m.resize(m.size() - 2);
    }
    bool seenV = false;
    for (char c : m) {
        switch (c) {
        case '9':
        case '0':
            // After V, digit positions extend the integer template and are counted, so "99V99"
            // writes 1.23 as 123.
            if (seenV) {
                ++r.vDigits;
                r.intT += c;
            } else if (r.seenPoint) {
                r.fracT += c;
            } else {
                r.intT += c;
            }
            break;
        case ',':
        case 'G':
            if (r.seenPoint || seenV) Ora(1481, "invalid number format model");
            r.intT += c;
            break;
        case '.':
        case 'D':
            if (r.seenPoint || seenV) Ora(1481, "invalid number format model");
            r.seenPoint = true;
            r.pointIsDot = c == '.';
            r.fracT.clear();
            break;
        case 'V':
            if (r.seenPoint || seenV) Ora(1481, "invalid number format model");
            seenV = true;
            break;
        case '$':
            r.prefix += '$';
            break;
        case 'L':
            r.prefix += "R$";
            break;
        case 'B':
            r.blankZero = true;
            break;
        default:
            Ora(1481, "invalid number format model");
        }
    }
    r.intDigits = static_cast<int>(
        std::count_if(r.intT.begin(), r.intT.end(), [](char c) { return c == '9' || c == '0'; }));
    // "0999" gives firstZero 0, so 5 formats with its leading zeros as 0005.
    r.firstZero = r.intT.find('0');
    r.widthAll = m.size() + r.prefix.size() + (r.sign == Sign::Default ? 1 : 0);
    return r;
}

// Keeps one parsed model per distinct model text on each thread; the reference is good until this
// thread's cache is next cleared.
const NumberModel& CachedNumberModel(std::string_view model) {
    thread_local ModelCache<NumberModel> cache;
    return cache.Get(model, ParseNumberModel);
}

} // namespace

// Trace -1234.5 with "9G999D99", group '.' and decimal ',': Digits gives "1234" and "50". Filling
// from the right places 4, 3 and 2; G sees the digit 1 still to place and writes '.'; then 1 is
// placed. The body "1.234,50" takes the Default '-' to give "-1.234,50".
std::string FormatNumber(double v, std::string_view model, const Nls& nls) {
    const NumberModel& nm = CachedNumberModel(model);
    const bool fm = nm.fm;
    const Sign sign = nm.sign;
    const std::string& prefix = nm.prefix;
    const std::string& intT = nm.intT;
    const std::string& fracT = nm.fracT;
    const bool seenPoint = nm.seenPoint;
    const int vDigits = nm.vDigits;
    // D writes the session decimal character and '.' writes a literal '.'; the value 0 is never
    // written, since the fraction is added only under seenPoint.
    const char pointChar = !seenPoint ? 0 : nm.pointIsDot ? '.' : nls.decimal;
    const double value = v;
    int fracDigits = static_cast<int>(fracT.size());
    std::string ip, fp;
    Digits(value, fracDigits, ip, fp, vDigits);
    // A negative value that rounds to all zeros, such as -0.004 with "9.99", is written without a
    // minus sign.
    bool negative = value < 0 && (!ip.empty() || fp.find_first_not_of('0') != std::string::npos);
    const int intDigits = nm.intDigits;
    // If the value has more integer digits than the model has positions, the result is widthAll
    // '#' characters; 12345 with "999" gives "####".
    if (static_cast<int>(ip.size()) > intDigits) return std::string(nm.widthAll, '#');
    // With B, a value rounding to zero is all blanks, or an empty string under FM.
    if (nm.blankZero && ip.empty() && fp.find_first_not_of('0') == std::string::npos)
        return std::string(fm ? 0 : nm.widthAll, ' ');

    // The integer part: digits from the right, forced zeros from the first '0' of the template.
    const std::size_t firstZero = nm.firstZero;
    std::string out;
    // di walks ip from its last digit leftward while the template positions are filled from right
    // to left.
    int di = static_cast<int>(ip.size()) - 1;
    bool anyDigit = false;
    // Zero with no fraction digits still shows one digit.
    if (ip.empty() && fracDigits == 0 && intDigits > 0) {
        ip = "0";
        di = 0;
    }
    // A cell value of 0 marks an empty position; empty cells at the left become padding blanks
    // later, while separators and digits fill the rest.
    std::vector<char> cells(intT.size(), ' ');
    for (int k = static_cast<int>(intT.size()) - 1; k >= 0; --k) {
        char t = intT[k];
        if (t == '9' || t == '0') {
            if (di >= 0) {
                cells[k] = ip[di--];
                anyDigit = true;
            } else if (firstZero != std::string::npos && static_cast<std::size_t>(k) >= firstZero) {
                cells[k] = '0';
                anyDigit = true;
            } else {
                cells[k] = 0; // blank
            }
        } else {
            // A separator prints only between digits.
            bool leftDigit = false;
            for (int j = k - 1; j >= 0; --j) {
                if (intT[j] != '9' && intT[j] != '0') continue;
                // A separator looks only at the nearest digit position to its left. It prints when
                // digits remain to be placed or when that position is a forced zero, so 123 with
                // "9,999" shows "123" behind blanks instead of ",123".
                int remaining = di + 1; // digits still to place to the left
                leftDigit = remaining > 0 ||
                            (firstZero != std::string::npos && static_cast<std::size_t>(j) >= firstZero);
                break;
            }
            cells[k] = leftDigit ? (t == 'G' ? nls.group : ',') : 0;
        }
    }
    (void)anyDigit;
    std::string body;
    std::size_t leading = 0;
    bool started = false;
    // Empty cells before the first written cell are counted as padding and kept out of body; any
    // later empty cell is written as a blank.
    for (char c : cells) {
        if (c == 0 && !started) {
            ++leading;
            continue;
        }
        started = true;
        body += c == 0 ? ' ' : c;
    }
    if (seenPoint) {
        std::string frac = fp;
        if (fm) {
            // FM drops the trailing zeros that only '9' positions asked for.
            std::size_t keep = fracT.rfind('0');
            // The last '0' in the fraction template sets the minimum length: with "9.909" the
            // fraction of 1.5 shrinks from "500" to "50", and with all '9' positions it may shrink
            // down to the bare point character.
            std::size_t minLen = keep == std::string::npos ? 0 : keep + 1;
            while (frac.size() > minLen && frac.back() == '0')
                frac.pop_back();
        }
        body += pointChar + frac;
    }
    std::string signed_;
    // The prefix always sits directly before the digits; for PR, a positive value without FM gets
    // a blank on both sides so that it matches the width of the bracketed form.
    switch (sign) {
    case Sign::Default:
        signed_ = (negative ? "-" : (fm ? "" : " ")) + prefix + body;
        break;
    case Sign::LeadS:
        signed_ = std::string(negative ? "-" : "+") + prefix + body;
        break;
    case Sign::TrailS:
        signed_ = prefix + body + (negative ? "-" : "+");
        break;
    case Sign::MI:
        signed_ = prefix + body + (negative ? "-" : (fm ? "" : " "));
        break;
    case Sign::PR:
        signed_ = negative ? "<" + prefix + body + ">" : (fm ? prefix + body : " " + prefix + body + " ");
        break;
    }
    // FM drops the padding counted from empty leading cells; without FM the padding goes before
    // the sign, so 5 with "999" gives "   5": two padding blanks plus the Default sign blank.
    if (fm) return signed_;
    return std::string(leading, ' ') + signed_;
}

// ---- dates -----------------------------------------------------------------

namespace {

// Lower-case names for one language; ApplyCase derives the upper-case and initial-capital forms
// from them.
struct Names {
    const char* months[12];
    const char* monthsShort[12];
    // The Sunday-first order matches DayOfWeek's 1 = Sunday, so index dow - 1 picks the name.
    const char* days[7]; // Sunday first
    const char* daysShort[7];
};

const Names kPortuguese = {
    {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
     "novembro", "dezembro"},
    {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"},
    {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"},
    {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"},
};
const Names kEnglish = {
    {"january", "february", "march", "april", "may", "june", "july", "august", "september", "october",
     "november", "december"},
    {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"},
    {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"},
    {"sun", "mon", "tue", "wed", "thu", "fri", "sat"},
};
const Names kSpanish = {
    {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
     "noviembre", "diciembre"},
    {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
    {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
    {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"},
};

// Matches on a substring of the upper-cased language name; any language that contains none of the
// tested words, an empty one included, gets the Portuguese names.
const Names& NamesFor(std::string_view language) {
    std::string l = AsciiUpper(language);
    if (l.find("ENGLISH") != std::string::npos || l.find("AMERICAN") != std::string::npos) return kEnglish;
    if (l.find("SPANISH") != std::string::npos) return kSpanish;
    return kPortuguese;
}

enum class Case { Upper, Init, Lower };

// For Init, a word starts after any character that is not a letter or digit, so "segunda-feira"
// becomes "Segunda-Feira"; code points from 0xC0 up count as letters, so an accented letter inside
// a word does not start a new one.
std::string ApplyCase(const std::string& lowerName, Case c) {
    if (c == Case::Lower) return lowerName;
    if (c == Case::Upper) return UpperCase(lowerName);
    // Init: first letter of each word upper.
    std::u32string u = Utf8ToU32(lowerName);
    bool start = true;
    std::string out;
    for (char32_t ch : u) {
        std::string one = U32ToUtf8(std::u32string(1, ch));
        bool alnum = (ch < 128 && std::isalnum(static_cast<int>(ch))) || ch >= 0xC0;
        out += start && alnum ? UpperCase(one) : one;
        start = !alnum;
    }
    return out;
}

// Width is counted in code points, not bytes, so "março" pads the same as a five-letter ASCII
// name.
std::string PadRight(std::string s, std::size_t width) {
    std::size_t len = Utf8Length(s);
    if (len < width) s.append(width - len, ' ');
    return s;
}

enum class El {
    Literal,
    YYYY,
    YYY,
    YY,
    Y,
    RRRR,
    RR,
    MM,
    MON,
    MONTH,
    DD,
    DDD,
    D,
    DY,
    DAY,
    HH24,
    HH12,
    MI,
    SS,
    SSSSS,
    AM,
    AMDOT,
    Q,
    WW,
    W,
    IW,
    IYYY,
    J,
    FM,
    FX
};

// cs records the case in which the element was written in the model; Literal elements keep their
// text in lit.
struct Elem {
    El el = El::Literal;
    std::string lit;
    Case cs = Case::Upper;
};

// Splits a model into elements. Quoted text, and each listed punctuation or space character,
// becomes a literal; letters are matched against the table, and the first matching entry is taken.
// Anything else raises the date-format error.
std::vector<Elem> ParseDateModel(std::string_view model) {
    // Order matters because the first match wins: longer codes come before their prefixes (SYYYY
    // before YYYY before YYY, MONTH before MON, HH24 before HH). Otherwise "MONTH" would read as
    // MON followed by an unknown "TH".
    static const std::pair<const char*, El> names[] = {
        {"IYYY", El::IYYY},  {"IW", El::IW},       {"SYYYY", El::YYYY}, {"YYYY", El::YYYY},
        {"RRRR", El::RRRR},  {"YYY", El::YYY},     {"YY", El::YY},      {"Y", El::Y},
        {"RR", El::RR},      {"MONTH", El::MONTH}, {"MON", El::MON},    {"MM", El::MM},
        {"DDD", El::DDD},    {"DD", El::DD},       {"DAY", El::DAY},    {"DY", El::DY},
        {"D", El::D},        {"HH24", El::HH24},   {"HH12", El::HH12},  {"HH", El::HH12},
        {"MI", El::MI},      {"SSSSS", El::SSSSS}, {"SS", El::SS},      {"A.M.", El::AMDOT},
        {"P.M.", El::AMDOT}, {"AM", El::AM},       {"PM", El::AM},      {"Q", El::Q},
        {"WW", El::WW},      {"W", El::W},         {"J", El::J},        {"FM", El::FM},
        {"FX", El::FX},
    };
    std::vector<Elem> out;
    std::size_t i = 0;
    while (i < model.size()) {
        char c = model[i];
        if (c == '"') {
            std::size_t end = model.find('"', i + 1);
            if (end == std::string_view::npos) Ora(1821, "date format not recognized");
            out.push_back({El::Literal, std::string(model.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            bool matched = false;
            for (const auto& [name, el] : names) {
                std::size_t n = std::strlen(name);
                if (i + n <= model.size() && AsciiUpper(model.substr(i, n)) == name) {
                    Elem e{el, {}};
                    // The case comes from the element's first two letters as written: "month" is
                    // Lower, "Month" is Init, and "MONTH" or "MOnth" is Upper; a one-letter code
                    // never gets Init.
                    char a = model[i], b = n > 1 ? model[i + 1] : 'X';
                    if (std::islower(static_cast<unsigned char>(a)))
                        e.cs = Case::Lower;
                    else if (std::islower(static_cast<unsigned char>(b)))
                        e.cs = Case::Init;
                    else
                        e.cs = Case::Upper;
                    out.push_back(e);
                    i += n;
                    matched = true;
                    break;
                }
            }
            if (!matched) Ora(1821, "date format not recognized");
            continue;
        }
        // Only these punctuation characters and the space may stand unquoted; any other character
        // needs double quotes.
        if (std::string_view("/-,.;: ").find(c) == std::string_view::npos)
            Ora(1821, "date format not recognized");
        out.push_back({El::Literal, std::string(1, c)});
        ++i;
    }
    return out;
}

// Date models are keyed by their exact text, case included, because the case decides how names are
// written.
const std::vector<Elem>& CachedDateModel(std::string_view model) {
    thread_local ModelCache<std::vector<Elem>> cache;
    return cache.Get(model, ParseDateModel);
}

// Zero-pads to width, while FM writes the bare number; longer numbers are never cut. Num(7, 2,
// false) is "07", and a negative value pads after its sign, so Num(-5, 4, false) is "-005".
std::string Num(long long v, int width, bool fm) {
    char b[32];
    if (v >= 0) {
        // Every row of a list writes its dates: no format parsing here.
        char* end = std::to_chars(b, b + sizeof b, v).ptr;
        const auto n = static_cast<int>(end - b);
        if (fm || n >= width) return std::string(b, end);
        std::string out(static_cast<std::size_t>(width - n), '0');
        out.append(b, end);
        return out;
    }
    if (fm)
        std::snprintf(b, sizeof b, "%lld", v);
    else
        std::snprintf(b, sizeof b, "%0*lld", width, v);
    return b;
}

} // namespace

// Splits the day value into calendar date and time once, then writes each element in model order;
// an empty model uses the session's dateFormat.
std::string FormatDate(double day, std::string_view model, const Nls& nls) {
    TDateTime dt(day);
    YMD ymd = DecodeDate(dt);
    HMS hms = DecodeTime(dt);
    const Names& names = NamesFor(nls.language);
    int dow = DayOfWeek(dt); // 1 = Sunday
    const std::vector<Elem>& els = CachedDateModel(model.empty() ? std::string_view(nls.dateFormat) : model);
    // The width a name pads to: the language's longest (only MONTH and DAY without FM ask).
    const auto widest = [](const char* const* list, int count) {
        std::size_t w = 0;
        for (int k = 0; k < count; ++k)
            w = std::max(w, Utf8Length(list[k]));
        return w;
    };
    // fm starts off and each FM element flips it, so a second FM turns padding back on for the
    // elements that follow.
    bool fm = false;
    std::string out;
    for (const Elem& e : els) {
        switch (e.el) {
        case El::Literal:
            out += e.lit;
            break;
        case El::FM:
            fm = !fm;
            break;
        case El::FX:
            break;
        case El::YYYY:
        case El::RRRR:
            out += Num(ymd.year, 4, fm);
            break;
        case El::YYY:
            // YYY, YY and Y keep the last three, two or one digits of the year through %,
            // zero-padded to that width.
            out += Num(ymd.year % 1000, 3, fm);
            break;
        case El::YY:
        case El::RR:
            out += Num(ymd.year % 100, 2, fm);
            break;
        case El::Y:
            out += Num(ymd.year % 10, 1, fm);
            break;
        case El::MM:
            out += Num(ymd.month, 2, fm);
            break;
        case El::MON:
            out += ApplyCase(names.monthsShort[ymd.month - 1], e.cs);
            break;
        case El::MONTH: {
            std::string n = ApplyCase(names.months[ymd.month - 1], e.cs);
            // Every month pads to the language's widest name, so in Portuguese "maio" pads to the
            // nine code points of "fevereiro".
            out += fm ? n : PadRight(n, widest(names.months, 12));
            break;
        }
        case El::DD:
            out += Num(ymd.day, 2, fm);
            break;
        case El::DDD: {
            // DDD counts days from the first day of the same year, starting at 1.
            long long doy =
                static_cast<long long>(std::trunc(dt.value) - EncodeDate(ymd.year, 1, 1).value) + 1;
            out += Num(doy, 3, fm);
            break;
        }
        case El::D:
            // D writes 1 for Sunday through 7 for Saturday, as DayOfWeek returns them.
            out += std::to_string(dow);
            break;
        case El::DY:
            out += ApplyCase(names.daysShort[dow - 1], e.cs);
            break;
        case El::DAY: {
            std::string n = ApplyCase(names.days[dow - 1], e.cs);
            out += fm ? n : PadRight(n, widest(names.days, 7));
            break;
        }
        case El::HH24:
            out += Num(hms.hour, 2, fm);
            break;
        case El::HH12:
            // On the 12-hour clock, hours 0 and 12 both write 12, and hour 13 writes 01.
            out += Num(hms.hour % 12 == 0 ? 12 : hms.hour % 12, 2, fm);
            break;
        case El::MI:
            out += Num(hms.minute, 2, fm);
            break;
        case El::SS:
            out += Num(hms.second, 2, fm);
            break;
        case El::SSSSS:
            out += Num(hms.hour * 3600 + hms.minute * 60 + hms.second, 5, fm);
            break;
        case El::AM: {
            std::string t = hms.hour < 12 ? "am" : "pm";
            // Only the Lower case writes "am"/"pm"; Init and Upper both write the upper-case form.
            out += e.cs == Case::Lower ? t : AsciiUpper(t);
            break;
        }
        case El::AMDOT: {
            std::string t = hms.hour < 12 ? "a.m." : "p.m.";
            out += e.cs == Case::Lower ? t : AsciiUpper(t);
            break;
        }
        case El::Q:
            // Quarter: month 5 gives (4 / 3) + 1 = 2.
            out += std::to_string((ymd.month - 1) / 3 + 1);
            break;
        case El::WW: {
            // WW counts seven-day blocks from the first day of the year, so days 1 to 7 are week
            // 01 and day 8 starts week 02.
            long long doy = static_cast<long long>(std::trunc(dt.value) - EncodeDate(ymd.year, 1, 1).value);
            out += Num(doy / 7 + 1, 2, fm);
            break;
        }
        case El::W:
            // W counts seven-day blocks within the month: days 1 to 7 give 1, and days 8 to 14
            // give 2.
            out += std::to_string((ymd.day - 1) / 7 + 1);
            break;
        case El::J:
            // J adds a fixed offset to the floored day count and pads to seven digits.
            out += Num(static_cast<long long>(std::floor(dt.value)) + 2415019, 7, fm);
            break;
        case El::IW:
        case El::IYYY: {
            // ISO week: the week (Monday first) whose Thursday falls in the ISO year.
            double day0 = std::floor(dt.value);
            // (dow + 5) % 7 is the distance back to Monday: 0 for Monday and 6 for Sunday. Three
            // days after that Monday is the week's Thursday, whose year is the ISO year. A
            // Thursday on its year's first day is in week 1; one on the eighth day is in week 2.
            double thursday = day0 - ((dow + 5) % 7) + 3;
            int isoYear = DecodeDate(TDateTime(thursday)).year;
            if (e.el == El::IYYY) {
                out += Num(isoYear, 4, fm);
            } else {
                long long week = static_cast<long long>(thursday - EncodeDate(isoYear, 1, 1).value) / 7 + 1;
                out += Num(week, 2, fm);
            }
            break;
        }
        }
    }
    return out;
}

// Reads the text against the model element by element into fields that start as the current year
// and month (from now), day 1 and midnight; the fields are checked and combined only after the
// whole text is consumed. The result is a day count with the time of day as its fraction.
double ParseDate(std::string_view text, std::string_view model, const Nls& nls, double now) {
    std::string fmt(model.empty() ? std::string_view(nls.dateFormat) : model);
    // When the session model has no hour element, the appended time part lets text that also
    // carries a time parse; date-only text still parses, because reading stops when the text runs
    // out.
    if (model.empty() && AsciiUpper(fmt).find("HH") == std::string::npos) fmt += " HH24:MI:SS";
    const std::vector<Elem>& els = CachedDateModel(fmt);
    YMD today = DecodeDate(TDateTime(now));
    int year = today.year, month = today.month, day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, meridian = false, hour12 = false;
    int dayOfYear = 0;
    long long julian = -1;
    std::size_t i = 0;
    const std::string_view s = text;
    auto skipBlanks = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    // Skips blanks and reads at most maxDigits digits. A sign is accepted only for fields of four
    // or more digits (years, RR, SSSSS, J). It returns the count of digits read, which RR and RRRR
    // use to tell a two-digit year from a full one.
    auto readNum = [&](int maxDigits, long long& v) {
        skipBlanks();
        bool neg = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+') && maxDigits >= 4) neg = s[i++] == '-';
        std::size_t st = i;
        v = 0;
        while (i < s.size() && i - st < static_cast<std::size_t>(maxDigits) &&
               std::isdigit(static_cast<unsigned char>(s[i])))
            v = v * 10 + (s[i++] - '0');
        if (i == st) Ora(1858, "a non-numeric character was found where a numeric was expected");
        if (neg) v = -v;
        return static_cast<int>(i - st);
    };
    // Picks the longest name that the rest of the text starts with, compared in upper case. It
    // sets index to that name and returns its length, or returns 0 and leaves index untouched when
    // no name matches.
    auto matchName = [&](const char* const* list, int count, int& index) {
        std::string rest = UpperCase(s.substr(i));
        std::size_t best = 0;
        for (int k = 0; k < count; ++k) {
            std::string name = UpperCase(list[k]);
            if (name.size() > best && rest.compare(0, name.size(), name) == 0) {
                best = name.size();
                index = k;
            }
        }
        return best;
    };
    for (const Elem& e : els) {
        skipBlanks();
        if (i >= s.size()) break; // a shorter text leaves the rest at its defaults
        long long v = 0;
        switch (e.el) {
        case El::Literal: {
            // A single punctuation character in the model matches any run of those characters in
            // the text, even an empty one, so text written with '/' parses against a model written
            // with '-'; any other literal must match in full, ignoring case.
            if (e.lit.size() == 1 && std::string_view("/-,.;: ").find(e.lit[0]) != std::string_view::npos) {
                while (i < s.size() && std::string_view("/-,.;: ").find(s[i]) != std::string_view::npos)
                    ++i;
            } else {
                if (UpperCase(s.substr(i, e.lit.size())) != UpperCase(e.lit))
                    Ora(1861, "literal does not match format string");
                i += e.lit.size();
            }
            break;
        }
        case El::FM:
        case El::FX:
            break;
        case El::YYYY:
        case El::RRRR: {
            int n = readNum(4, v);
            // Two-digit input: when the current year's last two digits are below 50, values 0 to
            // 49 land in this century and 50 to 99 in the previous one; at 50 or above, 0 to 49
            // land in the next century and 50 to 99 in this one. Three or four digits are taken as
            // the full year.
            if (e.el == El::RRRR && n <= 2) {
                int cur = today.year % 100, century = today.year - cur;
                if (cur < 50)
                    year = static_cast<int>(v < 50 ? century + v : century - 100 + v);
                else
                    year = static_cast<int>(v < 50 ? century + 100 + v : century + v);
            } else {
                year = static_cast<int>(v);
            }
            break;
        }
        case El::YYY:
            readNum(3, v);
            // YYY, YY and Y replace only the trailing digits of the current year.
            year = today.year - today.year % 1000 + static_cast<int>(v);
            break;
        case El::YY:
            readNum(2, v);
            year = today.year - today.year % 100 + static_cast<int>(v);
            break;
        case El::Y:
            readNum(1, v);
            year = today.year - today.year % 10 + static_cast<int>(v);
            break;
        case El::RR: {
            int n = readNum(4, v);
            if (n <= 2) {
                int cur = today.year % 100, century = today.year - cur;
                if (cur < 50)
                    year = static_cast<int>(v < 50 ? century + v : century - 100 + v);
                else
                    year = static_cast<int>(v < 50 ? century + 100 + v : century + v);
            } else {
                year = static_cast<int>(v);
            }
            break;
        }
        case El::MM:
            // When the text does not start with a digit, MM falls through to month names, so MM
            // also accepts "jan" or "janeiro".
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
                goto monthName;
            }
            readNum(2, v);
            month = static_cast<int>(v);
            if (month < 1 || month > 12) Ora(1843, "not a valid month");
            break;
        case El::MON:
        case El::MONTH:
        monthName : {
            int idx = -1;
            std::size_t len = 0;
            // Names from all three languages are tried, whatever the session language. The longest
            // full or short name wins; at equal length the earlier language keeps the match, since
            // only a longer match replaces it.
            for (const Names* n : {&kPortuguese, &kEnglish, &kSpanish}) {
                int k = -1;
                std::size_t l = matchName(n->months, 12, k);
                if (l > len) {
                    len = l;
                    idx = k;
                }
                l = matchName(n->monthsShort, 12, k);
                if (l > len) {
                    len = l;
                    idx = k;
                }
            }
            if (idx < 0) Ora(1843, "not a valid month");
            month = idx + 1;
            i += len;
            break;
        }
        case El::DD:
            // DD is not range-checked here; after the loop, once year and month are known, it is
            // checked against the month's length.
            readNum(2, v);
            day = static_cast<int>(v);
            break;
        case El::DDD:
            readNum(3, v);
            // A positive day of year replaces month and day when the final date is built.
            dayOfYear = static_cast<int>(v);
            break;
        case El::D:
            readNum(1, v);
            // D, Q, W and WW only consume their digits and set nothing.
            break;
        case El::DY:
        case El::DAY: {
            // A day name is only consumed; it is never compared with the resulting date.
            std::size_t len = 0;
            for (const Names* n : {&kPortuguese, &kEnglish, &kSpanish}) {
                int k = -1;
                len = std::max(len, matchName(n->days, 7, k));
                len = std::max(len, matchName(n->daysShort, 7, k));
            }
            if (!len) Ora(1846, "not a valid day of the week");
            i += len;
            break;
        }
        case El::HH24:
            readNum(2, v);
            if (v > 23) Ora(1850, "hour must be between 0 and 23");
            hour = static_cast<int>(v);
            break;
        case El::HH12:
            readNum(2, v);
            if (v < 1 || v > 12) Ora(1849, "hour must be between 1 and 12");
            hour = static_cast<int>(v);
            // hour12 makes the 12-hour conversion run after the loop, even without an AM/PM
            // element.
            hour12 = true;
            break;
        case El::MI:
            readNum(2, v);
            if (v > 59) Ora(1851, "minutes must be between 0 and 59");
            minute = static_cast<int>(v);
            break;
        case El::SS:
            readNum(2, v);
            if (v > 59) Ora(1852, "seconds must be between 0 and 59");
            second = static_cast<int>(v);
            break;
        case El::SSSSS:
            readNum(5, v);
            if (v > 86399) Ora(1853, "seconds in day must be between 0 and 86399");
            // SSSSS sets all three time fields: 45296 gives 12:34:56.
            hour = static_cast<int>(v / 3600);
            minute = static_cast<int>(v / 60 % 60);
            second = static_cast<int>(v % 60);
            break;
        case El::AM:
        case El::AMDOT: {
            std::string up = AsciiUpper(s.substr(i, 4));
            // The dotted form is tried first so that "A.M." consumes four characters; the form in
            // the text need not match the form in the model.
            if (up.rfind("A.M.", 0) == 0 || up.rfind("P.M.", 0) == 0) {
                pm = up[0] == 'P';
                i += 4;
            } else if (up.rfind("AM", 0) == 0 || up.rfind("PM", 0) == 0) {
                pm = up[0] == 'P';
                i += 2;
            } else {
                Ora(1855, "AM/A.M. or PM/P.M. required");
            }
            meridian = true;
            break;
        }
        case El::Q:
            readNum(1, v);
            break;
        case El::WW:
        case El::W:
            readNum(2, v);
            break;
        case El::J:
            readNum(7, v);
            julian = v;
            break;
        case El::IW:
        case El::IYYY:
            Ora(1820, "format code cannot appear in date input format");
        }
    }
    skipBlanks();
    if (i < s.size()) Ora(1830, "date format picture ends before converting entire input string");
    // 12-hour conversion: 12 becomes 0 and PM adds 12, so "12 AM" is hour 0, "12 PM" is 12 and "3
    // PM" is 15.
    if (hour12 || meridian) {
        if (hour == 12) hour = 0;
        if (pm) hour += 12;
    }
    double result;
    // A Julian number bypasses the year, month and day fields; subtracting the same offset that
    // FormatDate adds turns it back into a day count.
    if (julian >= 0) {
        result = static_cast<double>(julian - 2415019);
    } else {
        // The year range is checked only for calendar input.
        if (year < 1 || year > 9999) Ora(1841, "(full) year must be between -4713 and +9999, and not be 0");
        if (dayOfYear > 0) {
            int max = IsLeapYear(year) ? 366 : 365;
            if (dayOfYear > max) Ora(1848, "day of year must be between 1 and 365 (366 for leap year)");
            result = EncodeDate(year, 1, 1).value + dayOfYear - 1;
        } else {
            if (month < 1 || month > 12) Ora(1843, "not a valid month");
            if (day < 1 || day > DaysInMonth(year, month))
                Ora(1847, "day of month must be between 1 and last day of month");
            result = EncodeDate(year, month, day).value;
        }
    }
    // The time is added as a fraction of 86400 seconds, so 06:00:00 adds 0.25.
    return result + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Lower-cases the whole text first, so "hELLO wORLD" becomes "Hello World".
std::string Initcap(const std::string& text) { return ApplyCase(LowerCase(text), Case::Init); }

// Says whether the upper-cased model contains any of the listed date codes as a substring, cached
// per distinct model text on each thread; "999D99" contains none of them and is treated as a
// number model.
bool LooksLikeDateModel(std::string_view model) {
    thread_local ModelCache<bool> cache;
    return cache.Get(model, [](std::string_view m) {
        std::string u = AsciiUpper(m);
        for (const char* e : {"DD", "MM", "YY", "RR", "HH", "MI", "SS", "MON", "DAY", "DY", "Q", "WW", "J"})
            if (u.find(e) != std::string::npos) return true;
        return false;
    });
}

} // namespace zanto::db::dialect
