#include "tamrixmaxutils/colortex/colortex.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/image/encoding.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxutils/framework/rowbuffers.h"

#include <charconv>

namespace Tamrix {

namespace {

using Param = ColorTexParam;

/// What a text that is no colour shows.
constexpr Rgb ERROR_RED(1.f, 0.f, 0.f);

Rgb parseHexColor(String text) {
    for (const char16_t* const ignored : {u"#", u" ", u"\t"}) {
        text.replaceAll(ignored, String());
    }
    const std::string digits = text.trimmed().toStdString();
    if (digits.size() != 6) {
        return ERROR_RED;
    }
    // Read as the host's packed colour, in which red comes last. The number ends at the first stray character.
    const std::string blueFirst = digits.substr(4, 2) + digits.substr(2, 2) + digits.substr(0, 2);
    COLORREF packed = 0;
    if (std::from_chars(blueFirst.data(), blueFirst.data() + blueFirst.size(), packed, 16).ec != std::errc()) {
        return ERROR_RED;
    }
    return applyGamma(Rgb(GetRValue(packed), GetGValue(packed), GetBValue(packed)) / 255.f, PICTURE_GAMMA);
}

Rgb readInput(const IParamBlock2& block, const TimeValue t) {
    const auto toLinear = [&](const Rgb& entered) {
        return block.GetInt(Param::INPUT_IS_LINEAR, t) ? entered : applyGamma(entered, PICTURE_GAMMA);
    };
    switch (block.GetInt(Param::METHOD, t)) {
    case ColorTexMethod::SOLID:
        return toLinear(toRgb(block.GetColor(Param::COLOR, t)));
    case ColorTexMethod::HDR:
        return toLinear(Rgb(toDir(block.GetPoint3(Param::COLOR_HDR, t))));
    case ColorTexMethod::KELVIN:
        return blackbodyRgb(block.GetFloat(Param::TEMPERATURE, t));
    case ColorTexMethod::HEX:
        return parseHexColor(block.GetStr(Param::HEX_COLOR, t));
    }
    TAMRIX_STOP();
}

} // namespace

Rgb ColorTex::computeColor(const IParamBlock2& block, const TimeValue t) {
    return readInput(block, t).withAlpha(1.f);
}

void ColorTex::updateImpl(const TimeValue t, Interval& /*valid*/) {
    const Rgb scaled = computeColor(*pblock, t) * pblock->GetFloat(Param::MULTIPLIER, t);
    color = toAColor(scaled.withAlpha(pblock->GetFloat(Param::ALPHA, t)));
    mono = monoOf(color);
}

BITMAPINFO* ColorTex::GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL /*mono*/,
                                      const int forceWidth, const int forceHeight) {
    valid = FOREVER;
    Update(t, valid);

    BitmapInfo info(u"TamrixFractalTemp");
    Utils::setupBitmapInfo(info, Pixel::ONE);
    const BitmapPtr bitmap(TheManager->Create(&info));
    if (!bitmap) {
        return nullptr;
    }
    const AColor pixel(color.r, color.g, color.b, 0.f);
    bitmap->PutPixels(0, 0, 1, &pixel);
    return maker.BitmapToDIB(bitmap.get(), U_WRAP | V_WRAP, 0, forceWidth, forceHeight);
}

Optional<XmlWriterNode> ColorTex::exportMap(IResourceManager&, const ChildExporter&) {
    XmlWriterNode element(u"map", toStr(getColor()));
    element.addAttribute(u"class", u"Solid").addAttribute(u"originalMapClass", u"ColorTex");
    return element;
}

} // namespace Tamrix
