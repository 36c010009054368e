#pragma once

#include "tests/support/gui/testframe.h"
#include "tests/support/gui/user.h"

#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/display.h>

#include <gmock/gmock.h>

namespace Testing {

/// A page in a frame, and what its procedure has heard.
class PageTest : public testing::Test {
protected:
    /// A control's id and the notification code.
    using Heard = std::pair<int, UINT>;

    void open(DialogItems items) { page = frame.addPage(std::move(items), procedure, reinterpret_cast<LPARAM>(this)); }

    HWND item(const int id) const { return GetDlgItem(page, id); }

    RECT rectOf(const int id) const {
        RECT rect = {};
        GetWindowRect(item(id), &rect);
        return rect;
    }

    LRESULT send(const int id, const UINT message, const WPARAM wParam = 0, const LPARAM lParam = 0) const {
        return SendDlgItemMessageW(page, id, message, wParam, lParam);
    }

    template <class Pointee>
    LRESULT send(const int id, const UINT message, const WPARAM wParam, Pointee* pointer) const {
        return send(id, message, wParam, reinterpret_cast<LPARAM>(pointer));
    }

    std::vector<Heard> takeHeard() { return std::exchange(heard, {}); }

    std::vector<Heard> heard;
    std::function<void(UINT, WPARAM)> onMessage = [](UINT, WPARAM) {};
    HWND page = nullptr;
    TestFrame frame{360, 640};

private:
    static INT_PTR procedure(const HWND dialog, const UINT message, const WPARAM wParam, const LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
        }
        auto* test = reinterpret_cast<PageTest*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
        if (!test || message == WM_DESTROY || message == WM_NCDESTROY) {
            return FALSE;
        }
        if (message == WM_COMMAND) {
            test->heard.emplace_back(LOWORD(wParam), HIWORD(wParam));
        } else if (message == WM_NOTIFY) {
            test->heard.emplace_back(wParam, reinterpret_cast<const NMHDR*>(lParam)->code);
        } else if (message == WM_HSCROLL) {
            test->heard.emplace_back(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), WM_HSCROLL);
        }
        test->onMessage(message, wParam);
        return FALSE;
    }
};

} // namespace Testing
