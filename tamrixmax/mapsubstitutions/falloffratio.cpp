#include "tamrixmax/mapsubstitutions/falloffratio.h"

#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/camera.h>
#include <engine/shadecontext.h>
#include <host/light.h>
#include <host/node.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

namespace Falloff = HostMap::Falloff;
using Falloff::Direction;

/// Midway between the map's default distances.
constexpr float DISTANCE_WITHOUT_NODE = 50.f;
constexpr float RATIO_OF_EMPTY_RANGE = 10000.f;

/// To the right and upwards, from the camera at the start of the shutter interval.
Vector2 toCameraPlane(const Pos& point, const CameraData& camera) {
    if (camera.projectionType == ProjectionType::TEXTURE_BAKE) {
        return {point.x, point.y};
    }
    TAMRIX_CHECK(camera.projectionType >= ProjectionType::ORTHOGRAPHIC &&
                 camera.projectionType <= ProjectionType::CUBEMAP);
    const Pos eye = camera.getPosition(0.f);
    const Dir forward = normalize(camera.getTarget(0.f) - eye);
    const Dir roughlyUp = camera.getUp(0.f);
    const Dir up = normalize(roughlyUp - forward * dot(roughlyUp, forward));
    return {dot(cross(forward, up), point - eye), dot(up, point - eye)};
}

/// Not the physical reflectance, which is 0.04 where this is 0.0237: scenes depend on it for their look.
float fresnel(const Point3& normal, const Point3& direction, const float ior) {
    const Point3 mirrored = normal * (2.f * DotProd(normal, direction)) - direction;
    const float c = DotProd(direction, Normalize(mirrored + direction));
    const float g = std::sqrt(std::max(sqr(c) + sqr(ior) - 1.f, 0.f));
    const float k = c * (g + c);
    return sqr(g - c) / (2.f * sqr(g + c)) * (1.f + sqr(k - 1.f) / sqr(k + 1.f));
}

float getIllumination(ShadeContext& context) {
    Point3 normal = context.Normal();
    Color sum;
    for (int i = 0; i < context.nLights; ++i) {
        LightDesc* light = context.Light(i);
        Color color;
        Point3 toLight;
        float cosine = 0.f;
        float diffuse = 0.f;
        if (light && light->affectDiffuse && light->Illuminate(context, normal, color, toLight, cosine, diffuse) &&
            diffuse > 0.f) {
            sum += color * diffuse;
        }
    }
    return Intens(sum);
}

} // namespace

FalloffRatio::FalloffRatio(const IParamBlock2& block, const TimeValue t, Interval& valid)
    : type(Falloff::Type(block.GetInt(Falloff::TYPE, t))),
      direction(Direction(block.GetInt(Falloff::DIRECTION, t))),
      overridesIor(block.GetInt(Falloff::IOR_OVERRIDE, t)),
      ior(block.GetFloat(Falloff::IOR, t)),
      extrapolates(block.GetInt(Falloff::EXTRAPOLATE, t)),
      nearDistance(block.GetFloat(Falloff::NEAR_DISTANCE, t)),
      farDistance(block.GetFloat(Falloff::FAR_DISTANCE, t)) {
    block.GetValidity(t, valid);
    if (const INode* node = block.GetINode(Falloff::NODE, t)) {
        nodePosition = node->GetNodeTM(t, &valid).GetTrans();
    }
}

float FalloffRatio::evaluate(ShadeContext& context) const {
    const IShadeContext* point = getEngineContext(context);
    if (!point || point->getContextKind() != ContextKind::SURFACE) {
        return 0.f;
    }
    const Bearing bearing = getBearing(context, *point);
    switch (type) {
    case Falloff::Type::TOWARDS_AWAY:
        return 0.5f - 0.5f * bearing.facing;
    case Falloff::Type::PERPENDICULAR_PARALLEL:
        return 1.f - std::abs(bearing.facing);
    case Falloff::Type::FRESNEL:
        return fresnel(context.Normal(), bearing.direction, overridesIor ? ior : context.GetIOR());
    case Falloff::Type::SHADOW_LIGHT:
        return getIllumination(context);
    case Falloff::Type::DISTANCE_BLEND:
        return blendByDistance(bearing.distance);
    }
    return bearing.facing;
}

FalloffRatio::Bearing FalloffRatio::getBearing(ShadeContext& context, const IShadeContext& point) const {
    const Point3 normal = context.Normal();
    const auto alongAxis = [&](const int axis, const RefFrame frame, const Point3& position) {
        return Bearing{context.VectorTo(Matrix3()[axis], frame), context.VectorTo(normal, frame)[axis],
                       context.Node() ? position[axis] : DISTANCE_WITHOUT_NODE};
    };
    switch (direction) {
    case Direction::VIEW: {
        const Point3 view = context.V();
        return {view, -DotProd(normal, view), distance(point.getEyePosition(), point.getPosition())};
    }
    case Direction::CAMERA_X:
    case Direction::CAMERA_Y: {
        const int axis = int(direction) - int(Direction::CAMERA_X);
        return {-Matrix3()[axis], normal[axis], toCameraPlane(point.getPosition(), point.getCamera())[axis]};
    }
    case Direction::OBJECT:
        return getBearingToNode(context);
    case Direction::LOCAL_X:
    case Direction::LOCAL_Y:
    case Direction::LOCAL_Z:
        return alongAxis(int(direction) - int(Direction::LOCAL_X), REF_OBJECT,
                         toPoint3(point.getInverseObjectTransform() * point.getPosition()));
    case Direction::WORLD_X:
    case Direction::WORLD_Y:
    case Direction::WORLD_Z:
        return alongAxis(int(direction) - int(Direction::WORLD_X), REF_WORLD, context.P());
    }
    return {};
}

FalloffRatio::Bearing FalloffRatio::getBearingToNode(ShadeContext& context) const {
    const Point3 normal = context.Normal();
    // A sample slot has no node, so there it stands in for one to the right.
    if (context.InMtlEditor()) {
        return {{normal.x, 0.f, 0.f}, normal.x, normal.x};
    }
    const Point3 toNode = nodePosition - context.P();
    const Point3 unit = Normalize(toNode);
    return {unit, DotProd(unit, normal), Length(toNode)};
}

float FalloffRatio::blendByDistance(const float distance) const {
    if (!extrapolates && (distance <= nearDistance || distance > farDistance)) {
        return distance <= nearDistance ? 1.f : 0.f;
    }
    return farDistance == nearDistance ? RATIO_OF_EMPTY_RANGE : (farDistance - distance) / (farDistance - nearDistance);
}

} // namespace Tamrix
