// Injectable clocks. The local clock is the workstation's; the server clock
// is what the database's SYSDATE reads. Tests replace either.
#pragma once

#include "platform/core/datetime.h"

#include <functional>

namespace zanto {

using ClockFn = std::function<TDateTime()>;

// Local wall-clock time in the process's time zone, as a day number.
TDateTime SystemNow();

TDateTime LocalNow();
TDateTime ServerNow();

// An empty function restores the system clock.
void SetLocalClock(ClockFn fn);
void SetServerClock(ClockFn fn);

} // namespace zanto
