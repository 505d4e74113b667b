// The writer and reader of data-contract objects, document/literal, generic
// over the members' descriptions and the type registry.
//
// An object travels as the global element of its type: its members in
// declaration order, base members first; an optional member only when its
// specified flag is up; a null nillable one as xsi:nil; numbers always in the
// C form whatever the locale. No envelope, request wrapper or transport:
// nothing in the library calls a service.
//
// The reader takes the lexical forms of XML Schema 1.0 (whitespace collapsed
// around numbers, booleans, decimals and date-times; "+5"; "INF", "-INF",
// "NaN") and the document's own encoding. A nil member of a kind that can
// hold no null (numbers, booleans, enumerations, strings, arrays) stays at
// its zero with its specified flag down, so it is written back absent; an
// object, decimal, date-time or variant stays null with its flag up and is
// written back as nil. So does an item: a null object, or an empty optional
// where string items may be nil. A value may name a built-in type derived
// from its member's (xs:long on a decimal, xs:token on a string): it is read
// within that type, whitespace rule included.
#pragma once

#include "platform/soap/remotable.h"
#include "platform/soap/type_info.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zanto::soap {

// What the reader takes at most. A longer document is refused before it is
// parsed; the others are libxml2's own defaults, kept here so that no
// option (XML_PARSE_HUGE) or version lifts them unseen.
inline constexpr std::size_t kMaxDocumentBytes = 64u << 20;
inline constexpr std::size_t kMaxDepth = 256;          // levels of elements
inline constexpr std::size_t kMaxTextBytes = 10000000; // one text or attribute value
inline constexpr std::size_t kMaxNameBytes = 50000;    // one element or attribute name
// The runtime's own bounds, which libxml2 2.9 lacks, so that a document
// under the size cap is refused in well under a second: its checks of one
// tag take time as the square of its attributes, and its lookups of a
// prefix as the declarations in scope; its tree takes about 115 bytes a node.
inline constexpr std::size_t kMaxAttributes = 256; // attributes and namespace declarations on one element
inline constexpr std::size_t kMaxNamespaces = 256; // namespace declarations in scope at once
inline constexpr std::size_t kMaxNodes = 500000;   // elements, attributes, texts, comments of a document

// A refused document: the message names the element and its path and shows
// the offending text with control characters escaped.
struct SoapReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An object the writer cannot carry: an enumeration ordinal outside its
// list, text XML 1.0 cannot hold, a null item where none may stand. The
// message names the member's path.
struct SoapWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The object as an XML document (UTF-8, with its declaration). Its class
// must be registered. Throws SoapWriteError rather than return a document
// the contracts refuse.
std::string WriteXml(const TRemotable& object);

// The inverse: an object of the class `cls` (or of a class derived from it
// that the root's xsi:type names) read from the document's root; null for
// a nil root. Nothing half-built is returned: a refusal frees what was read.
std::unique_ptr<TRemotable> ReadXml(std::string_view xml, const TypeInfo& cls);

// The canonical form (C14N 1.0) of a document, for comparisons. Throws
// SoapReadError when the document cannot be read or canonicalized.
std::string CanonicalXml(std::string_view xml);

} // namespace zanto::soap
