#include "tamrixmax/media/fumefxmedium.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"

#include <engine/material.h>
#include <vendors/fumefx.h>
#include <windows/paths.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// Takes the node of an earlier parse away.
/// Where the simulation's folder C:\\sim lies on this machine, as messages name it.
std::string simFolder() {
    return std::string(std::getenv("TAMRIX_HOME")) + "/drive_c/sim/";
}

const std::string FRESH = "f = getNodeByName \"Fume\"; if f != undefined then delete f\n";
const char* const FUME =
    "FumeFX name:\"Fume\" grid_size:10 voxel_size:2 smoke_radius:8 output_path:\"C:\\\\sim\\\\smoke_.fxd\" ";

class FumeFx : public ParserTest {
protected:
    FumeFx() {
        Vendors::FumeFx::install();
        Io::removeDirRecursive(Io::Path(String(u"C:\\sim")));
        Io::createDirs(Io::Path(String(u"C:\\sim")));
    }

    /// A new scene with the node, whose cache of frame 0 is written before the parse.
    void parseSimulated(const std::string& settings = {}) {
        script(FRESH + std::string(FUME) + settings);
        ASSERT_TRUE(Vendors::FumeFx::simulate(&node(u"Fume"), 0, 0));
        parse();
    }

    const FumeFxMedium* medium() const {
        const FumeFxMedium* found = nullptr;
        for (const IGeometryGroup* group : groups()) {
            for (int i = 0; i < group->getInstanceCount(); ++i) {
                const auto* data = group->getInstance(i).getMaterialSet(0).material->getData<NativeMtlData>();
                if (data && data->medium) {
                    EXPECT_EQ(data->name, u"FumeFxMedium");
                    found = dynamic_cast<const FumeFxMedium*>(data->medium.get());
                }
            }
        }
        return found;
    }
};

TEST_F(FumeFx, ASimulatedFrameBecomesAMediumInABoxAroundItsGrid) {
    parseSimulated();
    ASSERT_TRUE(medium());
    EXPECT_TRUE(medium()->hasEmission());
    EXPECT_FALSE(medium()->isSingleBounce());
    EXPECT_EQ(medium()->getBoxMinimum(), Pos(-10.f, -10.f, 0.f));
    EXPECT_EQ(medium()->getBoxMaximum(), Pos(10.f, 10.f, 20.f));
    EXPECT_EQ(onlyGroup().getPrimitiveCount(), 12);
    EXPECT_THAT(reports(), IsEmpty());

    parseSimulated("fire_on:false multiple_scattering:false");
    ASSERT_TRUE(medium());
    EXPECT_FALSE(medium()->hasEmission());
    EXPECT_TRUE(medium()->isSingleBounce());
}

TEST_F(FumeFx, AMissingCacheIsReportedAndTheRestIsParsed) {
    parse(std::string(FUME) + "; Box name:\"Ground\"");
    EXPECT_EQ(layout(), "Ground");
    EXPECT_THAT(reports(), ElementsAre(isError(60, "Failed to find FumeFX cache file: " + simFolder() +
                                                       "smoke_0000 with any of "
                                                       "these extensions .fxd|.f3d|.vdb\nOffending scene node: Fume")));
}

TEST_F(FumeFx, TheCacheTypeChoosesTheFilesThatAreRead) {
    for (const auto& [type, file] : std::initializer_list<std::pair<int, std::string>>{
             {-1, "smoke_0000"}, {0, "smoke_0000"}, {1, "smoke__wt0000"}, {2, "smoke__rt0000"}, {7, "smoke__rt0000"}}) {
        parse(FRESH + std::string(FUME) + "cache_type:" + std::to_string(type));
        EXPECT_THAT(reports(), ElementsAre(isError(60, simFolder() + file + " with any"))) << type;
    }
}

TEST_F(FumeFx, WhatCannotBeRenderedIsReported) {
    parse(FRESH + std::string(FUME) + "output_path:\"\"");
    EXPECT_FALSE(medium());
    EXPECT_THAT(reports(),
                ElementsAre(isError(60, "Unexpected error while parsing FumeFX node: Cache path is missing.\n")));
    const std::initializer_list<std::pair<std::string, std::pair<int, std::string>>> cases = {
        {"shader:2", {60, "Unexpected error while parsing FumeFX node: Shader is missing.\n"}},
        {"shader:1", {62, "Tamrix Renderer currently only supports rendering FumeFX nodes with the Standard shader."}},
    };
    for (const auto& [settings, expected] : cases) {
        parseSimulated(settings);
        EXPECT_FALSE(medium()) << settings;
        EXPECT_THAT(reports(), ElementsAre(isError(expected.first, expected.second))) << settings;
    }
}

