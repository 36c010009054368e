#include "tamrixlib/image/exrheader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Tamrix {

namespace {

constexpr std::int32_t MAGIC = 20000630;
constexpr std::int32_t FORMAT_VERSION = 2;
constexpr std::int32_t MULTIPART_FLAG = 0x1000;
/// A name has at most 255 characters before its NUL; the library reads no further for it.
constexpr std::size_t NAME_SIZE = 256;
/// Of a header that names no compression, what the library takes: ZIP.
constexpr int DEFAULT_COMPRESSION = 3;
/// What a header that names no data window has: 64 x 64 pixels.
constexpr double DEFAULT_WINDOW_SIDE = 64.;
/// A tile may lie mostly outside the data window, as a picture smaller than its tiles has them, and the file then
/// holds little of it; writers choose tiles of a few hundred pixels a side. The library's buffer for a tile larger than
/// this must be one that the file could fill.
constexpr double LARGEST_UNFILLED_TILE_BYTES = 16. * 1024. * 1024.;
/// What a pixel takes at the least, a half, when a header names no channels.
constexpr double LEAST_PIXEL_BYTES = 2.;
/// The table of where the chunks lie holds one 64-bit offset for each.
constexpr double OFFSET_BYTES = 8.;

/// The rows that a chunk of a picture of rows holds, by its compression: those that the compression packs at once.
int rowsPerChunk(const int compression) {
    switch (compression) {
    case 0:
    case 1:
    case 2:
        return 1;
    case 3:
    case 5:
        return 16;
    case 4:
    case 6:
    case 7:
    case 8:
        return 32;
    default:
        return 256;
    }
}

/// The bytes that the library reads for an attribute of a type whose value has one size, whatever the size that
/// the file states: the place of the next attribute follows from these, not from the stated size.
std::optional<std::int64_t> fixedValueSize(const std::string_view type) {
    static const std::map<std::string_view, std::int64_t> SIZES = {{"box2i", 16},
                                                                   {"box2f", 16},
                                                                   {"chromaticities", 32},
                                                                   {"compression", 1},
                                                                   {"deepImageState", 1},
                                                                   {"double", 8},
                                                                   {"envmap", 1},
                                                                   {"float", 4},
                                                                   {"int", 4},
                                                                   {"keycode", 28},
                                                                   {"lineOrder", 1},
                                                                   {"m33f", 36},
                                                                   {"m33d", 72},
                                                                   {"m44f", 64},
                                                                   {"m44d", 128},
                                                                   {"rational", 8},
                                                                   {"tiledesc", 9},
                                                                   {"timecode", 8},
                                                                   {"v2i", 8},
                                                                   {"v2f", 8},
                                                                   {"v2d", 16},
                                                                   {"v3i", 12},
                                                                   {"v3f", 12},
                                                                   {"v3d", 24}};
    const auto found = SIZES.find(type);
    return found == SIZES.end() ? std::nullopt : std::optional(found->second);
}

/// The file from where a stream stood, read in windows, so that a header is read in few calls and a long value can
/// be stepped over without being read.
class Cursor {
public:
    explicit Cursor(Io::SeekableBinaryInputStream& stream) : stream(stream), start(stream.tellg()) {
        stream.seekgImpl(0, Io::SeekOrigin::END);
        length = std::max<std::int64_t>(stream.tellg() - start, 0);
    }

    void restore() { stream.seekgImpl(start, Io::SeekOrigin::BEGIN); }

    std::int64_t fileLength() const { return length; }
    std::int64_t remaining() const { return length - at; }

    bool read(void* const target, const std::int64_t count) {
        if (count > remaining()) {
            return false;
        }
        if (at < windowAt || at + count > windowAt + std::int64_t(window.size())) {
            fill(count);
        }
        std::memcpy(target, window.data() + (at - windowAt), std::size_t(count));
        at += count;
        return true;
    }

    bool skip(const std::int64_t count) {
        if (count < 0 || count > remaining()) {
            return false;
        }
        at += count;
        return true;
    }

    template <typename T>
    std::optional<T> value() {
        T result{};
        return read(&result, sizeof(result)) ? std::optional(result) : std::nullopt;
    }

