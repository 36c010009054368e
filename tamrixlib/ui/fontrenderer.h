#pragma once

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"

class wxBitmap;
class wxMemoryDC;

namespace Tamrix {

/// Where on a text its anchor point lies.
struct TAMRIXLIB_API TextAlign {
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1 };

    static constexpr int FAR_END = 0;
    static constexpr int CENTER = 1;
    static constexpr int ORIGIN = 2;

    int horizontal = ORIGIN;
    int vertical = ORIGIN;

    /// From the anchor to the origin of a text of this size.
    Pixel getOffset(Pixel size) const;
    void flip(Direction direction);
};

enum class FontWeight { NORMAL = 0, LIGHT = 1, BOLD = 2 };
enum class FontAntialiasing { ON = 0, OFF = 1 };

/// Draws text in a system font, for overlays on the picture. It needs the running toolkit, and its thread.
/// Alignment and colours are only kept for the caller: the text is always black on white.
class TAMRIXLIB_API FontRenderer {
public:
    FontRenderer() = default;
    FontRenderer(int size, FontWeight weight, const Rgb& textColor, const Rgb& backgroundColor);

    /// The size is in points; 0 or less stands for 12 pixels.
    void setFont(int size, FontWeight weight, FontAntialiasing antialiasing);
    void setTextColor(const Rgb& color, const float alpha) { textColor = color.withAlpha(alpha); }
    void setBackgroundColor(const Rgb& color, const float alpha) { backgroundColor = color.withAlpha(alpha); }

    /// The fourth lanes hold the alphas.
    const Rgb& getTextColor() const { return textColor; }
    const Rgb& getBackgroundColor() const { return backgroundColor; }

    Pixel getTextExtent(const String& text) const;

    /// The background is 1 and the text 0. Row 0 is the bottom one.
    BitmapImpl<float> renderFont(const String& text, Pixel margin) const;

    TextAlign alignment;

private:
    void setDcFont(wxMemoryDC& dc, wxBitmap& bitmap) const;

    /// Black text on white, at the margin. The bitmap must be as large as the text with its margins. Answers the
    /// text's extent.
    Pixel renderToWxBitmap(wxMemoryDC& dc, const String& text, Pixel margin, wxBitmap& bitmap) const;

    Rgb textColor = Rgb::WHITE.withAlpha(1.f);
    Rgb backgroundColor = Rgb::BLACK;
    int size = 10;
    FontWeight weight = FontWeight::NORMAL;
    FontAntialiasing antialiasing = FontAntialiasing::ON;
};

} // namespace Tamrix
