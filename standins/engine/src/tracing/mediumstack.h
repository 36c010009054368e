#pragma once

#include <engine/medium.h>
#include <engine/shadecontext.h>

#include <algorithm>

namespace Tamrix::Engine {

/// The absorbing media that a ray is inside of. The one entered last counts.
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
        } else if (const Rgb absorption = medium->evalAbsorption(surface, cache); !absorption.isBlack()) {
            count = std::min(count + 1, CAPACITY);
            entries[count - 1] = {absorption, medium};
        }
    }

    /// A ray that leaves the scene is inside nothing, whatever open surface it has come through.
    Rgb getTransmission(const float distance) const {
        if (count == 0 || std::isinf(distance)) {
            return Rgb::WHITE;
        }
        return mapLanes(entries[count - 1].absorption, [distance](const float a) { return std::exp(-a * distance); });
    }

private:
    static constexpr int CAPACITY = 4;

    struct Entry {
        Rgb absorption;
        const Abstract::Medium* medium = nullptr;
    };

    Entry entries[CAPACITY];
    int count = 0;
};

} // namespace Tamrix::Engine
