#include "standins/windows/src/gdi/surface.h"

#include <algorithm>
#include <cstdlib>
#include <wx/image.h>

namespace WindowsStandin {

namespace {

std::size_t dibRowSize(const BITMAPINFOHEADER& header) {
    return (std::size_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
}

/// Where the edge before the target's pixel `index` falls in the source.
int sourceEdge(const int index, const int targetLength, const int sourceLength) {
    return static_cast<int>(std::int64_t(index) * sourceLength / targetLength);
}

} // namespace

COLORREF blend(const COLORREF background, const COLORREF foreground, const int opacity) {
    const auto mix = [&](const auto channel) {
        return (channel(foreground) * opacity + channel(background) * (255 - opacity) + 127) / 255;
    };
    return RGB(mix(GetRValue), mix(GetGValue), mix(GetBValue));
}

Surface::Surface(const int width, const int height, const COLORREF color)
    : size{std::max(width, 0), std::max(height, 0)}, pixels(std::size_t(size.cx) * size.cy, color) {}

Surface Surface::fromImage(const wxImage& image, const COLORREF background) {
    wxImage source = image;
    if (source.HasMask() && !source.HasAlpha()) {
        source.InitAlpha();
    }
    Surface surface(source.GetWidth(), source.GetHeight());
    const unsigned char* rgb = source.GetData();
    const unsigned char* alpha = source.GetAlpha();
    for (COLORREF& pixel : surface.pixels) {
        pixel = blend(background, RGB(rgb[0], rgb[1], rgb[2]), alpha ? *alpha++ : 255);
        rgb += 3;
    }
    return surface;
}

std::size_t Surface::dibSize(const BITMAPINFOHEADER& header) {
    return dibRowSize(header) * std::abs(header.biHeight);
}

std::optional<Surface> Surface::fromDib(const BITMAPINFOHEADER& header, const void* bits) {
    if (header.biCompression != BI_RGB || (header.biBitCount != 24 && header.biBitCount != 32)) {
        return std::nullopt;
    }
    Surface surface(header.biWidth, std::abs(header.biHeight));
    for (int y = 0; y < surface.height(); ++y) {
        const int row = header.biHeight < 0 ? y : surface.height() - 1 - y;
        const BYTE* bgr = static_cast<const BYTE*>(bits) + row * dibRowSize(header);
        for (int x = 0; x < surface.width(); ++x, bgr += header.biBitCount / 8) {
            surface.at(x, y) = RGB(bgr[2], bgr[1], bgr[0]);
        }
    }
    return surface;
}

wxImage Surface::toImage() const {
    wxImage image(size.cx, size.cy, false);
    unsigned char* rgb = image.GetData();
    for (const COLORREF pixel : pixels) {
        *rgb++ = GetRValue(pixel);
        *rgb++ = GetGValue(pixel);
        *rgb++ = GetBValue(pixel);
    }
    return image;
}

RECT Surface::clip(const RECT& area) const {
    return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, size.cx),
            std::min(area.bottom, size.cy)};
}

void Surface::fill(const RECT& area, const COLORREF color) {
    const RECT visible = clip(area);
    for (int y = visible.top; y < visible.bottom; ++y) {
        for (int x = visible.left; x < visible.right; ++x) {
            at(x, y) = color;
        }
    }
}

COLORREF Surface::average(const RECT& area) const {
    std::int64_t red = 0, green = 0, blue = 0, count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x, ++count) {
            red += GetRValue(at(x, y));
            green += GetGValue(at(x, y));
            blue += GetBValue(at(x, y));
        }
    }
    const auto mean = [count](const std::int64_t sum) { return static_cast<int>((sum + count / 2) / count); };
    return RGB(mean(red), mean(green), mean(blue));
}

void Surface::copy(const RECT& area, const Surface& source, const RECT& sourceArea, const bool averaging) {
    if (&source == this) {
        copy(area, Surface(source), sourceArea, averaging);
        return;
    }
    const SIZE to = {area.right - area.left, area.bottom - area.top};
    const SIZE from = {sourceArea.right - sourceArea.left, sourceArea.bottom - sourceArea.top};
    const RECT visible = clip(area);
    for (int y = visible.top; y < visible.bottom; ++y) {
        const int top = sourceArea.top + sourceEdge(y - area.top, to.cy, from.cy);
        const int bottom = std::max(top + 1, sourceArea.top + sourceEdge(y + 1 - area.top, to.cy, from.cy));
        for (int x = visible.left; x < visible.right; ++x) {
            const int left = sourceArea.left + sourceEdge(x - area.left, to.cx, from.cx);
            if (!source.contains(left, top)) {
                continue;
            }
            const int right = std::max(left + 1, sourceArea.left + sourceEdge(x + 1 - area.left, to.cx, from.cx));
            at(x, y) = averaging ? source.average(source.clip({left, top, right, bottom})) : source.at(left, top);
        }
    }
}

} // namespace WindowsStandin
