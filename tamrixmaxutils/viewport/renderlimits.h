#pragma once

#include <host/graphicswindow.h>

namespace Tamrix {

/// Gives a graphics window other render limits for as long as it lives.
class RenderLimitsGuard {
public:
    RenderLimitsGuard(GraphicsWindow& gw, const DWORD limits) : gw(gw), former(gw.getRndLimits()) {
        gw.setRndLimits(limits);
    }
    RenderLimitsGuard(const RenderLimitsGuard&) = delete;
    ~RenderLimitsGuard() { gw.setRndLimits(former); }

private:
    GraphicsWindow& gw;
    const DWORD former;
};

} // namespace Tamrix
