#pragma once

#include "tamrixlib/image/bucket.h"
#include "tamrixlibwx/api.h"

class wxWindow;

namespace Tamrix::Wx {

enum class MonitorRegionType {
    /// Without the task bars.
    ClientArea,
    Geometry,
};

/// Of the display nearest to the point.
TAMRIXLIBWX_API Bucket getMonitorRegionByPoint(Pixel point, MonitorRegionType type);

/// Of the display nearest to the window's centre.
TAMRIXLIBWX_API Bucket getMonitorRegionByWindow(wxWindow* window, MonitorRegionType type);

/// Puts the window's top left corner as near to the point as keeps the window on the display.
TAMRIXLIBWX_API void smartPositionWindow(wxWindow* window, Pixel point);

} // namespace Tamrix::Wx
