#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/math/float4.h"

#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// Colours at positions along the mono value of the map within, blended linearly between them and held beyond the
/// first and the last.
class InterpolationMap final : public XmlMap {
public:
    InterpolationMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        for (const XmlReaderNode& point : element.getAllChildren(u"point")) {
            String position;
            if (!point.tryGetAttribute(u"position", position)) {
                fail(point, u"a point has no position");
            }
            const XmlReaderNode* const map = point.getChild(u"map");
            if (!map) {
                fail(point, u"a point holds no map");
            }
            points.push({readFloats(position, 1, describePlace(point) + u"@position")[0], readXmlMap(*map, reading)});
        }
        if (points.isEmpty()) {
            fail(element, u"an interpolation needs points");
        }
        std::stable_sort(points.begin(), points.end(),
                         [](const Point& a, const Point& b) { return a.position < b.position; });
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        float ignored = 1.f;
        const float at = child->evalMono(context, cache, ignored);
        const Point* upper =
            std::find_if(points.begin(), points.end(), [at](const Point& p) { return p.position > at; });
        if (upper == points.begin() || upper == points.end()) {
            return (upper == points.end() ? points.back() : points.front()).value->evalColor(context, cache, alpha);
        }
        const Point& lower = *(upper - 1);
        const float width = upper->position - lower.position;
        const float share = width > 0.f ? (at - lower.position) / width : 1.f;
        float alphaLower = 1.f;
        float alphaUpper = 1.f;
        const Rgb from = lower.value->evalColor(context, cache, alphaLower);
        const Rgb to = upper->value->evalColor(context, cache, alphaUpper);
        alpha = lerp(alphaLower, alphaUpper, share);
        return lerp(from, to, share);
    }

private:
    struct Point {
        float position;
        SharedPtr<Abstract::Map> value;
    };

    SharedPtr<Abstract::Map> child;
    Stack<Point> points;
};

/// Two inputs, mixed by the mono value of a third or multiplied.
class MixMap final : public XmlMap {
public:
    MixMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const Optional<String> operation = childText(element, u"operation");
        if (operation && isWord(*operation, u"mul")) {
            multiplies = true;
        } else if (operation && isWord(*operation, u"add")) {
            adds = true;
        } else if (operation && !isWord(*operation, u"mix")) {
            fail(element, u"unknown operation \"" + *operation + u"\"");
        }
        a = readXmlMap(requireInnerMap(element, u"a"), reading);
        b = readXmlMap(requireInnerMap(element, u"b"), reading);
        if (!multiplies && !adds) {
            amount = readXmlMap(requireInnerMap(element, u"amountB"), reading);
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        float alphaA = 1.f;
        float alphaB = 1.f;
        const Rgb first = a->evalColor(context, cache, alphaA);
        const Rgb second = b->evalColor(context, cache, alphaB);
        if (multiplies) {
            alpha = alphaA * alphaB;
            return first * second;
        }
        if (adds) {
            alpha = std::min(alphaA + alphaB, 1.f);
            return first + second;
        }
        float ignored = 1.f;
        const float share = amount->evalMono(context, cache, ignored);
        alpha = lerp(alphaA, alphaB, share);
        return lerp(first, second, share);
    }

    /// Two bumps that are added bend the normal by both, as a normal map's image and its extra bump do.
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return adds ? a->evalBump(context, cache) + b->evalBump(context, cache) : Dir::ZERO;
    }

private:
    SharedPtr<Abstract::Map> a;
    SharedPtr<Abstract::Map> b;
    SharedPtr<Abstract::Map> amount;
    bool multiplies = false;
    bool adds = false;
};

/// A layer "a" over a base "b", each first scaled by its "aMultiplier" or "bMultiplier" and moved by its "aOffset" or
/// "bOffset": the operation of the two, weighed against the base by the mono value of "amountB". With "inSRgb" the sums
/// and differences are taken of the values raised to 1 / 2.2, as image editors take them.
class LayerMixMap final : public XmlMap {
public:
    LayerMixMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const std::pair<const char16_t*, Operation> operations[] = {{u"mix", Operation::MIX},
                                                                    {u"add", Operation::ADD},
                                                                    {u"sub", Operation::SUBTRACT},
                                                                    {u"mul", Operation::MULTIPLY}};
        operation = readWord(element, u"operation", operations, u"operation");
        top = readLayer(element, u"a", reading);
        base = readLayer(element, u"b", reading);
        if (const XmlReaderNode* amountMap = innerMap(element, u"amountB")) {
            amount = readXmlMap(*amountMap, reading);
        }
        inSRgb = readSwitch(element, u"inSRgb");
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Float4 under = base.eval(context, cache, alpha);
        float topAlpha = 1.f;
        const Float4 layer = top.eval(context, cache, topAlpha);
        float ignored = 1.f;
        const float share = amount ? amount->evalMono(context, cache, ignored) : 1.f;
        const Float4 blended = share * combine(under, layer) + (1.f - share) * under;
        return Rgb(blended.x, blended.y, blended.z, alpha);
    }

private:
    enum class Operation { MIX, ADD, SUBTRACT, MULTIPLY };

    struct Layer {
        SharedPtr<Abstract::Map> map;
        float multiplier = 1.f;
        float offset = 0.f;

        Float4 eval(IShadeContext& context, MapEvalCache* cache, float& alpha) const {
            const Rgb color = map->evalColor(context, cache, alpha);
            return multiplier * Float4(color.r, color.g, color.b, alpha) + Float4(offset);
        }
    };

    static Layer readLayer(const XmlReaderNode& element, const String& name, const MapReading& reading) {
        Layer layer{.map = readXmlMap(requireInnerMap(element, name), reading)};
        layer.multiplier = readFloat(element, name + u"Multiplier", 1.f);
        layer.offset = readFloat(element, name + u"Offset", 0.f);
        if (!std::isfinite(layer.multiplier) || !std::isfinite(layer.offset)) {
            fail(element, u"the levels of layer \"" + name + u"\" must be finite");
        }
        return layer;
    }

    Float4 combine(const Float4& under, const Float4& layer) const {
        // A plain power law; the plug-in's sums and differences are computed with the same approximation.
        static constexpr float ENCODE_EXPONENT = 1.f / 2.2f;
        static constexpr float DECODE_EXPONENT = 2.2f;
        switch (operation) {
        case Operation::MIX:
            return layer;
        case Operation::ADD:
        case Operation::SUBTRACT: {
            const bool encodes = inSRgb;
            const Float4 b = encodes ? powApprox(under, Float4(ENCODE_EXPONENT)) : under;
            const Float4 t = encodes ? powApprox(layer, Float4(ENCODE_EXPONENT)) : layer;
            const Float4 sum = operation == Operation::ADD ? b + t : max(b - t, Float4(0.f));
            return encodes ? powApprox(sum, Float4(DECODE_EXPONENT)) : sum;
        }
        case Operation::MULTIPLY:
            return under * layer;
        }
        return layer;
    }

    Layer top;
    Layer base;
    SharedPtr<Abstract::Map> amount;
    Operation operation = Operation::MIX;
    bool inSRgb = false;
};

} // namespace

SharedPtr<Abstract::Map> makeInterpolationMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<InterpolationMap>(element, reading);
}

SharedPtr<Abstract::Map> makeMixMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<MixMap>(element, reading);
}

SharedPtr<Abstract::Map> makeLayerMixMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<LayerMixMap>(element, reading);
}

} // namespace Tamrix::SceneFile
