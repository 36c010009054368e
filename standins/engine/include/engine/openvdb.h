#pragma once

#include "tamrixlib/common/exception.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector.h"

#include <engine/api.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

// OpenVDB itself is included by one source file only: its headers take long to compile.

namespace Tamrix {

/// A file that is missing, unreadable or not an OpenVDB file, or a grid that cannot be read.
class TAMRIXCORE_API OpenVdbException : public Exception {
public:
    using Exception::Exception;
};

/// What a file says of one of its grids, without its cells.
struct TAMRIXCORE_API OpenVdbGridInfo {
    enum ValueType : std::int32_t {
        FLOAT = 0,
        VECTOR = 1,
        /// Integers, masks, points: no channel can use them.
        OTHER = 2,
    };

    struct TAMRIXCORE_API Geometry {
        /// The cells from `indexMinimum` up to, but without, `indexMaximum`.
        std::array<std::int64_t, 3> indexMinimum{0, 0, 0};
        std::array<std::int64_t, 3> indexMaximum{0, 0, 0};
        /// The corners of the outer cells, in the file's space. Maximum below minimum in any axis is an empty box.
        Pos minimum{std::numeric_limits<float>::infinity()};
        Pos maximum{-std::numeric_limits<float>::infinity()};
        Dir voxelSize{1.f};

        std::array<std::int64_t, 3> resolution() const;
        std::int64_t cellCount() const;
        bool isEmpty() const;

        /// Turns the file's (x, y, z) into (x, -z, y), the boxes and the voxel size alike.
        void flipFrameYZ();

        bool operator==(const Geometry&) const = default;
    };

    String name;
    std::int32_t valueType = OTHER;
    Geometry geometry;
    /// Clear for a grid that the file keeps as several, such as the three components "vel.x", "vel.y" and "vel.z" of
    /// the vector "vel"; those are then `components`.
    bool isSingleGrid = true;
    Stack<OpenVdbGridInfo> components;
};

/// The descriptions of all grids of a file, read from their headers alone. Component grids are listed too, after them
/// the vectors that they make. Throws OpenVdbException.
TAMRIXCORE_API Stack<OpenVdbGridInfo> getOpenVdbGridsInfo(const Io::Path& path);

/// One box around all of the grids, with the smallest voxel size of any in each axis and a whole number of voxels in
/// each axis. Empty for no grid or only empty grids.
TAMRIXCORE_API OpenVdbGridInfo::Geometry computeCombinedGridGeometry(ArrayView<const OpenVdbGridInfo> grids);

namespace Detail {
class OpenVdbCache;
class OpenVdbGrid;
} // namespace Detail

/// The identity under which the grids of opened files are kept in memory, so that opening a file again with the same
/// token reads no cell. Every owner of files keeps one; it may be used from several threads.
class TAMRIXCORE_API OpenVdbCachingToken {
public:
    OpenVdbCachingToken();
    ~OpenVdbCachingToken();
    OpenVdbCachingToken(const OpenVdbCachingToken&) = delete;
    OpenVdbCachingToken& operator=(const OpenVdbCachingToken&) = delete;

    /// Forgets every grid, also those that open files still use (they keep their own copy).
    void forceClearCache();
    /// Forgets the grids that no open file uses.
    void suggestClearCache();

    /// How many grids are kept.
    int getCachedGridCount() const;

    Detail::OpenVdbCache& cache() const { return *impl; }

private:
    std::unique_ptr<Detail::OpenVdbCache> impl;
};

/// The chosen grids of one file, with their cells. Reading them afterwards is safe from any number of threads.
class TAMRIXCORE_API OpenVdbFile {
public:
    enum class InterpolationType : std::int32_t {
        /// The value of the cell that holds the point.
        NONE = 0,
        LINEAR = 1,
        QUADRATIC = 2,
    };

    /// Loads the grids of the given names; an empty name, or one that the file lacks, holds its index and reads as 0.
    /// A name may also be that of a vector made of component grids. Without a token nothing is cached. Throws
    /// OpenVdbException.
    OpenVdbFile(const Io::Path& path, const Stack<String>& gridNames, OpenVdbCachingToken* cachingToken = nullptr);
    ~OpenVdbFile();
    OpenVdbFile(const OpenVdbFile&) = delete;
    OpenVdbFile& operator=(const OpenVdbFile&) = delete;

    /// Of the grids that were found, in the order of their names; the boxes are those of the cells that hold values.
    Stack<OpenVdbGridInfo> getLoadedGrids() const;

    /// The value at a point of the file's space: a float in all three lanes, a vector in x, y and z. 0 outside the
    /// grid and for a name that found no grid.
    Rgb sampleGrid(int gridIndex, const Pos& position, InterpolationType interpolation) const;
    Rgb sampleGrid(const int gridIndex, const Pos& position, const std::int32_t interpolation) const {
        return sampleGrid(gridIndex, position, static_cast<InterpolationType>(interpolation));
    }

    /// The largest value of the grid's cells (for a vector, the largest mean of its three components); 0 for a name
    /// that found no grid.
    float getMaxValue(int gridIndex) const;

private:
    Stack<std::shared_ptr<const Detail::OpenVdbGrid>> grids;
};

} // namespace Tamrix
