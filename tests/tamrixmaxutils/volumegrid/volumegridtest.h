#pragma once

#include "tamrixmaxutils/volumegrid/volumegrid.h"
#include "tests/support/render/rendertest.h"
#include "tests/support/vdb/testgrids.h"

#include <host/node.h>
#include <host/viewport.h>

#include <string>
#include <vector>

namespace Testing {

/// A grid of `size` cells a side from the origin, all holding `value`.
TestSupport::TestGrid cube(const char* name, int size, float value = 1.f);

/// A scene with a camera looking down on the origin, and a folder for grid files.
class VolumeGridTest : public RenderTest {
protected:
    VolumeGridTest();

    /// Writes a file of the folder and answers its path.
    Tamrix::Io::Path write(const std::string& name, const std::vector<TestSupport::TestGrid>& grids) const;
    /// Makes a volume grid with the mouse, as a user does: only then does it load files.
    Tamrix::VolumeGrid& create();
    Tamrix::VolumeGrid& gridOf(INode& node) const { return dynamic_cast<Tamrix::VolumeGrid&>(*node.GetObjectRef()); }
    INode& created() const;
    IParamBlock2& block() const { return *gridOf(created()).GetParamBlock(0); }
    /// Picks the files as the Load button does.
    void pick(std::initializer_list<Tamrix::Io::Path> paths);

    ViewExp& view() const { return ip->GetActiveViewExp(); }

    const std::string folder;
    ULONG createdHandle = 0;
};

} // namespace Testing
