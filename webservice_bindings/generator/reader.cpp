// Reads the contract files (XSD and WSDL 1.1 with the project's attributes)
// into the model. Every refusal names the file, the line and the name.
#include "reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <memory>
#include <set>
#include <sstream>

namespace zanto::bindgen {

namespace {

constexpr const char* kXs = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kWsdl = "http://schemas.xmlsoap.org/wsdl/";
constexpr const char* kSoap = "http://schemas.xmlsoap.org/wsdl/soap/";

struct Doc {
    xmlDocPtr doc = nullptr;
    ~Doc() {
        if (doc) xmlFreeDoc(doc);
    }
};

bool Is(xmlNodePtr n, const char* ns, const char* local) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns) &&
           xmlStrEqual(n->name, BAD_CAST local);
}

std::vector<xmlNodePtr> Children(xmlNodePtr n, const char* ns = nullptr, const char* local = nullptr) {
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (!local || Is(c, ns, local))) out.push_back(c);
    return out;
}

xmlNodePtr Child(xmlNodePtr n, const char* ns, const char* local) {
    auto c = Children(n, ns, local);
    return c.empty() ? nullptr : c.front();
}

std::optional<std::string> Attr(xmlNodePtr n, const char* name, const char* ns = nullptr) {
    xmlChar* v = ns ? xmlGetNsProp(n, BAD_CAST name, BAD_CAST ns) : xmlGetNoNsProp(n, BAD_CAST name);
    if (!v) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

std::string AttrOr(xmlNodePtr n, const char* name, const char* ns = nullptr, std::string def = {}) {
    return Attr(n, name, ns).value_or(def);
}

class Reader {
public:
    explicit Reader(Model& m) : m_(m) {}

    void Fail(const std::string& file, xmlNodePtr n, const std::string& what) {
        m_.errors.push_back(file + ":" + std::to_string(n ? xmlGetLineNo(n) : 0) + ": " + what);
    }

    // A flags word: decimal digits only, refused like any other fault.
    int Number(const std::string& file, xmlNodePtr n, const char* attr, const std::string& text,
               const std::string& of) {
        int v = 0;
        const char* end = text.data() + text.size();
        auto r = std::from_chars(text.data(), end, v);
        if (text.empty() || r.ec != std::errc() || r.ptr != end || v < 0) {
            Fail(file, n, "zb:" + std::string(attr) + " '" + text + "' of '" + of + "' is not a number");
            return 0;
        }
        return v;
    }

    Where At(const std::string& file, xmlNodePtr n) {
        return Where{file, n ? static_cast<int>(xmlGetLineNo(n)) : 0};
    }

    // A QName attribute resolved through the namespace declarations in scope.
    std::optional<QName> Resolve(const std::string& file, xmlNodePtr n, const std::string& text) {
        std::string prefix, local = text;
        if (auto colon = text.find(':'); colon != std::string::npos) {
            prefix = text.substr(0, colon);
            local = text.substr(colon + 1);
        }
        xmlNsPtr ns = xmlSearchNs(n->doc, n, prefix.empty() ? nullptr : BAD_CAST prefix.c_str());
        if (!ns) {
            Fail(file, n, "undeclared prefix in '" + text + "'");
            return std::nullopt;
        }
        return QName{reinterpret_cast<const char*>(ns->href), local};
    }

    Element ReadElement(const std::string& file, xmlNodePtr e) {
        Element el;
        el.where = At(file, e);
        if (auto ref = Attr(e, "ref")) {
            if (auto q = Resolve(file, e, *ref)) el.type = *q;
            el.ref = true;
            el.xmlName = el.type.name;
        } else {
            el.xmlName = AttrOr(e, "name");
            if (auto t = Attr(e, "type")) {
                if (auto q = Resolve(file, e, *t)) el.type = *q;
            } else if (xmlNodePtr ct = Child(e, kXs, "complexType")) {
                // An array without an array type of its own: a sequence of one
                // repeated item.
                xmlNodePtr seq = Child(ct, kXs, "sequence");
                auto items = Children(seq, kXs, "element");
                if (items.size() != 1 || AttrOr(items[0], "maxOccurs") != "unbounded") {
                    Fail(file, e, "anonymous type of '" + el.xmlName + "' is not an array");
                } else {
                    el.anonItemName = AttrOr(items[0], "name");
                    el.anonItemNillable = AttrOr(items[0], "nillable") == "true";
                    if (auto t2 = Attr(items[0], "type")) el.anonItem = Resolve(file, items[0], *t2);
                }
            } else {
                Fail(file, e, "element '" + el.xmlName + "' has no type");
            }
        }
        el.name = AttrOr(e, "member", kZb, el.xmlName);
        el.optional = AttrOr(e, "minOccurs") == "0";
        el.nillable = AttrOr(e, "nillable") == "true";
        el.unqualified = AttrOr(e, "form") == "unqualified";
        el.unbounded = AttrOr(e, "maxOccurs") == "unbounded";
        el.itemName = AttrOr(e, "item", kZb);
        el.typeClass = AttrOr(e, "class", kZb);
        if (auto f = Attr(e, "entry", kZb)) {
            el.entryFlags = Number(file, e, "entry", *f, el.name);
            el.entryNamespace = AttrOr(e, "namespace", kZb);
        }
        return el;
    }

    std::vector<Element> ReadSequence(const std::string& file, xmlNodePtr seq) {
        std::vector<Element> out;
        for (xmlNodePtr e : Children(seq)) {
            if (Is(e, kXs, "element")) {
                out.push_back(ReadElement(file, e));
            } else if (Is(e, kXs, "sequence")) {
                // A group inside the sequence (a dataset's schema and the rows
                // after it): its elements are members like the others.
                for (auto& el : ReadSequence(file, e))
                    out.push_back(std::move(el));
            } else if (Is(e, kXs, "any") && Attr(e, "member", kZb)) {
                // A reference to a global element held as a document (a
                // dataset's schema): a wildcard, so validation skips it.
                Element el;
                el.where = At(file, e);
                el.name = el.xmlName = *Attr(e, "member", kZb);
                el.type = {kXs, el.xmlName};
                el.ref = true;
                // Required whatever the wildcard says: the wildcard only lets
                // a dataset without its schema validate.
                out.push_back(std::move(el));
            }
        }
        return out;
    }

    void AddType(ComplexType t, xmlNodePtr n) {
        if (m_.complexTypes.count(t.qname) || m_.enums.count(t.qname)) {
            Fail(t.where.file, n, "type '" + t.qname.Text() + "' defined twice");
            return;
        }
        m_.complexTypes.emplace(t.qname, std::move(t));
    }

    void ReadSchema(const std::string& file, const std::string& stem) {
        Doc d;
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
        auto* s = new Schema{file, stem, AttrOr(root, "targetNamespace"), AttrOr(root, "scope", kZb),
                             AttrOr(root, "unit", kZb)};
        m_.schemas.push_back(s);
        if (s->scope.empty()) Fail(file, root, "schema of '" + s->ns + "' has no scope");
        std::vector<std::pair<xmlNodePtr, std::string>> elementClasses;
        for (xmlNodePtr n : Children(root)) {
            if (Is(n, kXs, "complexType")) {
                ComplexType t;
                t.schema = s;
                t.where = At(file, n);
                t.qname = {s->ns, AttrOr(n, "name")};
                t.className = AttrOr(n, "class", kZb, t.qname.name);
                t.isArray = AttrOr(n, "kind", kZb) == "array";
                xmlNodePtr seq = Child(n, kXs, "sequence");
                if (xmlNodePtr cc = Child(n, kXs, "complexContent")) {
                    xmlNodePtr ext = Child(cc, kXs, "extension");
                    if (ext) {
                        t.base = Resolve(file, ext, AttrOr(ext, "base"));
                        seq = Child(ext, kXs, "sequence");
                    }
                }
                if (seq) t.members = ReadSequence(file, seq);
                if (t.isArray && (t.members.size() != 1 || !t.members[0].unbounded))
                    Fail(file, n, "array type '" + t.qname.name + "' does not hold one repeated item");
                if (auto alias = Attr(n, "alias", kZb)) {
                    ComplexType a = t;
                    a.className = *alias;
                    m_.aliases.emplace(std::make_pair(t.qname, *alias), std::move(a));
                }
                AddType(std::move(t), n);
            } else if (Is(n, kXs, "simpleType")) {
                xmlNodePtr r = Child(n, kXs, "restriction");
                auto values = Children(r, kXs, "enumeration");
                const QName q{s->ns, AttrOr(n, "name")};
                if (values.empty()) {
                    ComplexType t;
                    t.schema = s;
                    t.where = At(file, n);
                    t.qname = q;
                    t.className = AttrOr(n, "class", kZb, q.name);
                    t.isText = true;
                    if (auto b = Resolve(file, r, AttrOr(r, "base")))
                        t.isBytes = b->ns == "http://www.w3.org/2001/XMLSchema" && b->name == "base64Binary";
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
                    if (!seen.insert(value).second)
                        Fail(file, v, "value '" + value + "' repeated in enumeration '" + q.name + "'");
                    en.values.push_back(value);
                }
                if (m_.complexTypes.count(q) || m_.enums.count(q)) {
                    Fail(file, n, "type '" + q.Text() + "' defined twice");
                    continue;
                }
                m_.enums.emplace(q, std::move(en));
            } else if (Is(n, kXs, "element")) {
                if (auto cls = Attr(n, "class", kZb)) elementClasses.emplace_back(n, *cls);
            }
        }
        for (auto& [n, cls] : elementClasses) {
            auto type = Resolve(file, n, AttrOr(n, "type"));
            auto it = type ? m_.complexTypes.find(*type) : m_.complexTypes.end();
            if (it == m_.complexTypes.end() || it->second.schema != s) {
                Fail(file, n, "element class '" + cls + "' is not of a type of this schema");
                continue;
            }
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
        Unit u;
        u.file = file;
        u.stem = stem;
        u.name = AttrOr(root, "unit", kZb);
        u.scope = AttrOr(root, "scope", kZb);
        if (u.name.empty() || u.scope.empty()) Fail(file, root, "definitions without unit or scope");

        // Wrapper elements of document style: their sequences are the
        // parameters and the result.
        std::map<QName, std::vector<Element>> wrappers;
        for (xmlNodePtr schema : Children(Child(root, kWsdl, "types"), kXs, "schema")) {
            const std::string tns = AttrOr(schema, "targetNamespace");
            for (xmlNodePtr e : Children(schema, kXs, "element")) {
                xmlNodePtr seq = Child(Child(e, kXs, "complexType"), kXs, "sequence");
                wrappers[{tns, AttrOr(e, "name")}] = seq ? ReadSequence(file, seq) : std::vector<Element>{};
            }
        }
        const std::string tns = AttrOr(root, "targetNamespace");
        struct Part {
            Element el;
            std::optional<QName> wrapper;
        };
        std::map<std::string, std::vector<Part>> messages;
        for (xmlNodePtr msg : Children(root, kWsdl, "message")) {
            auto& parts = messages[AttrOr(msg, "name")];
            for (xmlNodePtr p : Children(msg, kWsdl, "part")) {
                Part part;
                if (auto el = Attr(p, "element")) {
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
                    if (auto t = Attr(p, "type"))
                        if (auto q = Resolve(file, p, *t)) part.el.type = *q;
                    part.el.where = At(file, p);
                }
                parts.push_back(std::move(part));
            }
        }
        std::map<std::string, std::map<std::string, std::string>> actions; // portType → op → action
        for (xmlNodePtr b : Children(root, kWsdl, "binding")) {
            auto type = Resolve(file, b, AttrOr(b, "type"));
            if (!type) continue;
            for (xmlNodePtr op : Children(b, kWsdl, "operation"))
                actions[type->name][AttrOr(op, "name")] = AttrOr(Child(op, kSoap, "operation"), "soapAction");
        }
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
            intf.hasAction = Attr(pt, "action", kZb).has_value();
            intf.doc = AttrOr(pt, "doc", kZb);
            intf.extName = AttrOr(pt, "extName", kZb);
            std::istringstream opts(AttrOr(pt, "options", kZb));
            for (std::string o; opts >> o;)
                intf.options.push_back(o);
            for (xmlNodePtr opn : Children(pt, kWsdl, "operation")) {
                Operation op;
                op.where = At(file, opn);
                op.name = AttrOr(opn, "name");
                op.returnInfo = Attr(opn, "return", kZb);
                op.methodFlags = Number(file, opn, "flags", AttrOr(opn, "flags", kZb, "0"), op.name);
                const auto* in = messageOf(Child(opn, kWsdl, "input"));
                const auto* out = messageOf(Child(opn, kWsdl, "output"));
                auto wrapped = [&](const std::vector<Part>* parts) -> const std::vector<Element>* {
                    if (!parts || parts->size() != 1 || !parts->front().wrapper) return nullptr;
                    auto it = wrappers.find(*parts->front().wrapper);
                    return it == wrappers.end() ? nullptr : &it->second;
                };
                if (const auto* w = wrapped(in)) {
                    op.params = *w;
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
                    for (std::string n; order >> n;) {
                        named.insert(n);
                        const Part* pi = find(in, n);
                        const Part* po = find(out, n);
                        if (!pi && !po) {
                            Fail(file, opn, "parameter '" + n + "' of '" + op.name + "' is in no message");
                            continue;
                        }
                        Element el = (pi ? pi : po)->el;
                        el.direction = pi && po ? "inout" : pi ? "in" : "out";
                        op.params.push_back(el);
                    }
                    if (out)
                        for (const auto& p : *out)
                            if (!named.count(p.el.name)) op.result = p.el;
                }
                op.soapAction = actions[intf.name][op.name];
                intf.ops.push_back(std::move(op));
            }
            u.interfaces.push_back(std::move(intf));
        }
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

void ReadSchemaFile(Model& m, const std::string& file, const std::string& stem) {
    Reader(m).ReadSchema(file, stem);
}
void ReadWsdlFile(Model& m, const std::string& file, const std::string& stem) {
    Reader(m).ReadWsdl(file, stem);
}

} // namespace zanto::bindgen
