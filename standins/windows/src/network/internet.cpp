#include <windows/internet.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/object.h"

#include <windows/text.h>

#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <optional>

using namespace WindowsStandin;

namespace {

constexpr long CONNECT_SECONDS = 60;
constexpr long STALL_SECONDS = 300;
constexpr long MAX_REDIRECTIONS = 20;

DWORD errorOf(const CURLcode code) {
    switch (code) {
    case CURLE_URL_MALFORMAT:
        return ERROR_INTERNET_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_INTERNET_TIMEOUT;
    case CURLE_PARTIAL_FILE:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_PEER_FAILED_VERIFICATION:
        return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CONNECT_ERROR:
        return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default:
        return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

struct Root : KernelObject {
    std::string agent;
};

struct Connection : KernelObject {
    std::string agent;
    std::string host;
    INTERNET_PORT port = 0;
};

/// One transfer, which advances only while somebody waits for its bytes.
class Request : public KernelObject {
public:
    Request(const Connection& server, const bool posts, const std::string& object, const bool isSecure) : posts(posts) {
        const std::string url = (isSecure ? "https://" : "http://") + server.host + ':' + std::to_string(server.port) +
                                (object.starts_with('/') ? "" : "/") + object;
        curl_easy_setopt(transfer, CURLOPT_URL, url.c_str());
        curl_easy_setopt(transfer, CURLOPT_USERAGENT, server.agent.c_str());
        curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
        curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
        curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, MAX_REDIRECTIONS);
        // As on the platform, a secure request is never led to an insecure one, and this machine needs no proxy.
        curl_easy_setopt(transfer, CURLOPT_REDIR_PROTOCOLS_STR, isSecure ? "https" : "http,https");
        if (server.host == "localhost" || server.host == "127.0.0.1") {
            curl_easy_setopt(transfer, CURLOPT_PROXY, "");
        }
        curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, &Request::receive);
        curl_easy_setopt(transfer, CURLOPT_WRITEDATA, this);
    }

    ~Request() override {
        curl_multi_remove_handle(driver, transfer);
        curl_easy_cleanup(transfer);
        curl_multi_cleanup(driver);
        curl_slist_free_all(headers);
    }

    BOOL send(const std::string& header, const std::string_view body) {
        if (!header.empty()) {
            headers = curl_slist_append(headers, header.c_str());
            curl_easy_setopt(transfer, CURLOPT_HTTPHEADER, headers);
        }
        if (posts) {
            curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(transfer, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
        }
        if (curl_multi_add_handle(driver, transfer) != CURLM_OK) {
            return fail(ERROR_INTERNET_INTERNAL_ERROR);
        }
        wasSent = true;
        advanceUntil(1);
        return checkTransfer();
    }

    BOOL read(char* buffer, const DWORD size, DWORD& count) {
        if (!wasSent) {
            return fail(ERROR_INVALID_FUNCTION);
        }
        advanceUntil(size);
        if (!checkTransfer()) {
            return FALSE;
        }
        count = static_cast<DWORD>(received.copy(buffer, size));
        received.erase(0, count);
        return TRUE;
    }

    std::optional<std::string> header(const char* name) const {
        constexpr int LAST_ANSWER = -1;
        curl_header* found = nullptr;
        if (curl_easy_header(transfer, name, 0, CURLH_HEADER, LAST_ANSWER, &found) != CURLHE_OK) {
            return {};
        }
        return found->value;
    }

private:
    static std::size_t receive(const char* data, std::size_t /*always 1*/, const std::size_t size, void* request) {
        static_cast<Request*>(request)->received.append(data, size);
        return size;
    }

    void advanceUntil(const std::size_t wantedBytes) {
        constexpr int POLL_MILLISECONDS = 1000;
        while (!outcome && received.size() < wantedBytes) {
            int count = 0;
            if (curl_multi_perform(driver, &count) != CURLM_OK) {
                outcome = CURLE_FAILED_INIT;
            } else if (const CURLMsg* done = curl_multi_info_read(driver, &count)) {
                outcome = done->data.result;
            } else if (received.size() < wantedBytes) {
                curl_multi_poll(driver, nullptr, 0, POLL_MILLISECONDS, nullptr);
            }
        }
    }

    /// A failure shows once the bytes before it have been read.
    BOOL checkTransfer() const {
        return received.empty() && outcome.value_or(CURLE_OK) != CURLE_OK ? fail(errorOf(*outcome)) : TRUE;
    }

    const bool posts;
    CURL* const transfer = curl_easy_init();
    CURLM* const driver = curl_multi_init();
    curl_slist* headers = nullptr;
    bool wasSent = false;
    std::string received;
    std::optional<CURLcode> outcome;
};

} // namespace

HINTERNET InternetOpenW(const LPCWSTR agent, const DWORD accessType, const LPCWSTR proxy, const LPCWSTR bypass,
                        const DWORD flags) {
    static const bool isReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!isReady || accessType != INTERNET_OPEN_TYPE_PRECONFIG || proxy || bypass || flags) {
        return fail<HINTERNET>(isReady ? ERROR_NOT_SUPPORTED : ERROR_INTERNET_INTERNAL_ERROR);
    }
    auto root = std::make_shared<Root>();
    root->agent = toUtf8(agent);
    return openHandle(std::move(root));
}

