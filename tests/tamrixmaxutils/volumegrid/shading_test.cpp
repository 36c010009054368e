#include "tamrixmaxshared/volumegridshading.h"
#include "tamrixmaxutils/volumegrid/mappings.h"
#include "tests/tamrixmaxutils/volumegrid/planck.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/common/exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Tamrix;
using Group = VolumeGridDataAccessor::ChannelShading;

namespace Testing {
namespace {

void expectNear(const Rgb& actual, const Rgb& expected, const float tolerance = 1e-5f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

Group groupOf(const int mode, const GridMapping& mapping) {
    Group group;
    group.mode = mode;
    group.mapping = mapping;
    group.scale = 1.f;
    group.tint = Rgb::WHITE;
    return group;
}

TEST(VolumeGridShading, MapsRawValuesAsTheyAre) {
    expectNear(mapChannelValue(Rgb(0.2f, 3.f, -1.f), groupOf(Group::RAW_DATA, {}), 1.f), Rgb(0.2f, 3.f, -1.f));
}

TEST(VolumeGridShading, MapsTheMeanThroughTheGradientAndCurve) {
    const Group group = groupOf(Group::CHANNEL_MAPPING, VolumeGridMappings::defaultEmissionMapping());
    expectNear(mapChannelValue(Rgb(0.f), group, 1.f), Rgb::BLACK);
    expectNear(mapChannelValue(Rgb(0.5f), group, 1.f), Rgb(0.5f, 0.25f, 0.f));
    expectNear(mapChannelValue(Rgb(0.f, 1.5f, 1.5f), group, 1.f), Rgb(1.f, 1.f, 0.f));

    // With a white gradient the value comes back whatever the scale.
    GridMapping white;
    VolumeGridMappings::addStop(white.gradient, Hsv(0.f, 0.f, 1.f), 0.f);
    white.inputScaling = 0.25f;
    expectNear(mapChannelValue(Rgb(0.6f), groupOf(Group::CHANNEL_MAPPING, white), 1.f), Rgb(0.6f));
}

TEST(VolumeGridShading, GlowsAsABlackBodyOfTheTemperature) {
    const Group group = groupOf(Group::BLACKBODY, VolumeGridMappings::defaultEmissionMapping());
    expectNear(mapChannelValue(Rgb(797.f), group, 1.f), Rgb::BLACK);
    const float radiance = float(std::pow(1000., 4.) * blackbodyRadiancePerKelvin4());
    expectNear(mapChannelValue(Rgb(0.5f), group, 2000.f), max(blackbodyRgb(1000.f), Rgb::BLACK) * radiance, 1e-6f);
    // Stefan and Boltzmann's law, with the constant as it is published.
    EXPECT_NEAR(radiance, 5.670374e-8 * 1e12 / std::numbers::pi * 1e-6, 1e-8);

    // The preview's black body is the one whose radiance factor the dialog asks for.
    expectNear(blackbodyPreviewColor(radiance, 1.f), max(blackbodyRgb(1000.f), Rgb::BLACK) * radiance, 1e-4f);
    expectNear(blackbodyPreviewColor(1.f, 1e6f), Rgb::BLACK);
    // The radiance factor 4 belongs to the square root of 2 times the temperature whose factor is 1.
    const float unitTemperature = float(std::pow(blackbodyRadiancePerKelvin4(), -0.25));
    expectNear(blackbodyPreviewColor(4.f, 1.f), max(blackbodyRgb(unitTemperature * std::sqrt(2.f)), Rgb::BLACK), 1e-3f);
}

TEST(VolumeGridShading, RefusesAnUnknownMode) {
    EXPECT_THROW(mapChannelValue(Rgb(1.f), groupOf(3, {}), 1.f), Exception);
}

TEST(VolumeGridShading, PreviewsInDisplayGammaWithinZeroAndOne) {
    Group group = groupOf(Group::CHANNEL_MAPPING, VolumeGridMappings::defaultMediumMapping());
    group.mapping.inputScaling = 0.5f;
    group.tint = Rgb(1.f, 0.5f, 0.f);
    // The mean 1 is at 0.5 of the grey gradient and curve, 0.25 / 0.5 mapped and 0.25 again undivided, then tinted.
    expectNear(previewChannelColor(Rgb(1.f), group, 1.f),
               Rgb(std::pow(0.25f, 1 / 2.2f), std::pow(0.125f, 1 / 2.2f), 0.f), 2e-3f);
    expectNear(previewChannelColor(Rgb(5.f, -2.f, 0.f), groupOf(Group::RAW_DATA, {}), 1.f), Rgb(1.f, 0.f, 0.f));
}

TEST(VolumeGridShading, AbsorptionTakesTheComplementsOfTintAndGradient) {
    expectNear(complementHue(Rgb::WHITE), Rgb::WHITE);
    expectNear(complementHue(Rgb(0.3f)), Rgb(0.3f));
    expectNear(complementHue(Rgb(1.f, 0.f, 0.f)), Rgb(0.f, 1.f, 1.f));

    ColorGradient gradient;
    VolumeGridMappings::addStop(gradient, Hsv(0.f, 0.f, 1.f), 0.f);
    VolumeGridMappings::addStop(gradient, Hsv(0.f, 0.f, 0.5f), 0.5f);
    VolumeGridMappings::addStop(gradient, Hsv(120.f, 1.f, 1.f), 1.f);
    const ColorGradient inverted = VolumeGridMappings::invertedGradient(gradient);
    ASSERT_EQ(inverted.stops.size(), 3);
    expectNear(inverted.stops[0].color.toRgb(), Rgb::BLACK);
    expectNear(inverted.stops[1].color.toRgb(), Rgb(0.5f));
    expectNear(inverted.stops[2].color.toRgb(), Rgb(1.f, 0.f, 1.f));
    EXPECT_EQ(inverted.stops[1].position, 0.5f);
}

TEST(VolumeGridShading, DefaultMappingsHaveTwoStopsAndTheIdentityCurve) {
    const GridMapping emission = VolumeGridMappings::defaultEmissionMapping();
    ASSERT_EQ(emission.gradient.stops.size(), 2);
    expectNear(emission.gradient.stops[1].color.toRgb(), Rgb(1.f, 1.f, 0.f));
    EXPECT_EQ(emission.inputScaling, 1.f);
    EXPECT_FLOAT_EQ(emission.curve(0.3f), 0.3f);
    const GridMapping medium = VolumeGridMappings::defaultMediumMapping();
    ASSERT_EQ(medium.gradient.stops.size(), 2);
    expectNear(medium.gradient.getColorAt(0.7f).toRgb(), Rgb(0.5f));
}

} // namespace
} // namespace Testing
