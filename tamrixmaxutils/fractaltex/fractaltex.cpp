#include "tamrixmaxutils/fractaltex/fractaltex.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/math/float4.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxutils/framework/rowbuffers.h"

#include <host/bitmap.h>
#include <host/texturedisplay.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tamrix {

namespace {

using Param = FractalTexParam;

/// The swatch is never coarser than this, whatever the viewport asks for.
constexpr int LEAST_SWATCH_SIZE = 1024;
constexpr float POWER_TWO_TOLERANCE = 0.001f;
/// The squared distance from the origin beyond which an orbit has escaped: 2 for the quadratic sets, and far wider for
/// the Mandelbox, whose folds bring orbits back from beyond 2.
constexpr float ESCAPE_RADIUS_SQUARED = 4.f;
constexpr float MANDELBOX_ESCAPE_RADIUS_SQUARED = 1000.f;
/// The swatch holds 16-bit greys.
constexpr float GREY_LEVELS = 65535.f;

/// Steps the orbit until it escapes or the budget is spent, and answers the share of the budget that it survived.
template <typename Step, typename Escaped>
float countSurvival(const int budget, const Step& step, const Escaped& escaped) {
    int survived = 0;
    while (survived < budget) {
        step();
        if (escaped()) {
            break;
        }
        ++survived;
    }
    return float(survived) / float(budget);
}

} // namespace

void FractalTex::updateImpl(const TimeValue t, Interval& valid) {
    uvGen->Update(t, valid);
    type = FractalType(pblock->GetInt(Param::TYPE, t));
    iterations = pblock->GetInt(Param::ITERATIONS, t);
    power = pblock->GetFloat(Param::POWER, t);
    mandelboxF = pblock->GetFloat(Param::MANDELRECT_F, t);
    mandelboxS = pblock->GetFloat(Param::MANDELRECT_S, t);
    mandelboxR = pblock->GetFloat(Param::MANDELRECT_R, t);
    juliaReal = pblock->GetFloat(Param::JULIA_REAL, t);
    juliaImaginary = pblock->GetFloat(Param::JULIA_IMAGINARY, t);
    powerIsTwo = std::abs(2.f - power) < POWER_TWO_TOLERANCE;
}

void FractalTex::cloneDataFrom(const FractalTex& source) {
    type = source.type;
    iterations = source.iterations;
    power = source.power;
    powerIsTwo = source.powerIsTwo;
    mandelboxR = source.mandelboxR;
    mandelboxS = source.mandelboxS;
    mandelboxF = source.mandelboxF;
    juliaReal = source.juliaReal;
    juliaImaginary = source.juliaImaginary;
}

float FractalTex::evalMandelbrot(const float u, const float v) const {
    const float cx = 4.f * u - 2.f;
    const float cy = 4.f * v - 2.f;
    float x = 0.f;
    float y = 0.f;
    const auto escaped = [&] { return x * x + y * y >= ESCAPE_RADIUS_SQUARED; };
    if (powerIsTwo) {
        // The main cardioid and the bulb of period 2 never escape.
        const float q = (cx - 0.25f) * (cx - 0.25f) + cy * cy;
        if (q * (q + cx - 0.25f) < 0.25f * cy * cy || (cx + 1.f) * (cx + 1.f) + cy * cy < 0.0625f) {
            return 1.f;
        }
        return countSurvival(
            iterations, [&] { std::tie(x, y) = std::pair(x * x - y * y + cx, 2.f * x * y + cy); }, escaped);
    }
    return countSurvival(
        iterations,
        [&] {
            const float radius = std::pow(std::sqrt(x * x + y * y), power);
            const auto [sines, cosines] = sincos(Float4(power * std::atan2(y, x)));
            x = cosines.x * radius + cx;
            y = sines.x * radius + cy;
        },
        escaped);
}

float FractalTex::evalMandelbox(const float u, const float v) const {
    const float cx = 8.f * u - 4.f;
    const float cy = 8.f * v - 4.f;
    float x = cx;
    float y = cy;
    const auto fold = [](const float value) {
        return value > 1.f ? 2.f - value : !(value >= -1.f) ? -2.f - value : value;
    };
    return countSurvival(
        iterations,
        [&] {
            float wx = mandelboxF * fold(x);
            float wy = mandelboxF * fold(y);
            const float rho = wx * wx + wy * wy;
            // Divided by R, not by its square: that is the look.
            const float divisor = rho < mandelboxR * mandelboxR ? mandelboxR : rho < 1.f ? rho : 1.f;
            wx /= divisor;
            wy /= divisor;
            x = mandelboxS * wx + cx;
            y = mandelboxS * wy + cy;
        },
        [&] { return x * x + y * y >= MANDELBOX_ESCAPE_RADIUS_SQUARED; });
}

float FractalTex::evalJulia(const float u, const float v) const {
    float x = 4.f * u - 2.f;
    float y = 4.f * v - 2.f;
    return countSurvival(
        iterations, [&] { std::tie(x, y) = std::pair(x * x - y * y + juliaReal, 2.f * x * y + juliaImaginary); },
        [&] { return x * x + y * y >= ESCAPE_RADIUS_SQUARED; });
}

float FractalTex::evalFractal(const float u, const float v) const {
    switch (type) {
    case FractalType::MANDELBROT:
        return evalMandelbrot(u, v);
    case FractalType::MANDELBOX:
        return evalMandelbox(u, v);
    case FractalType::JULIA:
        return evalJulia(u, v);
    }
    TAMRIX_STOP();
}

AColor FractalTexSampler::Sample(ShadeContext&, float, float) {
    TAMRIX_STOP();
}

AColor FractalTexSampler::SampleFilter(ShadeContext&, float, float, float, float) {
    TAMRIX_STOP();
}

float FractalTexSampler::SampleMono(ShadeContext&, const float u, const float v) {
    return map->evalFractal(u, v);
}

AColor FractalTex::EvalColor(ShadeContext& context) {
    if (!context.doMaps) {
        return {0.f, 0.f, 0.f, 1.f};
    }
    const float mono = uvGen->EvalUVMapMono(context, &sampler, TRUE);
    return {mono, mono, mono, 1.f};
}

float FractalTex::EvalMono(ShadeContext& context) {
    return context.doMaps ? uvGen->EvalUVMapMono(context, &sampler, TRUE) : 0.f;
}

BITMAPINFO* FractalTex::GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL,
                                        const int forceWidth, const int forceHeight) {
    valid = FOREVER;
    Update(t, valid);
    const int size = std::max(maker.Size(), LEAST_SWATCH_SIZE);
    BitmapInfo info(u"TamrixFractalTemp");
    Utils::setupBitmapInfo(info, Pixel(size, size));
    const BitmapPtr bitmap(TheManager->Create(&info));
    if (!bitmap) {
        return nullptr;
    }
    std::vector<AColor> pixels(static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const float v = 1.f - (float(y) + 0.5f) / float(size);
        for (int i = 0; i < size; ++i) {
            const float grey = float(int(evalFractal(float(i) / float(size), v) * GREY_LEVELS)) / GREY_LEVELS;
            pixels[std::size_t(i)] = AColor(grey, grey, grey, 1.f);
        }
        bitmap->PutPixels(0, y, size, pixels.data());
    }
    return maker.BitmapToDIB(bitmap.get(), uvGen->SymFlags(), 0, forceWidth, forceHeight);
}

} // namespace Tamrix
