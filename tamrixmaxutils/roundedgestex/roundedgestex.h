#pragma once

#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/roundedgestex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/roundedgesshader.h>

namespace Tamrix {

class RoundEdgesTex;
struct RoundEdgesTexTraits : TexmapTraits<RoundEdgesTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        using Param = RoundEdgesTexParam;
        return {{u"Additional bump", Param::MAP_ADDITIONAL_BUMP, Param::MAP_ON_ADDITIONAL},
                {u"Radius map", Param::MAP_RADIUS, Param::MAP_ON_RADIUS}};
    }
};

/// A bump map that makes the edges and corners of meshes look rounded, by the engine's probing rays or, faster, by
/// the mesh's own hard edges. Its colour is how far it bends the normal, a mask of the rounded parts.
class RoundEdgesTex final : public TexmapTemplate<RoundEdgesTexTraits>, public ExportableTexmap {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    IOResult Load(ILoad* load) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const RoundEdgesTex& source);

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// What to add to the normal; nothing outside our renderer.
    Dir getPerturbation(ShadeContext& context) const;

    float radius = 0.f;
    Texmap* radiusMap = nullptr;
    float bumpStrength = 1.f;
    Texmap* bumpMap = nullptr;
    RoundEdgesShader shader;
    bool precise = true;
};

} // namespace Tamrix
