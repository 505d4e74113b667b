// zanto-bindgen: checks the contract files and writes the C++ of the
// bindings: per schema a header and a source with its classes, arrays and
// descriptors; enumerations.h/.cpp; forward.h; per unit its interfaces and
// registration table; bindings.h/.cpp with the load and unload in unit order.
//
//   zanto-bindgen --out DIR [--schema FILE STEM]... [--unit FILE STEM]...
//
// Exit status 1, with one line per fault on stderr, when a file is refused.
#include "reader.h"

#include <libxml/parser.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace zanto::bindgen {

namespace {

constexpr const char* kXs = "http://www.w3.org/2001/XMLSchema";

enum class VK {
    String,
    Short,
    Int,
    Long,
    Double,
    Boolean,
    UByte,
    Enum,
    Decimal,
    DateTime,
    Variant,
    Object,
    Array,
    XmlDoc,
    Text
};

struct Kind {
    VK vk = VK::String;
    const ComplexType* ct = nullptr; // Object, Text; Array: the array type (or null)
    const Enumeration* en = nullptr;
    // Arrays: the item.
    VK item = VK::String;
    const ComplexType* itemCt = nullptr;
    const Enumeration* itemEn = nullptr;
    bool itemNillable = false; // an item may stand as xsi:nil
};

const std::set<std::string> kKeywords = {
    "alignas",  "alignof",  "and",      "asm",     "auto",    "bool",      "break",     "case",
    "catch",    "char",     "class",    "concept", "const",   "consteval", "constexpr", "constinit",
    "continue", "decltype", "default",  "delete",  "do",      "double",    "else",      "enum",
    "explicit", "export",   "extern",   "false",   "float",   "for",       "friend",    "goto",
    "if",       "inline",   "int",      "long",    "mutable", "namespace", "new",       "noexcept",
    "not",      "nullptr",  "operator", "or",      "private", "protected", "public",    "register",
    "requires", "return",   "short",    "signed",  "sizeof",  "static",    "struct",    "switch",
    "template", "this",     "throw",    "true",    "try",     "typedef",   "typeid",    "typename",
    "union",    "unsigned", "using",    "virtual", "void",    "volatile",  "while",     "xor",
    "errno",    "assert",   "NULL",     "EOF"};

std::string Ident(const std::string& n) { return kKeywords.count(n) ? n + "_" : n; }

// An enumeration value as a C++ identifier: accented letters lose their
// accent, anything else not allowed becomes "_".
std::string ValueIdent(const std::string& v) {
    static const std::pair<const char*, char> kFold[] = {
        {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"ä", 'a'}, {"é", 'e'}, {"ê", 'e'},
        {"è", 'e'}, {"í", 'i'}, {"ì", 'i'}, {"î", 'i'}, {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'},
        {"ò", 'o'}, {"ö", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ù", 'u'}, {"ç", 'c'}, {"ñ", 'n'},
        {"Á", 'A'}, {"À", 'A'}, {"Â", 'A'}, {"Ã", 'A'}, {"É", 'E'}, {"Ê", 'E'}, {"Í", 'I'},
        {"Ó", 'O'}, {"Ô", 'O'}, {"Õ", 'O'}, {"Ú", 'U'}, {"Ç", 'C'}, {"º", 'o'}, {"ª", 'a'}};
    std::string out;
    for (std::size_t i = 0; i < v.size();) {
        bool folded = false;
        for (const auto& [from, to] : kFold) {
            const std::string_view f(from);
            if (v.compare(i, f.size(), f) == 0) {
                out += to;
                i += f.size();
                folded = true;
                break;
            }
        }
        if (folded) continue;
        const char c = v[i++];
        out +=
            (std::isalnum(static_cast<unsigned char>(c)) || c == '_') && static_cast<unsigned char>(c) < 128
                ? c
                : '_';
    }
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0]))) out.insert(0, "_");
    return Ident(out);
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}
std::string Lit(const std::string& s) { return "\"" + Escape(s) + "\""; }

class Generator {
public:
    Generator(Model& m, std::string out) : m_(m), out_(std::move(out)) {}

    void Fail(const Where& w, const std::string& what) { m_.errors.push_back(w.Text() + ": " + what); }

    std::optional<Kind> Scalar(const QName& q, bool ref) {
        if (q.ns != kXs) return std::nullopt;
        static const std::map<std::string, VK> kBuiltins = {
            {"string", VK::String},     {"short", VK::Short},       {"int", VK::Int},
            {"long", VK::Long},         {"double", VK::Double},     {"boolean", VK::Boolean},
            {"decimal", VK::Decimal},   {"dateTime", VK::DateTime}, {"anyType", VK::Variant},
            {"unsignedByte", VK::UByte}};
        if (ref && q.name == "schema") return Kind{.vk = VK::XmlDoc};
        auto it = kBuiltins.find(q.name);
        if (it == kBuiltins.end()) return std::nullopt;
        return Kind{.vk = it->second};
    }

