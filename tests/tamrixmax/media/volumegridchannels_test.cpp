#include "tamrixmax/media/volumegridchannels.h"

#include <gtest/gtest.h>

using namespace Tamrix;
using namespace Tamrix::VolumeGridChannels;
using Settings = VolumeGridDataAccessor::ShadingSettings;
using Channel = VolumeGridDataAccessor::ChannelShading;

namespace Testing {
namespace {

Channel channelOn(const Rgb& tint = Rgb::WHITE, const float scale = 1.f) {
    Channel channel;
    channel.enabled = true;
    channel.tint = tint;
    channel.scale = scale;
    channel.channel = {VolumeGridDataAccessor::Channel::GRID, u"density"};
    return channel;
}

TEST(VolumeGridChannels, TakePartWithTintAndScaleAndScatterOnlyWhereTheyAbsorb) {
    Settings settings;
    settings.emission = channelOn(Rgb::BLACK);
    EXPECT_FALSE(getActivity(settings).any()) << "emission with a black tint";

    settings.emission = channelOn(Rgb(0.f, 0.f, 0.1f));
    settings.scattering = channelOn();
    Activity activity = getActivity(settings);
    EXPECT_TRUE(activity.emission);
    EXPECT_FALSE(activity.scattering) << "scattering without absorption";

    settings.absorption = channelOn(Rgb::WHITE, 0.f);
    EXPECT_FALSE(getActivity(settings).absorption) << "a scale of 0";
    settings.absorption = channelOn();
    activity = getActivity(settings);
    EXPECT_TRUE(activity.absorption);
    EXPECT_TRUE(activity.scattering);
}

TEST(VolumeGridChannels, AScatteringChannelFoundInactiveReadsNoGrid) {
    bool read = false;
    Sample sample;
    sample.sampleFile = [&read](int, int) {
        read = true;
        return Rgb(1.f);
    };
    Settings settings;
    settings.scattering = channelOn();
    const Activity activity = getActivity(settings);
    EXPECT_EQ(evaluate(settings.scattering, activity.scattering, SCATTERING, sample, 1.f), Rgb::BLACK);
    EXPECT_FALSE(read);
}

TEST(VolumeGridChannels, BlendTheTwoFilesAndApplyScaleAndTint) {
    Sample sample;
    sample.sampleFile = [](const int file, const int grid) {
        EXPECT_EQ(grid, ABSORPTION);
        return file == 0 ? Rgb(1.f) : Rgb(3.f);
    };
    const Channel channel = channelOn(Rgb(1.f, 0.5f, 0.f), 2.f);
    const std::pair<float, float> cases[] = {{0.f, 2.f}, {0.25f, 3.f}, {1.f, 6.f}};
    for (const auto& [blend, expected] : cases) {
        sample.blend = blend;
        const Rgb value = evaluate(channel, true, ABSORPTION, sample, 1.f);
        EXPECT_FLOAT_EQ(value.r, expected) << blend;
        EXPECT_FLOAT_EQ(value.g, expected / 2.f) << blend;
        EXPECT_FLOAT_EQ(value.b, 0.f) << blend;
    }
    Channel constant = channel;
    constant.channel = {};
    EXPECT_EQ(evaluate(constant, true, ABSORPTION, {}, 1.f), Rgb(2.f, 1.f, 0.f));
}

TEST(VolumeGridChannels, MeasureTheShutterInFramesOfTheSequence) {
    EXPECT_FLOAT_EQ(getIntervalInGridFrames(0, 80, 160), 0.5f);
    EXPECT_FLOAT_EQ(getIntervalInGridFrames(0, 80, 0), 80.f) << "a sequence faster than a tick per frame";
    EXPECT_FLOAT_EQ(getIntervalInGridFrames(40, 40, 160), 1.f);
}

TEST(VolumeGridChannels, CoarsenGridsOfMoreThanTwoToTheThirtyFirstVoxels) {
    OpenVdbGridInfo::Geometry geometry;
    geometry.indexMaximum = {2048, 2048, 1024};
    geometry.minimum = Pos(0.f);
    geometry.maximum = Pos(2048.f, 2048.f, 1024.f);
    geometry.voxelSize = Dir(1.f);
    const OpenVdbGridInfo::Geometry limited = limitResolution(geometry);
    EXPECT_EQ(limited.resolution(), (std::array<std::int64_t, 3>{1625, 1625, 813}));
    EXPECT_LE(limited.cellCount(), 2147483647);
    EXPECT_FLOAT_EQ(limited.voxelSize.x, 2048.f / 1625.f);
    EXPECT_FLOAT_EQ(limited.voxelSize.z, 1024.f / 813.f);

    geometry.indexMaximum = {1000, 1000, 1000};
    EXPECT_EQ(limitResolution(geometry), geometry);
}

} // namespace
} // namespace Testing
