#pragma once

#include <engine/medium.h>
#include <engine/shadecontext.h>

#include <algorithm>

namespace Tamrix::Engine {

/// Where a ray that runs through a medium first meets it, if that is before the surface.
struct MediumCollision {
    /// Infinite when the ray reaches the surface.
    float distance = INFINITE_FLOAT;
    /// What the ray's weight is to be multiplied by, for either outcome.
    Rgb weight = Rgb::WHITE;
};

/// The media that a ray is inside of. The one entered last counts.
class MediumStack {
public:
    /// For a ray that goes on through the surface.
    void cross(const Abstract::Medium* medium, IShadeContext& surface, MapEvalCache* cache) {
        if (!medium) {
            return;
        }
        if (surface.isBacksideHit()) {
            count = int(std::remove_if(entries, entries + count, [&](const Entry& e) { return e.medium == medium; }) -
                        entries);
        } else if (const MediumCoefficients coefficients = medium->evalCoefficients(surface, cache);
                   !coefficients.isEmpty()) {
            count = std::min(count + 1, CAPACITY);
            entries[count - 1] = {coefficients, medium};
        }
    }

    /// Null outside of every medium.
    const MediumCoefficients* getCurrent() const { return count == 0 ? nullptr : &entries[count - 1].coefficients; }

    /// A ray that leaves the scene is inside nothing, whatever open surface it has come through.
    Rgb getTransmission(const float distance) const {
        if (count == 0 || std::isinf(distance)) {
            return Rgb::WHITE;
        }
        return mapLanes(entries[count - 1].coefficients.extinction,
                        [distance](const float a) { return std::exp(-a * distance); });
    }

    /// The radiance that the medium adds to a ray along a distance, as seen from its start.
    Rgb getEmission(const float distance) const {
        if (count == 0 || std::isinf(distance)) {
            return Rgb::BLACK;
        }
        const MediumCoefficients& medium = entries[count - 1].coefficients;
        return mapLanes(medium.emission, medium.extinction, [distance](const float emission, const float extinction) {
            return extinction > 0.f ? emission * -std::expm1(-extinction * distance) / extinction : emission * distance;
        });
    }

    /// Picks where a ray collides with a scattering medium, by the extinction of one channel chosen at random. The
    /// weights average over the three choices. They leave out the transmission up to the collision or the surface,
    /// which the caller applies as for any other medium.
    MediumCollision sampleCollision(const float distance, const float random) const {
        const MediumCoefficients* medium = getCurrent();
        if (!medium || !medium->scatters() || std::isinf(distance)) {
            return {};
        }
        const Rgb& extinction = medium->extinction;
        const int channel = std::min(int(random * 3.f), 2);
        const float chosen = channel == 0 ? extinction.r : channel == 1 ? extinction.g : extinction.b;
        const float pick = chosen > 0.f ? -std::log1p(-(random * 3.f - float(channel))) / chosen : INFINITE_FLOAT;
        if (pick < distance) {
            if (const float density = average(extinction * getTransmission(pick)); density > 0.f) {
                return {pick, medium->albedo * extinction / density};
            }
        }
        return {INFINITE_FLOAT, Rgb(1.f / std::max(average(getTransmission(distance)), MIN_CHANCE))};
    }

private:
    static constexpr int CAPACITY = 4;
    static constexpr float MIN_CHANCE = 1e-6f;

    struct Entry {
        MediumCoefficients coefficients;
        const Abstract::Medium* medium = nullptr;
    };

    Entry entries[CAPACITY];
    int count = 0;
};

} // namespace Tamrix::Engine
