#pragma once

#include "tamrixmaxutils/viewport/renderlimits.h"

namespace Tamrix {

/// For HitTest: as long as it lives, what is drawn in the window is tested against the user's click or region.
class PickingGuard {
public:
    PickingGuard(GraphicsWindow& gw, const int type, const int crossing, IPoint2* const point,
                 const DWORD furtherLimits = 0)
        : limits(gw, (gw.getRndLimits() & ~GW_ILLUM) | GW_PICK | furtherLimits) {
        MakeHitRegion(region, type, crossing, TOLERANCE_PIXELS, point);
        gw.setHitRegion(&region);
        gw.clearHitCode();
    }

    HitRegion* getRegion() { return &region; }

private:
    static constexpr int TOLERANCE_PIXELS = 4;

    const RenderLimitsGuard limits;
    HitRegion region;
};

} // namespace Tamrix
