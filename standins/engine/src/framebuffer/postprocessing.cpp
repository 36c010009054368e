#include "standins/engine/src/framebuffer/postprocessing.h"

#include "standins/engine/src/framebuffer/lut.h"
#include "standins/engine/src/records/photometry.h"
#include "standins/engine/src/render/rendersettings.h"
#include "tamrixlib/color/colorscience.h"

namespace Tamrix::Engine {
namespace {

constexpr float NEUTRAL_TEMPERATURE = 6500.f;
constexpr float MIDDLE_GREY = 0.18f;
constexpr Rgb LUMINANCE_WEIGHTS(0.2126f, 0.7152f, 0.0722f);

/// The sRGB transfer curve: a straight line near black, a power law above it.
constexpr float SRGB_LINEAR_SLOPE = 12.92f;
constexpr float SRGB_LINEAR_END = 0.0031308f;
constexpr float SRGB_ENCODED_LINEAR_END = 0.04045f;
constexpr float SRGB_OFFSET = 0.055f;
constexpr float SRGB_EXPONENT = 2.4f;

/// Kodak's Cineon log encoding: the code values of white and of black out of 1023, and 300 codes per decade of
/// linear value (a density step of 0.002 per code over a negative gamma of 0.6).
constexpr float CINEON_WHITE = 685.f;
constexpr float CINEON_BLACK = 95.f;
constexpr float CINEON_CODES_PER_DECADE = 300.f;
constexpr float CINEON_CODE_RANGE = 1023.f;

/// The value that the strongest filmic shadows halve.
constexpr float MAX_TOE = 0.05f;

/// Keeps the steps that are undone from dividing by zero.
constexpr float TINY = 1e-4f;

/// The vignette's power of the distance from the middle at a falloff of 0. A falloff of 1 makes it 1 higher, which
/// leaves the middle of the picture brighter and darkens the corners alone.
constexpr float VIGNETTE_SOFTEST = 0.5f;

/// The exposure in lux seconds that makes a sensor of ISO 1 white, over the share of the light that a lens passes
/// (ISO 12232, saturation-based speed).
constexpr float SATURATION_EXPOSURE = 78.f / 0.65f;

float readExposure(const Abstract::Settings& settings) {
    const auto real = [&](const Prop::Id id) { return readClamped(settings, id).asFloat(); };
    if (!settings.getBool(Prop::PHOTOGRAPHIC_EXPOSURE)) {
        return std::exp2(real(Prop::EXPOSURE_EV));
    }
    const float whiteLuminance =
        SATURATION_EXPOSURE * sqr(real(Prop::F_STOP)) * real(Prop::SHUTTER_SPEED) / real(Prop::ISO);
    return LUMENS_PER_WATT / whiteLuminance;
}

std::shared_ptr<const Lut> readLut(const Abstract::Settings& settings, String& problem) {
    if (!settings.getBool(Prop::LUT_ENABLE)) {
        return nullptr;
    }
    const String path = settings.getString(Prop::LUT_PATH);
    Expected<Lut> lut = Lut::load(Io::Path(path));
    if (!lut) {
        problem = u"The LUT \"" + path + u"\" is not applied. " + lut.error();
        return nullptr;
    }
    return std::make_shared<const Lut>(*std::move(lut));
}

Rgb decodeFromDisplay(const Rgb& color) {
    return mapLanes(color, [](const float c) {
        return c <= SRGB_ENCODED_LINEAR_END ? c / SRGB_LINEAR_SLOPE
                                            : std::pow((c + SRGB_OFFSET) / (1.f + SRGB_OFFSET), SRGB_EXPONENT);
    });
}

/// Linear 1 goes to the white code and 0 to the black one.
Rgb encodeCineon(const Rgb& color) {
    const float black = std::pow(10.f, (CINEON_BLACK - CINEON_WHITE) / CINEON_CODES_PER_DECADE);
    return mapLanes(max(color, Rgb::BLACK), [black](const float c) {
        const float code = CINEON_WHITE + CINEON_CODES_PER_DECADE * std::log10(c * (1.f - black) + black);
        return std::clamp(code / CINEON_CODE_RANGE, 0.f, 1.f);
    });
}

Rgb changeContrast(const Rgb& color, const float exponent) {
    if (exponent == 1.f) {
        return color;
    }
    return mapLanes(color, [exponent](const float c) { return MIDDLE_GREY * std::pow(c / MIDDLE_GREY, exponent); });
}

Rgb changeSaturation(const Rgb& color, const float factor) {
    return max(lerp(Rgb(dot(color, LUMINANCE_WEIGHTS)), color, factor), Rgb::BLACK);
}

} // namespace

Postprocessing::Postprocessing(const Abstract::Settings& settings) {
    const auto real = [&](const Prop::Id id) { return readClamped(settings, id).asFloat(); };

    exposure = readExposure(settings);
    mapsTones = settings.getBool(Prop::TONE_MAPPING_ENABLE);
    tint = max(settings.getRgb(Prop::COLOR_TINT), Rgb::BLACK);
    if (const float white = real(Prop::WHITE_BALANCE); white != NEUTRAL_TEMPERATURE) {
        tint *= colorAdaptation(white, NEUTRAL_TEMPERATURE);
    }
    vignette = real(Prop::VIGNETTE_INTENSITY);
    vignetteExponent = VIGNETTE_SOFTEST + real(Prop::VIGNETTE_FALLOFF);
    contrastExponent = std::pow(std::max(real(Prop::CONTRAST), TINY), 0.25f);
    saturation = 1.f + real(Prop::SATURATION);
    whitePoint = real(Prop::HIGHLIGHT_COMPRESSION);
    shoulder = real(Prop::FILMIC_HIGHLIGHTS);
    toe = real(Prop::FILMIC_SHADOWS) * MAX_TOE;
    lut = readLut(settings, lutProblem);
    lutOpacity = real(Prop::LUT_OPACITY);
    lutTakesLog = settings.getBool(Prop::LUT_CONVERT_TO_LOG);
}

Rgb Postprocessing::apply(const Rgb& color, const Vector2 position) const {
    const Rgb exposed = color * exposure;
    const Rgb mapped = mapsTones ? mapTones(exposed, position) : exposed;
    return lut ? applyLut(mapped) : mapped;
}

/// Tables give the values of a screen, from those of a screen or from log-encoded ones.
Rgb Postprocessing::applyLut(const Rgb& color) const {
    const Rgb input = lutTakesLog ? encodeCineon(color) : encodeForDisplay(color);
    return lerp(color, decodeFromDisplay(lut->apply(input)), lutOpacity);
}

Rgb Postprocessing::compensate(const Rgb& color, const Vector2 position, const Flags<PostStage> kept) const {
    const Rgb exposed = kept.has(PostStage::EXPOSURE) ? color * exposure : color;
    return (kept.has(PostStage::TONE_MAPPING) || !mapsTones ? exposed : unmapTones(exposed, position)) / exposure;
}

Rgb Postprocessing::getFilter(const Vector2 position) const {
    // Most pictures have no vignette, and a power for each pixel shown is a good part of showing it.
    if (vignette == 0.f) {
        return tint;
    }
    const float towardsCorner = std::pow(2.f * lengthSquared(position - Vector2(0.5f)), vignetteExponent);
    return tint / sqr(1.f + vignette * towardsCorner);
}

Rgb Postprocessing::mapTones(Rgb color, const Vector2 position) const {
    color = max(color * getFilter(position), Rgb::BLACK);
    color = changeSaturation(changeContrast(color, contrastExponent), saturation);
    return mapLanes(color, [this](float c) {
        // Reinhard's operator with a white point, which is the identity when that is 1.
        c *= (1.f + c / sqr(whitePoint)) / (1.f + c);
        c *= (1.f + shoulder * MIDDLE_GREY) / (1.f + shoulder * c);
        return c > 0.f ? c * (c / (c + toe)) : 0.f;
    });
}

Rgb Postprocessing::unmapTones(Rgb color, const Vector2 position) const {
    color = mapLanes(max(color, Rgb::BLACK), [this](float c) {
        c = (c + std::sqrt(c * (c + 4.f * toe))) / 2.f;
        c /= std::max(1.f + shoulder * (MIDDLE_GREY - c), TINY);
        const float root = std::sqrt(sqr(c - 1.f) + 4.f * c / sqr(whitePoint));
        return c < 1.f ? 2.f * c / (root + 1.f - c) : sqr(whitePoint) * (root + c - 1.f) / 2.f;
    });
    color = changeContrast(changeSaturation(color, 1.f / std::max(saturation, TINY)), 1.f / contrastExponent);
    return color / max(getFilter(position), Rgb(TINY));
}

Rgb encodeForDisplay(const Rgb& color) {
    return mapLanes(saturate(color), [](const float c) {
        return c <= SRGB_LINEAR_END ? SRGB_LINEAR_SLOPE * c
                                    : (1.f + SRGB_OFFSET) * std::pow(c, 1.f / SRGB_EXPONENT) - SRGB_OFFSET;
    });
}

} // namespace Tamrix::Engine
