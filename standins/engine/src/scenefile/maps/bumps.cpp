#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/patterncontext.h"
#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// The host's bump of a map of a pattern that fills space: the fall of the map's intensity over a step of the pattern
/// along each of its axes, turned from the object's frame unless the pattern lies in the world's.
class SolidBumpMap final : public XmlMap {
public:
    SolidBumpMap(const XmlReaderNode& element, SharedPtr<Abstract::Map> map, const bool inWorld)
        : XmlMap(element), map(std::move(map)), inWorld(inWorld) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        // The pattern stands one of its own sizes high.
        constexpr float STEP = 0.01f;
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        const float here = intensity(context, cache);
        Dir fall;
        for (int axis = 0; axis < 3; ++axis) {
            Dir step = Dir::ZERO;
            step[axis] = STEP;
            ShiftedPatternContext shifted(context, step);
            // Values kept for the point itself would not be those of the moved pattern.
            fall[axis] = (here - intensity(shifted, nullptr)) / STEP;
        }
        const float size = length(fall);
        if (inWorld || !(size > 0.f)) {
            return fall;
        }
        return normalize(context.getObjectTransform() * fall) * size;
    }

private:
    float intensity(IShadeContext& context, MapEvalCache* cache) const {
        float alpha = 1.f;
        const Rgb color = map->evalColor(context, cache, alpha);
        return (color.r + color.g + color.b) / 3.f;
    }

    SharedPtr<Abstract::Map> map;
    bool inWorld = false;
};

/// The host's bump of a map on the unit square: the fall of the map's intensity across a footprint along U and along V,
/// as if white stood a hundredth of the square above black, along the surface's directions of U and V.
class PlanarBumpMap final : public XmlMap {
public:
    PlanarBumpMap(const XmlReaderNode& element, SharedPtr<Abstract::Map> map, const UvMapper::Config& mapping)
        : XmlMap(element), map(std::move(map)), mapping(mapping) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache*) const override {
        constexpr float BUMP_HEIGHT = 0.01f;
        constexpr float MIN_STEP = 1.f / 512.f;
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        const Matrix33 linear = mapping.transform.getLinear();
        const Dir extent = UvMapper::locate(mapping, context).footprint;
        const Vector2 width(length(extent * linear[0]) * mapping.blur, length(extent * linear[1]) * mapping.blur);
        float fall[2];
        for (int axis = 0; axis < 2; ++axis) {
            const float step = std::max(axis == 0 ? width.x : width.y, MIN_STEP);
            const Vector2 half = axis == 0 ? Vector2(step / 2.f, 0.f) : Vector2(0.f, step / 2.f);
            // Values kept for the point itself would not be those of the moved pattern.
            ShiftedPatternContext before(context, Vector2(-half.x, -half.y), width);
            ShiftedPatternContext after(context, half, width);
            fall[axis] = (intensity(before) - intensity(after)) * BUMP_HEIGHT / step;
        }
        const Matrix33 tangents = context.getUvwTangents(mapping.mapChannel);
        const Dir alongU = normalizeOrZero(tangents.column(0));
        const Dir alongV = normalizeOrZero(tangents.column(1));
        const auto along = [&](const int axis) {
            return normalizeOrZero(alongU * linear[axis][0] + alongV * linear[axis][1]);
        };
        return along(0) * fall[0] + along(1) * fall[1];
    }

private:
    static Dir normalizeOrZero(const Dir& direction) {
        const float size = length(direction);
        return size > 0.f ? direction / size : Dir::ZERO;
    }

    float intensity(IShadeContext& context) const {
        float alpha = 1.f;
        const Rgb color = map->evalColor(context, nullptr, alpha);
        return (color.r + color.g + color.b) / 3.f;
    }

    SharedPtr<Abstract::Map> map;
    UvMapper::Config mapping;
};

} // namespace

SharedPtr<Abstract::Map> withHostBump(const XmlReaderNode& element, SharedPtr<Abstract::Map> map,
                                      const MapReading& reading) {
    const Optional<String> frame = childText(element, u"hostBump");
    if (!frame) {
        return map;
    }
    if (isWord(*frame, u"uv")) {
        return makeShared<PlanarBumpMap>(element, std::move(map), reading.coordinates);
    }
    if (!isWord(*frame, u"world") && !isWord(*frame, u"object")) {
        fail(element, u"unknown frame of the bump \"" + *frame + u"\"");
    }
    return makeShared<SolidBumpMap>(element, std::move(map), isWord(*frame, u"world"));
}

} // namespace Tamrix::SceneFile
