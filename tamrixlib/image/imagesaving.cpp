#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/encoding.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/image/openimageio.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixlib/io/wholefile.h"

namespace Tamrix {

namespace {

/// The writers compress the rows of one call on several threads, so single rows would be slow.
constexpr int ROWS_PER_WRITE = 256;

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

    /// The rows [first, end). They last until the next call.
    const float* encode(const int first, const int end) {
        values.resize(std::int64_t(end - first) * width * (hasAlpha ? 4 : 3));
        float* next = values.data();
        for (int y = first; y < end; ++y) {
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
        return values.data();
    }

private:
    const Abstract::BitmapIterator& source;
    const int width;
    const bool hasAlpha;
    const bool converts;
    const float exponent;
    Stack64<float> values;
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
    for (int first = 0; first < height; first += ROWS_PER_WRITE) {
        const int end = std::min(first + ROWS_PER_WRITE, height);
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
        throw Exception(u"Unknown image format of file '" + path.nativeStr() + u'\'');
    }

    const OIIO::TypeDesc channelType = chooseChannelType(format, *writer, settings.pixelFormat);
    const bool writesAlpha =
        format.features.has(ImageFormatFeature::ALPHA) && settings.includeAlpha && source.hasAlpha();
    const Pixel size = source.getResolution();
    OIIO::ImageSpec spec(size.x, size.y, writesAlpha ? 4 : 3, channelType);
    spec.attribute(Oiio::UNASSOCIATED_ALPHA, 1);
    Oiio::describeColorSpace(spec, channelType.is_floating_point());
    avoidWriterFaults(spec, format.format);

    // The image library loses the errors of a full disk, and its JPEG writer ends the process for one. So the writers
    // that can write into memory do, and the file is written here. The others write a temporary file beside the target,
    // which takes its place once it reads back whole.
    const bool writesToMemory = writer->supports("ioproxy") && writer->set_ioproxy(&encoded);
    const String failure = u"Error writing image '" + path.nativeStr() + u'\'';
    RowEncoder rows(source, sourceIsLinear, spec);
    const auto encode = [&](const Io::Path& file) {
        // The JPEG 2000 writer encodes while it closes, and reports a failure only through its error text.
        if (!writer->open(Oiio::fileNameOf(file), spec) || !writePixels(*writer, rows, size.y, format.format) ||
            !writer->close() || writer->has_error()) {
            throw Exception(failure + Oiio::errorSuffix(*writer));
        }
    };
    const auto sayingWhat = [&](const auto& step) {
        try {
            step();
        } catch (const Exception& exception) {
            throw Exception(failure + u" -- " + exception.getMessage());
        }
    };
    if (writesToMemory) {
        encode(path);
        sayingWhat([&] { Io::replaceBinaryFile(path, encoded.buffer()); });
        return;
    }
    Io::replaceFile(path, [&](const Io::Path& temporary) {
        encode(temporary);
        sayingWhat([&] { const Image readBack(temporary, format.format); });
    });
}

} // namespace Tamrix
