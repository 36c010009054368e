#include "tamrixmaxutils/fractal/densitymap.h"

#include "tests/support/host/foreignmap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tamrix;

namespace Testing {
namespace {

TEST(FractalDensityMap, ReadsTheMapAtThePointAndKeepsItWithinZeroAndOne) {
    ForeignMap map;
    float answer = 0.f;
    Point3 asked;
    map.evaluate = [&](ShadeContext& context) {
        asked = context.PObj();
        EXPECT_EQ(context.P(), asked);
        EXPECT_EQ(context.PObjRelBox(), asked);
        EXPECT_EQ(context.Normal(), Point3(0.f, 0.f, 1.f));
        EXPECT_EQ(context.V(), Point3(1.f, 0.f, 0.f));
        EXPECT_EQ(context.ObjectBox().pmax, Point3(1.f, 1.f, 1.f));
        EXPECT_TRUE(context.doMaps);
        EXPECT_FALSE(context.backFace);
        return AColor(answer, answer, answer);
    };
    DensityMap density;
    EXPECT_EQ(density.getValue(Pos(0.f)), 0.f) << "without a map";
    density.texmap = &map;

    const std::pair<float, float> cases[] = {{2.5f, 1.f},     {-0.5f, 0.f}, {0.f, 0.f},
                                             {INFINITY, 0.f}, {NAN, 0.f},   {0.3f, 0.3f}};
    for (const auto& [value, expected] : cases) {
        answer = value;
        EXPECT_FLOAT_EQ(density.getValue(Pos(0.25f, -0.5f, 0.75f)), expected) << value;
    }
    EXPECT_EQ(asked, Point3(0.25f, -0.5f, 0.75f));
}

TEST(FractalDensityMap, GivesTheEngineASurfaceWhereTheMapIsDense) {
    ForeignMap map;
    map.evaluate = [](ShadeContext& context) {
        const float value = Length(context.PObj()) < 0.5f ? 1.f : 0.f;
        return AColor(value, value, value);
    };
    DensityMap density;
    density.texmap = &map;
    VolumeFractalData fractal;
    fractal.fractalType = VolumeFractalData::TEXMAP;
    fractal.densityMap = &density;
    const auto hit = intersectVolumeFractal(fractal, Pos(0.f, 0.f, 3.f), Dir(0.f, 0.f, -1.f), 10.f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 0.005f);
}

} // namespace
} // namespace Testing
