#include "platform/db/dialect_functions.h"

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <regex>
#include <vector>

namespace zanto::db::dialect {

namespace {

[[noreturn]] void Ora(int code, const std::string& text) { throw EDatabaseError(code, text); }

std::string AsciiUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// ---- numbers ---------------------------------------------------------------

// Rounding of a scaled value that forgives the binary representation:
// 2.675 * 100 is 267.49999999999997 and must round as 267.5 does.
double NearlyIntegral(double x) {
    double r = std::round(x);
    if (std::fabs(x - r) <= 1e-9 * std::max(1.0, std::fabs(x))) return r;
    return x;
}

double RoundHalfAway(double v, int digits) {
    double p = std::pow(10.0, digits);
    double s = v * p;
    double t = std::trunc(s);
    double frac = std::fabs(s - t);
    double r;
    if (std::fabs(frac - 0.5) <= 1e-9 * std::max(1.0, std::fabs(s)))
        r = t + (s < 0 ? -1 : 1);
    else
        r = std::round(s);
    return r / p;
}

double TruncDigits(double v, int digits) {
    double p = std::pow(10.0, digits);
    return std::trunc(NearlyIntegral(v * p)) / p;
}

// Digits of |v| rounded to `frac` decimals: integer part and fraction part.
void Digits(double v, int frac, std::string& intPart, std::string& fracPart) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", frac, RoundHalfAway(std::fabs(v), frac));
    std::string s = buf;
    auto dot = s.find('.');
    intPart = dot == std::string::npos ? s : s.substr(0, dot);
    fracPart = dot == std::string::npos ? "" : s.substr(dot + 1);
    if (intPart == "0") intPart.clear();
}

} // namespace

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
        if (!ed) return std::nullopt;
        norm += e;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    return std::strtod(norm.c_str(), nullptr);
}

std::string NumberToText(double v, const Nls& nls) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char b[32];
        std::snprintf(b, sizeof b, "%lld", static_cast<long long>(v));
        return b;
    }
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    std::string s = b;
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

std::string FormatNumber(double v, std::string_view model, const Nls& nls) {
    std::string m = AsciiUpper(model);
    bool fm = false;
    if (m.rfind("FM", 0) == 0) {
        fm = true;
        m.erase(0, 2);
    }
    enum class Sign { Default, LeadS, TrailS, MI, PR } sign = Sign::Default;
    if (!m.empty() && m[0] == 'S') {
        sign = Sign::LeadS;
        m.erase(0, 1);
    } else if (!m.empty() && m.back() == 'S') {
        sign = Sign::TrailS;
        m.pop_back();
    } else if (m.size() >= 2 && m.compare(m.size() - 2, 2, "MI") == 0) {
        sign = Sign::MI;
        m.resize(m.size() - 2);
    } else if (m.size() >= 2 && m.compare(m.size() - 2, 2, "PR") == 0) {
        sign = Sign::PR;
        m.resize(m.size() - 2);
    }
    std::string prefix;
    bool blankZero = false;
    // Integer template (digits and group separators), fraction template.
    std::string intT, fracT;
    bool seenPoint = false, seenV = false;
    int vDigits = 0;
    for (char c : m) {
        switch (c) {
        case '9':
        case '0':
            if (seenV) {
                ++vDigits;
                intT += c;
            } else if (seenPoint) {
                fracT += c;
            } else {
                intT += c;
            }
            break;
        case ',':
        case 'G':
            if (seenPoint || seenV) Ora(1481, "invalid number format model");
            intT += c;
            break;
        case '.':
        case 'D':
            if (seenPoint || seenV) Ora(1481, "invalid number format model");
            seenPoint = true;
            fracT = std::string(1, c == '.' ? '.' : 'D'); // marker, removed below
            break;
        case 'V':
            if (seenPoint || seenV) Ora(1481, "invalid number format model");
            seenV = true;
            break;
        case '$':
            prefix += '$';
            break;
        case 'L':
            prefix += "R$";
            break;
        case 'B':
            blankZero = true;
            break;
        default:
            Ora(1481, "invalid number format model");
        }
    }
    char pointChar = 0;
    if (seenPoint) {
        pointChar = fracT[0] == '.' ? '.' : nls.decimal;
        fracT.erase(0, 1);
    }
    double value = v;
    if (vDigits) value = NearlyIntegral(value * std::pow(10.0, vDigits));
    int fracDigits = static_cast<int>(fracT.size());
    std::string ip, fp;
    Digits(value, fracDigits, ip, fp);
    bool negative = value < 0 && (!ip.empty() || fp.find_first_not_of('0') != std::string::npos);
    int intDigits = static_cast<int>(
        std::count_if(intT.begin(), intT.end(), [](char c) { return c == '9' || c == '0'; }));
    std::size_t widthAll = m.size() + prefix.size() + (sign == Sign::Default ? 1 : 0);
    if (static_cast<int>(ip.size()) > intDigits) return std::string(widthAll, '#');
    if (blankZero && ip.empty() && fp.find_first_not_of('0') == std::string::npos)
        return std::string(fm ? 0 : widthAll, ' ');

    // The integer part: digits from the right, forced zeros from the first '0' of the template.
    std::size_t firstZero = intT.find('0');
    std::string out;
    int di = static_cast<int>(ip.size()) - 1;
    bool anyDigit = false;
    // Zero with no fraction digits still shows one digit.
    if (ip.empty() && fracDigits == 0 && intDigits > 0) {
        ip = "0";
        di = 0;
    }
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
            std::size_t minLen = keep == std::string::npos ? 0 : keep + 1;
            while (frac.size() > minLen && frac.back() == '0')
                frac.pop_back();
        }
        body += pointChar + frac;
    }
    std::string signed_;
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
    if (fm) return signed_;
    return std::string(leading, ' ') + signed_;
}

// ---- dates -----------------------------------------------------------------

namespace {

struct Names {
    const char* months[12];
    const char* monthsShort[12];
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

const Names& NamesFor(std::string_view language) {
    std::string l = AsciiUpper(language);
    if (l.find("ENGLISH") != std::string::npos || l.find("AMERICAN") != std::string::npos) return kEnglish;
    if (l.find("SPANISH") != std::string::npos) return kSpanish;
    return kPortuguese;
}

enum class Case { Upper, Init, Lower };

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

struct Elem {
    El el = El::Literal;
    std::string lit;
    Case cs = Case::Upper;
};

std::vector<Elem> ParseDateModel(std::string_view model) {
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
        if (std::string_view("/-,.;: ").find(c) == std::string_view::npos)
            Ora(1821, "date format not recognized");
        out.push_back({El::Literal, std::string(1, c)});
        ++i;
    }
    return out;
}

std::string Num(long long v, int width, bool fm) {
    char b[32];
    if (fm)
        std::snprintf(b, sizeof b, "%lld", v);
    else
        std::snprintf(b, sizeof b, "%0*lld", width, v);
    return b;
}

} // namespace

