// Fills a data-contract object through its member descriptions: every
// member set, arrays of two, text with accents and markup, nesting to a
// bounded depth. For the writer's tests and benchmark.
#pragma once

#include "platform/core/variant.h"
#include "platform/soap/access.h"
#include "platform/soap/xml_document.h"

#include <libxml/parser.h>

#include <cstring>
#include <string>

namespace zanto::webservice::testing {

using soap::TRemotable;
using soap::ValueKind;

// Every member set, arrays of two, nesting to a bounded depth.
inline void Fill(TRemotable& o, int depth);

inline void FillPlain(void* slot, ValueKind kind, const soap::TypeInfo* type, int i) {
    switch (kind) {
    case ValueKind::String:
        *static_cast<std::string*>(slot) = "Ação nº " + std::to_string(i) + " <&>";
        break;
    case ValueKind::Short:
        *static_cast<std::int16_t*>(slot) = static_cast<std::int16_t>(-7 - i);
        break;
    case ValueKind::Int:
        *static_cast<std::int32_t*>(slot) = 2147483647 - i;
        break;
    case ValueKind::Long:
        *static_cast<std::int64_t*>(slot) = -9007199254740993LL - i;
        break;
    case ValueKind::UnsignedByte:
        *static_cast<std::uint8_t*>(slot) = static_cast<std::uint8_t>(250 + i);
        break;
    case ValueKind::Double:
        *static_cast<double*>(slot) = i == 0 ? 0.1 : -1234.5e-300;
        break;
    case ValueKind::Boolean:
        *static_cast<bool*>(slot) = i == 0;
        break;
    case ValueKind::Enumeration: {
        const auto last = static_cast<std::int32_t>(type->values.size() - 1);
        std::memcpy(slot, &last, sizeof last);
        break;
    }
    case ValueKind::Variant:
        *static_cast<Variant*>(slot) = i == 0 ? Variant("texto ç") : Variant(42);
        break;
    default:
        break;
    }
}

inline TRemotable* Made(const soap::ObjectOps& ops, ValueKind kind, int depth) {
    if (kind == ValueKind::Decimal) return new soap::TXSDecimal("-12345678901234567890.125");
    if (kind == ValueKind::DateTime) return new soap::TXSDateTime("2026-12-16T10:30:00.5-03:00");
    if (depth <= 0) return nullptr;
    TRemotable* o = ops.create();
    Fill(*o, depth - 1);
    return o;
}

inline void Fill(TRemotable& o, int depth) {
    for (const soap::TypeInfo* t = &o.ClassType(); t; t = t->parent)
        for (const auto& m : t->members) {
            void* f = m.field(o);
            bool set = true;
            if (m.kind == ValueKind::Array) {
                for (int i = 0; i < 2; ++i) {
                    void* slot = m.arrayOps->append(f);
                    if (m.arrayOps->itemOps) {
                        if (TRemotable* item = Made(*m.arrayOps->itemOps, m.itemKind, depth))
                            m.arrayOps->itemOps->set(slot, item);
                        else
                            set = false;
                    } else {
                        FillPlain(slot, m.itemKind, m.itemType, i);
                    }
                }
            } else if (m.objectOps) {
                if (TRemotable* item = Made(*m.objectOps, m.kind, depth))
                    m.objectOps->set(f, item);
                else
                    set = false;
            } else if (m.kind == ValueKind::XmlDocument) {
                const char schema[] =
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"Conjunto\"/>";
                *static_cast<soap::XmlDocument*>(f) =
                    soap::AdoptXmlDocument(xmlReadMemory(schema, sizeof schema - 1, nullptr, "UTF-8", 0));
            } else {
                FillPlain(f, m.kind, m.type, 0);
            }
            if (m.specified && set) *m.specified(o) = true;
        }
}

} // namespace zanto::webservice::testing