    /// Nothing when the file ends first or the name is longer than a name may be: the library fails there.
    std::optional<std::string> name() {
        std::string result;
        for (char character = 0; result.size() < NAME_SIZE; result.push_back(character)) {
            if (!read(&character, 1)) {
                return std::nullopt;
            }
            if (character == '\0') {
                return result;
            }
        }
        return std::nullopt;
    }

private:
    /// The rest of the file stands where the stream said it ended, so `count` bytes from here are there.
    void fill(const std::int64_t count) {
        constexpr std::int64_t WINDOW_SIZE = 64 * 1024;
        windowAt = at;
        window.resize(std::size_t(std::min(std::max(count, WINDOW_SIZE), remaining())));
        stream.seekgImpl(start + at, Io::SeekOrigin::BEGIN);
        std::size_t known = 0;
        while (known < window.size()) {
            const std::int64_t read = stream.read(window.data() + known, std::int64_t(window.size() - known));
            if (read <= 0) {
                break;
            }
            known += std::size_t(read);
        }
        // A stream that delivers less than it said it holds is read as zeros; the library finds the end itself.
        std::fill(window.begin() + std::ptrdiff_t(known), window.end(), '\0');
    }

    Io::SeekableBinaryInputStream& stream;
    const std::int64_t start;
    std::int64_t length = 0;
    std::int64_t at = 0;
    std::vector<char> window;
    std::int64_t windowAt = 0;
};

/// A name from the file, as a message can show it.
std::string printable(std::string name) {
    for (char& character : name) {
        if (character < ' ' || character > '~') {
            character = '?';
        }
    }
    return name;
}

std::string attributeOverclaim(const std::string& name, const std::int64_t claimed, const std::int64_t remaining) {
    return "its attribute \"" + printable(name) + "\" claims " + std::to_string(claimed) + " bytes, more than the " +
           std::to_string(remaining) + " that follow it.";
}

/// What one header claims of pixels.
struct PartClaims {
    double windowWidth = DEFAULT_WINDOW_SIDE, windowHeight = DEFAULT_WINDOW_SIDE;
    /// Of each channel by its name, the bytes that it stores of a pixel; a name given again takes the place of the
    /// first, as in the library.
    std::map<std::string, double> channelBytes;
    int compression = DEFAULT_COMPRESSION;
    /// 0 for a picture of rows.
    double tileWidth = 0., tileHeight = 0.;
    /// What a part of a file of parts says of its chunks, for which the library takes it.
    double statedChunks = 0.;

    double pixelBytes() const {
        double bytes = 0.;
        for (const auto& [name, channel] : channelBytes) {
            bytes += channel;
        }
        return channelBytes.empty() ? LEAST_PIXEL_BYTES : bytes;
    }

    double storedBytes() const { return windowWidth * windowHeight * pixelBytes(); }

    /// The library allocates for a whole tile, however little of it lies in the data window.
    double tileBytes() const { return tileWidth * tileHeight * pixelBytes(); }

