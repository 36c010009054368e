#include "tamrixmaxutils/fractal/fractalobject.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include "tamrixmaxshared/ui/dlgprocbase.h"

#include "tamrixlib/math/scalar.h"

namespace Tamrix {

namespace {

using Param = FractalParam;
constexpr MapID MAIN = 0;
constexpr int IDD_FRACTAL = 5583;
constexpr DWORD FRACTAL_VERSION = 1983712;

// clang-format off
const ParamRow FRACTAL_PARAMS[] = {
    intParam(Param::MANDELBULB_FORMULA_POWER, u"mandelbulbFormulaPower", 8).range(1, 999).animatable().spinner(MAIN)
        .caption(u"Formula power:").group(u"Mandelbulb"),
    intParam(Param::RAYMARCHING_STEPS, u"raymarchingSteps", 400).range(10, 10000).animatable().spinner(MAIN)
        .caption(u"Raymarching steps:"),
    intParam(Param::ITERATION_STEPS, u"iterationSteps", 10).range(1, 200).animatable().spinner(MAIN)
        .caption(u"Iteration steps:"),
    intParam(Param::PRECISION_STEPS, u"precisionSteps", 1).range(1, 10).animatable().spinner(MAIN)
        .caption(u"Precision steps:"),
    floatParam(Param::CDG_EPSILON, u"cdgEpsilon", 0.25f).range(0.001f, 10.f).animatable().spinner(MAIN)
        .caption(u"CDG epsilon:"),
    floatParam(Param::VALUE_ADAPTIVITY, u"valueAdaptivity", 10.f).range(1.f, 100.f).animatable().spinner(MAIN)
        .caption(u"Value adaptivity:"),
    intParam(Param::PREVIZ_TYPE, u"previzType", FractalPreviz::SPHERE_ONLY).range(0, 2).animatable()
        .comboBox(MAIN, {{u"Sphere only", FractalPreviz::SPHERE_ONLY},
                         {u"Full (dot product shading)", FractalPreviz::FULL},
                         {u"Point cloud", FractalPreviz::POINT_CLOUD}})
        .caption(u"Previz:"),
    intParam(Param::POINT_PREVIZ_COUNT, u"pointPrevizCount", 1).localName(u"pointCloudPrevizPoints").range(1, 1000)
        .animatable().spinner(MAIN).caption(u"Number of points:").group(u"Pointcloud previz"),
    intParam(Param::PREVIZ_RESOLUTION, u"previzResolution", -4).localName(u"fullvizResolutionMult").range(-10, 0)
        .animatable().spinner(MAIN).caption(u"Resolution mult.:").group(u"FullViz"),
    intParam(Param::FRACTAL_TYPE, u"fractalType", VolumeFractalData::MANDELBULB).range(0, 2).animatable()
        .comboBox(MAIN, {{u"Mandelbulb", VolumeFractalData::MANDELBULB}, {u"Mandelbox", VolumeFractalData::MANDELBOX},
                         {u"Texmap", VolumeFractalData::TEXMAP}})
        .caption(u"Fractal type:"),
    floatParam(Param::BOX_S, u"boxS", 2.f).localName(u"mandelboxS").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN).caption(u"S:").group(u"Mandelbox"),
    floatParam(Param::BOX_R, u"boxR", 0.5f).localName(u"mandelboxR").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN).caption(u"R:").group(u"Mandelbox"),
    floatParam(Param::BOX_F, u"boxF", 1.f).localName(u"mandelboxF").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN).caption(u"F:").group(u"Mandelbox"),
    texmapParam(Param::TEXMAP, u"texmap").subAnim().texmapButton(MAIN).group(u"Texmap"),
};
// clang-format on

RegisteredClassDesc<FractalObject> fractalClass(FRACTAL_CLASS_ID, GEOMOBJECT_CLASS_ID, u"TFractal");

ParamBlockDesc2 fractalBlock({.name = u"TamrixFractalPb",
                              .localName = u"Paramblock for VolumeFractal",
                              .classDesc = &fractalClass,
                              .version = FRACTAL_VERSION,
                              .rollouts = {{MAIN, IDD_FRACTAL, u"Tamrix Volume Fractal", Utils::emptyDlgProc()}}},
                             FRACTAL_PARAMS);

} // namespace

} // namespace Tamrix
