#pragma once

#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/normaltex.h"
#include "tamrixmaxutils/framework/displayabletexmap.h"

#include <atomic>

namespace Tamrix {

class NormalTex;
struct NormalTexTraits : TexmapTraits<NormalTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        return {{u"Normal map", NormalTexParam::NORMAL_MAP},
                {u"Additional bump", NormalTexParam::ADDITIONAL_BUMP, NormalTexParam::ADDITIONAL_BUMP_ON}};
    }
};

/// Bends the normal by a tangent-space normal-map image, with the usual repairs of such images, and adds an ordinary
/// bump on top.
class NormalTex final : public Utils::DisplayableTexmapMixin<TexmapTemplate<NormalTexTraits>>, public ExportableTexmap {
public:
    using DisplayableTexmapMixin::DisplayableTexmapMixin;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const NormalTex& source);

    /// Has the rollout check the input's gamma again when it next paints.
    void requestGammaCheck() { gammaCheckPending = true; }
    /// For the rollout: whether the input's gamma looks wrong, checked anew when something changed since.
    bool showsGammaWarning(TimeValue t);

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// The input's colour with gamma, flips and swap applied.
    AColor decode(ShadeContext& context) const;

    Texmap* normalMap = nullptr;
    float multiplier = 1.f;
    int mapChannel = 1;
    bool gammaWarning = false;
    bool flipRed = false;
    bool flipGreen = false;
    bool swapRedGreen = false;
    float inputGammaExponent = 1.f;
    Texmap* additionalBump = nullptr;
    float additionalBumpStrength = 1.f;
    std::atomic<bool> gammaCheckPending = true;
};

} // namespace Tamrix
