#include "standins/engine/src/tracing/camera.h"

#include "standins/engine/src/scene/scene.h"

#include <engine/animated.h>

namespace Tamrix::Engine {
namespace {

// How far above and below the surface a bake ray looks, as parts of the baked object's size.
constexpr float BAKE_REACH = 1e-4f;
constexpr float PROJECTED_BAKE_REACH = 0.05f;

/// A strong pincushion would fold the picture over its middle: the scale of a point never falls below this.
constexpr float LEAST_DISTORTION_SCALE = 1e-3f;
constexpr int UNDISTORT_STEPS = 8;

bool isDistortable(const ProjectionType type) {
    return type == ProjectionType::PERSPECTIVE || type == ProjectionType::ORTHOGRAPHIC;
}

/// From the view's corners at (0, 0) and (1, 1) to its middle at the origin, with a circle kept round.
Vector2 toCentred(const Vector2 view, const float aspect) {
    return Vector2(2.f * view.x - 1.f, (2.f * view.y - 1.f) / aspect);
}

Vector2 fromCentred(const Vector2 centred, const float aspect) {
    return Vector2(0.5f * (centred.x + 1.f), 0.5f * (centred.y * aspect + 1.f));
}

} // namespace

/// The cubic model scales each point by 1 + k r^2, its distance r from the middle taken as 1 at the side edges:
/// positive amounts squeeze the edges (barrel), negative ones stretch them (pincushion). An image gives in red and
/// green where each point of the view takes its ray from.
Vector2 Camera::distort(const Vector2 view) const {
    switch (data.distortionKind) {
    case DistortionKind::NONE:
        return view;
    case DistortionKind::AMOUNT: {
        const Vector2 centred = toCentred(view, data.imageAspect);
        const float scale = std::max(1.f + data.distortionStrength * lengthSquared(centred), LEAST_DISTORTION_SCALE);
        return fromCentred(centred * scale, data.imageAspect);
    }
    case DistortionKind::IMAGE: {
        const BitmapImpl<Rgb, 0>& image = data.distortionImage;
        if (image.width() == 0 || image.height() == 0) {
            return view;
        }
        const int x = std::clamp(int(view.x * float(image.width())), 0, image.width() - 1);
        const int y = std::clamp(int(view.y * float(image.height())), 0, image.height() - 1);
        return Vector2(image(x, y).r, image(x, y).g);
    }
    }
    return view;
}

/// Newton's method on the cubic model; an image is not undone.
Vector2 Camera::undistort(const Vector2 view) const {
    if (data.distortionKind != DistortionKind::AMOUNT) {
        return view;
    }
    const Vector2 target = toCentred(view, data.imageAspect);
    const float k = data.distortionStrength;
    // Along the same direction from the middle: solve r (1 + k r^2) = |target|.
    const float goal = length(target);
    float r = goal;
    for (int step = 0; step < UNDISTORT_STEPS; ++step) {
        const float slope = 1.f + 3.f * k * r * r;
        if (std::fabs(slope) < LEAST_DISTORTION_SCALE) {
            break;
        }
        r -= (r * (1.f + k * r * r) - goal) / slope;
    }
    return goal > 0.f ? fromCentred(target * (r / goal), data.imageAspect) : view;
}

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
    const Vector2 shown = data.cropMin + position * pixelExtent;
    const Vector2 view = isDistortable(data.projectionType) ? distort(shown) : shown;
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
    const Vector2 view = Projection(data, time).project(toCamera * point);
    return ((isDistortable(data.projectionType) ? undistort(view) : view) - data.cropMin) / pixelExtent;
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
