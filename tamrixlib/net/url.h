#pragma once

#include "tamrixlib/utility/expected.h"

namespace Tamrix {

struct ParsedUrl {
    /// As written, without "://".
    String protocol;
    String host;
    /// Without the leading slash.
    String path;
    std::uint16_t port = 0;
};

/// Takes no user name, query or fragment. A port that is missing or too large becomes the protocol's default.
TAMRIXLIB_API Expected<ParsedUrl> parseUrl(const String& url);

/// Percent-encodes all but the slashes.
String encodeUrlPath(const String& path);

/// Percent-encodes, with "+" for a blank.
String encodeFormField(const String& text);

} // namespace Tamrix
