#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/optional.h"

#include <engine/imagetexture.h>
#include <engine/uvmapper.h>

namespace Tamrix {

class IResourceManager;
class XmlWriterNode;

/// Samples an image. Once configured it may be evaluated on all threads at once, and allocates nothing.
class TAMRIXCORE_API TextureShader {
public:
    enum class Interpolation { BILINEAR = 0, BICUBIC = 1, NEAREST = 2 };

    static constexpr float AUTOMATIC_GAMMA = -1.f;

    /// A part of the unit square, whose origin is the image's bottom left corner.
    struct Rectangle {
        Vector2 min = Vector2::ZERO;
        Vector2 max = Vector2::ONE;

        Vector2 size() const { return max - min; }
    };

    struct Config {
        UvMapper::Config mapping;
        /// The part of the image that stands for all of it.
        Optional<Rectangle> crop;
        /// The part of each tile that the image fills.
        Optional<Rectangle> place;
        Interpolation interpolation = Interpolation::BILINEAR;
        /// Bumps are as steep as if white stood this high above black, in sides of the image.
        float bumpHeight = 1.f;
        SharedPtr<IImageTexture> image;
        /// The exponent that makes the stored colours linear.
        float gamma = AUTOMATIC_GAMMA;
        /// What AUTOMATIC_GAMMA comes to for a file that is not linear.
        float fileInputGamma = 2.2f;
    };

    /// Never null. All who ask for a file share one image for as long as the file stays as it is; different files load
    /// side by side.
    static SharedPtr<IImageTexture> getImageTexture(const Io::Path& path);

    void configure(Config newConfig);
    const Config& getConfig() const { return config; }

    // Where there is no image (none loaded, beyond an edge that does not tile, beside a placed one) the evaluations
    // answer nothing. A footprint of zero means no filtering.

    /// Linear, with alpha in the fourth lane.
    Optional<Rgb> eval(const Pos& uvw, const Dir& footprint) const;
    Optional<Rgb> eval(const IShadeContext& context, bool filter) const;

    /// What to add to the normal. The tangents tell how the point moves with U and V.
    Optional<Dir> evalBumpMap(const Pos& uvw, const Dir& footprint, const Dir& dPdu, const Dir& dPdv) const;
    Optional<Dir> evalBumpMap(const IShadeContext& context) const;

    /// Nothing without a loaded image.
    Optional<XmlWriterNode> exportMap(IResourceManager& resources) const;

private:
    class Sampler;

    Config config;
    /// Null without a loaded image.
    SharedPtr<const Sampler> sampler;
};

} // namespace Tamrix
