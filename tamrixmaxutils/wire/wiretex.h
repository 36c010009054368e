#pragma once

#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/wiretex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/wireshader.h>

namespace Tamrix {

class WireTex;
struct WireTexTraits : TexmapTraits<WireTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        return {{u"Base", WireTexParam::BASE_MAP, WireTexParam::BASE_MAP_ON}};
    }
};

/// The wireframe of the rendered geometry over a base colour or map. Where the edges and corners are is the engine's
/// to say, so outside our renderer only the base shows.
class WireTex final : public TexmapTemplate<WireTexTraits>, public ExportableTexmap {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const WireTex& source);

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// No wire without the engine's point.
    WireShader::Result evalWires(ShadeContext& context) const;

    WireShader shader;
    Texmap* baseMap = nullptr;
    Color edgeColor;
    Color baseColor;
    Color vertexColor;
    float edgeMean = 0.f;
    float baseMean = 0.f;
    float vertexMean = 0.f;
};

} // namespace Tamrix
