#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/camera.h>
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// How the shading normal lies along an axis: of the view, the object or the world. Its sign is that of the ray's
/// direction, so that a surface that faces the eye answers -1, or 1 as an absolute value, as it does by default.
class FalloffMap final : public MonoXmlMap {
public:
    FalloffMap(const XmlReaderNode& element) : MonoXmlMap(element) {
        const std::pair<const char16_t*, Frame> frames[] = {
            {u"view", Frame::VIEW}, {u"local", Frame::LOCAL}, {u"world", Frame::WORLD}};
        frame = readWord(element, u"mode", frames, u"frame");
        const Rgb along = readVector(element, u"axis", Rgb(0.f, 0.f, 1.f));
        axis = normalize(Dir(along.r, along.g, along.b));
        if (!isFinite(axis)) {
            fail(element, u"the axis has no length");
        }
        const Optional<String> absolute = childText(element, u"absValue");
        signedValue = absolute && (isWord(*absolute, u"0") || isWord(*absolute, u"false"));
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const Dir normal = context.getShadingNormal();
        float along = 0.f;
        if (frame == Frame::VIEW && axis == Dir::UNIT_Z) {
            along = dot(normal, context.getRay().direction);
        } else if (frame == Frame::VIEW) {
            const AffineTm toCamera = context.getCamera().transform.at(context.getShutterTime());
            along = -dot(normalize(toCamera * normal), axis);
        } else if (frame == Frame::LOCAL) {
            along = -dot(normalize(context.getInverseObjectTransform() * normal), axis);
        } else {
            along = -dot(normal, axis);
        }
        return signedValue ? along : std::abs(along);
    }

private:
    enum class Frame { VIEW, LOCAL, WORLD };

    Frame frame = Frame::VIEW;
    Dir axis = Dir::UNIT_Z;
    bool signedValue = false;
};

/// Schlick's reflectance for the cosine that the map within gives.
class FresnelMap final : public MonoXmlMap {
public:
    FresnelMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        const float ior = readPositive(element, u"ior", 1.6f, u"the index of refraction");
        facing = sqr((ior - 1.f) / (ior + 1.f));
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const float cosine = std::abs(child->evalMono(context, cache, alpha));
        return lerp(facing, 1.f, std::pow(1.f - std::min(cosine, 1.f), 5.f));
    }

private:
    SharedPtr<Abstract::Map> child;
    float facing = 0.f;
};

/// A curve through values at positions, applied to each channel of the map within; held beyond its ends.
class CurveMap final : public XmlMap {
public:
    CurveMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        for (const XmlReaderNode& point : element.getAllChildren(u"point")) {
            String position;
            if (!point.tryGetAttribute(u"position", position)) {
                fail(point, u"a point has no position");
            }
            points.push({readFloats(position, 1, describePlace(point) + u"@position")[0],
                         readFloats(point.getValue(), 1, describePlace(point))[0]});
        }
        if (points.isEmpty()) {
            fail(element, u"a curve needs points");
        }
        std::stable_sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb color = child->evalColor(context, cache, alpha);
        return Rgb(apply(color.r), apply(color.g), apply(color.b), color.a);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return apply(child->evalMono(context, cache, alpha));
    }

private:
    float apply(const float x) const {
        const Vector2* upper = std::find_if(points.begin(), points.end(), [x](const Vector2& p) { return p.x > x; });
        if (upper == points.begin() || upper == points.end()) {
            return (upper == points.end() ? points.back() : points.front()).y;
        }
        const Vector2& lower = *(upper - 1);
        const float width = upper->x - lower.x;
        return width > 0.f ? lerp(lower.y, upper->y, (x - lower.x) / width) : upper->y;
    }

    SharedPtr<Abstract::Map> child;
    Stack<Vector2> points;
};

