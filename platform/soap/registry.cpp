/*
 * Keeps the interface and type registries: binding steps add or update entries under each
 * registry's own mutex, and lookups hand back copies. Interfaces are keyed by the address of their
 * TypeInfo, and their methods and parameters by name ignoring ASCII case; registering one again
 * updates the entry found instead of adding another. Type entries are keyed by TypeInfo address
 * together with their resolved name, so one class can carry several wire names.
 */
#include "platform/soap/registry.h"

#include <algorithm>
#include <sstream>

namespace zanto::soap {

namespace {

// Equal only when the lengths match (the four-iterator std::equal checks this) and each byte
// matches after folding A–Z to lower case; other bytes, UTF-8 included, must be identical, so
// "Echo" equals "ECHO" but not "Echos".
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return low(x) == low(y);
    });
}

// Each option owns one bit of InterfaceEntry::options: ioHasNamespace, the sixth enumerator, maps
// to 1u << 5 = 32, and the eight options use bits 0 to 7.
unsigned Bit(InvokeOption o) { return 1u << static_cast<unsigned>(o); }

// Texts in the dump are quoted, with the quote and the backslash escaped, so
// that every line reads back unambiguously.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string_view KindName(TypeKind k) {
    switch (k) {
    case TypeKind::Class:
        return "class";
    case TypeKind::Array:
        return "array";
    case TypeKind::Enumeration:
        return "enumeration";
    case TypeKind::Interface:
        return "interface";
    case TypeKind::Scalar:
        return "scalar";
    }
    return "?";
}

std::string_view MultiRefName(MultiRefOpt o) {
    switch (o) {
    case MultiRefOpt::ocDefault:
        return "ocDefault";
    case MultiRefOpt::ocMultiRef:
        return "ocMultiRef";
    case MultiRefOpt::ocNoMultiRef:
        return "ocNoMultiRef";
    }
    return "?";
}

} // namespace

std::string_view InvokeOptionName(InvokeOption o) {
    switch (o) {
    case InvokeOption::ioDefault:
        return "ioDefault";
    case InvokeOption::ioDocument:
        return "ioDocument";
    case InvokeOption::ioLiteral:
        return "ioLiteral";
    case InvokeOption::ioHasDefaultSOAPAction:
        return "ioHasDefaultSOAPAction";
    case InvokeOption::ioHasReturnParamNames:
        return "ioHasReturnParamNames";
    case InvokeOption::ioHasNamespace:
        return "ioHasNamespace";
    case InvokeOption::ioIsAppServerSOAP:
        return "ioIsAppServerSOAP";
    case InvokeOption::ioSOAP12:
        return "ioSOAP12";
    }
    return "?";
}

bool InterfaceEntry::HasOption(InvokeOption o) const { return (options & Bit(o)) != 0; }

std::string InterfaceEntry::SOAPAction(std::string_view operation) const {
    static constexpr std::string_view kPlace = "%operationName%";
    std::string action = defaultSOAPAction;
    // Only the first placeholder is replaced: pattern "urn:svc#%operationName%" with operation
    // "Echo" gives "urn:svc#Echo"; a pattern without it comes back as is.
    if (auto at = action.find(kPlace); at != std::string::npos) action.replace(at, kPlace.size(), operation);
    return action;
}

// --- interfaces ---------------------------------------------------------------

InterfaceEntry* TInvokableClassRegistry::find(const TypeInfo& info) {
    // Does not lock; every caller already holds mutex_, which is not recursive. The pointer stays
    // valid only until entries_ grows.
    for (auto& e : entries_)
        if (e.info == &info) return &e;
    return nullptr;
}

// Appends an empty method when none matches, so a parameter step can arrive before its method's
// step; the first spelling of the name is kept. The reference dies at the next append to
// e.methods.
MethodEntry& TInvokableClassRegistry::method(InterfaceEntry& e, std::string_view name) {
    for (auto& m : e.methods)
        if (SameText(m.name, name)) return m;
    e.methods.emplace_back().name = name;
    return e.methods.back();
}

void TInvokableClassRegistry::RegisterInterface(const TypeInfo& info, std::string_view nameSpace,
                                                std::string_view wsdlEncoding, std::string_view doc,
                                                std::string_view extName) {
    std::lock_guard lock(mutex_);
    // A repeat of the same TypeInfo is ignored whole, so the first namespace, encoding, doc and
    // external name stay.
    if (find(info)) return;
    InterfaceEntry e;
    e.info = &info;
    e.name = info.name;
    e.unitName = info.unitName;
    e.guid = info.guid;
    e.nameSpace = nameSpace;
    e.wsdlEncoding = wsdlEncoding;
    e.doc = doc;
    e.extName = extName;
    // The namespace option is derived here, not registered: a non-empty namespace sets it, an
    // empty one leaves it clear.
    if (!nameSpace.empty()) e.options |= Bit(InvokeOption::ioHasNamespace);
    entries_.push_back(std::move(e));
}

