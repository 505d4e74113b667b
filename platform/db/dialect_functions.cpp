/*
 * Runs the Oracle functions of the dialect as SQLite user functions over a per-connection
 * ConnState. RegisterFunctions creates one SQLite function for each kFunctions entry that has an
 * implementation, each with a heap Binding; SQLite calls Dispatch, which checks the argument count
 * against the entry, wraps the call in an FnCall and runs the implementation, turning any
 * std::exception into the statement's error. FnCall reads arguments by Oracle's rules (an empty
 * text is NULL, texts convert to numbers or dates) and writes results. The same table answers
 * lookups by Oracle name and by written name. Sequences keep rows in an ORA_SEQUENCE table per
 * database, plus session maps in ConnState that FlushHighWater writes back once the rolledBack
 * flag is set.
 */
#include "platform/db/dialect_functions.h"
#include "platform/db/dialect_lexer.h"

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <locale>
#include <regex>
#include <unordered_map>
#include <vector>

namespace zanto::db::dialect {

namespace {

// Starts from the Nls defaults and overrides each field that the session sets; a null state gives
// the plain defaults. NLS_NUMERIC_CHARACTERS must have at least two characters: the first becomes
// the decimal mark and the second the group mark, so ",." gives decimal ',' and group '.', while a
// one-character value is ignored entirely.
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

} // namespace

// Oracle's SQL texts (VARCHAR2) hold 4000 bytes.
constexpr std::size_t kMaxVarchar2 = 4000;

// One call of a function: argument readers and result writers. Conversion
// failures throw EDatabaseError; the wrapper turns them into SQL errors.
struct FnCall {
    // The SQLite context that takes the result, the raw arguments and the connection state from
    // the Binding. The readers index argv without checking argc, so each function tests argc
    // before it reads an optional argument.
    sqlite3_context* ctx;
    int argc;
    sqlite3_value** argv;
    ConnState* st;