    // The kind of a named type, not looking into arrays.
    std::optional<Kind> Named(const QName& q, bool ref, const Where& w, const std::string& of,
                              const std::string& typeClass = {}) {
        if (auto s = Scalar(q, ref)) return s;
        if (auto it = m_.enums.find(q); it != m_.enums.end()) return Kind{.vk = VK::Enum, .en = &it->second};
        if (auto it = m_.complexTypes.find(q); it != m_.complexTypes.end()) {
            const ComplexType* found = &it->second;
            if (!typeClass.empty() && typeClass != found->className && typeClass != found->elementClass) {
                auto a = m_.aliases.find({q, typeClass});
                if (a == m_.aliases.end()) {
                    Fail(w, "type '" + q.Text() + "' of '" + of + "' has no class '" + typeClass + "'");
                    return std::nullopt;
                }
                found = &a->second;
            }
            const ComplexType& t = *found;
            if (t.isText) return Kind{.vk = VK::Text, .ct = &t};
            return Kind{.vk = t.isArray ? VK::Array : VK::Object, .ct = &t};
        }
        Fail(w, "undefined type '" + q.Text() + "' of '" + of + "'");
        return std::nullopt;
    }

    std::optional<Kind> Resolve(const Element& e, bool asItemsInParent) {
        std::optional<QName> itemType;
        if (e.anonItem) {
            itemType = e.anonItem;
        } else if (asItemsInParent && e.unbounded) {
            itemType = e.type;
        }
        if (itemType) {
            auto item = Named(*itemType, false, e.where, e.name);
            if (!item) return std::nullopt;
            if (item->vk == VK::Array) {
                Fail(e.where, "array of arrays in '" + e.name + "'");
                return std::nullopt;
            }
            return Kind{.vk = VK::Array,
                        .item = item->vk,
                        .itemCt = item->ct,
                        .itemEn = item->en,
                        .itemNillable = e.anonItem ? e.anonItemNillable : e.nillable};
        }
        auto k = Named(e.type, e.ref, e.where, e.name, e.typeClass);
        if (!k || k->vk != VK::Array) return k;
        const Element& it = k->ct->members.front();
        auto item = Named(it.type, false, it.where, k->ct->qname.name);
        if (!item) return std::nullopt;
        if (item->vk == VK::Array) {
            Fail(e.where, "array of arrays in '" + e.name + "'");
            return std::nullopt;
        }
        k->item = item->vk;
        k->itemCt = item->ct;
        k->itemEn = item->en;
        k->itemNillable = it.nillable;
        return k;
    }

    static std::string Q(const ComplexType& t) {
        return "::zanto::webservice::" + t.schema->scope + "::" + t.className;
    }
    static std::string Q(const Enumeration& e) {
        return "::zanto::webservice::" + e.schema->scope + "::" + e.className;
    }
    static std::string QElem(const ComplexType& t) {
        return "::zanto::webservice::" + t.schema->scope + "::" + t.elementClass;
    }

    static std::string Plain(VK vk, const ComplexType* ct, const Enumeration* en) {
        switch (vk) {
        case VK::String:
        case VK::Text:
            return "std::string";
        case VK::Short:
            return "std::int16_t";
        case VK::Int:
            return "std::int32_t";
        case VK::Long:
            return "std::int64_t";
        case VK::Double:
            return "double";
        case VK::Boolean:
            return "bool";
        case VK::UByte:
            return "std::uint8_t";
        case VK::Enum:
            return Q(*en);
        case VK::Decimal:
            return "std::unique_ptr<::zanto::soap::TXSDecimal>";
        case VK::DateTime:
            return "std::unique_ptr<::zanto::soap::TXSDateTime>";
        case VK::Variant:
            return "::zanto::Variant";
        case VK::Object:
            return "std::unique_ptr<" + Q(*ct) + ">";
        case VK::XmlDoc:
            return "::zanto::soap::XmlDocument";
        case VK::Array:
            return "?";
        }
        return "?";
    }
    // An array's item: a string item that may be nil is held as an optional,
    // so that nil and "" stay apart; objects hold their nil as a null.
    static std::string Item(const Kind& k) {
        const std::string plain = Plain(k.item, k.itemCt, k.itemEn);
        if (k.itemNillable && (k.item == VK::String || k.item == VK::Text))
            return "std::optional<" + plain + ">";
        return plain;
    }
    static std::string Cpp(const Kind& k) {
        if (k.vk == VK::Array) return "std::vector<" + Item(k) + ">";
        return Plain(k.vk, k.ct, k.en);
    }
    static bool Owns(const Kind& k) {
        return k.vk == VK::Object || k.vk == VK::Decimal || k.vk == VK::DateTime ||
               (k.vk == VK::Array &&
                (k.item == VK::Object || k.item == VK::Decimal || k.item == VK::DateTime));
    }
    static const char* VkName(VK vk) {
        switch (vk) {
        case VK::String:
        case VK::Text:
            return "String";
        case VK::Short:
            return "Short";
        case VK::Int:
            return "Int";
        case VK::Long:
            return "Long";
        case VK::Double:
            return "Double";
        case VK::Boolean:
            return "Boolean";
        case VK::UByte:
            return "UnsignedByte";
        case VK::Enum:
            return "Enumeration";
        case VK::Decimal:
            return "Decimal";
        case VK::DateTime:
            return "DateTime";
        case VK::Variant:
            return "Variant";
        case VK::Object:
            return "Object";
        case VK::Array:
            return "Array";
        case VK::XmlDoc:
            return "XmlDocument";
        }
        return "?";
    }
    std::string InfoOf(VK vk, const ComplexType* ct, const Enumeration* en) {
        if (en) return "&" + Q(*en) + "_Type";
        if (!ct) return "nullptr";
        if (ct->isArray || ct->isText) return "&" + Q(*ct) + "_Type";
        return "&" + Q(*ct) + "::kType";
    }

