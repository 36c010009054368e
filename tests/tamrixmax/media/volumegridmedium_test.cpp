#include "tamrixmax/media/volumegridmedium.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmaxshared/conversions.h"
#include "tests/support/common/folders.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/support/host/foreignmap.h"
#include "tests/support/render/rendertest.h"
#include "tests/support/vdb/testgrids.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;
using TestSupport::TestGrid;
using Settings = VolumeGridDataAccessor::ShadingSettings;
using Shading = VolumeGridDataAccessor::ChannelShading;

namespace Testing {
namespace {

/// Scales the wide-gamut coefficients of the grids.
constexpr Rgb WIDE_SCALE(1.0886915f, 0.97938466f, 0.7464757f);

/// Answers what a test sets.
struct TestAccessor : VolumeGridDataAccessor {
    Settings settings;
    FrameSelection files;
    std::vector<TimeValue> fileTimes;

    Settings getShadingSettings(TimeValue) override { return settings; }
    FrameSelection getFileData(const TimeValue t) override {
        fileTimes.push_back(t);
        return files;
    }
};

Shading channelOf(const char16_t* grid, const Rgb& tint = Rgb::WHITE, const float scale = 1.f) {
    Shading channel;
    channel.enabled = true;
    channel.tint = tint;
    channel.scale = scale;
    channel.channel = {VolumeGridDataAccessor::Channel::GRID, grid};
    return channel;
}

/// Cells 0 to 9 in every axis hold the value.
TestGrid cube(const std::string& name, const float value, const double voxelSize = 1.0) {
    TestGrid grid;
    grid.name = name;
    grid.last = {9, 9, 9};
    grid.value = Rgb(value);
    grid.voxelSize = voxelSize;
    return grid;
}

/// With a host, for the warnings.
class VolumeGridMediumTest : public RenderTest {
protected:
    std::string folder = newScratchFolder();
    RenderParams params;
    TestAccessor accessor;
    AnimatedType<AffineTm> transform{AFFINETM_IDENTITY};
    BlockArena arena;

    Io::Path write(const std::string& name, const std::vector<TestGrid>& grids) {
        TestSupport::writeTestVdb(folder + "/" + name, grids);
        return Io::Path(String::fromUtf8(folder + "/" + name));
    }

    void show(const Io::Path& first, const Io::Path& second = {}, const float blend = 0.f) {
        accessor.files = {.first = first, .second = second, .blend = blend, .valid = true};
    }

    std::unique_ptr<VolumeGridMedium> build() {
        return std::make_unique<VolumeGridMedium>(nullptr, transform, params, accessor);
    }

