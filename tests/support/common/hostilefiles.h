#pragma once

// Files that are damaged on purpose, made by the tests themselves.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Testing {

namespace Detail {

struct TiffEntry {
    std::uint16_t tag, type;
    std::uint32_t value;
};

/// An uncompressed TIFF of one strip: its directory, then `pixels`. Strip offset 273 is filled in.
template <std::size_t COUNT>
std::string tiffWithDirectoryFirst(const TiffEntry (&entries)[COUNT], const std::string& pixels) {
    constexpr std::uint16_t SHORT = 3;
    const std::uint32_t pixelsAt = 8 + 2 + 12 * COUNT + 4;
    std::string bytes = "II*";
    const auto put = [&bytes](const std::uint64_t value, const int size) {
        for (int i = 0; i < size; ++i) {
            bytes += char(value >> (8 * i) & 0xFF);
        }
    };
    bytes += '\0';
    put(8, 4);
    put(COUNT, 2);
    for (const TiffEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.type, 2);
        put(1, 4);
        put(entry.tag == 273 ? pixelsAt : entry.value, entry.type == SHORT ? 2 : 4);
        put(0, entry.type == SHORT ? 2 : 0);
    }
    put(0, 4);
    return bytes + pixels;
}

} // namespace Detail

/// A TIFF whose header is sound and claims 2^28 by 8 pixels of 16-bit RGBA: below the image library's own limit, and
/// far more than the memory of any machine that runs the tests. Its pixels are missing.
inline std::string oversizedTiff() {
    constexpr std::uint32_t WIDTH = 1U << 28, HEIGHT = 8;
    constexpr std::uint16_t SHORT = 3, LONG = 4;
    const Detail::TiffEntry entries[] = {{256, LONG, WIDTH}, {257, LONG, HEIGHT}, {258, SHORT, 16}, {259, SHORT, 1},
                                         {262, SHORT, 2},    {273, LONG, 0},      {277, SHORT, 4},  {278, LONG, HEIGHT},
                                         {279, LONG, 64},    {284, SHORT, 1},     {338, SHORT, 2}};
    return Detail::tiffWithDirectoryFirst(entries, std::string(64, '\x80'));
}

/// A sound 16 by 16 grey TIFF of 8 bits whose directory comes before its pixels, as many programs write it: cut
/// anywhere past the directory, it still opens, and only reading its pixels fails.
inline std::string greyTiff() {
    constexpr std::uint32_t SIDE = 16;
    constexpr std::uint16_t SHORT = 3, LONG = 4;
    const Detail::TiffEntry entries[] = {
        {256, LONG, SIDE}, {257, LONG, SIDE}, {258, SHORT, 8},   {259, SHORT, 1},          {262, SHORT, 1},
        {273, LONG, 0},    {277, SHORT, 1},   {278, LONG, SIDE}, {279, LONG, SIDE * SIDE}, {284, SHORT, 1}};
    std::string pixels;
    for (std::uint32_t i = 0; i < SIDE * SIDE; ++i) {
        pixels += char(i);
    }
    return Detail::tiffWithDirectoryFirst(entries, pixels);
}

} // namespace Testing