/// What a map's output settings do: a level and an offset, then inversion and clamping.
class ToneMapMap final : public XmlMap {
public:
    ToneMapMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        multiplier = readVector(element, u"multiplier", Rgb(1.f, 1.f, 1.f));
        offset = readVector(element, u"offset", Rgb(0.f));
        alphaMultiplier = readFloat(element, u"alphaMultiplier", 1.f);
        inverts = readSwitch(element, u"invert");
        clamps = readSwitch(element, u"clamp");
        absolute = readSwitch(element, u"absValue");
        bumpMultiplier = readFloat(element, u"bumpMultiplier", average(multiplier));
        if (!std::isfinite(bumpMultiplier)) {
            fail(element, u"bumpMultiplier must be a finite number");
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb color = child->evalColor(context, cache, alpha);
        alpha *= alphaMultiplier;
        Rgb result(adjust(color.r, 0), adjust(color.g, 1), adjust(color.b, 2), color.a);
        return result;
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return average(evalColor(context, cache, alpha));
    }

    /// A bump is scaled as the colour is, unless the bump has a multiplier of its own; an offset moves no normal.
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return child->evalBump(context, cache) * bumpMultiplier;
    }

private:
    float adjust(float value, const int lane) const {
        value = value * multiplier[lane] + offset[lane];
        value = absolute ? std::abs(value) : value;
        value = inverts ? 1.f - value : value;
        return clamps ? saturate(value) : value;
    }

    SharedPtr<Abstract::Map> child;
    Rgb multiplier;
    Rgb offset;
    float alphaMultiplier = 1.f;
    float bumpMultiplier = 1.f;
    bool inverts = false;
    bool clamps = false;
    bool absolute = false;
};

/// Takes colour, alpha and mono value from other channels of the map within.
class ChannelMap final : public XmlMap {
public:
    ChannelMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        const auto fromAlpha = [&](const char16_t* name) {
            const Optional<String> source = childText(element, name);
            if (source && !isWord(*source, u"A")) {
                fail(element, String(name) + u" can only be \"A\"");
            }
            return bool(source);
        };
        colorFromAlpha = fromAlpha(u"rSource") && fromAlpha(u"gSource") && fromAlpha(u"bSource");
        monoFromAlpha = fromAlpha(u"monoSource");
        if (const Optional<String> alpha = childText(element, u"alphaSource")) {
            if (isWord(*alpha, u"One")) {
                alphaSource = AlphaSource::ONE;
            } else if (isWord(*alpha, u"RgbIntensity")) {
                alphaSource = AlphaSource::INTENSITY;
            } else {
                fail(element, u"unknown alpha source \"" + *alpha + u"\"");
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        Rgb color = child->evalColor(context, cache, alpha);
        if (colorFromAlpha) {
            color = Rgb(alpha, alpha, alpha, alpha);
        } else if (alphaSource == AlphaSource::ONE) {
            alpha = 1.f;
        } else if (alphaSource == AlphaSource::INTENSITY) {
            alpha = saturate(average(color));
        }
        return color;
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb color = child->evalColor(context, cache, alpha);
        return monoFromAlpha ? alpha : average(color);
    }

    /// The channels that it takes leave the bump within as it is.
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override { return child->evalBump(context, cache); }

private:
    enum class AlphaSource { OWN, ONE, INTENSITY };

    SharedPtr<Abstract::Map> child;
    bool colorFromAlpha = false;
    bool monoFromAlpha = false;
    AlphaSource alphaSource = AlphaSource::OWN;
};

} // namespace

SharedPtr<Abstract::Map> makeFalloffMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<FalloffMap>(element, reading);
}

SharedPtr<Abstract::Map> makeFresnelMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<FresnelMap>(element, reading);
}

SharedPtr<Abstract::Map> makeCurveMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<CurveMap>(element, reading);
}

SharedPtr<Abstract::Map> makeToneMapMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<ToneMapMap>(element, reading);
}

SharedPtr<Abstract::Map> makeChannelMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<ChannelMap>(element, reading);
}

} // namespace Tamrix::SceneFile
