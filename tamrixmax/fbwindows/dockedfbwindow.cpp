#include "tamrixmax/fbwindows/dockedfbwindow.h"

#include "tamrixlib/platform/gdiutils.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixlib/utility/clipboard.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixlib/utility/timer.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/fbwindows/hostbitmaps.h"
#include "tamrixmax/fbwindows/maxfbcallbacks.h"
#include "tamrixmax/interactive/interactiverender.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxshared/framebuffercopy.h"
#include "tamrixmaxshared/views.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <engine/settings.h>
#include <host/colormanager.h>
#include <host/interface.h>
#include <host/mainwindow.h>
#include <host/notify.h>
#include <host/paramblock.h>
#include <host/viewwindow.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/input.h>
#include <windows/messageids.h>
#include <windows/window.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {
namespace {

constexpr const char16_t* CLASS_NAME = u"TamrixDockedFbWindowClass";
constexpr const char16_t* VIEW_NAME = u"Tamrix Interactive";
constexpr Class_ID VIEW_CLASS_ID(0x389BDC93, 0x398E27AC);

constexpr unsigned PICTURE_RESOURCE = 2394;
constexpr int FONT_POINTS = 16;
constexpr int POINTS_PER_INCH = 72;
constexpr int FONT_WEIGHT = 600;

/// A click held this long opens the options instead of starting a render.
constexpr std::int64_t LONG_CLICK_MS = 5000;

constexpr int HEADER_HEIGHT = 20;
constexpr int OPTIONS_WIDTH = 64;
constexpr int OPTIONS_HEIGHT = 32;
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF FPS_COLOR = RGB(255, 0, 0);

/// Where the prompt's line starts, as a share of the height, and the logo's centre and half size, as shares of the
/// window.
constexpr double PROMPT_TOP = 0.4;
constexpr int LOGO_HALF_SIZE_DIVISOR = 4;
constexpr int LOGO_CENTRE_HEIGHT_DIVISOR = 3;

/// The back buffer's pixels: blue, green, red and an unused byte.
constexpr int BYTES_PER_PIXEL = 4;
constexpr WORD BITS_PER_PIXEL = 32;
constexpr float BYTE_MAX = 255.f;

/// The host's interface colours that the window is drawn in.
constexpr ColorId BACKGROUND_COLOR = 0;
constexpr ColorId TEXT_COLOR = 1;
constexpr ColorId OPTIONS_BOX_COLOR = 113;
constexpr ColorId OPTIONS_TEXT_COLOR = 114;

constexpr int KEY_COPY = 'C';
constexpr int KEY_VIEW_MENU = 'V';

constexpr int REPAINT_NOTIFICATIONS[] = {NOTIFY_POST_RENDER, NOTIFY_PRE_RENDERFRAME, NOTIFY_COLOR_CHANGE};

constexpr Flags<Utils::VfbCopy> AS_SEEN = {Utils::VfbCopy::TONE_MAPPING, Utils::VfbCopy::RENDER_STAMP,
                                           Utils::VfbCopy::FULL_COPY};

const String PROMPT_NOT_ACTIVE = u"Select Tamrix as active renderer to enable IR.";
const String PROMPT_WAITING = u"[waiting for render/resize]";
const String PROMPT_CLICK = u"Click to start interactive session.";

/// A display value as the byte that the window shows, rounded.
int toDisplayByte(const float value) {
    return int(std::lround(std::clamp(value, 0.f, 1.f) * BYTE_MAX));
}

/// The view window and all that it draws with. There is one, for the life of the plug-in.
class DockedWin32Window final : public ViewWindow {
public:
    ~DockedWin32Window() override { releaseResources(); }

    const MCHAR* GetName() override { return VIEW_NAME; }

