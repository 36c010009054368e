#pragma once

#include "tamrixmaxshared/contract/aotex.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/aoshader.h>

#include <limits>

namespace Tamrix {

class AoTex;
struct AoTexTraits : TexmapTraits<AoTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        return {{u"Occluded color", AoTexParam::TEXMAP_OCCLUDED, AoTexParam::TEXMAP_OCCLUDED_ON},
                {u"Unoccluded color", AoTexParam::TEXMAP_UNOCCLUDED, AoTexParam::TEXMAP_UNOCCLUDED_ON},
                {u"AO Distance", AoTexParam::TEXMAP_DISTANCE, AoTexParam::TEXMAP_DISTANCE_ON}};
    }
};

/// Blends an occluded and an unoccluded colour by how much of the hemisphere above the point the scene hides.
/// Outside our renderer there are no rays, so the point counts as occluded; the material editor shows a pattern.
class AoTex final : public TexmapTemplate<AoTexTraits>, public ExportableTexmap {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(); }

    IOResult Load(ILoad* load) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const AoTex& source);

    /// The power that the occlusion is raised to, from the rollout's spread of -1 to 1.
    static float getColorExponent(float colorSpread);
    /// The rays' concentration about the normal, from the rollout's directionality of 0 to 1.
    static float getRayConcentration(float directionality);

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// From 0 to 1, and beyond where the shader says so.
    float getOcclusion(ShadeContext& context) const;

    static constexpr float UNSET = std::numeric_limits<float>::quiet_NaN();

    AoShader shader;
    AColor occludedColor{UNSET, UNSET, UNSET, 1.f};
    AColor unoccludedColor{UNSET, UNSET, UNSET, 1.f};
    Texmap* occludedMap = nullptr;
    Texmap* unoccludedMap = nullptr;
    Texmap* distanceMap = nullptr;
    float maxDistance = UNSET;
};

} // namespace Tamrix
