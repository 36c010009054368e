// Reads an OpenVDB file of unknown origin and hands on what a reader will take from it, in the plain records of
// standins/engine/src/volumes/vdblayout.h, through the descriptor that it inherits as 3:
//
//     tamrix-vdb-reader describe PARENT SOURCE        every grid's kind, name, transform and box, without its cells
//     tamrix-vdb-reader load PARENT SOURCE NAME...    the grids of those names, or the three components of a vector
//
// PARENT is the process that asked: the reader ends with it. It answers 0 and prints the number of bytes that it wrote
// when the copy is whole. Otherwise it answers 1 with the reason on its standard output, or is ended by its limits: it
// may hold no more memory than the source's length allows, and take no more processor time.

// OpenVDB's templates keep statics that its library shares with whoever instantiates them, so they must stay
// visible.
#pragma GCC visibility push(default)
#include <openvdb/io/File.h>
#include <openvdb/math/Maps.h>
#include <openvdb/openvdb.h>
#include <openvdb/tree/LeafManager.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#pragma GCC visibility pop

#include "standins/engine/src/volumes/vdblayout.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

/// What the process may hold beside the libraries and the few buffers that the readers take for themselves.
constexpr std::size_t BASE_MEMORY = std::size_t(256) << 20;
/// The most that a grid in memory takes per byte of its file: a node of tiles or a leaf of doubles or vectors takes
/// some hundred times the masks that stand for it on disk.
constexpr std::size_t MEMORY_PER_BYTE = 128;
constexpr rlim_t BASE_SECONDS = 5;
/// Reading and writing again go faster than this.
constexpr std::uintmax_t BYTES_PER_SECOND = std::uintmax_t(8) << 20;

std::atomic<std::size_t> held = 0;
std::size_t budget = BASE_MEMORY;

void* take(const std::size_t size, const std::size_t alignment) {
    if (held.load(std::memory_order_relaxed) + size > budget) {
        throw std::bad_alloc();
    }
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size ? size : 1);
    } else if (posix_memalign(&block, alignment, size ? size : 1) != 0) {
        block = nullptr;
    }
    if (!block) {
        throw std::bad_alloc();
    }
    held += malloc_usable_size(block);
    return block;
}

