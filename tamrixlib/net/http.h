#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/io/stream.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

/// The body of a server's answer. The connection stays open while it lives; a read throws when it breaks.
class TAMRIXLIB_API HttpInputStream : public Io::BinaryInputStream {
public:
    virtual Optional<std::int64_t> getContentLength() const = 0;
    virtual Optional<String> getETag() const = 0;
};

// Neither request looks at the answer's status: an error page is an answer like any other. Their time limits are the
// platform's; the argument has no effect.

/// Throws when the request cannot be made.
TAMRIXLIB_API AutoPtr<HttpInputStream> makeHttpRequestGET(const String& url, std::int64_t timeLimit = 0);

/// Sends names and values as a form, and gives the answer as text.
TAMRIXLIB_API Expected<String> makeHttpRequestPOST(const String& url, ArrayView<const std::pair<String, String>> fields,
                                                   std::int64_t timeLimit = 0);

} // namespace Tamrix
