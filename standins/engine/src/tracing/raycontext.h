#pragma once

#include "standins/engine/src/tracing/pathstate.h"

namespace Tamrix::Engine {

/// The context of a ray that left the scene, and the part of a surface's that does not depend on the surface.
class RayContext : public NullShadeContext {
public:
    RayContext(PathSample& sample, const PathRay& ray) : sample(sample), ray(ray) {}

    /// It only refers to the ray.
    RayContext(PathSample&, const PathRay&&) = delete;

    ContextKind getContextKind() const override { return ContextKind::ENVIRONMENT; }

    Ray getRay() const final { return ray; }
    RayKind getRayKind() const final { return ray.kind; }
    int getRayDepth() const final { return ray.depth; }
    float getShutterTime() const final { return sample.time; }
    Rgb getSampleWeight() const final { return ray.weight; }

    Pos getPosition() const override { return ray.origin; }

    float getPixelWorldRatio(float factor) const override;

    const CameraData& getCamera() const final;
    Pos getEyePosition() const final;
    Pixel getImageSize() const final;
    Vector2 projectToImage(const Pos& point) const final;
    Vector2 getImagePosition() const override { return sample.position; }
    bool projectsRayOrigin() const final;
    Bbox getSceneBounds() const final;
    const SunParamsSharedWithSky& getSunParams() const final;

    Vector2 getRandomPair() final { return sample.sampler.nextPair(); }
    Rgb getShadowTransmission(const Pos& target) final;
    Rgb removePostprocessing(const Rgb& color, Flags<PostStage> kept) const final;

    /// The ray that leaves this point in a direction, clear of the surface.
    virtual PathRay spawnRay(const Dir& direction);
    /// One that only looks for what is in the way of the light.
    virtual PathRay spawnShadowRay(const Dir& direction) { return spawnRay(direction); }

    PathSample& getSample() const { return sample; }
    MapEvalCache* getCache() { return &cache; }

    Rgb evalRadiance(const ColorOrMap& value) { return value.evalRadiance(*this, &cache); }
    Rgb evalReflectance(const ColorOrMap& value) { return value.evalReflectance(*this, &cache); }
    float evalMono(const ColorOrMap& value) { return value.evalMono(*this, &cache); }

protected:
    PathSample& sample;
    const PathRay& ray;
    MapEvalCache cache;
};

} // namespace Tamrix::Engine
