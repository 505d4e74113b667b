// The variant value: Null or a number, a date-time or a text.
//
// Kinds are kept apart as the platform's variants keep them (an integer is not
// a double, a boolean is not a number) because some routines choose a column
// by the kind of value. Converted to text a number uses the library's decimal
// separator and a date-time "dd/mm/yyyy", with the time when not midnight.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zanto {

enum class VarType { Null, Empty, Boolean, Integer, Int64, Double, Currency, Date, String };

class Variant {
public:
    Variant() = default; // Null
    Variant(std::nullptr_t) {}
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(static_cast<std::int32_t>(i)) {}
    Variant(std::int64_t i) : v_(i) {}
    Variant(double d) : v_(d) {}
    Variant(Currency c) : v_(c) {}
    Variant(TDateTime d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(std::string_view s) : v_(std::string(s)) {}

    static Variant Empty();

    VarType type() const;
    bool isNull() const { return type() == VarType::Null; }
    // Null or Empty: no value at all.
    bool isNullOrEmpty() const { return type() == VarType::Null || type() == VarType::Empty; }
    bool isNumeric() const; // Integer, Int64, Double, Currency
    bool isDate() const { return type() == VarType::Date; }
    bool isString() const { return type() == VarType::String; }
    // The text itself, without a copy; null unless the value is a text.
    const std::string* stringPtr() const noexcept { return std::get_if<std::string>(&v_); }

    // Conversions. Null converts to "" / 0 / day 0; a text that is not a
    // number or a date raises EConvertError.
    std::string toString() const;
    double toDouble() const;
    std::int64_t toInt64() const;
    int toInt() const;
    bool toBool() const;
    TDateTime toDateTime() const;
    Currency toCurrency() const;

    // Equality as a variant compares: Null equals only Null; a number and a
    // text compare as numbers when the text is a number, else as texts; an
    // empty text equals no number.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    struct EmptyTag {
        bool operator==(const EmptyTag&) const { return true; }
    };
    std::variant<std::monostate, EmptyTag, bool, std::int32_t, std::int64_t, double, Currency, TDateTime,
                 std::string>
        v_;
};

} // namespace zanto
