#pragma once

#include <engine/settings.h>
#include <engine/shadecontext.h>

namespace Tamrix::Engine {

/// Exposure and tone mapping of linear sRGB. With the default settings it changes nothing.
class Postprocessing {
public:
    Postprocessing() = default;
    explicit Postprocessing(const Abstract::Settings& settings);

    float getExposure() const { return exposure; }

    /// The position is in the picture, from (0, 0) to (1, 1).
    Rgb apply(const Rgb& color, Vector2 position) const;

    /// The colour that `apply` turns into what the kept stages alone would make of `color`.
    Rgb compensate(const Rgb& color, Vector2 position, Flags<PostStage> kept) const;

private:
    Rgb getFilter(Vector2 position) const;
    Rgb mapTones(Rgb color, Vector2 position) const;
    Rgb unmapTones(Rgb color, Vector2 position) const;

    float exposure = 1.f;
    Rgb tint = Rgb::WHITE;
    float vignette = 0.f;
    float contrastExponent = 1.f;
    float saturation = 1.f;
    float whitePoint = 1.f;
    float shoulder = 0.f;
    float toe = 0.f;
};

/// From linear values to those of an sRGB screen, cut to the range from 0 to 1.
Rgb encodeForDisplay(const Rgb& color);

} // namespace Tamrix::Engine
