#pragma once

// What a file of OpenImageIO's formats holds: its channels, their type, and the bitmaps that their values come from.

#include <host/bitmapfiles.h>

#include <OpenImageIO/imageio.h>

namespace HostStandin {

/// What a format can hold.
struct FormatDepths {
    /// What a file holds unless it can and should be deeper.
    OIIO::TypeDesc::BASETYPE type;
    bool hasAlpha;
    bool has16Bits;
    bool takesLayers;
};

class FileLayout {
public:
    /// The layers are those that the save running on this thread was handed.
    FileLayout(const BitmapInfo& info, const Bitmap& picture, const FormatDepths& format);

    const OIIO::ImageSpec& spec() const { return fileSpec; }
    /// One row of every channel, as floats, with `gamma` applied to the colours.
    void fill(int y, float gamma, std::vector<float>& line) const;

private:
    struct Source {
        const Bitmap* bitmap;
        int channels;
    };

    OIIO::ImageSpec fileSpec;
    std::vector<Source> sources;
};

/// Adds what the system said of the last failed call to the output's error, and answers false.
bool failedWithSystemReason(OIIO::ImageOutput& output);

/// Hands `layers` to the saves that run on this thread while it lives.
class LayerScope {
public:
    explicit LayerScope(std::span<const ImageLayer> layers);
    LayerScope(const LayerScope&) = delete;
    ~LayerScope();

private:
    const std::span<const ImageLayer> outer;
};

} // namespace HostStandin
