#include "standins/host/src/bitmaps/channellayout.h"

#include "standins/host/src/bitmaps/encoding.h"
#include "standins/host/src/bitmaps/systemreason.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <set>

namespace HostStandin {
namespace {

[[gnu::tls_model("initial-exec")]] thread_local std::span<const ImageLayer> pendingLayers;
[[gnu::tls_model("initial-exec")]] thread_local const std::function<std::vector<PictureNote>()>* pendingNotes = nullptr;

constexpr const char* COLOR_CHANNELS[] = {"R", "G", "B", "A"};

/// OpenEXR cuts longer channel names, and channels whose names become one are lost.
constexpr std::size_t MAX_CHANNEL_NAME_BYTES = 255;
/// Room for a channel's dot and letter.
constexpr std::size_t MAX_LAYER_NAME_BYTES = MAX_CHANNEL_NAME_BYTES - 2;

/// The first `bytes` bytes of a UTF-8 text, less a character that they would cut.
std::string_view wholeCharacters(const std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) {
        return text;
    }
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    return text.substr(0, bytes);
}

/// A dot would make a layer within a layer, and control characters are replaced as in file names. A name too long for
/// its channels is cut, and a number keeps apart names that are the same, also after the cut.
std::string layerName(const MSTR& name, std::set<std::string>& taken) {
    std::string text = name.ToUTF8();
    std::ranges::replace_if(
        text, [](const char c) { return c == '.' || static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }, '_');
    if (text.empty()) {
        text = "layer";
    }
    std::string unique(wholeCharacters(text, MAX_LAYER_NAME_BYTES));
    for (int number = 2; !taken.insert(unique).second; ++number) {
        const std::string suffix = "_" + std::to_string(number);
        unique = std::string(wholeCharacters(text, MAX_LAYER_NAME_BYTES - suffix.size())) + suffix;
    }
    return unique;
}

OIIO::TypeDesc::BASETYPE fileType(const BitmapInfo& info, const FormatDepths& format) {
    if (format.type == OIIO::TypeDesc::FLOAT) {
        return format.takesLayers && info.Type() == BMM_FLOAT_RGBA_16 ? OIIO::TypeDesc::HALF : OIIO::TypeDesc::FLOAT;
    }
    return format.has16Bits && info.Type() == BMM_TRUE_64 ? OIIO::TypeDesc::UINT16 : format.type;
}

} // namespace

FileLayout::FileLayout(const BitmapInfo& info, const Bitmap& picture, const FormatDepths& format) {
    const int ownChannels = format.hasAlpha && (info.Flags() & MAP_HAS_ALPHA) ? 4 : 3;
    fileSpec = OIIO::ImageSpec(picture.Width(), picture.Height(), ownChannels, fileType(info, format));
    sources.push_back({&picture, ownChannels});
    for (const PictureNote& note : pendingNotes ? (*pendingNotes)() : std::vector<PictureNote>()) {
        std::visit([&](const auto& value) { fileSpec.attribute(note.name, value); }, note.value);
    }
    if (!format.takesLayers) {
        return;
    }
    std::set<std::string> taken;
    for (const ImageLayer& layer : pendingLayers) {
        const std::string name = layerName(layer.name, taken);
        for (const char* channel : COLOR_CHANNELS) {
            fileSpec.channelnames.push_back(name + "." + channel);
        }
        fileSpec.nchannels += std::ssize(COLOR_CHANNELS);
        sources.push_back({layer.bitmap, int(std::size(COLOR_CHANNELS))});
    }
}

void FileLayout::fill(const int y, const float gamma, std::vector<float>& line) const {
    const int width = fileSpec.width;
    line.resize(std::size_t(width) * fileSpec.nchannels);
    std::vector<AColor> pixels(width);
    int first = 0;
    for (const Source& source : sources) {
        if (!source.bitmap->GetLinearPixels(0, y, width, pixels.data())) {
            std::ranges::fill(pixels, AColor(0.f, 0.f, 0.f, 0.f));
        }
        for (int x = 0; x < width; ++x) {
            const AColor color = encoded(pixels[x], gamma);
            for (int c = 0; c < source.channels; ++c) {
                line[std::size_t(x) * fileSpec.nchannels + first + c] = color[c];
            }
        }
        first += source.channels;
    }
}

bool failedWithSystemReason(OIIO::ImageOutput& output) {
    const int error = errno;
    output.errorf("%s", withSystemReason(output.geterror(), error).ToUTF8());
    return false;
}

LayerScope::LayerScope(const std::span<const ImageLayer> layers) : outer(std::exchange(pendingLayers, layers)) {}

LayerScope::~LayerScope() {
    pendingLayers = outer;
}

NoteScope::NoteScope(std::function<std::vector<PictureNote>()> notes) : outer(pendingNotes), notes(std::move(notes)) {
    pendingNotes = &this->notes;
}

NoteScope::~NoteScope() {
    pendingNotes = outer;
}

} // namespace HostStandin
