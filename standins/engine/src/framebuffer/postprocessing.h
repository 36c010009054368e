#pragma once

#include <engine/logger.h>
#include <engine/settings.h>
#include <engine/shadecontext.h>

#include <memory>

namespace Tamrix::Engine {

struct Lut;

/// Exposure, tone mapping and the look-up table of linear sRGB. With the default settings it changes nothing.
class Postprocessing {
public:
    Postprocessing() = default;
    /// A table that cannot be read is left out, and `getLutProblem` says why.
    explicit Postprocessing(const Abstract::Settings& settings);

    /// Empty when the table that the settings name was read, or when they name none.
    const String& getLutProblem() const { return lutProblem; }

    float getExposure() const { return exposure; }

    /// The position is in the picture, from (0, 0) to (1, 1).
    Rgb apply(const Rgb& color, Vector2 position) const;

    /// The colour that `apply` turns into what the kept stages alone would make of `color`. A table
    /// cannot be undone, so it always counts as kept.
    Rgb compensate(const Rgb& color, Vector2 position, Flags<PostStage> kept) const;

private:
    Rgb getFilter(Vector2 position) const;
    Rgb mapTones(Rgb color, Vector2 position) const;
    Rgb unmapTones(Rgb color, Vector2 position) const;
    Rgb applyLut(const Rgb& color) const;

    String lutProblem;
    float exposure = 1.f;
    bool mapsTones = true;
    Rgb tint = Rgb::WHITE;
    float vignette = 0.f;
    float vignetteExponent = 1.f;
    float contrastExponent = 1.f;
    float saturation = 1.f;
    float whitePoint = 1.f;
    float shoulder = 0.f;
    float toe = 0.f;
    std::shared_ptr<const Lut> lut;
    float lutOpacity = 1.f;
    /// The table is made for the log encoding of a film scanner, not for a screen's values.
    bool lutTakesLog = false;
};

/// From linear values to those of an sRGB screen, cut to the range from 0 to 1.
Rgb encodeForDisplay(const Rgb& color);

} // namespace Tamrix::Engine
