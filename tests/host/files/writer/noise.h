#pragma once

#include <host/bitmap.h>

#include <random>

namespace Testing {

/// A picture that no format can make much smaller, so that writing it takes a while.
inline OwnedBitmap noise(const unsigned seed, const int width = 640, const int height = 480) {
    BitmapInfo info;
    info.SetWidth(width);
    info.SetHeight(height);
    info.SetType(BMM_TRUE_32);
    OwnedBitmap bitmap(TheManager->Create(&info));
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(0.f, 1.f);
    std::vector<AColor> row(width);
    for (int y = 0; y < height; ++y) {
        for (AColor& pixel : row) {
            pixel = AColor(value(random), value(random), value(random), 1.f);
        }
        bitmap->PutPixels(0, y, width, row.data());
    }
    return bitmap;
}

} // namespace Testing
