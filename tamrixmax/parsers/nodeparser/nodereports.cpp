// The reports of converters about the node that they translate.

#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/nodeparser/converters.h"

#include <host/node.h>

namespace Tamrix {

void reportParserNodeError(const NodeRecord& record, const String& message, const int code) {
    reportNodeError(record.node, code, message + u"\nOffending scene node: " + record.node->GetName(), u"Select node");
}

void reportParserNodeWarning(const NodeRecord& record, const String& message, const int code) {
    reportNodeWarning(record.node, code, message + u"\nOffending scene node: " + record.node->GetName(),
                      u"Select node");
}

} // namespace Tamrix
