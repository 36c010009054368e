#include "standins/windows/src/gdi/objects.h"

#include "standins/windows/src/gui/toolkit.h"

#include <algorithm>
#include <map>
#include <wx/colour.h>
#include <wx/settings.h>

using namespace WindowsStandin;

namespace {

template <class Handle>
Handle newObject(GdiObject object) {
    return HandleTable<GdiObject>::instance().add<Handle>(std::make_shared<GdiObject>(std::move(object)));
}

/// What a new memory context has selected.
constexpr int STOCK_BITMAP = 21;

const std::map<int, HGDIOBJ>& stockObjects() {
    static const auto& objects = *new std::map<int, HGDIOBJ>{
        {WHITE_BRUSH, newObject<HGDIOBJ>(Brush{RGB(255, 255, 255)})},
        {BLACK_BRUSH, newObject<HGDIOBJ>(Brush{RGB(0, 0, 0)})},
        {NULL_BRUSH, newObject<HGDIOBJ>(Brush{})},
        {BLACK_PEN, newObject<HGDIOBJ>(Pen{RGB(0, 0, 0), 1})},
        {NULL_PEN, newObject<HGDIOBJ>(Pen{RGB(0, 0, 0), 0})},
        {ANSI_VAR_FONT, newObject<HGDIOBJ>(Font{.height = -11, .faceName = u"Arial"})},
        {DEFAULT_GUI_FONT, newObject<HGDIOBJ>(Font{})},
        {STOCK_BITMAP, newObject<HGDIOBJ>(Surface())},
    };
    return objects;
}

struct SystemColor {
    int index;
    wxSystemColour themed;
    COLORREF withoutToolkit;
};

constexpr SystemColor SYSTEM_COLORS[] = {
    {COLOR_WINDOW, wxSYS_COLOUR_WINDOW, RGB(255, 255, 255)},
    {COLOR_WINDOWTEXT, wxSYS_COLOUR_WINDOWTEXT, RGB(0, 0, 0)},
    {COLOR_BTNFACE, wxSYS_COLOUR_BTNFACE, RGB(240, 240, 240)},
    {COLOR_GRAYTEXT, wxSYS_COLOUR_GRAYTEXT, RGB(109, 109, 109)},
};

/// Sets one attribute of a context and answers its previous value.
template <class Value>
Value exchangeAttribute(const HDC handle, Value DeviceContext::*attribute, const Value value, const Value failure) {
    const auto context = findContext(handle);
    return context ? std::exchange((*context).*attribute, value) : failure;
}

} // namespace

HBITMAP WindowsStandin::newBitmap(Surface pixels) {
    return newObject<HBITMAP>(std::move(pixels));
}

HDC WindowsStandin::newContext(std::shared_ptr<Surface> surface) {
    return HandleTable<DeviceContext>::instance().add<HDC>(
        std::make_shared<DeviceContext>(DeviceContext{.surface = std::move(surface)}));
}

wxColour WindowsStandin::toToolkitColor(const COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

COLORREF WindowsStandin::fromToolkitColor(const wxColour& color) {
    return RGB(color.Red(), color.Green(), color.Blue());
}

int GetDeviceCaps(const HDC context, const int index) {
    // The toolkit works in logical pixels and scales them for the screen by itself.
    constexpr int LOGICAL_DPI = 96;
    return findContext(context) && (index == LOGPIXELSX || index == LOGPIXELSY) ? LOGICAL_DPI : 0;
}

COLORREF GetSysColor(const int index) {
    for (const SystemColor& color : SYSTEM_COLORS) {
        if (color.index == index) {
            return canUseToolkit() ? fromToolkitColor(wxSystemSettings::GetColour(color.themed)) : color.withoutToolkit;
        }
    }
    return 0;
}

HDC CreateCompatibleDC(HDC) {
    const HDC context = newContext(nullptr);
    SelectObject(context, GetStockObject(STOCK_BITMAP));
    return context;
}

BOOL DeleteDC(const HDC context) {
    return HandleTable<DeviceContext>::instance().remove(context);
}

HGDIOBJ SelectObject(const HDC handle, const HGDIOBJ object) {
    const auto context = findContext(handle);
    if (!context) {
        return nullptr;
    }
    if (auto surface = findGdiObject<Surface>(object)) {
        context->surface = std::move(surface);
        return std::exchange(context->bitmap, object);
    }
    HGDIOBJ* selected = findGdiObject<Brush>(object)  ? &context->brush
                        : findGdiObject<Pen>(object)  ? &context->pen
                        : findGdiObject<Font>(object) ? &context->font
                                                      : nullptr;
    return selected ? std::exchange(*selected, object) : nullptr;
}

BOOL DeleteObject(const HGDIOBJ object) {
    const bool isStock = std::ranges::any_of(stockObjects(), [&](const auto& entry) { return entry.second == object; });
    return isStock || HandleTable<GdiObject>::instance().remove(object);
}

HGDIOBJ GetStockObject(const int index) {
    const auto found = stockObjects().find(index);
    return found == stockObjects().end() ? nullptr : found->second;
}

HPEN CreatePen(int, const int width, const COLORREF color) {
    return newObject<HPEN>(Pen{color, std::max(width, 1)});
}

HBRUSH CreateSolidBrush(const COLORREF color) {
    return newObject<HBRUSH>(Brush{color});
}

HFONT CreateFontW(const int height, int, int, int, const int weight, const DWORD italic, const DWORD underline,
                  const DWORD strikeOut, DWORD, DWORD, DWORD, DWORD, const DWORD pitchAndFamily,
                  const LPCWSTR faceName) {
    constexpr DWORD FAMILY_MASK = 0xF0;
    return newObject<HFONT>(Font{
        .height = height != 0 ? height : Font().height,
        .weight = weight != 0 ? weight : FW_NORMAL,
        .isItalic = italic != 0,
        .isUnderlined = underline != 0,
        .isStruckOut = strikeOut != 0,
        .isMonospaced = (pitchAndFamily & FAMILY_MASK) == FF_MODERN,
        .faceName = faceName ? faceName : u"",
    });
}

HBITMAP CreateCompatibleBitmap(HDC, const int width, const int height) {
    return width < 0 || height < 0 ? nullptr : newBitmap(Surface(width, height));
}

int GetObjectW(const HGDIOBJ object, const int size, BITMAP* description) {
    const auto surface = findGdiObject<Surface>(object);
    if (!surface || size < int(sizeof(BITMAP))) {
        return 0;
    }
    *description = {.bmWidth = surface->width(), .bmHeight = surface->height(), .bmBitsPixel = 32};
    return sizeof(BITMAP);
}

int SetStretchBltMode(const HDC context, const int mode) {
    return exchangeAttribute(context, &DeviceContext::stretchMode, mode, 0);
}

int SetBkMode(const HDC context, const int mode) {
    return exchangeAttribute(context, &DeviceContext::backgroundMode, mode, 0);
}

COLORREF SetBkColor(const HDC context, const COLORREF color) {
    return exchangeAttribute(context, &DeviceContext::backgroundColor, color, CLR_INVALID);
}

COLORREF SetTextColor(const HDC context, const COLORREF color) {
    return exchangeAttribute(context, &DeviceContext::textColor, color, CLR_INVALID);
}
