#include "platform/core/currency.h"

#include <algorithm>
#include <cmath>

namespace zanto {

Currency Currency::FromDouble(double v) {
    // Round the scaled value half away from zero. A decimal half such as
    // 1.00005 is stored a few ulps below the half; nudge by those ulps so it
    // still counts as a half.
    double scaled = v * Scale;
    double nudge = std::max(std::fabs(scaled) * 4e-15, 1e-9);
    double r = std::round(scaled + (scaled >= 0 ? nudge : -nudge));
    return FromRaw(static_cast<std::int64_t>(r));
}

std::int64_t Currency::RoundToCents() const {
    std::int64_t q = raw_ / 100, r = raw_ % 100;
    if (r >= 50)
        ++q;
    else if (r <= -50)
        --q;
    return q;
}

} // namespace zanto