    HWND CreateViewWindow(const HWND parent, const int x, const int y, const int width, const int height) override {
        window = CreateWindowExW(WS_EX_LEFT, CLASS_NAME, u"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                 nullptr, MaxEnvironment::getModule(), nullptr);
        shown = nullptr;
        return window;
    }

    void DestroyViewWindow(const HWND destroyed) override {
        if (shown) {
            TamrixMax::stopActiveRender();
        }
        DestroyWindow(destroyed);
        window = nullptr;
        shown = nullptr;
    }

    BOOL CanCreate() override { return window == nullptr; }
    int NumberCanCreate() override { return CanCreate() ? 1 : 0; }
    int GetViewWindowType() override { return 0; }
    Class_ID GetClassID() override { return VIEW_CLASS_ID; }

    /// The colours are read at once; the logo and the font are made when the view is first drawn, since most sessions
    /// never place it.
    void createResources() {
        if (IColorManager* const colors = GetColorManager()) {
            background = colors->GetColor(BACKGROUND_COLOR);
            text = colors->GetColor(TEXT_COLOR);
            optionsBox = colors->GetColor(OPTIONS_BOX_COLOR);
            optionsText = colors->GetColor(OPTIONS_TEXT_COLOR);
        } else {
            background = optionsBox = GetSysColor(COLOR_WINDOW);
            text = optionsText = GetSysColor(COLOR_WINDOWTEXT);
        }
    }

    void releaseResources() {
        font.reset();
        picture.reset();
        drawingToolsMade = false;
        releaseBackBuffer();
        pixels = {};
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
    ICore* shown = nullptr;

private:
    void releaseBackBuffer() {
        if (backContext) {
            DeleteDC(std::exchange(backContext, nullptr));
        }
        if (backBitmap) {
            DeleteObject(std::exchange(backBitmap, nullptr));
        }
        backSize = {};
    }

    void onMouseMove() {
        if (mouseInside) {
            return;
        }
        TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
        TrackMouseEvent(&request);
        mouseInside = true;
        InvalidateRect(window, nullptr, TRUE);
    }

    void onLeftButtonUp(const POINT point) {
        if (MaxEnvironment::get().isRenderRunning() || clickTimer.getElapsed() >= LONG_CLICK_MS) {
            onOptionsClick(point);
        } else {
            TamrixMax::restartInteractive(VfbType::DOCKED);
        }
    }

    void onRightButtonUp(const POINT point) {
        if (isOnOptions(point)) {
            onOptionsClick(point);
            return;
        }
        menuOpen = true;
        GetCOREInterface()->PutUpViewMenu(window, point);
        menuOpen = false;
    }

    bool isOnOptions(const POINT point) const {
        RECT client{};
        GetClientRect(window, &client);
        return shown && point.x > client.right - OPTIONS_WIDTH && point.x < client.right && point.y >= 1 &&
               point.y <= OPTIONS_HEIGHT - 1;
    }

    void onOptionsClick(const POINT point) {
        if (!isOnOptions(point)) {
            return;
        }
        const Utils::PopupMenuItem items[] = {
            {u"Copy to clipboard", [this] { copyToClipboard(); }},
            {u"Copy to max", [this] { copyToMax(); }},
            {u"Stop", [] { TamrixMax::stopActiveRender(); }},
            {u"Restart", [] { reparse(); }},
        };
        menuOpen = true;
        Utils::doPopupMenu(items, window);
        menuOpen = false;
    }

    static void reparse() {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (renderer && renderer->getInteractiveRender()) {
            renderer->GetParamBlock(0)->NotifyDependents(NEVER, 0, RefMsg::ReparseScene, NOTIFY_ALL, TRUE);
        }
    }

    void copyToMax() const {
        // Without a render there is nothing to copy.
        if (!shown) {
            return;
        }
        showCopyInHost(shown->getFrameBuffer(), BEAUTY_CHANNEL, AS_SEEN, nullptr);
    }

    void copyToClipboard() const {
        if (!shown) {
            return;
        }
        BitmapImpl<Rgb> image =
            shown->getFrameBuffer().getImage(BEAUTY_CHANNEL, {ImageFlag::DISPLAY, ImageFlag::RENDER_STAMP});
        if (image.width() > 0 && image.height() > 0) {
            keepFirstPixelApart(image(0, 0));
        }
        if (!setClipboardData(image)) {
            Wx::showMessageDialog(GetCOREInterface()->GetMAXHWnd(), u"Tamrix warning",
                                  u"Cannot copy to clipboard!\nReport this please.", Wx::MessageDialogIcon::Warning,
                                  Wx::MessageDialogButton::OK);
        }
    }

    /// The first pixel's red and green never share a byte.
    static void keepFirstPixelApart(Rgb& first) {
        const int red = toDisplayByte(first.r);
        if (red == toDisplayByte(first.g)) {
            first.r += red != 0 ? -1.f / BYTE_MAX : 1.f / BYTE_MAX;
        }
    }

    /// The logo is decoded on the current background, which is its paper.
    void makeDrawingTools() {
        if (drawingToolsMade) {
            return;
        }
        drawingToolsMade = true;
        const COLORREF paper = background;
        picture = GdiUtils::loadBitmapFromResource(PICTURE_RESOURCE, MaxEnvironment::getModule(),
                                                   {GetRValue(paper), GetGValue(paper), GetBValue(paper)});
        const HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        font =
            GdiUtils::createFont(-int(std::lround(double(FONT_POINTS) * dpi / POINTS_PER_INCH)), FONT_WEIGHT, u"Arial");
    }

    void paint() {
        makeDrawingTools();
        PAINTSTRUCT paint;
        const HDC target = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        const Pixel size(client.right, client.bottom);
        if (backSize != size) {
            releaseBackBuffer();
            backBitmap = CreateCompatibleBitmap(target, size.x, size.y);
            backContext = CreateCompatibleDC(target);
            SelectObject(backContext, backBitmap);
            backSize = size;
        }
        const Pixel image = shown ? shown->getFrameBuffer().getSize() : Pixel();
        const bool fits = shown && image.x > 0 && image.y > 0 && image.x <= size.x && image.y <= size.y &&
                          (image.x == size.x || image.y == size.y);
        if (fits) {
            paintImage(target, size, image);
        } else {
            paintPrompt(target, size);
        }
        EndPaint(window, &paint);
    }

    void fill(const HDC context, const RECT& area, const COLORREF color) const {
        const HBRUSH brush = CreateSolidBrush(color);
        FillRect(context, &area, brush);
        DeleteObject(brush);
    }

    void paintPrompt(const HDC target, const Pixel size) const {
        fill(target, {0, 0, size.x, size.y}, background);
        const HGDIOBJ oldFont = SelectObject(target, font.get());
        SetTextColor(target, text);
        SetBkMode(target, TRANSPARENT);
        const String& prompt = !TamrixMax::getActive()                            ? PROMPT_NOT_ACTIVE
                               : shown || MaxEnvironment::get().isRenderRunning() ? PROMPT_WAITING
                                                                                  : PROMPT_CLICK;
        RECT area{0, int(PROMPT_TOP * size.y), size.x, size.y};
        DrawTextW(target, prompt.cStr(), -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        SelectObject(target, oldFont);
        if (const int half = std::min(size.x, size.y) / LOGO_HALF_SIZE_DIVISOR; picture && half > 0) {
            const int x = size.x / 2;
            const int y = size.y / LOGO_CENTRE_HEIGHT_DIVISOR;
            GdiUtils::drawBitmap(target, picture.get(), {x - half, y - half, x + half, y + half});
        }
    }

    void paintImage(const HDC target, const Pixel size, const Pixel image) {
        const BitmapImpl<Rgb, 0> beauty = shown->getFrameBuffer().getImage(BEAUTY_CHANNEL, ImageFlag::DISPLAY);
        pixels.resize(std::int64_t(image.x) * image.y * BYTES_PER_PIXEL);
        for (int y = 0; y < image.y; ++y) {
            for (int x = 0; x < image.x; ++x) {
                const Rgb& color = beauty(x, y);
                BYTE* const pixel = &pixels[(std::int64_t(y) * image.x + x) * BYTES_PER_PIXEL];
                pixel[0] = BYTE(toDisplayByte(color.b));
                pixel[1] = BYTE(toDisplayByte(color.g));
                pixel[2] = BYTE(toDisplayByte(color.r));
            }
        }
        fill(backContext, {0, 0, size.x, size.y}, background);
        SetStretchBltMode(backContext, COLORONCOLOR);
        // The frame buffer's first row is the bottom one, as in a bitmap of positive height.
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.x, image.y, 1, BITS_PER_PIXEL, BI_RGB, 0, 0, 0, 0, 0};
        const int x0 = (size.x - image.x) / 2;
        const int y0 = (size.y - image.y) / 2;
        StretchDIBits(backContext, x0, y0, size.x - 2 * x0, size.y - 2 * y0, 0, 0, image.x, image.y, pixels.data(),
                      &info, DIB_RGB_COLORS, SRCCOPY);
        if (mouseInside || menuOpen) {
            paintHeader(size);
        }
        if (shown->getSettings().getBool(Prop::INTERACTIVE_SHOW_FPS)) {
            paintFramesPerSecond();
        }
        BitBlt(target, 0, 0, size.x, size.y, backContext, 0, 0, SRCCOPY);
    }

    void paintHeader(const Pixel size) const {
        const HGDIOBJ oldFont = SelectObject(backContext, font.get());
        SetTextColor(backContext, BLACK);
        SetBkMode(backContext, TRANSPARENT);
        String title = u"Tamrix Interactive rendering";
        if (const String status = shown->getSettings().getString(Prop::VFB_STATUS); !status.isEmpty()) {
            title += u" - " + status;
        }
        RECT header{0, 0, size.x, HEADER_HEIGHT};
        DrawTextW(backContext, title.cStr(), -1, &header, DT_SINGLELINE | DT_CENTER | DT_VCENTER);

        const HPEN pen = CreatePen(PS_SOLID, 1, BLACK);
        const HBRUSH brush = CreateSolidBrush(optionsBox);
        const HGDIOBJ oldPen = SelectObject(backContext, pen);
        const HGDIOBJ oldBrush = SelectObject(backContext, brush);
        Rectangle(backContext, size.x - OPTIONS_WIDTH, 0, size.x, OPTIONS_HEIGHT);
        SelectObject(backContext, oldPen);
        SelectObject(backContext, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        SetTextColor(backContext, optionsText);
        RECT options{size.x - OPTIONS_WIDTH, 0, size.x, OPTIONS_HEIGHT};
        DrawTextW(backContext, u"Options", -1, &options, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        SelectObject(backContext, oldFont);
    }

    void paintFramesPerSecond() const {
        const TamrixMax* const renderer = TamrixMax::getActive();
        const InteractiveRender* const render = renderer ? renderer->getInteractiveRender() : nullptr;
        const String counter = u"FPS: " + toStr(render ? render->getFramesPerSecond() : 0);
        const HGDIOBJ oldFont = SelectObject(backContext, font.get());
        SetBkMode(backContext, OPAQUE);
        SetBkColor(backContext, background);
        SetTextColor(backContext, FPS_COLOR);
        RECT corner{0, 0, backSize.x, backSize.y};
        DrawTextW(backContext, counter.cStr(), -1, &corner, DT_SINGLELINE | DT_LEFT | DT_TOP);
        SelectObject(backContext, oldFont);
    }

    void onSize() const {
        if (!shown) {
            return;
        }
        RECT client{};
        GetClientRect(window, &client);
        TamrixMax::refreshVfbInMainThread(Utils::fitToRenderAspect(Pixel(client.right, client.bottom)));
    }

    bool mouseInside = false;
    bool menuOpen = false;
    Stack<BYTE> pixels;
    HDC backContext = nullptr;
    HBITMAP backBitmap = nullptr;
    Pixel backSize;
    GdiUtils::Owned<HBITMAP> picture;
    GdiUtils::Owned<HFONT> font;
    /// Whether the logo and the font have been made for the current colours; a missing logo is not asked for again.
    bool drawingToolsMade = false;
    COLORREF background = 0;
    COLORREF text = 0;
    COLORREF optionsBox = 0;
    COLORREF optionsText = 0;
    /// Since the left button went down.
    Timer clickTimer;
};

DockedWin32Window view;

LRESULT CALLBACK DockedWin32Window::procedure(const HWND window, const UINT message, const WPARAM wParam,
                                              const LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_SIZE:
        view.onSize();
        return 0;
    case WM_SETFOCUS:
        debugPrint(u"WM_SETFOCUS");
        DisableAccelerators();
        return 0;
    case WM_KILLFOCUS:
        debugPrint(u"WM_KILLFOCUS");
        EnableAccelerators();
        return 0;
    case WM_PAINT:
        view.paint();
        return 0;
    case WM_DESTROY:
        return 0;
    case WM_KEYDOWN:
        if (wParam == KEY_COPY) {
            view.copyToMax();
        } else if (wParam == KEY_VIEW_MENU) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(window, &cursor);
            GetCOREInterface()->PutUpViewMenu(window, cursor);
        }
        return 0;
    case WM_MOUSEMOVE:
        view.onMouseMove();
        return 0;
    case WM_MOUSELEAVE:
        view.mouseInside = false;
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        view.clickTimer.reset();
        return 0;
    case WM_LBUTTONUP:
        view.onLeftButtonUp(point);
        return 0;
    case WM_RBUTTONUP:
        view.onRightButtonUp(point);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void repaint(void*, NotifyInfo* const info) {
    // The logo's paper is the background, so both follow the user's new colours.
    if (info && info->intcode == NOTIFY_COLOR_CHANGE) {
        view.releaseResources();
        view.createResources();
    }
    if (view.window) {
        InvalidateRect(view.window, nullptr, TRUE);
    }
}

} // namespace

void DockedFbWindow::initialize() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DockedWin32Window::procedure;
    windowClass.hInstance = MaxEnvironment::getModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = CLASS_NAME;
    RegisterClassW(&windowClass);
    GetCOREInterface()->RegisterViewWindow(&view);
    for (const int code : REPAINT_NOTIFICATIONS) {
        RegisterNotification(repaint, nullptr, code);
    }
    view.createResources();
}

void DockedFbWindow::shutdown() {
    for (const int code : REPAINT_NOTIFICATIONS) {
        UnRegisterNotification(repaint, nullptr, code);
    }
    GetCOREInterface()->UnRegisterViewWindow(&view);
    view.releaseResources();
    UnregisterClassW(CLASS_NAME, MaxEnvironment::getModule());
}

bool DockedFbWindow::hasView() {
    return view.window != nullptr;
}

Pixel DockedFbWindow::getViewSize() {
    RECT client{};
    if (!view.window || !GetClientRect(view.window, &client)) {
        return {};
    }
    return {client.right, client.bottom};
}

DockedFbWindow::DockedFbWindow(ICore& core) : core(core) {
    core.getFrameBuffer().setCallbacks(makeShared<MaxFbCallbacks>(*this));
}

DockedFbWindow::~DockedFbWindow() {
    core.getFrameBuffer().setCallbacks(nullptr);
    if (view.shown == &core) {
        view.shown = nullptr;
    }
}

void DockedFbWindow::renderStarted(::Bitmap*) {
    view.shown = &core;
    refresh(false);
}

void DockedFbWindow::renderFinished() {
    view.shown = nullptr;
    refresh(false);
}

void DockedFbWindow::refresh(const bool immediate) {
    if (!view.window) {
        return;
    }
    InvalidateRect(view.window, nullptr, TRUE);
    if (immediate) {
        UpdateWindow(view.window);
    }
}

} // namespace Tamrix
