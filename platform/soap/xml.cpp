#include "platform/soap/xml.h"

#include "platform/core/variant.h"
#include "platform/soap/access.h"
#include "platform/soap/registry.h"
#include "platform/soap/xml_document.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace zanto::soap {

namespace {

constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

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

std::string XmlNameOf(const TypeInfo& t) {
    if (auto e = RemClassRegistry().ByType(t)) return e->XmlName();
    return std::string(t.name);
}

// The item element name registered for a member, else the item type's name.
std::string ItemName(const TypeInfo& cls, const MemberInfo& m) {
    if (auto info = RemClassRegistry().MemberInfoOf(cls, m.name)) {
        static constexpr std::string_view kKey = "ArrayItemName=\"";
        if (auto at = info->find(kKey); at != std::string::npos) {
            const auto from = at + kKey.size();
            return info->substr(from, info->find('"', from) - from);
        }
    }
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
    if (m.type && m.type->kind == TypeKind::Array)
        if (auto e = RemClassRegistry().ByType(*m.type)) return e->uri;
    return memberUri;
}

std::string DoubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-INF" : "INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

template <class T> T Load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T> void Store(void* p, T v) { std::memcpy(p, &v, sizeof v); }

// --- writing ------------------------------------------------------------------

class Writer {
public:
    explicit Writer(xmlDoc* doc) : doc_(doc) {}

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

    static std::string DefaultUri(xmlNode* n) {
        xmlNs* ns = xmlSearchNs(n->doc, n, nullptr);
        return ns ? S(ns->href) : "";
    }

    void Nil(xmlNode* n) { xmlSetNsProp(n, Xsi(), X("nil"), X("true")); }
    xmlNs* Xsi() {
        xmlNode* root = xmlDocGetRootElement(doc_);
        if (!xsi_) xsi_ = xmlNewNs(root, X(kXsi), X("i"));
        return xsi_;
    }
    xmlNs* Xsd() {
        xmlNode* root = xmlDocGetRootElement(doc_);
        if (!xsd_) xsd_ = xmlNewNs(root, X(kXsd), X("xs"));
        return xsd_;
    }

    void Text(xmlNode* n, const std::string& text) { xmlNodeAddContent(n, X(text)); }

    void Object(xmlNode* n, const TRemotable& o) {
        auto& self = const_cast<TRemotable&>(o);
        for (const Member& m : MembersOf(o.ClassType())) {
            const MemberInfo& mi = *m.info;
            if (mi.specified && !*mi.specified(self)) continue;
            const bool unqualified = mi.flags != kNoFlags && (mi.flags & mfUnqualified);
            const std::string uri = unqualified ? "" : m.uri;
            void* field = mi.field(self);
            if (mi.kind == ValueKind::Array) {
                ArrayOf(n, o.ClassType(), mi, uri, field);
                continue;
            }
            if (mi.kind == ValueKind::XmlDocument) {
                const auto& d = *static_cast<XmlDocument*>(field);
                if (d && xmlDocGetRootElement(d.get()))
                    xmlAddChild(n, xmlDocCopyNode(xmlDocGetRootElement(d.get()), doc_, 1));
                continue;
            }
            xmlNode* e = Element(n, std::string(mi.xmlName), uri);
            Value(e, mi, mi.kind, mi.type, field);
        }
    }

    void ArrayOf(xmlNode* n, const TypeInfo& cls, const MemberInfo& mi, const std::string& uri, void* field) {
        const std::string item = ItemName(cls, mi);
        const bool unbounded = mi.flags != kNoFlags && (mi.flags & mfUnbounded);
        xmlNode* holder = n;
        std::string itemUri = uri;
        if (!unbounded) {
            holder = Element(n, std::string(mi.xmlName), uri);
            itemUri = ItemUri(mi, uri);
        }
        const ArrayOps& ops = *mi.arrayOps;
        for (std::size_t i = 0; i < ops.size(field); ++i) {
            xmlNode* e = Element(holder, item, itemUri);
            if (ops.itemOps) {
                if (TRemotable* o = ops.itemOps->get(ops.item(field, i))) {
                    ItemObject(e, mi.itemKind, *o);
                } else {
                    Nil(e);
                }
            } else {
                Plain(e, mi.itemKind, mi.itemType, ops.item(field, i));
            }
        }
    }

    void ItemObject(xmlNode* e, ValueKind kind, const TRemotable& o) {
        if (kind == ValueKind::Decimal)
            Text(e, static_cast<const TXSDecimal&>(o).DecimalString());
        else if (kind == ValueKind::DateTime)
            Text(e, static_cast<const TXSDateTime&>(o).NativeToXS());
        else
            Object(e, o);
    }

    void Value(xmlNode* e, const MemberInfo& mi, ValueKind kind, const TypeInfo* type, void* field) {
        switch (kind) {
        case ValueKind::Object:
        case ValueKind::Decimal:
        case ValueKind::DateTime:
            if (TRemotable* o = mi.objectOps->get(field)) {
                ItemObject(e, kind, *o);
            } else if (mi.flags != kNoFlags && (mi.flags & mfNillable)) {
                Nil(e);
            } else if (kind == ValueKind::Decimal) {
                Text(e, "0"); // what the service side holds for a value never given
            } else if (kind == ValueKind::DateTime) {
                Text(e, "0001-01-01T00:00:00");
            }
            return;
        default:
            Plain(e, kind, type, field);
        }
    }

