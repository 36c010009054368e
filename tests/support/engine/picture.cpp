#include "tests/support/engine/picture.h"

#include <algorithm>
#include <numeric>

using namespace Tamrix;

namespace Testing {

Rgb Picture::center() const {
    const Pixel middle = pixels.size() / 2;
    return (pixels[middle] + pixels[middle - Pixel(1, 0)] + pixels[middle - Pixel(0, 1)] +
            pixels[middle - Pixel::ONE]) /
           4.f;
}

Rgb Picture::mean() const {
    return std::accumulate(pixels.begin(), pixels.end(), Rgb::BLACK) / float(pixels.count());
}

Vector2 Picture::centroid() const {
    Vector2 moment;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            moment += Vector2(float(x) + 0.5f, float(y) + 0.5f) * average(at(x, y));
        }
    }
    return moment / (average(mean()) * float(pixels.count()));
}

int Picture::countInRow(const int y, const float threshold) const {
    return int(
        std::count_if(&pixels(0, y), &pixels(0, y) + pixels.width(), [&](const Rgb& c) { return c.g > threshold; }));
}

bool Picture::operator==(const Picture& other) const {
    return std::ranges::equal(pixels, other.pixels, [](const Rgb& a, const Rgb& b) { return a == b && a.a == b.a; });
}

testing::AssertionResult isNear(const Rgb& actual, const Rgb& expected, const float tolerance) {
    if (isFinite(actual) && maxComponent(absolute(actual - expected)) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << toStr(actual) << " is not within " << tolerance << " of " << toStr(expected);
}

} // namespace Testing
