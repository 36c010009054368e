#include "tamrixlib/image/exrbitmap.h"

#include "tamrixlib/image/openimageio.h"
#include "tamrixlib/utility/debugprint.h"

namespace Tamrix {

namespace {

constexpr const char* EXR = "exr";
constexpr OIIO::stride_t PIXEL_SIZE = sizeof(float);

OIIO::ImageSpec describeRegion(const Bucket& region, const Pixel fullSize) {
    OIIO::ImageSpec spec(region.width(), region.height(), 1, OIIO::TypeFloat);
    spec.x = region.min.x;
    spec.y = region.min.y;
    spec.full_width = fullSize.x;
    spec.full_height = fullSize.y;
    Oiio::describeColorSpace(spec, true);
    return spec;
}

} // namespace

Expected<Stack<std::uint8_t>> compressBitmap(const BitmapImpl<float, ROW_ORDER>& bitmap, const Bucket& wanted) {
    const Detail::FunctionElapsedTime timing("Tamrix::compressBitmap");
    const Bucket region = {wanted.min, wanted.max == Pixel::ZERO ? bitmap.size() : wanted.max};
    if (region.intersect({Pixel::ZERO, bitmap.size()}) != region) {
        return makeUnexpected(u"Region is not strictly inside the bitmap. Region: " + toStr(region) +
                              u", bitmap size: " + toStr(bitmap.size()));
    }

    Stack<std::uint8_t> bytes;
    const AutoPtr<OiioOutputStream> stream = getOiioOutputStream(bytes);
    Oiio::StreamTarget target(*stream);
    const OIIO::ImageOutput::unique_ptr writer = OIIO::ImageOutput::create(EXR, &target);
    if (!writer) {
        return makeUnexpected(u"Unable to compress the bitmap to EXR");
    }
    // Closing writes the table of offsets that makes the bytes a complete file.
    if (region.isEmpty() || !writer->open(EXR, describeRegion(region, bitmap.size())) ||
        !writer->write_image(OIIO::TypeFloat, &bitmap[region.min], PIXEL_SIZE, PIXEL_SIZE * bitmap.width()) ||
        !writer->close()) {
        return makeUnexpected(u"Error compressing bitmap" + Oiio::errorSuffix(*writer));
    }
    debugPrint(u"Bitmap size before compression:", bitmap.count() * PIXEL_SIZE);
    debugPrint(u"Bitmap size after compression: ", bytes.size());
    return bytes;
}

Expected<DecompressedBitmap> decompressBitmap(const ArrayView<const std::uint8_t> bytes) {
    Oiio::StreamSource source(*getOiioInputStream(bytes));
    const OIIO::ImageInput::unique_ptr reader = OIIO::ImageInput::create(EXR);
    if (!reader) {
        return makeUnexpected(u"Unable to decompress the bitmap from EXR");
    }
    std::string error;
    if (OIIO::ImageSpec spec; source.open(*reader, EXR, spec) && spec.nchannels == 1) {
        BitmapImpl<float, ROW_ORDER> bitmap(spec.width, spec.height);
        Oiio::takeReadErrors(*reader);
        const bool wasRead = reader->read_image(0, 0, 0, 1, OIIO::TypeFloat, bitmap.data());
        if (error = Oiio::takeReadErrors(*reader); wasRead && error.empty()) {
            const Pixel origin(spec.x - spec.full_x, spec.y - spec.full_y);
            const Bucket region = {origin, origin + bitmap.size()};
            return DecompressedBitmap{std::move(bitmap), region, Pixel(spec.full_width, spec.full_height)};
        }
    } else {
        error = Oiio::takeReadErrors(*reader);
    }
    return makeUnexpected(u"Error decompressing bitmap" +
                          (error.empty() ? String() : u" -- " + String::fromUtf8(error)));
}

} // namespace Tamrix
