#include "standins/engine/src/tracing/projection.h"

#include <algorithm>

namespace Tamrix::Engine {
namespace {

constexpr Vector2 CENTRE(0.5f);
constexpr Vector2 NOWHERE(std::numeric_limits<float>::quiet_NaN());

struct CubeFace {
    Dir forward;
    Dir up;

    constexpr Dir getRight() const { return cross(forward, up); }
};

constexpr CubeFace CUBE_FACES[] = {
    {Dir::UNIT_X, Dir::UNIT_Y},   {-Dir::UNIT_X, Dir::UNIT_Y}, {Dir::UNIT_Y, Dir::UNIT_Z},
    {-Dir::UNIT_Y, -Dir::UNIT_Z}, {-Dir::UNIT_Z, Dir::UNIT_Y}, {Dir::UNIT_Z, Dir::UNIT_Y},
};
constexpr int FACE_COUNT = std::size(CUBE_FACES);

Dir getCubeDirection(const Vector2 view) {
    const int index = int(std::clamp(view.x * FACE_COUNT, 0.f, FACE_COUNT - 1.f));
    const CubeFace& face = CUBE_FACES[index];
    const Vector2 onFace = Vector2(view.x * FACE_COUNT - float(index), view.y) * 2.f - Vector2::ONE;
    return normalize(face.forward + face.getRight() * onFace.x + face.up * onFace.y);
}

Vector2 projectToCube(const Dir& direction) {
    const auto getDepth = [&](const CubeFace& face) { return dot(face.forward, direction); };
    const CubeFace* face = std::ranges::max_element(CUBE_FACES, {}, getDepth);
    const Vector2 onFace = Vector2(dot(face->getRight(), direction), dot(face->up, direction)) / getDepth(*face);
    return {(float(face - CUBE_FACES) + onFace.x / 2.f + 0.5f) / FACE_COUNT, onFace.y / 2.f + 0.5f};
}

float getEyeCount(const CameraData& camera) {
    const ProjectionType type = camera.projectionType;
    const bool hasStereo =
        type == ProjectionType::PERSPECTIVE || type == ProjectionType::SPHERICAL || type == ProjectionType::CUBEMAP;
    return camera.vrEnabled && hasStereo ? 2.f : 1.f;
}

Vector2 getExtent(const CameraData& camera, const float time) {
    const Vector2 shape(1.f, getEyeCount(camera) / camera.imageAspect);
    switch (camera.projectionType) {
    case ProjectionType::ORTHOGRAPHIC:
        return shape * camera.orthoSize.at(time);
    case ProjectionType::PERSPECTIVE:
        return shape * (2.f * std::tan(camera.fieldOfView.at(time) / 2.f));
    case ProjectionType::SPHERICAL:
        return {2.f * PI, PI};
    case ProjectionType::CYLINDRICAL:
        return {2.f * PI, camera.cylinderHeight};
    case ProjectionType::CUBEMAP:
        return {FACE_COUNT * PI / 2.f, PI / 2.f};
    case ProjectionType::TEXTURE_BAKE:
        return Vector2::ZERO;
    }
    TAMRIX_STOP();
}

} // namespace

Projection::Projection(const CameraData& camera, const float time)
    : camera(camera), type(camera.projectionType), eyeCount(getEyeCount(camera)), extent(getExtent(camera, time)) {}

Vector2 Projection::toEyeView(const Vector2 view) const {
    return eyeCount == 1.f ? view : Vector2(2.f * view.x - (view.x < 0.5f ? 0.f : 1.f), view.y);
}

Ray Projection::getRay(const Vector2 view) const {
    const Ray central = getCentralRay(toEyeView(view));
    if (eyeCount == 1.f) {
        return central;
    }
    // In a panorama the head turns to face each ray. The eyes close in towards the poles, where it has no way to face.
    const Dir ahead =
        type == ProjectionType::PERSPECTIVE ? -Dir::UNIT_Z : Dir(central.direction.x, 0.f, central.direction.z);
    const Dir toEye = cross(ahead, Dir::UNIT_Y) * (camera.eyeSeparation * (view.x < 0.5f ? -0.5f : 0.5f));
    const float convergence = camera.convergenceDistance > 0.f ? camera.convergenceDistance : INFINITE_FLOAT;
    return {central.origin + toEye + ahead * camera.frontOffset, central.direction - toEye / convergence};
}

Vector2 Projection::project(const Pos& point) const {
    return projectCentrally(point) / Vector2(eyeCount, 1.f);
}

Ray Projection::getCentralRay(const Vector2 view) const {
    const auto [x, y] = (view - CENTRE) * extent;
    switch (type) {
    case ProjectionType::ORTHOGRAPHIC:
        return {Pos(x, y, 0.f), -Dir::UNIT_Z};
    case ProjectionType::PERSPECTIVE:
        return {Pos::ZERO, Dir(x, y, -1.f)};
    case ProjectionType::SPHERICAL:
        return {Pos::ZERO, Dir(std::sin(x) * std::cos(y), std::sin(y), -std::cos(x) * std::cos(y))};
    case ProjectionType::CYLINDRICAL:
        return {Pos::ZERO, normalize(Dir(std::sin(x), y, -std::cos(x)))};
    case ProjectionType::CUBEMAP:
        return {Pos::ZERO, getCubeDirection(view)};
    case ProjectionType::TEXTURE_BAKE:
        break;
    }
    TAMRIX_STOP();
}

Vector2 Projection::projectCentrally(const Pos& point) const {
    const auto toView = [this](const float x, const float y) { return Vector2(x, y) / extent + CENTRE; };
    switch (type) {
    case ProjectionType::ORTHOGRAPHIC:
        return toView(point.x, point.y);
    case ProjectionType::PERSPECTIVE:
        return point.z < 0.f ? toView(point.x / -point.z, point.y / -point.z) : NOWHERE;
    case ProjectionType::SPHERICAL:
        return toView(std::atan2(point.x, -point.z), std::atan2(point.y, std::hypot(point.x, point.z)));
    case ProjectionType::CYLINDRICAL:
        return toView(std::atan2(point.x, -point.z), point.y / std::hypot(point.x, point.z));
    case ProjectionType::CUBEMAP:
        return projectToCube(Dir(point));
    case ProjectionType::TEXTURE_BAKE:
        return NOWHERE;
    }
    TAMRIX_STOP();
}

float Projection::getWidthAt(const float distance) const {
    return type == ProjectionType::ORTHOGRAPHIC ? extent.x : extent.x * eyeCount * distance;
}

} // namespace Tamrix::Engine