    int type(int i) const { return sqlite3_value_type(argv[i]); }
    // Oracle has no empty text: '' reads as NULL.
    bool null(int i) const {
        // A zero-byte text counts as NULL, so '' and NULL behave alike in every function here; a
        // zero-byte BLOB does not.
        int t = type(i);
        return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(argv[i]) == 0);
    }
    // Only the INTEGER and FLOAT storage classes count, so a text such as '12' is not numeric
    // here, and the modes that depend on this (DECODE, GREATEST, LEAST) compare it as text.
    bool numeric(int i) const { return type(i) == SQLITE_INTEGER || type(i) == SQLITE_FLOAT; }
    // Copies exactly sqlite3_value_bytes bytes, so embedded NUL bytes are kept; a null pointer
    // gives an empty string.
    std::string rawText(int i) const {
        const unsigned char* p = sqlite3_value_text(argv[i]);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_value_bytes(argv[i]))
                 : std::string();
    }
    // Integers print exactly through to_string, and floats through NumberToText with the session's
    // NLS, so their decimal mark follows the session. NULL gives an empty string; a BLOB gives its
    // raw bytes.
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
    // Numbers come back as double unchanged. Texts go through ParseNumber, and a text that does
    // not parse raises ORA-01722. Callers test null() first, because an empty text would also fail
    // to parse.
    double num(int i) const {
        if (numeric(i)) return sqlite3_value_double(argv[i]);
        auto v = ParseNumber(rawText(i));
        if (!v) Ora(1722, "invalid number");
        return *v;
    }
    // Truncates toward zero after NearlyIntegral, so 2.7 gives 2 and -2.7 gives -2, while a value
    // such as 28.999999999999996 (0.29*100 in doubles) counts as 29 rather than 28.
    long long integer(int i) const { return static_cast<long long>(std::trunc(NearlyIntegral(num(i)))); }
    // A number is already a day number. A text is parsed with an empty model, the session's NLS
    // and the server's current time, which ParseDate receives for the parts the text leaves out.
    double date(int i) const {
        if (numeric(i)) return sqlite3_value_double(argv[i]);
        return ParseDate(rawText(i), {}, NlsOf(st), ServerNow().value);
    }

    // The longest text among the arguments, in bytes.
    std::size_t longestText() const {
        // Only TEXT and BLOB arguments count, because numbers are never long enough to matter
        // here.
        std::size_t n = 0;
        for (int i = 0; i < argc; ++i)
            if (type(i) == SQLITE_TEXT || type(i) == SQLITE_BLOB)
                n = std::max(n, static_cast<std::size_t>(sqlite3_value_bytes(argv[i])));
        return n;
    }
    // A text built from texts that fit Oracle's SQL limit must fit it too
    // (ORA-01489), so a criterion never builds a string of any length. An
    // argument over the limit is a large text column's, which has none.
    void checkLength(std::size_t bytes) const {
        // Raises only when the result is over 4000 bytes and no argument was over the limit. Two
        // 3000-byte texts joined into 6000 bytes raise ORA-01489, but a 5000-byte argument lets a
        // result of any size through.
        if (bytes > kMaxVarchar2 && longestText() <= kMaxVarchar2)
            Ora(1489, "result of string concatenation is too long");
    }

    void resultNull() { sqlite3_result_null(ctx); }
    // An empty result becomes NULL, matching null(). SQLITE_TRANSIENT makes SQLite copy the bytes,
    // so the string may change or die after the call, as the LastTexts slots can.
    void resultText(const std::string& s) {
        if (s.empty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    // NaN or an infinite result raises ORA-01426. A whole value under 9e15 in magnitude is stored
    // as INTEGER, so 3.0 comes back as 3; 9e15 stays below 2^53, so the conversion is exact. Other
    // values stay REAL.
    void resultNum(double v) {
        if (std::isnan(v) || std::isinf(v)) Ora(1426, "numeric overflow");
        if (v == std::trunc(v) && std::fabs(v) < 9e15)
            sqlite3_result_int64(ctx, static_cast<long long>(v));
        else
            sqlite3_result_double(ctx, v);
    }
    // Dates stay REAL even when they fall on a whole day, unlike resultNum, so a midnight day
    // number is not turned into an integer.
    void resultDate(double v) { sqlite3_result_double(ctx, v); }
    // Hands the argument back with its own storage class and bytes.
    void resultArg(int i) { sqlite3_result_value(ctx, argv[i]); }
};

namespace {

// ---- the functions ------------------------------------------------------

void FnNvl(FnCall& c) {
    // Returns the first argument that is not NULL or empty, as it stands, so NVL('', 'x') gives
    // 'x' and a number keeps its type.
    if (!c.null(0))
        c.resultArg(0);
    else if (!c.null(1))
        c.resultArg(1);
    else
        c.resultNull();
}

// Picks argument 1 when argument 0 has a value and argument 2 otherwise; a NULL or empty pick
// gives NULL.
void FnNvl2(FnCall& c) {
    int pick = c.null(0) ? 2 : 1;
    if (c.null(pick))
        c.resultNull();
    else
        c.resultArg(pick);
}

// After the expression come (argc-1)/2 search/result pairs, and an odd remainder leaves a default
// as the last argument. For DECODE(x, 1, 'a', 2, 'b', 'z'), argc is 6, pairs is 2, and (6-1)%2 is
// 1, so index 5 ('z') is the default. NULL matches NULL, unlike the = operator. In number mode, an
// expression or search text that does not parse raises ORA-01722.
void FnDecode(FnCall& c) {
    // Oracle compares as numbers when the first search value is a number, else as texts.
    bool numericMode = c.numeric(1);
    int pairs = (c.argc - 1) / 2;
    int chosen = -1;
    for (int k = 0; k < pairs; ++k) {
        // Each search value sits at an odd index, with its result right after it.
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
    // Nothing matched: the default applies when there is one, otherwise the result is NULL.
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

// Skips NULL and empty arguments and returns NULL only when all of them were skipped. Checking the
// length before each append raises ORA-01489 before the string can grow past the limit.
void FnConcat(FnCall& c) {
    std::string r;
    bool any = false;
    for (int i = 0; i < c.argc; ++i) {
        if (c.null(i)) continue;
        const std::string t = c.text(i);
        c.checkLength(r.size() + t.size());
        r += t;
        any = true;
    }
    if (!any)
        c.resultNull();
    else
        c.resultText(r);
}

// Carries the / operator. A NULL on either side gives NULL, and a zero divisor raises ORA-01476
// where SQLite's own division would give NULL. The result goes through resultNum, so 6/3 comes
// back as the integer 2.
void FnDiv(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    double b = c.num(1);
    if (b == 0) Ora(1476, "divisor is equal to zero");
    c.resultNum(c.num(0) / b);
}

// The server clock's day number, with the time of day as the fraction.
void FnSysdate(FnCall& c) { c.resultDate(ServerNow().value); }
void FnUser(FnCall& c) { c.resultText(c.st->session.user); }
void FnUid(FnCall& c) { c.resultNum(c.st->session.uid); }

// SYS_CONTEXT('USERENV', parameter [, length]) and USERENV(parameter): the
// parameters the statements use; another USERENV parameter is Oracle's error,
// another namespace a context nobody set (Null).
void FnSysContext(FnCall& c) {
    // The namespace and parameter are trimmed and upper-cased, so ' userenv ' matches. SESSIONID
    // comes back here as text, while USERENV('SESSIONID') returns it as a number.
    if (c.null(0) || c.null(1)) return c.resultNull();
    if (AsciiUpper(Trim(c.text(0))) != "USERENV") return c.resultNull();
    const std::string p = AsciiUpper(Trim(c.text(1)));
    if (p == "SESSIONID") return c.resultText(std::to_string(c.st->session.id));
    if (p == "SESSION_USER" || p == "CURRENT_USER" || p == "CURRENT_SCHEMA")
        return c.resultText(c.st->session.user);
    Ora(2003, "invalid USERENV parameter");
}

// SESSIONID is the only parameter; any other, and also a NULL one, raises ORA-02003 rather than
// giving NULL.
void FnUserenv(FnCall& c) {
    if (!c.null(0) && AsciiUpper(Trim(c.text(0))) == "SESSIONID")
        return c.resultNum(static_cast<double>(c.st->session.id));
    Ora(2003, "invalid USERENV parameter");
}

// TRUNC and ROUND of dates.
double TruncDate(double d, const std::string& fmtIn) {
    // The format is trimmed and upper-cased; no format, DD, DDD or J gives midnight of the same
    // day.
    std::string f = AsciiUpper(Trim(fmtIn));
    TDateTime dt(d);
    if (f.empty() || f == "DD" || f == "DDD" || f == "J") return DateOf(dt).value;
    YMD ymd = DecodeDate(dt);
    if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM") return EncodeDate(ymd.year, ymd.month, 1).value;
    if (f == "YYYY" || f == "SYYYY" || f == "YEAR" || f == "YYY" || f == "YY" || f == "Y" || f == "RRRR" ||
        f == "RR")
        return EncodeDate(ymd.year, 1, 1).value;
    // Finds the first month of the quarter: month 8 gives (8-1)/3*3+1 = 7.
    if (f == "Q") return EncodeDate(ymd.year, (ymd.month - 1) / 3 * 3 + 1, 1).value;
    // Steps back DayOfWeek-1 days, so the day whose DayOfWeek is 1 begins the week.
    if (f == "D" || f == "DY" || f == "DAY") return DateOf(dt).value - (DayOfWeek(dt) - 1);
    // Steps back (DayOfWeek+5)%7 days: DayOfWeek 2 steps back 0 and DayOfWeek 1 steps back 6, so
    // the week begins on the day with DayOfWeek 2.
    if (f == "IW") return DateOf(dt).value - ((DayOfWeek(dt) + 5) % 7);
    // Counts whole hours in the day number; NearlyIntegral and the 1e-9 keep a time stored a hair
    // under a whole hour from falling back to the previous hour.
    if (f == "HH" || f == "HH12" || f == "HH24") return std::floor(NearlyIntegral(d * 24) + 1e-9) / 24;
    // The same in minutes, 1440 to a day.
    if (f == "MI") return std::floor(NearlyIntegral(d * 1440) + 1e-9) / 1440;
    // Any other format is an error, so TruncDate never falls through without a value.
    Ora(1898, "too many precision specifiers");
}

double RoundDate(double d, const std::string& fmtIn) {
    std::string f = AsciiUpper(Trim(fmtIn));
    TDateTime dt(d);
    YMD ymd = DecodeDate(dt);
    // Adding half a day before truncating moves a time of 12:00 or later to the next day: 45000.5
    // becomes 45001.
    if (f.empty() || f == "DD" || f == "DDD" || f == "J") return DateOf(TDateTime(d + 0.5)).value;
    if (f == "MM" || f == "MON" || f == "MONTH") {
        // Day 16 or later rounds up to the next month, and December rolls into January of the next
        // year.
        if (ymd.day >= 16)
            return ymd.month == 12 ? EncodeDate(ymd.year + 1, 1, 1).value
                                   : EncodeDate(ymd.year, ymd.month + 1, 1).value;
        return EncodeDate(ymd.year, ymd.month, 1).value;
    }
    if (f == "YYYY" || f == "SYYYY" || f == "YEAR" || f == "YYY" || f == "YY" || f == "Y" || f == "RRRR" ||
        f == "RR")
        return EncodeDate(ymd.month >= 7 ? ymd.year + 1 : ymd.year, 1, 1).value;
    // Nearest hour by floor(x+0.5); a half hour rounds up.
    if (f == "HH" || f == "HH12" || f == "HH24") return std::floor(d * 24 + 0.5) / 24;
    if (f == "MI") return std::floor(d * 1440 + 0.5) / 1440;
    // Q, D, DY, DAY, IW and RM round here as they truncate, and an unknown format raises ORA-01898
    // inside TruncDate.
    return TruncDate(d, f);
}

void FnTruncDate(FnCall& c) {
    // A NULL date or a NULL format gives NULL; with no format, TruncDate gets an empty format and
    // returns the whole day.
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultDate(TruncDate(c.date(0), c.argc > 1 ? c.text(1) : ""));
}

void FnRoundDate(FnCall& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultDate(RoundDate(c.date(0), c.argc > 1 ? c.text(1) : ""));
}

void FnTruncNum(FnCall& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    // The digit count defaults to 0, and a second argument is cut to an integer first, so TRUNC(n,
    // 1.9) keeps one digit.
    c.resultNum(TruncDigits(c.num(0), c.argc > 1 ? static_cast<int>(c.integer(1)) : 0));
}

void FnRoundNum(FnCall& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    // Rounds half away from zero through RoundHalfAway, with the same digit rules as TRUNC.
    c.resultNum(RoundHalfAway(c.num(0), c.argc > 1 ? static_cast<int>(c.integer(1)) : 0));
}

// Kind unknown to the translator: a format text means a date; a text that is
// not a number is read as a date.
bool ActsAsDate(const FnCall& c) {
    // A text second argument means a date format. A numeric first argument with no format counts
    // as a number, even when it holds a day number.
    if (c.argc > 1 && c.type(1) == SQLITE_TEXT) return true;
    // TRUNC('2.5') counts as a number because the text parses; a text that does not parse counts
    // as a date.
    if (c.type(0) == SQLITE_TEXT) return !ParseNumber(c.rawText(0));
    return false;
}

// The translator routes calls through this when it cannot tell the kind of the argument; the table
// also names the ORA_TRUNC_DATE and ORA_TRUNC_NUM variants for when it can.
void FnTrunc(FnCall& c) {
    if (ActsAsDate(c))
        FnTruncDate(c);
    else
        FnTruncNum(c);
}

void FnRound(FnCall& c) {
    if (ActsAsDate(c))
        FnRoundDate(c);
    else
        FnRoundNum(c);
}

// Starts from the session's NLS and overrides it with the parameter text in argument argIndex,
// when that argument is present and not NULL. The language is read from the upper-cased text,
// after the '=' and up to the first quote, so NLS_DATE_LANGUAGE=portuguese gives "PORTUGUESE".
Nls NlsWith(const FnCall& c, int argIndex) {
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
            // Searches the text in its original case from an offset found in the upper-cased copy,
            // which has the same length. For NLS_NUMERIC_CHARACTERS=',.' the part after '=' is
            // "',.'"; dropping the leading quote leaves ",.'", so decimal is ',' and group is '.'.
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

// The last texts a TO_CHAR wrote, by what they were written from: a list
// writes the same few days (today, a common date) or rates in row after row.
class LastTexts {
public:
    template <class Write>
    const std::string& Get(double v, bool hasModel, std::string modelText, Nls n, Write&& write) {
        for (Entry& e : entries_)
            if (e.valid && e.Same(v, hasModel, modelText, n)) return e.out;
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % std::size(entries_);
        // The slot is marked invalid before write runs, so that a write that throws on a bad model
        // leaves no half-filled entry that a later lookup could match.
        e.valid = false;
        e.out = write(v, modelText, n);
        e.value = v;
        e.model = hasModel;
        e.text = std::move(modelText);
        e.nls = std::move(n);
        e.valid = true;
        return e.out;
    }

private:
    struct Entry {
        bool valid = false;
        double value = 0;
        bool model = false;
        std::string text;
        Nls nls;
        std::string out;
        bool Same(double v, bool hasModel, const std::string& modelText, const Nls& n) const {
            // Comparing bits makes 0.0 and -0.0 different keys, so each is formatted on its own.
            return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(v) &&
                   model == hasModel && text == modelText && nls.decimal == n.decimal &&
                   nls.group == n.group && nls.dateFormat == n.dateFormat && nls.language == n.language;
        }
    };
    // Four slots, searched linearly on every call.
    Entry entries_[4];
    std::size_t next_ = 0;
};

// A NULL value or a NULL or empty model gives NULL. The cache is thread_local, so threads never
// share slots, and its key includes the NLS taken from argument 2.
void FnToCharDate(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    if (c.argc > 1 && c.null(1)) return c.resultNull();
    thread_local LastTexts last;
    c.resultText(last.Get(c.date(0), c.argc > 1, c.argc > 1 ? c.text(1) : std::string(), NlsWith(c, 2),
                          [](double v, const std::string& m, const Nls& n) { return FormatDate(v, m, n); }));
}

// Without a model the number goes through NumberToText, and with one through FormatNumber;
// hasModel is also part of the key, so a text from one path is never returned for the other. This
// cache is a separate static from the date one, so a day number and an equal number never share an
// entry.
void FnToCharNum(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    if (c.argc > 1 && c.null(1)) return c.resultNull();
    thread_local LastTexts last;
    const bool hasModel = c.argc > 1;
    c.resultText(last.Get(c.num(0), hasModel, hasModel ? c.text(1) : std::string(), NlsWith(c, 2),
                          [hasModel](double v, const std::string& m, const Nls& n) {
                              return hasModel ? FormatNumber(v, m, n) : NumberToText(v, n);
                          }));
}

void FnToChar(FnCall& c) {
    // With one argument, numbers become their text through text(): integers exactly, floats with
    // the session's decimal mark. Texts and other values come back unchanged.
    if (c.null(0)) return c.resultNull();
    if (c.argc == 1) {
        if (c.numeric(0)) return c.resultText(c.text(0));
        return c.resultArg(0);
    }
    if (c.null(1)) return c.resultNull();
    // With a model, LooksLikeDateModel decides between the date and number paths.
    if (LooksLikeDateModel(c.text(1)))
        FnToCharDate(c);
    else
        FnToCharNum(c);
}

void FnToDate(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    // A number with no model is already a day number. A number with a model is first turned into
    // its text, then parsed by that model.
    if (c.numeric(0) && c.argc == 1) return c.resultDate(c.num(0));
    if (c.argc > 1 && c.null(1)) return c.resultNull();
    Nls n = NlsWith(c, 2);
    c.resultDate(ParseDate(c.text(0), c.argc > 1 ? c.text(1) : "", n, ServerNow().value));
}

// A numeric argument passes through with its type. Without a model the text goes to ParseNumber as
// it is; a text that does not parse raises ORA-01722.
void FnToNumber(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    if (c.numeric(0)) return c.resultArg(0);
    std::string s = c.rawText(0);
    if (c.argc > 1 && !c.null(1)) {
        Nls n = NlsWith(c, 2);
        std::string f = AsciiUpper(c.text(1));
        std::string clean;
        // The model is upper-cased, so 'g' and 'd' count too. Commas are dropped when the model
        // has ',', the session group mark when it has G, and '$' always; the session decimal mark
        // becomes '.' when the model has D. With group '.' and decimal ',', model '999G999D99'
        // turns "1.234,5" into "1234.5".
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

// Counts months from year zero and adds n. For year Y, month 11 and n = 3, the total is 12Y+10+3 =
// 12(Y+1)+1, so the result is year Y+1, month 2. The fraction of the source date is added back, so
// the time of day survives.
void FnAddMonths(FnCall& c) {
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

// Moves to the last day of the same month and keeps the time of day.
void FnLastDay(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    double d = c.date(0);
    YMD ymd = DecodeDate(TDateTime(d));
    c.resultDate(EncodeDate(ymd.year, ymd.month, DaysInMonth(ymd.year, ymd.month)).value +
                 (d - std::trunc(d)));
}

// Positive when the first date is later. The same day of the month, or the last day of both
// months, gives whole months and ignores the times. Otherwise the rest of the days, plus the
// difference in time of day, is spread over a 31-day month: day 15 against day 1 of the same month
// gives 14/31, about 0.4516.
void FnMonthsBetween(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    double a = c.date(0), b = c.date(1);
    YMD x = DecodeDate(TDateTime(a)), y = DecodeDate(TDateTime(b));
    double months = (x.year - y.year) * 12.0 + (x.month - y.month);
    bool lastA = x.day == DaysInMonth(x.year, x.month), lastB = y.day == DaysInMonth(y.year, y.month);
    if (x.day == y.day || (lastA && lastB)) return c.resultNum(months);
    double ta = a - std::trunc(a), tb = b - std::trunc(b);
    c.resultNum(months + ((x.day - y.day) + (ta - tb)) / 31.0);
}

// Code points, so lengths and positions below count characters, not bytes.
std::u32string U32(const FnCall& c, int i) { return Utf8ToU32(c.text(i)); }

// A length under 1 gives NULL, and a text longer than n is cut to n characters, so LPAD('abcdef',
// 3) gives 'abc'. The pad text cannot be empty, because an empty text reads as NULL, so the fill
// loop always ends. A pad of 'xy' filling 5 characters repeats to "xyxy", then "xyxyxy", and is
// cut to "xyxyx".
void Pad(FnCall& c, bool left) {
    if (c.null(0) || c.null(1) || (c.argc > 2 && c.null(2))) return c.resultNull();
    long long n = c.integer(1);
    if (n < 1) return c.resultNull();
    std::u32string s = U32(c, 0);
    std::u32string pad = c.argc > 2 ? U32(c, 2) : std::u32string(U" ");
    std::size_t want = static_cast<std::size_t>(n);
    if (s.size() >= want) return c.resultText(U32ToUtf8(s.substr(0, want)));
    // Every character takes a byte at least: refused before it is built.
    c.checkLength(want);
    std::u32string fill;
    while (fill.size() < want - s.size())
        fill += pad;
    fill.resize(want - s.size());
    const std::string r = U32ToUtf8(left ? fill + s : s + fill);
    c.checkLength(r.size());
    c.resultText(r);
}
void FnLpad(FnCall& c) { Pad(c, true); }
void FnRpad(FnCall& c) { Pad(c, false); }

// Position 0 acts as 1, and a negative position counts from the end: in "abcde", -2 becomes 5-2+1
// = 4, which gives "de". A start outside the text, or a length under 1, gives NULL.
void FnSubstr(FnCall& c) {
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

// Any NULL argument gives NULL, an occurrence under 1 raises ORA-01428, and position 0 gives 0.
void FnInstr(FnCall& c) {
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
        // Each new search starts one past the previous match, so overlapping matches count:
        // INSTR('aaa', 'aa', 1, 2) is 2.
        while (from <= len - sl) {
            auto f = s.find(sub, static_cast<std::size_t>(from));
            if (f == std::u32string::npos) break;
            if (--occ == 0) return c.resultNum(static_cast<double>(f) + 1);
            from = static_cast<long long>(f) + 1;
        }
        return c.resultNum(0);
    }
    // A negative position searches backward from len+pos, limited to the last index where the
    // search text still fits. For 'abcabc' and 'bc' at -1, start is 5, k begins at min(5, 4) = 4,
    // and "bc" matches there, so the result is 5.
    long long start = len + pos; // 0-based index of the start of the backward search
    for (long long k = std::min(start, len - sl); k >= 0; --k) {
        if (s.compare(static_cast<std::size_t>(k), static_cast<std::size_t>(sl), sub) == 0 && --occ == 0)
            return c.resultNum(static_cast<double>(k) + 1);
    }
    c.resultNum(0);
}

void FnUpper(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    c.resultText(UpperCase(c.text(0)));
}

void FnLower(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    c.resultText(LowerCase(c.text(0)));
}

void FnInitcap(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    c.resultText(Initcap(c.text(0)));
}

// Removes characters found in the set from the chosen ends; b never passes e, so a text made only
// of set characters becomes empty, which resultText writes as NULL.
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

void FnLtrim(FnCall& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    // With no second argument the set is a single space.
    c.resultText(U32ToUtf8(TrimSet(U32(c, 0), c.argc > 1 ? U32(c, 1) : U" ", true, false)));
}

void FnRtrim(FnCall& c) {
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    c.resultText(U32ToUtf8(TrimSet(U32(c, 0), c.argc > 1 ? U32(c, 1) : U" ", false, true)));
}

// ORA_TRIM(text [, char, 'B'|'L'|'T'])
void FnTrim(FnCall& c) {
    // The set must be exactly one code point, or ORA-30001 is raised. Mode 'L' trims only leading
    // characters and 'T' only trailing ones; every other mode text, 'B' included, trims both ends.
    if (c.null(0) || (c.argc > 1 && c.null(1))) return c.resultNull();
    std::u32string set = c.argc > 1 ? U32(c, 1) : U" ";
    if (set.size() != 1) Ora(30001, "trim set should have only one character");
    std::string mode = c.argc > 2 ? c.text(2) : "B";
    c.resultText(U32ToUtf8(TrimSet(U32(c, 0), set, mode != "T", mode != "L")));
}

void FnLength(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    // Counts characters with Utf8Length; a number is measured by its text.
    c.resultNum(static_cast<double>(Utf8Length(c.text(0))));
}

// A NULL or empty search text returns the text unchanged, and a missing or NULL replacement
// deletes every occurrence. The result is checked against the 4000-byte limit.
void FnReplace(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    std::string s = c.text(0);
    if (c.argc < 2 || c.null(1)) return c.resultText(s);
    std::string to = c.argc > 2 && !c.null(2) ? c.text(2) : "";
    const std::string r = ReplaceAll(s, c.text(1), to);
    c.checkLength(r.size());
    c.resultText(r);
}

// A character found in the set at an index with no counterpart in the replacement is deleted, and
// the first occurrence in the set wins when it appears twice: TRANSLATE('abc', 'ab', 'x') gives
// 'xc'.
void FnTranslate(FnCall& c) {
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

void FnChr(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    // The integer is taken as a code point and written as UTF-8 through U32ToUtf8.
    c.resultText(U32ToUtf8(std::u32string(1, static_cast<char32_t>(c.integer(0)))));
}

// Gives the code point of the first character; the text is never empty here, because an empty text
// reads as NULL.
void FnAscii(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    std::u32string s = U32(c, 0);
    c.resultNum(static_cast<double>(s[0]));
}

// REGEXP_*: Oracle's POSIX patterns read by the ECMAScript engine, which
// agrees on the classes, anchors and repetitions the statements use; code
// points, not bytes, so '.' takes one accented letter.
std::wstring Wide(const std::string& s) {
    // Widens the code points one for one into wchar_t, so the regex sees characters rather than
    // UTF-8 bytes.
    std::u32string u = Utf8ToU32(s);
    return std::wstring(u.begin(), u.end());
}

std::string Narrow(const std::wstring& w) { return U32ToUtf8(std::u32string(w.begin(), w.end())); }

// Flag 'i' ignores case and 'c' restores it; the later flag wins, so 'ic' is case-sensitive. The
// flags 'n', 'm' and 'x' are accepted and change nothing, and any other flag raises ORA-01760. Any
// regex_error from the pattern, whatever its cause, is reported as ORA-12726.
std::wregex Pattern(const FnCall& c, int patternArg, int flagsArg) {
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
        // Chosen once per process: the first of these locales that constructs, or the classic
        // locale if none does.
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
std::size_t StartAt(const FnCall& c, int arg, std::size_t size) {
    // A missing or NULL position gives offset 0. A position under 1 raises ORA-01428, and a
    // position past the end is clamped to the size, where only an empty match can still be found.
    if (arg >= c.argc || c.null(arg)) return 0;
    long long pos = c.integer(arg);
    if (pos < 1) Ora(1428, "argument is out of range");
    return std::min<std::size_t>(static_cast<std::size_t>(pos - 1), size);
}

long long Occurrence(const FnCall& c, int arg, long long dflt) {
    // A missing or NULL argument gives the default, and a negative one raises ORA-01428; 0 is
    // allowed, and each caller decides what it means. It also reads return_option and the
    // subexpression number.
    if (arg >= c.argc || c.null(arg)) return dflt;
    long long n = c.integer(arg);
    if (n < 0) Ora(1428, "argument is out of range");
    return n;
}

// REGEXP_REPLACE(text, pattern [, replacement [, position [, occurrence [, flags]]]])
void FnRegexpReplace(FnCall& c) {
    // A NULL text gives NULL, and a NULL pattern returns the text unchanged.
    if (c.null(0)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    if (c.null(1)) return c.resultText(c.text(0));
    std::wregex re = Pattern(c, 1, 5);
    // Oracle writes back-references \1 .. \9; the engine reads $1 .. $9.
    std::wstring repl = c.argc > 2 && !c.null(2) ? Wide(c.text(2)) : L"", fmt;
    for (std::size_t i = 0; i < repl.size(); ++i) {
        // A backslash before a digit becomes $digit, and a literal '$' is doubled so the engine
        // writes it rather than reading a reference; any other backslash stays as it is.
        if (repl[i] == L'\\' && i + 1 < repl.size() && repl[i + 1] >= L'0' && repl[i + 1] <= L'9') {
            fmt += L'$';
            fmt += repl[++i];
        } else if (repl[i] == L'$') {
            fmt += L"$$";
        } else {
            fmt += repl[i];
        }
    }
    // Occurrence 0 replaces every match, and n replaces only the nth. Text before the start
    // position is copied untouched: REGEXP_REPLACE('a1b2', '[0-9]', '#', 1, 2) gives 'a1b#'.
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
        // Copies the stretch between the end of the previous replaced match and the start of this
        // one, then the formatted replacement.
        out.append(last, m[0].first);
        out += m.format(fmt);
        last = m[0].second;
        if (occurrence != 0) break;
    }
    // Appends everything after the last replaced match, or the whole rest of the text when nothing
    // was replaced.
    out.append(last, s.cend());
    const std::string r = Narrow(out);
    c.checkLength(r.size());
    c.resultText(r);
}

// REGEXP_SUBSTR(text, pattern [, position [, occurrence [, flags [, subexpression]]]])
void FnRegexpSubstr(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    std::wregex re = Pattern(c, 1, 4);
    std::size_t start = StartAt(c, 2, s.size());
    // An occurrence of 0 counts as 1, and subexpression 0 is the whole match. A group number past
    // the pattern's groups, or no nth match, gives NULL; a group that took part in no match gives
    // an empty text, and so NULL.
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
void FnRegexpLike(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    // Searches the whole text, so the pattern may match anywhere unless it is anchored; the result
    // is 1 or 0.
    c.resultNum(std::regex_search(s, Pattern(c, 1, 2)) ? 1 : 0);
}

// REGEXP_INSTR(text, pattern [, position [, occurrence [, return_option [, flags]]]])
void FnRegexpInstr(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    std::wstring s = Wide(c.text(0));
    std::wregex re = Pattern(c, 1, 5);
    std::size_t start = StartAt(c, 2, s.size());
    long long occurrence = std::max(1LL, Occurrence(c, 3, 1));
    // Any nonzero return_option gives the position just after the match. Positions count code
    // points from the start of the whole text, not from the start position: the second 'b' in
    // 'abcabc' gives 5, or 6 after the match.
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
void FnExtract(FnCall& c) {
    // Only the date is tested for NULL; a NULL field name reads as an empty text and falls through
    // to ORA-30076.
    if (c.null(1)) return c.resultNull();
    std::string field = AsciiUpper(c.text(0));
    YMD ymd = DecodeDate(TDateTime(c.date(1)));
    if (field == "YEAR") return c.resultNum(ymd.year);
    if (field == "MONTH") return c.resultNum(ymd.month);
    if (field == "DAY") return c.resultNum(ymd.day);
    // A DATE has no HOUR, MINUTE or SECOND field for EXTRACT (a TIMESTAMP has).
    Ora(30076, "invalid extract field for extract source");
}

void FnBitand(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    // Both arguments are cut to integers first, then combined bit by bit as 64-bit values.
    c.resultNum(static_cast<double>(c.integer(0) & c.integer(1)));
}

// NULL gives NULL; the result goes through resultNum, so a NaN or infinite value raises ORA-01426.
template <double (*F)(double)> void Unary(FnCall& c) {
    if (c.null(0)) return c.resultNull();
    c.resultNum(F(c.num(0)));
}

double SignOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
double Abs(double v) { return std::fabs(v); }
// NearlyIntegral first, so 28.999999999999996 (0.29*100 in doubles) floors to 29 rather than 28.
double Floor(double v) { return std::floor(NearlyIntegral(v)); }
double Ceil(double v) { return std::ceil(NearlyIntegral(v)); }
double Sqrt(double v) {
    // A negative argument raises ORA-01428 before sqrt could return NaN.
    if (v < 0) Ora(1428, "argument '" + std::to_string(v) + "' is out of range");
    return std::sqrt(v);
}

void FnMod(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    double m = c.num(0), n = c.num(1);
    // MOD(m, 0) returns m, as Oracle does.
    if (n == 0) return c.resultNum(m);
    // fmod keeps the sign of m, so MOD(-7, 3) is -1. Scaling by 1e9 lets a remainder that misses a
    // nine-decimal value only by representation snap to it: fmod(5.3, 1) is 0.2999999999999998,
    // and scaling, snapping and dividing gives 0.3.
    c.resultNum(NearlyIntegral(std::fmod(m, n) * 1e9) / 1e9);
}

void FnPower(FnCall& c) {
    if (c.null(0) || c.null(1)) return c.resultNull();
    // An overflow to infinity, or a negative base with a fractional exponent (NaN), raises
    // ORA-01426 in resultNum.
    c.resultNum(std::pow(c.num(0), c.num(1)));
}

// Any NULL argument gives NULL, and the first argument's storage class picks the mode. In number
// mode every argument goes through num, so a text that does not parse raises ORA-01722. In text
// mode values compare as byte strings, so GREATEST('9', 10) compares "9" with "10" and gives '9'.
// Ties keep the earliest argument, and the winner is converted to the first argument's kind:
// GREATEST(1, '5') gives the number 5.
void Extreme(FnCall& c, bool greatest) {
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
void FnGreatest(FnCall& c) { Extreme(c, true); }
void FnLeast(FnCall& c) { Extreme(c, false); }

// ---- sequences ----------------------------------------------------------

struct Stmt {
    // Owns one prepared statement and finalizes it on destruction. A failed prepare finalizes the
    // half-made handle first. The "no such table" failure becomes ORA-02289, because a database
    // with no ORA_SEQUENCE table has no sequences; any other failure becomes ORA-00604 with
    // SQLite's message.
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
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
    // The name as stored, which may be schema-qualified, together with the last value issued and
    // the step.
    std::string name;
    long long last = 0, increment = 1;
};

// The table of a database's sequences; "main" for the local ones.
std::string SequenceTable(const std::string& database) {
    // Quotes the database name as an identifier and doubles any inner '"', so my"db becomes
    // "my""db".ORA_SEQUENCE.
    std::string r = "\"";
    for (char c : database) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\".ORA_SEQUENCE";
}

// Where a sequence's high-water mark is kept: the linked ones under "NAME@database".
std::string SequenceKey(const std::string& name, const std::string& database) {
    // FlushHighWater splits these keys back on '@' to find the name and database.
    return database == "main" ? name : name + "@" + database;
}

std::optional<SeqRow> FindSequence(sqlite3* db, const std::string& nameIn, const std::string& database) {
    // The name is trimmed and upper-cased, then matched exactly first; the braces finalize that
    // statement before the second one is prepared.
    std::string name = AsciiUpper(Trim(nameIn));
    const std::string table = SequenceTable(database);
    {
        Stmt q(db, "SELECT NAME, LAST_VALUE, INCREMENT_BY FROM " + table + " WHERE NAME = ?1");
        sqlite3_bind_text(q.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q.s) == SQLITE_ROW)
            return SeqRow{name, sqlite3_column_int64(q.s, 1), sqlite3_column_int64(q.s, 2)};
    }
    // A qualified name stops after the exact lookup.
    if (name.find('.') != std::string::npos) return std::nullopt;
    // An unqualified name: the one schema that has it.
    Stmt q(db, "SELECT NAME, LAST_VALUE, INCREMENT_BY FROM " + table + " WHERE NAME LIKE '%.' || ?1");
    sqlite3_bind_text(q.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<SeqRow> found;
    while (sqlite3_step(q.s) == SQLITE_ROW) {
        const char* n = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        std::string full = n ? n : "";
        // LIKE ignores ASCII case and reads '_' in the name as a wildcard, so each candidate is
        // checked again for ending in exactly ".NAME".
        if (full.size() <= name.size() || full.compare(full.size() - name.size(), name.size(), name) != 0 ||
            full[full.size() - name.size() - 1] != '.')
            continue;
        // A name found in two schemas, such as APP.SEQ_A and HR.SEQ_A for SEQ_A, counts as not
        // found.
        if (found) return std::nullopt;
        found = SeqRow{full, sqlite3_column_int64(q.s, 1), sqlite3_column_int64(q.s, 2)};
    }
    return found;
}

// Only moves LAST_VALUE in the sequence's direction: upward when it is below the value for a
// non-negative step, downward when it is above for a negative one. A stale or lower value updates
// no rows, which is not an error.
void WriteLast(sqlite3* db, const std::string& name, long long value, long long increment,
               const std::string& database) {
    const std::string table = SequenceTable(database);
    Stmt u(db, increment >= 0
                   ? "UPDATE " + table + " SET LAST_VALUE = ?2 WHERE NAME = ?1 AND LAST_VALUE < ?2"
                   : "UPDATE " + table + " SET LAST_VALUE = ?2 WHERE NAME = ?1 AND LAST_VALUE > ?2");
    sqlite3_bind_text(u.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(u.s, 2, value);
    int rc = sqlite3_step(u.s);
    if (rc != SQLITE_DONE)
        Ora(604, std::string("error occurred at recursive SQL level 1: ") + sqlite3_errmsg(db));
}

// The database of a sequence call: the second argument, written by the
// translator for a sequence through a link.
std::string SequenceDatabase(FnCall& c) { return c.argc > 1 && !c.null(1) ? c.text(1) : "main"; }

// After a rollback, flushes the session's high-water marks first, so the table again holds the
// values the rollback undid.
void FnNextval(FnCall& c) {
    ConnState& st = *c.st;
    if (st.rolledBack) FlushHighWater(st);
    const std::string database = SequenceDatabase(c);
    auto row = FindSequence(st.db, c.text(0), database);
    if (!row) Ora(2289, "sequence does not exist");
    const std::string key = SequenceKey(row->name, database);
    // Starts from the further of the stored value and the session's own high-water mark, so values
    // issued before a rollback are not issued again: stored 10, mark 15 and step 1 give 16.
    long long base = row->last;
    auto hw = st.highWater.find(key);
    if (hw != st.highWater.end())
        base = row->increment >= 0 ? std::max(base, hw->second) : std::min(base, hw->second);
    long long next = base + row->increment;
    WriteLast(st.db, row->name, next, row->increment, database);
    // Records the value as this session's high-water mark and CURRVAL, and keeps the step for
    // FlushHighWater.
    st.highWater[key] = next;
    st.increments[key] = row->increment;
    st.currval[key] = next;
    c.resultNum(static_cast<double>(next));
}

// Looks up the sequence first, so a missing one raises ORA-02289 before the session-only check
// raises ORA-08002, which happens until this session has taken NEXTVAL under the same key.
void FnCurrval(FnCall& c) {
    ConnState& st = *c.st;
    const std::string database = SequenceDatabase(c);
    auto row = FindSequence(st.db, c.text(0), database);
    if (!row) Ora(2289, "sequence does not exist");
    auto v = st.currval.find(SequenceKey(row->name, database));
    if (v == st.currval.end())
        Ora(8002, "sequence " + row->name + ".CURRVAL is not yet defined in this session");
    c.resultNum(static_cast<double>(v->second));
}

void FnCreateSequence(FnCall& c) {
    if (c.null(0)) Ora(2289, "sequence does not exist");
    EnsureSequenceTable(c.st->db);
    // Start and step both default to 1.
    CreateSequenceRow(c.st->db, AsciiUpper(Trim(c.text(0))), c.argc > 1 ? c.integer(1) : 1,
                      c.argc > 2 ? c.integer(2) : 1);
    c.resultNull();
}

void FnDropSequence(FnCall& c) {
    // Drops only a local sequence and clears the session's high-water mark under its stored name,
    // which is the key for main.
    auto row = FindSequence(c.st->db, c.text(0), "main");
    if (!row) Ora(2289, "sequence does not exist");
    Stmt d(c.st->db, "DELETE FROM main.ORA_SEQUENCE WHERE NAME = ?1");
    sqlite3_bind_text(d.s, 1, row->name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(d.s);
    c.st->highWater.erase(row->name);
    c.resultNull();
}

using R = FnRule;
using K = ValueKind;
// Pure becomes DETERMINISTIC plus INNOCUOUS at registration, Innocuous becomes INNOCUOUS only, and
// Volatile gets neither.
constexpr Purity P = Purity::Pure, I = Purity::Innocuous, V = Purity::Volatile;
// Every bit set, so every argument position of these functions is a number.
constexpr unsigned kAll = ~0u;

// Oracle names, written as, arity, rule, implementation, purity, kind of the
// result, number arguments, date arguments, date and number variants.
const OracleFunction kFunctions[] = {
    {"NVL", "ORA_NVL", 2, 2, R::Nvl, FnNvl, P},
    {"NVL2", "ORA_NVL2", 3, 3, R::Nvl2, FnNvl2, P},
    {"DECODE", "ORA_DECODE", 3, -1, R::Decode, FnDecode, P},
    {"CONCAT", "ORA_CONCAT", 1, -1, R::Concat, FnConcat, P, K::Text}, // also ||
    {"", "ORA_DIV", 2, 2, R::Helper, FnDiv, P, K::Number},            // the / operator
    {"SYSDATE SYSTIMESTAMP CURRENT_DATE CURRENT_TIMESTAMP LOCALTIMESTAMP", "ORA_SYSDATE", 0, 0, R::Keyword,
     FnSysdate, I, K::Date},
    {"USER", "ORA_USER", 0, 0, R::Keyword, FnUser, I, K::Text},
    {"UID", "ORA_UID", 0, 0, R::Keyword, FnUid, I, K::Number},
    {"SYS_CONTEXT", "ORA_SYS_CONTEXT", 2, 3, R::Plain, FnSysContext, I, K::Text},
    {"USERENV", "ORA_USERENV", 1, 1, R::Plain, FnUserenv, I, K::Number},
    {"TRUNC", "ORA_TRUNC", 1, 2, R::RoundTrunc, FnTrunc, P, K::Unknown, 0, 0, "ORA_TRUNC_DATE",
     "ORA_TRUNC_NUM"},
    {"", "ORA_TRUNC_DATE", 1, 2, R::Helper, FnTruncDate, P, K::Date},
    {"", "ORA_TRUNC_NUM", 1, 2, R::Helper, FnTruncNum, P, K::Number},
    {"ROUND", "ORA_ROUND", 1, 2, R::RoundTrunc, FnRound, P, K::Unknown, 0, 0, "ORA_ROUND_DATE",
     "ORA_ROUND_NUM"},
    {"", "ORA_ROUND_DATE", 1, 2, R::Helper, FnRoundDate, P, K::Date},
    {"", "ORA_ROUND_NUM", 1, 2, R::Helper, FnRoundNum, P, K::Number},
    {"TO_CHAR", "ORA_TO_CHAR", 1, 3, R::ToChar, FnToChar, P, K::Text, 0, 0, "ORA_TO_CHAR_DATE",
     "ORA_TO_CHAR_NUM"},
    {"", "ORA_TO_CHAR_DATE", 1, 3, R::Helper, FnToCharDate, P, K::Text},
    {"", "ORA_TO_CHAR_NUM", 1, 3, R::Helper, FnToCharNum, P, K::Text},
    {"TO_DATE", "ORA_TO_DATE", 1, 3, R::Plain, FnToDate, I,
     K::Date}, // a missing year or month is the current one
    {"TO_NUMBER", "ORA_TO_NUMBER", 1, 3, R::Plain, FnToNumber, P, K::Number},
    {"ADD_MONTHS", "ORA_ADD_MONTHS", 2, 2, R::Plain, FnAddMonths, P, K::Date, 0b10, 0b01},
    {"LAST_DAY", "ORA_LAST_DAY", 1, 1, R::Plain, FnLastDay, P, K::Date, 0, 0b1},
    {"MONTHS_BETWEEN", "ORA_MONTHS_BETWEEN", 2, 2, R::Plain, FnMonthsBetween, P, K::Number, 0, 0b11},
    {"LPAD", "ORA_LPAD", 2, 3, R::Plain, FnLpad, P, K::Text, 0b10},
    {"RPAD", "ORA_RPAD", 2, 3, R::Plain, FnRpad, P, K::Text, 0b10},
    {"SUBSTR", "ORA_SUBSTR", 2, 3, R::Plain, FnSubstr, P, K::Text, 0b110},
    {"INSTR", "ORA_INSTR", 2, 4, R::Plain, FnInstr, P, K::Number, 0b1100},
    {"UPPER", "ORA_UPPER", 1, 1, R::Plain, FnUpper, P, K::Text},
    {"LOWER", "ORA_LOWER", 1, 1, R::Plain, FnLower, P, K::Text},
    {"INITCAP", "ORA_INITCAP", 1, 1, R::Plain, FnInitcap, P, K::Text},
    {"LTRIM", "ORA_LTRIM", 1, 2, R::Plain, FnLtrim, P, K::Text},
    {"RTRIM", "ORA_RTRIM", 1, 2, R::Plain, FnRtrim, P, K::Text},
    {"TRIM", "ORA_TRIM", 1, 3, R::Trim, FnTrim, P, K::Text},
    {"LENGTH", "ORA_LENGTH", 1, 1, R::Plain, FnLength, P, K::Number},
    {"REPLACE", "ORA_REPLACE", 2, 3, R::Plain, FnReplace, P, K::Text},
    {"TRANSLATE", "ORA_TRANSLATE", 3, 3, R::Plain, FnTranslate, P, K::Text},
    {"CHR", "ORA_CHR", 1, 1, R::Plain, FnChr, P, K::Text},
    {"ASCII", "ORA_ASCII", 1, 1, R::Plain, FnAscii, P, K::Number},
    {"ABS", "ORA_ABS", 1, 1, R::Plain, Unary<Abs>, P, K::Number, kAll},
    {"FLOOR", "ORA_FLOOR", 1, 1, R::Plain, Unary<Floor>, P, K::Number, kAll},
    {"CEIL", "ORA_CEIL", 1, 1, R::Plain, Unary<Ceil>, P, K::Number, kAll},
    {"SIGN", "ORA_SIGN", 1, 1, R::Plain, Unary<SignOf>, P, K::Number, kAll},
    {"SQRT", "ORA_SQRT", 1, 1, R::Plain, Unary<Sqrt>, P, K::Number, kAll},
    {"MOD", "ORA_MOD", 2, 2, R::Plain, FnMod, P, K::Number, kAll},
    {"POWER", "ORA_POWER", 2, 2, R::Plain, FnPower, P, K::Number, kAll},
    {"BITAND", "ORA_BITAND", 2, 2, R::Plain, FnBitand, P, K::Number, kAll},
    // Positions and occurrences are numbers; texts, patterns and flags are not.
    {"REGEXP_REPLACE", "ORA_REGEXP_REPLACE", 2, 6, R::Plain, FnRegexpReplace, P, K::Text, 0b11000},
    {"REGEXP_SUBSTR", "ORA_REGEXP_SUBSTR", 2, 6, R::Plain, FnRegexpSubstr, P, K::Text, 0b101100},
    {"REGEXP_LIKE", "ORA_REGEXP_LIKE", 2, 3, R::Plain, FnRegexpLike, P, K::Number},
    {"REGEXP_INSTR", "ORA_REGEXP_INSTR", 2, 6, R::Plain, FnRegexpInstr, P, K::Number, 0b1011100},
    {"EXTRACT", "ORA_EXTRACT", 2, 2, R::Extract, FnExtract, P, K::Number},
    {"GREATEST", "ORA_GREATEST", 1, -1, R::Extreme, FnGreatest, P},
    {"LEAST", "ORA_LEAST", 1, -1, R::Extreme, FnLeast, P},
    {"", "ORA_NEXTVAL", 1, 2, R::Helper, FnNextval, V, K::Number},
    {"", "ORA_CURRVAL", 1, 2, R::Helper, FnCurrval, I, K::Number},
    {"", "ORA_CREATE_SEQUENCE", 1, 3, R::Helper, FnCreateSequence, V},
    {"", "ORA_DROP_SEQUENCE", 1, 1, R::Helper, FnDropSequence, V},
    // SQLite's own, under the Oracle name unless given.
    {"CAST", "", 1, 1, R::Cast, nullptr},
    {"COUNT", "", 1, 1, R::Aggregate, nullptr, P, K::Number},
    {"SUM", "", 1, 1, R::Aggregate, nullptr, P, K::Number},
    {"AVG", "", 1, 1, R::Aggregate, nullptr, P, K::Number},
    {"MIN", "", 1, 1, R::Aggregate, nullptr},
    {"MAX", "", 1, 1, R::Aggregate, nullptr},
    {"WM_CONCAT", "GROUP_CONCAT", 1, 1, R::Aggregate, nullptr, P, K::Text},
    {"ROW_NUMBER", "", 0, 0, R::Window, nullptr, P, K::Number},
    {"RANK", "", 0, 0, R::Window, nullptr, P, K::Number},
    {"DENSE_RANK", "", 0, 0, R::Window, nullptr, P, K::Number},
    {"NTILE", "", 1, 1, R::Window, nullptr, P, K::Number},
    {"LAG", "", 1, 3, R::Window, nullptr},
    {"LEAD", "", 1, 3, R::Window, nullptr},
    {"FIRST_VALUE", "", 1, 1, R::Window, nullptr},
    {"LAST_VALUE", "", 1, 1, R::Window, nullptr},
    {"COALESCE", "", 1, -1, R::Window, nullptr},
    {"NULLIF", "", 2, 2, R::Window, nullptr},
};

// The user data of one registered function. def points into the static kFunctions table; SQLite
// owns the Binding and releases it through FreeBinding.
struct Binding {
    const OracleFunction* def;
    ConnState* st;
};

void Dispatch(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* b = static_cast<Binding*>(sqlite3_user_data(ctx));
    FnCall c{ctx, argc, argv, b->st};
    try {
        // Functions are registered with any argument count, so the table's bounds are checked
        // here; a negative maxArgs means no upper bound.
        if (argc < b->def->minArgs || (b->def->maxArgs >= 0 && argc > b->def->maxArgs))
            Ora(909, "invalid number of arguments");
        b->def->impl(c);
    } catch (const std::exception& e) {
        // The message is copied up to its NUL, because the length is given as -1.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void FreeBinding(void* p) { delete static_cast<Binding*>(p); }

} // namespace

const OracleFunction* OracleFunctionsBegin() { return std::begin(kFunctions); }
const OracleFunction* OracleFunctionsEnd() { return std::end(kFunctions); }

// Built once with thread-safe static initialization. Each entry's names field holds names
// separated by spaces, so the SYSDATE entry adds five keys for one entry. Empty names add none,
// and on a duplicate the first entry wins. The views point into string literals, so they stay
// valid. The caller passes the name already upper-cased.
const OracleFunction* FindOracleFunction(std::string_view upperName) {
    static const std::unordered_map<std::string_view, const OracleFunction*> byName = [] {
        std::unordered_map<std::string_view, const OracleFunction*> m;
        for (const OracleFunction& f : kFunctions) {
            std::string_view names = f.names;
            while (!names.empty()) {
                std::size_t end = names.find(' ');
                m.emplace(names.substr(0, end), &f);
                names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
            }
        }
        return m;
    }();
    auto it = byName.find(upperName);
    return it == byName.end() ? nullptr : it->second;
}

// A linear search by the name written into SQL; a missing name throws EDatabaseError.
const OracleFunction& FunctionWritten(std::string_view sqliteName) {
    for (const OracleFunction& f : kFunctions)
        if (f.sqlite == sqliteName) return f;
    throw EDatabaseError("dialect: no function " + std::string(sqliteName) + " in the function table");
}

void RegisterFunctions(sqlite3* db, ConnState* state) {
    for (const OracleFunction& def : kFunctions) {
        // Entries without an implementation name SQLite's own functions, so they are not
        // registered.
        if (!def.impl) continue;
        int flags = SQLITE_UTF8;
        if (def.purity == Purity::Pure)
            flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        else if (def.purity == Purity::Innocuous)
            flags |= SQLITE_INNOCUOUS;
        auto* b = new Binding{&def, state};
        // The std::string gives create_function a NUL-terminated name; the count -1 accepts any
        // number of arguments, and Dispatch checks them.
        std::string name(def.sqlite);
        sqlite3_create_function_v2(db, name.c_str(), -1, flags, b, Dispatch, nullptr, nullptr, FreeBinding);
    }
}

void EnsureSequenceTable(sqlite3* db, const std::string& database) {
    char* err = nullptr;
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS " + SequenceTable(database) +
        "(NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL)";
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // Prefers the message sqlite3_exec returned, otherwise the text for the code, and frees it
        // before raising ORA-00604.
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        Ora(604, "error occurred at recursive SQL level 1: " + msg);
    }
}

// A step of 0 raises ORA-04002. The stored value is start minus step, so the first NEXTVAL returns
// start: start 100 with step 10 stores 90 and first yields 100. INSERT OR IGNORE leaves an
// existing row's values untouched.
void CreateSequenceRow(sqlite3* db, const std::string& upperName, long long start, long long increment,
                       const std::string& database) {
    if (increment == 0) Ora(4002, "INCREMENT must be a non-zero integer");
    Stmt ins(db, "INSERT OR IGNORE INTO " + SequenceTable(database) +
                     "(NAME, LAST_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)");
    sqlite3_bind_text(ins.s, 1, upperName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(ins.s, 2, start - increment);
    sqlite3_bind_int64(ins.s, 3, increment);
    if (sqlite3_step(ins.s) != SQLITE_DONE)
        Ora(604, std::string("error occurred at recursive SQL level 1: ") + sqlite3_errmsg(db));
}

// Clears the flag first, then writes every high-water mark back through WriteLast, which only
// advances a value, so values already past in the table stay. A key with no recorded step is
// written as ascending.
void FlushHighWater(ConnState& st) {
    st.rolledBack = false;
    for (const auto& [key, value] : st.highWater) {
        auto inc = st.increments.find(key);
        const std::size_t at = key.find('@');
        const std::string name = at == std::string::npos ? key : key.substr(0, at);
        const std::string database = at == std::string::npos ? "main" : key.substr(at + 1);
        WriteLast(st.db, name, value, inc == st.increments.end() ? 1 : inc->second, database);
    }
}

} // namespace zanto::db::dialect
