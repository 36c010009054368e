#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/roundededges.h>
#include <engine/roundedgesshader.h>
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// Edges and corners bent as if rounded, within "maxRadius", which "mappedRadius" scales, and bent further by the bump
/// of "additionalBump" at "additionalBumpStrength"; its colour and mono value are the size of the bend. Its "precise"
/// "algorithm" probes the surfaces around the point with rays; the "fast" one bends the normal towards the hard edges
/// of the point's own mesh, from the edge table that the file carries with the mesh, and leaves a mesh without one
/// as it is.
class RoundEdgesMap final : public XmlMap {
public:
    RoundEdgesMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        radius = readFloat(element, u"maxRadius", 0.f);
        if (!(radius >= 0.f && std::isfinite(radius))) {
            fail(element, u"maxRadius must be a distance from 0");
        }
        if (const Optional<String> samples = childText(element, u"samples")) {
            const Stack<int> values = readInts(*samples, describePlace(element) + u"/samples");
            if (values.size() != 1 || values[0] < 0) {
                fail(element, u"samples must be one count from 0");
            }
            shader.sampleCount = values[0];
        }
        shader.legacy = readSwitch(element, u"legacyMode");
        if (const XmlReaderNode* mapped = innerMap(element, u"mappedRadius")) {
            mappedRadius = readXmlMap(*mapped, reading);
        }
        if (const XmlReaderNode* bump = innerMap(element, u"additionalBump")) {
            additionalBump = readXmlMap(*bump, reading);
            bumpStrength = readFloat(element, u"additionalBumpStrength", 1.f);
            if (!std::isfinite(bumpStrength)) {
                fail(element, u"additionalBumpStrength must be a finite number");
            }
        }
        if (const Optional<String> algorithm = childText(element, u"algorithm");
            algorithm && !isWord(*algorithm, u"precise")) {
            if (!isWord(*algorithm, u"fast")) {
                fail(element, u"unknown algorithm \"" + *algorithm + u"\"");
            }
            fast = true;
            if (reading.readsEdgeTables) {
                *reading.readsEdgeTables = true;
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const float size = length(perturbation(context, cache));
        alpha = 1.f;
        return Rgb(size, size, size, 1.f);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        alpha = 1.f;
        return length(perturbation(context, cache));
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return perturbation(context, cache) * PERTURBATION_SCALE;
    }

private:
    Dir perturbation(IShadeContext& context, MapEvalCache* cache) const {
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        Dir bent;
        if (additionalBump) {
            const Dir normal = context.getShadingNormal(NormalKind::BUMPED);
            const Dir bumped = normal + additionalBump->evalBump(context, cache) * bumpStrength;
            const float size = length(bumped);
            bent = (size > 0.f ? bumped * (1.f / size) : Dir::ZERO) - normal;
        }
        if (!(radius > 0.f)) {
            return bent;
        }
        float ignored = 1.f;
        const float share = mappedRadius ? mappedRadius->evalMono(context, cache, ignored) : 1.f;
        const float reach = share * radius;
        return bent + (fast ? evalFastRounding(context, context.getShadingNormal(NormalKind::BUMPED), reach)
                            : shader.evalPerturbation(context, reach));
    }

    RoundEdgesShader shader;
    bool fast = false;
    float radius = 0.f;
    SharedPtr<Abstract::Map> mappedRadius;
    SharedPtr<Abstract::Map> additionalBump;
    float bumpStrength = 1.f;
};

} // namespace

SharedPtr<Abstract::Map> makeRoundEdgesMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<RoundEdgesMap>(element, reading);
}

} // namespace Tamrix::SceneFile
