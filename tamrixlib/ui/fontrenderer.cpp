#include "tamrixlib/ui/fontrenderer.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

// Only after the toolkit's settings, which it does not include itself.
#include <wx/dcgraph.h>

namespace Tamrix {

namespace {

constexpr int BITMAP_DEPTH = 24;

int offsetAlong(const int alignment, const int length) {
    return alignment == TextAlign::FAR_END ? -length : alignment == TextAlign::CENTER ? -(length >> 1) : 0;
}

} // namespace

Pixel TextAlign::getOffset(const Pixel size) const {
    return {offsetAlong(horizontal, size.x), offsetAlong(vertical, size.y)};
}

void TextAlign::flip(const Direction direction) {
    if (direction == Direction::HORIZONTAL) {
        horizontal = ORIGIN - horizontal;
    } else if (direction == Direction::VERTICAL) {
        vertical = ORIGIN - vertical;
    }
}

FontRenderer::FontRenderer(const int size, const FontWeight weight, const Rgb& textColor, const Rgb& backgroundColor)
    : textColor(textColor), backgroundColor(backgroundColor), size(size), weight(weight) {}

void FontRenderer::setFont(const int newSize, const FontWeight newWeight, const FontAntialiasing newAntialiasing) {
    size = newSize;
    weight = newWeight;
    antialiasing = newAntialiasing;
}

void FontRenderer::setDcFont(wxMemoryDC& dc, wxBitmap& bitmap) const {
    constexpr int POINTS_OF_12_PIXELS = 9;
    dc.SelectObject(bitmap);
    dc.SetFont(wxFontInfo(size > 0 ? size : POINTS_OF_12_PIXELS)
                   .Family(wxFONTFAMILY_SWISS)
                   .FaceName("Arial")
                   .Weight(weight == FontWeight::BOLD    ? wxFONTWEIGHT_BOLD
                           : weight == FontWeight::LIGHT ? wxFONTWEIGHT_LIGHT
                                                         : wxFONTWEIGHT_NORMAL));
}

Pixel FontRenderer::getTextExtent(const String& text) const {
    wxBitmap bitmap(1, 1, BITMAP_DEPTH);
    wxMemoryDC dc;
    setDcFont(dc, bitmap);
    const wxSize extent = dc.GetMultiLineTextExtent(text.toWide());
    return {extent.x, extent.y};
}

Pixel FontRenderer::renderToWxBitmap(wxMemoryDC& dc, const String& text, const Pixel margin, wxBitmap& bitmap) const {
    setDcFont(dc, bitmap);
    const Pixel extent = getTextExtent(text);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    {
        wxGCDC graphics(dc);
        graphics.GetGraphicsContext()->SetAntialiasMode(antialiasing == FontAntialiasing::OFF ? wxANTIALIAS_NONE
                                                                                              : wxANTIALIAS_DEFAULT);
        graphics.SetFont(dc.GetFont());
        graphics.SetTextForeground(*wxBLACK);
        graphics.DrawLabel(text.toWide(), wxRect(margin.x, margin.y, extent.x, extent.y), wxALIGN_LEFT | wxALIGN_TOP);
    }
    dc.SelectObject(wxNullBitmap);
    return extent;
}

BitmapImpl<float> FontRenderer::renderFont(const String& text, const Pixel margin) const {
    BitmapImpl<float> result(getTextExtent(text) + margin * 2);
    if (result.isEmpty()) {
        return {};
    }
    wxBitmap bitmap(result.width(), result.height(), BITMAP_DEPTH);
    wxMemoryDC dc;
    renderToWxBitmap(dc, text, margin, bitmap);

    const wxImage image = bitmap.ConvertToImage();
    const unsigned char* rgb = image.GetData();
    for (int y = result.height() - 1; y >= 0; --y) {
        for (int x = 0; x < result.width(); ++x, rgb += 3) {
            const float grey = static_cast<float>(rgb[0] + rgb[1] + rgb[2]) / (3 * 255.f);
            result(x, y) = grey;
        }
    }
    return result;
}

} // namespace Tamrix
