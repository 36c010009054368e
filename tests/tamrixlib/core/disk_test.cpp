#include "tamrixlib/math/disk.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Tamrix;

namespace {

TEST(SquareToDisk, MapsTheSquaresMiddleEdgesAndCornersOntoTheDisk) {
    const float half = std::sqrt(0.5f);
    const struct {
        Vector2 square;
        Vector2 disk;
    } cases[] = {
        {{0.5f, 0.5f}, {0.f, 0.f}},   {{1.f, 0.5f}, {1.f, 0.f}},    {{0.5f, 1.f}, {0.f, 1.f}},
        {{0.f, 0.5f}, {-1.f, 0.f}},   {{0.5f, 0.f}, {0.f, -1.f}},   {{1.f, 1.f}, {half, half}},
        {{0.f, 0.f}, {-half, -half}}, {{0.75f, 0.5f}, {0.5f, 0.f}},
    };
    for (const auto& [square, disk] : cases) {
        const Vector2 found = squareToDisk(square);
        EXPECT_NEAR(found.x, disk.x, 1e-6f) << square.x << " " << square.y;
        EXPECT_NEAR(found.y, disk.y, 1e-6f) << square.x << " " << square.y;
    }
}

// Equal areas of the square cover equal areas of the disk: a quarter of an even grid lands within half the radius.
TEST(SquareToDisk, KeepsAreas) {
    constexpr int SIDE = 200;
    int inner = 0;
    for (int i = 0; i < SIDE; ++i) {
        for (int j = 0; j < SIDE; ++j) {
            const Vector2 p = squareToDisk({(float(i) + 0.5f) / SIDE, (float(j) + 0.5f) / SIDE});
            const float r = std::hypot(p.x, p.y);
            ASSERT_LE(r, 1.f + 1e-6f);
            inner += r < 0.5f ? 1 : 0;
        }
    }
    EXPECT_NEAR(float(inner) / float(SIDE * SIDE), 0.25f, 0.01f);
}

TEST(PointOnDisk, LiesAcrossTheAxisWithinTheRadius) {
    const Pos centre(1.f, 2.f, 3.f);
    for (const Dir& axis : {Dir(0.f, 0.f, 1.f), Dir(0.f, 0.f, -1.f), normalize(Dir(1.f, 2.f, 0.5f))}) {
        for (const Vector2 square : {Vector2(0.9f, 0.2f), Vector2(0.1f, 0.6f), Vector2(1.f, 0.5f)}) {
            const Pos point = pointOnDisk(centre, axis, 5.f, square);
            const Dir offset = point - centre;
            EXPECT_NEAR(dot(offset, axis), 0.f, 1e-4f);
            const Vector2 disk = squareToDisk(square);
            EXPECT_NEAR(length(offset), 5.f * std::hypot(disk.x, disk.y), 1e-4f);
        }
    }
}

} // namespace
