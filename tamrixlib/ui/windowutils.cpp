#include "tamrixlib/ui/windowutils.h"

#include "tamrixlib/color/channelbyte.h"

#include <windows/display.h>
#include <windows/window.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>

namespace Tamrix {

namespace {

wxImage captureScreen(const Bucket& area) {
    wxBitmap bitmap(area.width(), area.height());
    wxScreenDC screen;
    wxMemoryDC(bitmap).Blit(0, 0, area.width(), area.height(), &screen, area.min.x, area.min.y);
    return bitmap.ConvertToImage();
}

} // namespace

WindowDisabler::WindowDisabler(const WindowHandle owner) : owner(owner) {
    const auto callback = [](const HWND window, const LPARAM disabler) -> BOOL {
        reinterpret_cast<WindowDisabler*>(disabler)->disableIfRelated(window);
        return TRUE;
    };
    if (owner) {
        EnumWindows(callback, reinterpret_cast<LPARAM>(this));
    }
}

WindowDisabler::~WindowDisabler() {
    for (const HWND window : disabled) {
        EnableWindow(window, TRUE);
    }
}

void WindowDisabler::disableIfRelated(const HWND window) {
    if ((window == owner || GetWindow(window, GW_OWNER) == owner) && !EnableWindow(window, FALSE)) {
        disabled.push(window);
    }
}

WindowHandle Utils::getOwnerAsNativeHandle(const WindowHandle window) {
    return reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_HWNDPARENT));
}

Bucket Utils::getScreenRegion(const WindowHandle window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {{rect.left, rect.top}, {rect.right, rect.bottom}};
}

BitmapImpl<Rgb> Utils::getScreenRegionColors(const Bucket region) {
    BitmapImpl<Rgb> colors(region.size());
    for (unsigned display = 0; display < wxDisplay::GetCount(); ++display) {
        const wxRect geometry = wxDisplay(display).GetGeometry();
        const Pixel corner(geometry.x, geometry.y);
        const Bucket visible = region.intersect({corner, corner + Pixel(geometry.width, geometry.height)});
        if (visible.isEmpty()) {
            continue;
        }
        const wxImage image = captureScreen(visible);
        const unsigned char* rgb = image.GetData();
        for (int y = visible.min.y; y < visible.max.y; ++y) {
            for (int x = visible.min.x; x < visible.max.x; ++x, rgb += 3) {
                colors[Pixel(x, y) - region.min] =
                    Rgb(byteToChannel(rgb[0]), byteToChannel(rgb[1]), byteToChannel(rgb[2]), 1.f);
            }
        }
    }
    return colors;
}

} // namespace Tamrix
