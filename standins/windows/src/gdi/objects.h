#pragma once

// What the handles of GDI stand for.

#include "standins/windows/src/gdi/surface.h"
#include "standins/windows/src/gui/handletable.h"

#include <string>
#include <variant>

class wxColour;
class wxFont;

namespace WindowsStandin {

struct Brush {
    /// Empty for the null brush.
    std::optional<COLORREF> color;
};

struct Pen {
    COLORREF color;
    /// Zero for the null pen.
    int width;
};

struct Font {
    int height = -11;
    int weight = FW_NORMAL;
    bool isItalic = false;
    bool isUnderlined = false;
    bool isStruckOut = false;
    bool isMonospaced = false;
    std::u16string faceName = {};

    wxFont toToolkit() const;
};

using GdiObject = std::variant<Surface, Brush, Pen, Font>;

/// Null unless the handle stands for an object of that kind.
template <class Kind>
std::shared_ptr<Kind> findGdiObject(const void* handle) {
    const std::shared_ptr<GdiObject> object = HandleTable<GdiObject>::instance().find(handle);
    Kind* content = std::get_if<Kind>(object.get());
    return content ? std::shared_ptr<Kind>(object, content) : nullptr;
}

HBITMAP newBitmap(Surface pixels);

struct DeviceContext {
    std::shared_ptr<Surface> surface;
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    HGDIOBJ pen = GetStockObject(BLACK_PEN);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int stretchMode = COLORONCOLOR;
};

HDC newContext(std::shared_ptr<Surface> surface);

inline std::shared_ptr<DeviceContext> findContext(const HDC handle) {
    return HandleTable<DeviceContext>::instance().find(handle);
}

wxColour toToolkitColor(COLORREF color);
COLORREF fromToolkitColor(const wxColour& color);

} // namespace WindowsStandin
