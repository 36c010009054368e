#include "tamrixlib/net/http.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/textstream.h"
#include "tamrixlib/net/url.h"
#include "tamrixlib/platform/winapi.h"

#include <windows/internet.h>

#include <algorithm>

namespace Tamrix {

namespace {

struct InternetCloser {
    void operator()(void* handle) const noexcept { InternetCloseHandle(handle); }
};
using InternetHandle = AutoPtr<void, InternetCloser>;

[[noreturn]] void failWithLastError(const String& what) {
    throw Exception(what + u"\nError: " + WinApi::getLastErrorMessage());
}

class HttpAnswer final : public HttpInputStream {
public:
    HttpAnswer(const String& verb, const String& url, const String& body) {
        const Expected<ParsedUrl> parsed = parseUrl(url);
        if (!parsed) {
            throw Exception(u"URL malformed: " + url);
        }
        connect(*parsed);
        if (!send(verb, *parsed, body)) {
            failWithLastError(u"Failed to send " + verb + u" request to " + url);
        }
    }

    Optional<std::int64_t> getContentLength() const override {
        std::int64_t length = 0;
        return fromStr(query(HTTP_QUERY_CONTENT_LENGTH).valueOr(u""), length) ? length : Optional<std::int64_t>();
    }

    Optional<String> getETag() const override { return query(HTTP_QUERY_ETAG); }

protected:
    std::int64_t readImpl(void* buffer, const std::int64_t size) override {
        DWORD count = 0;
        if (!InternetReadFile(request.get(), buffer, std::min<std::int64_t>(size, UINT32_MAX), &count)) {
            throw Exception(WinApi::getLastErrorMessage());
        }
        atEnd = atEnd || (count == 0 && size > 0);
        return count;
    }

    bool eofImpl() const override { return atEnd; }

private:
    void connect(const ParsedUrl& url) {
        root =
            InternetHandle::adopt(InternetOpenW(u"TamrixRenderer", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        if (!root) {
            failWithLastError(u"Failed to initialize Internet interface.");
        }
        connection = InternetHandle::adopt(
            InternetConnectW(root.get(), url.host.cStr(), url.port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1));
        if (!connection) {
            failWithLastError(u"Failed to connect to server '" + url.host + u"' on port " + toStr(url.port));
        }
    }

    bool send(const String& verb, const ParsedUrl& url, const String& body) {
        constexpr std::u16string_view HEADER = u"Content-Type: application/x-www-form-urlencoded";
        const DWORD flags = INTERNET_FLAG_RESYNCHRONIZE | INTERNET_FLAG_HYPERLINK |
                            (url.protocol.equalsIgnoringCase(u"https") ? INTERNET_FLAG_SECURE : 0);
        request = InternetHandle::adopt(HttpOpenRequestW(connection.get(), verb.cStr(), encodeUrlPath(url.path).cStr(),
                                                         nullptr, nullptr, nullptr, flags, 0));
        return request &&
               HttpSendRequestW(request.get(), HEADER.data(), HEADER.size(), body.toAscii('_').cStr(), body.size());
    }

    Optional<String> query(const DWORD header) const {
        char16_t text[1024];
        DWORD size = sizeof(text);
        return HttpQueryInfoW(request.get(), header, text, &size, nullptr) ? String(text) : Optional<String>();
    }

    InternetHandle root;
    InternetHandle connection;
    InternetHandle request;
    bool atEnd = false;
};

} // namespace

AutoPtr<HttpInputStream> makeHttpRequestGET(const String& url, std::int64_t /*timeLimit*/) {
    return makeAuto<HttpAnswer>(u"GET", url, u"");
}

Expected<String> makeHttpRequestPOST(const String& url, const ArrayView<const std::pair<String, String>> fields,
                                     std::int64_t /*timeLimit*/) {
    Stack<String> encoded;
    for (const auto& [name, value] : fields) {
        encoded.push(encodeFormField(name) + u'=' + encodeFormField(value));
    }
    try {
        return Io::TextInputStream(makeAuto<HttpAnswer>(u"POST", url, String::join(encoded, u"&")),
                                   Io::TextEncoding::UTF8, Io::TextInputStream::Open::NORMALIZE_NEWLINES)
            .readAll();
    } catch (const Exception& exception) {
        return makeUnexpected(exception.getMessage());
    }
}

} // namespace Tamrix
