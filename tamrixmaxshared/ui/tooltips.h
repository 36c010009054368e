#pragma once

#include "tamrixlib/containers/string.h"

#include <host/paramtype.h>

#include <map>

class ICustomControl;
class IParamMap2;

namespace Tamrix {

namespace Detail {

/// A control's tooltip, and the text that it was first given.
struct ControlTooltip {
    HWND control = nullptr;
    HWND tooltip = nullptr;
    /// With "\r\n" between its lines.
    String text;
    int controlId = 0;
};

} // namespace Detail

namespace Utils {

/// Translates the text and gives it to the controls of the parameter's first `count` entries.
void setParamMapTooltip(IParamMap2* map, ParamID id, const String& text, int count = 1);

/// Translates the text.
void setLocalizedTooltip(ICustomControl& control, const String& text);

/// The tooltips of a dialog's plain controls. Their windows belong to the dialog and go with it.
class TooltipManager {
public:
    TooltipManager(const HWND dialog, const HINSTANCE module) : dialog(dialog), module(module) {}

    /// Replaces the control's former tooltip. The text is shown as it is.
    void addTooltip(int controlId, const String& text);
    void setEnabled(bool enabled);

    /// By control window.
    const std::map<HWND, Detail::ControlTooltip>& getTooltips() const { return tooltips; }

private:
    void applyDelays(HWND tooltip) const;

    HWND dialog;
    HINSTANCE module;
    std::map<HWND, Detail::ControlTooltip> tooltips;
    bool isEnabled = true;
};

} // namespace Utils
} // namespace Tamrix
