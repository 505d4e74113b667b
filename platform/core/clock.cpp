/*
 * Two process-wide overridable clocks sit in front of the system clock: LocalNow and ServerNow
 * call the installed function when one is set, and otherwise use SystemNow, which reads the wall
 * clock in local time.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>

namespace zanto {

namespace {
ClockFn& localClock() {
    static ClockFn fn;
    return fn;
}
ClockFn& serverClock() {
    static ClockFn fn;
    return fn;
}
} // namespace

TDateTime SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The milliseconds come from the same time point as the seconds, so 12:00:05.347 keeps 347
    // instead of reading the clock a second time.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

TDateTime LocalNow() { return localClock() ? localClock()() : SystemNow(); }
TDateTime ServerNow() { return serverClock() ? serverClock()() : SystemNow(); }
void SetLocalClock(ClockFn fn) { localClock() = std::move(fn); }
void SetServerClock(ClockFn fn) { serverClock() = std::move(fn); }

} // namespace zanto
