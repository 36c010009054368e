#include "standins/host/src/ui/controls/customcontrol.h"
#include "standins/host/src/ui/windowhelp.h"

#include <host/custtoolbar.h>
#include <host/qtmainwindow.h>
#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/modules.h>
#include <windows/paths.h>
#include <windows/toolkit.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

using namespace WindowsStandin;

namespace HostStandin {

namespace {

constexpr LPCWSTR TOOL_BUTTON_CLASS = u"CustToolbarButton";
constexpr int IMAGE_SIZE = 24;
constexpr int BUTTON_SIZE = 30;
/// Between the buttons and the edges, and the width of a border line.
constexpr int MARGIN = 2;

wxBitmap loadIcon(const MaxBmpFileIcon& icon, const int width, const int height) {
    const std::string path = realPath(icon.GetFilePath().data());
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxImage image;
    if (!std::filesystem::is_regular_file(path) || !image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) {
        return {};
    }
    return wxBitmap(image.Rescale(width, height, wxIMAGE_QUALITY_HIGH));
}

/// One button of a toolbar: its icon, pressed while the mouse holds it.
class ToolButton final : public View {
public:
    explicit ToolButton(const ViewRequest& request)
        : View(request.window), control(*newPaintedWidget(request.parent)) {}

    wxWindow* widget() const override { return &control; }

    void connect() override {
        on(control, wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
        on(control, wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { press(); });
        on(control, wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { press(); });
        on(control, wxEVT_LEFT_UP, [this](wxMouseEvent& event) { letGo(event.GetPosition()); });
        on(control, wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { endPress(); });
        on(control, wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
            askTooltip();
            event.Skip();
        });
        on(control, wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
            const wxPoint screen = control.ClientToScreen(event.GetPosition());
            const HWND toolbar = GetParent(window());
            SendMessageW(toolbar, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(toolbar),
                         MAKELPARAM(WORD(screen.x), WORD(screen.y)));
        });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (message == BM_CLICK) {
            click();
            return 0;
        }
        return View::onMessage(message, wParam, lParam);
    }

    SIZE naturalSize() const override { return {BUTTON_SIZE, BUTTON_SIZE}; }

    void setIcon(std::unique_ptr<MaxBmpFileIcon> shown, const int imageWidth, const int imageHeight) {
        icon = std::move(shown);
        picture = icon ? loadIcon(*icon, imageWidth, imageHeight) : wxBitmap();
        control.Refresh();
    }

    int iconIndex() const { return icon ? icon->GetIconIndex() : -1; }

private:
    void click() const {
        SendMessageW(GetParent(window()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(window()));
    }

    void press() {
        if (!control.HasCapture()) {
            control.CaptureMouse();
            isHeldDown = true;
            control.Refresh();
        }
    }

    void letGo(const wxPoint point) {
        if (!control.HasCapture()) {
            return;
        }
        control.ReleaseMouse();
        endPress();
        if (control.GetClientRect().Contains(point)) {
            click();
        }
    }

    void endPress() {
        isHeldDown = false;
        control.Refresh();
    }

    /// The toolbar's parent names the button; the toolkit shows the text while the mouse rests.
    void askTooltip() {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = window();
        info.hdr.idFrom = UINT_PTR(GetDlgCtrlID(window()));
        info.hdr.code = TTN_GETDISPINFOW;
        const HWND toolbar = GetParent(window());
        if (SendMessageW(GetParent(toolbar), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info))) {
            setTooltip(window(), MSTR(info.szText));
        }
    }

    void paint() const {
        wxPaintDC context(&control);
        const wxRect area = control.GetClientRect();
        context.SetPen(isHeldDown ? frameColor(control) : faceColor(Shade::FACE));
        context.SetBrush(faceColor(isHeldDown ? Shade::PRESSED : Shade::FACE));
        context.DrawRoundedRectangle(area, 2.);
        if (picture.IsOk()) {
            context.DrawBitmap(picture, (area.width - picture.GetWidth()) / 2, (area.height - picture.GetHeight()) / 2,
                               true);
        } else {
            // A missing icon file shows its index, so that every button can still be told apart.
            context.SetPen(frameColor(control));
            context.SetBrush(*wxTRANSPARENT_BRUSH);
            context.DrawRectangle(wxRect(area).Deflate(4));
            context.SetFont(control.GetFont());
            context.SetTextForeground(inkColor(control));
            context.DrawLabel(wxString::Format("%d", iconIndex()), area, wxALIGN_CENTER);
        }
    }

    wxWindow& control;
    std::unique_ptr<MaxBmpFileIcon> icon;
    wxBitmap picture;
    bool isHeldDown = false;
};

class Toolbar;

/// What a docking host learns of a toolbar: the size that shows all of its buttons.
class ToolbarDelegate final : public MaxSDK::QmaxDockingWinHostDelegate {
public:
    explicit ToolbarDelegate(Toolbar& toolbar) : toolbar(toolbar) {}

    QSize preferredSize() const override;
    bool nativeMessage(MSG*, LRESULT*) override { return false; }

private:
    Toolbar& toolbar;
};

class Toolbar final : public CustomControl<ICustToolbar> {
public:
    explicit Toolbar(const ViewRequest& request)
        : CustomControl(request, newPaintedWidget(request.parent)), delegate(*this) {}

