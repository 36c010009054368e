#pragma once

#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/contract/cameramod.h"
#include "tamrixmaxutils/framework/modifiertemplate.h"

#include <array>

namespace Tamrix {

class CameraMod;
struct CameraModTraits : PluginTraits<CameraMod, Modifier> {};

/// TamrixCameraMod: gives a camera of any class our lens, exposure and post-processing settings.
class CameraMod final : public ModifierTemplate<CameraModTraits>, public ICameraMod {
public:
    explicit CameraMod(ClassDesc2* classDesc);

    ChannelMask ChannelsUsed() override { return TOPO_CHANNEL | GEOM_CHANNEL | SELECT_CHANNEL | SUBSEL_TYPE_CHANNEL; }
    ChannelMask ChannelsChanged() override { return ALL_CHANNELS; }
    Class_ID InputType() override { return defObjectClassID; }
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partId, RefMessage message,
                               BOOL propagate) override;
    IOResult Load(ILoad* load) override;

    using Modifier::Display;
    using Modifier::GetWorldBoundBox;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;

    void applyOverrides(TimeValue t, const Interval& shutter, IMaxSettings& settings, CameraData& data) override;
    void applyRenderOverrides(TimeValue t, IMaxSettings& settings) override;
    Interval getValidity(const TimeValue t) override { return blockValidity(t); }

private:
    struct FocusPlane {
        Matrix3 toWorld;
        std::array<Point3, 4> corners;
    };

    /// Empty while it is not to be shown.
    Optional<FocusPlane> getFocusPlane(TimeValue t, const INode& node) const;
};

} // namespace Tamrix