HINTERNET InternetConnectW(const HINTERNET rootHandle, const LPCWSTR host, const INTERNET_PORT port, const LPCWSTR user,
                           const LPCWSTR password, const DWORD service, const DWORD flags, DWORD_PTR /*context*/) {
    const auto root = findObject<Root>(rootHandle);
    if (!root || user || password || service != INTERNET_SERVICE_HTTP || flags) {
        return fail<HINTERNET>(root ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
    }
    auto connection = std::make_shared<Connection>();
    connection->agent = root->agent;
    connection->host = toUtf8(host);
    connection->port = port;
    return openHandle(std::move(connection));
}

HINTERNET HttpOpenRequestW(const HINTERNET connection, const LPCWSTR verb, const LPCWSTR object, const LPCWSTR version,
                           const LPCWSTR referrer, LPCWSTR* acceptedTypes, const DWORD flags, DWORD_PTR /*context*/) {
    const auto server = findObject<Connection>(connection);
    const std::string method = toUtf8(verb);
    if (!server || (method != "GET" && method != "POST") || version || referrer || acceptedTypes) {
        return fail<HINTERNET>(server ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
    }
    return openHandle(
        std::make_shared<Request>(*server, method == "POST", toUtf8(object), flags & INTERNET_FLAG_SECURE));
}

BOOL HttpSendRequestW(const HINTERNET handle, const LPCWSTR header, const DWORD headerLength, const LPCVOID body,
                      const DWORD bodySize) {
    const auto request = findObject<Request>(handle);
    return request && request->send(toUtf8({header, headerLength}), {static_cast<const char*>(body), bodySize});
}

BOOL InternetReadFile(const HINTERNET handle, const LPVOID buffer, const DWORD size, DWORD* count) {
    *count = 0;
    const auto request = findObject<Request>(handle);
    return request && request->read(static_cast<char*>(buffer), size, *count);
}

BOOL HttpQueryInfoW(const HINTERNET handle, const DWORD query, const LPVOID buffer, DWORD* size, DWORD* /*index*/) {
    const auto request = findObject<Request>(handle);
    if (!request || (query != HTTP_QUERY_CONTENT_LENGTH && query != HTTP_QUERY_ETAG)) {
        return fail(request ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
    }
    const std::optional<std::string> value = request->header(query == HTTP_QUERY_ETAG ? "ETag" : "Content-Length");
    if (!value) {
        return fail(ERROR_NO_MORE_ITEMS);
    }
    const std::u16string text = toUtf16(*value);
    const auto needed = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
    if (*size < needed) {
        *size = needed;
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, text.c_str(), needed);
    *size = needed - sizeof(char16_t);
    return TRUE;
}

BOOL InternetCloseHandle(const HINTERNET handle) {
    return CloseHandle(handle);
}