TEST_F(FumeFx, AnObjectOfItsClassThatDoesNotAnswerItsInterfaceIsReported) {
    script(FRESH + std::string(FUME));
    ASSERT_TRUE(Vendors::FumeFx::simulate(&node(u"Fume"), 0, 0));
    ip->CreateObjectNode(new MadeObject([](Mesh&, TimeValue) {}, Vendors::FumeFx::FUMEFX_CLASS_ID), u"Mute");
    parse();
    EXPECT_TRUE(medium());
    EXPECT_THAT(reports(), ElementsAre(isError(60, "Unexpected error while parsing FumeFX node: FumeFX interface is "
                                                   "missing.\nOffending scene node: Mute")));
}

TEST_F(FumeFx, IgnoredFeaturesAreReportedInOrderAndTheFluidStillShows) {
    parseSimulated("space_warps:1 motion_blur:0.5 illumination_map:true");
    EXPECT_TRUE(medium());
    EXPECT_THAT(reports(),
                ElementsAre(isWarning(63, "does not support FumeFX with Space Warps.\nOffending scene node: Fume"),
                            isWarning(64, "ignores Motion blur settings of FumeFX nodes."),
                            isWarning(65, "ignores illumination map settings of FumeFX nodes.")));
}

TEST_F(FumeFx, TheFrameFileIsFoundByItsNumberAndThenByTheOtherExtensions) {
    const Io::Path cache(String(u"C:\\sim\\smoke_.fxd"));
    const auto touch = [](const char16_t* name) { Io::writeBinaryFile(Io::Path(String(name)), {}); };
    touch(u"C:\\sim\\smoke_0007.fxd");
    touch(u"C:\\sim\\smoke_12345.fxd");
    touch(u"C:\\sim\\smoke_-3.fxd");
    EXPECT_EQ(FumeFxMedium::findCacheFile(cache, 7).genericStr(), u"C:/sim/smoke_0007.fxd");
    EXPECT_EQ(FumeFxMedium::findCacheFile(cache, 12345).genericStr(), u"C:/sim/smoke_12345.fxd");
    EXPECT_EQ(FumeFxMedium::findCacheFile(cache, -3).genericStr(), u"C:/sim/smoke_-3.fxd");

    touch(u"C:\\sim\\smoke_0008.vdb");
    touch(u"C:\\sim\\smoke_0009.f3d");
    touch(u"C:\\sim\\smoke_0009.vdb");
    EXPECT_EQ(FumeFxMedium::findCacheFile(cache, 8).genericStr(), u"C:/sim/smoke_0008.vdb");
    EXPECT_EQ(FumeFxMedium::findCacheFile(cache, 9).genericStr(), u"C:/sim/smoke_0009.f3d");
    try {
        FumeFxMedium::findCacheFile(cache, 10);
        ADD_FAILURE() << "A missing frame was found";
    } catch (const FumeFxException& missing) {
        EXPECT_EQ(missing.getMessage(), String::fromUtf8("Failed to find FumeFX cache file: " + simFolder() +
                                                         "smoke_0010 with any of these extensions .fxd|.f3d|.vdb"));
    }
}

TEST_F(FumeFx, AFileThatIsNotACacheIsReportedAsUnreadable) {
    script(FUME);
    Io::writeBinaryFile(Io::Path(String(u"C:\\sim\\smoke_0000.fxd")), std::vector<uint8_t>{'n', 'o', 'p', 'e'});
    parse();
    EXPECT_FALSE(medium());
    EXPECT_THAT(reports(),
                ElementsAre(isError(60, "Failed to load FumeFx cache file: " + simFolder() + "smoke_0000.fxd\n")));
}

TEST_F(FumeFx, ACacheFileThatIsCutShortOrLongerThanItSaysIsReportedAsUnreadable) {
    script(FUME);
    ASSERT_TRUE(Vendors::FumeFx::simulate(&node(u"Fume"), 0, 0));
    std::ifstream written(WindowsStandin::realPath(u"C:\\sim\\smoke_0000.fxd"), std::ios::binary);
    const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 4u);
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>(whole.begin(), whole.end() - 1), longer}) {
        Io::writeBinaryFile(Io::Path(String(u"C:\\sim\\smoke_0000.fxd")), bytes);
        parse();
        EXPECT_FALSE(medium()) << bytes.size() << " bytes of " << whole.size();
        EXPECT_THAT(reports(),
                    ElementsAre(isError(60, "Failed to load FumeFx cache file: " + simFolder() + "smoke_0000.fxd\n")));
    }
}