    void connect() override {
        on(control, wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            return SendMessageW(GetParent(window()), message, wParam, lParam);
        case WM_CONTEXTMENU:
            // The toolbar speaks for its buttons: the menu is about the button under the point.
            return SendMessageW(GetParent(window()), message, reinterpret_cast<WPARAM>(window()), lParam);
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

    SIZE naturalSize() const override { return {preferredWidth(), preferredHeight()}; }

    void AddTool(const ToolButtonItem& item, const int position) override {
        std::unique_ptr<MaxBmpFileIcon> icon(item.icon);
        const HWND button =
            CreateWindowExW(0, TOOL_BUTTON_CLASS, item.label.data(), WS_CHILD | WS_VISIBLE, 0, 0, item.buttonWidth,
                            item.buttonHeight, window(), reinterpret_cast<HMENU>(INT_PTR(item.id)), nullptr, nullptr);
        const std::shared_ptr<ToolButton> view = controlOf<ToolButton>(button);
        if (!view) {
            DestroyWindow(button);
            return;
        }
        view->setIcon(std::move(icon), item.imageWidth, item.imageHeight);
        const Tool tool{item.id, button, item.buttonWidth, item.buttonHeight};
        if (position < 0 || position >= int(tools.size())) {
            tools.push_back(tool);
        } else {
            tools.insert(tools.begin() + position, tool);
        }
        layOut();
    }

    void DeleteItemByID(const int id) override {
        const auto found = std::ranges::find(tools, id, &Tool::id);
        if (found != tools.end()) {
            DestroyWindow(found->button);
            tools.erase(found);
            layOut();
        }
    }

    int GetNumItems() override { return int(tools.size()); }
    int GetItemID(const int index) override {
        return index >= 0 && index < int(tools.size()) ? tools[std::size_t(index)].id : -1;
    }
    int GetItemIconIndex(const int id) override {
        const auto found = std::ranges::find(tools, id, &Tool::id);
        const std::shared_ptr<ToolButton> view = found == tools.end() ? nullptr : controlOf<ToolButton>(found->button);
        return view ? view->iconIndex() : -1;
    }
    void SetTopBorder(const BOOL on) override { setBorder(hasTopBorder, on); }
    void SetBottomBorder(const BOOL on) override { setBorder(hasBottomBorder, on); }
    MaxSDK::QmaxDockingWinHostDelegate* GetDockingDelegate() override { return &delegate; }

    int preferredWidth() const {
        int width = MARGIN;
        for (const Tool& tool : tools) {
            width += tool.width + MARGIN;
        }
        return width;
    }

    int preferredHeight() const {
        int height = BUTTON_SIZE;
        for (const Tool& tool : tools) {
            height = std::max(height, tool.height);
        }
        return height + (hasTopBorder ? MARGIN : 0) + (hasBottomBorder ? MARGIN : 0) + 2 * MARGIN;
    }

private:
    struct Tool {
        int id;
        HWND button;
        int width;
        int height;
    };

    void setBorder(bool& border, const BOOL on) {
        border = on != FALSE;
        layOut();
    }

    void layOut() {
        int x = MARGIN;
        const int y = MARGIN + (hasTopBorder ? MARGIN : 0);
        for (const Tool& tool : tools) {
            SetWindowPos(tool.button, nullptr, x, y, tool.width, tool.height, SWP_NOZORDER | SWP_NOACTIVATE);
            x += tool.width + MARGIN;
        }
        redraw();
    }

    void paint() const {
        wxPaintDC context(&control);
        const wxRect area = control.GetClientRect();
        context.SetPen(*wxTRANSPARENT_PEN);
        context.SetBrush(faceColor(Shade::FACE));
        context.DrawRectangle(area);
        context.SetPen(frameColor(control));
        if (hasTopBorder) {
            context.DrawLine(0, 0, area.width, 0);
        }
        if (hasBottomBorder) {
            context.DrawLine(0, area.height - 1, area.width, area.height - 1);
        }
    }

    std::vector<Tool> tools;
    bool hasTopBorder = true;
    bool hasBottomBorder = true;
    ToolbarDelegate delegate;
};

QSize ToolbarDelegate::preferredSize() const {
    return {toolbar.preferredWidth(), toolbar.preferredHeight()};
}

} // namespace

void registerToolbarClasses() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        registerControlClass(CUSTTOOLBARWINDOWCLASS,
                             [](const ViewRequest& request) { return std::make_shared<Toolbar>(request); });
        registerControlClass(TOOL_BUTTON_CLASS,
                             [](const ViewRequest& request) { return std::make_shared<ToolButton>(request); });
    });
}

} // namespace HostStandin

MSTR MaxBmpFileIcon::GetFilePath() const {
    char16_t program[MAX_PATH] = {};
    const std::u16string_view path(program, GetModuleFileNameW(nullptr, program, MAX_PATH));
    const std::u16string folder(path.substr(0, path.rfind(u'\\') + 1));
    const std::u16string name = std::u16string(type.data()) + u"_" + MSTR::FromUTF8(std::to_string(index)).data();
    return MSTR((folder + u"icons\\" + name + u".png").c_str());
}

ICustToolbar* GetICustToolbar(const HWND window) {
    return HostStandin::acquireControl<HostStandin::Toolbar>(window);
}

void ReleaseICustToolbar(ICustToolbar* toolbar) {
    if (toolbar) {
        toolbar->Release();
    }
}

int CUIFrameMgr::GetImageSize() const {
    return HostStandin::IMAGE_SIZE;
}

int CUIFrameMgr::GetButtonWidth(int) const {
    return HostStandin::BUTTON_SIZE;
}

int CUIFrameMgr::GetButtonHeight(int) const {
    return HostStandin::BUTTON_SIZE;
}

CUIFrameMgr* GetCUIFrameMgr() {
    static CUIFrameMgr manager;
    return &manager;
}
