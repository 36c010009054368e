#pragma once

#include <host/bitmap.h>

#include <gmock/gmock.h>

#include <ostream>

inline void PrintTo(const AColor& color, std::ostream* out) {
    *out << '(' << color.r << ' ' << color.g << ' ' << color.b << ' ' << color.a << ')';
}

namespace Testing {

MATCHER_P2(IsColor, expected, tolerance, "") {
    const AColor difference = arg - AColor(expected);
    return std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b), std::abs(difference.a)}) <=
           tolerance;
}

inline OwnedBitmap newBitmap(const int width, const int height, const int type = BMM_FLOAT_RGBA_32) {
    BitmapInfo info;
    info.SetWidth(width);
    info.SetHeight(height);
    info.SetType(type);
    return OwnedBitmap(TheManager->Create(&info));
}

/// One row of pixels.
inline OwnedBitmap newBitmap(const std::vector<AColor>& row) {
    OwnedBitmap bitmap = newBitmap(int(row.size()), 1);
    bitmap->PutPixels(0, 0, int(row.size()), row.data());
    return bitmap;
}

inline AColor pixelOf(const Bitmap& bitmap, const int x, const int y) {
    AColor color;
    EXPECT_TRUE(bitmap.GetLinearPixels(x, y, 1, &color));
    return color;
}

} // namespace Testing
