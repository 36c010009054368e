#include "tests/tamrixmaxutils/volumegrid/volumegridtest.h"

#include "tamrixmaxshared/conversions.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"

#include <host/animation.h>
#include <host/assets.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/scenefile.h>

#include <fstream>

using namespace Tamrix;
using testing::ElementsAre;
using testing::HasSubstr;

namespace Testing {
namespace {

using Param = VolumeGridParam;
using Channel = VolumeGridDataAccessor::Channel;

class VolumeGridObject : public VolumeGridTest {
protected:
    /// Frames 1 to 5 of "smoke_000N.vdb", each with a density grid, and other files beside them.
    void writeSmoke(std::initializer_list<int> frames = {1, 2, 3, 4, 5}) {
        for (const int frame : frames) {
            write("smoke_000" + std::to_string(frame) + ".vdb", {cube("density", 2 + frame)});
        }
        write("smoke_0003.vdb.bak", {cube("density", 2)});
        write("smoke_v2_0004.vdb", {cube("density", 2)});
    }

    Io::Path smoke(const int frame) const {
        return Io::Path(String::fromUtf8(folder + "/smoke_000" + std::to_string(frame) + ".vdb"));
    }

    FrameSelection shownAt(const int frame) { return gridOf(created()).getFileData(frame * GetTicksPerFrame()); }

    /// The frame number of the file that a frame shows, or -1 for none.
    int fileFrameAt(const int frame) {
        const FrameSelection selection = shownAt(frame);
        if (!selection.valid) {
            return -1;
        }
        for (const auto& file : gridOf(created()).getSequenceFiles()) {
            if (file.path == selection.first) {
                return file.frame;
            }
        }
        return -2;
    }

