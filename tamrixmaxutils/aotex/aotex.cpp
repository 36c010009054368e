#include "tamrixmaxutils/aotex/aotex.h"

#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/exclusions.h"

#include <engine/resourcemanager.h>
#include <engine/shadecontext.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

using Param = AoTexParam;

AColor opaque(const Color& color) {
    return {color.r, color.g, color.b, 1.f};
}

/// How exported scenes name the exclusion modes: by what is left out.
const char16_t* getExcludeModeName(const AoShader::ExcludeMode mode) {
    static constexpr const char16_t* NAMES[] = {u"List", u"Same", u"Other"};
    return NAMES[int(mode)];
}

} // namespace

float AoTex::getColorExponent(const float colorSpread) {
    return colorSpread >= 0.f ? 1.f / (20.f * colorSpread * colorSpread + 1.f)
                              : 20.f * std::abs(std::pow(colorSpread, 5.f)) + 1.f;
}

float AoTex::getRayConcentration(const float directionality) {
    // Full directionality gathers the rays into a cone this narrow.
    constexpr float MOST_CONCENTRATED = 999.f;
    return std::pow(directionality, 10.f) * MOST_CONCENTRATED;
}

void AoTex::updateImpl(const TimeValue t, Interval& valid) {
    shader.colorExponent = getColorExponent(pblock->GetFloat(Param::COLOR_SPREAD, t));
    shader.sampleCount = pblock->GetInt(Param::SAMPLES_COUNT, t);
    shader.rayConcentration = getRayConcentration(pblock->GetFloat(Param::RAY_DIRECTIONALITY, t));
    shader.normalMode = AoShader::NormalMode(pblock->GetInt(Param::NORMAL_MODE, t));
    shader.directionOffset = toDir(pblock->GetPoint3(Param::DIRECTION_OFFSETS, t));
    maxDistance = pblock->GetFloat(Param::MAX_DISTANCE, t);
    // The switches count as they are at the start, whatever their animation.
    distanceMap = pblock->GetInt(Param::TEXMAP_DISTANCE_ON, 0) ? pblock->GetTexmap(Param::TEXMAP_DISTANCE, t) : nullptr;
    occludedColor = opaque(pblock->GetColor(Param::COLOR_OCCLUDED, t));
    unoccludedColor = opaque(pblock->GetColor(Param::COLOR_UNOCCLUDED, t));
    occludedMap = pblock->GetInt(Param::TEXMAP_OCCLUDED_ON, 0) ? GetSubTexmap(0) : nullptr;
    unoccludedMap = pblock->GetInt(Param::TEXMAP_UNOCCLUDED_ON, 0) ? GetSubTexmap(1) : nullptr;

    // The node list is kept while another mode is chosen.
    switch (AoExcludeMode(pblock->GetInt(Param::EXCLUDE_MODE, t))) {
    case AoExcludeMode::NONE:
        shader.excludeMode = AoShader::ExcludeMode::LIST;
        shader.setExcludedNodes({});
        break;
    case AoExcludeMode::LIST:
        shader.excludeMode = AoShader::ExcludeMode::LIST;
        shader.setExcludedNodes(Utils::getExcludedNodes(pblock, Param::EXCLUDE_LIST, Param::INCLUDE_MOD));
        break;
    case AoExcludeMode::ONLY_OTHERS:
        shader.excludeMode = AoShader::ExcludeMode::SAME;
        break;
    case AoExcludeMode::ONLY_SAME:
        shader.excludeMode = AoShader::ExcludeMode::OTHER;
        break;
    default:
        TAMRIX_STOP();
    }

    for (Texmap* const map : {occludedMap, unoccludedMap, distanceMap}) {
        if (map) {
            map->Update(t, valid);
        }
    }
}

void AoTex::cloneDataFrom(const AoTex& source) {
    shader = source.shader;
    occludedColor = source.occludedColor;
    unoccludedColor = source.unoccludedColor;
    maxDistance = source.maxDistance;
    occludedMap = source.occludedMap ? pblock->GetTexmap(Param::TEXMAP_OCCLUDED, 0) : nullptr;
    unoccludedMap = source.unoccludedMap ? pblock->GetTexmap(Param::TEXMAP_UNOCCLUDED, 0) : nullptr;
    distanceMap = source.distanceMap ? pblock->GetTexmap(Param::TEXMAP_DISTANCE, 0) : nullptr;
}

float AoTex::getOcclusion(ShadeContext& context) const {
    if (IShadeContext* const engine = getEngineContext(context)) {
        const float distance = distanceMap ? maxDistance * distanceMap->EvalMono(context) : maxDistance;
        return shader.eval(*engine, distance, toPos(context.P()));
    }
    if (!context.InMtlEditor()) {
        return 1.f;
    }
    // The unoccluded colour in the middle of the sample, the occluded one at its border.
    const Point3 uvw = context.UVW(0);
    const float border = std::max(std::abs(2.f * (uvw.x - 0.5f)), std::abs(2.f * (uvw.y - 0.5f)));
    return std::clamp(std::pow(border, shader.colorExponent), 0.f, 1.f);
}

AColor AoTex::EvalColor(ShadeContext& context) {
    AColor cached;
    if (context.GetCache(this, cached)) {
        return cached;
    }
    const float amount = getOcclusion(context);
    const AColor occluded = occludedMap ? occludedMap->EvalColor(context) : occludedColor;
    const AColor unoccluded = unoccludedMap ? unoccludedMap->EvalColor(context) : unoccludedColor;
    const AColor result = occluded * amount + unoccluded * (1.f - amount);
    context.PutCache(this, result);
    return result;
}

float AoTex::EvalMono(ShadeContext& context) {
    return monoOf(EvalColor(context));
}

Optional<XmlWriterNode> AoTex::exportMap(IResourceManager& resources, const ChildExporter& exportChild) {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"Mix");
    element.addChild(u"operation", u"mix");
    element.addAttribute(u"originalMapClass", u"AoTex");
    XmlWriterNode& occlusion = element.addChild(u"amountB").addChild(shader.exportMap());
    exportChild(unoccludedMap, toRgb(unoccludedColor), element.addChild(u"a").addChild(u"map"));
    exportChild(occludedMap, toRgb(occludedColor), element.addChild(u"b").addChild(u"map"));

    occlusion.addChild(u"maxDistance", toStr(maxDistance));
    if (distanceMap) {
        exportChild(distanceMap, Rgb(0.f, 0.f, 0.f, 0.f), occlusion.addChild(u"mappedDistance").addChild(u"map"));
    }
    occlusion.addChild(u"excludeMode", getExcludeModeName(shader.excludeMode));
    const ExcludedNodes& nodes = shader.getExcludedNodes();
    // A node that the description leaves out has nothing to hide or to be hidden, so an exclusion of none of the
    // others excludes nothing.
    Stack<String> references;
    for (INode* const node : nodes.getNodes()) {
        if (Optional<String> reference = resources.referToNode(node)) {
            references.push(std::move(*reference));
        }
    }
    if (shader.excludeMode == AoShader::ExcludeMode::LIST && (nodes.isIncludeMode() || !references.isEmpty())) {
        XmlWriterNode& list = occlusion.addChild(u"includeExclude");
        for (const String& reference : references) {
            list.addChild(nodes.isIncludeMode() ? u"included" : u"excluded", reference);
        }
    }
    return element;
}

} // namespace Tamrix
