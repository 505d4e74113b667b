/*
 * Places the demo data in time. DemoMonths counts the whole months from the fixed anchor to a load
 * day, and ShiftMonths moves a date by that many months while keeping a month's last day at month
 * end. DEMO_DIA gives that shift to SQL for one load, with the month count packed into the
 * function's user-data pointer. ReadDemoLoad reads back what the load stored in main.ZANTO_DEMO.
 */
#include "hostdb/demo.h"

#include "hostdb/sqlite_util.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zanto::hostdb {

namespace {

constexpr YMD kAnchor{2026, 1, 15};

int MonthIndex(int year, int month) { return year * 12 + (month - 1); }

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm[:ss]"; nothing for anything else.
std::optional<TDateTime> ParseDay(const char* text) {
    if (!text) return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // Each %n updates `used`, so it ends after the last part matched; "2026-01-15 10:30" gives n=5
    // and used=16, the text's end, while any trailing text fails the check below.
    const int n =
        std::sscanf(text, "%4d-%2d-%2d%n %2d:%2d%n:%2d%n", &y, &mo, &d, &used, &h, &mi, &used, &s, &used);
    if (n < 3 || text[used] != '\0' || !IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return EncodeDateTime(y, mo, d, h, mi, s);
}

void DemoDay(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The month count given to RegisterDemoDay, stored in the pointer itself.
    const auto months = static_cast<int>(reinterpret_cast<std::intptr_t>(sqlite3_user_data(ctx)));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::optional<TDateTime> day = ParseDay(text);
    if (!day) {
        const std::string msg = std::string("DEMO_DIA: not a day: ") + (text ? text : "NULL");
        sqlite3_result_error(ctx, msg.c_str(), -1);
        return;
    }
    if (argc > 1) day = TDateTime(day->value + static_cast<double>(sqlite3_value_int64(argv[1])));
    sqlite3_result_double(ctx, ShiftMonths(*day, months).value);
}

} // namespace

TDateTime DemoAnchor() { return EncodeDate(kAnchor.year, kAnchor.month, kAnchor.day); }

int DemoMonths(TDateTime day) {
    const YMD d = DecodeDate(day);
    // Example: 2026-03-10 gives 2, then 1 because day 10 comes before day 15, so 2026-02-15 is not
    // after it.
    int months = MonthIndex(d.year, d.month) - MonthIndex(kAnchor.year, kAnchor.month);
    // The anchor's day of the month exists in every month.
    if (d.day < kAnchor.day) --months;
    return months;
}

TDateTime ShiftMonths(TDateTime day, int months) {
    const YMD d = DecodeDate(day);
    const int index = MonthIndex(d.year, d.month) + months;
    // Floor division for negative indexes: index -1 gives year -1 and month 12.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = index - year * 12 + 1;
    const int last = DaysInMonth(year, month);
    // Example: 2026-02-28 moved 1 becomes 2026-03-31, and 2026-01-30 moved 1 becomes 2026-02-28.
    const int dayOfMonth = d.day == DaysInMonth(d.year, d.month) || d.day > last ? last : d.day;
    return TDateTime(EncodeDate(year, month, dayOfMonth).value + TimeOf(day));
}

std::optional<DemoLoad> ReadDemoLoad(sqlite3* db) {
    if (!QueryNumber(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'ZANTO_DEMO'"))
        return std::nullopt;
    Statement st(db, "SELECT ANCORA, MESES, DATA_CARGA FROM main.ZANTO_DEMO");
    if (!st.step()) return std::nullopt;
    return DemoLoad{TDateTime(st.getDouble(0)), static_cast<int>(st.getInt(1)), TDateTime(st.getDouble(2))};
}

void RegisterDemoDay(sqlite3* db, int months) {
    auto* data = reinterpret_cast<void*>(static_cast<std::intptr_t>(months));
    for (int argc : {1, 2})
        sqlite3_create_function(db, "DEMO_DIA", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, data, &DemoDay,
                                nullptr, nullptr);
}

void UnregisterDemoDay(sqlite3* db) {
    // A null function pointer deletes each arity's registration.
    for (int argc : {1, 2})
        sqlite3_create_function(db, "DEMO_DIA", argc, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
}

} // namespace zanto::hostdb
