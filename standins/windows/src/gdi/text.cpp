#include "standins/windows/src/gdi/objects.h"
#include "standins/windows/src/gui/toolkit.h"

#include <windows/controlclass.h>

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

using namespace WindowsStandin;

namespace {

/// The text in white on black: how much of each pixel it covers. Invalid for a text without extent.
wxImage coverageOf(const wxString& text, const wxFont& font, const int alignment) {
    wxBitmap bitmap(1, 1, OPAQUE_DEPTH);
    wxMemoryDC context(bitmap);
    context.SetFont(font);
    const wxSize size = context.GetMultiLineTextExtent(text);
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    context.SelectObject(wxNullBitmap);
    bitmap.Create(size, OPAQUE_DEPTH);
    context.SelectObject(bitmap);
    context.SetBackground(*wxBLACK_BRUSH);
    context.Clear();
    context.SetFont(font);
    context.SetTextForeground(*wxWHITE);
    context.DrawLabel(text, wxRect(size), alignment);
    context.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

RECT align(const wxSize size, const RECT& frame, const UINT format) {
    const int spareWidth = frame.right - frame.left - size.x;
    const int spareHeight = frame.bottom - frame.top - size.y;
    const int left = frame.left + (format & DT_CENTER ? spareWidth / 2 : format & DT_RIGHT ? spareWidth : 0);
    const int top = frame.top + ((format & DT_VCENTER) && (format & DT_SINGLELINE) ? spareHeight / 2 : 0);
    return {left, top, left + size.x, top + size.y};
}

void paint(DeviceContext& context, const wxImage& coverage, const RECT& place, const RECT& frame) {
    Surface& surface = *context.surface;
    const RECT visible = surface.clip({std::max(place.left, frame.left), std::max(place.top, frame.top),
                                       std::min(place.right, frame.right), std::min(place.bottom, frame.bottom)});
    if (context.backgroundMode == OPAQUE) {
        surface.fill(visible, context.backgroundColor);
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        for (int x = visible.left; x < visible.right; ++x) {
            const int opacity = coverage.GetGreen(x - place.left, y - place.top);
            surface.at(x, y) = blend(surface.at(x, y), context.textColor, opacity);
        }
    }
}

} // namespace

wxFont Font::toToolkit() const {
    constexpr double POINTS_PER_PIXEL = 72.0 / 96.0;
    constexpr double CHARACTER_SHARE_OF_LINE = 0.85;
    const double pixels = height < 0 ? -height : height * CHARACTER_SHARE_OF_LINE;
    return wxFontInfo(pixels * POINTS_PER_PIXEL)
        .Family(isMonospaced ? wxFONTFAMILY_TELETYPE : wxFONTFAMILY_SWISS)
        .FaceName(WindowsStandin::toToolkit(faceName))
        .Weight(std::clamp(weight, 1, int(wxFONTWEIGHT_MAX)))
        .Italic(isItalic)
        .Underlined(isUnderlined)
        .Strikethrough(isStruckOut);
}

int DrawTextW(const HDC handle, const LPCWSTR text, const int length, RECT* rect, const UINT format) {
    const auto context = findContext(handle);
    const auto font = context ? findGdiObject<Font>(context->font) : nullptr;
    if (!font || !canUseToolkit()) {
        return 0;
    }
    const int alignment = format & DT_CENTER ? wxALIGN_CENTER_HORIZONTAL : format & DT_RIGHT ? wxALIGN_RIGHT : 0;
    const std::u16string_view characters = length < 0 ? std::u16string_view(text) : std::u16string_view(text, length);
    const wxImage coverage = coverageOf(toToolkit(characters), font->toToolkit(), alignment);
    const wxSize size = coverage.IsOk() ? coverage.GetSize() : wxSize(0, 0);
    if (format & DT_CALCRECT) {
        *rect = align(size, *rect, DT_LEFT);
    } else if (coverage.IsOk()) {
        paint(*context, coverage, align(size, *rect, format), *rect);
    }
    return size.y;
}
