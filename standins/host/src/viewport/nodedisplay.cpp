#include "standins/host/src/viewport/nodedisplay.h"

#include <host/node.h>

Point3 GetUIColor(const int which) {
    switch (which) {
    case COLOR_SELECTION:
        return {1.f, 1.f, 1.f};
    case COLOR_SUBSELECTION:
        return {1.f, 0.f, 0.f};
    case COLOR_FREEZE:
        return {0.4f, 0.4f, 0.4f};
    case COLOR_DEPENDENT:
        return {1.f, 0.f, 1.f};
    default:
        throw std::out_of_range("No such viewport colour");
    }
}

void MakeHitRegion(HitRegion& region, const int type, const int crossing, const int epsilon, const IPoint2* points) {
    const IPoint2 a = points[0];
    if (type == HITTYPE_BOX) {
        const IPoint2 b = points[1];
        region = {{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, crossing != 0};
    } else {
        region = {{a.x - epsilon, a.y - epsilon, a.x + epsilon, a.y + epsilon}, true};
    }
}

namespace HostStandin {

Color lineColorOf(const INode& node) {
    if (node.Selected()) {
        return GetSelColor();
    }
    return node.IsFrozen() ? Color(GetFreezeColor()) : Color(node.GetWireColor());
}

void drawWireBox(GraphicsWindow& gw, const Box3& box) {
    std::vector<Point3> ends;
    for (int corner = 0; corner < 8; ++corner) {
        for (const int axis : {1, 2, 4}) {
            if (!(corner & axis)) {
                ends.insert(ends.end(), {box[corner], box[corner | axis]});
            }
        }
    }
    gw.segments(ends);
}

PickScope::PickScope(GraphicsWindow& gw, const HitRegion& region) : gw(gw), formerLimits(gw.getRndLimits()) {
    gw.setHitRegion(&region);
    gw.setRndLimits((formerLimits | GW_PICK) & ~GW_ILLUM);
    gw.clearHitCode();
}

BOOL hitsDisplay(BaseObject& object, const TimeValue t, INode& node, const int type, const int crossing,
                 const IPoint2* point, ViewExp& view) {
    HitRegion region;
    MakeHitRegion(region, type, crossing, PICK_TOLERANCE, point);
    const PickScope picking(*view.getGW(), region);
    object.Display(t, &node, &view, 0);
    return view.getGW()->checkHitCode();
}

} // namespace HostStandin
