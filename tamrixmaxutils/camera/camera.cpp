// The camera's life in a scene: its link to its node, its messages, its file, loading and cloning.

#include "tamrixmaxutils/camera/camera.h"

#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/utility/scoped.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxshared/lutfiles.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxutils/camera/oldversions.h"
#include "tamrixmaxutils/cameracommon/overrides.h"
#include "tamrixmaxutils/framework/calllater.h"
#include "tamrixmaxutils/framework/fileparam.h"
#include "tamrixmaxutils/framework/holdresume.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/scene/objectnodes.h"

#include <host/animation.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/node.h>

namespace Tamrix {

namespace {

using Param = CameraParam;

constexpr Color WIRE_COLOR(87.f / 255.f, 120.f / 255.f, 204.f / 255.f);

/// How much of an interactive render a change of the parameter puts out of date; empty for nothing.
Optional<RefMessage> getChangeMessage(const ParamID id) {
    switch (id) {
    case Param::TARGETED:
    case Param::SHOW_CONE:
    case Param::SHOW_HORIZON_LINE:
    case Param::SHOW_ENVIRO_RANGES:
    case Param::ICON_SIZE:
        return {};
    case Param::SHUTTER_PARAM:
    case Param::SHUTTER_SPEED:
    case Param::SHUTTER_ANGLE:
    case Param::MBLUR_DURATION:
        return RefMsg::CameraSceneChanged;
    case Param::ISO:
    case Param::EXPOSURE_SOURCE:
        return RefMsg::CameraOverridesChanged;
    default:
        const bool isPostprocessing = id >= Param::SIMPLE_EXPOSURE && id <= Param::BLURRING_RADIUS;
        return isPostprocessing ? RefMsg::CameraOverridesChanged : RefMsg::CameraChanged;
    }
}

} // namespace

RefResult CameraRefTarget::NotifyRefChanged(const Interval& changeInt, const RefTargetHandle target, PartID& partId,
                                            const RefMessage message, const BOOL propagate) {
    // The camera's answer comes back through the node.
    static bool isNotifying = false;

    auto* const node = dynamic_cast<INode*>(target);
    if (!isNotifying && message == REFMSG_CHANGE && partId == PART_TM && node && node->GetTarget()) {
        const ScopedValue notifying(isNotifying, true);
        const TimeValue now = GetCOREInterface()->GetTime();
        if (auto* const camera = dynamic_cast<Camera*>(Utils::getBaseObject(node, now))) {
            const AnimateSuspend noKeys;
            camera->NotifyDependents(Interval(now, now), PART_ALL, REFMSG_CHANGE);
        }
    }
    return SingleWeakRefMaker::NotifyRefChanged(changeInt, target, partId, message, propagate);
}

Camera::Camera(ClassDesc2* const classDesc) : PluginTemplate(classDesc), TargetableObject(*this, WIRE_COLOR) {
    const TimeValue t = GetCOREInterface()->GetTime();
    updateIconMesh(t);

    // These are defaults, which are neither undone nor keyed.
    const SuspendAll suspended;
    pblock->SetValue(Param::VR_EYE_SEPARATION, 0, millimetersToUnits(DEFAULT_EYE_SEPARATION));
    if (const Expected<Io::Path> folder = Io::StandardPaths::lutBundle()) {
        if (const Stack<Io::Path> files = listLutFiles(*folder); !files.isEmpty()) {
            pblock->SetValue(Param::LUT_FILENAME, t, files.front().nativeStr().cStr());
        }
    }
}

BlockValues Camera::now() const {
    return at(GetCOREInterface()->GetTime());
}

BaseInterface* Camera::GetInterface(const Interface_ID id) {
    if (id == MaxSDK::Graphics::IOBJECT_DISPLAY2_INTERFACE_ID) {
        return static_cast<IObjectDisplay2*>(this);
    }
    return GenCamera::GetInterface(id);
}

RefResult Camera::NotifyRefChanged(const Interval& changeInt, const RefTargetHandle target, PartID& partId,
                                   const RefMessage message, BOOL) {
    if (message == REFMSG_CHANGE && target == pblock && pblock->LastNotifyParamID() >= 0) {
        if (const Optional<RefMessage> ownMessage = getChangeMessage(pblock->LastNotifyParamID())) {
            NotifyDependents(changeInt, partId, *ownMessage);
        }
    }
    return REF_SUCCEED;
}

void Camera::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) {
        return;
    }
    reportFileParam(*pblock, Param::LUT_FILENAME, MaxSDK::AssetManagement::kPhotometricAsset, callback, flags,
                    GetCOREInterface()->GetTime());
    ReferenceMaker::EnumAuxFiles(callback, flags);
}

IOResult Camera::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldCamera);
    runAfterLoad(*load, [this] {
        if (!getCameraNode()) {
            callLater(*this, &Camera::setNodeRef);
        }
        updateIconMesh(GetCOREInterface()->GetTime());
    });
    return PluginTemplate::Load(load);
}

void Camera::cloneDataFrom(const Camera& source) {
    iconMesh = source.iconMesh;
    focusPlaneMesh = source.focusPlaneMesh;
    environmentPlanes = source.environmentPlanes;
    clippingPlanes = source.clippingPlanes;
    // The clone has no node yet, and may be given one that held the source.
    callLater(*this, &Camera::setNodeRef);
    callLater(source, &Camera::setNodeRef);
}

INode* Camera::getCameraNode() {
    if (auto* const linked = static_cast<INode*>(nodeRef.GetRef())) {
        return linked;
    }
    const Stack<INode*> nodes = Utils::findNodesWithObject(this);
    if (nodes.isEmpty()) {
        return nullptr;
    }
    // Several threads may be asking for the node's transform at once.
    if (Utils::isMainThread()) {
        nodeRef.SetRef(nodes.front());
    }
    return nodes.front();
}

void Camera::adoptNode(INode& node) {
    node.SetWireColor(WIRE_COLOR.toRGB());
    nodeRef.SetRef(&node);
    if (createdInteractively || !now().isOn(Param::TARGETED)) {
        return;
    }
    // Undoing the camera's creation has to take the target away too.
    const HoldResume recorded;
    updateTargetNode(Param::TARGET_DISTANCE, true);
}

void Camera::setNodeRef() {
    if (const Stack<INode*> nodes = Utils::findNodesWithObject(this); !nodes.isEmpty()) {
        nodeRef.SetRef(nodes.back());
    }
}

} // namespace Tamrix
