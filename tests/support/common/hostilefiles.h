#pragma once

// Files that are damaged on purpose, made by the tests themselves.

#include <cstdint>
#include <string>

namespace Testing {

/// A TIFF whose header is sound and claims 2^28 by 8 pixels of 16-bit RGBA: below the image library's own limit, and
/// far more than the memory of any machine that runs the tests. Its pixels are missing.
inline std::string oversizedTiff() {
    constexpr std::uint32_t WIDTH = 1U << 28, HEIGHT = 8;
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t value;
    };
    constexpr std::uint16_t SHORT = 3, LONG = 4;
    const Entry entries[] = {{256, LONG, WIDTH}, {257, LONG, HEIGHT}, {258, SHORT, 16}, {259, SHORT, 1},
                             {262, SHORT, 2},    {273, LONG, 0},      {277, SHORT, 4},  {278, LONG, HEIGHT},
                             {279, LONG, 64},    {284, SHORT, 1},     {338, SHORT, 2}};
    constexpr std::uint32_t ENTRY_COUNT = std::size(entries);
    const std::uint32_t pixelsAt = 8 + 2 + 12 * ENTRY_COUNT + 4;

    std::string bytes = "II*";
    const auto put = [&bytes](const std::uint64_t value, const int size) {
        for (int i = 0; i < size; ++i) {
            bytes += char(value >> (8 * i) & 0xFF);
        }
    };
    bytes += '\0';
    put(8, 4);
    put(ENTRY_COUNT, 2);
    for (const Entry& entry : entries) {
        put(entry.tag, 2);
        put(entry.type, 2);
        put(1, 4);
        put(entry.tag == 273 ? pixelsAt : entry.value, entry.type == SHORT ? 2 : 4);
        put(0, entry.type == SHORT ? 2 : 0);
    }
    put(0, 4);
    return bytes + std::string(64, '\x80');
}

} // namespace Testing