std::string FormatDate(double day, std::string_view model, const Nls& nls) {
    TDateTime dt(day);
    YMD ymd = DecodeDate(dt);
    HMS hms = DecodeTime(dt);
    const Names& names = NamesFor(nls.language);
    int dow = DayOfWeek(dt); // 1 = Sunday
    std::vector<Elem> els = ParseDateModel(model.empty() ? std::string_view(nls.dateFormat) : model);
    std::size_t monthWidth = 0, dayWidth = 0;
    for (const char* m : names.months)
        monthWidth = std::max(monthWidth, Utf8Length(m));
    for (const char* d : names.days)
        dayWidth = std::max(dayWidth, Utf8Length(d));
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
            out += fm ? n : PadRight(n, monthWidth);
            break;
        }
        case El::DD:
            out += Num(ymd.day, 2, fm);
            break;
        case El::DDD: {
            long long doy =
                static_cast<long long>(std::trunc(dt.value) - EncodeDate(ymd.year, 1, 1).value) + 1;
            out += Num(doy, 3, fm);
            break;
        }
        case El::D:
            out += std::to_string(dow);
            break;
        case El::DY:
            out += ApplyCase(names.daysShort[dow - 1], e.cs);
            break;
        case El::DAY: {
            std::string n = ApplyCase(names.days[dow - 1], e.cs);
            out += fm ? n : PadRight(n, dayWidth);
            break;
        }
        case El::HH24:
            out += Num(hms.hour, 2, fm);
            break;
        case El::HH12:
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
            out += e.cs == Case::Lower ? t : AsciiUpper(t);
            break;
        }
        case El::AMDOT: {
            std::string t = hms.hour < 12 ? "a.m." : "p.m.";
            out += e.cs == Case::Lower ? t : AsciiUpper(t);
            break;
        }
        case El::Q:
            out += std::to_string((ymd.month - 1) / 3 + 1);
            break;
        case El::WW: {
            long long doy = static_cast<long long>(std::trunc(dt.value) - EncodeDate(ymd.year, 1, 1).value);
            out += Num(doy / 7 + 1, 2, fm);
            break;
        }
        case El::W:
            out += std::to_string((ymd.day - 1) / 7 + 1);
            break;
        case El::J:
            out += Num(static_cast<long long>(std::floor(dt.value)) + 2415019, 7, fm);
            break;
        case El::IW:
        case El::IYYY: {
            // ISO week: the week (Monday first) whose Thursday falls in the ISO year.
            double day0 = std::floor(dt.value);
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

double ParseDate(std::string_view text, std::string_view model, const Nls& nls, double now) {
    std::string fmt(model.empty() ? std::string_view(nls.dateFormat) : model);
    if (model.empty() && AsciiUpper(fmt).find("HH") == std::string::npos) fmt += " HH24:MI:SS";
    std::vector<Elem> els = ParseDateModel(fmt);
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
            readNum(2, v);
            day = static_cast<int>(v);
            break;
        case El::DDD:
            readNum(3, v);
            dayOfYear = static_cast<int>(v);
            break;
        case El::D:
            readNum(1, v);
            break;
        case El::DY:
        case El::DAY: {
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
            hour = static_cast<int>(v / 3600);
            minute = static_cast<int>(v / 60 % 60);
            second = static_cast<int>(v % 60);
            break;
        case El::AM:
        case El::AMDOT: {
            std::string up = AsciiUpper(s.substr(i, 4));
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
    if (hour12 || meridian) {
        if (hour == 12) hour = 0;
        if (pm) hour += 12;
    }
    double result;
    if (julian >= 0) {
        result = static_cast<double>(julian - 2415019);
    } else {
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
    return result + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// ---- SQL functions -----------------------------------------------------------

namespace {

Nls NlsOf(const ConnState* st) {
    Nls n;
    if (!st) return n;
    std::string v = st->session.get("NLS_NUMERIC_CHARACTERS");
    if (v.size() >= 2) {
        n.decimal = v[0];
        n.group = v[1];
    }
    v = st->session.get("NLS_DATE_FORMAT");
    if (!v.empty()) n.dateFormat = v;
    v = st->session.get("NLS_DATE_LANGUAGE");
    if (!v.empty()) n.language = v;
    return n;
}

// One call of a function: argument readers and result writers. Conversion
// failures throw EDatabaseError; the wrapper turns them into SQL errors.
struct Call {
    sqlite3_context* ctx;
    int argc;
    sqlite3_value** argv;
    ConnState* st;

    int type(int i) const { return sqlite3_value_type(argv[i]); }
    // Oracle has no empty text: '' reads as NULL.
    bool null(int i) const {
        int t = type(i);
        return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(argv[i]) == 0);
    }
    bool numeric(int i) const { return type(i) == SQLITE_INTEGER || type(i) == SQLITE_FLOAT; }
    std::string rawText(int i) const {
        const unsigned char* p = sqlite3_value_text(argv[i]);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_value_bytes(argv[i]))
                 : std::string();
    }
    std::string text(int i) const {
        switch (type(i)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(argv[i]));
        case SQLITE_FLOAT:
            return NumberToText(sqlite3_value_double(argv[i]), NlsOf(st));
        case SQLITE_NULL:
            return {};
        default:
            return rawText(i);
        }
    }
    double num(int i) const {
        if (numeric(i)) return sqlite3_value_double(argv[i]);
        auto v = ParseNumber(rawText(i));
        if (!v) Ora(1722, "invalid number");
        return *v;
    }
    long long integer(int i) const { return static_cast<long long>(std::trunc(NearlyIntegral(num(i)))); }
    double date(int i) const {
        if (numeric(i)) return sqlite3_value_double(argv[i]);
        return ParseDate(rawText(i), {}, NlsOf(st), ServerNow().value);
    }

    void resultNull() { sqlite3_result_null(ctx); }
    void resultText(const std::string& s) {
        if (s.empty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    void resultNum(double v) {
        if (std::isnan(v) || std::isinf(v)) Ora(1426, "numeric overflow");
        if (v == std::trunc(v) && std::fabs(v) < 9e15)
            sqlite3_result_int64(ctx, static_cast<long long>(v));
        else
            sqlite3_result_double(ctx, v);
    }
    void resultDate(double v) { sqlite3_result_double(ctx, v); }
    void resultArg(int i) { sqlite3_result_value(ctx, argv[i]); }
};

using Impl = void (*)(Call&);

enum Purity { Volatile, Innocuous, Pure }; // Innocuous: no side effects, fit for views

struct FnDef {
    const char* name;
    int minArgs, maxArgs; // maxArgs -1: any
    Impl impl;
    int purity;
};

// ---- the functions ------------------------------------------------------

void FnNvl(Call& c) {
    if (!c.null(0))
        c.resultArg(0);
    else if (!c.null(1))
        c.resultArg(1);
    else
        c.resultNull();
}

void FnNvl2(Call& c) {
    int pick = c.null(0) ? 2 : 1;
    if (c.null(pick))
        c.resultNull();
    else
        c.resultArg(pick);
}

void FnDecode(Call& c) {
    // Oracle compares as numbers when the first search value is a number, else as texts.
    bool numericMode = c.numeric(1);
    int pairs = (c.argc - 1) / 2;
    int chosen = -1;
    for (int k = 0; k < pairs; ++k) {
        int s = 1 + 2 * k;
        bool match;
        if (c.null(0) || c.null(s))
            match = c.null(0) && c.null(s);
        else if (numericMode)
            match = c.num(0) == c.num(s);
        else
            match = c.text(0) == c.text(s);
        if (match) {
            chosen = s + 1;
            break;
        }
    }
    if (chosen < 0 && (c.argc - 1) % 2 == 1) chosen = c.argc - 1;
    if (chosen < 0 || c.null(chosen)) {
        c.resultNull();
        return;
    }
    // The result takes the kind of the first result.
    if (c.type(2) == SQLITE_TEXT && c.numeric(chosen))
        c.resultText(c.text(chosen));
    else if (c.numeric(2) && c.type(chosen) == SQLITE_TEXT && ParseNumber(c.rawText(chosen)))
        c.resultNum(c.num(chosen));
    else
        c.resultArg(chosen);
}

void FnConcat(Call& c) {
    std::string r;
    bool any = false;
    for (int i = 0; i < c.argc; ++i) {
        if (c.null(i)) continue;
        r += c.text(i);
        any = true;
    }
    if (!any)
        c.resultNull();
    else
        c.resultText(r);
}

void FnDiv(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    double b = c.num(1);
    if (b == 0) Ora(1476, "divisor is equal to zero");
    c.resultNum(c.num(0) / b);
}

void FnSysdate(Call& c) { c.resultDate(ServerNow().value); }
void FnUser(Call& c) { c.resultText(c.st->session.user); }
void FnUid(Call& c) { c.resultNum(c.st->session.uid); }

// SYS_CONTEXT('USERENV', parameter [, length]) and USERENV(parameter): the
// parameters the statements use; another USERENV parameter is Oracle's error,
// another namespace a context nobody set (Null).
void FnSysContext(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    if (AsciiUpper(Trim(c.text(0))) != "USERENV") return c.resultNull();
    const std::string p = AsciiUpper(Trim(c.text(1)));
    if (p == "SESSIONID") return c.resultText(std::to_string(c.st->session.id));
    if (p == "SESSION_USER" || p == "CURRENT_USER" || p == "CURRENT_SCHEMA")
        return c.resultText(c.st->session.user);
    Ora(2003, "invalid USERENV parameter");
}

void FnUserenv(Call& c) {
    if (!c.null(0) && AsciiUpper(Trim(c.text(0))) == "SESSIONID")
        return c.resultNum(static_cast<double>(c.st->session.id));
    Ora(2003, "invalid USERENV parameter");
}

// TRUNC and ROUND of dates.
double TruncDate(double d, const std::string& fmtIn) {
    std::string f = AsciiUpper(Trim(fmtIn));
    TDateTime dt(d);
    if (f.empty() || f == "DD" || f == "DDD" || f == "J") return DateOf(dt).value;
    YMD ymd = DecodeDate(dt);
    if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM") return EncodeDate(ymd.year, ymd.month, 1).value;
    if (f == "YYYY" || f == "SYYYY" || f == "YEAR" || f == "YYY" || f == "YY" || f == "Y" || f == "RRRR" ||
        f == "RR")
        return EncodeDate(ymd.year, 1, 1).value;
    if (f == "Q") return EncodeDate(ymd.year, (ymd.month - 1) / 3 * 3 + 1, 1).value;
    if (f == "D" || f == "DY" || f == "DAY") return DateOf(dt).value - (DayOfWeek(dt) - 1);
    if (f == "IW") return DateOf(dt).value - ((DayOfWeek(dt) + 5) % 7);
    if (f == "HH" || f == "HH12" || f == "HH24") return std::floor(NearlyIntegral(d * 24) + 1e-9) / 24;
    if (f == "MI") return std::floor(NearlyIntegral(d * 1440) + 1e-9) / 1440;
    Ora(1898, "too many precision specifiers");
}

double RoundDate(double d, const std::string& fmtIn) {
    std::string f = AsciiUpper(Trim(fmtIn));
    TDateTime dt(d);
    YMD ymd = DecodeDate(dt);
    if (f.empty() || f == "DD" || f == "DDD" || f == "J") return DateOf(TDateTime(d + 0.5)).value;
    if (f == "MM" || f == "MON" || f == "MONTH") {
        if (ymd.day >= 16)
            return ymd.month == 12 ? EncodeDate(ymd.year + 1, 1, 1).value
                                   : EncodeDate(ymd.year, ymd.month + 1, 1).value;
        return EncodeDate(ymd.year, ymd.month, 1).value;
    }
    if (f == "YYYY" || f == "SYYYY" || f == "YEAR" || f == "YYY" || f == "YY" || f == "Y" || f == "RRRR" ||
        f == "RR")
        return EncodeDate(ymd.month >= 7 ? ymd.year + 1 : ymd.year, 1, 1).value;
    if (f == "HH" || f == "HH12" || f == "HH24") return std::floor(d * 24 + 0.5) / 24;
    if (f == "MI") return std::floor(d * 1440 + 0.5) / 1440;
    return TruncDate(d, f);
}

void FnTruncDate(Call& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultDate(TruncDate(c.date(0), c.argc > 1 ? c.text(1) : ""));
}

void FnRoundDate(Call& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultDate(RoundDate(c.date(0), c.argc > 1 ? c.text(1) : ""));
}

void FnTruncNum(Call& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultNum(TruncDigits(c.num(0), c.argc > 1 ? static_cast<int>(c.integer(1)) : 0));
}

void FnRoundNum(Call& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultNum(RoundHalfAway(c.num(0), c.argc > 1 ? static_cast<int>(c.integer(1)) : 0));
}

// Kind unknown to the translator: a format text means a date; a text that is
// not a number is read as a date.
bool ActsAsDate(const Call& c) {
    if (c.argc > 1 && c.type(1) == SQLITE_TEXT) return true;
    if (c.type(0) == SQLITE_TEXT) return !ParseNumber(c.rawText(0));
    return false;
}

void FnTrunc(Call& c) {
    if (ActsAsDate(c))
        FnTruncDate(c);
    else
        FnTruncNum(c);
}

void FnRound(Call& c) {
    if (ActsAsDate(c))
        FnRoundDate(c);
    else
        FnRoundNum(c);
}

Nls NlsWith(const Call& c, int argIndex) {
    Nls n = NlsOf(c.st);
    if (argIndex < c.argc && !c.null(argIndex)) {
        // 'NLS_DATE_LANGUAGE=PORTUGUESE', 'NLS_NUMERIC_CHARACTERS='',.'''
        std::string p = c.text(argIndex);
        std::string up = AsciiUpper(p);
        auto lang = up.find("NLS_DATE_LANGUAGE");
        if (lang != std::string::npos) {
            auto eq = up.find('=', lang);
            if (eq != std::string::npos) {
                std::string v = Trim(up.substr(eq + 1));
                auto end = v.find_first_of("'");
                n.language = v.substr(0, end);
            }
        }
        auto numc = up.find("NLS_NUMERIC_CHARACTERS");
        if (numc != std::string::npos) {
            auto eq = p.find('=', numc);
            std::string v = eq == std::string::npos ? "" : Trim(p.substr(eq + 1));
            if (!v.empty() && v[0] == '\'') v.erase(0, 1);
            if (v.size() >= 2) {
                n.decimal = v[0];
                n.group = v[1];
            }
        }
    }
    return n;
}

void FnToCharDate(Call& c) {
    if (c.null(0)) return c.resultNull();
    if (c.argc > 1 && c.null(1)) return c.resultNull();
    Nls n = NlsWith(c, 2);
    c.resultText(FormatDate(c.date(0), c.argc > 1 ? c.text(1) : "", n));
}

void FnToCharNum(Call& c) {
    if (c.null(0)) return c.resultNull();
    if (c.argc > 1 && c.null(1)) return c.resultNull();
    Nls n = NlsWith(c, 2);
    double v = c.num(0);
    c.resultText(c.argc > 1 ? FormatNumber(v, c.text(1), n) : NumberToText(v, n));
}

bool LooksLikeDateFormat(const std::string& f) {
    std::string u = AsciiUpper(f);
    for (const char* e : {"DD", "MM", "YY", "RR", "HH", "MI", "SS", "MON", "DAY", "DY", "Q", "WW", "J"})
        if (u.find(e) != std::string::npos) return true;
    return false;
}

void FnToChar(Call& c) {
    if (c.null(0)) return c.resultNull();
    if (c.argc == 1) {
        if (c.numeric(0)) return c.resultText(c.text(0));
        return c.resultArg(0);
    }
    if (c.null(1)) return c.resultNull();
    if (LooksLikeDateFormat(c.text(1)))
        FnToCharDate(c);
    else
        FnToCharNum(c);
}

void FnToDate(Call& c) {
    if (c.null(0)) return c.resultNull();
    if (c.numeric(0) && c.argc == 1) return c.resultDate(c.num(0));
    if (c.argc > 1 && c.null(1)) return c.resultNull();
    Nls n = NlsWith(c, 2);
    c.resultDate(ParseDate(c.text(0), c.argc > 1 ? c.text(1) : "", n, ServerNow().value));
}

void FnToNumber(Call& c) {
    if (c.null(0)) return c.resultNull();
    if (c.numeric(0)) return c.resultArg(0);
    std::string s = c.rawText(0);
    if (c.argc > 1 && !c.null(1)) {
        Nls n = NlsWith(c, 2);
        std::string f = AsciiUpper(c.text(1));
        std::string clean;
        bool groupComma = f.find(',') != std::string::npos, groupG = f.find('G') != std::string::npos;
        bool decD = f.find('D') != std::string::npos;
        for (char ch : s) {
            if ((groupComma && ch == ',') || (groupG && ch == n.group) || ch == '$') continue;
            if (decD && ch == n.decimal)
                clean += '.';
            else
                clean += ch;
        }
        if (clean.rfind("R", 0) == 0 && clean.size() > 1 && clean[1] == '$') clean.erase(0, 2);
        s = clean;
    }
    auto v = ParseNumber(s);
    if (!v) Ora(1722, "invalid number");
    c.resultNum(*v);
}

void FnAddMonths(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    double d = c.date(0);
    long long n = c.integer(1);
    TDateTime dt(d);
    YMD ymd = DecodeDate(dt);
    double time = d - std::trunc(d);
    long long total = static_cast<long long>(ymd.year) * 12 + (ymd.month - 1) + n;
    int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
    int last = DaysInMonth(ny, nm);
    int day = ymd.day;
    // The last day of a month maps to the last day of the other month.
    if (day == DaysInMonth(ymd.year, ymd.month) || day > last) day = last;
    if (ny < 1 || ny > 9999) Ora(1841, "(full) year must be between -4713 and +9999, and not be 0");
    c.resultDate(EncodeDate(ny, nm, day).value + time);
}

void FnLastDay(Call& c) {
    if (c.null(0)) return c.resultNull();
    double d = c.date(0);
    YMD ymd = DecodeDate(TDateTime(d));
    c.resultDate(EncodeDate(ymd.year, ymd.month, DaysInMonth(ymd.year, ymd.month)).value +
                 (d - std::trunc(d)));
}

void FnMonthsBetween(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    double a = c.date(0), b = c.date(1);
    YMD x = DecodeDate(TDateTime(a)), y = DecodeDate(TDateTime(b));
    double months = (x.year - y.year) * 12.0 + (x.month - y.month);
    bool lastA = x.day == DaysInMonth(x.year, x.month), lastB = y.day == DaysInMonth(y.year, y.month);
    if (x.day == y.day || (lastA && lastB)) return c.resultNum(months);
    double ta = a - std::trunc(a), tb = b - std::trunc(b);
    c.resultNum(months + ((x.day - y.day) + (ta - tb)) / 31.0);
}

std::u32string U32(const Call& c, int i) { return Utf8ToU32(c.text(i)); }

void Pad(Call& c, bool left) {
    if (c.null(0) || c.null(1) || (c.argc > 2 && c.null(2))) return c.resultNull();
    long long n = c.integer(1);
    if (n < 1) return c.resultNull();
    std::u32string s = U32(c, 0);
    std::u32string pad = c.argc > 2 ? U32(c, 2) : std::u32string(U" ");
    std::size_t want = static_cast<std::size_t>(n);
    if (s.size() >= want) return c.resultText(U32ToUtf8(s.substr(0, want)));
    std::u32string fill;
    while (fill.size() < want - s.size())
        fill += pad;
    fill.resize(want - s.size());
    c.resultText(U32ToUtf8(left ? fill + s : s + fill));
}
void FnLpad(Call& c) { Pad(c, true); }
void FnRpad(Call& c) { Pad(c, false); }

void FnSubstr(Call& c) {
    if (c.null(0) || c.null(1) || (c.argc > 2 && c.null(2))) return c.resultNull();
    std::u32string s = U32(c, 0);
    long long len = static_cast<long long>(s.size());
    long long pos = c.integer(1);
    if (pos == 0) pos = 1;
    if (pos < 0) pos = len + pos + 1;
    if (pos < 1 || pos > len) return c.resultNull();
    long long count = len - pos + 1;
    if (c.argc > 2) {
        long long l = c.integer(2);
        if (l < 1) return c.resultNull();
        count = std::min(count, l);
    }
    c.resultText(U32ToUtf8(s.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count))));
}

void FnInstr(Call& c) {
    for (int i = 0; i < c.argc; ++i)
        if (c.null(i)) return c.resultNull();
    std::u32string s = U32(c, 0), sub = U32(c, 1);
    long long pos = c.argc > 2 ? c.integer(2) : 1;
    long long occ = c.argc > 3 ? c.integer(3) : 1;
    if (occ < 1) Ora(1428, "argument '" + std::to_string(occ) + "' is out of range");
    if (pos == 0) return c.resultNum(0);
    long long len = static_cast<long long>(s.size()), sl = static_cast<long long>(sub.size());
    if (pos > 0) {
        long long from = pos - 1;
        while (from <= len - sl) {
            auto f = s.find(sub, static_cast<std::size_t>(from));
            if (f == std::u32string::npos) break;
            if (--occ == 0) return c.resultNum(static_cast<double>(f) + 1);
            from = static_cast<long long>(f) + 1;
        }
        return c.resultNum(0);
    }
    long long start = len + pos; // 0-based index of the start of the backward search
    for (long long k = std::min(start, len - sl); k >= 0; --k) {
        if (s.compare(static_cast<std::size_t>(k), static_cast<std::size_t>(sl), sub) == 0 && --occ == 0)
            return c.resultNum(static_cast<double>(k) + 1);
    }
    c.resultNum(0);
}

void FnUpper(Call& c) {
    if (c.null(0)) return c.resultNull();
    c.resultText(UpperCase(c.text(0)));
}

void FnLower(Call& c) {
    if (c.null(0)) return c.resultNull();
    c.resultText(LowerCase(c.text(0)));
}

void FnInitcap(Call& c) {
    if (c.null(0)) return c.resultNull();
    c.resultText(ApplyCase(LowerCase(c.text(0)), Case::Init));
}

std::u32string TrimSet(std::u32string s, const std::u32string& set, bool left, bool right) {
    std::size_t b = 0, e = s.size();
    if (left)
        while (b < e && set.find(s[b]) != std::u32string::npos)
            ++b;
    if (right)
        while (e > b && set.find(s[e - 1]) != std::u32string::npos)
            --e;
    return s.substr(b, e - b);
}

void FnLtrim(Call& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultText(U32ToUtf8(TrimSet(U32(c, 0), c.argc > 1 ? U32(c, 1) : U" ", true, false)));
}

void FnRtrim(Call& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultText(U32ToUtf8(TrimSet(U32(c, 0), c.argc > 1 ? U32(c, 1) : U" ", false, true)));
}

// ORA_TRIM(text [, char, 'B'|'L'|'T'])
void FnTrim(Call& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    std::u32string set = c.argc > 1 ? U32(c, 1) : U" ";
    if (set.size() != 1) Ora(30001, "trim set should have only one character");
    std::string mode = c.argc > 2 ? c.text(2) : "B";
    c.resultText(U32ToUtf8(TrimSet(U32(c, 0), set, mode != "T", mode != "L")));
}

void FnLength(Call& c) {
    if (c.null(0)) return c.resultNull();
    c.resultNum(static_cast<double>(Utf8Length(c.text(0))));
}

void FnReplace(Call& c) {
    if (c.null(0)) return c.resultNull();
    std::string s = c.text(0);
    if (c.argc < 2 || c.null(1)) return c.resultText(s);
    std::string to = c.argc > 2 && !c.null(2) ? c.text(2) : "";
    c.resultText(ReplaceAll(s, c.text(1), to));
}

void FnTranslate(Call& c) {
    if (c.null(0) || c.null(1) || c.null(2)) return c.resultNull();
    std::u32string s = U32(c, 0), from = U32(c, 1), to = U32(c, 2), out;
    for (char32_t ch : s) {
        auto k = from.find(ch);
        if (k == std::u32string::npos)
            out += ch;
        else if (k < to.size())
            out += to[k];
    }
    c.resultText(U32ToUtf8(out));
}

void FnChr(Call& c) {
    if (c.null(0)) return c.resultNull();
    c.resultText(U32ToUtf8(std::u32string(1, static_cast<char32_t>(c.integer(0)))));
}

void FnAscii(Call& c) {
    if (c.null(0)) return c.resultNull();
    std::u32string s = U32(c, 0);
    c.resultNum(static_cast<double>(s[0]));
}

// REGEXP_*: Oracle's POSIX patterns read by the ECMAScript engine, which
// agrees on the classes, anchors and repetitions the statements use; code
// points, not bytes, so '.' takes one accented letter.
std::wstring Wide(const std::string& s) {
    std::u32string u = Utf8ToU32(s);
    return std::wstring(u.begin(), u.end());
}

std::string Narrow(const std::wstring& w) { return U32ToUtf8(std::u32string(w.begin(), w.end())); }

std::wregex Pattern(const Call& c, int patternArg, int flagsArg) {
    auto flags = std::regex_constants::ECMAScript;
    if (flagsArg < c.argc && !c.null(flagsArg))
        for (char f : c.text(flagsArg)) {
            if (f == 'i')
                flags |= std::regex_constants::icase;
            else if (f == 'c')
                flags &= ~std::regex_constants::icase;
            else if (f != 'n' && f != 'm' && f != 'x')
                Ora(1760, "illegal argument for function");
        }
    // [:alpha:] and the like take accented letters only under a UTF-8 locale.
    static const std::locale loc = [] {
        for (const char* name : {"C.UTF-8", "pt_BR.UTF-8", "en_US.UTF-8"}) {
            try {
                return std::locale(name);
            } catch (const std::runtime_error&) {
            }
        }
        return std::locale::classic();
    }();
    try {
        std::wregex re;
        re.imbue(loc);
        re.assign(Wide(c.text(patternArg)), flags);
        return re;
    } catch (const std::regex_error&) {
        Ora(12726, "unmatched bracket in regular expression");
    }
}

// Start offset (1-based position) clamped to the text.
std::size_t StartAt(const Call& c, int arg, std::size_t size) {
    if (arg >= c.argc || c.null(arg)) return 0;
    long long pos = c.integer(arg);
    if (pos < 1) Ora(1428, "argument is out of range");
    return std::min<std::size_t>(static_cast<std::size_t>(pos - 1), size);
}

long long Occurrence(const Call& c, int arg, long long dflt) {
    if (arg >= c.argc || c.null(arg)) return dflt;
    long long n = c.integer(arg);
    if (n < 0) Ora(1428, "argument is out of range");
    return n;
}

// REGEXP_REPLACE(text, pattern [, replacement [, position [, occurrence [, flags]]]])
void FnRegexpReplace(Call& c) {
    if (c.null(0)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    if (c.null(1)) return c.resultText(c.text(0));
    std::wregex re = Pattern(c, 1, 5);
    // Oracle writes back-references \1 .. \9; the engine reads $1 .. $9.
    std::wstring repl = c.argc > 2 && !c.null(2) ? Wide(c.text(2)) : L"", fmt;
    for (std::size_t i = 0; i < repl.size(); ++i) {
        if (repl[i] == L'\\' && i + 1 < repl.size() && repl[i + 1] >= L'0' && repl[i + 1] <= L'9') {
            fmt += L'$';
            fmt += repl[++i];
        } else if (repl[i] == L'$') {
            fmt += L"$$";
        } else {
            fmt += repl[i];
        }
    }
    std::size_t start = StartAt(c, 3, s.size());
    long long occurrence = Occurrence(c, 4, 0);
    std::wstring out = s.substr(0, start);
    long long n = 0;
    auto from = s.cbegin() + static_cast<std::ptrdiff_t>(start);
    auto last = from;
    for (std::wsregex_iterator it(from, s.cend(), re), end; it != end; ++it) {
        ++n;
        const auto& m = *it;
        if (occurrence != 0 && n != occurrence) continue;
        out.append(last, m[0].first);
        out += m.format(fmt);
        last = m[0].second;
        if (occurrence != 0) break;
    }
    out.append(last, s.cend());
    c.resultText(Narrow(out));
}

// REGEXP_SUBSTR(text, pattern [, position [, occurrence [, flags [, subexpression]]]])
void FnRegexpSubstr(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    std::wregex re = Pattern(c, 1, 4);
    std::size_t start = StartAt(c, 2, s.size());
    long long occurrence = std::max(1LL, Occurrence(c, 3, 1));
    long long sub = Occurrence(c, 5, 0);
    long long n = 0;
    auto from = s.cbegin() + static_cast<std::ptrdiff_t>(start);
    for (std::wsregex_iterator it(from, s.cend(), re), end; it != end; ++it) {
        if (++n != occurrence) continue;
        if (static_cast<std::size_t>(sub) >= it->size()) return c.resultNull();
        return c.resultText(Narrow((*it)[static_cast<std::size_t>(sub)].str()));
    }
    c.resultNull();
}

// REGEXP_LIKE(text, pattern [, flags]): a condition; NULL when either is NULL.
void FnRegexpLike(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    c.resultNum(std::regex_search(s, Pattern(c, 1, 2)) ? 1 : 0);
}

// REGEXP_INSTR(text, pattern [, position [, occurrence [, return_option [, flags]]]])
void FnRegexpInstr(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    std::wregex re = Pattern(c, 1, 5);
    std::size_t start = StartAt(c, 2, s.size());
    long long occurrence = std::max(1LL, Occurrence(c, 3, 1));
    bool after = Occurrence(c, 4, 0) != 0;
    long long n = 0;
    auto from = s.cbegin() + static_cast<std::ptrdiff_t>(start);
    for (std::wsregex_iterator it(from, s.cend(), re), end; it != end; ++it) {
        if (++n != occurrence) continue;
        auto at = after ? (*it)[0].second : (*it)[0].first;
        return c.resultNum(static_cast<double>(at - s.cbegin() + 1));
    }
    c.resultNum(0);
}

// EXTRACT(field FROM date): the translator passes the field's name first.
void FnExtract(Call& c) {
    if (c.null(1)) return c.resultNull();
    std::string field = AsciiUpper(c.text(0));
    YMD ymd = DecodeDate(TDateTime(c.date(1)));
    if (field == "YEAR") return c.resultNum(ymd.year);
    if (field == "MONTH") return c.resultNum(ymd.month);
    if (field == "DAY") return c.resultNum(ymd.day);
    // A DATE has no HOUR, MINUTE or SECOND field for EXTRACT (a TIMESTAMP has).
    Ora(30076, "invalid extract field for extract source");
}

void FnBitand(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    c.resultNum(static_cast<double>(c.integer(0) & c.integer(1)));
}

template <double (*F)(double)> void Unary(Call& c) {
    if (c.null(0)) return c.resultNull();
    c.resultNum(F(c.num(0)));
}

double Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
double Abs(double v) { return std::fabs(v); }
double Floor(double v) { return std::floor(NearlyIntegral(v)); }
double Ceil(double v) { return std::ceil(NearlyIntegral(v)); }
double Sqrt(double v) {
    if (v < 0) Ora(1428, "argument '" + std::to_string(v) + "' is out of range");
    return std::sqrt(v);
}

void FnMod(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    double m = c.num(0), n = c.num(1);
    if (n == 0) return c.resultNum(m);
    c.resultNum(NearlyIntegral(std::fmod(m, n) * 1e9) / 1e9);
}

void FnPower(Call& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    c.resultNum(std::pow(c.num(0), c.num(1)));
}

void Extreme(Call& c, bool greatest) {
    for (int i = 0; i < c.argc; ++i)
        if (c.null(i)) return c.resultNull();
    int best = 0;
    bool numericMode = c.numeric(0);
    for (int i = 1; i < c.argc; ++i) {
        bool better;
        if (numericMode)
            better = greatest ? c.num(i) > c.num(best) : c.num(i) < c.num(best);
        else
            better = greatest ? c.text(i) > c.text(best) : c.text(i) < c.text(best);
        if (better) best = i;
    }
    if (numericMode && !c.numeric(best))
        c.resultNum(c.num(best));
    else if (!numericMode && c.numeric(best))
        c.resultText(c.text(best));
    else
        c.resultArg(best);
}
void FnGreatest(Call& c) { Extreme(c, true); }
void FnLeast(Call& c) { Extreme(c, false); }

// ---- sequences ----------------------------------------------------------

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::string msg = sqlite3_errmsg(db);
            sqlite3_finalize(s);
            s = nullptr;
            if (msg.find("no such table") != std::string::npos) Ora(2289, "sequence does not exist");
            Ora(604, "error occurred at recursive SQL level 1: " + msg);
        }
    }
    ~Stmt() { sqlite3_finalize(s); }
};

struct SeqRow {
    std::string name;
    long long last = 0, increment = 1;
};

std::optional<SeqRow> FindSequence(sqlite3* db, const std::string& nameIn) {
    std::string name = AsciiUpper(Trim(nameIn));
    {
        Stmt q(db, "SELECT NAME, LAST_VALUE, INCREMENT_BY FROM main.ORA_SEQUENCE WHERE NAME = ?1");
        sqlite3_bind_text(q.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q.s) == SQLITE_ROW)
            return SeqRow{name, sqlite3_column_int64(q.s, 1), sqlite3_column_int64(q.s, 2)};
    }
    if (name.find('.') != std::string::npos) return std::nullopt;
    // An unqualified name: the one schema that has it.
    Stmt q(db, "SELECT NAME, LAST_VALUE, INCREMENT_BY FROM main.ORA_SEQUENCE WHERE NAME LIKE '%.' || ?1");
    sqlite3_bind_text(q.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<SeqRow> found;
    while (sqlite3_step(q.s) == SQLITE_ROW) {
        const char* n = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        std::string full = n ? n : "";
        if (full.size() <= name.size() || full.compare(full.size() - name.size(), name.size(), name) != 0 ||
            full[full.size() - name.size() - 1] != '.')
            continue;
        if (found) return std::nullopt;
        found = SeqRow{full, sqlite3_column_int64(q.s, 1), sqlite3_column_int64(q.s, 2)};
    }
    return found;
}

void WriteLast(sqlite3* db, const std::string& name, long long value, long long increment) {
    Stmt u(db, increment >= 0
                   ? "UPDATE main.ORA_SEQUENCE SET LAST_VALUE = ?2 WHERE NAME = ?1 AND LAST_VALUE < ?2"
                   : "UPDATE main.ORA_SEQUENCE SET LAST_VALUE = ?2 WHERE NAME = ?1 AND LAST_VALUE > ?2");
    sqlite3_bind_text(u.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(u.s, 2, value);
    int rc = sqlite3_step(u.s);
    if (rc != SQLITE_DONE)
        Ora(604, std::string("error occurred at recursive SQL level 1: ") + sqlite3_errmsg(db));
}

void FnNextval(Call& c) {
    ConnState& st = *c.st;
    if (st.rolledBack) FlushHighWater(st);
    auto row = FindSequence(st.db, c.text(0));
    if (!row) Ora(2289, "sequence does not exist");
    long long base = row->last;
    auto hw = st.highWater.find(row->name);
    if (hw != st.highWater.end())
        base = row->increment >= 0 ? std::max(base, hw->second) : std::min(base, hw->second);
    long long next = base + row->increment;
    WriteLast(st.db, row->name, next, row->increment);
    st.highWater[row->name] = next;
    st.increments[row->name] = row->increment;
    st.currval[row->name] = next;
    c.resultNum(static_cast<double>(next));
}

void FnCurrval(Call& c) {
    ConnState& st = *c.st;
    auto row = FindSequence(st.db, c.text(0));
    if (!row) Ora(2289, "sequence does not exist");
    auto v = st.currval.find(row->name);
    if (v == st.currval.end())
        Ora(8002, "sequence " + row->name + ".CURRVAL is not yet defined in this session");
    c.resultNum(static_cast<double>(v->second));
}

void FnCreateSequence(Call& c) {
    if (c.null(0)) Ora(2289, "sequence does not exist");
    EnsureSequenceTable(c.st->db);
    CreateSequenceRow(c.st->db, AsciiUpper(Trim(c.text(0))), c.argc > 1 ? c.integer(1) : 1,
                      c.argc > 2 ? c.integer(2) : 1);
    c.resultNull();
}

void FnDropSequence(Call& c) {
    auto row = FindSequence(c.st->db, c.text(0));
    if (!row) Ora(2289, "sequence does not exist");
    Stmt d(c.st->db, "DELETE FROM main.ORA_SEQUENCE WHERE NAME = ?1");
    sqlite3_bind_text(d.s, 1, row->name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(d.s);
    c.st->highWater.erase(row->name);
    c.resultNull();
}

const FnDef kFunctions[] = {
    {"ORA_NVL", 2, 2, FnNvl, Pure},
    {"ORA_NVL2", 3, 3, FnNvl2, Pure},
    {"ORA_DECODE", 3, -1, FnDecode, Pure},
    {"ORA_CONCAT", 1, -1, FnConcat, Pure},
    {"ORA_DIV", 2, 2, FnDiv, Pure},
    {"ORA_SYSDATE", 0, 0, FnSysdate, Innocuous},
    {"ORA_USER", 0, 0, FnUser, Innocuous},
    {"ORA_UID", 0, 0, FnUid, Innocuous},
    {"ORA_SYS_CONTEXT", 2, 3, FnSysContext, Innocuous},
    {"ORA_USERENV", 1, 1, FnUserenv, Innocuous},
    {"ORA_TRUNC", 1, 2, FnTrunc, Pure},
    {"ORA_TRUNC_DATE", 1, 2, FnTruncDate, Pure},
    {"ORA_TRUNC_NUM", 1, 2, FnTruncNum, Pure},
    {"ORA_ROUND", 1, 2, FnRound, Pure},
    {"ORA_ROUND_DATE", 1, 2, FnRoundDate, Pure},
    {"ORA_ROUND_NUM", 1, 2, FnRoundNum, Pure},
    {"ORA_TO_CHAR", 1, 3, FnToChar, Pure},
    {"ORA_TO_CHAR_DATE", 1, 3, FnToCharDate, Pure},
    {"ORA_TO_CHAR_NUM", 1, 3, FnToCharNum, Pure},
    {"ORA_TO_DATE", 1, 3, FnToDate, Innocuous}, // a missing year or month is the current one
    {"ORA_TO_NUMBER", 1, 3, FnToNumber, Pure},
    {"ORA_ADD_MONTHS", 2, 2, FnAddMonths, Pure},
    {"ORA_LAST_DAY", 1, 1, FnLastDay, Pure},
    {"ORA_MONTHS_BETWEEN", 2, 2, FnMonthsBetween, Pure},
    {"ORA_LPAD", 2, 3, FnLpad, Pure},
    {"ORA_RPAD", 2, 3, FnRpad, Pure},
    {"ORA_SUBSTR", 2, 3, FnSubstr, Pure},
    {"ORA_INSTR", 2, 4, FnInstr, Pure},
    {"ORA_UPPER", 1, 1, FnUpper, Pure},
    {"ORA_LOWER", 1, 1, FnLower, Pure},
    {"ORA_INITCAP", 1, 1, FnInitcap, Pure},
    {"ORA_LTRIM", 1, 2, FnLtrim, Pure},
    {"ORA_RTRIM", 1, 2, FnRtrim, Pure},
    {"ORA_TRIM", 1, 3, FnTrim, Pure},
    {"ORA_LENGTH", 1, 1, FnLength, Pure},
    {"ORA_REPLACE", 2, 3, FnReplace, Pure},
    {"ORA_TRANSLATE", 3, 3, FnTranslate, Pure},
    {"ORA_CHR", 1, 1, FnChr, Pure},
    {"ORA_ASCII", 1, 1, FnAscii, Pure},
    {"ORA_ABS", 1, 1, Unary<Abs>, Pure},
    {"ORA_FLOOR", 1, 1, Unary<Floor>, Pure},
    {"ORA_CEIL", 1, 1, Unary<Ceil>, Pure},
    {"ORA_SIGN", 1, 1, Unary<Sign>, Pure},
    {"ORA_SQRT", 1, 1, Unary<Sqrt>, Pure},
    {"ORA_MOD", 2, 2, FnMod, Pure},
    {"ORA_POWER", 2, 2, FnPower, Pure},
    {"ORA_REGEXP_REPLACE", 2, 6, FnRegexpReplace, Pure},
    {"ORA_REGEXP_SUBSTR", 2, 6, FnRegexpSubstr, Pure},
    {"ORA_REGEXP_LIKE", 2, 3, FnRegexpLike, Pure},
    {"ORA_REGEXP_INSTR", 2, 6, FnRegexpInstr, Pure},
    {"ORA_EXTRACT", 2, 2, FnExtract, Pure},
    {"ORA_BITAND", 2, 2, FnBitand, Pure},
    {"ORA_GREATEST", 1, -1, FnGreatest, Pure},
    {"ORA_LEAST", 1, -1, FnLeast, Pure},
    {"ORA_NEXTVAL", 1, 1, FnNextval, Volatile},
    {"ORA_CURRVAL", 1, 1, FnCurrval, Innocuous},
    {"ORA_CREATE_SEQUENCE", 1, 3, FnCreateSequence, Volatile},
    {"ORA_DROP_SEQUENCE", 1, 1, FnDropSequence, Volatile},
};

struct Binding {
    const FnDef* def;
    ConnState* st;
};

void Dispatch(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* b = static_cast<Binding*>(sqlite3_user_data(ctx));
    Call c{ctx, argc, argv, b->st};
    try {
        if (argc < b->def->minArgs || (b->def->maxArgs >= 0 && argc > b->def->maxArgs))
            Ora(909, "invalid number of arguments");
        b->def->impl(c);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void FreeBinding(void* p) { delete static_cast<Binding*>(p); }

} // namespace

void RegisterFunctions(sqlite3* db, ConnState* state) {
    for (const FnDef& def : kFunctions) {
        int flags = SQLITE_UTF8;
        if (def.purity == Pure)
            flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        else if (def.purity == Innocuous)
            flags |= SQLITE_INNOCUOUS;
        auto* b = new Binding{&def, state};
        sqlite3_create_function_v2(db, def.name, -1, flags, b, Dispatch, nullptr, nullptr, FreeBinding);
    }
}

void EnsureSequenceTable(sqlite3* db) {
    char* err = nullptr;
    int rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCE(NAME TEXT PRIMARY KEY, "
                          "LAST_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL)",
                          nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        Ora(604, "error occurred at recursive SQL level 1: " + msg);
    }
}

void CreateSequenceRow(sqlite3* db, const std::string& upperName, long long start, long long increment) {
    if (increment == 0) Ora(4002, "INCREMENT must be a non-zero integer");
    Stmt ins(db,
             "INSERT OR IGNORE INTO main.ORA_SEQUENCE(NAME, LAST_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)");
    sqlite3_bind_text(ins.s, 1, upperName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(ins.s, 2, start - increment);
    sqlite3_bind_int64(ins.s, 3, increment);
    if (sqlite3_step(ins.s) != SQLITE_DONE)
        Ora(604, std::string("error occurred at recursive SQL level 1: ") + sqlite3_errmsg(db));
}

void FlushHighWater(ConnState& st) {
    st.rolledBack = false;
    for (const auto& [name, value] : st.highWater) {
        auto inc = st.increments.find(name);
        WriteLast(st.db, name, value, inc == st.increments.end() ? 1 : inc->second);
    }
}

} // namespace zanto::db::dialect
