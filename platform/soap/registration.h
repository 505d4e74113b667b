// A binding unit's registration as a constant table: one step per registry
// call, in the unit's order. Keeps the generated units to data.
#pragma once

#include "platform/soap/registry.h"

#include <span>
#include <string_view>

namespace zanto::soap {

enum class RegOp {
    Interface,         // a namespace, b encoding, c doc, d external name
    DefaultSOAPAction, // a action
    InvokeOptions,     // option
    MethodInfo,        // a name, b external name, c return information, flags
    ParamInfo,         // a method, b parameter, c external name, d namespace information, flags
    XSClass,           // a URI, b name, c external name
    XSInfo,            // a URI, b name, c external name
    ExternalPropName,  // a member, b member information
};

struct RegStep {
    RegOp op;
    const TypeInfo* info;
    std::string_view a{}, b{}, c{}, d{};
    int flags = 0;
    InvokeOption option = InvokeOption::ioDefault;
};

void RunRegistration(std::span<const RegStep> steps);

} // namespace zanto::soap
