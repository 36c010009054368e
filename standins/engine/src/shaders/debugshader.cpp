#include <engine/debugshader.h>

#include "standins/engine/src/tracing/sampler.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/forwardingshadecontext.h>
#include <engine/geometry.h>
#include <engine/shadecontext.h>

namespace Tamrix {

namespace {

/// Triangles grey, spheres blue; the pieces of a displaced triangle count as triangles.
constexpr Rgb TRIANGLE_COLOR(0.8f, 0.8f, 0.8f);
constexpr Rgb SPHERE_COLOR(0.2f, 0.4f, 1.f);

/// A bright colour of its own for each number.
Rgb identifierColor(const std::uint64_t identifier) {
    constexpr float SATURATION = 0.8f;
    return Hsv(Engine::drawFraction(identifier, 1), SATURATION, 1.f).toRgb();
}

Rgb primitiveType(const IShadeContext& context) {
    const IGeometryGroup* const group = context.getGeometryGroup();
    const bool isTriangle = !group || context.getPrimitiveIndex() < group->getTriangles().size();
    return isTriangle ? TRIANGLE_COLOR : SPHERE_COLOR;
}

Rgb materialType(const IShadeContext& context) {
    const auto* const surface = dynamic_cast<const Engine::SurfaceContext*>(&innermostContext(context));
    return surface ? identifierColor(surface->getMaterialKey()) : Rgb::BLACK;
}

/// The lobes that answer light from straight above the surface: diffuse in green, reflection in red, refraction and
/// translucency in blue, each as a share of the whole.
Rgb bsdfType(const IShadeContext& context) {
    const BsdfComponents terms = context.evalBsdf(context.getShadingNormal()).terms;
    const Rgb lobes(average(terms.reflect), average(terms.diffuse), average(terms.refract + terms.translucency));
    const float total = lobes.r + lobes.g + lobes.b;
    return total > 0.f ? lobes / total : Rgb::BLACK;
}

Rgb instanceId(const IShadeContext& context) {
    const Abstract::InstanceData* const instance = context.getInstanceData();
    return identifierColor(instance ? instance->getInstanceHash() : 0);
}

} // namespace

Rgb DebugShader::eval(const IShadeContext& context) const {
    if (context.getContextKind() != ContextKind::SURFACE) {
        return Rgb::BLACK;
    }
    switch (mode) {
    case Mode::PRIMITIVE_TYPE:
        return primitiveType(context);
    case Mode::MATERIAL_TYPE:
        return materialType(context);
    case Mode::BSDF_TYPE:
        return bsdfType(context);
    case Mode::MATERIAL_ID:
        return identifierColor(std::uint64_t(context.getMaterialIndex()));
    case Mode::PRIMITIVE_ID:
        return identifierColor(std::uint64_t(context.getPrimitiveIndex()));
    case Mode::INSTANCE_ID:
        return instanceId(context);
    }
    return Rgb::BLACK;
}

} // namespace Tamrix
