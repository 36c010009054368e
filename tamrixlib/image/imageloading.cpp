#include "tamrixlib/common/exception.h"
#include "tamrixlib/common/memoryreport.h"
#include "tamrixlib/image/encoding.h"
#include "tamrixlib/image/exrheader.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/image/openimageio.h"
#include "tamrixlib/image/pngchunks.h"
#include "tamrixlib/image/radiancehdr.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/filesystem.h"

#include <algorithm>
#include <ranges>
#include <string_view>
#include <typeinfo>

namespace Tamrix {

namespace {

using Reader = OIIO::ImageInput::unique_ptr;

constexpr const char16_t* READ_ERROR = u"Error reading image";
constexpr const char16_t* TOO_LARGE = u" -- the image is too large for the memory that is left.";

/// What to make of an opened file.
struct ReadPlan {
    Image::Descriptor descriptor;
    /// The file's channel for each stored one.
    Stack<int> channels;
    OIIO::TypeDesc channelType;
};

const String& extensionOf(const ImageFormat format) {
    return getImageFormatDescriptor(format).extensions.front();
}

Reader createReader(const ImageFormat format, const String& origin) {
    Reader reader = OIIO::ImageInput::create(extensionOf(format).toStdString());
    if (!reader) {
        // The library prints at exit what nobody has taken.
        OIIO::geterror();
        throw Exception(u"Unknown image format of " + origin);
    }
    return reader;
}

OIIO::ImageSpec readerConfig() {
    OIIO::ImageSpec config;
    config.attribute(Oiio::UNASSOCIATED_ALPHA, 1);
    return config;
}

/// Negative when there is none.
int findAlphaChannel(const OIIO::ImageSpec& spec) {
    // Many programs write the alpha of a TIFF as an extra channel of no stated meaning.
    constexpr int PHOTOMETRIC_RGB = 2;
    const bool isRgbTiff = spec.get_int_attribute("tiff:PhotometricInterpretation") == PHOTOMETRIC_RGB;
    return spec.alpha_channel < 0 && spec.nchannels == 4 && isRgbTiff ? 3 : spec.alpha_channel;
}

Stack<int> chooseChannels(const OIIO::ImageSpec& spec) {
    const int alpha = findAlphaChannel(spec);
    const bool hasAlpha = alpha >= 0;
    if (spec.nchannels == 1) {
        return {0};
    }
    if (spec.nchannels == 2 && hasAlpha) {
        return {1 - alpha, 1 - alpha, 1 - alpha, alpha};
    }

    Stack<int> channels = {spec.channelindex("R"), spec.channelindex("G"), spec.channelindex("B")};
    if (channels.contains(-1)) {
        if (!spec.channelnames.empty() || spec.nchannels != (hasAlpha ? 4 : 3)) {
            return {};
        }
        channels = {0, 1, 2, 3};
        channels.remove(hasAlpha ? alpha : 3);
    }
    if (hasAlpha) {
        channels.push(alpha);
    }
    return channels;
}

String describeChannels(const OIIO::ImageSpec& spec) {
    Stack<String> channels;
    for (int i = 0; i < spec.nchannels; ++i) {
        const String name = String::fromUtf8(std::string(spec.channel_name(i)));
        const String type = spec.channelformat(i).c_str();
        channels.push(name.isEmpty() ? type : name + u" (" + type + u')');
    }
    return String::join(channels, u", ");
}

float findGamma(const OIIO::ImageSpec& spec) {
    constexpr float REC709_GAMMA = 2.f;
    const OIIO::string_view colorSpace = spec.get_string_attribute(Oiio::COLOR_SPACE);
    if (colorSpace == "sRGB") {
        return PICTURE_GAMMA;
    }
    if (colorSpace == "Rec709") {
        return REC709_GAMMA;
    }
    if (const float gamma = spec.get_float_attribute(Oiio::GAMMA); std::isfinite(gamma) && gamma > 0.f) {
        return gamma;
    }
    return spec.format.is_floating_point() ? 1.f : PICTURE_GAMMA;
}

ReadPlan planRead(const OIIO::ImageSpec& spec) {
    const bool keepsBytes = spec.format == OIIO::TypeUInt8;
    ReadPlan plan = {{spec.width, spec.height, Image::PixelFormat::NONE, findGamma(spec)},
                     chooseChannels(spec),
                     keepsBytes ? OIIO::TypeUInt8 : OIIO::TypeFloat};
    switch (plan.channels.size()) {
        using enum Image::PixelFormat;
    case 1:
        plan.descriptor.pixelFormat = keepsBytes ? GREY_8 : GREY_F32;
        break;
    case 3:
        plan.descriptor.pixelFormat = keepsBytes ? RGB_8 : RGB_F32;
        break;
    case 4:
        plan.descriptor.pixelFormat = keepsBytes ? RGBA_8 : RGBA_F32;
        break;
    default:
        throw Exception(u"Unsupported channel format: " + describeChannels(spec));
    }
    return plan;
}

/// No lossless compression of a format read here packs more of a picture's own bytes into a byte of its file than
/// OpenEXR's PXR24, deflate of floats cut to 24 bits: about 1,400. Only the flat blocks of a lossy one, DWAA's and
/// DWAB's, can, and a damaged file of those is found only when its pixels are decoded.
constexpr std::uint64_t DENSEST_LOSSLESS_PIXEL_BYTES_PER_FILE_BYTE = 2048;
/// Of such a picture, what is decoded at once to check it: the rows of one chunk of those compressions, as long as
/// they stay small beside the memory that the whole picture would take.
constexpr std::int64_t CHECKED_BAND_ROWS = 256;
constexpr std::int64_t LARGEST_CHECKED_BAND_BYTES = std::int64_t(64) << 20;

/// Reads the file's rows from `top` to before `bottom`, in the file's own numbers, of `count` channels from `first` on,
/// into packed rows that run from the bottom up and whose top row is at `topRow`.
void readRows(OIIO::ImageInput& reader, const OIIO::ImageSpec& spec, const OIIO::TypeDesc type, const int first,
              const int count, const int top, const int bottom, std::uint8_t* const topRow) {
    const OIIO::stride_t pixelSize = count * type.size();
    const OIIO::stride_t rowSize = pixelSize * spec.width;
    Oiio::takeReadErrors(reader);
    const bool wasRead =
        spec.tile_width > 0
            ? reader.read_tiles(0, 0, spec.x, spec.x + spec.width, top, bottom, spec.z, spec.z + 1, first,
                                first + count, type, topRow, pixelSize, -rowSize)
            : reader.read_scanlines(0, 0, top, bottom, spec.z, first, first + count, type, topRow, pixelSize, -rowSize);
    if (const std::string error = Oiio::takeReadErrors(reader); !wasRead || !error.empty()) {
        throw Exception(READ_ERROR + (error.empty() ? String() : u" -- " + String::fromUtf8(error)));
    }
}

/// Whether the file holds its picture more densely than any lossless compression could: a damaged one would take the
/// memory of the whole picture before its first unreadable chunk is found.
bool isDenserThanLossless(const OIIO::ImageInput& reader, const OIIO::ImageSpec& spec,
                          const std::uint64_t sourceLength) {
    // OpenEXR's reader reads any rows in any order; some others would open the file again to go back.
    return std::string_view(reader.format_name()) == "openexr" && sourceLength > 0 &&
           std::uint64_t(spec.image_bytes(true)) / DENSEST_LOSSLESS_PIXEL_BYTES_PER_FILE_BYTE > sourceLength;
}

/// Decodes every row into the memory of one band, so that a file that cannot be read is refused before the whole
/// picture is allocated.
void checkEveryBand(OIIO::ImageInput& reader, const OIIO::ImageSpec& spec, const OIIO::TypeDesc type, const int first,
                    const int count) {
    const std::int64_t rowSize = std::int64_t(count) * std::int64_t(type.size()) * spec.width;
    const std::int64_t tileHeight = std::max(spec.tile_height, 1);
    const std::int64_t fitting = std::clamp<std::int64_t>(LARGEST_CHECKED_BAND_BYTES / rowSize, 1, CHECKED_BAND_ROWS);
    // Tiles are read whole, a row of them at a time.
    const std::int64_t rows = std::min<std::int64_t>((fitting + tileHeight - 1) / tileHeight * tileHeight, spec.height);
    Image::Bytes band(rowSize * rows);
    for (std::int64_t top = 0; top < spec.height; top += rows) {
        const int bottom = int(std::min<std::int64_t>(top + rows, spec.height));
        readRows(reader, spec, type, first, count, spec.y + int(top), spec.y + bottom, band.end() - rowSize);
    }
}

/// Reads `count` of the file's channels, from `first` on, into packed pixels whose rows run from the bottom up.
/// `sourceLength` is that of the file, 0 where it is not known.
Image::Bytes readChannels(OIIO::ImageInput& reader, const OIIO::ImageSpec& spec, const OIIO::TypeDesc type,
                          const int first, const int count, const std::uint64_t sourceLength) {
    const OIIO::stride_t pixelSize = count * type.size();
    const OIIO::stride_t rowSize = pixelSize * spec.width;
    // Asked of the allocator, it might end the process instead of failing.
    const std::uint64_t needed = std::uint64_t(rowSize) * std::uint64_t(spec.height) + Oiio::conversionBytes(spec);
    if (needed > getPhysicalMemorySize()) {
        throw Exception(String(READ_ERROR) + TOO_LARGE);
    }
    // A damaged header may claim far more pixels than the file holds, which would take long to find out.
    if (!Oiio::canHoldPixels(sourceLength, needed)) {
        throw Exception(String(READ_ERROR) + u" -- " + String::fromUtf8(pixelOverclaim(sourceLength)));
    }
    if (isDenserThanLossless(reader, spec, sourceLength)) {
        checkEveryBand(reader, spec, type, first, count);
    }
    Image::Bytes bytes(rowSize * spec.height);
    readRows(reader, spec, type, first, count, spec.y, spec.y + spec.height, bytes.end() - rowSize);
    return bytes;
}

Image readPixels(OIIO::ImageInput& reader, const OIIO::ImageSpec& spec, const std::uint64_t sourceLength) {
    const ReadPlan plan = planRead(spec);
    if (!plan.descriptor.isValid()) {
        throw Exception(READ_ERROR + Oiio::errorSuffix(reader));
    }
    // The file is read only once: to go back, some readers open it again, without their stream and configuration.
    const auto [first, last] = std::ranges::minmax(plan.channels);
    const int count = last - first + 1;
    Image::Bytes read = readChannels(reader, spec, plan.channelType, first, count, sourceLength);
    if (std::ranges::equal(plan.channels, std::views::iota(first, last + 1))) {
        return Image(plan.descriptor, std::move(read));
    }

    const std::size_t channelSize = plan.channelType.size();
    Image::Bytes bytes(plan.descriptor.requiredBufferSize());
    std::uint8_t* next = bytes.data();
    for (const std::uint8_t* pixel = read.begin(); pixel != read.end(); pixel += count * channelSize) {
        for (const int channel : plan.channels) {
            next = std::copy_n(pixel + (channel - first) * channelSize, channelSize, next);
        }
    }
    return Image(plan.descriptor, std::move(bytes));
}

/// A file that cannot be opened here is left to the reader to report.
bool refusesClaims(OIIO::ImageInput& reader, const Io::Path& path) {
    try {
        Io::FileInputStream file(path);
        return Oiio::refusesClaims(reader, file);
    } catch (const Exception&) {
        return false;
    }
}

/// The PNG library says that a file ends early in lines of its own, on the standard error and in its error: such a
/// file is refused here, once, before the library reads it. `origin` follows the start of the message.
void refuseCutPng(Io::SeekableBinaryInputStream& stream, const String& origin) {
    if (const std::string cut = findPngCut(stream); !cut.empty()) {
        throw Exception(READ_ERROR + origin + u" -- " + String::fromUtf8(cut));
    }
}

void refuseCutPng(const Io::Path& path, const String& origin) {
    Optional<Io::FileInputStream> file;
    try {
        file.emplace(path);
    } catch (const Exception&) {
        // The reader says why it cannot be opened.
        return;
    }
    refuseCutPng(*file, origin);
}

Image readFile(const Io::Path& path, const ImageFormat format) {
    if (format == ImageFormat::HDR) {
        Io::FileInputStream stream(path);
        return readRadianceHdr(stream);
    }
    const String quotedPath = u"'" + path.shownStr() + u'\'';
    const Reader reader = createReader(format, u"file " + quotedPath);
    if (format == ImageFormat::PNG) {
        refuseCutPng(path, u" " + quotedPath);
    }
    OIIO::ImageSpec spec;
    if (refusesClaims(*reader, path) || !reader->open(Oiio::fileNameOf(path), spec, readerConfig())) {
        throw Exception(String(READ_ERROR) + u' ' + quotedPath + Oiio::errorSuffix(*reader));
    }
    return readPixels(*reader, spec, std::uint64_t(std::max<std::int64_t>(Io::fileSize(path), 0)));
}

Image readStream(Io::SeekableBinaryInputStream& stream, const ImageFormat format) {
    // Not a dynamic_cast: a derived stream may deliver other bytes than its file holds.
    if (typeid(stream) == typeid(Io::FileInputStream) && stream.tellg() == 0) {
        return readFile(static_cast<Io::FileInputStream&>(stream).fileName(), format);
    }
    if (format == ImageFormat::HDR) {
        return readRadianceHdr(stream);
    }
    const std::int64_t start = stream.tellg();
    stream.seekgImpl(0, Io::SeekOrigin::END);
    const std::int64_t length = stream.tellg() - start;
    stream.seekgImpl(start, Io::SeekOrigin::BEGIN);
    if (format == ImageFormat::PNG) {
        refuseCutPng(stream, String());
    }
    SeekableBinaryInputStreamOiioAdapter adapter(stream);
    Oiio::StreamSource source(adapter);
    const Reader reader = createReader(format, u"stream");
    OIIO::ImageSpec spec;
    if (!source.open(*reader, extensionOf(format), spec, readerConfig())) {
        throw Exception(READ_ERROR + Oiio::errorSuffix(*reader));
    }
    return readPixels(*reader, spec, std::uint64_t(std::max<std::int64_t>(length, 0)));
}

template <typename... TArgs>
Expected<Image> tryToRead(TArgs&... args) {
    try {
        return Image(args...);
    } catch (const Exception& exception) {
        return makeUnexpected(exception.getMessage());
    }
}

/// A header may claim more pixels than memory holds: that fails the one image, and not whoever asked for it.
template <typename TRead>
Image readWithin(const TRead& read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw Exception(String(READ_ERROR) + TOO_LARGE);
    } catch (const std::length_error&) {
        throw Exception(String(READ_ERROR) + TOO_LARGE);
    }
}

/// What the file's first bytes say it is, should its extension be wrong or unknown, else what its extension says.
ImageFormat findFormat(const Io::Path& path) {
    constexpr std::int64_t LONGEST_SIGNATURE = 16;
    std::uint8_t head[LONGEST_SIGNATURE];
    std::int64_t known = 0;
    try {
        Io::FileInputStream stream(path);
        known = stream.read(head, LONGEST_SIGNATURE);
    } catch (const Exception&) {
        // The reader says why it cannot be opened.
    }
    const Optional<ImageFormat> byContent = getImageFormatFromContent(ArrayView<const std::uint8_t>(head, known));
    return byContent ? *byContent : getImageFormatFromFileName(path);
}

} // namespace

