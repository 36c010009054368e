#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/encoding.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/image/oiiostreams.h"
#include "tamrixlib/image/openimageio.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixlib/io/wholefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Tamrix {

namespace {

/// The writers compress the rows of one call on as many threads as those rows have blocks, and wait for the slowest
/// before the call returns: so each call gets about as many rows as OpenImageIO's own whole-picture writes hand on.
constexpr std::int64_t BYTES_PER_WRITE = std::int64_t(64) << 20;
/// The formats whose writers fail at a failed write of their proxy, so that they may write straight into the file.
constexpr ImageFormat STREAMING_FORMATS[] = {ImageFormat::EXR};
/// What an encoded file in memory has room for from the start.
constexpr std::size_t MOST_RESERVED_BYTES = std::size_t(1) << 30;

OIIO::TypeDesc channelTypeOf(const SavePixelFormat format) {
    switch (format) {
    case SavePixelFormat::UINT8_RGB:
        return OIIO::TypeUInt8;
    case SavePixelFormat::UINT16_RGB:
        return OIIO::TypeUInt16;
    case SavePixelFormat::FLT16_LINEAR_RGB:
        return OIIO::TypeHalf;
    case SavePixelFormat::FLT32_LINEAR_RGB:
        return OIIO::TypeFloat;
    default:
        TAMRIX_STOP();
    }
}

OIIO::TypeDesc chooseChannelType(const ImageFormatDescriptor& format, const OIIO::ImageOutput& writer,
                                 const SavePixelFormat wanted) {
    const String saving = u"Saving to image format '" + String::fromUtf8(writer.format_name()) + u'\'';
    if (!format.features.has(ImageFormatFeature::SAVE)) {
        throw Exception(saving + u" is not supported");
    }
    const SavePixelFormat pixelFormat = wanted == SavePixelFormat::DEFAULT ? format.defaultSavePixelFormat : wanted;
    if (!format.savePixelFormats.has(pixelFormat)) {
        throw Exception(saving + u" with pixel format " + Detail::valueToString(pixelFormat, SAVE_PIXEL_FORMAT_NAMES) +
                        u" is not supported");
    }
    return channelTypeOf(pixelFormat);
}

/// Fetches the source's rows as the file wants them: tightly packed floats, linear only if the file's are floats.
class RowEncoder {
public:
    RowEncoder(const Abstract::BitmapIterator& source, const bool sourceIsLinear, const OIIO::ImageSpec& spec)
        : source(source),
          width(spec.width),
          hasAlpha(spec.nchannels == 4),
          converts(sourceIsLinear != spec.format.is_floating_point()),
          exponent(sourceIsLinear ? 1.f / PICTURE_GAMMA : PICTURE_GAMMA) {}

    /// How many rows one call of the writer gets.
    int rowsPerWrite(const int height) const {
        const std::int64_t rowBytes = std::int64_t(width) * channels() * std::int64_t(sizeof(float));
        return int(std::clamp<std::int64_t>(BYTES_PER_WRITE / std::max<std::int64_t>(rowBytes, 1), 1, height));
    }

    /// The rows [first, end), on the calling thread: an iterator is not for two threads at once. They last until the
    /// next call.
    const float* encode(const int first, const int end) {
        const std::int64_t rowValues = std::int64_t(width) * channels();
        values.resize(std::int64_t(end - first) * rowValues);
        for (int y = first; y < end; ++y) {
            encodeRow(y, values.data() + (y - first) * rowValues);
        }
        return values.data();
    }

private:
    int channels() const { return hasAlpha ? 4 : 3; }

    void encodeRow(const int y, float* next) const {
        for (int x = 0; x < width; ++x) {
            float alpha = 1.f;
            const Rgb stored = source.getPixel(Pixel(x, y), alpha);
            const Rgb color = converts ? applyGamma(stored, exponent) : stored;
            *next++ = color.r;
            *next++ = color.g;
            *next++ = color.b;
            if (hasAlpha) {
                *next++ = std::clamp(alpha, 0.f, 1.f);
            }
        }
    }

