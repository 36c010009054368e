#include "standins/windows/src/controls/standardcontrols.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/desktoprecords.h>
#include <windows/messages.h>
#include <windows/toolkit.h>

#include <map>
#include <wx/window.h>

namespace WindowsStandin {

namespace {

/// How long a tip stays, and how long the pointer rests before one shows, when no delay has been set.
constexpr int DEFAULT_AUTOPOP_MILLISECONDS = 5000;
constexpr int DEFAULT_INITIAL_MILLISECONDS = 500;

/// Has no widget: it hands its texts to the widgets of its tools. The toolkit chooses delays and width; of the delays
/// set here it only matters whether they let a tip stay for any time.
class Tooltip final : public View {
public:
    using View::View;

    wxWindow* widget() const override { return nullptr; }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        switch (message) {
        case TTM_ADDTOOLW:
        case TTM_UPDATETIPTEXTW:
            return setTool(*pointerIn<const TOOLINFOW>(lParam), message == TTM_ADDTOOLW);
        case TTM_DELTOOLW:
            if (const HWND tool = toolOf(*pointerIn<const TOOLINFOW>(lParam)); tools.erase(tool) > 0) {
                show(tool, {});
            }
            return 0;
        case TTM_GETTOOLCOUNT:
            return std::ssize(tools);
        case TTM_ACTIVATE:
        case WM_DESTROY:
            isActive = message == TTM_ACTIVATE && wParam;
            showAll();
            return 0;
        case TTM_SETDELAYTIME:
            delays[wParam] = static_cast<SHORT>(lParam) >= 0 ? static_cast<SHORT>(lParam) : defaultDelay(wParam);
            showAll();
            return 0;
        case TTM_GETDELAYTIME:
            return delay(wParam);
        case TTM_SETMAXTIPWIDTH:
            return std::exchange(maxWidth, lParam);
        case TTM_GETMAXTIPWIDTH:
            return maxWidth;
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

private:
    static HWND toolOf(const TOOLINFOW& info) { return reinterpret_cast<HWND>(info.uId); }
    static int defaultDelay(const WPARAM kind) {
        return kind == TTDT_AUTOPOP ? DEFAULT_AUTOPOP_MILLISECONDS : DEFAULT_INITIAL_MILLISECONDS;
    }

    int delay(const WPARAM kind) const { return delays.contains(kind) ? delays.at(kind) : defaultDelay(kind); }

    bool setTool(const TOOLINFOW& info, const bool isNew) {
        const HWND tool = toolOf(info);
        if (isNew ? !(info.uFlags & TTF_IDISHWND) || !wxFindWinFromHandle(tool) : !tools.contains(tool)) {
            return false;
        }
        tools[tool] = textOrEmpty(info.lpszText);
        show(tool, tools[tool]);
        return true;
    }

    void showAll() const {
        for (const auto& [tool, text] : tools) {
            show(tool, text);
        }
    }

    void show(const HWND tool, const std::u16string& text) const {
        wxWindow* target = wxFindWinFromHandle(tool);
        if (target && isActive && delay(TTDT_AUTOPOP) > 0 && !text.empty()) {
            wxString lines = toToolkit(text);
            lines.Replace("\r\n", "\n");
            target->SetToolTip(lines);
        } else if (target) {
            target->UnsetToolTip();
        }
    }

    std::map<HWND, std::u16string> tools;
    std::map<WPARAM, int> delays;
    LPARAM maxWidth = -1;
    bool isActive = true;
};

} // namespace

std::shared_ptr<View> newTooltip(const ViewRequest& request) {
    return std::make_shared<Tooltip>(request.window);
}

std::u16string tooltipOf(const HWND window) {
    const wxWindow* widget = wxFindWinFromHandle(window);
    return widget ? fromToolkit(widget->GetToolTipText()) : std::u16string();
}

} // namespace WindowsStandin
