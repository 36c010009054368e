#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/patterncontext.h"
#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// How much of the stretch of `width` around `x` lies in the upper halves of units.
float upperShare(const float x, const float width) {
    constexpr float TOO_NARROW_TO_DIVIDE_BY = 1e-4f;
    if (!(width > TOO_NARROW_TO_DIVIDE_BY)) {
        return x - std::floor(x) >= 0.5f ? 1.f : 0.f;
    }
    const auto below = [](const double to) { return std::floor(to) / 2. + std::max(0., to - std::floor(to) - 0.5); };
    return std::isfinite(width) ? float((below(x + width / 2.) - below(x - width / 2.)) / width) : 0.5f;
}

/// Two by two squares to a tile, the first at its bottom left: 0 there and 1 in the other two.
class CheckerMap final : public MonoXmlMap {
public:
    CheckerMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        mapping = element.getChild(u"uvMap") ? readMapping(*element.getChild(u"uvMap")) : reading.coordinates;
        size = readPositive(element, u"size", 1.f, u"the size of the squares");
        soften = readFloat(element, u"soften", 0.f);
        if (!(soften >= 0.f && std::isfinite(soften))) {
            fail(element, u"soften must be a finite number from 0");
        }
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const Pos uvw = placedUvw(mapping, context);
        const Optional<float> u = fold(uvw.x * size, mapping.wrapU);
        const Optional<float> v = fold(uvw.y * size, mapping.wrapV);
        if (!u || !v) {
            alpha = 0.f;
            return 0.f;
        }
        const auto* const shifted = dynamic_cast<const ShiftedPatternContext*>(&context);
        if (!shifted && soften == 0.f) {
            return (*u >= 0.5f) != (*v >= 0.5f) ? 1.f : 0.f;
        }
        // Averaged over the footprint of a bump and over the softening, both in tiles.
        const Vector2 footprint = shifted ? shifted->uvWidth : Vector2::ZERO;
        const float right = upperShare(*u, (footprint.x + soften) * size);
        const float top = upperShare(*v, (footprint.y + soften) * size);
        return right * (1.f - top) + top * (1.f - right);
    }

private:
    UvMapper::Config mapping;
    float size = 1.f;
    /// How much of a tile the borders of the squares are blurred over.
    float soften = 0.f;
};

/// The height of a point in a ramp: V from the bottom, or twice the distance from the middle of the tile.
class GradientMap final : public MonoXmlMap {
public:
    GradientMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        mapping = element.getChild(u"uvMap") ? readMapping(*element.getChild(u"uvMap")) : reading.coordinates;
        const Optional<String> mode = childText(element, u"mode");
        if (mode && isWord(*mode, u"radial")) {
            isRadial = true;
        } else if (mode && !isWord(*mode, u"v")) {
            fail(element, u"unknown gradient \"" + *mode + u"\"");
        }
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const Pos uvw = placedUvw(mapping, context);
        const Optional<float> u = fold(uvw.x, mapping.wrapU);
        const Optional<float> v = fold(uvw.y, mapping.wrapV);
        if (!u || !v) {
            alpha = 0.f;
            return 0.f;
        }
        return isRadial ? 2.f * std::hypot(*u - 0.5f, *v - 0.5f) : *v;
    }

private:
    UvMapper::Config mapping;
    bool isRadial = false;
};

} // namespace

SharedPtr<Abstract::Map> makeCheckerMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<CheckerMap>(element, reading);
}

SharedPtr<Abstract::Map> makeGradientMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<GradientMap>(element, reading);
}

} // namespace Tamrix::SceneFile
