/*
 * Turns remotable objects into XML and back with libxml2, guided by the TypeInfo tables and by
 * RemClassRegistry, which supplies every namespace and wire name. WriteXml builds a tree with a
 * Writer: it walks each class's members, bases first, writes values, arrays and nested objects,
 * and throws SoapWriteError for what the contract or XML 1.0 cannot carry. ReadXml and
 * CanonicalXml first go through Parse, which bounds size, attributes, nodes, namespaces, depth,
 * names and text, and refuses document type declarations and any libxml2 error. ReadXml then has a
 * Reader match child elements to members in declared order, create objects (derived ones by
 * xsi:type) and check each value against its XML Schema lexical rules. Every SoapReadError names
 * the path of the element at fault.
 */
#include "platform/soap/xml.h"

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/variant.h"
#include "platform/soap/access.h"
#include "platform/soap/registry.h"
#include "platform/soap/xml_document.h"

#include <libxml/c14n.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace zanto::soap {

namespace {

// The instance namespace carries the nil and type attributes; the schema namespace qualifies the
// built-in type names used in xsi:type.
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

// These convert between char text and libxml2's unsigned xmlChar. S turns a null pointer into "",
// so an absent attribute or content reads as empty text.
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Doc frees the whole tree when it goes out of scope, which includes the moment a refusal is
// thrown halfway through writing or reading.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// The members of a class, its bases' first, each with the namespace of the
// type that declares it.
struct Member {
    const MemberInfo* info;
    std::string uri;
};

// Each parent is inserted at the front, so the chain runs from the root class down. For C derived
// from B derived from A, the members come out as A's, then B's, then C's. Each member takes the
// uri of its declaring type's registry entry, or "" when that type is unregistered.
std::vector<Member> MembersOf(const TypeInfo& cls) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &cls; t; t = t->parent)
        chain.insert(chain.begin(), t);
    std::vector<Member> out;
    for (const TypeInfo* t : chain) {
        std::string uri;
        if (auto e = RemClassRegistry().ByType(*t)) uri = e->uri;
        for (const auto& m : t->members)
            out.push_back({&m, uri});
    }
    return out;
}

// Used for item names and derived-type checks: the registered wire name where there is an entry,
// otherwise the binding's own name.
std::string XmlNameOf(const TypeInfo& t) {
    if (auto e = RemClassRegistry().ByType(t)) return e->XmlName();
    return std::string(t.name);
}

// The item element name registered for a member, else the item type's name.
std::string ItemName(const TypeInfo& cls, const MemberInfo& m) {
    // The registered member info is searched for ArrayItemName=". The name runs from just after
    // that quote to the next quote, so [ArrayItemName="Item"] yields "Item".
    if (auto info = RemClassRegistry().MemberInfoOf(cls, m.name)) {
        static constexpr std::string_view kKey = "ArrayItemName=\"";
        if (auto at = info->find(kKey); at != std::string::npos) {
            const auto from = at + kKey.size();
            return info->substr(from, info->find('"', from) - from);
        }
    }
    // Without a registered name, an object or enumeration item takes its type's wire name and a
    // plain item takes its built-in XML Schema name. Variants and other kinds fall back to
    // anyType.
    if (m.itemType) return XmlNameOf(*m.itemType);
    switch (m.itemKind) {
    case ValueKind::String:
        return "string";
    case ValueKind::Short:
        return "short";
    case ValueKind::Int:
        return "int";
    case ValueKind::Long:
        return "long";
    case ValueKind::Double:
        return "double";
    case ValueKind::Boolean:
        return "boolean";
    case ValueKind::UnsignedByte:
        return "unsignedByte";
    case ValueKind::Decimal:
        return "decimal";
    case ValueKind::DateTime:
        return "dateTime";
    default:
        return "anyType";
    }
}

// The namespace of an array's items: the array type's, else the parent's.
std::string ItemUri(const MemberInfo& m, const std::string& memberUri) {
    // Only a registered array type adds a namespace of its own. A member described by its item
    // type keeps the member's namespace for its items.
    if (m.type && m.type->kind == TypeKind::Array)
        if (auto e = RemClassRegistry().ByType(*m.type)) return e->uri;
    return memberUri;
}

// XML Schema spells the special values NaN, INF and -INF. For finite values, to_chars with no
// format writes the shortest text that reads back to the same double, so 0.1 is written as "0.1".
std::string DoubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-INF" : "INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Fields are reached through void pointers. memcpy copies the bytes without needing the pointer
// aligned for T, and the T picked from the ValueKind fixes the width.
template <class T> T Load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T> void Store(void* p, T v) { std::memcpy(p, &v, sizeof v); }

// A text quoted for a message, control characters escaped.
std::string Shown(std::string_view s) {
    // Quotes text for refusal messages. Quote and backslash get a backslash, newline, tab and CR
    // take their C escapes, and other control bytes become \x plus two hex digits, so byte 0x01
    // shows as \x01. Bytes from 0x80 up pass unchanged.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + '"';
}

// Only XML's four whitespace characters count; no-break and other Unicode spaces are not stripped.
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// XML Schema's whitespace rule "collapse" for every built-in type here but
// string: surrounding whitespace goes; whitespace inside is left for the
// lexical check to refuse.
std::string_view Collapsed(std::string_view s) {
    // For example, " 12\n" becomes "12", while "1 2" is left as it is for the integer check to
    // refuse.
    while (!s.empty() && IsXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// What keeps a text out of an XML 1.0 document: a byte sequence that is not
// UTF-8, or a character outside XML's Char production. Empty when none.
std::string UnwritableText(std::string_view s) {
    // Decodes one UTF-8 sequence at a time. The lead byte gives the length and its own payload
    // bits, and each continuation byte must match 10xxxxxx and adds six bits. Byte positions in
    // messages count from 1.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            return "invalid UTF-8 at byte " + std::to_string(i + 1);
        }
        // A sequence cut off by the end of the text is refused at its lead byte.
        if (i + len > n) return "invalid UTF-8 at byte " + std::to_string(i + 1);
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return "invalid UTF-8 at byte " + std::to_string(i + 1);
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms and encoded surrogates are not UTF-8 either.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by sequence length: two bytes must encode at least 0x80, three at least
        // 0x800, four at least 0x10000. A smaller value is an overlong form and is refused, as are
        // surrogates and anything past U+10FFFF.
        if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return "invalid UTF-8 at byte " + std::to_string(i + 1);
        // This is XML 1.0's Char production. Tab, LF and CR are the only control characters
        // allowed, and U+FFFE and U+FFFF are excluded, so a string holding a NUL byte is refused
        // as character U+0000.
        const bool xmlChar = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                             (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
        if (!xmlChar) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
            return std::string("character ") + buf + " at byte " + std::to_string(i + 1) +
                   " cannot be carried by XML 1.0";
        }
        i += len;
    }
    return {};
}

