#include "tamrixmaxutils/sun/oldversions.h"

#include "tamrixlib/math/scalar.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxutils/scene/objectnodes.h"

#include <host/animation.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/object.h>

namespace Tamrix {

namespace {

// The first versions in which...
constexpr DWORD ANGLES_IN_RADIANS = 1000;
constexpr DWORD DIRECTION_FROM_NODE = 1001;
constexpr DWORD TARGETED_FOLLOWS_NODE = 1002;

/// The oldest scenes were saved with arbitrary numbers. One above this is such a number, and no future version.
constexpr DWORD LAST_PLAUSIBLE_VERSION = SUN_VERSION + 100;

/// The cosine of a zenith angle so small that the direction is taken as straight up.
constexpr float STRAIGHT_UP_COSINE = 0.999999f;

/// The shortest turn that takes the Z axis to the direction with these angles.
Matrix3 turnTowards(const float zenithAngle, const float azimuth) {
    if (std::cos(zenithAngle) >= STRAIGHT_UP_COSINE) {
        return {};
    }
    return RotAngleAxisMatrix({-std::sin(azimuth), std::cos(azimuth), 0.f}, zenithAngle);
}

/// Keys the node at every frame where the angles change. `unit` is what they were stored in, in radians.
void convertLegacyDirection(const IParamBlock2& block, const float unit, INode& node) {
    const Interface& ip = *GetCOREInterface();
    const Point3 position = node.GetNodeTM(ip.GetTime()).GetTrans();
    const Interval range = ip.GetAnimRange();
    const TimeValue frame = GetTicksPerFrame();

    const AnimateSuspend restored;
    AnimateOn();
    for (TimeValue t = range.Start(); t <= range.End();) {
        Interval unchanged = FOREVER;
        float zenithAngle = 0.f;
        float azimuth = 0.f;
        block.GetValue(SunParam::OLD_ZENITH_ANGLE, t, zenithAngle, unchanged);
        block.GetValue(SunParam::OLD_AZIMUTH, t, azimuth, unchanged);
        node.SetNodeTM(t, turnTowards(zenithAngle * unit, azimuth * unit) * TransMatrix(position));
        t = std::max(t + frame, unchanged.End() / frame * frame);
    }
}

} // namespace

void convertOldSun(IParamBlock2& block, const DWORD savedVersion) {
    const DWORD version = savedVersion > LAST_PLAUSIBLE_VERSION ? 0 : savedVersion;
    if (version >= TARGETED_FOLLOWS_NODE) {
        return;
    }
    const Stack<INode*> nodes = Utils::findNodesWithObject(dynamic_cast<::Object*>(block.GetOwner()));
    const bool inDegrees = version < ANGLES_IN_RADIANS;

    // Before the angles are rewritten, which is right for time 0 only.
    if (version < DIRECTION_FROM_NODE && block.GetInt(SunParam::OLD_USE_ANGLES)) {
        block.SetValue(SunParam::TARGET_DISTANCE, 0, block.GetFloat(SunParam::OLD_DISTANCE));
        for (INode* const node : nodes) {
            convertLegacyDirection(block, inDegrees ? degToRad(1.f) : 1.f, *node);
        }
    }
    if (inDegrees) {
        for (const ParamID angle : {SunParam::OLD_ZENITH_ANGLE, SunParam::OLD_AZIMUTH}) {
            block.SetValue(angle, 0, degToRad(block.GetFloat(angle)));
        }
    }
    if (!nodes.isEmpty()) {
        const bool hasTarget = nodes[0]->GetTarget() != nullptr;
        if (hasTarget != bool(block.GetInt(SunParam::TARGETED))) {
            block.SetValue(SunParam::TARGETED, 0, hasTarget);
        }
    }
}

} // namespace Tamrix