    const Abstract::BitmapIterator& source;
    const int width;
    const bool hasAlpha;
    const bool converts;
    const float exponent;
    Stack64<float> values;
};

/// The system's reason for a failed write that a writer's own message leaves out, when it is one of the disk: other
/// numbers may be left from calls that went well.
String diskReason(const int error) {
    constexpr int DISK_ERRORS[] = {ENOSPC, EDQUOT, EFBIG, EIO, EROFS};
    return std::ranges::count(DISK_ERRORS, error) ? u": " + String::fromUtf8(std::strerror(error)) : String();
}

/// The file that a writer writes through its proxy. The library learns only that a write failed; the failure itself,
/// with the system's reason, is kept here.
class FileOutput final : public OiioOutputStream {
public:
    /// A file that cannot be opened is a failure that the first write reports.
    explicit FileOutput(const Io::Path& path) {
        attempt([&] { file.open(path); });
    }

    bool write(const void* data, const std::uint64_t size) override {
        return !kept && attempt([&] { file.write(data, std::int64_t(size)); });
    }
    /// A seek writes what is buffered, and so fails as a write does.
    void seekp(const std::uint64_t position) override {
        if (kept || !attempt([&] { file.seekpImpl(std::int64_t(position), Io::SeekOrigin::BEGIN); })) {
            throw Exception(*kept);
        }
    }
    /// A file that could not be opened has no place.
    std::uint64_t tellp() override { return file.isOpen() ? std::uint64_t(file.tellp()) : 0; }

    /// Throws the kept failure, if there is one, after what the caller says.
    void throwFailure(const String& failure) const {
        if (kept) {
            throw Exception(failure + u" -- " + *kept);
        }
    }

    /// Writes what is still buffered and closes the file; throws the first failure.
    void finish(const String& failure) {
        if (!kept) {
            attempt([&] {
                file.flush();
                file.close();
            });
        }
        throwFailure(failure);
    }

private:
    template <typename TStep>
    bool attempt(const TStep& step) {
        errno = 0;
        try {
            step();
            return true;
        } catch (const Exception& exception) {
            kept = exception.getMessage() + diskReason(errno);
            return false;
        }
    }

    Io::FileOutputStream file;
    Optional<String> kept;
};

void avoidWriterFaults(OIIO::ImageSpec& spec, const ImageFormat format) {
    if (format == ImageFormat::IFF && spec.format == OIIO::TypeUInt16 && spec.nchannels == 4) {
        // Run-length coding swaps the two bytes of alpha.
        spec.attribute("compression", "none");
    } else if (format == ImageFormat::TIFF) {
        // An Exif block with nothing in it is reported as an error.
        spec.attribute("tiff:write_exif", 0);
    }
}

bool writePixels(OIIO::ImageOutput& writer, RowEncoder& rows, const int height, const ImageFormat format) {
    // This writer refuses scanlines.
    if (format == ImageFormat::IFF) {
        return writer.write_image(OIIO::TypeFloat, rows.encode(0, height));
    }
    const int rowsPerWrite = rows.rowsPerWrite(height);
    for (int first = 0; first < height; first += rowsPerWrite) {
        const int end = std::min(first + rowsPerWrite, height);
        if (!writer.write_scanlines(first, end, 0, OIIO::TypeFloat, rows.encode(first, end))) {
            return false;
        }
    }
    return true;
}

} // namespace

