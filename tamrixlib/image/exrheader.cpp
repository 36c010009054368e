#include "tamrixlib/image/exrheader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace Tamrix {

namespace {

constexpr std::int32_t MAGIC = 20000630;
/// Headers come first, with their attributes in the order of their names, and are short. A file whose window stood
/// further on would be long enough to hold more pixels than memory does: its claim fails on the memory that it asks.
constexpr std::int64_t LONGEST_HEADERS = std::int64_t(1) << 20;
/// What the library looks for, each followed by the value's size and the value.
constexpr std::string_view DATA_WINDOW("dataWindow\0box2i\0", 17);
constexpr std::string_view CHANNELS("channels\0chlist\0", 16);
/// The bytes of a stored sample, by pixel type: UINT, HALF, FLOAT.
constexpr std::array<int, 3> SAMPLE_SIZES = {4, 2, 4};
/// Of a half, the smallest sample: what a pixel takes at the least.
constexpr int LEAST_PIXEL_BYTES = 2;

std::int32_t int32At(const std::string_view bytes, const std::size_t at) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof(value));
    return value;
}

/// Of a list of channels from `at` on: each a name, a pixel type, a flag, three reserved bytes and two sampling rates,
/// and an empty name at the end. 0 when it does not read as such a list.
std::int64_t pixelBytesOfList(const std::string_view bytes, std::size_t at) {
    constexpr std::size_t FIELDS_SIZE = 16;
    std::int64_t total = 0;
    while (at < bytes.size() && bytes[at] != '\0') {
        const std::size_t nameEnd = bytes.find('\0', at);
        if (nameEnd == std::string_view::npos || nameEnd + 1 + FIELDS_SIZE > bytes.size()) {
            return 0;
        }
        const std::int32_t type = int32At(bytes, nameEnd + 1);
        if (type < 0 || type >= std::int32_t(SAMPLE_SIZES.size())) {
            return 0;
        }
        total += SAMPLE_SIZES[std::size_t(type)];
        at = nameEnd + 1 + FIELDS_SIZE;
    }
    return at < bytes.size() ? total : 0;
}

/// Calls `found` with the place of each value that follows `attribute` and its size.
template <typename TFound>
void forEachValue(const std::string_view bytes, const std::string_view attribute, const TFound& found) {
    for (std::size_t at = bytes.find(attribute); at != std::string_view::npos; at = bytes.find(attribute, at + 1)) {
        found(at + attribute.size() + sizeof(std::int32_t));
    }
}

} // namespace

std::uint64_t claimedExrPixelBytes(Io::SeekableBinaryInputStream& stream) {
    const std::int64_t start = stream.tellg();
    stream.seekgImpl(0, Io::SeekOrigin::END);
    const std::int64_t length = stream.tellg() - start;
    stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
    std::string head(std::size_t(std::clamp<std::int64_t>(length, 0, LONGEST_HEADERS)), '\0');
    std::size_t known = 0;
    while (known < head.size()) {
        const std::int64_t read = stream.read(head.data() + known, std::int64_t(head.size() - known));
        if (read <= 0) {
            break;
        }
        known += std::size_t(read);
    }
    stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
    head.resize(known);

    const std::string_view bytes(head);
    constexpr std::size_t PROLOGUE = 8;
    if (bytes.size() < PROLOGUE || int32At(bytes, 0) != MAGIC) {
        return 0;
    }
    // The library takes the values where the names stand, whatever the sizes before them say, and a damaged header
    // can make the attributes read otherwise than they were written: every place that could be meant counts.
    std::int64_t pixelBytes = LEAST_PIXEL_BYTES;
    forEachValue(bytes, CHANNELS,
                 [&](const std::size_t at) { pixelBytes = std::max(pixelBytes, pixelBytesOfList(bytes, at)); });
    double largest = 0.;
    forEachValue(bytes, DATA_WINDOW, [&](const std::size_t at) {
        struct {
            std::int32_t xMin, yMin, xMax, yMax;
        } box;
        if (at + sizeof(box) <= bytes.size()) {
            std::memcpy(&box, bytes.data() + at, sizeof(box));
            const double width = double(box.xMax) - double(box.xMin) + 1.;
            const double height = double(box.yMax) - double(box.yMin) + 1.;
            largest = std::max(largest, std::max(width, 0.) * std::max(height, 0.));
        }
    });
    const double claimed = largest * double(pixelBytes);
    constexpr auto MOST = double(std::numeric_limits<std::uint64_t>::max());
    return claimed >= MOST ? std::numeric_limits<std::uint64_t>::max() : std::uint64_t(claimed);
}

} // namespace Tamrix
