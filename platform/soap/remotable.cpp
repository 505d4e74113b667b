/*
 * Implements the lifetime of remotable objects and two XML Schema scalar types. A TDataContext
 * becomes its thread's active context while it lives, and each TRemotable constructed meanwhile
 * joins it; the context deletes whatever is still in it when destroyed, then restores the context
 * it replaced. An object deleted earlier leaves its context itself, then runs the optional
 * process-wide destroy hook. TXSDecimal and TXSDateTime parse lexical text strictly, throwing
 * std::invalid_argument that quotes the text.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/type_info.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace zanto::soap {

namespace {

TRemotable::DestroyHook& Hook() {
    static TRemotable::DestroyHook hook;
    return hook;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// For "xs:decimal" and text 1x the message reads: not an xs:decimal: "1x".
[[noreturn]] void Refuse(std::string_view what, std::string_view text) {
    throw std::invalid_argument("not an " + std::string(what) + ": \"" + std::string(text) + "\"");
}

// Reads exactly n digits at pos.
int Digits(std::string_view s, std::size_t& pos, std::size_t n, std::string_view what) {
    if (pos + n > s.size()) Refuse(what, s);
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Digit(s[pos + i])) Refuse(what, s);
        v = v * 10 + (s[pos + i] - '0');
    }
    pos += n;
    return v;
}

void Expect(std::string_view s, std::size_t& pos, char c, std::string_view what) {
    if (pos >= s.size() || s[pos] != c) Refuse(what, s);
    ++pos;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must lie in 1..12; the caller tests the month before calling.
    return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

} // namespace

thread_local TDataContext* tActive = nullptr;

// The destructor restores outer_, so contexts on one thread must end in reverse order of creation.
TDataContext::TDataContext() : outer_(tActive) { tActive = this; }

// Frees one object at a time, each taken out first: an object freed by
// another's destructor leaves the set on its own and is never freed twice.
TDataContext::~TDataContext() {
    for (;;) {
        TRemotable* o = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (objects_.empty()) break;
            o = *objects_.begin();
            objects_.erase(objects_.begin());
            o->context_ = nullptr;
        }
        // Deleted outside the lock: the object's destructor finds context_ already null and skips
        // Leave, while objects it frees can take the lock to leave.
        delete o;
    }
    tActive = outer_;
}

TDataContext* TDataContext::Active() { return tActive; }

std::size_t TDataContext::Count() const {
    std::lock_guard lock(mutex_);
    return objects_.size();
}

void TDataContext::Join(TRemotable* o) {
    std::lock_guard lock(mutex_);
    objects_.insert(o);
    o->context_ = this;
}

void TDataContext::Leave(TRemotable* o) {
    std::lock_guard lock(mutex_);
    // An object of another context or of none is ignored, so a repeated Leave has no effect.
    if (o->context_ != this) return;
    objects_.erase(o);
    o->context_ = nullptr;
}

TRemotable::TRemotable() {
    // With no active context the object belongs to none and its owner must delete it.
    if (TDataContext* c = tActive) c->Join(this);
}

TRemotable::~TRemotable() {
    LeaveDataContext();
    // By now the derived parts are destroyed, so the hook sees only the TRemotable part.
    if (auto& hook = Hook()) hook(this);
}

void TRemotable::LeaveDataContext() {
    // Read once: the context clears the pointer under its lock.
    if (TDataContext* c = context_) c->Leave(this);
}

void TRemotable::SetDestroyHook(DestroyHook hook) { Hook() = std::move(hook); }

// --- decimal ------------------------------------------------------------------

// Canonical form: no "+", no leading zeros, no trailing fraction zeros, no
// "-0"; so two texts of one value compare equal.
void TXSDecimal::SetDecimalString(std::string_view text) {
    constexpr std::string_view what = "xs:decimal";
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    std::string whole, fraction;
    while (pos < text.size() && Digit(text[pos]))
        whole += text[pos++];
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && Digit(text[pos]))
            fraction += text[pos++];
    }
    // Refuses a bare sign, a lone ".", exponents and spaces; ".5" and "5." pass.
    if (pos != text.size() || (whole.empty() && fraction.empty())) Refuse(what, text);
    // All zeros give npos, which min clamps to the size, so "000" erases to empty and then becomes
    // "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (whole.empty()) whole = "0";
    std::string out = whole;
    if (!fraction.empty()) out += "." + fraction;
    // "+007.500" gives "7.5", "-007.50" gives "-7.5" and "-0.00" gives "0", unsigned.
    if (negative && out != "0") out.insert(0, "-");
    text_ = std::move(out);
}

const TypeInfo& TXSDecimal::StaticType() {
    // One static object per type, so its address is stable across calls, as the registries'
    // address keys need.
    static const TypeInfo info{.kind = TypeKind::Scalar, .name = "TXSDecimal", .unitName = "soap"};
    return info;
}
const TypeInfo& TXSDecimal::ClassType() const { return StaticType(); }

// --- date and time --------------------------------------------------------------

void TXSDateTime::SetXSDateTime(std::string_view s) {
    constexpr std::string_view what = "xs:dateTime";
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && s[pos] == '-') {
        negative = true;
        ++pos;
    }
    // A year of more than four digits has no leading zero.
    std::size_t start = pos;
    while (pos < s.size() && Digit(s[pos]))
        ++pos;
    const std::size_t yearDigits = pos - start;
    // "0001" and "12345" pass, "00001" and "123" fail.
    if (yearDigits < 4 || (yearDigits > 4 && s[start] == '0')) Refuse(what, s);
    // Up to int's magnitude: a longer year is lawful but the model cannot hold it.
    if (yearDigits > 10) Refuse(what, s);
    long long magnitude = 0;
    for (std::size_t i = start; i < pos; ++i)
        magnitude = magnitude * 10 + (s[i] - '0');
    // Ten digits fit a long long, so the int bound is checked before narrowing; year 0000 is
    // refused.
    if (magnitude == 0 || magnitude > std::numeric_limits<int>::max()) Refuse(what, s);
    const int year = static_cast<int>(negative ? -magnitude : magnitude);
    Expect(s, pos, '-', what);
    const int month = Digits(s, pos, 2, what);
    Expect(s, pos, '-', what);
    const int day = Digits(s, pos, 2, what);
    Expect(s, pos, 'T', what);
    const int hour = Digits(s, pos, 2, what);
    Expect(s, pos, ':', what);
    const int minute = Digits(s, pos, 2, what);
    Expect(s, pos, ':', what);
    const int second = Digits(s, pos, 2, what);
    std::string fraction;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        while (pos < s.size() && Digit(s[pos]))
            fraction += s[pos++];
        if (fraction.empty()) Refuse(what, s);
    }
    std::optional<int> offset;
    if (pos < s.size() && s[pos] == 'Z') {
        offset = 0;
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos++] == '-' ? -1 : 1;
        const int oh = Digits(s, pos, 2, what);
        Expect(s, pos, ':', what);
        const int om = Digits(s, pos, 2, what);
        // Offsets run to 14:00 either way: "+14:00" passes, "+14:30" and "+15:00" fail.
        if (oh > 14 || om > 59 || (oh == 14 && om != 0)) Refuse(what, s);
        // Held in minutes: "-03:30" gives -210 and "-00:00" gives 0, as Z does.
        offset = sign * (oh * 60 + om);
    }
    if (pos != s.size()) Refuse(what, s);
    // Leap years are judged on the magnitude, so -0004 allows February 29 as 0004 does.
    if (month < 1 || month > 12 || day < 1 || day > DaysIn(year < 0 ? -year : year, month)) Refuse(what, s);
    // 24:00:00 is the end of the day; no other time past 23:59:59.
    const bool endOfDay =
        hour == 24 && minute == 0 && second == 0 && fraction.find_first_not_of('0') == std::string::npos;
    // "24:00:00" and "24:00:00.000" pass and keep hour 24; "24:00:00.5" and "24:00:01" fail.
    if ((hour > 23 && !endOfDay) || minute > 59 || second > 59) Refuse(what, s);
    // Fields change only after every check, so a refused text leaves the previous value intact.
    year_ = year;
    month_ = month;
    day_ = day;
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    fraction_ = std::move(fraction);
    offset_ = offset;
}

std::string TXSDateTime::NativeToXS() const {
    char buf[64];
    // Years print with at least four digits and a leading minus, e.g. -44 as "-0044".
    std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02dT%02d:%02d:%02d", year_ < 0 ? "-" : "",
                  year_ < 0 ? -year_ : year_, month_, day_, hour_, minute_, second_);
    std::string out = buf;
    if (!fraction_.empty()) out += "." + fraction_;
    if (offset_) {
        if (*offset_ == 0) {
            out += 'Z';
        } else {
            // -210 prints as "-03:30": magnitude 210, 210 / 60 = 3 and 210 % 60 = 30.
            const int o = *offset_ < 0 ? -*offset_ : *offset_;
            std::snprintf(buf, sizeof buf, "%c%02d:%02d", *offset_ < 0 ? '-' : '+', o / 60, o % 60);
            out += buf;
        }
    }
    return out;
}

const TypeInfo& TXSDateTime::StaticType() {
    static const TypeInfo info{.kind = TypeKind::Scalar, .name = "TXSDateTime", .unitName = "soap"};
    return info;
}
const TypeInfo& TXSDateTime::ClassType() const { return StaticType(); }

} // namespace zanto::soap