TEST_F(FumeFx, ACacheFileWithNumbersThatLeadNowhereIsReportedAsUnreadable) {
    script(FUME);
    ASSERT_TRUE(Vendors::FumeFx::simulate(&node(u"Fume"), 0, 0));
    const Expected<Array<uint8_t>> written = Io::readBinaryFile(Io::Path(String(u"C:\\sim\\smoke_0000.fxd")));
    ASSERT_TRUE(written);
    // The header of 40 bytes, then smoke, fuel and temperature of the 10 x 10 x 10 voxels.
    constexpr std::size_t VOXEL_COUNTS_AT = 8, VOXEL_SIZE_AT = 20, MIDDLE_TEMPERATURE_AT = 40 + 2 * 4000 + 4 * 555;
    const auto damaged = [&](const std::size_t at, const auto value, const int repeats = 1) {
        std::vector<uint8_t> bytes(written->begin(), written->end());
        for (int i = 0; i < repeats; ++i) {
            std::memcpy(bytes.data() + at + i * sizeof(value), &value, sizeof(value));
        }
        return bytes;
    };
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    for (const auto& [what, bytes] : {
             std::pair("a temperature that is no number", damaged(MIDDLE_TEMPERATURE_AT, NOT_A_NUMBER)),
             {"an infinite temperature", damaged(MIDDLE_TEMPERATURE_AT, INFINITE)},
             {"an infinite voxel size", damaged(VOXEL_SIZE_AT, INFINITE)},
             {"a box too large for a float", damaged(VOXEL_SIZE_AT, 1e38f)},
             {"voxel counts whose product overflows", damaged(VOXEL_COUNTS_AT, std::int32_t(0x7FFFFFFF), 3)},
         }) {
        Io::writeBinaryFile(Io::Path(String(u"C:\\sim\\smoke_0000.fxd")), bytes);
        parse();
        EXPECT_FALSE(medium()) << what;
        EXPECT_THAT(reports(),
                    ElementsAre(isError(60, "Failed to load FumeFx cache file: " + simFolder() + "smoke_0000.fxd\n")))
            << what;
    }
}

/// Looks at the middle of the ball, where the smoke is densest and the core burns.
class FumeFxSamples : public FumeFx {
protected:
    MediumSample sampleMiddle(const RayKind kind, const int depth) {
        FixedShadeContext context;
        context.rayKind = kind;
        context.rayDepth = depth;
        context.ray = {{0.f, 0.f, 30.f}, {0.f, 0.f, -1.f}};
        return medium()->sampleAt(context, 22.f, MEDIUM_ALL);
    }
};

TEST_F(FumeFxSamples, CameraRaysSeeTheWholeFluidAndOthersItsFadedParts) {
    parseSimulated("emission_fade:0.05 scattering_fade:0.02 scattering_depth:1");
    ASSERT_TRUE(medium());
    const MediumSample direct = sampleMiddle(RayKind::DIRECT, 0);
    EXPECT_GT(direct.absorption.g, 0.f);
    EXPECT_GT(direct.emission.r, direct.emission.b);
    EXPECT_GT(direct.scattering.g, 0.f);
    EXPECT_LE(direct.scattering.g, 1.f);

    const MediumSample bounced = sampleMiddle(RayKind::REFLECTED, 1);
    EXPECT_NEAR(bounced.emission.r, direct.emission.r * 0.5f, 1e-4f);
    EXPECT_NEAR(bounced.scattering.g, direct.scattering.g * 0.2f, 1e-4f);
    EXPECT_EQ(bounced.absorption, direct.absorption);
    EXPECT_TRUE(sampleMiddle(RayKind::REFLECTED, 2).scattering.isBlack());
}

TEST_F(FumeFxSamples, APointOutsideTheGridIsSampledAtItsBorder) {
    parseSimulated();
    ASSERT_TRUE(medium());
    FixedShadeContext context;
    context.ray = {{0.f, 0.f, 30.f}, {0.f, 0.f, -1.f}};
    // Below the floor of the grid, where the ball touches it.
    const MediumSample below = medium()->sampleAt(context, 40.f, MEDIUM_ALL);
    const MediumSample floor = medium()->sampleAt(context, 29.99f, MEDIUM_ALL);
    EXPECT_EQ(below.absorption, floor.absorption);
    context.kind = ContextKind::ENVIRONMENT;
    EXPECT_TRUE(medium()->sampleAt(context, 22.f, MEDIUM_ALL).isEmpty(true));
}

} // namespace
} // namespace Testing