void* takeOrNull(const std::size_t size, const std::size_t alignment) noexcept {
    try {
        return take(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void give(void* const block) noexcept {
    if (block) {
        held -= malloc_usable_size(block);
        std::free(block);
    }
}

const char* const COMPONENT_SUFFIXES[3] = {".x", ".y", ".z"};

namespace Layout = Tamrix::Engine::VdbLayout;

/// Writes the whole block at the offset of the copy, or throws with the system's reason.
void writeAt(const std::uint64_t offset, const void* const data, const std::size_t bytes) {
    const char* next = static_cast<const char*>(data);
    std::size_t left = bytes;
    std::uint64_t at = offset;
    while (left > 0) {
        const ssize_t written = pwrite(Layout::COPY_DESCRIPTOR, next, left, off_t(at));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw std::runtime_error(std::string("its copy cannot be written: ") +
                                     std::strerror(written < 0 ? errno : ENOSPC));
        }
        next += written;
        left -= std::size_t(written);
        at += std::uint64_t(written);
    }
}

/// The box that the file's header gives, or, for a writer that left it out, that of the grid's cells.
openvdb::CoordBBox boxOf(const openvdb::GridBase& grid, openvdb::io::File& file) {
    const auto minimum = grid.getMetadata<openvdb::Vec3IMetadata>(openvdb::GridBase::META_FILE_BBOX_MIN);
    const auto maximum = grid.getMetadata<openvdb::Vec3IMetadata>(openvdb::GridBase::META_FILE_BBOX_MAX);
    if (minimum && maximum) {
        return {openvdb::Coord(minimum->value()), openvdb::Coord(maximum->value())};
    }
    return file.readGrid(grid.getName())->evalActiveVoxelBoundingBox();
}

std::uint32_t kindOf(const openvdb::GridBase& grid) {
    return grid.isType<openvdb::FloatGrid>()   ? Layout::FLOAT
           : grid.isType<openvdb::Vec3SGrid>() ? Layout::VECTOR
                                               : Layout::OTHER;
}

void putValue(const float value, float (&into)[3]) {
    into[0] = into[1] = into[2] = value;
}
void putValue(const openvdb::Vec3s& value, float (&into)[3]) {
    for (int axis = 0; axis < 3; ++axis) {
        into[axis] = value[axis];
    }
}

/// The record of a grid's kind, name, transform and box; the cells, if any, are counted by the caller.
Layout::GridRecord recordOf(const openvdb::GridBase& grid, const openvdb::CoordBBox& box) {
    Layout::GridRecord record{};
    record.kind = kindOf(grid);
    if (grid.getName().size() > Layout::MOST_NAME_BYTES) {
        throw std::runtime_error("a grid's name is longer than " + std::to_string(Layout::MOST_NAME_BYTES) + " bytes");
    }
    record.nameBytes = std::uint32_t(grid.getName().size());
    const openvdb::math::MapBase::ConstPtr map = grid.transform().baseMap();
    openvdb::math::Mat4d matrix;
    if (map->isLinear()) {
        record.mapKind = Layout::LINEAR;
        matrix = map->getAffineMap()->getMat4();
    } else if (map->isType<openvdb::math::NonlinearFrustumMap>()) {
        const auto& frustum = static_cast<const openvdb::math::NonlinearFrustumMap&>(*map);
        record.mapKind = Layout::FRUSTUM;
        matrix = frustum.secondMap().getMat4();
        for (int axis = 0; axis < 3; ++axis) {
            record.frustum[axis] = frustum.getBBox().min()[axis];
            record.frustum[3 + axis] = frustum.getBBox().max()[axis];
        }
        record.frustum[6] = frustum.getTaper();
        record.frustum[7] = frustum.getDepth();
    } else {
        throw std::runtime_error("the grid '" + grid.getName() + "' has a transform of the kind " + map->type() +
                                 ", which cannot be read");
    }
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            record.matrix[row * 4 + column] = matrix(row, column);
        }
    }
    record.boxEmpty = box.empty() ? 1 : 0;
    for (int axis = 0; axis < 3 && !box.empty(); ++axis) {
        record.boxMinimum[axis] = box.min()[axis];
        record.boxMaximum[axis] = box.max()[axis];
    }
    return record;
}

/// Writes the record and the name at the offset; answers where what follows them goes.
std::uint64_t writeHead(const std::uint64_t offset, const Layout::GridRecord& record, const std::string& name) {
    writeAt(offset, &record, sizeof(record));
    std::string padded = name;
    padded.resize(Layout::paddedName(name.size()), '\0');
    writeAt(offset + sizeof(record), padded.data(), padded.size());
    return offset + sizeof(record) + padded.size();
}

