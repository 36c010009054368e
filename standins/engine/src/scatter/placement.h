#pragma once

// The placement of candidate instances on the three kinds of distribution, shared by the core's generation.

#include "tamrixlib/math/bbox.h"

#include <engine/scatter.h>

#include <cstdint>
#include <vector>

namespace Tamrix::Scatter {

/// Random numbers of one candidate: the same key always gives the same numbers.
class Stream {
public:
    explicit Stream(const std::uint64_t key) : state(key) {}

    std::uint64_t next() {
        std::uint64_t bits = (state += 0x9E3779B97F4A7C15ull);
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9ull;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EBull;
        return bits ^ bits >> 31;
    }

    /// In [0, 1).
    float nextFloat() { return float(next() >> 40) * 0x1p-24f; }

private:
    std::uint64_t state;
};

/// Below this, a spacing or a step stands for none.
inline constexpr float TINY = 1e-6f;

/// A normalized vector has unit length; one normalized from nothing, or from what is not finite, has not.
inline bool isUnit(const Dir& normalized) {
    return lengthSquared(normalized) > 0.5f;
}

/// Vectors shorter than this, squared, give no direction that can be trusted.
inline constexpr float LEAST_LENGTH_SQUARED = TINY * TINY;

inline bool hasDirection(const Dir& v) {
    return lengthSquared(v) > LEAST_LENGTH_SQUARED;
}

/// The key of a candidate, from the generation's seed and up to three numbers that name the candidate.
std::uint64_t candidateKey(std::uint64_t seedHash, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0);

/// Where a distribution object lies now, in world space, with what the placement asks of it.
struct SurfaceInput {
    const DistributionObjectInput* input = nullptr;
    AffineTm transform;
    /// Takes object-space normals to the world.
    Matrix33 normalTransform;
    /// World-space areas of the triangles, summed up in order.
    std::vector<double> cumulativeArea;
    double area = 0.0;
};

/// Collects placed candidates, gives each its model and random key, and stops at the limit.
class Placement {
public:
    Placement(const Stack<InstanceType>& types, const Config& config, Stack<Instance, std::int64_t>& instances);

    /// Whether any model can be chosen.
    bool hasModels() const { return totalFrequency > 0.0; }
    bool isFull() const { return instances.size() >= limit; }
    std::int64_t getLimit() const { return limit; }

    /// Appends the candidate with a model and a key drawn from `stream`.
    void emit(Instance instance, Stream& stream);

    const Config& config;
    const std::uint64_t seedHash;

private:
    std::vector<double> cumulativeFrequency;
    double totalFrequency = 0.0;
    std::int64_t limit = 0;
    Stack<Instance, std::int64_t>& instances;
};

/// The distributions of the configuration's scatter types.
void placeOnSurfacesAtRandom(Placement& placement, const std::vector<SurfaceInput>& surfaces);
void placeOnUvGrids(Placement& placement, const std::vector<SurfaceInput>& surfaces);
void placeInBoxes(Placement& placement, const std::vector<SurfaceInput>& surfaces);
void placeAlongLines(Placement& placement, const Stack<SplineObjectInput>& lines);

/// The surface point and frame at barycentric weights (1 - u - v, u, v) of a triangle of the input.
void placeOnTriangle(Instance& instance, const SurfaceInput& surface, const Pos (&positions)[3],
                     const Dir (&normals)[3], const Dir (&tangents)[3]);

/// Evaluates the input's density map at the instance; 1 where there is none or its answer is not finite.
float evalDensity(const SurfaceInput& surface, const DistributionTriangle* triangle, const Instance& instance,
                  const Config& config);

/// Stores the three scale maps' values at the instance.
void evalScaleMaps(const SurfaceInput& surface, const DistributionTriangle* triangle, const Pos& boxCoordinates,
                   Instance& instance, const Config& config);

/// Removes instances whose bounding spheres, under the configuration's ranges, would meet those of earlier ones.
void removeCollisions(const Core& core, const Stack<InstanceType>& types, const Config& config,
                      Stack<Instance, std::int64_t>& instances);

} // namespace Tamrix::Scatter
