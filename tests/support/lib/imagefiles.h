#pragma once

#include "tamrixlib/math/rgb.h"
#include "tests/support/common/folders.h"

#include <fstream>
#include <string>

namespace Testing {

// The quarters of the four-colour image. None is so pure that it leaves the engine's gamut.
inline constexpr Tamrix::Rgb TOP_LEFT(0.8f, 0.2f, 0.2f, 1.f);
inline constexpr Tamrix::Rgb TOP_RIGHT(0.2f, 0.8f, 0.2f, 0.6f);
inline constexpr Tamrix::Rgb BOTTOM_LEFT(0.2f, 0.2f, 0.8f, 0.4f);
inline constexpr Tamrix::Rgb BOTTOM_RIGHT(0.8f, 0.8f, 0.2f, 0.2f);

/// Writes an uncompressed 32-bit Targa file by hand. `pixel(x, y)` counts rows from the top; its values are stored
/// as they are, without a gamma.
template <class TPixel>
void writeTarga(const std::string& path, const int width, const int height, const TPixel& pixel) {
    constexpr char TRUE_COLOR = 2;
    constexpr char TOP_FIRST_WITH_ALPHA = 0x28;
    std::string bytes = {0, 0, TRUE_COLOR, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes += {char(width), char(width >> 8), char(height), char(height >> 8), 32, TOP_FIRST_WITH_ALPHA};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Tamrix::Rgb color = pixel(x, y);
            for (const float value : {color.b, color.g, color.r, color.a}) {
                bytes += char(std::lround(value * 255.f));
            }
        }
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Answers the path of a new image, "four.tga", with a colour in each quarter.
inline std::string writeFourColors(const int width = 64, const int height = 64, const bool opaque = true) {
    const std::string path = newScratchFolder() + "/four.tga";
    writeTarga(path, width, height, [&](const int x, const int y) {
        const bool left = x < width / 2;
        const Tamrix::Rgb color = y < height / 2 ? (left ? TOP_LEFT : TOP_RIGHT) : (left ? BOTTOM_LEFT : BOTTOM_RIGHT);
        return opaque ? color.withAlpha(1.f) : color;
    });
    return path;
}

} // namespace Testing
