#include <windows/guid.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

namespace {

constexpr std::string_view TEXT_FORM = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

bool hasTextForm(const std::string_view text) {
    return std::ranges::equal(text, TEXT_FORM, [](const unsigned char actual, const char wanted) {
        return wanted == 'x' ? std::isxdigit(actual) != 0 : actual == wanted;
    });
}

} // namespace

RPC_STATUS UuidCreate(UUID* const uuid) {
    std::random_device source;
    const std::uint32_t words[] = {source(), source(), source(), source()};
    std::memcpy(uuid, words, sizeof(UUID));

    // The version and the variant of RFC 4122.
    uuid->Data3 = (uuid->Data3 & 0x0FFF) | 0x4000;
    uuid->Data4[0] = (uuid->Data4[0] & 0x3F) | 0x80;
    return RPC_S_OK;
}

RPC_STATUS UuidToStringA(const UUID* const uuid, RPC_CSTR* const text) {
    constexpr std::size_t SIZE = TEXT_FORM.size() + 1;
    const BYTE* const tail = uuid->Data4;
    *text = new unsigned char[SIZE];
    std::snprintf(reinterpret_cast<char*>(*text), SIZE, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", uuid->Data1,
                  uuid->Data2, uuid->Data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
    return RPC_S_OK;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* const text) {
    delete[] * text;
    *text = nullptr;
    return RPC_S_OK;
}

RPC_STATUS UuidFromStringA(const unsigned char* const text, UUID* const uuid) {
    const auto* const characters = reinterpret_cast<const char*>(text);
    if (text && !hasTextForm(characters)) {
        return RPC_S_INVALID_STRING_UUID;
    }
    *uuid = {};
    if (text) {
        BYTE* const tail = uuid->Data4;
        std::sscanf(characters, "%8x-%4hx-%4hx-%2hhx%2hhx-%2hhx%2hhx%2hhx%2hhx%2hhx%2hhx", &uuid->Data1, &uuid->Data2,
                    &uuid->Data3, tail, tail + 1, tail + 2, tail + 3, tail + 4, tail + 5, tail + 6, tail + 7);
    }
    return RPC_S_OK;
}
