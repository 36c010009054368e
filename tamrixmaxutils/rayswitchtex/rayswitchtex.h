#pragma once

#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/rayswitchtex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/ray.h>

#include <array>

namespace Tamrix {

class RaySwitchTex;
struct RaySwitchTexTraits : TexmapTraits<RaySwitchTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        return {{u"Global illumination", RaySwitchTexParam::GI_TEXMAP},
                {u"Reflect override", RaySwitchTexParam::REFLECT_TEXMAP},
                {u"Refract override", RaySwitchTexParam::REFRACT_TEXMAP},
                {u"Direct override", RaySwitchTexParam::DIRECT_TEXMAP}};
    }
};

/// Another colour or map for each kind of ray. The renderer's rays choose; elsewhere the first input shows, and the
/// material editor shows all four side by side.
class RaySwitchTex final : public TexmapTemplate<RaySwitchTexTraits>, public ExportableTexmap {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    BOOL SupportTexDisplay() override;
    DWORD_PTR GetActiveTexHandle(TimeValue t, TexHandleMaker& maker) override;
    BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL mono = FALSE,
                                int forceWidth = 0, int forceHeight = 0) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const RaySwitchTex& source);

    /// The kind whose input shows at the point.
    static RayKind chooseRayKind(ShadeContext& context);

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// What the viewports show: the first map in the order of importance of the kinds.
    Texmap* getDisplayMap();

    std::array<Texmap*, RAY_KIND_COUNT> maps = {};
    std::array<Color, RAY_KIND_COUNT> colors = {};
    std::array<float, RAY_KIND_COUNT> monos = {};
};

} // namespace Tamrix
