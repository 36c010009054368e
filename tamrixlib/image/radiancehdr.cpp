#include "tamrixlib/image/radiancehdr.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/encoding.h"
#include "tamrixlib/io/readchar.h"

#include <cstring>

namespace Tamrix {

namespace {

[[noreturn]] void fail(const String& reason) {
    throw Exception(u"Not a Radiance HDR file. " + reason);
}

[[noreturn]] void failResolution() {
    fail(u"Invalid header line that specifies the image resolution.");
}

[[noreturn]] void failData() {
    fail(u"Corrupted data.");
}

Optional<String> readLine(Io::BinaryInputStream& stream) {
    return Io::readLineUtf8(stream, '\n');
}

struct Header {
    float gamma = 1.f;
    float exposure = 1.f;

    void apply(const String& key, const String& value) {
        float number = 0.f;
        fromStr(value, number);
        if (key == u"FORMAT" && value != u"32-bit_rle_rgbe") {
            throw Exception(u"Unsupported Radiance HDR file format: " + value);
        } else if (key == u"GAMMA") {
            gamma = number;
        } else if (key == u"EXPOSURE") {
            exposure *= number;
        }
    }
};

Header readHeader(Io::BinaryInputStream& stream) {
    if (const String magic = readLine(stream).valueOr(u""); magic != u"#?RADIANCE" && magic != u"#?RGBE") {
        throw Exception(u"'#?RADIANCE'/'#?RGBE' missing in the header");
    }
    Header header;
    while (!stream.eof()) {
        const Optional<String> line = readLine(stream);
        if (!line) {
            fail(u"Eof reached while parsing the header.");
        }
        if (line->isEmpty()) {
            break;
        }
        if (const int equals = line->findFirstOf(u'='); equals != String::nPos) {
            header.apply(line->getSubstr(0, equals).trimmed(), line->getSubstr(equals + 1).trimmed());
        }
    }
    return header;
}

/// Half of the resolution line, such as "-Y 512".
struct Axis {
    bool isReversed;
    bool isX;
    int size = 0;

    Axis(const String& direction, const String& number) : isReversed(direction[0] == u'-') {
        if (direction.size() != 2 || !String(u"+,-").contains(direction[0]) || !String(u"X,Y").contains(direction[1]) ||
            number.findFirstNotOf(u"0123456789") != String::nPos || number[0] == u'0' || !fromStr(number, size)) {
            failResolution();
        }
        isX = direction[1] == u'X';
    }

    std::int64_t position(const int index) const { return isReversed ? size - 1 - index : index; }
};

/// How the scanlines lie in the picture.
struct Layout {
    /// From one scanline to the next.
    Axis across;
    /// Within a scanline. It is taken to be the other axis, whatever its letter.
    Axis along;

    Pixel size() const { return across.isX ? Pixel(across.size, along.size) : Pixel(along.size, across.size); }

    std::int64_t indexOf(const int scanline, const int pixel) const {
        return across.isX ? along.position(pixel) * across.size + across.position(scanline)
                          : across.position(scanline) * along.size + along.position(pixel);
    }
};

Layout readLayout(Io::BinaryInputStream& stream) {
    const String line = readLine(stream).valueOr(u"");
    if (line.isEmpty()) {
        fail(u"Invalid header.");
    }
    const Stack<String> words = line.explode(u" ");
    if (words.size() != 4) {
        failResolution();
    }
    const Layout layout = {Axis(words[0], words[1]), Axis(words[2], words[3])};
    if (layout.size().area() > INT64_MAX / std::int64_t(sizeof(Rgbe))) {
        failResolution();
    }
    return layout;
}

class ScanlineReader {
public:
    ScanlineReader(Io::SeekableBinaryInputStream& stream, const int length) : stream(stream), length(length) {}

