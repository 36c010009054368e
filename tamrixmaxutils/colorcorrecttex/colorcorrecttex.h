#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixmaxshared/contract/colorcorrecttex.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxutils/framework/displayabletexmap.h"

#include <engine/curvedialog.h>
#include <engine/tonemappingshader.h>

namespace Tamrix {

class ColorCorrectCurveCallbacks;

/// The four curves of a block, at `t`.
ColorCurve readColorCurve(const IParamBlock2& block, TimeValue t);

class ColorCorrectTex;
struct ColorCorrectTexTraits : TexmapTraits<ColorCorrectTex> {
    static Array<TexmapSlot> getSubTexmapSlots() { return {{u"Input", ColorCorrectTexParam::INPUT_TEXMAP}}; }
};

/// Corrects the colours of its input as the engine's tone-mapping shader does: exposure and tint, the adjustments of
/// image editors, a table from a file and four curves.
class ColorCorrectTex final : public Utils::DisplayableTexmapMixin<TexmapTemplate<ColorCorrectTexTraits>>,
                              public ExportableTexmap {
public:
    /// The node tables of the curves, by channel.
    static constexpr ParamID curveNodeParams[ColorCurve::CHANNEL_COUNT] = {
        ColorCorrectTexParam::CURVE_MASTER_NODES, ColorCorrectTexParam::CURVE_RED_NODES,
        ColorCorrectTexParam::CURVE_GREEN_NODES, ColorCorrectTexParam::CURVE_BLUE_NODES};
    /// The one curve dialog, and what it edits. Main thread only.
    static inline AutoPtr<ICurveController> curveDialog;
    static inline SharedPtr<ColorCorrectCurveCallbacks> curveCallbacks;

    using DisplayableTexmapMixin::DisplayableTexmapMixin;

    IOResult Load(ILoad* load) override;
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const ColorCorrectTex& source);

    TonemappingContext buildTonemappingContext(TimeValue t) const;

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// Whether the open curve dialog edits this map.
    bool isEditedInCurveDialog() const;
    /// The colour that the frame buffer shows as `color`, for a map that its post-processing must not affect.
    Rgb shield(ShadeContext& context, const Rgb& color) const;

    Texmap* input = nullptr;
    bool affectedByColorMapping = true;
    ColorCurve curves;
    TonemappingShader shader;
};

} // namespace Tamrix
