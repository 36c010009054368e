#pragma once

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector2.h"

#include <gtest/gtest.h>

namespace Testing {

/// Linear pixels with their alpha in the fourth lane. Row 0 is the bottom row.
struct Picture {
    Tamrix::BitmapImpl<Tamrix::Rgb> pixels;

    Tamrix::Rgb at(const int x, const int y) const { return pixels(x, y); }

    /// The mean of the four pixels in the middle.
    Tamrix::Rgb center() const;
    Tamrix::Rgb mean() const;

    /// The centre of gravity of the light, in pixels.
    Tamrix::Vector2 centroid() const;

    /// The pixels of a row whose green lies above the threshold.
    int countInRow(int y, float threshold) const;

    /// To the last bit.
    bool operator==(const Picture& other) const;
};

/// Compares red, green and blue.
testing::AssertionResult isNear(const Tamrix::Rgb& actual, const Tamrix::Rgb& expected, float tolerance);

} // namespace Testing
