#include "tamrixmaxutils/cameracommon/overrides.h"

#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/conversions.h"

#include <host/units.h>

namespace Tamrix {

namespace {

/// The renderer opens the file itself, so it is told where the host has found it.
String locateFile(const MaxSDK::AssetManagement::AssetUser& asset) {
    MSTR path;
    return fromMstr(asset.GetFullFilePath(path) ? path : asset.GetFileName());
}

Property toProperty(const BlockValues& values, const ParamID id) {
    switch (values.block.GetParameterType(id)) {
    case TYPE_BOOL:
        return values.isOn(id);
    case TYPE_INT:
        return values.as<int>(id);
    case TYPE_FLOAT:
        return values[id];
    case TYPE_ANGLE:
        return RadToDeg(values[id]);
    case TYPE_RGBA:
        return toRgb(values.block.GetColor(id, values.t));
    case TYPE_FILENAME:
        return locateFile(values.block.GetAssetUser(id, values.t));
    default:
        TAMRIX_STOP();
    }
}

float getConvergenceDistance(const BlockValues& values, const StereoParams& ids, const float focusDistance) {
    switch (values.as<VrConvergence>(ids.convergenceSource)) {
    case VrConvergence::AT_INFINITY:
        return INFINITE_FLOAT;
    case VrConvergence::AT_DISTANCE:
        return values[ids.convergenceDistance];
    case VrConvergence::AT_FOCUS:
        return focusDistance;
    }
    TAMRIX_STOP();
}

} // namespace

void applyOverrideGroups(const BlockValues& values, const ArrayView<const OverrideGroup> groups,
                         IMaxSettings& settings) {
    for (const OverrideGroup& group : groups) {
        if (group.switchParam == OverrideGroup::ALWAYS || values.isOn(group.switchParam)) {
            for (const auto& [param, setting] : group.rows) {
                settings.setOverride(setting, toProperty(values, param));
            }
        }
    }
}

float millimetersToUnits(const float length) {
    return length / float(GetMasterScale(UNITS_MILLIMETERS));
}

void enableStereo(const BlockValues& values, const StereoParams& ids, const float focusDistance, CameraData& data) {
    data.vrEnabled = true;
    data.eyeSeparation = values[ids.eyeSeparation];
    data.frontOffset = values[ids.frontOffset];
    data.convergenceDistance = getConvergenceDistance(values, ids, focusDistance);
}

} // namespace Tamrix
