#include "tamrixlibwx/displays.h"

#include "tamrixlibwx/conversions.h"

#include <wx/display.h>
#include <wx/window.h>

#include <algorithm>
#include <limits>

namespace Tamrix::Wx {

namespace {

float squaredDistance(const wxRect& rect, const Pixel point) {
    const auto x = static_cast<float>(std::max({rect.GetLeft() - point.x, point.x - rect.GetRight(), 0}));
    const auto y = static_cast<float>(std::max({rect.GetTop() - point.y, point.y - rect.GetBottom(), 0}));
    return x * x + y * y;
}

int findNearestDisplay(const Pixel point) {
    int nearest = wxNOT_FOUND;
    float least = std::numeric_limits<float>::max();
    for (unsigned display = 0; display < wxDisplay::GetCount(); ++display) {
        if (const float distance = squaredDistance(wxDisplay(display).GetGeometry(), point); distance < least) {
            nearest = static_cast<int>(display);
            least = distance;
        }
    }
    return nearest;
}

} // namespace

Bucket getMonitorRegionByPoint(const Pixel point, const MonitorRegionType type) {
    const wxDisplay display(static_cast<unsigned>(findNearestDisplay(point)));
    const wxRect rect = type == MonitorRegionType::ClientArea ? display.GetClientArea() : display.GetGeometry();
    return {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
}

Bucket getMonitorRegionByWindow(wxWindow* window, const MonitorRegionType type) {
    const wxRect rect = window->GetScreenRect();
    return getMonitorRegionByPoint({rect.x + rect.width / 2, rect.y + rect.height / 2}, type);
}

void smartPositionWindow(wxWindow* window, const Pixel point) {
    const Bucket area = getMonitorRegionByPoint(point, MonitorRegionType::ClientArea);
    const Pixel size(window->GetSize().x, window->GetSize().y);
    window->Move(toWx(max(area.min, min(point, area.max - size))), wxSIZE_ALLOW_MINUS_ONE);
}

} // namespace Tamrix::Wx
