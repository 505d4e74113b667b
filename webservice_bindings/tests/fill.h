// Fills a data-contract object through its member descriptions, and compares
// two of them member by member. Every member gets a value of its own, drawn
// from a running index (no two strings alike, variants of every kind), arrays
// hold two items, nesting stops at a bounded depth. For the writer's tests
// and benchmark.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/variant.h"
#include "platform/soap/access.h"
#include "platform/soap/xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace zanto::webservice::testing {

using soap::TRemotable;
using soap::ValueKind;

// Writes one value worked out from the running index i into the storage at slot, choosing the C++
// type by kind; type is read only for enumerations, and kinds not listed here leave the slot as it
// was. For i = 3 a string becomes "Ação nº 3 <&>", which carries non-ASCII text and the
// XML-special characters < and &.
inline void FillPlain(void* slot, ValueKind kind, const soap::TypeInfo* type, int i) {
    switch (kind) {
    case ValueKind::String:
        *static_cast<std::string*>(slot) = "Ação nº " + std::to_string(i) + " <&>";
        break;
    case ValueKind::Short:
        *static_cast<std::int16_t*>(slot) = static_cast<std::int16_t>(-7 - i % 30000);
        break;
    case ValueKind::Int:
        *static_cast<std::int32_t*>(slot) = 2147483647 - i;
        break;
    case ValueKind::Long:
        *static_cast<std::int64_t*>(slot) = -9007199254740993LL - i;
        break;
    case ValueKind::UnsignedByte:
        *static_cast<std::uint8_t*>(slot) = static_cast<std::uint8_t>(255 - i % 256);
        break;
    case ValueKind::Double:
        *static_cast<double*>(slot) = i % 2 == 0 ? 0.1 + i : -1234.5e-300 * (i + 1);
        break;
    case ValueKind::Boolean:
        *static_cast<bool*>(slot) = i % 2 == 0;
        break;
    case ValueKind::Enumeration: {
        // The last value first: an end of the list written wrong shows.
        const auto size = static_cast<std::int32_t>(type->values.size());
        // Counts down from the last ordinal and wraps. With three values, i = 0, 1, 2, 3 give 2,
        // 1, 0, 2. The ordinal is copied as four raw bytes, the width PlainDifference compares for
        // enumerations.
        const std::int32_t ordinal = size - 1 - i % size;
        std::memcpy(slot, &ordinal, sizeof ordinal);
        break;
    }
    case ValueKind::Variant: {
        Variant& v = *static_cast<Variant*>(slot);
        // Consecutive indices cycle through seven variant kinds. For example, i = 12 gives 12 % 7
        // = 5, a date whose minute is 12.
        switch (i % 7) {
        case 0:
            v = Variant("texto ç " + std::to_string(i));
            break;
        case 1:
            v = Variant(42 + i);
            break;
        case 2:
            v = Variant(std::int64_t{-5000000000LL} - i);
            break;
        case 3:
            v = Variant(0.25 + i);
            break;
        case 4:
            v = Variant(Currency::FromRaw(-123456789 - i));
            break;
        case 5:
            v = Variant(EncodeDateTime(2026, 12, 16, 10, i % 60, 5, 250));
            break;
        default:
            v = Variant(i % 2 == 0);
            break;
        }
        break;
    }
    // Kinds with no case here, such as Decimal, DateTime, Array or XmlDocument, are written
    // elsewhere or not at all.
    default:
        break;
    }
}

// Declared ahead because Fill and Made call each other for nested objects.
inline void Fill(TRemotable& o, int depth, int& next);

// Returns a new object for an object-typed member, or nullptr once the depth is used up. Decimals
// and dateTimes are built directly at any depth. Other classes come from ops.create and are filled
// one level shallower. The caller passes the result to the ops' set.
inline TRemotable* Made(const soap::ObjectOps& ops, ValueKind kind, int depth, int& next) {
    // The index is taken before any check, so even a nullptr result moves next on by one.
    const int i = next++;
    if (kind == ValueKind::Decimal)
        return new soap::TXSDecimal("-123456789012345" + std::to_string(i) + ".125");
    if (kind == ValueKind::DateTime) {
        const std::string minute = std::to_string(10 + i % 50);
        // 10 + i % 50 keeps the minute between 10 and 59, always two digits. For i = 5 the minute
        // is "15".
        return new soap::TXSDateTime("2026-12-16T10:" + minute + ":00.5-03:00");
    }
    // At depth 1 the object is still created, but it is filled at depth 0, so its own object
    // members stay null apart from decimals and dateTimes.
    if (depth <= 0) return nullptr;
    TRemotable* o = ops.create();
    Fill(*o, depth - 1, next);
    return o;
}