// Writes a currency as xs:decimal text with four places, trailing zeros trimmed. For example, raw
// -12500 gives a magnitude of 12500, whole part 1 and remainder "2500", written as "-1.25".
std::string CurrencyText(Currency c) {
    const std::int64_t raw = c.raw();
    // The magnitude is computed as -(raw+1)+1 in unsigned arithmetic, so the most negative raw
    // value is never negated as a signed number.
    const std::uint64_t mag =
        raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    std::string out = (raw < 0 ? "-" : "") + std::to_string(mag / Currency::Scale);
    std::string fraction = std::to_string(mag % Currency::Scale);
    // The remainder is padded to four digits before trimming, so a remainder of 50 becomes "0050",
    // then "005", and is written as ".005".
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// The runtime's text and name bounds equal libxml2's own, so a bound hit in either place is
// reported with the same number.
static_assert(kMaxTextBytes == XML_MAX_TEXT_LENGTH && kMaxNameBytes == XML_MAX_NAME_LENGTH);

// --- writing ------------------------------------------------------------------

class Writer {
public:
    // The Writer adds to doc and remembers the xsi and xsd declarations it placed on the root, so
    // each prefix is declared once per document. The root must exist before Nil, Xsi or Xsd is
    // called.
    explicit Writer(xmlDoc* doc) : doc_(doc) {}

    // A path is element names joined by "/", with 1-based positions for array items, so the
    // message says where in the tree the refused value sat.
    [[noreturn]] static void Refuse(const std::string& path, const std::string& what) {
        throw SoapWriteError(path + ": " + what);
    }

    // The new element goes under its parent, or becomes the root when there is none. The root
    // always declares a default namespace (xmlns="" for an empty uri). A child declares one only
    // when its uri differs from the default in scope, otherwise it reuses the parent's. An
    // unqualified member under a "urn:t" parent therefore gets xmlns="".
    xmlNode* Element(xmlNode* parent, const std::string& name, const std::string& uri) {
        xmlNode* n = xmlNewDocNode(doc_, nullptr, X(name), nullptr);
        if (parent)
            xmlAddChild(parent, n);
        else
            xmlDocSetRootElement(doc_, n);
        // Default namespaces only, declared where the namespace changes.
        const std::string inherited = parent ? DefaultUri(parent) : "";
        if (uri != inherited || !parent) {
            xmlNs* ns = xmlNewNs(n, uri.empty() ? X("") : X(uri), nullptr);
            if (!uri.empty()) xmlSetNs(n, ns);
        } else if (!uri.empty()) {
            xmlSetNs(n, xmlSearchNs(doc_, parent, nullptr));
        }
        return n;
    }

    // Returns the href of the nearest default namespace declaration in scope of n, or "" when
    // there is none.
    static std::string DefaultUri(xmlNode* n) {
        xmlNs* ns = xmlSearchNs(n->doc, n, nullptr);
        return ns ? S(ns->href) : "";
    }

    void Nil(xmlNode* n) { xmlSetNsProp(n, Xsi(), X("nil"), X("true")); }
    // The xsi prefix is declared on the root as "i" the first time it is needed; later calls
    // return the same declaration.
    xmlNs* Xsi() {
        xmlNode* root = xmlDocGetRootElement(doc_);
        if (!xsi_) xsi_ = xmlNewNs(root, X(kXsi), X("i"));
        return xsi_;
    }
    // The xs prefix is declared the same way, on first use only, which happens when a variant is
    // written with a built-in type.
    xmlNs* Xsd() {
        xmlNode* root = xmlDocGetRootElement(doc_);
        if (!xsd_) xsd_ = xmlNewNs(root, X(kXsd), X("xs"));
        return xsd_;
    }

    // Unlike UserText, this does not check the text. The callers pass numbers, enumeration names,
    // holder texts or strings already checked; libxml2 escapes markup characters itself.
    void Text(xmlNode* n, const std::string& text) { xmlNodeAddContent(n, X(text)); }

    // Text from the object (strings, variants): refused where XML cannot
    // carry it, rather than written wrong.
    void UserText(xmlNode* n, const std::string& text, const std::string& path) {
        if (auto fault = UnwritableText(text); !fault.empty()) Refuse(path, fault);
        Text(n, text);
    }

    // Members follow MembersOf order, and one whose specified flag is down is left out entirely.
    // An unqualified member takes no namespace. The accessors take a non-const reference, which is
    // why the const_cast is needed.
    void Object(xmlNode* n, const TRemotable& o, const std::string& path) {
        auto& self = const_cast<TRemotable&>(o);
        for (const Member& m : MembersOf(o.ClassType())) {
            const MemberInfo& mi = *m.info;
            if (mi.specified && !*mi.specified(self)) continue;
            const bool unqualified = mi.flags != kNoFlags && (mi.flags & mfUnqualified);
            const std::string uri = unqualified ? "" : m.uri;
            void* field = mi.field(self);
            const std::string p = path + "/" + std::string(mi.xmlName);
            // ArrayOf makes its own wrapper and item elements, so no element is made here for an
            // array member.
            if (mi.kind == ValueKind::Array) {
                ArrayOf(n, o.ClassType(), mi, uri, field, path);
                continue;
            }
            // A document member is copied whole into this tree when it has a root; an empty one
            // writes nothing. Its root must be the XML Schema element named like the member, in
            // the xs namespace.
            if (mi.kind == ValueKind::XmlDocument) {
                const auto& d = *static_cast<XmlDocument*>(field);
                if (xmlNode* root = d ? xmlDocGetRootElement(d.get()) : nullptr) {
                    // The member stands for XML Schema's global element schema.
                    if (S(root->name) != mi.xmlName || !root->ns || S(root->ns->href) != kXsd)
                        Refuse(p,
                               "the document held is no XML Schema " + std::string(mi.xmlName) + " element");
                    xmlAddChild(n, xmlDocCopyNode(root, doc_, 1));
                }
                continue;
            }
            xmlNode* e = Element(n, std::string(mi.xmlName), uri);
            Value(e, mi, mi.kind, mi.type, field, p);
        }
    }

    // An unbounded array writes its items straight into the parent, in the member's namespace.
    // Otherwise the items go inside a wrapper named after the member, in the array type's
    // namespace where that is registered. Item paths count from 1, as in /Root/Itens/Item[1].
    void ArrayOf(xmlNode* n, const TypeInfo& cls, const MemberInfo& mi, const std::string& uri, void* field,
                 const std::string& path) {
        const std::string item = ItemName(cls, mi);
        const bool unbounded = mi.flags != kNoFlags && (mi.flags & mfUnbounded);
        xmlNode* holder = n;
        std::string itemUri = uri;
        std::string itemPath = path;
        if (!unbounded) {
            holder = Element(n, std::string(mi.xmlName), uri);
            itemUri = ItemUri(mi, uri);
            itemPath += "/" + std::string(mi.xmlName);
        }
        itemPath += "/" + item;
        const ArrayOps& ops = *mi.arrayOps;
        for (std::size_t i = 0; i < ops.size(field); ++i) {
            const std::string p = itemPath + "[" + std::to_string(i + 1) + "]";
            xmlNode* e = Element(holder, item, itemUri);
            // Arrays of objects go through the item holder's ops. A null item becomes i:nil when
            // items are nillable and is refused otherwise.
            if (ops.itemOps) {
                if (TRemotable* o = ops.itemOps->get(ops.item(field, i))) {
                    ItemObject(e, mi.itemKind, mi.itemType, *o, p);
                } else if (mi.itemNillable) {
                    Nil(e);
                } else {
                    Refuse(p, "a null item where the contract allows none");
                }
            } else if (void* slot = ops.item(field, i); ops.itemIsNil && ops.itemIsNil(slot)) {
                if (!mi.itemNillable) Refuse(p, "a null item where the contract allows none");
                Nil(e);
            } else {
                Plain(e, mi.itemKind, mi.itemType, ops.itemValue ? ops.itemValue(slot) : slot,
                      mi.itemNillable, p);
            }
        }
    }

    // Decimal and date-time holders are written as their text. Any other object first gets
    // xsi:type if its class differs from the declared one, then its members.
    void ItemObject(xmlNode* e, ValueKind kind, const TypeInfo* declared, const TRemotable& o,
                    const std::string& path) {
        if (kind == ValueKind::Decimal) {
            Text(e, static_cast<const TXSDecimal&>(o).DecimalString());
        } else if (kind == ValueKind::DateTime) {
            Text(e, static_cast<const TXSDateTime&>(o).NativeToXS());
        } else {
            DerivedType(e, o, declared, path);
            Object(e, o, path);
        }
    }

    // An object of a type derived from the declared one says which with
    // xsi:type. Types are told apart by wire name: an element class and its
    // type class are one type.
    void DerivedType(xmlNode* e, const TRemotable& o, const TypeInfo* declared, const std::string& path) {
        const TypeInfo& actual = o.ClassType();
        // No declared type, or the very class declared: nothing to mark. Otherwise the actual
        // class must be registered, and one that shares namespace and wire name with the declared
        // class (an element class and its type class) is not marked either.
        if (!declared || &actual == declared) return;
        auto a = RemClassRegistry().ByType(actual);
        if (!a) Refuse(path, "class " + std::string(actual.name) + " is not registered");
        auto d = RemClassRegistry().ByType(*declared);
        if (d && d->uri == a->uri && d->XmlName() == a->XmlName()) return;
        std::string qname = a->XmlName();
        // A named namespace is bound to the prefix "t" on this element only. An empty one leaves
        // the type name unprefixed, which then resolves to no namespace only if none is in scope.
        if (!a->uri.empty()) {
            xmlNewNs(e, X(a->uri), X("t"));
            qname.insert(0, "t:");
        }
        xmlSetNsProp(e, Xsi(), X("type"), X(qname));
    }

    // Object, decimal and date-time members are held through objectOps; every other kind is read
    // in place by Plain.
    void Value(xmlNode* e, const MemberInfo& mi, ValueKind kind, const TypeInfo* type, void* field,
               const std::string& path) {
        switch (kind) {
        case ValueKind::Object:
        case ValueKind::Decimal:
        case ValueKind::DateTime:
            // A held object is written as its value. A null one becomes nil when the member is
            // nillable, is refused when it is optional with its flag up, and otherwise is written
            // as the service side's default.
            if (TRemotable* o = mi.objectOps->get(field)) {
                ItemObject(e, kind, type, *o, path);
            } else if (mi.Nillable()) {
                Nil(e);
            } else if (mi.Optional()) {
                // Given (its flag is up) but null: no value may stand for it.
                Refuse(path, "a null where the contract allows none");
            } else if (kind == ValueKind::Decimal) {
                Text(e, "0"); // what the service side holds for a value never given
            } else if (kind == ValueKind::DateTime) {
                Text(e, "0001-01-01T00:00:00");
            } else {
                // A required object never given: as the service side holds it, new.
                std::unique_ptr<TRemotable> fresh(mi.objectOps->create());
                Object(e, *fresh, path);
            }
            return;
        default:
            Plain(e, kind, type, field, mi.Nillable(), path);
        }
    }

    // Each kind reads its field at its own width: Short 16 bits, Int 32, Long 64, UnsignedByte 8.
    // An enumeration is a 32-bit ordinal into type->values. Kinds not handled here leave the
    // element empty.
    void Plain(xmlNode* e, ValueKind kind, const TypeInfo* type, const void* field, bool nillable,
               const std::string& path) {
        switch (kind) {
        case ValueKind::String:
            UserText(e, *static_cast<const std::string*>(field), path);
            break;
        case ValueKind::Short:
            Text(e, std::to_string(Load<std::int16_t>(field)));
            break;
        case ValueKind::Int:
            Text(e, std::to_string(Load<std::int32_t>(field)));
            break;
        case ValueKind::Long:
            Text(e, std::to_string(Load<std::int64_t>(field)));
            break;
        case ValueKind::UnsignedByte:
            Text(e, std::to_string(Load<std::uint8_t>(field)));
            break;
        case ValueKind::Double:
            Text(e, DoubleText(Load<double>(field)));
            break;
        case ValueKind::Boolean:
            Text(e, Load<bool>(field) ? "true" : "false");
            break;
        case ValueKind::Enumeration: {
            const auto ordinal = Load<std::int32_t>(field);
            // The ordinal must index type->values: with three values, 0 to 2 are written by name,
            // while 3 and -1 are refused.
            if (!type || ordinal < 0 || static_cast<std::size_t>(ordinal) >= type->values.size())
                Refuse(path, "ordinal " + std::to_string(ordinal) + " is not a value of " +
                                 std::string(type ? type->name : "its enumeration"));
            Text(e, std::string(type->values[static_cast<std::size_t>(ordinal)]));
            break;
        }
        case ValueKind::Variant:
            VariantValue(e, *static_cast<const Variant*>(field), nillable, path);
            break;
        default:
            break;
        }
    }

    // A variant carries its type on the wire: every typed case sets xsi:type to an xs: name, which
    // declares both prefixes on the root. Null and Empty write no type at all.
    void VariantValue(xmlNode* e, const Variant& v, bool nillable, const std::string& path) {
        auto typed = [&](const char* t, const std::string& text) {
            // Xsd() is called only so that the xs prefix is declared on the root before a QName
            // uses it.
            Xsd();
            xmlSetNsProp(e, Xsi(), X("type"), X(std::string("xs:") + t));
            Text(e, text);
        };
        switch (v.type()) {
        case VarType::Null:
        case VarType::Empty:
            if (nillable) Nil(e); // else an empty anyType, which is no null but is valid
            break;
        case VarType::Boolean:
            typed("boolean", v.toBool() ? "true" : "false");
            break;
        case VarType::Integer:
            typed("int", std::to_string(v.toInt()));
            break;
        case VarType::Int64:
            typed("long", std::to_string(v.toInt64()));
            break;
        case VarType::Double:
            typed("double", DoubleText(v.toDouble()));
            break;
        case VarType::Currency:
            // Currency is written as xs:decimal from its fixed-point value, so none of its four
            // places goes through a double.
            typed("decimal", CurrencyText(v.toCurrency()));
            break;
        case VarType::Date:
            typed("dateTime", DateText(v.toDateTime(), path));
            break;
        case VarType::String:
            if (auto fault = UnwritableText(*v.stringPtr()); !fault.empty()) Refuse(path, fault);
            typed("string", *v.stringPtr());
            break;
        }
    }

    // A date variant as a local xs:dateTime (no zone: the value has none).
    static std::string DateText(TDateTime d, const std::string& path) {
        // NaN and the infinities stand for no date.
        if (!std::isfinite(d.value)) Refuse(path, "the date is not a number");
        // Checked on the number first: one far outside cannot be split into
        // days and milliseconds.
        const double endOfDay = EncodeTime(23, 59, 59, 999).value;
        // Checked before decoding, the range is widened by a whole day's clock time on each side,
        // since the time part can lie on either side of its day number (see DateVariant). The year
        // check after decoding refuses what remains outside.
        if (d.value < EncodeDate(1, 1, 1).value - endOfDay ||
            d.value > EncodeDate(9999, 12, 31).value + endOfDay)
            Refuse(path, "the date lies outside the years 1 to 9999");
        const YMD date = DecodeDate(d);
        const HMS time = DecodeTime(d);
        if (date.year < 1 || date.year > 9999) Refuse(path, "the date lies outside the years 1 to 9999");
        char buf[64];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month, date.day,
                      time.hour, time.minute, time.second);
        std::string out = buf;
        // Milliseconds are written only when non-zero, with trailing zeros dropped: 250 ms gives
        // ".25" and 5 ms gives ".005".
        if (time.msec) {
            std::snprintf(buf, sizeof buf, ".%03d", time.msec);
            std::string fraction = buf;
            while (fraction.back() == '0')
                fraction.pop_back();
            out += fraction;
        }
        return out;
    }

private:
    xmlDoc* doc_;
    xmlNs* xsi_ = nullptr;
    xmlNs* xsd_ = nullptr;
};