    // --- checks -------------------------------------------------------------

    void Check() {
        std::map<std::string, std::map<std::string, Where>> names; // scope → C++ name → where
        auto claim = [&](const std::string& scope, const std::string& name, const Where& w) {
            auto [it, fresh] = names[scope].emplace(name, w);
            if (!fresh)
                Fail(w,
                     "class name '" + name + "' clashes in scope '" + scope + "' with " + it->second.Text());
        };
        for (auto& [q, t] : m_.complexTypes) {
            claim(t.schema->scope, t.className, t.where);
            if (!t.elementClass.empty()) claim(t.schema->scope, t.elementClass, t.where);
            if (t.base) {
                auto b = m_.complexTypes.find(*t.base);
                if (b == m_.complexTypes.end() || b->second.isArray || b->second.isText)
                    Fail(t.where, "undefined base type '" + t.base->Text() + "' of '" + q.name + "'");
            }
            std::set<std::string> seen;
            for (const auto& e : t.members) {
                if (!seen.insert(e.name).second)
                    Fail(e.where, "member '" + e.name + "' repeated in '" + q.name + "'");
                auto k = Resolve(e, !t.isArray);
                if (k && !e.itemName.empty() && k->vk != VK::Array)
                    Fail(e.where,
                         "item name '" + e.itemName + "' on member '" + e.name + "', which is not an array");
            }
        }
        for (auto& [key, t] : m_.aliases)
            claim(t.schema->scope, t.className, t.where);
        for (auto& [q, e] : m_.enums) {
            claim(e.schema->scope, e.className, e.where);
            std::set<std::string> idents;
            for (const auto& v : e.values)
                if (!idents.insert(ValueIdent(v)).second)
                    Fail(e.where, "value '" + v + "' of '" + q.name + "' has the identifier of another");
        }
        std::set<std::string> units;
        for (auto& u : m_.units) {
            if (!units.insert(u.name).second) Fail(Where{u.file, 1}, "unit '" + u.name + "' defined twice");
            for (auto& intf : u.interfaces) {
                claim(u.scope, intf.name, intf.where);
                for (auto& op : intf.ops) {
                    for (auto& p : op.params)
                        if (!Resolve(p, false))
                            Fail(p.where, "unknown parameter type of '" + op.name + "." + p.name + "'");
                    if (op.result) Resolve(*op.result, false);
                    if (!intf.action.empty() || !op.soapAction.empty()) {
                        std::string expect = intf.action;
                        if (auto at = expect.find("%operationName%"); at != std::string::npos)
                            expect.replace(at, 15, op.name);
                        if (expect != op.soapAction)
                            Fail(op.where, "SOAPAction of '" + op.name + "' is '" + op.soapAction +
                                               "', the pattern gives '" + expect + "'");
                    }
                }
            }
            for (auto& r : u.types)
                if (!m_.complexTypes.count(r.qname) && !m_.enums.count(r.qname))
                    Fail(r.where, "undefined type '" + r.qname.Text() + "' registered by '" + u.name + "'");
        }
    }

    // --- output ---------------------------------------------------------------

    void Write(const std::string& name, const std::string& text) {
        const std::string path = out_ + "/" + name;
        // Unchanged files keep their time, so the build recompiles only what changed.
        std::ifstream old(path, std::ios::binary);
        std::stringstream was;
        was << old.rdbuf();
        if (old && was.str() == text) return;
        old.close();
        std::ofstream f(path, std::ios::binary);
        f << text;
        if (!f) m_.errors.push_back(path + ":0: cannot write");
    }

    std::string Header(const std::string& what) {
        return "// Generated by zanto-bindgen from the contract files: " + what + ". Do not edit.\n";
    }

    std::string NsOpen(const std::string& scope) {
        return "namespace zanto::webservice::" + scope + " {\n\n";
    }
    std::string NsClose(const std::string& scope) {
        return "} // namespace zanto::webservice::" + scope + "\n";
    }

