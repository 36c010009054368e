#include "tamrixmaxshared/ui/tooltips.h"

#include "tamrixlib/utility/translationtable.h"

#include <host/parammap.h>
#include <windows/commoncontrols.h>

namespace Tamrix::Utils {

namespace {

constexpr int MAX_TIP_WIDTH = 300;
constexpr int LONGEST_DELAY_MS = 32767;
constexpr int SYSTEM_DELAY = -1;

} // namespace

void setParamMapTooltip(IParamMap2* map, const ParamID id, const String& text, const int count) {
    const String localized = TranslationTable::getInstance().getLocalized(text);
    for (int index = 0; index < count; ++index) {
        map->SetTooltip(id, TRUE, localized.cStr(), index);
    }
}

void setLocalizedTooltip(ICustomControl& control, const String& text) {
    control.SetTooltip(true, TranslationTable::getInstance().getLocalized(text).cStr());
}

void TooltipManager::addTooltip(const int controlId, const String& text) {
    String lines = text;
    lines.replaceAll(u"\n", u"\r\n");
    const HWND control = GetDlgItem(dialog, controlId);
    const TOOLINFOW tool = {.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT,
                            .hwnd = dialog,
                            .uId = reinterpret_cast<UINT_PTR>(control),
                            .lpszText = const_cast<LPWSTR>(lines.cStr())};
    if (const auto existing = tooltips.find(control); existing != tooltips.end()) {
        SendMessageW(existing->second.tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    const HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, module, nullptr);
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, MAX_TIP_WIDTH);
    tooltips.emplace(control, Detail::ControlTooltip{control, tooltip, lines, controlId});
    applyDelays(tooltip);
}

void TooltipManager::setEnabled(const bool enabled) {
    isEnabled = enabled;
    for (const auto& [control, record] : tooltips) {
        applyDelays(record.tooltip);
    }
}

void TooltipManager::applyDelays(const HWND tooltip) const {
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, isEnabled ? LONGEST_DELAY_MS : 0);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, isEnabled ? SYSTEM_DELAY : LONGEST_DELAY_MS);
}

} // namespace Tamrix::Utils
