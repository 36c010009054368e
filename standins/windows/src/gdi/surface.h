#pragma once

#include <windows/gdi.h>

#include <optional>
#include <vector>

class wxImage;

namespace WindowsStandin {

/// The pixels behind a bitmap or a window, the top row first.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, COLORREF color = 0);

    /// Blends what is transparent onto the background.
    static Surface fromImage(const wxImage& image, COLORREF background);
    /// Empty for anything but uncompressed pixels of 24 or 32 bits.
    static std::optional<Surface> fromDib(const BITMAPINFOHEADER& header, const void* bits);
    /// The size of the pixels that follow such a header.
    static std::size_t dibSize(const BITMAPINFOHEADER& header);

    wxImage toImage() const;

    int width() const { return size.cx; }
    int height() const { return size.cy; }
    bool isEmpty() const { return pixels.empty(); }
    bool contains(const int x, const int y) const { return x >= 0 && y >= 0 && x < size.cx && y < size.cy; }

    COLORREF& at(const int x, const int y) { return pixels[std::size_t(y) * size.cx + x]; }
    COLORREF at(const int x, const int y) const { return pixels[std::size_t(y) * size.cx + x]; }

    /// The part of a rectangle that lies on the surface.
    RECT clip(const RECT& area) const;
    void fill(const RECT& area, COLORREF color);
    /// Stretches an area of the source over an area of this surface.
    void copy(const RECT& area, const Surface& source, const RECT& sourceArea, bool averaging);

private:
    COLORREF average(const RECT& area) const;

    SIZE size = {};
    std::vector<COLORREF> pixels;
};

/// `opacity` runs from 0 to 255.
COLORREF blend(COLORREF background, COLORREF foreground, int opacity);

} // namespace WindowsStandin
