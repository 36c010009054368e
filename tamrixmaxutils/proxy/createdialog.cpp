// The frame range of a proxy made from an animated node, which the user chooses in the "Create Proxy" dialog.

#include "tamrixmaxutils/proxy/createdialog.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxutils/proxy/proxy.h"

#include "tamrixlib/platform/winapi.h"

#include <host/animation.h>
#include <host/custcontrols.h>
#include <host/interface.h>
#include <host/node.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/messageids.h>

#include <limits>
#include <optional>

namespace Tamrix {
namespace {

/// The frames of the new proxy. Each use of the dialog starts from the last one's.
struct CreateProxyOptions {
    enum Mode : int { CURRENT_FRAME = 0, ACTIVE_TIME_SEGMENT = 1, CUSTOM_FRAME_RANGE = 2 };

    int mode = CURRENT_FRAME;
    int frameFrom = 0;
    int frameTo = 100;
};

CreateProxyOptions& options() {
    static CreateProxyOptions remembered;
    return remembered;
}

constexpr int IDD_CREATE_PROXY = 7130;
constexpr int IDC_CURRENT_FRAME = CreateProxyControl::CURRENT_FRAME;
constexpr int IDC_ACTIVE_TIME_SEGMENT = CreateProxyControl::ACTIVE_TIME_SEGMENT;
constexpr int IDC_CUSTOM_FRAME_RANGE = CreateProxyControl::CUSTOM_FRAME_RANGE;
constexpr int IDC_FROM_EDIT = CreateProxyControl::FROM_EDIT;
constexpr int IDC_FROM_SPIN = CreateProxyControl::FROM_SPIN;
constexpr int IDC_TO_EDIT = CreateProxyControl::TO_EDIT;
constexpr int IDC_TO_SPIN = CreateProxyControl::TO_SPIN;
constexpr int IDC_CREATE = CreateProxyControl::CREATE;

/// The dialog's answers.
constexpr INT_PTR CREATE = 0;
constexpr INT_PTR CANCEL = 1;

/// The radio button of each mode, in the order of the modes.
constexpr int MODE_BUTTONS[] = {IDC_CURRENT_FRAME, IDC_ACTIVE_TIME_SEGMENT, IDC_CUSTOM_FRAME_RANGE};

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_CREATE_PROXY, u"Create Proxy", {
    radioButton(IDC_CURRENT_FRAME, u"Current Frame"),
    radioButton(IDC_ACTIVE_TIME_SEGMENT, u"Active Time Segment"),
    radioButton(IDC_CUSTOM_FRAME_RANGE, u"Custom Frame Range"),
    row({label(u"From:"), spinner(IDC_FROM_EDIT, IDC_FROM_SPIN), label(u"To:"), spinner(IDC_TO_EDIT, IDC_TO_SPIN)}),
    row({space().fills(), pushButton(IDC_CREATE, u"Create").width(80), pushButton(IDCANCEL, u"Cancel").width(80)}),
});
// clang-format on

/// The open dialog's spinners.
struct Spinners {
    explicit Spinners(const HWND dialog)
        : from(Utils::getSpinner(dialog, IDC_FROM_SPIN)), to(Utils::getSpinner(dialog, IDC_TO_SPIN)) {
        link(dialog, *from, IDC_FROM_EDIT, options().frameFrom);
        link(dialog, *to, IDC_TO_EDIT, options().frameTo);
    }

    static void link(const HWND dialog, ISpinnerControl& spinner, const int editId, const int value) {
        spinner.LinkToEdit(GetDlgItem(dialog, editId), EDITTYPE_INT);
        spinner.SetLimits(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), FALSE);
        spinner.SetValue(value, FALSE);
    }

    Utils::ControlPtr<ISpinnerControl> from, to;
};

std::optional<Spinners>& spinners() {
    static std::optional<Spinners> open;
    return open;
}

void centreOverParent(const HWND dialog) {
    RECT own{};
    RECT parent{};
    const HWND over = GetParent(dialog) ? GetParent(dialog) : GetDesktopWindow();
    if (GetWindowRect(dialog, &own) && GetWindowRect(over, &parent)) {
        const int x = (parent.left + parent.right - (own.right - own.left)) / 2;
        const int y = (parent.top + parent.bottom - (own.bottom - own.top)) / 2;
        SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

INT_PTR CALLBACK CreateProxyDlgProc(const HWND dialog, const UINT message, const WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        centreOverParent(dialog);
        spinners().emplace(dialog);
        CheckDlgButton(dialog, MODE_BUTTONS[std::clamp(options().mode, 0, 2)], BST_CHECKED);
        return TRUE;
    case WM_ACTIVATEAPP:
        SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE;
    case CC_SPINNER_CHANGE:
        if (Spinners* const open = spinners() ? &*spinners() : nullptr;
            open && open->to->GetIVal() < open->from->GetIVal()) {
            open->to->SetValue(open->from->GetIVal(), FALSE);
        }
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CREATE: {
            CreateProxyOptions& chosen = options();
            chosen.mode = IsDlgButtonChecked(dialog, IDC_CURRENT_FRAME) == BST_CHECKED         ? 0
                          : IsDlgButtonChecked(dialog, IDC_ACTIVE_TIME_SEGMENT) == BST_CHECKED ? 1
                                                                                               : 2;
            chosen.frameFrom = spinners()->from->GetIVal();
            chosen.frameTo = spinners()->to->GetIVal();
            EndDialog(dialog, CREATE);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, CANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY:
        spinners().reset();
        return FALSE;
    default:
        return FALSE;
    }
}

/// Nothing when the user cancels.
std::optional<std::pair<int, int>> chooseFrames() {
    Interface* const ip = GetCOREInterface();
    if (DialogBoxParamW(WinApi::getMyModuleHandle(), MAKEINTRESOURCE(IDD_CREATE_PROXY), ip->GetMAXHWnd(),
                        CreateProxyDlgProc, 0) != CREATE) {
        return std::nullopt;
    }
    const int tpf = GetTicksPerFrame();
    const int current = ip->GetTime() / tpf;
    const Interval range = ip->GetAnimRange();
    switch (options().mode) {
    case CreateProxyOptions::CURRENT_FRAME:
        return std::pair(current, current);
    case CreateProxyOptions::ACTIVE_TIME_SEGMENT:
        return std::pair(range.Start() / tpf, range.End() / tpf);
    default:
        return std::pair(options().frameFrom, options().frameTo);
    }
}

constexpr std::uint64_t POINTCLOUD_SIZE = 10000;

} // namespace

bool Proxy::createFromNodeWithDialog(const Io::Path& path, INode* const node) {
    const TimeValue now = GetCOREInterface()->GetTime();
    const ObjectState state = node->EvalWorldState(now);
    std::optional<std::pair<int, int>> frames;
    if (state.Validity(now) == FOREVER) {
        const int current = now / GetTicksPerFrame();
        frames.emplace(current, current);
    } else {
        frames = chooseFrames();
    }
    return frames && createFromNode(path, node, frames->first, frames->second, POINTCLOUD_SIZE, 1);
}

} // namespace Tamrix
