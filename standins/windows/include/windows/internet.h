#pragma once

// HTTP requests, made by libcurl. Redirections are followed, and the proxy is that of the environment.

#include <windows/api.h>
#include <windows/types.h>

using HINTERNET = void*;
using INTERNET_PORT = WORD;

inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
inline constexpr DWORD INTERNET_SERVICE_HTTP = 3;

// These two concern the cache, of which there is none.
inline constexpr DWORD INTERNET_FLAG_HYPERLINK = 0x400;
inline constexpr DWORD INTERNET_FLAG_RESYNCHRONIZE = 0x800;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x800000;

inline constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr DWORD HTTP_QUERY_ETAG = 54;

WINDOWS_API HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR bypass, DWORD flags);

/// Only notes the server. Nothing is contacted before a request is sent.
WINDOWS_API HINTERNET InternetConnectW(HINTERNET root, LPCWSTR host, INTERNET_PORT port, LPCWSTR user, LPCWSTR password,
                                       DWORD service, DWORD flags, DWORD_PTR context);

/// The verb is "GET" or "POST".
WINDOWS_API HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR object, LPCWSTR version,
                                       LPCWSTR referrer, LPCWSTR* acceptedTypes, DWORD flags, DWORD_PTR context);

/// Takes one extra header line. Returns when the answer begins, whatever its status.
WINDOWS_API BOOL HttpSendRequestW(HINTERNET request, LPCWSTR header, DWORD headerLength, LPCVOID body, DWORD bodySize);

/// Fills the buffer unless the answer ends first. At its end, succeeds with a count of 0; a broken transfer fails.
WINDOWS_API BOOL InternetReadFile(HINTERNET request, LPVOID buffer, DWORD size, DWORD* count);

/// Gives a header of the answer as a terminated text. `size` counts bytes.
WINDOWS_API BOOL HttpQueryInfoW(HINTERNET request, DWORD query, LPVOID buffer, DWORD* size, DWORD* index);

WINDOWS_API BOOL InternetCloseHandle(HINTERNET handle);
