// Reads the contract files (XSD and WSDL 1.1 with the project's attributes)
// into the model. Every refusal names the file, the line and the name.
#include "reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace zanto::bindgen {

namespace {

// Namespace URIs that Is, Children and Resolve compare against the href a node's prefix is bound
// to, so a document may use any prefix for them.
constexpr const char* kXs = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kWsdl = "http://schemas.xmlsoap.org/wsdl/";
constexpr const char* kSoap = "http://schemas.xmlsoap.org/wsdl/soap/";

// Owns a parsed document and frees it when the read ends, on every early return too. Nodes must
// not outlive it: the model keeps only copied strings and line numbers.
struct Doc {
    xmlDocPtr doc = nullptr;
    ~Doc() {
        if (doc) xmlFreeDoc(doc);
    }
};

// True only for an element node bound to namespace ns with local name local. A node with no
// namespace never matches, so an unprefixed element in a document without a default namespace is
// not taken for a schema construct.
bool Is(xmlNodePtr n, const char* ns, const char* local) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns) &&
           xmlStrEqual(n->name, BAD_CAST local);
}

// Element children only, in document order; text and comments are skipped. Without local every
// element child is kept whatever its namespace. A null parent yields an empty list, which lets
// callers chain lookups on optional nodes.
std::vector<xmlNodePtr> Children(xmlNodePtr n, const char* ns = nullptr, const char* local = nullptr) {
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (!local || Is(c, ns, local))) out.push_back(c);
    return out;
}

// First matching child or null; later duplicates are ignored here, so callers that must refuse a
// second one count Children instead.
xmlNodePtr Child(xmlNodePtr n, const char* ns, const char* local) {
    auto c = Children(n, ns, local);
    return c.empty() ? nullptr : c.front();
}

