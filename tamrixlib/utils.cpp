#include "tamrixlib/utils.h"

#include "tamrixlib/math/xorshift.h"
#include "tamrixlib/platform/registry.h"

#include <windows/debug.h>
#include <windows/gdi.h>
#include <windows/modules.h>
#include <windows/system.h>

#include <span>

namespace Tamrix {

namespace {

constexpr LPCWSTR CONFIGURATION_KEY = u"HKEY_LOCAL_MACHINE/SOFTWARE/TamrixRenderer";

/// Empty when the name does not fit, for a part of it would name another file.
Io::Path filePathOf(const HMODULE module) {
    constexpr DWORD CAPACITY = 4096;
    char16_t name[CAPACITY];
    const DWORD length = GetModuleFileNameW(module, name, CAPACITY);
    return length > 0 && length < CAPACITY ? Io::Path(String(name)) : Io::Path();
}

/// Robert Jenkins's integer hash, a permutation of the 32-bit numbers.
std::uint32_t scramble(std::uint32_t x) {
    x = (x + 0x7ED55D16) + (x << 12);
    x = (x ^ 0xC761C23C) ^ (x >> 19);
    x = (x + 0x165667B1) + (x << 5);
    x = (x + 0xD3A2646C) ^ (x << 9);
    x = (x + 0xFD7046C5) + (x << 3);
    return (x ^ 0xB55A4F09) ^ (x >> 16);
}

} // namespace

Io::Path Utils::getExecutableFilePath() {
    return filePathOf(nullptr);
}

Io::Path Utils::getModuleFilePath(const void* const address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &module)) {
        return {};
    }
    const Io::Path path = filePathOf(module);
    FreeLibrary(module);
    return path;
}

float Utils::getFontScale() {
    static const float scale = [] {
        constexpr float UNSCALED_PIXELS_PER_INCH = 96.f;
        const HDC screen = GetDC(nullptr);
        const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return static_cast<float>(pixelsPerInch) * (1.f / UNSCALED_PIXELS_PER_INCH);
    }();
    return scale;
}

bool Utils::isDebuggerAttached() {
    return IsDebuggerPresent();
}

Optional<int> Utils::readConfigurationInt(const String& name) {
    return WinApi::Registry::getIntValue(CONFIGURATION_KEY, name);
}

Optional<String> Utils::readConfigurationString(const String& name) {
    return WinApi::Registry::getStringValue(CONFIGURATION_KEY, name);
}

std::uint64_t Utils::hash(const void* const data, const std::uint64_t length) {
    constexpr std::uint64_t FNV_OFFSET_BASIS = 0xCBF29CE484222325;
    constexpr std::uint64_t FNV_PRIME = 0x100000001B3;
    std::uint64_t result = FNV_OFFSET_BASIS;
    for (const std::uint64_t byte : std::span(static_cast<const std::uint8_t*>(data), length)) {
        result = Xorshift::step((result ^ (byte | byte << 32)) * FNV_PRIME);
    }
    return result;
}

std::uint64_t Utils::hashSeed(const std::uint32_t seed) {
    // The halves always differ, so they are never both 0; and a xorshift step makes 0 only from 0.
    const std::uint64_t state = std::uint64_t{scramble(seed)} << 32 | scramble(~seed);
    return Xorshift::step(Xorshift::step(Xorshift::step(state)));
}

bool Utils::secureRandom(void* const buffer, const int count) {
    HCRYPTPROV source = 0;
    if (count < 0 || !CryptAcquireContextW(&source, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
        return false;
    }
    const bool filled = CryptGenRandom(source, count, static_cast<BYTE*>(buffer));
    CryptReleaseContext(source, 0);
    return filled;
}

String Utils::wrapText(const String& text, const int width, const String& indent) {
    constexpr std::u16string_view WHITESPACE = u" \t\n\v\f\r";
    const std::u16string_view source = text.view();
    String result;
    Optional<std::int64_t> spaceInLine;
    for (std::size_t start = source.find_first_not_of(WHITESPACE); start != source.npos;) {
        const std::size_t end = source.find_first_of(WHITESPACE, start);
        const std::u16string_view word = source.substr(start, end - start);
        if (spaceInLine && *spaceInLine > std::ssize(word)) {
            result += u' ';
            *spaceInLine -= std::ssize(word) + 1;
        } else {
            if (spaceInLine) {
                result += u'\n';
            }
            result += indent;
            spaceInLine = width - std::ssize(word);
        }
        result.append(word);
        if (end != source.npos && source[end] == u'\n') {
            result += u'\n';
            spaceInLine.reset();
        }
        start = source.find_first_not_of(WHITESPACE, end);
    }
    return result;
}

} // namespace Tamrix
