#include "tamrixmax/parsers/materialfactory/helpermaps.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmax/parsers/materialfactory/inputs.h"

#include <engine/resourcemanager.h>
#include <engine/shadecontext.h>
#include <engine/widegamut.h>

#include <algorithm>

namespace Tamrix {

namespace {

constexpr float CUTOUT_THRESHOLD = 0.5f;

constexpr int PERCENT = 100;

/// By Blinn roughness, in per cent.
// clang-format off
constexpr float BLINN_TO_GGX[PERCENT] = {
    1.00f, 0.99f, 0.98f, 0.97f, 0.95f, 0.93f, 0.91f, 0.89f, 0.88f, 0.86f,
    0.85f, 0.83f, 0.82f, 0.80f, 0.79f, 0.78f, 0.76f, 0.75f, 0.74f, 0.72f,
    0.71f, 0.70f, 0.68f, 0.67f, 0.66f, 0.65f, 0.63f, 0.62f, 0.61f, 0.60f,
    0.59f, 0.57f, 0.56f, 0.55f, 0.54f, 0.53f, 0.51f, 0.50f, 0.49f, 0.48f,
    0.47f, 0.45f, 0.44f, 0.43f, 0.42f, 0.41f, 0.40f, 0.39f, 0.37f, 0.36f,
    0.35f, 0.34f, 0.33f, 0.32f, 0.31f, 0.30f, 0.28f, 0.27f, 0.26f, 0.25f,
    0.24f, 0.23f, 0.22f, 0.21f, 0.20f, 0.18f, 0.17f, 0.16f, 0.15f, 0.14f,
    0.13f, 0.12f, 0.11f, 0.10f, 0.09f, 0.08f, 0.06f, 0.05f, 0.04f, 0.03f,
    0.02f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f,
    0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f,
};
// clang-format on

/// In linear sRGB, but mixed with its map in the engine's wide gamut.
Rgb evalOperand(const ColorOrMap& operand, IShadeContext& context, MapEvalCache* const cache) {
    if (!operand.map) {
        return fromWideRadiance(operand.wideConstant);
    }
    float weight = 1.f;
    const Rgb mapped = toWideRadiance(operand.map->evalColor(context, cache, weight));
    return fromWideRadiance(lerp(operand.wideConstant, mapped, weight));
}

XmlWriterNode makeMapElement(const String& engineClass) {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", engineClass);
    return element;
}

XmlWriterNode makeMapElement(const String& engineClass, const SharedPtr<Abstract::Map>& child,
                             IResourceManager& resources) {
    XmlWriterNode element = makeMapElement(engineClass);
    resources.exportColorOrMap(ColorOrMap(1.f, child), element.addChild(u"child"));
    return element;
}

} // namespace

Dir HelperMap::evalBump(IShadeContext&, MapEvalCache*) const {
    TAMRIX_STOP();
}

Rgb MonoHelperMap::evalColor(IShadeContext&, MapEvalCache*, float&) const {
    TAMRIX_STOP();
}

Rgb MultMap::evalColor(IShadeContext& context, MapEvalCache* const cache, float& alpha) const {
    alpha = 1.f;
    return evalOperand(a, context, cache) * evalOperand(b, context, cache);
}

float MultMap::evalMono(IShadeContext& context, MapEvalCache* const cache, float& alpha) const {
    alpha = 1.f;
    return a.evalMono(context, cache) * b.evalMono(context, cache);
}

Optional<XmlWriterNode> MultMap::exportXml(IResourceManager& resources) const {
    XmlWriterNode element = makeMapElement(u"Mix");
    resources.exportColorOrMap(a, element.addChild(u"a"));
    resources.exportColorOrMap(b, element.addChild(u"b"));
    element.addChild(u"operation", u"mul");
    return element;
}

Rgb InvertMap::evalColor(IShadeContext& context, MapEvalCache* const cache, float& alpha) const {
    return monoConstant(1.f) - child->evalColor(context, cache, alpha);
}

float InvertMap::evalMono(IShadeContext& context, MapEvalCache* const cache, float& alpha) const {
    return 1.f - child->evalMono(context, cache, alpha);
}

Optional<XmlWriterNode> InvertMap::exportXml(IResourceManager& resources) const {
    // Scene files spell this class "Tonemap" here and "ToneMap" elsewhere.
    XmlWriterNode element = makeMapElement(u"Tonemap", child, resources);
    element.addChild(u"invert", u"true");
    return element;
}

Rgb CutoutMap::evalColor(IShadeContext& context, MapEvalCache* const cache, float& alpha) const {
    return monoConstant(average(child->evalColor(context, cache, alpha)) >= CUTOUT_THRESHOLD ? 1.f : 0.f);
}

float CutoutMap::evalMono(IShadeContext& context, MapEvalCache* const cache, float& alpha) const {
    return child->evalMono(context, cache, alpha) >= CUTOUT_THRESHOLD ? 1.f : 0.f;
}

Optional<XmlWriterNode> CutoutMap::exportXml(IResourceManager& resources) const {
    constexpr std::pair<float, float> STEP[] = {{0.f, 0.f}, {0.499999f, 0.f}, {CUTOUT_THRESHOLD, 1.f}, {1.f, 1.f}};
    XmlWriterNode element = makeMapElement(u"Interpolation", child, resources);
    for (const auto& [position, value] : STEP) {
        element.addChild(u"point", value).addAttribute(u"position", position);
    }
    return element;
}

float FresnelMap::evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const {
    alpha = 1.f;
    return fresnel.eval(std::abs(dot(context.getShadingNormal(), context.getRay().direction)));
}

Optional<XmlWriterNode> FresnelMap::exportXml(IResourceManager&) const {
    XmlWriterNode element = makeMapElement(u"Fresnel");
    element.addChild(u"ior", fresnel.ior);
    XmlWriterNode& falloff = element.addChild(u"child").addChild(makeMapElement(u"Falloff"));
    falloff.addChild(u"mode", u"view");
    falloff.addChild(u"axis", Dir(0.f, 0.f, 1.f));
    return element;
}

float TopBottomMap::evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const {
    alpha = 1.f;
    const Dir normal = context.getShadingNormal();
    const float height = (local ? normalize(context.getInverseObjectTransform() * normal) : normal).z - offset;
    if (blend == 0.f) {
        return height > 0.f ? 1.f : height < 0.f ? 0.f : 0.5f;
    }
    return std::clamp((height + blend) * (0.5f / blend), 0.f, 1.f);
}

Optional<XmlWriterNode> TopBottomMap::exportXml(IResourceManager&) const {
    XmlWriterNode element = makeMapElement(u"ToneMap");
    element.addAttribute(u"originalMapClass", u"TopBottomMap");
    element.addChild(u"offset", Rgb(0.5f));
    element.addChild(u"multiplier", Rgb(0.5f));

    XmlWriterNode& falloff = element.addChild(u"child").addChild(makeMapElement(u"Falloff"));
    falloff.addAttribute(u"originalMapClass", u"TopBottomMap");
    falloff.addChild(u"mode", local ? u"local" : u"world");
    falloff.addChild(u"axis", Dir(-0.f, -0.f, -1.f));
    falloff.addChild(u"absValue", false);
    return element;
}

float DoublesidedMap::evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const {
    alpha = 1.f;
    return context.isBacksideHit() ? translucency : 1.f - translucency;
}

Optional<XmlWriterNode> DoublesidedMap::exportXml(IResourceManager&) const {
    return {};
}

float blinnToGgx(const float glossiness) {
    // Bounded first, as a map may answer with more than an int holds. NaN counts as fully rough.
    const int percent = glossiness > 1.f / PERCENT ? static_cast<int>(std::min(glossiness, 1.f) * PERCENT) : 1;
    return BLINN_TO_GGX[PERCENT - percent];
}

float BlinnToGgxMap::evalMono(IShadeContext& context, MapEvalCache* const cache, float& alpha) const {
    return blinnToGgx(child->evalMono(context, cache, alpha));
}

Optional<XmlWriterNode> BlinnToGgxMap::exportXml(IResourceManager&) const {
    TAMRIX_STOP();
}

} // namespace Tamrix
