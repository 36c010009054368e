#include "tamrixmaxutils/camera/accessor.h"

#include "tamrixlib/utility/scoped.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/camera/optics.h"

#include <host/hold.h>

namespace Tamrix {

namespace {

using Param = CameraParam;

/// A fraction of the end that was set, or of one unit where that end is nearer.
constexpr float RELATIVE_RANGE_MARGIN = 1e-4f;

/// The least gap between a range's two ends.
float getRangeMargin(const float distance) {
    return RELATIVE_RANGE_MARGIN * std::max(1.f, distance);
}

void keepBeyond(IParamBlock2& block, const ParamID farId, const float near, const TimeValue t) {
    if (const float least = near + getRangeMargin(near); least > block.GetFloat(farId, t)) {
        block.SetValue(farId, t, least);
    }
}

void keepBefore(IParamBlock2& block, const ParamID nearId, const float far, const TimeValue t) {
    if (const float most = far - getRangeMargin(far); block.GetFloat(nearId, t) > most) {
        block.SetValue(nearId, t, most);
    }
}

void updateLens(IParamBlock2& block, const ParamID id, const TimeValue t) {
    const BlockValues values{block, t};
    // A new sensor leaves whichever of the two the user works with.
    const FovSource kept = id == Param::FOV            ? FovSource::ANGLE
                           : id == Param::FOCAL_LENGTH ? FovSource::FOCAL_LENGTH
                                                       : values.as<FovSource>(Param::FOV_SOURCE);
    if (kept == FovSource::ANGLE) {
        block.SetValue(Param::FOCAL_LENGTH, t, focalLengthFor(values[Param::FOV], values[Param::SENSOR_WIDTH]));
    } else {
        TAMRIX_CHECK(kept == FovSource::FOCAL_LENGTH);
        block.SetValue(Param::FOV, t, angleOfView(values[Param::SENSOR_WIDTH], values[Param::FOCAL_LENGTH]));
    }
}

void updateShutter(IParamBlock2& block, const ParamID id, const TimeValue t) {
    const float seconds = shutterToSeconds(id, block.GetFloat(id, t));
    for (const ParamID partner : SHUTTER_PARAMS) {
        if (partner != id) {
            block.SetValue(partner, t, secondsToShutter(partner, seconds));
        }
    }
}

void announceVisibilityChange(IParamBlock2& block) {
    block.NotifyDependents(FOREVER, PART_ALL, RefMsg::CameraSceneChanged);
}

} // namespace

void CameraAccessor::Set(PB2Value& value, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t) {
    auto* const camera = dynamic_cast<Camera*>(owner);
    IParamBlock2* const block = camera ? camera->GetParamBlock(0) : nullptr;
    if (!block) {
        return;
    }
    switch (id) {
    case Param::TARGETED:
        return camera->updateTargetNode(Param::TARGET_DISTANCE, value.i != 0);
    case Param::TARGET_DISTANCE: {
        // Undoing the parameter comes here again, and moves the target back.
        const HoldSuspend noUndo;
        return camera->setTargetDistance(value.f, t);
    }
    case Param::CLIPPING_NEAR:
        return keepBeyond(*block, Param::CLIPPING_FAR, value.f, t);
    case Param::CLIPPING_FAR:
        return keepBefore(*block, Param::CLIPPING_NEAR, value.f, t);
    case Param::ENVIRO_NEAR:
        return keepBeyond(*block, Param::ENVIRO_FAR, value.f, t);
    case Param::ENVIRO_FAR:
        return keepBefore(*block, Param::ENVIRO_NEAR, value.f, t);
    case Param::FOV:
    case Param::FOCAL_LENGTH:
    case Param::SENSOR_WIDTH:
        return updatePartners(updateLens, *block, id, t);
    case Param::SHUTTER_SPEED:
    case Param::SHUTTER_ANGLE:
    case Param::MBLUR_DURATION:
        return updatePartners(updateShutter, *block, id, t);
    case Param::OVERRIDE_VISIBILITY:
    case Param::EXCLUDE_LIST_INCLUDE_MODE:
        return announceVisibilityChange(*block);
    case Param::PROJECTION:
        camera->updateIconMesh(t);
        [[fallthrough]];
    case Param::LUT_FILENAME:
    case Param::ENABLE_CAMERA_MB:
    case Param::ENABLE_GEOMETRY_MB:
    case Param::ENABLE_DOF:
        // Controls of other parameters depend on these.
        return block->GetDesc()->InvalidateUI();
    default:
        return;
    }
}

void CameraAccessor::TabChanged(tab_changes, Tab<PB2Value>*, ReferenceMaker* const owner, const ParamID id, int, int) {
    if (IParamBlock2* const block = owner->GetParamBlock(0); block && id == Param::EXCLUDE_LIST) {
        announceVisibilityChange(*block);
    }
}

void CameraAccessor::updatePartners(const PartnerUpdate update, IParamBlock2& block, const ParamID id,
                                    const TimeValue t) {
    if (!isUpdatingPartners) {
        const ScopedValue updating(isUpdatingPartners, true);
        update(block, id, t);
        block.GetDesc()->InvalidateUI();
    }
}

} // namespace Tamrix