inline void Fill(TRemotable& o, int depth, int& next) {
    // Walks the object's own type and then each parent type, so inherited members are filled too.
    for (const soap::TypeInfo* t = &o.ClassType(); t; t = t->parent)
        for (const auto& m : t->members) {
            void* f = m.field(o);
            // Records whether a value was really stored, so the specified flag below is set only
            // then.
            bool set = true;
            if (m.kind == ValueKind::Array) {
                // Items that are objects stop at the depth: the array stays empty.
                for (int n = 0; n < 2; ++n) {
                    // Object items are appended only when Made returns one. At depth 0 such arrays
                    // stay empty, except arrays of decimals or dateTimes, which Made always
                    // builds.
                    if (m.arrayOps->itemOps) {
                        if (TRemotable* item = Made(*m.arrayOps->itemOps, m.itemKind, depth, next))
                            m.arrayOps->itemOps->set(m.arrayOps->append(f), item);
                    } else if (m.arrayOps->itemIsNil) {
                        // An item that may be nil: the second one is.
                        void* slot = m.arrayOps->append(f);
                        // The slot for the second pass is appended but given no value.
                        if (n == 0) FillPlain(m.arrayOps->itemValue(slot), m.itemKind, m.itemType, next++);
                    } else {
                        // Plain items are written straight into the slot that append returns.
                        FillPlain(m.arrayOps->append(f), m.itemKind, m.itemType, next++);
                    }
                }
            } else if (m.objectOps) {
                // A null result leaves the member unset and its specified flag untouched, which
                // matches how Difference treats missing objects.
                if (TRemotable* item = Made(*m.objectOps, m.kind, depth, next))
                    m.objectOps->set(f, item);
                else
                    set = false;
            } else if (m.kind == ValueKind::XmlDocument) {
                // The id carries the running index, so every document's text differs.
                const std::string schema =
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"Conjunto" +
                    std::to_string(next++) + "\"/>";
                *static_cast<soap::XmlDocument*>(f) = soap::AdoptXmlDocument(
                    xmlReadMemory(schema.data(), static_cast<int>(schema.size()), nullptr, "UTF-8", 0));
            } else {
                FillPlain(f, m.kind, m.type, next++);
            }
            // Only members that have a specified flag and were actually given a value get the
            // flag.
            if (m.specified && set) *m.specified(o) = true;
        }
}

// Every member set, arrays of two, nesting to a bounded depth.
inline void Fill(TRemotable& o, int depth) {
    // Starting at 0 makes the first boolean true and the first enumeration take its last value.
    int next = 0;
    Fill(o, depth, next);
}

// The same from another start of the running index: from 1, each boolean
// is turned over and each enumeration takes another value.
inline void FillFrom(TRemotable& o, int depth, int first) { Fill(o, depth, first); }

// The document's root element as text, its declaration left out.
inline std::string DocText(const soap::XmlDocument& d) {
    // An empty document and one without a root both give "(none)", so two such documents compare
    // equal.
    if (!d || !xmlDocGetRootElement(d.get())) return "(none)";
    xmlBuffer* buf = xmlBufferCreate();
    // With level 0 and format 0, only the root element is dumped, without indentation and without
    // the XML declaration.
    xmlNodeDump(buf, d.get(), xmlDocGetRootElement(d.get()), 0, 0);
    // The text is copied out before the buffer is freed.
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)));
    xmlBufferFree(buf);
    return s;
}

// Declared ahead because ObjectDifference and Difference recurse into each other.
inline std::string Difference(const TRemotable& a, const TRemotable& b, const std::string& path);

// Returns an empty string when the two values of the given kind agree; otherwise returns a message
// starting with path. Kinds not handled here count as equal.
inline std::string PlainDifference(const void* a, const void* b, ValueKind kind, const std::string& path) {
    // Compares the first n raw bytes; each caller below passes the width of the C++ type that kind
    // uses.
    auto bytes = [&](std::size_t n) { return std::memcmp(a, b, n) == 0; };
    switch (kind) {
    case ValueKind::String:
        if (*static_cast<const std::string*>(a) != *static_cast<const std::string*>(b))
            return path + ": \"" + *static_cast<const std::string*>(a) + "\" became \"" +
                   *static_cast<const std::string*>(b) + "\"";
        return {};
    case ValueKind::Short:
        return bytes(2) ? "" : path + ": short differs";
    case ValueKind::Int:
    // Enumerations share the four-byte compare because Fill stores the ordinal as an int32 copied
    // with memcpy.
    case ValueKind::Enumeration:
        return bytes(4) ? "" : path + ": int or ordinal differs";
    case ValueKind::Long:
        return bytes(8) ? "" : path + ": long differs";
    case ValueKind::UnsignedByte:
        return bytes(1) ? "" : path + ": unsignedByte differs";
    case ValueKind::Boolean:
        // Booleans are compared as values rather than bytes.
        return *static_cast<const bool*>(a) == *static_cast<const bool*>(b) ? "" : path + ": boolean differs";
    case ValueKind::Double: {
        const double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
        // Two NaNs count as equal even though == would reject them and their bit patterns may
        // differ. All other values are compared bit for bit, so 0.0 and -0.0 differ.
        return (std::isnan(x) && std::isnan(y)) || bytes(8) ? "" : path + ": double differs";
    }
    case ValueKind::Variant: {
        const Variant& x = *static_cast<const Variant*>(a);
        const Variant& y = *static_cast<const Variant*>(b);
        // A change of kind is reported before any value comparison.
        if (x.type() != y.type()) return path + ": variant kind changed";
        // Dates are compared through toDateTime, not through Variant's ==.
        if (x.type() == VarType::Date) return x.toDateTime() == y.toDateTime() ? "" : path + ": date differs";
        return x == y ? "" : path + ": variant \"" + x.toString() + "\" became \"" + y.toString() + "\"";
    }
    default:
        return {};
    }
}

