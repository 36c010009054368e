#include "tamrixmaxutils/colorcorrecttex/colorcorrecttex.h"

#include "tamrixlib/io/path.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/colorcorrecttex/curvecallbacks.h"

#include <engine/shadecontext.h>
#include <host/assets.h>
#include <host/interface.h>

#include <cmath>

namespace Tamrix {

namespace {

using Param = ColorCorrectTexParam;

/// The interpolation parameter of each node table, by channel.
constexpr ParamID CURVE_INTERPOLATION_PARAMS[ColorCurve::CHANNEL_COUNT] = {
    Param::CURVE_MASTER_INTERPOL, Param::CURVE_RED_INTERPOL, Param::CURVE_GREEN_INTERPOL, Param::CURVE_BLUE_INTERPOL};

/// Keeps only the display encoding: the frame buffer then shows the colour as it is.
constexpr Flags<PostStage> ONLY_ENCODING = PostStage::DISPLAY_ENCODING;

Curve readCurve(const IParamBlock2& block, const ParamID nodes, const ParamID interpolation, const TimeValue t) {
    Stack<Vector2> points;
    for (int i = 0; i < block.Count(nodes); ++i) {
        const Point3 node = block.GetPoint3(nodes, t, i);
        points.push(Vector2(node.x, node.y));
    }
    return Curve(points, CurveInterpolation(block.GetInt(interpolation, t)));
}

} // namespace

ColorCurve readColorCurve(const IParamBlock2& block, const TimeValue t) {
    StaticArray<Curve, ColorCurve::CHANNEL_COUNT> channels;
    for (int i = 0; i < ColorCurve::CHANNEL_COUNT; ++i) {
        channels[i] = readCurve(block, ColorCorrectTex::curveNodeParams[i], CURVE_INTERPOLATION_PARAMS[i], t);
    }
    return ColorCurve(std::move(channels));
}

TonemappingContext ColorCorrectTex::buildTonemappingContext(const TimeValue t) const {
    TonemappingContext context;
    context.brightness = pblock->GetFloat(Param::BRIGHTNESS, t);
    context.contrast = pblock->GetFloat(Param::CONTRAST, t);
    context.saturation = pblock->GetFloat(Param::SATURATION, t);
    context.invert = pblock->GetInt(Param::INVERT, t) != 0;
    const float exposure = std::exp2(pblock->GetFloat(Param::EXPOSURE, t));
    const Color tint = pblock->GetColor(Param::TINT, t);
    context.colorMultiplier = Rgb(tint.r * exposure, tint.g * exposure, tint.b * exposure, exposure);
    context.gamma = pblock->GetFloat(Param::GAMMA, t);
    if (pblock->GetInt(Param::LUT_ENABLE, t)) {
        const MaxSDK::AssetManagement::AssetUser asset = pblock->GetAssetUser(Param::LUT_FILE, t);
        if (MSTR path; asset.GetId() != MaxSDK::AssetManagement::kInvalidId && asset.GetFullFilePath(path)) {
            context.lutPath = Io::Path(fromMstr(path)).nativeStr();
            context.lutOpacity = pblock->GetFloat(Param::LUT_OPACITY, t);
            context.lutLog = pblock->GetInt(Param::LUT_LOG, t) != 0;
        }
    }
    context.curvesEnabled = pblock->GetInt(Param::CURVE_ENABLED, t) != 0;
    context.curves = readColorCurve(*pblock, t);
    return context;
}

bool ColorCorrectTex::isEditedInCurveDialog() const {
    return curveDialog && curveDialog->isOpen() && curveCallbacks && curveCallbacks->getBlock() == pblock;
}

void ColorCorrectTex::updateImpl(const TimeValue t, Interval& valid) {
    affectedByColorMapping = pblock->GetInt(Param::AFFECTED_BY_COLOR_MAPPING, t) != 0;
    const TonemappingContext context = buildTonemappingContext(t);
    // Only the map that the dialog edits may show the dialog its curves and input.
    const bool isEdited = isEditedInCurveDialog();
    if (!(context.curves == curves)) {
        if (isEdited) {
            curveDialog->setCurves(context.curves);
        }
        curves = context.curves;
    }
    shader = TonemappingShader(context);

    Texmap* const newInput = pblock->GetTexmap(Param::INPUT_TEXMAP, t);
    if (newInput) {
        newInput->Update(t, valid);
    }
    if (isEdited && newInput != input) {
        curveCallbacks->setInput(newInput);
        curveDialog->updateHistogram();
    }
    input = newInput;
    pblock->GetDesc()->InvalidateUI(*pblock, -1);
}

void ColorCorrectTex::cloneDataFrom(const ColorCorrectTex& source) {
    affectedByColorMapping = source.affectedByColorMapping;
    shader = source.shader;
    input = pblock->GetTexmap(Param::INPUT_TEXMAP, 0);
    curves = readColorCurve(*pblock, GetCOREInterface()->GetTime());
}

Rgb ColorCorrectTex::shield(ShadeContext& context, const Rgb& color) const {
    const IShadeContext* const engine = getEngineContext(context);
    return engine && !affectedByColorMapping ? engine->removePostprocessing(color, ONLY_ENCODING) : color;
}

AColor ColorCorrectTex::EvalColor(ShadeContext& context) {
    if (!input) {
        return {0.f, 0.f, 0.f, 0.f};
    }
    const AColor original = input->EvalColor(context);
    const Rgb corrected = shield(context, shader.evalRgb(toRgb(original).withAlpha(original.a)));
    return {corrected.r, corrected.g, corrected.b, original.a};
}

float ColorCorrectTex::EvalMono(ShadeContext& context) {
    if (!input) {
        return 0.f;
    }
    const float value = shader.evalMono(input->EvalMono(context));
    if (affectedByColorMapping || !getEngineContext(context)) {
        return value;
    }
    const Rgb shielded = shield(context, Rgb(value, value, value, value));
    return meanOfThirds(shielded);
}

Point3 ColorCorrectTex::EvalNormalPerturb(ShadeContext& context) {
    return input ? input->EvalNormalPerturb(context) * shader.bumpMultiplier() : Point3();
}

} // namespace Tamrix
