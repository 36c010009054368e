#include "tamrixlib/image/pngchunks.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Tamrix {

namespace {

constexpr std::array<unsigned char, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
/// A chunk is its length, its type, its data and a checksum.
constexpr std::int64_t LENGTH_AND_TYPE = 8, CHECKSUM = 4;

std::string findCut(Io::SeekableBinaryInputStream& stream, const std::int64_t start, const std::int64_t length) {
    std::array<unsigned char, SIGNATURE.size()> signature{};
    if (length < std::int64_t(signature.size()) ||
        stream.read(signature.data(), std::int64_t(signature.size())) != std::int64_t(signature.size()) ||
        signature != SIGNATURE) {
        return {};
    }
    std::int64_t at = std::int64_t(SIGNATURE.size());
    while (true) {
        unsigned char head[LENGTH_AND_TYPE];
        stream.seekgImpl(start + at, Io::SeekOrigin::BEGIN);
        if (length - at < LENGTH_AND_TYPE || stream.read(head, LENGTH_AND_TYPE) != LENGTH_AND_TYPE) {
            return "it ends at byte " + std::to_string(length) + ", before the chunk that ends its picture.";
        }
        const std::uint32_t size = std::uint32_t(head[0]) << 24 | std::uint32_t(head[1]) << 16 |
                                   std::uint32_t(head[2]) << 8 | std::uint32_t(head[3]);
        const std::string type(reinterpret_cast<const char*>(head) + 4, 4);
        const std::int64_t end = at + LENGTH_AND_TYPE + std::int64_t(size) + CHECKSUM;
        if (end > length) {
            bool isPrintable = true;
            for (const char character : type) {
                isPrintable = isPrintable && character >= ' ' && character <= '~';
            }
            return "it ends at byte " + std::to_string(length) + ", within its chunk " +
                   (isPrintable ? "\"" + type + "\"" : std::string("of no name")) + " of " + std::to_string(size) +
                   " bytes from byte " + std::to_string(at) + ".";
        }
        if (type == "IEND") {
            return {};
        }
        at = end;
    }
}

} // namespace

std::string findPngCut(Io::SeekableBinaryInputStream& stream) {
    const std::int64_t start = stream.tellg();
    stream.seekgImpl(0, Io::SeekOrigin::END);
    const std::int64_t length = stream.tellg() - start;
    stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
    std::string cut;
    try {
        cut = findCut(stream, start, length);
    } catch (...) {
        stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
        throw;
    }
    stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
    return cut;
}

} // namespace Tamrix