// Compares two object-valued members. Two nulls agree, and one null is a difference. Decimals are
// compared by their text and dateTimes by their XS form. Any other class must be the same TypeInfo
// instance before the comparison recurses member by member.
inline std::string ObjectDifference(const TRemotable* a, const TRemotable* b, ValueKind kind,
                                    const std::string& path) {
    // A null on both sides agrees; a null on only one side is reported.
    if (!a || !b) return (a == nullptr) == (b == nullptr) ? "" : path + ": null on one side only";
    if (kind == ValueKind::Decimal)
        return static_cast<const soap::TXSDecimal*>(a)->DecimalString() ==
                       static_cast<const soap::TXSDecimal*>(b)->DecimalString()
                   ? ""
                   : path + ": decimal differs";
    if (kind == ValueKind::DateTime)
        return static_cast<const soap::TXSDateTime*>(a)->NativeToXS() ==
                       static_cast<const soap::TXSDateTime*>(b)->NativeToXS()
                   ? ""
                   : path + ": dateTime differs";
    // Class identity is checked by the address of the TypeInfo.
    if (&a->ClassType() != &b->ClassType()) return path + ": class differs";
    return Difference(*a, *b, path);
}

// The first member, flags included, in which two objects differ; empty when
// none does.
inline std::string Difference(const TRemotable& a, const TRemotable& b, const std::string& path) {
    // The const is cast away because the member accessors field and specified take non-const
    // objects.
    auto& x = const_cast<TRemotable&>(a);
    auto& y = const_cast<TRemotable&>(b);
    // Uses a's type chain for both objects, so b is expected to be of a's class, as
    // ObjectDifference checks before calling.
    for (const soap::TypeInfo* t = &a.ClassType(); t; t = t->parent)
        for (const auto& m : t->members) {
            // Paths build up level by level; a member B inside a member A reads "/A/B".
            const std::string p = path + "/" + std::string(m.name);
            // A differing specified flag is reported before the values are looked at.
            if (m.specified && *m.specified(x) != *m.specified(y)) return p + ": specified flag differs";
            void* fa = m.field(x);
            void* fb = m.field(y);
            std::string d;
            if (m.kind == ValueKind::Array) {
                const auto& ops = *m.arrayOps;
                // When the item counts differ, no items are compared.
                if (ops.size(fa) != ops.size(fb)) return p + ": item count differs";
                // The loop stops at the first item that differs, because d is then non-empty.
                for (std::size_t i = 0; i < ops.size(fa) && d.empty(); ++i) {
                    // Item positions are 1-based in messages, so the second item reads "p[2]".
                    const std::string pi = p + "[" + std::to_string(i + 1) + "]";
                    void* ia = ops.item(fa, i);
                    void* ib = ops.item(fb, i);
                    if (ops.itemOps) {
                        d = ObjectDifference(ops.itemOps->get(ia), ops.itemOps->get(ib), m.itemKind, pi);
                    } else if (ops.itemIsNil) {
                        // Nil agrees only with nil; values are compared only when both items hold
                        // one.
                        if (ops.itemIsNil(ia) != ops.itemIsNil(ib))
                            d = pi + ": nil on one side only";
                        else if (!ops.itemIsNil(ia))
                            d = PlainDifference(ops.itemValue(ia), ops.itemValue(ib), m.itemKind, pi);
                    } else {
                        d = PlainDifference(ia, ib, m.itemKind, pi);
                    }
                }
            } else if (m.objectOps) {
                TRemotable* oa = m.objectOps->get(fa);
                TRemotable* ob = m.objectOps->get(fb);
                // A required member never given travels as its kind's default.
                std::unique_ptr<TRemotable> fresh;
                // A required, non-nillable member that is null on one side is compared against a
                // freshly created default object. If both sides are null, both point at the same
                // fresh object and agree.
                if (!m.Optional() && !m.Nillable() && (!oa || !ob)) {
                    fresh.reset(m.objectOps->create());
                    if (!oa) oa = fresh.get();
                    if (!ob) ob = fresh.get();
                }
                d = ObjectDifference(oa, ob, m.kind, p);
            } else if (m.kind == ValueKind::XmlDocument) {
                // Documents are compared by the text of their root elements.
                if (DocText(*static_cast<soap::XmlDocument*>(fa)) !=
                    DocText(*static_cast<soap::XmlDocument*>(fb)))
                    d = p + ": document differs";
            } else {
                d = PlainDifference(fa, fb, m.kind, p);
            }
            // The first difference found ends the walk.
            if (!d.empty()) return d;
        }
    // An empty result means every member along the type chain agrees.
    return {};
}

} // namespace zanto::webservice::testing
