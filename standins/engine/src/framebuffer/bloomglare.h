#pragma once

// Light that spills over from bright pixels: a soft halo (bloom) and streaks in a star (glare).

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix::Abstract {
class Settings;
}

namespace Tamrix::Engine {

struct BloomGlare {
    /// Elements spread light only while the scene's bloom and glare is on.
    bool enabled = false;
    float bloomIntensity = 1.f;
    float glareIntensity = 1.f;
    int streakCount = 3;
    /// Of the first streak, in degrees.
    float rotation = 15.f;
    /// From sharp streaks at 0 to wide ones at 1.
    float streakBlur = 0.2f;
    /// Only what lies above it spills over.
    float threshold = 1.f;

    BloomGlare() = default;
    explicit BloomGlare(const Abstract::Settings& settings);

    /// Adds the spill of the whole picture to it.
    void apply(BitmapImpl<Rgb>& picture, bool bloom, bool glare) const;
};

} // namespace Tamrix::Engine
