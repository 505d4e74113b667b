// Generic access to a data-contract object's fields, for the writer and the
// reader: each member's description points to its field and, for objects
// and arrays, to the operations of the field's C++ type (one table per type,
// not per member).
#pragma once

#include "platform/soap/remotable.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace zanto::soap {

// A std::unique_ptr<T> field.
struct ObjectOps {
    TRemotable* (*get)(void* field);
    void (*set)(void* field, TRemotable* value); // takes the value; it must be a T
    TRemotable* (*create)();
};

// A std::vector<V> field.
struct ArrayOps {
    std::size_t (*size)(const void* field);
    void* (*item)(void* field, std::size_t i); // the item's slot
    void* (*append)(void* field);              // a new default item's slot
    const ObjectOps* itemOps;                  // items that are objects
    // Plain items that may stand as xsi:nil are held as std::optional: nil
    // when empty. Null for items held as plain values.
    bool (*itemIsNil)(const void* item);
    void* (*itemValue)(void* item); // the value's slot, made (empty) where the item is nil
};

template <class T> struct ObjectAccess {
    static TRemotable* Get(void* f) { return static_cast<std::unique_ptr<T>*>(f)->get(); }
    static void Set(void* f, TRemotable* v) {
        static_cast<std::unique_ptr<T>*>(f)->reset(static_cast<T*>(v));
        TakeOut(v);
    }
    static TRemotable* Create() { return new T; }
};
template <class T>
inline constexpr ObjectOps kObjectOps{&ObjectAccess<T>::Get, &ObjectAccess<T>::Set, &ObjectAccess<T>::Create};

template <class V> struct ItemOpsOf { static constexpr const ObjectOps* value = nullptr; };
template <class T> struct ItemOpsOf<std::unique_ptr<T>> {
    static constexpr const ObjectOps* value = &kObjectOps<T>;
};

template <class V> struct NilItemOf {
    static constexpr bool (*isNil)(const void*) = nullptr;
    static constexpr void* (*value)(void*) = nullptr;
};
template <class V> struct NilItemOf<std::optional<V>> {
    static bool IsNil(const void* item) { return !static_cast<const std::optional<V>*>(item)->has_value(); }
    static void* Value(void* item) {
        auto& o = *static_cast<std::optional<V>*>(item);
        if (!o) o.emplace();
        return &*o;
    }
    static constexpr bool (*isNil)(const void*) = &IsNil;
    static constexpr void* (*value)(void*) = &Value;
};

template <class V> struct ArrayAccess {
    static std::size_t Size(const void* f) { return static_cast<const std::vector<V>*>(f)->size(); }
    static void* Item(void* f, std::size_t i) { return &(*static_cast<std::vector<V>*>(f))[i]; }
    static void* Append(void* f) { return &static_cast<std::vector<V>*>(f)->emplace_back(); }
};
template <class V>
inline constexpr ArrayOps kArrayOps{&ArrayAccess<V>::Size, &ArrayAccess<V>::Item, &ArrayAccess<V>::Append,
                                    ItemOpsOf<V>::value,   NilItemOf<V>::isNil,   NilItemOf<V>::value};

} // namespace zanto::soap