// The three below act only on a registered interface: the bindings always
// register it first, and an entry made up here would lack its name and unit.
void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TypeInfo& info, std::string_view action) {
    std::lock_guard lock(mutex_);
    if (auto* e = find(info)) {
        e->defaultSOAPAction = action;
        // Set even for an empty action; a later call overwrites the action and the flag stays.
        e->options |= Bit(InvokeOption::ioHasDefaultSOAPAction);
    }
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TypeInfo& info, InvokeOption option) {
    std::lock_guard lock(mutex_);
    if (auto* e = find(info)) e->options |= Bit(option);
}

void TInvokableClassRegistry::RegisterMethodInfo(const TypeInfo& info, std::string_view internalName,
                                                 std::string_view externalName, std::string_view returnName,
                                                 int xmlOptions) {
    std::lock_guard lock(mutex_);
    auto* e = find(info);
    if (!e) return;
    auto& m = method(*e, internalName);
    // Every field is overwritten, so a second step for the same name, in any case, replaces
    // external name, return information and flags.
    m.externalName = externalName;
    m.returnInfo = returnName;
    m.flags = xmlOptions;
}

void TInvokableClassRegistry::RegisterParamInfo(const TypeInfo& info, std::string_view methodName,
                                                std::string_view internalParamName,
                                                std::string_view externalParamName,
                                                std::string_view nameSpace, int xmlOptions) {
    std::lock_guard lock(mutex_);
    auto* e = find(info);
    if (!e) return;
    auto& m = method(*e, methodName);
    ParamEntry* p = nullptr;
    for (auto& q : m.params)
        if (SameText(q.name, internalParamName)) p = &q;
    if (!p) {
        p = &m.params.emplace_back();
        p->name = internalParamName;
    }
    p->externalName = externalParamName;
    p->namespaceInfo = nameSpace;
    // Unlike method flags, parameter flags are ORed in: steps with 1 and then 4 leave 5, while the
    // external name and namespace take the latest values.
    p->flags |= xmlOptions;
}

std::optional<InterfaceEntry> TInvokableClassRegistry::Interface(const TypeInfo& info) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.info == &info) return e;
    return std::nullopt;
}

// When two interfaces share a name apart from case, the earlier registration is returned.
std::optional<InterfaceEntry> TInvokableClassRegistry::InterfaceByName(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (SameText(e.name, name)) return e;
    return std::nullopt;
}

std::optional<MethodEntry> TInvokableClassRegistry::Method(const TypeInfo& info,
                                                           std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.info == &info)
            for (const auto& m : e.methods)
                if (SameText(m.name, name)) return m;
    return std::nullopt;
}

std::optional<ParamEntry> TInvokableClassRegistry::Param(const TypeInfo& info, std::string_view method,
                                                         std::string_view param) const {
    // Method locks and copies on its own, so the parameter search runs on that copy; locking
    // mutex_ here as well would deadlock.
    auto m = Method(info, method);
    if (!m) return std::nullopt;
    for (const auto& p : m->params)
        if (SameText(p.name, param)) return p;
    return std::nullopt;
}

bool TInvokableClassRegistry::HasParamEntry(const TypeInfo& info, std::string_view method,
                                            std::string_view param) const {
    return Param(info, method, param).has_value();
}

std::size_t TInvokableClassRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void TInvokableClassRegistry::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::string TInvokableClassRegistry::Dump() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    for (const auto& e : entries_) {
        out << "interface " << e.name << " unit=" << e.unitName << " guid=" << e.guid
            << " namespace=" << Quoted(e.nameSpace) << " encoding=" << Quoted(e.wsdlEncoding)
            << " doc=" << Quoted(e.doc) << " ext=" << Quoted(e.extName)
            << " action=" << Quoted(e.defaultSOAPAction) << " options=";
        const char* sep = "";
        // Options print in declaration order, comma-separated, e.g. "ioLiteral,ioHasNamespace";
        // with no bit set the line ends at "options=".
        for (int o = 0; o <= static_cast<int>(InvokeOption::ioSOAP12); ++o)
            if (e.HasOption(static_cast<InvokeOption>(o))) {
                out << sep << InvokeOptionName(static_cast<InvokeOption>(o));
                sep = ",";
            }
        out << '\n';
        for (const auto& m : e.methods) {
            out << "  method " << m.name << " ext=" << Quoted(m.externalName)
                << " return=" << Quoted(m.returnInfo) << " flags=" << m.flags << '\n';
            for (const auto& p : m.params)
                out << "    param " << p.name << " ext=" << Quoted(p.externalName)
                    << " ns=" << Quoted(p.namespaceInfo) << " flags=" << p.flags << '\n';
        }
    }
    return out.str();
}

