#pragma once

#include "standins/engine/src/tracing/aperture.h"
#include "standins/engine/src/tracing/bakemap.h"
#include "standins/engine/src/tracing/projection.h"

namespace Tamrix::Engine {

class Scene;

/// With the distances between which it sees.
struct CameraRay : Ray {
    float from = 0.f;
    float to = INFINITE_FLOAT;
};

/// The scene's camera in front of a frame buffer. Positions are in pixels from the bottom left corner.
class Camera {
public:
    /// The size must not be empty.
    Camera(const Scene& scene, Pixel size);

    Pixel getSize() const { return size; }
    ProjectionType getProjectionType() const { return data.projectionType; }
    Pos getEyePosition(const float time) const { return cameraToWorld.at(time).getTranslation(); }

    /// `random` chooses the point on the lens. Empty where the camera sees nothing at all.
    Optional<CameraRay> getRay(Vector2 position, float time, Vector2 random) const;

    /// Not finite for a point that has no place in the picture.
    Vector2 project(const Pos& point, float time) const;

    /// For a ray that has come so far from the camera.
    float getPixelWidth(const float distance) const { return pixelWidthAtEye + pixelAngle * distance; }
    float getPixelAngle() const { return pixelAngle; }

private:
    Ray passThroughLens(const Ray& ray, float time, Vector2 onAperture) const;
    /// The point of the undistorted view whose ray a point of the picture shows, and back.
    Vector2 distort(Vector2 view) const;
    Vector2 undistort(Vector2 view) const;
    Optional<CameraRay> getBakeRay(Vector2 position) const;

    const Scene& scene;
    const CameraData& data;
    const Pixel size;

    /// How much of the whole view a pixel is.
    const Vector2 pixelExtent;
    const Aperture aperture;
    AnimatedType<AffineTm> cameraToWorld;
    Optional<BakeMap> bakeMap;
    float pixelWidthAtEye = 0.f;
    float pixelAngle = 0.f;
};

} // namespace Tamrix::Engine
