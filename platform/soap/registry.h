// The interface registry and the type registry of the SOAP runtime.
//
// The bindings fill them at load and nothing reads them back but tests and
// the dump; they hold only pointers to constant type descriptions and copies
// of the texts, so Clear() before a plug-in is unmapped leaves nothing that
// points into it. Every operation takes the registry's own lock.
#pragma once

#include "platform/soap/type_info.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::soap {

enum class InvokeOption {
    ioDefault,
    ioDocument,
    ioLiteral,
    ioHasDefaultSOAPAction,
    ioHasReturnParamNames,
    ioHasNamespace,
    ioIsAppServerSOAP,
    ioSOAP12,
};
std::string_view InvokeOptionName(InvokeOption o);

enum class MultiRefOpt { ocDefault, ocMultiRef, ocNoMultiRef };

struct ParamEntry {
    std::string name;
    std::string externalName;
    std::string namespaceInfo;
    int flags = 0;
};

struct MethodEntry {
    std::string name;
    std::string externalName;
    std::string returnInfo;
    int flags = 0;
    std::vector<ParamEntry> params;
};

struct InterfaceEntry {
    const TypeInfo* info = nullptr;
    std::string name, unitName, guid, nameSpace, wsdlEncoding, doc, extName;
    std::string defaultSOAPAction;
    unsigned options = 0; // a set: bit (1 << option)
    std::vector<MethodEntry> methods;

    bool HasOption(InvokeOption o) const;
    // The action of one operation: the pattern with its name in place of
    // "%operationName%"; empty without a pattern.
    std::string SOAPAction(std::string_view operation) const;
};

class TInvokableClassRegistry {
public:
    void RegisterInterface(const TypeInfo& info, std::string_view nameSpace, std::string_view wsdlEncoding,
                           std::string_view doc = {}, std::string_view extName = {});
    void RegisterDefaultSOAPAction(const TypeInfo& info, std::string_view action);
    void RegisterInvokeOptions(const TypeInfo& info, InvokeOption option);
    void RegisterMethodInfo(const TypeInfo& info, std::string_view internalName,
                            std::string_view externalName, std::string_view returnName, int xmlOptions);
    void RegisterParamInfo(const TypeInfo& info, std::string_view methodName,
                           std::string_view internalParamName, std::string_view externalParamName,
                           std::string_view nameSpace, int xmlOptions);

    // Copies, so that a caller never holds a pointer into the registry.
    std::optional<InterfaceEntry> Interface(const TypeInfo& info) const;
    std::optional<InterfaceEntry> InterfaceByName(std::string_view name) const;
    // Methods and parameters are found ignoring case.
    std::optional<MethodEntry> Method(const TypeInfo& info, std::string_view name) const;
    std::optional<ParamEntry> Param(const TypeInfo& info, std::string_view method,
                                    std::string_view param) const;
    bool HasParamEntry(const TypeInfo& info, std::string_view method, std::string_view param) const;

    std::size_t Count() const;
    void Clear();
    std::string Dump() const;

private:
    InterfaceEntry* find(const TypeInfo& info);
    MethodEntry& method(InterfaceEntry& e, std::string_view name);
    mutable std::mutex mutex_;
    std::vector<InterfaceEntry> entries_;
};

struct TypeEntry {
    const TypeInfo* info = nullptr;
    std::string uri, name, extName;
    bool isScalar = false;
    MultiRefOpt multiRef = MultiRefOpt::ocDefault;
    std::vector<std::pair<std::string, std::string>> props; // member name, member information

    // The name on the wire: the external name where one is registered.
    const std::string& XmlName() const { return extName.empty() ? name : extName; }
};

class TRemotableTypeRegistry {
public:
    void RegisterXSClass(const TypeInfo& cls, std::string_view uri = {}, std::string_view name = {},
                         std::string_view extName = {}, bool isScalar = false,
                         MultiRefOpt multiRef = MultiRefOpt::ocDefault);
    void RegisterXSInfo(const TypeInfo& info, std::string_view uri = {}, std::string_view name = {},
                        std::string_view extName = {});
    void RegisterExternalPropName(const TypeInfo& info, std::string_view internalName,
                                  std::string_view externalName);

    // The first entry of a class (or array or enumeration).
    std::optional<TypeEntry> ByType(const TypeInfo& info) const;
    // Every entry whose namespace and wire name match, in registration order.
    std::vector<TypeEntry> ByXmlName(std::string_view uri, std::string_view xmlName) const;
    // A member's information, sought in the class's own entries and then in
    // its ancestors'; case-sensitive.
    std::optional<std::string> MemberInfoOf(const TypeInfo& cls, std::string_view member) const;

    // Every entry, in registration order.
    std::vector<TypeEntry> All() const;

    std::size_t Count() const;
    void Clear();
    std::string Dump() const;

private:
    mutable std::mutex mutex_;
    std::vector<TypeEntry> entries_;
};

TInvokableClassRegistry& InvRegistry();
TRemotableTypeRegistry& RemClassRegistry();

// Both dumps, interfaces first: the text `zanto-host soap-registro` prints.
std::string DumpRegistries();

} // namespace zanto::soap
