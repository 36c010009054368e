#pragma once

#include "tamrixlib/math/rgb.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

/// A grid for a test file: the cells from `first` to `last` (both included) hold `value`, or what `field` says of
/// each cell.
struct TestGrid {
    enum Kind { FLOAT, VECTOR, INTEGER };

    std::string name = "density";
    Kind kind = FLOAT;
    std::array<int, 3> first{0, 0, 0};
    std::array<int, 3> last{0, 0, 0};
    Tamrix::Rgb value{1.f};
    std::function<float(int x, int y, int z)> field;
    double voxelSize = 1.0;
    /// Where the centre of cell (0, 0, 0) lies.
    std::array<double, 3> origin{0.0, 0.0, 0.0};
};

/// Writes the grids to an OpenVDB file at a real path.
void writeTestVdb(const std::string& path, const std::vector<TestGrid>& grids);

} // namespace TestSupport
