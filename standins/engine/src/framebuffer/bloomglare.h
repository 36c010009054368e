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
    /// How far the streaks take the hues of a diffraction spectrum, from white at 0 to full hues at 1.
    float colorIntensity = 0.3f;
    /// Turns the spectrum along the streaks, by a share of the colour wheel.
    float colorShift = 0.5f;
    /// The spilt light is kept in 16-bit floats, with their rounding.
    bool halfFloat = false;

    BloomGlare() = default;
    explicit BloomGlare(const Abstract::Settings& settings);

    /// Adds the spill of the whole picture to it.
    void apply(BitmapImpl<Rgb>& picture, bool bloom, bool glare) const;
};

} // namespace Tamrix::Engine