// --- types ----------------------------------------------------------------------

void TRemotableTypeRegistry::RegisterXSClass(const TypeInfo& cls, std::string_view uri, std::string_view name,
                                             std::string_view extName, bool isScalar, MultiRefOpt multiRef) {
    std::lock_guard lock(mutex_);
    // An empty name falls back to the class's TypeInfo name, and that resolved name is what the
    // duplicate check and the entry use.
    const std::string_view n = name.empty() ? cls.name : name;
    // Only an exact repeat of class and resolved name is skipped; the same class under another
    // name adds a second entry.
    for (const auto& e : entries_)
        if (e.info == &cls && e.name == n) return;
    auto& e = entries_.emplace_back();
    e.info = &cls;
    e.uri = uri;
    e.name = n;
    e.extName = extName;
    e.isScalar = isScalar;
    e.multiRef = multiRef;
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& info, std::string_view uri, std::string_view name,
                                            std::string_view extName) {
    // Same as RegisterXSClass with non-scalar and default multi-reference settings, so an XSInfo
    // and an XSClass step for one class and name leave one entry.
    RegisterXSClass(info, uri, name, extName, false, MultiRefOpt::ocDefault);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& info, std::string_view internalName,
                                                      std::string_view externalName) {
    std::lock_guard lock(mutex_);
    // Attaches to the class's first entry only; with no entry yet the step is dropped, so member
    // steps must follow the class step. Repeats are appended, and MemberInfoOf returns the
    // earliest.
    for (auto& e : entries_)
        if (e.info == &info) {
            e.props.emplace_back(internalName, externalName);
            return;
        }
}

std::optional<TypeEntry> TRemotableTypeRegistry::ByType(const TypeInfo& info) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.info == &info) return e;
    return std::nullopt;
}

std::vector<TypeEntry> TRemotableTypeRegistry::ByXmlName(std::string_view uri,
                                                         std::string_view xmlName) const {
    std::lock_guard lock(mutex_);
    std::vector<TypeEntry> out;
    // The namespace must match exactly; the wire name is the external name when set, else the
    // resolved name.
    for (const auto& e : entries_)
        if (e.uri == uri && e.XmlName() == xmlName) out.push_back(e);
    return out;
}

std::optional<std::string> TRemotableTypeRegistry::MemberInfoOf(const TypeInfo& cls,
                                                                std::string_view member) const {
    std::lock_guard lock(mutex_);
    // Walks from the class through its parent pointers until null, so a base's member is found for
    // a derived class unless the derived class names it first.
    for (const TypeInfo* t = &cls; t; t = t->parent)
        for (const auto& e : entries_)
            if (e.info == t)
                for (const auto& [name, info] : e.props)
                    if (name == member) return info;
    return std::nullopt;
}

std::vector<TypeEntry> TRemotableTypeRegistry::All() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::size_t TRemotableTypeRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void TRemotableTypeRegistry::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::string TRemotableTypeRegistry::Dump() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    for (const auto& e : entries_) {
        // Each entry's TypeInfo is dereferenced for name, kind and unit, so every registered type
        // description must still be alive when dumping.
        out << "type " << e.info->name << ' ' << KindName(e.info->kind) << " unit=" << e.info->unitName
            << " uri=" << Quoted(e.uri) << " name=" << Quoted(e.name) << " ext=" << Quoted(e.extName)
            << " scalar=" << (e.isScalar ? 1 : 0) << " multiref=" << MultiRefName(e.multiRef) << '\n';
        for (const auto& [name, info] : e.props)
            out << "  prop " << name << ' ' << Quoted(info) << '\n';
    }
    return out.str();
}

TInvokableClassRegistry& InvRegistry() {
    // A function-local static is built on first use and its initialisation is thread-safe, so
    // registration can run from other units' static initialisers in any order.
    static TInvokableClassRegistry r;
    return r;
}

TRemotableTypeRegistry& RemClassRegistry() {
    static TRemotableTypeRegistry r;
    return r;
}

std::string DumpRegistries() { return InvRegistry().Dump() + RemClassRegistry().Dump(); }

} // namespace zanto::soap
