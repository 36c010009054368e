#include <engine/volumefractal.h>

#include "tamrixlib/common/exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace Tamrix;

namespace Testing {
namespace {

VolumeFractalData fractalOf(const VolumeFractalData::Type type) {
    VolumeFractalData fractal;
    fractal.fractalType = type;
    return fractal;
}

/// Density 1 inside the sphere of radius 0.5, falling to 0 at 0.6.
class Ball final : public Abstract::VolumeFractalMap {
public:
    float getValue(const Pos& p) const override {
        const float r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        return std::clamp((0.6f - r) / 0.1f, 0.f, 1.f);
    }
};

class Broken final : public Abstract::VolumeFractalMap {
public:
    float getValue(const Pos&) const override { return NAN; }
};

TEST(VolumeFractal, RaysStopWhereTheDistanceEstimateVanishes) {
    for (const auto type : {VolumeFractalData::MANDELBULB, VolumeFractalData::MANDELBOX}) {
        const VolumeFractalData fractal = fractalOf(type);
        const Optional<VolumeFractalHit> hit =
            intersectVolumeFractal(fractal, Pos(3.f, 0.1f, 0.2f), Dir(-1.f, 0.f, 0.f), 10.f);
        ASSERT_TRUE(hit) << type;
        const Pos point(3.f - hit->distance, 0.1f, 0.2f);
        EXPECT_GT(point.x, -1.f) << type;
        EXPECT_LT(point.x, 1.f) << type;
        EXPECT_LT(estimateFractalDistance(fractal, point), 2.f * 0.25f * 2.f / 400.f) << type;
        if (type == VolumeFractalData::MANDELBULB) {
            // The bulb is smooth enough to face the ray, which came from +x; the box has facets in every direction.
            EXPECT_GT(hit->normal.x, 0.f);
        }
        EXPECT_NEAR(
            std::sqrt(hit->normal.x * hit->normal.x + hit->normal.y * hit->normal.y + hit->normal.z * hit->normal.z),
            1.f, 1e-4f);
        // The estimate never exceeds the distance to the surface that the ray found.
        EXPECT_LE(estimateFractalDistance(fractal, Pos(point.x + 0.3f, 0.1f, 0.2f)), 0.3f + 1e-3f) << type;
    }
}

TEST(VolumeFractal, TheFormulasParametersChangeTheSurface) {
    VolumeFractalData power8 = fractalOf(VolumeFractalData::MANDELBULB);
    VolumeFractalData power2 = power8;
    power2.mandelbulbFormulaPower = 2;
    const Pos origin(0.2f, 3.f, 0.3f);
    const Dir down(0.f, -1.f, 0.f);
    const auto first = intersectVolumeFractal(power8, origin, down, 10.f);
    const auto second = intersectVolumeFractal(power2, origin, down, 10.f);
    ASSERT_TRUE(first && second);
    EXPECT_GT(std::abs(first->distance - second->distance), 0.01f);

    VolumeFractalData box = fractalOf(VolumeFractalData::MANDELBOX);
    VolumeFractalData folded = box;
    folded.boxF = 1.3f;
    const auto boxHit = intersectVolumeFractal(box, origin, down, 10.f);
    const auto foldedHit = intersectVolumeFractal(folded, origin, down, 10.f);
    ASSERT_TRUE(boxHit && foldedHit);
    EXPECT_NE(boxHit->distance, foldedHit->distance);
}

TEST(VolumeFractal, MissesOutsideTheCubeAndBeyondTheRaysEnd) {
    const VolumeFractalData bulb = fractalOf(VolumeFractalData::MANDELBULB);
    EXPECT_FALSE(intersectVolumeFractal(bulb, Pos(3.f, 1.5f, 0.f), Dir(-1.f, 0.f, 0.f), 10.f));
    EXPECT_FALSE(intersectVolumeFractal(bulb, Pos(3.f, 0.f, 0.f), Dir(1.f, 0.f, 0.f), 10.f));
    EXPECT_FALSE(intersectVolumeFractal(bulb, Pos(3.f, 0.f, 0.f), Dir(-1.f, 0.f, 0.f), 1.5f));
}

TEST(VolumeFractal, ADensityMapMakesASurfaceWhereItReachesItsLevel) {
    const Ball ball;
    VolumeFractalData fractal = fractalOf(VolumeFractalData::TEXMAP);
    EXPECT_FALSE(intersectVolumeFractal(fractal, Pos(3.f, 0.f, 0.f), Dir(-1.f, 0.f, 0.f), 10.f)) << "without a map";

    fractal.densityMap = &ball;
    // Level 1/10 lies at radius 0.59.
    const auto hit = intersectVolumeFractal(fractal, Pos(3.f, 0.f, 0.f), Dir(-2.f, 0.f, 0.f), 10.f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(3.f - 2.f * hit->distance, 0.59f, 0.002f);
    EXPECT_NEAR(hit->normal.x, 1.f, 1e-3f);

    fractal.valueAdaptivity = 1.f;
    const auto dense = intersectVolumeFractal(fractal, Pos(3.f, 0.f, 0.f), Dir(-1.f, 0.f, 0.f), 10.f);
    ASSERT_TRUE(dense);
    EXPECT_NEAR(3.f - dense->distance, 0.5f, 0.002f);

    const Broken broken;
    fractal.densityMap = &broken;
    EXPECT_FALSE(intersectVolumeFractal(fractal, Pos(3.f, 0.f, 0.f), Dir(-1.f, 0.f, 0.f), 10.f));
}

TEST(VolumeFractal, ThreadsFindTheSameSurfaces) {
    const VolumeFractalData bulb = fractalOf(VolumeFractalData::MANDELBULB);
    const auto trace = [&bulb](const int i) {
        const float y = -0.9f + 0.01f * float(i);
        const auto hit = intersectVolumeFractal(bulb, Pos(2.f, y, 0.05f), Dir(-1.f, 0.f, 0.f), 10.f);
        return hit ? hit->distance : -1.f;
    };
    std::vector<float> expected;
    for (int i = 0; i < 180; ++i) {
        expected.push_back(trace(i));
    }
    std::vector<std::thread> threads;
    std::atomic<int> differences = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 179; i >= 0; --i) {
                differences += trace(i) != expected[i];
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(differences, 0);
}

TEST(VolumeFractal, RefusesAnUnknownType) {
    VolumeFractalData fractal;
    fractal.fractalType = 3;
    EXPECT_THROW(intersectVolumeFractal(fractal, Pos(3.f, 0.f, 0.f), Dir(-1.f, 0.f, 0.f), 10.f), Exception);
}

} // namespace
} // namespace Testing
