#include "tamrixlib/image/layeredexr.h"

#include "tamrixlib/io/replacefile.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/openimageio.h"
#include "tamrixlib/io/wholefile.h"

namespace Tamrix {
namespace {

OIIO::ImageSpec describe(const ArrayView<const ExrLayer> layers) {
    const Pixel size = layers[0].pixels.size();
    OIIO::ImageSpec spec(size.x, size.y, 4, OIIO::TypeFloat);
    for (int i = 1; i < layers.size(); ++i) {
        TAMRIX_CHECK(layers[i].pixels.size() == size);
        for (const char* channel : {".R", ".G", ".B"}) {
            spec.channelnames.push_back(layers[i].name.toStdString() + channel);
        }
    }
    spec.nchannels = int(spec.channelnames.size());
    return spec;
}

void interleaveRow(const ArrayView<const ExrLayer> layers, const int y, std::vector<float>& row) {
    row.clear();
    for (int x = 0; x < layers[0].pixels.width(); ++x) {
        for (const ExrLayer& layer : layers) {
            const Rgb& color = layer.pixels(x, y);
            row.insert(row.end(), {color.r, color.g, color.b});
            if (&layer == &layers[0]) {
                row.push_back(color.a);
            }
        }
    }
}

} // namespace

void saveLayeredExr(const Io::Path& path, const ArrayView<const ExrLayer> layers) {
    TAMRIX_CHECK(!layers.isEmpty());
    const OIIO::ImageSpec spec = describe(layers);

    // Through memory, because the image library loses the errors of a full disk.
    OIIO::Filesystem::IOVecOutput encoded;
    const OIIO::ImageOutput::unique_ptr writer = OIIO::ImageOutput::create("exr", &encoded);
    TAMRIX_CHECK(writer);
    bool written = writer->open("layers.exr", spec);
    std::vector<float> row;
    for (int y = 0; written && y < spec.height; ++y) {
        interleaveRow(layers, spec.height - 1 - y, row);
        written = writer->write_scanline(y, 0, OIIO::TypeFloat, row.data());
    }
    if (!written || !writer->close()) {
        throw Exception(u"Error writing image '" + path.nativeStr() + u'\'' + Oiio::errorSuffix(*writer));
    }
    Io::replaceBinaryFile(path, encoded.buffer());
}

} // namespace Tamrix
