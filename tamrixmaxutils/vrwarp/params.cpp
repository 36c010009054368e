#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/vrwarp/rollout.h"
#include "tamrixmaxutils/vrwarp/vrwarp.h"

#include "tamrixlib/math/scalar.h"

#include <host/camera.h>
#include <host/interface.h>
#include <host/node.h>

namespace Tamrix {

namespace {

using Param = VrWarpParam;
constexpr MapID MAIN = VR_WARP_ROLLOUT;
constexpr DWORD VR_WARP_VERSION = 0;

/// Takes cameras only, and each camera in one role: the target camera is not listed, and none is listed twice.
class WarpCameraValidator final : public PBValidator {
public:
    BOOL Validate(PB2Value&) override { TAMRIX_STOP(); }

    BOOL Validate(PB2Value& value, ReferenceMaker* const owner, ParamID, int) override {
        auto* const node = dynamic_cast<INode*>(value.r);
        IParamBlock2* const block = owner ? owner->GetParamBlock(0) : nullptr;
        if (!node || !block) {
            return FALSE;
        }
        ::Object* const object = node->EvalWorldState(GetCOREInterface()->GetTime(), TRUE).obj;
        if (!object || object->SuperClassID() != CAMERA_CLASS_ID) {
            return FALSE;
        }
        if (block->GetINode(Param::PICK_CAMERA, 0) == node) {
            return FALSE;
        }
        for (int i = 0; i < block->Count(Param::CAMERA_LIST); ++i) {
            if (block->GetINode(Param::CAMERA_LIST, 0, i) == node) {
                return FALSE;
            }
        }
        return TRUE;
    }
};

/// Picking a target camera names the target panorama after it; clearing it keeps the name.
class WarpPBAccessor final : public PBAccessor {
public:
    void Set(PB2Value& value, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t) override {
        IParamBlock2* const block = owner ? owner->GetParamBlock(0) : nullptr;
        auto* const node = dynamic_cast<INode*>(value.r);
        if (id == Param::PICK_CAMERA && block && node) {
            block->SetValue(Param::TARGET, t, node->GetName());
        }
    }
};

WarpCameraValidator cameraValidator;
WarpPBAccessor warpAccessor;

// clang-format off
const ParamRow VR_WARP_PARAMS[] = {
    stringParam(Param::NAME, u"warpName").animatable().editBox(MAIN)
        .tooltip(u"The text to be displayed under the warp in the VR app."),
    stringParam(Param::TARGET, u"warpTarget").animatable().editBox(MAIN)
        .tooltip(u"The filename of the target panorama (without .jpg). The warp will load this file when activated by "
                 u"click or gaze in the VR app."),
    nodeParam(Param::PICK_CAMERA, u"warpPickCamera").localName(u"warpCamera").validator(&cameraValidator)
        .accessor(&warpAccessor).pickNodeButton(MAIN).prompt(u"Pick the target camera")
        .tooltip(u"The target camera associated with this warp. This warp will not be visible in renders from the "
                 u"target camera. To exclude the warp from other cameras, use the camera include/exclude list below."),
    nodeParam(Param::CAMERA_LIST, u"warpCameraList").localName(u"warpList").table().validator(&cameraValidator),
    boolParam(Param::INCLUDE_MOD, u"warpIncludeMod", false).localName(u"warpIncludeExcludeMod").animatable()
        .resetDefault(),
    floatParam(Param::SIZE, u"warpSize", 1.f).range(0.5f, 2.f).animatable().spinner(MAIN)
        .caption(u"Size of the warp:")
        .tooltip(u"Set the size of the warp icon when displayed in the VR app. Range is 0.5 to 2."),
    floatParam(Param::VIEWPORT_SIZE, u"warpViewportSize", 1.f).range(0.001f, INFINITE_FLOAT).animatable(),
    boolParam(Param::DEPTH_OVERRIDE, u"warpDepthOverride", false).localName(u"warpOverrideCheckbox").animatable()
        .checkBox(MAIN).caption(u"Manual depth:")
        .tooltip(u"If unchecked, the distance from the viewer to the warp icon is calculated from the scene; if "
                 u"checked, you can manually enter this depth value."),
    floatParam(Param::DEPTH, u"warpDepth", 2.3f).localName(u"warpOverrideDepth").range(0.5f, 40.f).animatable()
        .spinner(MAIN, VrWarpControl::DEPTH_EDIT, VrWarpControl::DEPTH_SPIN)
        .tooltip(u"How far away the warp icon will appear to be in the VR app."),
};
// clang-format on

RegisteredClassDesc<VrWarpObject> vrWarpClass(VR_WARP_CLASS_ID, HELPER_CLASS_ID, u"TVrWarp");

ParamBlockDesc2 vrWarpBlock({.name = u"TamrixWarpPb",
                             .localName = u"Warp paramblock",
                             .classDesc = &vrWarpClass,
                             .version = VR_WARP_VERSION,
                             .rollouts = {describeVrWarpRollout()}},
                            VR_WARP_PARAMS);

} // namespace

} // namespace Tamrix