    VolumeGrid& reloadScene(const DWORD version = VOLUME_GRID_VERSION) {
        const MSTR file = scratchPath(u"grid.max");
        HostStandin::saveAsVersion(block(), version);
        EXPECT_TRUE(ip->SaveToFile(file.data()));
        EXPECT_TRUE(ip->LoadFromFile(file.data()));
        INode* const loaded = ip->GetRootNode()->GetChildNode(ip->GetRootNode()->NumberOfChildren() - 1);
        createdHandle = loaded->GetHandle();
        return gridOf(*loaded);
    }
};

TEST_F(VolumeGridObject, PickingOneFileFindsItsSequenceAndStoresIt) {
    writeSmoke();
    VolumeGrid& grid = create();
    pick({smoke(3)});
    ASSERT_EQ(grid.getSequenceFiles().size(), 5);
    EXPECT_EQ(grid.getSequenceFiles()[0].frame, 1);
    EXPECT_EQ(grid.getSequenceFiles()[4].frame, 5);
    const int ticks = GetTicksPerFrame();
    EXPECT_EQ(block().GetInt(Param::ANIMATION_START), ticks);
    EXPECT_EQ(block().GetInt(Param::ANIMATION_LENGTH), 5 * ticks);
    ASSERT_EQ(block().Count(Param::FILE_PATHS), 5);
    ASSERT_EQ(block().Count(Param::FILE_FRAMES), 5);
    EXPECT_EQ(block().GetInt(Param::FILE_FRAMES, 0, 4), 5);
    EXPECT_EQ(Io::Path(fromMstr(block().GetAssetUser(Param::FILE_PATHS, 0, 2).GetFileName())), smoke(3));
    EXPECT_TRUE(grid.getStatusMessage().isEmpty());
}

TEST_F(VolumeGridObject, AFirstLoadChoosesChannelsByTheirNames) {
    const struct {
        std::vector<const char*> grids;
        const char* absorption;
        const char* emission;
        int emissionMode;
        bool emissionOn;
    } cases[] = {
        {{"density", "temperature"}, "density", "temperature", 2, true},
        {{"smoke", "fire"}, "smoke", "fire", 1, true},
        {{"density"}, "density", "", 1, false},
    };
    // No digits in the names, or the files would make one sequence.
    std::string fileName = "a.vdb";
    for (const auto& [names, absorption, emission, emissionMode, emissionOn] : cases) {
        SCOPED_TRACE(names[0]);
        std::vector<TestSupport::TestGrid> grids;
        for (const char* const name : names) {
            grids.push_back(cube(name, 2));
        }
        fileName.insert(0, "a");
        const Io::Path file = write(fileName, grids);
        // Start from a mode that only the blackbody guess changes.
        VolumeGrid& grid = create();
        block().SetValue(Param::EMISSION_MODE, 0, 1);
        pick({file});
        EXPECT_EQ(grid.getChannel(Param::ABSORPTION_CHANNEL).name, String::fromUtf8(absorption));
        EXPECT_EQ(grid.getChannel(Param::EMISSION_CHANNEL).name, String::fromUtf8(emission));
        EXPECT_EQ(block().GetInt(Param::SCATTERING_CHANNEL), 0);
        EXPECT_EQ(block().GetInt(Param::EMISSION_MODE), emissionMode);
        EXPECT_EQ(block().GetInt(Param::EMISSION_ON) != 0, emissionOn);
    }
}

TEST_F(VolumeGridObject, ALoadedObjectKeepsItsChosenGridAcrossANewPick) {
    const Io::Path first = write("a.vdb", {cube("fog_density", 2), cube("smoke", 2)});
    const Io::Path second = write("b.vdb", {cube("density", 2), cube("fog_density", 2)});
    create();
    pick({first});
    EXPECT_EQ(gridOf(created()).getChannel(Param::ABSORPTION_CHANNEL).name, u"fog_density");
    pick({second});
    EXPECT_EQ(gridOf(created()).getChannel(Param::ABSORPTION_CHANNEL).name, u"fog_density");
}

TEST_F(VolumeGridObject, AnObjectMadeByScriptLoadsNothingUntilItIsCreated) {
    writeSmoke();
    script("TVolumeGrid name:\"Cloud\"");
    VolumeGrid& grid = gridOf(node(u"Cloud"));
    EXPECT_TRUE(grid.isBusy());
    grid.loadFiles(Stack<Io::Path>{smoke(1)}, 0);
    EXPECT_FALSE(grid.hasGrids());
    grid.endCreation();
    grid.loadFiles(Stack<Io::Path>{smoke(1)}, 0);
    EXPECT_TRUE(grid.hasGrids());
}

TEST_F(VolumeGridObject, ScrubbingFollowsTheModeAndMissingFrames) {
    writeSmoke({1, 2, 3, 5});
    create();
    pick({smoke(1)});
    const struct {
        int mode;
        bool nearest;
        std::vector<int> shown;
    } cases[] = {
        // At scene frames 0 to 7; the length covers frames 1 to 5, and frame 4 has no file.
        {VolumeGridSequence::REPEAT, false, {5, 1, 2, 3, -1, 5, 1, 2}},
        {VolumeGridSequence::PING_PONG, false, {2, 1, 2, 3, -1, 5, -1, 3}},
        {VolumeGridSequence::FREEZE_OUT_OF_RANGE, false, {1, 1, 2, 3, -1, 5, 5, 5}},
        {VolumeGridSequence::HIDE_OUT_OF_RANGE, false, {-1, 1, 2, 3, -1, 5, -1, -1}},
        {VolumeGridSequence::HIDE_OUT_OF_RANGE, true, {-1, 1, 2, 3, 5, 5, -1, -1}},
    };
    for (const auto& [mode, nearest, shown] : cases) {
        block().SetValue(Param::ANIMATION_MODE, 0, mode);
        block().SetValue(Param::ANIMATION_LOAD_NEAREST, 0, nearest);
        std::vector<int> actual;
        for (int frame = 0; frame < 8; ++frame) {
            actual.push_back(fileFrameAt(frame));
        }
        EXPECT_EQ(actual, shown) << "mode " << mode << (nearest ? " nearest" : "");
    }
}

TEST_F(VolumeGridObject, FrameInterpolationBlendsTowardsTheNextFile) {
    writeSmoke();
    create();
    pick({smoke(1)});
    block().SetValue(Param::ANIMATION_OFFSET, 0, 0.75f);
    EXPECT_EQ(shownAt(3).blend, 0.f) << "no interpolation";
    block().SetValue(Param::MOTION_BLUR_MODE, 0, 1);
    const FrameSelection blended = shownAt(3);
    EXPECT_EQ(blended.first, smoke(2));
    EXPECT_EQ(blended.second, smoke(3));
    EXPECT_NEAR(blended.blend, 0.25f, 1e-5f);
    // The shown grids are those of both files.
    ip->SetTime(3 * GetTicksPerFrame());
    Box3 box;
    gridOf(created()).GetLocalBoundBox(ip->GetTime(), nullptr, nullptr, box);
    EXPECT_EQ(gridOf(created()).getFrameGrids().size(), 2);
}

TEST_F(VolumeGridObject, SavingLoadingAndCloningKeepTheFilesAndChannels) {
    const Io::Path file = write("cloud.vdb", {cube("density", 4), cube("heat", 4), cube("albedo", 4)});
    VolumeGrid& grid = create();
    pick({file});
    const auto indexOf = [&grid](const char16_t* const name) {
        const Stack<String> names = grid.getChannelNames();
        return int(std::find(names.begin(), names.end(), String(name)) - names.begin());
    };
    block().SetValue(Param::SCATTERING_CHANNEL, 0, indexOf(u"albedo"));
    block().SetValue(Param::EMISSION_CHANNEL, 0, indexOf(u"density"));
    const auto expectChannels = [this](VolumeGrid& grid) {
        EXPECT_TRUE(grid.hasGrids());
        EXPECT_FALSE(grid.isBusy());
        EXPECT_EQ(grid.getChannel(Param::ABSORPTION_CHANNEL).name, u"density");
        EXPECT_EQ(grid.getChannel(Param::EMISSION_CHANNEL).name, u"density");
        EXPECT_EQ(grid.getChannel(Param::SCATTERING_CHANNEL).name, u"albedo");
        EXPECT_EQ(grid.getSequenceFiles().size(), 1);
    };
    expectChannels(reloadScene());

    created().SetName(u"Cloud");
    script("c = copy (getNodeByName \"Cloud\"); c.name = \"Copy\"");
    VolumeGrid& copy = gridOf(node(u"Copy"));
    EXPECT_NE(&copy, &gridOf(created()));
    expectChannels(copy);
}

TEST_F(VolumeGridObject, OlderScenesAreConverted) {
    const Io::Path file = write("cloud.vdb", {[] {
                                    TestSupport::TestGrid grid = cube("density", 4);
                                    grid.voxelSize = 0.5;
                                    return grid;
                                }()});
    const struct {
        DWORD version;
        Color tint;
        float offset;
        float stepSize;
    } cases[] = {
        {2018002, {0.6f, 0.4f, 0.2f}, -2.f, 1.5f},
        {2018003, {0.4f, 0.6f, 0.8f}, 2.f, 1.5f},
        {2018004, {0.4f, 0.6f, 0.8f}, 2.f, 3.f},
        {2018005, {0.2f, 0.4f, 0.6f}, 2.f, 3.f},
    };
    for (const auto& [version, tint, offset, stepSize] : cases) {
        SCOPED_TRACE(version);
        create();
        pick({file});
        block().SetValue(Param::ABSORPTION_TINT, 0, Color(0.2f, 0.4f, 0.6f));
        block().SetValue(Param::ANIMATION_OFFSET, 0, 2.f);
        block().SetValue(Param::STEP_SIZE, 0, 3.f);
        IParamBlock2& loaded = *reloadScene(version).GetParamBlock(0);
        const Color read = loaded.GetColor(Param::ABSORPTION_TINT);
        EXPECT_NEAR(read.r, tint.r, 1e-5f);
        EXPECT_NEAR(read.g, tint.g, 1e-5f);
        EXPECT_NEAR(read.b, tint.b, 1e-5f);
        EXPECT_EQ(loaded.GetFloat(Param::ANIMATION_OFFSET), offset);
        EXPECT_NEAR(loaded.GetFloat(Param::STEP_SIZE), stepSize, 1e-6f) << "in voxels before";
        ip->DeleteNode(&created());
    }
}

TEST_F(VolumeGridObject, TheFirstVersionStoredChannelsOneHigherWithZeroForOff) {
    const Io::Path file = write("cloud.vdb", {cube("a", 2), cube("b", 2), cube("c", 2)});
    create();
    pick({file});
    block().SetValue(Param::EMISSION_CHANNEL, 0, 0);
    block().SetValue(Param::ABSORPTION_CHANNEL, 0, 3);
    IParamBlock2& loaded = *reloadScene(2018001).GetParamBlock(0);
    EXPECT_FALSE(loaded.GetInt(Param::EMISSION_ON));
    EXPECT_EQ(loaded.GetInt(Param::EMISSION_CHANNEL), 0);
    EXPECT_TRUE(loaded.GetInt(Param::ABSORPTION_ON));
    EXPECT_EQ(loaded.GetInt(Param::ABSORPTION_CHANNEL), 2);
    EXPECT_EQ(loaded.GetInt(Param::EMISSION_MODE), 0);
}

TEST_F(VolumeGridObject, AMissingFileIsReportedAndShowsTheIconBox) {
    const Io::Path file = write("gone.vdb", {cube("density", 4)});
    create();
    pick({file});
    ASSERT_TRUE(gridOf(created()).hasGrids());
    Io::removeFile(file);
    VolumeGrid& grid = reloadScene();
    EXPECT_FALSE(grid.hasGrids());
    EXPECT_EQ(grid.buildStatisticsText(), u"Missing file: gone.vdb\r\n\r\n");
    EXPECT_EQ(block().Count(Param::FILE_PATHS), 1) << "the list keeps it";
    Box3 box;
    grid.GetLocalBoundBox(0, nullptr, nullptr, box);
    const float s = block().GetFloat(Param::VIEWPORT_ICON_SIZE);
    EXPECT_EQ(box.pmin, Point3(-s, -s, 0.f));
    EXPECT_EQ(box.pmax, Point3(s, s, 0.2f * s));
    EXPECT_EQ(grid.ObjectValidity(0), FOREVER);
}

TEST_F(VolumeGridObject, AGridThatCannotBeReadForThePreviewIsReported) {
    const Io::Path file = write("gone.vdb", {cube("density", 4), cube("other", 4, 0.5f)});
    VolumeGrid& grid = create();
    pick({file});
    block().SetValue(Param::PREVIEW_TYPE, 0, VolumeGridPreview::POINT_CLOUD);
    block().SetValue(Param::ABSORPTION_CHANNEL, 0, 1);
    ASSERT_FALSE(grid.getPreviewPoints().isEmpty());
    ASSERT_TRUE(grid.getStatusMessage().isEmpty());
    Io::removeFile(file);
    block().SetValue(Param::ABSORPTION_CHANNEL, 0, 2);
    EXPECT_TRUE(grid.getPreviewPoints().isEmpty());
    EXPECT_FALSE(grid.getStatusMessage().isEmpty());
    EXPECT_TRUE(grid.buildStatisticsText().startsWith(grid.getStatusMessage())) << grid.buildStatisticsText();
}

TEST_F(VolumeGridObject, AFileThatIsNotOpenVdbIsReported) {
    const Io::Path file(String::fromUtf8(folder + "/broken.vdb"));
    std::ofstream(folder + "/broken.vdb") << "not a grid";
    create();
    pick({file});
    EXPECT_FALSE(gridOf(created()).hasGrids());
    EXPECT_EQ(gridOf(created()).getStatusMessage(), u"Unable to load file: broken.vdb");
    EXPECT_EQ(block().Count(Param::FILE_PATHS), 0) << "the block is left as it was";
}

TEST_F(VolumeGridObject, TheLargestValueComesFromTheShownFileOrIsOne) {
    write("burn_0001.vdb", {cube("density", 2, 0.5f)});
    write("burn_0002.vdb", {cube("density", 2, 0.5f), cube("heat", 2, 7.f)});
    VolumeGrid& grid = create();
    pick({Io::Path(String::fromUtf8(folder + "/burn_0002.vdb"))});
    block().SetValue(Param::ABSORPTION_CHANNEL, 0, 1);
    block().SetValue(Param::EMISSION_CHANNEL, 0, 2);
    ip->SetTime(2 * GetTicksPerFrame());
    grid.updateAtTime(ip->GetTime());
    EXPECT_FLOAT_EQ(grid.getChannelMaxValue(Param::EMISSION_CHANNEL), 7.f);
    EXPECT_FLOAT_EQ(grid.getChannelMaxValue(Param::ABSORPTION_CHANNEL), 0.5f);
    // The first file has no heat grid at all.
    ip->SetTime(GetTicksPerFrame());
    grid.updateAtTime(ip->GetTime());
    EXPECT_FLOAT_EQ(grid.getChannelMaxValue(Param::EMISSION_CHANNEL), 1.f);
    block().SetValue(Param::EMISSION_CHANNEL, 0, 0);
    EXPECT_FLOAT_EQ(grid.getChannelMaxValue(Param::EMISSION_CHANNEL), 1.f) << "constant";
}

TEST_F(VolumeGridObject, TheShadingRecordFollowsTheBlock) {
    const Io::Path file = write("cloud.vdb", {cube("density", 2), cube("temperature", 2)});
    VolumeGrid& grid = create();
    const VolumeGridDataAccessor::ShadingSettings empty = grid.getShadingSettings(0);
    EXPECT_EQ(empty.cachingToken, &grid.getCachingToken());
    EXPECT_TRUE(empty.absorption.channel.name.isEmpty());

    pick({file});
    block().SetValue(Param::ABSORPTION_TINT, 0, Color(1.f, 0.f, 0.f));
    block().SetValue(Param::ANIMATION_SPEED_MULTIPLIER, 0, 3.f);
    const VolumeGridDataAccessor::ShadingSettings settings = grid.getShadingSettings(0);
    EXPECT_EQ(settings.absorption.channel.kind, Channel::GRID);
    EXPECT_EQ(settings.absorption.channel.name, u"density");
    EXPECT_EQ(settings.emission.channel.name, u"temperature");
    EXPECT_EQ(settings.emission.mode, VolumeGridDataAccessor::ChannelShading::BLACKBODY);
    EXPECT_NEAR(settings.absorption.tint.r, 0.f, 1e-6f) << "the complement";
    EXPECT_NEAR(settings.absorption.tint.g, 1.f, 1e-6f);
    EXPECT_EQ(settings.absorption.mapping.gradient.stops.size(), 2);
    EXPECT_NEAR(settings.absorption.mapping.gradient.stops[0].color.toRgb().g, 0.5f, 1e-5f);
    EXPECT_EQ(settings.ticksPerSequenceFrame, int(float(GetTicksPerFrame()) / 3.f));
    EXPECT_FALSE(settings.scattering.enabled);
}

TEST_F(VolumeGridObject, EachShadingGroupIsReadFromItsOwnParameters) {
    using Shading = VolumeGridDataAccessor::ChannelShading;
    using Settings = VolumeGridDataAccessor::ShadingSettings;
    VolumeGrid& grid = create();
    pick({write("cloud.vdb", {cube("density", 2), cube("temperature", 2)})});
    struct Case {
        Shading Settings::*group;
        ParamID on, scale, tint, mappingScale;
        float value;
    };
    const Case cases[] = {
        {&Settings::emission, Param::EMISSION_ON, Param::EMISSION_SCALE, Param::EMISSION_TINT,
         Param::EMISSION_CHANNEL_MAPPING_SCALE, 2.f},
        {&Settings::scattering, Param::SCATTERING_ON, Param::SCATTERING_SCALE, Param::SCATTERING_TINT,
         Param::SCATTERING_CHANNEL_MAPPING_SCALE, 3.f},
        {&Settings::absorption, Param::ABSORPTION_ON, Param::ABSORPTION_SCALE, Param::ABSORPTION_TINT,
         Param::ABSORPTION_CHANNEL_MAPPING_SCALE, 4.f},
    };
    for (const Case& c : cases) {
        block().SetValue(c.on, 0, c.value == 3.f ? TRUE : FALSE);
        block().SetValue(c.scale, 0, c.value);
        // A grey keeps its complement.
        block().SetValue(c.tint, 0, Color(c.value / 8.f, c.value / 8.f, c.value / 8.f));
        block().SetValue(c.mappingScale, 0, 10.f * c.value);
    }
    block().SetValue(Param::EMISSION_MODE, 0, int(Shading::RAW_DATA));
    block().SetValue(Param::SCATTERING_CHANNEL_MAPPING_ON, 0, TRUE);
    block().SetValue(Param::ABSORPTION_CHANNEL_MAPPING_ON, 0, FALSE);
    const Settings settings = grid.getShadingSettings(0);
    for (const Case& c : cases) {
        const Shading& group = settings.*c.group;
        EXPECT_EQ(group.enabled, c.value == 3.f) << c.value;
        EXPECT_EQ(group.scale, c.value);
        EXPECT_NEAR(group.tint.g, c.value / 8.f, 1e-6f) << c.value;
        EXPECT_EQ(group.mapping.inputScaling, 10.f * c.value);
    }
    EXPECT_EQ(settings.emission.mode, Shading::RAW_DATA);
    EXPECT_EQ(settings.scattering.mode, Shading::CHANNEL_MAPPING);
    EXPECT_EQ(settings.absorption.mode, Shading::RAW_DATA);
}

TEST_F(VolumeGridObject, AMappingWrittenIsReadBack) {
    VolumeGrid& grid = create();
    GridMapping mapping;
    mapping.inputScaling = 0.25f;
    mapping.gradient.addStop(Hsv(120.f, 1.f, 1.f), 0.7f);
    mapping.gradient.addStop(Hsv(0.f, 0.f, 1.f), 0.1f);
    const Vector2 points[] = {{0.f, 0.f}, {0.5f, 0.8f}, {1.f, 1.f}};
    mapping.curve = Curve(points, CurveInterpolation::PiecewiseLinear);
    grid.writeGridMapping(mapping, SCATTERING_PARAMS.mapping, 0);
    const GridMapping read = grid.readGridMapping(SCATTERING_PARAMS.mapping, 0);
    EXPECT_EQ(read.inputScaling, 0.25f);
    ASSERT_EQ(read.gradient.stops.size(), 2);
    EXPECT_EQ(read.gradient.stops[0].position, 0.1f);
    EXPECT_NEAR(read.gradient.stops[1].color.h, 120.f, 1e-3f);
    EXPECT_TRUE(read.curve == mapping.curve);

    // Tables of different lengths give as many stops as the shorter one has.
    block().SetCount(Param::SCATTERING_GRADIENT_POSITIONS, 1);
    EXPECT_EQ(grid.readGridMapping(SCATTERING_PARAMS.mapping, 0).gradient.stops.size(), 1);
}

TEST_F(VolumeGridObject, TheWholeSequenceIsOneAssetUnlessEachFileIsAsked) {
    writeSmoke({1, 2, 3});
    VolumeGrid& grid = create();
    pick({smoke(2)});
    struct Declarer final : IEnumAuxAssetsCallback {
        void RecordAsset(const MaxSDK::AssetManagement::AssetUser& asset) override {
            recorded.push_back(asset.GetFileName());
        }
        void DeclareAsset(IAssetAccessor& accessor) override {
            declared.push_back(accessor.GetAsset().GetFileName());
            writable.push_back(accessor.IsAssetPathWritable());
            descriptions.push_back(accessor.GetAssetClientDesc() ? MSTR(accessor.GetAssetClientDesc()) : MSTR());
        }
        void DeclareGroup(IAssetAccessor&) override {}
        void EndGroup() override {}
        std::vector<MSTR> recorded, declared, descriptions;
        std::vector<bool> writable;
    };
    Declarer whole;
    grid.EnumAuxFiles(whole, FILE_ENUM_RENDER | FILE_ENUM_ACCESSOR_INTERFACE);
    ASSERT_EQ(whole.declared.size(), 1u);
    EXPECT_EQ(Io::Path(fromMstr(whole.declared[0])), smoke(1));
    EXPECT_EQ(whole.descriptions[0], MSTR(u"smoke_0003.vdb"));
    EXPECT_FALSE(whole.writable[0]);

    Declarer each;
    grid.EnumAuxFiles(each, FILE_ENUM_ACCESSOR_INTERFACE | FILE_ENUM_CHECK_AWORK1 | FILE_ENUM_VP | FILE_ENUM_RENDER);
    EXPECT_EQ(each.declared.size(), 3u);
    grid.ClearAFlag(A_WORK1);

    Declarer users;
    grid.EnumAuxFiles(users, FILE_ENUM_RENDER);
    EXPECT_EQ(users.recorded.size(), 3u);
    Declarer missing;
    grid.EnumAuxFiles(missing, FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY);
    EXPECT_TRUE(missing.recorded.empty());
}

TEST_F(VolumeGridObject, ShallowCopyIsNotSupported) {
    VolumeGrid& grid = create();
    EXPECT_THROW(grid.ShallowCopy(&grid, 0), Exception);
}

} // namespace
} // namespace Testing
