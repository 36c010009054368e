#include "standins/host/src/ui/controls/customcontrol.h"

#include <host/rollup.h>
#include <windows/resources.h>
#include <windows/toolkit.h>

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

using namespace WindowsStandin;

namespace HostStandin {

namespace {

constexpr int BAR_HEIGHT = 21;
constexpr int PANEL_GAP = 2;
constexpr int SCROLL_STEP = 16;

struct Panel {
    HWND page = nullptr;
    wxWindow* bar = nullptr;
    MSTR title;
    SIZE pageSize = {};
    int resourceId = 0;
    int category = 0;
    DWORD flags = 0;
    bool isOpen = true;
    bool isHidden = false;

    int barHeight() const { return isHidden || flags & ROLLUP_NOBORDER ? 0 : BAR_HEIGHT; }
    int pageHeight() const { return isOpen && !isHidden ? pageSize.cy : 0; }
    int height() const { return isHidden ? 0 : barHeight() + pageHeight() + PANEL_GAP; }
};

void paintBar(const Panel& panel) {
    wxPaintDC context(panel.bar);
    const wxRect area = panel.bar->GetClientRect();
    context.SetPen(*wxTRANSPARENT_PEN);
    context.SetBrush(faceColor(Shade::ROLLOUT_BAR));
    context.DrawRectangle(area);

    const wxPoint down[] = {{-4, -2}, {4, -2}, {0, 3}};
    const wxPoint right[] = {{-2, -4}, {-2, 4}, {3, 0}};
    context.SetBrush(inkColor(*panel.bar));
    context.DrawPolygon(3, panel.isOpen ? down : right, BAR_HEIGHT / 2, BAR_HEIGHT / 2);
    context.SetFont(panel.bar->GetFont().Bold());
    context.SetTextForeground(inkColor(*panel.bar));
    context.DrawLabel(toToolkit(panel.title.str()), {BAR_HEIGHT, 0, area.width - BAR_HEIGHT, area.height},
                      wxALIGN_CENTER_VERTICAL);
}

/// The panels lie on a sheet as tall as all of them, which the widget scrolls.
class Rollup final : public CustomControl<IRollupWindow, wxScrolledWindow> {
public:
    explicit Rollup(const ViewRequest& request)
        : CustomControl(request, new wxScrolledWindow(request.parent)), sheet(*new wxPanel(&control)) {
        control.SetScrollRate(0, SCROLL_STEP);
    }

    void connect() override {
        on(control, wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            arrange();
        });
        // Scrolling to the focus would take the sheet's top into view, away from what the user has just clicked.
        on(sheet, wxEVT_CHILD_FOCUS, [](wxChildFocusEvent&) {});
    }

    int AppendRollup(const HINSTANCE module, const LPCWSTR name, const DLGPROC procedure, const MCHAR* title,
                     const LPARAM parameter, const DWORD flags, const int category) override {
        const HRSRC resource = FindResourceW(module, name, RT_DIALOG);
        const int resourceId = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
        return !resource ? -1
                         : AppendRollup(*static_cast<const DialogTemplate*>(resource->data), resourceId, procedure,
                                        title, parameter, flags, category);
    }

    int AppendRollup(const DialogTemplate& content, const int resourceId, const DLGPROC procedure, const MCHAR* title,
                     const LPARAM parameter, const DWORD flags, const int category) override {
        const HWND page = hasWindow() ? createPage(content) : nullptr;
        if (!page) {
            return -1;
        }
        RECT area = {};
        GetClientRect(page, &area);
        const Panel panel = {.page = page,
                             .bar = createBar(page),
                             .title = title,
                             .pageSize = {area.right, area.bottom},
                             .resourceId = resourceId,
                             .category = category,
                             .flags = flags,
                             .isOpen = !(flags & APPENDROLL_CLOSED)};
        panels.insert(std::ranges::upper_bound(panels, category, {}, &Panel::category), panel);
        followHeight(page);
        arrange();

        // Only now, so that the procedure finds its panel from the first message on.
        SetWindowLongPtrW(page, DIALOG_PROCEDURE, reinterpret_cast<LONG_PTR>(procedure));
        SendMessageW(page, WM_INITDIALOG, 0, parameter);
        return GetPanelIndex(page);
    }

    void DeleteRollup(const int index, const int count) override {
        for (int deleted = 0; deleted < count && find(index); ++deleted) {
            const HWND page = panels[index].page;
            DestroyWindow(page);
            if (const Panel* panel = find(GetPanelIndex(page))) {
                if (hasWindow()) {
                    panel->bar->Hide();
                    wxTheApp->ScheduleForDestruction(panel->bar);
                }
                panels.erase(panels.begin() + GetPanelIndex(page));
            }
        }
        arrange();
    }

    int GetNumPanels() override { return static_cast<int>(panels.size()); }
    HWND GetPanelDlg(const int index) override { return read(index, &Panel::page); }
    int GetPanelResourceID(const int index) override { return read(index, &Panel::resourceId); }
    MSTR GetPanelTitle(const int index) override { return read(index, &Panel::title); }
    BOOL IsPanelOpen(const int index) override { return read(index, &Panel::isOpen); }
    BOOL IsPanelHidden(const int index) override { return read(index, &Panel::isHidden); }

