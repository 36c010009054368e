#include "tamrixlibwx/colorpicker/colormodel.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using namespace Tamrix::Wx;

namespace {

MATCHER_P3(IsRgb, r, g, b, "") {
    *result_listener << "it is " << arg.r << ", " << arg.g << ", " << arg.b;
    return std::abs(arg.r - r) + std::abs(arg.g - g) + std::abs(arg.b - b) < 1e-5f;
}

TEST(ColorModel, MixesAHueWithWhiteAndBlack) {
    EXPECT_THAT(ColorModel::from(Hwb{120.f, 0.2f, 0.3f}).rgb, IsRgb(0.2f, 0.7f, 0.2f));

    const ColorModel grey = ColorModel::from(Hwb{120.f, 0.7f, 0.6f});
    EXPECT_THAT(grey.rgb, IsRgb(0.7f / 1.3f, 0.7f / 1.3f, 0.7f / 1.3f));
    EXPECT_EQ(grey.hwb.w, 0.7f);

    const ColorModel black = ColorModel::from(Hwb{120.f, 0.f, 1.f});
    EXPECT_TRUE(black.rgb.isBlack());
    EXPECT_EQ(black.hsv, Hsv(120.f, 1.f, 0.f));
}

TEST(ColorModel, TemperaturesRunFromOrangeThroughWhiteToBlue) {
    EXPECT_THAT(temperatureDisplayColor(6500.f), IsRgb(1.f, 1.f, 1.f));
    EXPECT_NEAR(Hsv::fromRgb(temperatureDisplayColor(1700.f)).h, 30.f, 5.f);
    EXPECT_EQ(temperatureDisplayColor(1700.f).b, 0.f);
    EXPECT_NEAR(Hsv::fromRgb(temperatureDisplayColor(15000.f)).h, 220.f, 10.f);
}

TEST(ColorModel, TheInverseIsTheTintThatMakesAGrey) {
    EXPECT_THAT(neutralizingTint({0.8f, 0.4f, 0.2f}), IsRgb(0.25f, 0.5f, 1.f));
    EXPECT_THAT(neutralizingTint({0.8f, 0.f, 0.2f}), IsRgb(0.f, 1.f, 0.f));
    EXPECT_THAT(neutralizingTint(Rgb::BLACK), IsRgb(1.f, 1.f, 1.f));
}

} // namespace
