#pragma once

#include "tamrixmaxshared/contract/frontbacktex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

namespace Tamrix {

class FrontBackTex;
struct FrontBackTexTraits : TexmapTraits<FrontBackTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        return {{u"Front map", FrontBackTexParam::FRONT_TEXMAP, FrontBackTexParam::FRONT_TEXMAP_ON},
                {u"Back map", FrontBackTexParam::BACK_TEXMAP, FrontBackTexParam::BACK_TEXMAP_ON}};
    }
};

/// One colour or map for the side of a surface that faces its normal, another for the other side. Only the
/// renderer knows the side; elsewhere the front shows, and the material editor shows both halves.
class FrontBackTex final : public TexmapTemplate<FrontBackTexTraits> {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    void cloneDataFrom(const FrontBackTex& source);

    /// Whether the point shows the front side.
    static bool isFront(ShadeContext& context);

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    struct Side {
        Texmap* map = nullptr;
        Color color;
        float mono = 0.f;
    };
    const Side& sideAt(ShadeContext& context) const { return isFront(context) ? front : back; }

    Side front;
    Side back;
};

} // namespace Tamrix