    void EmitForward() {
        std::ostringstream h;
        h << Header("every class, array and enumeration declared") << "#pragma once\n\n"
          << "#include \"platform/soap/type_info.h\"\n\n#include <cstdint>\n\n";
        std::map<std::string, std::vector<const ComplexType*>> byScope;
        for (auto& [q, t] : m_.complexTypes)
            byScope[t.schema->scope].push_back(&t);
        for (auto& [key, t] : m_.aliases)
            byScope[t.schema->scope].push_back(&t);
        for (auto& [scope, types] : byScope) {
            h << NsOpen(scope);
            for (const auto* t : types) {
                if (t->isArray || t->isText) {
                    h << "extern const ::zanto::soap::TypeInfo " << t->className << "_Type;\n";
                } else {
                    h << "class " << t->className << ";\n";
                    if (!t->elementClass.empty()) h << "class " << t->elementClass << ";\n";
                }
            }
            h << "\n" << NsClose(scope) << "\n";
        }
        Write("forward.h", h.str());
    }

    void EmitEnumerations() {
        std::ostringstream h, c;
        h << Header("the enumerations")
          << "#pragma once\n\n#include \"platform/soap/type_info.h\"\n\n#include <cstdint>\n\n";
        c << Header("the enumerations' names") << "#include \"enumerations.h\"\n\n";
        std::map<std::string, std::vector<const Enumeration*>> byScope;
        for (auto& [q, e] : m_.enums)
            byScope[e.schema->scope].push_back(&e);
        for (auto& [scope, enums] : byScope) {
            h << NsOpen(scope);
            c << NsOpen(scope);
            for (const auto* e : enums) {
                h << "enum class " << e->className << " : std::int32_t {";
                for (std::size_t i = 0; i < e->values.size(); ++i)
                    h << (i ? ", " : " ") << ValueIdent(e->values[i]);
                h << " };\nextern const ::zanto::soap::TypeInfo " << e->className << "_Type;\n";
                c << "namespace {\nconstexpr std::string_view k" << e->className << "Names[] = {";
                for (std::size_t i = 0; i < e->values.size(); ++i)
                    c << (i ? ", " : "") << Lit(e->values[i]);
                c << "};\n}\nconst ::zanto::soap::TypeInfo " << e->className
                  << "_Type{.kind = ::zanto::soap::TypeKind::Enumeration, .name = " << Lit(e->className)
                  << ", .unitName = " << Lit(e->schema->unit) << ", .values = k" << e->className
                  << "Names};\n";
            }
            h << "\n" << NsClose(scope) << "\n";
            c << "\n" << NsClose(scope) << "\n";
        }
        Write("enumerations.h", h.str());
        Write("enumerations.cpp", c.str());
    }

    void EmitSchema(const Schema& s) {
        std::vector<const ComplexType*> types;
        for (auto& [q, t] : m_.complexTypes)
            if (t.schema == &s) types.push_back(&t);
        for (auto& [key, t] : m_.aliases)
            if (t.schema == &s) types.push_back(&t);
        // Bases first, so a class derives from a complete one.
        std::stable_sort(types.begin(), types.end(), [&](const ComplexType* a, const ComplexType* b) {
            auto depth = [&](const ComplexType* t) {
                int d = 0;
                for (; t && t->base; ++d) {
                    auto it = m_.complexTypes.find(*t->base);
                    t = it == m_.complexTypes.end() || it->second.schema != &s ? nullptr : &it->second;
                }
                return d;
            };
            return depth(a) < depth(b);
        });
        std::set<std::string> headerIncludes, sourceIncludes;
        std::ostringstream h, c;
        h << NsOpen(s.scope);
        c << NsOpen(s.scope);
        for (const auto* t : types) {
            if (t->isText) {
                h << (t->isBytes ? "// Bytes, carried as base64.\n" : "// Travels as text.\n") << "using "
                  << t->className << " = std::string;\n\n";
                c << "const ::zanto::soap::TypeInfo " << t->className
                  << "_Type{.kind = ::zanto::soap::TypeKind::" << (t->isBytes ? "Array" : "Scalar")
                  << ", .name = " << Lit(t->className) << ", .unitName = " << Lit(s.unit)
                  << (t->isBytes ? ", .itemKind = ::zanto::soap::ValueKind::UnsignedByte" : "") << "};\n\n";
                continue;
            }
            if (t->isArray) {
                auto k = Resolve(t->members.front(), true);
                if (!k) continue;
                h << "using " << t->className << " = " << Cpp(*k) << ";\n\n";
                c << "const ::zanto::soap::TypeInfo " << t->className
                  << "_Type{.kind = ::zanto::soap::TypeKind::Array, .name = " << Lit(t->className)
                  << ", .unitName = " << Lit(s.unit)
                  << ", .itemKind = ::zanto::soap::ValueKind::" << VkName(k->item)
                  << ", .itemType = " << InfoOf(k->item, k->itemCt, k->itemEn) << "};\n\n";
                if (k->itemCt && k->item == VK::Object) sourceIncludes.insert(k->itemCt->schema->stem);
                continue;
            }
            EmitClass(*t, h, c, headerIncludes, sourceIncludes);
        }
        h << NsClose(s.scope);
        c << NsClose(s.scope);
        std::ostringstream hh;
        hh << Header("the types of " + s.ns)
           << "#pragma once\n\n#include \"enumerations.h\"\n#include \"forward.h\"\n";
        for (const auto& inc : headerIncludes)
            if (inc != s.stem) hh << "#include \"" << inc << ".h\"\n";
        hh << "#include \"platform/core/variant.h\"\n#include \"platform/soap/remotable.h\"\n"
           << "#include \"platform/soap/xml_document.h\"\n\n#include <cstdint>\n#include <memory>\n#include "
              "<optional>\n#include "
              "<string>\n"
           << "#include <vector>\n\n"
           << h.str();
        std::ostringstream cc;
        cc << Header("the types of " + s.ns) << "#include \"" << s.stem << ".h\"\n"
           << "#include \"platform/soap/access.h\"\n";
        for (const auto& inc : sourceIncludes)
            if (inc != s.stem) cc << "#include \"" << inc << ".h\"\n";
        cc << "\n" << c.str();
        Write(s.stem + ".h", hh.str());
        Write(s.stem + ".cpp", cc.str());
    }

