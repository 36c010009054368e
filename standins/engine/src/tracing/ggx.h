#pragma once

#include "standins/engine/src/tracing/sampling.h"

namespace Tamrix::Engine {

/// The facets of a rough surface that can be seen from a direction, in the space where the normal is Z. After Heitz,
/// "Sampling the GGX Distribution of Visible Normals", 2018.
struct Ggx {
    /// Anything smoother is a mirror.
    static constexpr float MIN_ROUGHNESS = 1e-3f;

    Vector2 roughness;

    bool isSmooth() const { return std::max(roughness.x, roughness.y) < MIN_ROUGHNESS; }

    Dir sampleNormal(const Dir& toViewer, const Vector2 random) const {
        if (isSmooth()) {
            return Dir::UNIT_Z;
        }
        const Dir view = normalize(stretch(toViewer));
        const Dir side = view.x == 0.f && view.y == 0.f ? Dir::UNIT_X : normalize(Dir(-view.y, view.x, 0.f));
        Vector2 point = sampleDisk(random);
        point.y = lerp(std::sqrt(std::max(1.f - sqr(point.x), 0.f)), point.y, (1.f + view.z) / 2.f);
        const Dir normal = Matrix33::fromColumns(side, cross(view, side), view) * liftToHemisphere(point);
        return normalize(stretch(Dir(normal.x, normal.y, std::max(normal.z, 1e-6f))));
    }

    /// The density of the direction that the sampled facet mirrors the viewer into.
    float getReflectionPdf(const Dir& toViewer, const Dir& toLight) const {
        const Dir normal = normalize(toViewer + toLight);
        if (normal.z <= 0.f) {
            return 0.f;
        }
        const float slope = lengthSquared(Dir(normal.x / roughness.x, normal.y / roughness.y, normal.z));
        const float density = 1.f / (PI * roughness.x * roughness.y * sqr(slope));
        return density / (2.f * (toViewer.z + length(stretch(toViewer))));
    }

    Dir stretch(const Dir& direction) const {
        return {direction.x * roughness.x, direction.y * roughness.y, direction.z};
    }
};

} // namespace Tamrix::Engine
