#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/math/float4.h"

#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// A tangent-space normal from the colour of the map within, along the tangents of a map channel. The colour is first
/// raised to "inputGammaExponent", then its red and green are flipped by "flipRed" and "flipGreen" and swapped by
/// "swapRedGreen", as the image asks.
class NormalMap final : public XmlMap {
public:
    NormalMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        gammaExponent = readPositive(element, u"inputGammaExponent", 1.f, u"inputGammaExponent");
        flipRed = readSwitch(element, u"flipRed");
        flipGreen = readSwitch(element, u"flipGreen");
        swapRedGreen = readSwitch(element, u"swapRedGreen");
        if (const XmlReaderNode* uvMap = element.getChild(u"uvMap")) {
            if (const Optional<String> channel = childText(*uvMap, u"mapChannel")) {
                const Stack<int> values = readInts(*channel, describePlace(*uvMap) + u"/mapChannel");
                if (values.size() != 1 || values[0] < 0) {
                    fail(*uvMap, u"mapChannel must be one channel number from 0");
                }
                mapChannel = values[0];
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return child->evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return child->evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        const Rgb color = decode(context, cache);
        const Dir decoded(2.f * color.r - 1.f, 2.f * color.g - 1.f, 2.f * color.b - 1.f);
        const Dir unit = decoded * (1.f / length(decoded));
        if (!std::isfinite(lengthSquared(unit))) {
            return Dir::ZERO;
        }
        const Dir normal = context.getShadingNormal();
        const Matrix33 tangents = context.getUvwTangents(mapChannel);
        const Dir bent = tangents.column(0) * unit.x - tangents.column(1) * unit.y + normal * unit.z;
        const Dir turned = bent * (1.f / length(bent));
        return std::isfinite(lengthSquared(turned)) ? (turned - normal) * PERTURBATION_SCALE : Dir::ZERO;
    }

private:
    Rgb decode(IShadeContext& context, MapEvalCache* cache) const {
        float alpha = 1.f;
        Rgb color = child->evalColor(context, cache, alpha);
        if (gammaExponent != 1.f) {
            const Float4 raised = powApprox(Float4(color.r, color.g, color.b, alpha), Float4(gammaExponent));
            color = Rgb(raised.x, raised.y, raised.z, raised.w);
        }
        color.r = flipRed ? 1.f - color.r : color.r;
        color.g = flipGreen ? 1.f - color.g : color.g;
        if (swapRedGreen) {
            std::swap(color.r, color.g);
        }
        return color;
    }

    SharedPtr<Abstract::Map> child;
    int mapChannel = 1;
    float gammaExponent = 1.f;
    bool flipRed = false;
    bool flipGreen = false;
    bool swapRedGreen = false;
};

} // namespace

SharedPtr<Abstract::Map> makeNormalMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<NormalMap>(element, reading);
}

} // namespace Tamrix::SceneFile