// Serializes the whole document as UTF-8, copies libxml2's buffer into a string and frees the
// buffer.
std::string Dump(xmlDoc* doc) {
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &out, &size, "UTF-8");
    std::string s(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size));
    xmlFree(out);
    return s;
}

// The first error-level report of libxml2 (warnings pass: a document that
// only warned is read, one that erred is refused whatever came first).
struct FirstError {
    // seen stays false when only warnings came, in which case line is 0 and message is empty in
    // the refusal text.
    int code = 0;
    int line = 0;
    std::string message;
    bool seen = false;
};

// What one parse keeps: its first error and the runtime's own counts, which
// libxml2 2.9 does not bound.
struct ParseState {
    // The state lives on Parse's stack and is reached from every callback through the parser
    // context's _private pointer, so it must outlive xmlCtxtReadMemory.
    FirstError first;
    std::string limit; // the bound a count passed, as the refusal names it
    std::size_t nodes = 0;
    // A stack with one entry per open element. inScope is the sum of its entries and drops again
    // as each element ends.
    std::vector<std::size_t> declared; // namespace declarations of each open element
    std::size_t inScope = 0;
    // These flags record that the last callback was part of a text or CDATA run, so further pieces
    // of the same run are not counted again.
    bool inText = false, inCdata = false;
    // These are the default handlers copied before Parse swaps in the counting ones; each counting
    // handler forwards to them.
    xmlSAXHandler sax{}; // libxml2's own handlers, called after the counts
};

// Valid only while _private points at the ParseState that Parse installed.
ParseState& ParseStateOf(void* ctxt) {
    return *static_cast<ParseState*>(static_cast<xmlParserCtxt*>(ctxt)->_private);
}

// Called with the parser's context; its private pointer holds the record.
void KeepFirst(void* ctxt, xmlErrorPtr e) {
    auto& first = ParseStateOf(ctxt).first;
    // Only the first error-level report is kept; later errors and every warning are dropped.
    // Trailing whitespace, such as libxml2's final newline, is trimmed off the message.
    if (first.seen || !e || e->level < XML_ERR_ERROR) return;
    first.seen = true;
    first.code = e->code;
    first.line = e->line;
    first.message = e->message ? e->message : "";
    while (!first.message.empty() && IsXmlSpace(first.message.back()))
        first.message.pop_back();
}

// Counts a node about to be built; false, the parse stopped, past a bound.
bool Counted(void* ctxt, std::size_t nodes) {
    ParseState& s = ParseStateOf(ctxt);
    // Once a bound is recorded, every later call returns false at once, so the first bound passed
    // is the one reported.
    if (!s.limit.empty()) return false;
    s.nodes += nodes;
    // Passing kMaxNodes stops the parser and names the bound; Parse then throws with that text.
    if (s.nodes > kMaxNodes) {
        s.limit = "the document holds more than " + std::to_string(kMaxNodes) + " nodes";
        xmlStopParser(static_cast<xmlParserCtxt*>(ctxt));
        return false;
    }
    return true;
}