    /// Of the first level, which the file's table of where its chunks lie holds at the least.
    double chunkCount() const {
        if (tileWidth > 0. && tileHeight > 0.) {
            return std::max(statedChunks, std::ceil(windowWidth / tileWidth) * std::ceil(windowHeight / tileHeight));
        }
        return std::max(statedChunks, std::ceil(windowHeight / double(rowsPerChunk(compression))));
    }
};

/// What the reading of the headers came to.
struct Verdict {
    /// Why the file cannot be what it says; empty while it can.
    std::string overclaim;
    /// False when the headers end early or are not such headers: the library stops there.
    bool readable = true;
};

/// A list of channels: each a name, a pixel type, a flag, three reserved bytes and two sampling rates, and an empty
/// name at the end.
bool readChannels(Cursor& cursor, PartClaims& part, const bool isTheList) {
    constexpr int SAMPLE_SIZES[] = {4, 2, 4};
    for (;;) {
        const std::optional<std::string> name = cursor.name();
        if (!name) {
            return false;
        }
        if (name->empty()) {
            return true;
        }
        struct {
            std::int32_t type;
            std::uint8_t linear, reserved[3];
            std::int32_t xSampling, ySampling;
        } fields;
        static_assert(sizeof(fields) == 16);
        if (!cursor.read(&fields, sizeof(fields))) {
            return false;
        }
        if (isTheList) {
            // A type that is none is refused by the library once the header is read; until then it counts as the
            // largest.
            const int size = fields.type == 1 ? SAMPLE_SIZES[1] : SAMPLE_SIZES[0];
            part.channelBytes[*name] =
                double(size) / (double(std::max(fields.xSampling, 1)) * double(std::max(fields.ySampling, 1)));
        }
    }
}

/// Steps over the value of one attribute as the library reads it, and takes what the pixels' claims depend on.
Verdict readValue(Cursor& cursor, const std::string& name, const std::string& type, const std::int32_t size,
                  PartClaims& part) {
    const std::int64_t remaining = cursor.remaining();
    if (size > remaining) {
        return {attributeOverclaim(name, size, remaining)};
    }
    if (type == "chlist") {
        return {{}, readChannels(cursor, part, name == "channels")};
    }
    if (type == "preview") {
        // The library takes the preview's pixels by its width and height, four bytes each.
        const auto width = cursor.value<std::uint32_t>();
        const auto height = cursor.value<std::uint32_t>();
        if (!width || !height) {
            return {{}, false};
        }
        const std::int64_t pixelBytes = std::int64_t(*width) * std::int64_t(*height) * 4;
        if (pixelBytes > cursor.remaining()) {
            return {attributeOverclaim(name, pixelBytes + 8, remaining)};
        }
        return {{}, cursor.skip(pixelBytes)};
    }
    if (type == "stringvector") {
        // Each string has a length of its own, for which the library allocates.
        for (std::int64_t read = 0; read < size;) {
            const auto length = cursor.value<std::int32_t>();
            if (!length || *length < 0) {
                return {{}, false};
            }
            if (*length > cursor.remaining()) {
                return {attributeOverclaim(name, *length, cursor.remaining())};
            }
            cursor.skip(*length);
            read += std::int64_t(sizeof(std::int32_t)) + *length;
        }
        return {};
    }
    if (type == "floatvector") {
        return {{}, cursor.skip(size / 4 * 4)};
    }
    if (const std::optional<std::int64_t> fixed = fixedValueSize(type)) {
        const std::int64_t before = cursor.remaining();
        if (name == "dataWindow" && type == "box2i") {
            struct {
                std::int32_t xMin, yMin, xMax, yMax;
            } box;
            if (!cursor.read(&box, sizeof(box))) {
                return {{}, false};
            }
            const double width = double(box.xMax) - double(box.xMin) + 1.;
            const double height = double(box.yMax) - double(box.yMin) + 1.;
            part.windowWidth = std::max(width, 0.);
            part.windowHeight = std::max(height, 0.);
        } else if (name == "tiles" && type == "tiledesc") {
            const auto width = cursor.value<std::uint32_t>();
            const auto height = cursor.value<std::uint32_t>();
            if (!width || !height) {
                return {{}, false};
            }
            part.tileWidth = double(*width);
            part.tileHeight = double(*height);
        } else if (name == "chunkCount" && type == "int") {
            const auto chunks = cursor.value<std::int32_t>();
            if (!chunks) {
                return {{}, false};
            }
            part.statedChunks = std::max(double(*chunks), 0.);
        } else if (name == "compression" && type == "compression") {
            const auto compression = cursor.value<std::uint8_t>();
            if (!compression) {
                return {{}, false};
            }
            part.compression = *compression;
        }
        return {{}, cursor.skip(*fixed - (before - cursor.remaining()))};
    }
    // Strings, unknown types and the rest: the library allocates and reads the stated size.
    return {{}, cursor.skip(size)};
}

/// One header: attributes, each a name, a type, a size and a value, up to an empty name. `isEmpty` tells whether
/// the header had no attribute at all, which ends the headers of a file of parts.
Verdict readHeader(Cursor& cursor, PartClaims& part, bool& isEmpty) {
    for (isEmpty = true;; isEmpty = false) {
        const std::optional<std::string> name = cursor.name();
        if (!name) {
            return {{}, false};
        }
        if (name->empty()) {
            return {};
        }
        const std::optional<std::string> type = cursor.name();
        const auto size = type ? cursor.value<std::int32_t>() : std::nullopt;
        if (!size || *size < 0) {
            return {{}, false};
        }
        if (Verdict verdict = readValue(cursor, *name, *type, *size, part);
            !verdict.overclaim.empty() || !verdict.readable) {
            return verdict;
        }
    }
}

std::string findOverclaim(Cursor& cursor) {
    const auto magic = cursor.value<std::int32_t>();
    const auto version = cursor.value<std::int32_t>();
    if (!magic || *magic != MAGIC || !version || (*version & 0xff) != FORMAT_VERSION) {
        return {};
    }
    const bool isMultipart = (*version & MULTIPART_FLAG) != 0;
    const auto length = double(cursor.fileLength());
    // The parts' pixels and tables lie apart in the file, so it must hold them all.
    double leastFileBytes = 0., offsetBytes = 0.;
    for (bool first = true; first || isMultipart; first = false) {
        PartClaims part;
        bool isEmpty = false;
        const Verdict verdict = readHeader(cursor, part, isEmpty);
        if (!verdict.overclaim.empty() || !verdict.readable) {
            return verdict.overclaim;
        }
        // The headers of a file of parts end with an empty one.
        if (isEmpty && !first) {
            break;
        }
        const auto ratio = double(mostExrPixelBytesPerFileByte(part.compression));
        if (part.tileBytes() > std::max(ratio * length, LARGEST_UNFILLED_TILE_BYTES)) {
            return "its tiles of " + std::to_string(std::uint64_t(part.tileWidth)) + " x " +
                   std::to_string(std::uint64_t(part.tileHeight)) + " pixels claim more than its length of " +
                   std::to_string(cursor.fileLength()) + " bytes can hold.";
        }
        leastFileBytes += std::ceil(part.storedBytes() / ratio);
        offsetBytes += part.chunkCount() * OFFSET_BYTES;
    }
    if (leastFileBytes > length) {
        return pixelOverclaim(std::uint64_t(cursor.fileLength()));
    }
    if (offsetBytes > length) {
        return "its table of chunks alone claims " + std::to_string(std::uint64_t(offsetBytes)) +
               " bytes, more than its length of " + std::to_string(cursor.fileLength()) + ".";
    }
    return {};
}

} // namespace