    /// Through the middle of the box along x, from the world's x = -100 on.
    MediumSegmentList march(const VolumeGridMedium& medium, FixedShadeContext& context) {
        const Pos centre = (medium.getBoundsMinimum() + Dir(medium.getBoundsMaximum())) * 0.5f;
        const Pos start = transform[0] * Pos(-100.f, centre.y, centre.z);
        context.ray = {start, normalize(transform[0] * Dir::UNIT_X)};
        MediumSegmentList segments(arena);
        EXPECT_TRUE(medium.marchRay(segments, context, 0.f, 1000.f, 1e9f, MEDIUM_ALL, arena));
        return segments;
    }
};

TEST_F(VolumeGridMediumTest, AUniformCubeTransmitsWhatItsOpticalDepthPredicts) {
    struct Case {
        double voxelSize;
        float nodeScale;
    };
    for (const Case c : {Case{1.0, 1.f}, Case{0.25, 1.f}, Case{1.0, 3.f}}) {
        SCOPED_TRACE(testing::Message() << "voxel " << c.voxelSize << ", scale " << c.nodeScale);
        accessor.settings = {};
        accessor.settings.absorption = channelOf(u"density");
        accessor.settings.stepSize = 0.1f * float(c.voxelSize) * c.nodeScale;
        show(write("cube.vdb", {cube("density", 0.05f, c.voxelSize)}));
        transform = AnimatedType<AffineTm>(AffineTm::scale(Dir(c.nodeScale)));
        const auto medium = build();
        ASSERT_FALSE(medium->isEmpty());
        EXPECT_EQ(medium->getBoundsMaximum() - medium->getBoundsMinimum(), Dir(10.f * float(c.voxelSize)));

        FixedShadeContext context;
        Rgb depth;
        for (const MediumSegment& segment : march(*medium, context)) {
            depth = depth + segment.absorption * segment.length;
        }
        // The values are per voxel: ten voxels deep, whatever their size in the world.
        const Rgb expected = TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(Rgb(0.05f)) * WIDE_SCALE * 10.f;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(std::exp(-depth[i]), std::exp(-expected[i]), 0.02f * std::exp(-expected[i])) << i;
        }
    }
}

TEST_F(VolumeGridMediumTest, AnEmissiveTemperatureChannelGlowsAsABlackBody) {
    accessor.settings.emission = channelOf(u"temperature");
    accessor.settings.emission.mode = Shading::BLACKBODY;
    accessor.settings.temperatureScale = 1.f;
    accessor.settings.stepSize = 0.5f;
    for (const float temperature : {1500.f, 4000.f}) {
        SCOPED_TRACE(temperature);
        show(write("fire.vdb", {cube("temperature", temperature)}));
        const auto medium = build();
        ASSERT_FALSE(medium->isEmpty());
        EXPECT_EQ(medium->getFlags(), 16);
        FixedShadeContext context;
        const MediumSegmentList segments = march(*medium, context);
        ASSERT_FALSE(segments.isEmpty());
        const Rgb glow = segments[0].emission;
        const Rgb expected = TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(max(blackbodyRgb(temperature), Rgb::BLACK));
        ASSERT_GT(glow.r, 0.f);
        EXPECT_NEAR(glow.g / glow.r, expected.g / expected.r, 1e-4f);
        EXPECT_NEAR(glow.b / glow.r, expected.b / expected.r, 1e-4f);
        EXPECT_TRUE(segments[0].absorption.isBlack());
    }
    show(write("cold.vdb", {cube("temperature", 700.f)}));
    FixedShadeContext context;
    EXPECT_TRUE(march(*build(), context).isEmpty()) << "below 798 K nothing glows";
}

TEST_F(VolumeGridMediumTest, ScatteringTakesItsAlbedoFromTheGridOnlyWhereItAbsorbs) {
    accessor.settings.scattering = channelOf(u"albedo", Rgb(0.5f));
    accessor.settings.directionality = 0.3f;
    accessor.settings.singleBounce = true;
    show(write("smoke.vdb", {cube("density", 0.2f), cube("albedo", 1.f)}));
    EXPECT_TRUE(build()->isEmpty()) << "scattering without absorption";

    accessor.settings.absorption = channelOf(u"density");
    const auto medium = build();
    ASSERT_FALSE(medium->isEmpty());
    EXPECT_EQ(medium->getFlags(), 2 | 4 | 8);
    EXPECT_FLOAT_EQ(medium->getDirectionality(), 0.3f);
    FixedShadeContext context;
    context.ray = {Pos(4.5f, 4.5f, 4.5f), Dir::UNIT_X};
    const MediumSample inside = medium->sampleAt(context, 0.f, MEDIUM_ALL);
    const Rgb albedo = TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(Rgb(0.5f)) * WIDE_SCALE;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(inside.scattering[i], std::min(albedo[i], 1.f), 1e-5f);
    }
    EXPECT_FALSE(inside.absorption.isBlack());
    context.kind = ContextKind::ENVIRONMENT;
    EXPECT_TRUE(medium->sampleAt(context, 0.f, MEDIUM_ALL).absorption.isBlack()) << "a ray that left the scene";
}