// An element costs itself plus one node per namespace declaration and two per attribute: 2
// declarations and 3 attributes add 9. Past any bound the default handler is not called, so no
// node is built.
void CountedStart(void* ctxt, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int nbNs,
                  const xmlChar** ns, int nbAttributes, int nbDefaulted, const xmlChar** attributes) {
    ParseState& s = ParseStateOf(ctxt);
    // A start tag ends any text or CDATA run, so text after it counts as a new node.
    s.inText = s.inCdata = false;
    const auto declarations = static_cast<std::size_t>(nbNs);
    // An attribute is two nodes: itself and its value's text.
    if (!Counted(ctxt, 1 + declarations + 2 * static_cast<std::size_t>(nbAttributes))) return;
    // Declarations and attributes are bounded per element here as well as in the MostAttributes
    // pre-scan.
    if (declarations + static_cast<std::size_t>(nbAttributes) > kMaxAttributes) {
        s.limit = "an element with more than " + std::to_string(kMaxAttributes) + " attributes";
        xmlStopParser(static_cast<xmlParserCtxt*>(ctxt));
        return;
    }
    // CountedEnd subtracts each element's declarations when it closes, so inScope counts the
    // declarations of open elements only; a closed sibling's no longer count.
    s.inScope += declarations;
    s.declared.push_back(declarations);
    if (s.inScope > kMaxNamespaces) {
        s.limit = "more than " + std::to_string(kMaxNamespaces) + " namespace declarations in scope";
        xmlStopParser(static_cast<xmlParserCtxt*>(ctxt));
        return;
    }
    s.sax.startElementNs(ctxt, local, prefix, uri, nbNs, ns, nbAttributes, nbDefaulted, attributes);
}

void CountedEnd(void* ctxt, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri) {
    ParseState& s = ParseStateOf(ctxt);
    s.inText = s.inCdata = false;
    // An end with no recorded start leaves the counts untouched.
    if (!s.declared.empty()) {
        s.inScope -= s.declared.back();
        s.declared.pop_back();
    }
    s.sax.endElementNs(ctxt, local, prefix, uri);
}

// Text comes in pieces; only the first piece of a run is a new node.
void CountedCharacters(void* ctxt, const xmlChar* text, int len) {
    ParseState& s = ParseStateOf(ctxt);
    // inCdata is cleared as well, so a CDATA section after this text starts a new node.
    if (!s.inText && !Counted(ctxt, 1)) return;
    s.inText = true;
    s.inCdata = false;
    s.sax.characters(ctxt, text, len);
}

// Ignorable blanks share the text run flag, so blanks and text in one run count as a single node.
void CountedBlanks(void* ctxt, const xmlChar* text, int len) {
    ParseState& s = ParseStateOf(ctxt);
    if (!s.inText && !Counted(ctxt, 1)) return;
    s.inText = true;
    s.inCdata = false;
    s.sax.ignorableWhitespace(ctxt, text, len);
}

// CDATA runs are counted apart from text runs, and each kind of run ends the other.
void CountedCdata(void* ctxt, const xmlChar* text, int len) {
    ParseState& s = ParseStateOf(ctxt);
    if (!s.inCdata && !Counted(ctxt, 1)) return;
    s.inCdata = true;
    s.inText = false;
    s.sax.cdataBlock(ctxt, text, len);
}

// Comments and processing instructions cost one node each and break any text or CDATA run.
void CountedComment(void* ctxt, const xmlChar* text) {
    ParseState& s = ParseStateOf(ctxt);
    s.inText = s.inCdata = false;
    if (Counted(ctxt, 1)) s.sax.comment(ctxt, text);
}

void CountedInstruction(void* ctxt, const xmlChar* target, const xmlChar* data) {
    ParseState& s = ParseStateOf(ctxt);
    s.inText = s.inCdata = false;
    if (Counted(ctxt, 1)) s.sax.processingInstruction(ctxt, target, data);
}

// The encoding name a document declares, or "" (its first bytes in ASCII).
std::string DeclaredEncoding(std::string_view xml) {
    // A leading byte order mark is skipped so that the declaration behind it can be found.
    if (xml.substr(0, 3) == "\xEF\xBB\xBF") xml.remove_prefix(3);
    if (xml.substr(0, 5) != "<?xml") return {};
    // Only the declaration up to "?>" is searched. The name is upper-cased, so
    // encoding='iso-8859-1' returns "ISO-8859-1".
    const std::string_view decl = xml.substr(0, xml.find("?>"));
    auto at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < decl.size() && (IsXmlSpace(decl[at]) || decl[at] == '='))
        ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
    const auto end = decl.find(decl[at], at + 1);
    if (end == std::string_view::npos) return {};
    std::string name(decl.substr(at + 1, end - at - 1));
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The document as UTF-8 where its bytes are not already ASCII wherever
// markup stands (UTF-16, UCS-4, EBCDIC, a declared encoding that may hide
// ASCII in its byte sequences): null when the bytes can be scanned as they are.
std::optional<std::string> Utf8ForScan(std::string_view xml) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(xml.data());
    // xmlDetectCharEncoding looks at up to four leading bytes. When they show no encoding or
    // UTF-8, the declared name decides what happens.
    const xmlCharEncoding detected =
        xmlDetectCharEncoding(bytes, static_cast<int>(std::min<std::size_t>(xml.size(), 4)));
    xmlCharEncodingHandler* handler = nullptr;
    if (detected == XML_CHAR_ENCODING_NONE || detected == XML_CHAR_ENCODING_UTF8) {
        const std::string name = DeclaredEncoding(xml);
        auto starts = [&](std::string_view p) { return name.compare(0, p.size(), p) == 0; };
        // ASCII-compatible ones, and those libxml2 cannot apply to these bytes.
        if (name.empty() || name == "UTF-8" || name == "UTF8" || name == "US-ASCII" || name == "ASCII" ||
            starts("ISO-8859-") || starts("ISO8859") || starts("LATIN") || starts("WINDOWS-") ||
            starts("CP125") || starts("UTF-16") || starts("UTF16") || starts("UCS"))
            return std::nullopt;
        // Any other declared name is converted only if libxml2 has a handler for it.
        handler = xmlFindCharEncodingHandler(name.c_str());
    } else {
        // An encoding recognized from the first bytes is converted with libxml2's handler for it.
        handler = xmlGetCharEncodingHandler(detected);
    }
    if (!handler) return std::nullopt; // libxml2 cannot read it either
    // The input buffer wraps the caller's bytes without copying them; only the output buffer owns
    // memory.
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer*)> in(
        xmlBufferCreateStatic(const_cast<char*>(xml.data()), xml.size()), xmlBufferFree);
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer*)> out(xmlBufferCreate(), xmlBufferFree);
    if (!in || !out) throw std::bad_alloc();
    // What converts before a fault is what libxml2 could read too.
    xmlCharEncInFunc(handler, out.get(), in.get());
    xmlCharEncCloseFunc(handler);
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(out.get())),
                       static_cast<std::size_t>(xmlBufferLength(out.get())));
}

// The most attributes (namespace declarations too) that one start tag
// holds, counted before libxml2 reads the document: its checks of a tag's
// attributes take time as the square of their number. Each tag is taken
// from its "<" to its ">", quoted values skipped, up to the next "<" at
// most (no value holds one); markup that is no start tag is counted alike,
// which can only overcount.
std::size_t MostAttributes(std::string_view text) {
    // Counts '=' signs outside quotes as attributes, so <a x="1" y='a=b'> counts 2. A tag ends at
    // '>' or at the next '<', and the scan resumes from there.
    std::size_t most = 0;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        std::size_t count = 0;
        char quote = 0;
        std::size_t i = at + 1;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '<') break;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                ++count;
            } else if (c == '>') {
                break;
            }
        }
        most = std::max(most, count);
        at = text.find('<', i);
    }
    return most;
}

// The runtime's own limits, checked over the tree whatever libxml2 lets
// through: it takes a text of any length in one piece, and a value's text
// may come in many pieces (text and CDATA sections) that it reads as one.
void WithinLimits(xmlNode* n, std::size_t depth) {
    // joined adds up every text and CDATA piece among one level's siblings, even pieces separated
    // by elements, so a value split into many pieces is bounded as a whole.
    std::size_t joined = 0;
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            // The root is at depth 0, and each level of elements or attribute values adds one.
            if (depth > kMaxDepth)
                throw SoapReadError("/: the document nests deeper than " + std::to_string(kMaxDepth) +
                                    " levels");
            if (std::strlen(reinterpret_cast<const char*>(n->name)) > kMaxNameBytes)
                throw SoapReadError("/: a name longer than " + std::to_string(kMaxNameBytes) + " bytes");
            for (xmlAttr* a = n->properties; a; a = a->next) {
                if (std::strlen(reinterpret_cast<const char*>(a->name)) > kMaxNameBytes)
                    throw SoapReadError("/: a name longer than " + std::to_string(kMaxNameBytes) + " bytes");
                // Each attribute's value text gets its own length count and sits one level deeper.
                WithinLimits(a->children, depth + 1);
            }
            WithinLimits(n->children, depth + 1);
        } else if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
            joined += std::strlen(reinterpret_cast<const char*>(n->content));
            if (joined > kMaxTextBytes)
                throw SoapReadError("/: a text longer than " + std::to_string(kMaxTextBytes) + " bytes");
        }
    }
}

