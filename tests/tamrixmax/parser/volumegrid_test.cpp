#include "tamrixmax/media/volumegridmedium.h"
#include "tests/support/common/folders.h"
#include "tests/support/host/foreignclass.h"
#include "tests/support/vdb/testgrids.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/material.h>
#include <host/object.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// A volume grid that shows what the test sets: the same settings and files at every time.
class TestVolumeGrid final : public ForeignObject<GeomObject>, public VolumeGridDataAccessor {
public:
    static constexpr SClass_ID SUPER_CLASS = GEOMOBJECT_CLASS_ID;
    static inline ShadingSettings shown;
    static inline FrameSelection files;

    using ForeignObject::ForeignObject;

    ShadingSettings& getShadingSettings(ShadingSettings& out, TimeValue) override { return out = shown; }
    FrameSelection& getFileData(FrameSelection& out, TimeValue) override { return out = files; }
};

ForeignClass<TestVolumeGrid> volumeGridClass(u"TestVolumeGrid", VOLUME_GRID_CLASS_ID);

class VolumeGrids : public ParserTest {
protected:
    VolumeGrids() {
        volumeGridClass.install();
        TestVolumeGrid::shown = {};
        TestVolumeGrid::shown.absorption.enabled = true;
        TestVolumeGrid::shown.absorption.scale = 1.f;
        TestVolumeGrid::shown.absorption.tint = Rgb::WHITE;
        TestVolumeGrid::shown.absorption.channel = {VolumeGridDataAccessor::Channel::GRID, u"density"};
        TestSupport::TestGrid grid;
        grid.last = {3, 1, 1};
        TestSupport::writeTestVdb(folder + "/cloud.vdb", {grid});
        show("cloud.vdb");
    }

    void show(const std::string& name) {
        TestVolumeGrid::files = {};
        TestVolumeGrid::files.first = Io::Path(String::fromUtf8(folder + "/" + name));
        TestVolumeGrid::files.valid = true;
    }

    std::string folder = newScratchFolder();
};

TEST_F(VolumeGrids, AGridIsAMediumInABoxAroundItsCells) {
    parse("TestVolumeGrid name:\"Cloud\"");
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
    show("none.vdb");
    parse("TestVolumeGrid name:\"Cloud\"; Box name:\"Floor\"");
    EXPECT_THAT(reports(), ElementsAre(isError(69, "\nOffending scene node: Cloud")));
    EXPECT_EQ(layout(), "Floor");
}

TEST_F(VolumeGrids, OnlyConstantChannelsRenderNothing) {
    TestVolumeGrid::shown.absorption.channel.kind = VolumeGridDataAccessor::Channel::CONSTANT;
    parse("TestVolumeGrid name:\"Cloud\"");
    EXPECT_THAT(reports(), ElementsAre(isWarning(70, "select at least one grid from a file.\n"
                                                     "Offending scene node : Cloud")));
    EXPECT_TRUE(groups().isEmpty());
}

TEST_F(VolumeGrids, AScatteringCubeIsBrighterOnTheSideOfItsLight) {
    TestSupport::TestGrid grid;
    grid.last = {19, 19, 19};
    grid.value = Rgb(0.2f);
    TestSupport::writeTestVdb(folder + "/smoke.vdb", {grid});
    show("smoke.vdb");
    TestVolumeGrid::shown.stepSize = 0.5f;
    TestVolumeGrid::shown.scattering = TestVolumeGrid::shown.absorption;
    TestVolumeGrid::shown.scattering.channel.kind = VolumeGridDataAccessor::Channel::CONSTANT;
    TestVolumeGrid::shown.scattering.tint = Rgb(0.9f);
    request.width = request.height = 16;
    const Picture picture = render(R"(
        r.main_passLimit = 16
        TestVolumeGrid name:"Smoke" pos:[-9.5,-9.5,-9.5]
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
