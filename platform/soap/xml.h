// The writer and reader of data-contract objects, document/literal, generic
// over the members' descriptions and the type registry.
//
// An object travels as the global element of its type: its members in
// declaration order, base members first; an optional member only when its
// specified flag is up; a null nillable one as xsi:nil; numbers always in the
// C form whatever the locale. No envelope, request wrapper or transport:
// nothing in the library calls a service.
#pragma once

#include "platform/soap/remotable.h"
#include "platform/soap/type_info.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zanto::soap {

// A refused document: the message names the element and its path.
struct SoapReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The object as an XML document (UTF-8, with its declaration). Its class
// must be registered.
std::string WriteXml(const TRemotable& object);

// The inverse: an object of the class `cls` read from the document's root.
// Nothing half-built is returned: a refusal frees what was read.
std::unique_ptr<TRemotable> ReadXml(std::string_view xml, const TypeInfo& cls);

// The canonical form (C14N 1.0) of a document, for comparisons.
std::string CanonicalXml(std::string_view xml);

} // namespace zanto::soap
