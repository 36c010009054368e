#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/fractaltex/fractaltex.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD FRACTAL_TEX_BLOCK_VERSION = 1983712;
constexpr int IDD_FRACTAL_TEX = 5075;

using Param = FractalTexParam;
constexpr MapID MAIN = 0;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_FRACTAL_TEX, {
    row({param(Param::TYPE), label(u"Iterations:"), param(Param::ITERATIONS)}),
    group(u"Mandelbrot", {paramRow(Param::POWER)}),
    group(u"Mandelrect", {row({label(u"S:"), param(Param::MANDELRECT_S), label(u"R:"), param(Param::MANDELRECT_R),
                               label(u"F:"), param(Param::MANDELRECT_F)})}),
    group(u"Julia", {row({label(u"Real:"), param(Param::JULIA_REAL), label(u"Imaginary:"),
                          param(Param::JULIA_IMAGINARY)})}),
});

const ParamRow PARAMS[] = {
    intParam(Param::TYPE, u"type").range(0, 2).animatable()
        .comboBox(MAIN, 5186, {{u"Mandelbrot set", int(FractalType::MANDELBROT)},
                               {u"2D Mandelbox", int(FractalType::MANDELBOX)},
                               {u"Julia set", int(FractalType::JULIA)}}),
    intParam(Param::ITERATIONS, u"iterations", 100).range(1, 999).animatable().spinner(MAIN, 5184, 5185)
        .caption(u"Iterations:"),
    floatParam(Param::POWER, u"power", 2.f).localName(u"mandelbrotPowerFactor").range(-99, 99).animatable()
        .spinner(MAIN, 5298, 5300).caption(u"Power factor:"),
    floatParam(Param::MANDELRECT_S, u"mandelrectS", 2.f).range(-99, 99).animatable().spinner(MAIN, 5305, 5306)
        .caption(u"S:"),
    floatParam(Param::MANDELRECT_R, u"mandelrectR", 0.5f).range(0.001f, 1.f).animatable().spinner(MAIN, 5303, 5304)
        .caption(u"R:"),
    floatParam(Param::MANDELRECT_F, u"mandelrectF", 1.f).range(0.1f, 10.f).animatable().spinner(MAIN, 5301, 5302)
        .caption(u"F:"),
    floatParam(Param::JULIA_REAL, u"juliaRealConstant", -0.74543f).localName(u"juliaReal").range(-2, 2).animatable()
        .spinner(MAIN, 5199, 5200).caption(u"Real:"),
    floatParam(Param::JULIA_IMAGINARY, u"juliaImaginaryConstant", -0.11301f).localName(u"juliaImaginary")
        .range(-2, 2).animatable().spinner(MAIN, 5197, 5198).caption(u"Imaginary:"),
};
// clang-format on

RegisteredClassDesc<FractalTex> fractalClass(FRACTAL_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixFractal2D", TEXMAP_CAT_2D,
                                             Audience::DEVELOPERS);
ParamBlockDesc2 fractalBlock({.name = u"TamrixFractalMapPb",
                              .localName = u"Paramblock for FractalMap",
                              .classDesc = &fractalClass,
                              .version = FRACTAL_TEX_BLOCK_VERSION,
                              .rollouts = {{.id = MAIN,
                                            .dialogTemplate = IDD_FRACTAL_TEX,
                                            .title = u"Tamrix Fractal Map",
                                            .proc = Utils::emptyDlgProc()}}},
                             PARAMS);

} // namespace

} // namespace Tamrix