// libxml returns a fresh copy that must be released with xmlFree, so the value is copied into a
// std::string first. Without ns only an attribute with no namespace matches, so zb:name never
// answers a lookup for name.
std::optional<std::string> Attr(xmlNodePtr n, const char* name, const char* ns = nullptr) {
    xmlChar* v = ns ? xmlGetNsProp(n, BAD_CAST name, BAD_CAST ns) : xmlGetNoNsProp(n, BAD_CAST name);
    if (!v) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Falls back to def only when the attribute is absent; one written as name="" yields the empty
// string, not def.
std::string AttrOr(xmlNodePtr n, const char* name, const char* ns = nullptr, std::string def = {}) {
    return Attr(n, name, ns).value_or(def);
}

// The local name, without any prefix.
std::string Local(xmlNodePtr n) { return reinterpret_cast<const char*>(n->name); }

// The project's attributes each construct may carry; any other is a typo
// that would drop what it meant to say.
const std::map<std::string, std::set<std::string>>& KnownZb() {
    // Keyed by local name only, so xs:element and an element of any other namespace named element
    // share an entry. A construct missing from the table, such as xs:sequence, accepts no zb:
    // attribute at all.
    static const std::map<std::string, std::set<std::string>> known = {
        {"schema", {"scope", "unit"}},
        {"complexType", {"class", "alias", "kind"}},
        {"simpleType", {"class"}},
        {"element", {"class", "item", "member", "entry", "namespace"}},
        {"any", {"member"}},
        {"definitions", {"scope", "unit"}},
        {"portType", {"guid", "namespace", "encoding", "action", "doc", "extName", "options"}},
        {"operation", {"return", "flags"}},
        {"part", {"class", "entry", "namespace"}},
        {"registration", {}},
        {"type", {}},
    };
    return known;
}

class Reader {
public:
    // Holds the model by reference; every read appends to it and records faults in its errors
    // rather than stopping, so one run can report many of them.
    explicit Reader(Model& m) : m_(m) {}

    // Every zb: attribute in the document is one its construct knows.
    void CheckZb(const std::string& file, xmlNodePtr n) {
        // Walks the siblings from n and recurses into each one's children, so a single call on the
        // root covers the whole document.
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            const auto it = KnownZb().find(Local(n));
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                // Only attributes in the zb namespace are judged here; others are left to the
                // checks of each construct.
                if (!a->ns || !xmlStrEqual(a->ns->href, BAD_CAST kZb)) continue;
                const std::string name = reinterpret_cast<const char*>(a->name);
                // Example: zb:item on a complexType is refused, since that construct knows only
                // class, alias and kind.
                if (it == KnownZb().end() || !it->second.count(name))
                    Fail(file, n,
                         "unknown attribute zb:" + name + " on " + Local(n) + " '" + AttrOr(n, "name") + "'");
            }
            CheckZb(file, n->children);
        }
    }

    // The attributes of an element in a sequence: only those the model holds,
    // with the values it holds.
    void CheckElementAttributes(const std::string& file, xmlNodePtr e) {
        // Names the element in messages by name, or by ref when it has none.
        const std::string name = AttrOr(e, "name", nullptr, AttrOr(e, "ref"));
        for (xmlAttrPtr a = e->properties; a; a = a->next) {
            // Attributes in any namespace are skipped, not only zb: ones.
            if (a->ns) continue; // zb: attributes are checked on their own
            const std::string attr = reinterpret_cast<const char*>(a->name);
            const std::string value = AttrOr(e, attr.c_str());
            // Static, so built once although declared inside the loop. Example: maxOccurs="5" or
            // minOccurs="2" is refused, as only 0 or 1 occurrences and an unbounded list are
            // modelled.
            static const std::map<std::string, std::set<std::string>> kValues = {
                {"minOccurs", {"0", "1"}},
                {"maxOccurs", {"1", "unbounded"}},
                {"nillable", {"true", "false"}},
                {"form", {"qualified", "unqualified"}},
            };
            // name, type and ref pass with any value; ReadElement reads them.
            if (attr == "name" || attr == "type" || attr == "ref") continue;
            const auto it = kValues.find(attr);
            if (it == kValues.end())
                Fail(file, e, "attribute " + attr + " of element '" + name + "' is not modelled");
            else if (!it->second.count(value))
                Fail(file, e, attr + "=\"" + value + "\" of element '" + name + "' is not modelled");
        }
    }

    // A schema declares its members qualified: the runtime writes every
    // member in its namespace unless the member says form="unqualified".
    void CheckSchema(const std::string& file, xmlNodePtr schema) {
        // xs:import neither declares nor needs refusing, so a schema holding only imports is not
        // required to be qualified.
        bool declares = false;
        for (xmlNodePtr c : Children(schema)) {
            if (Is(c, kXs, "import")) continue;
            declares = true;
            // Anything else at the top level, such as xs:group or xs:attribute, is refused rather
            // than silently dropped.
            if (!Is(c, kXs, "complexType") && !Is(c, kXs, "simpleType") && !Is(c, kXs, "element"))
                Fail(file, c, Construct(c) + " '" + AttrOr(c, "name") + "' is not modelled");
        }
        // Applies to schemas inside a WSDL's types too, since ReadWsdl calls this on each.
        if (declares && AttrOr(schema, "elementFormDefault") != "qualified")
            Fail(file, schema,
                 "schema of '" + AttrOr(schema, "targetNamespace") +
                     "' is not elementFormDefault=\"qualified\"");
    }

    static std::string Construct(xmlNodePtr n) {
        // Prints xs: for the XSD namespace whatever prefix the document used, so messages read the
        // same across files.
        return (n->ns && xmlStrEqual(n->ns->href, BAD_CAST kXs) ? "xs:" : "") + Local(n);
    }

    // A type's content: a sequence, or an extension holding one. Null when
    // refused.
    xmlNodePtr Content(const std::string& file, xmlNodePtr ct, const std::string& name,
                       std::optional<QName>* base) {
        // Cases, in order: one sequence; one complexContent holding one extension holding one
        // sequence, only when base is given; otherwise refused.
        auto kids = Children(ct);
        if (kids.size() == 1 && Is(kids[0], kXs, "sequence")) return kids[0];
        // Anonymous types and wrappers pass a null base, so for them complexContent falls through
        // to the loop below and is refused as not modelled.
        if (kids.size() == 1 && Is(kids[0], kXs, "complexContent") && base) {
            auto ext = Children(kids[0]);
            if (ext.size() == 1 && Is(ext[0], kXs, "extension")) {
                auto seq = Children(ext[0]);
                if (seq.size() == 1 && Is(seq[0], kXs, "sequence")) {
                    *base = Resolve(file, ext[0], AttrOr(ext[0], "base"));
                    return seq[0];
                }
                // Example: an extension with no children points at the complexContent, one with
                // two points at the extension.
                Fail(file, ext.empty() ? kids[0] : ext[0],
                     "extension in '" + name + "' does not hold one xs:sequence");
                return nullptr;
            }
        }
        // The first child that is not a sequence is named; when all are sequences (two or more) or
        // there are none, the fault below applies.
        for (xmlNodePtr k : kids)
            if (!Is(k, kXs, "sequence")) {
                Fail(file, k, Construct(k) + " in '" + name + "' is not modelled");
                return nullptr;
            }
        // Points at the second sequence when there are several, or at the type itself when it is
        // empty.
        Fail(file, kids.size() > 1 ? kids[1] : ct, "type '" + name + "' does not hold one xs:sequence");
        return nullptr;
    }

    void Fail(const std::string& file, xmlNodePtr n, const std::string& what) {
        m_.errors.push_back(file + ":" + std::to_string(n ? xmlGetLineNo(n) : 0) + ": " + what);
    }

    // A flags word: decimal digits only, refused like any other fault.
    int Number(const std::string& file, xmlNodePtr n, const char* attr, const std::string& text,
               const std::string& of) {
        int v = 0;
        const char* end = text.data() + text.size();
        // from_chars reads an optional minus sign but no plus or spaces. Example: "12" gives 12;
        // "-1" parses and is refused by v < 0; "1x" stops early and fails r.ptr != end; a value
        // beyond int gives result_out_of_range.
        auto r = std::from_chars(text.data(), end, v);
        if (text.empty() || r.ec != std::errc() || r.ptr != end || v < 0) {
            Fail(file, n, "zb:" + std::string(attr) + " '" + text + "' of '" + of + "' is not a number");
            // The 0 returned on refusal is harmless only because the error is recorded.
            return 0;
        }
        return v;
    }

    Where At(const std::string& file, xmlNodePtr n) {
        return Where{file, n ? static_cast<int>(xmlGetLineNo(n)) : 0};
    }

    // A QName attribute resolved through the namespace declarations in scope.
    std::optional<QName> Resolve(const std::string& file, xmlNodePtr n, const std::string& text) {
        // Example: "xs:string" with xmlns:xs bound to the XSD URI gives {XSD URI, string}. Only
        // the first colon splits, so the rest stays in the local name.
        std::string prefix, local = text;
        if (auto colon = text.find(':'); colon != std::string::npos) {
            prefix = text.substr(0, colon);
            local = text.substr(colon + 1);
        }
        // No prefix looks up the default namespace in scope at n, so "Foo" in a document without
        // one is refused as an undeclared prefix.
        xmlNsPtr ns = xmlSearchNs(n->doc, n, prefix.empty() ? nullptr : BAD_CAST prefix.c_str());
        if (!ns) {
            Fail(file, n, "undeclared prefix in '" + text + "'");
            return std::nullopt;
        }
        return QName{reinterpret_cast<const char*>(ns->href), local};
    }

    Element ReadElement(const std::string& file, xmlNodePtr e) {
        Element el;
        // Attributes are checked before reading, so a refused value is still read and reported
        // once, not dropped.
        el.where = At(file, e);
        CheckElementAttributes(file, e);
        if (auto ref = Attr(e, "ref")) {
            // A failed resolution leaves type empty and, below, xmlName empty; the fault is
            // already recorded.
            if (auto q = Resolve(file, e, *ref)) el.type = *q;
            el.ref = true;
            // A ref takes the referenced element's local name as its XML name.
            el.xmlName = el.type.name;
        } else {
            el.xmlName = AttrOr(e, "name");
            if (auto t = Attr(e, "type")) {
                if (auto q = Resolve(file, e, *t)) el.type = *q;
            } else if (xmlNodePtr ct = Child(e, kXs, "complexType")) {
                // An array without an array type of its own: a sequence of one
                // repeated item.
                xmlNodePtr seq = Content(file, ct, el.xmlName, nullptr);
                // Children of a null node is empty, so computing this before the null check is
                // harmless.
                auto items = Children(seq);
                if (!seq) {
                    // refused above
                } else if (items.size() != 1 || !Is(items[0], kXs, "element") ||
                           AttrOr(items[0], "maxOccurs") != "unbounded" || !Attr(items[0], "type")) {
                    Fail(file, e, "anonymous type of '" + el.xmlName + "' is not an array");
                } else {
                    CheckElementAttributes(file, items[0]);
                    el.anonItemName = AttrOr(items[0], "name");
                    el.anonItemNillable = AttrOr(items[0], "nillable") == "true";
                    // type stays empty here; per the model, an empty type name with anonItem set
                    // marks the anonymous array.
                    if (auto t2 = Attr(items[0], "type")) el.anonItem = Resolve(file, items[0], *t2);
                }
            } else {
                Fail(file, e, "element '" + el.xmlName + "' has no type");
            }
        }
        // These are read whichever branch was taken, so occurrence, nillable and form apply to ref
        // and anonymous elements alike.
        el.name = AttrOr(e, "member", kZb, el.xmlName);
        el.optional = AttrOr(e, "minOccurs") == "0";
        el.nillable = AttrOr(e, "nillable") == "true";
        el.unqualified = AttrOr(e, "form") == "unqualified";
        el.unbounded = AttrOr(e, "maxOccurs") == "unbounded";
        el.itemName = AttrOr(e, "item", kZb);
        el.typeClass = AttrOr(e, "class", kZb);
        if (auto f = Attr(e, "entry", kZb)) {
            // Entry flags and namespace are kept only when zb:entry is present; zb:namespace alone
            // is ignored.
            el.entryFlags = Number(file, e, "entry", *f, el.name);
            el.entryNamespace = AttrOr(e, "namespace", kZb);
        }
        return el;
    }

    // A sequence of elements; the one group it may hold is a dataset's: a
    // nested optional sequence of the schema wildcard (zb:member), then the
    // rows' plain wildcard. Anything else would leave members out unseen.
    std::vector<Element> ReadSequence(const std::string& file, xmlNodePtr seq, const std::string& of) {
        std::vector<Element> out;
        for (xmlNodePtr e : Children(seq)) {
            if (Is(e, kXs, "element")) {
                // Nested sequences are the only group allowed, and only in the dataset shape; any,
                // choice and the rest are refused.
                out.push_back(ReadElement(file, e));
            } else if (Is(e, kXs, "sequence")) {
                if (auto el = ReadDataset(file, e, of)) out.push_back(std::move(*el));
            } else {
                Fail(file, e, Construct(e) + " in '" + of + "' is not modelled");
            }
        }
        return out;
    }

    std::optional<Element> ReadDataset(const std::string& file, xmlNodePtr group, const std::string& of) {
        auto kids = Children(group);
        // Example shape: <xs:sequence minOccurs="0"><xs:any zb:member="schema" namespace=XSD URI
        // processContents="skip"/><xs:any minOccurs="0" maxOccurs="unbounded"
        // processContents="skip"/></xs:sequence>. Any extra attribute or third child refuses it.
        const bool shape =
            AttrOr(group, "minOccurs") == "0" && !Attr(group, "maxOccurs") && kids.size() == 2 &&
            Is(kids[0], kXs, "any") && Attr(kids[0], "member", kZb) && AttrOr(kids[0], "namespace") == kXs &&
            AttrOr(kids[0], "processContents") == "skip" && !Attr(kids[0], "minOccurs") &&
            !Attr(kids[0], "maxOccurs") && Is(kids[1], kXs, "any") && !Attr(kids[1], "member", kZb) &&
            !Attr(kids[1], "namespace") && AttrOr(kids[1], "minOccurs") == "0" &&
            AttrOr(kids[1], "maxOccurs") == "unbounded" && AttrOr(kids[1], "processContents") == "skip";
        if (!shape) {
            Fail(file, group, "xs:sequence in '" + of + "' is not a dataset's schema and rows");
            return std::nullopt;
        }
        // A reference to a global element held as a document (a dataset's
        // schema): a wildcard, so validation skips it.
        Element el;
        el.where = At(file, kids[0]);
        // The zb:member value names both the binding and the XML element; shape guarantees it is
        // present.
        el.name = el.xmlName = *Attr(kids[0], "member", kZb);
        // Typed as the XSD-namespace element of that name, marked as a ref, so it is written like
        // a reference to a global element.
        el.type = {kXs, el.xmlName};
        // optional is left false and the second wildcard yields no member; only the first becomes
        // an element.
        el.ref = true;
        // Required whatever the group says: the group only lets a dataset
        // without its schema validate.
        return el;
    }

    void AddType(ComplexType t, xmlNodePtr n) {
        // One name space for complex types, string types and enumerations across every file read
        // into the model, so the first definition wins and the later one is reported.
        if (m_.complexTypes.count(t.qname) || m_.enums.count(t.qname)) {
            Fail(t.where.file, n, "type '" + t.qname.Text() + "' defined twice");
            return;
        }
        m_.complexTypes.emplace(t.qname, std::move(t));
    }

    void ReadSchema(const std::string& file, const std::string& stem) {
        Doc d;
        // XML_PARSE_NONET stops libxml fetching external resources over the network while parsing.
        d.doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
        if (!d.doc) {
            m_.errors.push_back(file + ":0: not well-formed XML");
            return;
        }
        xmlNodePtr root = xmlDocGetRootElement(d.doc);
        if (!Is(root, kXs, "schema")) {
            Fail(file, root, "not an XML schema");
            return;
        }
        // Both checks run before any type is read, so their faults are reported even if reading
        // later stops early for a construct.
        CheckZb(file, root);
        CheckSchema(file, root);
        // Heap-allocated so the pointer stored in each type stays valid after this function; the
        // model's schemas list holds it.
        auto* s = new Schema{file, stem, AttrOr(root, "targetNamespace"), AttrOr(root, "scope", kZb),
                             AttrOr(root, "unit", kZb)};
        m_.schemas.push_back(s);
        // Recorded but reading goes on, so the schema's other faults are reported in the same run.
        if (s->scope.empty()) Fail(file, root, "schema of '" + s->ns + "' has no scope");
        // Global elements are matched to types only after the loop, so an element may precede the
        // complexType it names.
        std::vector<std::pair<xmlNodePtr, std::string>> elementClasses;
        for (xmlNodePtr n : Children(root)) {
            if (Is(n, kXs, "complexType")) {
                ComplexType t;
                t.schema = s;
                t.where = At(file, n);
                t.qname = {s->ns, AttrOr(n, "name")};
                // zb:class renames the class; absent, the class takes the type's XML name.
                t.className = AttrOr(n, "class", kZb, t.qname.name);
                t.isArray = AttrOr(n, "kind", kZb) == "array";
                // Only kind="array" is modelled; an empty or other value is refused.
                if (auto kind = Attr(n, "kind", kZb); kind && *kind != "array")
                    Fail(file, n, "zb:kind '" + *kind + "' of '" + t.qname.name + "' is not modelled");
                if (xmlNodePtr seq = Content(file, n, t.qname.name, &t.base))
                    t.members = ReadSequence(file, seq, t.qname.name);
                // Example: an array type holding <xs:element name="item" type="xs:int"/> without
                // maxOccurs="unbounded" is refused.
                if (t.isArray && (t.members.size() != 1 || !t.members[0].unbounded))
                    Fail(file, n, "array type '" + t.qname.name + "' does not hold one repeated item");
                if (auto alias = Attr(n, "alias", kZb)) {
                    // Copied before t is moved into the model, and stored even if AddType then
                    // refuses the type as a duplicate. emplace keeps the first entry for a
                    // repeated (type, alias) pair.
                    ComplexType a = t;
                    a.className = *alias;
                    m_.aliases.emplace(std::make_pair(t.qname, *alias), std::move(a));
                }
                AddType(std::move(t), n);
            } else if (Is(n, kXs, "simpleType")) {
                const QName q{s->ns, AttrOr(n, "name")};
                // A restriction of a string or of bytes, by enumeration or none.
                auto kids = Children(n);
                // Exactly one xs:restriction child; xs:list, xs:union or an empty simpleType is
                // refused.
                xmlNodePtr r = kids.size() == 1 && Is(kids[0], kXs, "restriction") ? kids[0] : nullptr;
                if (!r) {
                    Fail(file, kids.empty() ? n : kids[0],
                         (kids.empty() ? std::string("no xs:restriction") : Construct(kids[0])) + " in '" +
                             q.name + "' is not modelled");
                    continue;
                }
                auto base = Resolve(file, r, AttrOr(r, "base"));
                // Only bases from the XSD namespace named string or base64Binary; a restriction of
                // another simpleType is refused.
                if (!base || base->ns != kXs || (base->name != "string" && base->name != "base64Binary")) {
                    Fail(file, r,
                         "restriction of '" + AttrOr(r, "base") + "' in '" + q.name + "' is not modelled");
                    continue;
                }
                bool facets = true;
                for (xmlNodePtr f : Children(r))
                    if (!Is(f, kXs, "enumeration") || base->name != "string") {
                        Fail(file, f, Construct(f) + " in '" + q.name + "' is not modelled");
                        facets = false;
                    }
                if (!facets) continue;
                auto values = Children(r, kXs, "enumeration");
                // No enumeration: a plain text type, held as a ComplexType with no members.
                // Example: restriction of xs:base64Binary gives isText and isBytes both true.
                if (values.empty()) {
                    ComplexType t;
                    t.schema = s;
                    t.where = At(file, n);
                    t.qname = q;
                    t.className = AttrOr(n, "class", kZb, q.name);
                    t.isText = true;
                    t.isBytes = base->name == "base64Binary";
                    AddType(std::move(t), n);
                    continue;
                }
                Enumeration en;
                en.schema = s;
                en.where = At(file, n);
                en.qname = q;
                en.className = AttrOr(n, "class", kZb, q.name);
                std::set<std::string> seen;
                for (xmlNodePtr v : values) {
                    std::string value = AttrOr(v, "value");
                    // A repeated value is reported and still appended, so the list keeps document
                    // order with the repeat.
                    if (!seen.insert(value).second)
                        Fail(file, v, "value '" + value + "' repeated in enumeration '" + q.name + "'");
                    en.values.push_back(value);
                }
                // Same rule as AddType, checked here because enumerations go to their own map.
                if (m_.complexTypes.count(q) || m_.enums.count(q)) {
                    Fail(file, n, "type '" + q.Text() + "' defined twice");
                    continue;
                }
                m_.enums.emplace(q, std::move(en));
            } else if (Is(n, kXs, "element")) {
                for (xmlAttrPtr a = n->properties; a; a = a->next) {
                    const std::string attr = reinterpret_cast<const char*>(a->name);
                    // Only unnamespaced attributes are judged; zb:class passes here and is checked
                    // by CheckZb.
                    if (!a->ns && attr != "name" && attr != "type" && attr != "nillable")
                        Fail(file, n,
                             "attribute " + attr + " of element '" + AttrOr(n, "name") + "' is not modelled");
                }
                if (Child(n, kXs, "complexType") || Child(n, kXs, "simpleType"))
                    Fail(file, n,
                         "anonymous type of global element '" + AttrOr(n, "name") + "' is not modelled");
                // Only elements with zb:class matter; a global element without it adds nothing to
                // the model.
                if (auto cls = Attr(n, "class", kZb)) elementClasses.emplace_back(n, *cls);
            }
        }
        for (auto& [n, cls] : elementClasses) {
            auto type = Resolve(file, n, AttrOr(n, "type"));
            auto it = type ? m_.complexTypes.find(*type) : m_.complexTypes.end();
            // Refused when the type is missing, did not resolve, or is a complex type of another
            // schema; a string type or enumeration never matches since only complexTypes is
            // searched.
            if (it == m_.complexTypes.end() || it->second.schema != s) {
                Fail(file, n, "element class '" + cls + "' is not of a type of this schema");
                continue;
            }
            // A later element with zb:class for the same type overwrites this one without a fault.
            it->second.elementClass = cls;
        }
    }

    void ReadWsdl(const std::string& file, const std::string& stem) {
        Doc d;
        d.doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
        if (!d.doc) {
            m_.errors.push_back(file + ":0: not well-formed XML");
            return;
        }
        xmlNodePtr root = xmlDocGetRootElement(d.doc);
        if (!Is(root, kWsdl, "definitions")) {
            Fail(file, root, "not a WSDL 1.1 document");
            return;
        }
        // Unlike ReadSchema, this also covers any schemas inside wsdl:types, since the walk
        // descends the whole document.
        CheckZb(file, root);
        Unit u;
        u.file = file;
        u.stem = stem;
        u.name = AttrOr(root, "unit", kZb);
        u.scope = AttrOr(root, "scope", kZb);
        // Both are required; the unit is still added so its interfaces are read and their faults
        // reported.
        if (u.name.empty() || u.scope.empty()) Fail(file, root, "definitions without unit or scope");

        // Wrapper elements of document style: their sequences are the
        // parameters and the result.
        std::map<QName, std::vector<Element>> wrappers;
        // A WSDL without wsdl:types yields an empty list here, as Child returns null and Children
        // of null is empty.
        for (xmlNodePtr schema : Children(Child(root, kWsdl, "types"), kXs, "schema")) {
            const std::string tns = AttrOr(schema, "targetNamespace");
            CheckSchema(file, schema);
            for (xmlNodePtr e : Children(schema, kXs, "element")) {
                const std::string name = AttrOr(e, "name");
                xmlNodePtr ct = Child(e, kXs, "complexType");
                auto kids = Children(e);
                // Each wrapper must be an element holding exactly one anonymous complexType and
                // nothing else.
                if (!ct || kids.size() != 1) {
                    Fail(file, e, "wrapper element '" + name + "' is not one anonymous sequence");
                    continue;
                }
                xmlNodePtr seq = Content(file, ct, name, nullptr);
                // Keyed by the inline schema's target namespace and element name, the QName a
                // message part's element attribute resolves to. A refused content still registers
                // an empty wrapper.
                wrappers[{tns, name}] = seq ? ReadSequence(file, seq, name) : std::vector<Element>{};
            }
        }
        const std::string tns = AttrOr(root, "targetNamespace");
        struct Part {
            Element el;
            std::optional<QName> wrapper;
        };
        // Messages are keyed by local name only; the namespace of a message reference is resolved
        // but not compared.
        std::map<std::string, std::vector<Part>> messages;
        for (xmlNodePtr msg : Children(root, kWsdl, "message")) {
            auto& parts = messages[AttrOr(msg, "name")];
            for (xmlNodePtr p : Children(msg, kWsdl, "part")) {
                Part part;
                if (auto el = Attr(p, "element")) {
                    // The wrapper is kept so document style can be detected later; the element is
                    // also read as a typed part for rpc use.
                    part.wrapper = Resolve(file, p, *el);
                    // Outside document style, a part of an element is of the
                    // type of that name.
                    part.el.name = part.el.xmlName = AttrOr(p, "name");
                    if (part.wrapper) part.el.type = *part.wrapper;
                    part.el.typeClass = AttrOr(p, "class", kZb);
                    part.el.where = At(file, p);
                } else {
                    part.el.name = part.el.xmlName = AttrOr(p, "name");
                    part.el.typeClass = AttrOr(p, "class", kZb);
                    if (auto f = Attr(p, "entry", kZb)) {
                        part.el.entryFlags = Number(file, p, "entry", *f, part.el.name);
                        part.el.entryNamespace = AttrOr(p, "namespace", kZb);
                    }
                    // A part without a type keeps an empty type; no fault is recorded.
                    if (auto t = Attr(p, "type"))
                        if (auto q = Resolve(file, p, *t)) part.el.type = *q;
                    part.el.where = At(file, p);
                }
                parts.push_back(std::move(part));
            }
        }
        // Keyed by the local name of the binding's type, so a portType is matched to its binding
        // by name alone.
        std::map<std::string, std::map<std::string, std::string>> actions; // portType → op → action
        for (xmlNodePtr b : Children(root, kWsdl, "binding")) {
            auto type = Resolve(file, b, AttrOr(b, "type"));
            if (!type) continue;
            for (xmlNodePtr op : Children(b, kWsdl, "operation"))
                actions[type->name][AttrOr(op, "name")] = AttrOr(Child(op, kSoap, "operation"), "soapAction");
        }
        // Null for an absent input or output, which is not a fault; a reference to an unknown
        // message is.
        auto messageOf = [&](xmlNodePtr io) -> const std::vector<Part>* {
            if (!io) return nullptr;
            auto q = Resolve(file, io, AttrOr(io, "message"));
            auto it = q ? messages.find(q->name) : messages.end();
            if (it == messages.end()) {
                Fail(file, io, "undefined message '" + AttrOr(io, "message") + "'");
                return nullptr;
            }
            return &it->second;
        };
        for (xmlNodePtr pt : Children(root, kWsdl, "portType")) {
            Interface intf;
            intf.where = At(file, pt);
            intf.name = AttrOr(pt, "name");
            intf.guid = AttrOr(pt, "guid", kZb);
            intf.nameSpace = AttrOr(pt, "namespace", kZb);
            intf.encoding = AttrOr(pt, "encoding", kZb);
            intf.action = AttrOr(pt, "action", kZb);
            // Kept apart from action so an explicitly empty zb:action still registers a default
            // action.
            intf.hasAction = Attr(pt, "action", kZb).has_value();
            intf.doc = AttrOr(pt, "doc", kZb);
            intf.extName = AttrOr(pt, "extName", kZb);
            std::istringstream opts(AttrOr(pt, "options", kZb));
            // Split on whitespace, e.g. "a  b" gives two options.
            for (std::string o; opts >> o;)
                intf.options.push_back(o);
            for (xmlNodePtr opn : Children(pt, kWsdl, "operation")) {
                Operation op;
                op.where = At(file, opn);
                op.name = AttrOr(opn, "name");
                op.returnInfo = Attr(opn, "return", kZb);
                // Absent flags default to "0", so only a present but malformed value is refused;
                // "" is refused as not a number.
                op.methodFlags = Number(file, opn, "flags", AttrOr(opn, "flags", kZb, "0"), op.name);
                const auto* in = messageOf(Child(opn, kWsdl, "input"));
                const auto* out = messageOf(Child(opn, kWsdl, "output"));
                auto wrapped = [&](const std::vector<Part>* parts) -> const std::vector<Element>* {
                    // Document style only when the message has exactly one part, that part names
                    // an element, and that element is a wrapper read above.
                    if (!parts || parts->size() != 1 || !parts->front().wrapper) return nullptr;
                    auto it = wrappers.find(*parts->front().wrapper);
                    return it == wrappers.end() ? nullptr : &it->second;
                };
                if (const auto* w = wrapped(in)) {
                    op.params = *w;
                    // The result is the first element of the output wrapper; an empty output
                    // wrapper or an unwrapped output leaves no result.
                    if (const auto* r = wrapped(out); r && !r->empty()) op.result = r->front();
                } else {
                    // rpc style: parameterOrder gives the order; a part only in
                    // the output is the result, one in both is in and out.
                    std::istringstream order(AttrOr(opn, "parameterOrder"));
                    auto find = [](const std::vector<Part>* parts, const std::string& n) -> const Part* {
                        if (parts)
                            for (const auto& p : *parts)
                                if (p.el.name == n) return &p;
                        return nullptr;
                    };
                    std::set<std::string> named;
                    // Only names listed in parameterOrder become parameters. Example:
                    // parameterOrder="a b", input parts a and b, output parts b and r: a is in, b
                    // is inout, and r becomes the result.
                    for (std::string n; order >> n;) {
                        named.insert(n);
                        const Part* pi = find(in, n);
                        const Part* po = find(out, n);
                        if (!pi && !po) {
                            Fail(file, opn, "parameter '" + n + "' of '" + op.name + "' is in no message");
                            continue;
                        }
                        // A part in both messages is copied from the input, so its type and class
                        // come from there.
                        Element el = (pi ? pi : po)->el;
                        el.direction = pi && po ? "inout" : pi ? "in" : "out";
                        op.params.push_back(el);
                    }
                    if (out)
                        for (const auto& p : *out)
                            if (!named.count(p.el.name)) op.result = p.el;
                }
                // operator[] inserts an empty entry when no binding names this operation, giving
                // an empty soapAction rather than a fault.
                op.soapAction = actions[intf.name][op.name];
                intf.ops.push_back(std::move(op));
            }
            u.interfaces.push_back(std::move(intf));
        }
        // Only the first zb:registration of the root is read; its namespace and name are taken as
        // plain strings, not resolved as QNames.
        if (xmlNodePtr reg = Child(root, kZb, "registration")) {
            for (xmlNodePtr t : Children(reg, kZb, "type")) {
                Registration r;
                r.where = At(file, t);
                r.qname = {AttrOr(t, "namespace"), AttrOr(t, "name")};
                r.className = AttrOr(t, "class");
                r.elementClass = AttrOr(t, "element");
                u.types.push_back(std::move(r));
            }
        }
        m_.units.push_back(std::move(u));
    }

private:
    Model& m_;
};

} // namespace

// Each call builds a fresh Reader over the same model, so types and units from several files
// accumulate and duplicates across files are caught by AddType.
void ReadSchemaFile(Model& m, const std::string& file, const std::string& stem) {
    Reader(m).ReadSchema(file, stem);
}
// Like ReadSchemaFile, the parsed document is freed when the call returns; the unit keeps only
// copied values.
void ReadWsdlFile(Model& m, const std::string& file, const std::string& stem) {
    Reader(m).ReadWsdl(file, stem);
}

} // namespace zanto::bindgen