// A document read in its own encoding (its declaration, else its byte
// order mark, else UTF-8); anything libxml2 reports as an error, anything
// not well-formed, not namespace-well-formed, carrying a document type
// declaration or past the runtime's limits is refused. Neither
// XML_PARSE_HUGE nor NOENT nor DTDLOAD is set: no entity is expanded and
// nothing is read from a file or the network.
Doc Parse(std::string_view xml, int options) {
    // The size is checked before anything is scanned or converted.
    if (xml.size() > kMaxDocumentBytes)
        throw SoapReadError("/: the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
    {
        // The scan needs '<', '=' and quotes as single ASCII bytes, which is not true of UTF-16,
        // so a converted copy is scanned where one was made. The block frees that copy before
        // parsing starts.
        const auto utf8 = Utf8ForScan(xml);
        if (MostAttributes(utf8 ? std::string_view(*utf8) : xml) > kMaxAttributes)
            throw SoapReadError("/: an element with more than " + std::to_string(kMaxAttributes) +
                                " attributes");
    }
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxt*)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt) throw std::bad_alloc();
    ParseState state;
    // The default handlers are saved first, then replaced; each replacement counts and forwards to
    // the saved one.
    state.sax = *ctxt->sax;
    ctxt->sax->serror = KeepFirst;
    ctxt->sax->startElementNs = CountedStart;
    ctxt->sax->endElementNs = CountedEnd;
    ctxt->sax->characters = CountedCharacters;
    // libxml2 tells blanks apart only where the two handlers differ.
    ctxt->sax->ignorableWhitespace =
        state.sax.ignorableWhitespace == state.sax.characters ? CountedCharacters : CountedBlanks;
    ctxt->sax->cdataBlock = CountedCdata;
    ctxt->sax->comment = CountedComment;
    ctxt->sax->processingInstruction = CountedInstruction;
    ctxt->_private = &state;
    // NONET forbids network access, and NOERROR and NOWARNING stop libxml2 printing its reports.
    // The null encoding lets the document's declaration or first bytes decide. CanonicalXml adds
    // NOBLANKS through options.
    Doc doc(xmlCtxtReadMemory(ctxt.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                              options | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A recorded bound takes priority over whatever error the stopped parse left behind.
    if (!state.limit.empty()) throw SoapReadError("/: " + state.limit);
    // A declared but unread subset leaves its entities undefined: the
    // declaration is the fault.
    if (doc && (doc->intSubset || doc->extSubset))
        throw SoapReadError("/: a document type declaration is not allowed");
    const FirstError& first = state.first;
    // Any error report, a missing tree or failed well-formedness refuses the document. libxml2's
    // own limit errors are mapped to the runtime's messages so that both sides report a bound
    // alike.
    if (first.seen || !doc || !ctxt->wellFormed || !ctxt->nsWellFormed) {
        // The limits by libxml2's error code and text, where it tells one.
        if (first.code == XML_ERR_NO_MEMORY && first.message.find("huge text") != std::string::npos)
            throw SoapReadError("/: a text longer than " + std::to_string(kMaxTextBytes) + " bytes");
        if (first.code == XML_ERR_NAME_TOO_LONG)
            throw SoapReadError("/: a name longer than " + std::to_string(kMaxNameBytes) + " bytes");
        if (first.code == XML_ERR_INTERNAL_ERROR && first.message.find("depth") != std::string::npos)
            throw SoapReadError("/: the document nests deeper than " + std::to_string(kMaxDepth) + " levels");
        const std::string what = first.seen ? first.message : "";
        throw SoapReadError("/: not well-formed XML (line " + std::to_string(first.line) + ": " + what + ")");
    }
    if (!xmlDocGetRootElement(doc.get())) throw SoapReadError("/: no root element");
    // Runs after parsing, to check what libxml2 let through against the runtime's own bounds.
    WithinLimits(doc->children, 0);
    return doc;
}

// --- reading ------------------------------------------------------------------

class Reader {
public:
    [[noreturn]] static void Refuse(const std::string& path, const std::string& what) {
        throw SoapReadError(path + ": " + what);
    }

    // Only element children are collected; text between them is checked separately by
    // ElementsOnly.
    static std::vector<xmlNode*> Children(xmlNode* n) {
        std::vector<xmlNode*> out;
        for (xmlNode* c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) out.push_back(c);
        return out;
    }

    static std::string Uri(xmlNode* n) { return n->ns ? S(n->ns->href) : ""; }

    // Only the schema instance's four attributes stand on a member's element.
    static void CheckAttributes(xmlNode* n, const std::string& path) {
        // Any attribute outside the xsi namespace is refused, as is any xsi attribute but the
        // four, so a plain id="1" fails as unknown attribute "id".
        for (xmlAttr* a = n->properties; a; a = a->next) {
            const std::string name = S(a->name);
            if (!a->ns || S(a->ns->href) != kXsi) Refuse(path, "unknown attribute " + Shown(name));
            if (name != "type" && name != "nil" && name != "schemaLocation" &&
                name != "noNamespaceSchemaLocation")
                Refuse(path, "unknown attribute " + Shown("i:" + name));
        }
    }

    // The type an element's xsi:type names, as namespace and local name.
    struct XsiTypeName {
        std::string uri, local, text;
    };
    // The value is collapsed and split at its first colon. Its prefix is resolved in scope of e,
    // and no prefix means the default namespace. Returns nullopt when there is no attribute; text
    // keeps the raw value for messages.
    static std::optional<XsiTypeName> XsiType(xmlNode* e, const std::string& path) {
        xmlChar* t = xmlGetNsProp(e, X("type"), X(kXsi));
        if (!t) return std::nullopt;
        XsiTypeName out;
        out.text = S(t);
        xmlFree(t);
        const std::string_view q = Collapsed(out.text);
        std::string prefix;
        out.local = std::string(q);
        if (auto colon = q.find(':'); colon != std::string_view::npos) {
            prefix = std::string(q.substr(0, colon));
            out.local = std::string(q.substr(colon + 1));
        }
        xmlNs* ns = xmlSearchNs(e->doc, e, prefix.empty() ? nullptr : X(prefix));
        if (!ns && !prefix.empty()) Refuse(path, "xsi:type " + Shown(out.text) + " has an undeclared prefix");
        out.uri = ns ? S(ns->href) : "";
        return out;
    }

    // Compares through the registry, so an unregistered type is never named.
    static bool Names(const XsiTypeName& t, const TypeInfo& type) {
        auto e = RemClassRegistry().ByType(type);
        return e && e->uri == t.uri && e->XmlName() == t.local;
    }

    // The class to create for an element of the declared class: the one its
    // xsi:type names where that derives from the declared class itself (the
    // least derived of one wire name: the type class before its element
    // class); null for the declared class. A type derived from an element
    // class's type class is no element class: the object made must be one
    // of the class its holder takes.
    static const TypeInfo* Derived(xmlNode* e, const TypeInfo& declared, const std::string& path) {
        const auto t = XsiType(e, path);
        // With no xsi:type, or one naming the declared type, the caller creates the declared
        // class.
        if (!t || Names(*t, declared)) return nullptr;
        const TypeInfo* best = nullptr;
        // Among creatable classes with the named wire name that derive from declared, the least
        // derived wins. If A and B (B derived from A) share the name, meeting A after B replaces
        // B, because B inherits from A.
        for (const auto& entry : RemClassRegistry().ByXmlName(t->uri, t->local))
            if (entry.info->kind == TypeKind::Class && entry.info->create &&
                entry.info->InheritsFrom(declared) && (!best || best->InheritsFrom(*entry.info)))
                best = entry.info;
        if (!best)
            Refuse(path, "xsi:type " + Shown(t->text) + " is not " + std::string(declared.name) +
                             " or a type derived from it");
        return best;
    }

    // A new object for an element of the declared class.
    static TRemotable* Created(xmlNode* e, const ObjectOps& ops, const TypeInfo* declared, ValueKind kind,
                               const std::string& path) {
        // Only plain objects look at xsi:type for their class; decimal and date-time holders are
        // always made by their own ops.
        if (kind == ValueKind::Object && declared)
            if (const TypeInfo* d = Derived(e, *declared, path)) return d->create();
        return ops.create();
    }

    // xsi:type on a value names its own type or a built-in type derived
    // from it (an integer for a wider integer or a decimal, a string with a
    // whitespace rule for a string); the derived one is returned ("" for none).
    static std::string ValueType(xmlNode* e, ValueKind kind, const TypeInfo* type, const std::string& path) {
        // Variants read xsi:type in VariantValue and objects in Derived, so there is nothing to
        // check here.
        if (kind == ValueKind::Variant || kind == ValueKind::Object) return {};
        const auto t = XsiType(e, path);
        if (!t) return {};
        // Naming the member's own registered type, such as its enumeration, is accepted with no
        // further check.
        if (type && Names(*t, *type)) return {};
        // For an unregistered type, xsi:type may name the kind's own built-in type or a narrower
        // one. xs:short on an Int member returns "short", so Narrowed checks the short range
        // before the value is stored as an int. Anything else is refused.
        if (!type || !RemClassRegistry().ByType(*type)) {
            const char* own = nullptr;
            std::vector<std::string> narrower;
            switch (kind) {
            case ValueKind::String:
                own = "string";
                narrower = {"normalizedString", "token"};
                break;
            case ValueKind::Long:
                own = "long";
                narrower = {"int", "short", "byte"};
                break;
            case ValueKind::Int:
                own = "int";
                narrower = {"short", "byte"};
                break;
            case ValueKind::Short:
                own = "short";
                narrower = {"byte"};
                break;
            case ValueKind::UnsignedByte:
                own = "unsignedByte";
                break;
            case ValueKind::Double:
                own = "double";
                break;
            case ValueKind::Boolean:
                own = "boolean";
                break;
            case ValueKind::Decimal:
                own = "decimal";
                narrower = {"integer",
                            "nonPositiveInteger",
                            "negativeInteger",
                            "long",
                            "int",
                            "short",
                            "byte",
                            "nonNegativeInteger",
                            "unsignedLong",
                            "unsignedInt",
                            "unsignedShort",
                            "unsignedByte",
                            "positiveInteger"};
                break;
            case ValueKind::DateTime:
                own = "dateTime";
                break;
            default:
                break;
            }
            if (t->uri == kXsd && own && t->local == own) return {};
            if (t->uri == kXsd && std::find(narrower.begin(), narrower.end(), t->local) != narrower.end())
                return t->local;
        }
        Refuse(path, "xsi:type " + Shown(t->text) + " is not the type of the value");
    }

    // A value given as a type derived from its member's: within that type's
    // lexical space and range, and with its whitespace rule applied.
    static std::string Narrowed(const std::string& narrower, const std::string& raw,
                                const std::string& path) {
        // With no narrower type, the text is returned as it is.
        if (narrower.empty()) return raw;
        // normalizedString turns tab, LF and CR into spaces. token also trims the ends and shrinks
        // each run of spaces to one, so "\ta  b " becomes "a b".
        if (narrower == "normalizedString" || narrower == "token") {
            std::string out = raw;
            std::replace_if(out.begin(), out.end(), IsXmlSpace, ' ');
            if (narrower == "normalizedString") return out;
            std::string collapsed;
            for (char c : Collapsed(out))
                if (c != ' ' || collapsed.back() != ' ') collapsed += c; // never first: trimmed
            return collapsed;
        }
        // Fixed-width types are parsed only to check the range; the result is dropped and the raw
        // text returned, for the member to parse at its own width.
        if (narrower == "long")
            Integer<std::int64_t>(raw, path, "long");
        else if (narrower == "int")
            Integer<std::int32_t>(raw, path, "int");
        else if (narrower == "short")
            Integer<std::int16_t>(raw, path, "short");
        else if (narrower == "byte")
            Integer<std::int8_t>(raw, path, "byte");
        else if (narrower == "unsignedLong")
            Integer<std::uint64_t>(raw, path, "unsignedLong");
        else if (narrower == "unsignedInt")
            Integer<std::uint32_t>(raw, path, "unsignedInt");
        else if (narrower == "unsignedShort")
            Integer<std::uint16_t>(raw, path, "unsignedShort");
        else if (narrower == "unsignedByte")
            Integer<std::uint8_t>(raw, path, "unsignedByte");
        else {
            // The integers of no fixed width: a sign, digits and a side of zero.
            const std::string_view v = Collapsed(raw);
            const bool sign = !v.empty() && (v[0] == '+' || v[0] == '-');
            const std::string_view digits = v.substr(sign ? 1 : 0);
            const bool wellFormed = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
                return c >= '0' && c <= '9';
            });
            // Zero counts as neither positive nor negative whatever its sign, so "-0" is both a
            // nonNegativeInteger and a nonPositiveInteger, while "-5" is refused as a
            // positiveInteger.
            const bool zero = digits.find_first_not_of('0') == std::string_view::npos;
            const bool negative = sign && v[0] == '-' && !zero;
            const bool positive = !negative && !zero;
            const bool within = narrower == "integer" || (narrower == "nonPositiveInteger" && !positive) ||
                                (narrower == "negativeInteger" && negative) ||
                                (narrower == "nonNegativeInteger" && !negative) ||
                                (narrower == "positiveInteger" && positive);
            if (!wellFormed || !within) Refuse(path, "not an xs:" + narrower + ": " + Shown(raw));
        }
        return raw;
    }

    // An element of members holds elements only (and whitespace between).
    static void ElementsOnly(xmlNode* n, const std::string& path) {
        // Text that is only whitespace may lie between members, but <a> x <b/></a> is refused.
        for (xmlNode* c = n->children; c; c = c->next)
            if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) &&
                !Collapsed(S(c->content)).empty())
                Refuse(path, "text " + Shown(S(c->content)) + " where only elements belong");
    }

    // A value's element holds text only.
    static void TextOnly(xmlNode* n, const std::string& path) {
        for (xmlNode* c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) Refuse(path + "/" + S(c->name), "an element inside a value");
    }

    // xsi:nil, itself an xs:boolean.
    static bool IsNil(xmlNode* n, const std::string& path) {
        // "true" or "1" makes the element nil, and then no element, text or CDATA may be inside
        // it, though a comment may. "false" or "0" reads like an absent attribute, and any other
        // value is refused.
        xmlChar* v = xmlGetNsProp(n, X("nil"), X(kXsi));
        if (!v) return false;
        const std::string text = S(v);
        xmlFree(v);
        const std::string_view t = Collapsed(text);
        if (t == "true" || t == "1") {
            for (xmlNode* c = n->children; c; c = c->next)
                if (c->type == XML_ELEMENT_NODE || c->type == XML_TEXT_NODE ||
                    c->type == XML_CDATA_SECTION_NODE)
                    Refuse(path, "a nil element with content");
            return true;
        }
        if (t == "false" || t == "0") return false;
        Refuse(path, "xsi:nil is not a boolean: " + Shown(text));
    }

    // xmlNodeGetContent joins every text and CDATA descendant, so a value split into pieces reads
    // as one string.
    static std::string Content(xmlNode* n) {
        xmlChar* c = xmlNodeGetContent(n);
        std::string s = S(c);
        xmlFree(c);
        return s;
    }

    // Children are consumed in member order through the cursor at. A member takes the next child
    // only if its name and namespace match; a required member with no match is refused, an
    // optional one is skipped. So members written in another order fail as missing or misplaced,
    // and any child left over is refused.
    void Object(xmlNode* n, TRemotable& o, const std::string& path) {
        ElementsOnly(n, path);
        const auto kids = Children(n);
        const auto members = MembersOf(o.ClassType());
        std::size_t at = 0;
        for (std::size_t mix = 0; mix < members.size(); ++mix) {
            const Member& m = members[mix];
            const MemberInfo& mi = *m.info;
            const bool unqualified = mi.flags != kNoFlags && (mi.flags & mfUnqualified);
            const std::string uri = unqualified ? "" : m.uri;
            const bool unbounded = mi.flags != kNoFlags && (mi.flags & mfUnbounded);
            void* field = mi.field(o);
            if (mi.kind == ValueKind::XmlDocument) {
                // A dataset: its schema (a global element of XML Schema), then
                // its rows, which are not bound and are read past.
                if (at < kids.size() && S(kids[at]->name) == mi.xmlName && Uri(kids[at]) == kXsd) {
                    xmlDoc* d = xmlNewDoc(X("1.0"));
                    xmlDocSetRootElement(d, xmlDocCopyNode(kids[at], d, 1));
                    *static_cast<XmlDocument*>(field) = AdoptXmlDocument(d);
                    if (mi.specified) *mi.specified(o) = true;
                    ++at;
                    while (at < kids.size() && !LaterMember(members, mix, kids[at]))
                        ++at;
                }
                continue;
            }
            // An unbounded array takes each following child with the item's name. With none taken,
            // its specified flag stays down.
            if (mi.kind == ValueKind::Array && unbounded) {
                const std::string item = ItemName(o.ClassType(), mi);
                bool any = false;
                std::size_t i = 0;
                while (at < kids.size() && S(kids[at]->name) == item && Uri(kids[at]) == uri) {
                    ArrayItem(kids[at], mi, field, path + "/" + item + "[" + std::to_string(++i) + "]");
                    ++at;
                    any = true;
                }
                if (any && mi.specified) *mi.specified(o) = true;
                continue;
            }
            if (at < kids.size() && S(kids[at]->name) == mi.xmlName && Uri(kids[at]) == uri) {
                xmlNode* e = kids[at++];
                const std::string p = path + "/" + std::string(mi.xmlName);
                CheckAttributes(e, p);
                // Even xsi:nil="false" is refused where the member is not nillable.
                if (!mi.Nillable() && xmlHasNsProp(e, X("nil"), X(kXsi)))
                    Refuse(p, "nil on a member that is not nillable");
                if (IsNil(e, p)) {
                    // Kinds that can be null stay null and count as given;
                    // the others keep their zero and stay unspecified.
                    const bool holdsNull = mi.objectOps || mi.kind == ValueKind::Variant;
                    if (mi.kind == ValueKind::Variant) *static_cast<Variant*>(field) = Variant();
                    if (holdsNull && mi.specified) *mi.specified(o) = true;
                    continue;
                }
                if (mi.kind == ValueKind::Array) {
                    // The wrapper's xsi:type, if any, must name the member's registered array
                    // type.
                    if (const auto t = XsiType(e, p); t && !(mi.type && Names(*t, *mi.type)))
                        Refuse(p, "xsi:type " + Shown(t->text) + " is not the type of the array");
                    ElementsOnly(e, p);
                    const std::string item = ItemName(o.ClassType(), mi);
                    const std::string itemUri = ItemUri(mi, uri);
                    std::size_t i = 0;
                    for (xmlNode* c : Children(e)) {
                        // Every child of the wrapper must carry the item name in the item
                        // namespace.
                        if (S(c->name) != item || Uri(c) != itemUri)
                            Refuse(p + "/" + S(c->name), "unknown or misplaced element");
                        ArrayItem(c, mi, field, p + "/" + item + "[" + std::to_string(++i) + "]");
                    }
                } else {
                    Value(e, mi, field, p);
                }
                // The flag is raised only after the value was read, so a refused value leaves it
                // as it was.
                if (mi.specified) *mi.specified(o) = true;
            } else if (!mi.Optional() && mi.kind != ValueKind::XmlDocument) {
                Refuse(path + "/" + std::string(mi.xmlName), "missing required element");
            }
        }
        if (at < kids.size()) Refuse(path + "/" + S(kids[at]->name), "unknown or misplaced element");
    }

    static bool LaterMember(const std::vector<Member>& members, std::size_t after, xmlNode* e) {
        // A later member is matched by local name only; namespaces are not compared.
        for (std::size_t i = after + 1; i < members.size(); ++i)
            if (S(e->name) == members[i].info->xmlName) return true;
        return false;
    }

    void ArrayItem(xmlNode* e, const MemberInfo& mi, void* field, const std::string& path) {
        CheckAttributes(e, path);
        if (!mi.itemNillable && xmlHasNsProp(e, X("nil"), X(kXsi)))
            Refuse(path, "nil on an item that is not nillable");
        const bool nil = IsNil(e, path);
        const ArrayOps& ops = *mi.arrayOps;
        // The slot is appended before the nil test takes effect, so a nil item still takes its
        // place and positions stay aligned with the document.
        void* slot = ops.append(field);
        if (nil) return; // a null object, an empty optional, or the item kind's zero
        if (ops.itemOps) {
            TRemotable* o = Created(e, *ops.itemOps, mi.itemType, mi.itemKind, path);
            // The new object is handed to the slot before it is filled, so a refusal while filling
            // finds it already held by the array.
            ops.itemOps->set(slot, o);
            Filled(e, mi.itemKind, *o, path);
        } else {
            Plain(e, mi.itemKind, mi.itemType, ops.itemValue ? ops.itemValue(slot) : slot, path);
        }
    }

    // Holders take text: decimals also accept the integer types as xsi:type and are range-checked
    // through Narrowed. The text is collapsed before the holder parses it, and the holder's
    // invalid_argument becomes a SoapReadError with the path.
    void Filled(xmlNode* e, ValueKind kind, TRemotable& o, const std::string& path) {
        if (kind == ValueKind::Decimal || kind == ValueKind::DateTime) {
            const std::string narrower = ValueType(e, kind, nullptr, path);
            TextOnly(e, path);
            const std::string s = Narrowed(narrower, Content(e), path);
            try {
                if (kind == ValueKind::Decimal)
                    static_cast<TXSDecimal&>(o).SetDecimalString(Collapsed(s));
                else
                    static_cast<TXSDateTime&>(o).SetXSDateTime(Collapsed(s));
            } catch (const std::invalid_argument&) {
                Refuse(path, std::string(kind == ValueKind::Decimal ? "not an xs:decimal: "
                                                                    : "not an xs:dateTime: ") +
                                 Shown(s));
            }
            return;
        }
        Object(e, o, path);
    }

    void Value(xmlNode* e, const MemberInfo& mi, void* field, const std::string& path) {
        // Members held through objectOps are created, set and filled in the same order as array
        // items; all other members are stored in place.
        if (mi.objectOps) {
            TRemotable* o = Created(e, *mi.objectOps, mi.type, mi.kind, path);
            mi.objectOps->set(field, o);
            Filled(e, mi.kind, *o, path);
            return;
        }
        Plain(e, mi.kind, mi.type, field, path);
    }

    // xs:int, xs:long, xs:short, xs:unsignedByte: an optional sign and
    // decimal digits, within the type's range.
    template <class T> static T Integer(const std::string& raw, const std::string& path, const char* kind) {
        // Takes an optional sign and ASCII digits only. Leading zeros are stripped, so "0007"
        // parses as 7, and a magnitude past 64 bits makes from_chars fail and is refused.
        const std::string_view s = Collapsed(raw);
        auto refuse = [&]() -> T {
            Refuse(path, std::string(kind[0] == 'i' || kind[0] == 'u' ? "not an " : "not a ") + kind + ": " +
                             Shown(raw));
        };
        std::size_t pos = 0;
        bool negative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
        std::string_view digits = s.substr(pos);
        if (digits.empty()) return refuse();
        for (char c : digits)
            if (c < '0' || c > '9') return refuse();
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        std::uint64_t magnitude = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        if (r.ec != std::errc()) return refuse();
        if constexpr (std::is_signed_v<T>) {
            const auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            // Negative values may reach max+1: for short, "-32768" has a magnitude of 32768, which
            // is max+1, and returns the minimum directly instead of negating it.
            if (magnitude > max + (negative ? 1 : 0)) return refuse();
            if (negative)
                return magnitude == max + 1 ? std::numeric_limits<T>::min()
                                            : static_cast<T>(-static_cast<std::int64_t>(magnitude));
            return static_cast<T>(magnitude);
        } else {
            if (negative && magnitude != 0) return refuse(); // "-0" is a valid zero
            if (magnitude > std::numeric_limits<T>::max()) return refuse();
            return static_cast<T>(magnitude);
        }
    }

    // xs:double of XML Schema 1.0: a decimal mantissa with an optional
    // exponent, or INF, -INF, NaN. No "inf", "nan", "infinity" or hex.
    static double Double(const std::string& raw, const std::string& path) {
        // The text is checked by hand against the XML Schema form and only then converted. ".5"
        // and "5." are accepted; "1e", "." and a trailing "f" are refused.
        const std::string_view s = Collapsed(raw);
        if (s == "INF") return std::numeric_limits<double>::infinity();
        if (s == "-INF") return -std::numeric_limits<double>::infinity();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        auto refuse = [&]() -> double { Refuse(path, "not a double: " + Shown(raw)); };
        std::size_t pos = 0;
        bool negative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
        const std::size_t body = pos;
        std::size_t whole = 0, fraction = 0;
        // The decimal exponent of the first significant digit, to tell an
        // overflow from an underflow.
        long long firstDigit = 0;
        bool significant = false;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            if (s[pos] != '0' && !significant) significant = true;
            if (significant) ++firstDigit;
            ++pos;
            ++whole;
        }
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                if (!significant) {
                    if (s[pos] != '0')
                        significant = true;
                    else
                        --firstDigit;
                }
                ++pos;
                ++fraction;
            }
        }
        if (whole + fraction == 0) return refuse();
        long long exponent = 0;
        if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
            ++pos;
            bool expNegative = false;
            if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) expNegative = s[pos++] == '-';
            const std::size_t from = pos;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                // Exponent digits stop accumulating past a million; any such exponent is out of
                // range anyway, and long long stays within bounds.
                if (exponent < 1000000) exponent = exponent * 10 + (s[pos] - '0');
                ++pos;
            }
            if (pos == from) return refuse();
            if (expNegative) exponent = -exponent;
        }
        if (pos != s.size()) return refuse();
        // from_chars takes no "+"; the sign was read above.
        double v = 0;
        const std::string_view text = s.substr(body);
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec == std::errc::result_out_of_range) {
            // Rounded as XML Schema 1.1 says and xmllint does: past the
            // largest double to infinity, below the smallest to zero.
            v = significant && firstDigit + exponent > 0 ? std::numeric_limits<double>::infinity() : 0;
        } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
            return refuse();
        }
        return negative ? -v : v;
    }

    // Only the four lexical forms are accepted, after collapsing.
    static bool Boolean(const std::string& raw, const std::string& path) {
        const std::string_view s = Collapsed(raw);
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
        Refuse(path, "not a boolean: " + Shown(raw));
    }

    void Plain(xmlNode* e, ValueKind kind, const TypeInfo* type, void* field, const std::string& path) {
        // xsi:type is checked first, then that no element is inside the value, then any narrower
        // type's rules; only then is the text parsed by kind. Strings are stored exactly as read,
        // whitespace included.
        const std::string narrower = ValueType(e, kind, type, path);
        TextOnly(e, path);
        // A derived type's range first; the value is then stored as the member's.
        const std::string s = Narrowed(narrower, Content(e), path);
        switch (kind) {
        case ValueKind::String:
            *static_cast<std::string*>(field) = s;
            break;
        case ValueKind::Short:
            Store(field, Integer<std::int16_t>(s, path, "short"));
            break;
        case ValueKind::Int:
            Store(field, Integer<std::int32_t>(s, path, "int"));
            break;
        case ValueKind::Long:
            Store(field, Integer<std::int64_t>(s, path, "long"));
            break;
        case ValueKind::UnsignedByte:
            Store(field, Integer<std::uint8_t>(s, path, "unsignedByte"));
            break;
        case ValueKind::Double:
            Store(field, Double(s, path));
            break;
        case ValueKind::Boolean:
            Store(field, Boolean(s, path));
            break;
        case ValueKind::Enumeration: {
            // Restrictions of xs:string: the value as it stands, whitespace too.
            std::int32_t ordinal = -1;
            // The match is exact in case and whitespace. The loop does not stop at a match, so
            // with duplicate names the last index wins.
            if (type)
                for (std::size_t i = 0; i < type->values.size(); ++i)
                    if (type->values[i] == s) ordinal = static_cast<std::int32_t>(i);
            if (ordinal < 0)
                Refuse(path, "value " + Shown(s) + " is not one of " + std::string(type ? type->name : "?"));
            Store(field, ordinal);
            break;
        }
        case ValueKind::Variant:
            *static_cast<Variant*>(field) = VariantValue(e, s, path);
            break;
        default:
            break;
        }
    }

    // An anyType value: the kind its xsi:type declares, checked against that
    // type's lexical space; untyped content is text.
    static Variant VariantValue(xmlNode* e, const std::string& s, const std::string& path) {
        // With no xsi:type the content is a string. Otherwise the QName is resolved in scope and
        // must name one of the seven XML Schema types handled below; anything else is refused.
        xmlChar* t = xmlGetNsProp(e, X("type"), X(kXsi));
        if (!t) return Variant(s);
        const std::string qname = S(t);
        xmlFree(t);
        const std::string_view q = Collapsed(qname);
        std::string prefix, local(q);
        if (auto colon = q.find(':'); colon != std::string_view::npos) {
            prefix = std::string(q.substr(0, colon));
            local = std::string(q.substr(colon + 1));
        }
        xmlNs* ns = xmlSearchNs(e->doc, e, prefix.empty() ? nullptr : X(prefix));
        if (!ns || S(ns->href) != kXsd)
            Refuse(path, "xsi:type " + Shown(qname) + " is not read into a variant");
        if (local == "string") return Variant(s);
        if (local == "boolean") return Variant(Boolean(s, path));
        if (local == "int") return Variant(static_cast<int>(Integer<std::int32_t>(s, path, "int")));
        if (local == "long") return Variant(Integer<std::int64_t>(s, path, "long"));
        if (local == "double") return Variant(Double(s, path));
        if (local == "decimal") return DecimalVariant(s, path);
        if (local == "dateTime") return DateVariant(s, path);
        Refuse(path, "xsi:type " + Shown(qname) + " is not read into a variant");
    }

    // A currency where the value fits one exactly (four places), else the
    // nearest double.
    static Variant DecimalVariant(const std::string& raw, const std::string& path) {
        // The text is first made canonical. "12.5" has one place, so it becomes the digits "125"
        // padded to "125000", a currency raw value of 125000. More than four places, or too many
        // digits for 64 bits, falls through to a double.
        TXSDecimal d;
        try {
            d.SetDecimalString(Collapsed(raw));
        } catch (const std::invalid_argument&) {
            Refuse(path, "not an xs:decimal: " + Shown(raw));
        }
        const std::string& text = d.DecimalString();
        const auto point = text.find('.');
        const std::size_t places = point == std::string::npos ? 0 : text.size() - point - 1;
        if (places <= 4) {
            std::string digits =
                point == std::string::npos ? text : text.substr(0, point) + text.substr(point + 1);
            digits.append(4 - places, '0');
            std::int64_t raw64 = 0;
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), raw64);
            if (r.ec == std::errc() && r.ptr == digits.data() + digits.size())
                return Variant(Currency::FromRaw(raw64));
        }
        // Past the largest double it is refused, like a date outside its
        // years; below the smallest it reads as zero, as doubles do.
        double v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec == std::errc::result_out_of_range) {
            // An out-of-range text starting with "0." (after any sign) is below 1, an underflow
            // that reads as a signed zero; a larger one is refused.
            const bool whole = text.substr(text[0] == '-' ? 1 : 0, 2) != "0.";
            if (whole) Refuse(path, "a decimal past the range of a double: " + Shown(raw));
            v = text[0] == '-' ? -0.0 : 0.0;
        } else if (r.ec != std::errc()) {
            Refuse(path, "not an xs:decimal: " + Shown(raw));
        }
        return Variant(v);
    }

    // A date variant holds no zone: the clock time as written.
    static Variant DateVariant(const std::string& raw, const std::string& path) {
        // The offset is ignored and only years 1 to 9999 are kept. The fraction is cut to three
        // digits, so ".1256" gives 125 ms. 24:00:00 becomes midnight of the next day.
        TXSDateTime dt;
        try {
            dt.SetXSDateTime(Collapsed(raw));
        } catch (const std::invalid_argument&) {
            Refuse(path, "not an xs:dateTime: " + Shown(raw));
        }
        if (dt.Year() < 1 || dt.Year() > 9999)
            Refuse(path, "date outside the years 1 to 9999: " + Shown(raw));
        std::string ms = dt.FractionDigits().substr(0, 3);
        ms.append(3 - ms.size(), '0');
        const bool endOfDay = dt.Hour() == 24;
        double day = EncodeDate(dt.Year(), dt.Month(), dt.Day()).value + (endOfDay ? 1 : 0);
        const double time =
            endOfDay ? 0 : EncodeTime(dt.Hour(), dt.Minute(), dt.Second(), std::stoi(ms)).value;
        // Day numbers below zero take the time subtracted rather than added, which is why DateText
        // widens the range on both sides.
        return Variant(TDateTime(day >= 0 ? day + time : day - time));
    }
};

} // namespace

