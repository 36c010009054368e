#include "tamrixlib/net/url.h"

#include "tamrixlib/utility/optional.h"
#include "tamrixlib/utility/regexp.h"

namespace Tamrix {

namespace {

Optional<std::uint16_t> findPort(const String& protocol, const RegExpGroup& written) {
    if (std::uint16_t port = 0; written && fromStr(written.string().getSubstr(1), port)) {
        return port;
    }
    constexpr std::pair<const char16_t*, std::uint16_t> DEFAULT_PORTS[] = {
        {u"ftp", 21}, {u"http", 80}, {u"https", 443}};
    for (const auto& [name, port] : DEFAULT_PORTS) {
        if (protocol == name) {
            return port;
        }
    }
    return {};
}

String percentEncode(const String& text) {
    constexpr std::string_view UNRESERVED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    String encoded;
    for (const char byte : text.toStdString()) {
        if (UNRESERVED.find(byte) != UNRESERVED.npos) {
            encoded += byte;
        } else {
            const String digits = toHexStr(byte, false);
            encoded << (digits.size() == 1 ? u"%0" : u"%") << digits;
        }
    }
    return encoded;
}

} // namespace

Expected<ParsedUrl> parseUrl(const String& url) {
    static const RegExp pattern(uR"(([a-zA-Z0-9\.\-]+)://([a-zA-Z0-9\.\-]+)(:[0-9]+)?((?:/[^/?#]+)+/?)?)");
    enum Group { PROTOCOL = 1, HOST, PORT, PATH };
    const RegExpMatch match = pattern.match(url);
    if (!match) {
        return makeUnexpected(u"Malformed URL");
    }
    const String& protocol = match[PROTOCOL].string();
    const Optional<std::uint16_t> port = findPort(protocol, match[PORT]);
    if (!port) {
        return makeUnexpected(u"Cannot determine port number for protocol '" + protocol + u'\'');
    }
    return ParsedUrl{protocol, match[HOST].string(), match[PATH] ? match[PATH].string().getSubstr(1) : u"", *port};
}

String encodeUrlPath(const String& path) {
    String encoded = percentEncode(path);
    encoded.replaceAll(u"%2f", u"/");
    return encoded;
}

String encodeFormField(const String& text) {
    String encoded = percentEncode(text);
    encoded.replaceAll(u"%20", u"+");
    return encoded;
}

} // namespace Tamrix
