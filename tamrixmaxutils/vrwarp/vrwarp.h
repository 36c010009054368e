#pragma once

// The VR warp helper: a place in a linked set of panoramas from which the viewer jumps to another one. It renders
// nothing; the renderer writes its parameters into the JPEG files of VR renders.

#include "tamrixmaxshared/contract/vrwarp.h"
#include "tamrixmaxutils/framework/plugintemplate.h"

#include <host/renderitems.h>

class GraphicsWindow;

namespace Tamrix {

class VrWarpObject;
struct VrWarpTraits : PluginTraits<VrWarpObject, HelperObject> {};

class VrWarpObject final : public PluginTemplate<VrWarpTraits> {
public:
    using PluginTemplate::PluginTemplate;

    // The host's operations.

    ObjectState Eval(TimeValue) override { return this; }
    Interval ObjectValidity(TimeValue) override { return FOREVER; }
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSelection = FALSE) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const MCHAR* GetObjectName() override { return u"TamrixVrWarp"; }
    void InitNodeName(MSTR& name) override { name = u"Tamrix VR Warp"; }
    int IsRenderable() override { return FALSE; }
    // Channel 1 has coordinates, the host's default then answering for the other channels.
    using PluginTemplate::HasUVW;
    BOOL HasUVW() override { return TRUE; }
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    void Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* mouse, ViewExp* view) override;
    unsigned long GetObjectDisplayRequirement() const override { return 0; }
    bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext&) override { return true; }
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;
    /// Not supported: an internal error.
    void ShallowCopy(::Object* from, ChannelMask channels) override;

    // Its own.

    /// Half the edge of the icon's cube: the size in the viewer times the viewport's own scale.
    float getIconSize(TimeValue t) const;
    /// The cube and its three axes, in the window's transform and colour.
    static void drawIcon(float size, GraphicsWindow& gw);
    static void addIconLines(float size, MaxSDK::Graphics::Utilities::SplineRenderItem& item, const Color& color);

private:
    MaxSDK::Graphics::Utilities::SplineItemKey splineKey;
};

} // namespace Tamrix
