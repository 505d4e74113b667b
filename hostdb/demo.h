// The demo data set's calendar. The demo is written for one day, its
// anchor: what happened lies on or before it, and every open title falls due
// a month or more after it, but for the ones kept overdue on purpose. Loading
// moves every date by the whole months from the anchor to the last monthly
// step of it not after the day of the load, so the demo looks like that day;
// the anchor and the months are stored with the data (main.ZANTO_DEMO) and
// never applied again.
#pragma once

#include "platform/core/datetime.h"

#include <sqlite3.h>

#include <optional>

namespace zanto::hostdb {

// The day demo.sql is written for: 15/01/2026.
TDateTime DemoAnchor();

// The whole months the demo moves when loaded on `day`: the greatest n with
// the anchor moved by n months not after `day` (negative before the anchor).
int DemoMonths(TDateTime day);

// `day` moved by `months` whole months, its time of day kept: the same day of
// the month, but a month's last day stays the last and a day the target month
// lacks becomes its last.
TDateTime ShiftMonths(TDateTime day, int months);

// What a load recorded; nothing for a database without demo data or loaded
// before the demo was placed in time.
struct DemoLoad {
    TDateTime anchor;
    int months = 0;
    TDateTime loadedOn;
};
std::optional<DemoLoad> ReadDemoLoad(sqlite3* db);

// Registers DEMO_DIA(text [, days]) on the connection for one load: the day
// written as "yyyy-mm-dd" or "yyyy-mm-dd hh:mm[:ss]", plus `days` whole days,
// moved by `months` (a day number with the time as fraction). Removed with
// UnregisterDemoDay.
void RegisterDemoDay(sqlite3* db, int months);
void UnregisterDemoDay(sqlite3* db);

} // namespace zanto::hostdb
