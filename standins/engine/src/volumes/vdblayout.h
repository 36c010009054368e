#pragma once

// The layout in which the reader process hands the engine what it read of an OpenVDB file: plain records of fixed
// size, which the engine checks one by one as it takes them, so that nothing of the file is parsed again outside the
// reader. Both sides run on the same machine, so numbers keep its own byte order.
//
//     CopyHeader
//     per grid: GridRecord, the name's bytes (padded to 8), the tiles' TileRecords, the leaves' records
//
// A leaf's record is its origin (three 32-bit integers and four bytes of padding), the eight 64-bit words of its
// mask of active cells and then its 512 values, each of `componentsOf(kind)` floats, x fastest within z within y
// within x as OpenVDB keeps them.

#include <cstddef>
#include <cstdint>

namespace Tamrix::Engine::VdbLayout {

inline constexpr char MAGIC[8] = {'T', 'X', 'V', 'D', 'B', 'C', 'P', '1'};

/// The descriptor through which the reader writes its copy.
inline constexpr int COPY_DESCRIPTOR = 3;

enum Kind : std::uint32_t {
    FLOAT = 0,
    VECTOR = 1,
    /// Any other value type: the grid comes without tiles or leaves.
    OTHER = 2,
};

enum MapKind : std::uint32_t {
    /// `matrix` takes index space to world space.
    LINEAR = 0,
    /// A frustum of `frustum` (the box's corners, taper and depth) followed by the affine map of `matrix`.
    FRUSTUM = 1,
};

struct CopyHeader {
    char magic[8];
    /// The whole copy's length, this header included.
    std::uint64_t totalBytes;
    std::uint64_t gridCount;
};

struct GridRecord {
    std::uint32_t kind;
    std::uint32_t mapKind;
    std::uint32_t nameBytes;
    /// 1 when the box holds nothing.
    std::uint32_t boxEmpty;
    double matrix[16];
    double frustum[8];
    /// The box of the file's header, or of the active cells; both corners inclusive.
    std::int32_t boxMinimum[3];
    std::int32_t boxMaximum[3];
    float background[3];
    std::uint32_t padding;
    std::uint64_t tileCount;
    std::uint64_t leafCount;
};

struct TileRecord {
    std::int32_t origin[3];
    /// 1 to 3: the level of the node that holds the tile, as OpenVDB counts them.
    std::uint32_t level;
    float value[3];
    std::uint32_t active;
};

inline constexpr std::size_t LEAF_CELLS = 512;
/// A leaf begins with its origin, three 32-bit numbers padded to 16 bytes, and then its mask of active cells in eight
/// 64-bit words; its cells follow.
inline constexpr std::size_t LEAF_MASK_AT = 16;
inline constexpr std::size_t LEAF_MASK_WORDS = 8;
inline constexpr std::size_t LEAF_HEAD_BYTES = LEAF_MASK_AT + LEAF_MASK_WORDS * sizeof(std::uint64_t);
/// The most bytes of a grid's name.
inline constexpr std::uint32_t MOST_NAME_BYTES = 1 << 16;

inline constexpr std::size_t componentsOf(const std::uint32_t kind) {
    return kind == VECTOR ? 3 : 1;
}

inline constexpr std::size_t leafBytes(const std::uint32_t kind) {
    return LEAF_HEAD_BYTES + LEAF_CELLS * componentsOf(kind) * sizeof(float);
}

inline constexpr std::uint64_t paddedName(const std::uint64_t bytes) {
    return (bytes + 7) / 8 * 8;
}

static_assert(sizeof(CopyHeader) == 24);
static_assert(sizeof(GridRecord) == 264);
static_assert(sizeof(TileRecord) == 32);

} // namespace Tamrix::Engine::VdbLayout
