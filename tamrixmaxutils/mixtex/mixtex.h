#pragma once

#include "tamrixlib/math/float4.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/mixtex.h"
#include "tamrixmaxutils/framework/displayabletexmap.h"
#include "tamrixmaxutils/framework/uvgentexmaptemplate.h"

namespace Tamrix {

class MixTex;

/// Answers the map's bump: the gradient of its blended brightness over one filter step.
class MixTexSampler final : public MapSampler {
public:
    explicit MixTexSampler(MixTex* const map) : map(map) {}

    AColor Sample(ShadeContext& context, float u, float v) override;
    AColor SampleFilter(ShadeContext& context, float u, float v, float du, float dv) override;
    float SampleMono(ShadeContext& context, float u, float v) override;
    float SampleMonoFilter(ShadeContext& context, float u, float v, float du, float dv) override;

private:
    MixTex* const map;
};

struct MixTexTraits : TexmapTraits<MixTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        return {{u"Top", MixTexParam::TEXMAP_TOP, MixTexParam::TEXMAP_TOP_ON},
                {u"Bottom", MixTexParam::TEXMAP_BOTTOM, MixTexParam::TEXMAP_BOTTOM_ON},
                {u"Mix", MixTexParam::TEXMAP_MIX, MixTexParam::TEXMAP_MIX_ON}};
    }
};

/// A top layer blended over a base layer as image editors blend them, each a colour or a map with a multiplier and a
/// contrast offset, and the outcome weighed against the base by a number or a map.
class MixTex final : public Utils::DisplayableTexmapMixin<UvGenTexmapTemplate<MixTexTraits, MixTexSampler>>,
                     public ExportableTexmap {
public:
    using DisplayableTexmapMixin::DisplayableTexmapMixin;

    IOResult Load(ILoad* load) override;

    AColor EvalColor(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    /// The map has no coordinates of its own to show.
    BOOL SetDlgThing(ParamDlg*) override { return FALSE; }

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const MixTex& source);

    /// Blends by the operation and the switch of the last update.
    Float4 applyOperation(const Float4& bottom, const Float4& top, float amount) const;

    /// The layers at the point after their multipliers and offsets, and the alpha of the base.
    struct Layers {
        Float4 bottom;
        Float4 top;
        float alpha = 1.f;
    };
    Layers evalLayers(ShadeContext& context) const;
    /// The mix map's mono value, or the number.
    float evalAmount(ShadeContext& context) const;

    Texmap* getTopMap() const { return top.map; }
    Texmap* getBottomMap() const { return bottom.map; }

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    struct Layer {
        Texmap* map = nullptr;
        Float4 color;
        float multiplier = 1.f;
        float offset = 0.f;

        Float4 eval(ShadeContext& context, float& alpha) const;
    };

    /// The layer's multiplier and offset as the children "aMultiplier" and "aOffset" (or "b…"), where they change it.
    static void exportLayerLevels(const Layer& layer, const String& name, XmlWriterNode& element);

    MixOperation operation = MixOperation::ADD;
    float amount = 1.f;
    Layer top;
    Layer bottom;
    Texmap* mixMap = nullptr;
    bool inSRgb = false;
};

} // namespace Tamrix
