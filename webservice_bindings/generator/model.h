// What the generator reads from the contract files: types by namespace and
// XML name, the units with their interfaces and registration lists.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zanto::bindgen {

struct QName {
    std::string ns, name;
    bool operator<(const QName& o) const { return ns != o.ns ? ns < o.ns : name < o.name; }
    bool operator==(const QName& o) const = default;
    std::string Text() const { return "{" + ns + "}" + name; }
};

struct Where {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

// One element of a sequence: a member, an array's item or a parameter.
struct Element {
    std::string name;    // the binding's name
    std::string xmlName; // the element's name
    QName type;          // empty name: anonymous array (anonItem)
    std::optional<QName> anonItem;
    std::string anonItemName;
    bool anonItemNillable = false;
    bool optional = false, nillable = false, unqualified = false, unbounded = false, ref = false;
    std::string itemName;  // registered item name, empty when none
    std::string typeClass; // of a type bound twice, the class that holds it
    // Parameters: the registry entry, when there is one.
    std::optional<int> entryFlags;
    std::string entryNamespace;
    std::string direction = "in"; // in, inout, out
    Where where;

    int Flags() const {
        return (optional ? 1 : 0) | (unbounded ? 2 : 0) | (nillable ? 4 : 0) | (unqualified ? 8 : 0) |
               (ref ? 128 : 0);
    }
};

struct Schema; // one contract file's namespace

struct ComplexType {
    QName qname;
    std::string className;    // the type class
    std::string elementClass; // empty: no element class
    std::optional<QName> base;
    bool isArray = false;
    bool isText = false;          // a string type: the value travels as text
    bool isBytes = false;         // of those, a byte array carried as base64Binary
    std::vector<Element> members; // arrays: the one item
    const Schema* schema = nullptr;
    Where where;
};

struct Enumeration {
    QName qname;
    std::string className;
    std::vector<std::string> values;
    const Schema* schema = nullptr;
    Where where;
};

struct Schema {
    std::string file, stem, ns, scope, unit;
};

struct Operation {
    std::string name;
    std::vector<Element> params;
    std::optional<Element> result;
    std::optional<std::string> returnInfo; // method entry
    int methodFlags = 0;
    std::string soapAction;
    Where where;
};

struct Interface {
    std::string name, guid, nameSpace, encoding, action, doc, extName;
    bool hasAction = false; // a default action is registered, even an empty one
    std::vector<std::string> options;
    std::vector<Operation> ops;
    Where where;
};

struct Registration {
    QName qname;
    std::string className, elementClass; // empty: as the type declares
    Where where;
};

struct Unit {
    std::string name, file, stem, scope;
    std::vector<Interface> interfaces;
    std::vector<Registration> types;
};

struct Model {
    std::vector<Schema*> schemas;
    std::map<QName, ComplexType> complexTypes;
    std::map<QName, Enumeration> enums;
    // The second class of a type bound twice, by (type, class name).
    std::map<std::pair<QName, std::string>, ComplexType> aliases;
    std::vector<Unit> units;
    std::vector<std::string> errors;
};

} // namespace zanto::bindgen
