#include "tamrixmaxutils/roundedgestex/roundedgestex.h"

#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/exclusions.h"

#include <engine/geometry.h>
#include <engine/resourcemanager.h>
#include <engine/roundededges.h>
#include <engine/shadecontext.h>

#include <cmath>

namespace Tamrix {

namespace {

using Param = RoundEdgesTexParam;

/// A bump map's strength below this leaves it out.
constexpr float LEAST_STRENGTH = 0.000001f;
/// The bump goes in at a quarter and the result comes out four times as strong, which sets the look.
constexpr float BUMP_IN = 0.25f;
constexpr float BUMP_OUT = 4.f;

Dir normalizeOrZero(const Dir& vector) {
    const float size = length(vector);
    return size > 0.f ? vector * (1.f / size) : Dir::ZERO;
}

} // namespace

void RoundEdgesTex::updateImpl(const TimeValue t, Interval& valid) {
    precise = pblock->GetInt(Param::ALGORITHM, t) == int(RoundEdgesAlgorithm::PRECISE);
    shader.sampleCount = pblock->GetInt(Param::SAMPLES, t);
    shader.legacy = pblock->GetInt(Param::LEGACY, t) != 0;
    // The node list is kept while another mode is chosen.
    switch (RoundEdgesExcludeMode(pblock->GetInt(Param::EXCLUDE_MODE, t))) {
    case RoundEdgesExcludeMode::NONE:
        shader.excludeMode = RoundEdgesShader::ExcludeMode::LIST;
        shader.setExcludedNodes({});
        break;
    case RoundEdgesExcludeMode::SAME_OBJECT:
        shader.excludeMode = RoundEdgesShader::ExcludeMode::SAME_OBJECT;
        break;
    case RoundEdgesExcludeMode::LIST:
        shader.excludeMode = RoundEdgesShader::ExcludeMode::LIST;
        shader.setExcludedNodes(Utils::getExcludedNodes(pblock, Param::EXCLUDE_LIST, Param::INCLUDE_MOD));
        break;
    case RoundEdgesExcludeMode::SAME_MATERIAL:
        shader.excludeMode = RoundEdgesShader::ExcludeMode::SAME_MATERIAL;
        break;
    default:
        TAMRIX_STOP();
    }

    radius = pblock->GetFloat(Param::RADIUS, t);
    radiusMap =
        radius > 0.f && pblock->GetInt(Param::MAP_ON_RADIUS, t) ? pblock->GetTexmap(Param::MAP_RADIUS, t) : nullptr;
    if (radiusMap) {
        radiusMap->Update(t, valid);
    }
    bumpMap = nullptr;
    if (pblock->GetInt(Param::MAP_ON_ADDITIONAL, t)) {
        bumpStrength = pblock->GetFloat(Param::MAP_STRENGTH_ADDITIONAL, t);
        if (std::abs(bumpStrength) > LEAST_STRENGTH) {
            bumpMap = pblock->GetTexmap(Param::MAP_ADDITIONAL_BUMP, t);
            if (bumpMap) {
                bumpMap->Update(t, valid);
            }
        }
    }
}

void RoundEdgesTex::cloneDataFrom(const RoundEdgesTex& source) {
    radius = source.radius;
    bumpStrength = source.bumpStrength;
    shader = source.shader;
    precise = source.precise;
    radiusMap = source.radiusMap ? pblock->GetTexmap(Param::MAP_RADIUS, 0) : nullptr;
    bumpMap = source.bumpMap ? pblock->GetTexmap(Param::MAP_ADDITIONAL_BUMP, 0) : nullptr;
}

Dir RoundEdgesTex::getPerturbation(ShadeContext& context) const {
    IShadeContext* const engine = getEngineContext(context);
    if (!engine || engine->getContextKind() != ContextKind::SURFACE) {
        return Dir::ZERO;
    }
    const Dir normal = engine->getShadingNormal(NormalKind::BUMPED);
    const Dir bump = bumpMap ? toDir(bumpMap->EvalNormalPerturb(context)) * (bumpStrength * BUMP_IN) : Dir::ZERO;
    Dir rounding;
    if (radius > 0.f) {
        const float effectiveRadius = (radiusMap ? radiusMap->EvalMono(context) : 1.f) * radius;
        rounding = precise ? shader.evalPerturbation(*engine, effectiveRadius)
                           : evalFastRounding(*engine, normal, effectiveRadius);
    }
    return normalizeOrZero(normal + bump) - normal + rounding;
}

AColor RoundEdgesTex::EvalColor(ShadeContext& context) {
    const float size = length(getPerturbation(context));
    return {size, size, size, 1.f};
}

float RoundEdgesTex::EvalMono(ShadeContext& context) {
    return length(getPerturbation(context));
}

Point3 RoundEdgesTex::EvalNormalPerturb(ShadeContext& context) {
    return toPoint3(getPerturbation(context) * BUMP_OUT);
}

Optional<XmlWriterNode> RoundEdgesTex::exportMap(IResourceManager& resources, const ChildExporter& exportChild) {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"RoundEdges");
    element.addChild(u"maxRadius", toStr(radius));
    element.addAttribute(u"originalMapClass", u"RoundEdgesTex");
    element.addChild(u"samples", toStr(shader.sampleCount));
    element.addChild(u"legacyMode", toStr(shader.legacy));
    if (radiusMap) {
        exportChild(radiusMap, Rgb(0.f, 0.f, 0.f, 0.f), element.addChild(u"mappedRadius").addChild(u"map"));
    }
    if (!precise) {
        // Bent towards the hard edges of the mesh's own table of edges, which the file must then carry.
        element.addChild(u"algorithm", u"fast");
        resources.requireEdgeTables();
    }
    // The extra bump goes in at its strength and a quarter, as it does here.
    if (bumpMap) {
        element.addChild(u"additionalBumpStrength", toStr(bumpStrength * BUMP_IN));
        exportChild(bumpMap, Rgb(0.f, 0.f, 0.f, 0.f), element.addChild(u"additionalBump").addChild(u"map"));
    }
    return element;
}

} // namespace Tamrix
