#include "tamrixmaxutils/volumegrid/statistics.h"

#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"

#include "tamrixlib/containers/stringutils.h"

#include <host/units.h>

#include <gtest/gtest.h>

using namespace Tamrix;
using namespace Tamrix::VolumeGridStatistics;

namespace Testing {
namespace {

class VolumeGridStatisticsText : public testing::Test {
protected:
    void TearDown() override { SetDisplayUnit(UNITS_GENERIC); }
};

TEST_F(VolumeGridStatisticsText, DescribesTheShownFileAsOpenVdbReportsIt) {
    TestSupport::TestGrid density;
    density.last = {99, 99, 99};
    const std::string path = newScratchFolder() + "/cloud.vdb";
    TestSupport::writeTestVdb(path, {density});
    const Io::Path file(String::fromUtf8(path));
    const Stack<OpenVdbGridInfo> grids = getOpenVdbGridsInfo(file);

    Sources sources;
    sources.gridsLoaded = true;
    sources.sequenceLength = 1;
    sources.sequenceGrids = grids.view();
    sources.frameGrids = grids.view();
    sources.shownFrame.first = file;
    sources.shownFrame.valid = true;
    sources.boundsMinimum = grids[0].geometry.minimum;
    sources.boundsMaximum = grids[0].geometry.maximum;
    SetDisplayUnit(UNITS_CENTIMETERS);

    const String expected =
        u"cloud.vdb  (" + file.genericStr() + u")\r\nSize: 100.0 cmx100.0 cmx100.0 cm\r\nTotal cells: " +
        Str::getFormatted(std::uint64_t(1000000)) + u"\r\nCells dim: 100x100x100\r\n\r\nGrids:\r\ndensity [float | " +
        Str::getFormatted(std::uint64_t(1000000)) + u" cells]";
    EXPECT_EQ(buildStatisticsText(sources), expected);
}

TEST_F(VolumeGridStatisticsText, LeavesOutTheCellsOfAShownFileWithoutGrids) {
    OpenVdbGridInfo density;
    density.name = u"density";
    density.valueType = OpenVdbGridInfo::FLOAT;
    OpenVdbGridInfo x, y, z;
    x.name = u"v.x";
    y.name = u"v.y";
    z.name = u"v.z";
    OpenVdbGridInfo velocity;
    velocity.name = u"v";
    velocity.valueType = OpenVdbGridInfo::VECTOR;
    velocity.isSingleGrid = false;
    velocity.components = {x, y, z};
    const OpenVdbGridInfo sequence[] = {density, velocity};

    Sources sources;
    sources.statusMessage = u"Unable to open the shown file";
    sources.gridsLoaded = true;
    sources.sequenceLength = 4;
    sources.sequenceGrids = sequence;
    sources.shownFrame.first = Io::Path(u"C:/sim/a_2.vdb");
    sources.shownFrame.second = Io::Path(u"C:/sim/a_3.vdb");
    sources.shownFrame.blend = 0.75f;
    sources.shownFrame.frame = 2.75f;
    sources.shownFrame.valid = true;
    EXPECT_EQ(
        buildStatisticsText(sources),
        u"Unable to open the shown file\r\n\r\nFrame: 2.75\r\na_3.vdb  (C:/sim/a_3.vdb)\r\nSize: empty\r\n\r\n"
        u"Grids:\r\ndensity [float | 0 cells]\r\nv\r\n    v.x [unknown | 0 cells]\r\n    v.y [unknown | 0 cells]\r\n"
        u"    v.z [unknown | 0 cells]");

    sources.shownFrame.valid = false;
    sources.statusMessage = {};
    EXPECT_EQ(buildStatisticsText(sources).getSubstr(0, 17), u"Frame: X\r\n\r\nGrids");
}

TEST_F(VolumeGridStatisticsText, WithoutGridsHoldsOnlyTheStatus) {
    Sources sources;
    EXPECT_EQ(buildStatisticsText(sources), u"");
    sources.statusMessage = u"Missing file: a.vdb";
    EXPECT_EQ(buildStatisticsText(sources), u"Missing file: a.vdb\r\n\r\n");
}

} // namespace
} // namespace Testing
