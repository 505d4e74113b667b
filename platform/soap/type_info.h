// Run-time descriptions of the bound types: what a registry entry points to
// and what a writer walks. Generated units define them as constant tables.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zanto::soap {

class TRemotable;

enum class TypeKind { Class, Array, Enumeration, Interface, Scalar };

// How a member holds its value (the member's kind on the wire follows).
enum class ValueKind {
    String,
    Short,
    Int,
    Long,
    Double,
    Boolean,
    UnsignedByte,
    Enumeration,
    Decimal,
    DateTime,
    Variant,
    Object,
    Array,
    XmlDocument,
};

// Member flags as the runtime defines them (the property's index).
enum MemberFlag : int {
    mfOptional = 1,
    mfUnbounded = 2,
    mfNillable = 4,
    mfUnqualified = 8,
    mfReference = 128,
};
inline constexpr int kNoFlags = -1; // the member has no flags word at all

struct TypeInfo;
struct ObjectOps;
struct ArrayOps;

struct MemberInfo {
    std::string_view name;    // the member's name in the class
    std::string_view xmlName; // its element's name
    ValueKind kind;
    int flags = kNoFlags;
    // The enumeration, class or array type; for an array member with no
    // array type of its own, the item's type (or null for plain items).
    const TypeInfo* type = nullptr;
    ValueKind itemKind = ValueKind::String; // array members
    const TypeInfo* itemType = nullptr;     // array members of enumerations or objects
    bool itemNillable = false;              // array members: an item may stand as xsi:nil
    // The field, its specified flag (null for a required member) and, for an
    // object or an array, the operations of the field's type.
    void* (*field)(TRemotable&) = nullptr;
    bool* (*specified)(TRemotable&) = nullptr;
    const ObjectOps* objectOps = nullptr;
    const ArrayOps* arrayOps = nullptr;

    bool Optional() const { return flags != kNoFlags && (flags & mfOptional) != 0; }
    bool Nillable() const { return flags != kNoFlags && (flags & mfNillable) != 0; }
};

struct TypeInfo {
    TypeKind kind;
    std::string_view name;     // the binding's name (class, array, enumeration, interface)
    std::string_view unitName; // the unit that declares it
    const TypeInfo* parent = nullptr;
    // Classes.
    TRemotable* (*create)() = nullptr;
    std::span<const MemberInfo> members{};
    // Enumerations: value names in ordinal order.
    std::span<const std::string_view> values{};
    // Arrays.
    ValueKind itemKind = ValueKind::String;
    const TypeInfo* itemType = nullptr;
    // Interfaces.
    std::string_view guid{};

    bool InheritsFrom(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->parent)
            if (t == &other) return true;
        return false;
    }
};

} // namespace zanto::soap