void saveImage(const Io::Path& path, const Abstract::BitmapIterator& source, const bool sourceIsLinear,
               const Optional<ImageFormat> wantedFormat, const ImageSaveSettings& settings) {
    const ImageFormatDescriptor& format =
        getImageFormatDescriptor(wantedFormat ? *wantedFormat : getImageFormatFromFileName(path));
    // Outlives the writer, which may still write while it is destroyed.
    OIIO::Filesystem::IOVecOutput encoded;
    const OIIO::ImageOutput::unique_ptr writer = OIIO::ImageOutput::create(format.extensions.front().toStdString());
    if (!writer) {
        // The library prints at exit what nobody has taken.
        OIIO::geterror();
        throw Exception(u"Unknown image format of file '" + path.shownStr() + u'\'');
    }

    const OIIO::TypeDesc channelType = chooseChannelType(format, *writer, settings.pixelFormat);
    const bool writesAlpha =
        format.features.has(ImageFormatFeature::ALPHA) && settings.includeAlpha && source.hasAlpha();
    const Pixel size = source.getResolution();
    OIIO::ImageSpec spec(size.x, size.y, writesAlpha ? 4 : 3, channelType);
    spec.attribute(Oiio::UNASSOCIATED_ALPHA, 1);
    Oiio::describeColorSpace(spec, channelType.is_floating_point());
    for (const ImageAttribute& attribute : settings.attributes) {
        std::visit([&](const auto& value) { spec.attribute(attribute.name, value); }, attribute.value);
    }
    avoidWriterFaults(spec, format.format);

    // The image library loses the errors of a full disk, and its JPEG writer ends the process for one. So the OpenEXR
    // writer, which fails at a failed write, writes into a temporary file through a proxy that keeps the failure; the
    // others that can write into memory do, and the file is written here; the rest write a temporary file themselves,
    // which takes the target's place once it reads back whole.
    const bool takesProxy = writer->supports("ioproxy");
    const String failure = u"Error writing image '" + path.shownStr() + u'\'';
    RowEncoder rows(source, sourceIsLinear, spec);
    const auto encode = [&](OIIO::ImageOutput& output, const Io::Path& file) {
        // The JPEG 2000 writer encodes while it closes, and reports a failure only through its error text.
        if (!output.open(Oiio::fileNameOf(file), spec) || !writePixels(output, rows, size.y, format.format) ||
            !output.close() || output.has_error()) {
            throw Exception(failure + Oiio::errorSuffix(output));
        }
    };
    const auto sayingWhat = [&](const auto& step) {
        try {
            step();
        } catch (const Exception& exception) {
            throw Exception(failure + u" -- " + exception.getMessage());
        }
    };
    if (takesProxy && std::ranges::count(STREAMING_FORMATS, format.format)) {
        Io::replaceFile(path, [&](const Io::Path& temporary) {
            FileOutput file(temporary);
            Oiio::StreamTarget target(file);
            // Made after the proxy, so that it is gone before the proxy is, also when it is left unfinished.
            const OIIO::ImageOutput::unique_ptr streaming =
                OIIO::ImageOutput::create(format.extensions.front().toStdString());
            TAMRIX_CHECK(streaming && streaming->set_ioproxy(&target));
            try {
                encode(*streaming, temporary);
            } catch (const Exception&) {
                file.throwFailure(failure);
                throw;
            }
            file.finish(failure);
        });
        return;
    }
    if (takesProxy && writer->set_ioproxy(&encoded)) {
        // Room for the pixels as they are, more than most files take, so that the buffer is not copied as it grows.
        encoded.buffer().reserve(std::min<std::size_t>(spec.image_bytes(), MOST_RESERVED_BYTES));
        encode(*writer, path);
        sayingWhat([&] { Io::replaceBinaryFile(path, encoded.buffer()); });
        return;
    }
    Io::replaceFile(path, [&](const Io::Path& temporary) {
        errno = 0;
        try {
            encode(*writer, temporary);
        } catch (const Exception& exception) {
            throw Exception(exception.getMessage() + diskReason(errno));
        }
        // A writer that does not see its own failed writes leaves a file that does not read back.
        const int afterWriting = errno;
        try {
            const Image readBack(temporary, format.format);
        } catch (const Exception& exception) {
            throw Exception(failure + u" -- " + exception.getMessage() + diskReason(afterWriting));
        }
    });
}

} // namespace Tamrix
