#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/color/gradient.h"

#include <gmock/gmock.h>

using namespace Tamrix;

TEST(ColorScience, BlackBodiesLieOnThePublishedLocus) {
    // The CIE's illuminant A, and two rows of Wyszecki and Stiles' table.
    const struct {
        float kelvin, x, y;
    } cases[] = {{2856.f, 0.4476f, 0.4074f}, {5000.f, 0.3451f, 0.3516f}, {10000.f, 0.2807f, 0.2884f}};
    for (const auto& [kelvin, x, y] : cases) {
        const XYZ color = blackbodyColor(kelvin);
        EXPECT_NEAR(color.x / 3.f, x, 3e-4f) << kelvin;
        EXPECT_NEAR(color.y / 3.f, y, 3e-4f) << kelvin;
    }
    EXPECT_EQ(blackbodyRgb(2000.f).r, 1.f);
    EXPECT_EQ(blackbodyRgb(20000.f).b, 1.f);

    const Rgb cooling = colorAdaptation(3000.f, 9000.f);
    EXPECT_LT(cooling.r, cooling.b);
    EXPECT_NEAR(average(cooling), 1.f, 1e-6f);
}

TEST(ColorScience, DaylightIsInterpolatedWithinItsTable) {
    const std::pair<float, float> cases[] = {{300.f, 46.6383f}, {560.f, 100.f}, {562.5f, 99.08355f}, {900.f, 60.3125f}};
    for (const auto& [wavelength, power] : cases) {
        EXPECT_NEAR(Spectral::getStandardSpectralPower(wavelength), power, 1e-4f) << wavelength;
    }
}

TEST(ColorScience, MatricesMapTheWhitePoints) {
    const auto expectMaps = [](const AffineTm& tm, const Pos& from, const Pos& to) {
        EXPECT_LT(distance(tm * from, to), 2e-4f) << toStr(tm * from);
    };
    const Pos white(1.f);
    const Pos d50(0.96422f, 1.f, 0.82521f);
    const Pos d65(0.9505f, 1.f, 1.089f);
    expectMaps(TM_LIN_WIDE_RGB_TO_XYZ, white, d50);
    expectMaps(TM_XYZ_TO_LIN_WIDE_RGB, d50, white);
    expectMaps(TM_LIN_RGB_TO_XYZ, white, d65);
    expectMaps(TM_LIN_WIDE_RGB_TO_LIN_RGB, white, TM_XYZ_TO_LIN_RGB * d50);
    expectMaps(TM_LIN_RGB_TO_LIN_WIDE_RGB, white, TM_XYZ_TO_LIN_WIDE_RGB * d65);
}

TEST(ColorGradient, BlendsTheShorterWayRound) {
    ColorGradient gradient;
    EXPECT_EQ(gradient.getColorAt(0.f).v, 0.f);
    EXPECT_EQ(gradient.addStop(Hsv(10.f, 1.f, 1.f), 1.f), 0);
    EXPECT_EQ(gradient.addStop(Hsv(110.f, 1.f, 1.f), 2.f), 1);
    EXPECT_EQ(gradient.addStop(Hsv(350.f, 1.f, 0.f), 0.f), 0);

    const std::pair<float, float> hues[] = {{-1, 350}, {NAN, 350}, {0.25f, 355}, {0.75f, 365}, {1.25f, 35}, {3, 110}};
    for (const auto& [x, hue] : hues) {
        EXPECT_FLOAT_EQ(gradient.getColorAt(x).h, hue) << x;
    }
    EXPECT_FLOAT_EQ(gradient.getColorAt(0.25f).v, 0.25f);
}
