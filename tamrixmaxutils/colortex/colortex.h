#pragma once

#include "tamrixmaxshared/contract/colortex.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

namespace Tamrix {

class ColorTex;
struct ColorTexTraits : TexmapTraits<ColorTex> {};

/// One colour everywhere, entered as a swatch, as three numbers, as a temperature or as a web colour.
class ColorTex final : public TexmapTemplate<ColorTexTraits>, public ExportableTexmap, public IColorTex {
public:
    using TexmapTemplate::TexmapTemplate;

    /// Linear and opaque, before the multiplier.
    static Rgb computeColor(const IParamBlock2& block, TimeValue t);

    AColor EvalColor(ShadeContext&) override { return color; }
    float EvalMono(ShadeContext&) override { return mono; }
    Rgb getColor() const override { return toRgb(color); }

    BOOL SupportTexDisplay() override { return TRUE; }
    BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL mono = FALSE,
                                int forceWidth = 0, int forceHeight = 0) override;
    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const ColorTex& source) {
        color = source.color;
        mono = source.mono;
    }

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    AColor color;
    float mono = std::numeric_limits<float>::quiet_NaN();
};

} // namespace Tamrix
