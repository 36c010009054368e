#include <engine/tonemappingshader.h>

#include "standins/engine/src/framebuffer/lut.h"
#include "standins/engine/src/library/everycore.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/float4.h"

#include <engine/resourcemanager.h>

#include <cmath>

namespace Tamrix {

namespace {

/// The logarithmic encoding that "log" tables expect: ACEScc's, log2 of the value mapped so that 2^-9.72 is 0 and
/// 2^7.8 is 1.
constexpr float LOG_OFFSET = 9.72f;
constexpr float LOG_RANGE = 17.52f;
/// The smallest value that the logarithm is taken of.
constexpr float LOG_FLOOR = 1.f / 32768.f;

float logEncode(const float x) {
    return (std::log2(std::max(x, LOG_FLOOR)) + LOG_OFFSET) / LOG_RANGE;
}

Rgb grey(const float value) {
    return {value, value, value, value};
}

} // namespace

XmlWriterNode TonemappingContext::exportContext(IResourceManager& resources) const {
    XmlWriterNode element(u"tonemapping");
    element.addChild(u"colorMultiplier", toStr(colorMultiplier));
    element.addChild(u"exposureMultiplier", toStr(colorMultiplier.a));
    element.addChild(u"contrast", toStr(contrast));
    element.addChild(u"saturation", toStr(saturation));
    element.addChild(u"brightness", toStr(brightness));
    element.addChild(u"invert", invert ? u"1" : u"0");
    element.addChild(u"gamma", toStr(gamma));
    if (!lutPath.isEmpty()) {
        XmlWriterNode& table = element.addChild(u"lut");
        table.addChild(u"file", resources.registerImage(Io::Path(lutPath)));
        table.addChild(u"log", lutLog ? u"1" : u"0");
        table.addChild(u"opacity", toStr(lutOpacity));
    }
    element.addChild(u"encodingGamma", toStr(encodingGamma));
    element.addChild(u"curvesEnabled", curvesEnabled ? u"1" : u"0");
    element.addChild(curves.exportColorCurve());
    return element;
}

TonemappingShader::TonemappingShader() = default;

TonemappingShader::TonemappingShader(const TonemappingContext& context) : context(context) {
    if (context.lutPath.isEmpty()) {
        return;
    }
    Expected<Engine::Lut> table = Engine::Lut::load(Io::Path(context.lutPath));
    if (!table) {
        // Its owner sees only colours without the table, so the log says why.
        Engine::warnEveryCoreOnce(u"The LUT \"" + Io::Path(context.lutPath).shownStr() +
                                  u"\" of a colour correction is not applied. " + table.error());
        return;
    }
    lut = std::make_shared<const Engine::Lut>(*std::move(table));
}

TonemappingShader::TonemappingShader(const TonemappingShader&) = default;
TonemappingShader& TonemappingShader::operator=(const TonemappingShader&) = default;
TonemappingShader::~TonemappingShader() = default;

bool TonemappingShader::encodes() const {
    return context.brightness != 0.f || context.contrast != 1.f || context.saturation != 0.f || context.gamma != 1.f ||
           context.invert || context.curvesEnabled;
}

Rgb TonemappingShader::adjustEncoded(Rgb encoded) const {
    encoded = encoded + grey(context.brightness);
    encoded = (encoded - grey(0.5f)) * context.contrast + grey(0.5f);
    const float mean = average(encoded);
    encoded = grey(mean) + (encoded - grey(mean)) * (1.f + context.saturation);
    if (context.gamma != 1.f) {
        encoded = mapLanes(
            encoded, [exponent = 1.f / context.gamma](const float x) { return x > 0.f ? std::pow(x, exponent) : x; });
    }
    if (context.invert) {
        encoded = grey(1.f) - encoded;
    }
    return context.curvesEnabled ? context.curves(encoded) : encoded;
}

Rgb TonemappingShader::applyLut(const Rgb& color) const {
    const float exponent = 1.f / context.encodingGamma;
    const Rgb input = context.lutLog ? mapLanes(color, logEncode) : powApprox(saturate(color), exponent);
    const Rgb output = powApprox(lut->apply(input), context.encodingGamma);
    return lerp(color, output, context.lutOpacity);
}

Rgb TonemappingShader::evalRgb(const Rgb& color) const {
    Rgb result = color * context.colorMultiplier.withAlpha(1.f);
    if (encodes()) {
        const Rgb encoded = powApprox(max(result, Rgb::BLACK), 1.f / context.encodingGamma);
        result = powApprox(max(adjustEncoded(encoded), Rgb::BLACK), context.encodingGamma);
    }
    return (lut ? applyLut(result) : result).withAlpha(color.a);
}

float TonemappingShader::evalMono(const float value) const {
    return average(evalRgb(grey(value)));
}

float TonemappingShader::bumpMultiplier() const {
    const float multiplier = average(context.colorMultiplier) * context.contrast;
    return context.invert ? -multiplier : multiplier;
}

} // namespace Tamrix
