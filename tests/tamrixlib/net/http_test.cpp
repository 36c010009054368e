#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/net/http.h"
#include "tamrixlib/net/url.h"
#include "tests/support/common/failure.h"
#include "tests/tamrixlib/net/python.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using testing::StartsWith;

namespace {

class Http : public testing::Test {
protected:
    String url(const String& path, const String& protocol = u"http") const {
        return protocol + u"://127.0.0.1:" + server.getStdOut().value().trimmed() + path;
    }

    static std::string bodyOf(HttpInputStream& answer) {
        Io::ArrayOutputStream bytes;
        Io::forwardStreamTo(answer, bytes);
        return std::string(bytes.data().begin(), bytes.data().end());
    }

    Process server = Testing::startPython("webserver.py");
};

const std::string AGENT_AND_TYPE = " TamrixRenderer application/x-www-form-urlencoded";

} // namespace

TEST(Url, IsTakenApart) {
    const std::pair<String, String> cases[] = {
        {u"http://example.org", u"http example.org 80 "},
        {u"https://example.org:8443/a/b/", u"https example.org 8443 a/b/"},
        {u"https://example.org:99999/a", u"https example.org 443 a"},
        {u"http://example.org/", u"Malformed URL"},
        {u"http://example.org/a?b", u"Malformed URL"},
        {u"HTTP://example.org", u"Cannot determine port number for protocol 'HTTP'"},
    };
    for (const auto& [text, expected] : cases) {
        const Expected<ParsedUrl> url = parseUrl(text);
        EXPECT_EQ(url ? String::join({url->protocol, url->host, toStr(url->port), url->path}, u" ") : url.error(),
                  expected);
    }
}

TEST_F(Http, GetStreamsTheAnswerWhateverItsStatus) {
    const AutoPtr<HttpInputStream> answer = makeHttpRequestGET(url(u"/a b/é%2f"));
    const std::string body = bodyOf(*answer);
    EXPECT_EQ(body, "GET /a%20b/%c3%a9%252f" + AGENT_AND_TYPE + "\r\n");
    EXPECT_EQ(answer->getContentLength(), std::ssize(body));
    EXPECT_EQ(answer->getETag(), String(u"\"v1\""));
    EXPECT_THAT(bodyOf(*makeHttpRequestGET(url(u"/missing"))), StartsWith("GET /missing"));
}

TEST_F(Http, PostSendsAForm) {
    EXPECT_EQ(makeHttpRequestPOST(url(u"/form"), {{u"x", u"a b&c=d"}, {u"y\n", u"2"}}).value().toStdString(),
              "POST /form" + AGENT_AND_TYPE + "\nx=a+b%26c%3dd&y%0a=2");
    EXPECT_EQ(makeHttpRequestPOST(url(u""), {}).value().toStdString(), "POST /" + AGENT_AND_TYPE + "\n");
}

TEST_F(Http, FailuresAreNotAnswers) {
    EXPECT_FALSE(makeHttpRequestPOST(url(u"/cut"), {}));
    EXPECT_ANY_THROW(bodyOf(*makeHttpRequestGET(url(u"/cut"))));
    EXPECT_FALSE(makeHttpRequestPOST(url(u"/x", u"HTTPS"), {})) << "it must not fall back to the clear";
    EXPECT_EQ(Testing::failureOf([] { makeHttpRequestGET(u"nowhere"); }), "URL malformed: nowhere");

    const String address = url(u"/x");
    server.kill();
    EXPECT_THAT(makeHttpRequestPOST(address, {}).error().toStdString(),
                StartsWith("Failed to send POST request to " + address.toStdString() + "\nError: "));
}
