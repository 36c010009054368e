#pragma once

#include "tamrixlib/thread/locks.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/skytex.h"
#include "tamrixmaxutils/framework/bitmapshader.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/skyshader.h>

namespace Tamrix {

class SkyTex;
struct SkyTexTraits : TexmapTraits<SkyTex> {};

/// The physical sky. It does not look for a sun: our renderer tells it of the scene's, and for any other the sun
/// stands at the zenith.
class SkyTex final : public TexmapTemplate<SkyTexTraits>,
                     public ExportableTexmap,
                     public MaxSDK::Graphics::IParameterTranslator {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    int RenderBegin(TimeValue t, ULONG flags = 0) override;
    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    using TexmapTemplate::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;
    bool GetParameterValue(TimeValue t, const MCHAR* name, void* value, ShaderParameterType type) override;

    void cloneDataFrom(const SkyTex& source);

private:
    void updateImpl(TimeValue t, Interval& valid) override;
    void fillSkyParams(SkyParams& out, TimeValue t) const;
    void prepareShader(ShadeContext& context);

    SkyParams params;
    /// The sun is known only to a shade context, so the first evaluation after an update sets this up, under the lock.
    SkyShader shader;
    std::atomic<bool> shaderStale = true;
    mutable SimpleLock lock;

    ViewportBitmapShader viewportShader;
};

} // namespace Tamrix
