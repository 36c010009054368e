#include "tests/support/widgets/widgettest.h"

#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/tamrixlibwx.h"
#include "tests/support/gui/screen.h"

#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/toolkit.h>

#include <wx/sizer.h>

#include <cstdlib>
#include <stdexcept>

using namespace Tamrix;

namespace Testing {

WidgetTest::WidgetTest() {
    LibWx::startup(LibWx::STANDALONE);
    frame = new wxFrame(nullptr, wxID_ANY, "Widgets", wxPoint(100, 100), wxSize(500, 400));
    panel = new wxPanel(frame);
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    Wx::applySkinRecursive(panel, GuiSkin());
    frame->Show();
    settle();
    moveMouse(pointIn(panel, 450, 300));
}

WidgetTest::~WidgetTest() {
    delete frame;
    settle();
    LibWx::shutdown();
}

void WidgetTest::place(wxWindow* window) {
    panel->GetSizer()->Add(window, 0, wxLEFT | wxTOP, 10);
    panel->Layout();
    settle();
}

POINT centerOf(const wxWindow* window) {
    return pointIn(window, window->GetClientSize().x / 2, window->GetClientSize().y / 2);
}

POINT pointIn(const wxWindow* window, const int x, const int y) {
    const wxPoint point = window->ClientToScreen(wxPoint(x, y));
    return {point.x, point.y};
}

testing::AssertionResult shows(const wxWindow* window, const int x, const int y, const RgbBytes color) {
    COLORREF seen = 0;
    const auto isThere = [&] {
        seen = screenColorAt(pointIn(window, x, y));
        return seen == RGB(color.red, color.green, color.blue);
    };
    if (pumpUntil(isThere)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "it shows " << +GetRValue(seen) << ", " << +GetGValue(seen) << ", "
                                       << +GetBValue(seen);
}

void offerScreenshot(const wxWindow* window, const std::string& name) {
    if (const char* folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(GetHwndOf(window), folder + ('/' + name) + ".png");
    }
}

wxWindow* findLabelled(const wxWindow* root, const wxString& label) {
    for (wxWindow* window : findAll<wxWindow>(root)) {
        if (window->GetLabel() == label) {
            return window;
        }
    }
    throw std::runtime_error("No window has the label " + label.utf8_string());
}

When whenDialogOpens(const std::u16string& title, const std::function<void(wxWindow*)>& action) {
    const auto find = [title] {
        return dynamic_cast<wxTopLevelWindow*>(wxFindWinFromHandle(FindWindowW(nullptr, title.c_str())));
    };
    // The toolkit calls a dialog shown well before the window manager has placed and focused it.
    const auto isReady = [find] { return find() && find()->IsActive(); };
    return {isReady, [find, action] {
                settle();
                action(find());
            }};
}

} // namespace Testing
