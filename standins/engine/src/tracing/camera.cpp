#include "standins/engine/src/tracing/camera.h"

#include "standins/engine/src/scene/scene.h"

#include <engine/animated.h>

namespace Tamrix::Engine {
namespace {

// How far above and below the surface a bake ray looks, as parts of the baked object's size.
constexpr float BAKE_REACH = 1e-4f;
constexpr float PROJECTED_BAKE_REACH = 0.05f;

} // namespace

Camera::Camera(const Scene& scene, const Pixel size)
    : scene(scene),
      data(scene.getCamera()),
      size(size),
      pixelExtent((data.cropMax - data.cropMin) / Vector2(float(size.x), float(size.y))),
      aperture(data),
      cameraToWorld(data.transform) {
    for (int sample = 0; sample <= cameraToWorld.getSegmentCount(); ++sample) {
        cameraToWorld[sample] = cameraToWorld[sample].inverse();
    }
    if (data.projectionType == ProjectionType::TEXTURE_BAKE) {
        bakeMap.emplace(data, size);
        pixelWidthAtEye = maxComponent(bakeMap->getBounds().size()) * pixelExtent.x;
    } else {
        const Projection projection(data, MID_SHUTTER);
        pixelWidthAtEye = projection.getWidthAt(0.f) * pixelExtent.x;
        pixelAngle = projection.getWidthAt(1.f) * pixelExtent.x - pixelWidthAtEye;
    }
}

Optional<CameraRay> Camera::getRay(const Vector2 position, const float time, const Vector2 random) const {
    if (bakeMap) {
        return getBakeRay(position);
    }
    const Vector2 view = data.cropMin + position * pixelExtent;
    const Projection projection(data, time);
    Ray local = projection.getRay(view);
    if (data.dofEnabled && data.projectionType != ProjectionType::ORTHOGRAPHIC) {
        local = passThroughLens(local, time, aperture.sample(random, projection.toEyeView(view)));
    }

    const AffineTm toWorld = cameraToWorld.at(time);
    const Dir direction = toWorld * local.direction;
    const float stretch = length(direction);
    CameraRay ray = {
        {toWorld * local.origin, direction / stretch}, std::max(data.clipNear, 0.f) * stretch, data.clipFar * stretch};

    if (data.parallelView && data.projectionType == ProjectionType::ORTHOGRAPHIC) {
        const Bbox& bounds = scene.getBounds();
        const float behind = std::max(dot(ray.origin - bounds.center(), ray.direction) + length(bounds.size()), 0.f);
        ray.origin = ray.at(-behind);
        ray.to += behind;
    }
    return ray;
}

Vector2 Camera::project(const Pos& point, const float time) const {
    const AffineTm toCamera = data.transform.isAnimated() ? cameraToWorld.at(time).inverse() : data.transform[0];
    return (Projection(data, time).project(toCamera * point) - data.cropMin) / pixelExtent;
}

Ray Camera::passThroughLens(const Ray& ray, const float time, const Vector2 onAperture) const {
    const float focusDistance = data.focusDistance.at(time);
    const float focalLength = data.focalLength ? data.focalLength->at(time)
                                               : data.filmWidth / (2.f * std::tan(data.fieldOfView.at(time) / 2.f));
    const float radius = focalLength / (2.f * data.fNumber);
    if (!(focusDistance > 0.f) || !std::isfinite(radius)) {
        return ray;
    }
    const Matrix33 lens =
        data.projectionType == ProjectionType::PERSPECTIVE ? Matrix33() : Matrix33::basisAround(ray.direction);
    const Vector2 point = onAperture * radius;
    const Dir offset = lens * Dir(point.x, point.y, 0.f);
    return {ray.origin + offset, ray.direction - offset / focusDistance};
}

Optional<CameraRay> Camera::getBakeRay(const Vector2 position) const {
    const Optional<Ray> surface = bakeMap->findSurface(position);
    if (!surface) {
        return {};
    }
    const float objectSize = length(bakeMap->getBounds().size());
    const float reach = scene.getBakeNodes().isIncludeMode()
                            ? PROJECTED_BAKE_REACH * objectSize
                            : BAKE_REACH * (objectSize + maxComponent(absolute(surface->origin)));
    return CameraRay{{surface->at(reach), -surface->direction}, 0.f, 2.f * reach};
}

} // namespace Tamrix::Engine
