#pragma once

#include "standins/engine/src/tracing/mediumstack.h"
#include "standins/engine/src/tracing/sampler.h"

#include <engine/ray.h>

namespace Tamrix::Engine {

class Camera;
class Postprocessing;
class Scene;
struct RenderSettings;

/// What all threads of a render share, and only read.
struct Stage {
    const Scene& scene;
    const Camera& camera;
    const RenderSettings& settings;
    const Postprocessing& postprocessing;
};

/// What stays the same along a path and its shadow rays.
struct PathSample {
    const Stage& stage;
    Sampler sampler;

    /// In pixels.
    Vector2 position = {};
    float time = 0.5f;
    int rayCount = 0;

    /// So that a map which asks for a shadow cannot do so again from within that shadow.
    bool inShadowRay = false;
};

/// A ray, with what it inherits from the path before it.
struct PathRay : Ray {
    RayKind kind = RayKind::DIRECT;
    /// Bounces before it: 0 from the camera.
    int depth = 0;
    Rgb weight = Rgb::WHITE;

    /// The length of the path up to the origin.
    float travelled = 0.f;
    MediumStack media = {};
};

} // namespace Tamrix::Engine
