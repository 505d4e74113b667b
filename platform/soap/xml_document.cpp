/*
 * Wraps a libxml2 document in a shared reference; its last holder frees it with xmlFreeDoc.
 */
#include "platform/soap/xml_document.h"

#include <libxml/tree.h>

namespace zanto::soap {

XmlDocument AdoptXmlDocument(_xmlDoc* doc) {
    return XmlDocument(doc, [](_xmlDoc* d) { xmlFreeDoc(d); });
}

} // namespace zanto::soap
