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

    /// What the side under a point shows: its map or, without one, its colour.
    struct Side {
        Texmap* map;
        Color color;
        float mono;
    };
    Side sideAt(ShadeContext& context) const;

    Texmap* frontMap = nullptr;
    Texmap* backMap = nullptr;
    Color frontColor;
    Color backColor;
    float frontMono = 0.f;
    float backMono = 0.f;
};

} // namespace Tamrix
