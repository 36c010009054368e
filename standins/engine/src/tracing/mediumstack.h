#pragma once

#include "tamrixlib/math/matrix.h"

#include <engine/medium.h>
#include <engine/shadecontext.h>

#include <algorithm>

namespace Tamrix::Engine {

/// Where a ray that runs through a medium first meets it, if that is before the end of the stretch.
struct MediumCollision {
    /// Infinite when the ray gets through.
    float distance = INFINITE_FLOAT;
    /// What the ray's weight is to be multiplied by, for either outcome.
    Rgb weight = Rgb::WHITE;
};

/// What a homogeneous stretch of a medium does to a ray along a length.
struct MediumStretch {
    const MediumCoefficients& medium;
    float length;

    Rgb getTransmission() const { return getTransmissionTo(length); }

    /// An endless stretch lets through only the channels that nothing takes out of.
    Rgb getTransmissionTo(const float distance) const {
        return mapLanes(medium.extinction,
                        [distance](const float a) { return a > 0.f ? std::exp(-a * distance) : 1.f; });
    }

    /// The radiance that the stretch adds to the ray, as seen from its start. An endless one adds what it holds in
    /// balance with its extinction, and nothing where it has none.
    Rgb getEmission() const {
        const float distance = length;
        return mapLanes(medium.emission, medium.extinction, [distance](const float emission, const float extinction) {
            if (extinction > 0.f) {
                return emission * -std::expm1(-extinction * distance) / extinction;
            }
            return std::isinf(distance) ? 0.f : emission * distance;
        });
    }

    /// Picks where the ray collides, by the extinction of one channel chosen at random. The weights average over the
    /// three choices. They leave out the transmission up to the collision or the end, which the caller applies as for
    /// any other stretch.
    MediumCollision sampleCollision(const float random) const {
        if (!medium.scatters()) {
            return {};
        }
        const Rgb& extinction = medium.extinction;
        const int channel = std::min(int(random * 3.f), 2);
        const float chosen = channel == 0 ? extinction.r : channel == 1 ? extinction.g : extinction.b;
        const float pick = chosen > 0.f ? -std::log1p(-(random * 3.f - float(channel))) / chosen : INFINITE_FLOAT;
        if (pick < length) {
            if (const float density = average(extinction * getTransmissionTo(pick)); density > 0.f) {
                return {pick, medium.albedo * extinction / density};
            }
        }
        return {INFINITE_FLOAT, Rgb(1.f / std::max(average(getTransmission()), MIN_CHANCE))};
    }

    static constexpr float MIN_CHANCE = 1e-6f;
};

/// The media that a ray is inside of. The one entered last counts.
class MediumStack {
public:
    struct Entry {
        /// Those where the ray entered, which hold throughout unless the medium is looked up along the ray.
        MediumCoefficients coefficients;
        const Abstract::Medium* medium = nullptr;
        /// Of the surface through which the ray entered.
        AffineTm objectTransform;
    };

    /// For a ray that goes on through the surface.
    void cross(const Abstract::Medium* medium, IShadeContext& surface, MapEvalCache* cache) {
        if (!medium) {
            return;
        }
        if (surface.isBacksideHit()) {
            count = int(std::remove_if(entries, entries + count, [&](const Entry& e) { return e.medium == medium; }) -
                        entries);
        } else if (const MediumCoefficients coefficients = medium->evalCoefficients(surface, cache);
                   !coefficients.isEmpty() || medium->getStepSize() > 0.f) {
            count = std::min(count + 1, CAPACITY);
            entries[count - 1] = {coefficients, medium, surface.getObjectTransform()};
        }
    }

    /// For a ray that starts inside a medium, such as the one that fills the space around the objects. It lies
    /// beneath those that the ray enters later.
    void enter(const Abstract::Medium& medium, IShadeContext& point, MapEvalCache* cache) {
        const MediumCoefficients coefficients = medium.evalCoefficients(point, cache);
        if ((!coefficients.isEmpty() || medium.getStepSize() > 0.f) && count < CAPACITY) {
            std::move_backward(entries, entries + count, entries + count + 1);
            entries[0] = {coefficients, &medium, AffineTm()};
            ++count;
        }
    }

    /// Null outside of every medium.
    const Entry* getCurrent() const { return count == 0 ? nullptr : &entries[count - 1]; }

private:
    static constexpr int CAPACITY = 4;

    Entry entries[CAPACITY];
    int count = 0;
};

} // namespace Tamrix::Engine