Image::Image(const Io::Path& path, const Optional<ImageFormat> format)
    : Image(readWithin([&] { return readFile(path, format ? *format : findFormat(path)); })) {}

Image::Image(Io::SeekableBinaryInputStream& stream, const ImageFormat format)
    : Image(readWithin([&] { return readStream(stream, format); })) {}

Expected<Image> makeImage(const Io::Path& path, const Optional<ImageFormat> format) {
    return tryToRead(path, format);
}

Expected<Image> makeImage(Io::SeekableBinaryInputStream& stream, const ImageFormat format) {
    return tryToRead(stream, format);
}

void loadImage(const Io::Path& path, BitmapImpl<Rgb, COLUMN_ORDER>& color, BitmapImpl<float, COLUMN_ORDER>* alpha,
               const Optional<ImageFormat> format) {
    const Image image(path, format);
    const Pixel size(image.descriptor().width, image.descriptor().height);
    color.resize(size);
    if (alpha) {
        alpha->resize(size);
    }
    // Rows become columns. Going in bands keeps both sides in the cache.
    constexpr int BAND_HEIGHT = 32;
    for (int top = 0; top < size.y; top += BAND_HEIGHT) {
        for (int x = 0; x < size.x; ++x) {
            for (int y = top; y < std::min(top + BAND_HEIGHT, size.y); ++y) {
                color(x, y) = image.getRgba(x, size.y - 1 - y);
                if (alpha) {
                    (*alpha)(x, y) = color(x, y).a;
                }
            }
        }
    }
}

} // namespace Tamrix