/// Writes a grid with its tiles and leaves at the offset; answers where the next one goes. The leaves are gathered and
/// written in parallel, which also loads those that the file left to be read when they are first touched; each lets
/// go of its cells once they are written, so that the next leaves of the thread take the same memory again.
template <typename TGrid>
std::uint64_t writeCells(const std::uint64_t offset, TGrid& grid) {
    using Tree = typename TGrid::TreeType;
    using Leaf = typename Tree::LeafNodeType;
    Tree& tree = grid.tree();
    Layout::GridRecord record = recordOf(grid, openvdb::CoordBBox());
    putValue(tree.background(), record.background);

    std::vector<Layout::TileRecord> tiles;
    typename Tree::ValueAllCIter tile = tree.cbeginValueAll();
    tile.setMaxDepth(Tree::ValueAllCIter::LEAF_DEPTH - 1);
    for (; tile; ++tile) {
        // What is not stored reads as the background.
        if (!tile.isValueOn() && openvdb::math::isExactlyEqual(*tile, tree.background())) {
            continue;
        }
        Layout::TileRecord& stored = tiles.emplace_back();
        const openvdb::Coord origin = tile.getCoord();
        for (int axis = 0; axis < 3; ++axis) {
            stored.origin[axis] = origin[axis];
        }
        stored.level = tile.getLevel();
        putValue(*tile, stored.value);
        stored.active = tile.isValueOn() ? 1 : 0;
    }
    const openvdb::tree::LeafManager<Tree> leaves(tree);
    record.tileCount = tiles.size();
    record.leafCount = leaves.leafCount();

    const std::uint64_t tilesAt = writeHead(offset, record, grid.getName());
    writeAt(tilesAt, tiles.data(), tiles.size() * sizeof(Layout::TileRecord));
    const std::uint64_t leavesAt = tilesAt + tiles.size() * sizeof(Layout::TileRecord);
    constexpr std::size_t LEAF_BYTES =
        Layout::leafBytes(std::is_same_v<TGrid, openvdb::FloatGrid> ? Layout::FLOAT : Layout::VECTOR);
    static_assert(sizeof(typename Leaf::ValueType) * Layout::LEAF_CELLS + Layout::LEAF_HEAD_BYTES == LEAF_BYTES);
    constexpr std::size_t LEAVES_PER_BLOCK = 128;
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, leaves.leafCount(), LEAVES_PER_BLOCK),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                          std::vector<char> block(range.size() * LEAF_BYTES);
                          char* place = block.data();
                          for (std::size_t index = range.begin(); index < range.end(); ++index) {
                              Leaf& leaf = leaves.leaf(index);
                              std::int32_t origin[4] = {leaf.origin()[0], leaf.origin()[1], leaf.origin()[2], 0};
                              std::memcpy(place, origin, sizeof(origin));
                              for (openvdb::Index word = 0; word < Layout::LEAF_MASK_WORDS; ++word) {
                                  const auto bits = leaf.getValueMask().template getWord<std::uint64_t>(word);
                                  std::memcpy(place + Layout::LEAF_MASK_AT + sizeof(bits) * word, &bits, sizeof(bits));
                              }
                              std::memcpy(place + Layout::LEAF_HEAD_BYTES, leaf.buffer().data(),
                                          LEAF_BYTES - Layout::LEAF_HEAD_BYTES);
                              typename Leaf::Buffer written(openvdb::PartialCreate(), tree.background());
                              leaf.buffer().swap(written);
                              place += LEAF_BYTES;
                          }
                          writeAt(leavesAt + range.begin() * LEAF_BYTES, block.data(), block.size());
                      });
    return leavesAt + leaves.leafCount() * LEAF_BYTES;
}

std::uint64_t writeGrid(const std::uint64_t offset, openvdb::GridBase& grid) {
    if (grid.isType<openvdb::FloatGrid>()) {
        return writeCells(offset, static_cast<openvdb::FloatGrid&>(grid));
    }
    if (grid.isType<openvdb::Vec3SGrid>()) {
        return writeCells(offset, static_cast<openvdb::Vec3SGrid&>(grid));
    }
    // A grid of another kind is named, so that the engine can say why it is of no use.
    return writeHead(offset, recordOf(grid, openvdb::CoordBBox()), grid.getName());
}

/// Writes every grid's description; answers the copy's length and, through `count`, how many it wrote.
std::uint64_t describe(openvdb::io::File& file, std::uint64_t& count) {
    const openvdb::GridPtrVecPtr grids = file.readAllGridMetadata();
    std::uint64_t offset = sizeof(Layout::CopyHeader);
    for (const openvdb::GridBase::Ptr& grid : *grids) {
        offset = writeHead(offset, recordOf(*grid, boxOf(*grid, file)), grid->getName());
        ++count;
    }
    return offset;
}

/// Writes the grids of the names; answers the copy's length and, through `count`, how many it wrote.
std::uint64_t load(openvdb::io::File& file, const std::vector<std::string>& names, std::uint64_t& count) {
    std::uint64_t offset = sizeof(Layout::CopyHeader);
    const auto write = [&](const std::string& name) {
        offset = writeGrid(offset, *file.readGrid(name));
        ++count;
    };
    for (const std::string& name : names) {
        if (file.hasGrid(name)) {
            write(name);
            continue;
        }
        if (std::all_of(std::begin(COMPONENT_SUFFIXES), std::end(COMPONENT_SUFFIXES),
                        [&](const char* suffix) { return file.hasGrid(name + suffix); })) {
            for (const char* suffix : COMPONENT_SUFFIXES) {
                write(name + suffix);
            }
        }
    }
    return offset;
}

