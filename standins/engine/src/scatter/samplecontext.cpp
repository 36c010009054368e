#include "samplecontext.h"

#include <engine/camera.h>
#include <engine/sun.h>

#include <cmath>
#include <limits>

namespace Tamrix::Scatter {

SampleContext::SampleContext(const DistributionTriangle& triangle, const Dir& weights, const Pos& position,
                             const Dir& normal, const AffineTm& objectToWorld, const Dir& viewpoint)
    : triangle(&triangle),
      weights(weights),
      position(position),
      normal(normal),
      objectToWorld(objectToWorld),
      eye(viewpoint.x, viewpoint.y, viewpoint.z) {}

SampleContext::SampleContext(const Pos& boxCoordinates, const Pos& position, const Dir& normal,
                             const AffineTm& objectToWorld, const Dir& viewpoint)
    : weights(Dir::UNIT_X),
      boxCoordinates(boxCoordinates),
      position(position),
      normal(normal),
      objectToWorld(objectToWorld),
      eye(viewpoint.x, viewpoint.y, viewpoint.z) {}

Ray SampleContext::getRay() const {
    const Dir toPoint = position - eye;
    const bool usable =
        std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z) && lengthSquared(toPoint) > 0.f;
    return {eye, usable ? normalize(toPoint) : -normal};
}

Optional<std::array<Pos, 3>> SampleContext::getReferencePositions() const {
    if (!triangle) {
        return {};
    }
    return std::array<Pos, 3>{objectToWorld * triangle->positions[0], objectToWorld * triangle->positions[1],
                              objectToWorld * triangle->positions[2]};
}

Pos SampleContext::getUvw(const int channel) const {
    if (!triangle) {
        return boxCoordinates;
    }
    if (channel < 0 || channel >= triangle->uvwCount) {
        return Pos::ZERO;
    }
    const UvwEntry& entry = triangle->uvws[channel];
    return entry.corners[0] * weights.x + entry.corners[1] * weights.y + entry.corners[2] * weights.z;
}

Matrix33 SampleContext::getUvwTangents(int) const {
    return Matrix33::basisAround(normal);
}

Bbox SampleContext::getObjectBox() const {
    if (!triangle) {
        return {Pos::ZERO, Pos(1.f)};
    }
    Bbox box;
    for (const Pos& corner : triangle->positions) {
        box.extend(corner);
    }
    return box;
}

Dir SampleContext::getObjectGradient() const {
    if (!triangle) {
        return Dir(boxCoordinates) * 2.f - Dir(1.f);
    }
    return Dir::ZERO;
}

const CameraData& SampleContext::getCamera() const {
    static const CameraData camera;
    return camera;
}

Vector2 SampleContext::projectToImage(const Pos&) const {
    constexpr float NOWHERE = std::numeric_limits<float>::quiet_NaN();
    return Vector2(NOWHERE);
}

const SunParamsSharedWithSky& SampleContext::getSunParams() const {
    static const SunParamsSharedWithSky sun;
    return sun;
}

Vector2 SampleContext::getRandomPair() {
    // A small generator of its own keeps the answers the same from run to run.
    const auto next = [this] {
        randomState ^= randomState << 13;
        randomState ^= randomState >> 17;
        randomState ^= randomState << 5;
        return float(randomState >> 8) / float(1 << 24);
    };
    const float first = next();
    return {first, next()};
}

} // namespace Tamrix::Scatter
