#include "tamrixmaxshared/ui/dlgprocbase.h"

#include "tamrixlib/utility/translationtable.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include <host/paramblock.h>
#include <windows/display.h>
#include <windows/gdi.h>

namespace Tamrix {

namespace {

int countControls(IParamMap2& map, const ParamID id) {
    int count = 0;
    while (map.GetControlID(id, count) != 0) {
        ++count;
    }
    return count;
}

/// Makes each spinner's reset value its parameter's default.
void setResetValues(IParamMap2& map, const HWND dialog) {
    for (const ParamDef& def : map.GetParamBlock()->GetDesc()->ParamDefs()) {
        const ParamStorage storage = storage_of(def.type);
        for (int index = 0, count = countControls(map, def.ID); index < count; ++index) {
            const auto spinner = Utils::getSpinner(dialog, map.GetControlID(def.ID, index));
            if (spinner && storage == ParamStorage::INTEGER) {
                spinner->SetResetValue(def.def.i);
            } else if (spinner) {
                spinner->SetResetValue(def.ToShown(storage == ParamStorage::POINT3 ? def.def.p[index % 3] : def.def.f));
            }
        }
    }
}

} // namespace

INT_PTR DlgProcBase::DlgProc(const TimeValue t, IParamMap2* map, const HWND dialog, const UINT message,
                             const WPARAM wParam, const LPARAM lParam) {
    IParamBlock2* block = map->GetParamBlock();
    switch (message) {
    case WM_INITDIALOG:
        setResetValues(*map, dialog);
        onInitDialog(t, block, dialog);
        followLanguage(dialog);
        refreshTooltips(*map);
        break;
    case WM_DESTROY:
        watches.erase(dialog);
        onDestroy(t, block, dialog);
        break;
    case WM_COMMAND:
        onCommand(t, block, dialog, wParam, lParam);
        break;
    case WM_PAINT:
        if (watches.contains(dialog) && watches[dialog].tooltipsAreStale) {
            refreshTooltips(*map);
        }
        onPaint(t, block, dialog);
        break;
    case WM_DROPFILES:
        onDropFiles(t, block, dialog, reinterpret_cast<HDROP>(wParam));
        break;
    case CC_SPINNER_CHANGE:
        onSpinnerChange(t, block, dialog, wParam, lParam);
        break;
    case WM_SETCURSOR:
        onSetCursor(t, block, dialog);
        break;
    default:
        break;
    }
    return FALSE;
}

void DlgProcBase::setControlVisible(const HWND dialog, const int controlId, const bool visible) {
    // Not IsWindowVisible: in a closed rollout that is false for every control, and none would ever be hidden.
    const HWND control = GetDlgItem(dialog, controlId);
    if (((GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0) != visible) {
        ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    }
}

void DlgProcBase::refreshTooltips(IParamMap2& map) {
    watches[map.GetHWnd()].tooltipsAreStale = false;
    for (const ParamDef& def : map.GetParamBlock()->GetDesc()->ParamDefs()) {
        if (!def.ui.tooltip.isNull()) {
            Utils::setParamMapTooltip(&map, def.ID, fromMstr(def.ui.tooltip), countControls(map, def.ID));
        }
    }
    setTooltips(&map);
}

void DlgProcBase::followLanguage(const HWND dialog) {
    LanguageWatch& watch = watches[dialog];
    watch.callback = [&watch, dialog](const TranslationTable&) {
        watch.tooltipsAreStale = true;
        InvalidateRect(dialog, nullptr, FALSE);
    };
    TranslationTable::getInstance().registerCallback(watch.callback);
}

DlgProcBase* Utils::emptyDlgProc() {
    static DlgProcBase instance;
    return &instance;
}

} // namespace Tamrix