    void Plain(xmlNode* e, ValueKind kind, const TypeInfo* type, const void* field) {
        switch (kind) {
        case ValueKind::String:
            Text(e, *static_cast<const std::string*>(field));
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
            if (type && ordinal >= 0 && static_cast<std::size_t>(ordinal) < type->values.size())
                Text(e, std::string(type->values[ordinal]));
            break;
        }
        case ValueKind::Variant:
            VariantValue(e, *static_cast<const Variant*>(field));
            break;
        default:
            break;
        }
    }

    void VariantValue(xmlNode* e, const Variant& v) {
        auto typed = [&](const char* t, const std::string& text) {
            Xsd();
            xmlSetNsProp(e, Xsi(), X("type"), X(std::string("xs:") + t));
            Text(e, text);
        };
        switch (v.type()) {
        case VarType::Null:
        case VarType::Empty:
            Nil(e);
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
        case VarType::Currency:
            typed("double", DoubleText(v.toDouble()));
            break;
        default:
            typed("string", v.toString());
            break;
        }
    }

private:
    xmlDoc* doc_;
    xmlNs* xsi_ = nullptr;
    xmlNs* xsd_ = nullptr;
};

std::string Dump(xmlDoc* doc) {
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &out, &size, "UTF-8");
    std::string s(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size));
    xmlFree(out);
    return s;
}

// --- reading ------------------------------------------------------------------

class Reader {
public:
    [[noreturn]] static void Refuse(const std::string& path, const std::string& what) {
        throw SoapReadError(path + ": " + what);
    }

    static std::vector<xmlNode*> Children(xmlNode* n) {
        std::vector<xmlNode*> out;
        for (xmlNode* c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) out.push_back(c);
        return out;
    }

    static std::string Uri(xmlNode* n) { return n->ns ? S(n->ns->href) : ""; }

    static bool IsNil(xmlNode* n) {
        xmlChar* v = xmlGetNsProp(n, X("nil"), X(kXsi));
        const bool nil = v && (xmlStrEqual(v, X("true")) || xmlStrEqual(v, X("1")));
        xmlFree(v);
        return nil;
    }

    static std::string Content(xmlNode* n) {
        xmlChar* c = xmlNodeGetContent(n);
        std::string s = S(c);
        xmlFree(c);
        return s;
    }

    void Object(xmlNode* n, TRemotable& o, const std::string& path) {
        const auto kids = Children(n);
        std::size_t at = 0;
        for (const Member& m : MembersOf(o.ClassType())) {
            const MemberInfo& mi = *m.info;
            const bool unqualified = mi.flags != kNoFlags && (mi.flags & mfUnqualified);
            const std::string uri = unqualified ? "" : m.uri;
            const bool unbounded = mi.flags != kNoFlags && (mi.flags & mfUnbounded);
            void* field = mi.field(o);
            if (mi.kind == ValueKind::XmlDocument) {
                if (at < kids.size() && S(kids[at]->name) == mi.xmlName) {
                    xmlDoc* d = xmlNewDoc(X("1.0"));
                    xmlDocSetRootElement(d, xmlDocCopyNode(kids[at], d, 1));
                    *static_cast<XmlDocument*>(field) = AdoptXmlDocument(d);
                    if (mi.specified) *mi.specified(o) = true;
                    ++at;
                }
                continue;
            }
            if (mi.kind == ValueKind::Array && unbounded) {
                const std::string item = ItemName(o.ClassType(), mi);
                bool any = false;
                while (at < kids.size() && S(kids[at]->name) == item && Uri(kids[at]) == uri) {
                    ArrayItem(kids[at], mi, field, path + "/" + item);
                    ++at;
                    any = true;
                }
                if (any && mi.specified) *mi.specified(o) = true;
                continue;
            }
            if (at < kids.size() && S(kids[at]->name) == mi.xmlName && Uri(kids[at]) == uri) {
                xmlNode* e = kids[at++];
                const std::string p = path + "/" + std::string(mi.xmlName);
                if (mi.kind == ValueKind::Array) {
                    const std::string item = ItemName(o.ClassType(), mi);
                    const std::string itemUri = ItemUri(mi, uri);
                    if (!IsNil(e))
                        for (xmlNode* c : Children(e)) {
                            if (S(c->name) != item || Uri(c) != itemUri)
                                Refuse(p + "/" + S(c->name), "unknown or misplaced element");
                            ArrayItem(c, mi, field, p + "/" + item);
                        }
                } else {
                    Value(e, mi, field, p);
                }
                if (mi.specified) *mi.specified(o) = true;
            } else if (!mi.Optional()) {
                Refuse(path + "/" + std::string(mi.xmlName), "missing required element");
            }
        }
        if (at < kids.size()) Refuse(path + "/" + S(kids[at]->name), "unknown or misplaced element");
    }

