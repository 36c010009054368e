#pragma once

#include "tamrixlib/platform/rgbbytes.h"
#include "tamrixlibwx/api.h"

class wxWindow;

namespace Tamrix {

/// The colours of skinned controls. Each control keeps a copy.
struct GuiSkin {
    RgbBytes text = {200, 200, 200};
    RgbBytes textDisabled = {110, 110, 110};
    RgbBytes background = {68, 68, 68};
    RgbBytes border = {37, 37, 37};
    RgbBytes highlightText = {0, 0, 0};
    RgbBytes highlight = {39, 147, 255};
    RgbBytes pressed = {0, 73, 112};
    RgbBytes link = {81, 167, 241};
};

class TAMRIXLIBWX_API ISkinnable {
public:
    /// Keeps the skin and recolours the control.
    virtual void applySkin(const GuiSkin& skin) = 0;

protected:
    ~ISkinnable() = default;
};

namespace Wx {

/// Gives a window and all its descendants the skin's background, text and link colours.
TAMRIXLIBWX_API void applySkinRecursive(wxWindow* window, const GuiSkin& skin);

} // namespace Wx

} // namespace Tamrix
