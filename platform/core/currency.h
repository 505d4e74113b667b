// Money with four decimal places, kept as a scaled 64-bit integer.
//
// Watch out: conversions from double round half away from zero to the fourth
// decimal; rounding to cents (RoundToCents) is half away from zero too, the
// one rule used by barcodes and bank files alike.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace zanto {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    static Currency FromDouble(double v);
    static constexpr Currency FromCents(std::int64_t cents) { return FromRaw(cents * 100); }

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Whole cents, half away from zero.
    std::int64_t RoundToCents() const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr Currency operator+(Currency o) const { return FromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return FromRaw(raw_ - o.raw_); }
    constexpr Currency operator-() const { return FromRaw(-raw_); }
    Currency& operator+=(Currency o) {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o) {
        raw_ -= o.raw_;
        return *this;
    }

private:
    std::int64_t raw_ = 0;
};

} // namespace zanto