std::string WriteXml(const TRemotable& object) {
    // An unregistered class is a logic_error, not a SoapWriteError, since no document can name it.
    // The root is the class's wire name in its namespace.
    Doc doc(xmlNewDoc(X("1.0")));
    Writer w(doc.get());
    auto e = RemClassRegistry().ByType(object.ClassType());
    if (!e) throw std::logic_error("class " + std::string(object.ClassType().name) + " is not registered");
    xmlNode* root = w.Element(nullptr, e->XmlName(), e->uri);
    w.Object(root, object, "/" + e->XmlName());
    return Dump(doc.get());
}

std::unique_ptr<TRemotable> ReadXml(std::string_view xml, const TypeInfo& cls) {
    // Parsing runs with no extra options, so whitespace-only text is kept and then allowed between
    // members by ElementsOnly.
    Doc doc = Parse(xml, 0);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    auto e = RemClassRegistry().ByType(cls);
    if (!e || !cls.create) throw std::logic_error("class " + std::string(cls.name) + " is not registered");
    const std::string path = "/" + S(root->name);
    // The root must carry the class's registered wire name in its namespace, so an element class
    // and its type class are told apart here.
    if (S(root->name) != e->XmlName() || Reader::Uri(root) != e->uri)
        Reader::Refuse(path, "unknown or misplaced element");
    Reader::CheckAttributes(root, path);
    // The xsi:type is resolved before the nil check, so an unknown type is refused even on a nil
    // root.
    const TypeInfo* derived = Reader::Derived(root, cls, path);
    if (Reader::IsNil(root, path)) return nullptr; // a null answer, no object of made-up values
    // The object is owned by the unique_ptr before reading starts, so a refusal frees it along
    // with everything already set into it.
    std::unique_ptr<TRemotable> object((derived ? *derived : cls).create());
    Reader().Object(root, *object, path);
    // The caller holds the root: it outlives a data context it was read in.
    object->LeaveDataContext();
    return object;
}

std::string CanonicalXml(std::string_view xml) {
    // NOBLANKS drops whitespace-only text. Canonical XML 1.0 is produced without comments (the 0
    // argument) over the whole document.
    Doc doc = Parse(xml, XML_PARSE_NOBLANKS);
    xmlChar* out = nullptr;
    const int n = xmlC14NDocDumpMemory(doc.get(), nullptr, XML_C14N_1_0, nullptr, 0, &out);
    // A negative length or a null buffer means failure; the buffer, if any, is freed before the
    // refusal.
    if (n < 0 || !out) {
        xmlFree(out);
        throw SoapReadError("/: the document cannot be canonicalized");
    }
    std::string s(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
    xmlFree(out);
    return s;
}

} // namespace zanto::soap