    void EmitClass(const ComplexType& t, std::ostringstream& h, std::ostringstream& c,
                   std::set<std::string>& hinc, std::set<std::string>& cinc) {
        const ComplexType* base = nullptr;
        if (t.base) {
            base = &m_.complexTypes.at(*t.base);
            hinc.insert(base->schema->stem);
        }
        const std::string& n = t.className;
        std::vector<std::pair<const Element*, Kind>> members;
        for (const auto& e : t.members)
            if (auto k = Resolve(e, true)) {
                members.emplace_back(&e, *k);
                if (k->ct && !k->ct->isArray) cinc.insert(k->ct->schema->stem);
                if (k->itemCt) cinc.insert(k->itemCt->schema->stem);
            }
        const bool owns = std::any_of(members.begin(), members.end(), [](auto& m) { return Owns(m.second); });
        h << "class " << n << " : public " << (base ? Q(*base) : "::zanto::soap::TRemotable")
          << " {\npublic:\n";
        if (owns) {
            // Out of line: the owned classes may be incomplete here.
            h << "    " << n << "();\n    ~" << n << "() override;\n";
            c << n << "::" << n << "() = default;\n";
        } else {
            h << "    " << n << "() = default;\n";
            h << "    ~" << n << "() override = default;\n";
        }
        h << "    static const ::zanto::soap::TypeInfo kType;\n"
          << "    const ::zanto::soap::TypeInfo& ClassType() const override { return kType; }\n";
        if (!members.empty())
            h << "    static const ::zanto::soap::MemberInfo kMembers[" << members.size() << "];\n";
        for (auto& [e, k] : members) {
            const std::string id = Ident(e->name), f = "F" + e->name, type = Cpp(k);
            const bool opt = e->optional;
            const std::string flag = opt ? " F" + e->name + "_Specified = true;" : "";
            switch (k.vk) {
            case VK::Object:
                h << "    " << Q(*k.ct) << "* " << id << "() const { return " << f << ".get(); }\n"
                  << "    void Set" << e->name << "(" << type << " v);\n";
                c << "void " << n << "::Set" << e->name << "(" << type << " v) {\n    " << f
                  << " = std::move(v);\n    ::zanto::soap::TakeOut(" << f << ".get());" << flag << "\n}\n";
                break;
            case VK::Decimal:
            case VK::DateTime:
                h << "    " << type.substr(16, type.size() - 17) << "* " << id << "() const { return " << f
                  << ".get(); }\n"
                  << "    void Set" << e->name << "(" << type << " v) { " << f
                  << " = std::move(v); ::zanto::soap::TakeOut(" << f << ".get());" << flag << " }\n";
                break;
            case VK::Array:
                h << "    const " << type << "& " << id << "() const { return " << f << "; }\n";
                if (Owns(k)) {
                    h << "    void Set" << e->name << "(" << type << " v);\n";
                    c << "void " << n << "::Set" << e->name << "(" << type
                      << " v) {\n    ::zanto::soap::FreeItems(" << f << ");\n    " << f << " = std::move(v);"
                      << "\n    ::zanto::soap::TakeOutItems(" << f << ");" << flag << "\n}\n";
                } else {
                    h << "    void Set" << e->name << "(" << type << " v) { " << f << " = std::move(v);"
                      << flag << " }\n";
                }
                break;
            case VK::String:
            case VK::Text:
            case VK::Variant:
            case VK::XmlDoc:
                h << "    const " << type << "& " << id << "() const { return " << f << "; }\n"
                  << "    void Set" << e->name << "(" << type << " v) { " << f << " = std::move(v);" << flag
                  << " }\n";
                break;
            default:
                h << "    " << type << " " << id << "() const { return " << f << "; }\n"
                  << "    void Set" << e->name << "(" << type << " v) { " << f << " = v;" << flag << " }\n";
            }
            if (opt) h << "    bool " << e->name << "_Specified() const { return " << f << "_Specified; }\n";
        }
        h << "\nprivate:\n";
        for (auto& [e, k] : members) {
            const std::string type = Cpp(k);
            h << "    " << type << " F" << e->name;
            if (k.vk == VK::Short || k.vk == VK::Int || k.vk == VK::Long || k.vk == VK::Double ||
                k.vk == VK::UByte)
                h << " = 0";
            if (k.vk == VK::Boolean) h << " = false";
            if (k.vk == VK::Enum) h << "{}";
            h << ";\n";
            if (e->optional) h << "    bool F" << e->name << "_Specified = false;\n";
        }
        h << "};\n\n";
        if (!t.elementClass.empty())
            h << "// The global element of the same name.\nclass " << t.elementClass << " : public " << n
              << " {\npublic:\n"
              << "    static const ::zanto::soap::TypeInfo kType;\n"
              << "    const ::zanto::soap::TypeInfo& ClassType() const override { return kType; }\n};\n\n";

        // Destruction: object arrays item by item, then objects, in declaration order.
        if (owns) {
            c << n << "::~" << n << "() {\n";
            for (auto& [e, k] : members)
                if (k.vk == VK::Array && Owns(k)) c << "    ::zanto::soap::FreeItems(F" << e->name << ");\n";
            for (auto& [e, k] : members)
                if (k.vk != VK::Array && Owns(k)) c << "    F" << e->name << ".reset();\n";
            c << "}\n";
        }
        // Descriptors.
        if (!members.empty()) {
            // In class scope, so the accessors reach the private fields.
            c << "const ::zanto::soap::MemberInfo " << n << "::kMembers[] = {\n";
            for (auto& [e, k] : members) {
                const int flags = e->Flags();
                const std::string self = "[](::zanto::soap::TRemotable& o) -> ";
                c << "    {.name = " << Lit(e->name) << ", .xmlName = " << Lit(e->xmlName)
                  << ", .kind = ::zanto::soap::ValueKind::" << VkName(k.vk)
                  << ", .flags = " << (flags ? std::to_string(flags) : "::zanto::soap::kNoFlags")
                  << ", .type = " << InfoOf(k.vk, k.ct, k.en);
                if (k.vk == VK::Array) {
                    c << ", .itemKind = ::zanto::soap::ValueKind::" << VkName(k.item)
                      << ", .itemType = " << InfoOf(k.item, k.itemCt, k.itemEn);
                    if (k.itemNillable) c << ", .itemNillable = true";
                }
                c << ",\n     .field = " << self << "void* { return &static_cast<" << n << "&>(o).F"
                  << e->name << "; }";
                if (e->optional)
                    c << ",\n     .specified = " << self << "bool* { return &static_cast<" << n << "&>(o).F"
                      << e->name << "_Specified; }";
                if (k.vk == VK::Object || k.vk == VK::Decimal || k.vk == VK::DateTime) {
                    const std::string type = Cpp(k);
                    c << ",\n     .objectOps = &::zanto::soap::kObjectOps<"
                      << type.substr(16, type.size() - 17) << ">";
                }
                if (k.vk == VK::Array)
                    c << ",\n     .arrayOps = &::zanto::soap::kArrayOps<" << Item(k) << ">";
                c << "},\n";
            }
            c << "};\n";
        }
        auto info = [&](const std::string& cls, const std::string& parent, const std::string& membersTable) {
            c << "const ::zanto::soap::TypeInfo " << cls
              << "::kType{.kind = ::zanto::soap::TypeKind::Class, .name = " << Lit(cls)
              << ", .unitName = " << Lit(t.schema->unit) << ", .parent = " << parent
              << ", .create = []() -> ::zanto::soap::TRemotable* { return new " << cls << "; }";
            if (!membersTable.empty()) c << ", .members = " << membersTable;
            c << "};\n";
        };
        info(n, base ? "&" + Q(*base) + "::kType" : "nullptr", members.empty() ? "" : n + "::kMembers");
        if (!t.elementClass.empty()) info(t.elementClass, "&" + n + "::kType", "");
        c << "\n";
    }

