#pragma once

#include "tamrixlib/math/vector.h"

#include <engine/api.h>

#include <array>
#include <cstdint>

namespace Tamrix {

/// Moves, turns and scales texture coordinates by amounts that a hash chooses, so that each part of the scene that
/// has its own hash shows its own piece of a texture.
struct TAMRIXCORE_API UvwRandomizerShader {
    /// The amounts lie from `from` to `to`; a step above 0 allows only its multiples.
    struct Range {
        float from = 0.f;
        float to = 0.f;
        float step = 0.f;

        /// At `fraction`, from 0 to 1, of the way.
        float pick(float fraction) const;
    };

    enum RangeIndex { U_OFFSET, V_OFFSET, W_ROTATION, U_SCALE, V_SCALE, RANGE_COUNT };

    /// The rotation is in radians, the scales are factors.
    std::array<Range, RANGE_COUNT> ranges = {Range{}, Range{}, Range{}, Range{1.f, 1.f, 0.f}, Range{1.f, 1.f, 0.f}};
    /// V is scaled as U is.
    bool lockScale = false;

    /// Scaled and turned about the middle of the unit square, then moved. W stays. The same hash always gives the same
    /// coordinates.
    Pos getUvw(const Pos& uvw, std::uint64_t hash) const;
};

} // namespace Tamrix
