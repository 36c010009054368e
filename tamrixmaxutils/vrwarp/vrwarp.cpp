#include "tamrixmaxutils/vrwarp/vrwarp.h"

#include "tamrixmaxutils/viewport/drawing.h"

#include <host/node.h>

namespace Tamrix {

using Param = VrWarpParam;

float VrWarpObject::getIconSize(const TimeValue t) const {
    return pblock->GetFloat(Param::SIZE, t) * pblock->GetFloat(Param::VIEWPORT_SIZE, t);
}

void VrWarpObject::GetLocalBoundBox(const TimeValue t, INode*, ViewExp*, Box3& box) {
    const float s = getIconSize(t);
    box = Box3(Point3(-s, -s, -s), Point3(s, s, s));
}

void VrWarpObject::GetWorldBoundBox(const TimeValue t, INode* const node, ViewExp* const view, Box3& box) {
    GetLocalBoundBox(t, node, view, box);
    box = box * node->GetObjectTM(t);
}

void VrWarpObject::GetDeformBBox(const TimeValue t, Box3& box, Matrix3* const tm, BOOL) {
    GetLocalBoundBox(t, nullptr, nullptr, box);
    if (tm) {
        box = box * *tm;
    }
}

void VrWarpObject::Snap(const TimeValue t, INode* const node, SnapInfo* const snap, IPoint2* const mouse,
                        ViewExp* const view) {
    Utils::snapToPivot(t, node, snap, mouse, view);
}

void VrWarpObject::ShallowCopy(::Object*, ChannelMask) {
    TAMRIX_STOP();
}

} // namespace Tamrix
