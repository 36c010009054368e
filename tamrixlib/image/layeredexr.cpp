#include "tamrixlib/image/layeredexr.h"

#include "tamrixlib/io/replacefile.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/oiiostreams.h"
#include "tamrixlib/image/openimageio.h"
#include "tamrixlib/io/wholefile.h"

#include <set>

namespace Tamrix {
namespace {

/// OpenEXR cuts longer channel names, and channels whose names become one are lost.
constexpr std::size_t MAX_CHANNEL_NAME_BYTES = 255;
constexpr std::size_t MAX_LAYER_NAME_BYTES = MAX_CHANNEL_NAME_BYTES - 2;

OIIO::ImageSpec describe(const Io::Path& path, const ArrayView<const ExrLayer> layers) {
    const Pixel size = layers[0].pixels.size();
    OIIO::ImageSpec spec(size.x, size.y, 4, OIIO::TypeFloat);
    std::set<std::string> names;
    for (int i = 1; i < layers.size(); ++i) {
        TAMRIX_CHECK(layers[i].pixels.size() == size);
        const std::string name = layers[i].name.toStdString();
        if (exrLayerName(layers[i].name) != layers[i].name || !names.insert(name).second) {
            throw Exception(u"Error writing image '" + path.shownStr() + u"': the layer name '" + layers[i].name +
                            u"' is too long, holds control characters or is taken");
        }
        for (const char* channel : {".R", ".G", ".B"}) {
            spec.channelnames.push_back(name + channel);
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

/// The layer that a channel such as "3_Normals.G" belongs to, and its component; the picture's have no layer.
std::pair<std::string, int> splitChannel(const std::string& channel) {
    const std::size_t dot = channel.rfind('.');
    const std::string component = dot == std::string::npos ? channel : channel.substr(dot + 1);
    const std::string layer = dot == std::string::npos ? std::string() : channel.substr(0, dot);
    constexpr const char* COMPONENTS[] = {"R", "G", "B", "A"};
    for (int i = 0; i < 4; ++i) {
        if (component == COMPONENTS[i]) {
            return {layer, i};
        }
    }
    return {layer, -1};
}

/// The channels that are read, as runs of neighbours, so that each run is decoded once.
std::vector<std::pair<int, int>> channelRuns(const OIIO::ImageSpec& spec, const ExrLayerRequest& request) {
    std::vector<std::pair<int, int>> runs;
    for (int c = 0; c < spec.nchannels; ++c) {
        const auto [name, component] = splitChannel(spec.channelnames[c]);
        if (component < 0 || (!name.empty() && !request.wanted(String::fromUtf8(name)))) {
            continue;
        }
        if (!runs.empty() && runs.back().second == c) {
            ++runs.back().second;
        } else {
            runs.emplace_back(c, c + 1);
        }
    }
    return runs;
}

} // namespace

String exrLayerName(const String& name) {
    String replaced = name;
    for (char16_t& unit : replaced) {
        if (unit < u' ' || unit == u'\x7f') {
            unit = u'_';
        }
    }
    std::string text = replaced.toStdString();
    if (text.size() <= MAX_LAYER_NAME_BYTES) {
        return replaced;
    }
    std::size_t end = MAX_LAYER_NAME_BYTES;
    // Back to the first byte of a character, which the cut then leaves out whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return String::fromUtf8(text);
}

Stack<ExrLayer> loadLayeredExr(const Io::Path& path, const ExrLayerRequest& request) {
    const Expected<Array<uint8_t>> bytes = Io::readBinaryFile(path);
    if (!bytes) {
        throw Exception(u"Error reading image '" + path.shownStr() + u"': " + bytes.error());
    }
    Oiio::StreamSource source(*getOiioInputStream(*bytes));
    const OIIO::ImageInput::unique_ptr reader = OIIO::ImageInput::create("exr");
    OIIO::ImageSpec spec;
    if (!reader || !source.open(*reader, "exr", spec)) {
        throw Exception(u"Error reading image '" + path.shownStr() + u"'" +
                        (reader ? Oiio::errorSuffix(*reader) : String()));
    }
    // What the header claims decides the memory taken, so it is compared before anything is taken.
    if (spec.width != request.size.x || spec.height != request.size.y) {
        throw Exception(u"Error reading image '" + path.shownStr() + u"': it has " + toStr(spec.width) + u" x " +
                        toStr(spec.height) + u" pixels instead of " + toStr(request.size.x) + u" x " +
                        toStr(request.size.y));
    }
    Stack<ExrLayer> layers;
    const auto findLayer = [&](const std::string& name) -> ExrLayer& {
        for (ExrLayer& layer : layers) {
            if (layer.name == String::fromUtf8(name)) {
                return layer;
            }
        }
        BitmapImpl<Rgb> pixels(spec.width, spec.height);
        pixels.fill(Rgb::BLACK.withAlpha(name.empty() ? 1.f : 0.f));
        layers.push({String::fromUtf8(name), std::move(pixels)});
        return layers.back();
    };
    findLayer({});
    std::vector<float> values;
    for (const auto& [first, end] : channelRuns(spec, request)) {
        const int count = end - first;
        values.resize(std::size_t(spec.width) * spec.height * count);
        Oiio::takeReadErrors(*reader);
        const bool wasRead = reader->read_image(0, 0, first, end, OIIO::TypeFloat, values.data());
        if (const std::string error = Oiio::takeReadErrors(*reader); !wasRead || !error.empty()) {
            throw Exception(u"Error reading image '" + path.shownStr() + u'\'' +
                            (error.empty() ? String() : u" -- " + String::fromUtf8(error)));
        }
        for (int c = first; c < end; ++c) {
            const auto [name, component] = splitChannel(spec.channelnames[c]);
            ExrLayer& layer = findLayer(name);
            for (int y = 0; y < spec.height; ++y) {
                for (int x = 0; x < spec.width; ++x) {
                    // The file's first row is the top one.
                    Rgb& pixel = layer.pixels(x, spec.height - 1 - y);
                    const float value = values[(std::size_t(y) * spec.width + x) * count + (c - first)];
                    (component == 0 ? pixel.r : component == 1 ? pixel.g : component == 2 ? pixel.b : pixel.a) = value;
                }
            }
        }
    }
    return layers;
}

void saveLayeredExr(const Io::Path& path, const ArrayView<const ExrLayer> layers) {
    TAMRIX_CHECK(!layers.isEmpty());
    const OIIO::ImageSpec spec = describe(path, layers);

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
        throw Exception(u"Error writing image '" + path.shownStr() + u'\'' + Oiio::errorSuffix(*writer));
    }
    Io::replaceBinaryFile(path, encoded.buffer());
}

} // namespace Tamrix