    int GetPanelIndex(const HWND page) override {
        const auto found = std::ranges::find(panels, page, &Panel::page);
        return found == panels.end() ? -1 : static_cast<int>(found - panels.begin());
    }

    void SetPanelTitle(const int index, const MCHAR* title) override { change(index, &Panel::title, MSTR(title)); }
    void SetPanelOpen(const int index, const BOOL open) override { change(index, &Panel::isOpen, open != FALSE); }
    void Show() override { ShowWindow(window(), SW_SHOW); }
    void Show(const int index) override { change(index, &Panel::isHidden, false); }
    void Hide(const int index) override { change(index, &Panel::isHidden, true); }

    SIZE GetContentSize() override {
        SIZE size = {};
        for (const Panel& panel : panels) {
            size = {std::max(size.cx, panel.pageSize.cx), size.cy + panel.height()};
        }
        return size;
    }

private:
    /// The index of the page's own value that holds its procedure.
    static constexpr int DIALOG_PROCEDURE = 8;

    static INT_PTR pageProcedure(const HWND page, const UINT message, const WPARAM wParam, const LPARAM lParam) {
        const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(page, DIALOG_PROCEDURE));
        return procedure ? procedure(page, message, wParam, lParam) : FALSE;
    }

    HWND createPage(const DialogTemplate& content) const {
        return CreateDialogIndirectParamW(nullptr, &content, GetHwndOf(&sheet), pageProcedure, 0);
    }

    /// A page that lays itself out again at a new height moves the panels below it.
    void followHeight(const HWND page) {
        wxWindow& widget = *wxFindWinFromHandle(page);
        on(widget, wxEVT_SIZE, [this, page, &widget](wxSizeEvent& event) {
            event.Skip();
            Panel* const panel = find(GetPanelIndex(page));
            if (const int height = widget.GetClientSize().y; panel && height != panel->pageSize.cy) {
                panel->pageSize.cy = height;
                arrange();
            }
        });
    }

    wxWindow* createBar(const HWND page) {
        wxWindow* bar = newPaintedWidget(&sheet);
        bar->DisableFocusFromKeyboard();
        bar->SetFont(wxFindWinFromHandle(page)->GetFont());
        on(*bar, wxEVT_PAINT, [this, page](wxPaintEvent&) {
            if (const Panel* panel = find(GetPanelIndex(page))) {
                paintBar(*panel);
            }
        });
        on(*bar, wxEVT_LEFT_UP,
           [this, page](wxMouseEvent&) { SetPanelOpen(GetPanelIndex(page), !IsPanelOpen(GetPanelIndex(page))); });
        on(*bar, wxEVT_RIGHT_UP, [this](wxMouseEvent&) { showMenu(); });
        return bar;
    }

    void showMenu() {
        if (const std::optional<int> choice = chooseFromMenu(window(), {u"Open All", u"Close All"})) {
            for (Panel& panel : panels) {
                panel.isOpen = *choice == 0 || (panel.isOpen && panel.flags & DONTAUTOCLOSE);
            }
            arrange();
        }
    }

    Panel* find(const int index) { return index >= 0 && index < GetNumPanels() ? &panels[index] : nullptr; }

    template <class T>
    T read(const int index, T Panel::*member) {
        const Panel* panel = find(index);
        return panel ? panel->*member : T{};
    }

    template <class T>
    void change(const int index, T Panel::*member, const T& value) {
        if (Panel* panel = find(index); panel && std::exchange(panel->*member, value) != value) {
            arrange();
        }
    }

    void arrange() {
        if (!hasWindow()) {
            return;
        }
        const SIZE content = GetContentSize();
        control.SetVirtualSize(0, content.cy);
        const int width = std::max(control.GetClientSize().x, content.cx);
        // A sheet that has become shorter makes the widget scroll back without moving it, which would leave the
        // panels where they were and the page scrolled past its end: it is put where the scrolling now says.
        const wxPoint origin = control.CalcScrolledPosition(wxPoint(0, 0));
        sheet.SetSize(origin.x, origin.y, width, content.cy);
        int top = 0;
        // A copy, since showing a page sends it messages.
        for (const Panel& panel : std::vector(panels)) {
            panel.bar->SetSize(0, top, width, BAR_HEIGHT);
            panel.bar->Show(panel.barHeight() > 0);
            panel.bar->Refresh();
            MoveWindow(panel.page, 0, top + panel.barHeight(), width, panel.pageSize.cy, TRUE);
            ShowWindow(panel.page, panel.pageHeight() > 0 ? SW_SHOW : SW_HIDE);
            top += panel.height();
        }
    }

    wxPanel& sheet;
    std::vector<Panel> panels;
};

} // namespace

std::shared_ptr<View> newRollup(const ViewRequest& request) {
    return std::make_shared<Rollup>(request);
}

} // namespace HostStandin

IRollupWindow* GetIRollup(const HWND window) {
    return HostStandin::acquireControl<HostStandin::Rollup>(window);
}
