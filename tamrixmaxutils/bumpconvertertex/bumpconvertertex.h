#pragma once

#include "tamrixmaxshared/contract/bumpconvertertex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

namespace Tamrix {

class BumpConverterTex;
struct BumpConverterTexTraits : TexmapTraits<BumpConverterTex> {
    static Array<TexmapSlot> getSubTexmapSlots() { return {{u"Input", BumpConverterTexParam::INPUT}}; }
};

/// Gives any map a bump: the slope of its mono value over the renderer's shading footprint. Its colour is the input's.
/// Outside our renderer there is no footprint, and so no bump.
class BumpConverterTex final : public TexmapTemplate<BumpConverterTexTraits> {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// Of the input's mono value, in world space.
    Point3 gradient(ShadeContext& context) const;

    Texmap* input = nullptr;
    int mapChannel = 1;
    float strength = 1.f;
    float blur = 1.f;
};

} // namespace Tamrix
