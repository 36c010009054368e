// The elements that go around a map's own: multipliers, its output and the channels of a bitmap.

#include "tamrixmax/mapexport/mapexport.h"
#include "tamrixmax/mapexport/mapexporter.h"

#include <host/hold.h>
#include <host/stdmaterials.h>
#include <host/textureoutput.h>

namespace Tamrix {
namespace {

XmlWriterNode& exportLevels(StdTexoutGen& output, const TimeValue t, XmlWriterNode& element) {
    const int childrenBefore = element.getNumChildren();
    if (const float offset = output.GetRGBOff(t); offset != 0.f) {
        element.addChild(u"offset", Rgb(offset));
    }
    const float multiplier = output.GetRGBAmt(t) * output.GetOutAmt(t);
    if (multiplier != 1.f) {
        element.addChild(u"multiplier", Rgb(multiplier));
    }
    if (output.GetInvert()) {
        element.addChild(u"invert", u"true");
    }
    if (output.GetClamp()) {
        element.addChild(u"clamp", u"true");
    }
    // The output scales a bump by its own amount, turned over when it inverts, rather than by the colour's level;
    // written only where that differs from the multiplier, which a bump follows otherwise.
    if (const float bump = (output.GetInvert() ? -1.f : 1.f) * output.GetBumpAmt(t) * output.GetOutAmt(t);
        bump != multiplier) {
        element.addChild(u"bumpMultiplier", bump);
    }
    return element.getNumChildren() == childrenBefore ? element : addWrapped(setClass(element, u"ToneMap"));
}

/// The host does not hand out the colour map, so we sample a copy of the output in which nothing else is at work.
XmlWriterNode& exportColorMap(StdTexoutGen& output, const TimeValue t, XmlWriterNode& element) {
    const SuspendAll suspend;
    const TargetLock copy(CloneRefHierarchy(&output));
    auto& curve = static_cast<StdTexoutGen&>(*copy.get());
    curve.SetRGBAmt(1.f, t);
    curve.SetRGBOff(0.f, t);
    curve.SetOutAmt(1.f, t);
    curve.SetBumpAmt(1.f, t);
    curve.SetOutputLevel(t, 1.f);
    curve.SetInvert(FALSE);
    curve.SetClamp(FALSE);
    curve.SetAlphaFromRGB(FALSE);
    Interval valid = FOREVER;
    curve.Update(t, valid);

    constexpr int STEPS = 20;
    for (int i = 0; i <= STEPS; ++i) {
        const float position = float(i) / STEPS;
        element.addChild(u"point", curve.Filter(position)).addAttribute(u"position", position);
    }
    return addWrapped(setClass(element, u"curve"));
}

} // namespace

XmlWriterNode& exportMultipliers(const float colorMultiplier, const float alphaMultiplier, XmlWriterNode& element) {
    if (colorMultiplier == 1.f && alphaMultiplier == 1.f) {
        return element;
    }
    setClass(element, u"ToneMap").addChild(u"multiplier", Rgb(colorMultiplier));
    if (alphaMultiplier != 1.f) {
        element.addChild(u"alphaMultiplier", alphaMultiplier);
    }
    return addWrapped(element);
}

XmlWriterNode& exportTextureOutput(StdTexoutGen* output, const TimeValue t, XmlWriterNode& element) {
    if (!output) {
        return element;
    }
    XmlWriterNode& inner = exportLevels(*output, t, element);
    return output->GetFlag(TEXOUT_COLOR_MAP) ? exportColorMap(*output, t, inner) : inner;
}

XmlWriterNode& exportBitmapChannels(Texmap& map, XmlWriterNode& element) {
    ::BitmapTex* bitmap = map.ClassID() == Class_ID(BMTEX_CLASS_ID, 0) ? GetIBitmapTextInterface(&map) : nullptr;
    if (!bitmap || (bitmap->GetAlphaSource() == ALPHA_FILE && !bitmap->GetAlphaAsMono() && !bitmap->GetAlphaAsRGB())) {
        return element;
    }
    if (bitmap->GetAlphaAsRGB()) {
        for (const char16_t* channel : {u"rSource", u"gSource", u"bSource"}) {
            element.addChild(channel, u"A");
        }
    } else if (const int source = bitmap->GetAlphaSource(); source != ALPHA_FILE) {
        element.addChild(u"alphaSource", source == ALPHA_NONE ? u"One" : u"RgbIntensity");
    }
    if (bitmap->GetAlphaAsMono()) {
        element.addChild(u"monoSource", u"A");
    }
    return addWrapped(setClass(element, u"Channel"));
}

} // namespace Tamrix