[[noreturn]] void fail(const std::string& reason) {
    std::fputs(reason.c_str(), stdout);
    std::fflush(stdout);
    // Without the handlers of the end of the program, which a reader may have left in any state.
    _exit(1);
}

} // namespace

void* operator new(const std::size_t size) {
    return take(size, 0);
}
void* operator new[](const std::size_t size) {
    return take(size, 0);
}
void* operator new(const std::size_t size, const std::align_val_t alignment) {
    return take(size, std::size_t(alignment));
}
void* operator new[](const std::size_t size, const std::align_val_t alignment) {
    return take(size, std::size_t(alignment));
}
void* operator new(const std::size_t size, const std::nothrow_t&) noexcept {
    return takeOrNull(size, 0);
}
void* operator new[](const std::size_t size, const std::nothrow_t&) noexcept {
    return takeOrNull(size, 0);
}
void* operator new(const std::size_t size, const std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return takeOrNull(size, std::size_t(alignment));
}
void* operator new[](const std::size_t size, const std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return takeOrNull(size, std::size_t(alignment));
}
void operator delete(void* const block) noexcept {
    give(block);
}
void operator delete[](void* const block) noexcept {
    give(block);
}
void operator delete(void* const block, std::size_t) noexcept {
    give(block);
}
void operator delete[](void* const block, std::size_t) noexcept {
    give(block);
}
void operator delete(void* const block, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* const block, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* const block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* const block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* const block, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete[](void* const block, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete(void* const block, std::align_val_t, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete[](void* const block, std::align_val_t, const std::nothrow_t&) noexcept {
    give(block);
}

int main(const int argc, char** const argv) {
    if (argc < 4 || (std::strcmp(argv[1], "describe") != 0 && std::strcmp(argv[1], "load") != 0)) {
        fail("usage: tamrix-vdb-reader describe PARENT SOURCE | load PARENT SOURCE NAME...");
    }
    // The reader ends with the process that asked, also when that one had already gone before this could be said.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (std::to_string(getppid()) != argv[2]) {
        _exit(1);
    }
    struct stat copyStatus {};
    if (fstat(Layout::COPY_DESCRIPTOR, &copyStatus) != 0) {
        fail("it was given nowhere to write its copy");
    }
    const std::string source = argv[3];
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(source, error);
    if (error) {
        fail("the file cannot be read: " + error.message());
    }
    budget = BASE_MEMORY + std::size_t(length) * MEMORY_PER_BYTE;
    // The time is that of every thread together: each has the time that one alone would have.
    const rlim_t threads = rlim_t(std::max(1, tbb::this_task_arena::max_concurrency()));
    const rlim_t seconds = (BASE_SECONDS + length / BYTES_PER_SECOND) * threads;
    const rlimit processorTime{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &processorTime);

    std::uint64_t total = 0;
    try {
        openvdb::initialize();
        openvdb::io::File file(source);
        // The file is mapped and its leaves read as they are first touched, by the threads that write them again;
        // nothing of it is copied elsewhere first.
        file.setCopyMaxBytes(0);
        file.open(true);
        std::uint64_t count = 0;
        total = std::strcmp(argv[1], "describe") == 0
                    ? describe(file, count)
                    : load(file, std::vector<std::string>(argv + 4, argv + argc), count);
        file.close();
        Layout::CopyHeader header{};
        std::memcpy(header.magic, Layout::MAGIC, sizeof(header.magic));
        header.totalBytes = total;
        header.gridCount = count;
        writeAt(0, &header, sizeof(header));
    } catch (const std::bad_alloc&) {
        fail("it claims more than its length of " + std::to_string(length) + " bytes can hold");
    } catch (const std::exception& failure) {
        fail(failure.what());
    }
    const std::string written = std::to_string(total);
    if (std::fputs(written.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        _exit(1);
    }
    _exit(0);
}
