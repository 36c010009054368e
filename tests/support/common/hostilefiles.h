#pragma once

// Files that are damaged on purpose, made by the tests themselves.

#include <algorithm>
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

template <typename T>
std::string bytesOf(const T value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

/// An attribute of an OpenEXR header, whose size says `size` or, by default, that of its value.
inline std::string exrAttribute(const std::string& name, const std::string& type, const std::string& value,
                                const std::int32_t size = -1) {
    return name + '\0' + type + '\0' + bytesOf(size < 0 ? std::int32_t(value.size()) : size) + value;
}

/// The start of a single-part OpenEXR file with these attributes.
inline std::string exrHeader(const std::string& attributes) {
    return bytesOf(std::int32_t(20000630)) + bytesOf(std::int32_t(2)) + attributes + '\0';
}

/// The whole header of a picture of half-float RGB of `size` (anything with an `x` and a `y`), `compression` when not
/// negative, in tiles of `tile` unless that is empty, padded to `length` bytes.
template <typename TSize>
std::string halfRgbExr(const TSize size, const int compression, const std::size_t length, const TSize tile = {}) {
    std::string channels;
    for (const char* name : {"B", "G", "R"}) {
        channels += name + std::string(1, '\0') + bytesOf(std::int32_t(1)) + std::string(4, '\0') +
                    bytesOf(std::int32_t(1)) + bytesOf(std::int32_t(1));
    }
    const std::string window = bytesOf(std::int32_t(0)) + bytesOf(std::int32_t(0)) + bytesOf(std::int32_t(size.x - 1)) +
                               bytesOf(std::int32_t(size.y - 1));
    std::string attributes = exrAttribute("channels", "chlist", channels + '\0');
    if (compression >= 0) {
        attributes += exrAttribute("compression", "compression", std::string(1, char(compression)));
    }
    attributes += exrAttribute("dataWindow", "box2i", window) + exrAttribute("displayWindow", "box2i", window) +
                  exrAttribute("lineOrder", "lineOrder", std::string(1, '\0')) +
                  exrAttribute("pixelAspectRatio", "float", bytesOf(1.f)) +
                  exrAttribute("screenWindowCenter", "v2f", bytesOf(0.f) + bytesOf(0.f)) +
                  exrAttribute("screenWindowWidth", "float", bytesOf(1.f));
    if (tile.x != 0 || tile.y != 0) {
        attributes += exrAttribute(
            "tiles", "tiledesc", bytesOf(std::int32_t(tile.x)) + bytesOf(std::int32_t(tile.y)) + std::string(1, '\0'));
    }
    std::string bytes = exrHeader(attributes);
    bytes.resize(std::max(length, bytes.size()), '\0');
    return bytes;
}

/// A picture of rows as `halfRgbExr` heads it, then its table of chunks and chunks of `rowsPerChunk` rows, each
/// `packedBytes` of zeros, as a whole file would lay them out: cut, or padded with zeros, to `length` bytes.
template <typename TSize>
std::string halfRgbRowsExr(const TSize size, const int compression, const int rowsPerChunk,
                           const std::size_t packedBytes, const std::size_t length) {
    std::string bytes = halfRgbExr(size, compression, 0);
    const auto chunks = std::int64_t((size.y + rowsPerChunk - 1) / rowsPerChunk);
    const auto first = std::int64_t(bytes.size()) + chunks * std::int64_t(sizeof(std::int64_t));
    const auto chunkBytes = std::int64_t(2 * sizeof(std::int32_t) + packedBytes);
    for (std::int64_t chunk = 0; chunk < chunks; ++chunk) {
        bytes += bytesOf(first + chunk * chunkBytes);
    }
    for (std::int64_t chunk = 0; chunk < chunks && bytes.size() < length; ++chunk) {
        bytes += bytesOf(std::int32_t(chunk * rowsPerChunk)) + bytesOf(std::int32_t(packedBytes)) +
                 std::string(packedBytes, '\0');
    }
    bytes.resize(length, '\0');
    return bytes;
}

} // namespace Testing
