#pragma once

#include "tamrixmaxshared/contract/fractaltex.h"
#include "tamrixmaxutils/framework/uvgentexmaptemplate.h"

namespace Tamrix {

class FractalTex;

/// The fractal has only a mono value; the filter's size is not looked at.
class FractalTexSampler final : public MapSampler {
public:
    explicit FractalTexSampler(FractalTex* const map) : map(map) {}

    AColor Sample(ShadeContext& context, float u, float v) override;
    AColor SampleFilter(ShadeContext& context, float u, float v, float du, float dv) override;
    float SampleMono(ShadeContext& context, float u, float v) override;
    float SampleMonoFilter(ShadeContext& context, float u, float v, float, float) override {
        return SampleMono(context, u, v);
    }

private:
    FractalTex* const map;
};

struct FractalTexTraits : TexmapTraits<FractalTex> {};

/// Grey by how long a point's orbit of the Mandelbrot set, a Mandelbox or a Julia set stays bounded.
class FractalTex final : public UvGenTexmapTemplate<FractalTexTraits, FractalTexSampler> {
public:
    using UvGenTexmapTemplate::UvGenTexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(); }

    BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL mono = FALSE,
                                int forceWidth = 0, int forceHeight = 0) override;
    ParamDlg* CreateParamDlg(HWND editor, IMtlParams* params) override {
        return createParamDlgWithCoordinates(editor, params);
    }

    void cloneDataFrom(const FractalTex& source);

    /// The share of the iterations that the orbit of the point survives, from 0 to 1.
    float evalFractal(float u, float v) const;

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    float evalMandelbrot(float u, float v) const;
    float evalMandelbox(float u, float v) const;
    float evalJulia(float u, float v) const;

    FractalType type = FractalType::MANDELBROT;
    int iterations = 100;
    float power = 2.f;
    bool powerIsTwo = true;
    float mandelboxR = 0.5f;
    float mandelboxS = 2.f;
    float mandelboxF = 1.f;
    float juliaReal = -0.74543f;
    float juliaImaginary = -0.11301f;
};

} // namespace Tamrix