std::uint64_t mostExrPixelBytesPerFileByte(const int compression) {
    // Deflate codes a match of its longest length, 258 bytes, at distance 1 in two bits at the least (a bit for the
    // length and one for the distance, when they are the only codes of their trees): 1032 bytes in one.
    constexpr std::uint64_t DEFLATE = 1032;
    switch (compression) {
    case 0:
        // No compression: the samples as they are.
        return 1;
    case 1:
        // RLE: a count and a byte stand for a run of at most 128 equal bytes.
        return 64;
    case 2:
    case 3:
        // ZIPS and ZIP: deflate, of one row or of 16.
        return DEFLATE;
    case 4:
        // PIZ: what the wavelet leaves is Huffman-coded, with a run of at most 256 equal 16-bit values as the value's
        // code, the run's code and an 8-bit count: 512 bytes in 10 bits at the least, 409.6 in one.
        return 410;
    case 5:
        // PXR24: floats cut to 24 bits, then deflate.
        return DEFLATE * 4 / 3;
    case 6:
    case 7:
        // B44 and B44A: a 4 x 4 block of halves, 32 bytes, in 14, or in 3 when its values are equal.
        return 11;
    default:
        // DWAA and DWAB, and what names no compression (which the library refuses): a flat 8 x 8 block of floats,
        // 256 bytes, keeps a 2-byte DC value and a 2-byte end-of-block code, and those are deflated again; a channel
        // that is not a colour is run-length coded, 64 to one, then deflated. 64 x 1032 either way.
        return 64 * DEFLATE;
    }
}

std::string pixelOverclaim(const std::uint64_t length) {
    return "it claims more pixels than its length of " + std::to_string(length) + " bytes can hold.";
}

std::string findExrOverclaim(Io::SeekableBinaryInputStream& stream) {
    Cursor cursor(stream);
    std::string overclaim;
    try {
        overclaim = findOverclaim(cursor);
    } catch (...) {
        cursor.restore();
        throw;
    }
    cursor.restore();
    return overclaim;
}

} // namespace Tamrix
