#include "tests/tamrixmaxutils/volumegrid/volumegridtest.h"

#include "tests/support/common/folders.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewportdriver.h>

using namespace Tamrix;

namespace Testing {

TestSupport::TestGrid cube(const char* const name, const int size, const float value) {
    TestSupport::TestGrid grid;
    grid.name = name;
    grid.last = {size - 1, size - 1, size - 1};
    grid.value = Rgb(value);
    return grid;
}

VolumeGridTest::VolumeGridTest() : folder(newScratchFolder()) {
    script("viewport.setCamera (Freecamera pos:[0,0,200] fov:40)");
}

Io::Path VolumeGridTest::write(const std::string& name, const std::vector<TestSupport::TestGrid>& grids) const {
    TestSupport::writeTestVdb(folder + "/" + name, grids);
    return Io::Path(String::fromUtf8(folder + "/" + name));
}

VolumeGrid& VolumeGridTest::create() {
    HostStandin::MouseCreation creation(view(), GEOMOBJECT_CLASS_ID, VOLUME_GRID_CLASS_ID);
    creation.point(HostStandin::pixelOf(view(), {0.f, 0.f, 0.f}));
    creation.move(HostStandin::pixelOf(view(), {10.f, 0.f, 0.f}));
    creation.point(HostStandin::pixelOf(view(), {10.f, 0.f, 0.f}));
    createdHandle = creation.node()->GetHandle();
    return gridOf(created());
}

INode& VolumeGridTest::created() const {
    INode* const node = ip->GetINodeByHandle(createdHandle);
    if (!node) {
        throw std::runtime_error("no volume grid was created");
    }
    return *node;
}

void VolumeGridTest::pick(const std::initializer_list<Io::Path> paths) {
    gridOf(created()).loadFiles(Stack<Io::Path>(paths), ip->GetTime());
}

} // namespace Testing
