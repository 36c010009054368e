#include "standins/engine/src/textures/imageaxis.h"
#include "standins/engine/src/textures/texels.h"

#include <engine/shadecontext.h>
#include <engine/textureshader.h>

namespace Tamrix {

namespace {

/// A lookup in the coordinates in which the image is the unit square.
struct ImageLookup {
    Vector2 uv;
    Vector2 footprint;
    /// Whether the filter may reach across the image's edge, along each axis.
    bool bleedsU = true;
    bool bleedsV = true;
};

ImageLookup toImage(const UvMapper::Config& mapping, const Pos& uvw, const Dir& footprint) {
    const Pos placed = mapping.transform * uvw;
    const Vector2 extent(footprint.x * mapping.blur, footprint.y * mapping.blur);
    const auto spread = [&](const Float4& row) { return length(Vector2(row.x, row.y) * extent); };
    return {{placed.x, placed.y}, {spread(mapping.transform[0]), spread(mapping.transform[1])}};
}

float resolveGamma(const TextureShader::Config& config) {
    if (config.gamma > 0.f) {
        return config.gamma;
    }
    const Image::Descriptor& file = config.image->getImage().descriptor();
    return file.gamma == 1.f || file.pixelFormat == Image::PixelFormat::RGBE ? file.gamma : config.fileInputGamma;
}

} // namespace

class TextureShader::Sampler {
public:
    explicit Sampler(const Config& config)
        : texels(config.image->getImage(), resolveGamma(config)), axes{{config, 0}, {config, 1}} {}

    /// Nothing where the image has no texels.
    Optional<Rgb> sample(const ImageLookup& at) const {
        const Taps columns = axes[0].getTaps(at.uv.x, at.footprint.x, at.bleedsU);
        const Taps rows = axes[1].getTaps(at.uv.y, at.footprint.y, at.bleedsV);
        if (columns.count == 0 || rows.count == 0) {
            return {};
        }
        Float4 sum;
        for (int y = 0; y < rows.count; ++y) {
            for (int x = 0; x < columns.count; ++x) {
                const Rgb texel = texels.at(columns.texels[x], rows.texels[y]);
                sum += Float4(texel.r, texel.g, texel.b, texel.a) * (columns.weights[x] * rows.weights[y]);
            }
        }
        return Rgb(sum.x, sum.y, sum.z, sum.w);
    }

    /// How fast the brightness, which is `height` at the point itself, rises along an axis.
    float getSlope(const ImageLookup& at, const int axis, const float height) const {
        const float step = std::max(at.footprint[axis], axes[axis].getTexelSize());
        const auto heightAt = [&](const float shift) {
            ImageLookup beside = at;
            beside.uv[axis] += shift;
            const Optional<Rgb> color = sample(beside);
            return color ? average(*color) : height;
        };
        return (heightAt(step / 2.f) - heightAt(-step / 2.f)) / step;
    }

private:
    Texels texels;
    ImageAxis axes[2];
};

void TextureShader::configure(Config newConfig) {
    const bool hasImage = newConfig.image && newConfig.image->isLoaded();
    sampler = hasImage ? makeShared<Sampler>(newConfig) : nullptr;
    config = std::move(newConfig);
}

Optional<Rgb> TextureShader::eval(const Pos& uvw, const Dir& footprint) const {
    return sampler ? sampler->sample(toImage(config.mapping, uvw, footprint)) : Optional<Rgb>();
}

Optional<Rgb> TextureShader::eval(const IShadeContext& context, const bool filter) const {
    if (!sampler) {
        return {};
    }
    const auto [uvw, footprint] = UvMapper::locate(config.mapping, context);
    ImageLookup at = toImage(config.mapping, uvw, filter ? footprint : Dir::ZERO);
    if (context.isRayUnbounded()) {
        // The only edges of an environment that meet are the sides of a panorama.
        const UvMapper::EnviroMode mode = config.mapping.enviroMode;
        at.bleedsU = mode == UvMapper::EnviroMode::SPHERICAL || mode == UvMapper::EnviroMode::DOME;
        at.bleedsV = false;
    }
    return sampler->sample(at);
}

Optional<Dir> TextureShader::evalBumpMap(const Pos& uvw, const Dir& footprint, const Dir& dPdu, const Dir& dPdv) const {
    const Optional<Rgb> color = eval(uvw, footprint);
    if (!color) {
        return {};
    }
    const float height = average(*color);
    const ImageLookup at = toImage(config.mapping, uvw, footprint);
    Dir bump;
    for (const int axis : {0, 1}) {
        const Float4& row = config.mapping.transform[axis];
        const Dir along = normalize(normalize(dPdu) * row.x + normalize(dPdv) * row.y);
        bump -= along * (sampler->getSlope(at, axis, height) * config.bumpHeight);
    }
    return isFinite(bump) ? bump : Dir::ZERO;
}

Optional<Dir> TextureShader::evalBumpMap(const IShadeContext& context) const {
    if (context.isRayUnbounded()) {
        return {};
    }
    const auto [uvw, footprint] = UvMapper::locate(config.mapping, context);
    const Matrix33 tangents = context.getUvwTangents(config.mapping.mapChannel);
    return evalBumpMap(uvw, footprint, tangents.column(0), tangents.column(1));
}

} // namespace Tamrix
