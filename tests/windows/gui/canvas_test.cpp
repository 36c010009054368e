#include "tests/support/gui/screen.h"
#include "tests/windows/gui/fixture.h"

#include <windows/gdi.h>
#include <windows/input.h>
#include <windows/toolkit.h>

#include <wx/frame.h>
#include <wx/panel.h>

namespace Testing {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

struct Message {
    UINT id;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    bool operator==(const Message&) const = default;
};

std::vector<Message> received;
COLORREF paintColor = 0;

LRESULT viewportProcedure(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    received.push_back({message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HBRUSH brush = CreateSolidBrush(paintColor);
        FillRect(BeginPaint(window, &paint), &paint.rcPaint, brush);
        EndPaint(window, &paint);
        DeleteObject(brush);
    } else if (message == WM_MOUSEMOVE) {
        TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, window, 0};
        TrackMouseEvent(&request);
    } else if (message == WM_LBUTTONDOWN) {
        SetFocus(window);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND newViewport(const HWND parent) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = viewportProcedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_CROSS);
    windowClass.lpszClassName = u"Viewport";
    RegisterClassW(&windowClass);
    received.clear();
    return CreateWindowExW(0, u"Viewport", nullptr, WS_CHILD | WS_VISIBLE, 10, 20, 100, 80, parent, nullptr, nullptr,
                           nullptr);
}

TEST(Canvas, ShowsWhatItsProcedurePaints) {
    const TestFrame frame;
    const HWND viewport = newViewport(frame.handle());
    for (const int width : {100, 200}) {
        paintColor = RGB(width, 50, 250);
        MoveWindow(viewport, 10, 20, width, 80, TRUE);
        const POINT corner = pointIn(viewport, width - 1, 79);
        EXPECT_TRUE(pumpUntil([&] { return screenColorAt(corner) == paintColor; }));
        EXPECT_NE(screenColorAt({corner.x + 1, corner.y}), paintColor);
        EXPECT_THAT(received, Contains(Message{WM_SIZE, 0, MAKELPARAM(width, 80)}));
    }
}

TEST(Canvas, ReceivesMouseAndKeys) {
    const TestFrame frame;
    const HWND viewport = newViewport(frame.handle());
    click(pointIn(viewport, 30, 40));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
    pressKey("c");
    const POINT menuPoint = pointIn(viewport, 50, 60);
    click(menuPoint, MouseButton::RIGHT);
    moveMouse(pointIn(frame.handle(), 300, 300));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_THAT(received,
                IsSupersetOf<Message>({
                    {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40)},
                    {WM_LBUTTONUP, 0, MAKELPARAM(30, 40)},
                    {WM_SETFOCUS},
                    {WM_KEYDOWN, 'C'},
                    {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(viewport), MAKELPARAM(menuPoint.x, menuPoint.y)},
                    {WM_MOUSELEAVE},
                }));
}

TEST(Handles, CoverTheToolkitsWindowsAndEndWithThem) {
    const TestFrame owner;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Picker");
    const HWND panel = GetHwndOf(new wxPanel(frame));
    const HWND viewport = newViewport(panel);
    const HWND picker = GetHwndOf(frame);
    EXPECT_EQ(FindWindowW(nullptr, u"Picker"), picker);
    EXPECT_EQ(GetAncestor(viewport, GA_ROOT), picker);
    EXPECT_EQ(wxFindWinFromHandle(picker), frame);
    SetWindowLongPtrW(picker, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.handle()));
    EXPECT_EQ(GetWindow(picker, GW_OWNER), owner.handle());

    settle();
    EXPECT_FALSE(IsWindowVisible(viewport));
    frame->Show();
    EXPECT_TRUE(pumpUntil([] { return std::ranges::count(received, Message{WM_PAINT}) > 0; }));

    delete frame;
    EXPECT_THAT(received, Contains(Message{WM_DESTROY}));
    EXPECT_FALSE(IsWindow(picker) || IsWindow(panel) || IsWindow(viewport));
}

TEST(Handles, ATopLevelWindowReturnsToThePlaceThatItReported) {
    const TestFrame frame(300, 200);
    SetWindowPos(frame.handle(), HWND_TOP, 250, 150, 0, 0, SWP_NOSIZE);
    settle();
    RECT place = {};
    GetWindowRect(frame.handle(), &place);
    EXPECT_EQ(place, (RECT{250, 150, 550, 350}));
}

} // namespace
} // namespace Testing
