#include "tamrixlib/image/exrheader.h"

#include "tamrixlib/common/exception.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Tamrix {

namespace {

constexpr std::int32_t MAGIC = 20000630;
/// Of the version field: the file holds several parts, each with a header, and an empty header ends them.
constexpr std::int32_t MULTIPART = 0x1000;
/// Long names are allowed, and no longer than this.
constexpr std::size_t LONGEST_NAME = 255;

/// The bytes of a stored sample, by pixel type: UINT, HALF, FLOAT.
constexpr std::array<int, 3> SAMPLE_SIZES = {4, 2, 4};

/// Every value has its fields in little-endian order, as memory does here.
class HeaderReader {
public:
    explicit HeaderReader(Io::SeekableBinaryInputStream& stream) : stream(stream) {
        const std::int64_t start = stream.tellg();
        stream.seekgImpl(0, Io::SeekOrigin::END);
        end = stream.tellg();
        stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
    }

    template <typename T>
    T value() {
        T read;
        Io::readRequired(stream, &read, sizeof(T));
        return read;
    }

    /// Up to the zero that ends it.
    std::string name() {
        std::string text;
        for (char c = value<char>(); c != '\0'; c = value<char>()) {
            if (text.size() == LONGEST_NAME) {
                throw Exception(u"name too long");
            }
            text.push_back(c);
        }
        return text;
    }

    /// The size of an attribute's value, which must lie in the file.
    std::int64_t size() {
        const std::int32_t size = value<std::int32_t>();
        if (size < 0 || size > end - stream.tellg()) {
            throw Exception(u"attribute past the end");
        }
        return size;
    }

    std::vector<std::uint8_t> bytes(const std::int64_t size) {
        std::vector<std::uint8_t> read(static_cast<std::size_t>(size));
        Io::readRequired(stream, read.data(), size);
        return read;
    }

    void skip(const std::int64_t size) { stream.seekgImpl(size, Io::SeekOrigin::CURRENT); }

private:
    Io::SeekableBinaryInputStream& stream;
    std::int64_t end = 0;
};

/// What one header says of its part.
struct Part {
    double width = 0.;
    double height = 0.;
    /// For each channel, its sample's bytes and its sampling rates.
    struct Channel {
        int bytes = 0;
        std::int32_t xSampling = 1;
        std::int32_t ySampling = 1;
    };
    std::vector<Channel> channels;

    double pixelBytes() const {
        double total = 0.;
        for (const Channel& channel : channels) {
            total += channel.bytes * std::ceil(width / channel.xSampling) * std::ceil(height / channel.ySampling);
        }
        return total;
    }
};

void readWindow(HeaderReader& reader, Part& part) {
    const auto xMin = double(reader.value<std::int32_t>());
    const auto yMin = double(reader.value<std::int32_t>());
    const auto xMax = double(reader.value<std::int32_t>());
    const auto yMax = double(reader.value<std::int32_t>());
    part.width = std::max(xMax - xMin + 1., 0.);
    part.height = std::max(yMax - yMin + 1., 0.);
}

/// A list of channels: for each its name, pixel type, a flag with three reserved bytes, and its two sampling rates;
/// an empty name ends it.
void readChannels(const std::vector<std::uint8_t>& list, Part& part) {
    constexpr std::size_t FIELDS_SIZE = 16;
    std::size_t at = 0;
    while (at < list.size() && list[at] != 0) {
        const auto nameEnd = std::find(list.begin() + std::ptrdiff_t(at), list.end(), std::uint8_t(0));
        at = std::size_t(nameEnd - list.begin()) + 1;
        if (at + FIELDS_SIZE > list.size()) {
            throw Exception(u"channel list cut short");
        }
        std::int32_t fields[4];
        std::memcpy(fields, &list[at], FIELDS_SIZE);
        at += FIELDS_SIZE;
        const std::int32_t type = fields[0];
        if (type < 0 || type >= std::int32_t(SAMPLE_SIZES.size()) || fields[2] < 1 || fields[3] < 1) {
            throw Exception(u"channel of no known type");
        }
        part.channels.push_back({SAMPLE_SIZES[std::size_t(type)], fields[2], fields[3]});
    }
}

/// Reads one header; false when it is the empty one that ends the headers of a file of several parts.
bool readHeader(HeaderReader& reader, Part& part) {
    bool hasAttributes = false;
    for (std::string name = reader.name(); !name.empty(); name = reader.name()) {
        hasAttributes = true;
        const std::string type = reader.name();
        const std::int64_t size = reader.size();
        constexpr std::int64_t BOX_SIZE = 16;
        if (name == "dataWindow" && type == "box2i" && size == BOX_SIZE) {
            readWindow(reader, part);
        } else if (name == "channels" && type == "chlist") {
            readChannels(reader.bytes(size), part);
        } else {
            reader.skip(size);
        }
    }
    return hasAttributes;
}

} // namespace

std::uint64_t claimedExrPixelBytes(Io::SeekableBinaryInputStream& stream) {
    const std::int64_t start = stream.tellg();
    double largest = 0.;
    try {
        HeaderReader reader(stream);
        const bool isExr = reader.value<std::int32_t>() == MAGIC;
        const bool hasParts = (reader.value<std::int32_t>() & MULTIPART) != 0;
        for (Part part; isExr && readHeader(reader, part); part = {}) {
            largest = std::max(largest, part.pixelBytes());
            if (!hasParts) {
                break;
            }
        }
    } catch (const Exception&) {
        largest = 0.;
    }
    stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
    constexpr auto MOST = double(std::numeric_limits<std::uint64_t>::max());
    return largest >= MOST ? std::numeric_limits<std::uint64_t>::max() : std::uint64_t(largest);
}

} // namespace Tamrix
