#include "tamrixlib/io/directiondistribution.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/math/float4.h"
#include "tamrixlib/utility/debugprint.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tamrix {

namespace {

constexpr float FULL_TURN = 360.f;
constexpr float HALF_TURN = 180.f;
constexpr float HORIZON = 90.f;
constexpr float DEGREES_PER_RADIAN = HALF_TURN / PI;
constexpr int MAX_PROPOSED_STEPS = 1000;
/// A hemisphere with a smaller share of the light counts as dark.
constexpr float MIN_LIT_SHARE = 0.001f;

/// The two table angles around an angle, and the weight of the second. Beyond the ends, the end.
struct Bracket {
    int first;
    int second;
    float weight = 0.f;

    Bracket(const Array<float>& angles, const float angle) {
        first = std::max(static_cast<int>(std::ranges::upper_bound(angles, angle) - angles.begin()) - 1, 0);
        second = std::min(first + 1, angles.size() - 1);
        if (first != second && angle > angles.front()) {
            weight = (angle - angles[first]) / (angles[second] - angles[first]);
        }
    }
};

/// Visits the centres of a grid of cells that all have the same solid angle.
template <typename TVisitor>
void forEachDirection(const Pixel resolution, const TVisitor& visit) {
    for (int column = 0; column < resolution.x; ++column) {
        const auto [sine, cosine] = sincos(Float4((column + 0.5f) / resolution.x * 2.f * PI));
        for (int row = 0; row < resolution.y; ++row) {
            const float z = 1.f - 2.f * ((row + 0.5f) / resolution.y);
            const float radius = std::sqrt(1.f - z * z);
            visit(Dir(cosine.x * radius, sine.x * radius, z));
        }
    }
}

/// How far it is from one horizontal angle on to another: a full turn when they are equal.
float angleUpTo(const float from, const float to) {
    const float difference = to - from;
    return difference > 0.f ? difference : std::fmod(difference, FULL_TURN) + FULL_TURN;
}

/// Four samples for each change by the average intensity. Figures beyond 32 bits propose nothing.
int proposeSteps(const float changes) {
    constexpr std::uint32_t SAMPLES_PER_CHANGE = 4;
    const bool fits = std::abs(changes) < static_cast<float>(INT32_MAX);
    return fits ? static_cast<int>(static_cast<std::uint32_t>(static_cast<int>(changes)) * SAMPLES_PER_CHANGE) : 0;
}

} // namespace

float Abstract::DirectionDistribution::getMeanCosine(const Dir& axis) const {
    const Pixel resolution = getSamplingResolution();
    const float solidAngle = 4.f * PI / static_cast<float>(resolution.area());
    double weightedCosines = 0.0;
    double flux = 0.0;
    forEachDirection(resolution, [&](const Dir& direction) {
        if (const float cosine = dot(direction, axis); cosine >= 0.f) {
            const float cellFlux = getIntensity(direction) * solidAngle;
            weightedCosines += cosine * cellFlux;
            flux += cellFlux;
        }
    });
    return static_cast<float>(weightedCosines / flux);
}

DirectionDistributionImpl::DirectionDistributionImpl(Array<float> vertical, Array<float> horizontal, CandelaTable table)
    : verticalAngles(std::move(vertical)), horizontalAngles(std::move(horizontal)), candelas(std::move(table)) {
    TAMRIX_CHECK(!candelas.isEmpty() && candelas.size() == Pixel(horizontalAngles.size(), verticalAngles.size()));
    averageIntensity = std::accumulate(candelas.begin(), candelas.end(), 0.f) / static_cast<float>(candelas.count());
    findDirections();
}

void DirectionDistributionImpl::findDirections() {
    float upward = 0.f;
    float downward = 0.f;
    Dir pull;
    const Pixel resolution = getSamplingResolution();
    forEachDirection(resolution, [&](const Dir& direction) {
        const float intensity = getIntensity(direction);
        (direction.z > 0.f ? upward : downward) += intensity;
        pull += direction * intensity;
    });

    constexpr float MIN_PULL = 1e-4f;
    const bool pullsSideways = resolution.x > 1 && std::max(std::abs(pull.x), std::abs(pull.y)) > MIN_PULL;
    mainDirection = pull.z > (pullsSideways ? 0.f : MIN_PULL) ? Dir::UNIT_Z : -Dir::UNIT_Z;

    const float total = upward + downward;
    if (!(upward / total >= MIN_LIT_SHARE)) {
        hemisphereDirection = -Dir::UNIT_Z;
    } else {
        hemisphereDirection = downward / total >= MIN_LIT_SHARE ? Dir::ZERO : Dir::UNIT_Z;
    }
}

// A table that covers only part of the circle serves the rest as mirror images.
float DirectionDistributionImpl::foldHorizontalAngle(const float angle) const {
    const float first = horizontalAngles.front();
    const float span = horizontalAngles.back() - first;
    if (!(span > 0.f)) {
        return angle;
    }
    const float period = 2.f * span;
    const float offset = angle - first - period * std::floor((angle - first) / period);
    return first + (offset > span ? period - offset : offset);
}

float DirectionDistributionImpl::getIntensity(const Dir& direction) const {
    // Rounding can leave a unit vector's z just beyond 1.
    const float verticalAngle = (PI - std::acos(std::clamp(direction.z, -1.f, 1.f))) * DEGREES_PER_RADIAN;
    if (verticalAngle > HORIZON && verticalAngles.back() <= HORIZON) {
        return 0.f;
    }
    const float azimuth = std::atan2(direction.y, direction.x);
    const float horizontalAngle = (azimuth < 0.f ? azimuth + 2.f * PI : azimuth) * DEGREES_PER_RADIAN;

    const Bracket around(horizontalAngles, foldHorizontalAngle(horizontalAngle));
    const Bracket up(verticalAngles, verticalAngle);
    const auto inColumn = [&](const int h) {
        return up.weight * candelas(h, up.second) + (1.f - up.weight) * candelas(h, up.first);
    };
    return inColumn(around.first) * (1.f - around.weight) + inColumn(around.second) * around.weight;
}

Pixel DirectionDistributionImpl::getSamplingResolution() const {
    float steepestAround = 0.f;
    float steepestUp = 0.f;
    for (int h = 0; h < horizontalAngles.size(); ++h) {
        const int next = (h + 1) % horizontalAngles.size();
        const float stepAround = angleUpTo(horizontalAngles[h], horizontalAngles[next]);
        for (int v = 0; v + 1 < verticalAngles.size(); ++v) {
            const float stepUp = verticalAngles[v + 1] - verticalAngles[v];
            steepestAround = std::max(steepestAround, std::abs(candelas(next, v) - candelas(h, v)) / stepAround);
            steepestUp = std::max(steepestUp, std::abs(candelas(h, v + 1) - candelas(h, v)) / stepUp);
        }
    }
    const Pixel proposed(proposeSteps(steepestAround / averageIntensity * FULL_TURN),
                         proposeSteps(steepestUp / averageIntensity * HALF_TURN));
    const Pixel resolution = max(candelas.size(), min(proposed, Pixel::ONE * MAX_PROPOSED_STEPS));
    debugPrint(u"IES proposed res:", proposed, u", final res:", resolution);
    return resolution;
}

} // namespace Tamrix
