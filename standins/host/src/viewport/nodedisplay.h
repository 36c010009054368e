#pragma once

// What the host's own objects draw and hit-test with.

#include <host/graphicswindow.h>
#include <host/viewport.h>

class BaseObject;

namespace HostStandin {

/// How near a click must come, in pixels.
inline constexpr int PICK_TOLERANCE = 4;

/// The colour of the node's state, or else its wire colour.
Color lineColorOf(const INode& node);

void drawWireBox(GraphicsWindow& gw, const Box3& box);

/// Keeps a graphics window in pick mode, starting without a hit.
class PickScope {
public:
    PickScope(GraphicsWindow& gw, const HitRegion& region);
    PickScope(const PickScope&) = delete;
    ~PickScope() { gw.setRndLimits(formerLimits); }

private:
    GraphicsWindow& gw;
    const DWORD formerLimits;
};

/// A `HitTest` that hits whatever the object's `Display` draws.
BOOL hitsDisplay(BaseObject& object, TimeValue t, INode& node, int type, int crossing, const IPoint2* point,
                 ViewExp& view);

} // namespace HostStandin