    void ArrayItem(xmlNode* e, const MemberInfo& mi, void* field, const std::string& path) {
        const ArrayOps& ops = *mi.arrayOps;
        void* slot = ops.append(field);
        if (ops.itemOps) {
            if (IsNil(e)) return;
            TRemotable* o = ops.itemOps->create();
            ops.itemOps->set(slot, o);
            Filled(e, mi.itemKind, *o, path);
        } else {
            Plain(e, mi.itemKind, mi.itemType, slot, path);
        }
    }

    void Filled(xmlNode* e, ValueKind kind, TRemotable& o, const std::string& path) {
        try {
            if (kind == ValueKind::Decimal)
                static_cast<TXSDecimal&>(o).SetDecimalString(Content(e));
            else if (kind == ValueKind::DateTime)
                static_cast<TXSDateTime&>(o).SetXSDateTime(Content(e));
            else
                Object(e, o, path);
        } catch (const std::invalid_argument& x) {
            Refuse(path, x.what());
        }
    }

    void Value(xmlNode* e, const MemberInfo& mi, void* field, const std::string& path) {
        if (mi.objectOps) {
            if (IsNil(e)) return;
            TRemotable* o = mi.objectOps->create();
            mi.objectOps->set(field, o);
            Filled(e, mi.kind, *o, path);
            return;
        }
        Plain(e, mi.kind, mi.type, field, path);
    }

    template <class T> static T Integer(const std::string& s, const std::string& path, const char* kind) {
        T v{};
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
            Refuse(path, "not an " + std::string(kind) + ": \"" + s + "\"");
        return v;
    }

    static double Double(const std::string& s, const std::string& path) {
        if (s == "INF") return std::numeric_limits<double>::infinity();
        if (s == "-INF") return -std::numeric_limits<double>::infinity();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        double v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
            Refuse(path, "not a double: \"" + s + "\"");
        return v;
    }

    void Plain(xmlNode* e, ValueKind kind, const TypeInfo* type, void* field, const std::string& path) {
        const std::string s = Content(e);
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
            if (s == "true" || s == "1")
                Store(field, true);
            else if (s == "false" || s == "0")
                Store(field, false);
            else
                Refuse(path, "not a boolean: \"" + s + "\"");
            break;
        case ValueKind::Enumeration: {
            std::int32_t ordinal = -1;
            if (type)
                for (std::size_t i = 0; i < type->values.size(); ++i)
                    if (type->values[i] == s) ordinal = static_cast<std::int32_t>(i);
            if (ordinal < 0)
                Refuse(path, "value \"" + s + "\" is not one of " + std::string(type ? type->name : "?"));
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

    static Variant VariantValue(xmlNode* e, const std::string& s, const std::string& path) {
        if (IsNil(e)) return Variant();
        xmlChar* t = xmlGetNsProp(e, X("type"), X(kXsi));
        std::string type = S(t);
        xmlFree(t);
        if (auto colon = type.find(':'); colon != std::string::npos) type = type.substr(colon + 1);
        if (type == "int") return Variant(Integer<std::int32_t>(s, path, "int"));
        if (type == "long") return Variant(Integer<std::int64_t>(s, path, "long"));
        if (type == "double") return Variant(Double(s, path));
        if (type == "boolean") return Variant(s == "true" || s == "1");
        return Variant(s);
    }
};

} // namespace

std::string WriteXml(const TRemotable& object) {
    Doc doc(xmlNewDoc(X("1.0")));
    Writer w(doc.get());
    auto e = RemClassRegistry().ByType(object.ClassType());
    if (!e) throw std::logic_error("class " + std::string(object.ClassType().name) + " is not registered");
    xmlNode* root = w.Element(nullptr, e->XmlName(), e->uri);
    w.Object(root, object);
    return Dump(doc.get());
}

std::unique_ptr<TRemotable> ReadXml(std::string_view xml, const TypeInfo& cls) {
    Doc doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOBLANKS));
    if (!doc) throw SoapReadError("/: not well-formed XML");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    auto e = RemClassRegistry().ByType(cls);
    if (!e || !cls.create) throw std::logic_error("class " + std::string(cls.name) + " is not registered");
    const std::string path = "/" + S(root->name);
    if (S(root->name) != e->XmlName() || Reader::Uri(root) != e->uri)
        Reader::Refuse(path, "unknown or misplaced element");
    std::unique_ptr<TRemotable> object(cls.create());
    Reader().Object(root, *object, path);
    return object;
}

std::string CanonicalXml(std::string_view xml) {
    Doc doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOBLANKS));
    if (!doc) throw SoapReadError("/: not well-formed XML");
    xmlChar* out = nullptr;
    const int n = xmlC14NDocDumpMemory(doc.get(), nullptr, XML_C14N_1_0, nullptr, 0, &out);
    std::string s =
        n >= 0 ? std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n)) : "";
    xmlFree(out);
    return s;
}

} // namespace zanto::soap