    // A parameter's C++ type; out and in-out parameters by reference.
    std::string ParamType(const Element& p) {
        auto k = Resolve(p, false);
        if (!k) return "?";
        std::string t;
        switch (k->vk) {
        case VK::Object:
            t = Q(*k->ct) + "*";
            break;
        case VK::Decimal:
            t = "::zanto::soap::TXSDecimal*";
            break;
        case VK::DateTime:
            t = "::zanto::soap::TXSDateTime*";
            break;
        case VK::String:
        case VK::Text:
        case VK::Variant:
        case VK::Array:
        case VK::XmlDoc:
            t = "const " + Cpp(*k) + "&";
            break;
        default:
            t = Cpp(*k);
        }
        if (p.direction != "in") {
            if (t.rfind("const ", 0) == 0) t = t.substr(6);
            if (t.back() != '&') t += "&";
        }
        return t;
    }

    void EmitUnit(const Unit& u) {
        std::ostringstream h, c;
        std::set<std::string> incs;
        h << Header("the unit " + u.name)
          << "#pragma once\n\n#include \"enumerations.h\"\n#include \"forward.h\"\n"
          << "#include \"platform/core/variant.h\"\n#include \"platform/soap/remotable.h\"\n"
          << "#include \"platform/soap/xml_document.h\"\n\n#include <cstdint>\n#include <memory>\n#include "
             "<optional>\n#include "
             "<string>\n"
          << "#include <vector>\n\n"
          << NsOpen(u.scope);
        std::ostringstream steps;
        for (const auto& intf : u.interfaces) {
            h << "class " << intf.name << " : public ::zanto::soap::IInvokable {\npublic:\n"
              << "    static const ::zanto::soap::TypeInfo kType;\n";
            for (const auto& op : intf.ops) {
                std::string ret = "void";
                if (op.result) {
                    auto k = Resolve(*op.result, false);
                    if (k) ret = Cpp(*k);
                }
                h << "    virtual " << ret << " " << Ident(op.name) << "(";
                for (std::size_t i = 0; i < op.params.size(); ++i)
                    h << (i ? ", " : "") << ParamType(op.params[i]) << " " << Ident(op.params[i].name);
                h << ") = 0;\n";
            }
            h << "};\n\n";
            c << "const ::zanto::soap::TypeInfo " << intf.name
              << "::kType{.kind = ::zanto::soap::TypeKind::Interface, .name = " << Lit(intf.name)
              << ", .unitName = " << Lit(u.name) << ", .guid = " << Lit(intf.guid) << "};\n";
            const std::string ti = "&" + intf.name + "::kType";
            steps << "    {.op = RegOp::Interface, .info = " << ti << ", .a = " << Lit(intf.nameSpace)
                  << ", .b = " << Lit(intf.encoding) << ", .c = " << Lit(intf.doc)
                  << ", .d = " << Lit(intf.extName) << "},\n";
            if (intf.hasAction)
                steps << "    {.op = RegOp::DefaultSOAPAction, .info = " << ti
                      << ", .a = " << Lit(intf.action) << "},\n";
            for (const auto& o : intf.options)
                steps << "    {.op = RegOp::InvokeOptions, .info = " << ti
                      << ", .option = InvokeOption::" << o << "},\n";
            for (const auto& op : intf.ops) {
                if (op.returnInfo)
                    steps << "    {.op = RegOp::MethodInfo, .info = " << ti << ", .a = " << Lit(op.name)
                          << ", .c = " << Lit(*op.returnInfo) << ", .flags = " << op.methodFlags << "},\n";
                auto param = [&](const Element& p) {
                    if (p.entryFlags)
                        steps << "    {.op = RegOp::ParamInfo, .info = " << ti << ", .a = " << Lit(op.name)
                              << ", .b = " << Lit(p.name) << ", .d = " << Lit(p.entryNamespace)
                              << ", .flags = " << *p.entryFlags << "},\n";
                };
                for (const auto& p : op.params)
                    param(p);
                if (op.result) param(*op.result);
            }
        }
        for (const auto& r : u.types) {
            if (auto it = m_.enums.find(r.qname); it != m_.enums.end()) {
                const Enumeration& e = it->second;
                const std::string name = r.className.empty() ? e.className : r.className;
                steps << "    {.op = RegOp::XSInfo, .info = &" << Q(e) << "_Type, .a = " << Lit(e.qname.ns)
                      << ", .b = " << Lit(name) << ", .c = " << Lit(name == e.qname.name ? "" : e.qname.name)
                      << "},\n";
                continue;
            }
            auto it = m_.complexTypes.find(r.qname);
            if (it == m_.complexTypes.end()) continue;
            auto alias = m_.aliases.find({r.qname, r.className});
            const ComplexType& t = alias != m_.aliases.end() ? alias->second : it->second;
            incs.insert(t.schema->stem);
            const std::string name = r.className.empty() ? t.className : r.className;
            const std::string ext = name == t.qname.name ? "" : t.qname.name;
            if (t.isArray || t.isText) {
                steps << "    {.op = RegOp::XSInfo, .info = &" << Q(t) << "_Type, .a = " << Lit(t.qname.ns)
                      << ", .b = " << Lit(name) << ", .c = " << Lit(ext) << "},\n";
                continue;
            }
            steps << "    {.op = RegOp::XSClass, .info = &" << Q(t) << "::kType, .a = " << Lit(t.qname.ns)
                  << ", .b = " << Lit(name) << ", .c = " << Lit(ext) << "},\n";
            for (const auto& m : t.members)
                if (!m.itemName.empty())
                    steps << "    {.op = RegOp::ExternalPropName, .info = &" << Q(t)
                          << "::kType, .a = " << Lit(m.name)
                          << ", .b = " << Lit("[ArrayItemName=\"" + m.itemName + "\"]") << "},\n";
            if (!t.elementClass.empty()) {
                const std::string el = r.elementClass.empty() ? t.elementClass : r.elementClass;
                steps << "    {.op = RegOp::XSClass, .info = &" << QElem(t)
                      << "::kType, .a = " << Lit(t.qname.ns) << ", .b = " << Lit(el)
                      << ", .c = " << Lit(el == t.qname.name ? "" : t.qname.name) << "},\n";
            }
        }
        h << "// Registers the unit's interfaces and types once per load; the\n"
          << "// finalization only resets the guard.\nvoid Initialization();\nvoid Finalization();\n\n"
          << NsClose(u.scope);
        std::ostringstream cc;
        cc << Header("the unit " + u.name) << "#include \"" << u.stem << ".h\"\n";
        for (const auto& inc : incs)
            cc << "#include \"" << inc << ".h\"\n";
        cc << "#include \"platform/soap/registration.h\"\n\n"
           << NsOpen(u.scope) << c.str() << "\nnamespace {\n\nusing ::zanto::soap::InvokeOption;\n"
           << "using ::zanto::soap::RegOp;\n\nint g_initCount = 0;\n\n";
        const std::string s = steps.str();
        if (s.empty()) {
            cc << "} // namespace\n\nvoid Initialization() { ++g_initCount; }\n";
        } else {
            cc << "const ::zanto::soap::RegStep kSteps[] = {\n"
               << s << "};\n\n} // namespace\n\n"
               << "void Initialization() {\n    if (g_initCount++ > 0) return;\n"
               << "    ::zanto::soap::RunRegistration(kSteps);\n}\n";
        }
        cc << "\nvoid Finalization() { g_initCount = 0; }\n\n" << NsClose(u.scope);
        Write(u.stem + ".h", h.str());
        Write(u.stem + ".cpp", cc.str());
    }

