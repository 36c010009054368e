#include "tests/support/gui/screen.h"

#include "tests/support/gui/user.h"
#include "tests/support/gui/xserver.h"

#include <windows/display.h>

#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace Testing {

COLORREF screenColorAt(const POINT point) {
    return XServer::readPixels({point.x, point.y, point.x + 1, point.y + 1}).front();
}

void saveScreenshot(const HWND window, const std::string& file) {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds STILLNESS(300);

    const POINT corner = pointIn(window, 0, 0);
    RECT client = {};
    ASSERT_TRUE(GetClientRect(window, &client));
    std::vector<COLORREF> pixels;
    Clock::time_point lastChange;
    EXPECT_TRUE(pumpUntil([&] {
        const auto now = XServer::readPixels({corner.x, corner.y, corner.x + client.right, corner.y + client.bottom});
        if (std::exchange(pixels, now) != now) {
            lastChange = Clock::now();
        }
        return Clock::now() - lastChange > STILLNESS;
    }));

    wxImage image(client.right, client.bottom);
    for (int i = 0; i < std::ssize(pixels); ++i) {
        image.SetRGB(i % client.right, i / client.right, GetRValue(pixels[i]), GetGValue(pixels[i]),
                     GetBValue(pixels[i]));
    }
    wxFileOutputStream stream(wxString::FromUTF8(file));
    EXPECT_TRUE(wxPNGHandler().SaveFile(&image, stream)) << file;
}

void offerScreenshot(const HWND window, const std::string& name) {
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(window, folder + ('/' + name) + ".png");
    }
}

} // namespace Testing