TEST_F(VolumeGridMediumTest, OpenOnlyTheFilesThatTheBlendNeeds) {
    accessor.settings.absorption = channelOf(u"density");
    const Io::Path first = write("a.vdb", {cube("density", 1.f)});
    const Io::Path missing(String::fromUtf8(folder + "/none.vdb"));
    show(first, missing, 0.f);
    auto medium = build();
    EXPECT_TRUE(medium->hasFirstFile());
    EXPECT_FALSE(medium->hasSecondFile());
    show(missing, first, 1.f);
    medium = build();
    EXPECT_FALSE(medium->hasFirstFile());
    EXPECT_TRUE(medium->hasSecondFile());
    show(first, missing, 0.5f);
    EXPECT_THROW(build(), OpenVdbException);
}

TEST_F(VolumeGridMediumTest, FindNothingToRenderWithoutAGridOfAFile) {
    takeReports();
    accessor.settings.absorption = channelOf(u"density");
    accessor.settings.absorption.channel.kind = VolumeGridDataAccessor::Channel::CONSTANT;
    show(write("a.vdb", {cube("density", 1.f)}));
    EXPECT_TRUE(build()->isEmpty());
    EXPECT_THAT(takeReports(), ElementsAre(isWarning(70, "please select at least one grid from a file.\n"
                                                         "Offending scene node : ")));

    accessor.settings.absorption = channelOf(u"density", Rgb::BLACK);
    EXPECT_TRUE(build()->isEmpty()) << "a black tint";
    accessor.settings.absorption = channelOf(u"nothing");
    EXPECT_TRUE(build()->isEmpty()) << "no grid of that name";
    accessor.files.valid = false;
    EXPECT_TRUE(build()->isEmpty());
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(VolumeGridMediumTest, FallBackToBlendingWithoutAVelocityGrid) {
    takeReports();
    accessor.settings.absorption = channelOf(u"density");
    accessor.settings.motionBlurMode = 2;
    params.motionBlur.useGeometry = true;
    params.shutterOpen = 0;
    params.shutterClose = 160;
    show(write("a.vdb", {cube("density", 1.f), cube("vel", 1.f)}));
    auto medium = build();
    EXPECT_EQ(medium->getSettings().motionBlurMode, 1);
    EXPECT_FALSE(medium->hasVelocityFile());
    EXPECT_THAT(takeReports(), ElementsAre(isWarning(71, "Falling back to simple interpolation mode.")));
    EXPECT_EQ(accessor.fileTimes.back(), 80) << "the files of the middle of the shutter";

    accessor.settings.velocityChannel = u"vel";
    medium = build();
    EXPECT_TRUE(medium->hasVelocityFile());
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(VolumeGridMediumTest, SampleTheFileInItsOwnFrameWhenTheFrameIsFlipped) {
    accessor.settings.absorption = channelOf(u"density");
    accessor.settings.flipFrame = true;
    TestGrid cell = cube("density", 1.f);
    cell.first = cell.last = {1, 3, -2};
    show(write("flip.vdb", {cell}));
    const auto medium = build();
    ASSERT_FALSE(medium->isEmpty());
    EXPECT_EQ(medium->getBoundsMinimum(), Pos(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(medium->getBoundsMaximum(), Pos(1.5f, 2.5f, 3.5f));
    FixedShadeContext context;
    context.ray = {Pos(1.f, 2.f, 3.f), Dir::UNIT_X};
    EXPECT_FALSE(medium->sampleAt(context, 0.f, MEDIUM_ALL).absorption.isBlack());
}

/// At a chosen time of the shutter.
struct TimedContext : FixedShadeContext {
    float time = 0.5f;
    float getShutterTime() const override { return time; }
};

TEST_F(VolumeGridMediumTest, BlendTheTwoFramesAcrossTheShutter) {
    accessor.settings.absorption = channelOf(u"density");
    accessor.settings.motionBlurMode = 1;
    params.motionBlur.useGeometry = true;
    params.shutterOpen = 0;
    params.shutterClose = 160;
    show(write("a.vdb", {cube("density", 1.f)}), write("b.vdb", {cube("density", 3.f)}), 0.5f);
    struct Case {
        std::int32_t ticksPerFrame;
        float time;
        float value;
    };
    // A frame of the sequence lasts at least a tick: with 0 ticks the shutter spans 160 frames, not endlessly many.
    for (const Case c : {Case{160, 0.f, 1.f}, Case{160, 1.f, 3.f}, Case{160, 0.75f, 2.5f}, Case{0, 0.5f, 2.f},
                         Case{0, 0.501f, 2.32f}}) {
        SCOPED_TRACE(testing::Message() << c.ticksPerFrame << " ticks, time " << c.time);
        accessor.settings.ticksPerSequenceFrame = c.ticksPerFrame;
        const auto medium = build();
        TimedContext context;
        context.time = c.time;
        context.ray = {Pos(4.5f, 4.5f, 4.5f), Dir::UNIT_X};
        const Rgb absorption = medium->sampleAt(context, 0.f, MEDIUM_ALL | MEDIUM_COARSE).absorption;
        const Rgb expected = TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(Rgb(c.value)) * WIDE_SCALE;
        EXPECT_NEAR(absorption.g, expected.g, 1e-3f * expected.g);
    }
}

TEST_F(VolumeGridMediumTest, MoveTheCellsByTheirVelocityAcrossTheShutter) {
    accessor.settings.absorption = channelOf(u"density");
    accessor.settings.motionBlurMode = 2;
    accessor.settings.velocityChannel = u"vel";
    accessor.settings.ticksPerSequenceFrame = 160;
    params.motionBlur.useGeometry = true;
    params.shutterOpen = 0;
    params.shutterClose = 160;
    TestGrid half = cube("density", 1.f);
    half.last = {4, 9, 9};
    TestGrid velocity = cube("vel", 0.f);
    velocity.kind = TestGrid::VECTOR;
    velocity.value = Rgb(2.f, 0.f, 0.f);
    show(write("moving.vdb", {half, velocity}));
    const auto medium = build();
    ASSERT_TRUE(medium->hasVelocityFile());
    // Half a frame of a velocity of 2 voxels a frame reads a voxel further on.
    for (const auto& [time, filled] : {std::pair{0.f, true}, std::pair{0.5f, true}, std::pair{1.f, false}}) {
        TimedContext context;
        context.time = time;
        context.ray = {Pos(4.2f, 4.5f, 4.5f), Dir::UNIT_X};
        EXPECT_EQ(!medium->sampleAt(context, 0.f, MEDIUM_ALL | MEDIUM_COARSE).absorption.isBlack(), filled) << time;
    }
}

// A scene file keeps the grid at the times between which it changes linearly: where the blend of the two files starts
// and ends, and for a flow at most a voxel apart. Each grid holds what a ray of its time sees.
TEST_F(VolumeGridMediumTest, KeepTheGridForASceneFileAtTheTimesThatItChanges) {
    accessor.settings.absorption = channelOf(u"density");
    params.motionBlur.useGeometry = true;
    params.shutterOpen = 0;
    params.shutterClose = 160;
    TestGrid velocity = cube("vel", 0.f);
    velocity.kind = TestGrid::VECTOR;
    velocity.value = Rgb(2.5f, 0.f, 0.f);
    const Io::Path first = write("a.vdb", {cube("density", 1.f), velocity});
    const Io::Path second = write("b.vdb", {cube("density", 3.f), velocity});
    struct Case {
        std::int32_t mode;
        std::int32_t ticksPerFrame;
        std::vector<float> times;
    };
    // With 0 ticks the shutter spans 160 frames, and the blend between the frames takes its middle 160th.
    for (const Case& c : {Case{1, 160, {0.f, 1.f}}, Case{1, 0, {0.496875f, 0.503125f}},
                          Case{2, 160, {0.f, 1.f / 3.f, 2.f / 3.f, 1.f}}, Case{0, 160, {}}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.ticksPerFrame << " ticks");
        accessor.settings.motionBlurMode = c.mode;
        accessor.settings.velocityChannel = c.mode == 2 ? u"vel" : u"";
        accessor.settings.ticksPerSequenceFrame = c.ticksPerFrame;
        show(first, second, 0.5f);
        const auto medium = build();
        VoxelMediumData data;
        FixedShadeContext point;
        ASSERT_TRUE(medium->sampleVoxels(data, point));
        ASSERT_EQ(data.times.size(), std::int64_t(c.times.size()));
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_NEAR(data.times[std::int64_t(i)], c.times[i], 1e-5f);
            // The refined voxel (8, 10, 10) has its centre at (4.25, 5.25, 5.25), within the cube.
            TimedContext context;
            context.time = c.times[i];
            context.ray = {Pos(4.25f, 5.25f, 5.25f), Dir::UNIT_X};
            const Rgb seen = medium->sampleAt(context, 0.f, MEDIUM_ALL).absorption;
            const std::int64_t voxel = (std::int64_t(i) * 20 + 10) * 400 + 10 * 20 + 8;
            EXPECT_NEAR(data.voxels[voxel].absorption.g, seen.g, 1e-3f * seen.g) << c.times[i];
        }
        if (c.mode == 2) {
            continue;
        }
        // Between those times, and beyond them, the grids blend as the two files do.
        const SharedPtr<Abstract::Medium> file = data.createMedium();
        for (const float time : {0.f, 0.25f, 0.4984375f, 0.5f, 0.75f, 1.f}) {
            TimedContext context;
            context.time = time;
            context.ray = {Pos(4.25f, 5.25f, 5.25f), Dir::UNIT_X};
            context.position = context.ray.origin;
            const float seen = medium->sampleAt(context, 0.f, MEDIUM_ALL).absorption.g;
            EXPECT_NEAR(file->evalCoefficients(context, nullptr).extinction.g, seen, 1e-3f * seen) << time;
        }
    }
}

TEST_F(VolumeGridMediumTest, ATexmapColoursItsChannelAndAbsorptionTakesItsComplement) {
    params.core = &core();
    params.sceneRoot = ip->GetRootNode();
    ForeignMap red;
    red.evaluate = [](ShadeContext&) { return AColor(1.f, 0.f, 0.f, 1.f); };
    Pos seen;
    ForeignMap green;
    green.evaluate = [&seen](ShadeContext& context) {
        seen = toPos(context.PObj());
        return AColor(0.f, 1.f, 0.f, 1.f);
    };
    accessor.settings.absorption = channelOf(u"density");
    accessor.settings.absorption.texmap = &red;
    accessor.settings.emission = channelOf(u"density");
    accessor.settings.emission.texmap = &green;
    show(write("a.vdb", {cube("density", 1.f)}));
    const auto medium = build();
    FixedShadeContext context;
    context.ray = {Pos(4.25f, 4.5f, 4.5f), Dir::UNIT_X};
    const MediumSample found = medium->sampleAt(context, 0.f, MEDIUM_ALL);
    const Rgb cyan = TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(Rgb(0.f, 1.f, 1.f)) * WIDE_SCALE;
    const Rgb greenWide = TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(Rgb(0.f, 1.f, 0.f));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(found.absorption[i], std::max(cyan[i], 0.f), 1e-4f) << i;
        EXPECT_NEAR(found.emission[i], std::max(greenWide[i], 0.f), 1e-4f) << i;
    }
    EXPECT_NEAR(seen.x, 4.25f, 1e-4f) << "the object's position of the point";
}

} // namespace
} // namespace Testing