    /// The view lasts until the next call.
    ArrayView<const Rgbe> read() {
        constexpr int RUN_LENGTH_MARK = 2;
        constexpr int BYTE_VALUES = 256;
        // No flat pixel has a smaller largest mantissa.
        constexpr int LOWEST_NORMAL_MANTISSA = 128;
        Rgbe first;
        stream >> first;
        const bool isMarked = first.r == RUN_LENGTH_MARK && first.g == RUN_LENGTH_MARK;
        if (isMarked && first.b * BYTE_VALUES + first.e == length) {
            readRunLengthForm();
        } else if (isMarked && first.b < LOWEST_NORMAL_MANTISSA) {
            failData();
        } else {
            readFlatForm(first);
        }
        return pixels;
    }

private:
    void readRunLengthForm() {
        pixels.resize(length);
        for (const auto component : {&Rgbe::r, &Rgbe::g, &Rgbe::b, &Rgbe::e}) {
            for (int x = 0; x < length;) {
                x += readStretch(component, x);
            }
        }
    }

    /// Reads one run or one stretch of literal bytes, and returns its length.
    int readStretch(std::uint8_t Rgbe::*const component, const int x) {
        constexpr int MAX_LITERALS = 128;
        std::uint8_t code = 0;
        stream >> code;
        const bool isRun = code > MAX_LITERALS;
        const int count = isRun ? code - MAX_LITERALS : code;
        if (count > length - x) {
            failData();
        }
        std::uint8_t bytes[MAX_LITERALS];
        readBytes(bytes, isRun ? 1 : count);
        for (int i = 0; i < count; ++i) {
            pixels[x + i].*component = bytes[isRun ? 0 : i];
        }
        return count;
    }

    void readBytes(std::uint8_t* bytes, const int count) {
        // One by one near the end of the data only, where the stream's own error says what is wrong.
        for (std::int64_t i = count > 0 ? stream.read(bytes, count) : 0; i < count; ++i) {
            stream >> bytes[i];
        }
    }

    void readFlatForm(Rgbe pixel) {
        constexpr int MAX_SHIFT = 24;
        pixels.truncate(0);
        // Consecutive repeat markers are the bytes of one count, lowest first.
        int shift = 0;
        for (;; stream >> pixel) {
            if (pixel.r == 1 && pixel.g == 1 && pixel.b == 1) {
                const std::int64_t count = std::int64_t(pixel.e) << shift;
                if (pixels.isEmpty() || shift > MAX_SHIFT || count > length - pixels.size()) {
                    failData();
                }
                pixels.resize(pixels.size() + static_cast<int>(count), pixels.back());
                shift += 8;
            } else {
                pixels.push(pixel);
                shift = 0;
            }
            if (pixels.size() == length) {
                return;
            }
        }
    }

    Io::SeekableBinaryInputStream& stream;
    const int length;
    Stack<Rgbe> pixels;
};

/// Fails like the read that would, so that a damaged header cannot ask for memory that the file could never fill.
void requireBytes(Io::SeekableBinaryInputStream& stream, const std::int64_t count) {
    const std::int64_t position = stream.tellg();
    stream.seekgImpl(0, Io::SeekOrigin::END);
    if (stream.tellg() - position < count) {
        throw Exception(u"Could not load object from the stream.");
    }
    stream.seekgImpl(position, Io::SeekOrigin::BEGIN);
}

} // namespace

Image readRadianceHdr(Io::SeekableBinaryInputStream& stream) {
    const Header header = readHeader(stream);
    const Layout layout = readLayout(stream);
    const Image::Descriptor descriptor = {layout.size().x, layout.size().y, Image::PixelFormat::RGBE, header.gamma};
    const bool undoesExposure = header.exposure > 0.f && header.exposure != 1.f;

    ScanlineReader reader(stream, layout.along.size);
    Image::Bytes bytes;
    for (int scanline = 0; scanline < layout.across.size; ++scanline) {
        const ArrayView<const Rgbe> pixels = reader.read();
        if (scanline == 0) {
            requireBytes(stream, (layout.across.size - 1) * std::int64_t(sizeof(Rgbe)));
            bytes.resize(descriptor.requiredBufferSize());
        }
        for (int i = 0; i < pixels.size(); ++i) {
            const Rgbe pixel = undoesExposure ? Rgbe::encode(pixels[i].decode() * (1.f / header.exposure)) : pixels[i];
            std::memcpy(&bytes[layout.indexOf(scanline, i) * sizeof(Rgbe)], &pixel, sizeof(Rgbe));
        }
    }
    return Image(descriptor, std::move(bytes));
}

} // namespace Tamrix
