#include "standins/engine/src/tracing/passes.h"

#include "standins/engine/src/tracing/bsdf.h"
#include "standins/engine/src/tracing/layer.h"
#include "standins/engine/src/tracing/velocity.h"

#include <engine/widegamut.h>

namespace Tamrix::Engine {
namespace {

using Element = RenderElementData;

constexpr Rgb RED(1.f, 0.f, 0.f);
constexpr Rgb BLUE(0.f, 0.f, 1.f);

/// Dividing by less would only show noise.
constexpr float MIN_ALBEDO = 1e-3f;

Rgb getBeauty(const Element&, const PathLight& light) {
    return fromWideRadiance(light.getTotal());
}

Rgb getAlpha(const Element&, const PathLight& light) {
    return Rgb(light.alpha);
}

Rgb getComponents(const Element& element, const PathLight& light) {
    const std::pair<bool, Rgb> parts[] = {
        {element.directDiffuse, light.direct.diffuse},
        {element.directTranslucency, light.direct.translucency},
        {element.directReflect, light.direct.reflect},
        {element.directRefract, light.direct.refract},
        {element.indirectDiffuse, light.indirect.diffuse},
        {element.indirectTranslucency, light.indirect.translucency},
        {element.indirectReflect, light.indirect.reflect},
        {element.indirectRefract, light.indirect.refract},
        {element.emission, light.emission},
        {element.directVolumetrics, light.volumetrics},
    };
    Rgb total;
    for (const auto& [included, part] : parts) {
        total += included ? part : Rgb::BLACK;
    }
    return fromWideRadiance(total);
}

Rgb getShadows(const Element&, const PathLight& light) {
    return fromWideRadiance(light.shadowed);
}

Rgb getRawComponent(const Element& element, const PathLight& light) {
    if (std::size_t(element.rawComponent) >= std::size(LOBES)) {
        return Rgb::BLACK;
    }
    const Lobe lobe = LOBES[int(element.rawComponent)];
    return fromWideRadiance((light.direct.*lobe + light.indirect.*lobe) /
                            max(light.firstAlbedos.*lobe, Rgb(MIN_ALBEDO)));
}

Rgb getSourceColor(const Element& element, SurfaceContext& context, const Bsdf&) {
    const NativeMtlData& layer = context.getLayer();
    const ColorOrMap* const inputs[] = {&layer.diffuse, &layer.translucency, &layer.reflection, &layer.refraction,
                                        &layer.opacity};
    const auto index = std::size_t(element.sourceColor);
    return index < std::size(inputs) ? inputs[index]->evalColor(context, context.getCache()) : Rgb::BLACK;
}

Rgb getAlbedo(const Element& element, SurfaceContext&, const Bsdf& bsdf) {
    const BsdfComponents& albedos = bsdf.getAlbedos();
    if (maxComponent(fromWideReflectance(albedos.diffuse + albedos.translucency)) > element.albedoBrightThreshold) {
        return RED;
    }
    const Rgb total = max(fromWideReflectance(albedos.total()), Rgb::BLACK);
    return maxComponent(total) < element.albedoDarkThreshold ? BLUE : total;
}

Rgb getNormal(const Element& element, SurfaceContext& context, const Bsdf&) {
    const Dir normal = element.shadingNormals ? context.getShadingNormal() : context.getGeometryNormal();
    return (Rgb(normal) + Rgb::WHITE) / 2.f;
}

Rgb getNormalMap(const Element&, SurfaceContext& context, const Bsdf&) {
    const Dir unbumped = context.getShadingNormal(NormalKind::UNBUMPED);
    const Dir along = context.getTangentFrame().column(0);
    const Dir tangent = normalize(along - unbumped * dot(along, unbumped));
    const Dir bitangent = cross(unbumped, tangent);
    const Dir bumped = context.getShadingNormal();
    const Dir local(dot(bumped, tangent), dot(bumped, bitangent), dot(bumped, unbumped));
    return (Rgb(local) + Rgb::WHITE) / 2.f;
}

Rgb getDotProduct(const Element&, SurfaceContext& context, const Bsdf&) {
    return Rgb(std::fabs(dot(context.getShadingNormal(), context.getRay().direction)));
}

Rgb getDiscrepancy(const Element&, SurfaceContext& context, const Bsdf&) {
    return Rgb(length(context.getShadingNormal() - context.getGeometryNormal()));
}

Rgb getPrimitiveCoords(const Element&, SurfaceContext& context, const Bsdf&) {
    return Rgb(context.getBarycentricCoords());
}

Rgb getUvw(const Element& element, SurfaceContext& context, const Bsdf&) {
    return Rgb(context.getUvw(element.uvwChannel));
}

Rgb getPosition(const Element&, SurfaceContext& context, const Bsdf&) {
    return Rgb(context.getPosition());
}

Rgb toDepthColor(const Element& element, const float distance) {
    const float nearness = (element.zMax - distance) / (element.zMax - element.zMin);
    return Rgb(element.zClip ? saturate(nearness) : nearness);
}

Rgb getDepth(const Element& element, SurfaceContext& context, const Bsdf&) {
    return toDepthColor(element, context.getHit().distance);
}

Rgb getBackgroundDepth(const Element& element, RayContext&) {
    return element.overrideEnviroDistance ? toDepthColor(element, element.enviroDistance) : Rgb::BLACK;
}

std::uint64_t getId(const IdKind kind, const SurfaceContext& context) {
    const Instance& instance = *context.getHit().instance;
    const Abstract::InstanceData* data = instance.getInstanceData();
    switch (kind) {
    case IdKind::PRIMITIVE:
        return std::uint64_t(context.getPrimitiveIndex());
    case IdKind::GEOMETRY_GROUP:
        return std::uint64_t(instance.getGeometry().getKey());
    case IdKind::INSTANCE:
        return data ? data->getInstanceHash() : instance.embreeId;
    case IdKind::MATERIAL:
        return context.getMaterialKey();
    case IdKind::SOURCE_NODE:
        return reinterpret_cast<std::uintptr_t>(instance.getNode());
    }
    return 0;
}

/// Never black, which is the background's.
Rgb getIdColor(const Element& element, SurfaceContext& context, const Bsdf&) {
    constexpr float DARKEST = 0.1f;

    const std::uint64_t bits = mixBits(getId(element.idKind, context) + 1);
    const auto getChannel = [&](const int byte) { return lerp(DARKEST, 1.f, float(bits >> (8 * byte) & 0xff) / 0xff); };
    return {getChannel(0), getChannel(1), getChannel(2)};
}

Rgb evalMap(const Element& element, RayContext& context) {
    return ColorOrMap(Rgb::BLACK, element.map).evalColor(context, context.getCache());
}

Rgb getMapColor(const Element& element, SurfaceContext& context, const Bsdf&) {
    return element.nodes.passes(context.getNode()) ? evalMap(element, context) : Rgb::BLACK;
}

Rgb getMapBackground(const Element& element, RayContext& context) {
    return element.overrideBackground ? element.backgroundColor : evalMap(element, context);
}

/// The mean of the squares, so that reading the pass can tell how much the passes still differ.
Rgb getSquaredBeauty(const Element&, const PathLight& light) {
    return Rgb(sqr(average(fromWideRadiance(light.getTotal()))));
}

constexpr Pass PASSES[] = {
    {.code = RenderPass::BEAUTY, .holdsLight = true, .fromPath = getBeauty},
    {.code = RenderPass::COMPONENTS, .holdsLight = true, .fromPath = getComponents},
    {.code = RenderPass::SHADOWS, .holdsLight = true, .fromPath = getShadows},
    {.code = RenderPass::RAW_COMPONENT, .holdsLight = true, .fromPath = getRawComponent},
    {.code = RenderPass::ALPHA, .fromPath = getAlpha},
    {.code = RenderPass::SOURCE_COLOR, .fromSurface = getSourceColor},
    {.code = RenderPass::ALBEDO, .fromSurface = getAlbedo},
    {.code = RenderPass::NORMALS, .fromSurface = getNormal},
    {.code = RenderPass::NORMALS_DOT_PRODUCT, .fromSurface = getDotProduct},
    {.code = RenderPass::NORMAL_MAP, .fromSurface = getNormalMap},
    {.code = RenderPass::NORMALS_DISCREPANCY, .fromSurface = getDiscrepancy},
    {.code = RenderPass::PRIMITIVE_COORDS, .fromSurface = getPrimitiveCoords},
    {.code = RenderPass::UVW_COORDS, .fromSurface = getUvw},
    {.code = RenderPass::WORLD_POSITION, .fromSurface = getPosition},
    {.code = RenderPass::Z_DEPTH, .fromSurface = getDepth, .fromBackground = getBackgroundDepth},
    {.code = RenderPass::ID, .fromSurface = getIdColor},
    {.code = RenderPass::MAP, .fromSurface = getMapColor, .fromBackground = getMapBackground},
    {.code = RenderPass::VELOCITY, .fromSurface = getVelocity},
    // The picture itself; the frame buffer draws the text over black, and spreads the light, when it is read.
    {.code = RenderPass::RENDER_STAMP},
    {.code = RenderPass::SAMPLING_FOCUS, .fromPath = getSquaredBeauty},
    {.code = RenderPass::BLOOM_GLARE, .holdsLight = true, .fromPath = getBeauty},
    {.code = RenderPass::LIGHT_SELECT, .holdsLight = true, .gathersLight = true},
    // The frame buffer mixes it from the light-select channels when it is read.
    {.code = RenderPass::LIGHT_MIX, .holdsLight = true},
};

} // namespace

const Pass* findPass(const RenderElementData& element) {
    const Pass* pass = std::ranges::find_if(PASSES, [&](const Pass& row) { return element.pass == row.code; });
    return pass != std::end(PASSES) ? pass : nullptr;
}

} // namespace Tamrix::Engine
