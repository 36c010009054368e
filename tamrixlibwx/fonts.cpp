#include "tamrixlibwx/fonts.h"

#include "tamrixlibwx/dpi.h"

namespace Tamrix::Wx {

namespace {

constexpr int TEXT_PIXELS = 12;
constexpr double POINTS_PER_PIXEL = 72. / 96.;

} // namespace

wxFont setDefaultFontSize(wxFont font, const float factor) {
    // Not SetPixelSize: on GTK that takes the height for a whole line's, and searches for it by trial.
    const int pixels = static_cast<int>(static_cast<float>(scaleByDpi(TEXT_PIXELS)) * factor);
    font.SetFractionalPointSize(pixels * POINTS_PER_PIXEL);
    return font;
}

wxFont setupStaticTextFont(wxFont font, const Flags<TextFlag> flags) {
    font = setDefaultFontSize(font, 1.f).GetBaseFont();
    if (flags.has(TextFlag::Bold)) {
        font.MakeBold();
    }
    if (flags.has(TextFlag::Italic)) {
        font.MakeItalic();
    }
    return font;
}

} // namespace Tamrix::Wx
