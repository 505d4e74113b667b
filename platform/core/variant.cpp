#include "platform/core/variant.h"

#include "platform/core/error.h"
#include "platform/core/format.h"

#include <cmath>

namespace zanto {

// Empty is a kind of its own, distinct from Null, made by storing the tag after construction.
Variant Variant::Empty() {
    Variant v;
    v.v_ = EmptyTag{};
    return v;
}

// The mapping follows the order of the alternatives in v_, and any index past 7 reads as String,
// so reordering the alternatives changes every case here.
VarType Variant::type() const {
    switch (v_.index()) {
    case 0:
        return VarType::Null;
    case 1:
        return VarType::Empty;
    case 2:
        return VarType::Boolean;
    case 3:
        return VarType::Integer;
    case 4:
        return VarType::Int64;
    case 5:
        return VarType::Double;
    case 6:
        return VarType::Currency;
    case 7:
        return VarType::Date;
    default:
        return VarType::String;
    }
}

bool Variant::isNumeric() const {
    auto t = type();
    return t == VarType::Integer || t == VarType::Int64 || t == VarType::Double || t == VarType::Currency;
}

std::string Variant::toString() const {
    switch (type()) {
    case VarType::Null:
    case VarType::Empty:
        return {};
    case VarType::Boolean:
        return std::get<bool>(v_) ? "True" : "False";
    case VarType::Integer:
        return std::to_string(std::get<std::int32_t>(v_));
    case VarType::Int64:
        return std::to_string(std::get<std::int64_t>(v_));
    case VarType::Double:
        return FloatToStr(std::get<double>(v_));
    case VarType::Currency:
        return FloatToStr(std::get<Currency>(v_).toDouble());
    case VarType::Date:
        return DateTimeToStr(std::get<TDateTime>(v_));
    case VarType::String:
        return std::get<std::string>(v_);
    }
    return {};
}

// A text is tried as a number first, then as a date; anything else throws.
double Variant::toDouble() const {
    switch (type()) {
    case VarType::Null:
    case VarType::Empty:
        return 0;
    case VarType::Boolean:
        return std::get<bool>(v_) ? -1 : 0; // the platform's True is -1
    case VarType::Integer:
        return std::get<std::int32_t>(v_);
    case VarType::Int64:
        return static_cast<double>(std::get<std::int64_t>(v_));
    case VarType::Double:
        return std::get<double>(v_);
    case VarType::Currency:
        return std::get<Currency>(v_).toDouble();
    case VarType::Date:
        return std::get<TDateTime>(v_).value;
    case VarType::String: {
        const auto& s = std::get<std::string>(v_);
        if (auto d = TryStrToFloat(s)) return *d;
        if (auto dt = TryStrToDateTime(s)) return dt->value;
        throw EConvertError("Não foi possível converter '" + s + "' em número");
    }
    }
    return 0;
}

std::int64_t Variant::toInt64() const {
    switch (type()) {
    case VarType::Integer:
        return std::get<std::int32_t>(v_);
    case VarType::Int64:
        return std::get<std::int64_t>(v_);
    case VarType::String: {
        const auto& s = std::get<std::string>(v_);
        if (auto i = TryStrToInt(s)) return *i;
        break;
    }
    default:
        break;
    }
    // Banker's rounding, as the platform converts a real to an integer variant.
    return static_cast<std::int64_t>(std::nearbyint(toDouble()));
}

int Variant::toInt() const { return static_cast<int>(toInt64()); }

bool Variant::toBool() const {
    if (type() == VarType::Boolean) return std::get<bool>(v_);
    if (type() == VarType::String) {
        const auto& s = std::get<std::string>(v_);
        if (s == "True" || s == "true" || s == "TRUE") return true;
        if (s == "False" || s == "false" || s == "FALSE") return false;
    }
    return toDouble() != 0;
}

TDateTime Variant::toDateTime() const {
    if (type() == VarType::Date) return std::get<TDateTime>(v_);
    if (type() == VarType::String) {
        const auto& s = std::get<std::string>(v_);
        if (auto dt = TryStrToDateTime(s)) return *dt;
        if (auto d = TryStrToFloat(s)) return TDateTime(*d);
        throw EConvertError("'" + s + "' não é uma data válida");
    }
    return TDateTime(toDouble());
}

Currency Variant::toCurrency() const {
    if (type() == VarType::Currency) return std::get<Currency>(v_);
    return Currency::FromDouble(toDouble());
}

// Null equals only Null and is checked first, so an empty text never equals Null; a Boolean
// against an Integer ends up compared numerically, so True equals -1.
bool Variant::operator==(const Variant& o) const {
    VarType a = type(), b = o.type();
    if (a == VarType::Null || b == VarType::Null) return a == b;
    if (a == VarType::Empty || b == VarType::Empty) {
        // An empty value equals an empty text and nothing else but Empty.
        if (a == b) return true;
        const Variant& other = a == VarType::Empty ? o : *this;
        return other.isString() && other.toString().empty();
    }
    if (a == VarType::String && b == VarType::String) return toString() == o.toString();
    if (a == VarType::String || b == VarType::String) {
        const Variant& s = a == VarType::String ? *this : o;
        const Variant& n = a == VarType::String ? o : *this;
        const std::string& text = std::get<std::string>(s.v_);
        // An empty text equals only Empty, which is handled above.
        if (text.empty()) return false;
        // Against a date, the text is parsed as a date so that it matches the same moment; failing
        // that, both sides are compared as text.
        if (n.isDate()) {
            if (auto dt = TryStrToDateTime(text)) return dt->value == n.toDouble();
            return text == n.toString();
        }
        if (auto d = TryStrToFloat(text)) return *d == n.toDouble();
        return text == n.toString();
    }
    if (a == VarType::Currency && b == VarType::Currency)
        return std::get<Currency>(v_) == std::get<Currency>(o.v_);
    return toDouble() == o.toDouble();
}

} // namespace zanto
