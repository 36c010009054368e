#pragma once

// Turning even random numbers into the shapes and choices that the path tracer needs.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/vector2.h"

#include <algorithm>

namespace Tamrix::Engine {

inline Vector2 sampleDisk(const Vector2 random) {
    const float angle = 2.f * PI * random.y;
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(random.x);
}

/// The unit vector above a point of the unit disk.
inline Dir liftToHemisphere(const Vector2 point) {
    return {point.x, point.y, std::sqrt(std::max(1.f - lengthSquared(point), 0.f))};
}

/// The weights of a triangle's second and third corner.
inline Vector2 sampleTriangle(const Vector2 random) {
    const float root = std::sqrt(random.x);
    return {root * (1.f - random.y), root * random.y};
}

/// The weight of a strategy against another that could have found the same light: Veach's power heuristic.
inline float getMisWeight(const float pdf, const float otherPdf) {
    return pdf > 0.f ? 1.f / (1.f + sqr(otherPdf / pdf)) : 0.f;
}

/// The directions around an axis, sampled by their cosine to it. Going by the sine keeps narrow cones precise.
struct Cone {
    Dir axis;
    float sinHalfAngle = 0.f;

    bool contains(const Dir& direction) const {
        return dot(axis, direction) > 0.f && lengthSquared(cross(axis, direction)) <= sqr(sinHalfAngle);
    }

    Dir sample(const Vector2 random) const {
        return Matrix33::basisAround(axis) * liftToHemisphere(sampleDisk(random) * sinHalfAngle);
    }

    float getProjectedSolidAngle() const { return PI * sqr(sinHalfAngle); }

    /// For a direction inside.
    float getPdf(const Dir& direction) const { return std::max(dot(axis, direction), 0.f) / getProjectedSolidAngle(); }
};

/// A choice among items by their weights.
class Distribution {
public:
    /// A weight that is negative or not finite counts as 0.
    void add(const float weight) { sums.push(getTotal() + (std::isfinite(weight) ? std::max(weight, 0.f) : 0.f)); }

    double getTotal() const { return sums.isEmpty() ? 0. : sums.back(); }
    bool isEmpty() const { return getTotal() == 0.; }

    float getProbability(const int item) const { return float((sums[item] - getSumBefore(item)) / getTotal()); }

    int pick(const float random) const {
        const double point = std::min(double(random), 1. - 0x1p-24) * getTotal();
        return int(std::upper_bound(sums.begin(), sums.end(), point) - sums.begin());
    }

    /// The picked item plus how far into its share the random number fell.
    float pickContinuous(const float random) const {
        const int item = pick(random);
        return float(item + (random * getTotal() - getSumBefore(item)) / (sums[item] - getSumBefore(item)));
    }

private:
    double getSumBefore(const int item) const { return item == 0 ? 0. : sums[item - 1]; }

    Stack<double> sums;
};

} // namespace Tamrix::Engine