    void EmitBindings() {
        std::ostringstream h, c;
        h << Header("the load and unload of every unit")
          << "#pragma once\n\nnamespace zanto::webservice {\n\n"
          << "// Every unit's initialization, in the fixed unit order.\nvoid InitializeBindings();\n"
          << "// Every unit's finalization, in the reverse order.\nvoid FinalizeBindings();\n\n"
          << "} // namespace zanto::webservice\n";
        c << Header("the load and unload of every unit") << "#include \"bindings.h\"\n";
        for (const auto& u : m_.units)
            c << "#include \"" << u.stem << ".h\"\n";
        c << "\nnamespace zanto::webservice {\n\nvoid InitializeBindings() {\n";
        for (const auto& u : m_.units)
            c << "    " << u.scope << "::Initialization();\n";
        c << "}\n\nvoid FinalizeBindings() {\n";
        for (auto it = m_.units.rbegin(); it != m_.units.rend(); ++it)
            c << "    " << it->scope << "::Finalization();\n";
        c << "}\n\n} // namespace zanto::webservice\n";
        Write("bindings.h", h.str());
        Write("bindings.cpp", c.str());
    }

    void Run() {
        Check();
        if (!m_.errors.empty()) return;
        EmitForward();
        EmitEnumerations();
        for (const auto* s : m_.schemas)
            EmitSchema(*s);
        for (const auto& u : m_.units)
            EmitUnit(u);
        EmitBindings();
    }

private:
    Model& m_;
    std::string out_;
};

} // namespace

} // namespace zanto::bindgen

int main(int argc, char** argv) {
    using namespace zanto::bindgen;
    Model m;
    std::string out;
    xmlInitParser();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if ((a == "--schema" || a == "--unit") && i + 2 < argc) {
            const std::string file = argv[i + 1], stem = argv[i + 2];
            i += 2;
            if (a == "--schema") {
                ReadSchemaFile(m, file, stem);
            } else {
                ReadWsdlFile(m, file, stem);
            }
        } else {
            std::cerr << "usage: zanto-bindgen --out DIR [--schema FILE STEM]... [--unit FILE STEM]...\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "zanto-bindgen: no --out\n";
        return 2;
    }
    if (m.errors.empty()) Generator(m, out).Run();
    for (auto* s : m.schemas)
        delete s;
    xmlCleanupParser();
    for (const auto& e : m.errors)
        std::cerr << e << '\n';
    return m.errors.empty() ? 0 : 1;
}
