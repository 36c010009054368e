#include "tests/support/vdb/testgrids.h"

// OpenVDB's templates keep statics that its library shares with whoever instantiates them, so they must stay
// visible.
#pragma GCC visibility push(default)
#include <openvdb/io/File.h>
#include <openvdb/openvdb.h>
#pragma GCC visibility pop

namespace TestSupport {

namespace {

template <typename TGrid, typename TValue>
openvdb::GridBase::Ptr makeGrid(const TestGrid& wanted, TValue (*convert)(const TestGrid&, float)) {
    auto grid = TGrid::create();
    auto accessor = grid->getAccessor();
    for (int x = wanted.first[0]; x <= wanted.last[0]; ++x) {
        for (int y = wanted.first[1]; y <= wanted.last[1]; ++y) {
            for (int z = wanted.first[2]; z <= wanted.last[2]; ++z) {
                const float value = wanted.field ? wanted.field(x, y, z) : 1.f;
                accessor.setValue(openvdb::Coord(x, y, z), convert(wanted, value));
            }
        }
    }
    auto transform = openvdb::math::Transform::createLinearTransform(wanted.voxelSize);
    transform->postTranslate(openvdb::Vec3d(wanted.origin[0], wanted.origin[1], wanted.origin[2]));
    grid->setTransform(transform);
    grid->setName(wanted.name);
    return grid;
}

} // namespace

void writeTestVdb(const std::string& path, const std::vector<TestGrid>& grids) {
    openvdb::initialize();
    openvdb::GridPtrVec written;
    for (const TestGrid& wanted : grids) {
        switch (wanted.kind) {
        case TestGrid::FLOAT:
            written.push_back(makeGrid<openvdb::FloatGrid, float>(
                wanted, [](const TestGrid& grid, const float value) { return grid.field ? value : grid.value.r; }));
            break;
        case TestGrid::VECTOR:
            written.push_back(
                makeGrid<openvdb::Vec3SGrid, openvdb::Vec3s>(wanted, [](const TestGrid& grid, float value) {
                    const float scale = grid.field ? value : 1.f;
                    return openvdb::Vec3s(grid.value.r * scale, grid.value.g * scale, grid.value.b * scale);
                }));
            break;
        case TestGrid::INTEGER:
            written.push_back(
                makeGrid<openvdb::Int32Grid, std::int32_t>(wanted, [](const TestGrid& grid, const float value) {
                    return std::int32_t(grid.field ? value : grid.value.r);
                }));
            break;
        }
    }
    openvdb::io::File file(path);
    file.write(written);
    file.close();
}

} // namespace TestSupport
