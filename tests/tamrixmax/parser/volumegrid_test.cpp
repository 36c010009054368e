#include "tamrixmax/media/volumegridmedium.h"
#include "tamrixmaxshared/contract/volumegrid.h"
#include "tamrixmaxshared/conversions.h"
#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/material.h>
#include <host/node.h>
#include <host/object.h>
#include <host/viewportdriver.h>

#include <filesystem>
#include <fstream>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// Volume grids of the scene-objects plug-in, made with the mouse as a user makes them: only then do they load files.
class VolumeGrids : public ParserTest {
protected:
    VolumeGrids() {
        TestSupport::TestGrid grid;
        grid.last = {3, 1, 1};
        TestSupport::writeTestVdb(folder + "/cloud.vdb", {grid});
        script("viewport.setCamera (Freecamera pos:[0,0,200] fov:40)");
    }

    /// A volume grid of this name that shows the file and absorbs by its density grid as it is.
    void createGrid(const std::string& name, const std::string& file) {
        ViewExp& view = ip->GetActiveViewExp();
        HostStandin::MouseCreation creation(view, GEOMOBJECT_CLASS_ID, VOLUME_GRID_CLASS_ID);
        creation.point(HostStandin::pixelOf(view, {0.f, 0.f, 0.f}));
        creation.move(HostStandin::pixelOf(view, {10.f, 0.f, 0.f}));
        creation.point(HostStandin::pixelOf(view, {10.f, 0.f, 0.f}));
        const std::string path = folder + "/" + file;
        creation.node()->SetName(toMstr(String::fromUtf8(name)).data());
        script("g = getNodeByName \"" + name +
               "\"; g.flipFrame = false; g.absorptionChannelMappingOn = false\n"
               "g.filePaths = #(\"" +
               path + "\"); g.fileFrames = #(0); g.absorptionChannel = 1");
    }

    std::string folder = newScratchFolder();
};

TEST_F(VolumeGrids, AGridIsAMediumInABoxAroundItsCells) {
    createGrid("Cloud", "cloud.vdb");
    parse();
    EXPECT_THAT(reports(), IsEmpty());
    ASSERT_EQ(groups().size(), 1);
    const IGeometryGroup& group = onlyGroup();
    EXPECT_EQ(group.getPrimitiveCount(), 12);
    const NativeMtlData& material = *group.getInstance(0).getMaterialSet(0).material->getData<NativeMtlData>();
    EXPECT_EQ(material.name, u"VolumeGridMedium");
    const auto* const medium = dynamic_cast<const VolumeGridMedium*>(material.medium.get());
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->getBoundsMinimum(), Pos(-0.5f));
    EXPECT_EQ(medium->getBoundsMaximum(), Pos(3.5f, 1.5f, 1.5f));
}

TEST_F(VolumeGrids, AFileThatCannotBeReadIsReportedAndTheParseGoesOn) {
    TestSupport::writeTestVdb(folder + "/brief.vdb", {TestSupport::TestGrid{}});
    createGrid("Cloud", "brief.vdb");
    // Gone after it was loaded: the object still shows it.
    std::filesystem::remove(folder + "/brief.vdb");
    parse("Box name:\"Floor\"");
    EXPECT_THAT(reports(), ElementsAre(isError(69, "\nOffending scene node: Cloud")));
    EXPECT_EQ(layout(), "Floor");
}

TEST_F(VolumeGrids, AFileThatCouldNotBeDescribedIsReportedAsOneThatCannotBeRead) {
    std::ofstream(folder + "/broken.vdb") << "not a grid";
    createGrid("Cloud", "broken.vdb");
    parse("Box name:\"Floor\"");
    const std::string path = folder + "/broken.vdb";
    EXPECT_THAT(reports(), ElementsAre(testing::AllOf(isError(69, "Unable to read OpenVDB file '" + path + "': "),
                                                      isError(69, "\nOffending scene node: Cloud"))));
    EXPECT_EQ(layout(), "Floor");
}

TEST_F(VolumeGrids, OnlyConstantChannelsRenderNothing) {
    createGrid("Cloud", "cloud.vdb");
    parse("g.absorptionChannel = 0");
    EXPECT_THAT(reports(), ElementsAre(isWarning(70, "select at least one grid from a file.\n"
                                                     "Offending scene node : Cloud")));
    EXPECT_TRUE(groups().isEmpty());
}

TEST_F(VolumeGrids, AScatteringCubeIsBrighterOnTheSideOfItsLight) {
    TestSupport::TestGrid grid;
    grid.last = {19, 19, 19};
    grid.value = Rgb(0.2f);
    TestSupport::writeTestVdb(folder + "/smoke.vdb", {grid});
    createGrid("Smoke", "smoke.vdb");
    request.width = request.height = 16;
    const Picture picture = render(R"(
        r.main_passLimit = 16
        g.pos = [-9.5,-9.5,-9.5]; g.stepSize = 0.5
        g.scatteringOn = true; g.scatteringChannel = 0; g.scatteringChannelMappingOn = false
        g.scatteringTint = color 230 230 230
        TamrixLight name:"Lamp" intensity:100000 pos:[60,0,0]
        cam = Freecamera pos:[0,0,100] fov:8
        viewport.setCamera cam)");
    EXPECT_THAT(reports(), IsEmpty());
    // The outer quarters of the picture, which the cube fills.
    Rgb left;
    Rgb right;
    for (int y = 4; y < 12; ++y) {
        for (int x = 0; x < 4; ++x) {
            left = left + picture.at(x, y);
            right = right + picture.at(15 - x, y);
        }
    }
    EXPECT_GT(right.g, 0.f);
    EXPECT_GT(right.g, 2.f * left.g) << "lit from +x";
}

} // namespace
} // namespace Testing
