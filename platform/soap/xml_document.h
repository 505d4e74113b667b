// A member that holds an XML document (a dataset's schema): a shared
// reference to a libxml2 document, freed with its last holder.
#pragma once

#include <memory>

struct _xmlDoc;

namespace zanto::soap {

using XmlDocument = std::shared_ptr<_xmlDoc>;

// Takes a document made by libxml2; it is freed with xmlFreeDoc.
XmlDocument AdoptXmlDocument(_xmlDoc* doc);

} // namespace zanto::soap
