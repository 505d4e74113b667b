#include "hostdb/standin.h"
#include "hostdb/column_rules.h"
#include "hostdb/sqlite_util.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <cmath>

namespace zanto::hostdb {

namespace {

// A function-local static is built on first use, so a StandInList initialised in another file can
// append to it whatever the order of static initialisation.
std::vector<StandIn>& Registry() {
    static std::vector<StandIn> list;
    return list;
}

// The length comes from sqlite3_value_bytes, taken after the text conversion, so it is the UTF-8
// byte count. A null pointer gives an empty string.
std::string RawText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// A number typed the session's way (decimal comma) or the C way (point),
// because binds may come from either.
std::optional<double> ParseNumber(std::string_view text) {
    // The session's format is tried first; the point-decimal, comma-thousands form is used only
    // when that yields nothing.
    if (auto v = TryStrToFloat(text)) return v;
    FormatSettings c;
    c.decimalSeparator = '.';
    c.thousandSeparator = ',';
    return TryStrToFloat(text, c);
}

} // namespace

bool Call::isNull(int i) const {
    sqlite3_value* v = argv_[i];
    if (sqlite3_value_type(v) == SQLITE_NULL) return true;
    // Blank text such as "  " counts as Null, so number, integer and date return nullopt for it
    // instead of raising.
    if (sqlite3_value_type(v) == SQLITE_TEXT) return Trim(RawText(v)).empty();
    return false;
}

std::optional<double> Call::number(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = argv_[i];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        // Text and blob values are parsed; any that parse as neither form raise code 1722.
        if (auto d = ParseNumber(RawText(v))) return d;
        throw EDatabaseError(1722, "invalid number");
    }
}

std::optional<long long> Call::integer(int i) const {
    auto d = number(i);
    if (!d) return std::nullopt;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<long long>(std::trunc(*d));
}

std::optional<TDateTime> Call::date(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = argv_[i];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // A numeric argument is taken directly as the day number.
        return TDateTime(sqlite3_value_double(v));
    default:
        if (auto d = TryStrToDateTime(RawText(v))) return d;
        throw EDatabaseError(1861, "literal does not match format string");
    }
}

std::string Call::text(int i) const {
    sqlite3_value* v = argv_[i];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        // This does not consult isNull, so blank text is returned as it stands, not as "".
        return {};
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return FloatToStr(sqlite3_value_double(v));
    default:
        return RawText(v);
    }
}

void Call::resultNull() { sqlite3_result_null(ctx_); }
void Call::result(double v) { sqlite3_result_double(ctx_, v); }
void Call::result(long long v) { sqlite3_result_int64(ctx_, v); }

void Call::result(std::string_view v) {
    // An empty result is sent as Null, so "" never reaches SQL.
    if (v.empty())
        sqlite3_result_null(ctx_);
    else
        sqlite3_result_text(ctx_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

void Call::result(const std::optional<double>& v) {
    if (v)
        result(*v);
    else
        resultNull();
}

StandInList::StandInList(std::initializer_list<StandIn> routines) {
    auto& list = Registry();
    list.insert(list.end(), routines.begin(), routines.end());
}

const std::vector<StandIn>& AllStandIns() { return Registry(); }

namespace {
std::vector<std::string_view>& SessionTables() {
    static std::vector<std::string_view> tables;
    return tables;
}

std::vector<TableStandIn>& TableStandIns() {
    static std::vector<TableStandIn> routines;
    return routines;
}
} // namespace

TableStandInList::TableStandInList(std::initializer_list<TableStandIn> routines) {
    TableStandIns().insert(TableStandIns().end(), routines.begin(), routines.end());
}

SessionTableList::SessionTableList(std::initializer_list<std::string_view> creates) {
    SessionTables().insert(SessionTables().end(), creates.begin(), creates.end());
}

// Rule routines come first, then scalar routines, table routines, session tables and finally the
// catalog. A failing CREATE raises through Exec.
void RegisterStandIns(sqlite3* db) {
    RegisterRuleRoutines(db);
    for (const auto& r : Registry())
        db::RegisterRoutine(db, r.qualifiedName, r.nArgs, r.fn);
    for (const auto& t : TableStandIns())
        db::RegisterTableRoutine(db, t.qualifiedName, t.columns, t.nArgs, t.fn);
    for (std::string_view create : SessionTables())
        Exec(db, create);
    InstallCatalog(db);
}

// Adapter turns the thrown error into the statement's error text.
void RaiseApplicationError(const std::string& text, int code) { throw EDatabaseError(code, text); }

} // namespace zanto::hostdb
