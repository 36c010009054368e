#pragma once

#include "tamrixlib/utility/flags.h"
#include "tamrixmaxshared/contract/tonemapcontroltex.h"
#include "tamrixmaxutils/framework/displayabletexmap.h"

#include <engine/shadecontext.h>

namespace Tamrix {

class TonemapControlTex;
struct TonemapControlTexTraits : TexmapTraits<TonemapControlTex> {
    static Array<TexmapSlot> getSubTexmapSlots() { return {{u"Input", TonemapControlTexParam::INPUT_TEXMAP}}; }
};

/// Its input, opaque, and shielded from those stages of the frame buffer's post-processing that the user unticks.
class TonemapControlTex final : public Utils::DisplayableTexmapMixin<TexmapTemplate<TonemapControlTexTraits>> {
public:
    using DisplayableTexmapMixin::DisplayableTexmapMixin;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    void cloneDataFrom(const TonemapControlTex& source);

    /// The stages that may act on the colour, as of the last update.
    Flags<PostStage> getKeptStages() const;

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// The colour that the frame buffer turns into `color` with only the kept stages.
    Rgb shield(ShadeContext& context, const Rgb& color) const;

    Texmap* input = nullptr;
    bool exposureAffected = true;
    bool lutAffected = true;
    bool toneMappingAffected = true;
};

} // namespace Tamrix
