#include "tamrixmaxutils/volumegrid/sequence.h"

#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Tamrix;
using namespace Tamrix::VolumeGridSequence;
using TestSupport::TestGrid;

namespace Testing {
namespace {

TestGrid gridNamed(const char* name, const TestGrid::Kind kind = TestGrid::FLOAT) {
    TestGrid grid;
    grid.name = name;
    grid.kind = kind;
    grid.last = {1, 1, 1};
    return grid;
}

Stack<String> namesOf(const Stack<OpenVdbGridInfo>& grids) {
    Stack<String> names;
    for (const OpenVdbGridInfo& grid : grids) {
        names.emplace(grid.name);
    }
    return names;
}

class VolumeGridFiles : public testing::Test {
protected:
    SequenceFile file(const std::string& name, const int frame) const {
        return {Io::Path(String::fromUtf8(folder + "/" + name)), frame};
    }

    const std::string folder = newScratchFolder();
};

TEST_F(VolumeGridFiles, CollectTheGridsOfTheWholeSequence) {
    TestSupport::writeTestVdb(folder + "/s_1.vdb", {gridNamed("density"), gridNamed("vel", TestGrid::VECTOR)});
    TestSupport::writeTestVdb(folder + "/s_3.vdb", {gridNamed("temperature"), gridNamed("density")});
    std::ofstream(folder + "/s_4.vdb") << "broken";
    TestSupport::writeTestVdb(folder + "/s_5.vdb", {gridNamed("Density"), gridNamed("count", TestGrid::INTEGER)});

    const Stack<SequenceFile> files = {file("s_1.vdb", 1), file("s_2.vdb", 2), file("s_3.vdb", 3), file("s_4.vdb", 4),
                                       file("s_5.vdb", 5)};
    const SequenceGrids read = readSequenceGrids(files.view());
    EXPECT_TRUE(read.loaded);
    EXPECT_EQ(read.statusMessage, u"");
    const Stack<String> expected = {u"density", u"vel", u"temperature", u"Density", u"count"};
    EXPECT_EQ(namesOf(read.grids), expected);

    const Stack<String> channels = {u"constant", u"density", u"vel", u"temperature", u"Density"};
    EXPECT_EQ(getChannelNames(read.grids.view()), channels);
    const Stack<String> velocities = {u"vel"};
    EXPECT_EQ(getVelocityChannelNames(read.grids.view()), velocities);
}

TEST_F(VolumeGridFiles, SayWhyTheFirstFileGaveNothing) {
    std::ofstream(folder + "/bad.vdb") << "broken";
    TestSupport::writeTestVdb(folder + "/good.vdb", {gridNamed("density")});
    const std::pair<const char*, const char16_t*> cases[] = {{"gone.vdb", u"Missing file: gone.vdb"},
                                                             {"bad.vdb", u"Unable to load file: bad.vdb"}};
    for (const auto& [name, message] : cases) {
        const Stack<SequenceFile> files = {file(name, 0), file("good.vdb", 1)};
        const SequenceGrids read = readSequenceGrids(files.view());
        EXPECT_FALSE(read.loaded);
        EXPECT_EQ(read.statusMessage, message);
        EXPECT_TRUE(read.grids.isEmpty());
    }
    EXPECT_FALSE(readSequenceGrids({}).loaded);
}

TEST(VolumeGridChannels, ListVectorsMadeOfComponentsAndClampTheStoredIndex) {
    OpenVdbGridInfo density, x, flow, mask;
    density.name = u"density";
    density.valueType = OpenVdbGridInfo::FLOAT;
    x.name = u"flow.x";
    x.valueType = OpenVdbGridInfo::FLOAT;
    flow.name = u"flow";
    flow.valueType = OpenVdbGridInfo::VECTOR;
    flow.isSingleGrid = false;
    mask.name = u"mask";
    const OpenVdbGridInfo grids[] = {density, x, mask, flow};

    const Stack<String> channels = getChannelNames(grids);
    const Stack<String> expected = {u"constant", u"density", u"flow.x", u"flow"};
    EXPECT_EQ(channels, expected);
    EXPECT_EQ(getVelocityChannelNames(grids), Stack<String>{u"flow"});

    EXPECT_EQ(channelAt(channels.view(), 0).kind, VolumeGridDataAccessor::Channel::CONSTANT);
    EXPECT_EQ(channelAt(channels.view(), -1).kind, VolumeGridDataAccessor::Channel::CONSTANT);
    EXPECT_EQ(channelAt(channels.view(), 1).name, u"density");
    EXPECT_EQ(channelAt(channels.view(), 99).name, u"flow");
    EXPECT_EQ(channelAt(channels.view(), 99).kind, VolumeGridDataAccessor::Channel::GRID);

    const Stack<String> velocities = getVelocityChannelNames(grids);
    EXPECT_EQ(velocityChannelAt(velocities.view(), 0), u"flow");
    EXPECT_EQ(velocityChannelAt(velocities.view(), 1), u"");
    EXPECT_EQ(velocityChannelAt(velocities.view(), -1), u"");
}

} // namespace
} // namespace Testing
