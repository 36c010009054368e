#pragma once

#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/uvwrandomizertex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/maprandomizer.h>
#include <engine/uvwrandomizershader.h>

namespace Tamrix {

class UvwRandomizerTex;
struct UvwRandomizerTexTraits : TexmapTraits<UvwRandomizerTex> {
    static Array<TexmapSlot> getSubTexmapSlots() { return {{u"Input", UvwRandomizerTexParam::INPUT}}; }
};

/// Its input under coordinates that are moved, turned and scaled by amounts that stay the same over a part of the
/// scene: a primitive, a material, an instance and so on. The viewports show the input as it is.
class UvwRandomizerTex final : public TexmapTemplate<UvwRandomizerTexTraits>, public ExportableTexmap {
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

    void cloneDataFrom(const UvwRandomizerTex& source);

    /// The seed as scenes store it: 0 stays 0.
    static std::uint64_t mixSeed(int seed);

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    UvwRandomizerShader shader;
    MapRandomizer randomizer;
    Texmap* input = nullptr;
};

} // namespace Tamrix
