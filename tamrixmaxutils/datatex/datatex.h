#pragma once

#include "tamrixmaxshared/contract/datatex.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/debugshader.h>

namespace Tamrix {

class DataTex;
struct DataTexTraits : TexmapTraits<DataTex> {};

/// Shows one quantity of the shaded point that the renderer knows, as a colour; black outside the renderer.
class DataTex final : public TexmapTemplate<DataTexTraits>, public ExportableTexmap {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const DataTex& source) {
        mode = source.mode;
        debugShader = source.debugShader;
    }

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    int mode = DataTexMode::WIRE_COLOR;
    DebugShader debugShader;
};

} // namespace Tamrix
